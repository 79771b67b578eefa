/*
 * Runs a stage's back objects, drawn as sprites or as models: touch detection, hit reactions,
 * motions, emitted coins and draw requests. A game_BackObject forwards to one control picked from
 * its placement; UpdateCommon does the shared work of a frame and then calls UpdateSpecific for
 * the sprite or model part. The steps talk through the control's flags: DetectHit starts a
 * countdown, its end raises kHitStarted for one update and kHitActive until a reset, and the later
 * steps react to them. The manager and id must be set before Start, which searches for the partner
 * and keys the shadow by id.
 */
#include "TZSrc/Stage/game_BackObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {

using Def = BackObjectDefinition;

// The lanes: lines every 1.25 from 1.6 down.
constexpr float kLaneTop = 1.6f;
constexpr float kLaneStep = 1.25f;
constexpr int32_t kEffectLayerAttached = 13;
// This is 250/255. The fade closes only a fraction of the gap per update and would creep towards
// 1, so from here up it is set to fully opaque.
constexpr float kOpaqueSnap = 0.98039216f;
// Attacking characters' actions (the low 16 bits of the action value).
// Start-gate actions of the gate's player.

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

MainGameSequenceManager* Sequence() { return Hub()->GetSequenceManager(); }

// Without a sequence manager no phase is current, so phase-bound steps simply do not run.
bool InSubPhase(SequenceSubPhase sub)
{
    const MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr && sequence->CheckPhase(sub, -1);
}

int32_t SubPhase()
{
    const MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr ? sequence->GetSubPhase() : -1;
}

int32_t StageRecord() { return GetGameState()->match.stageRecord; }

void PlaySound(int32_t number) { PlaySe(number, 0); }

// The players taking part, 0..4.
int32_t ParticipantCount()
{
    int32_t n = 0;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        n += GetGameState()->IsMatchPlayerPresent(p) ? 1 : 0;
    return n;
}

// Asks the character manager, while ParticipantCount asks the game state; the gate code uses both.
bool HasCharacter(int32_t player)
{
    const gameCharacterManager* characters = Hub()->GetCharacterManager();
    return characters != nullptr && characters->GetCharacter(player) != nullptr;
}

}  // namespace

// ---- ObjectCommonControl ---------------------------------------------------------------------

BackObjectBody ObjectCommonControl::GetBody(int32_t player)
{
    // A snapshot by value, taken anew on each call. Without a character the struct keeps its
    // defaults, so callers test `present` before they use the position. The size comes from a
    // static call and is therefore the same for every player.
    BackObjectBody body;
    const gameCharacterManager* characters = Hub()->GetCharacterManager();
    gameCharacter* character = characters != nullptr ? characters->GetCharacter(player) : nullptr;
    if (character == nullptr)
        return body;
    body.present = true;
    const CharacterVec3* at = character->GetPosition();
    body.position[0] = at->x, body.position[1] = at->y, body.position[2] = at->z;
    const float* size = gameCharacter::GetBodySize();
    std::memcpy(body.size, size, sizeof body.size);
    body.actionValue = character->GetActionValue();
    body.actionNo = character->GetActionNo();
    body.flipped = character->IsFlipped();
    body.speed = character->GetSpeed();
    return body;
}

// True when at least one bit of the mask is set, so a caller may pass two flags joined to ask for
// either. A null definition has no flags; code that has seen true here may use `definition`
// without another check.
bool ObjectCommonControl::HasDefinitionFlag(uint32_t mask) const
{
    return definition != nullptr && (definition->flags & mask) != 0;
}

uint32_t ObjectCommonControl::CollisionWords() const { return definition != nullptr ? definition->collisionWords : 0; }

// A null definition counts as kCollisionNone. That keeps UpdateCommon out of its collision
// branches, which read the definition without testing it.
uint8_t ObjectCommonControl::CollisionKind() const
{
    return definition != nullptr ? definition->collisionKind : static_cast<uint8_t>(Def::kCollisionNone);
}

int32_t ObjectCommonControl::EffectLayer() const { return HasDefinitionFlag(Def::kFlagCheckEffectZTest) ? 3 : 0; }

// The request holds a pointer to the point, and callers pass arrays from their own stack. Unlike
// the attached requests elsewhere, this one does not ask to follow an object. Returns null when
// there is no effect manager.
EffectObjectBase* ObjectCommonControl::PlayPointEffect(const char* name, const float point[3], int32_t flip) const
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects == nullptr)
        return nullptr;
    EffectPlayRequest request;
    request.name = name;
    request.position = point;
    request.mirror = flip;
    request.layer = EffectLayer();
    request.player = -1;
    request.scale = 1.0f;
    return effects->PlayEffect(request);
}

void ObjectCommonControl::PlayEffectHere(const char* name) const
{
    const float at[3] = {position[0], position[1], position[2] - 0.05f};
    EffectObjectBase* effect = PlayPointEffect(name, at, 1);
    // A non-null effect proves that the effect manager exists, so it is not tested again. Only the
    // x scale is passed on.
    if (effect != nullptr && HasDefinitionFlag(Def::kFlagEffectSetScale))
        Hub()->GetEffectManager()->SetEffectFloatParam(effect, scale[0]);
}

// Overwrites all flags, so anything to be kept has to be added afterwards, as the constructor does
// with the placement's flags. A null `def` leaves the current definition in place.
void ObjectCommonControl::Setup(int32_t is3D, const BackObjectDefinition* def, const float pos[3],
                                const float rot[3], const float scl[3])
{
    flags = is3D != 0 ? (kRebuildModels | kIs3D) : kRebuildModels;
    if (def != nullptr)
        definition = def;
    for (int k = 0; k < 3; ++k) {
        position[k] = pos[k];
        rotation[k] = rot[k];
        scale[k] = scl[k];
        drawOffset[k] = 0.0f;
    }
    alpha = 1.0f;
    // The blink phase follows the lane the object stands on.
    const float z = position[2];
    // Neighbouring bands start 60 degrees apart, which is 10 updates at 6 degrees each. A z of 1.6
    // gives 120 and -0.9 gives 60; between -0.38 and 0.38 the angle keeps its value.
    if (z > 1.63f)
        blinkAngle = 180;
    else if (z > 0.38f)
        blinkAngle = 120;
    else if (z < -1.63f)
        blinkAngle = 0;
    else if (z < -0.38f)
        blinkAngle = 60;
}

// Clears the hit state of an earlier run but keeps the facing and the 2D/3D kind. The common
// fields are set before Init, so the sprite or model part can rely on them, and the shadow is made
// last.
void ObjectCommonControl::Start()
{
    flags &= ~(kDeleteRequested | kDrawable | kHitByOffence | kTouchLock | kHitActive | kHitStarted);
    flags |= kDrawable;
    cameraFade = 0.0f;
    hitCountdown = -1;
    // Without kWordRepeat the object starts locked: a character already standing in it causes no
    // hit until one update without a touch has released the lock.
    Set(kTouchLock, (CollisionWords() & Def::kWordRepeat) == 0);
    velocity[0] = velocity[1] = velocity[2] = 0.0f;

    const int32_t already = manager != nullptr ? manager->GetObjectCount() : 0;
    // The effect plays when the timer is 0, so another start value delays the first play until the
    // timer wraps. With a count of 2 and resourceIndex 4 it starts at 14 + 12 = 26; if
    // normalEffectMaxFrame is 100, it wraps after 75 updates and plays on the next.
    normalEffectTimer = HasDefinitionFlag(Def::kFlagStartDelay)
                            ? static_cast<float>(7 * already + 3 * definition->resourceIndex)
                            : 0.0f;

    partnerId = -1;
    partner = nullptr;
    // The partner is searched only here, by objectName, so it must already be in the manager. The
    // raw pointer is read by DetectHit at each update and is not looked up again, so the partner
    // has to stay alive as long as this object uses it.
    if (CollisionKind() == Def::kCollisionOther && manager != nullptr) {
        const char* wanted = definition->partnerName;
        partner = manager->FindIf([wanted](const game_BackObject& other) {
            const BackObjectDefinition* d = other.GetDefinition();
            return d != nullptr && std::strcmp(d->objectName, wanted) == 0;
        });
        if (partner != nullptr)
            partnerId = partner->GetId();
    }

    Init();

    // The shadow is found again by this object's id, so the id may not change between here and
    // Release. The parameter is the distance from the object's height to y = -1: at height 2 it is
    // -3.
    if (HasDefinitionFlag(Def::kFlagUseShadow)) {
        if (game_EventManager* events = Hub()->GetEventManager()) {
            if (game_EventBase* shadow = events->CreateEventItemAnySlot(kEventItemShadow, id, position))
                shadow->SetAreaParam1(-position[1] - 1.0f);
        }
    }
}

