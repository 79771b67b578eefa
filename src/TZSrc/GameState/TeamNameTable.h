#pragma once
// The teams players can pick: four built-in teams named by text ids, then the user-made
// teams of the save record, skipping those the player deleted. Screens call Build before
// reading so that changed or deleted user teams are current.
#include <cstdint>
#include <string>

struct TeamNameRecord {
    std::u16string name;
    int32_t members[5];  // character numbers, 127 = no member
};

class TeamNameTable {
public:
    static constexpr int32_t kCapacity = 8;
    static constexpr int32_t kBuiltinCount = 4;
    static constexpr int32_t kUserTeamCount = 5;

    static TeamNameTable* GetInstance();

    // Empties both lists, then fills the built-in teams (names in the current language)
    // and the five user teams of the live save record, in order.
    void Build();
    // Built-in team i; null when i is not below the built-in count.
    const TeamNameRecord* GetBuiltinTeam(int32_t i) const;
    // User team i; null when i is not below the user count or the team is deleted.
    const TeamNameRecord* GetUserTeam(int32_t i) const;
    // Built-in teams 0..3, then user team i - 4.
    const TeamNameRecord* GetTeam(int32_t i) const;

    int32_t GetBuiltinCount() const { return m_builtinCount; }
    int32_t GetUserCount() const { return m_userCount; }

private:
    TeamNameTable() = default;

    TeamNameRecord m_builtin[kCapacity];
    TeamNameRecord m_user[kCapacity];
    bool m_userDeleted[kCapacity] = {};
    int32_t m_builtinCount = 0;
    int32_t m_userCount = 0;
};
