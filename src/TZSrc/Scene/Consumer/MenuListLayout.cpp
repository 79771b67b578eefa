// The list layout of the older menus: its per-frame update (the cursor's row, the rows
// shown, highlights) and the list painter (shadow, panel, stripes, cursor frames, scroll
// bar, title, rows with their marks, icons, labels, value column and arrows, and the
// key-configuration rows).
#include "TZSrc/Scene/Consumer/MenuListLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Online/NetworkBattleWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"
#include "TZSrc/Scene/Consumer/MenuPainterSupport.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace pm = plat::math;
using namespace menu_paint;

namespace {

// One z for the sprites, glyphs and bitmap lines drawn here; what separates them is the layer
// argument and the order of the calls in Draw.
constexpr float kZ = 0.5f;
// Top of the focusFade counter. Draw gives its dimming ramp 8 counts, so the counter can run 4
// past the end of that ramp.
constexpr int32_t kFocusFadeMax = 12;
// Screens are numbered 0 to 3, the same numbers Draw derives from the layout's flags.
constexpr int32_t kKeyConfigScreens = 4;
// The saved screen-position adjustments (words of the save record, in pixels).
constexpr int32_t kScreenTopAdjust = 44;
constexpr int32_t kScreenBottomAdjust = 48;
// The product title as the text tables spell it, which a subtitle fitted to 580 pixels is.
constexpr const char* kProductTitle = "Ferrolune: Bright Paddock - Gala Sprint";
// The two figures of the screen-adjust view (images of the menu's own set).
constexpr const char* kAdjustFigureLeft = "screenadjust_left.hip";
constexpr const char* kAdjustFigureRight = "screenadjust_right.hip";
// The binding rows of a key-configuration screen, and the button codes they show.
constexpr int32_t kFirstBindingRow = 6;
// Rows 6 to 18 are 13 bindings, read from slots 0 to 12 of a pad's saved key row.
constexpr int32_t kLastBindingRow = 18;

// Gives null for a code without a glyph, such as 7 to 10; the caller then leaves that row's
// binding blank.
const char* GlyphOfButton(int32_t code)
{
    switch (code) {
    case 6: return "Select";
    case 11: return "North";
    case 12: return "South";
    case 13: return "East";
    case 14: return "West";
    case 15: return "L1";
    case 16: return "R1";
    case 17: return "L2";
    case 18: return "R2";
    case 19: return "L3";
    case 20: return "R3";
    case 21: return "RSUp";
    case 22: return "RSDown";
    case 23: return "RSLeft";
    case 24: return "RSRight";
    default: return nullptr;
    }
}

uint32_t White(float alpha) { return FloatToColor(alpha, 1.0f, 1.0f, 1.0f); }

// A nine-slice of the resident set from its top-left corner. A size of 0 stands for the
// image's own size in that direction (in layout pixels), as the preset-phrase window draws
// the same images.
void DrawNineSlice(const char* image, float x, float y, float w, float h, int32_t layer, uint32_t colour,
                   int32_t blend)
{
    const int32_t texture = ImageOf(nullptr, image);
    // A texture that cannot be found leaves the zero size as it is. A high-resolution texture
    // counts its own finer pixels, so its size is multiplied up to layout pixels before use.
    if (w == 0.0f || h == 0.0f) {
        bool highResolution = false;
        if (const QX_CTexture* t = FindDrawTexture(texture, 0, &highResolution)) {
            const float scale = highResolution ? float(kHighResolutionScale) : 1.0f;
            if (w == 0.0f)
                w = float(t->GetWidth()) * scale;
            if (h == 0.0f)
                h = float(t->GetHeight()) * scale;
        }
    }
    DrawSprite2DCentered(texture, x, y, w, h, kZ, layer, colour, blend, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
}

// Draws without a transform. A negative scaleX mirrors the image, which is how the right value
// arrow is made from the left one's picture.
void DrawSprite(int32_t texture, float x, float y, int32_t layer, uint32_t colour, int32_t blend, int32_t centre,
                float scaleX = 1.0f, float scaleY = 1.0f)
{
    DrawImageScaled(texture, x, y, kZ, colour, blend, layer, centre, scaleX, scaleY, nullptr, 0, 0, 0);
}

void DrawGlyph(const char* name, float x, float y, int32_t layer, uint32_t colour, float scale = 1.0f)
{
    TextTransform t;
    const TextTransform* transform = nullptr;
    if (scale != 1.0f) {
        // Moves the glyph's position to the origin, scales there and moves back, so the glyph
        // grows around (x, y) instead of drifting away from it. At scale 1.5 a point 10 pixels
        // right of x ends 15 pixels right of it.
        SetMatrix(t, pm::Translation(-x, -y, 0.0f) * pm::Scaling(scale, scale, 1.0f) * pm::Translation(x, y, 0.0f));
        transform = &t;
    }
    DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32(name)), x, y, kZ, layer, colour, 1, transform, kBlendAlpha, 0,
                  0);
}

// A scene texture by name; -1 when the scene has none of that name.
int32_t SceneTexture(const char* name)
{
    // The outcome of the lookup is read from the handle alone, so it has to hold -1 before the
    // call.
    int32_t handle = -1;
    GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr);
    return handle;
}

