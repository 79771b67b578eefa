/*
 * Runs the collision part of a match frame. Update goes through players, items, stage objects,
 * effects, attacks, dishes and bullets in a fixed order, and the game type decides which passes
 * run. Positions and states are read through the CollisionBodies interface, and contacts are
 * reported back to it as reactions. Mesh tests try a small set of probes, collect what was met in
 * a flag word, and leave normals and ledge data in a shared result record that is read right after
 * the test. Order matters: contact marks are cleared first, bodies are pushed apart before the
 * stage corrects them, and attacks and pick-ups come after that.
 */
#include "TZSrc/Scene/Collision/gameCollisionManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Collision/CollisionBodies.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Collision/StageMeshQueries.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectCategories.h"

using plat::math::Vec3;
namespace hits = stage_hits;

namespace {

// Factor from degrees to radians: a heading of 90 becomes about 1.571. CollideCharacterStage needs
// it because GetHeading's value is scaled before the probes are built.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Game types and the stage-object categories the frame names.
constexpr int32_t kRun = kGameTypeRun;
constexpr int32_t kRedorore = kGameTypeRedorore;
constexpr int32_t kBasket = kGameTypeBasket;
constexpr int32_t kDidaz = kGameTypeDidaz;
constexpr int32_t kKivtan = kGameTypeKivtan;


// Two bodies of this radius push each other once their centres are less than about 1.0 apart. Item
// pick-up, the dash test and the round stage objects of Kivtan use it too, so a change here
// reaches all of them.
constexpr float kPushRadius = 0.5f;
// How tall a player stands for thrown items.
constexpr float kThrowBodyHeight = 1.5f;
// Narrower than the push radius. It serves round and cylinder effects, round enemy bullets, and
// round stage objects outside Kivtan.
constexpr float kBodyRadius = 0.3f;
constexpr float kDishReach = 0.5f;
// The components have different uses: the box tests take the whole extent, the attack spheres take
// x as a radius, and CylindersTouch treats y as a full height and halves it.
const Vec3 kHurtExtent{0.75f, 1.0f, 0.5f};
// The player's box against box-shaped stage objects. It is smaller than the hurt extent on all
// three axes, so brushing past an object is easier than avoiding an attack.
const Vec3 kBodySize{0.25f, 0.5f, 0.25f};
// The velocities of the dishes a hit knocks from carry slots 1 and 0.
const Vec3 kDropVelocity1{0.1f, 0.1f, 0.0f};
// Mirrors the velocity of slot 1 in X, so two dishes knocked loose together fly apart.
const Vec3 kDropVelocity0{-0.1f, 0.1f, 0.0f};

// A cylinder effect meets a player when their circles touch in X/Z (the player's 0.3, the
// effect's size x) and the hurt box meets the effect's box on Y.
bool CylindersTouch(const Vec3& player, const Vec3& centre, const Vec3& size)
{
    // Y is set to 0 on both sides, which turns the sphere test into a circle test in X/Z. Height
    // is judged separately below.
    if (!SpheresOverlap({player.x, 0.0f, player.z}, kBodyRadius, {centre.x, 0.0f, centre.z}, size.x, nullptr, nullptr))
        return false;
    // Both heights are full heights, so half their sum is the limit, and the limit itself still
    // counts. An effect 2.0 high gives 0.5 * (1.0 + 2.0) = 1.5 units between the two centres.
    return std::fabs(player.y - centre.y) <= 0.5f * (kHurtExtent.y + size.y);
}

// Whether a stage object at `position` can meet a mesh in the strict stage query at all:
// that query gives up at once on a point outside the mesh's bounds in X or Z, and the probes
// of a stage object move its point by at most 0.005 there. The test spares the probes for
// every pair of objects far apart, which is nearly every pair.
bool StrictProbesCanReach(const CollisionMesh& mesh, const Vec3& position)
{
    // Twice the largest shift of a probe, so rounding at the edge of the bounds cannot reject an
    // object that a probe would still have reached.
    constexpr float kProbeReach = 0.01f;
    const float z = -position.z;   // mesh space
    // Y is left out on purpose of this early test: an object far above or below the mesh passes it
    // and is judged by the probes themselves.
    return position.x >= mesh.boundsMin.x - kProbeReach && position.x <= mesh.boundsMax.x + kProbeReach &&
           z >= mesh.boundsMin.z - kProbeReach && z <= mesh.boundsMax.z + kProbeReach;
}

// A zero vector that a test normalises takes a fixed -X direction: two bodies standing on
// the origin still part.
Vec3 NormaliseOrMinusX(const Vec3& v)
{
    // The comparison is exact, so a very short but non-zero vector is still normalised and keeps
    // its direction. AttackHit relies on the fixed answer too: an attacker without X speed gets x
    // = -1.
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
        return {-1.0f, 0.0f, 0.0f};
    return plat::math::Normalize(v);
}

// Rounds each axis through Round4 on its own. Callers add the push after this step, so the sum
// they pass on is not rounded again.
Vec3 Truncated(const Vec3& p) { return {Round4(p.x), Round4(p.y), Round4(p.z)}; }

// The item states whose thrown balls wait before they meet the stage again.
int32_t ThrownBallThreshold(int32_t state)
{
    // The numbers are compared with the age of the item's state, and CollideItemsStage adds 2 to
    // them: 24 here means the stage test resumes at age 26. States of the waiting range without a
    // case of their own get 120.
    switch (state) {
    case kItemStateGoalRotateSpin:
    case kItemStateGoalRotateMoveGoalIn:
    case kItemStateFrontShockWave:
        return 24;
    case kItemStateGoalRotateMove:
        return 1200;
    case kItemStateGoalRotateSpinGoalIn:
        return 8;
    default:
        return 120;
    }
}

} // namespace

// Allocates the block that mirrors the manager pointers. This object owns it and Release frees it;
// the pointers are filled in by SetManagers.
gameCollisionManager::gameCollisionManager() : refs(new Refs) {}

// Release may already have been called by hand; the second call then deletes a null pointer, which
// does nothing.
gameCollisionManager::~gameCollisionManager() { Release(); }

// Frees the one thing this object owns. The managers, the bodies and the mesh are borrowed
// pointers and stay with whoever supplied them. The result is the constant 1.
int gameCollisionManager::Release()
{
    delete refs;
    // The null matters twice: it makes a repeated Release harmless, and SetManagers tests it
    // before writing through the pointer.
    refs = nullptr;
    return 1;
}

// Stores the four borrowed managers in the fields and in the mirror block. Any of them may be
// null; Update then leaves out the passes that depend on that manager.
void gameCollisionManager::SetManagers(gameCharacterManager* c, gameBGManager* bg, game_ItemManager* i,
                                       game_EffectManager* e)
{
    characters = c;
    background = bg;
    items = i;
    effects = e;
    if (refs != nullptr)
        *refs = {c, bg, i, e};
    // The reset goes to the bodies in force at this moment. A set installed later through
    // SetBodies is not reset by this call.
    Bodies().ResetContacts();
}

// Replaces the source of all positions and reactions. Null goes back to the match's own set, as
// Bodies shows.
void gameCollisionManager::SetBodies(CollisionBodies* b) { bodies = b; }

// A mesh set here takes precedence over the background's mesh. Null hands the choice back to
// StageMesh.
void gameCollisionManager::SetStageMesh(CollisionMesh* mesh) { stageMesh = mesh; }

// Finds the ground for this frame. An explicit mesh wins and works without a background manager;
// otherwise the bodies are asked, but just when a background exists. Null means no ground, and
// Update then leaves out the passes against the stage mesh.
CollisionMesh* gameCollisionManager::StageMesh()
{
    if (stageMesh != nullptr)
        return stageMesh;
    return background != nullptr ? Bodies().GetStageMesh() : nullptr;
}

// Resolved again on each call, so a change by SetBodies takes effect at the next method call. The
// methods take the reference once at their start and keep it until they return.
CollisionBodies& gameCollisionManager::Bodies() const { return bodies != nullptr ? *bodies : MatchCollisionBodies(); }

// Tells whether a character manager was supplied, not whether a slot is filled. The passes still
// have to ask HasCharacter for each slot.
bool gameCollisionManager::HasCharacters() const { return characters != nullptr; }

// ---- The services other subsystems call ------------------------------------------------------

bool gameCollisionManager::HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags,
                                                uint32_t mask)
{
    CollisionMesh* grid = StageMesh();
    Vec3 hit;
    // The global function takes the end of the segment first and its start second, the reverse of
    // this method. The leading :: is required, since the bare name would find the member itself.
    if (!::HitCheckStageSegment({to[0], to[1], to[2]}, {from[0], from[1], from[2]}, nullptr, grid, flags, &hit, mask))
        return false;
    // Written on a hit alone; after a miss the caller's point keeps its old content.
    point[0] = hit.x;
    point[1] = hit.y;
    // The hit comes back in mesh space, where Z has the opposite sign: hit.z = 3 becomes -3 for
    // the caller.
    point[2] = -hit.z;
    return true;
}

bool gameCollisionManager::FitJumpParabola(const float start[3], const float apex[3], const float target[3], float* a,
                                           float* b)
{
    return game_MainGameCommon::ParabolaThrough(start, apex, target, a, b);
}

bool gameCollisionManager::HitCheckStage(const float start[3], const float end[3], float point[3], float normal[3])
{
    uint32_t flags = 0;
    // This calls the member above, so the point already has its Z turned back. The mask of all
    // ones leaves no flag bit out.
    if (!HitCheckStageSegment(start, end, point, &flags, ~0u))
        return false;
    // The query itself returns no normal; it lies in the shared record, so it has to be read here,
    // before another mesh test runs. On a miss the method has returned and the caller's normal is
    // untouched.
    const Vec3& n = GetCollisionResultRecord().lastNormal;
    normal[0] = n.x;
    normal[1] = n.y;
    // The same change of sign as for the point. Without it the normal of a wall facing along Z
    // would point into the wall.
    normal[2] = -n.z;
    return true;
}

// ---- Bodies against a mesh ---------------------------------------------------------------------

void gameCollisionManager::CollideCharacterStage(int32_t body, CollisionMesh* grid, bool markTouched, bool strict,
                                                 const Vec3* extra)
{
    // Tests one body against one mesh, lets the body react, then places its shadow. Update passes
    // the whole stage with strict off. CollideCharactersStageObjects passes an object's own mesh
    // with strict on, and for a rolling obstacle also its movement as extra.
    CollisionBodies& b = Bodies();
    // Copies taken before any reaction. The three probes and the look downwards at the end all
    // start from this position, even if a reaction has moved the body meanwhile.
    const Vec3 position = b.GetPosition(body), previous = b.GetPrevPosition(body), carry = b.GetCarryShift(body);
    StageProbe probes[3];
    MakeStageProbes(b.GetHeading(body) * kDegrees, {}, {}, 0.0f, probes);
    uint32_t flags = 0;
    Vec3 result;
    // The callback writes flags by reference, so after the call they describe the last probe that
    // ran. A result of zero means no probe hit.
    const bool hit = RunStageProbes(probes, &result, [&](const Vec3& previousOffset, const Vec3& positionOffset,
                                                         Vec3* out) {
        return HitCheckStageBody(position, previous, carry, nullptr, grid, out, previousOffset, positionOffset, &flags,
                                 strict, extra);
    }) != 0;
    if (hit) {
        ApplyStageHitToCharacter(flags, body, result, extra);
        if (markTouched)
            b.SetStageContact(body, true);
        // Strict is set for objects' own meshes, so this mark means a wall or step of an object in
        // Basket, not a wall of the stage.
        if (b.GetGameType() == kBasket && strict && (flags & (hits::kBasicWall | hits::kStepWallBits)))
            b.SetWallContact(body, true);
    }
    // The shadow follows the ground under the character.
    if (!b.HasShadow(body) || (!hit && b.HasStageContact(body)))
        return;
    // A miss on this mesh while the body already has contact has returned above, so an object's
    // mesh passed by does not disturb a height found earlier. A floor just hit gives the height
    // directly, with no second query.
    if (hit && (flags & hits::kFloorBits)) {
        b.SetShadowHeight(body, result.y);
        return;
    }
    // In the air, or against a wall alone, the ground is looked for up to 8 units below: from y =
    // 5 the search ends at y = -3. The result goes into separate flags, so it moves the shadow and
    // causes no reaction. If nothing is found the old height stays.
    uint32_t down = 0;
    Vec3 ground;
    if (HitCheckStageBody(position, position, {}, nullptr, grid, &ground, {}, {0.0f, -8.0f, 0.0f}, &down, false,
                          nullptr) &&
        (down & hits::kFloorBits))
        b.SetShadowHeight(body, ground.y);
}