// Setting the countdown back to -1 is what allows a new hit, because DetectHit starts one from
// that value only. The lock returns to its starting state as in Start.
void ObjectCommonControl::ResetHitState()
{
    flags &= ~(kHitByOffence | kTouchLock | kHitActive);
    Set(kTouchLock, (CollisionWords() & Def::kWordRepeat) == 0);
    hitCountdown = -1;
}

// A negative x scale mirrors the offset: position 5 with offset 2 gives 7, or 3 when mirrored.
// Only the sign counts; the offset is not multiplied by the scale.
void ObjectCommonControl::GetCollisionCenter(float out[3]) const
{
    const float* offset = definition != nullptr ? definition->collisionOffset : nullptr;
    for (int k = 0; k < 3; ++k)
        out[k] = position[k] + (offset != nullptr ? offset[k] : 0.0f);
    if (offset != nullptr && scale[0] < 0.0f)
        out[0] = position[0] - offset[0];
}

namespace {

// A slab test of the whole line through origin and `through` against the box.
bool RayHitsBox(const float origin[3], const float through[3], const float boxMin[3], const float boxMax[3])
{
    // The interval starts unbounded because the whole line counts, not just the stretch between
    // the two points. Each axis then narrows it.
    float tmin = -3.4028235e38f;
    float tmax = 3.4028235e38f;
    for (int k = 0; k < 3; ++k) {
        const float d = through[k] - origin[k];
        // A line almost parallel to these faces would divide by nearly zero. It can only pass
        // through if its origin already lies between them.
        if (std::fabs(d) < 1.1920929e-7f) {
            if (origin[k] < boxMin[k] || origin[k] > boxMax[k])
                return false;
            continue;
        }
        // Entry and exit along this axis, as fractions of the way from origin to `through`. From 0
        // to 10 with a box from 4 to 6 they are 0.4 and 0.6; a negative direction yields them
        // reversed, hence the swap.
        float t1 = (boxMin[k] - origin[k]) / d;
        float t2 = (boxMax[k] - origin[k]) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        // An interval of zero length is a miss, so a line that only grazes an edge does not count.
        if (tmin >= tmax)
            return false;
    }
    return true;
}

}  // namespace

// kCollisionX accepts everything from the centre's x onwards, whatever y and z are. The sphere
// tests the bare point and ignores the body size. Kinds not listed return false; for
// kCollisionOther DetectHit reads the partner instead.
bool ObjectCommonControl::HitTest(const float point[3], const float bodySize[3]) const
{
    float c[3];
    GetCollisionCenter(c);
    switch (CollisionKind()) {
    case Def::kCollisionX: return point[0] >= c[0];
    case Def::kCollisionSphere: {
        const float dx = point[0] - c[0], dy = point[1] - c[1], dz = point[2] - c[2];
        return std::sqrt(dx * dx + dy * dy + dz * dz) <= definition->sphereRadius;
    }
    case Def::kCollisionBox: {
        const float* box = definition->boxSize;
        // Here the question is whether the line from 2 above the point to the camera's eye crosses
        // the box, so the body size plays no part. Without a camera there is no hit.
        if ((definition->collisionWords & Def::kWordCheckCamtoChara) != 0) {
            const QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(0);
            if (camera == nullptr)
                return false;
            const float head[3] = {point[0], point[1] + 2.0f, point[2]};
            const float lo[3] = {c[0] - box[0] / 2, c[1] - box[1] / 2, c[2] - box[2] / 2};
            const float hi[3] = {c[0] + box[0] / 2, c[1] + box[1] / 2, c[2] + box[2] / 2};
            return RayHitsBox(head, camera->eye, lo, hi);
        }
        // Two boxes overlap when their centres are no further apart than half the sum of their
        // sizes on every axis. A body 1 wide and a box 3 wide touch up to a distance of 2, the
        // limit included.
        for (int k = 0; k < 3; ++k) {
            const float half = (bodySize[k] + box[k]) / 2;
            if (c[k] < point[k] - half || c[k] > point[k] + half)
                return false;
        }
        return true;
    }
    default: return false;
    }
}

// The accepted range is 4 units wide and centred on 0.5, so an object well past the edge still
// passes. The result also controls stepping: sprite actions and model motions depend on it, not
// only drawing. Without a camera or a projection the object counts as off screen, unless its
// definition skips the check.
bool ObjectCommonControl::IsOnScreen() const
{
    if (HasDefinitionFlag(Def::kFlagNotCheckCamOut))
        return true;
    const game_MainCameraManager* camera = Hub()->GetMainCameraManager();
    const float p[3] = {position[0] + drawOffset[0], position[1] + drawOffset[1], position[2] + drawOffset[2]};
    float screen[3];
    if (camera == nullptr || !camera->WorldToScreen(p, screen))
        return false;
    return screen[0] >= -1.5f && screen[0] <= 2.5f && screen[1] >= -1.5f && screen[1] <= 2.5f;
}

// Returns the share of the object's own image, near 0 once the given z has stayed within 8 units.
// cameraFade moves a tenth of the way per call, so the number of calls sets the speed. Starting
// from 0 and near, the results are 0.81, then 0.6561, and fall below 0.1 at the eleventh call.
float ObjectCommonControl::GetCameraFade(float z)
{
    const float d = std::fabs(z - (position[2] + drawOffset[2]));
    const float near = d <= 8.0f ? 1.0f : 0.0f;
    cameraFade = cameraFade * 0.9f + near * 0.1f;
    return (1.0f - cameraFade) * (1.0f - cameraFade);
}

// Works out whether the object is touched in this update and starts the hit countdown.
// hitCountdown has three states: -1 is ready, above 0 is counting, and 0 has fired. Because it
// stays at 0 after a hit, a lasting or repeated touch does nothing until ResetHitState puts it
// back to -1.
void ObjectCommonControl::DetectHit()
{
    bool touched = false;
    bool offence = false;
    // During kSubIntroCue nothing counts as a touch; the rest still runs, so locks are released as
    // if everybody had stepped away.
    if (!InSubPhase(kSubIntroCue)) {
        if ((CollisionWords() & Def::kWordNoHitCharaCheck) == 0) {
            for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
                const BackObjectBody body = GetBody(p);
                if (!body.present || !HitTest(body.position, body.size))
                    continue;
                touched = true;
                const uint32_t action = body.actionValue & 0xffffu;
                // One dashing character among those touching is enough to mark the hit as an
                // offence.
                offence = offence || action == kActionDash || action == kActionAttackDash;
            }
        }
        // A follower has no shape of its own and counts as touched while its partner's hit is
        // active. The flag is read as it stands now, so a partner updated later in the frame is
        // noticed one update later.
        if (CollisionKind() == Def::kCollisionOther && partner != nullptr &&
            (partner->GetControl()->flags & kHitActive) != 0)
            touched = true;
    }
    if (!touched) {
        flags &= ~kTouchLock;
    } else {
        // UpdateCommon counts down right after this, so a delay of 0 or 1 starts the hit in this
        // same update, and a delay of 3 starts it two updates later.
        if (hitCountdown == -1 && !Has(kTouchLock))
            hitCountdown = std::max(definition->hitDelayFrame, 1);
        // Follows the current touch while there is one and keeps the last answer after it ends, so
        // the reactions can still ask for it.
        Set(kHitByOffence, offence);
    }
    if ((CollisionWords() & Def::kWordReturnNormalWhenNotHit) != 0 && Has(kHitActive) && !touched)
        ResetHitState();
}

