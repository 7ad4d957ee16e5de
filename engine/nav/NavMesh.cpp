/*
 * Builds a walkable surface from triangles and boxes with Recast, and answers path, snapping,
 * sliding and straight-line questions on it with Detour. The build fixes one grid for the whole
 * world, sorts geometry into tiles, turns each tile into voxels, regions, contours and polygons on
 * worker threads, and then joins the packed tiles in one thread. The new mesh replaces the old one
 * at the very end, so a failed build leaves the previous one in use. Queries work from points
 * snapped to polygons and share search state in Impl, so they must not run at the same time.
 */
#include "engine/nav/NavMesh.hpp"

#include "engine/core/Log.hpp"
#include "engine/nav/NavMeshGeometry.hpp"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <type_traits>

static_assert(std::is_same_v<engine::nav::PolyRef, dtPolyRef>, "PolyRef must match Detour's polygon id");

namespace engine::nav {
namespace {

// Search buffers. A path across a large city crosses a few hundred polygons; the node pool bounds how
// much of the mesh one search may visit before it gives up (and reports a partial path).
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxNodes = 16384;
constexpr int kMaxVisited = 32;
constexpr int kVertsPerPoly = 6;
// Detour packs tile, polygon and a salt into 32 bits and wants at least 10 salt bits.
constexpr int kTileAndPolyBits = 22;
constexpr unsigned short kWalkableFlag = 1;
constexpr unsigned char kGroundArea = 0;

// Recast and Detour objects come with their own free functions.
template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// Keeps Recast's error lines for the build's own log line; its warnings are about simplification
// details that nobody can act on.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

int next_pow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int ilog2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

// Everything a tile build reads; shared by the workers, never written during the build.
struct BuildInput {
    const NavMeshGeometry* geometry = nullptr;
    const NavMeshBuildSettings* settings = nullptr;
    std::vector<unsigned char> areas;     // per triangle: walkable or not, by slope
    std::vector<std::vector<int>> tris;   // per tile: triangles touching it (border included)
    std::vector<std::vector<int>> boxes;  // per tile: boxes touching it
    rcConfig base{};                      // the settings in cells
    float world_min[3]{};
    float world_max[3]{};
    int tiles_x = 0;
    int tiles_z = 0;
    int max_polys_per_tile = 0;
};

// Three outcomes: data set means a finished tile; no data and no error means nothing walkable
// there, which is normal; an error makes the whole build fail.
struct TileResult {
    unsigned char* data = nullptr;  // Detour tile data, owned until added to the mesh
    int size = 0;
    std::string error;
};

// A box is solid from its bottom to its top: filling whole columns keeps its inside out of the mesh,
// which its six faces alone would not (the ground inside a hollow box would stay walkable).
void add_box_spans(rcContext& ctx, rcHeightfield& hf, const NavMeshGeometry::Box& box, unsigned char area,
                   int merge) {
    const float cs = hf.cs;
    const float ch = hf.ch;
    // Cells the footprint touches, cut to the field. ceil minus 1 leaves out a cell that the box
    // just reaches: with 0.5 m cells, a box from 0 to 2 m covers cells 0 to 3, not 4. A box wholly
    // outside gives an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor((box.min.x - hf.bmin[0]) / cs)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::ceil((box.max.x - hf.bmin[0]) / cs)) - 1);
    const int z0 = std::max(0, static_cast<int>(std::floor((box.min.z - hf.bmin[2]) / cs)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::ceil((box.max.z - hf.bmin[2]) / cs)) - 1);
    auto add = [&](int x, int z, float bottom, float top) {
        // Rounds outwards to whole levels. With 0.2 m levels starting at -0.1, a box from 0 to 3 m
        // fills from level 0 up to level 16, whose height of 3.1 comes back to 3.0 when the tile
        // is lowered.
        const float lo = std::floor((bottom - hf.bmin[1]) / ch);
        const float hi = std::ceil((top - hf.bmin[1]) / ch);
        const auto smin =
            static_cast<unsigned short>(std::clamp(lo, 0.0f, static_cast<float>(RC_SPAN_MAX_HEIGHT - 1)));
        const auto smax = static_cast<unsigned short>(
            std::clamp(hi, static_cast<float>(smin + 1), static_cast<float>(RC_SPAN_MAX_HEIGHT)));
        rcAddSpan(&ctx, hf, x, z, smin, smax, area, merge);
    };
    if (box.axis_aligned()) {
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) add(x, z, box.min.y, box.max.y);
        return;
    }
    // A turned box: the vertical line through each cell's centre meets it between two heights, found
    // from the three pairs of faces (the box's own axes).
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const Vec3 foot(hf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs, 0.0f,
                            hf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs);
            // The line's foot is at y = 0, so the heights found below are world heights. At height
            // y the line lies at at_zero + y x per_metre along axis i, and the box ends at plus
            // and minus half[i].
            const Vec3 rel = foot - box.center;
            float bottom = -1e30f;
            float top = 1e30f;
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                const float at_zero = glm::dot(axes[i], rel);  // along axis i where the line is at y = 0
                const float per_metre = axes[i].y;
                // The axis is level, so the line runs parallel to this pair of faces: it is
                // between them at all heights or at none, and the division below would blow up.
                if (std::abs(per_metre) < 1e-6f) {
                    inside = std::abs(at_zero) <= box.half[i];
                    continue;
                }
                // Heights where the line crosses the two faces; it is inside the box where the
                // three intervals overlap. A box turned about the vertical, centre at 2 m and half
                // height 1, gets at_zero -2 on its upright axis, hence 1 to 3 m.
                float a = (-box.half[i] - at_zero) / per_metre;
                float b = (box.half[i] - at_zero) / per_metre;
                if (a > b) std::swap(a, b);
                bottom = std::max(bottom, a);
                top = std::min(top, b);
                inside = bottom < top;
            }
            if (inside) add(x, z, bottom, top);
        }
    }
}

