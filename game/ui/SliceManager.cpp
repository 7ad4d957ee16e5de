/*
 * Passes slice requests on to the slicer set in the scene and hands back its halves, with a shared
 * instance as the access point.
 */
#include "game/ui/SliceManager.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/SceneInstance.hpp"

ENGINE_COMPONENT(SliceManager)

void SliceManager::describe(engine::Fields& f) {
    f("sliceScript", sliceScript);
    f("testObjectToSlice", testObjectToSlice);
    f.message("SliceTestObject", [this] { SliceTestObject(); });
}

void SliceManager::awake() {
    scene_instance::first_wins(instance.get(), this);
}

engine::MeshSlicer::Halves SliceManager::Slice(engine::GameObject* objectToSlice) {
    // A missing slicer and a missing object both give empty halves, so callers test the result.
    if (!sliceScript || !objectToSlice) return {};
    return sliceScript->slice(objectToSlice);
}

engine::MeshSlicer::Halves SliceManager::SliceTestObject() {
    return Slice(testObjectToSlice.get());
}
