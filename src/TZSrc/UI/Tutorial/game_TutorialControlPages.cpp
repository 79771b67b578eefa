/*
 * Draws the tutorial's explanation pages: a list of up to four controls, a two-picture flow, and
 * two layouts with a picture and a control per row. Each Draw builds a Frame, which turns
 * centre-relative positions into screen positions, and sends its elements back to front, with the
 * text last. Button glyphs are looked up at draw time through GetGlyphIndex, so they follow the
 * pad's current key row. Small shift tables nudge the text lines by language, and
 * DrawTutorialGlyph switches the global GlyphKeyContext around a draw when asked to.
 */
#include "TZSrc/UI/Tutorial/game_TutorialControlPages.h"

#include <algorithm>
#include <iterator>

#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "zel/configuration/GAME_KeyDefaults.h"

namespace Scene::Common::UI {

namespace {

constexpr float k = 0.666667f;
constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kBrown = 0x794016u;
constexpr uint32_t kGreen = 0x76C80Cu;
constexpr int32_t kKeyRowSize = 32;

constexpr float kTitlePlateSource[4] = {56.0f, 0.0f, 16.0f, 128.0f};
constexpr float kWindowSource[4] = {56.0f, 56.0f, 16.0f, 16.0f};
constexpr float kFrameSource[4] = {6.0f, 6.0f, 52.0f, 52.0f};
constexpr float kPanelSource[4] = {12.0f, 12.0f, 8.0f, 8.0f};
constexpr float kPlateSource[4] = {15.0f, 15.0f, 34.0f, 34.0f};
constexpr float kBandSource[4] = {8.0f, 0.0f, 12.0f, 64.0f};
constexpr float kBoxSource[4] = {30.0f, 30.0f, 4.0f, 4.0f};
constexpr float kSquareSource[4] = {0.0f, 0.0f, 512.0f, 512.0f};
constexpr float kWideSource[4] = {0.0f, 0.0f, 1024.0f, 512.0f};

// The pad button codes 11-18 and their glyphs.
constexpr const char* kButtonGlyphs[] = {"North_S", "South_S", "East_S", "West_S", "L1_S", "R1_S", "L2_S", "R2_S"};
// Code 11 is entry 0, North_S, and code 18 is entry 7, R2_S; the table must stay in code order.
constexpr int32_t kFirstButtonCode = 11;

int32_t Language() { return CSaveDataManager::GetInstance()->GetLanguage(); }

// Languages 1 and 5 to 8 share one set of shifts in each of the three shift functions.
bool Western(int32_t language) { return language == 1 || (language >= 5 && language <= 8); }

// Element helpers in a page's frame: x to the right of the centre, y upwards.
struct Frame {
    const game_TutorialBasePage& page;
    float alpha;
    int32_t layer;

