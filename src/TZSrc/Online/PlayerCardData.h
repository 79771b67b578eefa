#pragma once
// The member table the lobby information windows read for the player card: each member's
// character, games and wins with the win rate, and a rank shown as a grade and a step
// within the grade. The per-character numbers come from the session's lobby information.
#include "QXLib/Text/FontDrawRequest.h"

#include <cstdint>

// What the player card reads of the session's lobby information block. The online match
// control installs it; until then every number is 0.
class ILobbyInfoStats {
public:
    virtual ~ILobbyInfoStats() = default;
    virtual int32_t GetRating(int32_t kind) = 0;
    virtual int32_t GetGames(int32_t character) = 0;
    virtual int32_t GetWins(int32_t character) = 0;
    virtual int32_t GetThirdStat(int32_t character) = 0;
};
// nullptr restores the inert answers. The caller keeps ownership.
void SetLobbyInfoStats(ILobbyInfoStats* stats);

struct PlayerCardEntry {
    int32_t characterId = -1; // -1 empty; -2 and -3 mark entries that are not players
    int32_t data[4] = {};
};

class PlayerCardData {
public:
    static constexpr int kMemberCount = 130;
    static constexpr int kGradeCount = 11;

    static PlayerCardData& GetInstance();

    // The entry at an index (0 to 129), for the code that fills the table; null beyond it.
    PlayerCardEntry* GetEntry(int index);
    void SetCurrentMember(int32_t index) { m_current = index; }
    int32_t GetCurrentMember() const { return m_current; }

    // An index out of range reads as an empty entry.
    int32_t GetMemberId(int index) const;
    int32_t GetMemberWord(int index) const;
    int32_t GetMemberWord2(int index) const;

    // Whether the current member is a player (its id is not -1, -2 or -3).
    bool IsPlayer() const;
    // -1 when the current member is not a player.
    int32_t GetCharacterRating() const;
    int32_t GetGames() const;
    int32_t GetWins() const;
    int32_t GetThirdStat() const;
    // wins / games x 100 in single-precision floats, truncated; 0 without games.
    int32_t GetWinRate() const;

    // The grade (0 to 10) whose range holds the value; 0 when none does.
    static int32_t GetRankGrade(int32_t value);
    // Grade 0 (1 to 53): the value itself; grades 1 to 10: the value minus the range's
    // start; 0 when no range holds the value.
    static int32_t GetRankStep(int32_t value);

    // The text parameters the player card draws its texts with: one record for the
    // process, set to the defaults of FontDrawRequest::Init on first use.
    static FontDrawRequest& GetFontParameter();

private:
    PlayerCardData();
    const PlayerCardEntry& Current() const;

    int32_t m_current = 0;
    int32_t m_word = 0;
    PlayerCardEntry m_members[kMemberCount];
};
