/*
 * Lays out a UTF-16 string glyph by glyph into one vertex list, aligns and transforms it, then
 * submits it or only reports its width. DrawFontText picks between this path and the font
 * manager's queue, and the helpers after it fill requests that take this path. LayOut serves
 * drawing and measuring alike: it gets font and spacing rules from the legacy text services and
 * has BuildGlyphQuad measure each glyph before writing its corners. Without a font or its
 * parameters the width is 0 and nothing is submitted.
 */
#include "QXLib/Text/ImmediateText.h"

#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/LegacyTextServices.h"
#include "QXLib/Text/QX_CFont_Tool.h"

#include <algorithm>
#include <vector>

namespace {

// Scales the font's widths, spacing and heights, but not the caller's position or width limit: a
// character width of 30 at scale 1 advances the pen by 20.
constexpr float kTwoThirds = 2.0f / 3.0f;

bool (*g_chineseOrKorean)() = nullptr;

} // namespace

void QX_SetTextLanguageQuery(bool (*chineseOrKorean)()) { g_chineseOrKorean = chineseOrKorean; }

bool QX_IsTextLanguageChineseOrKorean() { return g_chineseOrKorean && g_chineseOrKorean(); }

// Without a parameter object both results are 0. The outputs are optional, so a measuring call can
// pass null for the vertices and the count.
void BuildGlyphQuad(bool build, const GlyphContext& ctx, RC_SpriteListVertex* out, float penX, float penY,
                    const QX_TextLayout& layout, uint32_t code, bool notFirstOnLine, float* outAdvance,
                    int32_t* outVertexCount)
{
    float advance = 0.0f;
    int32_t count = 0;
    if (ctx.parameter) {
        const float spacing = notFirstOnLine ? ctx.parameter->GetSpacing(code) : 0.0f;
        const float scaledSpacing = ctx.scale * spacing * kTwoThirds;
        if (code == 32) {
            // A space keeps its own width whatever the scale.
            advance = scaledSpacing + ctx.parameter->GetSpaceWidth() * kTwoThirds;
        } else {
            advance = scaledSpacing +
                      ctx.scale * ctx.parameter->GetCharWidth(code, layout.width, layout.advance) * kTwoThirds;
            if (build && out && ctx.font) {
                // A texture size that is not positive falls back to 1024, which keeps the
                // divisions below from dividing by zero.
                const float tw = ctx.font->GetTextureWidth() > 0.0f ? ctx.font->GetTextureWidth() : 1024.0f;
                const float th = ctx.font->GetTextureHeight() > 0.0f ? ctx.font->GetTextureHeight() : 1024.0f;
                const float left = penX + scaledSpacing;
                // The quad's size is cut to whole pixels while the advance keeps its fraction:
                // width 25 at scale 1 gives 16.67 and draws 16 wide.
                const float right = left + static_cast<float>(static_cast<int32_t>(ctx.scale * float(layout.width) * kTwoThirds));
                const float top = penY;
                const float bottom = penY + static_cast<float>(static_cast<int32_t>(ctx.scale * float(layout.lineHeight) * kTwoThirds));
                const float u0 = float(layout.pixelLeft) / tw, u1 = float(layout.pixelRight) / tw;
                const float v0 = float(layout.pixelTop) / th, v1 = float(layout.pixelBottom) / th;
                out[0] = {left, top, u0, v0, ctx.colour, 0};
                out[1] = {right, top, u1, v0, ctx.colour, 0};
                out[2] = {left, bottom, u0, v1, ctx.colour, 0};
                out[3] = {right, bottom, u1, v1, ctx.colour, 0};
                count = 4;
            } else {
                // A glyph that is only measured still reports four vertices; a space reports none.
                count = 4;
            }
        }
    }
    if (outAdvance)
        *outAdvance = advance;
    if (outVertexCount)
        *outVertexCount = count;
}

