/*
 * Checks the render command buffer and the draw functions that write into it. A draw call packs
 * its arguments into one or more commands in the shared buffer, and Drain reads them back as id,
 * size and raw parameter bytes for the tests to compare at fixed offsets. The expected offsets and
 * sizes therefore pin the record layout, and a change to a record's fields must be matched here.
 * The fixture sets up the shared buffer before each draw test and clears it and the texture lists
 * afterwards.
 */
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A pushed command read back: id, size and the parameter bytes.
struct Cmd {
    uint32_t id = 0;
    // Counts the whole command, including the 8 bytes of id and size, so params holds size - 8
    // bytes.
    uint32_t size = 0;
    std::vector<uint8_t> params;
    template <class T>
    T As() const
    {
        T t{};
        EXPECT_GE(params.size(), sizeof t);
        std::memcpy(&t, params.data(), sizeof t);
        return t;
    }
    // Offsets start at the first parameter byte, which is byte 8 of the command. The copy through
    // memcpy avoids reading a word from a byte array through a cast pointer.
    uint32_t Word(size_t offset) const
    {
        uint32_t w;
        std::memcpy(&w, params.data() + offset, 4);
        return w;
    }
    float Float(size_t offset) const
    {
        float f;
        std::memcpy(&f, params.data() + offset, 4);
        return f;
    }
};

// Empties the shared buffer and returns its commands in push order. The parameters are copied out
// before Reset, so the result stays valid when later draw calls write over the same bytes.
std::vector<Cmd> Drain()
{
    RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
    std::vector<Cmd> out;
    while (b->HasMore()) {
        uint32_t off = 0;
        b->Next(&off);
        const uint8_t* p = b->GetCommand(off);
        EXPECT_NE(p, nullptr);
        if (!p)
            break;
        Cmd c;
        std::memcpy(&c.id, p, 4);
        std::memcpy(&c.size, p + 4, 4);
        c.params.assign(p + 8, p + c.size);
        out.push_back(c);
    }
    b->Reset();
    return out;
}

class DrawApiTest : public ::testing::Test {
protected:
    void SetUp() override { RenderCommandBuffer::GetInstance()->Init(0x80000); }
    void TearDown() override
    {
        // The buffer and the texture list manager are singletons, so whatever is left in them
        // would reach the next test.
        RenderCommandBuffer::GetInstance()->Init(0);
        TextureListManager::GetInstance()->Clear();
    }
};

TEST(RenderCommandBuffer, PushEndingExactlyAtCapacitySucceedsOneByteMoreFails)
{
    RenderCommandBuffer b;
    b.Init(64);
    uint8_t params[48] = {1, 2, 3};
    // The 8-byte header counts towards the capacity: 8 + 48 = 56.
    EXPECT_EQ(b.Push(4100, params, 48), 1);   // 56 bytes used
    EXPECT_EQ(b.Push(4097, params, 1), 0);    // 56 + 9 > 64
    EXPECT_EQ(b.GetWriteOffset(), 56u);
    EXPECT_EQ(b.Push(4097, params, 0), 1);    // exactly 64
    // The buffer is now full, so even a command with no parameters is refused for want of 8 header
    // bytes.
    EXPECT_EQ(b.Push(4097, nullptr, 0), 0);
    EXPECT_EQ(b.GetCommand(64), nullptr);
    // Starts at a value that is no valid offset here, so the 0 expected below must have been
    // written by Next.
    uint32_t off = 99;
    ASSERT_TRUE(b.HasMore());
    b.Next(&off);
    EXPECT_EQ(off, 0u);
    const uint8_t* c = b.GetCommand(0);
    ASSERT_NE(c, nullptr);
    uint32_t head[2];
    std::memcpy(head, c, 8);
    EXPECT_EQ(head[0], 4100u);
    EXPECT_EQ(head[1], 56u);
    EXPECT_EQ(c[8], 1);
    b.Next(&off);
    EXPECT_EQ(off, 56u);
    EXPECT_FALSE(b.HasMore());
    // Reset rewinds the write offset but keeps the storage, so pushing works again without another
    // Init.
    b.Reset();
    EXPECT_EQ(b.GetWriteOffset(), 0u);
    EXPECT_EQ(b.Push(1, nullptr, 0), 1);
}

