// The recording GPU back end: its log, the state at each draw, the checks of draws
// against their buffers, and the contents it keeps for textures, buffers and surfaces.
// Also the back-end independent pieces: DDS volume reading, DXT decoding, image
// comparison and the display queries of headless runs.
#include "GpuTestSupport.h"

#include "platform/Runtime.h"
#include "platform/gpu/detail/GpuEffectBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace gputest;
namespace math = plat::math;

namespace {

// Asks for the recording back end by name, so the result does not depend on how a default
// description chooses one. The pixel coordinates in the tests below count on the 64 x 32 default:
// (31, 15) after a stretch and (20, 4) after a conditional copy must both lie inside it.
std::unique_ptr<Device> MakeRecording(uint32_t w = 64, uint32_t h = 32)
{
    DeviceDesc d;
    d.backend = Backend::Recording;
    d.present.backBufferWidth = w;
    d.present.backBufferHeight = h;
    return CreateDevice(d);
}

TEST(GpuDevice, AutoChoosesTheRecordingDeviceWhenHeadless)
{
    ASSERT_TRUE(plat::IsHeadless());
    auto dev = CreateDevice(DeviceDesc{});
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->GetBackend(), Backend::Recording);
    EXPECT_NE(GetRecorder(dev.get()), nullptr);
    // Without a size the back buffer takes the engine's internal size.
    EXPECT_EQ(dev->GetBackBuffer()->Width(), 1920u);
    EXPECT_EQ(dev->GetBackBuffer()->Height(), 1080u);
    EXPECT_EQ(dev->GetRenderTarget(0), dev->GetBackBuffer());
    // Nothing has set a render state yet, so these are the values a new device starts with:
    // counter-clockwise culling, and writes to all four colour channels (one bit each, 0xF).
    EXPECT_EQ(dev->GetRenderState(RenderState::CullMode), uint32_t(Cull::CCW));
    EXPECT_EQ(dev->GetRenderState(RenderState::ColorWriteEnable), 0xFu);
}

// Gives each test a recording device with an effect, a vertex layout and filled index data already
// bound, so a draw lacks nothing but an open pass. Members are destroyed in reverse order, so the
// resources go before the device unless a test resets the device itself. The recorder comes from
// the device and is held as a plain pointer, so it must not be used once the device is gone.
class GpuRecording : public ::testing::Test {
protected:
    void SetUp() override
    {
        dev = MakeRecording();
        rec = GetRecorder(dev.get());
        ASSERT_TRUE(rec);
        effect = dev->CreateEffect(ColourEffect());
        decl = dev->CreateVertexDeclaration(SimpleVertexLayout());
        // 128 bytes hold eight vertices at the 16-byte stride bound below. The limits in the draw
        // tests follow from that number: vertex 7 is the last one that may be read.
        vb = dev->CreateVertexBuffer(16 * 8, kUsageDynamic, Pool::Default);
        ib = dev->CreateIndexBuffer(2 * 12, kUsageNone, Format::Index16, Pool::Default);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_TRUE(effect && decl && vb && ib);
        // Twelve indices form four triangles: the first six use vertices 0 to 3, the last six use
        // 4 to 7. A range of indices therefore tells which half of the vertex buffer a draw reads.
        const uint16_t idx[] = {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6};
        ASSERT_TRUE(ib->Update(0, idx, sizeof idx));
        dev->SetVertexDeclaration(decl.get());
        dev->SetStreamSource(0, vb.get(), 0, 16);
        dev->SetIndices(ib.get());
        // Drops the calls made during the set-up while the bindings stay in force. Tests can then
        // compare exact call counts with what they did themselves.
        rec->ClearLog();
    }

    std::unique_ptr<Device> dev;
    Recorder* rec = nullptr;
    std::unique_ptr<Effect> effect;
    std::unique_ptr<VertexDeclaration> decl;
    std::unique_ptr<VertexBuffer> vb;
    std::unique_ptr<IndexBuffer> ib;
};

// Changes a state between two draws and then reads both records. Each record has to hold its own
// copy of the state, or the first one would show the blend factor set after it.
TEST_F(GpuRecording, DrawsRecordTheStateInForce)
{
    dev->SetRenderState(RenderState::AlphaBlendEnable, 1);
    dev->SetRenderState(RenderState::SrcBlend, uint32_t(Blend::SrcAlpha));
    dev->SetViewport({1, 2, 30, 20, 0.0f, 1.0f});
    ASSERT_EQ(effect->Begin(), 1u);
    ASSERT_TRUE(effect->BeginPass(0));
    // Base 4 is added to the indices 0 to 3 that the first two triangles use, so the draw reads
    // vertices 4 to 7, the last ones in the buffer.
    EXPECT_TRUE(dev->DrawIndexedPrimitive(PrimitiveType::TriangleList, 4, 0, 4, 0, 2));
    dev->SetRenderState(RenderState::SrcBlend, uint32_t(Blend::One));
    // A strip of two triangles takes four vertices, here 2 to 5.
    EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::TriangleStrip, 2, 2));
    effect->EndPass();
    effect->End();

    ASSERT_EQ(rec->Draws().size(), 2u);
    const RecordedDraw& a = rec->Draws()[0];
    EXPECT_EQ(a.kind, CallKind::DrawIndexedPrimitive);
    EXPECT_EQ(a.effect, effect.get());
    EXPECT_EQ(a.technique, 0);
    EXPECT_EQ(a.baseVertex, 4);
    EXPECT_EQ(a.startIndex, 0u);
    EXPECT_EQ(a.numVertices, 4u);
    EXPECT_EQ(a.primitiveCount, 2u);
    EXPECT_EQ(a.State(RenderState::SrcBlend), uint32_t(Blend::SrcAlpha));
    EXPECT_EQ(a.viewport, (Viewport{1, 2, 30, 20, 0.0f, 1.0f}));
    EXPECT_EQ(a.target, dev->GetBackBuffer());
    EXPECT_EQ(a.indices, ib.get());
    EXPECT_EQ(rec->Draws()[1].State(RenderState::SrcBlend), uint32_t(Blend::One));
    EXPECT_EQ(rec->Draws()[1].startVertex, 2u);

    // The log holds just the three states set above; beginning the pass and drawing add no
    // SetRenderState entries of their own for this effect.
    const auto states = rec->CallsOf(CallKind::SetRenderState);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].args, (std::vector<uint32_t>{uint32_t(RenderState::AlphaBlendEnable), 1}));
    ASSERT_EQ(rec->CallsOf(CallKind::EffectBegin).size(), 1u);
    EXPECT_EQ(rec->CallsOf(CallKind::EffectBegin)[0].text, "main");
}

TEST_F(GpuRecording, DrawsOutsideTheirBuffersAreRefused)
{
    // Without a pass nothing may draw.
    EXPECT_FALSE(dev->DrawPrimitive(PrimitiveType::TriangleList, 0, 1));
    // With the pass open, a refusal in the table below can come only from the numbers of the draw.
    effect->Begin();
    effect->BeginPass(0);
    // The numbers follow the argument order of DrawIndexedPrimitive after the primitive type: base
    // vertex, lowest index, vertex count, first index, primitive count.
    struct Case {
        const char* what;
        int32_t base;
        uint32_t minIndex, numVertices, start, count;
        bool ok;
    };
    // The fixture has 12 indices and 8 vertices. Starting at index 6 reads index values 4 to 7,
    // outside a stated range of 0 to 3. Three triangles from index 6 would need indices 6 to 14,
    // past the last one, 11. Base 1 turns index 7 into vertex 8, and base -1 turns index 0 into
    // vertex -1. A count of zero is refused too, not taken as a draw that does nothing.
    const Case cases[] = {
        {"all eight vertices", 0, 0, 8, 0, 4, true},
        {"index past the stated range", 0, 0, 4, 6, 2, false},
        {"indices past the buffer", 0, 0, 8, 6, 3, false},
        {"vertices past the buffer", 1, 0, 8, 0, 4, false},
        {"negative base", -1, 0, 8, 0, 2, false},
        {"no primitives", 0, 0, 8, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dev->DrawIndexedPrimitive(PrimitiveType::TriangleList, c.base, c.minIndex, c.numVertices, c.start,
                                            c.count),
                  c.ok)
            << c.what;
    // A line strip needs one vertex more than it has lines: seven lines use all eight vertices,
    // and eight lines would need a ninth.
    EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 7));
    EXPECT_FALSE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 8));
    // A stream offset counts against the buffer too.
    dev->SetStreamSource(0, vb.get(), 16, 16);
    // Skipping 16 bytes leaves 112, which is seven vertices, so the seven lines accepted above now
    // need one too many.
    EXPECT_FALSE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 7));
    effect->EndPass();
    effect->End();
    // Ending the pass closes drawing again, even for a draw as small as one line.
    EXPECT_FALSE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 1));
}