    void Image(const char* name, const float source[4], float x, float y, float w, float h,
               uint32_t rgb = kWhite) const
    {
        // Screen y grows downwards, hence the minus: with centreY 540, y 450 is drawn at 90.
        DrawTutorialImageCentred(name, source, page.centreX + x, page.centreY - y, w, h, TutorialColour(rgb, alpha),
                                 layer);
    }
    // `shift` is added to the screen y (positive: lower).
    void Text(const char* id, float x, float y, float shift, uint32_t rgb, int32_t align, int32_t maxWidth = 0,
              float lineHeight = 30.0f) const
    {
        // The shift comes after the flip and so works against y: with centreY 540, y 454 and shift
        // 3 give 89.
        DrawTutorialText(page.centreX + x, page.centreY - y + shift, id, rgb, align, lineHeight, maxWidth, alpha,
                         layer);
    }
    void Glyph(const TutorialControlEntry& entry, float x, float y, bool actionKeys) const
    {
        DrawTutorialGlyph(entry, page.centreX + x, page.centreY - y, actionKeys, alpha, layer);
    }
};

} // namespace

// A negative keySlot means a fixed icon, given by iconIndex. Otherwise the slot picks a button
// code from pad 0's row, or from the default row when there is none, and the code picks the glyph
// name: code 13 gives n = 2, East_S. A slot of 32 or more returns -1, which DrawTutorialGlyph
// takes as nothing to draw.
int32_t TutorialControlEntry::GetGlyphIndex() const
{
    if (keySlot < 0)
        return iconIndex;
    if (keySlot >= kKeyRowSize)
        return -1;
    const uint8_t* row = GAME_GetInputServices().GetPadKeyRow(0);
    const int32_t code = (row ? row : GAME_DefaultPadKeyRow)[keySlot];
    const int32_t n = code - kFirstButtonCode;
    const char* name = n >= 0 && n < int32_t(std::size(kButtonGlyphs)) ? kButtonGlyphs[n] : "";
    return GetIconIndexByName(MakeName32(name));
}

void DrawTutorialGlyph(const TutorialControlEntry& entry, float x, float y, bool actionKeys, float alpha,
                       int32_t layer)
{
    const int32_t icon = entry.GetGlyphIndex();
    if (icon < 0)
        return;
    // Translation (-16, -16), scaling 1.2, then to the screen point (row vectors).
    TextTransform transform;
    transform.matrix[0] = 1.2f;
    transform.matrix[5] = 1.2f;
    // The offset is scaled too, so the glyph's own point (16, 16) lands on the target: 16 * 1.2 -
    // 19.2 + x * k is x * k. For x = 960 the element is about 620.8.
    transform.matrix[12] = -16.0f * 1.2f + x * k;
    transform.matrix[13] = -16.0f * 1.2f + y * k;
    // GlyphKeyContext is global, so it must be put back after the draw. It returns to
    // kGlyphMenuKeys whatever it held before; the early return above leaves it untouched.
    if (actionKeys)
        GlyphKeyContext = kGlyphActionKeys;
    DrawIconGlyph(nullptr, icon, 0.0f, 0.0f, 0.0f, layer, TutorialColour(kWhite, alpha), 1, &transform, 1, 0, 0);
    if (actionKeys)
        GlyphKeyContext = kGlyphMenuKeys;
}

// A language without its own row gets zeros. Western is tested before the switch, so languages 1
// and 5 to 8 never reach it.
TutorialControlShifts ControlPageShifts(int32_t language)
{
    if (language == 0)
        return {3, 1, 0};
    if (Western(language))
        return {2, -3, 0};
    switch (language) {
    case 2: return {2, 1, -1};
    case 3: return {4, 3, 3};
    case 4: return {1, 0, -2};
    default: return {0, 0, 0};
    }
}

// Both outputs are written for any language and must not be null. Language 3 lowers titles by 1
// and texts by 2; language 0 keeps both at 0.
void FlowPageShifts(int32_t language, float* titles, float* texts)
{
    float a = 0.0f, c = 0.0f;
    if (Western(language) || language == 4)
        a = -2.0f, c = -2.0f;
    else if (language == 2)
        a = -2.0f, c = -3.0f;
    else if (language == 3)
        a = 1.0f, c = 2.0f;
    *titles = a;
    *texts = c;
}

// Like ControlPageShifts, but with a separate value for the row titles; language 4 takes the
// default zeros here.
TutorialRowShifts SpecialWithTitleShifts(int32_t language)
{
    if (language == 0)
        return {2, 2, 1, 0};
    if (Western(language))
        return {1, 1, -3, 0};
    switch (language) {
    case 2: return {1, 2, 1, 0};
    case 3: return {3, 3, 3, 2};
    default: return {0, 0, 0, 0};
    }
}

// ---- Control page --------------------------------------------------------------------------

game_TutorialControlPage::game_TutorialControlPage(const char* title, const TutorialControlEntry (&list)[kEntries])
    : titleId(title)
{
    std::copy(std::begin(list), std::end(list), entries);
}

void game_TutorialControlPage::Draw(float alpha, int32_t layer)
{
    const Frame f{*this, alpha, layer};
    const TutorialControlShifts s = ControlPageShifts(Language());
    f.Image("Common_PopTitle.hip", kTitlePlateSource, 0.0f, 450.0f, 980.0f, 128.0f);
    DrawArrows(-880.0f, 880.0f, 40.0f, alpha, layer);
    f.Text(titleId, 0.0f, 454.0f, s.title, kWhite, 1, 0, 46.0f);
    // Rows stand 200 apart and each panel is 184 high, which leaves 16 between them.
    static constexpr float kRows[kEntries] = {310.0f, 110.0f, -90.0f, -290.0f};
    for (int32_t i = 0; i < kEntries; ++i) {
        const TutorialControlEntry& entry = entries[i];
        // A disabled entry leaves its row empty; the rows below do not move up.
        if (!entry.enabled)
            continue;
        const float y = kRows[i];
        f.Image("Common_SubWindowInside.hip", kPanelSource, 0.0f, y, 1080.0f, 184.0f);
        f.Image("Tutorial_ButtonBg_00.hip", kPlateSource, -470.0f, y, 84.0f, 84.0f);
        f.Glyph(entry, -474.0f, y, true);
        f.Image("Common_HeaderBg_00.hip", kBandSource, -40.0f, y + 56.0f, 730.0f, 64.0f, kGreen);
        // Name and description hang on the row's y, each with its own language shift: the first
        // row has its band at 366, its name at 369 and its description at 288.
        f.Text(entry.nameId, -387.0f, y + 59.0f, s.name, kWhite, 0);
        f.Text(entry.descId, -386.0f, y - 22.0f, s.desc, kBrown, 0, 675);
    }
}

// ---- Flow page -----------------------------------------------------------------------------

game_TutorialFlowPage::game_TutorialFlowPage(const char* imageL, const char* titleL, const char* textL,
                                             const char* imageR, const char* titleR, const char* textR, int32_t arrow)
    : showArrow(arrow), imageLeft(imageL), imageRight(imageR), titleLeft(titleL), titleRight(titleR),
      textLeft(textL), textRight(textR)
{
}

void game_TutorialFlowPage::Draw(float alpha, int32_t layer)
{
    const Frame f{*this, alpha, layer};
    f.Image(imageLeft, kWideSource, imageLeftX, imageY, imageWidth, imageHeight);
    f.Image(imageRight, kWideSource, imageRightX, imageY, imageWidth, imageHeight);
    f.Image("Tutorial_ImageLine_00.hip", kFrameSource, frameLeftX, frameY, frameWidth, frameHeight);
    f.Image("Tutorial_ImageLine_00.hip", kFrameSource, frameRightX, frameY, frameWidth, frameHeight);
    // showArrow governs only the arrow between the pictures; DrawArrows is called either way.
    if (showArrow)
        f.Image("Tutorial_Arrow_01.hip", kWideSource, 0.0f, centreArrowY, centreArrowWidth, centreArrowHeight);
    f.Image("Common_PopInsideBg_00.hip", kBoxSource, boxLeftX, boxY, boxWidth, boxHeight);
    f.Image("Common_PopInsideBg_00.hip", kBoxSource, boxRightX, boxY, boxWidth, boxHeight);
    static constexpr float kFlowBandSource[4] = {60.0f, 0.0f, 8.0f, 128.0f};
    f.Image("Tutorial_HederBg.hip", kFlowBandSource, bandLeftX, bandY, bandWidth, bandHeight);
    f.Image("Tutorial_HederBg.hip", kFlowBandSource, bandRightX, bandY, bandWidth, bandHeight);
    DrawArrows(pageArrowLeftX, pageArrowRightX, 40.0f, alpha, layer);
    // Both titles share one shift and both texts the other, so left and right stay level.
    float a = 0.0f, c = 0.0f;
    FlowPageShifts(Language(), &a, &c);
    f.Text(titleLeft, titleLeftX, titleY, a, kWhite, 1);
    f.Text(titleRight, titleRightX, titleY, a, kWhite, 1);
    f.Text(textLeft, textLeftX, textY, c, kBrown, 0, 500);
    f.Text(textRight, textRightX, textY, c, kBrown, 0, 500);
}

// ---- Special page --------------------------------------------------------------------------

game_TutorialSpecialPage::game_TutorialSpecialPage(const char* title, const char* top, const char* bottom,
                                                   const TutorialControlEntry& topEntry,
                                                   const TutorialControlEntry& bottomEntry)
    : titleId(title), imageTop(top), imageBottom(bottom), entries{topEntry, bottomEntry}
{
}

// Index 0 is the top row and 1 the bottom one in the arrays used here. Each loop draws one kind of
// element for both rows before the next kind starts, so a row's window is never drawn after the
// other row's contents.
void game_TutorialSpecialPage::Draw(float alpha, int32_t layer)
{
    const Frame f{*this, alpha, layer};
    const char* const images[2] = {imageTop, imageBottom};
    f.Image("Common_PopTitle.hip", kTitlePlateSource, 0.0f, titlePlateY, titlePlateWidth, titlePlateHeight);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Common_SubWindow.hip", kWindowSource, 0.0f, windowY[r], windowWidth, windowHeight);
    for (int32_t r = 0; r < 2; ++r)
        f.Image(images[r], kSquareSource, pictureX, pictureY[r], pictureWidth, pictureHeight);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Tutorial_ImageLine_00.hip", kFrameSource, frameX, frameY[r], frameWidth, frameHeight);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Common_SubWindowInside.hip", kPanelSource, panelX, panelY[r], panelWidth, panelHeight);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Tutorial_ButtonBg_00.hip", kPlateSource, plateX, plateY[r], plateWidth, plateHeight);
    // Both glyphs, enabled or not; this page leaves the glyph context as it is.
    for (int32_t r = 0; r < 2; ++r)
        f.Glyph(entries[r], glyphX, glyphY[r], false);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Common_HeaderBg_00.hip", kBandSource, bandX, bandY[r], bandWidth, bandHeight, kGreen);
    DrawArrows(pageArrowLeftX, pageArrowRightX, 40.0f, alpha, layer);
    // This layout passes 0 for each shift, so its text stands at the same height in every
    // language.
    f.Text(titleId, 0.0f, titleY, 0.0f, kWhite, 1);
    for (int32_t r = 0; r < 2; ++r) {
        f.Text(entries[r].nameId, nameX, nameY[r], 0.0f, kWhite, 0);
        f.Text(entries[r].descId, descX, descY[r], 0.0f, kBrown, 0, 540);
    }
}