// Called only in the update in which a hit starts. With kFlagCharaRunEffect the hit effect belongs
// to the running characters and is played from UpdateCommon instead.
void ObjectCommonControl::StartHitReaction()
{
    if (!HasDefinitionFlag(Def::kFlagCharaRunEffect) && definition->hitEffect.present != 0)
        PlayEffectHere(definition->hitEffect.name);
    if (!HasDefinitionFlag(Def::kFlagFixedRotate))
        Set(kFacingPositiveX, definition->moveVector[0] > 0.0f);
    if (HasDefinitionFlag(Def::kFlagHitShake)) {
        if (!Has(kIs3D)) {
            PlaySound(kSoundHit2D);
            Hub()->ShakeCamera(15, 0.16f, 0.16f);
        } else {
            // Models shake the camera in every game type, but this sound is played only in Run.
            if (GetGameType() == kGameTypeRun)
                PlaySound(StageRecord() == 5 || StageRecord() == 11 ? kSoundHit3DStage : kSoundHit3D);
            Hub()->ShakeCamera(20, 0.18f, 0.18f);
        }
    }
}

// Spawns the coins in the update in which the hit starts and records where each one has to go; Fly
// moves them afterwards. The object has already taken its first step of movement by then, so the
// base point includes it.
void ObjectCommonControl::Emit()
{
    if (definition->emission == Def::kNoEmission)
        return;
    if (Has(kHitStarted)) {
        // The start snaps to a lane line, cutting towards the first one: z = -1 gives 2.6 / 1.25 =
        // 2.08, so two steps and z = -0.9, while z = 0.5 gives 1.6.
        const float base[3] = {position[0], position[1] + 0.05f,
                               kLaneTop - kLaneStep * std::trunc((kLaneTop - position[2]) / kLaneStep)};
        // In Run the coins depend on match rule 7; the other game types always allow them.
        const bool coinsOn = GetGameType() != kGameTypeRun || GetGameState()->GetMatchRule(7) != 0;
        gameBGManager* stage = Hub()->GetBGManager();
        StageObjectSet* set = stage != nullptr ? stage->GetStageObjectSet() : nullptr;
        if (definition->emission == kCoinKind && coinsOn) {
            // Two groups of three: coins 0 to 2 keep their x and coins 3 to 5 go 7.2 further.
            // Within a group they land 1.25, 2.5 and 3.75 below the start line's z.
            for (int32_t i = 0; i < 6; ++i) {
                EmittedObjectEntry entry;
                for (int k = 0; k < 3; ++k)
                    entry.start[k] = entry.target[k] = base[k];
                entry.target[0] += i < 3 ? 0.0f : 7.2f;
                entry.target[2] += -kLaneStep * static_cast<float>(i % 3 + 1);
                static const float kNoRotation[3] = {0.0f, 0.0f, 0.0f};
                static const float kUnitScale[3] = {1.0f, 1.0f, 1.0f};
                if (game_StageObject* coin = set != nullptr ? set->SpawnStageObject(kCoinKind, entry.start,
                                                                                     kNoRotation, kUnitScale)
                                                            : nullptr) {
                    coin->SetCollisionSphere(0.5f);
                    // Not collectable at the start; Fly turns this on past the middle of the
                    // flight.
                    coin->SetCollectable(0);
                    entry.handle = coin->GetHandle();
                }
                emitted.push_back(entry);
            }
        }
        // One progress value serves all entries, and each new hit starts it again from 0.
        emissionProgress = 0.0f;
    }
}

// Moves the emitted coins along their arcs. Progress grows by 1/60 per call, so a flight takes
// about 60 updates, and it pauses while the hit is not active.
void ObjectCommonControl::Fly()
{
    if (!Has(kHitActive) || emitted.empty())
        return;
    if (emissionProgress < 1.0f)
        emissionProgress = std::min(1.0f, std::max(0.0f, emissionProgress + 1.0f / 60.0f));
    const float t = emissionProgress;
    gameBGManager* stage = Hub()->GetBGManager();
    game_StageObjectManager* objects = stage != nullptr ? stage->GetStageObjectManager() : nullptr;
    for (EmittedObjectEntry& entry : emitted) {
        // The flight is over. Dropping the handle leaves the coin where it was last placed, and
        // this object does not move it again.
        if (t >= 1.0f) {
            entry.handle = 0;
            continue;
        }
        // The main arc takes the first 5/6 of the flight and the bounce the last 1/6 at a tenth of
        // the height. At t = 0.5, u is 0.6 and the coin is at 0.95 of the arc height; at t =
        // 11/12, u is 0.5, the top of the bounce.
        float u = 1.2f * t;
        float h = entry.arcHeight;
        if (u > 1.0f) {   // a small second bounce
            u = 6.0f * t - 5.0f;
            h = 0.1f * entry.arcHeight;
        }
        u = std::min(1.0f, std::max(0.0f, u));
        float p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = entry.start[k] + (entry.target[k] - entry.start[k]) * t;
        p[1] += std::sin(u * std::numbers::pi_v<float>) * h;
        // Coins are looked up by handle at every update rather than held by pointer, so one that
        // has gone in the meantime is passed over.
        game_StageObject* coin = objects != nullptr && entry.handle != 0 ? objects->FindByHandle(entry.handle) : nullptr;
        if (coin == nullptr)
            continue;
        if (emissionProgress > 0.5f) {
            coin->SetCollectable(1);
            coin->Repair();
        }
        const float rotation0[3] = {0.0f, 0.0f, 0.0f};
        const float scale1[3] = {1.0f, 1.0f, 1.0f};
        coin->SetTransform(p, rotation0, scale1);
    }
}

