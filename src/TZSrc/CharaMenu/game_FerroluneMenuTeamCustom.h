#pragma once
// The team customise view of the character menu's team editing: a window titled with the
// team's name and a rename plate (pencil, "R2_S"), a dotted line, and the team's five member
// columns side by side, member 0 the leader. A team placed in the club room is masked whole
// under a band that explains the lock ("KIV_ClubLock_" + team); while one member's skills
// are viewed the window is masked and that member's column (raised) stands in front.
//
// Each member column (game_FerroluneMenuMemberSlot) holds the member's standing figure, its
// status ranks (game_FerroluneMenuStatusRank: SPEED .. WIT as letter ranks, +10 for the
// leader under a blinking backdrop) and its skill summary (game_FerroluneMenuSkillSummary:
// a row per game type with one to three skill icons that can be selected and decided), and
// pops and breathes its highlight frame while it has the cursor. An empty member shows a
// blank card with a plus sign instead.
//
// The view reads the menu's working copy of the team block (Refresh); the figures are the
// menu's TeamCharacterSet's row 0, reused for whatever team is shown.
#include <cstdint>

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuBlock.h"
#include "TZSrc/CharaMenu/CharaSkillRef.h"

class TeamCharacterSet;

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}

namespace Scene::CharaMenu {

// The five status values of a member column as letter ranks.
class game_FerroluneMenuStatusRank {
public:
    static constexpr int32_t kBlinkCycle = 180;
    static constexpr uint32_t kSelectedColour = 0xFFF8D24Eu;
    static constexpr uint32_t kIdleColour = 0xFFB9B5CAu;

    // One frame of the leader backdrop's fade (180 frames a cycle).
    void UpdateBlink();
    void Draw(float x, float y, float depth, int32_t layer) const;
    // The rank icon's name of a status row (0 SPEED .. 4 WIT) with the leader bonus;
    // empty without a character set.
    void GetIconName(int32_t row, char name[32]) const;

    int32_t character = 0;
    int32_t selected = 0;
    int32_t leader = 0;
    const TeamCharacterSet* teamSet = nullptr;
    int32_t blinkCounter = 0;
    float blinkAlpha = 0.0f;
};

// One skill icon of a summary row: the skill's image, selectable and decidable.
class game_FerroluneMenuSkillIcon {
public:
    // Flags 0, the reference's defaults, the animation idle.
    void Initialize() { *this = game_FerroluneMenuSkillIcon(); }
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    int32_t selected = 0;
    int32_t frameHidden = 0;
    CharaSkillRef info;
    ButtonHighlight highlight;
};

// The skills of one game type: 0 race, 1 basketball (one icon each), 2 dodgeball (three),
// 3 eating race (two).
class game_FerroluneMenuSkillRow {
public:
    static constexpr int32_t kIcons = 3;

    void Initialize(int32_t type);
    // The icons' references from the character's status record, then their animations.
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    // Icons this row shows.
    int32_t IconCount() const;

    int32_t character = 0;
    int32_t highlighted = 0;
    int32_t gameType = 0;
    CharaSkillRef info;
    game_FerroluneMenuSkillIcon icons[kIcons];
    const TeamCharacterSet* teamSet = nullptr;
};

class game_FerroluneMenuSkillSummary {
public:
    static constexpr int32_t kGameTypes = 4;
    static constexpr uint32_t kPlateSelectedColour = 0xFFF8D24Eu;
    static constexpr uint32_t kPlateColour = 0xFFB9B5CAu;
    static constexpr uint32_t kLineSelectedColour = 0xFFFFE896u;
    static constexpr uint32_t kLineColour = 0xFFDCDCDCu;

    // Character and selection 0, the four rows made for their game types.
    void Initialize();
    // The rows in their order (types 0, 2, 1, 3).
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    // The character and set given to the summary and its four rows.
    void SetCharacter(int32_t id);
    void SetTeamSet(const TeamCharacterSet* set);

