/*
 * Paints the parts of the common list window (shadow, frame, title, rows, arrows, cursor, stripes,
 * scroll bar) and the bars of the screen-adjust view. InstallListWindowPainters registers one
 * painter per window kind. Each painter starts from FrameOf, directly or through ScrollBarOf, and
 * draws nothing when that fails. Rows and choice arrows walk the items the same way, from the
 * scroll top to the last visible one without counting unused items, so a change to one walk must
 * be made in the other. Animation state stays in the painter object's parameter words 5 to 7
 * between frames.
 */
#include "TZSrc/Scene/StaticWindows/InfoWindowPainters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"
#include "TZSrc/Scene/StaticWindows/ListPainterFrame.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

using Obj = GAME_CETCObjParam;
using Scene::Common::UI::CCmnWindowItemBox;
using Scene::Common::UI::CmnPopupWindow;

namespace {

using namespace list_painter;

// The search for a choice to the right includes this number and stops after it.
constexpr int32_t kLastRightChoice = 49;
constexpr int32_t kCursorShakeFrames = 10;
// Bits of the window's second flags word, both read by ScrollBarOf to choose how long the bar is.
constexpr uint32_t kFixedScrollBar = 0x1;
constexpr uint32_t kCompactListHeight = 0x2;
constexpr int32_t kScreenTopAdjust = 44;
constexpr int32_t kScreenBottomAdjust = 48;
// The figures of the screen-adjust view, scene textures as the bars are.
constexpr const char* kAdjustFigureLeft = "screenadjust_left.hip";
constexpr const char* kAdjustFigureRight = "screenadjust_right.hip";

bool Disabled(const CCmnWindowItemBox& item) { return (item.flags & CCmnWindowItemBox::kFlagLocked) != 0; }
// A null name and an empty one both count as no choice, so the arrow painter can probe numbers
// without knowing how many choices an item has.
bool NonEmptyChoice(const CCmnWindowItemBox& item, int32_t n)
{
    const char* name = item.GetChoiceNameAt(n);
    return name && name[0] != '\0';
}

// One arrow: lit (the arrow and its glow over it) or grey.
void Arrow(float x, float y, const Frame& f, bool available, float glow, float mirror)
{
    if (!available) {
        Image(Resident("tz15yajirushi_g.hip"), x, y, f.depth, f.layer, White(f.alpha), 1, mirror);
        return;
    }
    Image(Resident("tz15yajirushi.hip"), x, y, f.depth, f.layer, White(f.alpha), 1, mirror);
    // Drawn second so that it lies over the arrow. Its strength is the glow alone and does not
    // follow the painter's alpha.
    Image(Resident("tz15yajirushihikari.hip"), x, y, f.depth, f.layer, White(glow), 2, mirror);
}

} // namespace

void DrawListWindowShadow(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    // The fallback list height is 37 per row shown: 10 rows in a window of height 60 give 370 + 60
    // = 430.
    const float height = float(f.ListHeightOr(f.shown * 37) + f.window->GetHeight());
    Sprite("shadow.hip", f.cx, f.ParityY(), float(f.window->GetWidth() + 90), height, f, Colour(f.alpha, 0, 0, 0), 1,
           1);
}

void DrawListWindowFrame(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    // One painter serves both frame kinds and tells them apart by parameter word 0; a value other
    // than style 5 gets panel 4.
    const int32_t panel = object->paramWords[0] == kWindowFrameStyle5 ? 5 : 4;
    // Uses 40 per row against the shadow's 37, so the two heights drift apart by 3 with each row
    // shown unless the list height is overridden.
    const float height = float(f.ListHeightOr(f.shown * 40) + f.window->GetHeight());
    DrawFramePanel(panel, f.cx, f.ParityY(), float(f.window->GetWidth()), height, f.depth, f.layer, White(f.alpha), -1,
                   1);
}