TEST(RenderCommandBuffer, AnUninitialisedBufferRefusesEverything)
{
    RenderCommandBuffer b;
    EXPECT_EQ(b.Push(4097, nullptr, 0), 0);
    EXPECT_FALSE(b.HasMore());
    EXPECT_EQ(b.GetCommand(0), nullptr);
}

TEST_F(DrawApiTest, RectRequestsAndTheirFlags)
{
    RC_Rect r{};
    // A layer of all ones is refused, and the empty drain shows that nothing was queued before the
    // refusal.
    r.layer = 0xFFFFFFFFu;
    EXPECT_EQ(DrawRect(r), 0);
    EXPECT_TRUE(Drain().empty());

    EXPECT_EQ(DrawRectAt(10, 20, 30, 40, 0.5f, 0x80FF0000u, 1, 7, 1, 1), 1);
    EXPECT_EQ(DrawRectAt(1, 2, 3, 4, 0, 0xFF00FF00u, 0, 8, 0, 0), 1);
    std::vector<Cmd> cmds = Drain();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].id, 4104u);
    // 8 header bytes plus 72 parameter bytes; the last word, at offset 68, holds the flags.
    EXPECT_EQ(cmds[0].size, 80u);
    EXPECT_EQ(cmds[0].Word(0), 7u);
    EXPECT_EQ(cmds[0].Word(4), 0u);
    EXPECT_EQ(cmds[0].Float(8), 10.0f);
    EXPECT_EQ(cmds[0].Float(12), 20.0f);
    EXPECT_EQ(cmds[0].Float(16), 30.0f);
    EXPECT_EQ(cmds[0].Float(20), 40.0f);
    EXPECT_EQ(cmds[0].Float(40), 0.5f);
    EXPECT_EQ(cmds[0].Word(44), 0x80FF0000u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cmds[0].Word(48 + 4 * i), 0xFFFFFFFFu);
    EXPECT_EQ(cmds[0].Word(64), 1u);
    // The first call's nonzero switches combine into this flag word, while the second call, with
    // zeros for them, leaves it at 0.
    EXPECT_EQ(cmds[0].Word(68), 0x10Du);
    EXPECT_EQ(cmds[1].Word(68), 0u);
}

TEST_F(DrawApiTest, LayerCommandsCarryThirtyTwoBytes)
{
    EXPECT_EQ(ClearScreen(294, 1.5f, 0xFF102030u, 0x1000000u), 1);
    EXPECT_EQ(ClearDepth(3, 0.0f, 0), 1);
    EXPECT_EQ(CopyScreenToTexture(4, 2.0f, 6, 0x2000000u), 1);
    EXPECT_EQ(RenderLayerToTexture(9, 0.25f, 12), 1);
    std::vector<Cmd> c = Drain();
    // Four calls give five commands because RenderLayerToTexture pushes two, 4121 and 4122.
    ASSERT_EQ(c.size(), 5u);
    const uint32_t ids[] = {4118, 4119, 4115, 4121, 4122};
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].id, ids[i]);
        EXPECT_EQ(c[i].size, 40u);
    }
    EXPECT_EQ(c[0].Word(0), 294u);
    EXPECT_EQ(c[0].Float(4), 1.5f);
    // The flags come before the colour in the record, although ClearScreen takes the colour first.
    EXPECT_EQ(c[0].Word(8), 0x1000000u);
    EXPECT_EQ(c[0].Word(12), 0xFF102030u);
    EXPECT_EQ(c[2].Word(12), 6u);
    // RenderLayerToTexture takes no flags from its caller; its two commands carry different fixed
    // values here.
    EXPECT_EQ(c[3].Word(8), 0x1000000u);
    EXPECT_EQ(c[3].Word(12), 12u);
    EXPECT_EQ(c[4].Word(8), 0x2000000u);
}