// Turns the flag word of one hit into reactions. The tests are independent, not alternatives: a
// hit on a wall and a floor calls both, walls before floors. The point is passed by value because
// the floor case may rewrite it.
void gameCollisionManager::ApplyStageHitToCharacter(uint32_t flags, int32_t body, Vec3 point, const Vec3* extra)
{
    CollisionBodies& b = Bodies();
    const CollisionResultRecord& record = GetCollisionResultRecord();
    // A step and a basic wall together form a corner. The corner reaction comes first, and the two
    // wall reactions below still follow for the same hit.
    if ((flags & hits::kStepWall) && (flags & hits::kBasicWall))
        b.OnCorner(body, point, record.floorNormal);
    if (flags & hits::kStepWallBits)
        b.OnStepWall(body, point, record.ledgeCorner.y);
    if (flags & hits::kPlainWall)
        b.OnWall(body, point);
    if (flags & hits::kBasicWall)
        b.OnBasicWall(body, point, record.floorNormal);
    if (flags & hits::kBasicFloor) {
        // On a moving object the body keeps its own X/Z and is carried by the object's movement,
        // while the height comes from the hit. A body at x = 2 on an obstacle that moved 0.1 lands
        // at 2.1. The position is read afresh, after the wall reactions. The new point also serves
        // the floor kinds tested further down.
        if (extra != nullptr) {
            const Vec3 at = b.GetPosition(body);
            point = Vec3{at.x, point.y, at.z} + *extra;
        }
        // Compares the whole word, so this holds for a plain floor and nothing else: a wall or
        // zone bit in the same hit suppresses this refresh. It also comes before OnFloor, while
        // the other floor kinds refresh after their reaction.
        if (flags == hits::kBasicFloor)
            b.RefreshFall(body);
        b.OnFloor(body, point);
    }
    if (flags & hits::kSoftFloor) {
        b.OnFloorKind5(body, point);
        b.RefreshFall(body);
    }
    if (flags & hits::kBoostFloor) {
        // Outside the boost phase the same surface behaves as an ordinary floor, so players do not
        // fall through it.
        if (b.IsBoostPhase())
            b.OnBoostFloor(body, point);
        else
            b.OnFloor(body, point);
        b.RefreshFall(body);
    } else if (b.GetGameType() == kRun) {
        // Reached on a hit without the boost bit. A runner who leaves a speed floor into the air
        // meets nothing, so the status lasts until the next surface is touched.
        b.ClearStatus(body, kStatusOnSpeedFloor);
    }
    if (flags & hits::kFloorKind7) {
        b.OnFloorKind7(body, point);
        b.RefreshFall(body);
    }
    if (flags & hits::kFloorKind8) {
        b.OnFloorKind8(body, point);
        b.RefreshFall(body);
    }
    if (flags & hits::kFloorKind9) {
        b.OnFloorKind9(body, point);
        b.RefreshFall(body);
    }
    if (b.GetGameType() == kBasket) {
        // Zones 10, 12, 11, 13: the order the court lines are told in.
        if (flags & hits::kCourtZone10)
            b.OnCourtZone(body, 10);
        if (flags & hits::kCourtZone12)
            b.OnCourtZone(body, 12);
        if (flags & hits::kCourtZone11)
            b.OnCourtZone(body, 11);
        if (flags & hits::kCourtZone13)
            b.OnCourtZone(body, 13);
    }
    // Comes last, so the reactions above still see the flags gathered before this hit.
    b.AddStageHitFlags(body, flags);
}

// Tests one item against one mesh twice, the second time with probes raised by 0.02.
// CollideItemsStage uses it for the stage with strict off, CollideItemsStageObjects for an
// object's own mesh with strict on.
void gameCollisionManager::CollideItemStage(int32_t item, CollisionMesh* grid, bool strict, const Vec3* extra)
{
    CollisionBodies& b = Bodies();
    // Both passes sweep between these two copies, so a reaction in the first pass does not change
    // what the second one tests.
    const Vec3 position = b.GetItemPosition(item), previous = b.GetItemPrevPosition(item);
    bool any = false;
    uint32_t flags = 0;
    Vec3 result;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const float lift = 0.02f * float(pass);
        StageProbe probes[3];
        MakeStageProbes(0.0f, {0.0f, 0.5f, 0.0f}, {0.0f, lift, 0.0f}, lift, probes);
        // Cleared for each pass, otherwise a wall met by the first pass would be reported again by
        // the second.
        flags = 0;
        const bool hit = RunStageProbes(probes, &result, [&](const Vec3& previousOffset, const Vec3& positionOffset,
                                                             Vec3* out) {
            return HitCheckStageSweep(position, previous, grid, out, previousOffset, positionOffset, &flags, strict,
                                      false, extra);
        }) != 0;
        if (hit) {
            // Wall before floor, and both can happen in one pass. The normal belongs to the probe
            // that has just hit, so it is read here and not after the loop.
            if (flags & hits::kWallBits)
                b.ItemOnWall(item, result, GetCollisionResultRecord().wallNormal);
            if (flags & hits::kFloorBits) {
                Vec3 landing = result;
                // The raised pass finds its point 0.02 too high. Taking the lift off gives both
                // passes the same landing height.
                landing.y -= lift;
                // The item rides along with a moving object: X and Z come from the item's own
                // position plus the object's movement, and the height from the hit.
                if (extra != nullptr) {
                    landing.x = position.x + extra->x;
                    landing.z = position.z + extra->z;
                }
                b.ItemOnFloor(item, landing);
            }
        }
        if (pass == 1 && any && !hit)
            break;
        any = any || hit;
    }
    if (any)
        b.SetItemOnFloor(item, true);
    // The flags and the result are those of the last pass. If just the first pass met the floor,
    // the shadow height comes from the look downwards instead.
    UpdateItemShadowHeight(grid, any, flags, item, result);
}

void gameCollisionManager::UpdateItemShadowHeight(CollisionMesh* grid, bool hit, uint32_t flags, int32_t item,
                                                  const Vec3& result)
{
    CollisionBodies& b = Bodies();
    // Nothing to do without a shadow. An item that missed this mesh but already rests on another
    // floor keeps the height it has, so the meshes tested later do not overwrite it.
    if (!b.ItemHasShadow(item) || (!hit && b.IsItemOnFloor(item)))
        return;
    if (hit && (flags & hits::kFloorBits)) {
        b.SetItemShadowHeight(item, result.y);
        return;
    }
    // Read after the reactions, so the search starts from where the item has been put.
    // CollideItemsStage also comes here directly, with hit false, for balls that skip the stage
    // test but still cast a shadow.
    const Vec3 position = b.GetItemPosition(item);
    uint32_t down = 0;
    Vec3 ground;
    if (HitCheckStageSweep(position, position, grid, &ground, {}, {0.0f, -8.0f, 0.0f}, &down, false, false, nullptr) &&
        (down & hits::kFloorBits))
        b.SetItemShadowHeight(item, ground.y);
}

// Tests a slip area or a rolling obstacle against the stage (strict off) or another object's mesh
// (strict on). Floors alone count; a wall hit changes nothing here.
void gameCollisionManager::CollideStageObjectStage(int32_t object, CollisionMesh* grid, bool strict)
{
    CollisionBodies& b = Bodies();
    // An object's position is its centre, so the sweep is lowered by half the height to its
    // underside: a shape 2.0 high is tested 1.0 lower.
    const float k = b.GetShapeSize(object).y / 2.0f;
    const Vec3 down{0.0f, k, 0.0f};
    const Vec3 position = b.GetObjectPosition(object) - down, previous = b.GetObjectPrevPosition(object) - down;
    const int32_t category = b.GetObjectCategory(object);
    bool marked = false;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const float lift = 0.02f * float(pass);
        StageProbe probes[3];
        // The offset goes down by 0.02 in the second pass, where items and dishes go up, so a
        // floor just under the object is still found.
        MakeStageProbes(0.0f, {0.0f, 0.5f, 0.0f}, {0.0f, -lift, 0.0f}, lift, probes);
        uint32_t flags = 0;
        Vec3 result;
        const int32_t which = RunStageProbes(probes, &result, [&](const Vec3& previousOffset,
                                                                  const Vec3& positionOffset, Vec3* out) {
            return HitCheckStageSweep(position, previous, grid, out, previousOffset, positionOffset, &flags, strict,
                                      false, nullptr);
        });
        if (which == 0 || !(flags & hits::kFloorBits))
            continue;
        // A slip area is marked as supported and not moved. RemoveSlipAreas reads that mark later
        // in the frame.
        if (category == kCategorySlipArea) {
            marked = true;
        } else if (category == kCategoryRollingObstacle) {
            // The first probe reports the underside, so half the height is added to get back to
            // the centre: a floor at 0 under a shape 2.0 high puts the obstacle at 1.0.
            if (which == 1)
                result.y += k;
            b.ObjectOnLand(object, result);
            marked = true;
        }
    }
    if (marked)
        b.SetObjectOnStage(object, true);
}

// The sweep shared by dishes, drops and bullets. The callback runs for each pass that hits, so up
// to twice per call. It is given the lift and has to subtract it from a floor height itself. These
// sweeps run without strict and without a carrying movement.
template <typename React>
void gameCollisionManager::SweepTwoPasses(const Vec3& position, const Vec3& previous, CollisionMesh* grid,
                                          bool dishProbe, React&& react)
{
    for (int32_t pass = 0; pass < 2; ++pass) {
        const float lift = 0.02f * float(pass);
        StageProbe probes[3];
        MakeStageProbes(0.0f, {0.0f, 0.5f, 0.0f}, {0.0f, lift, 0.0f}, lift, probes);
        if (dishProbe) {
            // A dish's right probe leans the other way in Z.
            probes[2].previousOffset.z = -0.005f;
            probes[2].removeZ = -0.005f;
        }
        // Declared inside the loop, so the callback sees the flags and the point of its own pass.
        uint32_t flags = 0;
        Vec3 result;
        if (RunStageProbes(probes, &result, [&](const Vec3& previousOffset, const Vec3& positionOffset, Vec3* out) {
                return HitCheckStageSweep(position, previous, grid, out, previousOffset, positionOffset, &flags, false,
                                          false, nullptr);
            }))
            react(flags, result, lift);
    }
}