// The order matters: the hit state is settled first, then reaction, movement and fade use it, then
// effects and coins start from the moved position. UpdateSpecific follows with this update's
// flags, and the shadow comes last, when the height is final. Clearing kHitStarted at the top
// makes it last exactly one update.
void ObjectCommonControl::UpdateCommon()
{
    flags &= ~kHitStarted;
    const bool collides = CollisionKind() != Def::kCollisionNone;
    if (collides)
        DetectHit();

    // Runs even for objects without collision, so TriggerHit raises the flags there too. A sprite
    // then still changes its action, while the reaction and movement below are skipped.
    if (hitCountdown > 0 && --hitCountdown == 0)
        flags |= kHitStarted | kHitActive;

    if (collides) {
        if (Has(kHitStarted))
            StartHitReaction();
        if (Has(kHitActive)) {
            ++hitFrames;
            const float* move = definition->moveVector;
            // Objects launched in the same update see each other in turn: the first finds no other
            // active one and plays the sound, the rest find it. An object whose drawn height is
            // above 4 no longer counts as part of the group.
            if (Has(kHitStarted) && move[1] > 0.1f) {
                // A group launched together sounds once.
                const int32_t self = id;
                const bool another = manager != nullptr && manager->FindIf([self](const game_BackObject& other) {
                    const ObjectCommonControl* c = other.GetControl();
                    return other.GetId() != self && c->definition != nullptr && (c->flags & kHitActive) != 0 &&
                           c->position[1] + c->drawOffset[1] <= 4.0f && c->definition->moveVector[1] > 0.1f;
                }) != nullptr;
                if (!another)
                    PlaySound(kSoundLaunch);
            }
            // The move vector is in units per second at 60 updates, so a component of 6 moves the
            // object 0.1 per update.
            for (int k = 0; k < 3; ++k)
                position[k] += move[k] / 60.0f;
        } else {
            hitFrames = 0;
        }
        float target = 255.0f;
        if (Has(kHitActive))
            target = static_cast<float>(std::min(std::max(definition->hitAlphaGoal, 0), 255));
        // Closes 1/hitAlphaSpeed of the gap per update: with goal 0 and speed 10, alpha goes 1,
        // 0.9, 0.81. The lower bound of 1 prevents a division by zero and makes the change
        // immediate. When the hit is reset, the same formula brings the object back to opaque.
        alpha = alpha + (target / 255.0f - alpha) / static_cast<float>(std::max(definition->hitAlphaSpeed, 1));
        if (alpha >= kOpaqueSnap)
            alpha = 1.0f;
    }

    if (!HasDefinitionFlag(Def::kFlagIsConfettiAction | Def::kFlagDidazFirework) && definition != nullptr &&
        definition->hasNormalEffect != 0) {
        // Comparing a float with 0 is exact here, because the timer starts on a whole number,
        // moves by 1 and is set to exactly 0 on wrapping. With a maximum of 60 the effect repeats
        // every 61 updates.
        if (normalEffectTimer == 0.0f)
            PlayEffectHere(definition->normalEffect);
        normalEffectTimer += 1.0f;
        if (normalEffectTimer > static_cast<float>(definition->normalEffectMaxFrame))
            normalEffectTimer = 0.0f;
    }

    if (collides) {
        Emit();
        Fly();
        if (HasDefinitionFlag(Def::kFlagCheckGroundCollision)) {
            if (gameCollisionManager* collision = Hub()->GetCollisionManager()) {
                // A nearly vertical segment from 1 below to 1 above the object, slightly slanted
                // in z. A hit puts the object on the surface; a miss keeps its height.
                const float from[3] = {position[0], position[1] - 1.0f, position[2] + 0.1f};
                const float to[3] = {position[0], position[1] + 1.0f, position[2] - 0.1f};
                float hit[3];
                uint32_t surface = 0;
                if (collision->HitCheckStageSegment(from, to, hit, &surface, 0xffffffffu))
                    position[1] = hit[1];
            }
        }
        if (HasDefinitionFlag(Def::kFlagCharaRunEffect)) {
            for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
                const BackObjectBody body = GetBody(p);
                if (!body.present || !HitTest(body.position, body.size))
                    continue;
                // Counting from 0, a running character gets the first effect on its second update
                // inside the area and then one every 15. Slowing down to 0.01 or less restarts the
                // count.
                if (runEffectCounter[p] % 15 == 1 && definition->hitEffect.present != 0) {
                    const float at[3] = {body.position[0], body.position[1] + 0.25f, body.position[2]};
                    PlayPointEffect(definition->hitEffect.name, at, body.flipped ? 0 : 1);
                }
                runEffectCounter[p] = body.speed > 0.01f ? runEffectCounter[p] + 1 : 0;
            }
        }
    }

    // A pulse of 60 updates. The formula reduces to 0.8 + 0.2 * a, so alpha stays between 0.8 and
    // 1: at 30 degrees it is 1, at 270 degrees it is 0.8. It replaces the alpha computed for the
    // hit above.
    if (HasDefinitionFlag(Def::kFlagPerfectLine)) {
        blinkAngle += 6;
        if (blinkAngle > 360)
            blinkAngle -= 360;
        const float a = std::min(1.0f, std::max(0.0f, std::sin(static_cast<float>(blinkAngle) * std::numbers::pi_v<float> / 180.0f) + 0.5f));
        alpha = a + (1.0f - a) * 0.8f;
    }

    // Only the draw offset follows the platform. Hit tests use `position` and therefore stay at
    // the placed height.
    if (Has(kRidesPlatform) && (StageRecord() == 2 || StageRecord() == 8) && manager != nullptr)
        drawOffset[1] = manager->GetPlatformHeight(position) + 0.1f;

    UpdateSpecific();

    if (HasDefinitionFlag(Def::kFlagUseShadow)) {
        if (game_EventManager* events = Hub()->GetEventManager()) {
            if (game_EventBase* shadow = events->FindEventItem(kEventItemShadow, id))
                shadow->SetAreaParam1(-position[1] - 1.0f);
        }
    }
}

// ---- Object2DControl -------------------------------------------------------------------------

void Object2DControl::Init()
{
    // Only angles strictly between 90 and 270 face negative x; 90 and 270 themselves face positive
    // x. Without a definition 180 is used, so the sprite faces negative x.
    const float dir = definition != nullptr ? definition->firstDirection : 180.0f;
    Set(kFacingPositiveX, !(dir > 90.0f && dir < 270.0f));

    textureList = nullptr;
    actionLists = nullptr;
    gameBGManager* stage = Hub()->GetBGManager();
    BackObject2DResourceSet* resources = stage != nullptr ? stage->Get2DResources() : nullptr;
    const int32_t index = definition != nullptr ? definition->resourceIndex : -1;
    // Both pointers are borrowed from the stage's resource set. This control does not free them,
    // and Release only forgets them.
    if (BackObject2DResource* resource = resources != nullptr ? resources->FindById(index) : nullptr) {
        textureList = resource->textures.get();
        actionLists = &resource->actionLists;
    }
    player.SetLists(actionLists);
    if (textureList != nullptr && index >= 0) {
        int32_t row = 0;
        paletteHandle = textureList->GetHandleByIndex(index, &row);
        paletteRow = row;
    }
    if (HasPlayableAction())
        SetImage();
    SetAction("normal");

    if (HasDefinitionFlag(Def::kFlagIsConfettiAction)) {
        // A random starting point in the cycle keeps objects placed together from launching at the
        // same moment. The value is a whole number, so the later tests against exactly 0 and 1
        // work.
        confettiTimer = static_cast<float>(GetRandRange(0, 160, 0));
        confettiSpeed = 1.0f;
        confettiFollowsSequence = 0;
        confettiEffect = nullptr;
    } else if (HasDefinitionFlag(Def::kFlagDidazFirework)) {
        fireworkTimer = static_cast<float>(GetRandRange(0, 80, 0));
    }
    const int32_t already = manager != nullptr ? manager->GetObjectCount() : 0;
    player.SetEntryFrame(HasDefinitionFlag(Def::kFlagStartDelay) ? 7 * already + 3 * index : 0);
}

// More than a query: when there is nothing to play it also hides the sprite, and it reports this
// once per object, although UpdateSpecific asks at every update.
bool Object2DControl::HasPlayableAction()
{
    if (player.Playable())
        return true;
    if (!reportedNoAction) {
        reportedNoAction = true;
        std::fprintf(stderr, "back object \"%s\": no action list entries to play; the sprite is not shown\n",
                     definition != nullptr ? definition->objectName : "");
    }
    imageHandle = -1;
    flags &= ~kDrawable;
    return false;
}

// An entry without a name is a gap in the action: the sprite is hidden until a named entry comes.
// Showing a named entry raises kDrawable again, which also undoes an earlier SetDrawable(false).
void Object2DControl::SetImage()
{
    const ObjectActionEntry* entry = player.GetCurrentEntry();
    if (entry == nullptr || entry->name[0] == '\0') {
        imageHandle = -1;
        flags &= ~kDrawable;
        return;
    }
    int32_t index = 0;
    imageHandle = textureList != nullptr ? textureList->GetTextureHandle(entry->name, &index) : 0;
    imageIndex = index;
    flags |= kDrawable;
}