namespace {

constexpr float kValueColumn = 200.0f;
constexpr float kFittedChoiceWidth = 310.0f;
constexpr int32_t kLeftCharacterWord = 174468;
constexpr int32_t kRightCharacterWord = 174472;

using Item = CCmnWindowItemBox;

void DrawRowText(TextDrawParam& request, const char* text, float x, float y, const Frame& f, uint32_t colour,
                 int32_t align, int32_t isLiteral, uint32_t style)
{
    // The caller passes the same request for one text after another, so it is reset and filled
    // anew here to keep settings of the previous text out.
    request.Reset();
    request.textId = text;
    request.posX = x;
    request.posY = y;
    request.depth = f.depth;
    request.renderLayer = f.layer;
    request.colour = colour;
    request.align = align;
    request.isLiteral = isLiteral;
    request.altBlend = 0;
    request.styleFlags = style;
    cons_LocalizeText::DrawText(&request);
}

// A choice of the lobby menu's stage and music rows, squeezed horizontally about its anchor
// to fit the value column.
void DrawFittedChoice(TextDrawParam& request, const char* text, float x, float y, const Frame& f, uint32_t colour)
{
    request.Reset();
    request.textId = text;
    request.posX = x;
    request.posY = y;
    request.depth = f.depth;
    request.renderLayer = f.layer;
    request.colour = colour;
    request.align = 1;
    request.styleFlags = kTextStyleShadow;
    // Measuring works on a copy, so whatever it does to its argument cannot reach the request that
    // is drawn.
    static TextDrawParam measure;
    measure = request;
    const float width = float(cons_LocalizeText::MeasureText(&measure));
    // Narrow text is drawn as it is. Leaving here also keeps a width of 0 away from the division
    // below.
    if (width < kFittedChoiceWidth) {
        cons_LocalizeText::DrawText(&request);
        return;
    }
    const float scale = kFittedChoiceWidth / width;
    TextTransform transform;
    transform.matrix[0] = scale;
    // Moves the scaled text back so that its anchor stays put. A width of 620 gives scale 0.5;
    // with x = 840 the shift is 420, and 840 * 0.5 + 420 is 840 again.
    transform.matrix[12] = x - x * scale;
    transform.words[0] = 1;
    transform.words[1] = 0;
    request.transform = &transform;
    cons_LocalizeText::DrawText(&request);
    // The transform is a local while the request lives on in the caller, so the pointer must not
    // outlast this call.
    request.transform = nullptr;
}

// The two characters the character-select row shows, by the saved character indexes; an
// index outside the character table shows none.
void DrawCharacterPictures(float x, float y, const Frame& f, uint32_t colour)
{
    const SystemData* saved = GetSystemData();
    const CharaDataTable* characters = GetCharaDataTable();
    if (!saved || !characters)
        return;
    const struct {
        int32_t word;
        float dx;
    } sides[] = {{kLeftCharacterWord, 536.0f}, {kRightCharacterWord, 636.0f}};
    for (const auto& side : sides) {
        const int32_t record = GetRecordWord(*saved, side.word);
        // The range test comes first so that the table is asked only about records it has; an
        // unfilled record shows no picture either.
        if (record < 0 || record >= CharaDataTable::kRecordCount || !characters->IsCharaFilled(record))
            continue;
        char name[64];
        characters->FormatWithCharaCode("cmn_ch_m_%s.hip", record, name, sizeof name);
        DrawImageScaled(SceneTexture(name), x + side.dx, y + 16.0f, f.depth, colour, 1, f.layer, 1, 0.5f, 0.5f,
                        nullptr, 1, 0, 0);
    }
}

// Rows are recognised by the window's layout name and the item's label. If either string changes
// in the layout data, the choice falls back to the ordinary, unsqueezed text.
bool IsFittedChoiceRow(const CmnPopupWindow& window, const Item& item)
{
    const char* name = window.GetLayoutName();
    return name && std::strcmp(name, "LobbyMatchPauseMenu") == 0 &&
           (std::strcmp(item.label, "TRI_QuickChangeBGM") == 0 || std::strcmp(item.label, "TRI_QuickChangeStage") == 0);
}

void DrawRow(const Frame& f, const Item& item, float y, TextDrawParam& request)
{
    const float cx = f.cx;
    const float hw = float(f.window->GetWidth() / 2);
    // A locked item is dimmed to 30% brightness through its colour; its alpha stays that of the
    // painter.
    const float b = Disabled(item) ? 0.3f : 1.0f;
    const uint32_t colour = Colour(f.alpha, b, b, b);
    const bool centred = (item.flags & Item::kFlagCentred) != 0;

    if (item.flags & Item::kFlagCellBackground) {
        // Styles other than 0 and 1 have no cell picture and draw none.
        const char* cell = item.cellStyle == 0 ? "cmn_cell_A00.hip" : item.cellStyle == 1 ? "cmn_cell_A01.hip" : nullptr;
        if (cell) {
            float x = centred ? cx : cx - hw + 150.0f;
            // This flag wins over both the centred and the left-hand place and puts the cell
            // behind the value column.
            if (item.flags & Item::kFlagCellOnValue)
                x = cx + kValueColumn;
            Sprite(cell, x, y + 12.0f, 130.0f, 0.0f, f, White(f.alpha), 1, 1);
        }
    }
    if (item.flags & Item::kFlagPicture)
        DrawImageScaled(item.pictureHandle, cx - hw + float(item.pictureWidth) * 0.25f * item.pictureScale,
                        y + float(item.pictureHeight) * 0.25f * item.pictureYFactor, 0.0f, colour, 1, f.layer, 1,
                        item.pictureScale, item.pictureScale, nullptr, 0, 0, 0);
    // A range item shows a gauge with its number, which turns green once the value has changed.
    if (item.IsRange()) {
        Sprite("tz15option_fill.hip", cx + 48.0f, y + 18.0f, float(item.GetGaugeLength()), 0.0f, f, colour, 1, 0);
        Sprite("tz15option_waku.hip", cx + 48.0f, y + 18.0f, float(item.GetGaugeWidth()), 0.0f, f, colour, 1, 0);
        char number[16];
        std::snprintf(number, sizeof number, "%d", item.GetValue());
        DrawTextAt(cx + kValueColumn, y, f.depth, f.layer, number, item.IsValueChanged() ? Colour(f.alpha, 0, 1, 0) : colour,
                   1, 0, 1, 1.0f, 1.0f, 0);
    }
    float labelX = centred ? cx : cx - hw;
    // The label makes room by half the scaled picture width plus 12: width 64 at scale 1 moves it
    // by 44. The test is on the handle, not the picture flag, so an item without a picture must
    // hold -1.
    if (item.pictureHandle != -1)
        labelX += float(item.pictureWidth) * 0.5f * item.pictureScale + 12.0f;
    DrawRowText(request, item.label, labelX, y, f, colour, centred ? 1 : 0, 0, kTextStyleShadow);
    if (std::strcmp(item.label, "BTPM_CharacterSelect") == 0)
        DrawCharacterPictures(labelX, y, f, colour);
    // A fixed choice is drawn as a check box: a half-bright base, with the mark over it for a
    // choice other than 0.
    if (item.IsChoiceFixed()) {
        DrawImageScaled(Resident("net_col_def.hip"), cx + kValueColumn, y + 16.0f, f.depth,
                        Colour(f.alpha, b * 0.5f, b * 0.5f, b * 0.5f), 1, f.layer, 1, 1.0f, 1.0f, nullptr, 1, 0, 0);
        if (item.GetChoice() != 0)
            DrawImageScaled(Resident("custom_check.hip"), cx + kValueColumn, y + 16.0f, f.depth, colour, 1, f.layer, 1,
                            1.0f, 1.0f, nullptr, 1, 0, 0);
    }
    const char* choice = item.GetChoiceName();
    // Range and fixed items have already filled the value column, so their choice name is left
    // out.
    if (choice && choice[0] != '\0' && !item.IsRange() && !item.IsChoiceFixed()) {
        // A squeezed choice takes only the row colour; the green mark for a changed choice belongs
        // to the other branch.
        if (IsFittedChoiceRow(*f.window, item))
            DrawFittedChoice(request, choice, cx + kValueColumn, y, f, colour);
        else
            DrawRowText(request, choice, cx + kValueColumn, y, f, colour, 1, 0,
                        kTextStyleShadow | (item.IsChoiceChanged() ? kTextStyleGreen : 0u));
    }
    if (item.HasNoteText()) {
        // One byte longer than the field and zeroed, so a note that fills the whole field still
        // ends in a terminator.
        char fixed[sizeof item.noteText + 1] = {};
        std::memcpy(fixed, item.noteText, sizeof item.noteText);
        DrawRowText(request, fixed, cx + kValueColumn, y, f, colour, 1, 1, kTextStyleShadow);
    }
    // Plain text is drawn in full white, so neither the painter's alpha nor the dimming of a
    // locked item affects it.
    if (item.HasPlainText()) {
        // The field need not end in a terminator: drawn up to its length.
        char16_t wide[sizeof item.plainText / sizeof item.plainText[0] + 1] = {};
        std::memcpy(wide, item.plainText, sizeof item.plainText);
        DrawFontTextEx(wide, cx + kValueColumn, y + 24.0f, f.layer, 0, f.depth, White(1.0f), 2.0f / 3.0f, 0, 0,
                       nullptr, 0, 0);
    }
}

} // namespace

