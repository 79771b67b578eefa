// The input conditions a character's actions ask for by number, the heading and facing
// taken from the held direction, and the guard stance held by the guard button (the dash
// guard of the races, the catch stance of the dodgeball game).
#include <cstdint>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/PlayerColours.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Turns a character's key state into numbered input conditions, and builds the heading, facing and
// guard logic on top of them. Queries go through ReadKeys, which refuses when the character
// accepts no input, and then through Condition, which decodes the number against the held, pressed
// or released keys. The condition test and the guard update are also exposed as plain functions
// that InstallInputSteps puts in the step table. The guard update combines the button with
// stamina, buffs and status, and keeps the stance flag, the effect mark and the two guard effects
// in step.
enum KeyState { kHeld, kPressed, kReleased };

constexpr uint32_t kDirectionBits = 0xfu;
constexpr uint32_t kButtons[6] = {0x1000u, 0x2000u, 0x4000u, 0x8000u, 0x10000u, 0x20000u};
// The direction values of conditions 2..9.
constexpr uint32_t kConditionDirections[8] = {12, 4, 6, 8, 2, 9, 1, 3};
// The directions of the combined conditions 16..39, per button: left, none, right, down.
constexpr uint32_t kComboDirections[4] = {8, 0, 2, 4};
// Conditions tried for the input heading, and their headings.
constexpr uint32_t kHeadingConditions[8] = {6, 9, 8, 7, 5, 2, 3, 4};
// Runs parallel to kHeadingConditions: condition 6 is direction 2, right, and gives 0 degrees;
// condition 8 is direction 1 and gives 90. Both tables must be reordered together.
constexpr float kHeadingDegrees[8] = {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f};
constexpr int32_t kGuardButtonCondition = 12;
constexpr int32_t kCatchCondition = 10;

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

bool IsRight(uint32_t direction) { return direction == 6 || direction == 2 || direction == 3; }
bool IsLeft(uint32_t direction) { return direction == 12 || direction == 8 || direction == 9; }

// The player's keys, or false when the character takes no input now.
bool ReadKeys(const CharacterLogic& logic, MainGameKeyView& keys)
{
    const CharacterWork* work = logic.Work();
    const MainGameKeyManager* manager = Hub()->GetKeyManager();
    // A true result also guarantees that Work() is not null, and callers dereference it on that
    // basis.
    if (work == nullptr || work->inputEnabled == 0 || manager == nullptr)
        return false;
    keys = manager->GetKeyView(static_cast<int32_t>(logic.playerIndex));
    return true;
}

uint32_t Condition(const MainGameKeyView& keys, uint32_t n, KeyState state, bool facesRight)
{
    const uint32_t asked = state == kHeld ? keys.held : (state == kPressed ? keys.pressed : keys.released);
    // The combined and facing conditions take their direction from the held keys whatever state is
    // asked, so a button press counts while the direction was already down.
    const uint32_t heldDirection = keys.held & kDirectionBits;
    // Returns the raw direction bits, not 1, so callers may only test the answer against zero.
    if (n == 1)
        return asked & kDirectionBits;
    // The four bits must match exactly: right alone (2) meets condition 6, while right with down
    // (6) meets condition 4 and not 6.
    if (n >= 2 && n <= 9)
        return (asked & kDirectionBits) == kConditionDirections[n - 2] ? 1u : 0u;
    if (n >= 10 && n <= 15)
        return (asked & kButtons[n - 10]) != 0 ? 1u : 0u;
    // Four directions per button: n = 26 gives i = 10, so button index 2 (0x4000) with direction
    // index 2, right. Direction index 1 requires that no direction is held.
    if (n >= 16 && n <= 39) {
        const uint32_t i = n - 16;
        return (asked & kButtons[i / 4]) != 0 && heldDirection == kComboDirections[i % 4] ? 1u : 0u;
    }
    // 40 is the side the character faces and 41 the side behind. Facing left, 40 asks for left and
    // 41 for right. The asked state plays no part here.
    if (n == 40 || n == 41) {
        const bool forward = (n == 40) == facesRight;
        return forward ? (IsRight(heldDirection) ? 1u : 0u) : (IsLeft(heldDirection) ? 1u : 0u);
    }
    // Both of the last two buttons must be in the asked state within the same key view.
    if (n == 42)
        return (asked & 0x30000u) == 0x30000u ? 1u : 0u;
    return 0;
}

uint32_t Ask(const CharacterLogic& logic, uint32_t n, KeyState state)
{
    MainGameKeyView view;
    if (!ReadKeys(logic, view))
        return 0;
    return Condition(view, n, state, (logic.Work()->status & kStatusFacesRight) != 0);
}