// Paints three nested areas and samples one pixel in each, plus one just past the viewport. Right
// and bottom edges are exclusive throughout.
TEST_F(GpuRecording, ClearsFillTheViewportOfTheTarget)
{
    ASSERT_TRUE(dev->Clear(kClearTarget | kClearZBuffer | kClearStencil, 0xFF102030, 1.0f, 0));
    // The viewport is given as position and size, so it covers 4 to 11 on both axes. The next
    // clear passes no rectangle and still has to stay inside it.
    dev->SetViewport({4, 4, 8, 8, 0.0f, 1.0f});
    ASSERT_TRUE(dev->Clear(kClearTarget, 0x80FFFFFF, 1.0f, 0));
    const Rect r{0, 0, 6, 6};   // clipped to the viewport
    ASSERT_TRUE(dev->Clear(kClearTarget, 0xFF00FF00, 1.0f, 0, &r, 1));
    Image img;
    ASSERT_TRUE(dev->CaptureRenderTarget(img));
    EXPECT_EQ(img.width, 64u);
    // Pixel (0, 0) lies in the clear rectangle but outside the viewport, so it keeps the first
    // colour. The rectangle 0 to 6 cut to the viewport leaves 4 and 5, so (4, 4) is green while
    // (6, 6) keeps the second clear. Pixel (12, 12) is the first one past the viewport.
    EXPECT_EQ(img.Pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(img.Pixel(4, 4), 0xFF00FF00u);
    EXPECT_EQ(img.Pixel(6, 6), 0x80FFFFFFu);
    EXPECT_EQ(img.Pixel(12, 12), 0xFF102030u);
    const auto clears = rec->CallsOf(CallKind::Clear);
    ASSERT_EQ(clears.size(), 3u);
    EXPECT_EQ(clears[2].args[0], uint32_t(kClearTarget));
    EXPECT_EQ(clears[2].args[4], 1u);
}

// Covers which surfaces may be bound as a target, what binding does to the viewport, and how
// copies between surfaces are checked and logged.
TEST_F(GpuRecording, RenderTargetsAndStretchRect)
{
    auto rt = dev->CreateTexture(8, 8, 1, kUsageRenderTarget, Format::X8R8G8B8, Pool::Default);
    auto plain = dev->CreateTexture(8, 8, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(rt && plain);
    EXPECT_FALSE(dev->SetRenderTarget(0, plain->GetSurfaceLevel(0)));   // not a target
    // Slot 0 cannot be emptied: null is refused here, not taken as a request to unbind.
    EXPECT_FALSE(dev->SetRenderTarget(0, nullptr));
    EXPECT_FALSE(dev->SetRenderTarget(0, dev->GetBackBufferDepthStencil()));
    ASSERT_TRUE(dev->SetRenderTarget(0, rt->GetSurfaceLevel(0)));
    // Binding a target resets the viewport to the whole of it. Without that the clear below would
    // still work with the 64 x 32 viewport of the back buffer.
    EXPECT_EQ(dev->GetViewport(), (Viewport{0, 0, 8, 8, 0.0f, 1.0f}));
    dev->Clear(kClearTarget, 0x00FF0000, 1.0f, 0);
    Image img;
    ASSERT_TRUE(dev->ReadSurface(rt->GetSurfaceLevel(0), img));
    EXPECT_EQ(img.Pixel(3, 3), 0xFFFF0000u);   // X8: alpha reads as 255
    LockedRect lr;
    EXPECT_FALSE(rt->LockRect(0, lr, nullptr, 0));   // render targets are not locked

    // A null source rectangle means the whole surface, so 8 x 8 pixels are stretched to 32 x 16.
    // Pixel (31, 15) is the last one of the destination and shows that the copy reaches its far
    // corner.
    const Rect dest{0, 0, 32, 16};
    ASSERT_TRUE(dev->StretchRect(rt->GetSurfaceLevel(0), nullptr, dev->GetBackBuffer(), &dest, TextureFilter::Point));
    ASSERT_TRUE(dev->ReadSurface(dev->GetBackBuffer(), img));
    EXPECT_EQ(img.Pixel(31, 15), 0xFFFF0000u);
    const auto copies = rec->CallsOf(CallKind::StretchRect);
    ASSERT_EQ(copies.size(), 1u);
    // In a logged copy the object is the destination and the extra pointer is the source.
    EXPECT_EQ(copies[0].extra, rt->GetSurfaceLevel(0));
    EXPECT_EQ(copies[0].object, dev->GetBackBuffer());
    // One pixel too large for the 8 x 8 source: the copy is refused, not cut down to fit.
    const Rect outside{0, 0, 9, 9};
    EXPECT_FALSE(dev->StretchRect(rt->GetSurfaceLevel(0), &outside, dev->GetBackBuffer(), nullptr,
                                  TextureFilter::Point));
}

// First checks how a query is counted, then runs the same block of calls under each pairing of
// query result and condition, and last destroys queries while they are in use.
TEST_F(GpuRecording, QueriesCountPrimitivesAndConditionalBlocksFollowTheirCount)
{
    auto drawn = dev->CreateOcclusionQuery();
    auto empty = dev->CreateOcclusionQuery();
    ASSERT_TRUE(drawn && empty);
    ASSERT_EQ(effect->Begin(), 1u);
    ASSERT_TRUE(effect->BeginPass(0));
    // The recording device draws no pixels: a query counts the primitives of the draws
    // that take effect, none for a refused draw or a clear.
    uint64_t n = 0;
    // A query that has not been counted yet has no result, which is different from a result of
    // zero.
    EXPECT_FALSE(dev->GetOcclusionSamples(drawn.get(), n));
    ASSERT_TRUE(dev->BeginOcclusionQuery(drawn.get()));
    // One count can be open at a time, even when the second request names another query. The open
    // query gives no result until it is ended.
    EXPECT_FALSE(dev->BeginOcclusionQuery(empty.get()));
    EXPECT_FALSE(dev->GetOcclusionSamples(drawn.get(), n));
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    EXPECT_TRUE(dev->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 8, 0, 4));
    EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
    EXPECT_FALSE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 8));
    ASSERT_TRUE(dev->EndOcclusionQuery());
    EXPECT_FALSE(dev->EndOcclusionQuery());
    ASSERT_TRUE(dev->BeginOcclusionQuery(empty.get()));
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    ASSERT_TRUE(dev->EndOcclusionQuery());
    ASSERT_TRUE(dev->GetOcclusionSamples(drawn.get(), n));
    // Four triangles from the list and two from the strip make 6. The refused line strip and the
    // clear add nothing.
    EXPECT_EQ(n, 6u);
    ASSERT_TRUE(dev->GetOcclusionSamples(empty.get(), n));
    // This query was begun and ended with only a clear inside, so it has a result, and the result
    // is 0. The table below depends on that difference from a query that was never begun.
    EXPECT_EQ(n, 0u);

    auto rt = dev->CreateTexture(8, 8, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(rt);
    struct Case {
        OcclusionQuery* query;
        DrawCondition condition;
        bool takesEffect;
    };
    // This query is never begun. Without a result neither condition can be judged, and the calls
    // then take effect under both, as the last row of the table expects.
    auto never = dev->CreateOcclusionQuery();
    const Case cases[] = {
        {drawn.get(), DrawCondition::AnySamples, true},   {empty.get(), DrawCondition::AnySamples, false},
        {drawn.get(), DrawCondition::NoSamples, false},   {empty.get(), DrawCondition::NoSamples, true},
        {never.get(), DrawCondition::AnySamples, true},   {never.get(), DrawCondition::NoSamples, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.query == drawn.get() ? "drawn" : c.query == empty.get() ? "empty" : "never")
                                          << ", condition " << int(c.condition));
        // Both surfaces are repainted before the block opens, blue in the texture and black in the
        // back buffer, so each case starts from the same contents whatever the one before it did.
        dev->SetRenderTarget(0, rt->GetSurfaceLevel(0));
        dev->Clear(kClearTarget, 0xFF0000FF, 1.0f, 0);
        dev->SetRenderTarget(0, dev->GetBackBuffer());
        dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
        rec->ClearLog();
        // Read after the preparing clear, so that a later difference can come only from inside the
        // block.
        const uint64_t version = rt->ContentVersion();
        ASSERT_TRUE(dev->BeginConditionalDraws(c.query, c.condition));
        // Blocks do not nest, and an occlusion count cannot be opened on the block's query while
        // the block is open.
        EXPECT_FALSE(dev->BeginConditionalDraws(c.query, c.condition));
        EXPECT_FALSE(dev->BeginOcclusionQuery(c.query));
        const Rect left{0, 0, 8, 8};
        // A call skipped by the condition still returns true, because it was valid. Callers cannot
        // tell from the result whether it had an effect.
        EXPECT_TRUE(dev->Clear(kClearTarget, 0xFFFF0000, 1.0f, 0, &left, 1));
        EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
        const Rect right{16, 0, 24, 8};
        EXPECT_TRUE(dev->StretchRect(rt->GetSurfaceLevel(0), nullptr, dev->GetBackBuffer(), &right,
                                     TextureFilter::Point));
        dev->SetRenderTarget(0, rt->GetSurfaceLevel(0));
        // This draw is the one call in the block that writes to the texture; the copy above only
        // reads it. The content version checked below therefore moves through this draw, even
        // though the device rasterises no pixels for it.
        EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2));
        dev->SetRenderTarget(0, dev->GetBackBuffer());
        ASSERT_TRUE(dev->EndConditionalDraws());
        EXPECT_FALSE(dev->EndConditionalDraws());
        // Every call is logged; only those that took effect draw, write and change contents.
        EXPECT_EQ(rec->CallsOf(CallKind::BeginConditionalDraws).size(), 1u);
        EXPECT_EQ(rec->CallsOf(CallKind::DrawPrimitive).size(), 2u);
        // The log of calls and the list of draws part here: both draws appear as calls in every
        // case, but as draws only when the condition let them through.
        EXPECT_EQ(rec->Draws().size(), c.takesEffect ? 2u : 0u);
        EXPECT_EQ(rt->ContentVersion() != version, c.takesEffect);
        Image img;
        ASSERT_TRUE(dev->CaptureRenderTarget(img));
        // Pixel (4, 4) lies in the rectangle cleared to red, and (20, 4) in the one that received
        // the blue copy. Both stay black when the block is skipped.
        EXPECT_EQ(img.Pixel(4, 4), c.takesEffect ? 0xFFFF0000u : 0xFF000000u);
        EXPECT_EQ(img.Pixel(20, 4), c.takesEffect ? 0xFF0000FFu : 0xFF000000u);
    }
    effect->EndPass();
    effect->End();

    // A query destroyed in its block ends the block; one destroyed while counting ends the
    // count. A query of another device is refused.
    ASSERT_TRUE(dev->BeginConditionalDraws(empty.get(), DrawCondition::AnySamples));
    empty.reset();
    // The block ended together with its query, so there is nothing left to end, and the device
    // keeps no pointer to the destroyed object.
    EXPECT_FALSE(dev->EndConditionalDraws());
    ASSERT_TRUE(dev->BeginOcclusionQuery(drawn.get()));
    drawn.reset();
    EXPECT_FALSE(dev->EndOcclusionQuery());
    auto other = MakeRecording();
    // Declared after its device, so it is destroyed before it.
    auto foreign = other->CreateOcclusionQuery();
    EXPECT_FALSE(dev->BeginOcclusionQuery(foreign.get()));
    EXPECT_FALSE(dev->BeginConditionalDraws(foreign.get(), DrawCondition::NoSamples));
    EXPECT_FALSE(dev->BeginOcclusionQuery(nullptr));
}