    // The row of a game type 0..3 (null outside).
    game_FerroluneMenuSkillRow* Row(int32_t gameType);
    const game_FerroluneMenuSkillRow* Row(int32_t gameType) const;
    // The icon of a game type's row (null outside).
    game_FerroluneMenuSkillIcon* Icon(int32_t gameType, int32_t icon);
    bool GetSkillInfo(int32_t gameType, int32_t icon, CharaSkillRef* out) const;
    void SetIconSelected(int32_t gameType, int32_t icon, int32_t v);
    void SetIconFrameHidden(int32_t gameType, int32_t icon, int32_t v);
    void StartIconDecide(int32_t gameType, int32_t icon);
    // The flags of all twelve icons cleared; their animations go on.
    void ClearIcons();
    bool IsIconDecided() const;
    bool IsIconDeciding() const;

    int32_t character = 0;
    int32_t selected = 0;
    // Rows in their stored order: game types 0, 2, 1, 3.
    game_FerroluneMenuSkillRow rows[kGameTypes];
    const TeamCharacterSet* teamSet = nullptr;
};

// One member column of the team view.
class game_FerroluneMenuMemberSlot {
public:
    // Character and flags 0 (leader included), ranks cleared, summary initialised, no
    // figure, the animation idle.
    void Initialize();
    // The highlight, then the ranks and the summary take the character and update (an empty
    // slot keeps updating them; they are only not drawn).
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    int32_t character = 0;
    int32_t selected = 0;
    int32_t frameHidden = 0;
    int32_t empty = 0;
    int32_t leader = 0;
    game_FerroluneMenuStatusRank statusRank;
    game_FerroluneMenuSkillSummary skillSummary;
    const TeamCharacterSet* teamSet = nullptr;
    Common::Object::Character::UICharacterCosplayable* uiCharacter = nullptr;
    ButtonHighlight highlight;
};

class game_FerroluneMenuTeamCustom {
public:
    static constexpr int32_t kMembers = 5;
    static constexpr int32_t kEmpty = 127;
    static constexpr uint32_t kTitleBarColour = 0xFFFD5089u;
    static constexpr uint32_t kRenamePlateColour = 0xFFFFADC8u;
    static constexpr uint32_t kLockBandColour = 0xFF615B7Du;

    // The team stored, no name, flags 0, the columns made with column 0 the leader.
    void Initialize(int32_t shownTeam);
    // Every column, its ranks and summary take the set; column i the set's figure (0, i).
    void SetTeamSet(TeamCharacterSet* set);
    // The shown team's name, club-room flag and members from the working copy; a member
    // outside 0..126 shows as empty (its figure keeps the costume it had).
    // Each column then runs its update.
    void Refresh(const CharaMenuBlock& work);
    void Draw(float x, float y, float depth, int32_t layer) const;

    // The character of the first selected column, 0 when none is.
    int32_t GetSelectedCharacter() const;
    // The empty flag of the first selected column, 1 when none is.
    int32_t IsSelectedSlotEmpty() const;
    // Column i's skill summary (nothing for i outside 0..4).
    bool GetSkillInfo(int32_t i, int32_t gameType, int32_t icon, CharaSkillRef* out) const;
    void SetSkillIconSelected(int32_t i, int32_t gameType, int32_t icon, int32_t v);
    void SetSkillIconFrameHidden(int32_t i, int32_t gameType, int32_t icon, int32_t v);
    void StartSkillIconDecide(int32_t i, int32_t gameType, int32_t icon);
    void ClearSkillIcons();
    bool IsSkillIconDecided() const;
    bool IsSkillIconDeciding() const;
    // Column i (null outside 0..4).
    game_FerroluneMenuMemberSlot* Slot(int32_t i) { return i >= 0 && i < kMembers ? &slots[i] : nullptr; }
    // The lock band's text id of the shown team ("KIV_ClubLock_2").
    void GetLockTextId(char id[32]) const;

    const char16_t* teamName = nullptr;
    int32_t team = 0;
    int32_t inClubRoom = 0;
    int32_t raised[kMembers] = {};
    game_FerroluneMenuMemberSlot slots[kMembers];
    TeamCharacterSet* teamSet = nullptr;
};

} // namespace Scene::CharaMenu
