// The character's per-frame update: the full update of the main characters, the survival
// run's and the eating-race partner's, with the steps they share. Steps that later pieces
// of the character logic own are called through the installed step table (CharacterSteps).
// Nothing here allocates: effects are started once and kept in their slots.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

constexpr float kGlowStep = 0.011635527946f;  // a full turn in 540 frames
// A buff whose remaining time holds this value is not counted down in TickBuffs, so it stays until
// something removes it. Its elapsed count and blink cycle still run.
constexpr int16_t kEndless = 0x7fff;
// UpdateDidazStep places the partner 0.25 below this height on background kind 14.
constexpr float kStartHeight = 0.02f;
// The eating race's server skill whose records show sparks ("dara").
constexpr uint8_t kServerSkillSparks = 4;

// Colours of the rainbow star (buffs 10, 11) and of buff 28, by frame counter bits 2..4.
constexpr uint32_t kRainbowColours[8] = {0xffffffffu, 0xff20ffffu, 0xffff20ffu, 0xffffff20u,
                                         0xffffffffu, 0xff2020ffu, 0xff20ff20u, 0xffff2020u};
constexpr uint32_t kBuff28Colours[8] = {0xffffffffu, 0xff20ffffu, 0xffff20ffu, 0xff20ffffu,
                                        0xffffffffu, 0xff2020ffu, 0xff20ff20u, 0xff2020ffu};
// The eating race's glow pulse colour at full weight (docs/characters.md).
constexpr uint32_t kPulseColour = 0x00404040u;
// A buff's last two seconds: the monster star fades towards white, the buff icons flash
// (half of each period shown) and the monster form's flash dims.
constexpr int32_t kBuffEndingFrames = 120;
// Both cycles tested against this period wrap at 240, a multiple of 40, so the flashing does not
// jump at the wrap.
constexpr int32_t kIconFlashPeriod = 40, kIconFlashShown = 20;
// The monster form outside the ball games and races blinks in its last three seconds, faster in
// the last one, where its sounds stop.
constexpr int32_t kMonsterBlinkFrames = 180, kMonsterBlinkFastFrames = 60;
// An invincible character blinks: shown for half of each period.
constexpr int32_t kInvincibleBlinkPeriod = 12, kInvincibleBlinkShown = 6;
// A transformation or stun blinks in its last half second.
constexpr int32_t kTransformEndingFrames = 30;

// The hub pointer is used without a null test here and below, so the hub must exist before a
// character updates. The managers it returns may be null, and their users test for that.
game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }
MainGameSequenceManager* Sequence() { return Hub()->GetSequenceManager(); }
game_SoundManager* Sound() { return Hub()->GetSoundManager(); }
game_EffectManager* Effects() { return Hub()->GetEffectManager(); }

// A missing sequence manager counts as not in play. A true result therefore also proves that
// Sequence() is not null, which UpdateDidazStep relies on when it reads the table state.
bool InPlay()
{
    const MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr && sequence->CheckPhase(kSubPlay, -1);
}

// The eating race is not included. The callers use this for the modes where kStatusOutOfPlay and
// kStatusRunSpecial stop a racer and hold its pausable buffs.
bool RaceLike(int32_t type) { return type == kGameTypeRun || type == kGameTypeKivtan; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Rounds to three decimals, for example 1.23449 to 1.234. IntegrateMotion applies it to the old
// position before adding the velocity, so tiny float remainders do not build up.
float RoundThousandth(float v) { return std::round(v * 1000.0f) / 1000.0f; }

// Puts one level into the three colour bytes and leaves the top byte zero: 32 gives 0x00202020.
// The clamp has to come before the cast, since converting a negative float to an unsigned type is
// undefined.
uint32_t Grey(float level)
{
    const uint32_t g = static_cast<uint32_t>(Clamp(level, 0.0f, 255.0f));
    return g << 16 | g << 8 | g;
}

// Weight of a fading colour over a 240-step cycle: clamp(cos(step x 9 degrees) x 1.25, 0, 1).
float FadeWeight(int32_t step) { return Clamp(std::cos(static_cast<float>(step) * 9.0f * std::numbers::pi_v<float> / 180.0f) * 1.25f, 0.0f, 1.0f); }

// An empty slot is skipped silently, so the caller cannot tell whether the step ran. Steps that
// return a value or take more arguments do not fit here and are tested by hand where they are
// called.
void RunStep(CharacterSteps::Step step, gameCharacter& character)
{
    if (step != nullptr)
        step(character);
}

// Two ranges of action ids, so the test depends on the ids between each pair of ends staying
// consecutive. UpdateSurvival lets these actions advance even on frozen frames.
bool IsSurvivalHit(uint16_t action) { return (action >= kActionRevive && action <= kActionDreamTechnique) || (action >= kActionAltRevive && action <= kActionAltDreamTechnique); }

}  // namespace

// The table is filled on the first call and kept for the life of the program. Callers get the one
// shared table by reference, so a slot changed later takes effect for every character.
CharacterSteps& GetCharacterSteps()
{
    static CharacterSteps steps = [] {
        CharacterSteps installed;
        InstallInputSteps(installed);
        InstallMovementSteps(installed);
        InstallBuffSteps(installed);
        InstallContactSteps(installed);
        InstallHeldSteps(installed);
        InstallShowSteps(installed);
        InstallSkillSteps(installed);
        InstallSurvivalSteps(installed);
        InstallBasketSteps(installed);
        return installed;
    }();
    return steps;
}

// Null while the character has no data attached. Most steps below fetch the work through this and
// leave at once when it is missing.
CharacterWork* CharacterLogic::Work() const { return data != nullptr ? data->GetWork() : nullptr; }

// Without an installed input test or without work data the answer is false, so no input counts as
// pressed.
bool CharacterLogic::TestInput(uint32_t flags)
{
    const CharacterSteps& steps = GetCharacterSteps();
    return steps.testInput != nullptr && Work() != nullptr && steps.testInput(*owner, flags);
}

// An installed step replaces the rule below completely. The fallback clamps to 0..max, where a
// stamina stat of 80 gives a max of 30000 + 80000 = 110000.
void CharacterLogic::SetStamina(int32_t value)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    if (GetCharacterSteps().setStamina != nullptr) {
        GetCharacterSteps().setStamina(*owner, value);
        return;
    }
    // Under either buff a lower value is dropped, so the costs charged in ProcessKeyEvents take
    // nothing away, while a refill still passes.
    if ((data->HasBuff(kBuffStaminaDrink) || data->HasBuff(kBuffRainbowTint)) && value < work->stamina)
        return;
    const int32_t max = 30000 + 1000 * static_cast<int32_t>(data->GetParams()->stamina);
    work->stamina = value < 0 ? 0 : (value > max ? max : value);
}

// ---- Update ------------------------------------------------------------------------------

void gameCharacter::Update()
{
    CharacterWork* work = GetWork();
    if (logic == nullptr || work == nullptr)
        return;
    GameState* state = GetGameState();
    const int32_t player = static_cast<int32_t>(logic->playerIndex);
    // The range test has to stand before the array access, because an index at or past
    // kPlayerCount has no entry in matchPlayers.
    if (player < GameState::kPlayerCount && state->matchPlayers[player].localPerson == 0 && state->IsOnlineBattle())
        logic->data->SetControlFlag(0, 1);
    // The partner test comes first, so a partner takes its short update whatever the game type is.
    if (logic->isPartner != 0)
        UpdatePartner();
    else if (GetGameType() == kGameTypeKivtan)
        UpdateSurvival();
    else
        UpdateFull();
}

namespace {

// The order matters: the old previous position is saved before it is overwritten, which leaves
// lastPrevPosition one frame further back than previousPosition. This runs before the freeze test,
// so on a frozen frame the two current positions are equal and the frame counter still advances.
void BeginFrame(CharacterLogic& logic, CharacterWork& work)
{
    logic.lastPrevPosition = work.previousPosition;
    logic.statusAtStart = work.status;
    work.previousPosition = work.position;
    ++work.frameCounter;
}

// The colour pulse: no added colour, except the eating race's buff 29 glow.
void ColourPulse(CharacterLogic& logic, CharacterWork& work)
{
    // Cleared on each call, before the buff and debuff ticks of UpdateFull, so a colour they add
    // holds for the frame and vanishes once they stop writing it.
    work.addColour = 0;
    if (GetGameType() != kGameTypeDidaz || !logic.data->HasBuff(kBuffSkillBoost))
        return;
    // -2 is the mark for a stopped glow, not an angle. It is read as 0, where the weight is 0.5,
    // so a stopped glow gives a steady 0x202020.
    const float a = logic.glowAngle == -2.0f ? 0.0f : logic.glowAngle;
    // Eight pulses fit in one turn of the angle, about 67 frames each. The weight is cut at 0.5,
    // so a channel of 0x40 (64) swings between 0 and 32, resting at 32 for half of each pulse.
    const float w = Clamp((std::sin(8.0f * a) + 1.0f) / 2.0f, 0.0f, 0.5f);
    uint32_t colour = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const float channel = static_cast<float>((kPulseColour >> shift) & 0xffu) * w;
        colour |= static_cast<uint32_t>(channel) << shift;
    }
    work.addColour = colour;
}

}  // namespace

