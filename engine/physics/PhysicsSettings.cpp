/*
 * Hands the component's ignored layer pairs to the physics world on enable, and lets all layers
 * meet again on disable.
 */
#include "engine/physics/PhysicsSettings.hpp"

#include "engine/core/Registry.hpp"
#include "engine/physics/PhysicsInternal.hpp"

ENGINE_COMPONENT_NAMED(engine::PhysicsSettings, "PhysicsSettings")

namespace engine {

void PhysicsSettings::LayerPair::describe(Fields& f) {
    f("first", first);
    f("second", second);
}

void PhysicsSettings::describe(Fields& f) {
    f("ignoredLayerPairs", ignored_layer_pairs);
}

void PhysicsSettings::on_enable() {
    apply();
}

void PhysicsSettings::on_disable() {
    auto* w = PhysicsWorld::find();
    // If another component applied its list later, the matrix is that one's and must stay.
    if (!w || w->impl().layer_settings != this) return;
    w->impl().set_layer_matrix({}, nullptr);
}

void PhysicsSettings::apply() {
    std::vector<std::pair<int, int>> ignored;
    ignored.reserve(ignored_layer_pairs.size());
    for (const LayerPair& p : ignored_layer_pairs) ignored.emplace_back(p.first, p.second);
    // Replaces the whole matrix, so pairs dropped from the list meet again; layers outside 0 to 31
    // are skipped with a warning.
    PhysicsWorld::current().impl().set_layer_matrix(ignored, this);
}

}  // namespace engine
