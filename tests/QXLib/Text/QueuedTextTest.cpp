// Queued text laid out into render-stream nodes at the end of a frame, on the recording
// device: which glyphs are drawn, where, in which colour, and the system-font requests.
#include "../Render/RenderTestSupport.h"
#include "TextTestSupport.h"

#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_SystemFont.h"
#include "QXLib/Text/QX_TextRenderService.h"

#include <cmath>
#include <cstring>

namespace {

using namespace rendertest;
using texttest::BuiltFont;

// Layer that the requests from Params go to and that the tests read back with LayerNodes. The
// rotation test also uses the next layer up, so that its two nodes stay apart.
constexpr int32_t kLayer = 20;

// Tool-font measures are laid out at two thirds of their size in whole units, and the integer
// division cuts the fraction: 25 gives 50 / 3 = 16. Scaling a sum can therefore differ from adding
// scaled parts, so callers must add first wherever the layout does.
int32_t S23(int32_t v) { return v * 2 / 3; }

// One drawn glyph read back from a node's vertices.
struct Quad {
    // Corner 0 is the top left, corner 1 the top right and corner 3 the bottom right; the checks
    // take widths from 1 - 0 or 3 - 0 and the lower edge from 3.
    float x[4], y[4];
    // Texture position of corner 0 alone, which is enough to tell where in the texture the glyph
    // starts.
    float u0, v0;
    uint32_t colour;
};

// A tool font in the font manager's table over a table the test keeps.
class BuiltFontFactory : public QX_CResourceFactory {
public:
    // Keeps a reference to the built font, so that object must outlive the factory. SetFontData is
    // handed a pointer into the same table, which must stay in place while the font is in use.
    BuiltFontFactory(const font_tools::BuiltToolFont& built, int32_t texture) : m_built(built), m_texture(texture) {}
    QX_CResourceItem* Create() override
    {
        auto* f = new QX_CFont_Tool;
        f->SetFontData(m_built.table.data(), m_built.table.size());
        f->SetTexture(m_texture, float(m_built.atlasWidth), float(m_built.atlasHeight));
        return f;
    }

private:
    const font_tools::BuiltToolFont& m_built;
    int32_t m_texture;
};

// Fixture for the tool-font tests. A test queues text with AddText2D, turns the queue into nodes
// with LayOut, and reads the nodes back through LayerNodes and Quads. Expected positions are
// worked out from the font's own records, so they follow the built font instead of fixed numbers.
class QueuedTextTest : public RendererFixture {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, but TearDown still runs.
        ASSERT_TRUE(Start(gpu::Backend::Recording));
        QX_TextRenderService::Install();
        // Only the first three entries are given; the other sixteen are zero.
        const uint32_t settings[19] = {64, 4, 24};
        renderer->SetTextSettings(settings);
        // The factory is gone when SetUp returns, while the table it points the font at is a
        // member of the fixture and lasts for the whole test. Texture 3 is the number the first
        // test expects in the node's binding.
        BuiltFontFactory f(built.built, 3);
        ASSERT_EQ(fm->AddFont(&f, &fontHandle), 1);
        // The cast is unchecked and holds because BuiltFontFactory creates nothing but
        // QX_CFont_Tool.
        font = static_cast<QX_CFont_Tool*>(fm->GetFont(fontHandle));
    }
    void TearDown() override
    {
        // The queue sits in the font manager singleton, not in the fixture, so requests a test
        // left behind are removed before the service is uninstalled and the base fixture ends.
        fm->ClearText();
        // The once-a-frame icon flag lives in the service, which outlives the test.
        if (service)
            service->ClearInlineIconFlag();
        QX_TextRenderService::Install(false);
        RendererFixture::TearDown();
    }

    // A test that passes its own flags replaces the default, so it has to repeat QX_QTEXT_UTF16
    // whenever its text is a u"" string.
    FontDrawRequest Params(uint32_t flags = QX_QTEXT_UTF16)
    {
        FontDrawRequest p;
        p.Init();
        p.fontHandle = fontHandle;
        p.textFlags = flags;
        p.layer = kLayer;
        return p;
    }