TEST_F(DrawApiTest, RenderLayerToTextureTriesBothPushes)
{
    // The first command takes 40 of the 48 bytes and the second does not fit in the remaining 8.
    // The call returns 0 yet its first command stays queued, so a 0 from this function does not
    // mean that nothing was recorded.
    RenderCommandBuffer::GetInstance()->Init(40 + 8);   // room for one only
    EXPECT_EQ(RenderLayerToTexture(1, 0, 0), 0);
    std::vector<Cmd> c = Drain();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].id, 4121u);
}

TEST_F(DrawApiTest, ModelRequestsRefuseTooManyOverridesAndFillDefaults)
{
    DrawModelRequest q;
    int32_t model = 3, instance = 4;
    q.model = &model;
    q.instance = &instance;
    uint32_t overrides[11] = {};
    q.overrides = overrides;
    // One more than the largest accepted number of overrides would prove little if the array were
    // short, so it really has 11 entries.
    q.overrideCount = 11;
    EXPECT_EQ(DrawModel(q), 0);
    q.overrideCount = 2;
    overrides[1] = 0xAABBCCDDu;
    RC_ModelPart part{};
    part.kind = 6;
    q.parts = &part;
    q.partCount = 1;
    q.layer = 12;
    q.layer2 = 13;
    q.frame = 5;
    EXPECT_EQ(DrawModel(q), 1);
    // The parameters may take at most 0x20000 bytes. 1558 parts need 196 + 1558 * 84 = 131068 and
    // fit, while the 1559 used here need 131152. Only one part exists behind the pointer, so the
    // size check has to come before any part is read.
    q.partCount = (0x20000 - 196) / 84 + 1;
    EXPECT_EQ(DrawModel(q), 0);
    std::vector<Cmd> c = Drain();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].id, 4099u);
    EXPECT_EQ(c[0].size, 8u + 196 + 84);
    const RC_ModelHead h = c[0].As<RC_ModelHead>();
    EXPECT_EQ(h.model, 3u);
    EXPECT_EQ(h.instance, 4u);
    EXPECT_EQ(h.layer, 12u);
    EXPECT_EQ(h.layer2, 13u);
    // The request set no shader, which is recorded as -1, as are the unused texture overrides
    // below.
    EXPECT_EQ(h.shader, -1);
    EXPECT_EQ(h.frame, 5u);
    EXPECT_EQ(h.extraColourCount, 2u);
    EXPECT_EQ(h.extraColours[1], 0xAABBCCDDu);
    EXPECT_EQ(h.exScale[3], 1.0f);
    EXPECT_EQ(h.exPosition[0], 0.0f);
    for (int32_t t : h.textureOverrides)
        EXPECT_EQ(t, -1);
    // The parts follow directly after the 196-byte head, so this is the kind of the first part.
    EXPECT_EQ(c[0].Word(196), 6u);
}

TEST_F(DrawApiTest, SpriteListsRefuseEmptyOrOversizedRequests)
{
    std::vector<RC_SpriteListVertex> v(8);
    SpriteListRequest q;
    int32_t tex = 0;
    q.texture = &tex;
    q.vertices = v.data();
    q.vertexCount = 0;
    EXPECT_EQ(DrawSpriteList(q), 0);
    // The top two bits of the count word are not part of the count.
    q.vertexCount = 0xC0000000u;   // top bits only: no entries
    EXPECT_EQ(DrawSpriteList(q), 0);
    // 5458 vertices need 88 + 5458 * 24 = 131080 bytes, just over the 0x20000 limit. The array
    // holds only 8, so the refusal must come before the copy.
    q.vertexCount = (0x20000 - 88) / 24 + 1;
    EXPECT_EQ(DrawSpriteList(q), 0);
    // Eight vertices with the top bit set: the size below uses 8, but the recorded word keeps the
    // bit.
    q.vertexCount = 0x80000008u;
    v[5].x = 42.0f;
    EXPECT_EQ(DrawSpriteList3D(q), 1);
    std::vector<Cmd> c = Drain();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].id, 4109u);
    EXPECT_EQ(c[0].size, 8u + 88 + 24 * 8);
    EXPECT_EQ(c[0].Word(60), 0x80000008u) << "the count word is copied unchanged";
    // Vertex x values begin at parameter byte 68 and lie 24 bytes apart, so vertex 5 is found at
    // 188.
    EXPECT_EQ(c[0].Float(68 + 24 * 5), 42.0f);
    EXPECT_EQ(c[0].Word(8), 0u);
    EXPECT_EQ(c[0].Word(16), 0xFFFFFFFFu) << "no shader: -1";
}

