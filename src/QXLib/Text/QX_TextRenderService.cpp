/*
 * Turns the queued text requests into draw work. LayOutQueuedText goes through FontManager's queue
 * and hands each request to LayOutRequest, which takes one of two paths. A table font becomes one
 * finished draw node, built from the glyphs WalkRequest reports. A system font becomes a
 * placeholder node plus a SystemDraw record, and DrawSystemText or DigestSystemText later matches
 * the two by request index. DrawInlineIcons walks the same texts again for their icons, so the
 * queue must still hold the requests when it runs, and the records last only until the next layout
 * clears them.
 */
#include "QXLib/Text/QX_TextRenderService.h"

#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/QX_FrameDigest.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/LegacyTextServices.h"
#include "QXLib/Text/QX_CFont_Tool.h"
#include "QXLib/Text/QX_SystemFont.h"
#include "platform/Font.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Multiplies before dividing and truncates toward zero, so 10 gives 6 and -1 gives 0. Values
// scaled one by one can differ from a scaled sum: 4 and 4 give 2 + 2, while 8 gives 5.
constexpr int32_t Scale23(int32_t v) { return v * 2 / 3; }

// One placed glyph, relative to the request's origin. The origin and the request's scale come in
// later through the node's world matrix.
struct Glyph {
    float x0, y0, x1, y1;       // corners before scaling
    float u0, u1, v0, v1;
    uint32_t colour;
    // The pen position before the glyph's own x offset; LayOutRequest rotates the glyph around it.
    float penX, penY;
};

// "^m" + name + ";" at p (UTF-16): the name's length, and the units of the whole escape.
bool IconEscape(const char16_t* p, size_t* nameLen, size_t* units)
{
    // The second unit is read only after a '^' matched, so a text that ends here is not read past
    // its NUL.
    if (p[0] != u'^' || p[1] != u'm')
        return false;
    // For "^mab;" n stops at 4, giving a name length of 2 and 5 units. Without the ';' the escape
    // runs to the end of the text and the NUL is left out of the units, so the walk then stops on
    // it.
    size_t n = 2;
    while (p[n] && p[n] != u';')
        ++n;
    *nameLen = n - 2;
    *units = p[n] ? n + 1 : n;
    return true;
}

// The comparisons stop at the first mismatch, so a NUL inside the four units ends the check in
// time.
bool QuoteEscape(const char16_t* p) { return p[0] == u'^' && p[1] == u'd' && p[2] == u'q' && p[3] == u';'; }