bool InstalledTestInput(gameCharacter& character, uint32_t flags)
{
    return character.GetLogic()->TestInputFlags(flags);
}

// Drops the result of UpdateGuardStance, so the catch answer is available only to code that calls
// the method directly.
void InstalledGuardStance(gameCharacter& character) { character.GetLogic()->UpdateGuardStance(); }

EffectObjectBase* PlayGuardEffect(CharacterLogic& logic, const char* name, const CharacterVec3& offset, uint32_t colour)
{
    CharacterWork& work = *logic.Work();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects == nullptr)
        return nullptr;
    // In the start pose the effect is placed in the world with no player and no attachment;
    // otherwise it is attached to the character's player.
    const bool world = work.action == kActionStartPose;
    const float at[3] = {work.position.x + offset.x, work.position.y + offset.y, work.position.z + offset.z};
    EffectPlayRequest request;
    request.name = name;
    // Points at the local array, so the pointer is valid only until this function returns.
    request.position = at;
    request.mirror = (work.status & kStatusFacesRight) ? 0 : 1;
    request.layer = world ? 3 : 7;
    request.player = world ? -1 : static_cast<int32_t>(logic.playerIndex);
    request.attach = world ? 0 : 1;
    request.colour0 = colour;
    return effects->PlayEffect(request);
}

}  // namespace

void InstallInputSteps(CharacterSteps& steps)
{
    steps.testInput = InstalledTestInput;
    steps.guardStance = InstalledGuardStance;
}

uint32_t CharacterLogic::IsInputHeld(uint32_t n) const { return Ask(*this, n, kHeld); }
uint32_t CharacterLogic::IsInputReleased(uint32_t n) const { return Ask(*this, n, kReleased); }
uint32_t CharacterLogic::IsInputPressed(uint32_t n) const { return Ask(*this, n, kPressed); }

bool CharacterLogic::TestInputFlags(uint32_t flags) const
{
    MainGameKeyView view;
    if (!ReadKeys(*this, view))
        return false;
    // The low 13 bits hold the condition number and the bits above choose the test, pressed before
    // released before "not held". For example, 0x200c is true while condition 12 is not held. With
    // input disabled even the negated form is false, because ReadKeys fails first.
    const uint32_t n = flags & 0x1fffu;
    const bool facesRight = (Work()->status & kStatusFacesRight) != 0;
    if (flags & 0x4000u)
        return Condition(view, n, kPressed, facesRight) != 0;
    if (flags & 0x8000u) {
        // A direction let go while another is still held is no release of "any direction".
        if (n == 1 && (view.held & kDirectionBits) != 0)
            return false;
        return Condition(view, n, kReleased, facesRight) != 0;
    }
    if (flags & 0x2000u)
        return Condition(view, n, kHeld, facesRight) == 0;
    return Condition(view, n, kHeld, facesRight) != 0;
}

float CharacterLogic::GetInputHeading(int32_t mode) const
{
    // The conditions compare whole directions, so at most one can match and the order does not
    // affect the result.
    for (int i = 0; i < 8; ++i) {
        if (IsInputHeld(kHeadingConditions[i]) != 0)
            return kHeadingDegrees[i];
    }
    // Mode 1 lets the caller tell "no direction" from right, which is also 0 degrees; -360 lies
    // outside the table.
    return mode == 1 ? -360.0f : 0.0f;
}

// Changes the facing flag only when the held side differs from it, and replaces value only on such
// a turn: 180 on turning right, 0 on turning left. Up or down alone leaves both as they are.
// pressedOut is only ever set to 1, so the caller must initialise it.
float CharacterLogic::FaceHeldSide(float value, int32_t* pressedOut)
{
    CharacterWork* work = Work();
    MainGameKeyView view;
    if (work == nullptr || !ReadKeys(*this, view))
        return value;
    const uint32_t held = view.held & kDirectionBits;
    const uint32_t pressed = view.pressed & kDirectionBits;
    if (IsRight(held)) {
        if (!(work->status & kStatusFacesRight)) {
            work->status |= kStatusFacesRight;
            value = 180.0f;
        }
        if (IsRight(pressed) && pressedOut != nullptr)
            *pressedOut = 1;
    } else if (IsLeft(held)) {
        if (work->status & kStatusFacesRight) {
            work->status &= ~kStatusFacesRight;
            value = 0.0f;
        }
        if (IsLeft(pressed) && pressedOut != nullptr)
            *pressedOut = 1;
    }
    return value;
}

