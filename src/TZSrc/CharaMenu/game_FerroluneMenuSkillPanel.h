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
struct SkillPanelLayout;

// The skill kinds of a panel game type, in button order; 0 kinds outside 0..3.
int32_t GetSkillPanelKinds(int32_t gameType, const int32_t** kinds);

// What both panels are made of: the tab row and the buttons in columns of three (button
// row + 3 x column), the game type and the loupe flag, with the operations that treat every
// button alike. The buttons are made, given the game type's kinds and updated row by row,
// each row's columns in turn: buttons 0, 3, 1, 4, 2, 5 with two columns.
template <int32_t Columns>
class SkillPanelColumns {
public:
    static constexpr int32_t kRows = 3;
    static constexpr int32_t kButtons = kRows * Columns;

    SkillPanelColumns() = default;
    ~SkillPanelColumns() { Release(); }
    SkillPanelColumns(const SkillPanelColumns&) = delete;
    SkillPanelColumns& operator=(const SkillPanelColumns&) = delete;

    bool IsDecided() const;
    bool IsDeciding() const;
    void SetGameTab(int32_t i, bool v);
    void SetGameType(int32_t t) { gameType = t; }
    // The tab row released and deleted, then the buttons deleted.
    void Release();
    void Destroy() { Release(); }

    int32_t gameType = 0;
    int32_t loupeActive = 0;
    game_FerroluneMenuGameTabRow* tabs = nullptr;
    game_FerroluneMenuSkillButton* buttons[kButtons] = {};

protected:
    // The tab row made and set up, then the buttons row by row, each set up with its own
    // number as its mask base.
    void Build();
    // The tabs; the game type's kinds given row by row to every column's button, each laid
    // out; then every button updated row by row.
    void Step();
    // The panel after its layout: the back, the title plate when it has one, the "KIV_Skill"
    // label, the loupe (a dimming copy of each part just in front while it cannot be
    // used), the tab row and the game type's buttons, column c at x + 13 + 626c and row i
    // at y + top + 78i (design px).
    void DrawPanel(const SkillPanelLayout& layout, float x, float y, float depth, int32_t layer) const;
};

class game_FerroluneMenuSkillPanel : public SkillPanelColumns<1> {
public:
    // The words 0, the tab row made and set up, button i set up with mask base i.
    void Initialize();
    // The tabs; the kinds of the game type's buttons, each laid out; then all three buttons.
    void Update() { Step(); }
    void Draw(float x, float y, float depth, int32_t layer) const;
    // Button i's skill reference (nothing for i outside 0..2).
    void GetSkillInfo(int32_t i, CharaSkillRef* out) const;
    void StartDecide(int32_t i);

    int32_t character = 0;
};

class game_FerroluneMenuSkillComparePanel : public SkillPanelColumns<2> {
public:
    // The flags cleared, the tab row made, then buttons i and i + 3 in turn (mask bases i
    // and i + 3).
    void Initialize();
    // The tabs; both columns' kinds (button i, then i + 3, each laid out); the buttons in the
    // order 0, 3, 1, 4, 2, 5.
    void Update() { Step(); }
    void Draw(float x, float y, float depth, int32_t layer) const;
    // Buttons are addressed by (row 0..2, side 0 left / 1 right); anything outside changes
    // nothing and answers nothing.
    void GetSkillInfo(int32_t i, int32_t side, CharaSkillRef* out) const;
    void StartDecide(int32_t i, int32_t side);
    // Deselecting also sends the name's scroll back to its start.
    void SetSelected(int32_t i, int32_t side, bool v);
    void SetFrameHidden(int32_t i, int32_t side, bool v);
    bool IsSideEmpty(int32_t i, int32_t side) const;

    // Button (i, side): 0..2 the left column, 3..5 the right; null outside.
    game_FerroluneMenuSkillButton* At(int32_t i, int32_t side) const;

    int32_t leftEmpty = 0;
    int32_t rightEmpty = 0;
    TeamCharacterSet* teamSet = nullptr;
};

} // namespace Scene::CharaMenu