// Requests and hits come before the freeze test, so their actions are set even on a frozen frame.
// After it the order is timers, input, action, speed, then motion, each using what the one before
// left. Update has already tested logic and work, which is why they are used here unchecked.
void gameCharacter::UpdateFull()
{
    CharacterWork& work = *GetWork();
    const int32_t type = GetGameType();
    BeginFrame(*logic, work);
    logic->SyncWithSequence();
    logic->ApplyHitFlags();
    // While frozen, these three debuff kinds alone keep running. Buffs, regeneration, input,
    // action, motion and frameCount stand still.
    if (logic->IsFrozen()) {
        for (CharacterDebuffEntry& entry : work.debuffList) {
            if (entry.kind == 2 || entry.kind == 5 || entry.kind == 6)
                logic->TickDebuff(entry);
        }
        // Cleared on the frozen path as well as on the normal one, so the mark does not outlast
        // this frame.
        work.status &= ~kStatusBallStruck;
        return;
    }
    const uint16_t action = work.action;
    // The held input angle survives on the ground during these attack actions alone; in any other
    // grounded action it is reset below.
    const bool attack = action == kActionAttackDash || action == kActionHardLanding || action == kActionAirDash || (action >= kActionAttackDash212 && action <= kActionSplash);
    if (!(work.status & kStatusAirborne) && !attack) {
        work.inputAngleHeld = 0;
        work.inputAngle = 0.0f;
    }
    RunStep(GetCharacterSteps().slipstream, *this);
    ColourPulse(*logic, work);
    // With a run item in hand the carry flag follows the use inputs. No use input clears it, and a
    // use input sets it if none of the use bits is set. If one is set already, the flag stays as
    // it was.
    if (type == kGameTypeRun && work.heldItemHandle >= 0) {
        const bool use = logic->TestInput(2) || logic->TestInput(5) || logic->TestInput(7);
        if (!use)
            work.status &= ~kStatusCarryClass4;
        else if (!(work.status & kStatusCarryUseBits))
            work.status |= kStatusCarryClass4;
    }
    for (CharacterDebuffEntry& entry : work.debuffList) {
        if (entry.kind != 0)
            logic->TickDebuff(entry);
    }
    work.status &= ~kStatusBallStruck;
    logic->TickBuffs();
    logic->UpdateIconQueue();
    logic->Regenerate();
    logic->UpdateGaugeGlow();
    logic->CatchUpCheck();
    RunStep(GetCharacterSteps().ballClock, *this);
    // Counted after the freeze test, so hit stop does not add to it.
    if (type == kGameTypeRedorore)
        ++logic->dodgeFrames;
    logic->ProcessKeyEvents();
    // ProcessKeyEvents leaves the event it last tested here, where the input test and SetAction
    // can read it. Clearing it afterwards keeps the later steps of the frame from seeing a stale
    // event.
    logic->currentKeyEvent[0] = logic->currentKeyEvent[1] = logic->currentKeyEvent[2] = 0;
    logic->UpdateSkillEffect();
    StepAction();
    DispatchAction();
    // Runs after the action has been stepped and dispatched, so a change of action made this frame
    // already shapes the speed that IntegrateMotion adds to the position.
    RunStep(GetCharacterSteps().speedModel, *this);
    if (type == kGameTypeRun)
        RunStep(GetCharacterSteps().laneStep, *this);
    if (type == kGameTypeDidaz)
        logic->UpdateDidazStep();
    if (type == kGameTypeBasket)
        logic->UpdateBasketCharge();
    logic->IntegrateMotion();
    if (const CharacterBuffEntry* afterimage = logic->data->FindBuff(kBuffAfterimage)) {
        // TickBuffs has already advanced elapsed this frame, so an afterimage is left at counts 1,
        // 4, 7 and so on, one in three frames.
        if (afterimage->elapsed % 3 == 1)
            RunStep(GetCharacterSteps().leaveAfterimage, *this);
    }
    logic->UpdateFades();
    logic->UpdateShadowScale();
    ++logic->frameCount;
}

// The run has its own short path: hit flags, debuffs, regeneration and the catch-up check of
// UpdateFull are not called here. Movement comes from speed and heading, and the weapon and
// out-of-play calls follow even when the character stood frozen.
void gameCharacter::UpdateSurvival()
{
    CharacterWork& work = *GetWork();
    BeginFrame(*logic, work);
    logic->SyncWithSequence();
    // The result is kept because IsFrozen also counts the hit stop down. A second call in the same
    // frame would shorten the freeze.
    const bool frozen = logic->IsFrozen();
    if (!frozen || IsSurvivalHit(work.action)) {
        logic->TickBuffs();
        logic->ProcessKeyEvents();
        StepAction();
        // Written after StepAction, so it replaces a top speed that the action change may have
        // set, and before survivalAction, which works with this value.
        logic->data->SetTopSpeed(0.132f);
        RunStep(GetCharacterSteps().survivalAction, *this);
        // The heading is in degrees in the x-z plane: 0 moves along +x and 90 along +z. A speed of
        // 0.132 at 90 degrees gives a velocity of about (0, 0.132). velocity.y is left for
        // IntegrateMotion.
        const float heading = work.rotation.y * std::numbers::pi_v<float> / 180.0f;
        work.velocity.x = work.speed * std::cos(heading);
        work.velocity.z = work.speed * std::sin(heading);
        if (work.action != kActionDreamTechnique && work.action != kActionStand && work.action != kActionAltDreamTechnique && work.action != kActionAltStand)
            RunStep(GetCharacterSteps().laneStep, *this);
        logic->IntegrateMotion();
    }
    const uint16_t action = work.action;
    // Not the same set as IsSurvivalHit: it has the ordinary hit actions, and of the revive group
    // just the start and end. These actions hold back both the weapons and the out-of-play notice.
    const bool hit = (action >= kActionHit && action <= kActionKnockedOut) || action == kActionRevive || action == kActionReviveEnd || action == kActionAltRevive || action == kActionAltReviveEnd;
    // Player 0 attacks with its weapon slots every frame of play it is not down or hit.
    if (logic->playerIndex == 0 && !frozen && !hit && work.guts > 0 && InPlay())
        if (game_KivtanInherentManager* run = Hub()->GetKivtanManager())
            run->FireWeapons();
    // The notice is repeated on each frame the conditions hold, so NotifyOutOfPlay can be called
    // many times for one exit. It is held back while the current entry has a follower.
    if (InPlay() && (work.status & kStatusOutOfPlay) && !hit) {
        game_KivtanInherentManager* run = Hub()->GetKivtanManager();
        if (run != nullptr && !run->CurrentEntryHasFollower())
            run->NotifyOutOfPlay(static_cast<int32_t>(logic->playerIndex));
    }
}

// A reduced update: it ticks no buffs or debuffs, takes no hit flags and fills no gauge. It moves
// without the rounding of IntegrateMotion and has its own request calls in the sequence manager.
void gameCharacter::UpdatePartner()
{
    CharacterWork& work = *GetWork();
    BeginFrame(*logic, work);
    const int32_t player = static_cast<int32_t>(logic->playerIndex);
    if (MainGameSequenceManager* sequence = Sequence()) {
        int32_t requested = 0;
        if (sequence->TakePartnerActionRequest(player, &requested))
            SetAction(static_cast<uint16_t>(requested));
        // Tested after the request, so a start pose requested on the opening frame of play is
        // turned into standing at once.
        if (sequence->CheckPhase(kSubPlay, 0) && work.action == kActionStartPose)
            SetAction(kActionStand);
        float place[3];
        float heading = 0.0f;
        // Height is not taken from the request. The previous position is moved too, so the jump to
        // the new place does not look like one frame of travel.
        if (sequence->TakePartnerPlaceRequest(player, place, &heading)) {
            work.previousPosition.x = work.position.x = place[0];
            work.previousPosition.z = work.position.z = place[2];
            work.rotation.y = heading;
        }
    }
    // The requests above are handled first, so a new action or place is applied during a freeze
    // too.
    if (logic->IsFrozen())
        return;
    ColourPulse(*logic, work);
    logic->ProcessKeyEvents(true);
    StepAction();
    DispatchAction();
    // Called before the speed model, unlike in UpdateFull, so the table action chosen here is
    // already set when the speed is worked out.
    logic->UpdateDidazStep();
    RunStep(GetCharacterSteps().speedModel, *this);
    const gameBGManager* stage = Hub()->GetBGManager();
    const int32_t backKind = stage != nullptr ? stage->GetBackgroundObjectKind() : 0;
    // On these two background kinds neither gravity nor the stored vertical speed is applied.
    // Without a stage the kind is 0, so gravity works as usual.
    if (backKind != 13 && backKind != 14) {
        if (GetCharacterSteps().gravityStep != nullptr)
            work.verticalSpeed += GetCharacterSteps().gravityStep(*this);
        work.velocity.y += work.verticalSpeed;
    }
    work.position.x += work.velocity.x;
    work.position.y += work.velocity.y;
    work.position.z += work.velocity.z;
    // A partner that fell to -10 or below comes back at height 10 with x and z unchanged. The
    // previous height is set too, so the lift is not read as movement.
    if (work.position.y <= -10.0f)
        work.position.y = work.previousPosition.y = 10.0f;
}