    // Lays the queue out as the end of a frame does; the nodes stay in their layers.
    void LayOut()
    {
        // A failed ASSERT in this helper leaves only the helper, not the test that called it,
        // which is why callers check the number of nodes before they index them.
        ASSERT_EQ(renderer->BeginFrame(), 1);
        ASSERT_EQ(service->LayOutQueuedText(*renderer), 1);
    }

    // Reads vertices of 48 bytes, four to a glyph: x at byte 0, y at 4, u at 12, v at 16 and the
    // colour at 44. The colour of the second glyph is thus at 48 * 4 + 44 = 236. Any change to the
    // vertex layout has to be matched here.
    std::vector<Quad> Quads(const QX_CRenderStreamNode* n)
    {
        std::vector<Quad> out;
        VertexBufferManager* vbm = VertexBufferManager::GetInstance();
        const auto* v = static_cast<const uint8_t*>(vbm->GetAllocationData(n->vertexAlloc));
        const int32_t count = vbm->GetAllocationCount(n->vertexAlloc);
        // Null vertex data gives an empty result, and an incomplete last group is left out: with
        // 10 vertices the loop takes the quads at 0 and 4 and stops.
        for (int32_t q = 0; v && q + 3 < count; q += 4) {
            Quad g{};
            for (int k = 0; k < 4; ++k) {
                std::memcpy(&g.x[k], v + 48 * (q + k), 4);
                std::memcpy(&g.y[k], v + 48 * (q + k) + 4, 4);
            }
            std::memcpy(&g.u0, v + 48 * q + 12, 4);
            std::memcpy(&g.v0, v + 48 * q + 16, 4);
            std::memcpy(&g.colour, v + 48 * q + 44, 4);
            out.push_back(g);
        }
        return out;
    }

    // The record of a character and where the font's texture rectangle of it starts.
    QX_CFont_Tool::Record Rec(char16_t c) { return font->GetRecord(font->CodeToIndex(c)); }
    // Left texture coordinate of the character, looked up through the font itself. Tests compare
    // it with u0 to find out which glyph a quad shows; two glyphs with the same left edge in
    // different rows would not be told apart.
    float U(char16_t c)
    {
        const char16_t s[2] = {c, 0};
        QX_TextLayout g;
        InitTextLayout(&g);
        font->GetGlyph(s, &g, QX_QTEXT_UTF16);
        return g.left;
    }
    // Adds offset and advance before scaling. With an offset of 4 and an advance of 22 the result
    // is S23(26) = 17, where scaling each part would give 2 + 14 = 16 and the pen would drift from
    // the layout.
    int32_t Advance(char16_t c) { return S23(Rec(c).xOffset + Rec(c).advance); }
    // Distance between two lines in layout units; a line height of 40 gives 26.
    int32_t LineStep() { return S23(static_cast<int32_t>(font->GetLineHeight())); }

    // Holds the escape characters and the quotation mark as well as the letters, since the same
    // font serves the tests with and without escapes.
    BuiltFont built{u"ABCDEFGHIJ^m;dq\"!\u3042\u3044"};
    FontManager* fm = FontManager::GetInstance();
    QX_TextRenderService* service = QX_TextRenderService::GetInstance();
    QX_CFont_Tool* font = nullptr;
    int32_t fontHandle = -1;
    texttest::FakeLegacy legacy;
};

TEST_F(QueuedTextTest, FirstCharacterAndCountPickTheGlyphs)
{
    // Starting at index 2 and taking three characters leaves C, D and E. The skipped A and B take
    // no room: the pen of the first drawn glyph is at 0.
    fm->AddText2D(0, 0, u"ABCDEFGHIJ", [&] {
        FontDrawRequest p = Params();
        p.firstChar = 2;
        p.charCount = 3;
        return p;
    }());
    LayOut();
    const auto nodes = LayerNodes(kLayer);
    ASSERT_EQ(nodes.size(), 1u);
    const auto q = Quads(nodes[0]);
    ASSERT_EQ(q.size(), 3u);
    const char16_t drawn[3] = {u'C', u'D', u'E'};
    float pen = 0;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(q[i].u0, U(drawn[i])) << i;
        EXPECT_FLOAT_EQ(q[i].x[0], pen + float(S23(Rec(drawn[i]).xOffset))) << i;
        EXPECT_FLOAT_EQ(q[i].x[1] - q[i].x[0], float(S23(Rec(drawn[i]).width))) << i;
        pen += float(Advance(drawn[i]));
    }
    // The request is given the number of glyphs laid out, 3, not the length of its string, 10.
    EXPECT_EQ(fm->GetRequest(0)->params.laidOut, 3);
    // The node draws the font's page with shader 5, v stored negated as on every screen sprite.
    EXPECT_LT(q[0].v0, 0.0f);
    EXPECT_EQ(nodes[0]->shader, 5);
    EXPECT_EQ(nodes[0]->bindings[0].texture, 3);
    EXPECT_EQ(nodes[0]->state, QX_TextRenderService::kNodeState);
}