// ---- Special page with row titles ------------------------------------------------------------

game_TutorialSpecialWithTitlePage::game_TutorialSpecialWithTitlePage(const char* title, const char* top,
                                                                     const char* topTitle, const char* bottom,
                                                                     const char* bottomTitle,
                                                                     const TutorialControlEntry& topEntry,
                                                                     const TutorialControlEntry& bottomEntry)
    : titleId(title), imageTop(top), imageBottom(bottom), rowTitleTop(topTitle), rowTitleBottom(bottomTitle),
      entries{topEntry, bottomEntry}
{
}

// Same build as the page without row titles, but with fixed numbers and language shifts: each
// top-row y is written out and kDrop moves it for the bottom row.
void game_TutorialSpecialWithTitlePage::Draw(float alpha, int32_t layer)
{
    const Frame f{*this, alpha, layer};
    const char* const images[2] = {imageTop, imageBottom};
    const char* const rowTitles[2] = {rowTitleTop, rowTitleBottom};
    // The bottom row sits 400 units below the top one.
    static constexpr float kDrop[2] = {0.0f, -400.0f};
    static constexpr float kPlateSource[4] = {60.0f, 0.0f, 8.0f, 128.0f};
    static constexpr float kRowHeaderSource[4] = {26.0f, 26.0f, 12.0f, 18.0f};
    f.Image("Common_PopTitle.hip", kPlateSource, 0.0f, 450.0f, 980.0f, 128.0f);
    // The windows are centred at 208 and -192 and are 450 high, so they overlap by 50. Both must
    // come before any row contents: drawn later, the lower window would cover the foot of the top
    // picture, which reaches down to -76 while that window's top is at 33.
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Common_SubWindow.hip", kWindowSource, 0.0f, 208.0f + kDrop[r], 1610.0f, 450.0f);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Tutorial_SubWindow_Header.hip", kRowHeaderSource, 0.0f, 374.0f + kDrop[r], 1550.0f, 64.0f);
    for (int32_t r = 0; r < 2; ++r)
        f.Image(images[r], kSquareSource, -480.0f, 180.0f + kDrop[r], 512.0f, 512.0f);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Tutorial_ImageLine_00.hip", kFrameSource, -480.0f, 180.0f + kDrop[r], 508.0f, 297.0f);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Common_SubWindowInside.hip", kPanelSource, 260.0f, 180.0f + kDrop[r], 946.0f, 234.0f);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Tutorial_ButtonBg_00.hip", kPlateSource, -140.0f, 180.0f + kDrop[r], 84.0f, 84.0f);
    for (int32_t r = 0; r < 2; ++r)
        f.Glyph(entries[r], -144.0f, 180.0f + kDrop[r], true);
    for (int32_t r = 0; r < 2; ++r)
        f.Image("Common_HeaderBg_00.hip", kBandSource, 288.0f, 262.0f + kDrop[r], 730.0f, 64.0f, kGreen);
    DrawArrows(-880.0f, 880.0f, 40.0f, alpha, layer);
    const TutorialRowShifts s = SpecialWithTitleShifts(Language());
    f.Text(titleId, 0.0f, 453.0f, s.title, kWhite, 1);
    for (int32_t r = 0; r < 2; ++r) {
        // Before the shift the row titles stand at 377 and -23, 3 above the centres of their
        // header bands at 374 and -26.
        f.Text(rowTitles[r], -724.0f, 377.0f + kDrop[r], s.rowTitle, kWhite, 0);
        f.Text(entries[r].nameId, -59.0f, 265.0f + kDrop[r], s.name, kWhite, 0);
        f.Text(entries[r].descId, -60.0f, 158.0f + kDrop[r], s.desc, kBrown, 0, 540);
    }
}

} // namespace Scene::Common::UI
