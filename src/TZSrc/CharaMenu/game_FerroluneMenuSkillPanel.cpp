#include "TZSrc/CharaMenu/game_FerroluneMenuSkillPanel.h"

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuGameTab.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace Scene::CharaMenu {

namespace {

using design::kK;
constexpr uint32_t kDimColour = 0x4C48404Du;
constexpr uint32_t kPlateColour = 0xFFFFADC8u;
constexpr float kFooterSlices[4] = {28, 0, 8, 64};
constexpr float kButtonStep = 78.0f;

const int32_t kRunKinds[] = {0};
const int32_t kBasketKinds[] = {4};
const int32_t kDodgeKinds[] = {1, 2, 3};
const int32_t kDidazKinds[] = {5, 6};

// The "KIV_Skill" label's lift (design px): -2 for the languages written in Latin letters
// and simplified Chinese, 0 for Japanese, traditional Chinese and Korean.
float LabelLift()
{
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    return language == 0 || language == 2 || language == 3 ? 0.0f : -2.0f;
}

// The loupe plate, the loupe and the glyph at their design offsets, each with a dimming copy
// just in front while the loupe cannot be used.
void DrawLoupe(float x, float y, float plateX, float loupeX, float glyphX, float depth, int32_t layer, bool active)
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const auto plate = [&](float offset, uint32_t colour) {
        canvas.NineSlice("Common_Footer.hip", x + plateX * kK, y + 6.0f * kK, 96.0f * kK, 64.0f * kK, kFooterSlices,
                         1.1f, 1.1f, MakeStyle(depth + offset, layer, colour));
    };
    const auto loupe = [&](float offset, uint32_t colour) {
        canvas.Image("Common_Loupe_00.hip", x + loupeX * kK, y - 18.0f * kK, 0.9f, 0.9f,
                     MakeStyle(depth + offset, layer, colour));
    };
    const auto glyph = [&](float offset, uint32_t colour) {
        canvas.Glyph("West_S", x + glyphX * kK, y + 33.0f * kK, 0.87f, 0.87f, MakeStyle(depth + offset, layer, colour));
    };
    plate(0.02f, kPlateColour);
    if (!active)
        plate(0.01f, kDimColour);
    loupe(0.01f, kCanvasWhite);
    if (!active)
        loupe(0.0f, kDimColour);
    glyph(0.0f, kCanvasWhite);
    if (!active)
        glyph(-0.01f, kDimColour);
}

void Delete(game_FerroluneMenuGameTabRow*& tabs)
{
    if (tabs)
        tabs->Release();
    delete tabs;
    tabs = nullptr;
}

template <size_t N>
void DeleteAll(game_FerroluneMenuSkillButton* (&buttons)[N])
{
    for (auto*& b : buttons) {
        delete b;
        b = nullptr;
    }
}

template <size_t N>
bool AnyDecided(game_FerroluneMenuSkillButton* const (&buttons)[N])
{
    for (const auto* b : buttons)
        if (b && b->highlight.decided)
            return true;
    return false;
}

template <size_t N>
bool AnyDeciding(game_FerroluneMenuSkillButton* const (&buttons)[N])
{
    for (const auto* b : buttons)
        if (b && b->highlight.IsDeciding())
            return true;
    return false;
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
    b->skill.kind = kind;
    b->LayoutName();
}

} // namespace

int32_t GetSkillPanelKinds(int32_t gameType, const int32_t** kinds)
{
    switch (gameType) {
    case 0: *kinds = kRunKinds; return 1;
    case 1: *kinds = kBasketKinds; return 1;
    case 2: *kinds = kDodgeKinds; return 3;
    case 3: *kinds = kDidazKinds; return 2;
    default: *kinds = nullptr; return 0;
    }
}

// ---- game_FerroluneMenuSkillPanel -----------------------------------------------------------

game_FerroluneMenuSkillPanel::~game_FerroluneMenuSkillPanel() { Release(); }

void game_FerroluneMenuSkillPanel::Initialize()
{
    gameType = loupeActive = character = 0;
    Delete(tabs);
    tabs = new game_FerroluneMenuGameTabRow;
    tabs->Setup();
    DeleteAll(buttons);
    for (int32_t i = 0; i < kButtons; ++i)
        buttons[i] = MakeButton(i);
}

void game_FerroluneMenuSkillPanel::Update()
{
    if (tabs)
        tabs->Update();
    const int32_t* kinds = nullptr;
    const int32_t count = GetSkillPanelKinds(gameType, &kinds);
    for (int32_t i = 0; i < count; ++i)
        GiveKind(buttons[i], kinds[i]);
    for (auto* b : buttons)
        if (b)
            b->Update();
}

void game_FerroluneMenuSkillPanel::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    static constexpr float kBackSlices[4] = {80, 120, 56, 56};
    canvas.NineSlice("Customize_SkillBg_01.hip", x, y, 690.0f * kK, 442.0f * kK, kBackSlices, 1.0f, 1.0f,
                     MakeStyle(depth + 0.04f, layer));
    canvas.Text("KIV_Skill", false, x + 50.0f * kK, y + (30.0f + LabelLift()) * kK, TextAlign::kLeft, 1.0f, 1.0f,
                MakeStyle(depth + 0.03f, layer));
    DrawLoupe(x, y, 526.0f, 510.0f, 584.0f, depth, layer, loupeActive != 0);
    if (tabs)
        tabs->Draw(x + 325.0f * kK, y + 121.0f * kK, depth, layer);
    const int32_t* kinds = nullptr;
    const int32_t count = GetSkillPanelKinds(gameType, &kinds);
    for (int32_t i = 0; i < count; ++i)
        if (buttons[i])
            buttons[i]->Draw(x + 13.0f * kK, y + (183.0f + kButtonStep * float(i)) * kK, depth, layer);
}