TEST_F(QueuedTextTest, LinesBreakAtTheCountPerLineAndAtLineFeeds)
{
    struct Case {
        const char16_t* text;
        // Zero sets no limit, as the last case shows by keeping seven characters on one line. A
        // limit of 3 splits the same text into 3, 3 and 1.
        int32_t perLine;
        std::vector<int> rows;   // line of each drawn glyph
    } cases[] = {
        {u"ABCDEFG", 3, {0, 0, 0, 1, 1, 1, 2}},
        {u"AB\nCD", 0, {0, 0, 1, 1}},
        {u"AB\r\nCD\nE", 0, {0, 0, 1, 1, 2}},
        {u"ABCDEFG", 0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        FontDrawRequest p = Params();
        p.charsPerLine = c.perLine;
        fm->AddText2D(0, 0, c.text, p);
        LayOut();
        const auto nodes = LayerNodes(kLayer);
        ASSERT_EQ(nodes.size(), 1u);
        const auto q = Quads(nodes[0]);
        ASSERT_EQ(q.size(), c.rows.size()) << c.perLine;
        std::u16string drawn;
        // Line breaks make no quad, so they are taken out to let drawn[i] name the character of
        // q[i]. A carriage return with a line feed counts as one break, not two.
        for (const char16_t* t = c.text; *t; ++t)
            if (*t != u'\n' && *t != u'\r')
                drawn.push_back(*t);
        for (size_t i = 0; i < q.size(); ++i) {
            EXPECT_FLOAT_EQ(q[i].y[0], float(c.rows[i] * LineStep())) << i;
            // Each line starts again at the left.
            if (i == 0 || c.rows[i] != c.rows[i - 1]) {
                EXPECT_FLOAT_EQ(q[i].x[0], float(S23(Rec(drawn[i]).xOffset))) << i;
            }
        }
        // The next case again expects exactly one node in the layer, so the nodes and the request
        // of this one have to be gone first.
        RunFrame();
        fm->ClearText();
    }
}

TEST_F(QueuedTextTest, AlignmentMovesTheOriginByTheMeasuredSize)
{
    int32_t w = 0, h = 0;
    // Measures the block as a whole, so the width is that of the longer line, ABCDE. The result is
    // unscaled and goes through S23 below before it is compared.
    font->MeasureText(u"ABC\nABCDE", &w, &h, 0, 0, QX_QTEXT_UTF16);
    ASSERT_GT(w, 0);
    // With a measured width of 90, W is 60; at scale 2 the centred block starts 60 left of x, at
    // 440, and the right-aligned one 120 left of it, at 380.
    const float W = float(S23(w)), H = float(S23(h)), scale = 2.0f, x = 500, y = 300;
    struct Case {
        // The low digit picks the horizontal alignment and the 0x100 digit the vertical one; the
        // two combine, as in 0x201.
        uint32_t align;
        float dx, dy;
    } cases[] = {
        {0x000, 0, 0},
        {0x001, -scale * W / 2, 0},
        {0x002, -scale * W, 0},
        {0x100, 0, -scale * H / 2},
        {0x200, 0, -scale * H},
        {0x201, -scale * W / 2, -scale * H},
    };
    for (const Case& c : cases) {
        FontDrawRequest p = Params(QX_QTEXT_UTF16 | c.align);
        p.scale = scale;
        fm->AddText2D(x, y, u"ABC\nABCDE", p);
        LayOut();
        const auto nodes = LayerNodes(kLayer);
        ASSERT_EQ(nodes.size(), 1u);
        // Scale and origin are in the node's matrix, with the translation in elements 12 and 13.
        // The glyph vertices stay in unscaled layout units.
        EXPECT_FLOAT_EQ(nodes[0]->world[0], scale) << std::hex << c.align;
        EXPECT_FLOAT_EQ(nodes[0]->world[5], scale);
        EXPECT_FLOAT_EQ(nodes[0]->world[12], x + c.dx) << std::hex << c.align;
        EXPECT_FLOAT_EQ(nodes[0]->world[13], y + c.dy) << std::hex << c.align;
        RunFrame();
        fm->ClearText();
    }
}

TEST_F(QueuedTextTest, CentredLinesMoveEachLineByHalfItsOwnWidth)
{
    // The final 1 is the horizontal centring flag. It is set along with the per-line flag to show
    // that the two do not add up.
    FontDrawRequest p = Params(QX_QTEXT_UTF16 | QX_QTEXT_CENTRE_LINES | 1);
    fm->AddText2D(100, 0, u"AB\nABCD", p);
    LayOut();
    const auto nodes = LayerNodes(kLayer);
    ASSERT_EQ(nodes.size(), 1u);
    const auto q = Quads(nodes[0]);
    ASSERT_EQ(q.size(), 6u);
    const float a = float(Advance(u'A')), b = float(Advance(u'B')), cc = float(Advance(u'C')), d = float(Advance(u'D'));
    const float off = float(S23(Rec(u'A').xOffset));
    EXPECT_FLOAT_EQ(q[0].x[0], off - (a + b) / 2);
    EXPECT_FLOAT_EQ(q[2].x[0], off - (a + b + cc + d) / 2);
    // The horizontal centring of the whole block is not applied on top.
    EXPECT_FLOAT_EQ(nodes[0]->world[12], 100.0f);
}

TEST_F(QueuedTextTest, GlyphColourRevealLimitAndAddColour)
{
    FontDrawRequest p = Params();
    p.color = 0xFF112233u;
    p.addColor = 0x00405060u;
    // The limit is the index of the last visible glyph, not a count: 1 leaves glyphs 0 and 1 in
    // their colour. Later glyphs keep their quads and only have their colour set to 0.
    p.revealLimit = 1;
    p.blendMode = 2;
    fm->AddText2D(0, 0, u"ABCD", p);
    LayOut();
    const auto nodes = LayerNodes(kLayer);
    ASSERT_EQ(nodes.size(), 1u);
    const auto q = Quads(nodes[0]);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].colour, 0xFF112233u);
    EXPECT_EQ(q[1].colour, 0xFF112233u);
    EXPECT_EQ(q[2].colour, 0u) << "past the reveal limit";
    EXPECT_EQ(q[3].colour, 0u);
    EXPECT_EQ(nodes[0]->addColour, 0x00405060u);
    EXPECT_EQ(nodes[0]->blend, 2u);
}

