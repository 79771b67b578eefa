// The icon draw of the scene bodies: the legacy icon draw with the depth of a draw priority.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

namespace {

// The bytes of every command pushed since the last call.
std::vector<uint8_t> TakeBytes()
{
    RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
    std::vector<uint8_t> out;
    uint32_t offset = 0;
    while (const uint8_t* c = b->GetCommand(offset)) {
        RC_Header h;
        std::memcpy(&h, c, sizeof h);
        out.insert(out.end(), c, c + h.size);
        offset += h.size;
    }
    b->Reset();
    return out;
}

class IconGlyphAtTest : public ::testing::Test {
protected:
    void SetUp() override { RenderCommandBuffer::GetInstance()->Init(0x10000); }
    void TearDown() override { RenderCommandBuffer::GetInstance()->Init(0); }
};

TEST_F(IconGlyphAtTest, DrawsTheLegacyIconAtTheDepthOfThePriority)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    struct Row {
        int32_t priority;
        float depth;
    };
    const Row rows[] = {{-20000, 0.0f}, {0, 0.5f}, {20000, 1.0f}, {100, 20100.0f / 40000.0f}};
    TextTransform centred;
    centred.words[1] = 1;
    for (const Row& r : rows) {
        for (const TextTransform* t : {static_cast<const TextTransform*>(nullptr), static_cast<const TextTransform*>(&centred)}) {
            SCOPED_TRACE(testing::Message() << "priority " << r.priority << (t ? ", centred" : ""));
            EXPECT_EQ(GAME_CETCObjectBase::DrawIconGlyphAt(15, 100, 200, r.priority, 140, 0xC0FFFFFFu, t), 36);
            const std::vector<uint8_t> forwarded = TakeBytes();
            ASSERT_EQ(forwarded.size(), QX_RC_HEADER_SIZE + sizeof(RC_ScreenSprite));
            RC_ScreenSprite s;
            std::memcpy(&s, forwarded.data() + QX_RC_HEADER_SIZE, sizeof s);
            EXPECT_EQ(s.head.depth, r.depth);
            EXPECT_EQ(s.head.layer, 140u);
            // Everything else as the legacy draw makes it.
            DrawIconGlyph(nullptr, 15, 100, 200, r.depth, 140, 0xC0FFFFFFu, 1, t, 1, 0, 0);
            EXPECT_EQ(forwarded, TakeBytes());
        }
    }
    // An icon outside the sheet is measured, never drawn.
    EXPECT_EQ(GAME_CETCObjectBase::DrawIconGlyphAt(-1, 0, 0, 0, 140, 0xFFFFFFFFu, nullptr), 36);
    EXPECT_TRUE(TakeBytes().empty());
}

} // namespace