// Walks a request's text the way the layout does and reports every glyph and icon. Any font
// of the table lays out (tool fonts and fixed-cell fonts alike): only its glyphs are asked.
template <class GlyphFn, class IconFn>
int32_t WalkRequest(QX_CFontBase& font, const QX_TextRequest& r, GlyphFn onGlyph, IconFn onIcon)
{
    const FontDrawRequest& p = r.params;
    const uint32_t flags = p.textFlags;
    // Escapes are looked for only in UTF-16 text, because the escape tests read char16_t units.
    const bool escapes = (flags & QX_QTEXT_ESCAPES) && (flags & QX_QTEXT_UTF16);
    const uint32_t glyphFlags = flags & (QX_QTEXT_UTF16 | QX_TEXT_MISSING_AS_SPACE);
    float penX = 0, penY = 0, lineStart = 0;
    int32_t index = 0, shown = 0, onLine = 0;
    const float lineStep = float(Scale23(static_cast<int32_t>(font.GetLineHeight())));
    const void* t = r.text;
    while (t && QX_TextChar(t, flags) != 0) {
        // A charCount of 0 or less means no limit. Visible icons count toward it, line breaks and
        // skipped characters do not.
        if (p.charCount > 0 && shown >= p.charCount)
            break;
        // index counts the elements of the text, with an escape or a line break as one each.
        // Elements before firstChar are passed over without moving the pen, so a skipped line
        // break adds no line either.
        const bool visible = index >= p.firstChar;
        const bool utf16 = flags & QX_QTEXT_UTF16;
        size_t nameLen = 0, units = 0;
        if (escapes && IconEscape(static_cast<const char16_t*>(t), &nameLen, &units)) {
            if (visible) {
                onIcon(static_cast<const char16_t*>(t) + 2, nameLen, penX, penY);
                // The icon's advance is added as it is, without the two-thirds scaling that glyph
                // metrics get, and it does not count toward charsPerLine.
                penX += QX_TextRenderService::kIconAdvance;
                ++shown;
            }
            t = static_cast<const char16_t*>(t) + units;
            ++index;
            continue;
        }
        const void* glyphText = t;
        static const char16_t kQuote[2] = {u'"', 0};
        const void* next;
        if (escapes && utf16 && QuoteEscape(static_cast<const char16_t*>(t))) {
            // The escape is drawn as a plain quote taken from a separate string. The position
            // GetGlyph returns then belongs to that string, so the real next position, four units
            // on, is fixed here first.
            glyphText = kQuote;
            next = static_cast<const char16_t*>(t) + 4;
        } else {
            next = nullptr;
        }
        QX_TextLayout g;
        InitTextLayout(&g);
        const void* after = font.GetGlyph(glyphText, &g, glyphFlags);
        if (!next)
            next = after;
        // The glyph had to be fetched even when it is hidden, since GetGlyph's result is what
        // tells where the next character starts.
        if (!visible) {
            t = next;
            ++index;
            continue;
        }
        // A glyph with neither width nor line height is taken as a line break.
        const bool lineBreak = g.width == 0 && g.lineHeight == 0;
        // A full line wraps before the glyph that no longer fits: with charsPerLine 3, "abcd" ends
        // the line when it reaches 'd', and 'd' is then placed at pen x 0. A line break right
        // after a full line goes through this branch once, so it starts one new line and not two.
        if (lineBreak || (p.charsPerLine > 0 && onLine >= p.charsPerLine)) {
            onGlyph(nullptr, penX - lineStart);   // end of line
            penX = 0;
            lineStart = 0;
            penY += lineStep;
            onLine = 0;
            if (lineBreak) {
                t = next;
                ++index;
                continue;
            }
        }
        Glyph q;
        q.x0 = penX + float(Scale23(g.xOffset));
        q.x1 = q.x0 + float(Scale23(g.width));
        q.y0 = penY;
        q.y1 = penY + float(Scale23(g.lineHeight));
        q.u0 = g.left;
        q.u1 = g.right;
        q.v0 = g.top;
        q.v1 = g.bottom;
        // With a revealLimit of 2, elements 0 to 2 keep their colour and later ones get colour 0.
        // They are still laid out, so line widths and positions stay the same while text is being
        // revealed. A negative limit reveals everything.
        q.colour = (p.revealLimit >= 0 && index > p.revealLimit) ? 0u : p.color;
        q.penX = penX;
        q.penY = penY;
        onGlyph(&q, 0.0f);
        // A fixed advance is used unscaled; the proportional one scales offset and advance as one
        // sum.
        penX += (flags & QX_QTEXT_FIXED_ADVANCE) ? float(p.fixedAdvance) : float(Scale23(g.xOffset + g.advance));
        ++onLine;
        ++shown;
        ++index;
        t = next;
    }
    // Closes the last line, even for an empty text, so the callback gets one more line end than
    // there were breaks.
    onGlyph(nullptr, penX - lineStart);
    return shown;
}

} // namespace

QX_TextRenderService::QX_TextRenderService() = default;
QX_TextRenderService::~QX_TextRenderService() = default;

QX_TextRenderService* QX_TextRenderService::GetInstance()
{
    static QX_TextRenderService instance;
    return &instance;
}

void QX_TextRenderService::Install(bool on) { QXDX_CRenderer::SetTextService(on ? GetInstance() : nullptr); }

void QX_TextRenderService::SetTextSettings(const uint32_t* record)
{
    // A null record leaves the settings as they are; otherwise its first two words are passed on.
    if (record)
        FontManager::GetInstance()->Init(static_cast<int32_t>(record[0]), static_cast<int32_t>(record[1]));
}

void QX_TextRenderService::RewindText() { FontManager::GetInstance()->RewindText(); }
void QX_TextRenderService::ClearText() { FontManager::GetInstance()->ClearText(); }