// Indices come from item fields, so both ends of the table are checked. Callers take null as "no
// name" and skip the image or label.
const char* TableEntry(std::span<const char* const> table, int32_t index)
{
    return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : nullptr;
}

// The bitmap-font title and subtitle: a cyan glow, then white.
void DrawBitmapLine(const char* text, float x, float y, float alpha, float scaleX, float scaleY, int32_t layer)
{
    DrawBitmapText(0, 0, nullptr, 0, 0, text, 0, x, y, kZ, FloatToColor(alpha / 2.0f, 0.0f, 1.0f, 1.0f), kBlendAdd,
                   layer, 0, 1, scaleX, scaleY, 0, 1, 0);
    DrawBitmapText(0, 0, nullptr, 0, 0, text, 0, x, y, kZ, White(alpha), kBlendAlpha, layer, 0, 0, scaleX, scaleY, 0,
                   1, 0);
}

// Takes the width from the return value of the draw function itself; the second to last argument,
// 1 in DrawBitmapLine, is 0 here. Measured at scale 1, so a caller can divide a wanted width by
// the result to get a scale.
float MeasureBitmapLine(const char* text)
{
    return DrawBitmapText(0, 0, nullptr, 0, 0, text, 0, 0.0f, 0.0f, kZ, 0xFFFFFFFFu, kBlendAlpha, 0, 0, 0, 1.0f, 1.0f,
                          0, 0, 0);
}

} // namespace

// Clears flags, scroll state and panel colour, then the geometry. Title, subtitle and tables are
// left as they were. With owner null, Draw paints nothing until Update has run again.
void MenuListLayout::Reset()
{
    styleFlags = extraFlags = 0;
    owner = nullptr;
    selectableCount = cursorRow = topRow = focusFade = textOffsetX = 0;
    smoothTop = 0.0f;
    colourR = colourG = colourB = 1.0f;
    SetDefaults();
}

// Geometry alone: flags, cursor row and scroll position keep their values. fixedHeight matters
// under kListFixedHeight and subtitleHeight under kListSubtitle; otherwise Draw ignores them.
void MenuListLayout::SetDefaults()
{
    posY = 345;
    posX = 95;
    headerHeight = 57;
    rowHeight = 38;
    rowsPerPage = 12;
    titleOffsetX = -1;
    rowInset = 4;
    textOffsetX = 0;
    valueColumnPercent = 50;
    width = 740;
    fixedHeight = 740;
    userWord = 40;
    subtitleHeight = 55;
}

void MenuListLayout::Update(CMenuItemManager& menu)
{
    // A frozen layout stops here, before the owner is stored and before rows or fades move; Draw
    // tests the same flag.
    if (styleFlags & kListFrozen)
        return;
    // Draw takes no menu argument and works on this pointer, so Update must have run once before
    // anything is painted.
    owner = &menu;
    // Rows are the selectable items counted in array order. With items 0 and 2 selectable, item 1
    // not, and ids equal to indices, cursor 2 gives cursorRow 1. The cursor is matched by id here
    // but by array index in the highlight loop below, so ids have to equal indices for both to
    // mark the same item. If no selectable item matches, cursorRow keeps its last value.
    selectableCount = 0;
    for (int32_t i = 0; i < menu.itemCount; ++i) {
        if (!menu.items[i].IsSelectable())
            continue;
        if (menu.items[i].id == menu.cursor)
            cursorRow = selectableCount;
        ++selectableCount;
    }
    // Counts one step a call towards 12 with focus and towards 0 without it, so the dimming eases
    // both ways instead of switching.
    if (styleFlags & kListFocusFade)
        focusFade = std::clamp(focusFade + (menu.HasFocus() ? 1 : -1), 0, kFocusFadeMax);
    // The rows shown follow the cursor (by whole rows; at least the cursor's row).
    if (cursorRow >= topRow + rowsPerPage)
        topRow = cursorRow - rowsPerPage + 1;
    // Scrolling goes just far enough. Downwards the cursor's row becomes the last one shown: with
    // 12 rows a page and topRow 0, cursorRow 12 sets topRow to 1. Upwards it becomes the first.
    if (cursorRow < topRow)
        topRow = cursorRow;
    // Covers 35% of the distance, then a fixed 0.05 more, because the proportional part alone
    // would never quite arrive. Going from 0 to 1 yields about 0.40, 0.66, 0.83 and 0.94, and the
    // fifth call lands on 1 exactly.
    smoothTop = smoothTop * 0.65f + float(topRow) * 0.35f;
    const float rest = float(topRow) - smoothTop;
    smoothTop = std::abs(rest) <= 0.05f ? float(topRow) : smoothTop + (rest > 0.0f ? 0.05f : -0.05f);
    // Starts the bounce in the one frame where the move timer reads 1. It must come before the
    // loop below, which already turns the 5 into -4 in the same call.
    if (menu.cursorMoveTimer == 1)
        if (MenuItem* item = menu.CursorItem())
            item->rowBounce = 5.0f;
    for (int32_t i = 0; i < menu.itemCount; ++i) {
        MenuItem& item = menu.items[i];
        // The cursor's row jumps to full strength while a row just left loses 0.08 a call,
        // reaching 0 on the 13th. Draw uses this as the opacity of the cursor frames, which leaves
        // a short trail behind a moving cursor.
        item.rowAlpha = std::clamp(item.rowAlpha + (i == menu.cursor ? 1.0f : -0.08f), 0.0f, 1.0f);
        item.rowBounce *= -0.8f;
        // The factor -0.8 flips the sign every call (5, -4, 3.2, ...) and would shrink forever;
        // cutting it off at 0.2 puts the frame to rest on the 15th call.
        if (std::abs(item.rowBounce) <= 0.2f)
            item.rowBounce = 0.0f;
    }
}