TEST_F(QueuedTextTest, GlyphScaleAndRotation)
{
    FontDrawRequest scaled = Params();
    scaled.glyphScale = 2.0f;
    fm->AddText2D(0, 0, u"A", scaled);
    FontDrawRequest rotated = Params(QX_QTEXT_UTF16 | QX_QTEXT_ROTATE);
    rotated.rotation = 90;
    // A layer of its own lets the rotated node be read as the first of its layer, whatever the
    // order of nodes within a layer.
    rotated.layer = kLayer + 1;
    fm->AddText2D(0, 0, u"A", rotated);
    LayOut();
    const float x0 = float(S23(Rec(u'A').xOffset)), w = float(S23(Rec(u'A').width)), h = float(LineStep());
    const auto s = Quads(LayerNodes(kLayer).at(0));
    ASSERT_EQ(s.size(), 1u);
    // For an offset of 2, a width of 20 and a line height of 30, the centre is at (12, 15), so the
    // doubled quad runs from x = -8 to 32 and its lower edge is at 45.
    EXPECT_FLOAT_EQ(s[0].x[0], x0 + w / 2 - w);   // doubled about the centre
    EXPECT_FLOAT_EQ(s[0].x[3], x0 + w / 2 + w);
    EXPECT_FLOAT_EQ(s[0].y[3], h / 2 + h);
    // A quarter turn about the pen position (0, 0): (x, y) -> (-y, x).
    const auto r = Quads(LayerNodes(kLayer + 1).at(0));
    ASSERT_EQ(r.size(), 1u);
    // Corner 3 before the turn is (x0 + w, h); a corner at (22, 30) lands at (-30, 22). The
    // tolerance allows for rounding in the rotation.
    EXPECT_NEAR(r[0].x[3], -h, 1e-4);
    EXPECT_NEAR(r[0].y[3], x0 + w, 1e-4);
}

