/*
 * Builds and runs a skill panel of three button rows in one or two columns under a row of game
 * tabs. A shared column template does the work and two layouts place the parts; the single and the
 * compare panel add their own access to the buttons. After Build, each Step updates the tabs,
 * gives the buttons the kinds of the current game type and updates them, and DrawPanel shows just
 * the rows that have a kind. Button n is row + 3 * column throughout, so code that reaches a
 * button by row and side has to keep that numbering.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillPanel.h"

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuGameTab.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace Scene::CharaMenu {

// Where a panel's parts lie (design px from its corner).
struct SkillPanelLayout {
    const char* back;
    float backW, backH;
    float backSlices[4];
    bool titlePlate;
    float labelY;
    float plateX, loupeX, glyphX;
    float tabsX, tabsY;
    float buttonsTop;
};

namespace {

using design::kK;
constexpr uint32_t kDimColour = 0x4C48404Du;
constexpr uint32_t kPlateColour = 0xFFFFADC8u;
constexpr float kFooterSlices[4] = {28, 0, 8, 64};
constexpr float kButtonStep = 78.0f;   // between rows
constexpr float kColumnStep = 626.0f;  // between columns

// Each list holds one kind per row, from the top row down; its length must match the count
// GetSkillPanelKinds returns and not exceed the three rows.
const int32_t kRunKinds[] = {0};
const int32_t kBasketKinds[] = {4};
const int32_t kDodgeKinds[] = {1, 2, 3};
const int32_t kDidazKinds[] = {5, 6};

constexpr SkillPanelLayout kSingleLayout = {
    "Customize_SkillBg_01.hip", 690, 442, {80, 120, 56, 56}, false, 30, 526, 510, 584, 325, 121, 183};
constexpr SkillPanelLayout kTwinLayout = {
    "Customize_SkillBg_00.hip", 1274, 423, {24, 100, 16, 4}, true, 40, 1138, 1122, 1196, 637, 102, 164};

// The "KIV_Skill" label's lift (design px): -2 for the languages written in Latin letters
// and simplified Chinese, 0 for Japanese, traditional Chinese and Korean.
float LabelLift()
{
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    return language == 0 || language == 2 || language == 3 ? 0.0f : -2.0f;
}

// The one order every pass over a panel's buttons takes, making, kind giving, updating and
// drawing alike: row by row, each row's columns in turn (0, 3, 1, 4, 2, 5 with two columns);
// f(button number, row, column) for the first `rows` rows.
template <int32_t Columns, class F>
void EachButton(int32_t rows, F&& f)
{
    // The 3 is the height of a full column, not the rows argument: with rows = 2 and two columns
    // the numbers are 0, 3, 1, 4.
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t c = 0; c < Columns; ++c)
            f(i + 3 * c, i, c);
}

// Taking the pointer by reference clears the caller's member, so a second call does nothing.
void Delete(game_FerroluneMenuGameTabRow*& tabs)
{
    if (tabs)
        tabs->Release();
    delete tabs;
    tabs = nullptr;
}

game_FerroluneMenuSkillButton* MakeButton(int32_t maskBase)
{
    auto* b = new game_FerroluneMenuSkillButton;
    b->Setup(maskBase);
    return b;
}

void GiveKind(game_FerroluneMenuSkillButton* b, int32_t kind)
{
    if (!b)
        return;
    // Runs on every step, but LayoutName returns early while character and kind are unchanged, so
    // a running scroll is kept. Writing the kind each time matters because a blank button resets
    // its whole skill in Update.
    b->skill.kind = kind;
    b->LayoutName();
}

} // namespace

int32_t GetSkillPanelKinds(int32_t gameType, const int32_t** kinds)
{
    // The numbers follow the tabs from left to right: 1 gives kBasketKinds and 2 kDodgeKinds,
    // while a tab's own game type numbers these two the other way round. An unknown type gives 0
    // and null, so a caller must go by the count before reading the list.
    switch (gameType) {
    case 0: *kinds = kRunKinds; return 1;
    case 1: *kinds = kBasketKinds; return 1;
    case 2: *kinds = kDodgeKinds; return 3;
    case 3: *kinds = kDidazKinds; return 2;
    default: *kinds = nullptr; return 0;
    }
}

// ---- SkillPanelColumns ----------------------------------------------------------------------

template <int32_t Columns>
void SkillPanelColumns<Columns>::Build()
{
    Release();
    tabs = new game_FerroluneMenuGameTabRow;
    tabs->Setup();
    // The button number doubles as the mask base, so with two columns the mask numbers are 32 to
    // 37 and each name is clipped by its own button's window.
    EachButton<Columns>(kRows, [&](int32_t n, int32_t, int32_t) { buttons[n] = MakeButton(n); });
}

template <int32_t Columns>
void SkillPanelColumns<Columns>::Step()
{
    if (tabs)
        tabs->Update();
    const int32_t* kinds = nullptr;
    const int32_t count = GetSkillPanelKinds(gameType, &kinds);
    // Kinds come before the update, so a new kind is measured before the scroll advances. For game
    // type 3 with two columns, buttons 0 and 3 get kind 5 and buttons 1 and 4 kind 6; the third
    // row gets no new kind and is not drawn.
    EachButton<Columns>(count, [&](int32_t n, int32_t row, int32_t) { GiveKind(buttons[n], kinds[row]); });
    EachButton<Columns>(kRows, [&](int32_t n, int32_t, int32_t) {
        if (buttons[n])
            buttons[n]->Update();
    });
}

template <int32_t Columns>
void SkillPanelColumns<Columns>::DrawPanel(const SkillPanelLayout& l, float x, float y, float depth,
                                           int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    canvas.NineSlice(l.back, x, y, l.backW * kK, l.backH * kK, l.backSlices, 1.0f, 1.0f,
                     MakeStyle(depth + 0.04f, layer));
    if (l.titlePlate)
        canvas.NineSlice("Common_Footer.hip", x + 317.0f * kK, y + 32.0f * kK, 320.0f * kK, 64.0f * kK,
                         kFooterSlices, 2.0f, 2.0f, MakeStyle(depth + 0.03f, layer));
    canvas.Text("KIV_Skill", false, x + 50.0f * kK, y + (l.labelY + LabelLift()) * kK, TextAlign::kLeft, 1.0f, 1.0f,
                MakeStyle(depth + 0.03f, layer));

    const bool active = loupeActive != 0;
    const auto plate = [&](float offset, uint32_t colour) {
        canvas.NineSlice("Common_Footer.hip", x + l.plateX * kK, y + 6.0f * kK, 96.0f * kK, 64.0f * kK,
                         kFooterSlices, 1.1f, 1.1f, MakeStyle(depth + offset, layer, colour));
    };
    const auto loupe = [&](float offset, uint32_t colour) {
        canvas.Image("Common_Loupe_00.hip", x + l.loupeX * kK, y - 18.0f * kK, 0.9f, 0.9f,
                     MakeStyle(depth + offset, layer, colour));
    };
    const auto glyph = [&](float offset, uint32_t colour) {
        canvas.Glyph("West_S", x + l.glyphX * kK, y + 33.0f * kK, 0.87f, 0.87f,
                     MakeStyle(depth + offset, layer, colour));
    };
    plate(0.02f, kPlateColour);
    // An inactive part is drawn a second time in the dim colour, its depth 0.01 below that of the
    // first copy. The dim plate therefore shares its depth with the loupe, which is drawn after
    // it.
    if (!active)
        plate(0.01f, kDimColour);
    loupe(0.01f, kCanvasWhite);
    if (!active)
        loupe(0.0f, kDimColour);
    glyph(0.0f, kCanvasWhite);
    if (!active)
        glyph(-0.01f, kDimColour);

    if (tabs)
        tabs->Draw(x + l.tabsX * kK, y + l.tabsY * kK, depth, layer);
    const int32_t* kinds = nullptr;
    const int32_t count = GetSkillPanelKinds(gameType, &kinds);
    EachButton<Columns>(count, [&](int32_t n, int32_t row, int32_t column) {
        if (buttons[n])
            buttons[n]->Draw(x + (13.0f + kColumnStep * float(column)) * kK,
                             y + (l.buttonsTop + kButtonStep * float(row)) * kK, depth, layer);
    });
}

template <int32_t Columns>
bool SkillPanelColumns<Columns>::IsDecided() const
{
    for (const auto* b : buttons)
        if (b && b->highlight.decided)
            return true;
    return false;
}

template <int32_t Columns>
bool SkillPanelColumns<Columns>::IsDeciding() const
{
    for (const auto* b : buttons)
        if (b && b->highlight.IsDeciding())
            return true;
    return false;
}

template <int32_t Columns>
void SkillPanelColumns<Columns>::SetGameTab(int32_t i, bool v)
{
    if (tabs)
        tabs->SetSelected(i, v);
}

template <int32_t Columns>
void SkillPanelColumns<Columns>::Release()
{
    Delete(tabs);
    for (auto*& b : buttons) {
        delete b;
        b = nullptr;
    }
}

// The member templates are defined in this source file, so other sources can link only against the
// column counts instantiated here; a third count needs its own line.
template class SkillPanelColumns<1>;
template class SkillPanelColumns<2>;

// ---- game_FerroluneMenuSkillPanel -----------------------------------------------------------

void game_FerroluneMenuSkillPanel::Initialize()
{
    gameType = loupeActive = character = 0;
    Build();
}

void game_FerroluneMenuSkillPanel::Draw(float x, float y, float depth, int32_t layer) const
{
    DrawPanel(kSingleLayout, x, y, depth, layer);
}

void game_FerroluneMenuSkillPanel::GetSkillInfo(int32_t i, CharaSkillRef* out) const
{
    // With a bad index or no button, out keeps its old content, so the caller has to give it a
    // usable start value.
    if (out && i >= 0 && i < kButtons && buttons[i])
        *out = buttons[i]->skill;
}

void game_FerroluneMenuSkillPanel::StartDecide(int32_t i)
{
    if (i >= 0 && i < kButtons && buttons[i])
        buttons[i]->highlight.StartDecide();
}

// ---- game_FerroluneMenuSkillComparePanel ----------------------------------------------------

void game_FerroluneMenuSkillComparePanel::Initialize()
{
    gameType = loupeActive = leftEmpty = rightEmpty = 0;
    Build();
}

game_FerroluneMenuSkillButton* game_FerroluneMenuSkillComparePanel::At(int32_t i, int32_t side) const
{
    // The row bound matters even inside the array: row 3 of side 0 would otherwise name button 3,
    // the first of side 1.
    if (i < 0 || i >= kRows || side < 0 || side > 1)
        return nullptr;
    return buttons[i + kRows * side];
}

void game_FerroluneMenuSkillComparePanel::Draw(float x, float y, float depth, int32_t layer) const
{
    DrawPanel(kTwinLayout, x, y, depth, layer);
    GetCharaMenuCanvas().Image("Common_TriangleIcon_02.hip", x + 601.8f * kK, y + 238.8f * kK, 1.1f, 1.1f,
                               MakeStyle(depth, layer));
}

void game_FerroluneMenuSkillComparePanel::GetSkillInfo(int32_t i, int32_t side, CharaSkillRef* out) const
{
    if (game_FerroluneMenuSkillButton* b = At(i, side); b && out)
        *out = b->skill;
}

void game_FerroluneMenuSkillComparePanel::StartDecide(int32_t i, int32_t side)
{
    if (game_FerroluneMenuSkillButton* b = At(i, side))
        b->highlight.StartDecide();
}

void game_FerroluneMenuSkillComparePanel::SetSelected(int32_t i, int32_t side, bool v)
{
    game_FerroluneMenuSkillButton* b = At(i, side);
    if (!b)
        return;
    b->selected = v ? 1 : 0;
    // Update leaves an unselected button's scroll alone, so without this reset the name would stay
    // shifted. The next selection then starts with a full rest.
    if (!v) {
        b->marqueeCounter = 0;
        b->marqueeLimit = game_FerroluneMenuSkillButton::kMarqueeCycle;
        b->scrollOffset = 0.0f;
    }
}

void game_FerroluneMenuSkillComparePanel::SetFrameHidden(int32_t i, int32_t side, bool v)
{
    if (game_FerroluneMenuSkillButton* b = At(i, side))
        b->frameHidden = v ? 1 : 0;
}

bool game_FerroluneMenuSkillComparePanel::IsSideEmpty(int32_t, int32_t side) const
{
    // The row does not matter, and a side other than 0 or 1 counts as not empty.
    return (side == 0 ? leftEmpty : side == 1 ? rightEmpty : 0) != 0;
}

} // namespace Scene::CharaMenu
