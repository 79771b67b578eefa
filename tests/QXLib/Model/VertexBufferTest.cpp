// Vertex and strip buffers on the recording device: the kinds the factories make, partial and
// whole uploads, releasing the device buffer, the vertex layouts, and a model's vertices and
// indices copied into the buffers the renderer draws from.
#include "QXLib/Render/RenderTestSupport.h"

#include "QXLib/Model/QX_CModel_MUA.h"
#include "QXLib/Model/VertexFill.h"
#include "QXLib/Render/DX/QXDX_CVertexBuffer.h"
#include "formats3d/Samples.h"

#include <memory>

namespace {

namespace gpu = plat::gpu;

// Fills buffers made by the factories through the memory copy that GetData returns, uploads them,
// and judges the result by the recorded UnlockBuffer calls and the device buffer's contents. An
// unlock's arguments are read as byte offset, byte length and lock flags. The log runs on from
// call to call, so a test clears it just before the upload it wants to count. AllocateElements
// hands out the next range, KeepPosition sets a mark, UploadPending sends what lies beyond that
// mark, and UploadAll starts from element 0.
class VertexBuffers : public rendertest::RendererFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Start(gpu::Backend::Recording)); }

    // Matches on the buffer's address, so unlocks of other buffers don't count. The calls are
    // copied out, which keeps a result usable after the next ClearLog.
    std::vector<gpu::RecordedCall> Unlocks(const void* buffer)
    {
        std::vector<gpu::RecordedCall> out;
        for (const gpu::RecordedCall& c : Recorder()->CallsOf(gpu::CallKind::UnlockBuffer))
            if (c.object == buffer)
                out.push_back(c);
        return out;
    }
};

TEST_F(VertexBuffers, FactoriesMakeEachKindWithItsSizeAndUsage)
{
    struct Kind {
        std::unique_ptr<QX_CVertexBufferFactory> factory;
        int32_t stride;
        int32_t isStatic;
        bool index;
    };
    Kind kinds[] = {
        {std::make_unique<QXDX_CStripBufferFactory>(), 2, 1, true},
        {std::make_unique<QXDX_CStripBufferFactory_Dynamic>(), 2, 0, true},
        {std::make_unique<QXDX_CVertexBufferFactory_Simple>(), 16, 0, false},
        {std::make_unique<QXDX_CVertexBufferFactory_BASIC3D>(), 80, 1, false},
        {std::make_unique<QXDX_CVertexBufferFactory_BASIC3D_Dynamic>(), 80, 0, false},
        {std::make_unique<QXDX_CVertexBufferFactory_Sprite>(), 48, 0, false},
        {std::make_unique<QXDX_CVertexBufferFactory_PostEffect>(), 20, 0, false},
        {std::make_unique<QXDX_CVertexBufferFactory_Particle>(), 44, 0, false},
    };
    for (Kind& k : kinds) {
        std::unique_ptr<QX_CVertexBuffer> b(k.factory->Create(12));
        ASSERT_NE(b, nullptr) << k.stride;
        auto* dx = static_cast<QXDX_CBaseVertexBuffer*>(b.get());
        EXPECT_EQ(b->GetStride(), k.stride);
        EXPECT_EQ(b->IsStatic(), k.isStatic);
        EXPECT_EQ(b->GetCapacity(), 12);
        EXPECT_EQ(dx->IsIndexBuffer(), k.index);
        ASSERT_NE(dx->GetDeviceBuffer(), nullptr);
        const uint32_t usage = gpu::kUsageWriteOnly | (k.isStatic ? 0u : uint32_t(gpu::kUsageDynamic));
        EXPECT_EQ(dx->GetDeviceBuffer()->GetUsage(), usage) << k.stride;
        // Capacity counts elements while Size counts bytes: 12 elements take 24 bytes in a strip
        // buffer and 960 in a BASIC3D one.
        EXPECT_EQ(dx->GetDeviceBuffer()->Size(), uint32_t(12 * k.stride));
    }
}

