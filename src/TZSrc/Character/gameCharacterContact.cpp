// What a character does when the collision manager moves it against the stage: landings,
// soft and speed floors, slow floors, the two sounding surfaces, walls and side contacts, the
// basketball zones, and the touches of stage objects (hurdles, cones, stones, survival-run
// pickups and hazards); the stamina pool with its bookkeeping; the race's stumbles.
#include <algorithm>
#include <cstdint>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Survival/SurvivalHudServices.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

using namespace chara_kit;

namespace {

// The result cue a touch of stage object kind 44 asks for in the survival run.
constexpr int32_t kKind44ResultCue = 82;

// The survival run counts as a race here, so branches testing this cover both modes; rules for
// only one of them compare GetGameType() directly.
bool IsRace() { return GetGameType() == kGameTypeRun || GetGameType() == kGameTypeKivtan; }

// Plain-function form of SetStaminaTracked, because the step table holds a function pointer that
// takes the character as an argument.
void InstalledSetStamina(gameCharacter& character, int32_t value) { character.GetLogic()->SetStaminaTracked(value); }

// The stamina lost to a wall or a stumble, with its cool-down.
void SpendStamina(CharacterLogic& logic, CharacterWork& work, int32_t amount)
{
    // The cool-down below starts whatever SetStamina makes of the loss, so a hit that costs
    // nothing under a protecting buff still delays recovery.
    logic.SetStamina(work.stamina - amount);
    // The flag 0 keeps SetStaminaCooldown from swapping in basketball's empty-stamina cool-down;
    // the frames passed here are stored as they are.
    logic.data->SetStaminaCooldown(logic.data->GetParams()->useStaminaCoolFrame, 0);
}

// Plays the surface's sound when the character comes onto it from another surface.
void SurfaceSound(CharacterLogic& logic, int32_t kind, int32_t sound)
{
    // Contacts repeat while the character stays on a surface, so only a change of kind sounds.
    // OnLandSoft writes the same field with kind 1, so going from 3 to 1 and back to 3 plays both
    // sounds again.
    if (logic.surfaceSoundKind == kind)
        return;
    logic.surfaceSoundKind = kind;
    Se(sound);
}

}  // namespace

// Puts the tracked setter into the step table, so code that knows only CharacterSteps reaches the
// bookkeeping in SetStaminaTracked.
void InstallContactSteps(CharacterSteps& steps) { steps.setStamina = InstalledSetStamina; }

// ---- Stamina -------------------------------------------------------------------------------

void CharacterLogic::SetStaminaTracked(int32_t value)
{
    // Stores a new stamina value and reports what the change means: an event bit on reaching
    // empty, and a result entry for the amount lost.
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t old = work->stamina;
    // These two buffs block losses only. A value equal to or above the old one passes, so recovery
    // goes on while they last.
    if ((data->HasBuff(kBuffStaminaDrink) || data->HasBuff(kBuffRainbowTint)) && value < old)
        return;
    // The pool grows with the raw stamina parameter, not the effective one: a parameter of 80
    // gives 30000 + 80000 = 110000.
    const int32_t max = 30000 + 1000 * static_cast<int32_t>(data->GetParams()->stamina);
    const int32_t now = std::clamp(value, 0, std::max(max, 0));
    work->stamina = now;
    // Fires only on the step from above zero to zero. Further losses at zero find old == 0 and do
    // not report it again.
    if (old > 0 && now == 0) {
        if (PlayerHitHistory* history = GetPlayerHitHistory())
            history->SetEventBit(static_cast<int32_t>(playerIndex), 1);
        Live(*this, 5000);
    }
    // Counts what was really lost after clamping: a cost of 10000 with 6000 left records 6000.
    if (now < old)
        AddResult(5, playerIndex, old - now);
}

void gameCharacter::SetStamina(int32_t value) { logic->SetStamina(value); }

// ---- Contact points ----------------------------------------------------------------------------

void CharacterLogic::MoveTo(const float point[3])
{
    // Changes the position alone. Speeds, action and status stay, so each contact handler decides
    // on those itself.
    if (CharacterWork* work = Work())
        work->position = CharacterVec3{point[0], point[1], point[2]};
}

void gameCharacter::SnapTo(const float p[3]) { logic->MoveTo(p); }