// The area a box's spans get: none for obstacles and for boxes tilted past the walkable slope (their
// top is a face whose normal leans that far from up).
unsigned char box_area(const NavMeshGeometry::Box& box, float max_slope_degrees) {
    if (box.surface == Surface::Obstacle) return RC_NULL_AREA;
    if (box.axis_aligned()) return RC_WALKABLE_AREA;
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    // Whichever axis points most nearly up or down decides, so a box lying on its side counts as
    // level. With a 45 degree limit the threshold is 0.707: a box pitched by 30 degrees has 0.866
    // and stays walkable.
    const float up = std::max({std::abs(axes[0].y), std::abs(axes[1].y), std::abs(axes[2].y)});
    return up >= std::cos(max_slope_degrees * deg2rad) ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

TileResult build_tile(const BuildInput& in, int tx, int tz) {
    TileResult result;
    const int index = tz * in.tiles_x + tx;
    if (in.tris[index].empty() && in.boxes[index].empty()) return result;

    BuildContext ctx;
    rcConfig cfg = in.base;
    const float tile_world = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border_world = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The field covers the tile plus a border on each side. With 64 cells of 0.5 m and a border of
    // 4, tile 1 is 32 to 64 m from the origin and its field 30 to 66 m, which is the 72 cells of
    // cfg.width.
    cfg.bmin[0] = in.world_min[0] + static_cast<float>(tx) * tile_world - border_world;
    // Voxels round surface heights up to the next cell. Cells start half a cell below the multiples of
    // the cell height and the finished tile is lowered by as much: flat surfaces at those multiples
    // (ground at 0, whole-metre roofs) come out at their true height, others within half a cell.
    const float lift = cfg.ch * 0.5f;
    cfg.bmin[1] = in.world_min[1] - lift;
    cfg.bmin[2] = in.world_min[2] + static_cast<float>(tz) * tile_world - border_world;
    cfg.bmax[0] = in.world_min[0] + static_cast<float>(tx + 1) * tile_world + border_world;
    cfg.bmax[1] = in.world_max[1];
    cfg.bmax[2] = in.world_min[2] + static_cast<float>(tz + 1) * tile_world + border_world;

    auto fail = [&](const char* step) {
        result.error = "tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " + step +
                       (ctx.errors.empty() ? "" : " (" + ctx.errors + ")");
        return result;
    };

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the heightfield");

    const std::vector<float>& verts = in.geometry->vertices();
    const std::vector<int>& indices = in.geometry->indices();
    const std::vector<Surface>& surfaces = in.geometry->triangle_surfaces();
    const std::vector<NavMeshGeometry::Box>& boxes = in.geometry->boxes();
    // merge is how many levels apart the tops of two joining spans may be for the walkable area to
    // win over the null one; 0 asks for equal tops.
    auto rasterise = [&](Surface pass, int merge) {
        for (int t : in.tris[index]) {
            if (surfaces[static_cast<std::size_t>(t)] != pass) continue;
            const float* a = &verts[static_cast<std::size_t>(indices[t * 3]) * 3];
            const float* b = &verts[static_cast<std::size_t>(indices[t * 3 + 1]) * 3];
            const float* c = &verts[static_cast<std::size_t>(indices[t * 3 + 2]) * 3];
            if (!rcRasterizeTriangle(&ctx, a, b, c, in.areas[t], *solid, merge)) return false;
        }
        for (int b : in.boxes[index]) {
            const NavMeshGeometry::Box& box = boxes[static_cast<std::size_t>(b)];
            if (box.surface == pass)
                add_box_spans(ctx, *solid, box, box_area(box, cfg.walkableSlopeAngle), merge);
        }
        return true;
    };

    // Small steps stay walkable, ledges and spans with too little headroom do not. Obstacles go in
    // after the step rule, which would otherwise make a low one walkable, and they never hand their
    // "not walkable" to a surface they merely touch; a walkable top over them stays walkable.
    if (!rasterise(Surface::Walkable, cfg.walkableClimb)) return fail("rasterising failed");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    if (!rasterise(Surface::Obstacle, 0)) return fail("rasterising failed");
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting failed");
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that searches
    // may treat the agent as a point. It must come before the regions, which are cut from what is
    // left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding failed");
    // Layer partitioning suits tiles and gives a city's streets fewer, larger polygons than the
    // watershed does, and path searches cost in proportion to the polygons they visit.
    if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return fail("regions failed");

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("contours failed");
    if (contours->nconts == 0) return result;

    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh))
        return fail("polygons failed");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh failed");
    // Packing refuses a tile without polygons, so it is left out here instead of failing the
    // build.
    if (pmesh->npolys == 0) return result;
    // Detour's vertex indices are 16 bits wide, with 0xffff kept as the mark for none.
    if (pmesh->nverts >= 0xffff) return fail("too many vertices; lower nav.tile_size");
    // A polygon's number has to fit in the bits that build() left for it, or its id would run into
    // the tile's.
    if (pmesh->npolys > in.max_polys_per_tile) return fail("too many polygons; lower nav.tile_size");

    // Recast's area tells walkable from not; Detour's filter looks at flags, so the answer moves
    // there. The area is read before it is overwritten with one common number, which makes all
    // ground cost the same to cross.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        pmesh->areas[i] = kGroundArea;
    }

    const NavMeshBuildSettings& s = *in.settings;
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.agent_climb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // Undoes the half-cell shift of the voxel grid. Detail vertices are world positions and move
    // one by one; polygon vertices are cell counts from bmin, so moving the bounds moves them.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= lift;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.bmin[1] -= lift;
    params.bmax[1] -= lift;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // The block comes from Detour's allocator, so it goes back through dtFree or to a mesh that
    // does so.
    if (!dtCreateNavMeshData(&params, &result.data, &result.size)) return fail("packing the tile failed");
    return result;
}