TEST_F(VertexBuffers, PendingUploadsCopyOnlyWhatWasWrittenSinceTheMark)
{
    QXDX_CVertexBufferFactory_Simple factory;
    std::unique_ptr<QX_CVertexBuffer> b(factory.Create(16));
    auto* dx = static_cast<QXDX_CBaseVertexBuffer*>(b.get());
    int32_t first = -1;
    ASSERT_EQ(b->AllocateElements(4, &first), 1);
    b->KeepPosition();   // mark 4
    ASSERT_EQ(b->AllocateElements(6, &first), 1);
    EXPECT_EQ(first, 4);
    // Each vertex carries its index as its first float and in the low colour byte, so the memcmp
    // below would catch a copy taken from the wrong element.
    for (int32_t i = 0; i < 10; ++i)
        SetSimpleVertex(b->GetData() + i * 16, float(i), 0, 0, 0xFF000000u + uint32_t(i));
    Recorder()->ClearLog();
    ASSERT_EQ(b->UploadPending(), 1);
    const auto unlocks = Unlocks(dx->GetDeviceBuffer());
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].args[0], 4u * 16) << "offset: element 4";
    EXPECT_EQ(unlocks[0].args[1], 6u * 16) << "elements 4 to 9";
    const uint8_t* contents = dx->GetDeviceBuffer()->Contents();
    EXPECT_EQ(std::memcmp(contents + 4 * 16, b->GetData() + 4 * 16, 6 * 16), 0);
    EXPECT_EQ(contents[0], 0) << "before the mark nothing was copied";

    Recorder()->ClearLog();
    // Moves the mark from 4 to 10, level with the position. Nothing is pending then, and the
    // upload still reports success.
    b->KeepPosition();
    EXPECT_EQ(b->UploadPending(), 1);
    EXPECT_TRUE(Unlocks(dx->GetDeviceBuffer()).empty()) << "an empty range does not touch the device";
}

// A whole upload copies what was handed out, never the rest of the capacity (the buffers are
// sized for the worst frame; copying all of it made every byte resident).
TEST_F(VertexBuffers, WholeUploadsCopyTheHandedOutPartAndDiscardDynamicBuffersOnly)
{
    QXDX_CVertexBufferFactory_BASIC3D staticFactory;
    QXDX_CVertexBufferFactory_BASIC3D_Dynamic dynamicFactory;
    for (QX_CVertexBufferFactory* f : std::initializer_list<QX_CVertexBufferFactory*>{&staticFactory, &dynamicFactory}) {
        std::unique_ptr<QX_CVertexBuffer> b(f->Create(8));
        auto* dx = static_cast<QXDX_CBaseVertexBuffer*>(b.get());
        int32_t first = -1;
        b->AllocateElements(3, &first);
        Recorder()->ClearLog();
        ASSERT_EQ(b->UploadAll(), 1);
        const auto unlocks = Unlocks(dx->GetDeviceBuffer());
        ASSERT_EQ(unlocks.size(), 1u);
        EXPECT_EQ(unlocks[0].args[0], 0u);
        EXPECT_EQ(unlocks[0].args[1], 3u * uint32_t(b->GetStride())) << "the three elements handed out";
        // In Direct3D the discard flag is valid only for buffers created as dynamic, so the static
        // one has to be locked without it.
        EXPECT_EQ(unlocks[0].args[2], b->IsStatic() ? uint32_t(gpu::kLockNone) : uint32_t(gpu::kLockDiscard));

        // Kept and rewound to: the kept part still goes; an empty buffer touches nothing.
        b->KeepPosition();
        // The mark is at 3, so the position stays at 3. UploadPending would find nothing here, but
        // UploadAll ignores the mark and sends the same 240 bytes again.
        b->RewindToMark();
        Recorder()->ClearLog();
        ASSERT_EQ(b->UploadAll(), 1);
        ASSERT_EQ(Unlocks(dx->GetDeviceBuffer()).size(), 1u);
        EXPECT_EQ(Unlocks(dx->GetDeviceBuffer())[0].args[1], 3u * uint32_t(b->GetStride()));
        b->ResetPosition();
        Recorder()->ClearLog();
        ASSERT_EQ(b->UploadAll(), 1);
        EXPECT_TRUE(Unlocks(dx->GetDeviceBuffer()).empty()) << "nothing handed out, nothing copied";
    }
}

TEST_F(VertexBuffers, ReleasingTheDeviceBufferKeepsTheCopyAndIsRepeatable)
{
    QXDX_CStripBufferFactory factory;
    std::unique_ptr<QX_CVertexBuffer> b(factory.Create(8));
    auto* dx = static_cast<QXDX_CBaseVertexBuffer*>(b.get());
    EXPECT_EQ(b->ReleaseDeviceBuffer(), 1);
    EXPECT_EQ(b->ReleaseDeviceBuffer(), 1);
    EXPECT_EQ(dx->GetDeviceBuffer(), nullptr);
    EXPECT_NE(b->GetData(), nullptr);
    // No element was handed out either, and an empty buffer that has its device buffer returns 1.
    // The 0 therefore shows that the missing device buffer is checked before the empty range.
    EXPECT_EQ(b->UploadAll(), 0) << "no device buffer to lock";
}