TEST_F(QueuedTextTest, IconEscapeLeavesAGapAndDrawsTheIconOnce)
{
    FontDrawRequest p = Params(QX_QTEXT_UTF16 | QX_QTEXT_ESCAPES);
    p.scale = 2.0f;
    fm->AddText2D(40, 60, u"A^mOK_S;B^dq;", p);
    LayOut();
    const auto nodes = LayerNodes(kLayer);
    ASSERT_EQ(nodes.size(), 1u);
    const auto q = Quads(nodes[0]);
    ASSERT_EQ(q.size(), 3u) << "A, B and the quotation mark";
    const float a = float(Advance(u'A'));
    // The gap is in layout units, before the node's scale of 2 is applied.
    EXPECT_FLOAT_EQ(q[1].x[0], a + QX_TextRenderService::kIconAdvance + float(S23(Rec(u'B').xOffset)));
    EXPECT_FLOAT_EQ(q[2].u0, U(u'"'));

    ASSERT_EQ(service->DrawInlineIcons(), 1);
    ASSERT_EQ(legacy.icons.size(), 1u);
    EXPECT_EQ(legacy.icons[0].icon, 7);
    // The icon is drawn outside the text node, so its place must already include the request's
    // origin and scale: with an advance of 15 it is at 40 + 15 * 2 = 70.
    EXPECT_FLOAT_EQ(legacy.icons[0].x, 40 + a * 2.0f);
    EXPECT_FLOAT_EQ(legacy.icons[0].y, 60.0f);
    EXPECT_FLOAT_EQ(legacy.icons[0].scale, 2.0f);
    // The step refuses to run again until the flag is cleared; it does not look at whether icons
    // are still waiting.
    EXPECT_EQ(service->DrawInlineIcons(), 0) << "once a frame";
    service->ClearInlineIconFlag();
    EXPECT_EQ(service->DrawInlineIcons(), 1);
}

TEST_F(QueuedTextTest, WithoutTheEscapeFlagTheCharactersAreDrawn)
{
    fm->AddText2D(0, 0, u"A^mOK_S;B", Params());
    LayOut();
    const auto q = Quads(LayerNodes(kLayer).at(0));
    // O, K, _ and S are not in the string the fixture builds its font from, yet each is expected
    // to take a quad like the other five characters.
    EXPECT_EQ(q.size(), 9u);
    // The step reports 1 even when there was no icon to draw.
    EXPECT_EQ(service->DrawInlineIcons(), 1);
    EXPECT_TRUE(legacy.icons.empty());
}

TEST_F(QueuedTextTest, RequestsWithoutAFontAreDropped)
{
    FontDrawRequest p = Params();
    // The valid request comes after the one without a font, so the single node also shows that a
    // dropped request does not end the layout of the queue.
    p.fontHandle = 9;
    fm->AddText2D(0, 0, u"AB", p);
    fm->AddText2D(0, 0, u"AB", Params());
    LayOut();
    EXPECT_EQ(LayerNodes(kLayer).size(), 1u);
}

// ---- system fonts ----------------------------------------------------------------------

class SystemTextTest : public QueuedTextTest {
protected:
    void SetUp() override
    {
        // The base must run first, because it starts the renderer and installs the service that
        // the two fonts below are registered with. They take slots 0 and 1, with heights 36 and
        // 72.
        QueuedTextTest::SetUp();
        ASSERT_EQ(renderer->CreateFontResource("\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA", "meiryo.ttc", 36), 1);
        ASSERT_EQ(renderer->CreateFontResource("face", "missing.ttc", 72), 1);
    }

