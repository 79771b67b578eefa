#pragma once
// The team showcase of the character menu's top screen: a wide window titled
// "KIV_CustomTeamInfo" that shows one saved team at a time (its five members as UI
// characters, a blank card for an empty slot, the leader mark, the team's number and name),
// arrows with the L1/R1 glyphs to page through the teams, one page dot per team, and the
// count of roster characters scouted so far.
//
// It reads the saved team block (the save record, not the menu's working copy) and the
// club-room bytes: the teams that can be shown are the leading ones not placed in the club
// room. With team 0 placed there no team can be shown: the window, its title and the count
// still draw, nothing of a team does, and paging does nothing.
#include <cstdint>

#include "TZSrc/CharaMenu/game_FerroluneMenuPageIcon.h"

class TeamCharacterSet;

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}

namespace Scene::CharaMenu {

class game_FerroluneMenuTeamPanel {
public:
    static constexpr int32_t kTeams = 5;
    static constexpr int32_t kMembers = 5;
    static constexpr int32_t kNameUnits = 64;
    static constexpr int32_t kTeamStep = 300;   // position counter per team
    static constexpr uint32_t kTextColour = 0xFF794016u;
    static constexpr uint32_t kTitleBarColour = 0xFFFD5089u;

    // position 0, team 0, one team, no name, 99/99, the rest 0.
    game_FerroluneMenuTeamPanel() = default;
    ~game_FerroluneMenuTeamPanel();
    game_FerroluneMenuTeamPanel(const game_FerroluneMenuTeamPanel&) = delete;
    game_FerroluneMenuTeamPanel& operator=(const game_FerroluneMenuTeamPanel&) = delete;

    // Position 0, no name, one team, no character set, the five page dots made, the arrow
    // counters 0 (both arrows bounce once).
    void Setup();
    // Keeps the set and borrows its figures of team row 0, members 0..4 (null: none).
    void SetCharacterSet(TeamCharacterSet* set);
    // Arrow bounces and the idle pulse; the number of teams that can be shown, the team, its
    // name and members from the save record, the page dots and the scouted count.
    void Update();
    void NextTeam();
    void PrevTeam();
    void Draw(float x, float y, float depth, int32_t layer) const;
    // Deletes the page dots.
    void Release();

    // A team can be shown (team 0 is not placed in the club room).
    bool HasTeam() const { return teamCount > 0; }
    // The saved member k of the shown team, 127 for an empty slot or an id outside 0..126.
    int32_t GetMember(int32_t k) const;
    // The shown team's name, at most 64 units, terminated (empty without a team).
    void GetTeamName(char16_t out[kNameUnits + 1]) const;
    const game_FerroluneMenuPageIcon* GetPageIcon(int32_t j) const;

    int32_t position = 0;
    int32_t team = 0;
    int32_t teamCount = 1;
    const char16_t* teamName = nullptr;   // into the save record
    int32_t obtained = 99;
    int32_t obtainable = 99;
    TeamCharacterSet* characterSet = nullptr;
    Common::Object::Character::UICharacterCosplayable* characters[kMembers] = {};
    game_FerroluneMenuPageIcon* pageIcons[kTeams] = {};
    int32_t pulseCounter = 0;
    float pulse = 0.0f;
    int32_t leftCounter = 0;
    float leftOffset = 0.0f;
    int32_t rightCounter = 0;
    float rightOffset = 0.0f;
};

} // namespace Scene::CharaMenu