// Lists, per tile, the triangles and boxes whose footprint reaches into the tile or its border.
template <typename Footprint>
void bucket(BuildInput& in, std::vector<std::vector<int>>& lists, int count, Footprint footprint) {
    const float tile_world = static_cast<float>(in.base.tileSize) * in.base.cs;
    const float border_world = static_cast<float>(in.base.borderSize) * in.base.cs;
    for (int i = 0; i < count; ++i) {
        float lo[2];
        float hi[2];
        footprint(i, lo, hi);
        // A tile is voxelised with its border, so an item close to a seam goes to the tiles on
        // both sides. With 32 m tiles and a 2 m border, an item from 33 to 35 m lands in tile 0 as
        // well as tile 1.
        const int x0 = std::max(0, static_cast<int>((lo[0] - border_world - in.world_min[0]) / tile_world));
        const int x1 =
            std::min(in.tiles_x - 1, static_cast<int>((hi[0] + border_world - in.world_min[0]) / tile_world));
        const int z0 = std::max(0, static_cast<int>((lo[1] - border_world - in.world_min[2]) / tile_world));
        const int z1 =
            std::min(in.tiles_z - 1, static_cast<int>((hi[1] + border_world - in.world_min[2]) / tile_world));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) lists[static_cast<std::size_t>(z * in.tiles_x + x)].push_back(i);
    }
}