// Copies a region that crosses the borders between the quarters. A filter that sampled half a
// pixel off would mix two colours along those borders and fail the exact comparison.
TEST_F(GpuRecording, SameSizeCopiesKeepEveryPixelWithEitherFilter)
{
    // A target with four coloured quarters, copied at its own size to an offset in the
    // back buffer: both filters must give the source pixels back exactly, with an opaque
    // alpha from the X8 source.
    auto rt = dev->CreateTexture(8, 8, 1, kUsageRenderTarget, Format::X8R8G8B8, Pool::Default);
    ASSERT_TRUE(rt && dev->SetRenderTarget(0, rt->GetSurfaceLevel(0)));
    const uint32_t colours[4] = {0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0};
    for (int q = 0; q < 4; ++q) {
        // Bit 0 of the number picks the column and bit 1 the row. Quarter 2, for example, covers x
        // 0 to 3 and y 4 to 7.
        const Rect r{(q & 1) * 4, (q >> 1) * 4, (q & 1) * 4 + 4, (q >> 1) * 4 + 4};
        ASSERT_TRUE(dev->Clear(kClearTarget, colours[q], 1.0f, 0, &r, 1));
    }
    for (TextureFilter filter : {TextureFilter::Point, TextureFilter::Linear}) {
        ASSERT_TRUE(dev->SetRenderTarget(0, dev->GetBackBuffer()));
        ASSERT_TRUE(dev->Clear(kClearTarget, 0x11111111, 1.0f, 0));
        // Both rectangles measure 6 x 6, so nothing is scaled; source pixel (2, 2) lands on (10,
        // 5).
        const Rect from{2, 2, 8, 8}, to{10, 5, 16, 11};
        ASSERT_TRUE(dev->StretchRect(rt->GetSurfaceLevel(0), &from, dev->GetBackBuffer(), &to, filter));
        Image img;
        ASSERT_TRUE(dev->ReadSurface(dev->GetBackBuffer(), img));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const int sx = 2 + x, sy = 2 + y;
                // Works back from the destination to the quarter it came from. For x = 3, y = 0
                // the source pixel is (5, 2), in the right column and upper row, so colour 1 is
                // expected: 0xFF405060. The colours were cleared with alpha 0, and the 0xFF stands
                // for the opaque alpha of the X8 source.
                const uint32_t want = 0xFF000000u | colours[(sx >= 4 ? 1 : 0) + (sy >= 4 ? 2 : 0)];
                ASSERT_EQ(img.Pixel(uint32_t(10 + x), uint32_t(5 + y)), want) << x << "," << y;
            }
        EXPECT_EQ(img.Pixel(9, 5), 0x11111111u) << "nothing written left of the destination";
        EXPECT_EQ(img.Pixel(16, 10), 0x11111111u) << "nothing written right of the destination";
    }

    // Without pixel contents (as a GPU would do the work), clears and copies leave the bytes.
    rec->SetPixelContents(false);
    ASSERT_TRUE(dev->Clear(kClearTarget, 0xFF00FF00u, 1.0f, 0));
    Image img;
    ASSERT_TRUE(dev->ReadSurface(dev->GetBackBuffer(), img));
    // The pixel still has the background of the last filter pass; the copy had not touched this
    // corner.
    EXPECT_EQ(img.Pixel(0, 0), 0x11111111u);
    EXPECT_EQ(rec->CallsOf(CallKind::Clear).back().args[1], 0xFF00FF00u) << "the call is still recorded";
}

// Walks through the rules of locking: where the returned pointer stands, one lock at a time for a
// level, which rectangles are refused, and how blocks limit them in compressed formats.
TEST_F(GpuRecording, TexturesKeepWhatWasLocked)
{
    // Zero levels asks for the full chain, down to 1 x 1.
    auto t = dev->CreateTexture(8, 8, 0, kUsageNone, Format::A8L8, Pool::Default);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Levels(), 4u);   // 8, 4, 2, 1
    EXPECT_EQ(t->GetLevelDesc(2).width, 2u);
    LockedRect lr;
    const Rect r{2, 3, 4, 5};
    ASSERT_TRUE(t->LockRect(0, lr, &r, 0));
    // The pitch is that of the whole level, 8 texels of 2 bytes, although the locked rectangle is
    // two texels wide. Code that walks the rows has to step by the pitch, not by the width of the
    // rectangle.
    EXPECT_EQ(lr.pitch, 16);
    LockedRect again;
    EXPECT_FALSE(t->LockRect(0, again, nullptr, 0));   // already locked
    // The pointer stands at the corner of the rectangle, not at the start of the level. The read
    // below finds the byte at 3 rows x 16 + 2 texels x 2 = 52 from the start.
    static_cast<uint8_t*>(lr.bits)[0] = 0x7A;
    ASSERT_TRUE(t->UnlockRect(0));
    EXPECT_FALSE(t->UnlockRect(0));
    ASSERT_TRUE(t->LockRect(0, lr, nullptr, kLockReadOnly));
    EXPECT_EQ(static_cast<uint8_t*>(lr.bits)[3 * 16 + 2 * 2], 0x7A);
    t->UnlockRect(0);

    // In order: one texel past the right edge, a negative left edge, and a rectangle with no
    // width.
    const Rect bad[] = {{0, 0, 9, 1}, {-1, 0, 1, 1}, {2, 2, 2, 3}};
    for (const Rect& b : bad)
        EXPECT_FALSE(t->LockRect(0, lr, &b, 0));
    EXPECT_FALSE(t->LockRect(4, lr, nullptr, 0));
    EXPECT_EQ(t->GetSurfaceLevel(4), nullptr);

    // Compressed textures lock whole blocks.
    auto dxt = dev->CreateTexture(8, 6, 1, kUsageNone, Format::DXT5, Pool::Default);
    ASSERT_TRUE(dxt);
    // The bottom edge 6 is not a multiple of four, yet it is accepted because it is the edge of
    // the level. The second rectangle starts at x = 2, in the middle of a block, and is refused.
    const Rect aligned{4, 4, 8, 6}, unaligned{2, 0, 4, 4};
    ASSERT_TRUE(dxt->LockRect(0, lr, &aligned, 0));
    // Eight texels are two blocks of 16 bytes. For compressed formats the pitch counts a row of
    // blocks, not a row of texels.
    EXPECT_EQ(lr.pitch, 32);
    dxt->UnlockRect(0);
    EXPECT_FALSE(dxt->LockRect(0, lr, &unaligned, 0));
}

