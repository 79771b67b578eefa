/*
 * Lays out text with a built test font and checks the sprite lists that reach the render command
 * buffer. LayoutFontText measures and draws at once, while DrawFontText either does the same or
 * queues the text in the font manager. Lists reads the pushed commands back and empties the
 * buffer, so a call sees what was drawn since the one before. Both the command buffer and the font
 * manager are shared by the process, so the fixture sets them up anew for every test.
 */
#include "TextTestSupport.h"

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/ImmediateText.h"

#include <cstring>

namespace {

using namespace texttest;

// One sprite list copied out of the command buffer, so it stays valid after the buffer is reset.
struct Pushed {
    RC_SpriteListHead head{};
    std::vector<RC_SpriteListVertex> v;
};

class ImmediateTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x80000);
        // Two entries with the same font, so either index gives the same measures.
        legacy.fonts = {&font.font, &font.font};
        FontManager::GetInstance()->Init(16, 4);
    }
    void TearDown() override { RenderCommandBuffer::GetInstance()->Init(0); }

    // The sprite lists pushed so far.
    std::vector<Pushed> Lists()
    {
        std::vector<Pushed> out;
        RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
        while (b->HasMore()) {
            uint32_t off = 0;
            b->Next(&off);
            const uint8_t* c = b->GetCommand(off);
            uint32_t id;
            // The buffer is raw bytes, so values are copied out rather than read through a cast
            // pointer.
            std::memcpy(&id, c, 4);
            // Other commands are passed over.
            if (id != 4108)
                continue;
            Pushed p;
            // The list's head starts 8 bytes into the command and the vertices follow it directly.
            // The head has to be copied first, as it holds the vertex count.
            std::memcpy(&p.head, c + 8, sizeof p.head);
            p.v.resize(p.head.vertexCount);
            std::memcpy(p.v.data(), c + 8 + sizeof p.head, p.v.size() * sizeof(RC_SpriteListVertex));
            out.push_back(p);
        }
        // Without this the next call would return the same lists again.
        b->Reset();
        return out;
    }

    FontDrawRequest Request(int32_t limit = 0, uint32_t flags = 0)
    {
        FontDrawRequest r;
        r.Init();
        // With this handle the text is drawn at once instead of being queued. The layer is set to
        // 5 so that a test can find it again in the list's head.
        r.fontHandle = FontManager::kNoFont;
        r.textFlags = flags | QX_TEXTFLAG_UTF16;
        r.widthLimit = limit;
        r.layer = 5;
        return r;
    }

    // Fixed face at 24: narrow glyph cells 12 wide, wide 24; 2/3 of that on screen.
    BuiltFont font{u"ABCDEFGHIJ\u3042\u2026"};
    FakeLegacy legacy;
};

TEST_F(ImmediateTextTest, OneLineIsOneSpriteListOfMeasuredGlyphs)
{
    FontDrawRequest r = Request();
    const float width = LayoutFontText(u"AB\u3042", 100.7f, 50.2f, &r, 0, nullptr, QX_TEXT_WRAP);
    // Cells of 12, 12 and 24 at 2/3 scale.
    EXPECT_FLOAT_EQ(width, 8 + 8 + 16);
    EXPECT_FLOAT_EQ(r.textWidth, width);
    const auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    const Pushed& p = lists[0];
    EXPECT_EQ(p.head.shader, 50);
    EXPECT_EQ(p.head.layer, 5u);
    EXPECT_EQ(p.head.blend, 1u);
    EXPECT_EQ(p.head.flags & 0x20000u, 0x20000u);
    // Four vertices for each of three glyphs. Vertex 0 is the top left corner, 1 lies to its right
    // and 2 below it, as the differences further down show.
    ASSERT_EQ(p.v.size(), 12u);
    // Pen starts at the integer position; each glyph's left edge follows the last advance.
    EXPECT_FLOAT_EQ(p.v[0].x, 100.0f);
    EXPECT_FLOAT_EQ(p.v[0].y, 50.0f);
    EXPECT_FLOAT_EQ(p.v[4].x, 108.0f);
    EXPECT_FLOAT_EQ(p.v[8].x, 116.0f);
    EXPECT_FLOAT_EQ(p.v[9].x - p.v[8].x, 16.0f);
    EXPECT_FLOAT_EQ(p.v[2].y - p.v[0].y, 20.0f);   // line height 30 x 2/3
    // Texture coordinates from the glyph's texel rectangle.
    const font_tools::ToolGlyph& g = font.built.desc.glyphs[size_t(font.font.CodeToIndex('A'))];
    EXPECT_FLOAT_EQ(p.v[0].u, float(g.pixelLeft) / 256.0f);
    EXPECT_FLOAT_EQ(p.v[3].v, float(g.pixelBottom) / 256.0f);
}