int worker_count(const NavMeshBuildSettings& s, int tiles) {
    int n = s.build_threads;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1; left to
    // itself the build takes at most 8 threads.
    if (n <= 0) n = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    return std::max(1, std::min(n, tiles));
}

}  // namespace

struct NavMesh::Impl {
    NavMeshBuildSettings settings;
    Owned<dtNavMesh, dtFreeNavMesh> mesh;
    // Declared after mesh so that it is destroyed first: the query keeps a pointer to the mesh.
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
    dtQueryFilter filter;
    int tiles = 0;
    int polygons = 0;
    // Search buffers, reused by every query (main thread only).
    mutable std::vector<dtPolyRef> corridor = std::vector<dtPolyRef>(kMaxPathPolys);
    mutable std::vector<float> straight = std::vector<float>(kMaxPathPolys * 3);

    Impl() {
        // A polygon passes when it has at least one included flag, so those with flags 0, the
        // unwalkable ones, are still refused.
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }

    // Half sizes of the box searched around a point. A radius of 0.4 and cells of 0.2 give 1 m to
    // each side, enough to reach the eroded edge from a point right beside a wall.
    Vec3 extents() const {
        const float side = settings.agent_radius * 2.0f + settings.cell_size;
        return Vec3(side, settings.agent_height, side);
    }

    // Gives an empty NavPoint before a build. Detour also reports success when the box holds no
    // polygon, with ref left at 0, so both are checked.
    NavPoint nearest(const Vec3& point, const Vec3& half) const {
        if (!query) return {};
        dtPolyRef ref = 0;
        float found[3];
        if (dtStatusFailed(query->findNearestPoly(&point.x, &half.x, &filter, &ref, found)) || ref == 0)
            return {};
        return {Vec3(found[0], found[1], found[2]), ref};
    }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, as unique_ptr needs to delete it. A moved-from NavMesh
// has no Impl: it may be destroyed or assigned to, but not queried.
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    const char* bad = nullptr;
    if (!s.valid(&bad)) {
        log::error(std::string("Navigation mesh: not built, ") + bad + " is out of range");
        return false;
    }
    if (geometry.empty()) {
        log::error("Navigation mesh: not built, there is no geometry");
        return false;
    }

    BuildInput in;
    in.geometry = &geometry;
    in.settings = &s;
    const Vec3 lo = geometry.bounds_min();
    const Vec3 hi = geometry.bounds_max();
    in.world_min[0] = lo.x;
    in.world_min[1] = std::floor(lo.y / s.cell_height) * s.cell_height;  // cell levels on a fixed grid
    in.world_min[2] = lo.z;
    in.world_max[0] = hi.x;
    in.world_max[1] = hi.y + s.cell_height;  // room for the top spans
    in.world_max[2] = hi.z;
    if ((in.world_max[1] - in.world_min[1]) / s.cell_height > static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        log::error("Navigation mesh: not built, the geometry is too tall for nav.cell_height");
        return false;
    }

    rcConfig& cfg = in.base;
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.agent_slope;
    // Rounded so that the agent is not taken for smaller or more able than it is: height and
    // radius go up, climb goes down. With 0.25 m levels a height of 1.8 becomes 8 levels and a
    // climb of 0.4 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_climb / s.cell_height));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
    cfg.maxEdgeLen = 0;  // long kerbs stay single edges: splitting them only adds polygons
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = s.tile_size;
    // Erosion also eats inwards from the rim of the voxel field. The border takes that loss, with
    // 3 cells to spare, so polygons of neighbouring tiles meet at the seam.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cell_size * 6.0f;
    cfg.detailSampleMaxError = s.cell_height;