void gameCharacter::AddContactFlags(uint32_t flags) { logic->contactFlags |= flags; }

void gameCharacter::StopVerticalMotion()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // The two launcher actions keep their vertical speed through contacts, or the launch would end
    // at the surface it starts from.
    const uint16_t a = work->action;
    if (a == kActionLauncher || a == kActionLauncherRise)
        return;
    // Rising actions are spared only on their first frame (actionTimer 0) or, in a race, under
    // kStatusRunSpecial. Later in the same action a contact does stop the motion.
    const bool held = (IsRace() && (work->status & kStatusRunSpecial)) || work->actionTimer == 0;
    if (held) {
        // The actions that carry the character through the air. Without this exemption, a jump
        // begun while the feet still touch the floor would lose its speed at once.
        const bool rising = InRange(a, kActionJump, kActionJumpFall) || InRange(a, kActionSpring, kActionSpringFall) || InRange(a, kActionCannonRise, kActionLauncherFall) || InRange(a, kActionItemThrowAir, kActionItemUseAirEnd) ||
                            InRange(a, kActionSpinDown, kActionSpinBounce) || a == kActionFloat || a == kActionMonsterJumpHigh || a == kActionMonsterAirDash || a == kActionJumpHolding;
        if (rising)
            return;
    }
    // Vertical motion is held in two fields, and both have to be zeroed; leaving either would let
    // the character go on moving up or down.
    work->verticalSpeed = 0.0f;
    work->velocity.y = 0.0f;
}

void gameCharacter::OnLedgeSlip(const float p[3], const float* normal)
{
    (void)normal;
    // Matters only to a grounded character with kBuffRunPace; for others the slip is ignored and
    // the position is left alone.
    CharacterWork* work = GetWork();
    if (work == nullptr || !HasBuff(kBuffRunPace) || (work->status & kStatusAirborne))
        return;
    // With more than 30 frames left the buff is given up and the position stays. In the last 30
    // frames the buff is kept and the character is moved to the contact point instead.
    if (GetBuffFramesLeft(6) > 30)
        logic->RemoveBuff(kBuffRunPace);
    else
        logic->MoveTo(p);
}

void gameCharacter::OnLand(const float p[3])
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    CharacterLogic& lg = *logic;
    // Scratch slot 0 carries a speed; it is capped on landing and never raised, so a slower value
    // passes through unchanged.
    const float limit = ScaleRunSpeed(0.132f);
    if (ScratchFloat(*work, 0) > limit)
        SetScratchFloat(*work, 0, limit);
    // Read before the calls below, since landing may change the status this is taken from.
    const bool fromAir = (work->status & kStatusAirborne) != 0;
    lg.MoveTo(p);
    gameItem* held = nullptr;
    // In basketball the held ball is taken from the sequence manager; in other cases the item is
    // looked up through heldItemHandle. The item is told of the landing before the character's own
    // action changes.
    if (GetGameType() == kGameTypeBasket && (work->status & kStatusHolding)) {
        if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
            held = sequence->GetBasketBall();
    } else {
        held = FindItem(work->heldItemHandle);
    }
    if (held != nullptr)
        held->OnHolderLanded();
    // A character coming down from the air lands (its landing action); one that stands
    // only keeps its feet on the ground.
    if (fromAir)
        lg.Land();
    // Comes after Land so that it judges the landing action. Called earlier it would see the jump
    // action and might spare its vertical speed.
    StopVerticalMotion();
    work->status |= kStatusGrounded;
    // Ordinary ground has none of the three surface marks, so those left by an earlier floor are
    // dropped here.
    work->status &= ~(kStatusContactDirt | kStatusContactWater | kStatusContactGrass);
    work->groundedFrame = 1;
    if (game_EventManager* events = Hub()->GetEventManager()) {
        const int32_t player = static_cast<int32_t>(lg.playerIndex);
        // The survival run has its own shadow item, so the lookup must use the matching kind; a
        // shadow that is not found is skipped.
        const bool survival = GetGameType() == kGameTypeKivtan;
        if (game_EventBase* shadow = events->FindEventItem(survival ? kEventItemKivtanShadow : kEventItemCharacterShadow, player))
            shadow->SetHeightOffset(p[1] - work->position.y - shadow->GetBaseHeight());
        // The plain shadow gets a small extra height, 0.005 in kGameTypeRedorore and 0.05 in the
        // other modes.
        if (game_EventBase* plain = events->FindEventItem(kEventItemShadow, player))
            plain->SetHeightOffset(p[1] - work->position.y + (GetGameType() == kGameTypeRedorore ? 0.005f : 0.05f));
    }
}