// Update calls this twice for a valid dish, before and after SeparateDishes, so the reactions have
// to bear being repeated within a frame.
void gameCollisionManager::CollideDishStage(int32_t dish, CollisionMesh* grid)
{
    CollisionBodies& b = Bodies();
    SweepTwoPasses(b.GetDishPosition(dish), b.GetDishPrevPosition(dish), grid, true,
                   [&](uint32_t flags, Vec3 result, float lift) {
                       if (flags & (hits::kBasicWall | hits::kPlainWall))
                           b.DishOnWall(dish, result);
                       if (flags & hits::kBasicFloor) {
                           // The point is the callback's own copy; lowering it by the lift does
                           // not disturb the sweep.
                           result.y -= lift;
                           b.DishOnFloor(dish, result);
                       }
                   });
}

void gameCollisionManager::CollideDrops(CollisionMesh* grid)
{
    CollisionBodies& b = Bodies();
    // Slot 0 is the one that collects. The three conditions guard this loop alone; the falling
    // test further down runs without them.
    if (b.GetKivtanQuitWord() == 0 && b.HasCharacter(0) && !b.IsDown(0)) {
        const Vec3 player = b.GetPosition(0), body = b.GetBodySize(0);
        for (int32_t drop = 0; drop < b.CountDrops(); ++drop) {
            // Collected when the player's body box touches the drop's box.
            if (b.IsDropActive(drop) && BoxesOverlap(player, body, b.GetDropPosition(drop), b.GetDropSize(drop)))
                b.CollectDrop(drop);
        }
    }
    // The drops keep falling while the player is down or the run is over: their ground test
    // runs every frame they fall, else a drop passes the floor unseen and falls forever.
    if (grid == nullptr)
        return;
    for (int32_t drop = 0; drop < b.CountDrops(); ++drop) {
        // Asked again here, so a drop that stopped being active when it was collected above gets
        // no ground test in the same frame.
        if (!b.IsDropActive(drop) || !b.IsDropFalling(drop))
            continue;
        // Same reactions as for a dish, but with the ordinary right probe, hence the false.
        SweepTwoPasses(b.GetDropPosition(drop), b.GetDropPrevPosition(drop), grid, false,
                       [&](uint32_t flags, Vec3 result, float lift) {
                           if (flags & (hits::kBasicWall | hits::kPlainWall))
                               b.DropOnWall(drop, result);
                           if (flags & hits::kBasicFloor) {
                               result.y -= lift;
                               b.DropOnFloor(drop, result);
                           }
                       });
    }
}

// ---- Pair tests -------------------------------------------------------------------------------

void gameCollisionManager::CollideCharacterBodies()
{
    // Pushes overlapping players apart in the modes other than Basket, which has its own version
    // with more cases.
    CollisionBodies& b = Bodies();
    const bool redorore = b.GetGameType() == kRedorore;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (!b.HasCharacter(i) || (b.GetStatus(i) & kStatusWalking))
            continue;
        // Starting at i + 1 visits a pair once, and both players are moved in that one visit.
        for (int32_t j = i + 1; j < GameState::kPlayerCount; ++j) {
            if (!b.HasCharacter(j) || (b.GetStatus(j) & kStatusWalking))
                continue;
            // Read inside the inner loop, so a push given to player i by an earlier pair is taken
            // into account for the next one.
            const Vec3 pi = b.GetPosition(i), pj = b.GetPosition(j);
            Vec3 ci = pi, cj = pj;
            // While neither is airborne the height is ignored, so two players on different steps
            // still keep apart. With one in the air the real heights count, and the upper one can
            // pass over the other.
            if (!((b.GetStatus(i) | b.GetStatus(j)) & kStatusAirborne))
                ci.y = cj.y = 0.0f;
            Vec3 si, sj;
            if (!SpheresOverlap(ci, kPushRadius, cj, kPushRadius, &si, &sj))
                continue;
            const Vec3 d = pi - pj;
            // Within 0.01 of each other there is no useful direction, so player i gets a fixed
            // push of (0.5 + 0.5 - 0.01) / 2 = 0.495 towards the origin. From (3, 0, 4) that is
            // (-0.297, 0, -0.396); from the origin itself it is 0.495 along +X. The other player
            // keeps the share the sphere test gave.
            if (redorore && plat::math::Dot(d, d) <= 0.0001f)
                si = -NormaliseOrMinusX(pi) * ((kPushRadius + kPushRadius - 0.01f) / 2.0f);
            // Pushes stay horizontal, even when the airborne case above measured with real
            // heights.
            si.y = sj.y = 0.0f;
            // The -1 stands where CollidePushPair passes the index of the partner.
            b.PushTo(i, Truncated(pi) + si, -1);
            b.PushTo(j, Truncated(pj) + sj, -1);
        }
    }
}

// Settles one overlapping pair in Basket, given each player's share of the separation and whether
// each is in the pass-start action. It ends in an attack, a push or a bump.
void gameCollisionManager::CollidePushPair(int32_t p, int32_t r, Vec3 sp, Vec3 sr, bool p144, bool r144)
{
    CollisionBodies& b = Bodies();
    // The buff turns mere contact into an attack and is checked before anything else. If both
    // players have it, p is the attacker and r gets no attack in return.
    if (b.HasBuff(p, kBuffMonsterBasket)) {
        AttackHit(p, r);
        return;
    }
    if (b.HasBuff(r, kBuffMonsterBasket)) {
        AttackHit(r, p);
        return;
    }
    if (!p144 && !r144) {
        sp.y = sr.y = 0.0f;
        // One standing its ground (status 0x800000) leaves the whole push to the other.
        if (b.GetStatus(p) & kStatusHolding) {
            // The subtraction joins both shares: sp = 0.2 and sr = -0.2 give sr = -0.4, the full
            // separation. If both players hold, this first branch wins and p is the one that
            // stays.
            sr = sr - sp;
            sp = {};
        } else if (b.GetStatus(r) & kStatusHolding) {
            sp = sp - sr;
            sr = {};
        }
        b.PushTo(p, Truncated(b.GetPosition(p)) + sp, r);
        b.PushTo(r, Truncated(b.GetPosition(r)) + sr, p);
        return;
    }
    // With both flags set, p counts as the bumped one.
    const int32_t bumped = p144 ? p : r, other = p144 ? r : p;
    // Taken from the other player before the reaction runs, so both calls below work with the same
    // kind.
    const int32_t kind = b.GetBumpKind(other);
    b.OnBumpedBy(bumped, other, kind);
    if (kind != 0)
        b.OnBumpDone(other, kind);
}

void gameCollisionManager::CollideBasketBodies()
{
    CollisionBodies& b = Bodies();
    // Sorts a player's action into the groups the pair rules use; a144 is the pass-start action.
    // The groups can overlap: jumping also follows from a status bit, so a player can be jumping
    // and dashing at once.
    struct Kind {
        bool a144, shooting, guarding, dashing, jumping;
    };
    auto classify = [&](int32_t body) {
        const int32_t a = b.GetActionNo(body);
        return Kind{a == kActionBasketPassStart, a == kActionBasketSpringJump, a == kActionBasketBoostJump || a == kActionBasketJump, a >= kActionJumpHolding && a <= kActionJumpFallHolding,
                    (b.GetStatus(body) & kStatusWalking) != 0 || (a >= kActionBasketShotSet && a <= kActionBasketShotFollowCancel)};
    };
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (!b.HasCharacter(i))
            continue;
        for (int32_t j = i + 1; j < GameState::kPlayerCount; ++j) {
            if (!b.HasCharacter(j))
                continue;
            // Classified again for each pair, because the reaction to an earlier pair can change a
            // player's action.
            const Kind ki = classify(i), kj = classify(j);
            bool skip = false;
            // A player starting a pass goes through a jumping one unless that one is attacking in
            // the air. kBuffMonsterBasket on either side cancels the skip, so that its contact
            // attack in CollidePushPair can still happen.
            if (ki.a144) {
                skip = !(b.GetStatus(j) & kStatusAirAttack) && (kj.jumping || (kj.a144 && ki.jumping));
                skip = skip && !b.HasBuff(i, kBuffMonsterBasket) && !b.HasBuff(j, kBuffMonsterBasket);
            } else if (kj.a144) {
                skip = ki.jumping && !b.HasBuff(i, kBuffMonsterBasket) && !b.HasBuff(j, kBuffMonsterBasket);
            } else {
                // Without a pass start, a jumping player is passed over unless also shooting or
                // dashing; those two have rules of their own below.
                skip = (ki.jumping && !ki.shooting && !ki.dashing) || (kj.jumping && !kj.shooting && !kj.dashing);
            }
            if (skip)
                continue;
            const Vec3 pi = b.GetHandOffset(i, false, false), pj = b.GetHandOffset(j, false, false);
            // Shot against guard is settled first and ends the pair whether or not the boxes meet,
            // so a blocker is not pushed away from the shooter.
            if ((ki.shooting && kj.guarding) || (kj.shooting && ki.guarding)) {
                const int32_t shooter = ki.shooting ? i : j, guard = ki.shooting ? j : i;
                // The shooter's box grows by half on each axis, which makes a block easier to
                // reach than the plain boxes would allow.
                const Vec3 shooterBox = b.GetHandBox(shooter, false, false) * 1.5f;
                const Vec3 guardBox = b.GetHandBox(guard, true, false);
                if (BoxesOverlap(b.GetHandOffset(shooter, false, false), shooterBox, b.GetHandOffset(guard, false, false),
                                 guardBox)) {
                    b.OnBlockShot(guard);
                    b.OnShotBlocked(shooter);
                }
                continue;
            }
            if ((ki.dashing && kj.guarding) || (kj.dashing && ki.guarding)) {
                const int32_t dasher = ki.dashing ? i : j, guard = ki.dashing ? j : i;
                // Reach 0.5 plus 1.0: a dash meets a guard at 1.5 units, where an ordinary push
                // needs 1.0. This pair also ends here without a push when they do not touch.
                if (SpheresOverlap(b.GetPosition(dasher), kPushRadius, b.GetPosition(guard), 1.0f, nullptr, nullptr))
                    b.OnDashBump(dasher, guard);
                continue;
            }
            // The overlap is measured from the hand offsets, while CollidePushPair applies the
            // resulting shares to the players' positions.
            Vec3 ci = pi, cj = pj;
            if (!((b.GetStatus(i) | b.GetStatus(j)) & kStatusAirborne))
                ci.y = cj.y = 0.0f;
            Vec3 si, sj;
            if (SpheresOverlap(ci, kPushRadius, cj, kPushRadius, &si, &sj))
                CollidePushPair(i, j, si, sj, ki.a144, kj.a144);
        }
    }
}