// Paints from what Update left and changes neither layout nor items. Order matters: dimming,
// shadow, back panel, stripes and cursor frames, second panel, scroll bar, titles, then the row
// contents on top.
void MenuListLayout::Draw()
{
    if ((styleFlags & kListFrozen) || !owner)
        return;
    CMenuItemManager& m = *owner;
    const int32_t d = (styleFlags & kListUpperLayer) ? kUpperLayer : kLayer;
    // A list shorter than a page shrinks the panel to its rows; the lower bound of 0 keeps a
    // negative page size out of the height.
    const int32_t visibleRows = std::max(0, std::min(rowsPerPage, selectableCount));
    // Stands for "show the cursor marks" rather than focus alone: either of the two style flags
    // turns it off even while the menu has focus.
    const bool focused = !(styleFlags & (kListCursorFixed | kListNoCursorFrames)) && m.HasFocus();

    // The rectangle is 2 pixels larger each way than the 1280 x 768 layout, so no edge is left
    // undimmed.
    if (focusFade > 0)
        DrawRectangle(0.0f, 0.0f, 1282.0f, 770.0f, kZ, FloatToColor(Ramp(focusFade, 8, 0.0f, 0.7f), 0, 0, 0),
                      kBlendAlpha, 1, 0, d, nullptr);

    // Opening slides in from the left with a small overshoot; closing slides out.
    float slide, a;
    if (!m.closing) {
        // The arguments pair frames with offsets: -1000 at frame 0, 0 at frame 8, -15 at frame 10
        // and 0 again at frame 14. The opacity below takes 10 frames.
        slide = InterpolateThreePhase(m.frameCounter, -1000.0f, 8, 0.0f, 10, -15.0f, 14, 0.0f, -1, 0.0f);
        a = Ramp(m.frameCounter, 10, 0.0f, 1.0f);
    } else {
        slide = Ramp(m.closeTimer, 8, 0.0f, -1000.0f);
        a = Ramp(m.closeTimer, 8, 1.0f, 0.0f);
    }
    // Negating the offset mirrors both opening and closing, overshoot included, so these layouts
    // come and go on the right.
    if ((extraFlags & (kListKeyConfigScreen2 | kListKeyConfigScreen3)) || (styleFlags & kListFromRight))
        slide = -slide;
    const float px = float(posX) + slide;

    // The key-configuration screen this layout shows, and its pad (-1: idle).
    const bool keyConfig = (styleFlags & kListKeyConfig) != 0;
    // The first flag that matches wins, from screen 3 down; with none set the layout is screen 0.
    // The flags of screens 2 and 3 live in extraFlags, that of screen 1 in styleFlags.
    const int32_t screen = (extraFlags & kListKeyConfigScreen3)   ? 3
                           : (extraFlags & kListKeyConfigScreen2) ? 2
                           : (styleFlags & kListKeyConfigScreen1) ? 1
                                                                  : 0;
    const int32_t keyPad = keyConfig ? GetKeyConfigScreenPad(screen) : -1;
    // keyPad is -1 for ordinary lists too, so keyConfig has to be part of the test; without it
    // they would count as idle and lose their rows.
    const bool idle = keyConfig && keyPad == -1;

    const int32_t header = headerHeight + ((extraFlags & kListSubtitle) ? subtitleHeight : 0);
    // With the default geometry, no subtitle and 5 rows, h is 38 * 5 + 57 = 247. Centred on posY
    // 345, the panel starts at 221.5, the rows at 278.5, and they end at 468.5. A fixed height
    // changes the panel, not the area reserved for the rows.
    const float h = (styleFlags & kListFixedHeight) ? float(fixedHeight) : float(rowHeight * visibleRows + header);
    const float top = (styleFlags & kListTopAnchored) ? float(posY) : float(posY) - h / 2.0f;
    const float listTop = top + float(header);
    const float listBottom = listTop + float(visibleRows * rowHeight);

    if (!(styleFlags & kListNoShadow)) {
        // The shadow is placed from posX, not px, so it stays put while the panel slides. Squaring
        // the opacity keeps it fainter than the panel during the fade: at a = 0.5 it is 0.15, not
        // 0.3.
        const uint32_t shadow = FloatToColor(0.6f * a * a, 0.0f, 0.0f, 0.0f);
        if (keyConfig)
            DrawNineSlice("shadow.hip", float(posX - 12), top - 26.0f, float(width + 44), h + 52.0f, d, shadow,
                          kBlendAlpha);
        else
            DrawNineSlice("shadow.hip", float(posX - 66), top - 26.0f, float(width + 152), h + 52.0f, d, shadow,
                          kBlendAlpha);
    }
    const uint32_t panel = FloatToColor(a, colourR, colourG, colourB);
    DrawFramePanel(4, px, top, float(width), h, kZ, d, panel, -1, 0);

    // The selectable items in order are the rows; a row fades by 5% for each pixel it lies
    // outside the list area.
    auto rowTop = [&](int32_t j) { return listTop + float(j * rowHeight) - smoothTop * float(rowHeight); };
    // A row reaching 10 pixels over either edge is drawn at half strength and one reaching 20 or
    // more is gone. The result can be negative, which forEachRow treats as hidden.
    auto rowFade = [&](float y) {
        const float outside = std::max(0.0f, listTop - y) + std::max(0.0f, y + float(rowHeight) - listBottom);
        return 1.0f - 0.05f * outside;
    };
    // The row number j also advances over rows too faded to draw, so it agrees with cursorRow and
    // selectableCount at any scroll position. Unselectable items take no number.
    auto forEachRow = [&](auto&& body) {
        int32_t j = 0;
        for (int32_t i = 0; i < m.itemCount; ++i) {
            MenuItem& item = m.items[i];
            if (!item.IsSelectable())
                continue;
            const float y = rowTop(j);
            const float fade = rowFade(y);
            if (fade > 0.0f)
                body(item, j, y, fade);
            ++j;
        }
    };
    MenuItem* cursorRowItem = nullptr;
    // Indexes the items by row number, so this is the cursor's item as long as no unselectable
    // item stands before it. It is used for stamp rows, whose value is the stamp chosen in the
    // row.
    if (cursorRow >= 0 && cursorRow < m.itemCount)
        cursorRowItem = &m.items[cursorRow];
    const bool stamps = (styleFlags & kListStampRows) != 0;

    if (!idle)
        forEachRow([&](MenuItem&, int32_t j, float y, float fade) {
            // Parity is taken from the list's row number, not from the place on screen, so a
            // stripe travels with its row while scrolling.
            if (j % 2 == 0)
                DrawNineSlice("tz15shimashima.hip", px - 53.0f, y + 6.0f, float(width + 106), float(rowHeight - 18), d,
                              White(fade * a), kBlendAlpha);
        });
    // A frame is drawn for every visible row at that row's own rowAlpha. The edge fade is left out
    // here: the frames are weighted by rowAlpha and the opening fade alone.
    if (!idle && focused)
        forEachRow([&](MenuItem& item, int32_t j, float y, float) {
            const char* image = stamps ? "cursorwaku_stamp.hip" : "tz15optioncursorwaku.hip";
            // On stamp rows the frame surrounds one stamp instead of the whole row and moves 113
            // pixels per value, so value 2 puts it 226 pixels right.
            const float fx = float(px + float(rowInset) - 29.0f) +
                             (stamps && cursorRowItem ? 113.0f * float(cursorRowItem->value) : 0.0f);
            const float fy = y - 5.0f + item.rowBounce;
            const float fw = stamps ? 78.0f : float(width - rowInset + 52);
            const float fh = stamps ? 122.0f : float(rowHeight - 35);
            DrawNineSlice(image, fx, fy, fw, fh, d, White(item.rowAlpha * a * 0.8f), kBlendAdd);
            if (j == cursorRow) {
                // RestartFlash sets the timer to 0, which starts this extra additive frame: it
                // rises to full at frame 3 and is gone by frame 12.
                const float flash = InterpolateThreePhase(m.flashTimer, 0.0f, 3, 1.0f, 12, 0.0f, -1, 0.0f, -1, 0.0f);
                DrawNineSlice(image, fx, fy, fw, fh, d, White(a * flash), kBlendAdd);
            }
        });
    if (stamps && cursorRowItem) {
        char id[64];
        // Stamps are numbered three to a row: cursor row 2 with value 1 gives 2 * 3 + 1 = 7 and
        // the text id "STMP_0007_POPUP".
        std::snprintf(id, sizeof id, "STMP_%04d_POPUP", cursorRow * 3 + cursorRowItem->value);
        DrawMenuText(id, false, px + float(titleOffsetX + textOffsetX + 130), top, 0, White(a), 0, d, nullptr);
    }
    // Drawn with the same rectangle and colour as style 4, but after the stripes and cursor
    // frames, so those lie between the two panel parts.
    DrawFramePanel(5, px, top, float(width), h, kZ, d, panel, -1, 0);

    if (selectableCount > rowsPerPage && !idle) {
        // With 12 rows of 38 pixels the track is 408 long, and 20 rows make a content of 712. The
        // bar is then 408 * 408 / 712, about 234 pixels. At the last scroll position, 8, it starts
        // 8 * 38 * 408 / 712, about 174 pixels down, and so ends exactly at the end of the track.
        const float track = float(rowsPerPage * rowHeight - 48);
        const float content = float(selectableCount * rowHeight - 48);
        if (content > 0.0f) {
            const float x = (styleFlags & kListScrollBarLeft) ? px - 46.0f : px + float(width + 14);
            const float y = top + 24.0f + float(header);
            // A width of 0 asks DrawNineSlice for the image's own width; the outline below goes
            // over the fill.
            DrawNineSlice("tz15scrollbarfill.hip", x, y + smoothTop * float(rowHeight) * track / content, 0.0f,
                          track * track / content, d, White(a), kBlendAlpha);
            DrawNineSlice("tz15scrollbar.hip", x, y, 0.0f, track, d, White(a), kBlendAlpha);
        }
    }

    // The title: the pad on a key-configuration screen, else the layout's.
    char shown[64] = {};
    // Pads count from 0 and are shown from 1. A pad number outside -1 to 7 leaves the title empty.
    if (keyConfig) {
        if (keyPad == -1)
            std::snprintf(shown, sizeof shown, "Button Settings");
        else if (keyPad >= 0 && keyPad <= 7)
            std::snprintf(shown, sizeof shown, "Controller %d", keyPad + 1);
    } else {
        std::snprintf(shown, sizeof shown, "%s", title.c_str());
    }
    const float textX = px + float(titleOffsetX);
    float titleScale = 1.0f;
    if (extraFlags & kListPageHints) {
        const float w = MeasureBitmapLine(shown);
        // Squeezes the title horizontally and leaves its height alone: a title 725 pixels wide
        // gets a scale of 0.8. Shorter titles are not stretched.
        if (w > 580.0f)
            titleScale = 580.0f / w;
    }
    DrawBitmapLine(shown, textX, top + 12.0f, a, titleScale, 1.0f, d);

    if (extraFlags & kListSubtitle) {
        const bool hints = (extraFlags & kListPageHints) != 0;
        float sx = 1.0f, sy = 1.0f;
        if (hints) {
            sx = sy = 0.8f;
            // Needs an exact match with the product title. That one is fitted to 580 pixels in
            // width, whether it is longer or shorter, and keeps the height scale of 0.8; other
            // subtitles use 0.8 both ways.
            if (std::strcmp(subtitle.c_str(), kProductTitle) == 0) {
                const float w = MeasureBitmapLine(subtitle.c_str());
                if (w > 0.0f)
                    sx = 580.0f / w;
            }
        }
        // With page hints the text sits 5 pixels lower, as a line is drawn between it and the
        // title.
        DrawBitmapLine(subtitle.c_str(), textX, top + float(headerHeight) + (hints ? 17.0f : 12.0f), a, sx, sy, d);
        if (hints)
            DrawNineSlice("tra_line.hip", textX, top + float(headerHeight) + 2.0f, 390.0f, 0.0f, d, White(a),
                          kBlendAlpha);
    }
    if (extraFlags & kListPageHints) {
        DrawGlyph("L1", textX - 40.0f, top + float(headerHeight) + 12.0f, d, White(a));
        DrawGlyph("R1", textX + 395.0f, top + float(headerHeight) + 12.0f, d, White(a));
    }

    // The two bars are shifted by the saved adjustments while the figures stay still. Without a
    // save record both shifts are 0. The images pulse between 0.5 and 0.9 opacity over 120 frames.
    if (styleFlags & kListScreenAdjust) {
        const SystemData* saved = GetSystemData();
        const float topAdjust = saved ? float(GetRecordWord(*saved, kScreenTopAdjust)) : 0.0f;
        const float bottomAdjust = saved ? float(GetRecordWord(*saved, kScreenBottomAdjust)) : 0.0f;
        const float pulse =
            InterpolateThreePhase(m.frameCounter % 120, 0.5f, 60, 0.9f, 120, 0.5f, -1, 0.0f, -1, 0.0f);
        const uint32_t c = White(a * pulse);
        DrawSprite(ImageOf(m.imageSet, "bar_1.hip"), 640.0f, 128.0f + topAdjust, d, c, kBlendAlpha, 1);
        DrawSprite(ImageOf(m.imageSet, kAdjustFigureLeft), 383.0f, 470.0f, d, c, kBlendAlpha, 1);
        DrawSprite(ImageOf(m.imageSet, kAdjustFigureRight), 896.0f, 474.0f, d, c, kBlendAlpha, 1);
        DrawSprite(ImageOf(m.imageSet, "bar_2.hip"), 640.0f, 710.0f + bottomAdjust, d, c, kBlendAlpha, 1);
    }

    if (!idle)
        forEachRow([&](MenuItem& item, int32_t j, float ry, float fade) {
            const float rowA = fade * a;
            const bool cursorRowHere = j == cursorRow;
            // Grows as the icon and the number take their room, so whatever is placed from rx
            // moves right with them; the value column is placed from px and stays aligned across
            // rows.
            float rx = px + float(rowInset);

            // The star gives way to a row's check mark, which stands in the same place, and moves
            // 17 pixels further left when the star-mark column is on.
            if (focused && cursorRowHere && !(styleFlags & kListNoStar) &&
                !((styleFlags & kListCheckMarks) && item.extra3 != 0))
                DrawSprite(ImageOf(nullptr, "tz15hoshi.hip"), rx - ((styleFlags & kListStarMarks) ? 37.0f : 20.0f),
                           ry + 17.0f, d, White(item.rowAlpha * rowA), kBlendAlpha, 1);

            // An icon index takes precedence and names an image of the resident set; otherwise a
            // switch item looks up its id and uses a scene texture. The 94 pixels are added even
            // when no image is found, so labels keep their column.
            if (item.iconIndex != 0 || (item.flags & kItemSwitch)) {
                int32_t icon = -1;
                if (item.iconIndex != 0) {
                    if (const char* name = tables ? TableEntry(tables->iconNames, item.iconIndex) : nullptr)
                        icon = ImageOf(nullptr, name);
                } else if (const char* name = tables ? TableEntry(tables->idImages, item.id) : nullptr) {
                    icon = SceneTexture(name);
                }
                if (icon >= 0)
                    DrawSprite(icon, rx - 15.0f, ry - 16.0f, d, White(rowA), kBlendAlpha, 0);
                rx += 94.0f;
            }
            if (styleFlags & kListNumberedRows) {
                char number[16];
                std::snprintf(number, sizeof number, "%02d", item.id + 1);
                DrawMenuText(number, true, rx + float(textOffsetX), ry, 0, White(rowA), 0, d, nullptr);
                rx += 50.0f;
            }

            // The label: by id from the name table, a colour letter, or the item's name.
            const char* label = item.name.c_str();
            bool literal = false;
            float r = 1.0f, g = 1.0f, b = 1.0f;
            if (item.flags & kItemSwitch) {
                // The table may have no entry for this id; label is then null and drawLabel draws
                // nothing.
                label = tables ? TableEntry(tables->idNames, item.id) : nullptr;
            } else if (item.flags & (kItemLabelRed | kItemLabelGreen | kItemLabelBlue)) {
                literal = true;
                // If several colour flags are set, red wins over green and green over blue.
                const int32_t letter = (item.flags & kItemLabelRed) ? 0 : (item.flags & kItemLabelGreen) ? 1 : 2;
                static const char* const kLetters[] = {"R", "G", "B"};
                label = kLetters[letter];
                r = letter == 0 ? 1.0f : 0.3f;
                g = letter == 1 ? 1.0f : 0.3f;
                b = letter == 2 ? 1.0f : 0.3f;
            }
            // Width limit handed on with the label. With the default geometry it is 736 * 50 / 100
            // - 40 = 328 on a value line, to stay clear of the value column, and 736 - 40 = 696
            // otherwise.
            const int32_t clip = (item.flags & kItemValueLine)
                                     ? (width - rowInset) * valueColumnPercent / 100 - 40
                                     : width - rowInset - 40;
            const float lx = rx + float(textOffsetX);
            auto drawLabel = [&](uint32_t colour, uint32_t style) {
                if (label && *label)
                    DrawMenuText(label, literal, lx, ry, 0, colour, style, d, nullptr, clip);
            };
            if (styleFlags & (kListNoLabel | kListNoLabel2)) {
                // Neither label nor mark column.
            } else if (stamps) {
                // One stamp for each value from 0 to maxValue, 16 at the most. The image number
                // follows the same rule as the pop-up text: row 2, stamp 1 is "stamp_a007.hip".
                const int32_t last = std::min(item.maxValue, 15);
                for (int32_t k = 0; k <= last; ++k) {
                    char name[32];
                    std::snprintf(name, sizeof name, "stamp_a%03d.hip", j * 3 + k);
                    const int32_t stamp = SceneTexture(name);
                    // A texture the scene lacks skips that stamp alone; its star frame is still
                    // drawn and the others keep their places.
                    if (stamp >= 0)
                        DrawSprite(stamp, lx + 8.0f + 114.0f * float(k), ry + 60.0f, d, White(rowA), kBlendAlpha, 0,
                                   0.65f, 0.65f);
                    if (styleFlags & kListStarMarks) {
                        // The larger black frame goes first so that it shows as a dark edge around
                        // the white one.
                        DrawGlyph("StarFrame", lx + 21.0f + 114.0f * float(k), ry + 71.0f, d,
                                  FloatToColor(rowA, 0, 0, 0), 1.5f);
                        DrawGlyph("StarFrame", lx + 30.0f + 114.0f * float(k), ry + 80.0f, d, White(rowA));
                    }
                }
            } else if (styleFlags & kListNumberedRows) {
                // Numbered rows are the ones that use the letter's colour, colourStyle and the
                // text style in extra1; the branch below draws its labels in plain white.
                drawLabel(ApplyColourStyle(FloatToColor(rowA, r, g, b), item.colourStyle), uint32_t(item.extra1));
            } else {
                if ((styleFlags & kListCheckMarks) && item.extra3 != 0)
                    DrawSprite(ImageOf(nullptr, "custom_check.hip"), lx - 20.0f, ry + 20.0f, d, White(rowA),
                               kBlendAlpha, 1);
                // The frame is drawn on every row as an empty mark; a non-zero extra3 fills it.
                if (styleFlags & kListStarMarks) {
                    DrawGlyph("StarFrame", lx - 30.0f, ry, d, White(rowA));
                    if (item.extra3 != 0)
                        DrawGlyph("Star", lx - 30.0f, ry, d, White(rowA));
                }
                drawLabel(White(rowA), 0);
            }

            // The value column.
            if ((styleFlags & kListNumberedRows) || (item.flags & (kItemValueLine | kItemOnlineValue))) {
                // With px 95 and the default geometry the column runs from 95 + 370 = 465 to 95 +
                // 700 = 795, and values are centred on 630.
                const float vl = px + float(width * valueColumnPercent / 100);
                const float vr = px + float(width - 40);
                const float vc = vl + (vr - vl) / 2.0f + float(textOffsetX);
                const bool changed = item.value != item.initialValue && !(item.flags & kItemNeverChanged);
                const uint32_t changedStyle = changed ? kTextStyleGreen : 0u;
                // Room for a 63-character name with its value: a longer id is no text id and
                // shows as it stands.
                char text[80] = {};
                // Tells the text painter to show the string as it stands; the cases below that
                // build a text id set it to false.
                bool literalValue = true;
                if (item.flags & kItemGauge) {
                    // Widened to 64 bits before subtracting, since the distance between two int32
                    // limits can overflow. An empty range gives share 0 instead of a division by
                    // zero.
                    const float range = float(int64_t(item.maxValue) - item.minValue);
                    const float share = range > 0.0f ? float(int64_t(item.value) - item.minValue) / range : 0.0f;
                    DrawNineSlice("tz15option_fill.hip", vl + 10.0f, ry + 17.0f, (vr - vl - 20.0f) * share, 0.0f, d,
                                  White(rowA), kBlendAlpha);
                    DrawNineSlice("tz15option_waku.hip", vl + 10.0f, ry + 17.0f, vr - vl - 20.0f, 0.0f, d,
                                  White(rowA), kBlendAlpha);
                    std::snprintf(text, sizeof text, "%d", item.value);
                    // A gauge compares with the initial value directly and so turns green even on
                    // an item marked kItemNeverChanged.
                    const uint32_t moved = item.value != item.initialValue ? kTextStyleGreen : 0u;
                    DrawMenuText(text, true, vc, ry, 1, White(rowA), moved, d, nullptr);
                } else {
                    // The first matching flag decides, so the order of the tests is part of the
                    // behaviour. kItemAnyAtMinimum matches at the minimum alone; above it the item
                    // falls through to its other flags.
                    if (item.flags & kItemNoValue) {
                        // Nothing shown.
                    } else if ((item.flags & kItemAnyAtMinimum) && item.value == item.minValue) {
                        std::snprintf(text, sizeof text, "NTWK_AnyV0");
                        literalValue = false;
                    } else if (item.flags & kItemOnOff) {
                        std::snprintf(text, sizeof text, "%s", item.value != 0 ? "ON" : "OFF");
                    } else if (item.flags & kItemVoiceOnOff) {
                        std::snprintf(text, sizeof text, "%s", item.value != 0 ? "VOICE_ON" : "VOICE_OFF");
                        literalValue = false;
                    } else if (item.flags & kItemVersionOrZero) {
                        // Value 0 has a text of its own, so the version labels are shifted by one:
                        // value 1 shows label 0.
                        if (item.value == 0) {
                            std::snprintf(text, sizeof text, "%sV%d", item.name.c_str(), 0);
                            literalValue = false;
                        } else {
                            GetVersionLabel(text, item.value - 1);
                        }
                    } else if (item.flags & kItemVersionLabel) {
                        GetVersionLabel(text, item.value);
                    } else if (item.flags & kItemValueText) {
                        // The precision stops the copy at the 32 bytes of valueText, even when no
                        // terminating zero is among them.
                        std::snprintf(text, sizeof text, "%.*s", int(sizeof item.valueText), item.valueText);
                    } else if (item.flags & kItemNumbered) {
                        const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
                        const bool plain = language >= 5 && language <= 8;
                        // Shown from 1: value 0 reads "#01", or "01" for languages 5 to 8.
                        std::snprintf(text, sizeof text, plain ? "%02d" : "#%02d", item.value + 1);
                    } else if (item.flags & kItemOnlineValue) {
                        // Shows the configured network value, not item.value.
                        GetVersionLabel(text, NetworkBattleWork::GetInstance().GetConfiguredValue());
                    } else if (styleFlags & kListNumberedRows) {
                        std::snprintf(text, sizeof text, "%s",
                                      CSaveDataManager::GetInstance()->GetEntryDateText(item.id).c_str());
                    } else {
                        // The fallback builds a text id from name and value: an item named "NAME"
                        // at value 2 looks up "NAMEV2".
                        std::snprintf(text, sizeof text, "%sV%d", item.name.c_str(), item.value);
                        literalValue = false;
                    }
                    if (text[0])
                        DrawMenuText(text, literalValue, vc, ry, 1, White(rowA), changedStyle, d, nullptr);
                }
                const bool arrows = !(item.flags & (kItemValueText | kItemOnlineValue)) &&
                                    !(styleFlags & kListNumberedRows);
                if (arrows) {
                    // The light over an arrow swings between half and full strength once every 60
                    // frames, and rows without the cursor get 40% of that.
                    const float glow = InterpolateThreePhase(m.frameCounter % 60, 0.5f, 30, 1.0f, 60, 0.5f, -1, 0.0f,
                                                             -1, 0.0f) *
                                       (cursorRowHere ? 1.0f : 0.4f);
                    // Swings left, centre, right, centre as the counter advances, starting from 4
                    // pixels and dying out over 16 counts.
                    auto shake = [](int32_t counter) {
                        const float e = Ramp(counter, 16, 4.0f, 0.0f);
                        switch (counter % 4) {
                        case 0: return -e;
                        case 2: return e;
                        default: return 0.0f;
                        }
                    };
                    auto arrow = [&](float x, bool grey, float mirror) {
                        // Grey means that no enabled value lies further in that direction; such an
                        // arrow gets no light.
                        if (grey) {
                            DrawSprite(ImageOf(nullptr, "tz15yajirushi_g.hip"), x, ry + 19.0f, d, White(rowA),
                                       kBlendAlpha, 1, mirror);
                            return;
                        }
                        DrawSprite(ImageOf(nullptr, "tz15yajirushi.hip"), x, ry + 19.0f, d, White(rowA), kBlendAlpha,
                                   1, mirror);
                        DrawSprite(ImageOf(nullptr, "tz15yajirushihikari.hip"), x, ry + 19.0f, d, White(rowA * glow),
                                   kBlendAdd, 1, mirror);
                    };
                    arrow(vl - 21.0f + shake(item.leftFlash), item.IsAtLowEnd(), 1.0f);
                    arrow(vr + 21.0f + shake(item.rightFlash), item.IsAtHighEnd(), -1.0f);
                }
            }

            if (item.flags & kItemListWidgets)
                for (const MenuItemWidget& w : item.widgets) {
                    // A depth of -1 takes the list's layer. Images are placed from rx and so
                    // follow the icon and number shift, while texts are placed from px; other
                    // kinds draw nothing here.
                    const int32_t layer = w.depth == -1 ? d : w.depth;
                    if (w.kind == MenuItemWidget::kImage)
                        DrawImageScaled(w.imageHandle, rx + w.offsetX, ry + w.offsetY, kZ,
                                        ScaleColor(w.colour, rowA, 1, 1, 1), kBlendAlpha, layer, 1, w.scaleX,
                                        w.scaleY, nullptr, 0, 0, 0);
                    else if (w.kind == MenuItemWidget::kText)
                        DrawMenuText(w.name.c_str(), false, px + w.offsetX, ry + w.offsetY, w.centred, White(rowA),
                                     w.textStyle, layer, nullptr);
                }

            if (keyConfig && keyPad != -1) {
                // Moves the glyph column 40 pixels inwards when the list is long enough to have a
                // scroll bar.
                const float gx = selectableCount > rowsPerPage ? px + float(width - 40) : px + float(width);
                if (j >= kFirstBindingRow && j <= kLastBindingRow) {
                    const SystemData* saved = GetSystemData();
                    const int32_t slot = j - kFirstBindingRow;
                    // Saved bindings are read for pads 0 to 3. For a higher pad, or without a save
                    // record, the binding rows show no glyph.
                    const bool known = saved && keyPad >= 0 && keyPad < 4;
                    const char* glyph = known ? GlyphOfButton(saved->padKeyRows[keyPad][slot]) : nullptr;
                    if (glyph) {
                        float x = gx;
                        uint32_t colour = White(rowA);
                        // Applies to the cursor's binding alone, whose colour also comes from the
                        // menu. The shift is the counter squared over 35, cut to whole pixels: 35
                        // gives 35 pixels and 70 gives 140.
                        if (&item == m.CursorItem()) {
                            // A binding being cleared slides right as its hold counter grows.
                            x += float(int32_t(float(m.userWords[1]) * float(m.userWords[1]) / 35.0f));
                            colour = ScaleColor(uint32_t(m.userWords[0]), rowA, 1, 1, 1);
                        }
                        DrawGlyph(glyph, x, ry, d, colour);
                    }
                } else if (j < kFirstBindingRow && &item == m.CursorItem()) {
                    // A cycle of 41 frames moves the pointer 20 pixels left by frame 32 and back
                    // by frame 40.
                    const float bounce = -20.0f * InterpolateThreePhase(m.frameCounter % 41, 0.0f, 32, 1.0f, 40, 0.0f,
                                                                         -1, 0.0f, -1, 0.0f);
                    DrawGlyph("OK", gx, ry, d, White(rowA));
                    DrawSprite(ImageOf(nullptr, "carsol_.hip"), gx + 5.0f + bounce, ry + 17.0f, d, White(rowA),
                               kBlendAlpha, 1);
                }
            }
        });

    if (idle) {
        bool anyInUse = false;
        // This screen is idle itself, so a hit means another screen has a pad; the entry prompt
        // appears just in that case.
        for (int32_t k = 0; k < kKeyConfigScreens; ++k)
            anyInUse = anyInUse || GetKeyConfigScreenPad(k) != -1;
        if (anyInUse)
            DrawMenuText("KYCF_Entry", false, px + float(titleOffsetX + textOffsetX), top + float(headerHeight), 0,
                         White(a), 0, d, nullptr);
    }
}