TEST_F(VertexBuffers, AModelFillsTheBasic3DAndStripBuffers)
{
    const std::vector<uint8_t> file = formats3d_tools::WriteMua(formats3d_tools::SampleModel());
    QX_CModel_MUA model;
    ASSERT_EQ(model.Bind(file.data(), uint32_t(file.size())), 1);
    QXDX_CVertexBufferFactory_BASIC3D vf;
    QXDX_CStripBufferFactory sf;
    std::unique_ptr<QX_CVertexBuffer> vertices(vf.Create(64));
    std::unique_ptr<QX_CVertexBuffer> indices(sf.Create(64));
    int32_t vFirst = -1, iFirst = -1;
    ASSERT_EQ(vertices->AllocateElements(model.GetVertexCount(0), &vFirst), 1);
    // AllocateElements gives an element index, so it is multiplied by the stride to reach the byte
    // to write to: 80 for a vertex, 2 for an index.
    ASSERT_EQ(model.CopyVertices(vertices->GetData() + vFirst * 80, 80, 0), 1);
    ASSERT_EQ(indices->AllocateElements(model.GetSubMeshIndexCount(0, 0), &iFirst), 1);
    ASSERT_EQ(model.CopyIndices(indices->GetData() + iFirst * 2, 2, 0, 0), 1);
    ASSERT_EQ(vertices->UploadPending(), 1);
    ASSERT_EQ(indices->UploadPending(), 1);
    const uint8_t* gpuVertices = static_cast<QXDX_CBaseVertexBuffer*>(vertices.get())->GetDeviceBuffer()->Contents();
    // Vertex 3 read back through the layout: position (3, 6, 0), colour, blend weight 1.
    float f[3];
    std::memcpy(f, gpuVertices + 3 * 80, 12);
    EXPECT_FLOAT_EQ(f[0], 3.0f);
    EXPECT_FLOAT_EQ(f[1], 6.0f);
    uint32_t colour;
    // The colour lies behind 13 floats, at 13 * 4 = 52. The blend weight read next is at 68,
    // behind three of the floats that follow the colour (56 + 3 * 4).
    std::memcpy(&colour, gpuVertices + 3 * 80 + 52, 4);
    EXPECT_EQ(colour, model.GetVertexColour(0, 0, 3));
    std::memcpy(f, gpuVertices + 3 * 80 + 68, 4);
    EXPECT_FLOAT_EQ(f[0], 1.0f);
    const uint8_t* gpuIndices = static_cast<QXDX_CBaseVertexBuffer*>(indices.get())->GetDeviceBuffer()->Contents();
    // Reads only the low byte of the 16-bit index 5, which on a little-endian machine is enough
    // for a value below 256.
    EXPECT_EQ(gpuIndices[5 * 2], 3);
}

TEST(VertexLayouts, FillHelpersWriteTheLayoutsInOrder)
{
    uint8_t v[80] = {};
    SetBasic3DVertex(v, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0xAABBCCDDu, 14, 15, 16, 17, 18, 19);
    float f[19];
    // The colour splits the 80 bytes: 13 floats fill 0 to 51, the colour 52 to 55, six floats 56
    // to 79. Joining both float runs in f leaves the colour out, so f[i] must be i + 1.
    std::memcpy(f, v, 13 * 4);
    std::memcpy(f + 13, v + 56, 6 * 4);
    for (int i = 0; i < 19; ++i)
        EXPECT_FLOAT_EQ(f[i], float(i + 1)) << i;
    uint32_t c;
    std::memcpy(&c, v + 52, 4);
    EXPECT_EQ(c, 0xAABBCCDDu);

    uint8_t s[48] = {};
    SetSpriteVertex(s, 1, 2, 3, 4, 5, 0x11223344u, 6, 7, 8, 9, 10, 11);
    // The colour is the sixth value passed but sits at 44, behind all eleven floats. The float
    // passed after it therefore follows the first five directly, at byte 20.
    std::memcpy(&c, s + 44, 4);
    EXPECT_EQ(c, 0x11223344u) << "the colour is stored last";
    std::memcpy(f, s + 20, 4);
    EXPECT_FLOAT_EQ(f[0], 6.0f);

    uint8_t q[17] = {};
    // The target starts one byte into the array, so the helper can't count on float alignment.
    SetVector4(q + 1, 1.5f, -2, 3, 4);
    std::memcpy(f, q + 1, 16);
    EXPECT_FLOAT_EQ(f[0], 1.5f);
    EXPECT_FLOAT_EQ(f[3], 4.0f);
}

} // namespace