namespace {

float LayOut(const char16_t* text, float x, float y, FontDrawRequest* request, int32_t fontIndex, const float* world,
             int32_t mode, bool submit)
{
    if (!request)
        return 0.0f;
    ILegacyTextServices& legacy = GetLegacyTextServices();
    const int32_t fontCount = legacy.GetLocalizedFontCount();
    // With fewer than two fonts, or an index outside the table, entry 0 is used.
    const int32_t entry = (fontCount >= 2 && fontIndex >= 0 && fontIndex < fontCount) ? fontIndex : 0;
    QX_CFont_Tool* font = legacy.GetLocalizedFont(entry);
    IFontDrawParameter* param =
        fontIndex == 1 ? legacy.GetUserIDFontDrawParameter() : legacy.GetMainFontDrawParameter();
    // Cleared before the font check, so an early return leaves 0 and not the width of an earlier
    // text.
    request->textWidth = 0.0f;
    if (!font || !param)
        return 0.0f;

    const bool ck = QX_IsTextLanguageChineseOrKorean();
    const uint32_t lookupFlags = request->textFlags | (ck ? 0x10020000u : 0x20000u);
    // The text is UTF-16 whatever the caller's flags say: reading it as bytes would stop at
    // the first character's high byte.
    const uint32_t layoutFlags = request->textFlags | QX_TEXT_UTF16;
    static const char16_t kEllipsisText[2] = {kEllipsis, 0};
    QX_TextLayout ellipsisLayout;
    InitTextLayout(&ellipsisLayout);
    // Prepared before the loop, so the ellipsis can take the place of whichever glyph reaches the
    // limit.
    font->LayoutCharacter(kEllipsisText, &ellipsisLayout, lookupFlags);
    const uint32_t ellipsisCode = font->GetGlyphCode(kEllipsisText, lookupFlags);

    GlyphContext ctx;
    ctx.font = font;
    ctx.scale = request->scale;
    ctx.colour = request->color;
    ctx.parameter = param;
    // The start is cut to whole pixels (10.7 becomes 10), and every new line returns to this same
    // x.
    const float startX = static_cast<float>(static_cast<int32_t>(x));
    float penX = startX;
    float penY = static_cast<float>(static_cast<int32_t>(y));
    const float lineStep = static_cast<float>(
        static_cast<int32_t>((param->GetCharHeight() + param->GetLineGap()) * kTwoThirds * request->scale));
    int32_t lines = 1;
    float lineWidth = 0.0f, widest = 0.0f;
    int32_t vertexCount = 0;
    bool ellipsisPlaced = false;
    std::vector<RC_SpriteListVertex> vertices(kImmediateVertexCapacity);
    // Folds the finished line into the widest width before resetting it; the line count later
    // gives the block's height.
    auto newLine = [&] {
        ++lines;
        penY += lineStep;
        penX = startX;
        widest = std::max(widest, lineWidth);
        lineWidth = 0.0f;
    };

    const char16_t* p = text;
    // The stop value leaves room in the buffer: a glyph adds at most 4 vertices and the test runs
    // before each one, so the count ends at 4084 at most, below the capacity of 4096.
    while (p && *p && vertexCount <= kImmediateVertexStop && !ellipsisPlaced) {
        QX_TextLayout layout;
        InitTextLayout(&layout);
        const char16_t* next = static_cast<const char16_t*>(font->LayoutCharacter(p, &layout, layoutFlags));
        uint32_t code = font->GetGlyphCode(p, lookupFlags);
        const bool notFirst = lineWidth > 0.0f;
        float advance = 0.0f;
        BuildGlyphQuad(false, ctx, nullptr, penX, penY, layout, code, notFirst, &advance, nullptr);
        // Reaching the limit exactly counts as too wide: with a limit of 100, a line of 80 and an
        // advance of 20 already wraps. QX_TEXT_NO_LIMIT matches neither branch, so the glyph stays
        // on its line.
        if (request->widthLimit > 0 && lineWidth + advance >= float(request->widthLimit)) {
            if (mode == QX_TEXT_WRAP) {
                // The same glyph is then placed on the new line. The limit is tested once per
                // glyph, so one wider than the whole limit is still drawn and cannot loop forever.
                newLine();
            } else if (mode == QX_TEXT_ELLIPSIS) {
                layout = ellipsisLayout;
                code = ellipsisCode;
                BuildGlyphQuad(false, ctx, nullptr, penX, penY, layout, code, notFirst, &advance, nullptr);
                // Lets this pass draw the ellipsis, then ends the loop; the rest of the text is
                // dropped.
                ellipsisPlaced = true;
            }
        }
        // A layout with neither width nor height is taken as a line break and draws nothing.
        if (layout.width == 0 && layout.lineHeight == 0) {
            newLine();
        } else {
            int32_t n = 0;
            // Run again because the branches above may have moved the pen or swapped in the
            // ellipsis.
            BuildGlyphQuad(true, ctx, vertices.data() + vertexCount, penX, penY, layout, code, notFirst, &advance, &n);
            vertexCount += n;
            // The pen drops its fraction at each glyph but the line width keeps it: from x = 0,
            // three advances of 10.67 put the pen at 10, 20 and 30, while the width becomes 32.
            penX = static_cast<float>(static_cast<int32_t>(penX + advance));
            lineWidth += advance;
        }
        p = next;
    }

    // The last line has not gone through newLine, so its width is compared here.
    const float width = std::max(widest, lineWidth);
    const float height = param->GetTextHeight(lines) * kTwoThirds * request->scale;
    const uint32_t flags = request->textFlags;
    float ox = 0.0f, oy = 0.0f;
    // Alignment moves the whole block by its widest line: a width of 200 centred shifts everything
    // by -100. Shorter lines keep the common left edge and are not centred one by one.
    if (flags & QX_TEXTFLAG_CENTRE)
        ox = -width / 2.0f;
    else if (flags & QX_TEXTFLAG_RIGHT)
        ox = -width;
    if (flags & QX_TEXTFLAG_MIDDLE)
        oy = -height / 2.0f;
    else if (flags & QX_TEXTFLAG_BOTTOM)
        oy = -height;
    // Translation by the offset, then the world matrix (row vectors).
    float m[16];
    MatrixIdentity(m);
    m[12] = ox;
    m[13] = oy;
    if (world) {
        float r[16];
        // The offset stands on the left of the product, so it applies first and is scaled or
        // rotated along with the text by the world matrix.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k)
                    s += m[i * 4 + k] * world[k * 4 + j];
                r[i * 4 + j] = s;
            }
        std::copy(r, r + 16, m);
    }
    for (int32_t i = 0; i < vertexCount; ++i) {
        RC_SpriteListVertex& v = vertices[size_t(i)];
        const float vx = v.x, vy = v.y;
        v.x = vx * m[0] + vy * m[4] + m[12];
        v.y = vx * m[1] + vy * m[5] + m[13];
    }