// Tests a player against an object's simple shape and, on contact, runs the reaction of both
// sides. The result tells of contact, not of a reaction: it is also true where the object was left
// alone.
bool gameCollisionManager::CollideCharacterStageObject(int32_t body, int32_t object)
{
    CollisionBodies& b = Bodies();
    if (b.IsTouchable(object, body) == 0)
        return false;
    const Vec3 position = b.GetPosition(body);
    const Vec3 size = b.GetShapeSize(object);
    Vec3 centre = b.GetObjectPosition(object);
    const int32_t category = b.GetObjectCategory(object);
    // The trampoline's shape is not centred on its position, so its offset is added before any
    // shape is tested.
    if (category == kCategoryTrampoline)
        centre = centre + b.GetTrampolineOffset(object);
    const bool kivtan = b.GetGameType() == kKivtan;
    bool contact = false;
    const bool goal = category == kCategoryBasketGoal;
    if (goal && !b.IsGoalEnabled(object))
        return false;
    // Kind 0 is a sphere with size.x as radius, 1 an upright box, 3 a box turned by the object's
    // rotation. Any other kind makes no contact here.
    switch (b.GetShapeKind(object)) {
    case 0: {
        float radius = kivtan ? kPushRadius : kBodyRadius;
        Vec3 at = position;
        // A goal is reached from much further away: radius 2.25 instead of 0.3, measured from one
        // unit above the player's position.
        if (goal) {
            radius = 2.25f;
            at.y += 1.0f;
        }
        contact = SpheresOverlap(at, radius, centre, size.x, nullptr, nullptr) != 0;
        break;
    }
    case 1:
        if (goal)
            contact = BoxesOverlap(position + Vec3{0.0f, 0.5f, 0.0f}, {2.25f, 0.5f, 2.0f}, centre, size) != 0;
        else
            contact = BoxesOverlap(position, kBodySize, centre, size) != 0;
        break;
    case 3:
        contact = OrientedBoxesOverlap({position, kBodySize, {}}, {centre, size, b.GetObjectRotation(object)}) != 0;
        break;
    default:
        break;
    }
    if (!contact)
        return false;
    int32_t answer = 0;
    if (kivtan) {
        if ((category >= kCategoryStone && category <= kCategoryCone) || category == kCategoryRobot) {
            // An enemy in the air is told of the touch, but the player suffers no hazard. The
            // return also keeps TryTouch from being called a second time below.
            if (b.IsEnemyAirborne(object)) {
                b.TryTouch(object, body);
                return true;
            }
            answer = b.OnSurvivalHazard(body, object);
        } else if (category == kCategoryCarrot || (category >= kCategoryClock && category <= kCategoryTreasure)) {
            answer = b.OnSurvivalPickUp(body, object);
        } else {
            answer = b.OnTouchStageObject(body, category);
        }
    } else {
        // A goal reacts only while it takes dunks (hoop 4) or is of kind 2 or more.
        if (goal && b.GetHoopState(object) != 4 && b.GetGoalKind(object) < 2)
            return true;
        if (category == kCategoryHyperShout)
            b.OnShoutTouch(body, object);
        answer = b.OnTouchStageObject(body, category);
    }
    // The object is told only if the player's reaction answered 0; any other answer means the
    // contact is settled on the player's side.
    if (answer == 0)
        b.TryTouch(object, body);
    return true;
}

void gameCollisionManager::CollideCharactersStageObjects()
{
    CollisionBodies& b = Bodies();
    // In Kivtan the whole pass stops once the run has ended or the player of slot 0 is missing or
    // down. The carry shift is then left as it was.
    if (b.GetGameType() == kKivtan && (b.GetKivtanQuitWord() != 0 || !b.HasCharacter(0) || b.IsDown(0)))
        return;
    for (int32_t body = 0; body < GameState::kPlayerCount; ++body) {
        if (!b.HasCharacter(body))
            continue;
        b.ResetStageContact(body);
        // Cleared first, because the mesh tests in the loop below read the carry shift themselves
        // and must not add that of an earlier frame.
        b.SetCarryShift(body, {});
        const Vec3 before = b.GetPosition(body);
        for (int32_t object = 0; object < b.CountStageObjects(); ++object) {
            if (!b.HasStageObject(object) || b.IsObjectBroken(object))
                continue;
            // An object with its own mesh gets both tests: the mesh to stand on or bump into, then
            // the simple shape for its reaction.
            if (CollisionMesh* own = b.GetOwnMesh(object)) {
                Vec3 moved = b.GetObjectPosition(object) - b.GetObjectPrevPosition(object);
                // Just a rolling obstacle passes on its movement, so it carries the player on top;
                // other meshes are treated as still.
                const bool rolling = b.GetObjectCategory(object) == kCategoryRollingObstacle;
                CollideCharacterStage(body, own, true, true, rolling ? &moved : nullptr);
            }
            CollideCharacterStageObject(body, object);
        }
        // The sum of what the objects did to this player. Update runs the stage test before this
        // pass, so the shift found here is used by the stage test of the next frame.
        b.SetCarryShift(body, b.GetPosition(body) - before);
    }
}

void gameCollisionManager::CollideEffectsCharacters()
{
    CollisionBodies& b = Bodies();
    const bool basket = b.GetGameType() == kBasket;
    for (int32_t e = 0; e < b.CountHitEffects(); ++e) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            if (!b.HasCharacter(i) || !b.TakesPart(i))
                continue;
            const bool buff = b.IsBuffEffect(e);
            const int32_t action = b.GetActionNo(i);
            // Buff effects still reach an invulnerable player unless debuff 16 holds too.
            if ((b.IsInvulnerable(i) && (!buff || b.HasDebuff(i, kDebuffStun))) || b.HasBuff(i, kBuffMonster))
                continue;
            // In Basket, players in the middle of a skill or one of these special shots are left
            // out of effects altogether.
            if (basket && ((action >= kActionSkill && action <= kActionSplash) || (action >= kActionBasketSkill840 && action <= kActionBasketLongShot)))
                continue;
            const uint32_t flags = b.GetEffectFlags(e);
            // An effect spares its owner and hits a player once: bits 11 upwards note who was hit,
            // so player 2 has bit 13. Buff effects ignore both rules and can reach their owner,
            // and a player again in later frames.
            if (!buff && (b.GetEffectOwner(e) == i || (flags & (1u << (11 + i)))))
                continue;
            // Effects with bit 31 reach just the players whose status has kStatusAirHop.
            if ((flags & (1u << 31)) && !(b.GetStatus(i) & kStatusAirHop))
                continue;
            // A Basket knock that takes balls passes over players off the court's edge, in
            // the guard buff or in the air.
            if (basket && b.GetEffectKind(e) == 15 && (flags & (1u << 29)) &&
                (!(b.GetStatus(i) & kStatusHolding) || b.HasBuff(i, kBuffInvincible) || (action >= kActionBasketShotSet && action <= kActionBasketShotFollowCancel)))
                continue;
            const Vec3 position = b.GetPosition(i);
            const Vec3 centre = b.GetEffectCentre(e), size = b.GetEffectSize(e);
            // A count, not a yes or no: an effect with bits 8 and 9 both set is tested as an
            // upright box and as a turned one, and can score with each.
            int32_t contacts = 0;
            if (flags & (1u << 8))
                contacts += BoxesOverlap(position, kHurtExtent, centre, size);
            // The chain hangs on bit 9, so the sphere and cylinder cases repeat the test of bit 8;
            // without it an upright box could count a second, round contact.
            if (flags & (1u << 9))
                contacts += OrientedBoxesOverlap({position, kHurtExtent, {}}, {centre, size, b.GetEffectRotation(e)});
            else if (!(flags & (1u << 8)) && (flags & (1u << 10)))
                contacts += SpheresOverlap(position, kBodyRadius, centre, size.x, nullptr, nullptr);
            else if (!(flags & (1u << 8)) && b.IsCylinderEffect(e))
                contacts += CylindersTouch(position, centre, size) ? 1 : 0;
            // The hit bit is not looked at between these calls, so two contacts give two hits in
            // the same frame.
            for (int32_t c = 0; c < contacts; ++c)
                EffectHit(e, i);
        }
    }
}

void gameCollisionManager::CollideEffectsItems()
{
    CollisionBodies& b = Bodies();
    for (int32_t e = 0; e < b.CountHitEffects(); ++e) {
        // Effects of kind 15 are the ones that take items, and they need bit 29 as well. Unlike
        // EffectHit, no hit bit is set here, so one effect can take several items.
        if (b.GetEffectKind(e) != 15)
            continue;
        for (int32_t item = 0; item < b.CountItems(); ++item) {
            const int32_t state = b.GetItemState(item);
            if (b.IsItemHeld(item) || b.IsCoolingDown(item) || state == kItemStatePrevThrowIn || state == kItemStateGoal || state == kItemStateBoundAfterGoal)
                continue;
            if (BoxesOverlap(b.GetItemPosition(item), b.GetItemSize(item), b.GetEffectCentre(e), b.GetEffectSize(e)) &&
                (b.GetEffectFlags(e) & (1u << 29)))
                EffectTakesItem(e, item);
        }
    }
}

namespace {

// A player index (0..3) with a character: owners, throwers and holders may name none.
bool IsPlayerCharacter(const CollisionBodies& b, int32_t n) { return n >= 0 && n < GameState::kPlayerCount && b.HasCharacter(n); }

} // namespace

// Applies one contact of effect e to player i. The branches form a ranking: bits 27, 28 and 29
// come first, then push and buff effects, and the mode's own skill reaction comes last. Just one
// branch runs, even with several bits set.
void gameCollisionManager::EffectHit(int32_t e, int32_t i)
{
    CollisionBodies& b = Bodies();
    const int32_t type = b.GetGameType();
    const uint32_t flags = b.GetEffectFlags(e);
    const int32_t owner = b.GetEffectOwner(e);
    const bool ownerExists = IsPlayerCharacter(b, owner);
    const int32_t skill = b.GetEffectSkill(e);
    const bool eating = b.HasEatingRace();
    // Stays 0 for an effect whose owner has no character, except in the eating race, where skill 5
    // has power 1 whoever owns it.
    int32_t power = 0;
    if (eating)
        power = skill == 5 ? 1 : 0;
    else if (ownerExists && type == kRun)
        power = b.GetRunSkillPower(owner, skill);
    else if (ownerExists && type == kBasket)
        power = b.GetBasketSkillPower(owner, skill);
    const Vec3 centre = b.GetEffectCentre(e);
    // Read before any reaction, so the pull below starts from where the player was hit. With
    // position.x = 3 and centre.x = 1 an airborne player gets 2 * 3 - 1 = 5, the same distance on
    // the far side.
    const Vec3 position = b.GetPosition(i);
    // A player up high is pulled to the centre mirrored about itself.
    const Vec3 pull = (b.GetStatus(i) & kStatusAirborne)
                          ? Vec3{2.0f * position.x - centre.x, centre.y, 2.0f * position.z - centre.z}
                          : centre;
    if (flags & (1u << 27)) {
        if (b.TakeEffectDamage(i, e, true) != 0 && type == kRedorore && ownerExists) {
            const int32_t role = b.GetRole(owner);
            // Roles outside this range cause damage without moving the victim; the owner is told
            // of the hit either way.
            if (role >= 1 && role <= kSpShotPocket) {
                Vec3 target = centre;
                // Keeping the player's own Z makes this a pull along X alone. The vertical case
                // takes the owner's Z, and the pocket case replaces the target with a fixed point.
                if (role == kSpShotSlide)
                    target.z = position.z;
                else if (role == kSpShotVertical)
                    target.z = b.GetPosition(owner).z;
                else if (role == kSpShotPocket)
                    target = b.GetRoleEightPoint();
                // A target at the player's own X and Z gives no direction to move in, so a point
                // one unit towards -X is used.
                if (target.x == position.x && target.z == position.z)
                    target = position + Vec3{-1.0f, 0.0f, 0.0f};
                b.MoveTo(i, target);
            }
            b.OnEffectHitLanded(owner, e);
            b.OnEffectHitDone(owner);
        }
    } else if (flags & (1u << 28)) {
        if (ownerExists)
            b.ApplyOwnerStatus(i, owner);
    } else if (flags & (1u << 29)) {
        const int32_t r = b.TakeEffectDamage(i, e, false);
        // Read after the damage call, so it reflects the status the hit left behind.
        const bool outside = (b.GetStatus(i) & kStatusHolding) != 0;
        if (type == kRedorore && outside)
            b.OnDodgeHit(i);
        // The ball changes hands when the damage call answered above 0, the victim has the holding
        // status and the effect's owner exists. The ball is reset last, after both players have
        // been dealt with.
        if (r > 0 && type == kBasket && b.GetEffectKind(e) == 15 && outside && ownerExists) {
            b.TakeBallFrom(owner, i);
            b.OnBallTaken(owner);
            b.ResetBasketBall();
        }
    } else if (b.IsPushEffect(e)) {
        // In other modes a push effect does nothing to the player, yet the hit bit is still set at
        // the end.
        if (type == kBasket) {
            if (b.GetEffectPower(e) == 2)
                b.MoveTo(i, pull);
            b.TakeEffectPush(i, e);
        }
    } else if (b.IsBuffEffect(e)) {
        b.AddBuff(i, b.GetEffectBuffKind(e), 2);
    } else if (eating) {
        // The shield takes the whole hit and is used up by it, so the next effect gets through.
        if (b.HasBuff(i, kBuffShield)) {
            b.RemoveBuff(i, kBuffShield);
        } else if (skill == 5) {
            // The flag is true when the effect lies at greater X, so the player turns towards it
            // before the hit reaction starts.
            b.TurnTo(i, centre.x > position.x);
            b.OnDidazSkillHit(i, power, skill);
            if (power != 0)
                DropDishes(i, kDropVelocity1, kDropVelocity0);
        }
    } else if (type == kRun) {
        b.OnRunSkillHit(i, power, skill);
    } else if (type == kBasket) {
        const int32_t kind = b.GetBasketSkillTableKind(skill);
        if (kind == item_freeze_ball) {
            b.MoveTo(i, pull);
            b.SetHitSource(i, pull);
        }
        b.OnSkillHit(i, power, kind, skill);
    }
    // Set whichever branch ran. The flags are read again rather than reused, since a reaction may
    // have changed them. CollideEffectsCharacters checks this bit to avoid a second hit in later
    // frames.
    b.SetEffectFlags(e, b.GetEffectFlags(e) | (1u << (11 + i)));
}

