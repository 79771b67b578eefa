#include "TZSrc/Scene/Collision/StageMeshQueries.h"

#include <algorithm>
#include <cmath>

#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Collision/StageSegmentTest.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_BG3D.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BGMain.h"

using plat::math::Vec3;

namespace {

constexpr float kSide = 0.005f;

bool HasMesh(const CollisionMesh* grid) { return grid != nullptr && !grid->vertices.empty() && grid->HasGrid(); }

void ToMesh(Vec3& p) { p.z = -p.z; }

void Clamp(const CollisionMesh& grid, Vec3& p)
{
    p.x = std::clamp(p.x, grid.boundsMin.x, grid.boundsMax.x);
    p.z = std::clamp(p.z, grid.boundsMin.z, grid.boundsMax.z);
}

bool Outside(const CollisionMesh& grid, const Vec3& p, float widen)
{
    return p.x < grid.boundsMin.x - widen || p.x > grid.boundsMax.x + widen || p.z < grid.boundsMin.z - widen ||
           p.z > grid.boundsMax.z + widen;
}

void AddBit(uint32_t* flags, int32_t code)
{
    if (code >= 1 && code <= 32) // attributes past 31 have no flag bit
        *flags |= 1u << (code - 1);
}

// Clamps both mesh-space points into the bounds and runs the front-face test of every
// candidate of their cells on q -> p, p following each push-out. 1 on any hit.
int32_t FrontHits(CollisionMesh& grid, Vec3& p, Vec3& q, uint32_t* flags, uint32_t mask = ~0u)
{
    Clamp(grid, p);
    Clamp(grid, q);
    const int32_t count = CollectTriangles(q, p, grid);
    int32_t hit = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t triangle = grid.candidates[size_t(i)];
        const uint32_t attribute = grid.attributes[size_t(triangle)];
        if (attribute < 32 && !(mask & (1u << attribute)))
            continue;
        Vec3 out;
        const int32_t code = HitMeshTriangleFront(p, q, grid, triangle, &out, {});
        if (code == 0)
            continue;
        hit = 1;
        AddBit(flags, code);
        p = out;
    }
    return hit;
}

} // namespace

CollisionMesh* GetStageCollisionMesh()
{
    gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    game_BGDebug* stage = background != nullptr ? background->GetStageCollision() : nullptr;
    return stage != nullptr ? stage->GetCollisionMesh() : nullptr;
}

int32_t HitCheckStageSegment(const Vec3& moving, const Vec3& previous, const float* heading, CollisionMesh* grid,
                             uint32_t* flags, Vec3* hitPoint, uint32_t mask)
{
    (void)heading;
    Vec3 p = moving, q = previous;
    ToMesh(p);
    ToMesh(q);
    if (!HasMesh(grid) || !FrontHits(*grid, p, q, flags, mask))
        return 0;
    *hitPoint = p;
    return 1;
}

int32_t HitCheckStageSweep(const Vec3& position, const Vec3& previous, CollisionMesh* grid, Vec3* result,
                           const Vec3& previousOffset, const Vec3& positionOffset, uint32_t* flags, bool strict,
                           bool raise, const Vec3* extraOffset)
{
    Vec3 p = position + positionOffset;
    Vec3 q = previous + previousOffset;
    if (strict && extraOffset != nullptr)
        q = q + *extraOffset;
    if (raise)
        q.y += 1.0f;
    ToMesh(p);
    ToMesh(q);
    if (!HasMesh(grid))
        return 0;
    if ((strict && Outside(*grid, p, 0.0f)) || !FrontHits(*grid, p, q, flags))
        return 0;
    *result = {Round4(p.x), Round5Div(p.y) + (raise ? 0.005f : 0.01f), -Round4(p.z)};
    return 1;
}

int32_t HitCheckStageBody(const Vec3& position, const Vec3& previous, const Vec3& carryShift, const float* heading,
                          CollisionMesh* grid, Vec3* result, const Vec3& previousOffset, const Vec3& positionOffset,
                          uint32_t* flags, bool strict, const Vec3* extraOffset)
{
    (void)heading;
    Vec3 p = position + positionOffset;
    Vec3 q = previous - carryShift;
    if (strict && extraOffset != nullptr)
        q = q + *extraOffset;
    q = q + previousOffset;
    ToMesh(p);
    ToMesh(q);
    if (!HasMesh(grid))
        return 0;
    if (strict && Outside(*grid, p, 0.2f))
        return 0;
    Clamp(*grid, p);
    Clamp(*grid, q);
    const int32_t count = CollectTriangles(q, p, *grid);
    int32_t hit = 0;
    CollisionResultRecord& record = GetCollisionResultRecord();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t triangle = grid->candidates[size_t(i)];
        Vec3 out;
        int32_t code = HitMeshTriangleFront(p, q, *grid, triangle, &out, {});
        if (code == 0) {
            // Met from behind, a court line answers 13 or 14, which is not reported.
            code = HitMeshTriangleBack(p, q, *grid, triangle, &out, {});
            if (code == 13 || code == 14)
                continue;
        }
        if (code == 0)
            continue;
        hit = 1;
        AddBit(flags, code);
        p = out;
        // The step-wall reaction climbs to the top of the step this probe met. Keyed to the
        // flags gathered so far, a floor met earlier in the triangle order (a runner pressed
        // onto the ground as it reaches the step) kept the top of some earlier step, and the
        // climb ended below this one's edge, into the same wall again, for good; a later
        // plain wall or floor would replace the step's top by its own.
        uint32_t own = 0;
        AddBit(&own, code);
        if (own & stage_hits::kStepWallBits)
            record.ledgeCorner = record.largestCorner;
    }
    if (hit)
        *result = {p.x, p.y + ((*flags & stage_hits::kWallBits) ? 0.0f : 0.01f), -p.z};
    return hit;
}

void MakeStageProbes(float radians, const Vec3& centrePrevious, const Vec3& centrePosition, float lift,
                     StageProbe out[3])
{
    const float sn = std::sin(radians), cs = std::cos(radians);
    const float s = kSide * sn + kSide * cs;
    const float d = kSide * sn - kSide * cs;
    const float e = kSide * cs - kSide * sn;
    out[0] = {centrePrevious, centrePosition, 0.0f, 0.0f};
    out[1] = {{s, 0.5f, s}, {s, lift, s}, s, s};
    // The right probe moves the position in X only; both offsets still come off the result.
    out[2] = {{d, 0.5f, e}, {d, lift, 0.0f}, d, e};
}
