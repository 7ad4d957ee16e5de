/*
 * Holds the material slots and world bounds that renderers share, and passes their fields to
 * describe, the base class's before the derived one's.
 */
#include "engine/media/Renderer.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

ENGINE_COMPONENT(MeshRenderer)
ENGINE_COMPONENT(SkinnedMeshRenderer)

void Renderer::describe(Fields& f) {
    f("materials", materials);
    f("localBounds", local_bounds);
}

void Renderer::set_material(MaterialPtr m) {
    if (materials.empty()) {
        materials.push_back(std::move(m));
    } else {
        // Only the first slot is replaced; further materials stay as they are.
        materials.front() = std::move(m);
    }
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    return t ? transform_bounds(t->local_to_world(), local_bounds) : local_bounds;
}

void MeshRenderer::describe(Fields& f) {
    Renderer::describe(f);
    f("mesh", mesh);
}

void SkinnedMeshRenderer::describe(Fields& f) {
    Renderer::describe(f);
    f("mesh", mesh);
    f("rootBone", root_bone);
}

Bounds SkinnedMeshRenderer::bounds() const {
    // The bone replaces the object's own transform rather than adding to it. Without one, the base
    // class's box applies.
    if (root_bone) return transform_bounds(root_bone->local_to_world(), local_bounds);
    return Renderer::bounds();
}

}  // namespace engine