void gameCollisionManager::EffectTakesItem(int32_t e, int32_t item)
{
    CollisionBodies& b = Bodies();
    const int32_t owner = b.GetEffectOwner(e);
    const bool ownerExists = IsPlayerCharacter(b, owner);
    const int32_t type = b.GetGameType();
    if (type == kRedorore) {
        // The last holder lets go before the ball leaves the field; the index may name nobody,
        // hence the check.
        const int32_t holder = b.GetLastHolder(item);
        if (IsPlayerCharacter(b, holder))
            b.DropHeldItem(holder);
        b.TakeBallOffField(item);
    }
    if ((type == kBasket || type == kRedorore) && ownerExists) {
        b.OnBallTaken(owner);
        b.OnBallSettled(owner);
    }
    // The reset happens even for an effect without an existing owner, whereas the two owner
    // reactions above do not.
    if (type == kBasket)
        b.ResetBasketBall();
}

void gameCollisionManager::CollideDishesCharacters()
{
    CollisionBodies& b = Bodies();
    for (int32_t body = 0; body < GameState::kPlayerCount; ++body) {
        if (!b.HasCharacter(body))
            continue;
        b.ClearDishContact(body);
        const Vec3 position = b.GetPosition(body);
        for (int32_t dish = 0; dish < b.CountDishes(); ++dish) {
            if (!b.IsDishValid(dish))
                continue;
            Vec3 mine, theirs;
            // The shares returned for an overlap grow with its depth, so the squared length of one
            // of them can rank two dishes.
            if (!SpheresOverlap(position, kDishReach, b.GetDishPosition(dish), b.GetDishRadius(dish), &mine, &theirs))
                continue;
            // Read again for each dish: one taken earlier in this loop can be replaced by a later
            // one that lies deeper.
            const int32_t carriedId = b.GetCarriedDishId(body);
            if (carriedId == 0) {
                b.TakeDish(body, b.GetDishId(dish));
                continue;
            }
            // A carried id that matches no dish leaves nothing to compare with, so no exchange is
            // made.
            const int32_t carried = b.FindDish(carriedId);
            if (carried < 0)
                continue;
            Vec3 held, heldDish;
            // A carried dish out of reach counts as depth 0. Shares of 0.2 and 0.1 compare as 0.04
            // and 0.01, so the first dish wins. The carried dish compared with itself is equal,
            // not deeper, and is not taken again.
            const float heldDepth =
                SpheresOverlap(position, kDishReach, b.GetDishPosition(carried), b.GetDishRadius(carried), &held,
                               &heldDish)
                    ? plat::math::Dot(held, held)
                    : 0.0f;
            // Only a dish that overlaps the character more deeply replaces the carried one.
            if (plat::math::Dot(mine, mine) > heldDepth)
                b.TakeDish(body, b.GetDishId(dish));
        }
    }
}

// Runs between the two stage passes over the dishes in Update, because moving a dish away from its
// neighbour can press it into a wall.
void gameCollisionManager::SeparateDishes()
{
    CollisionBodies& b = Bodies();
    for (int32_t d = 0; d < b.CountDishes(); ++d) {
        if (!b.IsDishValid(d))
            continue;
        // Starts at 0, unlike the loops over players: a pair comes up twice, and each time just
        // dish d moves by its own share. The other dish gets its share on its own turn.
        for (int32_t e = 0; e < b.CountDishes(); ++e) {
            if (e == d || !b.IsDishValid(e))
                continue;
            Vec3 push, other;
            if (SpheresOverlap(b.GetDishPosition(d), b.GetDishRadius(d), b.GetDishPosition(e), b.GetDishRadius(e),
                               &push, &other))
                b.SetDishPosition(d, b.GetDishPosition(d) + push);
        }
    }
}

// Keeps players and game balls near the visible court in X. Update calls it last, so no other pass
// of the frame can move them out again.
void gameCollisionManager::ClampToCourt()
{
    CollisionBodies& b = Bodies();
    const float cameraX = b.GetCameraX();
    for (int32_t body = 0; body < GameState::kPlayerCount; ++body) {
        if (!b.HasCharacter(body))
            continue;
        const Vec3 position = b.GetPosition(body);
        // The camera's X splits the court, and a body is checked against the edge of its own half.
        const bool left = position.x < cameraX;
        float edge = b.GetViewEdgeX(position, left);
        // Without the holding status a player may go 6 units past the view: a left edge of -8
        // becomes -14, a right edge of 8 becomes 14.
        if (!(b.GetStatus(body) & kStatusHolding))
            edge += left ? -6.0f : 6.0f;
        if (left ? position.x < edge : position.x > edge)
            b.SetPositionX(body, edge);
    }
    for (int32_t item = 0; item < b.CountItems(); ++item) {
        const int32_t kind = b.GetItemKind(item);
        // Three ball kinds are clamped, exactly at the view's edge and without the margin given to
        // players.
        if ((kind != item_basketball && kind != item_chanceball_basket && kind != item_crashball) || b.IsItemHeld(item) || !b.IsCourtBound(item))
            continue;
        const Vec3 position = b.GetItemPosition(item);
        const bool left = position.x < cameraX;
        const float edge = b.GetViewEdgeX(position, left);
        if (left ? position.x < edge : position.x > edge)
            b.SetItemPositionX(item, edge);
    }
}

// ---- Attacks, items and goals --------------------------------------------------------------------

void gameCollisionManager::CollideCharacterAttacks()
{
    CollisionBodies& b = Bodies();
    const bool run = b.GetGameType() == kRun;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (!b.HasCharacter(i) || !(b.GetStatus(i) & kStatusAirAttack))
            continue;
        const int32_t action = b.GetActionNo(i);
        const bool breaker = b.HasBuff(i, kBuffMonster);
        const Vec3 extent = b.GetAttackExtent(i);
        // All players are visited, not just those after i, because an attack has a direction: i
        // hitting j and j hitting i are separate contacts.
        for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
            // The target list keeps one attack from landing on the same player in each frame it
            // lasts.
            if (j == i || !b.HasCharacter(j) || b.HasHitTarget(i, j))
                continue;
            const uint32_t status = b.GetStatus(j);
            // kBuffInvincible protects just while the target has neither the guard-dash status nor
            // the guard buff; the other two buffs protect without condition.
            if (b.HasBuff(j, kBuffRunSpeedModel) || b.HasBuff(j, kBuffInvincible2) ||
                (b.HasBuff(j, kBuffInvincible) && !(status & kStatusGuardDash) && !b.HasBuff(j, kBuffGuard)))
                continue;
            // In Run a target with this status can be reached by a splash or by an attacker with
            // the monster buff, and not even by those while it is bouncing.
            if (run && (status & kStatusWalking) && ((action != kActionSplash && !breaker) || b.GetActionNo(j) == kActionBounce))
                continue;
            const Vec3 centre = b.GetPosition(i) + Vec3{extent.x, 0.0f, 0.0f};
            if (SpheresOverlap(centre, extent.x, b.GetPosition(j), kHurtExtent.x, nullptr, nullptr))
                AttackHit(i, j);
        }
    }
}

void gameCollisionManager::CollideBasketAttacks()
{
    CollisionBodies& b = Bodies();
    // Marks the skill actions. A target in one of them cannot be attacked, and an attacker in one
    // skips the guard checks below.
    auto special = [&](int32_t body) {
        const int32_t a = b.GetActionNo(body);
        return (a >= kActionSkill && a <= kActionSplash) || (a >= kActionBasketSkill840 && a <= kActionBasketSkillLand);
    };
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (!b.HasCharacter(i) || !(b.GetStatus(i) & kStatusAirAttack))
            continue;
        const int32_t action = b.GetActionNo(i);
        for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
            if (j == i || !b.HasCharacter(j) || b.HasHitTarget(i, j) || b.HasBuff(j, kBuffRunSpeedModel) || special(j))
                continue;
            // An ordinary attack has to pass five checks: the target is not guarded, not covered
            // by the second invincible buff, not airborne, in an action that is open to attack,
            // and at least one of the two players has the holding status.
            if (!special(i)) {
                const uint32_t si = b.GetStatus(i), sj = b.GetStatus(j);
                const int32_t aj = b.GetActionNo(j);
                const bool guarded = b.HasBuff(j, kBuffInvincible) && !(sj & kStatusGuardDash) && !b.HasBuff(j, kBuffGuard);
                const bool airborne = (sj & kStatusWalking) && !(sj & kStatusGuardDash) && !b.HasBuff(j, kBuffGuard);
                const bool open = aj <= kActionBasketTakeBallAir || aj > kActionBasketDunkLand || (aj >= kActionBasketShotFollow && aj <= kActionBasketShotFollowCancel);
                if (guarded || b.HasBuff(j, kBuffInvincible2) || !((si | sj) & kStatusHolding) || airborne || !open)
                    continue;
            }
            const Vec3 extent = b.GetAttackExtent(i);
            // These actions use the whole attack extent as a box, while the rest use its x as a
            // sphere radius around the attacker.
            const bool boxed = action == kActionBasketSkillRun || (action >= kActionBasketSpecialShot && action <= kActionBasketSpecialDunk);
            const bool contact =
                boxed ? BoxesOverlap(b.GetPosition(i), extent, b.GetPosition(j), kHurtExtent) != 0
                      : SpheresOverlap(b.GetPosition(i), extent.x, b.GetPosition(j), kHurtExtent.x, nullptr, nullptr) != 0;
            if (contact)
                AttackHit(i, j);
        }
    }
}

