/*
 * Checks the 2D drawing functions by letting them push into the shared render command buffer and
 * reading the sprite batch back: its shader number, binding types and extra coordinates. The
 * fixture sizes the buffer for each test, and its reader empties it, so every submission is
 * followed by one read before the next. The functions that only choose a shader are checked
 * without a buffer. The last tests cover the refusal of a rectangle without a layer, the single
 * voice chat manager and the defaults of the player card's font record.
 */
#include "TZSrc/Text/DrawParam2D.h"
#include "TZSrc/Text/GAME_CVoiceChatManager.h"
#include "TZSrc/Online/PlayerCardData.h"
#include "QXLib/Render/RenderCommandBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class SubmitterTest : public ::testing::Test {
protected:
    void SetUp() override { RenderCommandBuffer::GetInstance()->Init(0x20000); }
    void TearDown() override { RenderCommandBuffer::GetInstance()->Init(0); }
    // Shader and binding types of the last batch pushed.
    RC_SpriteBatchHead Last(std::vector<uint16_t>* types = nullptr)
    {
        // Walks to the newest command and copies its record from byte 8 on. The bindings follow
        // the head directly, so number i starts at 8 + sizeof h + i * sizeof entry. With nothing
        // pending, the test is marked failed and a zeroed head comes back.
        RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
        RC_SpriteBatchHead h{};
        const uint8_t* last = nullptr;
        while (b->HasMore()) {
            uint32_t off;
            b->Next(&off);
            last = b->GetCommand(off);
        }
        EXPECT_NE(last, nullptr);
        if (!last)
            return h;
        std::memcpy(&h, last + 8, sizeof h);
        if (types)
            for (uint32_t i = 0; i < h.bindingCount; ++i) {
                RC_BatchBinding entry;
                std::memcpy(&entry, last + 8 + sizeof h + sizeof entry * i, sizeof entry);
                types->push_back(static_cast<uint16_t>(entry.type));
            }
        // Nothing may be read through last after this; h and the types are copies. The next call
        // then sees only newer commands.
        b->Reset();
        return h;
    }
    // Texture handles are passed by address, and a null pointer leaves the texture out.
    int32_t tex = 3, pal = 4, over = 5;
};

// A row holds the overlay count, the first two overlay kinds, the flags and the expected shader.
// Count and kinds both matter: kinds 2 and 5 give 41 for two overlays but 42 for three.
TEST(CompositeShader, ChosenByOverlaysAndKinds)
{
    struct Case {
        int32_t n;
        uint32_t k1, k2, flags;
        int32_t shader;
    } cases[] = {
        {0, 0, 0, 0, 5}, {0, 0, 0, 0x10000000u, 67}, {1, 2, 0, 0, 33}, {1, 5, 0, 0, 36}, {1, 4, 0, 0, 68},
        {1, 7, 0, 0, 30}, {2, 2, 2, 0, 34}, {2, 2, 5, 0, 41}, {2, 2, 15, 0, 43}, {2, 2, 1, 0, 39},
        {2, 5, 0, 0, 37}, {2, 0, 0, 0, 31}, {3, 2, 2, 0, 35}, {3, 2, 5, 0, 42}, {3, 2, 0, 0, 40},
        {3, 5, 0, 0, 38}, {3, 1, 0, 0, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeShaderFor(c.n, c.k1, c.k2, c.flags), c.shader) << c.n << " " << c.k1 << " " << c.k2;
    EXPECT_EQ(GradationMaskShader(false, false), 52);
    EXPECT_EQ(GradationMaskShader(true, true), 55);
    EXPECT_EQ(GradationFlashShader(true), 57);
    EXPECT_EQ(GradationFlashShader(false), 56);
}

TEST_F(SubmitterTest, CompositeWithFiveOverlaysActsAsThree)
{
    SpriteDrawRecord r;
    r.texture = &tex;
    r.texture2 = &pal;
    ImageLayerRecord o[5];
    for (int k = 0; k < 5; ++k) {
        o[k].texture = &over;
        o[k].blendKind = 2;
        for (int i = 0; i < 8; ++i)
            o[k].uv[i] = float(10 * k + i);   // overlay k, corner i / 2
    }
    // Five overlays are cut to three, hence shader 35 as in the row {3, 2, 2} above, and five
    // bindings: texture, texture2 and three overlays.
    ASSERT_EQ(SubmitCompositeSprite(r, o, 5), 1);
    std::vector<uint16_t> types;
    const RC_SpriteBatchHead h = Last(&types);
    EXPECT_EQ(h.shader, 35);
    EXPECT_EQ(types, (std::vector<uint16_t>{1, 0x30C, 15, 16, 17}));
    // The request holds three more coordinate pairs per corner, corner by corner: overlay
    // k's point for corner i is pair k of corner i.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) {
            // For corner 3 of overlay 2 the index is 6 * 3 + 2 * 2 = 22 and the value 10 * 2 + 2 *
            // 3 = 26.
            EXPECT_FLOAT_EQ(h.further[6 * i + 2 * k], float(10 * k + 2 * i)) << "corner " << i << " overlay " << k;
            EXPECT_FLOAT_EQ(h.further[6 * i + 2 * k + 1], float(10 * k + 2 * i + 1)) << "corner " << i << " overlay " << k;
        }
    r.texture2 = nullptr;
    ASSERT_EQ(SubmitCompositeSprite(r, o, 1), 1);
    // Last appends to the vector, so the earlier types must go first.
    types.clear();
    EXPECT_EQ(Last(&types).shader, 33);
    EXPECT_EQ(types.size(), 2u);
}