void gameCharacter::OnLandSoft(const float p[3])
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    CharacterLogic& lg = *logic;
    // The reward needs a fresh contact: statusAtStart must lack the dirt mark, so staying on the
    // floor does not grant it again. It also needs an air hop with a guard dash and a press count
    // of at most 5; 6 is too late.
    if (!(lg.statusAtStart & kStatusContactDirt) && (work->status & kStatusAirHop) &&
        (work->status & kStatusGuardDash) && work->guardPressCount <= 5) {
        lg.AddBuff(kBuffDashBoost, 30, 0, 0, 0);
        lg.ShowJustTiming(1, 0);
        Se(34);
    }
    lg.MoveTo(p);
    work->status |= kStatusContactDirt | kStatusGrounded;
    work->groundedFrame = 1;
    const int32_t stage = GetGameState()->stageNo;
    // Same change-of-surface rule as SurfaceSound, written out because the sound depends on the
    // stage: 16 on stages 3 and 9, 15 on the others.
    if (lg.surfaceSoundKind != 1) {
        lg.surfaceSoundKind = 1;
        Se(stage == 3 || stage == 9 ? 16 : 15);
    }
}

void gameCharacter::OnSpeedFloor(const float p[3])
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    CharacterLogic& lg = *logic;
    const int32_t type = GetGameType();
    lg.MoveTo(p);
    work->status |= kStatusGrounded;
    // One held input out of these six is enough to start the run; with none held the current
    // action goes on.
    for (uint32_t n : {0u, 1u, 2u, 10u, 11u, 12u}) {
        if (lg.IsInputHeld(n) != 0) {
            SetAction(kActionRun104);
            break;
        }
    }
    // Added on each contact, before the first-contact test below, so the boost is renewed for as
    // long as the character is on the floor.
    lg.AddBuff(kBuffSpeedFloor, lg.data->GetParams()->axelFloarTimeFrame, 0, 0, 0);
    // The sound, flash and smoke are guarded by kStatusOnSpeedFloor in a race, while basketball
    // plays them on each contact.
    if ((IsRace() && !(work->status & kStatusOnSpeedFloor)) || type == kGameTypeBasket) {
        Se(11);
        if (game_EffectManager* effects = Hub()->GetEffectManager()) {
            const float screen[3] = {0.0f, 0.0f, -0.15f};
            EffectPlayRequest request;
            request.name = "maxspeed";
            request.position = screen;
            request.layer = 5;
            request.player = static_cast<int32_t>(lg.playerIndex);
            effects->PlayEffect(request);
        }
        EffectAt smoke;
        smoke.name = "runsmoke1";
        // The smoke is placed on the side away from the facing direction: x offset -1 when facing
        // right, +1 when facing left.
        smoke.dx = FacesRight(*work) ? -1.0f : 1.0f;
        smoke.dz = -0.15f;
        smoke.mirror = FacesRight(*work) ? 0 : 1;
        Play(*work, smoke);
        Voice(lg, "113");
    }
    // Set after the test above, which has to see the state before this contact. Only kGameTypeRun
    // sets it here: the same bit opens the basketball zones and hides the defeat mark in
    // OnKivtanHazard.
    if (type == kGameTypeRun)
        work->status |= kStatusOnSpeedFloor;
    lg.AddBuff(kBuffAfterimage, 45, 17, 255, 0);
    work->groundedFrame = 1;
    Live(lg, 5150);
}

void gameCharacter::OnSlowFloor(const float p[3])
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // Taken before AddBuff, which would make the answer true on the first contact as well. The
    // voice and the live call then come once, and again only after the buff has gone.
    const bool had = HasBuff(kBuffStaminaPickup);
    logic->MoveTo(p);
    logic->AddBuff(kBuffStaminaPickup, 60, 0, 0, 0);
    work->status |= kStatusGrounded;
    work->groundedFrame = 1;
    if (!had) {
        Voice(*logic, "138");
        Live(*logic, 5160);
    }
}

