#pragma once

#include "engine/core/Component.hpp"
#include "engine/media/Mesh.hpp"

namespace engine {
class MeshRenderer;
}

// Keeps the mesh of an object whose surface spawn points could be taken from; it only takes it.
class SpawnPointsOnMesh : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> MeshOfObject;

    void start() override;
    void describe(engine::Fields& f) override;

    const engine::MeshPtr& mesh() const { return sharedMesh; }

private:
    engine::MeshPtr sharedMesh;
};