// Carries out an attack of p on q that has made contact. It is reached from both attack passes
// and, in Basket, from a mere touch by a player with the monster buff.
void gameCollisionManager::AttackHit(int32_t p, int32_t q)
{
    CollisionBodies& b = Bodies();
    const int32_t type = b.GetGameType();
    const int32_t action = b.GetActionNo(p);
    const int32_t victimAction = b.GetActionNo(q);
    // If the victim is attacking too, neither lands a hit; in Basket nothing happens at all. An
    // attacker in kActionBasketSkillRun ignores this and goes on.
    if (action != kActionBasketSkillRun && (b.GetStatus(q) & kStatusAirAttack)) {
        // Two attacks meet: outside Basket both recoil, the victim first.
        if (type != kBasket) {
            b.OnClash(q);
            b.OnClash(p);
        }
        return;
    }
    const Vec3 velocity = b.GetVelocity(p);
    // True when the attacker moves towards +X. A speed of 0.2 normalises to 1 and gives true;
    // standing still gives the fixed -1 and so false.
    const bool fromRight = NormaliseOrMinusX({velocity.x, 0.0f, 0.0f}).x >= 0.0f;
    int32_t kind = 0;
    if (action == kActionEatSkillPose)
        kind = 1;
    else if (action >= kActionBasketSpecialShot && action <= kActionBasketSpecialDunk)
        kind = 2;
    else if (action == kActionBasketSkillRun && type == kBasket)
        kind = b.GetBasketSkillKind(p);
    bool guardBreak = b.HasBuff(p, kBuffMonster) || (type == kRun && action == kActionSplash);
    // In Run a victim in the middle of a skill keeps its guard, even against an attacker with the
    // monster buff.
    if (type == kRun && (victimAction == kActionSkill || victimAction == kActionSkillAir))
        guardBreak = false;
    const int32_t power = b.GetAttackPower(p);
    // An answer other than 0 means the attack was blocked. The attacker is told, and nothing below
    // happens: no steal, no dropped dishes, no record.
    if (b.TakeAttack(q, p, power, kind, fromRight, b.GetKnockSpeed(p), guardBreak) != 0) {
        b.OnAttackBlocked(p);
        return;
    }
    b.SetLastAttacker(q, p);
    b.SetHitSource(q, b.GetPosition(p));
    b.OnAttackLanded(p, power, q);

    if (type == kRedorore) {
        // The tackle steals the victim's game ball when the attacker's hands are free.
        const int32_t held = b.GetHoldItemID(q);
        const int32_t item = held > 0 ? b.FindItem(held) : -1;
        const int32_t itemKind = item >= 0 ? b.GetItemKind(item) : -1;
        // The item index is tested first, since without a held item the kind is just -1. An
        // attacker already holding something, or a victim in kActionDodgeCharge, prevents the
        // steal.
        if (item >= 0 && b.GetHoldItemID(p) <= 0 && (itemKind == item_dodgeball || (itemKind >= item_omoball && itemKind <= item_chanceball)) &&
            victimAction != kActionDodgeCharge) {
            // The victim has to let go before the attacker takes the ball. The id was saved
            // earlier, so it is still at hand after the drop.
            b.DropHeldItem(q);
            b.TakeItem(p, held);
        }
    }
    // The dishes fly off with half the attacker's horizontal speed, as read before the reactions
    // ran. Different upward speeds, 0.05 and 0.1, keep them from moving as one.
    if (action == kActionEatSkillPose && b.HasEatingRace())
        DropDishes(q, {0.5f * velocity.x, 0.05f, 0.5f * velocity.z}, {0.5f * velocity.x, 0.1f, 0.5f * velocity.z});
    // Read after the attack, because the reaction to it is what puts the victim into the status
    // tested next.
    const uint32_t victimStatus = b.GetStatus(q);
    if (b.HasHitHistory() && (victimStatus & kStatusHitReaction))
        b.RecordHit((victimStatus & kStatusGuardDash) ? 1 : 0, p, q);
    // Looks for others this same attack has already hit, so the cue is given once for each further
    // victim: none on the first hit, one on the second.
    for (int32_t k = 0; k < GameState::kPlayerCount; ++k)
        if (k != p && k != q && b.HasCharacter(k) && b.HasHitTarget(p, k))
            b.LiveCue(5090, p);
}

// Empties both carry slots of a player that was hit. Id 0 means an empty slot. Slot 1 leaves half
// a unit to the +X side and slot 0 to the -X side, so the dishes start clear of each other.
void gameCollisionManager::DropDishes(int32_t body, const Vec3& velocity1, const Vec3& velocity0)
{
    CollisionBodies& b = Bodies();
    if (b.GetCarryObjectID(body, 1) != 0)
        b.DropCarried(body, 1, {0.5f, 0.3f, 0.0f}, velocity1);
    if (b.GetCarryObjectID(body, 0) != 0)
        b.DropCarried(body, 0, {-0.5f, 0.3f, 0.0f}, velocity0);
}

namespace {

// The game balls whose hits Redorore counts (kind 11 and the kinds 27..31).
bool IsGameBallKind(int32_t kind) { return kind == item_dodgeball || (kind >= item_omoball && kind <= item_chanceball); }

} // namespace

// Settles a contact between a player and an item. Items of class 4 hurt by themselves, items at
// rest are picked up, and thrown ones deal damage. Both item passes come here, except for balls in
// Basket, which go to BallContact.
void gameCollisionManager::ItemHit(int32_t body, int32_t item)
{
    CollisionBodies& b = Bodies();
    const int32_t type = b.GetGameType();
    const Vec3 moved = b.GetItemPosition(item) - b.GetItemPrevPosition(item);
    // The side comes from the movement in this frame: 2 for towards +X, 0 for towards -X, 1 for no
    // movement in X.
    const int32_t side = moved.x > 0.0f ? 2 : (moved.x < 0.0f ? 0 : 1);
    const int32_t kind = b.GetItemKind(item);
    const bool pie = kind == item_pie;
    if (b.IsKindClass4(item)) {
        // These items hurt while lying about, not in flight, and they spare the player who last
        // held them.
        if (b.GetLastHolder(item) == body || b.IsThrown(item))
            return;
        // Damage and level are 0 here; the effect comes from the kind. An answer of 1 leaves out
        // the delete effect, and -1 leaves the dishes in hand.
        const int32_t r = b.TakeDamage(body, 0, 0, side, kind, b.GetOwnerPlayer(item), pie, nullptr);
        if (r != 1)
            b.PlayItemEffect(item, "item_delete");
        if (type == kRedorore && (b.GetStatus(body) & kStatusHolding))
            b.OnDodgeHit(body);
        if (b.HasEatingRace() && r != -1)
            DropDishes(body, kDropVelocity1, kDropVelocity0);
        b.ReboundOff(item, body);
        b.MarkHit(item, body);
        b.MarkHitCounted(item, body);
        return;
    }
    if (!b.IsThrown(item)) {
        if (b.CanTakeAction(body, 276))
            b.PickUpItem(body, b.GetItemId(item));
        return;
    }
    if (b.IsOwnedBy(item, body) || !b.CanStillHit(item))
        return;
    // The thrower is the player that held the item before the throw; without its
    // character the throw carries no power.
    const int32_t thrower = b.GetLastHolder(item);
    const bool throwerExists = IsPlayerCharacter(b, thrower);
    int32_t damage = 0;
    // The product is cut down to a whole number: scale 1.5, charge 1.2, bonus 1 and power 3 give
    // 5.4 and so 5. Without a thrower's character the damage stays 0, but the contact still goes
    // on.
    if (throwerExists)
        damage = int32_t(b.GetDamageScale(item) * b.GetChargeFactor(item) * b.GetThrowBonus(thrower) *
                         float(b.GetItemPower(thrower, kind)));
    // Horizontal flight direction. An item that moved straight up or down, or not at all, counts
    // as flying towards -X.
    const Vec3 direction = NormaliseOrMinusX({moved.x, 0.0f, moved.z});
    const int32_t level = b.GetChargeLevel(item);
    // Status and stamina are saved before the damage call, which can change both; the score, the
    // dishes and the hit record all depend on the values from before.
    const uint32_t statusBefore = b.GetStatus(body);
    const int32_t staminaBefore = b.GetStamina(body);
    const int32_t r = b.TakeDamage(body, damage, level, side, kind, b.GetOwnerPlayer(item), pie, &direction);
    const bool history = b.HasHitHistory() && throwerExists;
    // The sign of the answer chooses the outcome: above 0 the hit landed, 0 is a catch in Redorore
    // and a bounce elsewhere, -1 is no effect, and anything lower plays the delete effect.
    if (r > 0) {
        // The score is limited to the stamina that was left: 5 damage against 3 stamina counts as
        // 3.
        if (throwerExists)
            b.AddHitScore(thrower, staminaBefore < damage ? staminaBefore : damage, level);
        const int32_t state = b.GetItemState(item);
        // Piercing items fly on, and items that are dropping or already in a goal state are not
        // turned back.
        if (!b.Pierces(item) && state != kItemStateDrop && state != kItemStateGoal && state != kItemStateBoundAfterGoal)
            b.ReboundOff(item, body);
        b.MarkHit(item, body);
        b.MarkHitCounted(item, body);
        // The pause grows with the charge level up to a limit of 60: level 10 gives 15, level 80
        // gives 60.
        b.SetCooldown(item, level + 5 < 60 ? level + 5 : 60);
        if (b.HasEatingRace() && !(statusBefore & kStatusGuardDash))
            DropDishes(body, kDropVelocity1, kDropVelocity0);
        if (IsGameBallKind(kind) && throwerExists) {
            // Counted after this player was marked, so 1 is this hit alone and the cue is given
            // from the second victim of the same throw on.
            int32_t marked = 0;
            for (int32_t k = 0; k < GameState::kPlayerCount; ++k)
                marked += b.HasHitCounted(item, k) ? 1 : 0;
            if (marked > 1)
                b.LiveCue(5400, thrower);
        }
        if (history && type != kRedorore) {
            b.RecordHit(5, thrower, body);
        } else if (history) {
            // Redorore notes several entries per hit. A victim in a guard dash adds one more;
            // otherwise the thrower's entry 12, the one for throws that get caught, is cleared.
            b.RecordHit(10, thrower, body);
            b.RecordHit(9, thrower, body);
            if (statusBefore & kStatusGuardDash)
                b.RecordHit(11, thrower, body);
            else
                b.ClearHitRecord(12, thrower);
        }
    } else if (r == 0) {
        if (type == kRedorore) {
            // The player keeps the ball that was thrown at them. The old entry 12 is cleared
            // before the new one is recorded, so a catch starts it afresh.
            b.TakeItem(body, b.GetItemId(item));
            b.ChangeToAirImage(item, body);
            if (history) {
                b.ClearHitRecord(12, thrower);
                b.RecordHit(12, thrower, body);
            }
        } else {
            b.Bounce(item);
            b.SetCooldown(item, 8);
        }
    } else if (r == -1) {
        // Marking the item keeps it from being tried on this player again. In Redorore it is left
        // unmarked, so the ball can still be met in a later frame.
        if (type != kRedorore)
            b.MarkHit(item, body);
    } else {
        b.PlayItemEffect(item, "item_delete");
    }
}

// Settles a contact with a ball in Basket. The guard flag comes from CollideBasketItemsCharacters
// and decides between stealing and blocking a shot.
void gameCollisionManager::BallContact(int32_t body, int32_t item, bool guard)
{
    CollisionBodies& b = Bodies();
    const int32_t state = b.GetItemState(item);
    const bool launched = b.IsLaunchFlagSet(item);
    // A throw-in that is still rising faster than 0.02 per step is let go, so players beside the
    // thrower do not pick it off at once.
    if (launched && state == kItemStateThowIn && b.GetMoveVector(item).y > 0.02f)
        return;
    if (!launched && !b.IsThrown(item)) {
        // A loose ball is caught unless the player is in one of the actions from kActionHit to
        // kActionKnockedOut or cannot take the action now.
        const int32_t action = b.GetActionNo(body);
        if (!b.IsOutOfPlay(item) && state != kItemStateGoal && state != kItemStateBoundAfterGoal && (action < kActionHit || action > kActionKnockedOut) &&
            b.CanTakeAction(body, 276))
            b.CatchBall(body, item);
        return;
    }
    if (b.IsOwnedBy(item, body) || b.IsOutOfPlay(item) || state == kItemStateGoal || state == kItemStateBoundAfterGoal)
        return;
    // A flying ball hurts whoever it meets instead of being caught. This comes before the shot
    // test, so a ball in both states counts as flying.
    if (b.IsFlying(item)) {
        b.TakeDamage(body, 1, 2, 2, b.GetItemKind(item), b.GetLastHolder(item), false, nullptr);
    } else if (b.IsInHitState(item)) {
        // One block per player at a time: without this check, the contact would repeat in each
        // frame the hand stays near the ball.
        if (b.HasBlockedShot(body))
            return;
        if (guard) {
            b.StealShot(body, b.GetItemId(item));
        } else {
            b.BlockShot(body);
            b.NotifyShotBlocked(item);
        }
    } else {
        b.CatchBall(body, item);
    }
}