// ---- Steps -------------------------------------------------------------------------------

void CharacterLogic::SyncWithSequence()
{
    CharacterWork* work = Work();
    MainGameSequenceManager* sequence = Sequence();
    if (work == nullptr || sequence == nullptr)
        return;
    const int32_t player = static_cast<int32_t>(playerIndex);
    int32_t requested = 0;
    // A requested action is set before the start pose is tested, so a requested start pose also
    // leaves at the opening of play.
    if (sequence->TakeActionRequest(player, &requested))
        owner->SetAction(static_cast<uint16_t>(requested));
    if (sequence->CheckPhase(kSubPlay, 0) && work->action == kActionStartPose) {
        owner->SetAction(kActionStand);
        // At the start of a run an item in hand wins over a full gauge flag. With neither, the
        // character simply stands, and the guard dash is ended in all three cases.
        if (GetGameType() == kGameTypeRun) {
            if (work->status & kStatusHolding) {
                owner->SetAction(kActionDashVariant);
            } else if (work->status & kStatusGaugeFull) {
                owner->SetAction(kActionHitFall);
                if (game_SoundManager* sound = Sound())
                    sound->PlaySe(18, 0);
                // Written straight to the work, past SetStamina, so a stamina buff cannot refuse
                // the loss. It is half the maximum: a stat of 80 gives (80000 + 30000) / 2 =
                // 55000.
                work->stamina = (static_cast<int32_t>(data->GetParams()->stamina) * 1000 + 30000) / 2;
                data->SetStaminaCooldown(data->GetParams()->useStaminaCoolFrame, 0);
            }
            EndGuardDash();
        }
    }
    float place[3];
    float heading = 0.0f;
    if (!sequence->TakePlaceRequest(player, place, &heading))
        return;
    work->previousPosition.x = work->position.x = place[0];
    work->previousPosition.z = work->position.z = place[2];
    work->rotation.y = heading;
    if (gameCollisionManager* collision = Hub()->GetCollisionManager()) {
        // The ground is searched along a vertical line from 1.5 above the present height down to
        // -10. When nothing is hit the old height stays.
        const float from[3] = {place[0], work->position.y + 1.5f, place[2]};
        const float to[3] = {place[0], -10.0f, place[2]};
        float hit[3];
        uint32_t flags = 0;
        if (collision->HitCheckStageSegment(from, to, hit, &flags, 0x18))
            work->position.y = hit[1];
    }
    // The facing has to follow the new heading, as effects are mirrored by this flag. Headings of
    // exactly 90 and 270 count as facing left.
    if (heading < 90.0f || heading > 270.0f)
        work->status |= kStatusFacesRight;
    else
        work->status &= ~kStatusFacesRight;
}

// Turns the flags raised by a hit into an action once, clearing each flag as it is handled. The
// three are taken in order, so when two are up in one frame the later one decides the action.
void CharacterLogic::ApplyHitFlags()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t type = GetGameType();
    const CharacterParams& params = *data->GetParams();
    if (work->status & kStatusHitReaction) {
        work->status &= ~kStatusHitReaction;
        // A basketball hit takes the flag away, and the airborne branch below sets it again for
        // level 3. Clearing it after that branch would lose it.
        if (type == kGameTypeBasket)
            work->status &= ~kStatusGaugeFull;
        const int32_t level = work->lastHitLevel;
        // The dodgeball knock-back: backwards by the level, no top speed.
        auto knockBack = [&](uint16_t action) {
            // The action is set first, so the speed, acceleration and top speed written after it
            // replace whatever its start put there. Level 2 gives a push of 0.2 and a speed of
            // -0.05 - 0.03 = -0.08, which is backwards.
            owner->SetAction(action);
            const float push = action == kActionSpinDownHeavy ? params.dodgeDamageFukitobiAttackLevel5 : static_cast<float>(level) / 10.0f;
            work->speed = -0.05f - push * 0.15f;
            data->SetAcceleration(0.05f);
            data->SetTopSpeed(0.0f);
        };
        // In the air the reaction is a spin down in every mode but dodgeball, which splits by
        // level: below 5 spins down, 5 is knocked back, and above 5 takes the world damage action.
        if (work->status & kStatusAirborne) {
            if (type != kGameTypeRedorore) {
                owner->SetAction(kActionSpinDown);
                if (type == kGameTypeBasket && level == 3)
                    work->status |= kStatusGaugeFull;
            } else if (level < 5) {
                owner->SetAction(kActionSpinDown);
            } else if (level == 5) {
                knockBack(69);
            } else {
                owner->SetAction(kActionWorldDamage);
            }
        } else if (type == kGameTypeRedorore) {
            // On the ground the level picks the action: 0 and 1 give 63, 2 gives 64, 3 and 4 give
            // 68, 5 gives 69, and 6 or more gives 71.
            knockBack(level <= 1 ? 63 : level == 2 ? 64 : level <= 4 ? 68 : level == 5 ? 69 : 71);
        } else if (type == kGameTypeDidaz) {
            owner->SetAction(level == 1 ? kActionDown : kActionHitHard);
            work->verticalSpeed = 0.0f;
        } else if (type == kGameTypeBasket) {
            // Indexed by hit level. Level 3 gives 71, level 6 holds -1 and leaves the current
            // action running, and a level outside the table falls back to 67.
            static const int16_t kBasketHit[] = {67, 67, 64, 71, 68, 65, -1};
            const int16_t next = level >= 0 && level < std::ssize(kBasketHit) ? kBasketHit[level] : 67;
            if (next >= 0)
                owner->SetAction(static_cast<uint16_t>(next));
            work->queuedBasketInput = 0;
        } else {
            owner->SetAction(kActionHitHard);
        }
        // Dodgeball keeps the level after the reaction; the other modes clear it so that it does
        // not carry over.
        if (type != kGameTypeRedorore)
            work->lastHitLevel = 0;
        Hub()->AddHit();
    }
    if (work->status & kStatusBlockHit) {
        work->status &= ~kStatusBlockHit;
        if (type == kGameTypeRedorore || type == kGameTypeDidaz)
            owner->SetAction(kActionSpinDown);
        else if (type == kGameTypeBasket)
            owner->SetAction(params.basketBlockDamageAction);
        else
            owner->SetAction(kActionDown);
    }
    // In basketball this bit is a one-time request, used up here. The race modes read the same bit
    // as a lasting state that stops the racer, so its meaning depends on the game type.
    if (type == kGameTypeBasket && (work->status & kStatusRunSpecial)) {
        work->status &= ~kStatusRunSpecial;
        owner->SetAction(kActionHitFall310_1);
    }
}

// Not a plain query: it counts the hit stop down, so call it once per character and frame. The
// count goes down even when a later test is what freezes the character.
bool CharacterLogic::IsFrozen()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return false;
    bool frozen = false;
    if (work->hitStopFrames > 0) {
        // The last hit stop frame is not frozen. A count of 3 freezes on 3 and 2, then the frame
        // that finds 1 runs normally and leaves 0.
        frozen = work->hitStopFrames >= 2;
        --work->hitStopFrames;
    }
    if (GetGameType() == kGameTypeRun && InPlay() && !(work->status & (kStatusModeMark | kStatusRunSpecial)) &&
        enabled == 0)
        frozen = true;
    if (Hub()->IsSequenceRunning())
        frozen = true;
    return frozen;
}

// The queue holds up to three kinds, -1 meaning empty. Values below kDebuffHistoryBase are buff
// kinds, the rest are debuff kinds with the base added. Only the head is tested, so a kind that
// ends further back waits until it reaches the front, and at most one is dropped per call.
void CharacterLogic::UpdateIconQueue()
{
    if (iconQueue[0] == -1)
        return;
    const int32_t head = iconQueue[0];
    const bool active = head < kDebuffHistoryBase ? data->HasBuff(head) : data->HasDebuff(head - kDebuffHistoryBase);
    if (active)
        return;
    iconQueue[0] = iconQueue[1];
    iconQueue[1] = iconQueue[2];
    iconQueue[2] = -1;
}

namespace {

// Returns null when there is no effect manager. Callers that keep the effect store the result in a
// slot; the others drop it and let the effect play.
EffectObjectBase* PlayAt(const char* name, const CharacterVec3& at, int32_t mirror, int32_t layer, int32_t player)
{
    game_EffectManager* effects = Effects();
    if (effects == nullptr)
        return nullptr;
    // The request points at this local array, so the pointer is good only until PlayEffect
    // returns.
    const float point[3] = {at.x, at.y, at.z};
    EffectPlayRequest request;
    request.name = name;
    request.position = point;
    request.mirror = mirror;
    request.layer = layer;
    request.player = player;
    return effects->PlayEffect(request);
}

// Keeps an effect running in a slot while `on`, started when the slot is empty.
void KeepSlotEffect(CharacterWork& work, int32_t slot, bool on, const char* name, int32_t player)
{
    // A reference to the slot itself, so the assignments below change the character's work. The
    // name, place and facing matter only at the start: another name does not replace a running
    // effect, and the slot has to be ended first. If the start fails the slot stays empty and the
    // next call tries again.
    EffectObjectBase*& effect = work.effectHandles[slot];
    if (on && effect == nullptr) {
        effect = PlayAt(name, work.position, (work.status & kStatusFacesRight) ? 0 : 1, 7, player);
    } else if (!on && effect != nullptr) {
        if (game_EffectManager* effects = Effects())
            effects->StopEffect(effect);
        effect = nullptr;
    }
}

}  // namespace