    int grid_w = 0;
    int grid_h = 0;
    rcCalcGridSize(in.world_min, in.world_max, cfg.cs, &grid_w, &grid_h);
    // Rounds up so that a last, partly filled tile counts: 130 cells in tiles of 64 give (130 +
    // 63) / 64 = 3.
    in.tiles_x = std::max(1, (grid_w + cfg.tileSize - 1) / cfg.tileSize);
    in.tiles_z = std::max(1, (grid_h + cfg.tileSize - 1) / cfg.tileSize);
    const int tile_count = in.tiles_x * in.tiles_z;
    // The tile number and the polygon number share 22 bits. 35 tiles round up to 64 and take 6
    // bits, leaving 16 for up to 65536 polygons a tile; above 16384 tiles fewer than 8 bits would
    // be left, and the build is refused.
    const int tile_bits = ilog2(next_pow2(tile_count));
    const int poly_bits = kTileAndPolyBits - tile_bits;
    if (poly_bits < 8) {
        log::error("Navigation mesh: not built, " + std::to_string(tile_count) +
                   " tiles are too many; raise nav.tile_size or nav.cell_size");
        return false;
    }
    in.max_polys_per_tile = 1 << poly_bits;

    const int tri_count = geometry.triangle_count();
    // Marking only turns triangles walkable, so they start as null. The test is on the upward part
    // of the normal: a triangle too steep, or wound so that it faces down, stays null.
    in.areas.assign(static_cast<std::size_t>(tri_count), RC_NULL_AREA);
    {
        BuildContext ctx;
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices().data(),
                                static_cast<int>(geometry.vertices().size() / 3), geometry.indices().data(),
                                tri_count, in.areas.data());
    }
    for (int t = 0; t < tri_count; ++t)
        if (geometry.triangle_surfaces()[static_cast<std::size_t>(t)] == Surface::Obstacle)
            in.areas[static_cast<std::size_t>(t)] = RC_NULL_AREA;
    in.tris.resize(static_cast<std::size_t>(tile_count));
    in.boxes.resize(static_cast<std::size_t>(tile_count));
    const std::vector<float>& verts = geometry.vertices();
    const std::vector<int>& indices = geometry.indices();
    bucket(in, in.tris, tri_count, [&](int t, float* min, float* max) {
        min[0] = min[1] = 1e30f;
        max[0] = max[1] = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* v = &verts[static_cast<std::size_t>(indices[t * 3 + k]) * 3];
            min[0] = std::min(min[0], v[0]);
            max[0] = std::max(max[0], v[0]);
            min[1] = std::min(min[1], v[2]);
            max[1] = std::max(max[1], v[2]);
        }
    });
    bucket(in, in.boxes, static_cast<int>(geometry.boxes().size()), [&](int b, float* min, float* max) {
        const NavMeshGeometry::Box& box = geometry.boxes()[static_cast<std::size_t>(b)];
        min[0] = box.min.x;
        min[1] = box.min.z;
        max[0] = box.max.x;
        max[1] = box.max.z;
    });

    // Tiles are independent, so they are built on several threads and added in tile order, which keeps
    // the result the same whatever the thread count.
    std::vector<TileResult> results(static_cast<std::size_t>(tile_count));
    // Each worker takes the next free number, so a tile is built once and no two workers write to
    // the same slot; results has its full size before they start. With 3 tiles across, number 7 is
    // tile (1, 2).
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < tile_count; i = next++)
            results[static_cast<std::size_t>(i)] = build_tile(in, i % in.tiles_x, i / in.tiles_x);
    };
    const int workers = worker_count(s, tile_count);
    if (workers == 1) {
        work();
    } else {
        std::vector<std::thread> threads;
        for (int i = 0; i < workers; ++i) threads.emplace_back(work);
        for (std::thread& t : threads) t.join();
    }

    auto free_results = [&] {
        for (TileResult& r : results) {
            if (r.data) dtFree(r.data);
            r.data = nullptr;
        }
    };
    // Scans in tile order, so the same failure is reported whichever worker met it first. No mesh
    // owns the blocks yet, so all of them are freed.
    for (const TileResult& r : results) {
        if (!r.error.empty()) {
            log::error("Navigation mesh: not built, " + r.error);
            free_results();
            return false;
        }
    }

    Owned<dtNavMesh, dtFreeNavMesh> mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    // Must be the origin the tiles were laid out from: Detour works out a point's tile from orig
    // and the tile width.
    params.orig[0] = in.world_min[0];
    params.orig[1] = in.world_min[1];
    params.orig[2] = in.world_min[2];
    params.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    params.tileHeight = params.tileWidth;
    params.maxTiles = 1 << tile_bits;
    params.maxPolys = in.max_polys_per_tile;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        log::error("Navigation mesh: not built, the tile grid could not be set up");
        free_results();
        return false;
    }
    int tiles = 0;
    int polygons = 0;
    for (TileResult& r : results) {
        if (!r.data) continue;
        const auto* header = reinterpret_cast<const dtMeshHeader*>(r.data);
        const int tile_polys = header->polyCount;
        // With DT_TILE_FREE_DATA the mesh frees the block once it has taken it. On failure
        // free_results releases this block and those not yet added; the added ones are null here
        // and go with the mesh.
        if (dtStatusFailed(mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            log::error("Navigation mesh: not built, a tile could not be added");
            free_results();
            return false;
        }
        r.data = nullptr;  // the mesh owns it now
        ++tiles;
        polygons += tile_polys;
    }

    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxNodes))) {
        log::error("Navigation mesh: not built, out of memory for the path search");
        return false;
    }
    // Not a failure: the mesh counts as built and queries report their points as off the mesh.
    if (polygons == 0) log::warning("Navigation mesh: the geometry has no walkable area");

    impl_->settings = s;
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    impl_->tiles = tiles;
    impl_->polygons = polygons;
    return true;
}