void Object2DControl::ShowActionImage(const ObjectActionEntry&) { SetImage(); }

void Object2DControl::PlayActionEffect(const ObjectActionEntry& entry)
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects == nullptr)
        return;
    const int32_t flip = Has(kFacingPositiveX) ? 0 : 1;
    EffectObjectBase* effect = nullptr;
    // This type stays at the world point where it was started. The other branch passes the member
    // `position` itself and attaches the effect, with its x offset mirrored to match the facing.
    if (entry.type == ObjectActionEntry::kEffect) {
        const float at[3] = {position[0] + drawOffset[0] + entry.offset[0], position[1] + drawOffset[1] + entry.offset[1],
                             position[2] + drawOffset[2] + entry.offset[2]};
        effect = PlayPointEffect(entry.name, at, flip);
    } else {
        EffectPlayRequest request;
        request.name = entry.name;
        request.position = position;   // followed
        request.offset[0] = Has(kFacingPositiveX) ? entry.offset[0] : -entry.offset[0];
        request.offset[1] = entry.offset[1];
        request.offset[2] = entry.offset[2];
        request.mirror = flip;
        request.layer = kEffectLayerAttached;
        request.player = -1;
        request.attach = 1;
        effect = effects->PlayEffect(request);
    }
    if (effect != nullptr)
        effects->SetEffectFloatParam(effect, entry.scale);
}

void Object2DControl::PlayActionSound(const ObjectActionEntry& entry)
{
    if (entry.stop != 0)
        StopSeGroup(entry.sound);
    else
        PlaySound(entry.sound);
}

// Falls back to "hit" when the definition names no action. The definition must not be null.
const char* Object2DControl::HitActionName(bool second) const
{
    const Def::NamedAction& action = second ? definition->hitAction2 : definition->hitAction1;
    return action.name[0] != '\0' ? action.name : "hit";
}

// One cycle lasts normalEffectMaxFrame + 1 updates: step 0 plays the effect and returns to the
// normal action, step 1 switches to the hit action, and the rest waits. Outside the three phases
// the timer stands still, so the cycle resumes where it stopped.
void Object2DControl::StepFirework()
{
    if (!(InSubPhase(kSubWaitRule) || InSubPhase(kSubIntroCue) || InSubPhase(kSubEntry)))
        return;
    if (fireworkTimer == 0.0f) {
        if (definition->hitEffect.present != 0)
            PlayEffectHere(definition->hitEffect.name);
        SetAction("normal");
    }
    if (fireworkTimer == 1.0f)
        SetAction(HitActionName(false));
    fireworkTimer += 1.0f;
    if (fireworkTimer > static_cast<float>(definition->normalEffectMaxFrame))
        fireworkTimer = 0.0f;
}

// Repeats a launch and a slow fall. The timer grows by confettiSpeed, so a slowed result pose
// stretches the whole cycle, and it wraps to exactly 0 to start the next launch.
void Object2DControl::StepConfetti(int32_t sub)
{
    MainGameSequenceManager* sequence = Sequence();
    if (confettiTimer == 0.0f) {
        velocity[0] = velocity[1] = velocity[2] = 0.0f;
        if (sub == kSubResultPose) {
            velocity[1] = 3.0f;
            confettiSpeed = sequence != nullptr ? sequence->GetTimeScale() : 1.0f;
            confettiFollowsSequence = 1;
        } else {
            velocity[1] = 5.0f;
            confettiSpeed = 1.0f;
            // This writes the time scale of the shared sequence, not just the speed of this
            // object.
            if (sequence != nullptr)
                sequence->SetTimeScale(1.0f);
        }
        game_EffectManager* effects = Hub()->GetEffectManager();
        if (definition->hasNormalEffect != 0 && effects != nullptr) {
            EffectPlayRequest request;
            request.name = definition->normalEffect;
            request.position = position;   // followed
            request.offset[2] = -0.05f;
            request.mirror = 1;
            request.layer = kEffectLayerAttached;
            request.player = -1;
            request.attach = 1;
            confettiEffect = effects->PlayEffect(request);
        }
    } else {
        // At speed 1 a launch of 3 loses 0.0475 per update and drops below zero after 64 updates.
        // From then on the velocity is held at -0.1, a steady fall instead of a growing one.
        position[1] += velocity[1] * confettiSpeed;
        velocity[1] = velocity[1] > 0.0f ? velocity[1] - confettiSpeed * 0.0475f : -0.1f;
    }
    if (confettiEffect != nullptr && confettiFollowsSequence == 1)
        Hub()->SetEffectParamFloat2(confettiEffect, confettiSpeed);
    confettiTimer += confettiSpeed;
    // The effect ends halfway through the cycle of 160. Clearing the pointer keeps it from being
    // stopped or adjusted again afterwards.
    if (confettiTimer > 80.0f && confettiEffect != nullptr) {
        StopEffect(confettiEffect);
        confettiEffect = nullptr;
    }
    if (confettiTimer > 160.0f)
        confettiTimer = 0.0f;
}

void Object2DControl::UpdateSpecific()
{
    // The movement of the current action, in units per second, with x turned to match the facing.
    // It comes on top of the hit movement from UpdateCommon.
    const float* move = player.GetAnimMove();
    position[0] += (Has(kFacingPositiveX) ? move[0] : -move[0]) / 60.0f;
    position[1] += move[1] / 60.0f;
    position[2] += move[2] / 60.0f;

    if (definition != nullptr) {
        const uint32_t words = definition->collisionWords;
        if (Has(kHitStarted))
            SetAction(HitActionName((words & Def::kWordCheckOffence) != 0 && Has(kHitByOffence)));
        // All bits of this word have to be set, not just one of them. It is tested at every update
        // while the hit is active, so a dash that begins inside the area still selects the second
        // action.
        if (Has(kHitActive) && (words & Def::kWordCheckOffenceInArea) == Def::kWordCheckOffenceInArea &&
            Has(kHitByOffence))
            SetAction(HitActionName(true));

        // An object with both flags is treated as confetti.
        const bool confetti = HasDefinitionFlag(Def::kFlagIsConfettiAction);
        if (!confetti && HasDefinitionFlag(Def::kFlagDidazFirework)) {
            StepFirework();
        } else if (confetti) {
            const int32_t sub = SubPhase();
            const int32_t type = GetGameType();
            if ((type == kGameTypeRun && (sub == kSubPlay || sub == kSubResultPose || sub == kSubResultHandOver)) ||
                (type == kGameTypeDidaz && (sub == kSubWaitRule || sub == kSubIntroCue || sub == kSubEntry)))
                StepConfetti(sub);
        }
    }

    if (!HasPlayableAction())
        return;
    // Off screen the player is still called, with false as its first argument. Objects with a
    // start delay are not stepped at all there, so their action waits until they are in view.
    if (IsOnScreen())
        player.Step(true, *this);
    else if (!HasDefinitionFlag(Def::kFlagStartDelay))
        player.Step(false, *this);
}

void Object2DControl::Release()
{
    // An image handle of -1 makes Draw skip the sprite. The textures belong to the resource set
    // and are not freed here.
    imageHandle = paletteHandle = paletteRow = -1;
    textureList = nullptr;
    actionLists = nullptr;
    player.SetLists(nullptr);
}

// ---- Object3DControl -------------------------------------------------------------------------

Object3DControl::~Object3DControl() = default;