void gameCollisionManager::CollideItemsCharacters()
{
    CollisionBodies& b = Bodies();
    for (int32_t body = 0; body < GameState::kPlayerCount; ++body) {
        if (!b.HasCharacter(body))
            continue;
        // Cleared before the loop, so the mark tells of contacts in this frame.
        b.ClearItemContact(body);
        const Vec3 position = b.GetPosition(body);
        for (int32_t item = 0; item < b.CountItems(); ++item) {
            if (b.IsItemHeld(item) || b.IsCoolingDown(item) || b.IsReturning(item) || b.IsFlagged(item) ||
                b.GetItemKind(item) == item_snow_man || b.HasHit(item, body))
                continue;
            // A player meets a throw as a column from the feet up to its height: a dodgeball
            // thrown from one hand towards another, and a runner's item thrown from the hand,
            // fly about a unit above the feet, out of reach of a sphere there, and hit nobody.
            // Anything else (a free item to pick up) meets the sphere at the feet.
            const Vec3 at = b.GetItemPosition(item);
            Vec3 centre = position;
            // Picks the height on the player's column closest to the item. With feet at 0, an item
            // at 1.0 is met at 1.0; one at 2.2 is met at 1.5, leaving a gap of 0.7 for the radii
            // to bridge.
            if (b.IsThrown(item))
                centre.y = std::clamp(at.y, position.y, position.y + kThrowBodyHeight);
            if (SpheresOverlap(centre, kPushRadius, at, b.GetItemRadius(item), nullptr, nullptr))
                ItemHit(body, item);
        }
    }
}

void gameCollisionManager::CollideBasketItemsCharacters()
{
    CollisionBodies& b = Bodies();
    for (int32_t body = 0; body < GameState::kPlayerCount; ++body) {
        if (!b.HasCharacter(body))
            continue;
        b.ClearItemContact(body);
        // Read once per player, so the items of this frame are judged by the action the player had
        // before any of them was touched.
        const int32_t a = b.GetActionNo(body);
        for (int32_t item = 0; item < b.CountItems(); ++item) {
            const int32_t state = b.GetItemState(item);
            if (b.IsItemHeld(item) || b.IsCoolingDown(item) || b.IsFlagged(item) || b.GetItemKind(item) == item_snow_man ||
                state == kItemStateSkillThrow)
                continue;
            const bool ball = b.IsBall(item);
            const bool flying = b.IsFlying(item);
            // Balls alone are filtered here. They are out of reach in the goal states and while
            // the player is shooting or dunking, and a shot in flight can be met just by a player
            // in the boost jump.
            if (ball && (state == kItemStateGoal || state == kItemStateBoundAfterGoal || state == kItemStateBasketSpWarpHide || (state >= kItemStateGoalThunderMove && state <= kItemStateFrontShockWave) ||
                         (a >= kActionBasketShotSet && a <= kActionBasketDunkLand) || (b.IsInHitState(item) && !flying && a != kActionBasketBoostJump)))
                continue;
            if (b.IsOutOfPlay(item))
                continue;
            // For a shot, the boxes turn towards where it started, not to where the ball is now;
            // the ball's box itself stays at its position.
            const Vec3 target = ball && b.IsInHitState(item) ? b.GetShotStart(item) : b.GetItemPosition(item);
            const bool thrownBox = b.IsThrown(item) && state >= kItemStateBasketSpAccelThrow && state <= kItemStateBasketSpWarpGoal;
            // Special throws move fast and get a box of 3 units on each axis, in place of the
            // item's own size.
            const Vec3 itemBox = thrownBox ? Vec3{3.0f, 3.0f, 3.0f} : b.GetItemSize(item);
            // Both boxes turn about Y to face from the hand towards the item.
            auto touches = [&](bool hand) {
                const Vec3 centre = b.GetHandOffset(body, ball, hand);
                // Z is negated for the turn about Y: an item straight ahead along +X gives 0, one
                // along +Z gives minus a quarter turn.
                const float heading = std::atan2(-(target.z - centre.z), target.x - centre.x);
                return OrientedBoxesOverlap({centre, b.GetHandBox(body, ball, hand), {0.0f, heading, 0.0f}},
                                            {b.GetItemPosition(item), itemBox, {0.0f, heading, 0.0f}}) != 0;
            };
            // The guard needs a boost jump, a ball that is not flying and, for a ball in
            // kItemStateParablolic, a state age of at least 10.
            bool guard = a == kActionBasketBoostJump && !flying && !(state == kItemStateParablolic && b.GetStateAge(item) < 10);
            bool touched = touches(true);
            if (!touched && ball && guard) {
                // The second attempt uses the wider case without the hand. Reaching the ball this
                // way clears the guard, so BallContact treats it as a block and not as a steal.
                touched = touches(false);
                if (touched)
                    guard = false;
            }
            if (!touched)
                continue;
            if (ball)
                BallContact(body, item, guard);
            else
                ItemHit(body, item);
        }
    }
}

// A plain contact test without reactions, for balls at goals, push hands and belts. Turned boxes,
// kind 3 in the player's version, make no contact with items.
bool gameCollisionManager::CollideItemStageObject(int32_t item, int32_t object)
{
    CollisionBodies& b = Bodies();
    const Vec3 position = b.GetItemPosition(item), centre = b.GetObjectPosition(object), size = b.GetShapeSize(object);
    switch (b.GetShapeKind(object)) {
    case 0:
        return SpheresOverlap(position, b.GetItemRadius(item), centre, size.x, nullptr, nullptr) != 0;
    case 1:
        return BoxesOverlap(position, b.GetItemSize(item), centre, size) != 0;
    default:
        return false;
    }
}

void gameCollisionManager::CollideBallGoal(int32_t item, int32_t goal)
{
    CollisionBodies& b = Bodies();
    // The hoop's state is read once, so the reactions below cannot change which branch applies.
    const int32_t hoop = b.GetHoopState(goal);
    const Vec3 move = b.GetMoveVector(item);
    // A ball on its way up never scores.
    if (!b.IsBall(item) || move.y > 0.0f || hoop == 3)
        return;
    const int32_t state = b.GetItemState(item);
    const bool hitState = b.IsInHitState(item);
    if (hitState) {
        // The vector d leads from the ball to its aim, and e is what remains after this step.
        // While the step still brings the ball closer and it is more than 0.25 away (0.0625
        // squared), the goal waits. With d = 1.0 down and a move of 0.2 down, 1.0 is greater than
        // 0.64, so the ball flies on.
        const Vec3 d = b.GetAimPoint(item) - b.GetItemPosition(item);
        const Vec3 e = d - move;
        const float dd = plat::math::Dot(d, d);
        if (dd > plat::math::Dot(e, e) && dd > 0.0625f)
            return;
    } else if ((state == kItemStateNormalShot && hoop == 1) || state == kItemStateBasketSpAccelThrow || state == kItemStateBasketSpNutsThrow || state == kItemStateBasketSpNutsSpin || state == kItemStateBasketSpWarpThrow) {
        return;
    }
    if (!CollideItemStageObject(item, goal))
        return;
    // States 1 and 2 demand that the ball passes the ring; state 3 has already returned above. A
    // miss ends here, with sound and reaction just for a shot.
    if (hoop >= 1 && hoop <= 3 && !b.PassesRing(item, goal, hoop == 2)) {
        if (hitState) {
            b.PlaySound(60);
            b.OnRingHit(goal, item);
        }
        return;
    }
    if (hoop == 4)
        b.PlaySound(60);
    b.OnBallEnter(goal, item);
}

void gameCollisionManager::CollideItemsStageObjects()
{
    CollisionBodies& b = Bodies();
    for (int32_t item = 0; item < b.CountItems(); ++item) {
        // Update runs this after CollideItemsStage, which clears the floor mark, so a contact
        // found here adds to the stage's result.
        if (!b.IsItemInPlay(item) || b.IsItemHeld(item))
            continue;
        for (int32_t object = 0; object < b.CountStageObjects(); ++object) {
            if (!b.HasStageObject(object))
                continue;
            // Goals, push hands and belts have their own rules and skip the mesh test, even if
            // they own a mesh. All other categories are solid through their mesh, unless broken.
            switch (b.GetObjectCategory(object)) {
            case kCategoryBasketGoal:
                CollideBallGoal(item, object);
                break;
            case kCategoryPushHand:
                if (b.IsBall(item) && !b.IsThrown(item) && CollideItemStageObject(item, object))
                    b.OnPushItem(object, item);
                break;
            case kCategoryBelt:
                // A belt moves items that have landed; one still in the air passes over it
                // unaffected.
                if (b.HasLanded(item) && CollideItemStageObject(item, object))
                    b.ItemMoveBy(item, b.GetBeltPush(object));
                break;
            default:
                if (CollisionMesh* own = b.IsObjectBroken(object) ? nullptr : b.GetOwnMesh(object)) {
                    Vec3 moved = b.GetObjectPosition(object) - b.GetObjectPrevPosition(object);
                    const bool rolling = b.GetObjectCategory(object) == kCategoryRollingObstacle;
                    CollideItemStage(item, own, true, rolling ? &moved : nullptr);
                }
                break;
            }
        }
    }
}

// ---- Survival-run bullets -----------------------------------------------------------------------

namespace {

// A bullet's test centre: its position moved half its size along its flight.
Vec3 BulletCentre(const CollisionBullet& bullet)
{
    // Direction 1 moves the centre towards +X and 2 towards -X; any other leaves it alone. A
    // bullet at x = 10 with size.x = 4 flying towards +X is tested at 12.
    const float half = bullet.size.x / 2.0f;
    Vec3 c = bullet.position;
    if (bullet.direction == 1)
        c.x += half;
    else if (bullet.direction == 2)
        c.x -= half;
    return c;
}

} // namespace

void gameCollisionManager::CollideEnemyBulletsPlayer()
{
    CollisionBodies& b = Bodies();
    // The same stop as for collecting drops: after the end of the run, or without the player of
    // slot 0, no bullet is tested.
    if (b.GetKivtanQuitWord() != 0 || !b.HasCharacter(0))
        return;
    const Vec3 player = b.GetPosition(0), body = b.GetBodySize(0);
    for (int32_t n = 0; n < b.CountBullets(); ++n) {
        const CollisionBullet bullet = b.GetBullet(n);
        if (!bullet.alive || !bullet.hit || !bullet.enemy)
            continue;
        const Vec3 centre = BulletCentre(bullet);
        // A round bullet uses size.x as its radius and meets the player's narrow circle; any other
        // shape uses boxes and the player's own body size. The loop goes on after a hit, so
        // several bullets can land in one frame.
        const bool contact = bullet.shape == 1
                                 ? SpheresOverlap(player, kBodyRadius, centre, bullet.size.x, nullptr, nullptr) != 0
                                 : BoxesOverlap(player, body, centre, bullet.size) != 0;
        if (contact)
            b.OnEnemyBulletHit(0, n);
    }
}

