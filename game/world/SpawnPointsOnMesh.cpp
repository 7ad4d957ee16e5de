/*
 * Looks the mesh up by the renderer's mesh name once, at start; with no renderer set, mesh() stays
 * empty.
 */
#include "game/world/SpawnPointsOnMesh.hpp"

#include "engine/core/Registry.hpp"
#include "engine/media/Renderer.hpp"

ENGINE_COMPONENT(SpawnPointsOnMesh)

void SpawnPointsOnMesh::describe(engine::Fields& f) { f("MeshOfObject", MeshOfObject); }

void SpawnPointsOnMesh::start() {
    if (MeshOfObject) sharedMesh = engine::meshes::get(MeshOfObject->mesh);
}