// Replaces both models, releasing each old one before its pointer is overwritten. The name is
// "obj_" plus the entry of the stage's 3D name list. An index outside that list still yields a
// model object, just with no model created in it; the hit model exists only if the definition has
// an index for it.
void Object3DControl::CreateModels()
{
    int32_t group = game_3DObjectResourceManager::kNoResource;
    if (resourceManager != nullptr)
        resourceManager->FindResourceID(&group, "MainGameRes");
    gameBGManager* stage = Hub()->GetBGManager();
    const std::vector<std::string>* names = stage != nullptr ? &stage->Get3DObjectNames() : nullptr;
    auto make = [&](int32_t index) -> std::unique_ptr<game_3DObject> {
        auto model = std::make_unique<game_3DObject>();
        model->Init(&group);
        if (names != nullptr && index >= 0 && static_cast<size_t>(index) < names->size())
            model->CreateModel(resourceManager, ("obj_" + (*names)[static_cast<size_t>(index)]).c_str());
        return model;
    };
    if (normalModel)
        normalModel->Release();
    normalModel = make(definition != nullptr ? definition->resourceIndex : -1);
    if (hitModel)
        hitModel->Release();
    hitModel.reset();
    if (definition != nullptr && definition->hitResourceIndex >= 0)
        hitModel = make(definition->hitResourceIndex);
}

// The frame count changes only when the motion was found and has frames; otherwise the previous
// count stays, so the frame arithmetic keeps a usable length.
void Object3DControl::SelectMotion(const char* name)
{
    int32_t frames = 0;
    if (game_3DObject* model = GetModel(); model != nullptr && model->PlayMotion(name, &frames) && frames > 0)
        motionFrameCount = frames;
}

// Starts the hit motion from frame 0 to run once; with looping off, StepMotion holds it on its
// last frame. Nothing changes when the definition has no hit motion.
void Object3DControl::PlayHitMotion()
{
    if (definition == nullptr || definition->hitMotion.present == 0)
        return;
    SelectMotion(definition->hitMotion.name);
    motionSpeed = definition->hitMotionSpeed;
    flags &= ~kMotionLoops;
    flags |= kMotionPlaying;
    motionFrame = 0.0f;
}

// Gates are filled in player order from slot 0 with four participants and from slot 1 with fewer.
// With players 0, 1 and 3 present they get slots 1, 2 and 3, and slot 0 returns -1.
int32_t Object3DControl::FindGatePlayer() const
{
    const int32_t slot = definition->startGate % 4;
    const int32_t n = ParticipantCount();
    int32_t j = n < 3 ? 1 : 4 - n;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        if (!HasCharacter(p))
            continue;
        if (j == slot)
            return p;
        ++j;
    }
    return -1;
}

void Object3DControl::Init()
{
    // A negative startGate is an ordinary object. Otherwise the remainder by 4 is the gate's slot
    // and the quotient its kind: 6 is slot 2 of kind 1.
    const int32_t gate = definition != nullptr ? definition->startGate : -1;
    if (gate < 0) {
        CreateModels();
        motionFrame = 0.0f;
        if (definition != nullptr && definition->hasNormalMotion != 0) {
            SelectMotion(definition->normalMotion);
            flags |= kMotionPlaying | kMotionLoops;
            motionSpeed = definition->normalMotionSpeed;
            // The start is given as a fraction of the motion: 0.5 of a motion with 41 frames
            // begins at frame 20.
            motionFrame = static_cast<float>(motionFrameCount - 1) * definition->normalMotionStartPer;
        }
    } else {
        gateStarted = gateReversed = gateDone = 0;
        const int32_t slot = gate % 4;
        const int32_t kind = gate / 4;
        if (kind == 2) {
            // In this kind the slot is the player number itself. Without that character no model
            // is made.
            if (HasCharacter(slot)) {
                CreateModels();
                const int32_t n = ParticipantCount();
                int32_t number = 0;
                for (int32_t p = 0; p < slot; ++p)
                    number += GetGameState()->IsMatchPlayerPresent(p) ? 1 : 0;
                position[2] -= 1.25f * static_cast<float>(number + (n < 4 ? 1 : 0) - slot);
            }
        } else {
            CreateModels();
        }
        motionSpeed = 1.0f;
        motionFrame = 0.0f;
        // The gate rests on its first frame until StepGate starts a motion.
        flags &= ~(kMotionPlaying | kMotionLoops);
    }
    drawOffset[1] = 0.0f;
    sinkVelocity = tiltVelocity = 0.0f;
    swayCounter = 0;
}

// Drives a gate from its player's action (kind 0) or from the countdown (kind 1). Each stage has
// its own marker, so it happens once although the condition may hold for many updates; Init clears
// the markers.
void Object3DControl::StepGate(int32_t player)
{
    const int32_t kind = definition->startGate / 4;
    const bool hasHitMotion = definition->hitMotion.present != 0;
    if (kind == 0) {
        const int32_t action = GetBody(player).actionNo;
        if (action == kActionWalkToStart && gateStarted == 0) {
            gateStarted = 1;
            PlayHitMotion();
            if (definition->startGate % 4 == 0)
                PlaySound(kSoundGateOpen);
        }
        if (action == kActionStartPoseWalk && gateReversed == 0) {
            gateReversed = 1;
            if (hasHitMotion) {
                // Parks the gate on its last frame with the speed already reversed. With
                // kMotionPlaying cleared, StepMotion leaves it there until the player stands.
                motionSpeed = -definition->hitMotionSpeed;
                motionFrame = static_cast<float>(motionFrameCount - 1);
                flags &= ~(kMotionPlaying | kMotionLoops);
            }
        }
        if (gateReversed != 0 && (action == kActionStand || action == kActionStartPose) && gateDone == 0) {
            gateDone = 1;
            if (hasHitMotion) {
                motionSpeed = -definition->hitMotionSpeed;
                flags &= ~kMotionLoops;
                flags |= kMotionPlaying;
                // Runs the hit motion backwards from its end to frame 0, where StepMotion stops
                // it.
                motionFrame = static_cast<float>(motionFrameCount - 1);
            }
            PlaySound(kSoundGateOpen);
        }
    } else if (kind == 1) {
        const MainGameSequenceManager* sequence = Sequence();
        // The start moment: the countdown's last frames.
        if (gateDone == 0 && sequence != nullptr && sequence->CheckPhase(kSubCountdown, -1) &&
            sequence->GetState() != nullptr && sequence->GetState()->countdown <= 8) {
            gateDone = 1;
            PlayHitMotion();
            if (definition->startGate % 4 == 0)
                PlaySound(kSoundGateClose);
        }
    }
}

// Lets a floating object sink and tilt under the characters on it. New velocities are chosen every
// 13 updates and aim at 1.6 times the remaining gap, so the object overshoots by 0.6 of it and
// then swings back, each swing smaller than the last.
void Object3DControl::StepPlatform()
{
    int32_t n = 0;
    float sum = 0.0f;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        const BackObjectBody body = GetBody(p);
        if (!body.present)
            continue;
        if (HitTest(body.position, body.size)) {
            ++n;
            sum += body.position[0] - position[0];
            if (platformContact[p] == 0)
                platformContact[p] = 1;
        } else {
            platformContact[p] = 0;
        }
    }
    // With nobody on the object the mean is 0, so it returns to level.
    const float mean = n > 0 ? sum / static_cast<float>(n) : sum;
    if (swayCounter < 12) {
        ++swayCounter;
    } else {
        swayCounter = 0;
        // One character gives -0.1, two or more are limited to -0.15. Starting level with one
        // character, the offset reaches -0.16 after 13 updates and comes back to -0.064 after the
        // next 13.
        const float sink = std::min(0.0f, std::max(-0.15f, -0.1f * static_cast<float>(n)));
        sinkVelocity = (sink - drawOffset[1]) * 1.6f;
        const float width = definition->boxSize[0];
        // The tilt is 20/width degrees in radians, scaled by how far the mean is from the middle.
        // For width 4 and a mean of 1 that is 5 degrees times -0.5, so -2.5 degrees. A width of 0
        // gives no tilt.
        const float edge = width != 0.0f ? ((20.0f / width) * 2.0f * std::numbers::pi_v<float> / 360.0f) * (-mean / (width / 2.0f)) : 0.0f;
        tiltVelocity = (edge - rotation[2]) * 1.6f;
    }
    drawOffset[1] += sinkVelocity / 13.0f;
    rotation[2] += tiltVelocity / 13.0f;
}