// The value under test is a lower bound for alpha over the whole texture. Formats without alpha
// give 0xFF, and contents that are not examined give 0, which promises nothing.
TEST_F(GpuRecording, TexturesKnowTheirSmallestAlpha)
{
    // One level of 4 x 4 texels (one block of the compressed formats): every texel's bytes
    // as the first ones given, the last texel (or block) as the second.
    struct Case {
        const char* what;
        Format format;
        std::vector<uint8_t> texel, last;
        uint8_t smallest;
    };
    // The DXT5 rows show that the result is a bound and not the exact minimum: all their indices
    // are 0, so the texels have the first end point as alpha, yet 0x80 is expected from the second
    // end point, and 0 from the mode that has 0 among its values. In the DXT3 row the high nibble
    // of 0x3F is 3, and 3 x 17 = 0x33. In the DXT1 rows code 3 is transparent only when the first
    // colour is not the larger one; 0xAB ends in the bits 11, which is that code.
    const Case cases[] = {
        {"A8R8G8B8", Format::A8R8G8B8, {1, 2, 3, 0xFF}, {1, 2, 3, 0x40}, 0x40},
        {"A8R8G8B8 opaque", Format::A8R8G8B8, {0, 0, 0, 0xFF}, {0, 0, 0, 0xFF}, 0xFF},
        {"X8R8G8B8 reads its x as 1", Format::X8R8G8B8, {1, 2, 3, 0}, {1, 2, 3, 0}, 0xFF},
        {"R5G6B5", Format::R5G6B5, {0, 0}, {0, 0}, 0xFF},
        {"L8", Format::L8, {0}, {0}, 0xFF},
        {"A8", Format::A8, {0x90}, {0x11}, 0x11},
        {"A8L8", Format::A8L8, {0, 0xFF}, {0xFF, 0x22}, 0x22},
        {"A1R5G5B5 opaque", Format::A1R5G5B5, {0, 0x80}, {0, 0xFF}, 0xFF},
        {"A1R5G5B5 with a clear texel", Format::A1R5G5B5, {0, 0x80}, {0xFF, 0x7F}, 0},
        {"DXT1 of four colours", Format::DXT1, {}, {0x00, 0xF8, 0x1F, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFF},
        {"DXT1 of three colours without code 3", Format::DXT1, {}, {0x1F, 0x00, 0x00, 0xF8, 0xAA, 0xAA, 0xAA, 0xAA}, 0xFF},
        {"DXT1 with a transparent texel", Format::DXT1, {}, {0x1F, 0x00, 0x00, 0xF8, 0xAA, 0xAA, 0xAA, 0xAB}, 0},
        {"DXT3", Format::DXT3, {}, {0xFF, 0xFF, 0xFF, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}, 0x33},
        {"DXT5 between its end points", Format::DXT5, {}, {0xF0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x80},
        {"DXT5 of six alphas, 0 among them", Format::DXT5, {}, {0x80, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"half floats are not read", Format::A16B16G16R16F, {0, 0x3C, 0, 0x3C, 0, 0x3C, 0, 0x3C}, {0, 0x3C, 0, 0x3C, 0, 0x3C, 0, 0x3C}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = dev->CreateTexture(4, 4, 1, kUsageNone, c.format, Pool::Default);
        ASSERT_TRUE(t);
        LockedRect lr;
        ASSERT_TRUE(t->LockRect(0, lr, nullptr, 0));
        auto* bytes = static_cast<uint8_t*>(lr.bits);
        // RowCount gives rows of blocks for compressed formats, so this is the size of the level
        // in bytes for both kinds.
        const size_t size = size_t(lr.pitch) * RowCount(c.format, 4);
        // The compressed cases leave the texel empty and supply the whole block through the second
        // list. The test for empty also keeps the loop from running forever with a step of zero.
        for (size_t at = 0; !c.texel.empty() && at < size; at += c.texel.size())
            std::copy(c.texel.begin(), c.texel.end(), bytes + at);
        // Overwrites the end of the level, so the odd value sits in the last texel and a scan that
        // stops early misses it.
        std::copy(c.last.begin(), c.last.end(), bytes + size - c.last.size());
        ASSERT_TRUE(t->UnlockRect(0));
        // Converted to int so that a failure prints numbers instead of characters.
        EXPECT_EQ(int(t->SmallestAlpha()), int(c.smallest));
    }

    // Every level counts; a lock written back is looked at again; a target is not known.
    auto mips = dev->CreateTexture(2, 2, 2, kUsageNone, Format::A8, Pool::Default);
    ASSERT_TRUE(mips);
    LockedRect lr;
    for (uint32_t level = 0; level < 2; ++level) {
        ASSERT_TRUE(mips->LockRect(level, lr, nullptr, 0));
        // Four texels of one byte in level 0, one texel in level 1.
        std::memset(lr.bits, 0xC0, level == 0 ? 4 : 1);
        ASSERT_TRUE(mips->UnlockRect(level));
    }
    EXPECT_EQ(mips->SmallestAlpha(), 0xC0);
    ASSERT_TRUE(mips->LockRect(1, lr, nullptr, 0));
    // Changes only the smaller level, after the bound has been asked for once. The answer must
    // drop from 0xC0 to 0x05, so a remembered value may not survive a lock that writes.
    static_cast<uint8_t*>(lr.bits)[0] = 0x05;
    ASSERT_TRUE(mips->UnlockRect(1));
    EXPECT_EQ(mips->SmallestAlpha(), 0x05);
    auto target = dev->CreateTexture(4, 4, 1, kUsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(target);
    // Draws and clears can change a target without any lock, so its bound is 0 even though nothing
    // has been drawn to it.
    EXPECT_EQ(target->SmallestAlpha(), 0);
}

// An effect can state that its output alpha is a product of a texture, a colour parameter and the
// vertex colour. From this the base class works out the least alpha of the factors it knows, and
// reports separately whether the vertex colour still has to be multiplied in.
TEST_F(GpuRecording, AnEffectBoundsItsAlphaFromWhatItSaysItIsMadeOf)
{
    EffectDesc d = TextureEffect();
    d.parameters.push_back({"tint", "EXCOLOR0", ParamType::Float4, 1, false, {}});
    auto texture = dev->CreateTexture(1, 1, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(texture);
    LockedRect lr;
    ASSERT_TRUE(texture->LockRect(0, lr, nullptr, 0));
    // The alpha is 0x80 = 128. The cases below expect 127/255 from this texel, one step lower,
    // while the border alpha 0x40 counts as exactly 64/255.
    const uint32_t texel = 0x80FFFFFFu;
    std::memcpy(lr.bits, &texel, 4);
    ASSERT_TRUE(texture->UnlockRect(0));
    SamplerDesc border;
    border.addressU = TextureAddress::Border;
    border.borderColor = 0x40000000u;
    // The expected minimum and the vertex colour flag are compared only when a bound is expected.
    struct Case {
        const char* what;
        AlphaProductDesc alpha;
        bool bound, setTexture, borderSampler;
        int32_t technique;
        float least;
        bool vertexColour;
    };
    // In the second row 127/255 from the texture times the tint's alpha of 0.5 gives about 0.249.
    // With the border sampler the lower of the texture's and the border's alpha counts, so 64/255
    // replaces 127/255. The mask 0x2 in the last row has the bit of technique 1 alone, so nothing
    // is known while technique 0 is current.
    const Case cases[] = {
        {"nothing said", {}, false, true, false, 0, 0, false},
        {"texture and colour", {"Tex", "tint", true}, true, true, false, 0, 127.0f / 255.0f * 0.5f, true},
        {"texture alone", {"Tex", "", false}, true, true, false, 0, 127.0f / 255.0f, false},
        {"the border reached", {"Tex", "", false}, true, true, true, 0, 64.0f / 255.0f, false},
        {"no texture bound", {"Tex", "", false}, false, false, false, 0, 0, false},
        {"a parameter it does not have", {"Tex", "missing", false}, false, true, false, 0, 0, false},
        {"a technique outside its mask", {"Tex", "", false, 0x2u}, false, true, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EffectDesc e = d;
        e.alpha = c.alpha;
        // Adds a copy of the first technique, so that the mask in the last case names a technique
        // that exists.
        e.techniques.push_back(e.techniques[0]);
        std::string error;
        auto made = dev->CreateEffect(e, &error);
        ASSERT_TRUE(made) << error;
        const ParamHandle tex = made->GetParameterByName("Tex");
        if (c.setTexture) {
            ASSERT_TRUE(made->SetTexture(tex, texture.get()));
        }
        if (c.borderSampler) {
            ASSERT_TRUE(made->SetSampler(tex, border));
        }
        // Set in every case, but it enters the result only where the description names the
        // parameter.
        ASSERT_TRUE(made->SetVector(made->GetParameterByName("tint"), {1, 1, 1, 0.5f}));
        ASSERT_TRUE(made->SetTechnique(c.technique));
        // The bound is asked for through the internal base class, so the cast has to succeed
        // before it can be tested.
        auto* base = dynamic_cast<plat::gpu::detail::EffectBase*>(made.get());
        ASSERT_NE(base, nullptr);
        float least = -1.0f;
        bool vertexColour = false;
        EXPECT_EQ(base->LeastAlpha(least, vertexColour), c.bound);
        if (c.bound) {
            EXPECT_FLOAT_EQ(least, c.least);
            EXPECT_EQ(vertexColour, c.vertexColour);
        }
    }
}

TEST_F(GpuRecording, VolumeBoxesLockInsideTheirLevel)
{
    auto v = dev->CreateVolumeTexture(4, 4, 4, 0, kUsageNone, Format::A8R8G8B8, Pool::Managed);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Levels(), 3u);   // 4, 2, 1 on every axis
    LockedBox lb;
    // The order is left, top, right, bottom, front, back: x 1 to 2, y 2 to 3, and slice 2 alone.
    const Box slice2{1, 2, 3, 4, 2, 3};
    ASSERT_TRUE(v->LockBox(0, lb, &slice2, 0));
    EXPECT_EQ(lb.rowPitch, 16);
    // Pitches are those of the full level: 4 texels x 4 bytes for a row, 4 rows for a slice. The
    // byte written at the corner of the box is found again at 2 x 64 + 2 x 16 + 4 = 164.
    EXPECT_EQ(lb.slicePitch, 64);
    static_cast<uint8_t*>(lb.bits)[0] = 0x5C;
    EXPECT_FALSE(v->LockBox(0, lb, nullptr, 0));   // already locked
    ASSERT_TRUE(v->UnlockBox(0));
    EXPECT_FALSE(v->UnlockBox(0));
    ASSERT_TRUE(v->LockBox(0, lb, nullptr, kLockReadOnly));
    EXPECT_EQ(static_cast<uint8_t*>(lb.bits)[2 * 64 + 2 * 16 + 1 * 4], 0x5C);
    v->UnlockBox(0);

    struct Case {
        const char* what;
        Box box;
    };
    // The last two corners become negative when read as signed numbers, and a plain "less than the
    // size" test would then let them through. In the last case right minus left is 1, so a check
    // of the width alone would accept it.
    const Case bad[] = {
        {"past the right edge", {0, 0, 5, 1, 0, 1}},
        {"no slices", {0, 0, 1, 1, 2, 2}},
        {"past the last slice", {0, 0, 1, 1, 3, 5}},
        {"corner past the signed range", {0, 0, 0x80000001u, 1, 0, 1}},
        {"left past the signed range", {0x80000000u, 0, 0x80000001u, 1, 0, 1}},
    };
    for (const Case& c : bad)
        EXPECT_FALSE(v->LockBox(0, lb, &c.box, 0)) << c.what;
    // The levels are 0 to 2.
    EXPECT_FALSE(v->LockBox(3, lb, nullptr, 0));
}

// The copy goes from a system memory texture to one in the default pool, and both must have the
// same format. L8 is refused for A8 although both use one byte per texel.
TEST_F(GpuRecording, UpdateTextureCopiesFromSystemMemoryOnly)
{
    auto staging = dev->CreateTexture(4, 4, 1, kUsageNone, Format::A8, Pool::SystemMem);
    auto gpu = dev->CreateTexture(4, 4, 1, kUsageDynamic, Format::A8, Pool::Default);
    auto other = dev->CreateTexture(4, 4, 1, kUsageDynamic, Format::L8, Pool::Default);
    ASSERT_TRUE(staging && gpu && other);
    LockedRect lr;
    ASSERT_TRUE(staging->LockRect(0, lr, nullptr, kLockDiscard));
    static_cast<uint8_t*>(lr.bits)[5] = 0x99;
    staging->UnlockRect(0);
    ASSERT_TRUE(dev->UpdateTexture(staging.get(), gpu.get()));
    EXPECT_FALSE(dev->UpdateTexture(staging.get(), other.get()));   // format differs
    EXPECT_FALSE(dev->UpdateTexture(gpu.get(), staging.get()));     // wrong direction
    ASSERT_TRUE(gpu->LockRect(0, lr, nullptr, kLockReadOnly));
    // Written before the copy and read from the other texture, so the contents really moved.
    EXPECT_EQ(static_cast<uint8_t*>(lr.bits)[5], 0x99);
    gpu->UnlockRect(0);
}

TEST_F(GpuRecording, BuffersLockWithinTheirSize)
{
    void* p = nullptr;
    // 120 + 16 is 136, past the 128 bytes of the buffer.
    EXPECT_FALSE(vb->Lock(120, 16, &p, 0));
    ASSERT_TRUE(vb->Lock(112, 0, &p, kLockNoOverwrite));   // size 0: to the end
    std::memset(p, 0xAB, 16);
    // A second lock is refused while one is open, even for bytes the first one does not cover.
    EXPECT_FALSE(vb->Lock(0, 4, &p, 0));
    ASSERT_TRUE(vb->Unlock());
    EXPECT_FALSE(vb->Unlock());
    EXPECT_EQ(vb->Contents()[127], 0xAB);
    const auto unlocks = rec->CallsOf(CallKind::UnlockBuffer);
    ASSERT_EQ(unlocks.size(), 1u);
    // The log has the size worked out, 16, not the 0 that was passed. The refused second Unlock
    // left no entry.
    EXPECT_EQ(unlocks[0].args, (std::vector<uint32_t>{112, 16, kLockNoOverwrite}));
    // A colour format is no index format, and a buffer of no bytes cannot be made; both give null
    // instead of a device error to look up.
    EXPECT_EQ(dev->CreateIndexBuffer(16, 0, Format::A8R8G8B8, Pool::Default), nullptr);
    EXPECT_EQ(dev->CreateVertexBuffer(0, 0, Pool::Default), nullptr);
}

// Handles are the positions of the parameters in the description, which is why the test can use
// plain numbers: 0 is the matrix, 1 the bone array, 2 the float, 3 the colour, 4 the texture and 5
// the shared fog.
TEST_F(GpuRecording, EffectParametersByTypeAndSemantic)
{
    EffectDesc d;
    d.name = "params";
    d.parameters = {{"matWVP", "WORLDVIEWPROJECTION", ParamType::Matrix, 1, false, {}},
                    {"matBone", "BONEMATRIXARRAY", ParamType::Matrix, 60, false, {}},
                    {"fScreenWidth", "SCREENWIDTH", ParamType::Float, 1, false, {}},
                    {"AddColor", "ADDCOLOR", ParamType::Float4, 1, false, {}},
                    {"Tex", "DIFFUSETEXTURE", ParamType::Texture, 1, false, {}},
                    {"Fog", "FOG", ParamType::Float4, 1, true, {}}};
    d.techniques = {{"main", {{"v", "f", {}}}}, {"main01", {{"v", "f", {{RenderState::CullMode, 1}}}}}};
    auto e = dev->CreateEffect(d);
    auto e2 = dev->CreateEffect(d);
    ASSERT_TRUE(e && e2);

    EXPECT_EQ(e->GetParameterBySemantic("screenwidth"), 2);   // case-insensitive
    // The whole semantic has to match; WORLD does not find WORLDVIEWPROJECTION.
    EXPECT_EQ(e->GetParameterBySemantic("WORLD"), kNoParam);
    EXPECT_EQ(e->GetParameterByName("Tex"), 4);
    EXPECT_EQ(e->GetTechniqueByName("main01"), 1);
    EXPECT_EQ(e->GetTechniqueByName("main02"), -1);

    EXPECT_TRUE(e->SetMatrix(0, math::Translation(1, 2, 3)));
    // A setter has to fit the declared type. It is refused otherwise, as are handles that name no
    // parameter, and nothing is converted.
    EXPECT_FALSE(e->SetMatrix(2, math::Identity()));           // a float
    EXPECT_FALSE(e->SetFloat(0, 1.0f));                        // a matrix
    EXPECT_FALSE(e->SetFloat(kNoParam, 1.0f));
    EXPECT_FALSE(e->SetFloat(99, 1.0f));
    EXPECT_TRUE(e->SetFloat(2, 1920.0f));
    std::vector<math::Matrix> bones(61);
    EXPECT_FALSE(e->SetMatrixArray(1, bones.data(), 61));     // more than the parameter holds
    EXPECT_TRUE(e->SetMatrixArray(1, bones.data(), 60));
    EXPECT_TRUE(e->SetVector(3, {0.25f, 0.5f, 0.75f, 1.0f}));
    // Refused because parameter 3 is a vector, before the null texture could matter.
    EXPECT_FALSE(e->SetTexture(3, nullptr));
    auto tex = dev->CreateTexture(4, 4, 1, kUsageNone, Format::A8, Pool::Default);
    EXPECT_TRUE(e->SetTexture(4, tex.get()));
    EXPECT_EQ(e->GetTexture(4), tex.get());

    float m[16];
    ASSERT_TRUE(e->GetFloats(0, m, 16));
    EXPECT_EQ(m[12], 1.0f);   // row-major: translation in the fourth row
    EXPECT_EQ(m[14], 3.0f);

    // Shared parameters have one value for both effects.
    ASSERT_TRUE(e2->SetVector(5, {9, 8, 7, 6}));
    float fog[4];
    ASSERT_TRUE(e->GetFloats(5, fog, 4));
    EXPECT_EQ(fog[0], 9.0f);

    const auto sets = rec->CallsOf(CallKind::EffectSetParam);
    ASSERT_FALSE(sets.empty());
    // The first entry belongs to the first set that was accepted, the translation matrix, and is
    // logged under the parameter's name with its effect.
    EXPECT_EQ(sets[0].text, "matWVP");
    EXPECT_EQ(sets[0].object, e.get());

    // Techniques: out of range is refused; a pass's states are set when it begins.
    EXPECT_FALSE(e->SetTechnique(2));
    ASSERT_TRUE(e->SetTechnique(1));
    EXPECT_EQ(e->CurrentTechnique(), 1);
    // Begin returns the number of passes, so 0 means that it failed.
    ASSERT_EQ(e->Begin(), 1u);
    EXPECT_EQ(e->Begin(), 0u);   // already begun
    ASSERT_TRUE(e->BeginPass(0));
    EXPECT_FALSE(e->BeginPass(0));
    // The second technique's pass carries this state, and nothing else in the test sets it.
    EXPECT_EQ(dev->GetRenderState(RenderState::CullMode), 1u);
    e->EndPass();
    e->End();
    // A pass can be begun only between Begin and End.
    EXPECT_FALSE(e->BeginPass(0));
}

// Every parameter set gives the value a version no other set has, in any thread (a device
// uploads a parameter again when its version differs from the one it sent); 0 and 1 stay
// for "nothing sent" and "never set".
TEST(GpuEffectVersions, UniqueAcrossSetsAndThreads)
{
    constexpr int kSets = 10000;   // more than one thread's block of versions
    // Runs once in each thread with a device and effect of its own, so the version numbers are the
    // only thing the runs have to share. A fatal assertion here leaves just this function, and the
    // count of collected versions shows afterwards that a run stopped early.
    auto run = [](std::vector<uint64_t>* out) {
        auto dev = MakeRecording();
        // Keeps the thousands of sets from piling up in the log.
        GetRecorder(dev.get())->SetLogging(false);
        auto e = dev->CreateEffect(ColourEffect());
        auto* base = dynamic_cast<plat::gpu::detail::EffectBase*>(e.get());
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->Value(0).version, 1u);
        for (int i = 0; i < kSets; ++i) {
            // The x offset differs in each round, so the bytes differ too and each set has to take
            // a new version.
            ASSERT_TRUE(e->SetMatrix(0, math::Translation(float(i), 0.0f, 0.0f)));
            out->push_back(base->Value(0).version);
        }
        // The same bytes again keep the version (nothing to send); other bytes take a new one.
        const uint64_t last = base->Value(0).version;
        ASSERT_TRUE(e->SetMatrix(0, math::Translation(float(kSets - 1), 0.0f, 0.0f)));
        EXPECT_EQ(base->Value(0).version, last);
        ASSERT_TRUE(e->SetMatrix(0, math::Translation(-0.0f, 0.0f, 0.0f)));
        EXPECT_NE(base->Value(0).version, last);
    };
    // Each run writes to its own vector, so no lock is needed. They are read only after both
    // threads have been joined.
    std::vector<uint64_t> a, b, c;
    std::thread t1(run, &a), t2(run, &b);
    // The calling thread is the third run, at work alongside the other two.
    run(&c);
    t1.join();
    t2.join();
    std::vector<uint64_t> all;
    for (const auto* v : {&a, &b, &c})
        all.insert(all.end(), v->begin(), v->end());
    ASSERT_EQ(all.size(), 3u * kSets);
    // Sorting brings equal versions next to each other, where adjacent_find can see them, and puts
    // the smallest first for the check against the reserved 0 and 1.
    std::sort(all.begin(), all.end());
    EXPECT_GT(all.front(), 1u);
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a version was handed out twice";
}

// The description is otherwise one that the fixture creates successfully, so the missing fragment
// program alone causes the refusal. The caller gets null and a message.
TEST_F(GpuRecording, EffectsWithoutProgramSourceAreRefused)
{
    EffectDesc d = ColourEffect();
    d.techniques[0].passes[0].fragmentSource.clear();
    std::string error;
    EXPECT_EQ(dev->CreateEffect(d, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(GpuRecording, ResetResizesAndLogs)
{
    PresentParams p;
    p.mode = WindowMode::Borderless;
    p.backBufferWidth = 1280;
    p.backBufferHeight = 720;
    p.vsync = false;
    ASSERT_TRUE(dev->Reset(p));
    EXPECT_EQ(dev->GetBackBuffer()->Width(), 1280u);
    // The viewport follows the new back buffer; the old height of 32 would cut off later draws.
    EXPECT_EQ(dev->GetViewport().height, 720u);
    EXPECT_EQ(dev->GetPresentParams().mode, WindowMode::Borderless);
    const auto resets = rec->CallsOf(CallKind::Reset);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].args[0], 2u);
    // The entry follows the parameters given to Reset; vsync is off, hence 0.
    EXPECT_EQ(resets[0].args[5], 0u);
    // Leaves 60 rows free at the top and bottom of the 720. The log entry starts with a 1 and then
    // gives the four edges in order.
    const Rect letterbox{0, 60, 1280, 660};
    EXPECT_TRUE(dev->Present(&letterbox));
    EXPECT_EQ(rec->CallsOf(CallKind::Present)[0].args, (std::vector<uint32_t>{1, 0, 60, 1280, 660}));
}

// Destroys the device first, against the usual order. Contents held by the texture can still be
// locked, while an effect refuses to begin. The fixture's other resources are then destroyed
// without a device as well, and the recorder pointer must not be touched from here on.
TEST_F(GpuRecording, ResourcesMayOutliveTheDevice)
{
    auto t = dev->CreateTexture(4, 4, 1, kUsageNone, Format::A8R8G8B8, Pool::Default);
    dev.reset();
    LockedRect lr;
    ASSERT_TRUE(t->LockRect(0, lr, nullptr, 0));
    EXPECT_TRUE(t->UnlockRect(0));
    EXPECT_EQ(effect->Begin(), 0u);
}

// Logging decides only what is written down. Draws are still checked and states still change, so
// switching it off does not alter what a caller sees from the device.
TEST_F(GpuRecording, LoggingCanBeTurnedOffWithoutLosingTheChecks)
{
    rec->SetLogging(false);
    effect->Begin();
    effect->BeginPass(0);
    EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 7));
    EXPECT_FALSE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 8));
    dev->SetRenderState(RenderState::ZEnable, 0);
    EXPECT_TRUE(rec->Calls().empty());
    EXPECT_TRUE(rec->Draws().empty());
    EXPECT_EQ(dev->GetRenderState(RenderState::ZEnable), 0u);
    rec->SetLogging(true);
    EXPECT_TRUE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 1));
    // Logging resumes with the next call; the draw accepted while it was off is not added later.
    EXPECT_EQ(rec->Draws().size(), 1u);
    effect->EndPass();
    effect->End();
}

