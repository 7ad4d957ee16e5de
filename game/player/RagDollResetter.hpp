#pragma once

#include "engine/core/Component.hpp"

// A ragdoll bone that returns to its rest place whenever its object is switched off.
class RagDollResetter : public engine::Behaviour {
public:
    void on_disable() override;
};
