// The 2D drawing calls read back from the render command buffer: sizes of plain and
// high-resolution images, the calls that draw nothing, rectangles, mask rectangles and icon
// glyph quads.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"

namespace {

struct Command {
    uint32_t id = 0;
    std::vector<uint8_t> params;
    template <class T>
    T As() const
    {
        T t{};
        EXPECT_EQ(params.size(), sizeof(T));
        std::memcpy(&t, params.data(), std::min(params.size(), sizeof(T)));
        return t;
    }
};

std::vector<Command> TakeCommands()
{
    std::vector<Command> out;
    RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
    uint32_t offset = 0;
    while (const uint8_t* c = b->GetCommand(offset)) {
        RC_Header h;
        std::memcpy(&h, c, sizeof h);
        out.push_back({h.id, std::vector<uint8_t>(c + QX_RC_HEADER_SIZE, c + h.size)});
        offset += h.size;
    }
    b->Reset();
    return out;
}

class PlainListFactory : public QX_CTextureListFactory {
public:
    QX_CTextureList* Create() override { return new QX_CTextureList; }
};

class Draw2DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x40000);
        TextureListManager::GetInstance()->Init(8);
    }
    void TearDown() override
    {
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }
    int32_t AddImage(int32_t w, int32_t h, bool highResolution)
    {
        PlainListFactory lists;
        int32_t handle = -1;
        EXPECT_EQ(TextureListManager::GetInstance()->AddItem(&lists, &handle), 1);
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
        list->Alloc(1);
        rendertest::OneImageFactory image(new rendertest::MemoryImage(w, h, 32));
        list->AddTexture(nullptr, &image, nullptr);
        list->SetHighResolution(highResolution ? 1 : 0);
        return handle;
    }
    static RC_ScreenSprite OnlySprite()
    {
        const std::vector<Command> c = TakeCommands();
        EXPECT_EQ(c.size(), 1u);
        if (c.empty())
            return {};
        EXPECT_EQ(c[0].id, uint32_t(QX_RC_SCREEN_SPRITE));
        return c[0].As<RC_ScreenSprite>();
    }
};

TEST_F(Draw2DTest, HighResolutionImagesDrawAtTwoThirds)
{
    const int32_t image = AddImage(300, 150, true);
    ASSERT_EQ(DrawImageScaled(image, 10, 20, 0.5f, 0xFFFFFFFFu, 1, 140, 0, 1.0f, 1.0f, nullptr, 0, 0, 7), 1);
    RC_ScreenSprite s = OnlySprite();
    const float w = 300.0f * float(double(1.0f) * kHighResolutionScale);
    EXPECT_NEAR(w, 200.0f, 0.001f);
    const float corners[8] = {10, 20, 10 + w, 20, 10, 20 + 150.0f * float(kHighResolutionScale), 10 + w,
                              20 + 150.0f * float(kHighResolutionScale)};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(s.corners[i], corners[i]) << i;
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.uv[i], uv[i]) << i;
    EXPECT_EQ(s.head.flags, 0x100000u);
    EXPECT_EQ(s.head.layer, 140u);
    EXPECT_EQ(s.head.blend, 1u);
    EXPECT_EQ(s.stencil, 7u);

    // Centred, plain resolution, scaled, with the alternative blend.
    const int32_t plain = AddImage(64, 32, false);
    ASSERT_EQ(DrawImageScaled(plain, 100, 100, 0, 0x80FFFFFFu, 1, 140, 1, 2.0f, 1.0f, nullptr, 1, 0, 0), 1);
    s = OnlySprite();
    EXPECT_EQ(s.corners[0], 36.0f);
    EXPECT_EQ(s.corners[1], 84.0f);
    EXPECT_EQ(s.corners[6], 164.0f);
    EXPECT_EQ(s.corners[7], 116.0f);
    EXPECT_EQ(s.head.shader, 50);
}