// A looping motion carries the surplus over: with 10 frames, 9.8 + 0.4 becomes 0.2. One that does
// not loop stays on frame 9, or on frame 0 when played backwards.
void Object3DControl::StepMotion()
{
    if (!Has(kMotionPlaying))
        return;
    const float count = static_cast<float>(motionFrameCount);
    motionFrame += motionSpeed;
    if (motionSpeed > 0.0f) {
        if (motionFrame >= count)
            motionFrame = Has(kMotionLoops) ? motionFrame - count : count - 1.0f;
    } else if (motionFrame < 0.0f) {
        motionFrame = Has(kMotionLoops) ? motionFrame + count : 0.0f;
    }
}

void Object3DControl::UpdateSpecific()
{
    if (GetModel() == nullptr || definition == nullptr)
        return;
    const std::vector<int32_t>& points = definition->hitMotionResetPoints;
    if (Has(kHitStarted)) {
        // Stays on the normal model when the definition has no hit model or none was made.
        Set(kUseHitModel, definition->hitResourceIndex >= 0 && hitModel != nullptr);
        // With reset points the hit motion is only noted as pending, so the running motion is not
        // cut off at an arbitrary frame. Without them it starts at once.
        if (points.empty())
            PlayHitMotion();
        else
            flags |= kHitMotionPending;
    }
    if (CollisionKind() != Def::kCollisionNone && !points.empty()) {
        if (!Has(kHitActive)) {
            if (motionFrame >= static_cast<float>(motionFrameCount - 1))
                flags &= ~kMotionPlaying;
        } else if (Has(kHitMotionPending)) {
            // A motion that is not playing needs no waiting, so the pending one starts straight
            // away.
            bool now = !Has(kMotionPlaying);
            for (int32_t p : points)
                now = now || motionFrame - static_cast<float>(p) < 0.05f;
            if (now) {
                PlayHitMotion();
                flags &= ~kHitMotionPending;
            }
        }
    }
    if (definition->startGate >= 0) {
        const int32_t player = FindGatePlayer();
        // A gate with no player assigned stops here, so its motion does not advance either.
        if (player < 0)
            return;
        StepGate(player);
    }
    if (CollisionKind() != Def::kCollisionNone && HasDefinitionFlag(Def::kFlagFloatWater))
        StepPlatform();
    // Only the motion pauses off screen; the hit, gate and platform steps above have already run.
    if (IsOnScreen())
        StepMotion();
}

void Object3DControl::Release()
{
    if (normalModel)
        normalModel->Release();
    if (hitModel)
        hitModel->Release();
    normalModel.reset();
    hitModel.reset();
}

// ---- game_BackObject -------------------------------------------------------------------------

game_BackObject::game_BackObject(const Placement& placement, game_3DObjectResourceManager* resources)
    : m_placement(placement)
{
    // The control's class and the kIs3D flag set by Setup come from the same field. Get2DControl
    // and Get3DControl cast by that flag, so it must not change afterwards.
    if (placement.is3D != 0) {
        auto control = std::make_shared<Object3DControl>();
        control->resourceManager = resources;
        m_control = control;
    } else {
        m_control = std::make_shared<Object2DControl>();
    }
    m_control->object = this;
    m_control->Setup(placement.is3D, placement.definition, placement.position, placement.rotation, placement.scale);
    // Added after Setup, which would have overwritten them.
    m_control->flags |= placement.flags;
}

game_BackObject::~game_BackObject() = default;

// Returns a plain owning pointer; the caller has to delete the object. Start is a separate call,
// because the manager and id are set in between.
game_BackObject* game_BackObject::Create(const Placement& placement, game_3DObjectResourceManager* resources)
{
    return new game_BackObject(placement, resources);
}

void game_BackObject::Start() { m_control->Start(); }

void game_BackObject::Update()
{
    // While the focus is active such an object freezes completely: hits, timers, movement and
    // effects all wait.
    if (m_control->HasDefinitionFlag(Def::kFlagInterlockWorldStop) && Hub()->IsFocusActive())
        return;
    m_control->UpdateCommon();
}

void game_BackObject::Release()
{
    m_control->Release();
    // Finds the shadow by the id it was made with, so this has to run while the object still has
    // that id.
    if (m_control->HasDefinitionFlag(Def::kFlagUseShadow)) {
        if (game_EventManager* events = Hub()->GetEventManager())
            events->DeleteEventItem(m_control->id, kEventItemShadow);
    }
}

// Returns whether something was handed over for drawing. Everything is drawn at the position plus
// the draw offset, and the requests point to local arrays that live until this call returns.
bool game_BackObject::Draw(game_MainCameraManager* camera)
{
    ObjectCommonControl& c = *m_control;
    if (!c.Has(ObjectCommonControl::kDrawable) || !c.IsOnScreen())
        return false;
    game_CharacterSpriteRenderer* renderer = Hub()->GetSpriteRenderer();
    const float p[3] = {c.position[0] + c.drawOffset[0], c.position[1] + c.drawOffset[1],
                        c.position[2] + c.drawOffset[2]};
    // Alpha is limited to 0..1 before the conversion, which keeps it from spilling out of the top
    // byte; 0.5 becomes 127.
    const uint32_t a = static_cast<uint32_t>(std::min(std::max(c.alpha, 0.0f), 1.0f) * 255.0f);
    uint32_t colour = (a << 24) | 0xFFFFFFu;
    if (Object3DControl* model = Get3DControl()) {
        game_3DObject* current = model->GetModel();
        if (current == nullptr || current->GetOwner() != 0)
            return false;
        int32_t layer = -1;
        if (c.HasDefinitionFlag(Def::kFlagDrawFront3D))
            layer = p[2] > 0.0f ? 38 : 55;
        // Tested after kFlagDrawFront3D, so this layer wins when both flags are set.
        if (c.HasDefinitionFlag(Def::kFlagDrawFront3DM))
            layer = 23;
        // Here the pulse changes brightness instead of transparency: alpha 0.8 gives 204 in each
        // colour channel at full opacity.
        if (c.HasDefinitionFlag(Def::kFlagPerfectLine))
            colour = 0xFF000000u | (a << 16) | (a << 8) | a;
        if (renderer == nullptr)
            return false;
        InGameModelDraw request;
        request.position = p;
        request.rotation = c.rotation;
        request.scale = c.scale;
        request.model = current;
        request.frame = model->motionFrame;
        request.frameCount = model->motionFrameCount;
        request.camera = camera;
        request.colour = colour;
        request.layer = layer;
        renderer->DrawModel(request);
        return true;
    }
    Object2DControl& sprite = *Get2DControl();
    if (sprite.imageHandle == -1)
        return false;
    const int32_t layer =
        p[2] > 3.125f || c.HasDefinitionFlag(Def::kFlagDrawCharacterBack2D) ? 37 : 46;
    InGameSpriteDraw request;
    request.position = p;
    request.camera = camera;
    request.scale = c.scale;
    request.rotation = c.rotation;
    request.facingPositiveX = c.Has(ObjectCommonControl::kFacingPositiveX);
    request.layer = layer;
    // The scene's own texture of the entry's image, drawn without a palette.
    auto drawEtc = [&](uint32_t etcColour, int32_t etcLayer) {
        const ObjectActionEntry* entry = sprite.player.GetCurrentEntry();
        int32_t handle = 0, image = 0;
        if (entry == nullptr || !GAME_CETCManager::GetInstance().FindTexture(entry->name, &handle, &image, nullptr, nullptr))
            return false;
        // Works on a copy, so the sprite's own request keeps its image and colour for the draw
        // that follows.
        InGameSpriteDraw etc = request;
        etc.imageHandle = handle;
        etc.imageIndex = image;
        etc.paletteHandle = -1;
        etc.colour = etcColour;
        etc.layer = etcLayer;
        if (renderer != nullptr)
            renderer->DrawSpriteImage(etc);
        return true;
    };
    if (c.HasDefinitionFlag(Def::kFlagUseETCPNG))
        return drawEtc(colour, 47);
    request.paletteRow = sprite.paletteRow;
    request.textures = sprite.textureList;
    request.imageHandle = sprite.imageHandle;
    request.imageIndex = sprite.imageIndex;
    request.paletteHandle = sprite.paletteHandle;
    request.colour = colour;
    if (c.HasDefinitionFlag(Def::kFlagUseETCPNGCheckCam)) {
        float eye[3] = {};
        const game_MainCameraManager* main = Hub()->GetMainCameraManager();
        if (main != nullptr)
            main->GetAvatarCameraPosition(eye);
        // Blends from the sprite to the scene's texture as the camera comes near. With k = 0.81
        // the texture is drawn at 0.19 and the sprite over it at 0.81, both times the object's
        // alpha. From 0.9 up only the sprite is drawn, and at 0.1 or less only the texture.
        const float k = c.GetCameraFade(eye[2]);
        const auto faded = [&](float f) {
            return (static_cast<uint32_t>(std::min(std::max(c.alpha * f, 0.0f), 1.0f) * 255.0f) << 24) | 0xFFFFFFu;
        };
        if (k < 0.9f)
            drawEtc(faded(1.0f - k), layer);
        if (k <= 0.1f)
            return true;
        request.colour = faded(k);
    }
    if (renderer == nullptr)
        return false;
    if (c.HasDefinitionFlag(Def::kFlagDrawLRCharacter))
        renderer->DrawSpriteFromList(request);
    else
        renderer->DrawSpriteImage(request);
    return true;
}