    FontDrawRequest System(int32_t slot, uint32_t flags = QX_QTEXT_UTF16)
    {
        FontDrawRequest p = Params(flags | QX_QTEXT_SYSTEM_FONT);
        // System fonts are addressed by their slot counted from kNoFont, so slot 0 has the handle
        // kNoFont itself and the flag is what marks the request as system text.
        p.fontHandle = FontManager::kNoFont + slot;
        p.color = 0xFFFFCC00u;
        return p;
    }
    // The face the glyph cache itself uses, so expected advances and bitmaps come from the same
    // source as the drawn ones.
    plat::font::Face& Face() { return service->GetGlyphCache().GetFace(); }
    int32_t Px(int32_t slot) { return service->GetSystemFonts().at(size_t(slot)).pixelSize; }
};

TEST_F(SystemTextTest, FontsTakeTheRendererSlotsAtTheirCellHeight)
{
    ASSERT_EQ(service->GetSystemFonts().size(), 2u);
    EXPECT_EQ(renderer->GetFontCount(), 2);
    for (int32_t slot = 0; slot < 2; ++slot) {
        const int32_t cell = service->GetSystemFonts()[size_t(slot)].height;
        // The height asked for is that of the whole line, not the pixel size given to the face.
        // The pixel size is chosen to bring the line height near it, and 2 pixels are allowed for
        // rounding.
        EXPECT_NEAR(Face().LineHeight(Px(slot)), cell, 2) << slot;
    }
    // A height of zero is refused.
    EXPECT_EQ(renderer->CreateFontResource("face", "file", 0), 0);
}

TEST_F(SystemTextTest, ARequestIsOneNodeWhateverItsLength)
{
    std::u16string text(60, u'A');
    FontDrawRequest p = System(0);
    p.sortDepth = 4.0f;
    fm->AddText2D(10, 20, text.c_str(), p);
    LayOut();
    const auto nodes = LayerNodes(kLayer);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->kind, QX_NODE_SYSTEM_TEXT);
    EXPECT_EQ(nodes[0]->request, 0);
    EXPECT_FLOAT_EQ(nodes[0]->sortDepth, 4.0f);
    ASSERT_EQ(service->GetSystemDraws().size(), 1u);
    EXPECT_EQ(service->GetSystemDraws()[0].quads, 60);
    // Drawn at the layer walk: one indexed draw of every glyph.
    Recorder()->ClearLog();
    ASSERT_EQ(renderer->DrawLayer(kLayer), 1);
    ASSERT_EQ(Recorder()->Draws().size(), 1u);
    EXPECT_EQ(Recorder()->Draws()[0].primitiveCount, 120u);
}

TEST_F(SystemTextTest, GlyphsComeFromTheCacheAtTheFontsMetrics)
{
    fm->AddText2D(100, 200, u"A\u3042 A", System(1));
    LayOut();
    ASSERT_EQ(service->GetSystemDraws().size(), 1u);
    const auto q = Quads(LayerNodes(kLayer).at(0));
    // The third character is a space: blank glyphs make no quad.
    ASSERT_EQ(q.size(), 3u);
    QX_SystemGlyphCache& cache = service->GetGlyphCache();
    const int32_t px = Px(1), asc = Face().Ascender(px);
    const char32_t chars[3] = {U'A', U'\u3042', U'A'};
    // Laid out in target pixels from (150, 300), then drawn in the 2D screen space (1.5
    // target pixels to the unit).
    constexpr float kPx = 1.5f;
    int32_t pen = 150;
    // The space has no quad but still moves the pen, so the third entry includes its advance.
    const int32_t pens[3] = {0, Face().Advance(U'A', px), Face().Advance(U'A', px) + Face().Advance(U'\u3042', px) +
                                                                 Face().Advance(U' ', px)};
    for (size_t i = 0; i < 3; ++i) {
        plat::font::GlyphBitmap bmp;
        ASSERT_TRUE(Face().Rasterize(chars[i], px, &bmp));
        EXPECT_NEAR(q[i].x[0], float(pen + pens[i] + bmp.left) / kPx, 1e-3) << i;
        // The baseline is the ascender below the line's top, and bmp.top is counted up from it.
        // With an ascender of 30 and a top of 25 the quad starts at pixel 305, which is 203.33
        // units.
        EXPECT_NEAR(q[i].y[0], float(300 + asc - bmp.top) / kPx, 1e-3) << i;
        EXPECT_NEAR(q[i].x[3] - q[i].x[0], float(bmp.width) / kPx, 1e-3) << i;
        EXPECT_EQ(q[i].colour, 0xFFFFCC00u);
        // The cache holds the glyph's coverage as alpha where the quad's texture starts.
        const int32_t tx = int32_t(std::lround(q[i].u0 * QX_SystemGlyphCache::kSize));
        const int32_t ty = int32_t(std::lround(q[i].v0 * QX_SystemGlyphCache::kSize));
        // Every third pixel in each direction is compared, and the match has to be exact.
        for (int32_t y = 0; y < bmp.height; y += 3)
            for (int32_t x = 0; x < bmp.width; x += 3)
                ASSERT_EQ(cache.GetPixel(tx + x, ty + y) >> 24, bmp.coverage[size_t(y) * size_t(bmp.width) + size_t(x)])
                    << i << " at " << x << ", " << y;
    }
    // The same glyph twice is cached once.
    EXPECT_FLOAT_EQ(q[0].u0, q[2].u0);
}

