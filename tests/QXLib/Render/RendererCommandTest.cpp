// Command execution into render-stream nodes, on the recording device.
#include "RenderTestSupport.h"

#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"

namespace {

using namespace rendertest;

// Shared by the tests below, which read nodes back as bytes. ExecuteQueued leaves the frame open,
// so nodes and their vertex memory can still be inspected after it. Rectangle vertices are 16
// bytes: x, y, z at 0, 4, 8 and the colour at 12. Sprite vertices are 48 bytes: position at 0, u
// and v at 12 and 16, the further coordinates from 20 and the colour at 44.
class CommandTest : public RendererFixture {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
    // `renderer` without checking it.
    void SetUp() override { ASSERT_TRUE(Start(gpu::Backend::Recording)); }

    // The vertex bytes of a node.
    const uint8_t* Vertices(const QX_CRenderStreamNode* n)
    {
        // The node holds a handle and not a pointer; the manager resolves it to the memory the
        // command wrote. Nothing is copied here, so read the result before a later frame reuses
        // that memory.
        return static_cast<const uint8_t*>(VertexBufferManager::GetInstance()->GetAllocationData(n->vertexAlloc));
    }
    std::vector<uint16_t> Indices(const QX_CRenderStreamNode* n)
    {
        // Indices are 16 bits wide. The length comes from the allocation itself, so comparing the
        // whole vector also checks how many indices the command asked for.
        auto* p = static_cast<const uint16_t*>(VertexBufferManager::GetInstance()->GetAllocationData(n->indexAlloc));
        const int32_t c = VertexBufferManager::GetInstance()->GetAllocationCount(n->indexAlloc);
        return std::vector<uint16_t>(p, p + c);
    }
    // `off` counts bytes, not floats. Copying the four bytes out avoids reading a float through a
    // byte pointer, which alignment and aliasing rules would not allow.
    static float F(const uint8_t* p, size_t off)
    {
        float f;
        std::memcpy(&f, p + off, 4);
        return f;
    }
    // The same read as F, for packed colours, where every bit has to match.
    static uint32_t U(const uint8_t* p, size_t off)
    {
        uint32_t u;
        std::memcpy(&u, p + off, 4);
        return u;
    }
};

// The streams are made with 295 layers, so 294 is the last valid one and 300 is past the end. A
// refused command returns 0, raises the dropped count and does not stop the commands after it.
TEST_F(CommandTest, LayerCommandsTestTheirLayer)
{
    ClearScreen(300, 0, 0xFF00FF00u, 0);
    ClearScreen(294, 2.5f, 0xFF00FF00u, 0);
    ClearDepth(3, 0, 0);
    std::vector<int> r = ExecuteQueued();
    // Results stand in push order: 0 for layer 300, then 1 for each of the two valid layers.
    EXPECT_EQ(r, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(renderer->GetDroppedCommandCount(), 1u);
    ASSERT_EQ(LayerNodes(294).size(), 1u);
    const QX_CRenderStreamNode* n = LayerNodes(294)[0];
    EXPECT_EQ(n->kind, QX_NODE_CLEAR_COLOUR);
    EXPECT_EQ(n->param, 0xFF00FF00u);
    EXPECT_EQ(n->sortDepth, 2.5f);
    EXPECT_EQ(LayerNodes(3)[0]->kind, QX_NODE_CLEAR_DEPTH);
}

TEST_F(CommandTest, ABlockSortedAsTheSpriteItHoldsStaysAroundIt)
{
    // Rectangles stand for the layer's other nodes: placed by depth alone (as sprites are,
    // QX_RECT_LESS) or by the default order (opaque before blended), opaque or blended,
    // pushed before and after the block. Colour 0xFF000001 is the block's own draw.
    auto rect = [](float z, uint32_t blend, bool byDepth, uint32_t colour) {
        // Value initialisation zeroes what is not set below, so these rectangles differ only in
        // depth, blend, ordering flag and colour.
        RC_Rect r{};
        r.layer = 9;
        r.size[0] = r.size[1] = 4.0f;
        r.z = z;
        r.colour = colour;
        r.blend = blend;
        r.flags = QX_RECT_FILLED | (byDepth ? QX_RECT_LESS : 0u);
        ASSERT_EQ(DrawRect(r), 1);
    };
    // Each surrounding rectangle gets its own colour, and none equals the 0xFF000001 of the
    // block's own draw, so a stranger inside the block is recognised by its colour.
    uint32_t tag = 0xFF000010u;
    for (const float z : {0.5f, 0.0f, -0.5f})
        for (const uint32_t blend : {0u, 2u})
            for (const bool byDepth : {false, true})
                rect(z, blend, byDepth, tag++);
    // The begin and end markers carry the same depth, blend and ordering as the sprite between
    // them. Both surrounding groups also hold a rectangle with exactly that key (depth 0, blend 2,
    // by depth), so the order among equals decides whether the block stays closed.
    BeginDrawsIf(9, 0.0f, 0, true, QX_INSERT_BY_DEPTH, 2);
    rect(0.0f, 2, true, 0xFF000001u);
    EndDrawsIf(9, 0.0f, QX_INSERT_BY_DEPTH, 2);
    for (const float z : {0.5f, 0.0f, -0.5f})
        for (const uint32_t blend : {0u, 2u})
            for (const bool byDepth : {false, true})
                rect(z, blend, byDepth, tag++);
    ExecuteQueued();
    const auto nodes = LayerNodes(9);
    // Each group has 3 depths x 2 blends x 2 orderings = 12 rectangles; two groups make 24, and
    // the begin marker, the draw and the end marker bring it to 27.
    ASSERT_EQ(nodes.size(), 27u);
    // Starting at the size means "not found": the check after the loop then fails before anything
    // is indexed.
    size_t begin = nodes.size();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->kind == QX_NODE_IF_ANY_SAMPLES)
            begin = i;
    ASSERT_LT(begin + 2, nodes.size());
    EXPECT_EQ(nodes[begin]->blend, 2u);
    EXPECT_EQ(nodes[begin + 1]->kind, QX_NODE_DRAW);
    // A rectangle's colour is at byte 12 of its first vertex.
    EXPECT_EQ(U(Vertices(nodes[begin + 1]), 12), 0xFF000001u) << "the block holds its own draw and nothing else";
    EXPECT_EQ(nodes[begin + 2]->kind, QX_NODE_END_CONDITION);
}

// Each bad record fails by itself: it returns 0 and is counted, and the records after it still
// run. The last, valid rectangle shows that reading carries on at the right place after records
// with wrong sizes.
TEST_F(CommandTest, BadRecordsAreDroppedAndCounted)
{
    RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
    uint8_t junk[200] = {};
    b->Push(4097, junk, 3);                      // accepted and ignored
    b->Push(4098, nullptr, 0);                   // accepted and ignored
    b->Push(4106, junk, 40);                     // unsupported
    b->Push(5000, junk, 40);                     // unknown
    b->Push(QX_RC_RECT, junk, 71);               // one byte short
    // The size is that of an 88-byte header and one 24-byte entry, but the zeroed bytes give a
    // count of 0. The record is refused because its count and its size disagree.
    b->Push(QX_RC_SPRITE_LIST, junk, 88 + 24);   // count word 0 with one entry
    RC_Rect rect{};
    // With 295 layers the valid numbers are 0 to 294, so 295 is the first one refused.
    rect.layer = 295;
    b->Push(QX_RC_RECT, &rect, sizeof rect);     // layer out of range
    rect.layer = 0;
    b->Push(QX_RC_RECT, &rect, sizeof rect);     // fine
    std::vector<int> r = ExecuteQueued();
    EXPECT_EQ(r, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(renderer->GetDroppedCommandCount(), 5u);
    // Ignored commands succeed without taking a node, and the refused ones leave none behind: only
    // the last rectangle has one.
    EXPECT_EQ(renderer->GetUsedNodeCount(), 1);
}

// Both ways of giving a rectangle: position and size for the outline, four free corner points for
// the filled one.
TEST_F(CommandTest, RectanglesFillOrOutline)
{
    DrawRectAt(10, 20, 30, 40, 0.25f, 0xFF112233u, 1, 5, 0, 0);
    RC_Rect r{};
    r.layer = 5;
    r.xy[0] = 1;
    r.xy[1] = 2;
    r.size[0] = 3;
    r.size[1] = 4;
    // With QX_RECT_CORNERS the record is read as four points: `xy` is corner 0, `size` is corner 1
    // and these four values are corners 2 and 3. Here that gives (1, 2), (3, 4), (5, 6) and (7,
    // 8).
    r.corners23[0] = 5;
    r.corners23[1] = 6;
    r.corners23[2] = 7;
    r.corners23[3] = 8;
    r.cornerColours[2] = 0xAA000000u;
    r.flags = QX_RECT_FILLED | QX_RECT_CORNERS | QX_RECT_CORNER_COLOURS | QX_RECT_FRONT | 0x10C;
    r.stencil = 0x10203;
    DrawRect(r);
    ExecuteQueued();
    std::vector<QX_CRenderStreamNode*> nodes = LayerNodes(5);
    ASSERT_EQ(nodes.size(), 2u);
    const QX_CRenderStreamNode* filled = nodes[0];   // inserted at the front
    const QX_CRenderStreamNode* outline = nodes[1];
    EXPECT_EQ(outline->primitive, QX_PRIM_LINE_STRIP);
    // Four vertices but five indices: the strip returns to vertex 0 to close the outline.
    EXPECT_EQ(Indices(outline), (std::vector<uint16_t>{0, 1, 2, 3, 0}));
    EXPECT_EQ(outline->state, 0x7001100u);
    EXPECT_EQ(outline->shader, 4);
    EXPECT_EQ(outline->sortDepth, 0.25f);
    const uint8_t* v = Vertices(outline);
    // The corners run top left, bottom left, bottom right, top right. Right is 10 + 30 = 40 and
    // bottom is 20 + 40 = 60.
    const float expected[4][2] = {{10, 20}, {10, 60}, {40, 60}, {40, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(F(v, 16 * i), expected[i][0]);
        EXPECT_EQ(F(v, 16 * i + 4), expected[i][1]);
        EXPECT_EQ(F(v, 16 * i + 8), 0.25f);
        EXPECT_EQ(U(v, 16 * i + 12), 0xFF112233u);
    }
    EXPECT_EQ(filled->primitive, QX_PRIM_TRIANGLE_FAN);
    // Three of these bits drive the depth states that DrawFlagsSetDepthAlphaCullAndFill checks:
    // 0x10000000 turns the depth test off, 0x20000000 turns depth writes off and 0x40000000 makes
    // the comparison pass in every case.
    EXPECT_EQ(filled->drawFlags, 0x1000000u | 0x20000000u | 0x10000000u | 0x40000000u);
    EXPECT_EQ(filled->stencil, 0x10203u);
    const uint8_t* fv = Vertices(filled);
    // Vertex 1 has x = 3, taken from `size` as a point. Read as a width, it would have left this
    // vertex at x = 1, under corner 0.
    EXPECT_EQ(F(fv, 16), 3.0f);
    EXPECT_EQ(F(fv, 48 + 4), 8.0f);
    // Only corner 2 was given a colour, so the check reads vertex 2: 2 x 16 bytes, plus 12 to its
    // colour.
    EXPECT_EQ(U(fv, 32 + 12), 0xAA000000u);
}

TEST_F(CommandTest, SpriteListsMakeOneQuadPerFourEntries)
{
    RC_SpriteListVertex v[8] = {};
    for (int i = 0; i < 8; ++i) {
        // Each entry's x and colour carry its index, so a vertex that ends up in the wrong place
        // is noticed.
        v[i].x = float(i);
        v[i].u = 0.5f;
        v[i].v = 0.25f;
        v[i].colour = 0xFF000000u + i;
    }
    SpriteListRequest q;
    int32_t tex = 0;
    q.texture = &tex;
    q.vertices = v;
    q.vertexCount = 8;
    q.depth = 0.75f;
    q.layer = 7;
    q.scaleX = 2.0f;
    q.flags = 0x20;
    DrawSpriteList(q);
    ExecuteQueued();
    ASSERT_EQ(LayerNodes(7).size(), 1u);
    const QX_CRenderStreamNode* n = LayerNodes(7)[0];
    // Each quad is two triangles over corners 0 1 2 and 1 2 3, and the second quad's indices start
    // at 4. Entries are not shared between quads.
    EXPECT_EQ(Indices(n), (std::vector<uint16_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    EXPECT_EQ(n->state, 0x7041102u);
    EXPECT_EQ(n->shader, 5);
    EXPECT_EQ(n->sortDepth, 0.75f);
    // Bits 4 to 7 of the request's flags arrive in the same bits of the node's draw flags.
    EXPECT_EQ(n->drawFlags & 0xF0u, 0x20u);
    EXPECT_EQ(n->drawFlags & 0x40000000u, 0x40000000u) << "no depth-test flag: the test always passes";
    const uint8_t* vv = Vertices(n);
    // Vertex 5 begins at byte 240. It belongs to the second quad, so this also checks that writing
    // goes on past the first one.
    EXPECT_EQ(F(vv, 48 * 5), 5.0f);
    EXPECT_EQ(F(vv, 48 * 5 + 8), 0.75f);
    EXPECT_EQ(F(vv, 48 * 5 + 16), -0.25f) << "v is stored negated";
    EXPECT_EQ(U(vv, 48 * 5 + 44), 0xFF000005u);
    // Scaled about the first vertex (x = 0): the world matrix scales x by 2 around it.
    EXPECT_EQ(n->world[0], 2.0f);
    // Scaling by 2 about a point p adds p - 2p to x. Here p is 0, so the x translation in element
    // 12 stays 0, and y keeps its scale of 1.
    EXPECT_EQ(n->world[5], 1.0f);
    EXPECT_EQ(n->world[12], 0.0f);
}

TEST_F(CommandTest, LongSpriteListsBecomeTheSameVerticesAsSingleSprites)
{
    // 999 quads: every vertex byte is what SetSpriteVertex writes (v negated, the further
    // coordinates zero) and every quad's indices are 4q + (0 1 2 1 2 3), whatever the vertex
    // memory held before (a batch sprite with further coordinates wrote it last frame).
    constexpr uint32_t kVertices = 999 * 4;
    int32_t tex = 0;
    {
        SpriteBatchRequest b;
        b.layer = 6;
        // These values land in the part of a sprite vertex that a list must write as zero, so a
        // list that skipped those bytes would leave sevens behind.
        for (float& f : b.further)
            f = 7.0f;
        for (int i = 0; i < 300; ++i)
            DrawSpriteBatch(b);
        ExecuteQueued();
        RunFrame();
    }
    std::vector<RC_SpriteListVertex> v(kVertices);
    // Every fifth v is 0. Negated it becomes -0.0f, whose bytes differ from those of 0.0f, so the
    // byte comparison also catches a negation that loses the sign of zero. The low 24 bits of the
    // colour hold the index, which makes every vertex distinct.
    for (uint32_t i = 0; i < kVertices; ++i)
        v[i] = {float(i) * 0.5f, -float(i), float(i % 7) / 7.0f, i % 5 == 0 ? 0.0f : float(i % 11) / 11.0f,
                0x01000000u * (i & 0xFF) + i, 0};
    SpriteListRequest q;
    q.texture = &tex;
    q.vertices = v.data();
    q.vertexCount = kVertices;
    q.depth = 0.375f;
    q.layer = 7;
    ASSERT_EQ(DrawSpriteList(q), 1);
    ExecuteQueued();
    ASSERT_EQ(LayerNodes(7).size(), 1u);
    const QX_CRenderStreamNode* n = LayerNodes(7)[0];
    const uint8_t* out = Vertices(n);
    for (uint32_t i = 0; i < kVertices; ++i) {
        uint8_t expected[48];
        // SetSpriteVertex stores v as it is given, so the expected vertex passes it already
        // negated; for a list the negation belongs to the drawing command.
        SetSpriteVertex(expected, v[i].x, v[i].y, 0.375f, v[i].u, -v[i].v, v[i].colour);
        ASSERT_EQ(std::memcmp(out + 48ull * i, expected, 48), 0) << "vertex " << i;
    }
    const std::vector<uint16_t> idx = Indices(n);
    ASSERT_EQ(idx.size(), size_t(kVertices / 4 * 6));
    const uint16_t pattern[6] = {0, 1, 2, 1, 2, 3};
    // The last index, k = 5993, falls in quad 998 at pattern position 5: 4 x 998 + 3 = 3995, the
    // last vertex, which still fits in 16 bits.
    for (size_t k = 0; k < idx.size(); ++k)
        ASSERT_EQ(idx[k], uint16_t(4 * (k / 6) + pattern[k % 6])) << "index " << k;
}

TEST_F(CommandTest, LargeUploadsReachTheDeviceByteForByte)
{
    // Past the size that is copied with streaming stores, with a tail that is not a whole
    // 64-byte block; then a small one, copied plainly, after the mark.
    QXDX_CVertexBuffer vb;
    QX_VertexBufferDesc d;
    // At 48 bytes a vertex, 8001 vertices are 384048 bytes: 6000 whole 64-byte blocks and a tail
    // of 48. The remaining places leave room for the small second upload.
    d.count = 8001 + 20;
    d.stride = QX_SPRITE_VERTEX_SIZE;
    ASSERT_EQ(vb.Init(d), 1);
    const size_t bytes = size_t(d.count) * size_t(d.stride);
    // The product alone repeats every 256 bytes. The added term steps once every 512 bytes, so
    // data shifted by 512 bytes would not match either.
    for (size_t i = 0; i < bytes; ++i)
        vb.GetData()[i] = uint8_t(i * 131u + (i >> 9));
    int32_t first = -1;
    // The data is already in memory; allocating only marks which vertices are pending, and
    // UploadPending then sends them.
    ASSERT_EQ(vb.AllocateElements(8001, &first), 1);
    ASSERT_EQ(vb.UploadPending(), 1);
    vb.KeepPosition();
    // The second allocation begins at vertex 8001, an offset that is not a multiple of 64 bytes.
    // It ends at 8020, one below the buffer's count.
    ASSERT_EQ(vb.AllocateElements(19, &first), 1);
    ASSERT_EQ(vb.UploadPending(), 1);
    void* device = nullptr;
    ASSERT_TRUE(vb.GetDeviceBuffer()->Lock(0, uint32_t(8020 * d.stride), &device, gpu::kLockReadOnly));
    // One comparison over all 8020 vertices covers both uploads and the seam between them. It has
    // to come before Unlock, because the locked pointer is valid only until then.
    EXPECT_EQ(std::memcmp(device, vb.GetData(), size_t(8020 * d.stride)), 0);
    vb.GetDeviceBuffer()->Unlock();
}

TEST_F(CommandTest, ScreenSpritesProjectTheirDepthUnlessFlaggedToZero)
{
    QX_CCamera* cam = CameraManager::GetInstance()->GetCamera(renderer->GetCamera(0));
    cam->aspect = 16.0f / 9.0f;
    cam->eye[2] = -10.0f;
    cam->nearZ = 1.0f;
    cam->farZ = 101.0f;
    // The fields above are plain values; Update has to follow them so that the projection uses the
    // new eye position and planes.
    cam->Update();
    const float corners[8] = {0, 0, 10, 0, 0, 10, 10, 10}, uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    int32_t tex = 0;
    // The two calls differ only in the flag and the layer, so any difference in vertex depth comes
    // from QX_SPRITE_Z_ZERO.
    DrawScreenSprite(&tex, 0, nullptr, 0, nullptr, 11.0f, 0xFFFFFFFFu, 0, 0, 0, 1, corners, uv, nullptr, nullptr,
                     nullptr, 0, nullptr, 0);
    DrawScreenSprite(&tex, 0, nullptr, 0, nullptr, 11.0f, 0xFFFFFFFFu, 0, 0, QX_SPRITE_Z_ZERO, 2, corners, uv,
                     nullptr, nullptr, nullptr, 0, nullptr, 0);
    ExecuteQueued();
    const QX_CRenderStreamNode* projected = LayerNodes(1)[0];
    const QX_CRenderStreamNode* flat = LayerNodes(2)[0];
    // A point 11 units ahead of the world origin is 21 units from the eye: depth
    // f / (f - n) x (1 - n / 21) = 1.01 x 20 / 21.
    EXPECT_NEAR(F(Vertices(projected), 8), 1.01f * 20.0f / 21.0f, 1e-5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(F(Vertices(flat), 48 * i + 8), 0.0f);
    EXPECT_EQ(projected->state, 0x7741102u);
    // Sorting uses the depth as it was passed, 11, and not the projected value written to the
    // vertices.
    EXPECT_EQ(projected->sortDepth, 11.0f);
}

TEST_F(CommandTest, PaletteSpritesBindThePaletteAndPickThePaletteTechnique)
{
    int32_t tex = 3, pal = 4;
    const float uv0[2] = {0, 0}, uv1[2] = {1, 1}, scale[2] = {1, 1}, anchor[2] = {0, 0};
    DrawImageRectSprite(&tex, 2, &pal, 1, nullptr, 5, 6, uv0, uv1, scale, anchor, 3.0f, 0, 0xFFFFFFFFu, 0x00102030u,
                        1, QX_SPRITE_PALETTE | (2 << 1) | 0x30, 9);
    ExecuteQueued();
    const QX_CRenderStreamNode* n = LayerNodes(9)[0];
    ASSERT_EQ(n->bindingCount, 2);
    // Binding 0 is the image and binding 1 the palette, each with its own texture handle; the
    // image's index of 2 is carried into its binding.
    EXPECT_EQ(n->bindings[0].texture, 3);
    EXPECT_EQ(n->bindings[0].index, 2);
    EXPECT_EQ(n->bindings[0].type, 1);
    EXPECT_EQ(n->bindings[1].texture, 4);
    EXPECT_EQ(n->bindings[1].type, 12 | (2 << 8));
    EXPECT_EQ(n->state, 0x7041102u | 0x80u);
    // The 0x30 of the sprite's flags comes through and bit 0 is set beside it.
    // TechniquesFollowTheFlags expects the technique "main07" for this value, 0x31.
    EXPECT_EQ(n->drawFlags & 0xF1u, 0x31u);
    // This command negates its depth for sorting: 3 becomes -3. DrawScreenSprite keeps the sign,
    // so depths given to the two sort in opposite directions.
    EXPECT_EQ(n->sortDepth, -3.0f);
    EXPECT_EQ(n->addColour, 0x00102030u);
}

TEST_F(CommandTest, ImageRectSpritesPlaceTheirQuadByScaleAndAnchor)
{
    auto* image = new MemoryImage(64, 32, 32);
    // The quad is sized in texels, so the command needs a real texture to take its 64 x 32 from; a
    // bare handle number would not do here.
    int32_t tex = AddStaticList(image);
    const float uv0[2] = {0.25f, 0}, uv1[2] = {0.75f, 0.5f}, scale[2] = {2, 3}, anchor[2] = {4, 2};
    DrawImageRectSprite(&tex, 0, nullptr, 0, nullptr, 100, 50, uv0, uv1, scale, anchor, 0, 0, 0xFF00FF00u, 0, 0,
                        QX_SPRITE_MIRROR_U | QX_SPRITE_ANCHOR_BOTTOM, 1);
    ExecuteQueued();
    const uint8_t* v = Vertices(LayerNodes(1)[0]);
    // 32 x 16 texels, scaled: 64 x 48. Left = 100 - 2 x 4; top = 50 - 3 x (16 - 2).
    EXPECT_EQ(F(v, 0), 92.0f);
    EXPECT_EQ(F(v, 4), 8.0f);
    // Vertex 3 is the bottom right corner: 92 + 64 = 156 and 8 + 48 = 56. Sprite corners run top
    // left, top right, bottom left, bottom right, unlike those of a rectangle.
    EXPECT_EQ(F(v, 48 * 3), 156.0f);
    EXPECT_EQ(F(v, 48 * 3 + 4), 56.0f);
    EXPECT_EQ(F(v, 12), 0.75f) << "mirrored horizontally";
    EXPECT_EQ(F(v, 48 + 12), 0.25f);
}

TEST_F(CommandTest, BatchesAndNodeModelsCarryTheirBindings)
{
    const int32_t textures[2] = {1, 2};
    const uint32_t idx[2] = {0, 3}, types[2] = {1, 15}, colours[2] = {0xFFFFFFFFu, 0x80FF0000u};
    SpriteBatchRequest q;
    int32_t shader = 67;
    q.shader = &shader;
    q.layer = 4;
    q.flags = QX_SPRITE_NO_DEPTH | QX_SPRITE_Z_ZERO;
    q.bindingCount = 2;
    q.bindingTextures = textures;
    q.bindingIndices = idx;
    q.bindingTypes = types;
    q.bindingColours = colours;
    // Each corner has six further floats, that is three pairs, so element 6 is the first of corner
    // 1. In the vertices it lies at byte 48 + 20.
    q.further[6] = 7.0f;   // corner 1's first further pair
    DrawSpriteBatch(q);

    int32_t va = -1, ia = -1;
    // A node model draws from allocations its caller made. Their contents are left unwritten here,
    // because the test looks at the node without drawing it.
    void* verts = renderer->AllocateVertices(QXDX_CRenderer::kVBSprite, 4, &va);
    ASSERT_NE(verts, nullptr);
    auto* ind = static_cast<uint16_t*>(renderer->AllocateVertices(QXDX_CRenderer::kVBStripDynamic, 6, &ia));
    ASSERT_NE(ind, nullptr);
    const int32_t nt[1] = {1};
    const uint16_t ni[1] = {0}, ny[1] = {13};
    int32_t sh = 5;
    DrawNodeModel(&va, &ia, &sh, 2.0f, 1, 0x100001u, 2, 1, nt, ni, ny, 6, 1);
    ExecuteQueued();
    const QX_CRenderStreamNode* b = LayerNodes(4)[0];
    EXPECT_EQ(b->state, 0x7F41102u | 0x20u);
    // Bit 0x10000000 stays clear, so the depth test itself remains on. QX_SPRITE_NO_DEPTH works
    // through the "pass in every case" comparison and the missing depth write.
    EXPECT_EQ(b->drawFlags & 0x70000000u, 0x60000000u) << "no depth write, depth always";
    ASSERT_EQ(b->bindingCount, 2);
    EXPECT_EQ(b->bindings[1].type, 15);
    EXPECT_EQ(b->bindings[1].colour, 0x80FF0000u);
    EXPECT_EQ(F(Vertices(b), 48 + 20), 7.0f);
    EXPECT_EQ(F(Vertices(b), 8), 0.0f);

    const QX_CRenderStreamNode* m = LayerNodes(6)[0];
    EXPECT_EQ(m->state, 0x7FC1191u);
    // The node refers to the caller's allocation by the same handle; no second one is made for it.
    EXPECT_EQ(m->vertexAlloc, va);
    EXPECT_EQ(m->extraColourCount, 1);
    EXPECT_EQ(m->bindings[0].type, 13);
}

TEST_F(CommandTest, AFullPoolOrBufferFailsTheCommandAndKeepsTheNode)
{
    // With a pool of a single node the second rectangle finds none left and returns 0, while the
    // first keeps its node.
    renderer->InitStreams(1, 295);
    DrawRectAt(0, 0, 1, 1, 0, 0, 0, 0, 1, 0);
    DrawRectAt(0, 0, 1, 1, 0, 0, 0, 0, 1, 0);
    std::vector<int> r = ExecuteQueued();
    EXPECT_EQ(r, (std::vector<int>{1, 0}));
    // The simple buffer holds 400 vertices: the 100th rectangle no longer fits.
    renderer->InitStreams(500, 295);
    // Gives back the vertices used by the first part, so that the count below starts from an empty
    // buffer.
    VertexBufferManager::GetInstance()->RewindToMark();
    renderer->BeginFrame();
    int ok = 0;
    // Each command is executed right after it is pushed, and its result of 0 or 1 is added up, so
    // the number that fitted is known directly.
    for (int i = 0; i < 100; ++i) {
        DrawRectAt(0, 0, 1, 1, 0, 0, 0, 0, 1, 0);
        uint32_t off = 0;
        RenderCommandBuffer::GetInstance()->Next(&off);
        ok += renderer->ExecuteCommand(off);
    }
    // Ninety-nine rectangles take 396 vertices. The 100th would end exactly at 400 and is refused,
    // so the usable capacity is less than the full count.
    EXPECT_EQ(ok, 99);
    // The command that failed for lack of vertices does not add to the used nodes.
    EXPECT_EQ(renderer->GetUsedNodeCount(), 99);
}

// ---- drawing -------------------------------------------------------------------------------

class DrawTest : public CommandTest {
protected:
    std::vector<gpu::RecordedDraw> Draws() { return Recorder()->Draws(); }
    // Hides the base fixture's Frame(push): tests push their commands first and then call this.
    // Clearing the log does not touch those commands, it only removes device calls made by set-up
    // and by earlier frames.
    void Frame()
    {
        Recorder()->ClearLog();
        RunFrame();
    }
    static uint32_t St(const gpu::RecordedDraw& d, gpu::RenderState s) { return d.State(s); }
};

TEST_F(DrawTest, BlendModesFollowTheTable)
{
    using Bl = gpu::Blend;
    // One blend mode with the four device states it must produce.
    struct Row {
        uint32_t mode;
        Bl src, dest;
        gpu::BlendOp op;
        uint32_t factor;
    };
    const gpu::BlendOp add = gpu::BlendOp::Add, rev = gpu::BlendOp::RevSubtract;
    // Device states persist between draws, so the order of the rows matters: modes 4 and 7 are
    // followed by modes that add, and mode 10 by one that needs the factor back at 0xFFFFFFFF. A
    // mode that did not set its own values would show the previous row's.
    const Row rows[] = {{0, Bl::One, Bl::Zero, add, 0xFFFFFFFF},           {1, Bl::SrcAlpha, Bl::InvSrcAlpha, add, 0xFFFFFFFF},
                        {2, Bl::SrcAlpha, Bl::One, add, 0xFFFFFFFF},       {3, Bl::One, Bl::InvSrcAlpha, add, 0xFFFFFFFF},
                        {4, Bl::SrcAlpha, Bl::One, rev, 0xFFFFFFFF},       {5, Bl::Zero, Bl::SrcColor, add, 0xFFFFFFFF},
                        {6, Bl::SrcAlpha, Bl::One, add, 0xFFFFFFFF},       {7, Bl::SrcAlpha, Bl::One, rev, 0xFFFFFFFF},
                        {8, Bl::Zero, Bl::SrcColor, add, 0xFFFFFFFF},      {9, Bl::Zero, Bl::DestColor, add, 0xFFFFFFFF},
                        {10, Bl::SrcAlpha, Bl::BlendFactor, add, 0x80808080}, {11, Bl::One, Bl::SrcAlpha, add, 0xFFFFFFFF},
                        {12, Bl::Zero, Bl::Zero, add, 0xFFFFFFFF},         {13, Bl::Zero, Bl::InvSrcAlpha, add, 0xFFFFFFFF},
                        {14, Bl::Zero, Bl::SrcAlpha, add, 0xFFFFFFFF},     {15, Bl::One, Bl::Zero, add, 0xFFFFFFFF},
                        {16, Bl::DestAlpha, Bl::InvSrcAlpha, add, 0xFFFFFFFF}, {17, Bl::One, Bl::Zero, add, 0xFFFFFFFF},
                        {1, Bl::SrcAlpha, Bl::InvSrcAlpha, add, 0xFFFFFFFF}};
    // One rectangle per row, each in its own layer so the draws come in row order.
    int layer = 0;
    for (const Row& r : rows)
        DrawRectAt(0, 0, 4, 4, 0, 0xFFFFFFFFu, r.mode, static_cast<uint32_t>(layer++), 1, 0);
    Frame();
    std::vector<gpu::RecordedDraw> d = Draws();
    // Fatal on purpose: the loop indexes `rows` by draw number, which is right only if each row
    // made exactly one draw.
    ASSERT_EQ(d.size(), std::size(rows));
    for (size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "mode " << rows[i].mode << " (row " << i << ")");
        EXPECT_EQ(St(d[i], gpu::RenderState::SrcBlend), uint32_t(rows[i].src));
        EXPECT_EQ(St(d[i], gpu::RenderState::DestBlend), uint32_t(rows[i].dest));
        EXPECT_EQ(St(d[i], gpu::RenderState::BlendOp), uint32_t(rows[i].op));
        EXPECT_EQ(St(d[i], gpu::RenderState::BlendFactor), rows[i].factor);
    }
}

TEST_F(DrawTest, StencilWordsSetTheStencilAndDepthStates)
{
    using SO = gpu::StencilOp;
    struct Row {
        uint32_t word;
        uint32_t enable;
        gpu::Cmp func;
        uint32_t ref;
        SO pass, zfail;
        uint32_t zenable;
        gpu::Cmp zfunc;
    };
    const gpu::Cmp le = gpu::Cmp::LessEqual;
    // In these words the low byte is the reference and the next one picks the function; bit
    // 0x10000 turns the stencil on and the bits above it choose the operations. So 0x50109 has
    // reference 9 and Less, and its 0x40000 gives Incr on pass and Decr on depth failure. The
    // first word's 0x20000 also sets the depth comparison to Never, which the second row must
    // bring back to LessEqual. The sixth row relies on GreaterEqual left by the fifth.
    const Row rows[] = {
        {0x30705, 1, gpu::Cmp::Always, 5, SO::Replace, SO::Replace, 1, gpu::Cmp::Never},
        {0x10205, 1, gpu::Cmp::Equal, 5, SO::Keep, SO::Keep, 1, le},
        {0x50109, 1, gpu::Cmp::Less, 9, SO::Incr, SO::Decr, 1, le},
        {0x90400, 1, gpu::Cmp::Greater, 0, SO::Decr, SO::Incr, 1, le},
        {0x110601, 1, gpu::Cmp::GreaterEqual, 1, SO::Replace, SO::Replace, 1, le},
        {0x10000 | 0x900 | 7, 1, gpu::Cmp::GreaterEqual, 7, SO::Keep, SO::Keep, 1, le},   // function kept
        {0x00705, 0, gpu::Cmp::GreaterEqual, 7, SO::Keep, SO::Keep, 1, le},               // stencil off
    };
    int layer = 0;
    for (const Row& r : rows) {
        RC_Rect rect{};
        rect.layer = static_cast<uint32_t>(layer++);
        rect.size[0] = rect.size[1] = 2;
        rect.flags = QX_RECT_FILLED;
        rect.stencil = r.word;
        DrawRect(rect);
    }
    Frame();
    std::vector<gpu::RecordedDraw> d = Draws();
    ASSERT_EQ(d.size(), std::size(rows));
    for (size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE(testing::Message() << std::hex << "word 0x" << rows[i].word);
        EXPECT_EQ(St(d[i], gpu::RenderState::StencilEnable), rows[i].enable);
        EXPECT_EQ(St(d[i], gpu::RenderState::ZEnable), rows[i].zenable);
        EXPECT_EQ(St(d[i], gpu::RenderState::ZFunc), uint32_t(rows[i].zfunc));
        // With the stencil off its other states have no effect, so the values in that row are not
        // compared.
        if (!rows[i].enable)
            continue;
        EXPECT_EQ(St(d[i], gpu::RenderState::StencilFunc), uint32_t(rows[i].func));
        EXPECT_EQ(St(d[i], gpu::RenderState::StencilRef), rows[i].ref);
        EXPECT_EQ(St(d[i], gpu::RenderState::StencilMask), 0xFFu);
        EXPECT_EQ(St(d[i], gpu::RenderState::StencilPass), uint32_t(rows[i].pass));
        EXPECT_EQ(St(d[i], gpu::RenderState::StencilZFail), uint32_t(rows[i].zfail));
    }
}

TEST_F(DrawTest, DrawFlagsSetDepthAlphaCullAndFill)
{
    struct Row {
        uint32_t flags;
        uint32_t zenable, zwrite, alpha, cull, fill;
        gpu::Cmp zfunc;
    };
    const uint32_t none = uint32_t(gpu::Cull::None), cw = uint32_t(gpu::Cull::CW), ccw = uint32_t(gpu::Cull::CCW);
    const uint32_t solid = uint32_t(gpu::Fill::Solid), wire = uint32_t(gpu::Fill::Wireframe);
    // Of the two comparison bits, 0x40000000 wins over 0x80000000 when both are set. Bit 0x8000000
    // turns culling on, and 0x40000 switches it from CCW to CW. The wireframe value is written in
    // decimal: 80 is 0x50.
    const Row rows[] = {
        {0, 1, 1, 1, none, solid, gpu::Cmp::LessEqual},
        {0x10000000, 0, 1, 1, none, solid, gpu::Cmp::LessEqual},
        {0x20000000, 1, 0, 1, none, solid, gpu::Cmp::LessEqual},
        {0x40000000 | 0x80000000, 1, 1, 1, none, solid, gpu::Cmp::Always},
        {0x80000000, 1, 1, 1, none, solid, gpu::Cmp::GreaterEqual},
        {0x4000000, 1, 1, 0, none, solid, gpu::Cmp::LessEqual},
        {0x40000 | 0x8000000, 1, 1, 1, cw, solid, gpu::Cmp::LessEqual},
        {0x8000000, 1, 1, 1, ccw, solid, gpu::Cmp::LessEqual},
        {80, 1, 1, 1, none, wire, gpu::Cmp::LessEqual},
        {0, 1, 1, 1, none, solid, gpu::Cmp::LessEqual},   // solid again after wireframe
    };
    // Node models carry their draw flags unchanged.
    int32_t va = -1, ia = -1;
    renderer->BeginFrame();
    renderer->AllocateVertices(QXDX_CRenderer::kVBSprite, 4, &va);
    // Three indices make one triangle. The same geometry serves every row, since only the states
    // are compared.
    auto* idx = static_cast<uint16_t*>(renderer->AllocateVertices(QXDX_CRenderer::kVBStripDynamic, 3, &ia));
    idx[0] = 0;
    idx[1] = 1;
    idx[2] = 2;
    // The geometry is allocated before Frame() runs and is drawn inside it, so it has to be marked
    // as kept to last into that frame.
    VertexBufferManager::GetInstance()->KeepAllocations();
    int32_t shader = 5;
    int layer = 0;
    for (const Row& r : rows)
        DrawNodeModel(&va, &ia, &shader, 0, 0, r.flags, 2, 0, nullptr, nullptr, nullptr, static_cast<uint32_t>(layer++),
                      1);
    Frame();
    std::vector<gpu::RecordedDraw> d = Draws();
    ASSERT_EQ(d.size(), std::size(rows));
    for (size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE(testing::Message() << std::hex << "flags 0x" << rows[i].flags);
        EXPECT_EQ(St(d[i], gpu::RenderState::ZEnable), rows[i].zenable);
        EXPECT_EQ(St(d[i], gpu::RenderState::ZWriteEnable), rows[i].zwrite);
        EXPECT_EQ(St(d[i], gpu::RenderState::ZFunc), uint32_t(rows[i].zfunc));
        EXPECT_EQ(St(d[i], gpu::RenderState::AlphaTestEnable), rows[i].alpha);
        EXPECT_EQ(St(d[i], gpu::RenderState::CullMode), rows[i].cull);
        EXPECT_EQ(St(d[i], gpu::RenderState::FillMode), rows[i].fill);
    }
}

TEST_F(DrawTest, TechniquesFollowTheFlags)
{
    struct Row {
        uint32_t flags;
        const char* technique;
    };
    // The technique's number is put together from the flags: bits 4 and 5 add 1 and 2, bit 0 adds
    // 4, 0x20000 adds 8 and 0x30000 adds 12. So 0x31 gives 3 + 4 = 7, and 0x30000 | 0x20 gives 12
    // + 2 = 14.
    const Row rows[] = {{0, "main"}, {1, "main04"}, {0x10, "main01"}, {0x31, "main07"}, {0x20000, "main"},
                        {0x30000 | 0x20, "main"}};
    int32_t va = -1, ia = -1;
    renderer->BeginFrame();
    renderer->AllocateVertices(QXDX_CRenderer::kVBSprite, 4, &va);
    auto* idx = static_cast<uint16_t*>(renderer->AllocateVertices(QXDX_CRenderer::kVBStripDynamic, 3, &ia));
    idx[0] = 0;
    idx[1] = 1;
    idx[2] = 2;
    VertexBufferManager::GetInstance()->KeepAllocations();
    int32_t shader = 5;
    int layer = 0;
    for (const Row& r : rows)
        DrawNodeModel(&va, &ia, &shader, 0, 0, r.flags, 2, 0, nullptr, nullptr, nullptr, static_cast<uint32_t>(layer++),
                      1);
    Frame();
    std::vector<gpu::RecordedDraw> d = Draws();
    ASSERT_EQ(d.size(), std::size(rows));
    // Shader 5 has techniques main .. main07; 8 and 14 do not exist and fall back to "main".
    for (size_t i = 0; i < d.size(); ++i) {
        ASSERT_NE(d[i].effect, nullptr);
        EXPECT_EQ(d[i].effect->Desc().techniques[size_t(d[i].technique)].name, rows[i].technique) << i;
    }
}

TEST_F(DrawTest, RenderToTextureLayersClearColourOnlyAndSkipDepthClears)
{
    ASSERT_EQ(renderer->CreatePostEffectTexture(1, 64, 32, 32, 1), 1);
    // Sends layer 3 into the texture made in slot 1. Layer 4 has no such command, so the renderer
    // has to switch back to the ordinary target before it.
    RenderLayerToTexture(3, 0, 1);
    ClearScreen(3, 1.0f, 0xFF0000FFu, 0);
    ClearDepth(3, 2.0f, 0);
    ClearScreen(4, 0.0f, 0xFF00FF00u, 0);
    Frame();
    std::vector<gpu::RecordedCall> clears = Recorder()->CallsOf(gpu::CallKind::Clear);
    // The frame's own clear, the clear inside the texture layer (target only), and the
    // full clear of layer 4 back on the off-screen target; the depth clear did nothing.
    ASSERT_EQ(clears.size(), 3u);
    EXPECT_EQ(clears[1].args[0], uint32_t(gpu::kClearTarget));
    EXPECT_EQ(clears[1].args[1], 0xFF0000FFu);
    EXPECT_EQ(clears[2].args[0], uint32_t(gpu::kClearTarget | gpu::kClearZBuffer | gpu::kClearStencil));
    std::vector<gpu::RecordedCall> targets = Recorder()->CallsOf(gpu::CallKind::SetDepthStencil);
    bool sawNone = false;
    // The frame may also set a real depth buffer before or after the texture layer, so one call
    // with a null object among them is enough.
    for (const gpu::RecordedCall& c : targets)
        sawNone = sawNone || c.object == nullptr;
    EXPECT_TRUE(sawNone) << "the texture layer draws without a depth buffer";
}

TEST_F(DrawTest, QueryNodesCountAndConditionalNodesDrawOnTheirSlotsCount)
{
    // Layer 5 counts the draws inside it into slot 1; layer 6 draws only when they wrote
    // something, layer 7 only when they wrote nothing. A block left open ends with the frame.
    auto frame = [&](bool counted) {
        // The begin marker goes to the front of the layer and the end marker to its tail, so the
        // rectangle lies between them whatever its own sort key is.
        BeginOcclusionQuery(5, 0.0f, 1, QX_INSERT_FRONT);
        if (counted)
            DrawRectAt(0, 0, 5, 5, 0, 0xFFFFFFFFu, 0, 5, 1, 0);
        EndOcclusionQuery(5, 0.0f, QX_INSERT_TAIL);
        BeginDrawsIf(6, 0.0f, 1, true, QX_INSERT_FRONT);
        DrawRectAt(10, 0, 5, 5, 0, 0xFF00FF00u, 0, 6, 1, 0);
        EndDrawsIf(6, 0.0f, QX_INSERT_TAIL);
        // This block is deliberately given no end command. Two EndConditionalDraws calls are still
        // expected below, the second coming from the end of the frame.
        BeginDrawsIf(7, 0.0f, 1, false, QX_INSERT_FRONT);
        DrawRectAt(20, 0, 5, 5, 0, 0xFFFF0000u, 0, 7, 1, 0);
        BeginDrawsIf(8, 0.0f, 4, true, QX_INSERT_FRONT);   // no such slot: dropped
        Frame();
        const auto queries = Recorder()->CallsOf(gpu::CallKind::BeginOcclusionQuery);
        EXPECT_EQ(queries.size(), 1u);
        EXPECT_EQ(Recorder()->CallsOf(gpu::CallKind::BeginConditionalDraws).size(), 2u);
        EXPECT_EQ(Recorder()->CallsOf(gpu::CallKind::EndConditionalDraws).size(), 2u);
        return Draws().size();
    };
    // Layer 5 comes before layers 6 and 7, so its count is known in the same frame. With a counted
    // draw layer 6 passes and layer 7 is skipped; without one it is the other way round, and
    // nothing is drawn in layer 5.
    EXPECT_EQ(frame(true), 2u) << "the counted rectangle and layer 6's";
    EXPECT_EQ(frame(false), 1u) << "layer 7's";
    // One refused command for slot 4 in each of the two frames.
    EXPECT_EQ(renderer->GetDroppedCommandCount(), 2u);
    // Without its count the next frame's blocks draw: a frame with no query nodes draws
    // as before.
    DrawRectAt(0, 0, 5, 5, 0, 0xFFFFFFFFu, 0, 5, 1, 0);
    Frame();
    EXPECT_EQ(Draws().size(), 1u);
    EXPECT_TRUE(Recorder()->CallsOf(gpu::CallKind::EndConditionalDraws).empty());
}

TEST_F(DrawTest, LinesCountTheirPrimitives)
{
    const float a[2] = {0, 0}, b[2] = {5, 5};
    DrawLine2D(a, b, 0, 0xFFFFFFFFu, 0, 2, 0);
    const float p[3] = {0, 0, 0}, q[3] = {1, 1, 1};
    DrawLine(p, q, 0xFFFFFFFFu, 0, 3);
    DrawRectAt(0, 0, 5, 5, 0, 0xFFFFFFFFu, 0, 4, 0, 0);
    Frame();
    std::vector<gpu::RecordedDraw> d = Draws();
    // The three commands use layers 2, 3 and 4, so the draws come in the order they were pushed.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].type, gpu::PrimitiveType::LineList);
    EXPECT_EQ(d[0].primitiveCount, 1u);
    EXPECT_EQ(d[1].type, gpu::PrimitiveType::LineList);
    EXPECT_EQ(d[2].type, gpu::PrimitiveType::LineStrip);
    EXPECT_EQ(d[2].primitiveCount, 4u) << "a closed outline of four segments";
}

TEST_F(DrawTest, SubtractiveBlendIsUndoneByTheNextMode)
{
    DrawRectAt(0, 0, 4, 4, 0, 0xFFFFFFFFu, 4, 0, 1, 0);
    DrawRectAt(0, 0, 4, 4, 0, 0xFFFFFFFFu, 1, 1, 1, 0);
    Frame();
    std::vector<gpu::RecordedDraw> d = Draws();
    ASSERT_EQ(d.size(), 2u);
    // The reversed operation is device state that outlasts its draw, so the second rectangle is
    // right only if its own mode sets Add again.
    EXPECT_EQ(St(d[0], gpu::RenderState::BlendOp), uint32_t(gpu::BlendOp::RevSubtract));
    EXPECT_EQ(St(d[1], gpu::RenderState::BlendOp), uint32_t(gpu::BlendOp::Add));
}

TEST_F(DrawTest, TheFramePresentsTheStretchedTarget)
{
    DrawRectAt(0, 0, 4, 4, 0, 0xFFFFFFFFu, 0, 0, 1, 0);
    Frame();
    ASSERT_EQ(Recorder()->CallsOf(gpu::CallKind::StretchRect).size(), 1u);
    ASSERT_EQ(Recorder()->CallsOf(gpu::CallKind::Present).size(), 1u);
    // Running the frame empties the command buffer and gives back the vertex records. Otherwise
    // the fixed-size buffers would fill up over successive frames.
    EXPECT_EQ(RenderCommandBuffer::GetInstance()->GetWriteOffset(), 0u);
    EXPECT_EQ(VertexBufferManager::GetInstance()->GetRecordsUsed(), 0);
    // A skipped frame still drops its commands.
    DrawRectAt(0, 0, 4, 4, 0, 0xFFFFFFFFu, 0, 0, 1, 0);
    // The renderer can no longer draw, yet the pushed rectangle must not wait in the buffer.
    // TearDown calls Terminate again on the same instance, so a second call has to be harmless.
    renderer->Terminate();
    // The controller is run directly, because Frame() would first ask the terminated renderer's
    // device for its recorder.
    QX_CRenderController controller(renderer);
    controller.Update();
    EXPECT_EQ(RenderCommandBuffer::GetInstance()->GetWriteOffset(), 0u);
}

// Nodes are reused from frame to frame: a frame whose nodes last held other commands must
// reach the device exactly as it did the first time.
TEST_F(DrawTest, AFrameDrawnFromReusedNodesSendsTheSameCalls)
{
    auto* image = new MemoryImage(16, 16, 32);
    // The image is uploaded before the first recording, so the upload cannot appear in one run's
    // calls and be absent from the other's.
    int32_t tex = AddStaticList(image);
    const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    auto sceneA = [&] {
        for (int i = 0; i < 40; ++i) {
            const float x = static_cast<float>(i * 7), y = static_cast<float>(i * 3);
            const float corners[8] = {x, y, x + 8, y, x, y + 8, x + 8, y + 8};
            // The remainders use different periods, so insertion place, projected or zero depth
            // and depth use meet in many combinations. QX_SPRITE_FRONT takes precedence over
            // QX_SPRITE_TAIL. Depths run only from 0 to 3, so many sprites tie and the order among
            // equals has to repeat as well.
            const uint32_t flags = (i % 9 == 0 ? QX_SPRITE_FRONT : i % 11 == 0 ? QX_SPRITE_TAIL : 0u) |
                                   (i % 2 ? QX_SPRITE_Z_ZERO : 0u) | (i % 5 == 0 ? QX_SPRITE_NO_DEPTH : 0u);
            DrawScreenSprite(&tex, 0, nullptr, 0, nullptr, static_cast<float>(i % 4), 0xFF808080u + uint32_t(i),
                             uint32_t(i % 3), uint32_t(i % 4), flags, uint32_t(i % 3), corners, uv, nullptr, nullptr,
                             nullptr, 0, nullptr, i % 6 == 0 ? 0x10301u : 0u);
        }
        DrawRectAt(1, 2, 30, 20, 0.5f, 0xFF112233u, 2, 1, 1, 0);
        ClearDepth(2, 0.0f, QX_INSERT_FRONT);
        const float a[2] = {0, 0}, b[2] = {50, 60};
        DrawLine2D(a, b, 0, 0xFFFFFFFFu, 1, 0, 0);
    };
    auto sceneB = [&] {
        // Other commands into the same nodes: a batch with many bindings and a world matrix,
        // rectangles with stencil words, layer commands.
        const int32_t textures[4] = {tex, tex, tex, tex};
        const uint32_t idx[4] = {0, 0, 0, 0}, types[4] = {1, 15, 16, 12};
        const uint32_t colours[4] = {0xFFFFFFFFu, 0x80FF0000u, 0x8000FF00u, 0xFF0000FFu};
        // A scale of 2 and 3 with a translation of 5, 6, 7: a matrix left behind in a reused node
        // would clearly differ from the one scene A needs.
        const float world[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
        for (int i = 0; i < 30; ++i) {
            SpriteBatchRequest q;
            q.layer = uint32_t(i % 5);
            q.depth = static_cast<float>(i);
            q.blend = 6;
            q.stencil = 0x120702u;
            q.flags = QX_SPRITE_PALETTE | 0x30u;
            q.bindingCount = 4;
            q.bindingTextures = textures;
            q.bindingIndices = idx;
            q.bindingTypes = types;
            q.bindingColours = colours;
            q.world = world;
            q.shaderVector[0] = 9.0f;
            DrawSpriteBatch(q);
            RC_Rect r{};
            r.layer = uint32_t(i % 4);
            r.colour = 0xFFFFFFFFu;
            r.blend = 9;
            r.stencil = 0x50601u;
            r.flags = 0x10Du;
            r.size[0] = r.size[1] = 3.0f;
            DrawRect(r);
        }
        // Scene B pushes 30 batches, 30 rectangles and this clear, 61 commands against the 43 of
        // scene A, which is enough to overwrite every node A used.
        ClearScreen(0, 1.0f, 0xFF00FF00u, QX_INSERT_TAIL);
    };
    // Render states and the index buffer go through caches that carry over from the frame
    // before, so their calls may differ; their values at every draw are compared instead.
    struct Frame {
        std::vector<gpu::RecordedCall> calls;
        std::vector<gpu::RecordedDraw> draws;
    };
    auto run = [&](auto scene) {
        // Cleared before the scene is pushed, so the log holds this run alone. The calls and draws
        // are copied out below because the next run clears the log again.
        Recorder()->ClearLog();
        scene();
        RunFrame();
        Frame f;
        for (const gpu::RecordedCall& c : Recorder()->Calls())
            if (c.kind != gpu::CallKind::SetRenderState && c.kind != gpu::CallKind::SetIndices)
                f.calls.push_back(c);
        f.draws = Recorder()->Draws();
        return f;
    };
    // A runs first on nodes from start-up, then B leaves its bindings, matrices and stencil words
    // in them, then A runs again. Any field a command forgets to set keeps B's value and shows as
    // a difference.
    const Frame first = run(sceneA);
    run(sceneB);
    const Frame again = run(sceneA);
    // Scene A makes 42 draws: 40 sprites, a rectangle and a line. The check keeps two empty
    // recordings from passing as equal.
    ASSERT_GT(first.draws.size(), 40u);
    ASSERT_EQ(first.calls.size(), again.calls.size());
    for (size_t i = 0; i < first.calls.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "call " << i << " " << first.calls[i].text);
        EXPECT_EQ(first.calls[i].kind, again.calls[i].kind);
        EXPECT_EQ(first.calls[i].args, again.calls[i].args);
        // Compares the identity of the device objects: both runs must use the very same textures,
        // buffers and targets, not merely similar ones.
        EXPECT_EQ(first.calls[i].object, again.calls[i].object);
        EXPECT_EQ(first.calls[i].extra, again.calls[i].extra);
        EXPECT_EQ(first.calls[i].text, again.calls[i].text);
    }
    ASSERT_EQ(first.draws.size(), again.draws.size());
    for (size_t i = 0; i < first.draws.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "draw " << i);
        const gpu::RecordedDraw &x = first.draws[i], &y = again.draws[i];
        EXPECT_EQ(x.type, y.type);
        EXPECT_EQ(x.startIndex, y.startIndex);
        EXPECT_EQ(x.numVertices, y.numVertices);
        EXPECT_EQ(x.primitiveCount, y.primitiveCount);
        EXPECT_EQ(x.effect, y.effect);
        EXPECT_EQ(x.technique, y.technique);
        EXPECT_EQ(x.stream0, y.stream0);
        // Equal offsets mean that vertex memory is handed out from the same position in both
        // frames, so leftover allocations from scene B would be noticed here.
        EXPECT_EQ(x.stream0Offset, y.stream0Offset);
        // Stands in for the SetIndices calls filtered out above: the index buffer in force at the
        // draw must match, however the cache got it there.
        EXPECT_EQ(x.indices, y.indices);
        EXPECT_EQ(x.target, y.target);
        EXPECT_TRUE(x.viewport == y.viewport);
        // The full set of states at the draw, which makes up for leaving the SetRenderState calls
        // out of the comparison.
        EXPECT_EQ(x.renderStates, y.renderStates);
    }
}

} // namespace