// Each buff goes through four stages: its own effect, the icon or glow colour, the counters, and
// removal at zero. The mode changes what a kind does, so the same buff can be a star in one mode
// and a blinking monster in another.
void CharacterLogic::TickBuffs()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t type = GetGameType();
    const int32_t player = static_cast<int32_t>(playerIndex);
    const CharacterParams& params = *data->GetParams();
    // Dropping two bits holds each colour for four frames, so the eight colours repeat after 32.
    const uint32_t frameBits = static_cast<uint32_t>(work->frameCounter >> 2) & 7u;
    for (CharacterBuffEntry& entry : work->buffList) {
        if (entry.kind == 0)
            continue;
        if (entry.remaining <= 0) {
            RemoveBuff(entry.kind);
            continue;
        }
        switch (entry.kind) {
        // Paid on each tick in addition to Regenerate: a stat of 80 adds 960 + 420 = 1380 per
        // frame.
        case kBuffStaminaPickup: SetStamina(work->stamina + static_cast<int32_t>(params.stamina) * 12 + 420); break;
        case kBuffCarrot:
            // Healing happens on the tick where elapsed is 0, not on each frame. It adds a fifth
            // of the maximum in whole numbers and is cut at the maximum: with 300 guts at most,
            // 270 + 60 becomes 300.
            if (entry.elapsed == 0) {
                const int32_t max = data->GetMaxGuts();
                work->guts = work->guts + max / 5 > max ? max : work->guts + max / 5;
            }
            break;
        case kBuffMonster:
        case kBuffMonsterBasket:
            if (type == kGameTypeRun || type == kGameTypeBasket || type == kGameTypeDidaz) {
                KeepSlotEffect(*work, 13, true, "rainbowstar", player);
                uint32_t colour = kRainbowColours[frameBits];
                if (entry.remaining <= kBuffEndingFrames) {
                    // Towards white as the star runs out.
                    const float w = FadeWeight(entry.cycle);
                    uint32_t faded = 0xff000000u;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const float c = static_cast<float>((colour >> shift) & 0xffu);
                        // Weight 1 keeps the channel and weight 0 gives white. A channel of 0x20
                        // (32) at weight 0.5 becomes 255 - 111.5, stored as 143.
                        faded |= static_cast<uint32_t>(255.0f - (255.0f - c) * w) << shift;
                    }
                    colour = faded;
                }
                work->tintColour = colour;
            } else {
                // The shift sets the pace: two frames on and two off below 60 remaining, four and
                // four from 179 down to 60. Above that the visibility is left alone.
                if (entry.remaining < kMonsterBlinkFastFrames)
                    enabled = (work->frameCounter >> 1) & 1 ? 0 : 1;
                else if (entry.remaining < kMonsterBlinkFrames)
                    enabled = (work->frameCounter >> 2) & 1 ? 0 : 1;
                if (entry.remaining == kMonsterBlinkFastFrames) {
                    if (game_SoundManager* sound = Sound()) {
                        sound->StopSe(5);
                        sound->StopSe(6);
                    }
                }
            }
            break;
        case kBuffAudience: {
            // Basketball is not race-like, so this is false there and the buff is held back by the
            // phase of play alone.
            const bool stopped = RaceLike(type) && (work->status & (kStatusOutOfPlay | kStatusRunSpecial));
            if ((type == kGameTypeRun || type == kGameTypeBasket) && !stopped && InPlay()) {
                if (type == kGameTypeRun) {
                    // One coin per 12 ticks, the first at elapsed 0. The counter stops with the
                    // buff's time, so a pause does not move the rhythm.
                    if (entry.elapsed % 12 == 0) {
                        AddCoins(1);
                        if (InGameHudServices* hud = GetInGameHudServices())
                            hud->MarkCoins(player);
                        if (game_SoundManager* sound = Sound())
                            sound->PlaySe(35, 0);
                        const CharacterVec3 feet{work->position.x, work->position.y - 0.1f, work->position.z};
                        PlayAt("coinget_small", feet, 0, 7, player);
                    }
                    if (entry.elapsed % 30 == 0)
                        PlayAt("confetti", work->position, 0, 7, player);
                }
                // Set again on each tick, so the guard dash lasts as long as the buff does,
                // whatever clears the flag in between.
                work->status |= kStatusGuardDash;
                work->guardPressCount = 1;
                RunStep(GetCharacterSteps().startSpotlight, *owner);
            }
            break;
        }
        case kBuffInvincible:
            if (type != kGameTypeBasket)
                enabled = entry.cycle % kInvincibleBlinkPeriod < kInvincibleBlinkShown ? 1 : 0;
            break;
        // This kind blinks through its own flag instead of enabled. Cycle values 0 to 5 show the
        // character and 6 to 11 hide it.
        case kBuffInvincible2: blinkShown = entry.cycle % kInvincibleBlinkPeriod < kInvincibleBlinkShown ? 1 : 0; break;
        case kBuffRainbowTint:
            work->tintColour = kBuff28Colours[frameBits];
            work->addColour = 0x202020u;
            break;
        default: break;
        }
        const int32_t head = iconQueue[0];
        // If the head of the queue is a buff that has just ended, no buff touches the flash on
        // this pass. UpdateIconQueue, called after the ticks, moves the next icon up first.
        if (head == -1 || head >= kDebuffHistoryBase || data->HasBuff(head)) {
            switch (entry.kind) {
            case kBuffStaminaDrink: case kBuffSpeedShoes: case kBuffSkill: case kBuffShown14: case kBuffShown15:
            case kBuffPowerGlove: case kBuffAutoCatchGlove: case kBuffEatSpeedUp:
                work->addColour = 0;
                // 2 shows the flash of a buff and 0 hides it; TickDebuff uses 3 for debuffs. Above
                // 120 remaining it is steady, then it is on for cycle values 0 to 19 and off for
                // 20 to 39.
                flashState =
                    (entry.remaining > kBuffEndingFrames || entry.cycle % kIconFlashPeriod < kIconFlashShown) ? 2 : 0;
                break;
            case kBuffMonster:
            case kBuffMonsterBasket:
                // Restarting the cycle makes this dimming begin at full weight. Grey(32 x 1) is
                // 0x202020, the same grey as the steady colour above, so there is no visible step.
                if (entry.remaining == kBuffEndingFrames)
                    entry.cycle = 0;
                if (entry.remaining > kBuffEndingFrames)
                    work->addColour = 0xff202020u;
                else
                    work->addColour = 0xff000000u | Grey(32.0f * FadeWeight(entry.cycle));
                break;
            default: break;
            }
        }
        if (entry.fresh > 0)
            --entry.fresh;
        // The cycle runs on while the time below is paused, so blinking does not stop. 240 is a
        // multiple of the blink periods 12 and 40, so the wrap falls between two periods.
        entry.cycle = static_cast<uint8_t>((entry.cycle + 1) % 240);
        // A racer out of play keeps what is left of its pausable buffs: both remaining and elapsed
        // are skipped.
        if (RaceLike(type) && (work->status & kStatusOutOfPlay) && gameCharacterData::IsPausableBuffKind(entry.kind))
            continue;
        if (type == kGameTypeBasket && entry.kind == kBuffAudience) {
            const MainGameSequenceManager* sequence = Sequence();
            // In basketball the audience buff's time stands still while the ball state is 0 or
            // above.
            if (sequence != nullptr && sequence->GetBallState() >= 0)
                continue;
        }
        if (entry.remaining != kEndless)
            --entry.remaining;
        ++entry.elapsed;
        // Removed in the same tick that uses up the time, so a buff with 1 remaining still acts
        // once in this call before it goes.
        if (entry.remaining <= 0)
            RemoveBuff(entry.kind);
    }
    // The loop has just written the star's colours, so they have to be put back to neutral after
    // it, not before.
    if (type == kGameTypeRun && !InPlay() && data->HasBuff(kBuffMonster) && (work->status & kStatusRunSpecial)) {
        work->addColour = 0;
        work->tintColour = 0xffffffffu;
        flashState = 0;
    }
}