// The query goes first because it points to the mesh. The settings stay.
void NavMesh::clear() {
    impl_->query.reset();
    impl_->mesh.reset();
    impl_->tiles = 0;
    impl_->polygons = 0;
}

bool NavMesh::built() const {
    return impl_->query != nullptr;
}
const NavMeshBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
int NavMesh::tile_count() const {
    return impl_->tiles;
}
int NavMesh::polygon_count() const {
    return impl_->polygons;
}
Vec3 NavMesh::query_extents() const {
    return impl_->extents();
}

NavPath NavMesh::find_path(const Vec3& from, const Vec3& to) const {
    NavPath path;
    find_path(from, to, path);
    return path;
}

// Fills the caller's path, so its storage can be reused from call to call. Old corners are cleared
// before the first exit, and the early exits leave none behind.
PathStatus NavMesh::find_path(const Vec3& from, const Vec3& to, NavPath& out) const {
    out.corners.clear();
    const Impl& m = *impl_;
    if (!m.query) return out.status = PathStatus::NoMesh;
    const NavPoint start = m.nearest(from, m.extents());
    if (!start) return out.status = PathStatus::StartOffMesh;
    const NavPoint end = m.nearest(to, m.extents());
    if (!end) return out.status = PathStatus::EndOffMesh;

    int count = 0;
    const dtStatus found = m.query->findPath(start.polygon, end.polygon, &start.position.x, &end.position.x,
                                             &m.filter, m.corridor.data(), &count, kMaxPathPolys);
    // Partial without corners: callers have to allow for an empty path.
    if (dtStatusFailed(found) || count == 0) return out.status = PathStatus::Partial;
    // The comparison also catches a corridor cut off at kMaxPathPolys, whose last polygon is not
    // the destination's.
    const bool complete = !dtStatusDetail(found, DT_PARTIAL_RESULT) && m.corridor[count - 1] == end.polygon;

    // A partial corridor ends short of the destination: aim at the nearest point of its last polygon.
    Vec3 goal = end.position;
    if (!complete) m.query->closestPointOnPoly(m.corridor[count - 1], &end.position.x, &goal.x, nullptr);
    int corners = 0;
    m.query->findStraightPath(&start.position.x, &goal.x, m.corridor.data(), count, m.straight.data(),
                              nullptr, nullptr, &corners, kMaxPathPolys);
    out.corners.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i)
        out.corners.emplace_back(m.straight[i * 3], m.straight[i * 3 + 1], m.straight[i * 3 + 2]);
    return out.status = complete ? PathStatus::Complete : PathStatus::Partial;
}