// Returns true only for a held catch button in the dodgeball game with nothing in the hands. The
// dash guard reports through the status bits and always returns false.
bool CharacterLogic::UpdateGuardStance()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return false;
    const int32_t type = GetGameType();
    if (type == kGameTypeBasket)
        return false;
    if (type == kGameTypeRedorore) {
        if (work->status & kStatusHolding)
            return false;
        return IsInputHeld(kCatchCondition) != 0;
    }
    // The special run state rules out guarding, but also skips the audience branch below, so its
    // effects are not ended there.
    const bool runSpecial = type == kGameTypeRun && (work->status & kStatusRunSpecial) != 0;
    if (!runSpecial && data->HasBuff(kBuffAudience)) {
        EndGuardDashEffects();
        return false;
    }
    const CharacterParams& params = *data->GetParams();
    const int32_t need = static_cast<int32_t>(params.defenceDashNeedStamina);
    const bool inStance = (work->status & kStatusGuardDash) != 0;
    // Entering needs more stamina than staying: with a need of 10 and a minimum of 30, the stance
    // starts at 31 or more and then holds down to 10.
    const bool guard = !runSpecial && IsInputHeld(kGuardButtonCondition) != 0 && work->stamina >= need &&
                       !data->HasDebuff(kDebuffKnockToRun) &&
                       (inStance || work->stamina > static_cast<int32_t>(params.useDefenceStaminaMin));
    if (guard) {
        // Holding the guard in the start pose shows the stance without draining stamina or setting
        // the cooldown.
        if (work->action != kActionStartPose) {
            work->staminaCooldown = params.useDefenceStaminaCoolFrame;
            const int32_t drain = owner->GetGuardDashDrain();
            int32_t times = 1;
            // Contact multiplies the drain: with a drain of 5, an update costs 5 without contact,
            // 15 with it, or 10 with contact and the dash boost.
            if (work->status & kStatusContactBits)
                times += data->HasBuff(kBuffDashBoost) ? 1 : 2;
            for (int32_t i = 0; i < times; ++i) {
                // Stamina is read again on each pass so that the drains add up, and the result is
                // floored at zero.
                const int32_t next = work->stamina - drain;
                SetStamina(next < 0 ? 0 : next);
            }
        }
        EnterGuardStance();
        ++work->guardPressCount;
        return false;
    }
    // Reached with the audience buff only in the special run state; stance flag, effect mark and
    // count then stay unchanged.
    if (data->HasBuff(kBuffAudience))
        return false;
    work->status &= ~kStatusGuardDash;
    work->guardEffectOn = 0;
    // The guard buff keeps the effects alive after the stance ends. As the effect mark is already
    // cleared, the next entry restarts them.
    if (!data->HasBuff(kBuffGuard))
        EndGuardDashEffects();
    work->guardPressCount = 0;
    return false;
}

void CharacterLogic::EnterGuardStance()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    work->status |= kStatusGuardDash;
    // The mark makes the restart happen once per stance; without it a held button would restart
    // the effects on every update.
    if (work->guardEffectOn == 0)
        ShowGuardDashEffects(true);
    work->guardEffectOn = 1;
}

void CharacterLogic::ShowGuardDashEffects(bool restart)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    if (restart)
        EndGuardDashEffects();
    const uint32_t base = PlayerBaseColour(playerIndex);
    // Only an empty slot is filled, so a call without restart adds a missing effect and leaves a
    // running one alone.
    if (work->effectHandles[0] == nullptr)
        work->effectHandles[0] = PlayGuardEffect(*this, "guarddash_pre", {0.0f, -0.25f, -0.15f}, RaiseColour(base, 70, 70, 80));
    if (work->effectHandles[1] == nullptr)
        work->effectHandles[1] = PlayGuardEffect(*this, "guarddash_back", {0.0f, -0.1f, 0.1f}, RaiseColour(base, 20, 20, 20));
}

void CharacterLogic::TryBasketSkillTrigger(int32_t argument)
{
    CharacterWork* work = Work();
    if (work == nullptr || GetGameType() != kGameTypeBasket || (work->status & kStatusHolding))
        return;
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    if (sequence == nullptr || !sequence->CheckPhase(kSubPlay, -1))
        return;
    // A queued guard input counts like a fresh press, and it is not cleared here.
    if (IsInputPressed(kGuardButtonCondition) == 0 && work->queuedBasketInput != kGuardButtonCondition)
        return;
    // The step is optional: while it is not installed, the trigger does nothing.
    if (GetCharacterSteps().startBasketSkill != nullptr)
        GetCharacterSteps().startBasketSkill(*owner, argument);
}