void gameCharacter::OnLandSurface3(const float p[3])
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    logic->MoveTo(p);
    work->status |= kStatusContactWater | kStatusGrounded;
    work->groundedFrame = 1;
    // Kind 3 with sound 17; the kind only has to differ from the 1 and 4 of the other two surfaces
    // for the change to be noticed.
    SurfaceSound(*logic, 3, 17);
}

void gameCharacter::OnLandSurface4(const float p[3])
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    logic->MoveTo(p);
    work->status |= kStatusContactGrass | kStatusGrounded;
    work->groundedFrame = 1;
    // Shares sound 15 with OnLandSoft, but its own kind 4 makes a step from one surface to the
    // other audible.
    SurfaceSound(*logic, 4, 15);
}

void gameCharacter::SetBasketZoneOuter()
{
    // The outer zone sets the inner bit too, so a test for the inner bit holds in both zones.
    // Neither zone is entered without kStatusOnSpeedFloor.
    if (IsStatus(kStatusOnSpeedFloor))
        SetStatus(kStatusOuterZone | kStatusInnerZone);
}

void gameCharacter::SetBasketZoneInner()
{
    if (IsStatus(kStatusOnSpeedFloor))
        SetStatus(kStatusInnerZone);
}

// Leaves the inner bit standing: a character that leaves the outer zone still counts as inside the
// inner one until ClearBasketZones.
void gameCharacter::ClearBasketZoneOuter() { ClearStatus(kStatusOuterZone); }
void gameCharacter::ClearBasketZones() { ClearStatus(kStatusOuterZone | kStatusInnerZone); }

void gameCharacter::OnSideContact(const float p[3], const float* normal)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    logic->MoveTo(p);
    const uint16_t a = work->action;
    // Only running, jumping and similar moving actions react to a side contact. In other actions
    // the character is placed at the contact point and nothing more.
    const bool moving = a == kActionRun || a == kActionRun104 || a == kActionRun105 || a == kActionAttackDash || a == kActionCatchUpFlight || InRange(a, kActionJumpStart, kActionLanding) || InRange(a, kActionHardLanding, kActionSpringFall) ||
                        a == kActionCannonRise || a == kActionCannonFall || InRange(a, kActionSplash, kActionFloat) || a == kActionMonsterJump || InRange(a, kActionMonsterJumpHigh, kActionMonsterAirDash);
    if (!moving || normal == nullptr)
        return;
    // Under kBuffRunPace a side contact first costs a 32-frame debuff. While the refresh count is
    // below 4 the lane is kept; from 4 on the buff is lost and the lane change follows.
    if (HasBuff(kBuffRunPace)) {
        logic->AddDebuff(kDebuffHit19, 32, 0, 0);
        if (GetBuffRefreshCount(6) < 4)
            return;
        logic->RemoveBuff(kBuffRunPace);
    }
    // The sign of the normal's z picks the side. A normal with z of exactly 0 asks for neither
    // direction.
    logic->LaneChange(normal[2] > 0.0f, normal[2] < 0.0f, false);
}