void DrawListWindowRows(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    const int32_t last = f.window->GetLastVisible();
    // Kept from frame to frame with its shown-text storage: a frame allocates nothing.
    static TextDrawParam request;
    int32_t row = 0;
    // A negative scroll top starts at item 0. Unused items take up no row: with scroll top 2 and
    // item 3 unused, items 2 and 4 land on rows 0 and 1.
    for (int32_t i = std::max(f.window->GetScrollTop(), 0); i < CmnPopupWindow::kMaxItems && i <= last; ++i) {
        const Item& item = f.window->GetItem(i);
        if (!InUse(item))
            continue;
        DrawRow(f, item, f.cy - f.halfExtent + float(row) * kRowPitch, request);
        ++row;
    }
}

void DrawListWindowTitle(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    const char* title = f.window->GetTitle();
    // The title is optional; when present it sits 58 above the top of the rows.
    if (!title || title[0] == '\0')
        return;
    DrawBitmapText(0, 1, title, 0, 0, title, 0, f.cx, f.cy - (f.halfExtent + 58.0f), f.depth, White(f.alpha), 1,
                   f.layer, 0, 0, 1.0f, 1.0f, 0, 1, 0);
}

void DrawListWindowChoiceArrows(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    int32_t& counter = object->paramWords[7];
    if (++counter > 360)
        counter = 0;
    // The glow repeats every 60 counts: 0.5 at the start, 1.0 at 30 and back towards 0.5 at 60.
    const float glow = InterpolateThreePhase(counter % 60, 0.5f, 30, 1.0f, 60, 0.5f, -1, 0.0f, -1, 0.0f);
    const int32_t last = f.window->GetLastVisible();
    const float leftX = f.cx + 32.0f;
    // The 32 cancels out, so this arrow sits on the window's right edge: for width 400 the arrows
    // are at cx + 32 and cx + 200.
    const float rightX = leftX + float(f.window->GetWidth() / 2) - 32.0f;
    float row = 0.0f;
    for (int32_t i = std::max(f.window->GetScrollTop(), 0); i < CmnPopupWindow::kMaxItems && i <= last; ++i) {
        const CCmnWindowItemBox& item = f.window->GetItem(i);
        if (!InUse(item))
            continue;
        const float y = f.cy - f.halfExtent + row + 16.0f;
        // Advanced before the test below, so an item without a choice name still keeps its row and
        // later arrows stay beside their items.
        row += kRowPitch;
        if (!NonEmptyChoice(item, item.choice))
            continue;
        const float rowGlow = i == f.window->GetCursor() ? glow : glow * 0.4f;
        bool below = false, above = false;
        // Looks at all lower numbers, not just the neighbour, so a gap of empty names does not
        // grey the arrow. The search to the right does the same.
        for (int32_t n = 0; n < item.choice && !below; ++n)
            below = NonEmptyChoice(item, n);
        for (int32_t n = item.choice + 1; n <= kLastRightChoice && !above; ++n)
            above = NonEmptyChoice(item, n);
        Arrow(leftX, y, f, below && !Disabled(item), rowGlow, 1.0f);
        Arrow(rightX, y, f, above && !Disabled(item), rowGlow, -1.0f);
    }
}

