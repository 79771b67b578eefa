// Measuring and drawing localized texts: one token at a pen position, the lines of a
// laid-out request, and the entries the screens call. Glyph quads go into one shared
// vertex array and reach the renderer as sprite lists of the glyph set's texture; icons go
// through the icon drawer as they come.
#include "TZSrc/Scene/Consumer/cons_TextDraw.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/UI/TransformPoint2D.h"
#include "platform/Math.h"

namespace pm = plat::math;

// Where a drawing pass's quads go: the list being filled and how it is submitted.
struct TextListState {
    RC_SpriteListVertex* vertices = nullptr;
    // Below zero, Submit throws the collected quads away instead of drawing them.
    int32_t texture = -1;
    int32_t blendCode = 61;
    uint32_t flags = 0;
    // The renderer scales a list about its first vertex; a request that needs several
    // lists starts each further one with an invisible quad at the first list's origin.
    bool scaled = false;
    bool haveOrigin = false;
    float originX = 0.0f, originY = 0.0f;
    // The colours of a fully shown glyph and its shadow, and the outline's offsets: the same
    // for every glyph of the request.
    uint32_t glyphColour = 0;
    uint32_t shadowColour = 0;
    int32_t outlineCopies = 0;
    // Twenty entries match the largest copy count DrawLaidOutText picks; a wider outline step
    // needs larger arrays.
    float outlineX[20] = {};
    float outlineY[20] = {};
};

