// What the race's stage objects (coins, check points, pads, trampolines, slime) ask of a
// character. Without a state record the getters answer 0 and the setters do nothing.
#include <cstdint>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"

namespace {
constexpr int32_t kBuffBoost = 4;
constexpr int32_t kBuffGuarded = 22;
constexpr int32_t kBuffShielded = 28;
constexpr uint16_t kActionTrampolineBoosted = 151;
constexpr uint16_t kActionTrampoline = 156;

bool InTrampolineJump(uint16_t action)
{
    return (action >= 151 && action <= 154) || (action >= 156 && action <= 159);
}
}  // namespace

void gameCharacter::AddScoreDirect(int32_t amount) { AddCoins(amount); }

bool gameCharacter::IsInvulnerable() const
{
    return IsStatus(kStatusInvincible) || HasBuff(kBuffShielded) || HasBuff(kBuffGuarded);
}

int32_t gameCharacter::GetSectionOrder() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr ? work->sectionOrder : 0;
}

void gameCharacter::SetSectionOrder(int32_t order)
{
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
    if (GetWork() == nullptr || InTrampolineJump(GetActionNo()))
        return 0;
    SetAction(HasBuff(kBuffBoost) ? kActionTrampolineBoosted : kActionTrampoline);
    return 1;
}

void gameCharacter::SetStickyStatus() { SetStatus(kStatusContactSlime); }