    request->textWidth = width;
    if (submit && vertexCount > 0) {
        // The sprite list gets pointers to these locals and to the vertex vector, all of which
        // live until this function returns.
        const int32_t texture = font->m_textureHandle;
        const int32_t shader = kImmediateShader;
        SpriteListRequest s;
        s.texture = &texture;
        s.index = 0;
        s.shader = &shader;
        s.depth = request->sortDepth;
        s.word = 0xFFFFFFFFu;
        s.addColour = 0;
        s.blend = 1;
        s.flags = request->drawFlags | 0x20000u;
        s.vertexCount = static_cast<uint32_t>(vertexCount);
        s.vertices = vertices.data();
        s.layer = static_cast<uint32_t>(request->layer);
        s.stencil = static_cast<uint32_t>(request->stencil);
        DrawSpriteList(s);
    }
    return width;
}

} // namespace

float LayoutFontText(const char16_t* text, float x, float y, FontDrawRequest* request, int32_t fontIndex,
                     const float* world, int32_t mode)
{
    return LayOut(text, x, y, request, fontIndex, world, mode, true);
}

float MeasureFontText(const char16_t* text, const FontDrawRequest& request, int32_t fontIndex)
{
    // Layout writes textWidth back, so it works on a copy and the caller's request stays
    // unchanged.
    FontDrawRequest copy = request;
    return LayOut(text, 0.0f, 0.0f, &copy, fontIndex, nullptr, QX_TEXT_NO_LIMIT, false);
}

float DrawFontText(const char16_t* text, float x, float y, FontDrawRequest* request, const float* world,
                   int32_t fontIndex, int32_t mode)
{
    if (!request)
        return 0.0f;
    if (request->fontHandle == FontManager::kNoFont || (request->textFlags & QX_TEXTFLAG_AT_ONCE))
        return LayoutFontText(text, x, y, request, fontIndex, world, mode);
    // The queue copies string and request but takes no matrix, font index or mode. AddText reads
    // the string as bytes unless textFlags has QX_TEXTFLAG_UTF16, and word 14 then means
    // charCount, not widthLimit.
    FontManager::GetInstance()->AddText2D(x, y, text, *request);
    return 0.0f;
}

float DrawFontTextInWidth(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, uint32_t colour,
                          float scale, int32_t widthLimit, int32_t mode)
{
    FontDrawRequest r;
    r.Init();
    r.fontHandle = FontManager::kNoFont;
    r.blendMode = 1;
    // Either this flag or kNoFont alone is enough to bypass the queue. The UTF-16 flag is not
    // needed here, since LayOut adds it itself.
    r.textFlags = flags | QX_TEXTFLAG_AT_ONCE;
    r.layer = layer;
    r.color = colour;
    r.scale = scale;
    r.widthLimit = widthLimit;
    return DrawFontText(text, x, y, &r, nullptr, 0, mode);
}

float DrawFontTextEx(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, float depth,
                     uint32_t colour, float scale, int32_t widthLimit, int32_t stencil, const float* world,
                     int32_t fontIndex, int32_t mode)
{
    FontDrawRequest r;
    r.Init();
    r.fontHandle = FontManager::kNoFont;
    r.blendMode = 1;
    r.textFlags = flags | QX_TEXTFLAG_UTF16 | QX_TEXTFLAG_AT_ONCE;
    r.layer = layer;
    r.sortDepth = depth;
    r.color = colour;
    r.scale = scale;
    r.widthLimit = widthLimit;
    r.stencil = stencil;
    return DrawFontText(text, x, y, &r, world, fontIndex, mode);
}

void DrawFontTextPlain(const char16_t* text, float x, float y, int32_t layer, uint32_t flags, float depth,
                       uint32_t colour)
{
    // Mode 0 is QX_TEXT_WRAP, but a width limit of 0 turns the limit test off, so lines end only
    // at breaks in the text.
    DrawFontTextEx(text, x, y, layer, flags, depth, colour, 1.0f, 0, -1, nullptr, 0, 0);
}