TEST_F(SubmitterTest, MaskAlphaAndDistortion)
{
    SpriteDrawRecord r;
    r.texture = &tex;
    ImageLayerRecord mask;
    mask.blendKind = 5;
    SubmitSprite2D(r, mask);
    EXPECT_EQ(Last().shader, 45);
    mask.blendKind = 2;
    SubmitSprite2D(r, mask);
    EXPECT_EQ(Last().shader, 44);
    // Alpha 51 of 255 arrives as 0.2.
    SubmitSpriteWithAlpha(r, &over, 0, 51);
    RC_SpriteBatchHead h = Last();
    EXPECT_EQ(h.shader, 46);
    EXPECT_FLOAT_EQ(h.extra[0], 0.2f);
    std::vector<uint16_t> types;
    // The angle is in tenths of a degree, so 900 is a quarter turn.
    SubmitDistortionSprite(r, &over, 0, 1.5f, 2.5f, 900);
    h = Last(&types);
    EXPECT_EQ(h.shader, 20);
    EXPECT_EQ(types, (std::vector<uint16_t>{10, 1}));
    EXPECT_FLOAT_EQ(h.extra[2], 0.0f);   // cos 90 degrees
    EXPECT_NEAR(h.extra[3], 1.0f, 0.002f);   // the table's sine, in thousandths
    SubmitGradationMask(r, &over, 0, true, false);
    EXPECT_EQ(Last().shader, 53);
}

TEST(DrawParam2D, UnsetLayerIsRefused)
{
    // This test does not use the fixture, so it sizes and releases the buffer itself.
    RenderCommandBuffer::GetInstance()->Init(0x1000);
    DrawParam2D p;
    EXPECT_EQ(p.layer, 0xFFFFFFFFu);
    EXPECT_EQ(p.colour, 0xFFFFFFFFu);
    EXPECT_EQ(p.blend, 1u);
    EXPECT_EQ(DrawRect(p), 0);
    // The layer is the only default that blocks drawing; once it is set, the same record is
    // accepted.
    p.layer = 3;
    EXPECT_EQ(DrawRect(p), 1);
    RenderCommandBuffer::GetInstance()->Init(0);
}

TEST(VoiceChat, OneNullManager)
{
    GAME_CVoiceChatManager* m = GAME_CVoiceChatManager::GetInstance();
    EXPECT_EQ(m, GAME_CVoiceChatManager::GetInstance());
    EXPECT_EQ(m->Update(), 0);
    EXPECT_FALSE(m->IsTalking(0));
    EXPECT_FALSE(m->IsMuted(0));
}

TEST(PlayerCardFont, OneParameterRecordWithTheDefaults)
{
    // All callers share this record, so the defaults below hold only while nothing in the process
    // has written to it.
    FontDrawRequest& p = PlayerCardData::GetFontParameter();
    EXPECT_EQ(&p, &PlayerCardData::GetFontParameter());
    EXPECT_EQ(p.fontHandle, -1);
    EXPECT_EQ(p.color, 0xFFFFFFFFu);
    EXPECT_EQ(p.scale, 1.0f);
    EXPECT_EQ(p.blendMode, 1);
    EXPECT_EQ(p.revealLimit, -1);
    EXPECT_EQ(p.shader, -1);
    EXPECT_EQ(p.laidOut, 0);
}

} // namespace