// Runs one debuff for one frame: its effect, the icon flash, the blink near its end, then the
// timer. UpdateFull calls it for every occupied entry, or for three kinds during a freeze. An
// early return after RemoveDebuff skips the timer, as the entry is gone.
void CharacterLogic::TickDebuff(CharacterDebuffEntry& entry)
{
    CharacterWork* work = Work();
    if (work == nullptr || entry.kind == 0)
        return;
    if (entry.remaining <= 0) {
        RemoveDebuff(entry.kind);
        return;
    }
    const int32_t type = GetGameType();
    const bool raceStop = RaceLike(type) && (work->status & (kStatusOutOfPlay | kStatusRunSpecial));
    switch (entry.kind) {
    case kDebuffPenguin:
    case kDebuffBalloon:
        // A racer that is finished or out of play loses the transformation at once instead of
        // waiting for the timer.
        if (raceStop) {
            RemoveDebuff(entry.kind);
            return;
        }
        if (entry.kind == kDebuffPenguin) {
            if (work->action != kActionDizzy)
                owner->SetAction(kActionDizzy);
            // Touching the ground trades the airborne flag for the air hop flag, and leaving it
            // trades back. The second test needs the grounded bit clear, so the two swaps cannot
            // both happen in one call.
            if ((work->status & kStatusAirborne) && (work->status & kStatusGrounded)) {
                work->status &= ~kStatusAirborne;
                work->status |= kStatusAirHop;
            }
            if ((work->status & kStatusAirHop) && !(work->status & kStatusGrounded)) {
                work->status &= ~kStatusAirHop;
                work->status |= kStatusAirborne;
            }
        } else if (work->action != kActionFloat) {
            owner->SetAction(kActionFloat);
        }
        break;
    case kDebuffStagger: {
        // Both times are halved, so each push value holds for two frames. The sine steps through
        // 0, 1, 0, -1 and the envelope 1 - ratio² lets it die out. With value 40 and elapsed 10,
        // half is 20 and age 5, so the push is 0.5 x 1 x 0.9375 = 0.46875. A value below 2 gives
        // no push and avoids dividing by zero.
        const int32_t half = entry.value / 2;
        const int32_t age = entry.elapsed / 2;
        if (half <= 0) {
            work->pushVector.x = 0.0f;
        } else {
            const float ratio = static_cast<float>(age) / static_cast<float>(half);
            const float angle = static_cast<float>((age * 90) % 360) * std::numbers::pi_v<float> / 180.0f;
            work->pushVector.x = 0.5f * std::sin(angle) * Clamp(1.0f - ratio * ratio, 0.0f, 1.0f);
        }
        break;
    }
    case kDebuffHitTint:
        // Fades from white to nothing over value frames: with value 20 and elapsed 5 the grey is
        // 0.75 x 255, stored as 191. Beyond value the clamp in Grey keeps it at 0. The test on
        // value guards the division.
        if (entry.value > 0)
            work->addColour = Grey((1.0f - static_cast<float>(entry.elapsed) / static_cast<float>(entry.value)) * 255.0f);
        break;
    case kDebuffStun:
        // Outside the eating race the stun sets no action here. The test for both stun actions
        // keeps the first from being restarted on each tick and from replacing the second.
        if (type == kGameTypeDidaz && work->action != kActionEatStop && work->action != kActionEatStun)
            owner->SetAction(kActionEatStop);
        break;
    case 20:
        // Acts on the tick that finds elapsed at 1, with the damage amount stored in value. The
        // hit effect is shown even when no damage step is installed.
        if (entry.elapsed == 1) {
            if (GetCharacterSteps().applyDamage != nullptr)
                GetCharacterSteps().applyDamage(*owner, entry.value);
            const CharacterVec3 at{work->position.x, work->position.y + 0.75f, work->position.z};
            PlayAt("hit_m", at, (work->status & kStatusFacesRight) ? 0 : 1, 7, static_cast<int32_t>(playerIndex));
        }
        break;
    case kDebuffRunSkillVoice:
        // Repeated on each tick, before Regenerate runs in the same frame, so the stamina does not
        // climb back while the debuff lasts.
        SetStamina(0);
        data->SetStaminaCooldown(data->GetParams()->useStaminaCoolFrame, 0);
        break;
    case kDebuffTripped:
        if (work->action != kActionTripped) {
            if (type == kGameTypeBasket) {
                // The ball is dropped before the action changes, while the status still says that
                // it is held.
                if (work->status & kStatusHolding)
                    RunStep(GetCharacterSteps().dropBallToGoal, *owner);
                work->status &= ~kStatusGaugeFull;
            }
            owner->SetAction(kActionTripped);
        }
        break;
    default: break;
    }
    const int32_t head = iconQueue[0];
    if (head >= kDebuffHistoryBase && data->HasDebuff(head - kDebuffHistoryBase)) {
        switch (entry.kind) {
        case kDebuffMud: case kDebuffRunSkillSlow: case kDebuffSkillAccel: case kDebuffShown11:
        case kDebuffShown12: case kDebuffShown13: case kDebuffShown14: case kDebuffKnockToRun:
        case kDebuffSlowHalf: case kDebuffRunSkillVoice: case kDebuffDart:
            work->tintColour = 0xffffffffu;
            flashState =
                (entry.remaining > kBuffEndingFrames || entry.elapsed % kIconFlashPeriod < kIconFlashShown) ? 3 : 0;
            break;
        // Coloured for counts 41 to 59 of each 60, white for the other 41 frames.
        case kDebuffItemTint: work->tintColour = entry.elapsed % 60 > 40 ? 0xffff4040u : 0xffffffffu; break;
        default: break;
        }
    } else if (entry.kind == kDebuffItemTint) {
        // With no active debuff at the head of the queue this kind sets the tint to white, so its
        // colour does not stay behind on the character.
        work->tintColour = 0xffffffffu;
    }
    // In the last 30 frames these kinds blink with bit 2 of elapsed, four frames shown and four
    // hidden.
    if ((entry.kind == kDebuffPenguin || entry.kind == kDebuffBalloon || entry.kind == kDebuffStun) &&
        entry.remaining <= kTransformEndingFrames)
        enabled = (entry.elapsed & 4) ? 0 : 1;
    if (entry.fresh > 0)
        --entry.fresh;
    // Unlike a buff, a debuff has no separate cycle: elapsed itself wraps from 239 to 0. It is
    // therefore not the full age of a long debuff.
    entry.elapsed = static_cast<int16_t>((entry.elapsed + 1) % 240);
    --entry.remaining;
    if (entry.remaining <= 0)
        RemoveDebuff(entry.kind);
}

// Fills stamina and the gauge, during play only, then keeps the tired and out-of-play debuffs in
// line with the result.
void CharacterLogic::Regenerate()
{
    CharacterWork* work = Work();
    if (work == nullptr || !InPlay())
        return;
    const int32_t type = GetGameType();
    const CharacterParams& params = *data->GetParams();
    const int32_t stat = static_cast<int32_t>(params.stamina);
    // Nothing refills until the cooldown is used up. With a stat of 80 the normal gain is 320 +
    // 140 = 460 a frame, about 240 frames for a maximum of 110000; dodgeball gains 13800 and needs
    // about eight.
    if (work->staminaCooldown > 0)
        --work->staminaCooldown;
    else
        SetStamina(work->stamina + (type == kGameTypeRedorore ? stat * 120 + 4200 : stat * 4 + 140));
    if (data->HasBuff(kBuffStaminaDrink)) {
        work->staminaCooldown = 0;
        // Far above any maximum, so it fills up in one frame: a stat of 80 adds 1380000 where
        // 110000 is the limit.
        SetStamina(work->stamina + stat * 12000 + 420000);
    }
    if (isPartner == 0 && !data->HasBuff(kBuffShield) && type != kGameTypeRedorore) {
        // The gain per frame is 1000 at a stat of 80 and 10 more for each point above it, so 130
        // gives 1500. The skill boost multiplies it by 30.
        int32_t g = static_cast<int32_t>((1.0f + (static_cast<float>(params.kashikosa) - 80.0f) / 100.0f) * 1000.0f);
        if (data->HasBuff(kBuffSkillBoost))
            g *= 30;
        if (work->gaugeWarmup > 0)
            work->gaugeWarmup -= g;
        const int32_t capacity = data->GetGaugeCapacity();
        // Tested before the gain is added, so the frame that fills the gauge is not counted as a
        // full one.
        if (work->gauge >= capacity)
            ++work->gaugeFullFrames;
        work->gauge = work->gauge + g > capacity ? capacity : work->gauge + g;
    }
    if (type != kGameTypeRedorore) {
        const float max = static_cast<float>(stat * 1000 + 30000);
        const float cost = type == kGameTypeBasket ? static_cast<float>(data->GetBasketAttackStamina())
                                                   : static_cast<float>(params.attackDashNeedStamina);
        const float t = cost / max;
        const float r = Clamp(static_cast<float>(work->stamina) / max, 0.0f, 1.0f);
        // Both ratios share the same maximum, so this asks whether the stamina is below the cost
        // of one attack. The tired debuff is topped up to four frames at a time, which lets it run
        // out by itself if this check stops running. Enough stamina, or a guard dash, removes it
        // at once.
        if (r < t && !(work->status & kStatusGuardDash)) {
            if (CharacterDebuffEntry* tired = data->FindDebuff(kDebuffTired)) {
                if (tired->remaining < 4)
                    tired->remaining = 4;
                if (tired->elapsed % 30 == 0) {
                    const CharacterVec3 at{work->position.x, work->position.y + 0.2f, work->position.z - 0.05f};
                    PlayAt("sweat", at, 0, 7, static_cast<int32_t>(playerIndex));
                }
            } else {
                data->AddDebuffEntry(kDebuffTired, 4, 0, 0);
            }
        } else {
            data->RemoveDebuffKind(kDebuffTired);
        }
    }
    if (type == kGameTypeRedorore && work->guts < 1) {
        // The debuff doubles as the memory that the exit was announced, so banner and sound come
        // once. Its time is then set back to 30000 on each frame, so it does not run out while the
        // guts stay below 1.
        if (!data->HasDebuff(kDebuffOutOfPlay)) {
            const float at[3] = {work->position.x, work->position.y, work->position.z};
            if (game_EventManager* events = Hub()->GetEventManager())
                if (game_EventBase* banner =
                        events->CreateEventItem(kEventItemOut, static_cast<int32_t>(playerIndex), at, 0, 0))
                    banner->SetParam(static_cast<int32_t>(playerIndex));
            if (game_SoundManager* sound = Sound())
                sound->PlaySe(5, 0);
            data->AddDebuffEntry(kDebuffOutOfPlay, 30000, 0, 0);
        } else if (CharacterDebuffEntry* out = data->FindDebuff(kDebuffOutOfPlay)) {
            out->remaining = 30000;
        }
    }
}