void gameCharacter::OnWallContact(const float p[3], float height)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    CharacterLogic& lg = *logic;
    const int32_t type = GetGameType();
    // Saved before MoveTo because some branches below refuse the contact and put the character
    // back where it was.
    const CharacterVec3 remembered = work->position;
    lg.MoveTo(p);
    if (type == kGameTypeBasket)
        return;
    const uint16_t a = work->action;
    const bool jumping = InRange(a, kActionJump, kActionJumpFall) || a == kActionMonsterJumpHigh || a == kActionMonsterAirDash || a == kActionJumpHolding;
    // A character in the air may climb straight over if the top is near; if not, it goes on to the
    // checks for an ordinary wall.
    if (InRange(a, kActionJump, kActionJumpFall) || a == kActionItemChargeAir || InRange(a, kActionItemThrowAir, kActionItemUseAirEnd) || jumping || a == kActionHardLanding) {
        if (HasBuff(kBuffRunPace))
            return;
        // Measured from the position after MoveTo. With the top at 2.0, a character at 1.2 is 0.8
        // below and climbs over; one at 0.5 is 1.5 below and does not.
        const float rise = height - work->position.y;
        if (rise >= 0.0f && rise <= 1.2f) {
            // Slot 0 keeps the forward speed, held between 0.05 and 0.15, and slot 1 below keeps
            // the height of the top, both stored together with the climb-over action.
            SetScratchFloat(*work, 0, std::clamp(work->speed, 0.05f, 0.15f));
            SetAction(kActionClimbOverJump);
            SpendStamina(lg, *work, 10000);
            StopVerticalMotion();
            SetScratchFloat(*work, 1, height);
            return;
        }
    }
    if (HasDebuff(kDebuffOutOfPlay)) {
        // An out-of-play character does not climb: each contact lifts it by 0.1, so repeated
        // contacts carry it up the wall at no stamina cost.
        work->position.y += 0.1f;
        return;
    }
    // Skill and monster actions are not interrupted by a wall. The spring also takes back the move
    // to the contact point, so the wall does not shift it.
    if (InRange(work->action, kActionSkill, kActionMonsterLanding) || work->action == kActionSpring) {
        if (work->action == kActionSpring)
            work->position = remembered;
        return;
    }
    if (HasBuff(kBuffRunPace)) {
        if (work->status & kStatusAirborne)
            return;
        // In the buff's last 30 frames the wall does not end it: the character goes back to its
        // old place, though kGameTypeRun keeps the new x. With more frames left the buff is
        // dropped and the climb below starts.
        if (GetBuffFramesLeft(6) <= 30) {
            const float x = work->position.x;
            work->position = remembered;
            if (type == kGameTypeRun)
                work->position.x = x;
            return;
        }
        lg.RemoveBuff(kBuffRunPace);
    }
    // Stamina and speed are charged only when the climb starts. Contacts during a climb skip this
    // block and just refresh the height below.
    if (!InRange(work->action, kActionClimbStart, kActionClimbEndFast)) {
        if ((work->status & kStatusGuardDash) || HasDebuff(kDebuffOutOfPlay)) {
            SetAction(kActionClimbStart);
            // The guarded start keeps the speed within 0.05 to 0.15 and also makes it the base for
            // the top speed, at a third of the stamina cost of the unguarded one.
            const float s = std::clamp(work->speed, 0.05f, 0.15f);
            work->speed = s;
            lg.data->SetTopSpeed(s);
            if (!HasDebuff(kDebuffOutOfPlay))
                SpendStamina(lg, *work, 10000);
            // A press count of 1 to 5 is the well-timed case and earns a 60-frame boost; 0 or 6
            // and more gets the plain climb sound.
            if (work->guardPressCount >= 1 && work->guardPressCount <= 5) {
                lg.AddBuff(kBuffDashBoost, 60, 0, 0, 0);
                lg.ShowJustTiming(1, 1);
                Se(34);
            } else {
                Se(32);
            }
        } else {
            SetAction(kActionClimbStartFast);
            // An unguarded climb keeps 85 percent of the speed, and the bounds are 85 percent of
            // the guarded ones. A speed of 0.1 becomes 0.085, while 0.2 gives 0.17 and is cut to
            // 0.1275.
            const float s = std::clamp(0.85f * work->speed, 0.0425f, 0.1275f);
            work->speed = s;
            lg.data->SetTopSpeed(s);
            SpendStamina(lg, *work, 30000);
        }
        StopVerticalMotion();
    }
    SetScratchFloat(*work, 1, height);
}

// ---- Stage objects -----------------------------------------------------------------------------

