// The race's lane model: lane offsets, the guide search, the per-runner lane frame and the
// cache of stage-collision segment tests.
#include <cmath>
#include <iterator>

#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObjectLane.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {

// Places a position in the chain of lane guides and tests stage segments. FindLaneGuide picks the
// guide whose segment spans a position; RunLaneTracker::Update turns a guide and link into origin,
// forward and side, which InLaneAhead then reads, so Update has to come first. Guides link by
// handle, 0 meaning none. RunSegmentCache answers from recent tests before running the function
// set here or, when that is null, the collision manager's test.
RunSegmentTest g_segmentTest = nullptr;

game_RunAILaneGuideStageObjectManager* GuideList()
{
    gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    return background != nullptr ? background->GetRunAILaneGuideManager() : nullptr;
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Length(const float a[3]) { return std::sqrt(Dot(a, a)); }

// A zero vector stays zero instead of dividing by zero. Update leans on this when two linked
// guides share a position: origin then stays at the start.
void Normalise(float v[3])
{
    const float length = Length(v);
    if (length > 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

int32_t CollisionSegmentTest(const float from[3], const float to[3], float hit[3])
{
    gameCollisionManager* collision = game_MainGameCommon::GetInstance()->GetCollisionManager();
    if (collision == nullptr)
        return 0;
    float point[3] = {};
    uint32_t flags = 0;
    // The probe travels from `to` toward `from`: the look-ahead runs from beside the runner
    // forward and meets the walls turned toward it; the floor probe runs downward and meets
    // the floors, which face up.
    if (!collision->HitCheckStageSegment(to, from, point, &flags, 0xFFFFFFFFu))
        return 0;
    // Reached only on a strike, so after a miss the caller's point keeps its old value.
    if (hit != nullptr) {
        hit[0] = point[0];
        hit[1] = point[1];
        hit[2] = point[2];
    }
    return static_cast<int32_t>(flags);
}

}  // namespace

// Null brings back the collision manager's test. Results already cached are kept across the
// change.
void SetRunSegmentTest(RunSegmentTest test) { g_segmentTest = test; }

// Offsets are centred on the line: 3 lanes give -1, 0, 1 lane widths, while 4 lanes need the extra
// half and give -1.5, -0.5, 0.5, 1.5.
float RunLaneOffset(int32_t lane, int32_t lanes)
{
    const float half = lanes % 2 == 0 ? 0.5f : 0.0f;
    return (static_cast<float>(lane - lanes / 2) + half) * kRunLaneWidth;
}

// An out-of-range link is clamped, not refused: with 2 successors, link 5 reads entry 1 and link
// -1 reads entry 0.
int32_t RunGuideLinkHandle(const game_StageObjectLaneGuide* guide, int32_t link)
{
    if (guide == nullptr || guide->GetSuccessorCount() == 0)
        return 0;
    const int32_t last = guide->GetSuccessorCount() - 1;
    const int32_t i = link < 0 ? 0 : (link > last ? last : link);
    return guide->GetSuccessorEntry(i).second;
}

game_StageObjectLaneGuide* FindRunGuideByHandle(int32_t handle)
{
    game_RunAILaneGuideStageObjectManager* list = GuideList();
    if (list == nullptr || handle == 0)
        return nullptr;
    return dynamic_cast<game_StageObjectLaneGuide*>(list->FindGuideByHandle(handle));
}

// The first match in list order wins, not the nearest guide, and only link 0 is followed, so other
// branches are not tried here.
game_StageObjectLaneGuide* FindLaneGuide(const float position[3])
{
    game_RunAILaneGuideStageObjectManager* list = GuideList();
    if (list == nullptr)
        return nullptr;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        auto* guide = dynamic_cast<game_StageObjectLaneGuide*>(list->GetGuide(i));
        if (guide == nullptr || guide->IsObjectDead())
            continue;
        game_StageObjectLaneGuide* next = FindRunGuideByHandle(RunGuideLinkHandle(guide, 0));
        if (next == nullptr)
            continue;
        const float* a = guide->GetPosition();
        const float* t = next->GetPosition();
        const float d[3] = {t[0] - a[0], t[1] - a[1], t[2] - a[2]};
        const float length = Length(d);
        if (length <= 0.0f)
            continue;
        const float n[3] = {d[0] / length, d[1] / length, d[2] / length};
        const float v[3] = {position[0] - a[0], position[1] - a[1], position[2] - a[2]};
        const float s = Dot(n, v);
        // Half-open range: a point exactly on the joint of two guides belongs to the later one,
        // not to both.
        if (s < 0.0f || s >= length)
            continue;
        const float off[3] = {v[0] - n[0] * s, v[1] - n[1] * s, v[2] - n[2] * s};
        // The offset is measured in 3D, so height above or below the line counts too.
        if (Length(off) < static_cast<float>(guide->GetLane()) * kRunLaneWidth)
            return guide;
    }
    return nullptr;
}

bool RunLaneTracker::Update(const game_StageObjectLaneGuide* guide, int32_t link, const float position[3])
{
    float a[3] = {0.0f, 0.0f, 0.0f};
    float b[3] = {290.0f, 0.0f, 0.0f};
    const game_StageObjectLaneGuide* next = FindRunGuideByHandle(RunGuideLinkHandle(guide, link));
    // A guide without a successor ends its chain: the runner follows the default line.
    const bool guided = guide != nullptr && next != nullptr;
    if (guided) {
        const float* p = const_cast<game_StageObjectLaneGuide*>(guide)->GetPosition();
        const float* q = const_cast<game_StageObjectLaneGuide*>(next)->GetPosition();
        for (int k = 0; k < std::ssize(a); ++k) {
            a[k] = p[k];
            b[k] = q[k];
        }
    }
    for (int k = 0; k < std::ssize(b); ++k)
        forward[k] = b[k] - a[k];
    Normalise(forward);
    // A quarter turn of forward in the ground plane: forward +x gives side +z. It has no height
    // even where the lane slopes.
    side[0] = -forward[2];
    side[1] = 0.0f;
    side[2] = forward[0];
    Normalise(side);
    const float toPosition[3] = {position[0] - a[0], position[1] - a[1], position[2] - a[2]};
    const float toEnd[3] = {b[0] - position[0], b[1] - position[1], b[2] - position[2]};
    const float t = Dot(forward, toPosition);
    const bool passed = guided && Dot(forward, toEnd) < 0.0f;
    // The origin is position projected onto the line, held at a before the start and at b once
    // passed. The default line is held only at its start and never reports passed.
    for (int k = 0; k < std::ssize(a); ++k)
        origin[k] = t < 0.0f ? a[k] : (passed ? b[k] : a[k] + forward[k] * t);
    return passed;
}

bool RunLaneTracker::InLaneAhead(const float point[3], float lateral, float reach) const
{
    const float d[3] = {point[0] - origin[0], point[1] - origin[1], point[2] - origin[2]};
    // A cheap early cut along world x, not along forward.
    if (!(d[0] > -1.0f && d[0] < 10.0f))
        return false;
    // The up normal of the lane plane, then d projected into it.
    const float n[3] = {side[1] * forward[2] - side[2] * forward[1], side[2] * forward[0] - side[0] * forward[2],
                        side[0] * forward[1] - side[1] * forward[0]};
    const float along = Dot(n, d);
    const float p[3] = {d[0] - n[0] * along, d[1] - n[1] * along, d[2] - n[2] * along};
    const float c[3] = {forward[1] * p[2] - forward[2] * p[1], forward[2] * p[0] - forward[0] * p[2],
                        forward[0] * p[1] - forward[1] * p[0]};
    // The length of forward x p is the sideways distance without its sign; the sign comes from
    // c[1]. With forward +x and p = (2, 0, -1), c[1] is 1, so a becomes -1, matching side +z.
    float a = Length(c);
    if (c[1] > 0.0f)
        a = -a;
    const float f = Dot(forward, p);
    // The lower edge is included and the upper is not: lateral 1.25 accepts 0.625 up to just under
    // 1.875.
    return lateral - 0.625f <= a && a < lateral + 0.625f && f >= 0.0f && f <= reach;
}

int32_t RunSegmentCache::Test(const float from[3], const float to[3], float hit[3])
{
    auto close = [](const float a[3], const float b[3]) {
        const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
        // Squared distance, so both endpoints may each differ by up to 0.5 units and still share a
        // result.
        return Dot(d, d) <= 0.25f;
    };
    for (const Entry& entry : entries) {
        // Only the flags are kept, so a reused result leaves hit untouched. Misses (0) are reused
        // as well.
        if (entry.valid != 0 && close(to, entry.to) && close(from, entry.from))
            return entry.result;
    }
    const int32_t result = (g_segmentTest != nullptr ? g_segmentTest : CollisionSegmentTest)(from, to, hit);
    Entry& entry = entries[static_cast<size_t>(writeIndex)];
    entry.valid = 1;
    for (int k = 0; k < std::ssize(entry.to); ++k) {
        entry.to[k] = to[k];
        entry.from[k] = from[k];
    }
    entry.result = result;
    // The slots form a ring, so after kUsed tests the oldest entry is overwritten.
    writeIndex = (writeIndex + 1) % kUsed;
    return result;
}

void RunSegmentCache::Clear()
{
    Invalidate();
    writeIndex = 0;
}

// Drops the results but keeps writeIndex, unlike Clear.
void RunSegmentCache::Invalidate()
{
    for (Entry& entry : entries)
        entry.valid = 0;
}
