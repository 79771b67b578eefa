/*
 * Answers from the live save record which roster characters are scouted and which can be scouted
 * now. IsScoutConditionMet joins a character's scout flag with its record in the static condition
 * table, and the roster-wide functions loop over such per-id tests. Only the table is kept between
 * calls, so a change to the save record shows in the next answer. The record must exist before the
 * flags are asked for.
 */
#include "TZSrc/CharaMenu/CharaMenuRoster.h"

#include <array>
#include <cstddef>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"

const int32_t CharaMenuRoster::kIds[CharaMenuRoster::kCount] = {0,  1,  2,  5,  6,  7,  8,  12, 10, 13, 16, 17, 20,
                                                                43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};

namespace {

constexpr int32_t kLastId = ScoutConditionTable::kCount - 1;
// The menu flag bytes start with the teams' club-room flags; a character's scout flag
// follows at byte 10 + id.
constexpr size_t kMenuFlagBase = offsetof(SystemData, userTeams) + offsetof(SaveUserTeams, deleted);
constexpr int32_t kScoutFlagOffset = 10;
// The story-progress flag each progress kind waits for.
constexpr int32_t kProgressFlags[4] = {6, 13, 20, 27};

std::array<ScoutCondition, ScoutConditionTable::kCount> BuildTable()
{
    // Ids not named here keep the defaults and so have no condition. Progress kind 1 on id 66
    // means story flag 13 through kProgressFlags.
    std::array<ScoutCondition, ScoutConditionTable::kCount> table{};
    table[66].progressKind = 1;
    table[56].progressKind = 2;
    table[67].progressKind = 3;
    table[125].amountThreshold = 50000;
    return table;
}

const std::array<ScoutCondition, ScoutConditionTable::kCount>& Table()
{
    static const std::array<ScoutCondition, ScoutConditionTable::kCount> table = BuildTable();
    return table;
}

bool InRange(int32_t id) { return id >= 0 && id <= kLastId; }

// Index 76 is the scout flag of id 66. The index is not checked here, so callers test the id
// first.
uint8_t MenuFlagByte(int32_t index)
{
    const SystemData* record = CSaveDataManager::GetInstance()->GetSystemData();
    return reinterpret_cast<const uint8_t*>(record)[kMenuFlagBase + size_t(index)];
}

} // namespace

// An id out of range gets the record of id 0, so the lookup stays inside the table.
const ScoutCondition& ScoutConditionTable::Get(int32_t id) { return Table()[size_t(InRange(id) ? id : 0)]; }

bool IsNotYetScouted(int32_t id) { return InRange(id) && MenuFlagByte(kScoutFlagOffset + id) != 0; }

bool HasScoutCondition(int32_t id, int32_t n)
{
    if (!InRange(id))
        return false;
    const ScoutCondition& c = ScoutConditionTable::Get(id);
    switch (n) {
    case 0: return c.progressKind != ScoutCondition::kNoProgress;
    case 1: return c.amountThreshold != 0;
    case 2: return c.flagIndex != 0;
    default: return false;
    }
}

bool IsProgressConditionMet(int32_t id)
{
    if (!HasScoutCondition(id, 0))
        return false;
    const int32_t kind = ScoutConditionTable::Get(id).progressKind;
    // Kinds outside 0..3 name no flag: such a condition can never hold.
    if (kind < 0 || kind > 3)
        return false;
    return CSaveDataManager::GetInstance()->IsProgressFlagSet(kProgressFlags[kind]);
}

bool IsAmountConditionMet(int32_t id)
{
    if (!HasScoutCondition(id, 1))
        return false;
    // The amount is signed on the full 64 bits: a negative amount never reaches a threshold.
    const auto amount = int64_t(CSaveDataManager::GetInstance()->GetSystemData()->pointRecord.secondAmount);
    // For id 125 an amount of 49999 fails and 50000 passes.
    return amount >= int64_t(ScoutConditionTable::Get(id).amountThreshold);
}

bool IsFlagConditionMet(int32_t id)
{
    if (!HasScoutCondition(id, 2))
        return false;
    return MenuFlagByte(ScoutConditionTable::Get(id).flagIndex) == 0;
}

bool IsScoutConditionMet(int32_t id)
{
    if (!InRange(id))
        return false;
    if (!IsNotYetScouted(id))
        return true;
    for (int32_t n = 0; n < 3; ++n) {
        // An absent condition has to be skipped, because its single test returns false. An id
        // without any, such as 0, therefore passes.
        if (!HasScoutCondition(id, n))
            continue;
        const bool met = n == 0 ? IsProgressConditionMet(id) : n == 1 ? IsAmountConditionMet(id) : IsFlagConditionMet(id);
        if (!met)
            return false;
    }
    return true;
}

bool IsAnyScoutPossible()
{
    // Both tests are needed: IsScoutConditionMet is also true for characters already scouted.
    for (int32_t id : CharaMenuRoster::kIds)
        if (IsNotYetScouted(id) && IsScoutConditionMet(id))
            return true;
    return false;
}

int32_t CountScoutedCharacters()
{
    int32_t count = 0;
    for (int32_t id : CharaMenuRoster::kIds)
        count += IsNotYetScouted(id) ? 0 : 1;
    return count;
}

int32_t CountRosterCharacters() { return CharaMenuRoster::kCount; }