QX_SystemGlyphCache& QX_TextRenderService::GetGlyphCache()
{
    // Built on first use, so the default face is not asked for until a system font needs it.
    if (!m_cache)
        m_cache = std::make_unique<QX_SystemGlyphCache>(plat::font::DefaultFace());
    return *m_cache;
}

int QX_TextRenderService::CreateFont(const char* face, const char*, int32_t height)
{
    if (height <= 0)
        return 0;
    // The renderer counts its fonts; the new one takes the next slot (after a restart of
    // the renderer the slots are filled again from 0).
    const int32_t slot = QXDX_CRenderer::GetInstance()->GetFontCount();
    if (slot < 0 || slot >= QXDX_CRenderer::kFontSlots)
        return 0;
    SystemFont f;
    f.face = face ? face : "";
    f.height = height;
    f.pixelSize = QX_SystemFontPixelSize(GetGlyphCache().GetFace(), height);
    // Makes the new font's index equal its renderer slot. Older records from that slot on are
    // dropped, and a gap is filled with default records whose height of 0 marks them as empty.
    // With 3 records and a renderer count of 1, the list is cut to 1 and the new font becomes
    // entry 1.
    m_systemFonts.resize(size_t(slot));
    m_systemFonts.push_back(std::move(f));
    return 1;
}

// Returns 0 only when vertex or index space cannot be had, which ends the whole layout. A request
// with no usable font, no text or no quads returns 1 and leaves no SystemDraw behind.
int QX_TextRenderService::PrepareSystemText(QXDX_CRenderer& renderer, int32_t index)
{
    const QX_TextRequest& r = *FontManager::GetInstance()->GetRequest(index);
    const FontDrawRequest& p = r.params;
    // Font handles from 0xFFFF on name the system-font slots.
    const int64_t slot = int64_t(p.fontHandle) - FontManager::kNoFont;
    if (slot < 0 || slot >= int64_t(m_systemFonts.size()) || m_systemFonts[size_t(slot)].height <= 0 || !r.text)
        return 1;
    const SystemFont& font = m_systemFonts[size_t(slot)];
    // System fonts are sized in target pixels and laid out there, so that each glyph
    // texel lands on one pixel of the frame; the quads then go back to the 2D screen space.
    const float toPixels = renderer.GetScreenWidth() > 0
                               ? float(renderer.GetTargetWidth()) / float(renderer.GetScreenWidth())
                               : 1.0f;
    std::vector<QX_SystemGlyphQuad> quads;
    // The origin is rounded to a whole target pixel. At 1.5 pixels per unit, x 100 is laid out at
    // 150, and a corner that lands on 165 goes back to 110 in the loop below.
    QX_LayOutSystemText(GetGlyphCache(), font.pixelSize, font.height, r.text, (p.textFlags & QX_QTEXT_UTF16) != 0,
                        static_cast<int32_t>(std::lround(r.x * toPixels)),
                        static_cast<int32_t>(std::lround(r.y * toPixels)), p.textFlags & 0xFF, &quads);
    for (QX_SystemGlyphQuad& g : quads) {
        g.x0 /= toPixels;
        g.y0 /= toPixels;
        g.x1 /= toPixels;
        g.y1 /= toPixels;
    }
    // Without a record, the later draw step finds nothing for this request and counts that as
    // success.
    if (quads.empty() || GetGlyphCache().GetTextureList() < 0)
        return 1;
    SystemDraw d;
    d.request = index;
    d.quads = static_cast<int32_t>(quads.size());
    // Each quad takes four vertices of 48 bytes and six 16-bit indices. The allocation numbers are
    // kept in the record because the node that uses them is built only at draw time.
    auto* v = static_cast<uint8_t*>(renderer.AllocateVertices(QXDX_CRenderer::kVBSprite2, d.quads * 4, &d.vertexAlloc));
    auto* idx = static_cast<uint16_t*>(renderer.AllocateVertices(QXDX_CRenderer::kVBStripDynamic, d.quads * 6, &d.indexAlloc));
    if (!v || !idx)
        return 0;
    for (int32_t q = 0; q < d.quads; ++q) {
        const QX_SystemGlyphQuad& g = quads[size_t(q)];
        // The corners run top left, top right, bottom left, bottom right; the indices below rely
        // on this order.
        const float xs[4] = {g.x0, g.x1, g.x0, g.x1}, ys[4] = {g.y0, g.y0, g.y1, g.y1};
        // v stored negated, as every screen sprite carries it.
        const float us[4] = {g.u0, g.u1, g.u0, g.u1}, vs[4] = {-g.v0, -g.v0, -g.v1, -g.v1};
        for (int k = 0; k < 4; ++k)
            SetSpriteVertex(v + 48 * (size_t(q) * 4 + size_t(k)), xs[k], ys[k], 0.0f, us[k], vs[k], p.color);
        // Quad 2 starts at vertex 8 and gives the triangles 8, 9, 10 and 9, 10, 11. The two wind
        // in opposite directions, so culling by winding would drop one of them.
        const uint16_t b = static_cast<uint16_t>(q * 4);
        uint16_t* o = idx + q * 6;
        o[0] = b;
        o[1] = b + 1;
        o[2] = b + 2;
        o[3] = b + 1;
        o[4] = b + 2;
        o[5] = b + 3;
    }
    // Recorded only once the buffers are filled, so a record always refers to complete geometry.
    m_systemDraws.push_back(d);
    return 1;
}