TEST_F(Draw2DTest, MissingImagesAndInvisibleColoursDrawNothing)
{
    const int32_t image = AddImage(32, 32, false);
    EXPECT_EQ(DrawImageScaled(image + 5, 0, 0, 0, 0xFFFFFFFFu, 1, 140, 0, 1, 1, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(DrawImageScaled(-1, 0, 0, 0, 0xFFFFFFFFu, 1, 140, 0, 1, 1, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(DrawImageScaled(image, 0, 0, 0, 0xFFFFFFFFu, 1, 140, 0, 1, 1, nullptr, 0, 3, 0), 0);
    EXPECT_EQ(DrawImageScaled(image, 0, 0, 0, 0x00FFFFFFu, 1, 140, 0, 1, 1, nullptr, 0, 0, 0), 0);
    TextTransform fadeOut;
    fadeOut.multiplier[0] = 0.0f;
    EXPECT_EQ(DrawImageScaled(image, 0, 0, 0, 0xFFFFFFFFu, 1, 140, 0, 1, 1, &fadeOut, 0, 0, 0), 0);
    EXPECT_EQ(DrawImageRect(image, 0, 0, 0, 0, 0, 0, 1, 1, 0x00FFFFFFu, 1, 140, 0, 1, 1, 0, 0), 0);
    EXPECT_EQ(DrawRectangle(0, 0, 10, 10, 0, 0x00FFFFFFu, 1, 1, 0, 140, nullptr), 0);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(Draw2DTest, ImagePartsAndTransforms)
{
    const int32_t image = AddImage(200, 100, false);
    ASSERT_EQ(DrawImageRect(image, 0, 5, 6, 0, 0.25f, 0.5f, 0.75f, 1.0f, 0xFFFFFFFFu, 1, 140, 0, 1, 1, 0, 0), 1);
    RC_ScreenSprite s = OnlySprite();
    EXPECT_EQ(s.corners[6], 105.0f);
    EXPECT_EQ(s.corners[7], 56.0f);
    EXPECT_EQ(s.uv[0], 0.25f);
    EXPECT_EQ(s.uv[1], -0.5f);
    EXPECT_EQ(s.uv[7], -1.0f);

    TextTransform t;
    t.matrix[12] = 100.0f;   // translate by (100, 50)
    t.matrix[13] = 50.0f;
    t.depthOffset = 0.25f;
    t.multiplier[0] = 0.5f;
    ASSERT_EQ(DrawImageScaled(image, 0, 0, 1.0f, 0xFFFFFFFFu, 1, 140, 0, 1, 1, &t, 0, 0, 0), 1);
    s = OnlySprite();
    EXPECT_EQ(s.corners[0], 100.0f);
    EXPECT_EQ(s.corners[1], 50.0f);
    EXPECT_EQ(s.corners[6], 300.0f);
    EXPECT_EQ(s.head.depth, 1.25f);
    EXPECT_EQ(s.head.colour0 >> 24, 0x7Fu);
}

TEST_F(Draw2DTest, RectanglesAndMasks)
{
    ASSERT_EQ(DrawRectangle(1, 2, 30, 40, 0.5f, 0xFF112233u, 1, 1, 0, 139, nullptr), 1);
    ASSERT_EQ(DrawRectangle(1, 2, 30, 40, 0.5f, 0xFF112233u, 1, 0, 0, 139, nullptr), 1);
    ASSERT_EQ(DrawMaskRectFullScreen(), 1);
    const std::vector<Command> c = TakeCommands();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].As<RC_Rect>().flags, 29u);
    EXPECT_EQ(c[1].As<RC_Rect>().flags, 28u);
    const RC_Rect mask = c[2].As<RC_Rect>();
    EXPECT_EQ(mask.flags, 0x2Fu);
    EXPECT_EQ(mask.stencil, 0x30700u);
    EXPECT_EQ(mask.colour, 0u);
    // (0, 0), (0, h), (w, h), (w, 0), just past the 1280 x 720 screen.
    EXPECT_EQ(mask.xy[0], 0.0f);
    EXPECT_GT(mask.size[1], 720.0f);
    EXPECT_LT(mask.size[1], 720.001f);
    EXPECT_GT(mask.corners23[0], 1280.0f);
    EXPECT_LT(mask.corners23[0], 1280.001f);
    EXPECT_EQ(mask.corners23[3], 0.0f);
}

TEST_F(Draw2DTest, IconGlyphQuadsAndMeasuring)
{
    EXPECT_EQ(DrawIconGlyph(nullptr, 15, 0, 0, 0, 140, 0xFFFFFFFFu, 0, nullptr, 1, 0, 0), 36);
    EXPECT_EQ(DrawIconGlyph(nullptr, 385, 0, 0, 0, 140, 0xFFFFFFFFu, 0, nullptr, 1, 0, 0), 24);
    EXPECT_TRUE(TakeCommands().empty());

    EXPECT_EQ(DrawIconGlyph(nullptr, 15, 100, 200, 0, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0x8u), 36);
    RC_ScreenSprite s = OnlySprite();
    EXPECT_EQ(s.corners[0], 97.0f);
    EXPECT_EQ(s.corners[1], 195.0f);
    EXPECT_EQ(s.corners[6], 139.0f);
    EXPECT_EQ(s.corners[7], 237.0f);
    EXPECT_FLOAT_EQ(s.uv[0], 63.0f / 1024.0f);
    EXPECT_FLOAT_EQ(s.uv[1], -63.0f / 2048.0f);
    EXPECT_EQ(s.head.flags, 0x100008u);

    TextTransform centred;
    centred.words[1] = 1;
    centred.words[0] = 1;
    DrawIconGlyph(nullptr, 15, 100, 200, 0, 140, 0xFFFFFFFFu, 1, &centred, 1, 0, 0);
    s = OnlySprite();
    EXPECT_EQ(s.corners[0], 76.0f);
    EXPECT_EQ(s.corners[1], 174.0f);
    EXPECT_EQ(s.head.shader, 50);

    // Outside the sheet: measured, never drawn.
    EXPECT_EQ(DrawIconGlyph(nullptr, 100000, 0, 0, 0, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0), 36);
    EXPECT_EQ(DrawIconGlyph(nullptr, -1, 0, 0, 0, 140, 0xFFFFFFFFu, 1, nullptr, 1, 0, 0), 36);
    EXPECT_TRUE(TakeCommands().empty());
}

int32_t AllActions(int32_t, int32_t) { return 3; }
float HalfFade() { return 0.5f; }
int32_t KeyOf(int32_t) { return 7; }

TEST_F(Draw2DTest, ActionGlyphsCrossfadeWithTheirKey)
{
    ButtonGlyphHooks hooks;
    hooks.findGlyphAction = AllActions;
    hooks.getGlyphCrossfade = HalfFade;
    hooks.getActionKeyGlyph = KeyOf;
    SetButtonGlyphHooks(&hooks);
    DrawIconGlyph(nullptr, 15, 0, 0, 0, 140, 0xC8FFFFFFu, 1, nullptr, 1, 0, 0);
    SetButtonGlyphHooks(nullptr);
    const std::vector<Command> c = TakeCommands();
    // The pad glyph at half alpha, then the key (icon 7) over it, and no further fade.
    ASSERT_EQ(c.size(), 2u);
    const RC_ScreenSprite pad = c[0].As<RC_ScreenSprite>();
    const RC_ScreenSprite key = c[1].As<RC_ScreenSprite>();
    EXPECT_EQ(pad.head.colour0, 0x64FFFFFFu);
    EXPECT_EQ(key.head.colour0, 0x64FFFFFFu);
    EXPECT_FLOAT_EQ(key.uv[0], 7.0f * 63.0f / 1024.0f);
}

} // namespace