TEST_F(GpuRecording, ClearsStayInsideTheScissorWhileItIsOn)
{
    // Done before the scissor is switched on, so it fills the whole target and gives the later
    // clear a background to stand out from.
    dev->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    // Given as edges, not as a size: it covers pixels 2 and 3 on both axes. That makes (4, 4) the
    // first pixel outside it.
    dev->SetScissorRect({2, 2, 4, 4});
    dev->SetRenderState(RenderState::ScissorTestEnable, 1);
    dev->Clear(kClearTarget, 0xFFFFFFFF, 1.0f, 0);
    Image img;
    ASSERT_TRUE(dev->CaptureRenderTarget(img));
    EXPECT_EQ(img.Pixel(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(img.Pixel(4, 4), 0xFF000000u);
    EXPECT_EQ(img.Pixel(1, 1), 0xFF000000u);
}

// The device keeps plain pointers to what is bound, so a resource has to be taken out of its slots
// when it is destroyed, or the next draw would use freed memory.
TEST_F(GpuRecording, DestroyedResourcesLeaveNoBindingsBehind)
{
    auto rt = dev->CreateRenderTarget(8, 8, Format::A8R8G8B8, 0);
    auto ds = dev->CreateDepthStencilSurface(8, 8, Format::D24S8, 0);
    ASSERT_TRUE(dev->SetRenderTarget(0, rt.get()));
    ASSERT_TRUE(dev->SetDepthStencilSurface(ds.get()));
    rt.reset();
    ds.reset();
    // The two slots fall back differently: the colour target returns to the back buffer, because
    // slot 0 cannot be empty, while the depth slot becomes null.
    EXPECT_EQ(dev->GetRenderTarget(0), dev->GetBackBuffer());
    EXPECT_EQ(dev->GetDepthStencilSurface(), nullptr);

    // Opened first, so that the missing buffers and not a missing pass are what stops the draws
    // below.
    effect->Begin();
    effect->BeginPass(0);
    ib.reset();
    EXPECT_EQ(dev->GetIndices(), nullptr);
    EXPECT_FALSE(dev->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 8, 0, 2));
    vb.reset();
    // This draw uses no indices, so the index buffer destroyed above cannot be the reason for the
    // refusal.
    EXPECT_FALSE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 1));
    decl.reset();
    EXPECT_EQ(dev->GetVertexDeclaration(), nullptr);
    effect.reset();   // destroyed inside its pass
    EXPECT_FALSE(dev->DrawPrimitive(PrimitiveType::LineStrip, 0, 1));
}