QX_CRenderStreamNode* QX_TextRenderService::SystemTextNode(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node, bool* failed)
{
    *failed = false;
    const SystemDraw* d = nullptr;
    for (const SystemDraw& s : m_systemDraws)
        if (s.request == node.request)
            d = &s;
    if (!d || d->quads <= 0)
        return nullptr;
    // The texture is asked for again at draw time instead of being kept in the record. Lacking it
    // now is a failure, because a record exists only if the texture was there during layout.
    const int32_t list = GetGlyphCache().GetTextureList();
    if (list < 0) {
        *failed = true;
        return nullptr;
    }
    const QX_TextRequest* r = FontManager::GetInstance()->GetRequest(node.request);
    // One node is reused for each system text, so the returned pointer holds this request's data
    // only until the next call. The fields are therefore filled in again below.
    if (!m_drawNode)
        m_drawNode = std::make_unique<QX_CRenderStreamNode>();
    QX_CRenderStreamNode& n = *m_drawNode;
    // Drawn as the queued glyph sprites are: screen pixels, alpha blended, no depth test.
    n.BeginCommand(QX_NODE_DRAW, 0x60000000u);
    n.state = kNodeState;
    n.request = 0;
    n.param = 0;
    n.camera = renderer.GetCamera(0);
    n.extraColourCount = 0;
    n.addColour = 0;
    n.blend = 1;
    n.stencil = r ? static_cast<uint32_t>(r->params.stencil) : 0u;
    // Identity is right here because PrepareSystemText already stored final screen positions,
    // unlike the table-font nodes, whose scale and origin sit in the world matrix.
    n.SetWorldIdentity();
    for (int i = 0; i < 4; ++i) {
        n.exPosition[i] = 0.0f;
        n.exAngle[i] = 0.0f;
        n.exScale[i] = 1.0f;
        n.shaderVector[i] = 0.0f;
    }
    n.fog[0] = 1.0f;
    n.fog[1] = 0.0f;
    n.AddBinding(list, 0, 1, 0xFFFFFFFFu, 0, 0, 1, 1);
    n.vertexAlloc = d->vertexAlloc;
    n.indexAlloc = d->indexAlloc;
    n.primitive = QX_PRIM_TRIANGLE_LIST;
    n.shader = 5;
    return &n;
}

int QX_TextRenderService::DrawSystemText(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node)
{
    bool failed = false;
    QX_CRenderStreamNode* n = SystemTextNode(renderer, node, &failed);
    // Having nothing to draw counts as success (1); only a missing glyph texture gives 0 without
    // reaching DrawNode.
    return n != nullptr ? renderer.DrawNode(n) : (failed ? 0 : 1);
}

bool QX_TextRenderService::DigestSystemText(QXDX_CRenderer& renderer, const QX_CRenderStreamNode& node,
                                            QX_FrameDigest& digest)
{
    bool failed = false;
    QX_CRenderStreamNode* n = SystemTextNode(renderer, node, &failed);
    // The outcome itself goes into the digest (1 drawn, 2 failed, 0 nothing), so frames that
    // differ only in that still feed it different words.
    digest.AddWord(n != nullptr ? 1 : failed ? 2 : 0);
    return n == nullptr || renderer.DigestDrawNode(*n, digest);
}