struct HighResList : QX_CTextureList {};
struct HighResFactory : QX_CTextureListFactory {
    QX_CTextureList* Create() override { return new HighResList; }
};

TEST_F(DrawApiTest, HighResolutionListsScaleSpritesByTwoThirds)
{
    TextureListManager* lists = TextureListManager::GetInstance();
    lists->Init(4);
    HighResFactory f;
    int32_t plain = -1, high = -1;
    lists->AddItem(&f, &plain);
    lists->AddItem(&f, &high);
    // Both lists come from the same factory, so this setting is the only difference between them.
    lists->GetTextureList(high)->SetHighResolution(1);

    RC_SpriteListVertex v[4] = {};
    SpriteListRequest q;
    q.vertices = v;
    q.vertexCount = 4;
    q.scaleX = 3.0f;
    q.scaleY = 1.5f;
    q.texture = &plain;
    DrawSpriteList(q);
    q.texture = &high;
    DrawSpriteList(q);
    const float uv0[2] = {0, 0}, uv1[2] = {1, 1}, scale[2] = {3, 6}, anchor[2] = {0, 0};
    DrawImageRectSprite(&high, 0, nullptr, 0, nullptr, 0, 0, uv0, uv1, scale, anchor, 0, 0, 0, 0, 0, 0, 1);
    std::vector<Cmd> c = Drain();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].Float(32), 3.0f);
    EXPECT_EQ(c[0].Float(36), 1.5f);
    // The comparison is exact, so the factor must be this very constant; 2.0f / 3.0f is a
    // different float.
    EXPECT_EQ(c[1].Float(32), 3.0f * 0.666667f);
    EXPECT_EQ(c[1].Float(36), 1.5f * 0.666667f);
    EXPECT_EQ(c[2].id, 4105u);
    EXPECT_EQ(c[2].size, 96u);
    // Image rectangles get the same scaling as sprite lists, from (3, 6) to about (2, 4).
    EXPECT_EQ(c[2].Float(48), 3.0f * 0.666667f);
    EXPECT_EQ(c[2].Float(52), 6.0f * 0.666667f);
}

TEST_F(DrawApiTest, ScreenSpritesFillDefaultsAndCornerColours)
{
    int32_t tex = 5, pal = 6, shader = 7;
    const float corners[8] = {0, 0, 0, 10, 10, 10, 10, 0};
    const float uv[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    const uint32_t colours[3] = {1, 2, 3};
    // No palette is given here, so the index 9 passed with it must be dropped and recorded as 0.
    // The 0 before the colour array makes the single colour fill the corners; the second call
    // passes 1 there and takes the array instead.
    DrawScreenSprite(&tex, 2, nullptr, 9, nullptr, 0.5f, 0xFF0000FFu, 0x10u, 3, 0x1u, 20, corners, uv, nullptr,
                     nullptr, nullptr, 0, colours, 0x10203);
    DrawScreenSprite(&tex, 2, &pal, 9, &shader, 0.5f, 0xFF0000FFu, 0, 0, 0, 20, corners, uv, nullptr, nullptr,
                     nullptr, 1, colours, 0);
    std::vector<Cmd> c = Drain();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].id, 4110u);
    EXPECT_EQ(c[0].size, 180u);
    const RC_ScreenSprite a = c[0].As<RC_ScreenSprite>();
    EXPECT_EQ(a.head.texture, 5u);
    EXPECT_EQ(a.head.texture2, 0u);
    EXPECT_EQ(a.head.index2, 0u);
    EXPECT_EQ(a.head.shader, -1);
    EXPECT_EQ(a.head.layer, 20u);
    EXPECT_EQ(a.colours[0], 0xFF0000FFu);
    EXPECT_EQ(a.colours[2], 0xFF0000FFu);
    EXPECT_EQ(a.extra[0], 0.0f);
    // The nine extra values default to a 0 at the start and a 1 at the end when no pointer is
    // given.
    EXPECT_EQ(a.extra[8], 1.0f);
    EXPECT_EQ(a.stencil, 0x10203u);
    const RC_ScreenSprite b = c[1].As<RC_ScreenSprite>();
    EXPECT_EQ(b.head.texture2, 6u);
    EXPECT_EQ(b.head.index2, 9u);
    EXPECT_EQ(b.head.shader, 7);
    EXPECT_EQ(b.colours[1], 2u);
}

