#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Statics.hpp"
#include "engine/packages/slicer/MeshSlicer.hpp"

// The scene's way to the mesh slicer: cuts an object along the slicer's blade.
class SliceManager : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<SliceManager>> instance;

    engine::Ref<engine::MeshSlicer> sliceScript;
    engine::Ref<engine::GameObject> testObjectToSlice;

    // The halves made, or none when there is no slicer or the blade misses the object.
    engine::MeshSlicer::Halves Slice(engine::GameObject* objectToSlice);
    engine::MeshSlicer::Halves SliceTestObject();

    void awake() override;
    void describe(engine::Fields& f) override;
};