void game_FerroluneMenuSkillPanel::GetSkillInfo(int32_t i, CharaSkillRef* out) const
{
    if (out && i >= 0 && i < kButtons && buttons[i])
        *out = buttons[i]->skill;
}

void game_FerroluneMenuSkillPanel::StartDecide(int32_t i)
{
    if (i >= 0 && i < kButtons && buttons[i])
        buttons[i]->highlight.StartDecide();
}

bool game_FerroluneMenuSkillPanel::IsDecided() const { return AnyDecided(buttons); }
bool game_FerroluneMenuSkillPanel::IsDeciding() const { return AnyDeciding(buttons); }

void game_FerroluneMenuSkillPanel::SetGameTab(int32_t i, bool v)
{
    if (tabs)
        tabs->SetSelected(i, v);
}

void game_FerroluneMenuSkillPanel::Release()
{
    Delete(tabs);
    DeleteAll(buttons);
}

// ---- game_FerroluneMenuSkillComparePanel ----------------------------------------------------

game_FerroluneMenuSkillComparePanel::~game_FerroluneMenuSkillComparePanel() { Release(); }

void game_FerroluneMenuSkillComparePanel::Initialize()
{
    gameType = loupeActive = leftEmpty = rightEmpty = 0;
    Delete(tabs);
    tabs = new game_FerroluneMenuGameTabRow;
    tabs->Setup();
    DeleteAll(buttons);
    for (int32_t i = 0; i < kRows; ++i) {
        buttons[i] = MakeButton(i);
        buttons[i + kRows] = MakeButton(i + kRows);
    }
}

game_FerroluneMenuSkillButton* game_FerroluneMenuSkillComparePanel::At(int32_t i, int32_t side) const
{
    if (i < 0 || i >= kRows || side < 0 || side > 1)
        return nullptr;
    return buttons[i + kRows * side];
}

void game_FerroluneMenuSkillComparePanel::Update()
{
    if (tabs)
        tabs->Update();
    const int32_t* kinds = nullptr;
    const int32_t count = GetSkillPanelKinds(gameType, &kinds);
    for (int32_t i = 0; i < count; ++i) {
        GiveKind(buttons[i], kinds[i]);
        GiveKind(buttons[i + kRows], kinds[i]);
    }
    for (int32_t i = 0; i < kRows; ++i)
        for (int32_t side = 0; side < 2; ++side)
            if (game_FerroluneMenuSkillButton* b = At(i, side))
                b->Update();
}

void game_FerroluneMenuSkillComparePanel::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    static constexpr float kBackSlices[4] = {24, 100, 16, 4};
    canvas.NineSlice("Customize_SkillBg_00.hip", x, y, 1274.0f * kK, 423.0f * kK, kBackSlices, 1.0f, 1.0f,
                     MakeStyle(depth + 0.04f, layer));
    canvas.NineSlice("Common_Footer.hip", x + 317.0f * kK, y + 32.0f * kK, 320.0f * kK, 64.0f * kK, kFooterSlices,
                     2.0f, 2.0f, MakeStyle(depth + 0.03f, layer));
    canvas.Text("KIV_Skill", false, x + 50.0f * kK, y + (40.0f + LabelLift()) * kK, TextAlign::kLeft, 1.0f, 1.0f,
                MakeStyle(depth + 0.03f, layer));
    DrawLoupe(x, y, 1138.0f, 1122.0f, 1196.0f, depth, layer, loupeActive != 0);
    if (tabs)
        tabs->Draw(x + 637.0f * kK, y + 102.0f * kK, depth, layer);
    const int32_t* kinds = nullptr;
    const int32_t count = GetSkillPanelKinds(gameType, &kinds);
    for (int32_t i = 0; i < count; ++i)
        for (int32_t side = 0; side < 2; ++side)
            if (game_FerroluneMenuSkillButton* b = At(i, side))
                b->Draw(x + (side ? 639.0f : 13.0f) * kK, y + (164.0f + kButtonStep * float(i)) * kK, depth, layer);
    canvas.Image("Common_TriangleIcon_02.hip", x + 601.8f * kK, y + 238.8f * kK, 1.1f, 1.1f, MakeStyle(depth, layer));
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
    return (side == 0 ? leftEmpty : side == 1 ? rightEmpty : 0) != 0;
}

bool game_FerroluneMenuSkillComparePanel::IsDecided() const { return AnyDecided(buttons); }
bool game_FerroluneMenuSkillComparePanel::IsDeciding() const { return AnyDeciding(buttons); }

void game_FerroluneMenuSkillComparePanel::SetGameTab(int32_t i, bool v)
{
    if (tabs)
        tabs->SetSelected(i, v);
}

void game_FerroluneMenuSkillComparePanel::Release()
{
    Delete(tabs);
    DeleteAll(buttons);
}

} // namespace Scene::CharaMenu
