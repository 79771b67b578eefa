/*
 * Draws one button of the help list and turns its pages while it is selected. SetSelect drives the
 * focus animation, Update advances it and reads the page keys, and Draw takes the button's scale
 * and the selection frame from it. A page turn is left in currentPage, pageDirection and
 * pageChanged for the owner to read, and the flag stays set until ClearPageChanged or Initialize
 * resets it.
 */
#include "TZSrc/Scene/Help/game_HelpButtonElement.h"

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Help/HelpCanvas.h"
#include "TZSrc/Scene/Help/HelpPagePainter.h"
#include "TZSrc/Scene/Help/HelpScreen.h"

namespace Scene::Help {

namespace {

// Turns layout units into screen units: 30 layout units are 20 on the screen.
constexpr float k = 2.0f / 3.0f;
constexpr float kButtonWidth = 357.33f;
constexpr float kButtonHeight = 85.33f;
constexpr float kFrameInsets[4] = {42.0f, 46.0f, 44.0f, 36.0f};
constexpr float kMaskInsets[4] = {22.0f, 22.0f, 20.0f, 20.0f};
// The label is centred in a box this wide (screen units) that starts at its x.
constexpr float kLabelWidth = 320.0f;
constexpr int32_t kLabelLines = 4;

// Scales the colour's own alpha by the share, held to 0..1, and keeps the other 24 bits. The
// product is cut, not rounded: alpha 255 with share 0.5 gives 127.
uint32_t WithAlpha(uint32_t colour, float share)
{
    if (share < 0.0f)
        share = 0.0f;
    if (share > 1.0f)
        share = 1.0f;
    return (colour & 0x00FFFFFFu) | (uint32_t(float(colour >> 24) * share) << 24);
}

} // namespace

game_HelpButtonElement::game_HelpButtonElement()
{
    height = kRowHeight;
    selectable = 1;
}

// Leaves currentPage, pageCount and the mask as they are, so the button comes back on the page it
// showed.
void game_HelpButtonElement::Initialize()
{
    selected = 0;
    focus.ConfigureEx(16.0f, 0.85f, 16.0f, -4.0f);
    pageChanged = 0;
    pageDirection = kNext;
}

void game_HelpButtonElement::SetSelect(bool value)
{
    const int32_t v = value ? 1 : 0;
    // Selecting an already selected button does not raise the flag.
    if (v != selected)
        selectionChanged = 1;
    selected = v;
    focus.SetFocused(value);
    focused = v;
}

void game_HelpButtonElement::Update()
{
    if (!selected)
        return;
    focus.Update();
    // Also keeps a page count of 0 away from the modulo below.
    if (pageCount <= 1 || !focused)
        return;
    int32_t step = 0;
    const HelpScreenServices& s = GetHelpScreenServices();
    if (s.keyTrigger(kHelpPad, kKeyPreviousPage)) {
        s.playSe("se002.wav");
        step = -1;
        pageDirection = kPrevious;
    } else if (s.keyTrigger(kHelpPad, kKeyNextPage)) {
        s.playSe("se002.wav");
        step = 1;
        pageDirection = kNext;
    }
    if (step == 0)
        return;
    // Adding pageCount keeps the sum from going negative: with 3 pages, back from page 0 gives (0
    // - 1 + 3) % 3 = 2.
    currentPage = (currentPage + step + pageCount) % pageCount;
    pageChanged = 1;
}

float game_HelpButtonElement::LabelOffset(int32_t language)
{
    switch (language) {
    case 2:
        return -1.0f;
    case 3:
        return 0.0f;
    default:
        return language >= 0 && language <= 8 ? -2.0f : 0.0f;
    }
}

void game_HelpButtonElement::Draw(float x, float y, float depth, int32_t layer)
{
    IHelpCanvas& c = GetHelpCanvas();
    const uint32_t tint = WithAlpha(colour, float(alpha) / 255.0f);
    const float s = focus.GetPressScale();
    const float w = kButtonWidth * s, h = kButtonHeight * s;
    // Half of the size difference is added to the corner, so the button scales about its centre:
    // at scale 0.9 the left edge moves in by 17.87.
    const float left = x + 31.0f + (kButtonWidth - w) * 0.5f, top = y - 0.67f + (kButtonHeight - h) * 0.5f;
    c.Image(selected ? "Help_ListButton_01.hip" : "Help_ListButton_00.hip", left, top, w, h, tint, false, depth, layer);
    if (selected) {
        float position[2], size[2], frameAlpha = 1.0f;
        focus.ComputeFrame(x + 28.0f, y + 1.33f, 362.67f, 80.0f, position, size, &frameAlpha);
        c.NineSlice("Common_SelectFrame.hip", position[0], position[1], size[0], size[1], kFrameInsets,
                    WithAlpha(tint, frameAlpha), depth, layer);
    }
    const float drop = LabelOffset(CSaveDataManager::GetInstance()->GetLanguage());
    // At scale 1 the label box starts (314.5 - 235) * 2/3 = 53 units right of x; a smaller scale
    // moves it further right.
    const float labelLeft = x + (314.5f - 235.0f * s) * k;
    c.Text(label, labelLeft + kLabelWidth * 0.5f, y + (61.0f + drop) * k, 30.0f * s, 1, true, int32_t(kLabelWidth),
           kLabelLines, WithAlpha(kHelpTextColour, float(alpha) / 255.0f), depth, layer);
    if (masked)
        c.NineSlice("Common_SubWindowMask.hip", x + 33.33f, y + 6.67f, 353.33f, 68.0f, kMaskInsets, tint, depth,
                    layer);
}

} // namespace Scene::Help