void gameCollisionManager::CollidePlayerBulletsEnemies()
{
    CollisionBodies& b = Bodies();
    for (int32_t n = 0; n < b.CountBullets(); ++n) {
        const CollisionBullet bullet = b.GetBullet(n);
        if (!bullet.alive || !bullet.hit || bullet.enemy)
            continue;
        const Vec3 centre = BulletCentre(bullet);
        for (int32_t o = 0; o < b.CountStageObjects(); ++o) {
            const int32_t category = b.GetObjectCategory(o);
            // Enemies are stage objects of these categories, the same ones that count as hazards
            // in CollideCharacterStageObject.
            if (!b.HasStageObject(o) || b.IsObjectBroken(o) || !((category >= kCategoryStone && category <= kCategoryCone) || category == kCategoryRobot))
                continue;
            const Vec3 size = b.GetShapeSize(o), at = b.GetObjectPosition(o);
            const bool contact = bullet.shape == 1
                                     ? SpheresOverlap(centre, bullet.size.x, at, size.x, nullptr, nullptr) != 0
                                     : BoxesOverlap(centre, bullet.size, at, size) != 0;
            // The object can still refuse a bullet that touches it. The loop does not stop at the
            // first enemy, so one bullet can hit several that stand together.
            if (contact && b.CanBulletHit(o, n))
                b.OnBulletHitEnemy(o, n);
        }
    }
}

void gameCollisionManager::CollideBulletsBullets()
{
    CollisionBodies& b = Bodies();
    for (int32_t p = 0; p < b.CountBullets(); ++p) {
        // A copy: its alive mark does not change during the inner loop, so one player bullet can
        // cancel several enemy bullets in the same frame.
        const CollisionBullet mine = b.GetBullet(p);
        if (!mine.alive || mine.enemy || !mine.cancel)
            continue;
        const Vec3 centre = BulletCentre(mine);
        for (int32_t e = 0; e < b.CountBullets(); ++e) {
            const CollisionBullet theirs = b.GetBullet(e);
            if (!theirs.alive || !theirs.enemy || !theirs.cancel)
                continue;
            // The player bullet's shape decides; only its centre moves by half its size.
            const bool contact =
                mine.shape == 1 ? SpheresOverlap(centre, mine.size.x, theirs.position, theirs.size.x, nullptr, nullptr) != 0
                                : BoxesOverlap(centre, mine.size, theirs.position, theirs.size) != 0;
            if (!contact)
                continue;
            // Each bullet is given the position of the other, not the shifted centre used for the
            // test.
            b.BulletOnCancel(p, theirs.position);
            b.BulletOnCancel(e, mine.position);
        }
    }
}

void gameCollisionManager::CollideBulletsStage(CollisionMesh* grid)
{
    CollisionBodies& b = Bodies();
    for (int32_t n = 0; n < b.CountBullets(); ++n) {
        const CollisionBullet bullet = b.GetBullet(n);
        // Just the player's bullets with the ground mark meet the stage; enemy bullets pass
        // through it.
        if (!bullet.alive || bullet.enemy || !bullet.ground)
            continue;
        SweepTwoPasses(bullet.position, bullet.previous, grid, false, [&](uint32_t flags, Vec3 result, float lift) {
            if (flags & hits::kFloorBits) {
                result.y -= lift;
                b.BulletOnFloor(n, result);
            }
        });
    }
}

// ---- The frame ----------------------------------------------------------------------------------

void gameCollisionManager::CollideItemsStage(CollisionMesh* grid)
{
    CollisionBodies& b = Bodies();
    for (int32_t item = b.CountItems() - 1; item >= 0; --item) {
        // Cleared even for a held item, so no mark from before it was picked up remains.
        b.SetItemOnFloor(item, false);
        if (b.IsItemHeld(item))
            continue;
        if (b.IsThrownBall(item)) {
            const int32_t state = b.GetItemState(item);
            const bool waiting = state >= kItemStateGoalThunderMove && state <= kItemStateFrontShockWave && state != kItemStateGoalBackBoard;
            // A waiting ball meets the stage again once its hit counter is 0 and its state is old
            // enough: 120 + 2 = 122 for the default case.
            const bool settled =
                b.GetHitCounter(item) == 0 && b.GetStateAge(item) >= ThrownBallThreshold(state) + 2;
            if (b.IsInHitState(item) || (waiting && !settled)) {
                // The ball flies through the stage this frame, but its shadow still has to follow
                // the ground. Hit is false and the flags are 0, so the height comes from the look
                // downwards.
                UpdateItemShadowHeight(grid, false, 0, item, {});
                continue;
            }
        }
        CollideItemStage(item, grid, false, nullptr);
    }
}

void gameCollisionManager::CollideBasketStageObjects(CollisionMesh* grid)
{
    CollisionBodies& b = Bodies();
    // Objects younger than 10 frames are left out, which gives a new one time to get clear.
    // RemoveSlipAreas waits for the same age.
    auto moving = [&](int32_t o) {
        if (!b.HasStageObject(o) || !b.IsObjectAlive(o) || !b.IsObjectActive(o) || b.GetObjectFrame(o) < 10)
            return false;
        const int32_t category = b.GetObjectCategory(o);
        return category == kCategorySlipArea || category == kCategoryRollingObstacle;
    };
    for (int32_t o = 0; o < b.CountStageObjects(); ++o) {
        if (!moving(o))
            continue;
        // An obstacle that is not rolling skips the stage test and keeps its mark from before,
        // rather than losing it.
        if (b.GetObjectCategory(o) == kCategoryRollingObstacle && !b.IsRolling(o))
            continue;
        b.SetObjectOnStage(o, false);
        if (grid != nullptr)
            CollideStageObjectStage(o, grid, false);
    }
    // A second loop, so the marks of all objects are cleared and set from the stage first.
    // Contacts with other objects' meshes can then just add to them.
    for (int32_t o = 0; o < b.CountStageObjects(); ++o) {
        if (!moving(o))
            continue;
        const Vec3 at = b.GetObjectPosition(o);
        for (int32_t other = 0; other < b.CountStageObjects(); ++other) {
            if (other == o || !b.HasStageObject(other) || !b.IsObjectAlive(other) || !b.IsObjectActive(other) ||
                b.IsObjectBroken(other))
                continue;
            // The cheap bounds test comes before the probes, since this loop compares moving
            // objects with all others.
            if (CollisionMesh* own = b.GetOwnMesh(other); own != nullptr && StrictProbesCanReach(*own, at))
                CollideStageObjectStage(o, own, true);
        }
    }
}

void gameCollisionManager::RemoveSlipAreas()
{
    CollisionBodies& b = Bodies();
    // Runs from the end, so a removal does not shift the entries still to be visited.
    for (int32_t o = b.CountStageObjects() - 1; o >= 0; --o) {
        // An area is removed from frame 10 on if nothing marked it as supported.
        // CollideBasketStageObjects sets that mark, so in Update it has to run before this.
        if (b.HasStageObject(o) && b.IsObjectAlive(o) && b.IsObjectActive(o) &&
            b.GetObjectCategory(o) == kCategorySlipArea && b.GetObjectFrame(o) > 9 && !b.IsObjectOnStage(o))
            b.RemoveObject(o);
    }
}

// Runs the whole frame in order. The result is the constant 1, whichever passes were left out.
int gameCollisionManager::Update()
{
    CollisionBodies& b = Bodies();
    CollisionMesh* grid = StageMesh();
    const int32_t type = b.GetGameType();
    if (HasCharacters()) {
        for (int32_t body = 0; body < GameState::kPlayerCount; ++body) {
            if (!b.HasCharacter(body))
                continue;
            // Both marks are cleared before any pass, since the stage, the objects' meshes and the
            // shapes can set them later in the frame.
            b.SetStageContact(body, false);
            b.SetObjectContact(body, false);
        }
        if (type == kBasket)
            CollideBasketBodies();
        else
            CollideCharacterBodies();
        // The stage comes after the bodies have pushed each other, so a player shoved into a wall
        // is put back in the same frame.
        if (grid != nullptr) {
            for (int32_t body = 0; body < GameState::kPlayerCount; ++body)
                if (b.HasCharacter(body))
                    CollideCharacterStage(body, grid, true, false, nullptr);
            // Workers use body indices from kWorkerBase on, as many as there are players. They
            // meet the stage, but the loops over players do not visit them.
            if (!b.IsCameraFocusMode() && b.HasWorkers())
                for (int32_t body = CollisionBodies::kWorkerBase; body < CollisionBodies::kWorkerBase + GameState::kPlayerCount; ++body)
                    if (b.HasCharacter(body))
                        CollideCharacterStage(body, grid, true, false, nullptr);
        }
        if (background != nullptr)
            CollideCharactersStageObjects();
        for (int32_t body = 0; body < GameState::kPlayerCount; ++body) {
            if (!b.HasCharacter(body))
                continue;
            // Asked after the stage and the objects' meshes, so standing on either counts as
            // contact.
            if (b.HasStageContact(body))
                b.OnStageContact(body);
            else
                b.OnNoStageContact(body);
        }
    }
    if (items != nullptr) {
        if (grid != nullptr)
            CollideItemsStage(grid);
        if (type == kBasket && background != nullptr)
            CollideItemsStageObjects();
        // Runs after all item tests for the stage and objects, so the item's own step sees the
        // final floor mark of those tests.
        for (int32_t item = 0; item < b.CountItems(); ++item)
            if (b.IsItemInPlay(item) && !b.IsItemHeld(item))
                b.ItemAfterCollision(item);
    }
    // Runs even without a stage mesh: objects can still rest on the meshes of other objects.
    if (type == kBasket && background != nullptr)
        CollideBasketStageObjects(grid);
    if (background != nullptr)
        RemoveSlipAreas();
    // Attacks, effects and pick-ups come after the stage has corrected the positions, so a player
    // is not hit at a spot inside a wall.
    if (HasCharacters()) {
        if (type == kBasket)
            CollideBasketAttacks();
        else
            CollideCharacterAttacks();
        if (effects != nullptr)
            CollideEffectsCharacters();
        if (items != nullptr && b.IsFastForwardPhase()) {
            if (type == kBasket)
                CollideBasketItemsCharacters();
            else
                CollideItemsCharacters();
        }
        if (items != nullptr && effects != nullptr && (type == kBasket || type == kRedorore))
            CollideEffectsItems();
        if (type == kDidaz)
            CollideDishesCharacters();
    }
    if (type == kDidaz && grid != nullptr) {
        for (int32_t dish = 0; dish < b.CountDishes(); ++dish)
            if (b.IsDishValid(dish))
                CollideDishStage(dish, grid);
        // Separation can press a dish into a wall or below the floor, so the stage test runs again
        // afterwards.
        SeparateDishes();
        for (int32_t dish = 0; dish < b.CountDishes(); ++dish)
            if (b.IsDishValid(dish))
                CollideDishStage(dish, grid);
    }
    if (type == kKivtan) {
        CollideDrops(grid);
        // Enemy bullets reach the player before bullets cancel each other, so a shot that does
        // both in this frame still counts as a hit.
        CollideEnemyBulletsPlayer();
        if (grid != nullptr)
            CollideBulletsStage(grid);
        if (background != nullptr)
            CollidePlayerBulletsEnemies();
        CollideBulletsBullets();
    }
    if (type == kBasket && HasCharacters() && b.IsCourtClampPhase())
        ClampToCourt();
    return 1;
}
