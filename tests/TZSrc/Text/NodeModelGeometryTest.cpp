// The geometry builders and the text-effect drawing on the recording device: what they
// write into the per-frame buffers and the node-model commands they push.
#include "QXLib/Render/RenderTestSupport.h"

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFont_Tool.h"
#include "TZSrc/Text/GAME_CTextEffect.h"
#include "TZSrc/Scene/SceneObjectRequests.h"
#include "TZSrc/System/GAME_InstallServices.h"
#include "TZSrc/Text/NodeModelGeometry.h"

#include <cmath>
#include <cstring>

namespace {

using namespace rendertest;

// A copy of one node-model command and its bindings, which stays valid after the command buffer is
// reset.
struct Pushed {
    RC_NodeModelHead head{};
    std::vector<RC_NodeBinding> bindings;
};

// Holds the vertex fields the tests look at, not the buffer's layout. The five floats must stay
// together and in this order, because Sprites fills them with a single 20-byte copy.
struct SpriteV {
    float x, y, z, u, v;
    uint32_t colour;
};

// Runs the renderer on the recording backend and reads back what the drawing code pushed: commands
// from the command buffer, vertices and indices from the allocations those commands name.
class GeometryTest : public RendererFixture {
protected:
    // A failed start is fatal, so the test body does not run without a renderer.
    void SetUp() override { ASSERT_TRUE(Start(gpu::Backend::Recording)); }

    // Returns the pending node-model commands in the order they were pushed and empties the
    // buffer. A second call therefore shows only what came after the first, and an empty result
    // proves that nothing was drawn in between.
    std::vector<Pushed> Commands()
    {
        std::vector<Pushed> out;
        RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
        while (b->HasMore()) {
            uint32_t off = 0;
            b->Next(&off);
            const uint8_t* c = b->GetCommand(off);
            uint32_t id;
            // A command starts with its id, and its head begins at byte 8. Other kinds of command
            // are skipped.
            std::memcpy(&id, c, 4);
            if (id != QX_RC_NODE_MODEL)
                continue;
            Pushed p;
            std::memcpy(&p.head, c + 8, sizeof p.head);
            p.bindings.resize(p.head.bindingCount);
            // An empty vector may have a null data pointer, which must not be handed to memcpy.
            if (!p.bindings.empty())
                std::memcpy(p.bindings.data(), c + 8 + sizeof p.head, p.bindings.size() * sizeof(RC_NodeBinding));
            out.push_back(p);
        }
        b->Reset();
        return out;
    }
    // Decodes an allocation of 48-byte sprite vertices. It must not be used on the basic 3D
    // vertices, which are 80 bytes apart.
    std::vector<SpriteV> Sprites(uint32_t alloc)
    {
        std::vector<SpriteV> out;
        VertexBufferManager* vbm = VertexBufferManager::GetInstance();
        const auto* v = static_cast<const uint8_t*>(vbm->GetAllocationData(int32_t(alloc)));
        // The pointer is tested before the count is asked for, so a missing allocation gives an
        // empty vector.
        for (int32_t i = 0; v && i < vbm->GetAllocationCount(int32_t(alloc)); ++i) {
            SpriteV s;
            std::memcpy(&s, v + 48 * i, 20);
            // The colour lies apart from the other fields, at byte 44. For vertex 3 that is 48 * 3
            // + 44 = 188.
            std::memcpy(&s.colour, v + 48 * i + 44, 4);
            out.push_back(s);
        }
        return out;
    }
    std::vector<uint16_t> Indices(uint32_t alloc)
    {
        VertexBufferManager* vbm = VertexBufferManager::GetInstance();
        const auto* i = static_cast<const uint16_t*>(vbm->GetAllocationData(int32_t(alloc)));
        return i ? std::vector<uint16_t>(i, i + vbm->GetAllocationCount(int32_t(alloc))) : std::vector<uint16_t>{};
    }
    // Tells which vertex buffer an allocation came from, and so which vertex format the drawing
    // code chose. A missing allocation gives -2, which matches no slot number from zero up.
    int32_t BufferOf(uint32_t alloc)
    {
        const VertexBufferManager::Allocation* a = VertexBufferManager::GetInstance()->GetAllocation(int32_t(alloc));
        return a ? a->buffer : -2;
    }

