/*
 * Animates and draws the game tabs and the row that holds four of them. A tab compares its
 * selected flag with that of the previous update: a rise starts the title's pop, a fall starts a
 * fade-out, and Draw picks the matching alpha. Counters step once per Update, with -1 meaning
 * finished, so Update must run once per frame for the timing to hold. The row owns its tabs and
 * passes selection, updates and drawing on to them.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuGameTab.h"

#include <string>

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace Scene::CharaMenu {

namespace {

using design::kK;
constexpr float kBalloonSlices[4] = {30, 0, 4, 64};
const char* const kTitles[4] = {"KIV_ConpeName_Run", "KIV_ConpeName_Dodge", "KIV_ConpeName_Basket",
                                "KIV_ConpeName_Didaz"};

// The pop curve: up to 0.55 in 5 steps, on to 1.1 in 5 more, back to 1.0 in the last 5.
float PopScale(int32_t n)
{
    if (n <= 5)
        return 0.11f * float(n);
    if (n <= 10)
        return 0.55f + 0.11f * float(n - 5);
    return 1.1f - 0.02f * float(n - 10);
}

// The title's lift (design px) for the language setting: Japanese 1, traditional Chinese
// 2, Korean 3.
float TitleLift(int32_t language)
{
    switch (language) {
    case 0: return 1.0f;
    case 2: return 2.0f;
    case 3: return 3.0f;
    default: return 0.0f;
    }
}

uint32_t White(float alpha) { return WithAlpha(kCanvasWhite, uint8_t(alpha * 255.0f)); }

} // namespace

// ---- game_FerroluneMenuGameTab --------------------------------------------------------------

void game_FerroluneMenuGameTab::Setup(int32_t type)
{
    // The assignment below returns every field to its default, which ends any running animation;
    // showTitle is saved around it because it is a setting and not animation state.
    const int32_t keptShowTitle = showTitle;
    *this = game_FerroluneMenuGameTab();
    gameType = type;
    showTitle = keptShowTitle;
}

const char* game_FerroluneMenuGameTab::TitleTextId(int32_t type)
{
    return type >= 0 && type < 4 ? kTitles[type] : nullptr;
}

// The highlight is off for steps 1 to 4, comes on at step 5 and is left alone afterwards. With
// setsAlpha the alpha climbs by 0.2 a step and reaches 1.0 at step 5, well before the scale
// settles.
void game_FerroluneMenuGameTab::StepPop(int32_t* counter, bool setsAlpha)
{
    const int32_t n = *counter;
    if (n <= 5)
        highlight = n == 5 ? 1 : 0;
    titleScaleX = titleScaleY = PopScale(n);
    if (setsAlpha && n <= 5)
        openAlpha = 0.2f * float(n);
    *counter = n >= kPopUpdates ? -1 : n + 1;
}

void game_FerroluneMenuGameTab::Update()
{
    if (wasSelected && !selected)
        closeCounter = 1;
    // The first fading update already shows 0.8, then 0.6 and so on. The highlight stays on until
    // the last step, and the update after that sets the alpha back to 1.0.
    if (closeCounter >= 1) {
        const int32_t b = closeCounter;
        highlight = b != kFadeUpdates ? 1 : 0;
        closeAlpha = 1.0f - 0.2f * float(b);
        closeCounter = b >= kFadeUpdates ? -1 : b + 1;
    } else {
        closeAlpha = 1.0f;
    }

    if (!wasSelected && selected)
        openCounter = 1;
    // A running close cancels the opening pop. Draw uses closeAlpha only while openCounter is
    // negative, so without this the fade-out would not show.
    if (IsClosing()) {
        openCounter = -1;
        openAlpha = 1.0f;
    }
    if (openCounter < 0)
        titleScaleX = titleScaleY = 1.0f;
    else
        StepPop(&openCounter, true);

    if (IsClosing())
        bounceCounter = -1;
    // Runs after the opening block because that one sets the scale to 1.0 when idle; the bounce
    // then overwrites it. It leaves the alpha alone, as the title is already visible.
    if (bounceCounter >= 1)
        StepPop(&bounceCounter, false);

    // Must stay last: both edge tests above compare against the previous update's value.
    wasSelected = selected;
}

void game_FerroluneMenuGameTab::Draw(float x, float y, float depth, int32_t layer) const
{
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    const float a = openCounter < 0 ? closeAlpha : openAlpha;
    canvas.Image("Common_TabBg_00.hip", x, y, 1.0f, 1.0f, MakeStyle(depth, layer));
    if (highlight)
        canvas.Image("Common_TabBg_01.hip", x, y, 1.0f, 1.0f, MakeStyle(depth - 0.01f, layer));
    if (gameType >= 0 && gameType < 4) {
        const std::string icon = "Customize_TabIcon_0" + std::to_string(gameType) + ".hip";
        canvas.Image(icon.c_str(), x, y, 1.0f, 1.0f, MakeStyle(depth - 0.02f, layer));
    }
    const char* title = TitleTextId(gameType);
    // The title is also drawn while closing, when selected is already 0; otherwise the fade-out
    // would never be seen.
    if (!showTitle || !title || !(selected || IsClosing()))
        return;
    const float w = canvas.MeasureTextWidth(title);
    // This point is the middle of the balloon's bottom edge. Left edge, width and height all scale
    // around it, so the balloon grows upwards and to both sides. A title 200 wide at full scale
    // gets a balloon of 264, starting 132 to the left.
    const float ax = x + 64.0f * kK, ay = y + 18.0f * kK;
    const float height = 64.0f * titleScaleY * kK;
    canvas.NineSlice("Common_TabTitleBg_00.hip", ax - (w / 2.0f + 32.0f) * titleScaleX * kK, ay - height,
                     (w + 64.0f) * titleScaleX * kK, height, kBalloonSlices, 1.0f, 1.0f,
                     MakeStyle(depth - 0.13f, layer, White(a)));
    const float lift = TitleLift(CSaveDataManager::GetInstance()->GetLanguage());
    canvas.Text(title, false, ax, ay - (36.0f - lift) * titleScaleY * kK, TextAlign::kCentre, titleScaleX, titleScaleY,
                MakeStyle(depth - 0.15f, layer, White(a)));
    canvas.Image("Common_TabTitleBg_01.hip", ax - 16.0f * titleScaleX * kK, ay - 18.0f * titleScaleY * kK, titleScaleX,
                 titleScaleY, MakeStyle(depth - 0.14f, layer, White(a)));
}

// ---- game_FerroluneMenuGameTabRow -----------------------------------------------------------

game_FerroluneMenuGameTabRow::~game_FerroluneMenuGameTabRow() { Release(); }

void game_FerroluneMenuGameTabRow::Setup()
{
    // Indexed by place in the row, so the second tab is type 2 and the third is type 1.
    // SetSelected takes the place, not the type.
    static constexpr int32_t kTypes[kTabs] = {0, 2, 1, 3};
    dimmed = 0;
    for (int32_t i = 0; i < kTabs; ++i) {
        // Frees the tabs of an earlier Setup, so pointers to them must not be kept across this
        // call.
        delete tabs[i];
        tabs[i] = new game_FerroluneMenuGameTab;
        tabs[i]->Setup(kTypes[i]);
    }
}

void game_FerroluneMenuGameTabRow::SetSelected(int32_t index, bool flag)
{
    if (index >= 0 && index < kTabs && tabs[index])
        tabs[index]->selected = flag ? 1 : 0;
}

void game_FerroluneMenuGameTabRow::Update()
{
    for (game_FerroluneMenuGameTab* tab : tabs)
        if (tab)
            tab->Update();
}

void game_FerroluneMenuGameTabRow::Draw(float x, float y, float depth, int32_t layer) const
{
    // The four tabs start at -244, -124, -4 and 116 design px from x.
    for (int32_t i = 0; i < kTabs; ++i)
        if (tabs[i])
            tabs[i]->Draw(x + (-244.0f + 120.0f * float(i)) * kK, y - 64.0f * kK, depth, layer);
    ICharaMenuCanvas& canvas = GetCharaMenuCanvas();
    for (const auto& [glyph, dx] : {std::pair{"L1_S", -296.0f}, std::pair{"R1_S", 244.0f}}) {
        canvas.Glyph(glyph, x + dx * kK, y - 23.0f * kK, 1.0f, 1.0f, MakeStyle(depth, layer));
        // Dimming darkens just the two glyphs, by drawing each again slightly in front; the tabs
        // keep their colours.
        if (dimmed)
            canvas.Glyph(glyph, x + dx * kK, y - 23.0f * kK, 1.0f, 1.0f, MakeStyle(depth - 0.01f, layer, kDimColour));
    }
}

void game_FerroluneMenuGameTabRow::Release()
{
    for (auto*& tab : tabs) {
        delete tab;
        tab = nullptr;
    }
}

} // namespace Scene::CharaMenu