TEST_F(SystemTextTest, AlignmentAndLineBreaks)
{
    // Laid out in target pixels: x 500.4 units is pixel 751, lines 36 pixels (24 units) apart.
    constexpr float kPx = 1.5f;
    const int32_t px = Px(0), lineH = 36;
    // Each line is aligned by its own width, and the halves are whole pixels: a width of 41 moves
    // the line by 20. Reproducing them in floating point would miss by half a pixel.
    const int32_t wAB = Face().Advance(U'A', px) + Face().Advance(U'B', px), wA = Face().Advance(U'A', px);
    struct Case {
        uint32_t align;
        int32_t line0, line1;   // pen start of each line
    } cases[] = {
        {0, 751, 751},
        {1, 751 - wAB / 2, 751 - wA / 2},
        {2, 751 - wAB, 751 - wA},
    };
    plat::font::GlyphBitmap a;
    ASSERT_TRUE(Face().Rasterize(U'A', px, &a));
    for (const Case& c : cases) {
        fm->AddText2D(500.4f, 100, "AB\r\nA", System(0, c.align));   // 8-bit text
        LayOut();
        const auto q = Quads(LayerNodes(kLayer).at(0));
        ASSERT_EQ(q.size(), 3u);
        EXPECT_NEAR(q[0].x[0], float(c.line0 + a.left) / kPx, 1e-3) << c.align;
        EXPECT_NEAR(q[2].x[0], float(c.line1 + a.left) / kPx, 1e-3) << c.align;
        // Quads 0 and 2 both show A, so the bitmap's own top cancels out and only the line step is
        // left.
        EXPECT_NEAR(q[2].y[0] - q[0].y[0], float(lineH) / kPx, 1e-3) << c.align;
        RunFrame();
        fm->ClearText();
    }
}

TEST_F(SystemTextTest, BadTextAndUnknownSlotsDrawNothingWrong)
{
    // Invalid UTF-8 and a lone surrogate show the replacement character; a slot without a
    // font keeps its node and draws nothing.
    fm->AddText2D(0, 0, "A\xC3", System(0, 0));
    const char16_t lone[] = {u'A', 0xD800, u'B', 0};
    fm->AddText2D(0, 0, lone, System(0));
    fm->AddText2D(0, 0, u"AB", System(5));
    LayOut();
    EXPECT_EQ(LayerNodes(kLayer).size(), 3u);
    // The request for slot 5 has a node but no entry here, so entry numbers need not equal request
    // numbers. The first text gives A and a replacement, the second A, a replacement and B.
    ASSERT_EQ(service->GetSystemDraws().size(), 2u);
    EXPECT_EQ(service->GetSystemDraws()[0].quads, 2);
    EXPECT_EQ(service->GetSystemDraws()[1].quads, 3);
    Recorder()->ClearLog();
    EXPECT_EQ(renderer->DrawLayer(kLayer), 1);
    EXPECT_EQ(Recorder()->Draws().size(), 2u);
}