    // The draw parameters take the addresses of these, and the commands are expected to carry the
    // values 6 and 5.
    int32_t texture = 6, shader = 5;
};

TEST_F(GeometryTest, QuadModelIsFourBasic3DVerticesAsAStrip)
{
    // The corners run top left, top right, bottom left, bottom right. In that zigzag order the
    // strip 0, 1, 2, 3 covers the quad with the triangles 0 1 2 and 1 2 3.
    const float corners[12] = {0, 0, 1, 10, 0, 1, 0, 20, 1, 10, 20, 1};
    const float uv[8] = {0, 0, 0.5f, 0, 0, 0.25f, 0.5f, 0.25f};
    NodeModelDrawParams p;
    p.shader = &shader;
    p.texture = &texture;
    p.layer = 7;
    ASSERT_EQ(DrawQuadModel(corners, uv, 0xFF102030u, p), 1);
    const auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    const RC_NodeModelHead& h = cmds[0].head;
    EXPECT_EQ(h.primitive, uint32_t(QX_PRIM_TRIANGLE_STRIP));
    EXPECT_EQ(h.shader, 5u);
    EXPECT_EQ(h.layer, 7u);
    ASSERT_EQ(cmds[0].bindings.size(), 1u);
    EXPECT_EQ(cmds[0].bindings[0].texture, 6u);
    EXPECT_EQ(BufferOf(h.vertexAlloc), renderer->GetVertexBufferSlot(QXDX_CRenderer::kVBBasic3DDynamic));
    EXPECT_EQ(BufferOf(h.indexAlloc), renderer->GetVertexBufferSlot(QXDX_CRenderer::kVBStripDynamic));
    EXPECT_EQ(Indices(h.indexAlloc), (std::vector<uint16_t>{0, 1, 2, 3}));
    // Read by hand because these vertices are 80 bytes long, with the position at byte 0, the
    // texture coordinates at 36 and the colour at 52.
    const auto* v = static_cast<const uint8_t*>(VertexBufferManager::GetInstance()->GetAllocationData(int32_t(h.vertexAlloc)));
    ASSERT_NE(v, nullptr);
    for (int k = 0; k < 4; ++k) {
        float pos[3], tex[2];
        uint32_t colour;
        std::memcpy(pos, v + 80 * k, 12);
        std::memcpy(tex, v + 80 * k + 36, 8);
        std::memcpy(&colour, v + 80 * k + 52, 4);
        EXPECT_FLOAT_EQ(pos[0], corners[3 * k]);
        EXPECT_FLOAT_EQ(pos[1], corners[3 * k + 1]);
        EXPECT_FLOAT_EQ(tex[1], uv[2 * k + 1]);
        EXPECT_EQ(colour, 0xFF102030u);
    }
}

TEST_F(GeometryTest, StripSegmentsAreJoinedByRepeatedIndices)
{
    const float pts[8] = {0, 0, 0, 72, 128, 0, 128, 72};   // two columns: top and bottom points
    StripSegment s[2];
    s[0].columns = s[1].columns = 2;
    s[0].points = s[1].points = pts;
    // Only the second segment is moved, by an offset before the rotation and a translation after
    // it, so a mix-up of the two would show in its vertices.
    s[1].offset[0] = -64;
    s[1].rotation[2] = 3.14159265f / 2;   // a quarter roll
    s[1].translation[0] = 500;
    NodeModelDrawParams p;
    p.shader = &shader;
    ASSERT_EQ(DrawStripModel(s, 2, 0xFFFFFFFFu, p), 1);
    const auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    const RC_NodeModelHead& h = cmds[0].head;
    EXPECT_EQ(h.drawFlags & 0x62000000u, 0x62000000u);
    EXPECT_EQ(h.primitive, uint32_t(QX_PRIM_TRIANGLE_STRIP));
    // Vertices 3 and 4 are repeated to join the segments: triangles such as 2 3 3 and 3 4 4 have
    // no area and draw nothing. Two extra indices put the second segment at position 6, an even
    // one, so its triangles keep the same winding as the first's.
    EXPECT_EQ(Indices(h.indexAlloc), (std::vector<uint16_t>{0, 1, 2, 3, 3, 4, 4, 5, 6, 7}));
    EXPECT_EQ(BufferOf(h.vertexAlloc), renderer->GetVertexBufferSlot(QXDX_CRenderer::kVBSprite));
    const auto v = Sprites(h.vertexAlloc);
    ASSERT_EQ(v.size(), 8u);
    // Texture coordinates come from the point's place on a 1280 by 720 picture, so (128, 72) gives
    // 0.1 and 0.1.
    EXPECT_FLOAT_EQ(v[3].u, 128.0f / 1280.0f);
    EXPECT_FLOAT_EQ(v[3].v, 72.0f / 720.0f);
    EXPECT_FLOAT_EQ(v[3].x, 128.0f);
    // Second segment: (128, 72) - 64 on x = (64, 72), rolled a quarter turn, moved by 500.
    const float c = std::cos(3.14159265f / 2), sn = std::sin(3.14159265f / 2);
    // With a cosine of nearly 0 and a sine of 1, x is -72 + 500 = 428 and y is 64.
    EXPECT_NEAR(v[7].x, 64 * c - 72 * sn + 500, 1e-3);
    EXPECT_NEAR(v[7].y, 64 * sn + 72 * c, 1e-3);
    // Still 0.1, because the coordinate is taken from the point before the offset, rotation and
    // translation.
    EXPECT_FLOAT_EQ(v[7].u, 128.0f / 1280.0f);

    // A segment left at its defaults and a null segment list are both refused with 0.
    StripSegment empty;
    EXPECT_EQ(DrawStripModel(&empty, 1, 0, p), 0);
    EXPECT_EQ(DrawStripModel(nullptr, 1, 0, p), 0);
}

TEST_F(GeometryTest, RibbonInterpolatesBetweenItsEdges)
{
    const float a[2][3] = {{0, 0, 0}, {100, 0, 0}}, b[2][3] = {{0, 50, 0}, {100, 70, 0}};
    const float ua[2][2] = {{0, 0}, {1, 0}}, ub[2][2] = {{0, 1}, {1, 1}};
    NodeModelDrawParams p;
    p.shader = &shader;
    // Two steps make three columns of two vertices, first the point on edge a, then the one on
    // edge b, six in all.
    ASSERT_EQ(DrawRibbon(2, a, b, ua, ub, 0x80FFFFFFu, p), 1);
    const auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(Indices(cmds[0].head.indexAlloc), (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
    const auto v = Sprites(cmds[0].head.vertexAlloc);
    ASSERT_EQ(v.size(), 6u);
    // Vertices 2 and 3 are the middle column, halfway along each edge: x is 50 on edge a, and y on
    // edge b is 50 + (70 - 50) / 2 = 60.
    EXPECT_FLOAT_EQ(v[2].x, 50.0f);
    EXPECT_FLOAT_EQ(v[3].y, 60.0f);
    EXPECT_FLOAT_EQ(v[3].u, 0.5f);
    EXPECT_FLOAT_EQ(v[5].v, 1.0f);
    EXPECT_EQ(v[4].colour, 0x80FFFFFFu);
    EXPECT_EQ(DrawRibbon(0, a, b, ua, ub, 0, p), 0);
    // More than the sprite buffer holds: refused, nothing pushed.
    EXPECT_EQ(DrawRibbon(5000, a, b, ua, ub, 0, p), 0);
    // The first ribbon was already drained above, so this covers both the call with zero steps and
    // the one that is too long.
    EXPECT_TRUE(Commands().empty());
}

// ---- text effects ------------------------------------------------------------------------

class TextEffectDrawTest : public GeometryTest {
protected:
    void SetUp() override
    {
        // The renderer has to be running before the font and the effect are set up for drawing.
        GeometryTest::SetUp();
        FontManager::GetInstance()->Init(8, 4);
        QX_CFontFactory_Tool f;
        ASSERT_EQ(FontManager::GetInstance()->AddFont(&f, &fontHandle), 1);
        // The cast holds because the font was made by the tool font factory just above. Texture 9
        // is the number the tests later look for in the bindings.
        static_cast<QX_CFont_Tool*>(FontManager::GetInstance()->GetFont(fontHandle))->SetTexture(9, 256, 256);
        id = store->CreateTextEffect();
        ASSERT_GE(id, 0);
        e = store->GetTextEffect(id);
        e->listCount = 1;
        e->fontHandle = fontHandle;
    }
    void TearDown() override
    {
        // The store outlives the test, so the effect is given back here; otherwise its slot would
        // stay taken.
        store->ReleaseTextEffect(id);
        GeometryTest::TearDown();
    }
    // An object with one key at frame 0: a 10 x 20 quad at the origin.
    GAME_CTextEffectObject* Add(int32_t category, int list = 0)
    {
        GAME_CTextEffectObject* o = e->AddObject(list);
        o->category = category;
        const float corners[8] = {0, 0, 10, 0, 0, 20, 10, 20}, uv[8] = {0, 0, 0.1f, 0, 0, 0.2f, 0.1f, 0.2f};
        std::memcpy(o->corners, corners, sizeof corners);
        std::memcpy(o->uv, uv, sizeof uv);
        // Creates the firstKey that the tests then edit.
        o->AddKey(0);
        return o;
    }

    TextEffectStore* store = TextEffectStore::GetInstance();
    int32_t id = -1, fontHandle = -1;
    GAME_CTextEffect* e = nullptr;
};

TEST_F(TextEffectDrawTest, OneCommandPerCategoryWithVisibleObjects)
{
    GAME_CTextEffectObject* a = Add(0);
    Add(0);
    Add(2);
    GAME_CTextEffectObject* late = Add(1);
    // This is the object's only key, so category 1 has nothing to show at the start and gets no
    // command.
    late->firstKey->frame = 50;   // not visible before frame 50
    a->firstKey->colour = 0xFF00FF00u;
    e->Update(0);
    ASSERT_EQ(DrawTextEffect(id, 100, 200, 0, 12, 3.0f, 1), 1);
    const auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 2u) << "categories 0 and 2";
    // The two objects of category 0 share one command, with 2 * 4 = 8 vertices. Their indices form
    // a triangle list, two triangles per quad, and the second quad's are the first's plus 4.
    EXPECT_EQ(Sprites(cmds[0].head.vertexAlloc).size(), 8u);
    EXPECT_EQ(Indices(cmds[0].head.indexAlloc), (std::vector<uint16_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    EXPECT_EQ(Sprites(cmds[1].head.vertexAlloc).size(), 4u);
    for (const Pushed& c : cmds) {
        EXPECT_EQ(c.head.shader, 5u);
        EXPECT_EQ(c.head.space, 2u);
        EXPECT_EQ(c.head.layer, 12u);
        EXPECT_FLOAT_EQ(c.head.depth, 3.0f);
        ASSERT_EQ(c.bindings.size(), 1u);
        EXPECT_EQ(c.bindings[0].texture, 9u) << "the font's texture";
        // The draw position goes into the translation of the world matrix, while the vertices stay
        // relative to the effect.
        EXPECT_FLOAT_EQ(c.head.world[12], 100.0f);
        EXPECT_FLOAT_EQ(c.head.world[13], 200.0f);
    }
    // Object a was added first, so its quad, the only one with this colour, leads the command.
    EXPECT_EQ(Sprites(cmds[0].head.vertexAlloc)[0].colour, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(Sprites(cmds[0].head.vertexAlloc)[3].v, 0.2f);
}

TEST_F(TextEffectDrawTest, ObjectsArePlacedByPivotRotationScaleAndPosition)
{
    GAME_CTextEffectObject* o = Add(0);
    // Points into the key itself, so the writes below change the key that Update works from.
    float* k = o->firstKey->values.v;
    k[0] = 30;   // position
    k[1] = 40;
    k[3] = 5;    // pivot at the quad's centre
    k[4] = 10;
    k[8] = 90;   // roll, degrees
    k[9] = 2;    // scale x
    // The offset belongs to the object, not to a key, and is added on top of the key's position.
    o->offset[0] = 1;
    e->Update(0);
    ASSERT_EQ(DrawTextEffect(id, 0, 0, 0, 1, 0, 1), 1);
    const auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    const auto v = Sprites(cmds[0].head.vertexAlloc);
    ASSERT_EQ(v.size(), 4u);
    // Corner (10, 20): about the pivot (5, 10), turned a quarter (x, y) -> (-y, x) in the
    // row-vector convention, x doubled, then moved to position + pivot + offset.
    const float dx = 10 - 5, dy = 20 - 10;
    const float c = std::cos(90 * 6.2831855f / 360), s = std::sin(90 * 6.2831855f / 360);
    // With dx = 5 and dy = 10 the quarter turn gives rx = -10 and ry = 5, so the corner lands at x
    // = -20 + 30 + 5 + 1 = 16 and y = 5 + 40 + 10 = 55. Scaling before the turn would give 26 and
    // 60 instead, so the test fixes that order too.
    const float rx = dx * c - dy * s, ry = dx * s + dy * c;
    EXPECT_NEAR(v[3].x, rx * 2 + 30 + 5 + 1, 1e-3);
    EXPECT_NEAR(v[3].y, ry + 40 + 10, 1e-3);
}

TEST_F(TextEffectDrawTest, AlignmentAndTheModelPath)
{
    GAME_CTextEffectObject* o = Add(0);
    o->modelFlag = 1;
    e->width = 100;
    e->height = 40;
    e->alignment = 0x0201;   // centred horizontally, bottom vertically
    e->Update(0);
    // The alignment moves the draw position back by half the width and the full height: 500 - 100
    // / 2 = 450 and 300 - 40 = 260.
    ASSERT_EQ(DrawTextEffect(id, 500, 300, 0, 1, 0, 1), 1);
    auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].head.shader, 2u);
    EXPECT_EQ(BufferOf(cmds[0].head.vertexAlloc), renderer->GetVertexBufferSlot(QXDX_CRenderer::kVBBasic3DDynamic));
    // Screen (450, 260) becomes world (450 - 960, -(260 - 540)), y flipped.
    EXPECT_FLOAT_EQ(cmds[0].head.world[12], 450.0f - 960.0f);
    // That makes -510 and 280. The -1 checked next, on the matrix diagonal, turns the vertices' y
    // axis over to match.
    EXPECT_FLOAT_EQ(cmds[0].head.world[13], -(260.0f - 540.0f));
    EXPECT_FLOAT_EQ(cmds[0].head.world[5], -1.0f);

    // There is no second Update: both flags are read when the effect is drawn. Without the model
    // flag the position stays in screen units, and the bilinear flag selects shader 50.
    o->modelFlag = 0;
    o->bilinearFlag = 1;
    ASSERT_EQ(DrawTextEffect(id, 500, 300, 0, 1, 0, 1), 1);
    cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].head.shader, 50u);
    EXPECT_FLOAT_EQ(cmds[0].head.world[12], 450.0f);
    EXPECT_FLOAT_EQ(cmds[0].head.world[13], 260.0f);
}

TEST_F(TextEffectDrawTest, SceneObjectsReachTheEffectOnceTheGamesServicesAreInstalled)
{
    Add(0);
    e->Update(0);
    // The same call is made before and after the services are installed, so only the installation
    // can account for the command.
    DrawEffectAt(id, 100, 200, 0.25f, 0x30100000u, 12);
    EXPECT_TRUE(Commands().empty()) << "nothing is installed yet";
    GAME_InstallServices();
    DrawEffectAt(id, 100, 200, 0.25f, 0x30100000u, 12);
    // Uninstalled before the assertions, because a failed ASSERT leaves the test at once and would
    // keep the services installed for later tests.
    GAME_UninstallServices();
    const auto cmds = Commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].head.layer, 12u);
    EXPECT_FLOAT_EQ(cmds[0].head.depth, 0.25f);
    // Only the bits that were passed in are compared, so the drawing code may set others.
    EXPECT_EQ(cmds[0].head.drawFlags & 0x30100000u, 0x30100000u);
    EXPECT_EQ(cmds[0].head.blend, 1u);
    EXPECT_FLOAT_EQ(cmds[0].head.world[12], 100.0f);
    EXPECT_FLOAT_EQ(cmds[0].head.world[13], 200.0f);
}

TEST_F(TextEffectDrawTest, MissingEffectOrFontDrawsNothing)
{
    Add(0);
    e->Update(0);
    // kEffects is the number of slots and so the first id out of range, while the next call uses
    // an id whose slot holds no effect.
    EXPECT_EQ(DrawTextEffect(TextEffectStore::kEffects, 0, 0, 0, 1, 0, 1), 0);
    EXPECT_EQ(DrawTextEffect(id + 1, 0, 0, 0, 1, 0, 1), 0) << "a free slot";
    // The font table was sized for four fonts, so handle 5 names none and the effect cannot be
    // drawn.
    e->fontHandle = 5;
    EXPECT_EQ(DrawTextEffect(id, 0, 0, 0, 1, 0, 1), 0);
    EXPECT_TRUE(Commands().empty());
}

} // namespace