// ---- DDS volumes -------------------------------------------------------------------------

std::vector<uint8_t> DdsHeader(uint32_t w, uint32_t h, uint32_t d, uint32_t pfFlags, uint32_t fourcc, uint32_t bits,
                               uint32_t rmask, uint32_t amask, bool volume)
{
    // Four bytes of magic and a 124-byte header. Fields not written below stay 0, among them the
    // mip count at offset 28. No pixels are added; callers append them.
    std::vector<uint8_t> f(128, 0);
    // Writes the value low byte first, as the file format demands, whatever the byte order of the
    // machine.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = uint8_t(v >> (8 * i));
    };
    std::memcpy(f.data(), "DDS ", 4);
    put(4, 124);
    // Marks the height, width and pixel format as present, and the depth too for a volume. The
    // volume bit near the end of the header has to agree with it.
    put(8, 0x1007 | (volume ? 0x800000 : 0));
    put(12, h);
    put(16, w);
    put(24, d);
    put(76, 32);
    put(80, pfFlags);
    put(84, fourcc);
    put(88, bits);
    put(92, rmask);
    put(104, amask);
    put(112, volume ? 0x200000 : 0);
    return f;
}

TEST(GpuDds, VolumeTexturesComeFromWellFormedFilesOnly)
{
    auto dev = MakeRecording();
    // 8 x 4 x 2 DXT1: two blocks per slice row, one block row, two slices = 32 bytes.
    auto good = DdsHeader(8, 4, 2, 0x4, MakeFourCC('D', 'X', 'T', '1'), 0, 0, 0, true);
    for (int i = 0; i < 32; ++i)
        good.push_back(uint8_t(i));
    auto vol = dev->CreateVolumeTextureFromDds(good.data(), good.size());
    ASSERT_TRUE(vol);
    EXPECT_EQ(vol->GetFormat(), Format::DXT1);
    EXPECT_EQ(vol->Width(), 8u);
    EXPECT_EQ(vol->Depth(), 2u);
    // The header gives a mip count of 0, which is read as one level.
    EXPECT_EQ(vol->Levels(), 1u);
    LockedBox box;
    ASSERT_TRUE(vol->LockBox(0, box, nullptr, kLockReadOnly));
    EXPECT_EQ(box.rowPitch, 16);
    EXPECT_EQ(box.slicePitch, 16);
    // With 16 bytes in a slice, byte 16 is the first of the second slice. The pixel bytes count up
    // from 0, so its value shows that the slices lie in file order.
    EXPECT_EQ(static_cast<uint8_t*>(box.bits)[16], 16);
    vol->UnlockBox(0);

    auto l8 = DdsHeader(2, 2, 2, 0x20000, 0, 8, 0xFF, 0, true);
    // 2 x 2 x 2 texels of one byte each.
    l8.resize(l8.size() + 8, 0x55);
    auto lum = dev->CreateVolumeTextureFromDds(l8.data(), l8.size());
    ASSERT_TRUE(lum);
    EXPECT_EQ(lum->GetFormat(), Format::L8);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> bad = {
        {"truncated pixels", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"not a volume", DdsHeader(8, 4, 2, 0x4, MakeFourCC('D', 'X', 'T', '1'), 0, 0, 0, false)},
        {"unknown four-character code", DdsHeader(8, 4, 2, 0x4, MakeFourCC('A', 'T', 'I', '2'), 0, 0, 0, true)},
        {"zero depth", DdsHeader(8, 4, 0, 0x4, MakeFourCC('D', 'X', 'T', '1'), 0, 0, 0, true)},
        {"huge size", DdsHeader(0x7FFFFFFF, 4, 2, 0x4, MakeFourCC('D', 'X', 'T', '1'), 0, 0, 0, true)},
    };
    // A copy of the file accepted above with one byte changed, so nothing but the magic can be the
    // reason for refusing it.
    bad.push_back({"wrong magic", good});
    bad.back().bytes[0] = 'X';
    for (const Case& c : bad) {
        EXPECT_EQ(dev->CreateVolumeTextureFromDds(c.bytes.data(), c.bytes.size()), nullptr) << c.what;
    }
    EXPECT_EQ(dev->CreateVolumeTextureFromDds(nullptr, 0), nullptr);
}