bool gameCharacter::OnStageObjectTouch(uint32_t kind)
{
    // Applies one stage object's effect by its kind and answers whether the touch was consumed.
    // Kinds without a case change nothing but the history bit and the last tracked value at the
    // end.
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return false;
    CharacterLogic& lg = *logic;
    const int32_t type = GetGameType();
    bool consumed = false;
    switch (kind) {
    case 1: {
        const bool hopping = (work->status & kStatusAirHop) != 0;
        work->status |= kStatusInvincible | kStatusWalking;
        if (IsRace())
            work->status |= kStatusRunSpecial;
        // A character already in one of these landing actions is sent back to falling and loses
        // its afterimage and air attack; an air hop is left to finish.
        if (!hopping && (work->action == kActionLanding136 || work->action == kActionHardLanding || work->action == kActionHardLanding213)) {
            SetAction(kActionJumpFall);
            lg.RemoveBuff(kBuffAfterimage);
            work->status &= ~kStatusAirAttack;
        }
        break;
    }
    case 2:
        Trip(0);
        consumed = true;
        break;
    case 3: case 4:
        // An air attack goes through the object with just a hit effect. Otherwise the character
        // trips, and since Trip can return without doing anything, consumed is judged by the
        // action it leaves behind.
        if (work->status & kStatusAirAttack) {
            EffectAt e;
            e.name = "hit";
            e.dy = 0.4f;
            e.scale = 0.5f;
            Play(*work, e);
        } else {
            Trip(1);
            consumed = InRange(work->action, kActionLauncher, kActionClimbEnd);
        }
        break;
    case 5: {
        const bool carrying = (work->status & kStatusInHand) || InRange(work->action, kActionItemCharge, kActionMagicHandAir);
        // Only a character busy with an item consumes this touch. In kGameTypeRedorore, holding a
        // special ball with the second item slot empty is the exception.
        if (!carrying)
            break;
        consumed = true;
        if (type == kGameTypeRedorore) {
            const gameItem* held = FindItem(work->heldItemHandle);
            if (held != nullptr && IsSpecialBallKind(held->GetKind()) && work->secondItemHandle < 0)
                consumed = false;
        }
        break;
    }
    case 7: Voice(lg, "053"); break;
    case 8: work->status |= kStatusOutOfPlay | kStatusInvincible | kStatusWalking; break;
    case 15:
        // Counts only while falling, when the two basket jumps turn into their dunks. On the way
        // up the touch is consumed with no change of action.
        if (work->velocity.y < 0.0f) {
            if (work->action == kActionBasketSpringJump)
                SetAction(kActionBasketDunk);
            else if (work->action == kActionBasketSpecialCatch)
                SetAction(kActionBasketSpecialDunk);
        } else {
            consumed = true;
        }
        break;
    case 27: {
        const uint16_t a = work->action;
        // Needs a grounded basketball player who holds the ball and is neither being hit nor
        // already shooting or dunking; in other cases the touch is consumed and the action stays.
        const bool refused = (work->status & kStatusAirborne) || type != kGameTypeBasket ||
                             !(work->status & kStatusHolding) || InRange(a, kActionHit, kActionHitRecover) || InRange(a, kActionBasketShotSet, kActionBasketDunkLand);
        if (refused) {
            consumed = true;
        } else {
            SetAction(kActionBasket850);
        }
        break;
    }
    case 44:
        if (type == kGameTypeKivtan) {
            const game_KivtanInherentManager* run = Hub()->GetKivtanManager();
            int32_t n = run != nullptr ? run->GetWordAt(30) : 0;
            int32_t level = 0, value = 0;
            // The technique adds its percentage to the buff's length: 600 frames with a value of
            // 20 become 720. Without a run manager the length is 0.
            if (GetTechnique(25, &level, &value))
                n += n * value / 100;
            lg.AddBuff(kBuffMonster, n, 0, 0, 0);
            if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
                sequence->PlayResultCue(kKind44ResultCue);
        }
        break;
    default: break;
    }
    // Reached for all kinds, known or not, once the character has work data; consumed or not makes
    // no difference here.
    if (PlayerHitHistory* history = GetPlayerHitHistory())
        history->SetEventBit(static_cast<int32_t>(lg.playerIndex), 2);
    lg.lastTrackedValue = static_cast<int32_t>(kind);
    return consumed;
}

