/*
 * Measures and draws single lines of text from a font sheet laid out as a grid of square cells. A
 * character maps to a cell and the cell to a width entry; the width is the cell size adjusted by a
 * base table plus debug parameters. DrawBitmapText goes over the text once to measure and, when
 * asked to draw, a second time to place a quad per glyph, since alignment needs the full width
 * first.
 */
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"

#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFontCells.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"

namespace {

constexpr int32_t kFirstAdjustment = 930;   // "DBM_Font_A" ... "DBM_Font_kigo30"
constexpr int32_t kOutlineParam = 926;      // "DBM_Font_rsv3": outline every glyph
constexpr int32_t kDigitEntry = 60;         // every digit shares this width entry
constexpr int32_t kFirstDigitCell = 52;
constexpr int32_t kLastDigitCell = 61;
constexpr float kGlowPad = 3.0f;
constexpr float kSpaceAdvance = 8.0f;
constexpr int32_t kFontBlend = 50;
constexpr uint32_t kOutlineColour = 0x80FF0000u;
constexpr uint32_t kFilledRect = 29;

// Base adjustments by width entry; the digits' own cells (52..59, 61) are never read.
constexpr int8_t kBaseAdjustment[kBitmapFontCells] = {
    // "A" ... "Z"
    -6, -8, -8, -6, -9, -9, -6, -6, -15, -14, -7, -9, -4, -6, -6, -9, -5, -7, -10, -6, -5, -5, -2, -6, -6, -9,
    // "a" ... "z"
    -11, -11, -12, -12, -13, -14, -10, -10, -17, -16, -9, -16, -3, -9, -11, -12, -11, -14, -13, -15, -11, -10, -4, -9,
    -10, -13,
    // digits: entry 60 only
    0, 0, 0, 0, 0, 0, 0, 0, -11, 0,
    // the symbols 0x21 ... 0x7E
    -18, -14, -11, -11, -8, -7, -19, -16, -17, -15, -9, -18, -18, -13, -18, -18, -13, -16, -14, -13, -8, -17, -13,
    -17, -15, -12, -18, -17, -21, -18, -7};

// One entry gives all digits the same width: with a 50-texel cell, base -11 and a debug value of
// 0, that is 50 - 22 = 28.
int32_t EntryOf(int32_t cell) { return cell >= kFirstDigitCell && cell <= kLastDigitCell ? kDigitEntry : cell; }

// The adjustment applies to both sides of the cell, hence the factor 2. Base -6 with a debug value
// of 0 gives 50 - 12 = 38.
int32_t GlyphWidth(const int32_t (&adjust)[kBitmapFontCells], int32_t entry)
{
    return kBitmapFontCell + 2 * (kBaseAdjustment[entry] + adjust[entry]);
}

void ReadAdjustments(int32_t (&adjust)[kBitmapFontCells])
{
    // Entry e reads parameter 930 + e, so the digits' entry 60 is parameter 990. The parameters
    // must stay in the same order as the base table.
    for (int32_t e = 0; e < kBitmapFontCells; ++e)
        adjust[e] = GetDebugParam(kFirstAdjustment + e);
}

void DrawOutline(float left, float top, float w, float h, float depth, int32_t mode, int32_t renderLayer)
{
    RC_Rect r{};
    r.layer = uint32_t(renderLayer);
    r.xy[0] = left;
    r.xy[1] = top;
    r.size[0] = w;
    r.size[1] = h;
    r.z = depth;
    r.colour = kOutlineColour;
    for (uint32_t& c : r.cornerColours)
        c = 0xFFFFFFFFu;
    r.blend = uint32_t(mode);
    r.flags = kFilledRect;
    DrawRect(r);
}

} // namespace

// Gives the width at scale 1, without the extra step DrawBitmapText adds before each character. A
// character without a cell gives 0.
int32_t BitmapGlyphWidth(char c)
{
    const int32_t cell = BitmapFontCell(int32_t(int8_t(c)));
    if (cell < 0)
        return 0;
    int32_t adjust[kBitmapFontCells];
    ReadAdjustments(adjust);
    return GlyphWidth(adjust, EntryOf(cell));
}