TEST_F(SystemTextTest, TheCacheListIsMadeAgainAfterTheTableDroppedIt)
{
    // A scene's level release takes the list (made after the scene's mark) with it.
    TextureListManager* lists = TextureListManager::GetInstance();
    // The mark has to be set before the first text is drawn, or the release would not reach the
    // cache's list.
    lists->MarkLevel(0);
    fm->AddText2D(0, 0, u"AB", System(0));
    RunFrame();
    const int32_t first = service->GetGlyphCache().GetTextureList();
    ASSERT_GE(first, 0);
    EXPECT_EQ(lists->GetTextureList(first)->GetWidth(), QX_SystemGlyphCache::kSize);
    lists->ReleaseToLevel(0);
    ASSERT_EQ(lists->GetTextureList(first), nullptr);

    // The same text again brings no new glyph, so the layout must notice the lost list by itself
    // and cannot rely on a newly added glyph to make one.
    fm->AddText2D(0, 0, u"AB", System(0));
    LayOut();
    const int32_t again = service->GetGlyphCache().GetTextureList();
    ASSERT_GE(again, 0);
    EXPECT_NE(lists->GetTextureList(again), nullptr);
    Recorder()->ClearLog();
    EXPECT_EQ(renderer->DrawLayer(kLayer), 1);
    EXPECT_EQ(Recorder()->Draws().size(), 1u);
}

TEST_F(SystemTextTest, AFullCacheStartsAfreshBetweenFrames)
{
    QX_SystemGlyphCache& cache = service->GetGlyphCache();
    // The cache belongs to the service, which outlives single tests, so glyphs from earlier ones
    // are removed before the filling is counted.
    cache.Clear();
    // Large glyphs of many different characters fill the image.
    std::u16string text;
    for (char16_t c = 0x4E00; c < 0x4E00 + 700; ++c)
        text.push_back(c);
    int32_t placed = 0;
    // Get yields nothing once a glyph finds no room; it does not make space by dropping others,
    // whose places may already be in use by quads.
    for (char16_t c : text)
        placed += cache.Get(c, 72) ? 1 : 0;
    EXPECT_LT(placed, 700) << "the image has room for only some of them";
    EXPECT_GT(cache.GetUsedRows(), QX_SystemGlyphCache::kSize * 3 / 4);
    fm->AddText2D(0, 0, u"A", System(0));
    // Laying out a new frame is the point where the nearly full image may be emptied, since quads
    // hold texture positions that would show other glyphs if it were cleared midway.
    LayOut();
    EXPECT_LE(cache.GetGlyphCount(), 2) << "cleared before the frame's glyphs";
    EXPECT_EQ(service->GetSystemDraws().at(0).quads, 1);
}

TEST_F(SystemTextTest, TextAtRestRestsAndWhatItDrawsChangedDrawsIt)
{
    // The node of a system-font request holds only the request's number: what it draws (its
    // glyphs, their places and colour) reaches the idle frames' digest through the service.
    std::u16string text = u"AB";
    float x = 100.0f;
    uint32_t colour = 0xFFFFCC00u;
    // Captures by reference, so every frame queues the current text, place and colour, and a case
    // changes the picture just by assigning to them. The changes add up from one case to the next.
    auto push = [&] {
        FontDrawRequest p = System(0);
        p.color = colour;
        fm->AddText2D(x, 200, text.c_str(), p);
    };
    ASSERT_NE(DrawnUntilRest(push), -1) << "the same text rests";
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        // The same glyphs, already in the cache, in another order: only the quads differ.
        {"the characters", [&] { text = u"BA"; }},
        {"the colour", [&] { colour = 0xFF00FF00u; }},
        {"the place", [&] { x += 3.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_GT(Frame(push).draws, 0u) << "drawn after the change";
        // A return of -1 stands for text that never came to rest. After a change the test expects
        // the frame above and exactly one more to be drawn.
        EXPECT_EQ(DrawnUntilRest(push), 1) << "and drawn again before it rests again";
    }
    // A character the cache has not seen is drawn with the cache's image brought in.
    text = u"BAC";
    EXPECT_GT(Frame(push).draws, 0u);
    // Here it only matters that the text comes to rest; the number of frames is left open, unlike
    // in the cases where the glyphs were already cached.
    EXPECT_NE(DrawnUntilRest(push), -1);
}

} // namespace