int QX_TextRenderService::LayOutQueuedText(QXDX_CRenderer& renderer)
{
    FontManager* fm = FontManager::GetInstance();
    // The records refer to requests by queue index, so those of the previous layout must go before
    // new ones are added.
    m_systemDraws.clear();
    // A cache three quarters full starts afresh once a frame, before any glyph of the
    // frame is placed, so that the glyphs a frame draws never move under it.
    if (m_cache && m_cache->GetUsedRows() > QX_SystemGlyphCache::kSize * 3 / 4)
        m_cache->Clear();
    // The first request that fails ends the layout, and the requests after it get no nodes.
    for (int32_t i = 0; i < fm->GetQueuedCount(); ++i)
        if (!LayOutRequest(renderer, i))
            return 0;
    return 1;
}

// Gives 0 only when buffer space runs out. A request that lacks a node, a font, text or glyphs is
// dropped with 1, so the others are still laid out.
int QX_TextRenderService::LayOutRequest(QXDX_CRenderer& renderer, int32_t index)
{
    FontManager* fm = FontManager::GetInstance();
    QX_TextRequest& r = *fm->GetRequest(index);
    FontDrawRequest& p = r.params;
    const uint32_t insertBits = p.insertFlags & (QX_INSERT_FRONT | QX_INSERT_TAIL);
    if (p.textFlags & QX_QTEXT_SYSTEM_FONT) {
        QX_CRenderStreamNode* n = renderer.GetFreeNode();
        if (!n)
            return 1;
        n->BeginCommand(QX_NODE_SYSTEM_TEXT, insertBits);
        // The queue index is the key by which SystemTextNode finds the prepared quads. The node is
        // inserted before they are prepared and stays in the stream even if there turn out to be
        // none.
        n->request = index;
        n->sortDepth = p.sortDepth;
        renderer.InsertNode(p.layer, QXDX_CRenderInserter_Less::GetInstance());
        return PrepareSystemText(renderer, index);
    }
    QX_CFontBase* font = fm->GetFont(p.fontHandle);
    if (!font || !r.text)
        return 1;   // nothing to draw with: the request is dropped

    // Collect the glyphs (and the widths of finished lines for centred lines).
    std::vector<Glyph> glyphs;
    // Starts with 0 and gains an entry at each line end, so it has one entry more than lineWidths.
    // Lines of 3 and 2 glyphs give 0, 3, 5, and line l covers the glyphs from entry l up to entry
    // l + 1.
    std::vector<size_t> lineStarts{0};
    std::vector<float> lineWidths;
    // The count, icons included, is written back into the queued request. The icon callback is
    // empty because DrawInlineIcons draws them, but their advance still leaves room between the
    // glyphs.
    p.laidOut = WalkRequest(
        *font, r,
        [&](const Glyph* g, float lineWidth) {
            if (g) {
                glyphs.push_back(*g);
            } else {
                lineWidths.push_back(lineWidth);
                lineStarts.push_back(glyphs.size());
            }
        },
        [](const char16_t*, size_t, float, float) {});
    if (p.textFlags & QX_QTEXT_CENTRE_LINES)
        for (size_t l = 0; l < lineWidths.size(); ++l)
            for (size_t g = lineStarts[l]; g < lineStarts[l + 1]; ++g) {
                glyphs[g].x0 -= lineWidths[l] / 2.0f;
                glyphs[g].x1 -= lineWidths[l] / 2.0f;
                glyphs[g].penX -= lineWidths[l] / 2.0f;
            }
    if (glyphs.empty())
        return 1;

    int32_t w = 0, h = 0;
    font->MeasureText(r.text, &w, &h, 0, 0, p.textFlags & QX_QTEXT_UTF16);
    const float textW = float(Scale23(w)), textH = float(Scale23(h));
    const uint32_t hAlign = p.textFlags & 0xFF, vAlign = (p.textFlags >> 8) & 0xFF;
    // Centred lines were already moved by half their width, so alignment 1 is turned into 0 here
    // to avoid a second shift. Alignment 2 stays as it is.
    const uint32_t hEff = (p.textFlags & QX_QTEXT_CENTRE_LINES) ? (hAlign & ~1u) : hAlign;
    float ox = r.x, oy = r.y;
    // The glyphs are scaled around the origin by the world matrix, so the measured size is scaled
    // too. A measured width of 300 becomes 200, and at scale 0.5 alignment 1 moves the origin 50
    // to the left.
    if (hEff == 1)
        ox -= p.scale * textW / 2.0f;
    else if (hEff == 2)
        ox -= p.scale * textW;
    if (vAlign == 1)
        oy -= p.scale * textH / 2.0f;
    else if (vAlign == 2)
        oy -= p.scale * textH;

    QX_CRenderStreamNode* n = renderer.GetFreeNode();
    if (!n)
        return 1;
    const uint32_t technique = p.textFlags & 0xF0;
    // Only the technique values 16, 32 and 48 reach the command; others become 0.
    n->BeginCommand(QX_NODE_DRAW, insertBits | 0x60000000u | ((technique == 16 || technique == 32 || technique == 48) ? technique : 0));
    n->state = kNodeState;
    n->request = 0;
    n->param = 0;
    n->camera = renderer.GetCamera(0);
    n->extraColourCount = 0;
    n->addColour = p.addColor;
    n->blend = static_cast<uint32_t>(p.blendMode);
    n->stencil = static_cast<uint32_t>(p.stencil);
    for (int i = 0; i < 4; ++i) {
        n->exPosition[i] = 0.0f;
        n->exAngle[i] = 0.0f;
        n->exScale[i] = 1.0f;
        n->shaderVector[i] = 0.0f;
    }
    n->fog[0] = 1.0f;
    n->fog[1] = 0.0f;
    n->AddBinding(font->m_textureHandle, 0, 1, 0xFFFFFFFFu, 0, 0, 1, 1);
    const int32_t quads = static_cast<int32_t>(glyphs.size());
    auto* v = static_cast<uint8_t*>(renderer.AllocateVertices(QXDX_CRenderer::kVBSprite2, quads * 4, &n->vertexAlloc));
    auto* idx = static_cast<uint16_t*>(renderer.AllocateVertices(QXDX_CRenderer::kVBStripDynamic, quads * 6, &n->indexAlloc));
    // Leaves before InsertNode, so a node without geometry does not enter the stream.
    if (!v || !idx)
        return 0;
    // Glyph scaling rules out rotation: a glyphScale other than 1 takes the first branch in the
    // loop and the rotation flag has no effect.
    const bool rotate = p.glyphScale == 1.0f && (p.textFlags & QX_QTEXT_ROTATE);
    // The rotation is in degrees; 90 becomes about 1.571 radians.
    const float angle = float(p.rotation) * 6.2831855f / 360.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int32_t q = 0; q < quads; ++q) {
        const Glyph& g = glyphs[size_t(q)];
        float xs[4] = {g.x0, g.x1, g.x0, g.x1}, ys[4] = {g.y0, g.y0, g.y1, g.y1};
        // v stored negated, as every screen sprite carries it.
        const float us[4] = {g.u0, g.u1, g.u0, g.u1}, vs[4] = {-g.v0, -g.v0, -g.v1, -g.v1};
        for (int k = 0; k < 4; ++k) {
            if (p.glyphScale != 1.0f) {
                const float cx = (g.x0 + g.x1) / 2.0f, cy = (g.y0 + g.y1) / 2.0f;
                // Grows or shrinks each glyph around its own centre while the spacing stays:
                // corners at 10 and 20 with a glyphScale of 2 go to 5 and 25.
                xs[k] = cx + (xs[k] - cx) * p.glyphScale;
                ys[k] = cy + (ys[k] - cy) * p.glyphScale;
            } else if (rotate) {
                // Each glyph turns around its own pen position, so the line itself keeps its
                // direction. At 90 degrees a corner 8 to the right of the pen ends up 8 further
                // along y.
                const float dx = xs[k] - g.penX, dy = ys[k] - g.penY;
                xs[k] = g.penX + dx * c - dy * s;
                ys[k] = g.penY + dx * s + dy * c;
            }
            SetSpriteVertex(v + 48 * (size_t(q) * 4 + k), xs[k], ys[k], 0.0f, us[k], vs[k], g.colour);
        }
        const uint16_t b = static_cast<uint16_t>(q * 4);
        uint16_t* o = idx + q * 6;
        o[0] = b;
        o[1] = b + 1;
        o[2] = b + 2;
        o[3] = b + 1;
        o[4] = b + 2;
        o[5] = b + 3;
    }
    n->primitive = QX_PRIM_TRIANGLE_LIST;
    // World: scale, then the aligned origin.
    n->SetWorldIdentity();
    // A glyph position is multiplied by the scale and then moved by the origin, which is why the
    // alignment above used scaled sizes.
    n->world[0] = n->world[5] = n->world[10] = p.scale;
    n->world[12] = ox;
    n->world[13] = oy;
    n->shader = p.shader == -1 ? 5 : p.shader;
    n->sortDepth = p.sortDepth;
    renderer.InsertNode(p.layer, QXDX_CRenderInserter_Less::GetInstance());
    return 1;
}