namespace {

constexpr uint32_t kEllipsis = 0x2026;
constexpr int32_t kBlendText = 61;
constexpr int32_t kBlendAlt = 50;
constexpr uint32_t kNoDepthFlags = 0x120000u;
// The sprite list's blend word: texts are alpha-blended.
constexpr uint32_t kTextBlendMode = 1;
// DrawCharacter rests the bottom of every glyph this far below the pen's y, whatever the glyph's
// height.
constexpr float kLineBox = 30.0f;
constexpr int32_t kMarqueeRest = 60;
constexpr int32_t kMarqueeSlack = 30;   // a text at most this much wider than its box stays still
constexpr int32_t kMarqueeEndRest = 200;
constexpr const char* kMissingGlyphIcon = "Spectator";
constexpr const char* kEmptyInsert = " **ERROR** ";

float Scaled(float v) { return v * 2.0f / 3.0f; }

RC_SpriteListVertex* SharedVertices()
{
    // One array serves every pass and is allocated on first use. A pass must submit its quads
    // before another starts filling, so passes cannot be nested or run on two threads at once.
    static std::vector<RC_SpriteListVertex> vertices(static_cast<size_t>(kTextListVertexCapacity));
    return vertices.data();
}

float TanItalic()
{
    // 77 degrees, as the glyph images' slant was drawn.
    static const float t = float(std::tan(1.3439035415649414));
    return t;
}

GlyphSet& SetOf(const TextDrawParam& r)
{
    cons_LocalizeText& texts = cons_LocalizeText::GetInstance();
    // With fewer than two glyph sets loaded, fontKind is ignored and set 0 is used; otherwise
    // fontKind is the index itself, unchecked here.
    return texts.GetGlyphSet(texts.GetGlyphSetCount() < 2 ? 0 : r.fontKind);
}

// Every operation here uses the main font: a request for the user-ID font is set back.
void MainFontOnly(TextDrawParam* r)
{
    if (r->fontKind == 1)
        r->fontKind = 0;
}

// Sends the collected quads as one sprite list and empties the array for reuse. It does nothing
// for a measuring pass, which has no list, or when no quad was written.
void Submit(TextDrawContext* context)
{
    TextListState* list = context->list;
    if (!list || context->vertexCount == 0)
        return;
    const TextDrawParam& r = *context->request;
    if (list->texture >= 0) {
        SpriteListRequest q;
        q.texture = &list->texture;
        q.shader = &list->blendCode;
        q.depth = context->depth;
        q.blend = kTextBlendMode;
        q.flags = list->flags;
        q.vertexCount = uint32_t(context->vertexCount);
        q.vertices = list->vertices;
        q.layer = uint32_t(r.renderLayer);
        q.stencil = uint32_t(r.renderParam);
        q.scaleX = r.glyphScaleX;
        q.scaleY = r.glyphScaleY;
        DrawSpriteList(q);
    }
    // The count is reset even when the texture was missing, so the next quad starts at the front
    // of the array.
    context->vertexCount = 0;
}

// Adds one quad, its corners ordered top left, top right, bottom left, bottom right, with uv given
// as left, right, top, bottom. The offset moves all four corners alike, which is how one glyph
// yields its shadow and outline copies.
void AppendTextQuad(TextDrawContext* context, const float corners[8], float dx, float dy, const float uv[4],
                    uint32_t colour)
{
    TextListState* list = context->list;
    if (!list)
        return;
    // The capacity works out at 5456 vertices, or 1364 quads. The count grows in fours, so a full
    // array is sent exactly before the quad that would not fit.
    if (context->vertexCount + 4 > kTextListVertexCapacity) {
        Submit(context);
        if (list->scaled) {
            const float c[8] = {list->originX, list->originY, list->originX, list->originY,
                                list->originX, list->originY, list->originX, list->originY};
            const float none[4] = {0, 0, 0, 0};
            // The call goes only one level deep, because Submit has just set the count to zero.
            // Colour 0 keeps the quad invisible while its first vertex gives the new list the same
            // scaling centre as the first.
            AppendTextQuad(context, c, 0.0f, 0.0f, none, 0);
        }
    }
    RC_SpriteListVertex* v = list->vertices + context->vertexCount;
    const float u[4] = {uv[0], uv[1], uv[0], uv[1]};
    const float t[4] = {uv[2], uv[2], uv[3], uv[3]};
    for (int i = 0; i < 4; ++i) {
        v[i].x = corners[2 * i] + dx;
        v[i].y = corners[2 * i + 1] + dy;
        v[i].u = u[i];
        v[i].v = t[i];
        v[i].colour = colour;
        v[i].unused = 0;
    }
    // Recorded once per request and kept across lists. With a shadow on, the first quad is the
    // shadow's, so the origin includes its offset.
    if (!list->haveOrigin) {
        list->haveOrigin = true;
        list->originX = v[0].x;
        list->originY = v[0].y;
    }
    context->vertexCount += 4;
}

// Returns the icon's advance whether measuring or drawing, since context->draw is passed on to the
// icon drawer. A nonzero iconColour is used as it is, so the reveal alpha does not touch it. The
// shift needs no marquee test because it is 0 when no marquee runs.
float DrawIconToken(TextDrawContext* context, int32_t icon, float x, float y, float alpha)
{
    const TextDrawParam& r = *context->request;
    const uint32_t colour = r.iconColour ? r.iconColour : ScaleColor(context->baseColour, alpha, 1.0f, 1.0f, 1.0f);
    return float(DrawIconGlyph(nullptr, icon, x + context->shift, y, context->depth, r.renderLayer, colour,
                               context->draw, context->transform, 1, r.renderParam, 0));
}

// Where glyph `index` lies in the glyph image, in texels.
struct GlyphTexels {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Fills record and texels for a character and tells whether the set can show it. Index 0 counts as
// not found, and so does a rectangle whose left and right are both 0.
bool FindGlyph(const GlyphSet& set, uint32_t code, QX_CFont_Tool::Record* record, GlyphTexels* texels)
{
    const QX_CFont_Tool& font = *set.font;
    const int32_t index = font.CodeToIndex(code);
    if (index == 0)
        return false;
    *record = font.GetRecord(index);
    int32_t pixels[4];
    if (font.GetPixelRect(index, pixels)) {
        *texels = {float(pixels[0]), float(pixels[1]), float(pixels[2]), float(pixels[3])};
    } else {
        // Without a pixel rectangle, the record's fractions of the texture are turned into texels:
        // 0.25 of a 1024-wide texture is texel 256.
        const float tw = float(set.textureWidth), th = float(set.textureHeight);
        *texels = {record->left * tw, record->right * tw, record->top * th, record->bottom * th};
    }
    return texels->left != 0.0f || texels->right != 0.0f;
}

uint32_t ShadowColour(const TextDrawContext* context, float alpha)
{
    return ScaleColor(context->finalColour, alpha * 0.7f, 0, 0, 0);
}

uint32_t GlyphColour(const TextDrawContext* context, float alpha)
{
    // The green style leaves the middle colour factor at full and cuts the other two to 0.3, so it
    // tints the request's colour rather than replacing it.
    const float f = (context->request->styleFlags & kTextStyleGreen) ? 0.3f : 1.0f;
    return ScaleColor(context->finalColour, alpha, f, 1.0f, f);
}

// Returns how far the pen moves, and in a drawing pass also writes the glyph's quads. Both passes
// share the width arithmetic above the draw test, so measured and drawn widths agree; a change to
// the advance belongs there.
float DrawCharacter(TextDrawContext* context, uint32_t code, float x, float y, bool notFirst, float alpha)
{
    TextDrawParam& r = *context->request;
    FontDrawParameterBase& font = *context->font;
    // A space leaves before the glyph lookup, so it writes no quad and gets neither letter spacing
    // nor glyph scaling.
    if (code == 0x20)
        return Scaled(font.SpaceWidth());
    const GlyphSet& set = SetOf(r);
    QX_CFont_Tool::Record record{};
    GlyphTexels texels;
    if (!FindGlyph(set, code, &record, &texels)) {
        // The stand-in of a character the glyph set cannot show.
        r.textStatus |= 2;
        return DrawIconToken(context, GetIconIndexByName(MakeName32(kMissingGlyphIcon)), x, y, alpha);
    }
    const float w = Scaled(float(record.width));
    const float h = Scaled(texels.bottom - texels.top);
    const float spacing = notFirst ? Scaled(font.LetterSpacing(code)) : 0.0f;
    float advance = Scaled(float(font.UsesAdvance(code) ? record.advance : record.width));
    // All ten digits take the same advance, so a changing number keeps its width. The value is
    // used directly, without the two-thirds scaling.
    if (code >= '0' && code <= '9')
        advance = float(set.digitAdvance);
    const float s = r.glyphScaleX;
    // A horizontal glyph scale replaces every advance chosen above, the digits' included. With w
    // at 20, a scale of 0.5 gives 11 and a scale of 2 gives 40; at exactly 1 the earlier advance
    // stands.
    if (s < 1.0f)
        advance = s * w + 1.0f;
    else if (s > 1.0f)
        advance = s * w;
    if (!context->draw)
        return advance + spacing;

    // The glyph is centred in its advance, after the letter spacing. A glyph 12 wide with an
    // advance of 16 starts 2 to the right of the spacing.
    float left = x + (advance - w) * 0.5f + spacing;
    if (context->marquee)
        left += context->shift;
    const float top = y - h + kLineBox;
    float corners[8] = {left, top, left + w, top, left, top + h, left + w, top + h};
    if (context->italic) {
        // Half the slant goes to each edge, so the glyph leans about its middle and stays centred:
        // at a height of 30 the top moves right and the bottom left by about 3.5.
        const float d = h / TanItalic() * 0.5f;
        corners[0] += d;
        corners[2] += d;
        corners[4] -= d;
        corners[6] -= d;
    }
    // Applied after the slant and the marquee shift, but before the shadow and outline offsets.
    // Those are therefore added to transformed corners, and a rotated text still drops its shadow
    // right and down.
    if (context->transform)
        for (int i = 0; i < 4; ++i)
            TransformPoint2D(corners + 2 * i, context->transform->matrix);
    const float tw = float(set.textureWidth), th = float(set.textureHeight);
    // The sampled area reaches half a texel past the glyph on each side.
    const float uv[4] = {(texels.left - 0.5f) / tw, (texels.right + 0.5f) / tw, (texels.top - 0.5f) / th,
                         (texels.bottom + 0.5f) / th};
    // Shadow, outline copies, then the glyph over them.
    const TextListState* list = context->list;
    if (!list)
        return advance + spacing;
    // The prepared colours serve the fully shown glyphs; only a glyph that is still fading in has
    // its colour worked out afresh.
    if (r.styleFlags & kTextStyleShadow)
        AppendTextQuad(context, corners, 2.0f, 2.0f, uv, alpha == 1.0f ? list->shadowColour : ShadowColour(context, alpha));
    for (int32_t k = 0; k < list->outlineCopies; ++k)
        AppendTextQuad(context, corners, list->outlineX[k], list->outlineY[k], uv, r.outlineColour);
    AppendTextQuad(context, corners, 0.0f, 0.0f, uv, alpha == 1.0f ? list->glyphColour : GlyphColour(context, alpha));
    return advance + spacing;
}

// Goes back through DrawTextToken rather than straight to DrawCharacter, so each digit or inserted
// character advances the token counter and is revealed on its own.
float PlaceCharacter(TextDrawContext* context, uint32_t code, float x, float y, bool notFirst)
{
    return cons_LocalizeText::DrawTextToken(context, MakeTextToken(kTokenChar, code & 0xFFFFu), x, y, notFirst);
}

// An 8-bit text, each byte (sign-extended, as the texts were always read) as a character
// with the letter spacing before it.
float PlaceBytes(TextDrawContext* context, const char* text, float x, float y, bool notFirst)
{
    float pen = 0.0f;
    for (const char* p = text; *p; ++p) {
        // The sign extension moves bytes from 0x80 up to the top of the 16-bit range: 0xE9 becomes
        // 0xFFE9, while ASCII stays as it is.
        const uint32_t code = uint16_t(int16_t(static_cast<signed char>(*p)));
        pen += Scaled(context->font->LetterSpacing(code));
        pen += PlaceCharacter(context, code, x + pen, y, notFirst);
    }
    return pen;
}

// The request's number in decimal with its sign, each digit a character of its own.
float PlaceNumber(TextDrawContext* context, float x, float y, bool notFirst)
{
    int64_t n = context->request->number;
    float pen = 0.0f;
    if (n < 0) {
        pen += PlaceCharacter(context, '-', x + pen, y, notFirst);
        // Held in 64 bits, so even the lowest 32-bit value can be negated.
        n = -n;
    }
    bool placed = false;
    for (int64_t d = 1000000000; d >= 1; d /= 10) {
        const int64_t q = n / d;
        // Leading zeros are skipped until the first digit is placed: 305 starts at d = 100 and
        // gives 3, 0, 5. The test for d == 1 makes a plain 0 still show one digit.
        if (q != 0 || d == 1 || placed) {
            pen += PlaceCharacter(context, uint32_t('0' + q), x + pen, y, notFirst);
            placed = true;
        }
        n -= q * d;
    }
    return pen;
}

// Writes another text in place of the token. A slot out of range or without an id gives the error
// text, and an id that yields no tokens is written out itself, so a missing text shows on screen.
float PlaceInsert(TextDrawContext* context, int32_t slot, float x, float y, bool notFirst)
{
    const TextDrawParam& r = *context->request;
    const char* id = slot >= 0 && slot < TextDrawParam::kInsertSlots ? r.insertIds[slot] : nullptr;
    if (!id)
        return PlaceBytes(context, kEmptyInsert, x, y, notFirst);
    // A separate request is used to collect the tokens, so the outer request's text and layout
    // stay untouched while its font and colours still apply to the characters.
    TextDrawParam inserted;
    inserted.textId = id;
    TextToken tokens[256];
    const int32_t count = cons_LocalizeText::CollectTextTokens(&inserted, tokens);
    if (count == 0)
        return PlaceBytes(context, id, x, y, notFirst);
    // Only the characters: markup inside an inserted text is not read.
    float pen = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        pen += PlaceCharacter(context, TextTokenCodeOf(tokens[i]), x + pen, y, notFirst);
    return pen;
}

// Turns the reveal count into the next token's opacity. A count of 2.5 shows tokens 0 and 1 fully,
// token 2 at 0.5 and the rest at 0. A negative count shows everything, and measuring ignores the
// count.
float Alpha(const TextDrawContext& context)
{
    const float reveal = context.request->revealCount;
    if (!context.draw || reveal < 0.0f)
        return 1.0f;
    const float c = float(context.tokenCounter);
    if (reveal > c + 1.0f)
        return 1.0f;
    if (reveal <= c)
        return 0.0f;
    return reveal - c;
}

void CopyMatrix(float to[16], const pm::Matrix& m) { std::memcpy(to, m.data(), 64); }

pm::Matrix MatrixOf(const float m[16])
{
    pm::Matrix out;
    std::memcpy(out.data(), m, 64);
    return out;
}

} // namespace

// The request is only pointed to and must outlive the context. Spacing and line metrics come from
// the main font, and draw starts at 0, so a new context measures until DrawLaidOutText switches
// it.
TextDrawContext::TextDrawContext(TextDrawParam* r) : request(r), font(&GetMainFontDrawParameter()) {}

// Handles one token at the pen and returns its advance, measuring or drawing as context->draw
// says. Numbers and inserts come back here once for each character they place.
float cons_LocalizeText::DrawTextToken(TextDrawContext* context, TextToken token, float x, float y, bool notFirst)
{
    // Read before the counter moves, so the first token of a pass is number 0.
    const float alpha = Alpha(*context);
    ++context->tokenCounter;
    switch (TextTokenKindOf(token)) {
    case kTokenChar: return DrawCharacter(context, TextTokenCodeOf(token), x, y, notFirst, alpha);
    case kTokenIcon: return DrawIconToken(context, int32_t(TextTokenCodeOf(token)), x, y, alpha);
    case kTokenNumber: return PlaceNumber(context, x, y, notFirst);
    case kTokenInsert: return PlaceInsert(context, TextTokenArgument(token), x, y, notFirst);
    // Takes no width and stays in force across line breaks until another italic token or the next
    // drawing pass.
    case kTokenItalic: context->italic = TextTokenArgument(token) != 0; return 0.0f;
    default: return 0.0f;   // the end, a line break
    }
}

// Lays the request out, then walks its lines and tokens again to draw them. The order matters: the
// transform settles finalColour, which the prepared list colours need, and the list must be in
// place before the first token is drawn.
int32_t cons_LocalizeText::DrawLaidOutText(TextDrawContext* context)
{
    TextDrawParam& r = *context->request;
    // Comes first because the text, line count, widths and token counts read below belong to the
    // layout; the context fields are then reset for the drawing walk.
    LayoutText(context);
    const char16_t* cursor = r.text;
    context->draw = 1;
    context->depth = r.depth;
    context->tokenCounter = 0;
    context->baseColour = r.colour;
    context->italic = 0;
    context->transform = nullptr;

    TextTransform local;
    if (r.transform) {
        // Works on a copy, so the squeeze below never alters the caller's matrix.
        local = *r.transform;
        context->transform = &local;
        context->depth += local.depthOffset;
        // A text wider than its wrap width is squeezed into it about posX.
        if (!(r.styleFlags & kTextStyleHanging) && r.wrapWidth > 0 && r.wrapWidth < r.textWidth) {
            // The factor is the wrap width over the text width, so 400 squeezed into 200 gives
            // 0.5. The casts keep the division from being done in integers, where it would give 0.
            const pm::Matrix squeeze = MatrixOf(local.matrix) * pm::Translation(-r.posX, 0.0f, 0.0f) *
                                       pm::Scaling(float(r.wrapWidth) / float(r.textWidth), 1.0f, 1.0f) *
                                       pm::Translation(r.posX, 0.0f, 0.0f);
            CopyMatrix(local.matrix, squeeze);
        }
    }
    context->finalColour = context->baseColour;
    if (context->transform)
        context->finalColour = ScaleColor(context->baseColour, local.multiplier[0], local.multiplier[1],
                                          local.multiplier[2], local.multiplier[3]);

    // The marquee rests 60 frames, moves left until the text's end reaches the visible width,
    // rests 200 frames and starts again.
    context->marquee = r.scrollWidth >= 1 && r.textWidth > r.scrollWidth + kMarqueeSlack;
    context->shift = 0.0f;
    if (context->marquee) {
        // Negative whenever the marquee runs, as the text is then wider than its window. For a
        // width of 300 in a window of 200, d is -100 and m is 95: the text rests until 60, slides
        // for 35 ticks, then holds at -100 until the timer wraps at 295.
        const float d = float(r.scrollWidth - r.textWidth);
        const int32_t m = int32_t(float(kMarqueeRest) - d * 0.35f);
        const int32_t t = r.scrollTimer % (m + kMarqueeEndRest);
        // The slack makes d less than -30, which keeps m above kMarqueeRest, so the slide's
        // divisor cannot be zero.
        if (t >= m)
            context->shift = d;
        else if (t >= kMarqueeRest)
            context->shift = d * float(t - kMarqueeRest) / float(m - kMarqueeRest);
    }

    float y0 = r.posY;
    if (r.centreVertically)
        y0 -= Scaled(context->font->TextHeight(r.lineCount)) * 0.5f;

    TextListState list;
    list.vertices = SharedVertices();
    list.texture = SetOf(r).textureHandle;
    list.blendCode = r.altBlend ? kBlendAlt : kBlendText;
    list.flags = (r.styleFlags & kTextStyleNoDepth) ? kNoDepthFlags : 0u;
    list.scaled = r.glyphScaleX != 1.0f || r.glyphScaleY != 1.0f;
    // Both helpers read finalColour, so these two lines have to stay below the point where the
    // transform's multiplier is applied.
    list.glyphColour = GlyphColour(context, 1.0f);
    list.shadowColour = ShadowColour(context, 1.0f);
    if (r.styleFlags & kTextStyleOutline) {
        // 4 copies up to a width of 2, 8 up to 4 ... 20 above 8, evenly round the glyph.
        const float t = r.outlineWidth;
        const int32_t n = t <= 2.0f ? 4 : t <= 4.0f ? 8 : t <= 6.0f ? 12 : t <= 8.0f ? 16 : 20;
        list.outlineCopies = n;
        for (int32_t k = 0; k < n; ++k) {
            // The division is in integers, so angles are whole degrees: with 16 copies they run 0,
            // 22, 45, 67. The first copy, at angle 0, lies straight below the glyph by the full
            // width.
            const double a = double(k * 360 / n) * std::numbers::pi / 180.0;
            list.outlineX[k] = float(std::sin(a)) * t;
            list.outlineY[k] = float(std::cos(a)) * t;
        }
    }
    context->list = &list;
    context->vertexCount = 0;

    const int32_t lineStep = int32_t(context->font->LineHeight() + context->font->LineGap());
    for (int32_t line = 0; line < r.lineCount; ++line) {
        const float y = y0 + Scaled(float(lineStep * line));
        const int32_t width = r.lineWidths[line];
        // Alignment 1 centres the line on posX, 2 ends it there, and other values start it there.
        // The half width is an integer, so a width of 101 moves the line by 50.
        const float x = r.align == 1 ? r.posX - float(width / 2) : r.align == 2 ? r.posX - float(width) : r.posX;
        const int32_t tokens = r.lineTokenCounts[line];
        float pen = 0.0f;
        for (int32_t k = 0; k < tokens; ++k) {
            TextToken token = NextTextToken(&cursor);
            bool last = false;
            if (pen < float(r.clipWidth)) {
                // A trial run with drawing off gives the token's advance without writing quads.
                // Drawing must be on again before the real call below.
                context->draw = 0;
                const float advance = DrawTextToken(context, token, x + pen, y, k > 0);
                context->draw = 1;
                // With a clip width of 100 and the pen at 90, a token 20 wide would end at 110 and
                // is replaced by the ellipsis. The last token of a line is never replaced, as
                // nothing would follow it.
                if (pen + advance > float(r.clipWidth) && tokens - k >= 2) {
                    token = MakeTextToken(kTokenChar, kEllipsis);
                    last = true;
                }
            }
            pen += DrawTextToken(context, token, x + pen, y, k > 0);
            if (last) {
                // The rest of the line is passed over.
                for (++k; k < tokens; ++k)
                    NextTextToken(&cursor);
                break;
            }
        }
    }
    // Sends whatever the last, partly filled list holds; without it a text that never fills the
    // array would not appear.
    Submit(context);
    // Both pointers lead to locals of this function, so they are cleared before the context
    // outlives them.
    context->list = nullptr;
    context->transform = nullptr;
    return r.textWidth;
}

// Lays the text out without drawing and returns the layout's result, or 0 for a null request. The
// request is changed: its font kind may be reset, and the layout works on it directly.
int32_t cons_LocalizeText::MeasureText(TextDrawParam* request)
{
    if (!request)
        return 0;
    MainFontOnly(request);
    TextDrawContext context(request);
    return LayoutText(&context);
}

int32_t cons_LocalizeText::MeasureTextRounded(TextDrawParam* request)
{
    if (!request)
        return 0;
    MainFontOnly(request);
    TextDrawContext context(request);
    return LayoutTextRounded(&context);
}

// Lays nothing out itself: it reads the width and line count already in the request, so measure or
// draw that request first. A null request gives a size of 0 by 0.
void cons_LocalizeText::GetLineSize(float out[2], const TextDrawParam* request)
{
    if (!out)
        return;
    out[0] = request ? float(request->textWidth) : 0.0f;
    out[1] = request ? Scaled(GetMainFontDrawParameter().TextHeight(request->lineCount)) : 0.0f;
}

int32_t cons_LocalizeText::DrawText(TextDrawParam* request)
{
    if (!request)
        return 0;
    MainFontOnly(request);
    TextDrawContext context(request);
    return DrawLaidOutText(&context);
}

// Draws with the position folded into a matrix and the text moved up by a vertical anchor: 0 hangs
// it from posY, 1 centres it and 2 stands it on top. The float parameter is not used.
int32_t cons_LocalizeText::DrawTextInLine(TextDrawParam* request, float, uint32_t verticalAnchor,
                                          int32_t alignOverride)
{
    if (!request)
        return 0;
    MainFontOnly(request);
    // Position, alignment and blend are changed below, so they are changed on a copy. The caller's
    // request does not receive the layout results; only the returned width tells them.
    TextDrawParam copy(*request);
    TextDrawContext context(&copy);
    // Needed here for the line count used in the anchor; DrawLaidOutText lays the copy out again.
    LayoutText(&context);

    const float x0 = request->posX;
    const float y0 = request->posY;
    const float h = SetOf(copy).font->GetLineHeight();
    // Cancels the gap DrawCharacter leaves above a line. For a line height of 30, scaled to 20,
    // the gap is 10; with a scaled text height of 20, anchor 1 then puts ty at posY - 20 and
    // anchor 2 at posY - 30.
    const float yTop = y0 - (kLineBox - h * 0.666667f);
    const float ty = yTop - Scaled(context.font->TextHeight(copy.lineCount)) * (float(verticalAnchor) / 2.0f);

    TextTransform local;
    pm::Matrix m = pm::Translation(x0, ty, 0.0f);
    if (const TextTransform* t = request->transform) {
        m = m * MatrixOf(t->matrix);
        // DrawLaidOutText reads the depth offset and colour multiplier from the transform it is
        // given, so they must be carried over along with the matrix.
        local.depthOffset = t->depthOffset;
        std::memcpy(local.multiplier, t->multiplier, sizeof local.multiplier);
        local.words[0] = t->words[0];
    }
    CopyMatrix(local.matrix, m);

    // The matrix already holds the position, so leaving it here would add it twice.
    copy.posX = 0.0f;
    copy.posY = 0.0f;
    // Any other value, such as -1, keeps the request's own alignment.
    if (alignOverride >= 0 && alignOverride <= 2)
        copy.align = alignOverride;
    copy.altBlend = 1;
    copy.transform = &local;
    return DrawLaidOutText(&context);
}

int32_t cons_LocalizeText::DrawTextEx(float x, float y, float depth, int32_t renderLayer, const char* textId,
                                      int32_t fontKind, float lineHeight, uint32_t colour, uint32_t verticalAnchor,
                                      int32_t alignOverride, int32_t isLiteral, int32_t renderParam,
                                      uint32_t styleFlags, int32_t wrapWidth, const char* insertId0, int32_t number,
                                      const float* scale, float radians)
{
    TextDrawParam r;
    r.depth = depth;
    r.renderLayer = renderLayer;
    r.textId = textId;
    r.fontKind = fontKind;
    r.colour = colour;
    r.isLiteral = isLiteral;
    r.renderParam = renderParam;
    r.number = number;
    // Zero or null means not given for the style flags, wrap width and insert id, so the request's
    // defaults stay in place.
    if (styleFlags)
        r.styleFlags = styleFlags;
    if (wrapWidth)
        r.wrapWidth = wrapWidth;
    if (insertId0)
        r.insertIds[0] = insertId0;
    r.posX = 0.0f;
    r.posY = 0.0f;
    pm::Matrix m;
    if (scale)
        m = m * pm::Scaling(scale[0], scale[1], 0.0f);
    if (radians != 0.0f)
        m = m * pm::RotationZ(radians);
    m = m * pm::Translation(x, y, 0.0f);
    TextTransform transform;
    CopyMatrix(transform.matrix, m);
    // Points at a local, which is enough because the request is used up within this call.
    r.transform = &transform;
    return DrawTextInLine(&r, lineHeight, verticalAnchor, alignOverride);
}

int32_t cons_LocalizeText::DrawTextFields(const void*, float x, float y, float depth, int32_t renderLayer,
                                          const char textId[64], uint32_t colour, int32_t align, int32_t scrollTimer,
                                          int32_t scrollWidth, int32_t shadow, int32_t altBlend, int32_t isLiteral,
                                          int32_t flag8, int32_t number)
{
    // Reads at most 63 characters, so textId may fill its 64 bytes without a terminator. A null
    // textId leaves the id empty.
    char id[64] = {};
    if (textId)
        std::memcpy(id, textId, strnlen(textId, sizeof id - 1));
    TextDrawParam r;
    r.posX = x;
    r.posY = y;
    r.depth = depth;
    r.renderLayer = renderLayer;
    r.textId = id;
    r.colour = colour;
    r.align = align;
    r.scrollTimer = scrollTimer;
    r.scrollWidth = scrollWidth;
    r.altBlend = altBlend;
    r.isLiteral = isLiteral;
    r.number = number;
    // The flags are added to the request's default style, not put in its place.
    if (shadow)
        r.styleFlags |= kTextStyleShadow;
    if (flag8)
        r.styleFlags |= kTextStyleNoDepth;
    return DrawText(&r);
}

// Gives the whole slant from top to bottom, about 6.9 for a height of 30; DrawCharacter applies
// half of it to each edge.
float ItalicShearOffset(float h) { return h / TanItalic(); }
