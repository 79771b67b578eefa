#pragma once
// A character's skills for one game type as skill buttons under a row of game-type tabs:
// one button for the race and for basketball, three for dodgeball (ground and air special
// shot, ultimate shot), two for the eating race (server and eater skill), and a loupe plate
// with the "West_S" glyph at the top right that opens the skill detail (dimmed while it is
// not usable). The single panel shows one character; the twin panel two, in two columns
// with an arrow between them.
//
// Panel game types number the tabs from the left: 0 race, 1 basketball, 2 dodgeball,
// 3 eating race (the tabs' own game types are 0, 2, 1, 3).
#include <cstdint>

#include "TZSrc/CharaMenu/CharaSkillRef.h"

class TeamCharacterSet;

namespace Scene::CharaMenu {

class game_FerroluneMenuGameTabRow;
class game_FerroluneMenuSkillButton;

// The skill kinds of a panel game type, in button order; 0 kinds outside 0..3.
int32_t GetSkillPanelKinds(int32_t gameType, const int32_t** kinds);

class game_FerroluneMenuSkillPanel {
public:
    static constexpr int32_t kButtons = 3;

    game_FerroluneMenuSkillPanel() = default;
    ~game_FerroluneMenuSkillPanel();
    game_FerroluneMenuSkillPanel(const game_FerroluneMenuSkillPanel&) = delete;
    game_FerroluneMenuSkillPanel& operator=(const game_FerroluneMenuSkillPanel&) = delete;

    // The words 0, the tab row made and set up, button i set up with mask base i.
    void Initialize();
    // The tabs; the kinds of the game type's buttons, each laid out; then all three buttons.
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    // Button i's skill reference (nothing for i outside 0..2).
    void GetSkillInfo(int32_t i, CharaSkillRef* out) const;
    void StartDecide(int32_t i);
    bool IsDecided() const;
    bool IsDeciding() const;
    void SetGameTab(int32_t i, bool v);
    void SetGameType(int32_t t) { gameType = t; }
    void Release();
    void Destroy() { Release(); }

    int32_t gameType = 0;
    int32_t loupeActive = 0;
    int32_t character = 0;
    game_FerroluneMenuGameTabRow* tabs = nullptr;
    game_FerroluneMenuSkillButton* buttons[kButtons] = {};
};

class game_FerroluneMenuSkillComparePanel {
public:
    static constexpr int32_t kRows = 3;
    static constexpr int32_t kButtons = 6;   // 0..2 the left column, 3..5 the right

    game_FerroluneMenuSkillComparePanel() = default;
    ~game_FerroluneMenuSkillComparePanel();
    game_FerroluneMenuSkillComparePanel(const game_FerroluneMenuSkillComparePanel&) = delete;
    game_FerroluneMenuSkillComparePanel& operator=(const game_FerroluneMenuSkillComparePanel&) = delete;

    // The flags cleared, the tab row made, then buttons i and i + 3 in turn (mask bases i
    // and i + 3).
    void Initialize();
    // The tabs; both columns' kinds (button i, then i + 3, each laid out); the buttons in the
    // order 0, 3, 1, 4, 2, 5.
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    // Buttons are addressed by (row 0..2, side 0 left / 1 right); anything outside changes
    // nothing and answers nothing.
    void GetSkillInfo(int32_t i, int32_t side, CharaSkillRef* out) const;
    void StartDecide(int32_t i, int32_t side);
    // Deselecting also sends the name's scroll back to its start.
    void SetSelected(int32_t i, int32_t side, bool v);
    void SetFrameHidden(int32_t i, int32_t side, bool v);
    bool IsSideEmpty(int32_t i, int32_t side) const;
    bool IsDecided() const;
    bool IsDeciding() const;
    void SetGameTab(int32_t i, bool v);
    void SetGameType(int32_t t) { gameType = t; }
    void Release();
    void Destroy() { Release(); }

    // Button (i, side); null outside.
    game_FerroluneMenuSkillButton* At(int32_t i, int32_t side) const;

    int32_t gameType = 0;
    int32_t loupeActive = 0;
    int32_t leftEmpty = 0;
    int32_t rightEmpty = 0;
    game_FerroluneMenuGameTabRow* tabs = nullptr;
    game_FerroluneMenuSkillButton* buttons[kButtons] = {};
    TeamCharacterSet* teamSet = nullptr;
};

} // namespace Scene::CharaMenu
