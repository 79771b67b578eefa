#pragma once
// The stage-mesh queries of the match: a move segment, the body sweep of items, stage
// objects, bullets, drops and dishes, and the character probe, each against one collision
// mesh (the stage's, or a stage object's own). They search only the cells of the segment's
// two end points (a move is expected to be shorter than a 16-unit cell) and test each
// triangle once per query; nothing is allocated, the mesh's scratch arrays are reused.
//
// Points come in world space and are tested with Z negated (mesh space). Surface hits are
// OR-ed into a flags word as bit (attribute): 0x3E1 floor-like, 0x1E walls (0x18 step
// walls), 0x03 the basic floor and wall, 0x3C00 the two-sided court lines (reported, never
// pushed out of).
//
// Also the entry for other subsystems (back objects, computer players, the lane guide):
// `HitCheckStageSegment` with the stage's mesh from `GetStageCollisionMesh`.
#include <cstdint>

#include "platform/Math.h"

struct CollisionMesh;

namespace stage_hits {
constexpr uint32_t kFloorBits = 0x3E1;
constexpr uint32_t kWallBits = 0x1E;
constexpr uint32_t kStepWallBits = 0x18;
constexpr uint32_t kBasicBits = 0x03;
constexpr uint32_t kBasicFloor = 0x01;
constexpr uint32_t kBasicWall = 0x02;
constexpr uint32_t kPlainWall = 0x04;
constexpr uint32_t kStepWall = 0x08;
constexpr uint32_t kStepWallHigh = 0x10;
constexpr uint32_t kSoftFloor = 0x20;
constexpr uint32_t kBoostFloor = 0x40;
constexpr uint32_t kFloorKind7 = 0x80;
constexpr uint32_t kFloorKind8 = 0x100;
constexpr uint32_t kFloorKind9 = 0x200;
constexpr uint32_t kCourtZone10 = 0x400;
constexpr uint32_t kCourtZone11 = 0x800;
constexpr uint32_t kCourtZone12 = 0x1000;
constexpr uint32_t kCourtZone13 = 0x2000;
} // namespace stage_hits

// The stage's mesh of the running match (the main background's), or null.
CollisionMesh* GetStageCollisionMesh();

// The move from `previous` to `moving` against the mesh: 1 when any triangle was hit; the
// flags get the surface bits, the hit point the last push-out point, its Z left negated
// (mesh space) and not lifted. 0 without a mesh, candidate or hit (hit point untouched).
// `heading` is carried for callers that pass their heading record; the test does not read it.
// `mask` (surface bits) leaves the triangles of other attributes out, for the characters'
// probes that look for one kind of ground.
int32_t HitCheckStageSegment(const plat::math::Vec3& moving, const plat::math::Vec3& previous, const float* heading,
                             CollisionMesh* grid, uint32_t* flags, plat::math::Vec3* hitPoint, uint32_t mask = ~0u);

// The body sweep: P = position + positionOffset, Q = previous + previousOffset (+ extra in
// strict mode, when given; Y + 1 with `raise`). Strict mode answers 0 for a P outside the
// bounds; otherwise both points are clamped onto them. The result is the last push-out
// point cut to 1/10000 (X, Z) and 1/100000 (Y), lifted 0.01 (0.005 with `raise`), world Z.
int32_t HitCheckStageSweep(const plat::math::Vec3& position, const plat::math::Vec3& previous, CollisionMesh* grid,
                           plat::math::Vec3* result, const plat::math::Vec3& previousOffset,
                           const plat::math::Vec3& positionOffset, uint32_t* flags, bool strict, bool raise,
                           const plat::math::Vec3* extraOffset);

// The character probe: Q also loses the carry shift (what the character was carried by
// this frame); strict bounds are widened by 0.2. Court lines of attributes 10 and 11 are
// also met from behind (their back-face codes are not reported). A step wall hit makes its
// triangle's top corner the step-wall record, whatever else the probe met before or after.
// The result is world space, lifted 0.01 unless a wall was hit.
int32_t HitCheckStageBody(const plat::math::Vec3& position, const plat::math::Vec3& previous,
                          const plat::math::Vec3& carryShift, const float* heading, CollisionMesh* grid,
                          plat::math::Vec3* result, const plat::math::Vec3& previousOffset,
                          const plat::math::Vec3& positionOffset, uint32_t* flags, bool strict,
                          const plat::math::Vec3* extraOffset);

// One of a body's three probes: its offsets and what is taken off a hit's X and Z again.
struct StageProbe {
    plat::math::Vec3 previousOffset, positionOffset;
    float removeX = 0.0f, removeZ = 0.0f;
};

// The centre probe with the body's offsets, then the left and right probes at heading
// `radians` (0 for every body but the characters); `lift` is added to the side probes'
// position offset Y. A thin gap between two triangles that the centre line slips through
// is caught by a probe half a hundredth to the side.
void MakeStageProbes(float radians, const plat::math::Vec3& centrePrevious, const plat::math::Vec3& centrePosition,
                     float lift, StageProbe out[3]);

// Runs the probes in order and stops at the first that hits: its index + 1 (0 when none
// hit), the result with the side offset removed. `probe` is called as
// probe(previousOffset, positionOffset, &result) -> int32_t.
template <typename Probe>
int32_t RunStageProbes(const StageProbe probes[3], plat::math::Vec3* result, Probe&& probe)
{
    for (int32_t i = 0; i < 3; ++i) {
        if (probe(probes[i].previousOffset, probes[i].positionOffset, result)) {
            result->x -= probes[i].removeX;
            result->z -= probes[i].removeZ;
            return i + 1;
        }
    }
    return 0;
}
