/*
 * Gives a story character its ground handling, its named actions, its move tasks and the things
 * that follow it, a carried prop and a shadow. AdvGroundTest probes the current background's mesh;
 * OnSetup uses it to stand the character on the floor, and Land and Fall take such answers later
 * and turn them into state bits and slot actions. The landed and falling bits make those actions
 * play on a change of state instead of on every call, and starting an action clears both. Script
 * commands fill the action slots or start a task, which OnUpdate steps before the prop and the
 * shadow are placed.
 */
#include "TZSrc/Adv/AdvCharacter.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvMoveTask.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/StageSegmentTest.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace Scene::Adv {

namespace {

// Indexed by slot number, so the order must match the slot constants.
constexpr const char* kDefaultActions[advlib::AdvStageCharacter::kSlotCount] = {"100C", "133C", "134C", "101C",
                                                                               "131C"};
constexpr const char* kKeepAction = "KeepAction";
// The floor bit and the other hits (bits 1 to 4) do not overlap, so one test can report both and
// Land treats them separately.
constexpr uint32_t kHitFloor = 0x1;
constexpr uint32_t kHitOther = 0x1E;
constexpr float kFloorSink = 0.01f;
constexpr float kHoldDepth = 0.2f;
constexpr float kShadowScale[3] = {0.35f, 1.0f, 0.35f};
constexpr int32_t kSoundType = 4;
constexpr int32_t kSoundChannel = 2;

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < advlib::AdvStageCharacter::kSlotCount; }

} // namespace

// The radius is not used. On a miss outPoint is left unwritten. Flags are OR-ed into outFlags so
// that several tests can add up, which means the caller must zero it first.
bool AdvGroundTest(const float from[3], const float to[3], float, float outPoint[3], uint32_t* outFlags, bool raise)
{
    AdvBGManager* bg = AdvSceneReference::GetInstance().bgManager;
    CollisionMesh* mesh = bg != nullptr ? bg->GetCollision() : nullptr;
    if (mesh == nullptr)
        return false;
    plat::math::Vec3 hit{};
    uint32_t flags = 0;
    if (!TestSegment({from[0], from[1], from[2]}, {to[0], to[1], to[2]}, *mesh, &hit, &flags, raise ? 1 : 0))
        return false;
    if ((flags & kHitFloor) || raise)
        hit.y -= kFloorSink;
    outPoint[0] = hit.x;
    outPoint[1] = hit.y;
    outPoint[2] = hit.z;
    if (outFlags != nullptr)
        *outFlags |= flags;
    return true;
}

const char* AdvCharacter::DefaultAction(int32_t slot) { return ValidSlot(slot) ? kDefaultActions[slot] : nullptr; }

AdvCharacter::AdvCharacter() = default;

AdvCharacter::~AdvCharacter() = default;

// An empty slot gives null just as an invalid number does, and PlaySlot then leaves the running
// action alone.
const char* AdvCharacter::GetActionName(int32_t slot) const
{
    return ValidSlot(slot) && m_actions[slot][0] != '\0' ? m_actions[slot] : nullptr;
}

void AdvCharacter::SetActionName(int32_t slot, const char* name)
{
    if (!ValidSlot(slot))
        return;
    // The slot is wiped before the name is read, so the name must not point into the same slot.
    // Null leaves the slot empty; longer names keep 15 characters.
    std::memset(m_actions[slot], 0, sizeof m_actions[slot]);
    if (name != nullptr)
        std::snprintf(m_actions[slot], sizeof m_actions[slot], "%.15s", name);
}

void AdvCharacter::ResetActionName(int32_t slot) { SetActionName(slot, DefaultAction(slot)); }

void AdvCharacter::SetFixDirection(bool on)
{
    if (on)
        m_flags |= kFlagFixDirection;
    else
        m_flags &= ~kFlagFixDirection;
}

void AdvCharacter::ResetVelocity()
{
    // The fall speed too: kept, it would grow every frame on the ground until one frame's
    // fall went past the floor.
    std::memset(PositionBlock().velocity, 0, sizeof PositionBlock().velocity);
    PositionBlock().lastFallStep = 0.0f;
}