// ---- DXT decoding ------------------------------------------------------------------------

TEST(GpuDxt, Dxt1BlocksDecodeAsStated)
{
    // Each block comes with the colour expected in each of its four rows; all four pixels of a row
    // share it.
    for (const auto& [block, rows] : {std::pair{kDxt1FourColour, kDxt1FourColourRows},
                                      std::pair{kDxt1ThreeColour, kDxt1ThreeColourRows}}) {
        uint8_t out[4 * 4 * 4];
        ASSERT_TRUE(DecodeDxt(Format::DXT1, block, 8, 4, 4, out, 16));
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x) {
                const uint8_t* p = out + y * 16 + x * 4;
                // The decoder writes blue, green, red, alpha. Putting the bytes together by shifts
                // gives 0xAARRGGBB on any machine.
                const uint32_t argb = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                EXPECT_EQ(argb, rows[y]) << x << "," << y;
            }
    }
}

// Reads one decoded pixel as 0xAARRGGBB. The pitch is in bytes, and the coordinates are not
// checked.
uint32_t PixelOf(const uint8_t* out, size_t pitch, uint32_t x, uint32_t y)
{
    const uint8_t* p = out + y * pitch + x * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

TEST(GpuDxt, AlphaBlocksOfDxt3AndDxt5)
{
    // DXT3: explicit 4-bit alpha, pixel i's nibble; colour block all white (index 0).
    uint8_t dxt3[16] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0};
    uint8_t out[64];
    // The low nibble of a byte comes first: 0x10 gives pixel 0 the value 0 and pixel 1 the value
    // 1. Multiplying by 17 spreads 0 to 15 over 0 to 255.
    ASSERT_TRUE(DecodeDxt(Format::DXT3, dxt3, 16, 4, 4, out, 16));
    EXPECT_EQ(PixelOf(out, 16, 0, 0), 0x00FFFFFFu);   // nibble 0
    EXPECT_EQ(PixelOf(out, 16, 1, 0), 0x11FFFFFFu);   // nibble 1 x 17
    EXPECT_EQ(PixelOf(out, 16, 3, 3), 0xFFFFFFFFu);   // nibble 15

    // DXT5, eight-alpha mode (a0 = 255 > a1 = 0): index 0 = 255, 1 = 0, 2 = 6/7 x 255 = 218,
    // 7 = 1/7 x 255 = 36. Pixels 0..3 use indices 0, 1, 2, 7.
    uint8_t dxt5[16] = {255, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x00, 0x00, 0, 0, 0, 0};
    // Three bits for each pixel, starting at the lowest bit. The sum is 0xE88, stored as the bytes
    // 0x88 and 0x0E with zeros after them.
    const uint64_t idx = 0 | 1 << 3 | 2 << 6 | 7 << 9;
    for (int i = 0; i < 6; ++i)
        dxt5[2 + i] = uint8_t(idx >> (8 * i));
    ASSERT_TRUE(DecodeDxt(Format::DXT5, dxt5, 16, 4, 4, out, 16));
    EXPECT_EQ(PixelOf(out, 16, 0, 0) >> 24, 255u);
    EXPECT_EQ(PixelOf(out, 16, 1, 0) >> 24, 0u);
    // 6/7 of 255 is 218.57, so the expected value is cut off and not rounded; a decoder that
    // rounds would give 219.
    EXPECT_EQ(PixelOf(out, 16, 2, 0) >> 24, 218u);
    EXPECT_EQ(PixelOf(out, 16, 3, 0) >> 24, 36u);

    // Six-alpha mode (a0 = 0 <= a1 = 100): index 2 = 20, 6 = 0, 7 = 255.
    dxt5[0] = 0;
    dxt5[1] = 100;
    // Packs the indices 2, 6 and 7 for the first three pixels. Index 2 is one fifth of the way
    // from 0 to 100, which is 20; 6 and 7 are the fixed values 0 and 255 of this mode.
    const uint64_t idx6 = 2 | 6 << 3 | 7 << 6;
    for (int i = 0; i < 6; ++i)
        dxt5[2 + i] = uint8_t(idx6 >> (8 * i));
    ASSERT_TRUE(DecodeDxt(Format::DXT5, dxt5, 16, 4, 4, out, 16));
    EXPECT_EQ(PixelOf(out, 16, 0, 0) >> 24, 20u);
    EXPECT_EQ(PixelOf(out, 16, 1, 0) >> 24, 0u);
    EXPECT_EQ(PixelOf(out, 16, 2, 0) >> 24, 255u);
}