void DrawListWindowCursor(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    // These words carry the cursor's state between frames: the row it left, the shake frames still
    // to run and the row last drawn.
    int32_t& oldRow = object->paramWords[5];
    int32_t& shake = object->paramWords[6];
    int32_t& lastRow = object->paramWords[7];
    // Relative to the scroll top, so when cursor and list scroll together by one the row is
    // unchanged and no shake starts.
    const int32_t row = f.window->GetCursor() - f.window->GetScrollTop();
    if (row != lastRow) {
        shake = kCursorShakeFrames;
        oldRow = lastRow;
    }
    const float width = float(f.window->GetWidth() + 32);
    const float top = f.cy - f.halfExtent;
    float offset = 0.0f;
    if (shake > 0) {
        // Runs from 9 down to 0 over ten frames, moving the frame one unit down on odd counts and
        // up on even ones. Meanwhile a second frame fades out from 0.75 on the row just left.
        const int32_t n = --shake;
        offset = n % 2 != 0 ? 1.0f : -1.0f;
        const float fade = InterpolateThreePhase(kCursorShakeFrames - n, 0.75f, kCursorShakeFrames, 0.0f, -1, 0.0f, -1,
                                                 0.0f, -1, 0.0f);
        Sprite("tz15optioncursorwaku.hip", f.cx, top + float(oldRow) * kRowPitch - 3.0f, width, 2.0f, f, White(fade),
               2, 1);
    }
    // The steady frame is opaque whatever the painter's alpha.
    Sprite("tz15optioncursorwaku.hip", f.cx, top + float(row) * kRowPitch - 3.0f + offset, width, 2.0f, f, White(1.0f),
           2, 1);
    Image(Resident("tz15hoshi.hip"), f.cx - float(f.window->GetWidth() / 2) - 16.0f,
          top + float(row) * kRowPitch + 16.0f, f.depth, f.layer, White(f.alpha), 1, 1.0f);
    lastRow = row;
}