// Turns the glow angle that ColourPulse reads and announces a full gauge. Outside dodgeball
// readiness comes from the announced flag, which is set further down, so the glow starts one frame
// after the sound.
void CharacterLogic::UpdateGaugeGlow()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t type = GetGameType();
    bool ready = type == kGameTypeRedorore
                     ? work->specialGauge >= gameCharacterData::kSpecialGaugeMax && !(work->status & kStatusModeMark)
                     : (work->status & kStatusGaugeAnnounced) != 0;
    if (type == kGameTypeDidaz && data->HasBuff(kBuffSkillBoost))
        ready = true;
    // The monster buffs bring colours of their own, so the glow gives way to them even with a full
    // gauge.
    if (data->HasBuff(kBuffMonster) || data->HasBuff(kBuffMonsterBasket))
        ready = false;
    const bool play = InPlay();
    if (!play || !ready) {
        glowAngle = -2.0f;
    } else {
        // A negative angle is the stopped mark, so a new glow begins from 0. The subtraction below
        // keeps the angle within one turn.
        if (glowAngle < 0.0f)
            glowAngle = 0.0f;
        glowAngle += kGlowStep;
        if (glowAngle > 2.0f * std::numbers::pi_v<float>)
            glowAngle -= 2.0f * std::numbers::pi_v<float>;
    }
    const int32_t capacity = data->GetGaugeCapacity();
    // The flag lets the sound, voice and mark come once per filling. Dropping below capacity or
    // starting the cannon action clears it for the next time. A capacity of 0 counts as not full.
    if (capacity > 0 && work->gauge >= capacity && work->action != kActionCannon) {
        if (play && !(work->status & kStatusGaugeAnnounced)) {
            const int32_t player = static_cast<int32_t>(playerIndex);
            if (game_SoundManager* sound = Sound()) {
                sound->PlaySe(8, 0);
                sound->PlayVoice(player, "031", -1);
            }
            if (InGameHudServices* hud = GetInGameHudServices())
                hud->SetDefeatMark(player, true);
            work->status |= kStatusGaugeAnnounced;
        }
    } else {
        work->status &= ~kStatusGaugeAnnounced;
    }
}

// Brings a character back that has fallen too far behind the leader on the screen. Distance is
// measured between projected points, so the camera's zoom and angle count as much as the distance
// in the world. Without a camera, a leader or a valid projection nothing happens.
void CharacterLogic::CatchUpCheck()
{
    CharacterWork* work = Work();
    const int32_t type = GetGameType();
    if (work == nullptr || type == kGameTypeBasket || work->action == kActionWorldDamage || work->action == kActionWorldDamageFall || !InPlay())
        return;
    if (work->catchUpCooldown > 0)
        --work->catchUpCooldown;
    if (RaceLike(type) && (work->status & (kStatusOutOfPlay | kStatusRunSpecial))) {
        if (data->HasDebuff(kDebuffOutOfPlay))
            RunStep(GetCharacterSteps().endCatchUpFlight, *owner);
        return;
    }
    // The out-of-play debuff marks a flight already under way, so a second one does not start
    // during it.
    if (Hub()->IsPaused() || data->HasDebuff(kDebuffOutOfPlay))
        return;
    const game_MainCameraManager* camera = Hub()->GetMainCameraManager();
    const gameCharacter* leader = Hub()->GetLeadingCharacter();
    if (camera == nullptr || leader == nullptr || leader->GetWork() == nullptr)
        return;
    const CharacterVec3& a = work->position;
    const CharacterVec3& b = leader->GetWork()->position;
    const float own[3] = {a.x, a.y, a.z};
    const float lead[3] = {b.x, b.y, b.z};
    float s0[3], s1[3];
    if (!camera->WorldToScreen(own, s0) || !camera->WorldToScreen(lead, s1))
        return;
    const float distance = std::hypot(s1[0] - s0[0], s1[1] - s0[1]);
    // Two limits work together. Below 23 the count starts again, from 28 on the flight starts at
    // once, and between them it needs 45 frames in a row: a distance of 25 triggers on the 45th,
    // 30 on the first. The leader itself is at distance 0 and does not trigger.
    if (distance < 23.0f)
        work->catchUpCounter = 0;
    else
        ++work->catchUpCounter;
    if (distance < 28.0f && work->catchUpCounter <= 44)
        return;
    // Coins and voice are limited to once per 60 frames; the flight itself does not wait for this.
    if (work->catchUpCooldown == 0) {
        AddCoins(-20);
        if (game_SoundManager* sound = Sound())
            sound->PlayVoice(static_cast<int32_t>(playerIndex), "128", -1);
        work->catchUpCooldown = 60;
    }
    work->rotation.y = 0.0f;
    work->status |= kStatusFacesRight;
    // Both debuffs set their own action again on each tick, which would break off the flight, so
    // they go before it begins.
    data->RemoveDebuffKind(kDebuffPenguin);
    data->RemoveDebuffKind(kDebuffBalloon);
    data->AddDebuffEntry(kDebuffOutOfPlay, 1200, 0, 0);
    // A debuff removed above may have been in the hidden half of its blink, so the character is
    // made visible again.
    enabled = visible = 1;
    if (work->action != kActionDizzy && work->action != kActionFloat)
        owner->SetAction(kActionCatchUpFlight);
}