NavPoint NavMesh::sample_position(const Vec3& point, float max_distance) const {
    // Written this way round so that NaN is refused as well as negative distances.
    if (!(max_distance >= 0.0f)) return {};
    const NavPoint hit = impl_->nearest(point, Vec3(max_distance));
    // The search area is a box, whose corners lie 1.73 times as far out as its sides, so the real
    // distance is checked.
    if (!hit || distance(point, hit.position) > max_distance) return {};
    return hit;
}

NavPoint NavMesh::closest_point(const Vec3& point) const {
    return impl_->nearest(point, impl_->extents());
}

bool NavMesh::is_on_mesh(const Vec3& point) const {
    const NavMeshBuildSettings& s = impl_->settings;
    const Vec3 half(s.cell_size, s.agent_height * 0.5f, s.cell_size);
    const NavPoint hit = impl_->nearest(point, half);
    if (!hit) return false;
    // The query may return a point beyond the box, from a polygon that merely reaches into it, so
    // the offsets are measured again. An agent 1.8 high must be within 0.9 of the surface and one
    // cell sideways.
    const float side = glm::length(Vec2(hit.position.x - point.x, hit.position.z - point.z));
    return side <= half.x && std::abs(hit.position.y - point.y) <= half.y;
}

NavPoint NavMesh::move_along_surface(const NavPoint& from, const Vec3& target) const {
    const Impl& m = *impl_;
    if (!m.query) return {};
    NavPoint start = from;
    bool inside = false;
    float snapped[3];
    // The polygon in from is a shortcut that saves the nearest search. It is used if it still
    // exists, lies under or over the position and is within the agent's height; after a rebuild
    // the same id may name another polygon, so the id alone is not enough.
    if (start.polygon == 0 || !m.mesh->isValidPolyRef(start.polygon) ||
        dtStatusFailed(m.query->closestPointOnPoly(start.polygon, &start.position.x, snapped, &inside)) ||
        !inside || std::abs(snapped[1] - start.position.y) > m.extents().y) {
        start = m.nearest(from.position, m.extents());
        if (!start) return {};
    }

    float moved[3];
    dtPolyRef visited[kMaxVisited];
    int visited_count = 0;
    if (dtStatusFailed(m.query->moveAlongSurface(start.polygon, &start.position.x, &target.x, &m.filter,
                                                 moved, visited, &visited_count, kMaxVisited)) ||
        visited_count == 0)
        return start;
    const dtPolyRef last = visited[visited_count - 1];
    // The move tracks height only roughly; the detail mesh gives a closer one. If the lookup
    // fails, the rough height stays.
    float height = moved[1];
    if (dtStatusSucceed(m.query->getPolyHeight(last, moved, &height))) moved[1] = height;
    return {Vec3(moved[0], moved[1], moved[2]), last};
}

// reached is written on success only. A line that crosses more than 32 polygons also gives false,
// because the end polygon is then missing from visited.
bool NavMesh::walkable_line(const Vec3& from, const Vec3& to, NavPoint& reached) const {
    const Impl& m = *impl_;
    if (!m.query) return false;
    const NavPoint start = m.nearest(from, m.extents());
    const NavPoint end = m.nearest(to, m.extents());
    if (!start || !end) return false;
    // The destination must lie over the mesh, not merely near it (inside a building, beyond an edge).
    if (glm::length(Vec2(end.position.x - to.x, end.position.z - to.z)) > m.settings.cell_size) return false;
    float t = 0;
    float normal[3];
    dtPolyRef visited[kMaxVisited];
    int visited_count = 0;
    // t below 1 is a wall on the way. The ray ignores height, so it can reach the right x and z on
    // another level, such as the road under a bridge; hence the last polygon must be the
    // destination's.
    if (dtStatusFailed(m.query->raycast(start.polygon, &start.position.x, &end.position.x, &m.filter, &t, normal,
                                        visited, &visited_count, kMaxVisited)) ||
        t < 1.0f || visited_count == 0 || visited[visited_count - 1] != end.polygon)
        return false;
    reached = end;
    return true;
}

}  // namespace engine::nav