void DrawListWindowStripes(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    // Counted over every item in use, not the rows shown.
    const float top = f.cy - float(f.items / 2) * kRowPitch;
    int32_t rows = 0;
    for (int32_t i = 0; i < CmnPopupWindow::kMaxItems; ++i) {
        if (!InUse(f.window->GetItem(i)))
            continue;
        // Stripes fall on rows 0, 2, 4 and so on; the rows between are counted but left bare.
        if (rows % 2 == 0)
            Sprite("tz15shimashima.hip", f.cx, top + float(rows) * kRowPitch + 16.0f,
                   float(f.window->GetWidth() + 140), 28.0f, f, White(f.alpha), 1, 1);
        ++rows;
    }
}

namespace {

// `unit` is the bar length that stands for one item; track and thumb are both multiples of it,
// which keeps them in proportion.
struct ScrollBar {
    float x = 0, top = 0, unit = 0, length = 0;
};

bool ScrollBarOf(Obj* object, Frame& f, ScrollBar& bar)
{
    // A window without items has no bar, which also keeps the divisions by the item count below
    // from dividing by zero.
    if (!FrameOf(object, f) || f.items == 0)
        return false;
    bar.x = f.cx + float(f.window->GetWidth() / 2) + 56.0f;
    bar.top = f.cy - 188.0f;
    const float n = float(f.items);
    if (f.window->GetSecondFlags() & kFixedScrollBar) {
        bar.x -= 8.0f;
        // The whole bar is 300 long however many items there are: 20 items get 15 each.
        bar.unit = 300.0f / n;
    } else {
        float list = float(f.shown) * kRowPitch;
        // The division by 0.75 and the subtracted height cancel out in the unit below, leaving a
        // bar of 36 per visible row, so 10 visible rows give 360. When all items fit, only three
        // quarters of the window height remains.
        if (f.window->GetSecondFlags() & kCompactListHeight)
            list = f.visible < f.items ? float(f.visible) * 36.0f / 0.75f - float(f.window->GetHeight()) : 0.0f;
        // Tested last, so an override of 1 or more replaces either list height worked out above.
        if (f.window->GetListHeightOverride() >= 1)
            list = float(f.window->GetListHeightOverride());
        bar.unit = (list + float(f.window->GetHeight())) * 0.75f / n;
    }
    bar.length = n * bar.unit;
    return true;
}

} // namespace