// Updates the player's keys, then walks the current action's event list and starts the first one
// whose input, status and limits all fit. A partner reads no pad and skips the event block and the
// cut scene filter.
void CharacterLogic::ProcessKeyEvents(bool partner)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t type = GetGameType();
    const int32_t player = static_cast<int32_t>(playerIndex);
    MainGameKeyManager* keyManager = Hub()->GetKeyManager();
    const MainGameSequenceManager* sequence = Sequence();
    const bool takesInput = sequence == nullptr || sequence->IsTakingInput();
    if (!partner && keyManager != nullptr) {
        // During a replay a player whose keys come from elsewhere takes the recorded word
        // of this frame; a player at this machine reads its pad.
        const bool fromElsewhere = (work->controlFlags & 1u) != 0;
        if (fromElsewhere && BattleInputRecord::IsReplayRunning())
            keyManager->SetRawKey(player, BattleInputRecord::GetInstance().GetKey(player));
        else if (!fromElsewhere)
            keyManager->ReadPad(player);
        // The keys are stepped at most once per call: here while the sequence takes no input,
        // otherwise after the timer test below.
        if (!takesInput)
            keyManager->Step(player);
    }
    // No event is tested while the action timer is at 1 or below, so a newly started action is not
    // left again at once.
    if (work->actionTimer <= 1)
        return;
    if (!partner && takesInput && keyManager != nullptr)
        keyManager->Step(player);
    if (RaceLike(type) && (work->status & kStatusRunSpecial))
        return;
    // For the player 255 means that events are open; any other value blocks them.
    if ((!partner && work->keyEventBlock != 255) || data->HasBuff(kBuffDashStart) || Hub()->IsPaused())
        return;
    const CharacterParams& params = *data->GetParams();
    // The stored count is cut to the size of the array, so the loop cannot read past it.
    const int32_t count = work->keyEventCount < CharacterWork::kKeyEvents ? work->keyEventCount : CharacterWork::kKeyEvents;
    for (int32_t i = 0; i < count; ++i) {
        const CharacterKeyEvent event = work->keyEvents[i];
        const uint32_t index = event.key & 0x1fffu;
        if (!partner) {
            // Copied before the input is tested, so the test can look at the event in question.
            // When an event wins, this still holds it while SetAction runs.
            std::memcpy(currentKeyEvent, &event, sizeof currentKeyEvent);
            if (Hub()->IsCutScene() && !(index <= 8 || index == 40 || index == 41))
                continue;
        }
        if (!TestInput(event.key))
            continue;
        if (event.condition != 0) {
            // With compare 0 all bits of the condition must be set, with 1 none may be. A
            // condition of 0 means there is no status test.
            if (event.compare == 0 && (work->status & event.condition) != event.condition)
                continue;
            if (event.compare == 1 && (work->status & event.condition) != 0)
                continue;
        }
        uint16_t target = event.action;
        // Each refusal skips this event only, so a later one in the list can still win in the same
        // frame. The list order is the priority.
        if (data->HasDebuff(kDebuffShown12) && target >= kActionItemCharge && target <= kActionMagicHandAir)
            continue;
        if (data->HasDebuff(kDebuffShown13) && (target == kActionSkill || target == kActionSkillAir || target == kActionEatSkill))
            continue;
        if (data->HasDebuff(kDebuffShown14) && (target == kActionDash || target == kActionLanding136))
            continue;
        if (type == kGameTypeDidaz) {
            if (target == kActionEatSkill && params.serverSkill == 2 && !(work->status & kStatusModeMark) &&
                !(work->status & kStatusRunSpecial))
                continue;
            if (target == kActionDishReleaseTaken && GetGameState()->matchPlayers[player].eatingAllowed == 0)
                continue;
        }
        if (type == kGameTypeRedorore) {
            const bool holding = (work->status & kStatusHolding) != 0;
            if (index == 10 && target == kActionItemChargeAir && (work->status & kStatusThrowBlock))
                continue;
            if (index == 11 && holding && work->secondItemHandle <= 0)
                continue;
            if (index == 14 && (target == kActionDodgeGaugeCharge || target == kActionDodgeGaugeCharge2) && holding)
                continue;
        }
        const bool dash = target == kActionDash || target == kActionLanding136;
        // Payment stands after all the refusals, so a refused event costs nothing. A dash outside
        // basketball needs its full cost, so 29999 is not enough for 30000. A basketball dash only
        // needs stamina above 0 and pays nothing here.
        if ((dash && type != kGameTypeBasket) || (target == kActionDodgeCharge && type == kGameTypeRedorore)) {
            const int32_t cost = static_cast<int32_t>(params.attackDashNeedStamina);
            if (work->stamina < cost)
                continue;
            SetStamina(work->stamina - cost);
            data->SetStaminaCooldown(params.useStaminaCoolFrame, 0);
        } else if (dash && work->stamina <= 0) {
            continue;
        }
        if (target == kActionJumpStart) {
            // On the speed floor the jump becomes action 25 late in the floor's time, if the
            // height changed by at least 0.02 in the last frame. With a floor time of 30 that
            // holds from elapsed 28 on.
            const CharacterBuffEntry* floor = data->FindBuff(kBuffSpeedFloor);
            if (floor != nullptr && floor->elapsed >= static_cast<int32_t>(params.axelFloarTimeFrame) - 2 &&
                std::fabs(work->position.y - work->previousPosition.y) >= 0.02f)
                target = 25;
        }
        // Returning here allows one action change per frame from input.
        owner->SetAction(target);
        return;
    }
}

// Adds gravity and velocity to the position, then applies the limits of the mode. UpdateFull and
// UpdateSurvival call it after the speed has been set; the partner has its own simpler version.
void CharacterLogic::IntegrateMotion()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const CharacterSteps& steps = GetCharacterSteps();
    // For these two actions the installed arc takes over the whole movement, so gravity, the fall
    // reset and the goal range update are skipped.
    if ((work->action == kActionBasketSpringJump || work->action == kActionBasketSpecialCatch) && steps.basketLaunchArc != nullptr) {
        steps.basketLaunchArc(*owner);
        return;
    }
    if (steps.gravityStep != nullptr)
        work->verticalSpeed += steps.gravityStep(*owner);
    work->velocity.y += work->verticalSpeed;
    // The old position is rounded, not the sum: 1.23449 with a velocity of 0.132 gives 1.234 +
    // 0.132 = 1.366.
    work->position.x = RoundThousandth(work->position.x) + work->velocity.x;
    work->position.y = RoundThousandth(work->position.y) + work->velocity.y;
    work->position.z = RoundThousandth(work->position.z) + work->velocity.z;
    if (work->position.y <= -10.0f)
        work->position.y = work->previousPosition.y = 10.0f;
    const int32_t type = GetGameType();
    if (type == kGameTypeRedorore) {
        const float halfWidth = GetCourtHalfWidth();
        // The court is centred on 0 and the depth allows 0.5 more than the court itself on both
        // sides.
        const float halfDepth = GetCourtHalfDepth() + 0.5f;
        work->position.x = Clamp(work->position.x, -halfWidth, halfWidth);
        work->position.z = Clamp(work->position.z, -halfDepth, halfDepth);
    }
    if (type == kGameTypeBasket)
        RunStep(steps.updateGoalRange, *owner);
}

// Fades each slot evenly from its start alpha; a length of 0 marks a free slot, which also guards
// the division. With length 4 and start alpha 200 the calls leave 200, 150, 100 and then 0: the
// last one works out 50, but clears the slot in the same pass.
void CharacterLogic::UpdateFades()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    for (CharacterFadeSlot& fade : work->fadeSlots) {
        if (fade.length == 0)
            continue;
        const float left = 1.0f - static_cast<float>(fade.step) / static_cast<float>(fade.length);
        fade.alpha = static_cast<uint8_t>(left * static_cast<float>(fade.startAlpha));
        ++fade.step;
        if (fade.step >= fade.length)
            fade.step = fade.length = fade.alpha = 0;
    }
}

// Scales the shadow by how tall one world unit looks at the character's place, measured between
// two projected points. It needs the shadow's event item to exist and does nothing in the survival
// run.
void CharacterLogic::UpdateShadowScale()
{
    CharacterWork* work = Work();
    const int32_t type = GetGameType();
    if (work == nullptr || type == kGameTypeKivtan)
        return;
    game_EventManager* events = Hub()->GetEventManager();
    const game_MainCameraManager* camera = Hub()->GetMainCameraManager();
    if (events == nullptr || camera == nullptr)
        return;
    game_EventBase* shadow = events->FindEventItem(kEventItemCharacterShadow, static_cast<int32_t>(playerIndex));
    if (shadow == nullptr)
        return;
    // The run measures at the character's own height, the other modes at height 0.
    const float y = type == kGameTypeRun ? work->position.y : 0.0f;
    const float anchor[3] = {work->position.x, y, work->position.z};
    const float above[3] = {work->position.x, y + 1.0f, work->position.z};
    float s0[3], s1[3];
    if (!camera->WorldToScreen(anchor, s0) || !camera->WorldToScreen(above, s1))
        return;
    // Screen positions count in hundredths of the screen, so this is a height on a screen 720
    // tall: a difference of 20 gives 144.
    const float f = std::fabs(s1[1] - s0[1]) / 100.0f * 720.0f;
    if (f <= 0.0f)
        return;  // a point on the camera's axis has no size to follow
    float k = 85.0f;
    switch (type) {
    case kGameTypeRedorore: k = 90.0f; break;
    case kGameTypeBasket: k = 30.0f; break;
    case kGameTypeDidaz: k = 8.0f; break;
    default: break;
    }
    const float s = 1.0f / f;
    // k sets how strongly the scale follows the size, and its upper limit. With f = 144 and k =
    // 85, s is about 0.0069, the clamped value about 0.156 and the scale about 0.23.
    float scale = Clamp((s - 1.0f) * k / 100.0f + 1.0f, 0.1f, k / 10.0f) * 1.5f;
    float height = 1.0f;
    // In dodgeball the shadow shrinks from height 3 and is gone at 5; at height 4 the factor is
    // 0.5. It goes into the scale and is passed on separately as well.
    if (type == kGameTypeRedorore && InPlay() && work->position.y >= 3.0f)
        height = Clamp(1.0f - (work->position.y - 3.0f) * 0.5f, 0.0f, 1.0f);
    scale *= height;
    shadow->SetDrawScale(scale, height);
}

// Runs while slot 12 holds an effect, and skillFrames counts from there. The slot is thus the
// switch for the whole skill.
void CharacterLogic::UpdateSkillEffect()
{
    CharacterWork* work = Work();
    if (work == nullptr || work->effectHandles[12] == nullptr)
        return;
    ++work->skillFrames;
    const CharacterSteps& steps = GetCharacterSteps();
    switch (GetGameType()) {
    case kGameTypeRun: RunStep(steps.runSkillEffect, *owner); break;
    case kGameTypeDidaz: RunStep(steps.serverSkillEffect, *owner); break;
    case kGameTypeBasket: {
        const game_SkillManager* skills = Hub()->GetSkillManager();
        const int32_t number = data->GetParams()->basketSkill;
        const BasketSkillRecord* skill = skills != nullptr ? skills->GetBasketSkill(number) : nullptr;
        if (skill == nullptr || skill->attackFrame == 0)
            break;
        const int32_t start = skill->attackStartFrame;
        // The hit is switched on in exactly one frame. With a start frame of 10, frame 10
        // activates it, and frame 11 empties the slot and resets the count. The effect is not
        // stopped here.
        if (work->skillFrames == start) {
            if (number == 5) {
                RunStep(steps.basketFiveWayShot, *owner);
            } else if (game_EffectManager* effects = Effects()) {
                const float size[3] = {skill->colSize, skill->colSize, skill->colSize};
                effects->ActivateEffectHit(work->effectHandles[12], 2, size, skill->attackFrame, number,
                                           static_cast<int32_t>(playerIndex));
            }
        } else if (work->skillFrames > start) {
            work->effectHandles[12] = nullptr;
            work->skillFrames = 0;
        } else if (number == 5) {
            // Until the shot goes off, skill 5 lets the held direction turn the character, so the
            // facing at the start frame is the last one chosen. Other values leave it unchanged.
            const MainGameKeyManager* keyManager = Hub()->GetKeyManager();
            const int32_t held = keyManager != nullptr ? keyManager->GetDirectionHold(static_cast<int32_t>(playerIndex)) : 0;
            if (held == 4 || held == 6 || held == 9) {
                work->status |= kStatusFacesRight;
                work->rotation.y = 0.0f;
            } else if (held == 2 || held == 5 || held == 7) {
                work->status &= ~kStatusFacesRight;
                work->rotation.y = 180.0f;
            }
        }
        break;
    }
    default: break;
    }
}

