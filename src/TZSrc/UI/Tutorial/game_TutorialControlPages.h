#pragma once
// The page kinds of the UI test screen: a page of up to four controls, a flow page (two
// pictures side by side), and two pages of two pictures each with its control (one with a
// title per row). They share the arrows and their animation with every page and differ in
// their data and their Draw. Image names and text ids are kept by pointer, not copied.
#include <cstdint>

#include "TZSrc/UI/Tutorial/game_TutorialPage.h"

namespace Scene::Common::UI {

// One control line: a glyph (a fixed icon, or the pad button bound to a key slot), its
// name and its description.
struct TutorialControlEntry {
    int32_t iconIndex = 0;
    int32_t keySlot = -1;   // index into pad 0's key row; negative: the fixed icon
    const char* nameId = "";
    const char* descId = "";
    int32_t enabled = 0;

    // The icon to draw: `iconIndex` without a key slot, else the glyph of the pad button
    // bound to that slot ("North_S" .. "R2_S" for codes 11-18, the empty name's icon for
    // any other code). -1 (nothing drawn) for a slot outside the key row.
    int32_t GetGlyphIndex() const;
};

// The glyph of `entry` at the layout point (x, y), enlarged by 1.2. With `actionKeys` the
// glyph stands for the action bindings for this one draw (GlyphKeyContext 1, then 0).
void DrawTutorialGlyph(const TutorialControlEntry& entry, float x, float y, bool actionKeys, float alpha,
                       int32_t layer);

class game_TutorialControlPage : public game_TutorialBasePage {
public:
    static constexpr int32_t kEntries = 4;
    // Four entries follow the title, each as (icon, key slot, name, description, enabled).
    game_TutorialControlPage(const char* titleId, const TutorialControlEntry (&entries)[kEntries]);
    void Draw(float alpha, int32_t layer) override;

    const char* titleId;
    TutorialControlEntry entries[kEntries];
};

class game_TutorialFlowPage : public game_TutorialBasePage {
public:
    game_TutorialFlowPage(const char* imageLeft, const char* titleLeft, const char* textLeft, const char* imageRight,
                          const char* titleRight, const char* textRight, int32_t showArrow);
    void Draw(float alpha, int32_t layer) override;

    int32_t showArrow;
    const char* imageLeft;
    const char* imageRight;
    const char* titleLeft;
    const char* titleRight;
    const char* textLeft;
    const char* textRight;
    float imageY = 240.0f, imageLeftX = -402.0f, imageRightX = 402.0f, imageWidth = 1024.0f, imageHeight = 512.0f;
    float frameY = 240.0f, frameLeftX = -402.0f, frameRightX = 402.0f, frameWidth = 604.0f, frameHeight = 384.0f;
    float centreArrowY = 246.0f, centreArrowWidth = 128.0f, centreArrowHeight = 256.0f;
    float boxY = -218.0f, boxLeftX = -402.0f, boxRightX = 402.0f, boxWidth = 780.0f, boxHeight = 280.0f;
    float bandY = -14.0f, bandLeftX = -402.0f, bandRightX = 402.0f, bandWidth = 780.0f, bandHeight = 128.0f;
    float pageArrowLeftX = -880.0f, pageArrowRightX = 880.0f;
    float titleY = -14.0f, titleLeftX = -402.0f, titleRightX = 402.0f;
    float textY = -218.0f, textLeftX = -762.0f, textRightX = 42.0f;
};

class game_TutorialSpecialPage : public game_TutorialBasePage {
public:
    game_TutorialSpecialPage(const char* titleId, const char* imageTop, const char* imageBottom,
                             const TutorialControlEntry& top, const TutorialControlEntry& bottom);
    void Draw(float alpha, int32_t layer) override;

    const char* titleId;
    const char* imageTop;
    const char* imageBottom;
    TutorialControlEntry entries[2];
    // Per row: [0] top, [1] bottom.
    float titlePlateY = 450.0f, titlePlateWidth = 980.0f, titlePlateHeight = 128.0f;
    float windowY[2] = {208.0f, -192.0f}, windowWidth = 1610.0f, windowHeight = 450.0f;
    float pictureX = -480.0f, pictureY[2] = {208.0f, -192.0f}, pictureWidth = 512.0f, pictureHeight = 512.0f;
    float frameX = -480.0f, frameY[2] = {208.0f, -192.0f}, frameWidth = 508.0f, frameHeight = 316.0f;
    float panelX = 260.0f, panelY[2] = {208.0f, -192.0f}, panelWidth = 946.0f, panelHeight = 234.0f;
    float plateX = -140.0f, plateY[2] = {208.0f, -192.0f}, plateWidth = 84.0f, plateHeight = 84.0f;
    float glyphX = -144.0f, glyphY[2] = {208.0f, -192.0f};
    float bandX = 288.0f, bandY[2] = {290.0f, -110.0f}, bandWidth = 730.0f, bandHeight = 64.0f;
    float pageArrowLeftX = -880.0f, pageArrowRightX = 880.0f;
    float titleY = 454.0f;
    float nameX = -59.0f, nameY[2] = {290.0f, -110.0f};
    float descX = -60.0f, descY[2] = {183.0f, -217.0f};
};

class game_TutorialSpecialWithTitlePage : public game_TutorialBasePage {
public:
    game_TutorialSpecialWithTitlePage(const char* titleId, const char* imageTop, const char* rowTitleTop,
                                      const char* imageBottom, const char* rowTitleBottom,
                                      const TutorialControlEntry& top, const TutorialControlEntry& bottom);
    void Draw(float alpha, int32_t layer) override;

    const char* titleId;
    const char* imageTop;
    const char* imageBottom;
    const char* rowTitleTop;
    const char* rowTitleBottom;
    TutorialControlEntry entries[2];
};

// Vertical text shifts by the language setting (layout units, added to the screen y).
struct TutorialControlShifts {
    float title, name, desc;
};
TutorialControlShifts ControlPageShifts(int32_t language);
// Titles, then texts.
void FlowPageShifts(int32_t language, float* titles, float* texts);
struct TutorialRowShifts {
    float title, rowTitle, name, desc;
};
TutorialRowShifts SpecialWithTitleShifts(int32_t language);

} // namespace Scene::Common::UI