TEST_F(ImmediateTextTest, WrapCutAndNoLimit)
{
    struct Case {
        int32_t mode;
        int32_t limit;
        int32_t glyphs;     // quads drawn
        float width;
        float lastY;        // top of the last quad
    } cases[] = {
        {QX_TEXT_WRAP, 30, 6, 24, 24},       // ABC / DEF: the fourth glyph reaches the limit
        {QX_TEXT_ELLIPSIS, 30, 4, 40, 0},    // ABC then the (wide) ellipsis, even past the limit
        {QX_TEXT_NO_LIMIT, 30, 6, 48, 0},
        {QX_TEXT_WRAP, 0, 6, 48, 0},
    };
    for (const Case& c : cases) {
        FontDrawRequest r = Request(c.limit);
        const float width = LayoutFontText(u"ABCDEF", 0, 0, &r, 0, nullptr, c.mode);
        const auto lists = Lists();
        ASSERT_EQ(lists.size(), 1u) << c.mode;
        EXPECT_EQ(lists[0].v.size(), size_t(c.glyphs) * 4) << c.mode << " " << c.limit;
        EXPECT_FLOAT_EQ(width, c.width) << c.mode << " " << c.limit;
        // The last vertex is on the quad's bottom edge; taking off the line height of 20 gives the
        // top.
        EXPECT_FLOAT_EQ(lists[0].v.back().y - 20.0f, c.lastY) << c.mode;
    }
    // The cut ends with the ellipsis glyph.
    FontDrawRequest r = Request(30);
    LayoutFontText(u"ABCDEF", 0, 0, &r, 0, nullptr, QX_TEXT_ELLIPSIS);
    const auto lists = Lists();
    const font_tools::ToolGlyph& e = font.built.desc.glyphs[size_t(font.font.CodeToIndex(0x2026))];
    // Vertex 12 opens the fourth quad, the one after A, B and C.
    EXPECT_FLOAT_EQ(lists[0].v[12].u, float(e.pixelLeft) / 256.0f);
}

TEST_F(ImmediateTextTest, AlignmentUsesTheWidestLine)
{
    struct Case {
        uint32_t flags;
        // Shift of the whole block from the position passed in.
        float dx, dy;
    } cases[] = {
        {0, 0, 0},
        {QX_TEXTFLAG_CENTRE, -12, 0},
        {QX_TEXTFLAG_RIGHT, -24, 0},
        {QX_TEXTFLAG_CENTRE | QX_TEXTFLAG_RIGHT, -12, 0},
        {QX_TEXTFLAG_MIDDLE, 0, -22},        // two lines: (2 x 30 + 6) x 2/3 = 44
        {QX_TEXTFLAG_BOTTOM, 0, -44},
    };
    // The widest line, ABC, is 24 wide, so centring shifts by 12 and right alignment by 24. With
    // both flags set, centring wins. The shorter line moves by the same amount and is not aligned
    // by its own width of 8.
    for (const Case& c : cases) {
        FontDrawRequest r = Request(0, c.flags);
        LayoutFontText(u"ABC\nA", 200, 100, &r, 0, nullptr, QX_TEXT_WRAP);
        const auto lists = Lists();
        ASSERT_EQ(lists.size(), 1u);
        ASSERT_EQ(lists[0].v.size(), 16u);
        EXPECT_FLOAT_EQ(lists[0].v[0].x, 200 + c.dx) << c.flags;
        EXPECT_FLOAT_EQ(lists[0].v[12].x, 200 + c.dx) << c.flags;   // second line shifted alike
        EXPECT_FLOAT_EQ(lists[0].v[0].y, 100 + c.dy) << c.flags;
        EXPECT_FLOAT_EQ(lists[0].v[12].y, 100 + 24 + c.dy) << c.flags;
    }
}