int32_t gameCharacter::OnKivtanPickup(uint32_t kind, uint8_t grade)
{
    // Applies a survival-run pickup by kind and grade. The result is 0 on all paths, so it tells
    // the caller nothing about success.
    CharacterWork* work = GetWork();
    game_KivtanInherentManager* run = Hub()->GetKivtanManager();
    if (work == nullptr || GetGameType() != kGameTypeKivtan || run == nullptr)
        return 0;
    CharacterLogic& lg = *logic;
    // Shows a text over the character's head: the value goes into area parameter 0 and the line
    // number into parameter 1. Without an event manager or a new item the pickup still counts,
    // just without its text.
    auto text = [&](int32_t line, int32_t value) {
        game_EventManager* events = Hub()->GetEventManager();
        const float at[3] = {work->position.x, work->position.y, work->position.z};
        if (game_EventBase* item = events != nullptr ? events->CreateEventItem(kEventItemOverheadText,
                                                                              static_cast<int32_t>(lg.playerIndex), at, 0, 0)
                                                     : nullptr) {
            item->SetAreaParam0(static_cast<float>(value));
            item->SetAreaParam1(static_cast<float>(line));
        }
    };
    switch (kind) {
    case 7: {
        const int32_t max = lg.data->GetMaxGuts();
        // Grade 1 heals a fixed amount from the run's table and other grades heal the full
        // maximum. Guts stop at the maximum but the text shows the whole amount: 90 of 100 healed
        // by 30 gives 100 and shows 30.
        const int32_t e = grade == 1 ? run->GetWordAt(19) : max;
        lg.SetGuts(std::min(work->guts + e, max));
        if (game_KivtanETCController* ui = lg.playerIndex == 0 ? GetKivtanUi() : nullptr)
            ui->FlashHpHeal();
        Se(161);
        text(7, e);
        break;
    }
    case 39: {
        // The clock: "clock_s".."clock_l" frames (with the clock bonus) join the remaining
        // time, and the HUD shows the time bonus.
        int32_t e = grade >= 1 && grade <= 3 ? run->GetWordAt(23 + grade) : 0;
        int32_t level = 0, value = 0;
        if (GetTechnique(23, &level, &value))
            e += e * value / 100;
        run->AddTime(e);
        run->ShowTimeBonus(e);
        Se(161);
        break;
    }
    case 40:
        // Grades 1 to 3 read words 27 to 29 of the run's table; a grade outside that range adds 0
        // but still plays the sound and the text.
        run->AddMoney(grade >= 1 && grade <= 3 ? run->GetWordAt(26 + grade) : 0);
        Se(161);
        text(1, 0);
        break;
    case 41: {
        // The experience: "exp_s".."exp_xl" join the run's experience; the gauge flashes.
        const int32_t e = grade >= 1 && grade <= 4 ? run->GetWordAt(19 + grade) : 0;
        run->AddExperience(e);
        run->FlashExpGauge();
        Se(161);
        text(0, e);
        break;
    }
    case 42:
        // A treasure box: its popup of the box's level (player 0's run only).
        run->ClearPendingDrop();
        Se(161);
        if (lg.playerIndex == 0)
            run->OpenTreasurePopup(grade);
        break;
    default: break;
    }
    return 0;
}

int32_t gameCharacter::OnKivtanHazard(uint32_t kind, int32_t attack, int32_t damage)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return 0;
    CharacterLogic& lg = *logic;
    game_KivtanInherentManager* run = Hub()->GetKivtanManager();
    // Without a run manager the time counts as 1, so the time-is-up test below does not switch the
    // hazard off.
    const int32_t left = run != nullptr ? run->GetRemainingTime() : 1;
    if ((work->status & (kStatusInvincible | kStatusAirAttack)) || HasBuff(kBuffInvincible2) || work->guts == 0 || left <= 0)
        return 0;
    const uint16_t a = work->action;
    // A character already hurt or down is not hit again; kActionSpinBounce lies in the excluded
    // range but can still be hit.
    if (a != kActionSpinBounce && (InRange(a, kActionHitFall, kActionDreamTechnique) || a >= kActionAltDown))
        return 0;
    int32_t d = damage;
    if (kind == 45) {
        // Stamina is raised to at least 1 because it is a divisor. With attack 800, damage 10 and
        // stamina 300, the result is 2 * 10 / 0.5 = 40. The added 0.0001 keeps a product just
        // under a whole number from being cut to the one below.
        const float stamina = static_cast<float>(std::max(lg.data->GetEffectiveStamina(0), 1)) / 600.0f;
        const float scaled = static_cast<float>(attack) / 400.0f * static_cast<float>(damage) / stamina + 0.0001f;
        // Converting a float outside the int32_t range is undefined in C++, so such a result
        // counts as 0. A NaN fails both comparisons and also gives 0.
        d = scaled < 2147483647.0f && scaled > -2147483648.0f ? static_cast<int32_t>(scaled) : 0;
    }
    lg.ApplyDamage(d);
    // Checked after the damage, and reached once per defeat because guts of 0 return early above.
    // The defeat timer gets 30, and the HUD mark is left out while kStatusOnSpeedFloor is set.
    if (work->guts <= 0) {
        Shake(10, 0.1f);
        if (run != nullptr)
            run->StartDefeatTimer(static_cast<int32_t>(lg.playerIndex), 30);
        if (!(work->status & kStatusOnSpeedFloor))
            if (InGameHudServices* hud = GetInGameHudServices())
                hud->SetDefeatMark(static_cast<int32_t>(lg.playerIndex), true);
    }
    Se(167);
    if (kind == 2 || kind == 3 || kind == 4 || kind == 45)
        SetAction(kActionSpinDown);
    return 0;
}

