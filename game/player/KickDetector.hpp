#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Collider;
}

// Shows the on-screen kick button while something kickable stands in the detector.
class KickDetector : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> KickButton;

    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void DeactivateKickButton();
    void describe(engine::Fields& f) override;
};
