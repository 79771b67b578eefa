/*
 * Answers the player card's questions about one chosen member. The code that fills the table
 * writes through GetEntry and picks a member with SetCurrentMember; the getters then check that it
 * is a player and pass its character to the installed statistics source. The rank functions stand
 * apart: they map a plain number to a grade and a step through a fixed range table.
 */
#include "TZSrc/Online/PlayerCardData.h"

#include <climits>

namespace {

class InertLobbyInfo final : public ILobbyInfoStats {
public:
    int32_t GetRating(int32_t) override { return 0; }
    int32_t GetGames(int32_t) override { return 0; }
    int32_t GetWins(int32_t) override { return 0; }
    int32_t GetThirdStat(int32_t) override { return 0; }
};

InertLobbyInfo g_inert;
ILobbyInfoStats* g_stats = nullptr;

// Falls back to an object that answers 0, so the getters need no null check.
ILobbyInfoStats& Stats() { return g_stats ? *g_stats : g_inert; }

struct Grade {
    int32_t first;
    int32_t last;
};

// Closed ranges; values between them belong to no grade.
constexpr Grade kGrades[PlayerCardData::kGradeCount] = {
    {0, 53},    {100, 152}, {200, 252}, {300, 352}, {400, 426},   {500, 528},
    {600, 604}, {700, 703}, {800, 803}, {900, 952}, {1000, 1043},
};

// Stands in for an index out of range; its id of -1 makes IsPlayer answer false.
const PlayerCardEntry kEmpty;

} // namespace

void SetLobbyInfoStats(ILobbyInfoStats* stats) { g_stats = stats; }

PlayerCardData& PlayerCardData::GetInstance()
{
    static PlayerCardData instance;
    return instance;
}

PlayerCardData::PlayerCardData() = default;

FontDrawRequest& PlayerCardData::GetFontParameter()
{
    // Shared by reference, so what one caller changes is still there for the next.
    static FontDrawRequest parameter = [] {
        FontDrawRequest r;
        r.Init();
        return r;
    }();
    return parameter;
}

PlayerCardEntry* PlayerCardData::GetEntry(int index)
{
    return index >= 0 && index < kMemberCount ? &m_members[index] : nullptr;
}

int32_t PlayerCardData::GetMemberId(int index) const
{
    return index >= 0 && index < kMemberCount ? m_members[index].characterId : kEmpty.characterId;
}

int32_t PlayerCardData::GetMemberWord(int index) const
{
    return index >= 0 && index < kMemberCount ? m_members[index].data[2] : 0;
}

int32_t PlayerCardData::GetMemberWord2(int index) const
{
    return index >= 0 && index < kMemberCount ? m_members[index].data[3] : 0;
}

const PlayerCardEntry& PlayerCardData::Current() const
{
    return m_current >= 0 && m_current < kMemberCount ? m_members[m_current] : kEmpty;
}

bool PlayerCardData::IsPlayer() const
{
    const int32_t id = Current().characterId;
    return id != -1 && id != -2 && id != -3;
}

// The rating is asked for by kind, here 0, and not by character as in the getters below.
int32_t PlayerCardData::GetCharacterRating() const { return IsPlayer() ? Stats().GetRating(0) : -1; }
int32_t PlayerCardData::GetGames() const { return IsPlayer() ? Stats().GetGames(Current().characterId) : -1; }
int32_t PlayerCardData::GetWins() const { return IsPlayer() ? Stats().GetWins(Current().characterId) : -1; }
int32_t PlayerCardData::GetThirdStat() const
{
    return IsPlayer() ? Stats().GetThirdStat(Current().characterId) : -1;
}

int32_t PlayerCardData::GetWinRate() const
{
    if (!IsPlayer())
        return -1;
    const int32_t games = Stats().GetGames(Current().characterId);
    // Also keeps the division below from dividing by zero.
    if (games <= 0)
        return 0;
    // With 2 wins in 3 games this is about 66.7, returned as 66.
    const float rate = static_cast<float>(Stats().GetWins(Current().characterId)) / static_cast<float>(games) * 100.0f;
    // Truncated toward zero; a rate beyond the 32-bit range (bad data) is held at its end.
    if (rate >= 2147483647.0f)
        return INT32_MAX;
    // Converting a float outside the integer's range is undefined in C++, so both ends are tested
    // before the cast.
    if (rate <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(rate);
}

int32_t PlayerCardData::GetRankGrade(int32_t value)
{
    // 410 lies in 400 to 426 and gives grade 4. 430 falls in a gap and gives 0, the same answer as
    // a value in the lowest grade.
    for (int32_t g = 0; g < kGradeCount; ++g)
        if (value >= kGrades[g].first && value <= kGrades[g].last)
            return g;
    return 0;
}

int32_t PlayerCardData::GetRankStep(int32_t value)
{
    // The lowest grade counts from 1 and needs no subtraction; a value of 0 passes on to the final
    // return.
    if (value >= 1 && value <= kGrades[0].last)
        return value;
    // 410 gives step 10, and 400, the start of its range, gives step 0.
    for (int32_t g = 1; g < kGradeCount; ++g)
        if (value >= kGrades[g].first && value <= kGrades[g].last)
            return value - kGrades[g].first;
    return 0;
}
