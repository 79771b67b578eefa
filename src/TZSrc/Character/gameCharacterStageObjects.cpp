// What the race's stage objects (coins, check points, pads, trampolines, slime) ask of a
// character. Without a state record the getters answer 0 and the setters do nothing.
#include <cstdint>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"

namespace {

// Both ranges include their end numbers, so the test holds from the jump's start action through
// its fall. It needs the action ids in between to stay contiguous.
bool InTrampolineJump(uint16_t action)
{
    return (action >= kActionBasketBoostJumpStart && action <= kActionBasketBoostFall) || (action >= kActionBasketJumpStart && action <= kActionBasketJumpFall);
}
}  // namespace

void gameCharacter::AddScoreDirect(int32_t amount) { AddCoins(amount); }

// Any one of the three is enough. The survival run grants its own protection through
// kBuffInvincible2.
bool gameCharacter::IsInvulnerable() const
{
    return IsStatus(kStatusInvincible) || HasBuff(kBuffRainbowTint) || HasBuff(kBuffInvincible2);
}

int32_t gameCharacter::GetSectionOrder() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr ? work->sectionOrder : 0;
}

void gameCharacter::SetSectionOrder(int32_t order)
{
    // The order is cut to eight bits before it is stored: 300 becomes 44 and -1 becomes 255.
    if (CharacterWork* work = GetWork())
        work->sectionOrder = static_cast<uint8_t>(order);
}

int32_t gameCharacter::GetStartOrder() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr ? work->startOrder : 0;
}

void gameCharacter::SetStartOrder(int32_t order)
{
    if (CharacterWork* work = GetWork())
        work->startOrder = static_cast<uint8_t>(order);
}

void gameCharacter::SetCheckPointStatus() { SetStatus(kStatusOutOfPlay); }

int32_t gameCharacter::TrampolineJump()
{
    // A character already in either trampoline jump is refused with 0, so touching the pad again
    // does not restart the action.
    if (GetWork() == nullptr || InTrampolineJump(GetActionNo()))
        return 0;
    // The buff only picks which of the two jumps starts; both cases answer 1.
    SetAction(HasBuff(kBuffSpeedFloor) ? kActionBasketBoostJumpStart : kActionBasketJumpStart);
    return 1;
}

void gameCharacter::SetStickyStatus() { SetStatus(kStatusContactSlime); }
