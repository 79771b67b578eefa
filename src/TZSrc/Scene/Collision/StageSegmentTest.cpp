/*
 * Finds the triangles near a move and pushes its end point out of those it hits. TestSegment turns
 * the move into mesh space, clamps it and has CollectTriangles fill the mesh's candidate list. The
 * marks and that list live in the mesh and carry over between calls, so queries on one mesh must
 * not overlap.
 */
#include "TZSrc/Scene/Collision/StageSegmentTest.h"

#include <algorithm>

#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"

namespace {

// A triangle listed in both end cells is taken once, because the first visit marks it; indices
// outside the mesh are skipped before they can index the marks.
void GatherCell(int32_t cell, CollisionMesh& mesh, int32_t& count)
{
    const int32_t start = mesh.cellStarts[size_t(cell)];
    for (int32_t i = 0; i < mesh.cellCounts[size_t(cell)]; ++i) {
        const int32_t triangle = mesh.cellTriangles[size_t(start + i)];
        if (triangle < 0 || triangle >= mesh.triangleCount || mesh.visited[size_t(triangle)])
            continue;
        mesh.visited[size_t(triangle)] = 1;
        mesh.candidates[size_t(count++)] = triangle;
    }
}

} // namespace

int32_t CollectTriangles(const plat::math::Vec3& start, const plat::math::Vec3& end, CollisionMesh& mesh)
{
    // Only the last collection's candidates carry a mark: unmarking them clears every mark
    // without sweeping one word per triangle of the mesh at each query.
    for (int32_t i = 0; i < mesh.candidateCount; ++i)
        mesh.visited[size_t(mesh.candidates[size_t(i)])] = 0;
    // Zeroed before the grid check, so an early return leaves an empty list that matches the
    // cleared marks.
    mesh.candidateCount = 0;
    int32_t count = 0;
    if (!mesh.HasGrid())
        return 0;
    const int32_t first = mesh.CellOf(start.x, start.z), second = mesh.CellOf(end.x, end.z);
    GatherCell(first, mesh, count);
    if (second != first)
        GatherCell(second, mesh, count);
    mesh.candidateCount = count;
    return count;
}

int32_t TestSegment(const plat::math::Vec3& startIn, const plat::math::Vec3& endIn, CollisionMesh& mesh,
                    plat::math::Vec3* outPosition, uint32_t* outFlags, int32_t raise)
{
    plat::math::Vec3 start = startIn, end = endIn;
    if (raise)
        start.y += 1.0f;
    start.z = -start.z;
    end.z = -end.z;
    if (!mesh.HasGrid())
        return 0;
    // Only X and Z are clamped, since the cell lookup uses just these two; Y keeps its value.
    for (plat::math::Vec3* p : {&start, &end}) {
        p->x = std::clamp(p->x, mesh.boundsMin.x, mesh.boundsMax.x);
        p->z = std::clamp(p->z, mesh.boundsMin.z, mesh.boundsMax.z);
    }
    const int32_t count = CollectTriangles(start, end, mesh);
    if (count == 0)
        return 0;
    int32_t result = 0;
    plat::math::Vec3 hit = end;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = HitMeshTriangleFront(end, start, mesh, mesh.candidates[size_t(i)], &hit, {});
        if (k == 0)
            continue;
        result = 1;
        if (k <= 32) // attributes past 31 have no flag bit
            *outFlags |= 1u << (k - 1);
        // Later triangles are tested against the corrected end, so the hits add up and candidate
        // order can affect the result.
        end = hit;
        if (!(*outFlags & 0x3) && (*outFlags & 0x18))
            GetCollisionResultRecord().ledgeCorner = GetCollisionResultRecord().largestCorner;
    }
    *outPosition = {hit.x, hit.y, -hit.z};
    // Also reached on a miss. With raise 0, a wall bit (kinds 2 to 5, 0x1E) drops the lift, even
    // one the caller's word already held.
    if (!(raise == 0 && (*outFlags & 0x1E)))
        outPosition->y += 0.01f;
    return result;
}