void DrawListWindowScrollTrack(Obj* object)
{
    Frame f;
    ScrollBar bar;
    if (ScrollBarOf(object, f, bar))
        Sprite("tz15scrollbar.hip", bar.x, bar.top, 0.0f, bar.length, f, White(f.alpha), 1, 0);
}

void DrawListWindowScrollThumb(Obj* object)
{
    Frame f;
    ScrollBar bar;
    // With a unit of 15, scroll top 4 and 10 visible items, the thumb starts 60 below the track's
    // top and is 150 long. At scroll top 10 of 20 items it ends exactly with the track.
    if (ScrollBarOf(object, f, bar))
        Sprite("tz15scrollbarfill.hip", bar.x, bar.top + float(f.window->GetScrollTop()) * bar.unit, 0.0f,
               float(f.visible) * bar.unit, f, White(f.alpha), 1, 0);
}

void DrawScreenAdjustBars(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    int32_t& counter = object->paramWords[7];
    if (++counter > 120)
        counter = 0;
    // The pulse between 0.5 and 0.9 is the whole alpha here; the painter's own alpha is not used.
    const uint32_t colour =
        White(InterpolateThreePhase(counter % 120, 0.5f, 60, 0.9f, 120, 0.5f, -1, 0.0f, -1, 0.0f));
    const SystemData* saved = GetSystemData();
    // Without saved data both adjustments count as 0 and the bars take their base places.
    const float topAdjust = saved ? float(GetRecordWord(*saved, kScreenTopAdjust)) : 0.0f;
    const float bottomAdjust = saved ? float(GetRecordWord(*saved, kScreenBottomAdjust)) : 0.0f;
    constexpr float kTwoThirds = 2.0f / 3.0f;
    // The adjustment is added before scaling, so one saved unit moves a bar by two thirds: a top
    // value of 20 gives (20 + 130) * 2 / 3 = 100.
    Image(SceneTexture("bar_1.hip"), 640.0f, (topAdjust + 130.0f) * kTwoThirds, f.depth, f.layer, colour, 1, 1.0f);
    Image(SceneTexture(kAdjustFigureLeft), 343.0f, 430.0f, f.depth, f.layer, colour, 1, 1.0f);
    Image(SceneTexture(kAdjustFigureRight), 906.0f, 430.0f, f.depth, f.layer, colour, 1, 1.0f);
    Image(SceneTexture("bar_2.hip"), 641.3333f, (bottomAdjust + 666.0f + 344.0f) * kTwoThirds, f.depth, f.layer + 16,
          colour, 1, 1.0f);
}

void InstallListWindowPainters(bool install)
{
    const struct {
        int32_t kind;
        InfoWindowPainter painter;
    } painters[] = {
        {kWindowShadow, &DrawListWindowShadow},
        {kWindowFrameStyle4, &DrawListWindowFrame},
        {kWindowFrameStyle5, &DrawListWindowFrame},
        {kWindowRows, &DrawListWindowRows},
        {kWindowTitle, &DrawListWindowTitle},
        {kWindowChoiceArrows, &DrawListWindowChoiceArrows},
        {kWindowOptionCursor, &DrawListWindowCursor},
        {kWindowRowStripes, &DrawListWindowStripes},
        {kWindowScrollTrack, &DrawListWindowScrollTrack},
        {kWindowScrollThumb, &DrawListWindowScrollThumb},
        {kWindowScreenAdjustBars, &DrawScreenAdjustBars},
    };
    // Removal goes through the same table and sets null for each kind, so a painter added to the
    // table is also taken out again.
    for (const auto& p : painters)
        SetInfoWindowPainter(p.kind, install ? p.painter : nullptr);
}