bool game_BackObject::IsDeleteRequested() const { return m_control->Has(ObjectCommonControl::kDeleteRequested); }
bool game_BackObject::HitTest(const float point[3], const float size[3]) const { return m_control->HitTest(point, size); }

game_3DObject* game_BackObject::GetModel() const
{
    const Object3DControl* model = Get3DControl();
    return model != nullptr ? model->GetModel() : nullptr;
}

// The result lies in a buffer of this object that the next call overwrites, so copy it if it must
// last.
const float* game_BackObject::GetDrawPosition() const
{
    for (int k = 0; k < 3; ++k)
        m_drawn[k] = m_control->position[k] + m_control->drawOffset[k];
    return m_drawn;
}

float game_BackObject::GetRotationZ() const { return m_control->rotation[2]; }
int32_t game_BackObject::GetId() const { return m_control->id; }
void game_BackObject::SetId(int32_t id) { m_control->id = id; }
const BackObjectDefinition* game_BackObject::GetDefinition() const { return m_control->definition; }
bool game_BackObject::HasDefinitionFlag(uint32_t mask) const { return m_control->HasDefinitionFlag(mask); }
void game_BackObject::SetManager(game_BackObjectManager* manager) { m_control->manager = manager; }
// This pointer and the two below lead to the live values: writing through them moves the object at
// once, and its hit area with it.
float* game_BackObject::GetPosition() { return m_control->position; }
float* game_BackObject::GetRotation() { return m_control->rotation; }
float* game_BackObject::GetScale() { return m_control->scale; }

// Mirrors the point across the plane at the object's drawn z: with the plane at 2, a z of 5
// becomes -1. The tilt is applied afterwards, to the mirrored point.
void game_BackObject::GetMirrorPosition(const float point[3], float out[3]) const
{
    out[0] = point[0];
    out[1] = point[1];
    out[2] = 2.0f * (m_control->position[2] + m_control->drawOffset[2]) - point[2];
    // Tilted as every world draw of the race's side view is.
    ApplySideViewTilt(out);
}

float game_BackObject::GetAlpha() const { return m_control->alpha; }
bool game_BackObject::IsFacingPositiveX() const { return m_control->Has(ObjectCommonControl::kFacingPositiveX); }
void game_BackObject::SetFacing(bool positiveX) { m_control->Set(ObjectCommonControl::kFacingPositiveX, positiveX); }
bool game_BackObject::IsDrawable() const { return m_control->Has(ObjectCommonControl::kDrawable); }
void game_BackObject::SetDrawable(bool on) { m_control->Set(ObjectCommonControl::kDrawable, on); }
bool game_BackObject::Is2D() const { return !m_control->Has(ObjectCommonControl::kIs3D); }
bool game_BackObject::HasModel() const { return GetModel() != nullptr; }
// Only marks the object; IsDeleteRequested reports it. Start clears the mark again.
void game_BackObject::RequestDelete() { m_control->flags |= ObjectCommonControl::kDeleteRequested; }
// Sets the value a zero delay would give, so the next update's count reaches 0 and starts the hit
// without a touch. Neither the touch lock nor the definition's delay is consulted.
void game_BackObject::TriggerHit() { m_control->hitCountdown = 1; }
bool game_BackObject::IsOnScreen() const { return m_control->IsOnScreen(); }

// Models have no action lists, so the call does nothing for them. The getters below likewise
// return -1, 0 or null when asked for the other kind.
void game_BackObject::SetAction(const char* name)
{
    if (Object2DControl* sprite = Get2DControl())
        sprite->SetAction(name);
}

int32_t game_BackObject::GetActionId() const
{
    const Object2DControl* sprite = Get2DControl();
    return sprite != nullptr ? sprite->player.GetActionId() : -1;
}

const ObjectActionEntry* game_BackObject::GetCurrentEntry() const
{
    const Object2DControl* sprite = Get2DControl();
    return sprite != nullptr ? sprite->player.GetCurrentEntry() : nullptr;
}

float game_BackObject::GetMotionFrame() const
{
    const Object3DControl* model = Get3DControl();
    return model != nullptr ? model->motionFrame : 0.0f;
}

int32_t game_BackObject::GetMotionFrameCount() const
{
    const Object3DControl* model = Get3DControl();
    return model != nullptr ? model->motionFrameCount : 0;
}

int32_t game_BackObject::GetImageHandle() const
{
    const Object2DControl* sprite = Get2DControl();
    return sprite != nullptr ? sprite->imageHandle : -1;
}

int32_t game_BackObject::GetPaletteHandle() const
{
    const Object2DControl* sprite = Get2DControl();
    return sprite != nullptr ? sprite->paletteHandle : -1;
}

int32_t game_BackObject::GetPaletteRow() const
{
    const Object2DControl* sprite = Get2DControl();
    return sprite != nullptr ? sprite->paletteRow : -1;
}

TextureHandleList* game_BackObject::GetTextureList() const
{
    const Object2DControl* sprite = Get2DControl();
    return sprite != nullptr ? sprite->textureList : nullptr;
}

// Null for a model, so callers can use the result as the test of the kind.
Object2DControl* game_BackObject::Get2DControl() const
{
    return m_control->Has(ObjectCommonControl::kIs3D) ? nullptr : static_cast<Object2DControl*>(m_control.get());
}

Object3DControl* game_BackObject::Get3DControl() const
{
    return m_control->Has(ObjectCommonControl::kIs3D) ? static_cast<Object3DControl*>(m_control.get()) : nullptr;
}