namespace {

// The partner's table action for the manager's view of its player: waiting, eating or
// holding, in the fever's group (922..924) while a fever runs.
uint16_t PartnerTableAction(int32_t state, bool fever)
{
    // The ids follow each other from the first one in the order waiting, eating, holding: holding
    // during a fever gives 227 + 2 = 229. Any other state counts as waiting.
    const uint16_t first = fever ? 227 : 221;
    switch (state) {
    case kDidazEating: return static_cast<uint16_t>(first + 1);
    case kDidazHolding: return static_cast<uint16_t>(first + 2);
    default: return first;
    }
}

// UpdateDidazStep leaves the partner in these actions instead of putting it back to the table
// action, so they can play to their end.
bool KeepsOwnTableAction(uint16_t action)
{
    return action == kActionEatLaugh || action == kActionEat915 || action == kActionEatingSkill || action == kActionEat925 || action == kActionEatingSkill2;
}

// A missing record gives an empty code, as the result goes straight into a %s of snprintf, which
// must not get a null pointer.
const char* CodeOf(const CharaRecord* record) { return record != nullptr ? record->code : ""; }

}  // namespace

// Has two separate halves. The partner follows the manager's table state and returns early; the
// player's own half keeps the looping skill effects in their slots in step with its buffs and
// debuffs.
void CharacterLogic::UpdateDidazStep()
{
    CharacterWork* work = Work();
    game_DidazInherentManager* didaz = Hub()->GetDidazManager();
    if (work == nullptr || GetGameType() != kGameTypeDidaz || didaz == nullptr)
        return;
    const int32_t player = static_cast<int32_t>(playerIndex);
    if (isPartner != 0) {
        const MainGameSequenceManager* sequence = Sequence();
        const bool play = InPlay();
        if (play && sequence->GetTableState() == 2 && !KeepsOwnTableAction(work->action)) {
            const uint16_t table = PartnerTableAction(didaz->GetEatingState(player), didaz->GetFeverFrame(player) >= 0);
            // Set only on a change, so the table action is not started over on each frame.
            if (work->action != table)
                owner->SetAction(table);
        }
        if (!play && sequence != nullptr && sequence->CheckPhase(kSubQuit, -1) && work->action != kActionStand)
            owner->SetAction(kActionStand);
        // The floating table stage: the partner hangs below its start height (gravity is
        // off on the floating stages, so nothing else moves it up or down).
        const gameBGManager* stage = Hub()->GetBGManager();
        if (stage != nullptr && stage->GetBackgroundObjectKind() == 14)
            work->position.y = kStartHeight - 0.25f;
        const int32_t fever = didaz->GetFeverFrame(player);
        // The fever frame is negative when no fever runs. Otherwise the effect is started again on
        // frames 0, 10, 20 and so on, without a slot.
        if (fever >= 0 && fever % 10 == 0) {
            char name[48];
            std::snprintf(name, sizeof name, "%s_es_fever", CodeOf(charaEntry));
            PlayAt(name, work->position, 0, 7, player);
        }
        InGameHudServices* hud = GetInGameHudServices();
        if (play && work->gauge >= 10000) {
            // For the partner this bit remembers that the full gauge was announced, so voice and
            // sound come once. Falling below 10000 or leaving play clears it.
            if (!(work->status & kStatusOutOfPlay)) {
                if (game_SoundManager* sound = Sound()) {
                    sound->PlayVoice(player, "414", -1);
                    sound->PlaySe(8, 0);
                }
                if (hud != nullptr)
                    hud->SetPlayerMark(player, true);
            }
            work->status |= kStatusOutOfPlay;
            if (hud != nullptr)
                hud->SetEaterSkillGuide(player, true);
        } else {
            work->status &= ~kStatusOutOfPlay;
            if (hud != nullptr) {
                hud->SetPlayerMark(player, false);
                hud->SetEaterSkillGuide(player, false);
            }
        }
        glowAngle = -2.0f;
        return;
    }
    if (didaz->IsFast(player))
        work->status |= kStatusFastRun;
    else
        work->status &= ~kStatusFastRun;
    KeepSlotEffect(*work, 15, data->HasBuff(kBuffRainbowTint), "eskill_Sta_star", player);
    const bool breath = data->HasDebuff(kDebuffSlowHalf);
    if (breath) {
        KeepSlotEffect(*work, 16, true, "eskill_Bre_f_s", player);
        KeepSlotEffect(*work, 17, true, "eskill_Bre_h_s", player);
    } else {
        EndEffectSlot(16, "eskill_Bre_f_e");
        EndEffectSlot(17, "eskill_Bre_h_e");
    }
    const CharacterBuffEntry* hsl = data->FindBuff(kBuffSkillBoost);
    const int32_t level = hsl != nullptr ? hsl->value : 0;
    // KeepSlotEffect does not swap a running effect, so on a change of level both slots have to be
    // emptied before the new names are used.
    if (hsl == nullptr || level != hslLevel) {
        EndEffectSlot(18, nullptr);
        EndEffectSlot(19, nullptr);
    }
    if (hsl != nullptr) {
        char front[32], back[32];
        std::snprintf(front, sizeof front, "es_hsl_s%d_f", level);
        std::snprintf(back, sizeof back, "es_hsl_s%d_b", level);
        KeepSlotEffect(*work, 18, true, front, player);
        KeepSlotEffect(*work, 19, true, back, player);
    }
    hslLevel = level;
    ShowServerSkillSparks();
    if (data->HasBuff(kBuffShield)) {
        RunStep(GetCharacterSteps().showBarrierEffect, *owner);
    } else if (work->effectHandles[20] != nullptr) {
        char name[48];
        std::snprintf(name, sizeof name, "ssk_ba_e_%s", CodeOf(charaEntry));
        EndEffectSlot(20, name);
    }
}

void CharacterLogic::ShowServerSkillSparks()
{
    CharacterWork* work = Work();
    const game_EffectManager* effects = Effects();
    if (work == nullptr || effects == nullptr || data->GetParams()->serverSkill != kServerSkillSparks)
        return;
    // The four timed records; the main record (the field) shows no sparks.
    for (int32_t i = 0; i < CharacterWork::kServerSkillRecords - 1; ++i) {
        const CharacterServerSkillRecord& record = work->serverSkillRecords[i];
        // A record sparks when its timer is a multiple of 10 other than 0, at the place its first
        // effect has now.
        if (record.effects[0] == nullptr || record.timer == 0 || record.timer % 10 != 0)
            continue;
        float at[3];
        if (!effects->GetEffectPosition(record.effects[0], at))
            continue;
        PlayAt("ssk_daraPtc", CharacterVec3{at[0], at[1], at[2]}, 0, 7, static_cast<int32_t>(playerIndex));
    }
}

void CharacterLogic::UpdateBasketCharge()
{
    CharacterWork* work = Work();
    const MainGameSequenceManager* sequence = Sequence();
    if (work == nullptr || GetGameType() != kGameTypeBasket)
        return;
    const uint16_t action = work->action;
    const bool ready = sequence != nullptr && sequence->GetBasketBallKind() == item_crashball && sequence->IsBasketBallReady();
    // Shown while a ready crash ball is held, up to the fifth frame of the special shot, and again
    // for actions beyond the special dunk. The comparisons depend on the numeric order of these
    // action ids.
    const bool show = (work->status & kStatusHolding) && ready &&
                      (action < kActionBasketSpecialShot || (action == kActionBasketSpecialShot && work->actionTimer < 5) || action > kActionBasketSpecialDunk);
    InGameHudServices* hud = GetInGameHudServices();
    const int32_t player = static_cast<int32_t>(playerIndex);
    if (show) {
        KeepSlotEffect(*work, 0, true, "spball_cmax_cs", player);
        if (hud != nullptr)
            hud->SetChargeFlag(player, true);
    } else {
        // From the special shot to the long shot the effect is left running in its slot, although
        // the charge flag on the display is already cleared.
        if (action < kActionBasketSpecialShot || action > kActionBasketLongShot)
            EndEffectSlot(0, nullptr);
        if (hud != nullptr)
            hud->SetChargeFlag(player, false);
    }
}