float DrawBitmapText(int32_t, int32_t, const char*, int32_t, int32_t, const char* text, int32_t, float x, float y,
                     float depth, uint32_t colour, int32_t mode, int32_t renderLayer, int32_t align, int32_t glow,
                     float scaleX, float scaleY, int32_t, int32_t draw, int32_t)
{
    int32_t adjust[kBitmapFontCells];
    ReadAdjustments(adjust);
    const float pad = glow ? kGlowPad : 0.0f;
    int32_t handle = 0, found = 0;
    GetResidentImageSet().FindResidentImage(&handle, glow ? "tz4font0hikari.hip" : "tz4font0.dds", &found);
    bool highResolution = false;
    // A miss can still return a placeholder's handle, which must not be sampled as a font, so
    // found is tested. Without a sheet the answer is 0 even when only measuring.
    QX_CTexture* texture = found ? FindDrawTexture(handle, 0, &highResolution) : nullptr;
    if (!texture)
        return 0.0f;
    int32_t texW = texture->GetWidth(), texH = texture->GetHeight();
    if (highResolution) {
        // A 768-texel sheet counts as 512, so the 50-texel grid holds.
        texW = texW * 2 / 3;
        texH = texH * 2 / 3;
    }
    if (!text)
        text = "";
    const float share = align == 1 ? 0.5f : align == 2 ? 1.0f : 0.0f;
    const float top = float(int32_t(y));
    const bool outline = GetDebugParam(kOutlineParam) != 0;

    SpriteListRequest request;
    const int32_t blend = kFontBlend;
    // The request holds the addresses of handle and blend, so both locals must outlive the call to
    // quads.Finish.
    request.texture = &handle;
    request.shader = &blend;
    request.depth = depth;
    request.word = colour;
    request.blend = uint32_t(mode);
    request.layer = uint32_t(renderLayer);
    if (highResolution) {
        // The renderer draws a high-resolution sheet's lists at 2/3 about their first
        // vertex; the quads are already in layout pixels, so that is undone here and the
        // text covers the width the call answers (and stays centred when aligned).
        request.scaleX = kHighResolutionGrow;
        request.scaleY = kHighResolutionGrow;
    }
    SpriteQuadWriter quads(request, false);

    float firstWidth = 0.0f, width = 0.0f;
    for (int32_t pass = 0; pass < (draw ? 2 : 1); ++pass) {
        float pen = 0.0f;
        for (const char* p = text; *p; ++p) {
            // Each character first moves the pen by scaleX, even one that has no cell and is not a
            // space. At scale 1 a glyph 38 wide advances 39.
            pen += scaleX;
            const int32_t cell = BitmapFontCell(int32_t(int8_t(*p)));
            if (cell >= 0) {
                const int32_t d = GlyphWidth(adjust, EntryOf(cell));
                const float w = float(d) * scaleX;
                if (pass == 1) {
                    // Centred text with firstWidth 100 and x 320 starts from 270. The glow padding
                    // changes the quad but not the pen, so the returned width leaves it out.
                    const float left = x + pen - share * firstWidth - pad * scaleX;
                    const float right = left + w + 2.0f * pad;
                    // u is the middle of the cell, as widths are trimmed equally from both sides.
                    // In column 2 of a 50-texel grid u is 125, and a width of 38 without glow
                    // samples from 105.5 to 144.5.
                    const float u = float((cell % kBitmapFontCellsPerRow) * kBitmapFontCell + kBitmapFontCell / 2);
                    const float v = float((cell / kBitmapFontCellsPerRow) * kBitmapFontCell);
                    quads.AddQuad(left, right, top, top + float(kBitmapFontCell) * scaleY,
                                  (u - float(d) / 2.0f - pad - 0.5f) / float(texW),
                                  (u + float(d) / 2.0f + pad + 0.5f) / float(texW), (v - 0.5f) / float(texH),
                                  (v + float(kBitmapFontCell) + 0.5f) / float(texH), colour);
                    if (outline)
                        DrawOutline(left, top, right - left, float(kBitmapFontCell) * scaleY, depth, mode, renderLayer);
                }
                pen += w;
            } else if (*p == ' ') {
                pen += kSpaceAdvance * scaleX;
            }
        }
        if (pass == 0)
            firstWidth = pen;
        width = pen;
    }
    if (draw)
        quads.Finish();
    return width;
}