TEST_F(ImmediateTextTest, SpacesKeepTheirWidthAtAnyScale)
{
    legacy.main.spacing = 3;
    FontDrawRequest r = Request();
    r.scale = 2.0f;
    // The scale of 2 applies to glyphs and spacing but not to the space's own width. If it did,
    // the space would take 4 + 20 and the total would be 60 instead of 50.
    const float width = LayoutFontText(u"A B", 0, 0, &r, 0, nullptr, QX_TEXT_WRAP);
    // A: 2 x 12 x 2/3 = 16; space: spacing 2 x 3 x 2/3 = 4 plus 15 x 2/3 = 10; B: 4 + 16.
    EXPECT_FLOAT_EQ(width, 16 + 14 + 20);
    const auto lists = Lists();
    ASSERT_EQ(lists[0].v.size(), 8u);   // the space has no quad
}

TEST_F(ImmediateTextTest, EmptyTextOrNoFontSubmitsNothing)
{
    FontDrawRequest r = Request();
    // A leftover width, to show that empty text overwrites it with 0.
    r.textWidth = 5.0f;
    EXPECT_EQ(LayoutFontText(u"", 0, 0, &r, 0, nullptr, 0), 0.0f);
    EXPECT_EQ(r.textWidth, 0.0f);
    EXPECT_EQ(LayoutFontText(nullptr, 0, 0, &r, 0, nullptr, 0), 0.0f);
    legacy.fonts.clear();
    // The text is not empty here; the missing font alone makes the width 0.
    EXPECT_EQ(LayoutFontText(u"AB", 0, 0, &r, 0, nullptr, 0), 0.0f);
    EXPECT_TRUE(Lists().empty());
}

TEST_F(ImmediateTextTest, AtOnceOrQueued)
{
    FontDrawRequest r = Request();
    // With the flag cleared, the font handle alone decides between drawing and queueing.
    r.textFlags &= ~QX_TEXTFLAG_AT_ONCE;
    EXPECT_GT(DrawFontText(u"AB", 0, 0, &r, nullptr, 0, 0), 0.0f);   // handle 0xFFFF: at once
    EXPECT_EQ(Lists().size(), 1u);
    r.fontHandle = 0;
    // Queued text has not been measured yet, so 0 here means no width rather than a failure.
    EXPECT_EQ(DrawFontText(u"AB", 0, 0, &r, nullptr, 0, 0), 0.0f);   // queued
    EXPECT_TRUE(Lists().empty());
    EXPECT_EQ(FontManager::GetInstance()->GetQueuedCount(), 1);
    r.textFlags |= QX_TEXTFLAG_AT_ONCE;
    EXPECT_GT(DrawFontText(u"AB", 0, 0, &r, nullptr, 0, 0), 0.0f);
    // Still the one text queued before: the flag overrides the valid handle.
    EXPECT_EQ(FontManager::GetInstance()->GetQueuedCount(), 1);
    EXPECT_FLOAT_EQ(DrawFontTextInWidth(u"AB", 0, 0, 3, 0, 0xFF00FF00u, 1.0f, 0, 0), 16.0f);
    const auto lists = Lists();
    // One from the flagged DrawFontText call and one from DrawFontTextInWidth; the earlier list
    // was already taken by Lists.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[1].v[0].colour, 0xFF00FF00u);
    EXPECT_EQ(lists[1].head.layer, 3u);
}

TEST_F(ImmediateTextTest, VertexLimitStopsLongText)
{
    std::u16string text(1100, u'A');
    FontDrawRequest r = Request();
    LayoutFontText(text.c_str(), 0, 0, &r, 0, nullptr, QX_TEXT_NO_LIMIT);
    const auto lists = Lists();
    ASSERT_EQ(lists.size(), 1u);
    // 1020 glyphs make exactly 4080 vertices, which does not yet stop the loop; glyph 1021 brings
    // 4084. The full text would need 4400.
    EXPECT_EQ(lists[0].v.size(), 4084u);   // stops after the glyph that passes 4080
}

TEST_F(ImmediateTextTest, WorldMatrixMovesEveryVertex)
{
    // The translation is in elements 12 and 13, the fourth row, so a glyph laid out at the origin
    // lands at (10, 20).
    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1};
    FontDrawRequest r = Request();
    LayoutFontText(u"A", 0, 0, &r, 0, world, 0);
    const auto lists = Lists();
    EXPECT_FLOAT_EQ(lists[0].v[0].x, 10.0f);
    EXPECT_FLOAT_EQ(lists[0].v[0].y, 20.0f);
}

} // namespace