void AdvCharacter::PlaySlot(int32_t slot)
{
    if (const char* action = GetActionName(slot))
        PlayAction(action);
}

void AdvCharacter::OnSetup()
{
    // The slots are filled first because PlaySlot looks the neutral action up in them.
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        ResetActionName(slot);
    SetPalette(0);
    PlaySlot(kSlotNeutral);
    const float* p = PositionBlock().position;
    const float below[3] = {p[0], p[1] - kGroundSearch, p[2]};
    float hit[3];
    uint32_t flags = 0;
    if (AdvGroundTest(p, below, 0.0f, hit, &flags, false)) {
        SetPosition(hit);
        ResetVelocity();
        // Marked as landed here, the character does not play its landing action at the first floor
        // hit. This comes after the neutral action, since an action start clears the bit. Without
        // ground in reach the position and the bits stay as they were.
        SetAttribute(kStateLanded | kStateOnGround);
        ClearAttribute(kStateFalling);
    }
    SetCameras(0, 1);
    // Uses the resource manager as it is now, so SetResourceManager has to come before setup.
    m_shadow.Load(m_resources, kShadowResource, kShadowModel);
    m_shadow.SetScaleA(kShadowScale[0], kShadowScale[1], kShadowScale[2]);
    m_shadow.SetOffset(m_shadowOffset[0], m_shadowOffset[1], m_shadowOffset[2]);
    SetDrawLayer(kSpriteLayer);
    m_shadow.SetLayer(kShadowLayer);
}

void AdvCharacter::GetHoldPoint(float out[3]) const
{
    const float* hold = GetAttachmentA();
    const float* p = GetPosition();
    // With the character at x 5 and a hold offset of 2, flip 0 gives 3 and any other flip gives 7.
    out[0] = p[0] + (GetDrawFlip() == 0 ? -hold[0] : hold[0]);
    out[1] = p[1] + hold[1];
    out[2] = p[2] + hold[2] - kHoldDepth;
}

void AdvCharacter::OnUpdate()
{
    // The task may move the character, so it steps first; otherwise prop and shadow would trail
    // one frame behind.
    m_task.Step();
    if (m_attached != nullptr) {
        float at[3];
        GetHoldPoint(at);
        m_attached->PlaceAt(at);
    }
    const float* p = GetPosition();
    m_shadow.SetPosition(p[0], p[1], p[2]);
}

void AdvCharacter::OnDraw()
{
    if (m_shadowVisible)
        m_shadow.Draw();
}

void AdvCharacter::OnActionStart()
{
    Character2DBase::OnActionStart();
    ClearAttribute(kStateLanded | kStateFalling);
}

int32_t AdvCharacter::ProcessCommand(const ActionCommand& command, int32_t counter)
{
    Common::Object::StageObjectTransform& t = PositionBlock();
    switch (command.kind) {
    case kActionCmdPlaySE: {
        char cue[32] = {};
        CopyString32(cue, static_cast<const ActionSoundCommand&>(command).cue);
        PlaySound(kSoundType, kSoundChannel, cue, nullptr, nullptr, 0);
        return kNext;
    }
    case kActionCmdActionChange: {
        const auto& change = static_cast<const ActionChangeCommand&>(command);
        // Condition 0 changes the action unconditionally. A condition that fails passes on to the
        // next command.
        if (change.condition != 0 && !TestAttribute(change.condition, change.compare))
            return kNext;
        const char* next = change.next;
        if (std::strcmp(next, kKeepAction) == 0) {
            // The keep name is resolved to the falling or the neutral slot by the current state;
            // if that slot is empty the command is skipped.
            next = GetActionName(HasAttribute(kStateFalling) ? kSlotFalling : kSlotNeutral);
            if (next == nullptr)
                return kNext;
        }
        // Copied first: playing restarts the lists this command lives in.
        char name[16] = {};
        std::snprintf(name, sizeof name, "%.15s", next);
        PlayAction(name);
        return kChanged;
    }
    case kActionCmdSetSpeedMax: t.maxSpeed = static_cast<const ActionFloatCommand&>(command).value; return kNext;
    // This sets the current fall speed, which gravity then builds on; the strength of gravity is
    // the multiplier below.
    case kActionCmdSetGravity: t.lastFallStep = static_cast<const ActionFloatCommand&>(command).value; return kNext;
    case kActionCmdSetGravityMult:
        t.gravityScale = static_cast<const ActionFloatCommand&>(command).value;
        return kNext;
    case kActionCmdSetShadowPosition: {
        const float v = static_cast<const ActionFloatCommand&>(command).value;
        // Mirrored by the facing at the time of the command. Turning later does not recompute it;
        // the next such command does.
        m_shadowOffset[0] = GetDrawFlip() == 0 ? -v : v;
        m_shadowOffset[1] = kShadowDrop;
        m_shadowOffset[2] = 0.0f;
        m_shadow.SetOffset(m_shadowOffset[0], m_shadowOffset[1], m_shadowOffset[2]);
        return kNext;
    }
    default: return Character2DBase::ProcessCommand(command, counter);
    }
}

