/*
 * Rebuilds the list of pickable teams from fixed built-in data and the live save record, and hands
 * out pointers into one shared table. Those pointers stay valid, but Build rewrites the records
 * behind them.
 */
#include "TZSrc/GameState/TeamNameTable.h"

#include "TZSrc/Legacy/LegacyLayerAccess.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

struct BuiltinTeam {
    const char* textId;
    int32_t members[5];
};

constexpr BuiltinTeam kBuiltinTeams[TeamNameTable::kBuiltinCount] = {
    {"TeamName_COS", {0, 20, 60, 10, 13}},
    {"TeamName_FRE", {1, 17, 55, 58, 73}},
    {"TeamName_ROS", {2, 16, 72, 12, 6}},
    {"TeamName_LIL", {89, 82, 43, 7, 8}},
};

} // namespace

TeamNameTable* TeamNameTable::GetInstance()
{
    static TeamNameTable table;
    return &table;
}

void TeamNameTable::Build()
{
    for (TeamNameRecord& record : m_builtin)
        record = TeamNameRecord{};
    for (TeamNameRecord& record : m_user)
        record = TeamNameRecord{};
    for (bool& deleted : m_userDeleted)
        deleted = false;
    // The counts restart at zero because the loops below use them as write positions; without this
    // a second Build would append.
    m_builtinCount = 0;
    m_userCount = 0;

    for (const BuiltinTeam& team : kBuiltinTeams) {
        TeamNameRecord& record = m_builtin[m_builtinCount++];
        record.name = GetLegacyLayerAccess().LookupText(team.textId);
        for (int i = 0; i < 5; ++i)
            record.members[i] = team.members[i];
    }

    const SaveUserTeams& teams = GetSystemData()->userTeams;
    for (int32_t n = 0; n < kUserTeamCount; ++n) {
        TeamNameRecord& record = m_user[m_userCount];
        // All 64 units of the stored name are taken, trailing zeros included.
        record.name.assign(teams.names[n], 64);
        for (int i = 0; i < 5; ++i)
            record.members[i] = teams.members[n][i];
        // A deleted team keeps its slot and is only flagged, so the numbers of later teams do not
        // shift. GetUserCount therefore includes deleted teams, and callers must expect null below
        // it.
        m_userDeleted[m_userCount] = teams.deleted[n] != 0;
        ++m_userCount;
    }
}

const TeamNameRecord* TeamNameTable::GetBuiltinTeam(int32_t i) const
{
    if (i < 0 || i >= m_builtinCount)
        return nullptr;
    return &m_builtin[i];
}

const TeamNameRecord* TeamNameTable::GetUserTeam(int32_t i) const
{
    if (i < 0 || i >= m_userCount || m_userDeleted[i])
        return nullptr;
    return &m_user[i];
}

const TeamNameRecord* TeamNameTable::GetTeam(int32_t i) const
{
    if (i < 0)
        return nullptr;
    // Splits at the constant, not the filled count, so numbering is fixed: 6 is user team 2.
    if (i < kBuiltinCount)
        return GetBuiltinTeam(i);
    return GetUserTeam(i - kBuiltinCount);
}