// Returns 0 only when the icons were already drawn since the flag was last cleared; a pass that
// finds no icons returns 1.
int QX_TextRenderService::DrawInlineIcons()
{
    if (m_iconsDrawn)
        return 0;
    FontManager* fm = FontManager::GetInstance();
    ILegacyTextServices& legacy = GetLegacyTextServices();
    bool drew = false;
    for (int32_t i = 0; i < fm->GetQueuedCount(); ++i) {
        const QX_TextRequest& r = *fm->GetRequest(i);
        const FontDrawRequest& p = r.params;
        // Skips requests in which WalkRequest would not look for escapes, and system-font text,
        // which is not laid out by that walk.
        if (!(p.textFlags & QX_QTEXT_ESCAPES) || !(p.textFlags & QX_QTEXT_UTF16) || (p.textFlags & QX_QTEXT_SYSTEM_FONT))
            continue;
        auto* font = dynamic_cast<QX_CFont_Tool*>(fm->GetFont(p.fontHandle));
        if (!font)
            continue;
        int32_t w = 0, h = 0;
        font->MeasureText(r.text, &w, &h, 0, 0, QX_QTEXT_UTF16);
        const float textW = float(Scale23(w)), textH = float(Scale23(h));
        const uint32_t hAlign = p.textFlags & 0xFF, vAlign = (p.textFlags >> 8) & 0xFF;
        float ox = r.x, oy = r.y;
        if (hAlign == 1)
            ox -= p.scale * textW / 2.0f;
        else if (hAlign == 2)
            ox -= p.scale * textW;
        if (vAlign == 1)
            oy -= p.scale * textH / 2.0f;
        else if (vAlign == 2)
            oy -= p.scale * textH;
        // The same walk as in the layout, so each icon gets the pen position at which the glyphs
        // left room for it.
        WalkRequest(
            *font, r, [](const Glyph*, float) {},
            [&](const char16_t* name, size_t len, float penX, float penY) {
                char ascii[32] = {};
                // Copies at most 31 units; the zeroed array supplies the terminating NUL. Units
                // outside ASCII become '?', so the lookup gets a plain char name.
                for (size_t k = 0; k < len && k < 31; ++k)
                    ascii[k] = name[k] < 0x80 ? static_cast<char>(name[k]) : '?';
                const float x = ox + penX * p.scale, y = oy + penY * p.scale;
                // The translation keeps the icon's own position fixed under the scale: with x 100
                // and scale 0.5 it is 50, and 100 * 0.5 + 50 is 100 again.
                float m[16] = {p.scale, 0, 0, 0, 0, p.scale, 0, 0, 0, 0, 1, 0, x - x * p.scale, y - y * p.scale, 0, 1};
                legacy.DrawIconGlyph(legacy.GetIconIndexByName(ascii), x, y, m, static_cast<uint32_t>(p.layer),
                                     p.sortDepth);
                drew = true;
            });
    }
    // Set only if an icon was drawn, so after an empty pass the next call searches the queue
    // again.
    if (drew)
        m_iconsDrawn = true;
    return 1;
}