TEST_F(DrawApiTest, BatchAndNodeModelRecordsCarryTheirBindings)
{
    const int32_t textures[2] = {3, 4};
    const uint32_t indices[2] = {1, 2}, types[2] = {1, 12}, colours[2] = {0xFF00FF00u, 0x11223344u};
    SpriteBatchRequest q;
    q.bindingCount = 2;
    q.bindingTextures = textures;
    q.bindingIndices = indices;
    q.bindingTypes = types;
    q.bindingColours = colours;
    q.layer = 5;
    q.stencil = 0x10200;
    EXPECT_EQ(DrawSpriteBatch(q), 1);
    // The limit here is 0x1FFFF, one byte below that of models and sprite lists. 4086 bindings
    // need 324 + 4086 * 32 = 131076 bytes and are refused; the arrays hold just two.
    q.bindingCount = (0x1FFFF - 324) / 32 + 1;
    EXPECT_EQ(DrawSpriteBatch(q), 0);

    int32_t va = 1, ia = 2, sh = 3;
    const int32_t nt[1] = {8};
    const uint16_t ni[1] = {2}, ny[1] = {0x0201};
    EXPECT_EQ(DrawNodeModel(&va, &ia, &sh, 1.0f, 1, 0x100000, 2, 1, nt, ni, ny, 4, 1), 1);
    std::vector<Cmd> c = Drain();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].size, 8u + 324 + 64);
    const RC_SpriteBatchHead h = c[0].As<RC_SpriteBatchHead>();
    EXPECT_EQ(h.world[0], 1.0f);
    EXPECT_EQ(h.world[15], 1.0f);
    EXPECT_EQ(h.bindingCount, 2u);
    EXPECT_EQ(h.stencil, 0x10200u);
    // The second 32-byte binding starts at 324 + 32, with its type at 8, colour at 12 and UV scale
    // at 24 within it.
    EXPECT_EQ(c[0].Word(324 + 32 + 8), 12u);
    EXPECT_EQ(c[0].Word(324 + 32 + 12), 0x11223344u);
    EXPECT_EQ(c[0].Float(324 + 32 + 24), 1.0f) << "UV scale defaults to 1";

    EXPECT_EQ(c[1].id, 4100u);
    EXPECT_EQ(c[1].size, 8u + 168 + 16);
    const RC_NodeModelHead n = c[1].As<RC_NodeModelHead>();
    EXPECT_EQ(n.space, 2u);
    EXPECT_EQ(n.extra[8], 1.0f);
    EXPECT_EQ(n.world[5], 1.0f);
    EXPECT_EQ(c[1].Word(168), 8u);
    // Index and type share a word: 2 in the low half and 0x0201 in the high half.
    EXPECT_EQ(c[1].Word(172), 0x02010002u);
    EXPECT_EQ(c[1].Word(176), 0xFFFFFFFFu);
}

TEST(MatrixHelpers, MirrorsNegateOneDiagonalEntry)
{
    // Left unset on purpose of the check: each helper must write all 16 entries. The diagonal lies
    // at indices 0, 5, 10 and 15, hence the test on multiples of 5.
    float m[16];
    MatrixMirrorY(m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], i == 5 ? -1.0f : (i % 5 == 0 ? 1.0f : 0.0f));
    MatrixMirrorZ(m);
    EXPECT_EQ(m[10], -1.0f);
    // Entry 5 is back to 1 because the second helper builds a fresh matrix and does not multiply
    // into the old one.
    EXPECT_EQ(m[5], 1.0f);
}

} // namespace