TEST(GpuDxt, PartialBlocksAndShortInput)
{
    // A 2 x 2 image still takes one whole block; only its top-left 2 x 2 is written.
    uint8_t out[2 * 2 * 4];
    ASSERT_TRUE(DecodeDxt(Format::DXT1, kDxt1FourColour, 8, 2, 2, out, 8));
    EXPECT_EQ(PixelOf(out, 8, 1, 1), 0xFF0000FFu);
    // One byte short of a block, so the input size is checked against whole blocks and not against
    // the four visible pixels.
    EXPECT_FALSE(DecodeDxt(Format::DXT1, kDxt1FourColour, 7, 2, 2, out, 8));
    EXPECT_FALSE(DecodeDxt(Format::DXT5, kDxt1FourColour, 8, 4, 4, out, 16));   // needs 16 bytes
    EXPECT_FALSE(DecodeDxt(Format::A8R8G8B8, kDxt1FourColour, 8, 2, 2, out, 8));
    EXPECT_FALSE(DecodeDxt(Format::DXT1, kDxt1FourColour, 8, 2, 2, out, 4));     // pitch too small
}

// ---- images ------------------------------------------------------------------------------

TEST(GpuImage, CompareCountsPixelsBeyondTheTolerance)
{
    // Eight pixels with every byte 100, which is 0x64. The two changes below are therefore written
    // as that colour plus a small number.
    Image a{4, 2, std::vector<uint8_t>(32, 100)};
    Image b = a;
    b.SetPixel(1, 1, 0x64646464 + 3);      // blue channel off by 3
    b.SetPixel(3, 0, 0x64646464 + 0x100);  // green off by 1
    // The arguments are the tolerance per channel and the number of differing pixels allowed. With
    // tolerance 2 the green change of 1 passes and the blue change of 3 counts, so one pixel
    // differs, first at (1, 1).
    ImageDiff d = CompareImages(a, b, 2, 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differing, 1u);
    EXPECT_EQ(d.maxChannelDelta, 3u);
    EXPECT_EQ(d.firstX, 1u);
    EXPECT_EQ(d.firstY, 1u);
    EXPECT_FALSE(d.match);
    // Either limit can absorb the difference: one pixel allowed here, or a tolerance of 3 in the
    // next line.
    EXPECT_TRUE(CompareImages(a, b, 2, 1).match);
    EXPECT_TRUE(CompareImages(a, b, 3, 0).match);
    // The same bytes in another shape. Different sizes fail even when the limits would let any
    // pixel pass.
    Image c{2, 4, a.bgra};
    EXPECT_FALSE(CompareImages(a, c, 255, 100).match);
    // Reading outside the image gives 0 instead of failing.
    EXPECT_EQ(a.Pixel(9, 9), 0u);
}

TEST(GpuImage, UnwritablePathFails)
{
    Image a{1, 1, {1, 2, 3, 4}};
    EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", a));
    Image empty;
    // The failure here comes from the image, which has no pixels, and not from the path.
    EXPECT_FALSE(WritePng("/tmp/never-written.png", empty));
    Image out;
    EXPECT_FALSE(ReadPng("/nonexistent-folder/x.png", out));
}

TEST(GpuDisplay, HeadlessRunsSeeOneDisplay)
{
    ASSERT_TRUE(plat::IsHeadless());
    EXPECT_EQ(GetAdapterCount(), 1u);
    // The same size that a headless device without a stated size takes for its back buffer.
    EXPECT_EQ(GetDesktopMode(0), (DisplayMode{1920, 1080, 60}));
    EXPECT_EQ(GetMonitorRect(0), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(EnumDisplayModes(0), (std::vector<DisplayMode>{{1920, 1080, 60}}));
}

TEST(GpuLayouts, VertexLayoutsMatchTheEngineStrides)
{
    // Finds the end of the furthest element rather than of the last one in the list, so the order
    // of the elements does not matter. The result is the smallest stride that can hold the layout.
    auto end = [](const std::vector<VertexElement>& l) {
        uint32_t m = 0;
        for (const auto& e : l)
            m = std::max<uint32_t>(m, e.offset + DeclTypeSize(e.type));
        return m;
    };
    EXPECT_EQ(end(SimpleVertexLayout()), 16u);
    EXPECT_EQ(end(SpriteVertexLayout()), 48u);
    EXPECT_EQ(end(Basic3DVertexLayout()), 80u);
    EXPECT_EQ(end(ParticleVertexLayout()), 44u);
    EXPECT_EQ(AttributeLocation(DeclUsage::TexCoord, 3), 11);
    EXPECT_EQ(AttributeLocation(DeclUsage::Color, 0), 6);
    // Texture coordinate sets end at 7; the next one has no location and gives -1.
    EXPECT_EQ(AttributeLocation(DeclUsage::TexCoord, 8), -1);
    EXPECT_EQ(VertexCountOf(PrimitiveType::TriangleStrip, 2), 4u);
    // No lines need no vertices. The rule of one more vertex than lines must not turn a count of 0
    // into 1.
    EXPECT_EQ(VertexCountOf(PrimitiveType::LineStrip, 0), 0u);
    // Partial blocks round up: a width of 6 takes two blocks of 8 bytes, and a height of 5 takes
    // two rows of blocks.
    EXPECT_EQ(RowPitch(Format::DXT1, 6), 16u);
    EXPECT_EQ(RowCount(Format::DXT3, 5), 2u);
}

} // namespace