// ---- Stumbles ------------------------------------------------------------------------------------

void gameCharacter::Trip(uint32_t severity)
{
    CharacterWork* work = GetWork();
    // A character already in a launcher action is left alone, so touching the object again does
    // not restart the launch.
    if (work == nullptr || InRange(work->action, kActionLauncher, kActionLauncherLand))
        return;
    CharacterLogic& lg = *logic;
    // A guard dash turns the stumble into a launch with no damage or stamina cost; a press count
    // of at most 5 adds the boost as well.
    if (work->status & kStatusGuardDash) {
        if (work->guardPressCount <= 5)
            lg.AddBuff(kBuffDashBoost, 30, 0, 0, 0);
        lg.ShowJustTiming(1, 0);
        SetAction(kActionLauncher);
        return;
    }
    // Already stumbling or hurt, so no second charge; kActionSpinBounce is again the exception
    // that can be hit.
    if (InRange(work->action, kActionHitFall, kActionResult733) && work->action != kActionSpinBounce)
        return;
    static const int32_t kDamage[4] = {1100, 3300, 5500, 8800};
    SpendStamina(lg, *work, 10000);
    // Severity picks the damage, so 0 costs 1100 and 1 costs 3300. Values above 3 use the last
    // entry, 8800, which keeps the index inside the table.
    lg.ApplyDamage(kDamage[std::min<uint32_t>(severity, 3)]);
    EffectAt e;
    e.name = "hit";
    e.mirror = FacesRight(*work) ? 1 : 0;
    e.scale = 0.5f;
    Play(*work, e);
    if (severity == 0) {
        SetAction(kActionHitFall);
        Live(lg, 5170);
    } else {
        SetAction(kActionSpinDown);
        Live(lg, 5180);
    }
}

void gameCharacter::KnockFlat()
{
    CharacterWork* work = GetWork();
    if (work == nullptr || InRange(work->action, kActionHit, kActionHitRecover))
        return;
    if (GetGameType() == kGameTypeBasket && (work->status & kStatusHolding)) {
        MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        if (gameItem* ball = sequence != nullptr ? sequence->GetBasketBall() : nullptr) {
            // The lower the player, the higher the ball pops up: 0.2 at height 0, 0.125 at 1.25
            // and 0.05 at 2.5 or above. The clamp keeps the upward part within those limits.
            const float y = std::clamp(work->position.y, 0.0f, 2.5f);
            const float direction[3] = {sequence->GetBasketFlag() ? -0.2f : 0.2f, 0.05f + 0.15f * (2.5f - y) / 2.5f,
                                        0.0f};
            const float from[3] = {work->position.x, work->position.y, work->position.z};
            ball->Launch(kItemStateDrop, from, direction, 30, 0);
        }
        // The hands are emptied even when no ball object was found, so the holding state cannot
        // outlast the knock.
        work->status &= ~(kStatusCarryBits | kStatusHolding);
        work->status |= kStatusHandsEmpty;
        work->heldItemHandle = -1;
    }
    // Records the hit level and raises the reaction flag; no action is set here, so the knock
    // shows only once that flag is acted on.
    work->lastHitLevel = 4;
    work->status |= kStatusHitReaction;
}