void AdvCharacter::Land(uint32_t flags, const float point[3])
{
    // A hit on something other than the floor corrects the position and leaves the state bits
    // alone.
    if (flags & kHitOther)
        SetPosition(point);
    if (!(flags & kHitFloor))
        return;
    SetPosition(point);
    // The fall stops; the way along the ground stays: it is the running move's, and its
    // length is the step the move measures its waypoints by (zeroed, a walk would never
    // reach one).
    StopFalling();
    SetAttribute(kStateOnGround);
    // While the landed bit is set, further floor hits just hold the position, so the landing
    // action is not restarted each time.
    if (HasAttribute(kStateLanded))
        return;
    SetAttribute(kStateLanded);
    ClearAttribute(kStateFalling);
    PlaySlot(kSlotLanding);
}

void AdvCharacter::Fall()
{
    // Cleared on every call, while the falling action starts only when the falling bit was not yet
    // set.
    ClearAttribute(kStateOnGround);
    if (HasAttribute(kStateFalling))
        return;
    ClearAttribute(kStateLanded);
    SetAttribute(kStateFalling);
    PlaySlot(kSlotFalling);
}

// Plays no action itself. As the falling bit is already set, a following Fall plays none either,
// so the throw keeps the action it started with until another action start clears the bit.
void AdvCharacter::LeaveGround()
{
    ResetVelocity();
    ClearAttribute(kStateLanded | kStateOnGround);
    SetAttribute(kStateFalling);
}

void AdvCharacter::DetachProp()
{
    // The prop is not owned: it is placed a last time and forgotten, never deleted, so it must
    // outlive the time it is carried.
    if (m_attached == nullptr)
        return;
    float at[3];
    GetHoldPoint(at);
    m_attached->PlaceAt(at);
    m_attached = nullptr;
}

void AdvCharacter::StartStraightMove(const float (*points)[3], int32_t count, bool ownSpeed, float speed,
                                     const char* arrivalAction)
{
    CharacterStraightMoveTask task(this);
    // With ownSpeed the speed argument is ignored.
    if (ownSpeed)
        task.UseOwnSpeed();
    else
        task.SetSpeed(speed);
    task.SetArrivalAction(arrivalAction);
    for (int32_t i = 0; i < count; ++i)
        task.AddWaypoint(points[i]);
    StartTask(task);
}

void AdvCharacter::StartThrow(const float target[3], int32_t frames)
{
    // The task works directly on this character's position block, so it must not outlive the
    // character. LeaveGround clears the old velocity and fall speed before the task takes its
    // first step.
    ProjectileMoveTask task(&PositionBlock());
    task.SetTarget(target, frames);
    LeaveGround();
    StartTask(task);
}

void AdvCharacter::PlaceAt(const float point[3])
{
    SetPosition(point);
    // Unlike Warp, this also ends the running task, which would otherwise carry the character off
    // again at the next update.
    StopTask();
}

} // namespace Scene::Adv
