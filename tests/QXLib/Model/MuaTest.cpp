// MUA models: round trip through the writer (every accessor), the companion file, old
// versions and revisions, keyed node channels and stage values, and refused files.
#include <gtest/gtest.h>

#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Model/QX_CModel_MUA.h"
#include "formats3d/Samples.h"
#include "platform/Math.h"
#include "support/Corruption.h"

#include <cmath>
#include <cstring>
#include <functional>

using namespace formats3d_tools;
using image_test::ReportLog;
using image_test::Set32;

namespace {

// Holds the buffers together with the model because a bound model points into them, as the
// companion test checks. The model is declared last and so is destroyed before the bytes it refers
// to.
struct Bound {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> companion;
    QX_CModel_MUA model;
};

// Can be called again on the same Bound: the image is replaced and the model bound afresh, as the
// tests for tails and old versions do. A failed ASSERT here leaves only this helper, not the
// calling test.
void BindSample(Bound& b, const MuaModel& m = SampleModel())
{
    b.bytes = WriteMua(m);
    ASSERT_EQ(b.model.Bind(b.bytes.data(), uint32_t(b.bytes.size())), 1);
}

TEST(Mua, RoundTripsCountsNamesAndMeshValues)
{
    Bound b;
    BindSample(b);
    const QX_CModel_MUA& m = b.model;
    EXPECT_STREQ(m.GetFormatName(), "MUA");
    EXPECT_EQ(m.GetMeshCount(), 2);
    EXPECT_EQ(m.GetSkeletonCount(), 1);
    EXPECT_EQ(m.GetMaterialCount(), 1);
    EXPECT_EQ(m.GetSubMeshCount(), 2);
    EXPECT_STREQ(m.GetMeshName(0), "Body");
    EXPECT_STREQ(m.GetMeshName(1), "Cap");
    EXPECT_STREQ(m.GetTextureName(1), "glow.dds");
    EXPECT_STREQ(m.GetExtraName(0), "body.evt");
    EXPECT_EQ(m.GetVertexCount(0), 4);
    EXPECT_EQ(m.GetVertexCount(1), 3);
    // The arguments are value code, mesh and vertex. Codes 34 to 37 are the four blend indices and
    // the weights start at 38, so code 37 below is blend index 3. An unknown code such as 99 gives
    // 0.
    EXPECT_FLOAT_EQ(m.GetMeshValue(0, 0, 3), 3.0f);     // position x of vertex 3
    EXPECT_FLOAT_EQ(m.GetMeshValue(1, 0, 3), 6.0f);     // position y
    EXPECT_FLOAT_EQ(m.GetMeshValue(2, 1, 2), 2.0f);     // position z of the second mesh
    EXPECT_FLOAT_EQ(m.GetMeshValue(34, 0, 3), 1.0f);    // blend index 0
    EXPECT_FLOAT_EQ(m.GetMeshValue(38, 0, 3), 1.0f);    // blend weight 0
    EXPECT_FLOAT_EQ(m.GetMeshValue(37, 0, 3), 0.0f);
    EXPECT_FLOAT_EQ(m.GetMeshValue(16, 0, 0), 2.5f);
    EXPECT_FLOAT_EQ(m.GetMeshValue(33, 0, 0), 7.0f);
    EXPECT_FLOAT_EQ(m.GetMeshValue(99, 0, 0), 0.0f);
    EXPECT_EQ(m.GetMeshSubMeshCount(0), 1);
    EXPECT_EQ(m.GetSubMeshIndexCount(0, 0), 6);
    EXPECT_EQ(m.GetSubMeshIndex(0, 0, 5), 3);
    // Sub-mesh numbers run through the whole file: mesh 0 has one sub-mesh, number 0, so the first
    // of mesh 1 is number 1.
    EXPECT_EQ(m.GetSubMeshNumber(1, 0), 1);
    EXPECT_EQ(m.GetSubMeshEntry(0, 0, 1), 1);
    int32_t a = 0, bb = 0, c = 0;
    EXPECT_EQ(m.GetExtraTriple(0, &a, &bb, &c), 1);
    // Checks three outputs in one number: 1, 2 and 3 give 1 + 20 + 300 = 321.
    EXPECT_EQ(a + bb * 10 + c * 100, 321);
    EXPECT_EQ(m.GetExtraTriple(1, &a, &bb, &c), 0);
}

// The value is stored little-endian, so its bytes in order are blue, green, red and alpha. Code 0
// returns the whole value, codes 1 to 4 give alpha, red, green and blue, and another code gives 0.
// Four different byte values make any swap visible.
TEST(Mua, VertexColourChannelsComeFromTheStoredBytes)
{
    MuaModel model = SampleModel();
    model.meshes[0].vertices[0].colour = 0x04030201u;   // blue 1, green 2, red 3, alpha 4
    Bound b;
    BindSample(b, model);
    EXPECT_EQ(b.model.GetVertexColour(0, 0, 0), 0x04030201u);
    EXPECT_EQ(b.model.GetVertexColour(1, 0, 0), 4u);
    EXPECT_EQ(b.model.GetVertexColour(2, 0, 0), 3u);
    EXPECT_EQ(b.model.GetVertexColour(3, 0, 0), 2u);
    EXPECT_EQ(b.model.GetVertexColour(4, 0, 0), 1u);
    EXPECT_EQ(b.model.GetVertexColour(5, 0, 0), 0u);
    EXPECT_EQ(b.model.GetVertexColour(0, 0, 4), 0u) << "past the mesh's vertices";
}

TEST(Mua, CopiesVerticesAndIndicesForTheBuffers)
{
    Bound b;
    BindSample(b);
    // Mesh 0 has 4 vertices of 80 bytes each, 320 bytes in all.
    std::vector<uint8_t> vertices(4 * 80);
    ASSERT_EQ(b.model.CopyVertices(vertices.data(), 80, 0), 1);
    EXPECT_EQ(std::memcmp(vertices.data(), b.model.GetVertexData(0), vertices.size()), 0);
    // The position comes first in a vertex, so the float at byte 160 is the x of vertex 2. It is
    // copied out because a byte buffer shouldn't be read through a float pointer.
    float x;
    std::memcpy(&x, vertices.data() + 2 * 80, 4);
    EXPECT_FLOAT_EQ(x, 2.0f);
    uint16_t idx[6] = {};
    ASSERT_EQ(b.model.CopyIndices(idx, 2, 0, 0), 1);
    EXPECT_EQ(idx[3], 2);
    // 4 vertices of 81 bytes would need 324 bytes, but the mesh has 320. The call refuses instead
    // of copying a part.
    EXPECT_EQ(b.model.CopyVertices(vertices.data(), 81, 0), 0) << "would read past the mesh";
    EXPECT_EQ(b.model.CopyIndices(idx, 2, 0, 1), 0) << "the mesh has one sub-mesh";
}

TEST(Mua, TheCompanionSuppliesVerticesAndIndices)
{
    Bound b;
    // Given a second buffer, the writer puts the vertices and indices there and leaves them out of
    // the main image.
    b.bytes = WriteMua(SampleModel(), &b.companion);
    QX_CModel_MUA alone;
    {
        // The log lives only in this block, so it covers the expected refusal and is gone before
        // the bind that has to succeed.
        ReportLog log;
        EXPECT_EQ(alone.Bind(b.bytes.data(), uint32_t(b.bytes.size())), 0)
            << "without its companion the meshes name vertices the file lacks";
    }
    ASSERT_EQ(b.model.Bind(b.bytes.data(), uint32_t(b.bytes.size()), b.companion.data(),
                           uint32_t(b.companion.size())),
              1);
    EXPECT_FLOAT_EQ(b.model.GetMeshValue(1, 0, 3), 6.0f);
    EXPECT_EQ(b.model.GetSubMeshIndex(0, 0, 5), 3);
    // The vertex pointer lies inside the companion buffer: the model uses that memory in place, so
    // the caller must keep it alive as long as the model is bound.
    const auto* base = b.companion.data();
    const auto* v = static_cast<const uint8_t*>(b.model.GetVertexData(0));
    EXPECT_TRUE(v >= base && v < base + b.companion.size());
}

// With an entry section the tail is the number of bones a sub-mesh binds, here 2, and a negative
// one counts as 0. At revision 17 the tail of 50 would be far beyond the two entries, yet the file
// binds and the bone count is 0.
TEST(Mua, ASubMeshBindsAsManyBonesAsItsTailWhenTheEntrySectionExists)
{
    MuaModel model = SampleModel();
    model.meshes[0].subMeshes[0].tail = 2;   // entries {0, 1}
    model.meshes[1].subMeshes[0].tail = -4;
    Bound b;
    BindSample(b, model);
    EXPECT_EQ(b.model.GetSubMeshBoneCount(0, 0), 2);
    EXPECT_EQ(b.model.GetSubMeshBoneCount(1, 0), 0) << "a negative tail binds nothing";
    EXPECT_EQ(b.model.GetSubMeshBoneCount(2, 0), 0) << "no such mesh";

    model.revision = 17;   // no entry section: the tail is not a binding and is not checked
    model.meshes[0].subMeshes[0].tail = 50;
    BindSample(b, model);
    EXPECT_EQ(b.model.GetSubMeshBoneCount(0, 0), 0);
}

// Mesh names appear from version 1004 on. The revision stays 17 for the second bind, so that step
// changes the version alone, and code 33 still answers -1 where the newer sample gives 7.
TEST(Mua, OldVersionsHaveNoMeshNamesAndNoCode33)
{
    MuaModel model = SampleModel();
    model.version = 1003;
    model.revision = 17;
    Bound b;
    BindSample(b, model);
    EXPECT_EQ(b.model.GetMeshName(0), nullptr);
    EXPECT_FLOAT_EQ(b.model.GetMeshValue(33, 0, 0), -1.0f);
    EXPECT_EQ(b.model.GetSubMeshEntry(0, 0, 0), 0) << "revision 17 has no entry section";

    model.version = 1004;
    BindSample(b, model);
    EXPECT_STREQ(b.model.GetMeshName(0), "Body");
    EXPECT_FLOAT_EQ(b.model.GetMeshValue(33, 0, 0), -1.0f);
}

TEST(Mua, MaterialsStagesAndTheirHandles)
{
    Bound b;
    BindSample(b);
    QX_CModel_MUA& m = b.model;
    EXPECT_FLOAT_EQ(m.GetMaterialValue(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(m.GetMaterialValue(13, 0), 0.0f);
    EXPECT_EQ(m.GetMaterialTail(0, 0), 2);
    // Codes 1 and 3 read different components of the stored vector; a code outside the known ones
    // answers 1, unlike GetMaterialValue, which answers 0.
    EXPECT_FLOAT_EQ(m.GetMaterialVector(1, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(m.GetMaterialVector(3, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(m.GetMaterialVector(4, 0, 1), 1.0f) << "other codes give 1";
    EXPECT_EQ(m.GetMaterialStageCount(0), 2);
    EXPECT_STREQ(m.GetStageTextureName(0, 1), "glow.dds");
    EXPECT_EQ(m.GetStageKind(0, 0), 0);
    EXPECT_EQ(m.GetStageKind(0, 1), 1) << "a stored 12 reads as 1";
    // Returns the address of the texture's handle slot, not a copy. Stage 1 refers to texture 1,
    // so setting that texture's handle to 77 shows through the pointer taken earlier. A slot
    // starts at -1.
    int32_t* handle = m.GetStageTextureHandle(0, 1);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(*handle, -1);
    m.SetTextureHandle(1, 77);
    EXPECT_EQ(*handle, 77);
    // The number of handles follows the model's tables: one per mesh gives 2, one per material
    // gives 1.
    EXPECT_EQ(m.GetHandleCount(QX_CModel::kMeshHandles), 2);
    EXPECT_EQ(m.GetHandleCount(QX_CModel::kMaterialMotionHandles), 1);
    EXPECT_EQ(m.GetStageTextureHandle(0, 2), nullptr);
}

// The length is the frame of the last key, 20, and frames are taken modulo that length. Frame 25
// becomes 5, half way from 0 to 1 in the first component, hence 0.5. Frame 20 becomes 0, so the
// last key's own values are approached but not returned.
TEST(Mua, StageKeysWrapAndInterpolate)
{
    Bound b;
    BindSample(b);   // keys at 0, 10, 20: (0,0,1,1), (1,0,1,1), (1,1,1,1)
    const QX_CModel_MUA& m = b.model;
    EXPECT_EQ(m.GetStageKeyLength(0, 0), 20u);
    EXPECT_EQ(m.GetStageKeyLength(0, 1), 0u);
    EXPECT_EQ(m.GetStageKeyCount(0, 0), 3);
    EXPECT_EQ(m.GetStageKeyCount(0, 1), 0);
    EXPECT_EQ(m.GetStageKeyCount(0, 9), 0) << "no such stage";
    EXPECT_FLOAT_EQ(m.GetStageKeyValue(0, 0, 0, 25), 0.5f) << "frame 25 is sampled at 5";
    // Code 4 answers 1 at frame 10, where a key lies, and 0 at frame 15, between two keys.
    EXPECT_FLOAT_EQ(m.GetStageKeyValue(4, 0, 0, 10), 1.0f);
    EXPECT_FLOAT_EQ(m.GetStageKeyValue(4, 0, 0, 15), 0.0f);
    // Frame 15 is half way between the keys at 10 and 20, whose second components are 0 and 1.
    EXPECT_FLOAT_EQ(m.GetStageKeyValue(1, 0, 0, 15), 0.5f);
    EXPECT_FLOAT_EQ(m.GetStageKeyValue(0, 0, 0, 20), 0.0f) << "the last frame wraps to 0";
    EXPECT_FLOAT_EQ(m.GetStageKeyValue(5, 0, 0, 5), 0.0f);
    EXPECT_FLOAT_EQ(m.GetStageKeyValue(0, 0, 1, 5), 0.0f) << "no keys";
}

TEST(Mua, NodeWordsValuesAndStoredMatrices)
{
    Bound b;
    BindSample(b);
    const QX_CModel_MUA& m = b.model;
    EXPECT_EQ(m.GetNodeCount(0), 2);
    EXPECT_STREQ(m.GetNodeName(0, 1), "arm");
    // Words 1, 2 and 3 are parent, first child and next sibling, with -1 for no link: the root's
    // first child is node 1, whose parent is node 0 and which has no sibling. Word 20 is the frame
    // count.
    EXPECT_EQ(m.GetNodeWord(2, 0, 0), 1);
    EXPECT_EQ(m.GetNodeWord(1, 0, 1), 0);
    EXPECT_EQ(m.GetNodeWord(3, 0, 1), -1);
    EXPECT_EQ(m.GetNodeWord(20, 0, 0), 30);
    EXPECT_EQ(m.GetNodeWord(18, 0, 0), 1);
    EXPECT_EQ(m.GetNodeWord(21, 0, 0), 0);
    float mat[16] = {};
    // Matrix 1 is the bind matrix, with x = 5 for the arm. The two calls after it fail on a matrix
    // number of 3 and on node 2 of a skeleton with two nodes.
    EXPECT_EQ(m.GetNodeStoredMatrix(1, 0, 1, mat), 1);
    EXPECT_FLOAT_EQ(mat[12], 5.0f);
    EXPECT_EQ(m.GetNodeStoredMatrix(3, 0, 1, mat), 0);
    EXPECT_EQ(m.GetNodeStoredMatrix(0, 0, 2, mat), 0);
}

TEST(Mua, NodeKeysFollowTheCursorAndRestartForEarlierFrames)
{
    Bound b;
    BindSample(b);   // root translation keys at 0 (0,0,0), 10 (10,0,0), 20 (10,20,0)
    QX_CModel_MUA& m = b.model;
    float out[4] = {};
    // The order of the steps matters, because a search goes on from where the last one stopped.
    // Frames 10, 11 and 12 move forward; 5 and 3 lie before the previous frame and need a restart
    // from the first key. At frame 11, y is a tenth of the way from 0 to 20, which is 2.
    const struct {
        uint32_t frame;
        float x, y;
    } steps[] = {{10, 10, 0}, {11, 10, 2}, {12, 10, 4}, {5, 5, 0}, {20, 10, 20}, {3, 3, 0}};
    for (const auto& s : steps) {
        ASSERT_EQ(m.GetNodeKey(0, 0, 0, s.frame, out), 1) << s.frame;
        EXPECT_FLOAT_EQ(out[0], s.x) << s.frame;
        EXPECT_FLOAT_EQ(out[1], s.y) << s.frame;
    }
    out[0] = -9;
    // Frame 25 is below the frame count of 30 but after the last key at 20. The call then returns
    // 0 and leaves out alone, so a caller can preset its default there.
    EXPECT_EQ(m.GetNodeKey(0, 0, 0, 25, out), 0) << "after the last key";
    EXPECT_FLOAT_EQ(out[0], -9.0f) << "untouched";
    EXPECT_EQ(m.GetNodeKey(0, 0, 0, 30, out), 0) << "not below the frame count";
    EXPECT_EQ(m.GetNodeKey(4, 0, 0, 1, out), 0);
    EXPECT_EQ(m.GetNodeKey(0, 0, 2, 1, out), 0) << "past the skeleton's nodes";
    // The two ends are treated differently: the arm's only key is at 5, and frame 1 before it
    // takes that key's values, whereas frames after a last key get nothing.
    ASSERT_EQ(m.GetNodeKey(0, 0, 1, 1, out), 1);
    EXPECT_FLOAT_EQ(out[2], 3.0f) << "before the first key: the first key's values";
}

TEST(Mua, RotationKeysInterpolateSpherically)
{
    Bound b;
    BindSample(b);   // identity at 0, 90 degrees about y at 20
    float q[4];
    ASSERT_EQ(b.model.GetNodeKey(2, 0, 0, 10, q), 1);
    // Half way to 90 degrees is a turn of 45, and a quaternion holds half the angle, 22.5 degrees
    // or pi / 8: y is about 0.383 and w about 0.924. Mixing the components linearly would give
    // about 0.354 and 0.854, which is shorter than a unit quaternion.
    const float half = std::sin(3.14159265f / 8.0f);
    EXPECT_NEAR(q[1], half, 1e-5f);
    EXPECT_NEAR(q[3], std::cos(3.14159265f / 8.0f), 1e-5f);
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-5f) << "a unit quaternion";
}

TEST(Mua, NodeMatricesComposeScaleRotationTranslation)
{
    MuaModel model = SampleModel();
    // Channel 3 is the scale. A Key lists its four values first and the frame last, so these two
    // keys hold a scale of 2 from frame 0 to 29.
    model.skeletons[0].nodes[0].channels[3] = {Key{{2, 2, 2, 0}, 0}, Key{{2, 2, 2, 0}, 29}};
    Bound b;
    BindSample(b, model);
    float out[16];
    // At frame 20 the translation is at its last key, (10, 20, 0), and the rotation at its last
    // key, 90 degrees about y. Since the scale comes first in the product, the translation isn't
    // doubled.
    ASSERT_EQ(b.model.GetNodeMatrix(0, 0, 0, 20, out), 1);
    using namespace plat::math;
    // A key only before the frame does not hold: the sample's scale keys end at 0, so
    // frame 20 would keep the default scale; this model carries a second key at 29.
    const Matrix expect = Scaling(2, 2, 2) * RotationQuaternion(Quat{0, 0.70710678f, 0, 0.70710678f}) *
                          Translation(10, 20, 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(out[i], expect.data()[i], 1e-5f) << i;
    // A channel without a key at or after the frame keeps its default: the arm has only a
    // translation key at 5, and no rotation keys (rotation defaults to the zero quaternion).
    ASSERT_EQ(b.model.GetNodeMatrix(0, 0, 1, 10, out), 1);
    // Frame 10 is after the arm's key at 5, so the default translation of 0 applies. A zero
    // quaternion still gives a diagonal of 1, because the usual conversion computes 1 - 2(yy + zz)
    // there.
    EXPECT_FLOAT_EQ(out[12], 0.0f);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    ASSERT_EQ(b.model.GetNodeMatrix(1, 0, 1, 10, out), 1);
    EXPECT_FLOAT_EQ(out[12], 5.0f) << "kind 1 is the bind matrix";
    // Kinds other than 0 and 1 are refused, and so is frame 30, because valid frames run from 0 to
    // 29.
    EXPECT_EQ(b.model.GetNodeMatrix(2, 0, 1, 10, out), 0);
    EXPECT_EQ(b.model.GetNodeMatrix(0, 0, 1, 30, out), 0);
}

// A refused Bind leaves the model usable but empty: counts are 0, names and data are null, and
// matrix queries return 0 without needing a bound file.
TEST(Mua, NullAndUnboundModelsAnswerNothing)
{
    QX_CModel_MUA m;
    EXPECT_EQ(m.Bind(nullptr, 0), 0);
    EXPECT_EQ(m.GetMeshCount(), 0);
    EXPECT_EQ(m.GetMeshName(0), nullptr);
    EXPECT_EQ(m.GetVertexData(0), nullptr);
    float out[16];
    EXPECT_EQ(m.GetNodeMatrix(0, 0, 0, 0, out), 0);
}

// ---- refused files -------------------------------------------------------------------

struct Corruption {
    const char* name;
    // Edits a copy of a good image in place and may also shorten it.
    std::function<void(std::vector<uint8_t>&)> apply;
    // Part of the report that the refusal must produce. It ties each case to its own check, so a
    // file refused for a different reason still fails the test.
    const char* message;
};

// Byte offset of section s in the image. The cases read it from the section table before they
// change anything, so it is still the good value.
uint32_t Sec(const std::vector<uint8_t>& b, int s) { return MuaSectionOffset(b, s); }

TEST(Mua, InconsistentFilesAreRefused)
{
    // From byte 32 the header holds an 8-byte pair per section, offset then count, so 36 + 13 * 8
    // is the vertex count. With 80-byte vertices, 0x40000000 of them come to 5 x 2^34 bytes, which
    // is 0 in 32 bits, so the size must be computed wider. Node records are 304 bytes apart, so +
    // 304 + 64 is the second node's copy of the link at + 64. Most bad values are the first, or
    // near the first, outside their range.
    const std::vector<Corruption> cases = {
        {"truncated header", [](auto& b) { b.resize(100); }, "shorter than the header"},
        {"truncated body", [](auto& b) { b.resize(b.size() - 10); }, "outside the file"},
        {"section offset past the end", [](auto& b) { Set32(b, 32 + 2 * 8, uint32_t(b.size())); }, "outside the file"},
        {"huge count", [](auto& b) { Set32(b, 36 + 13 * 8, 0x40000000u); }, "outside the file"},
        {"name offset past the pool", [](auto& b) { Set32(b, Sec(b, 15), 5000); }, "string pool"},
        {"unterminated pool",
         [](auto& b) {
             // The pool's count is its size in bytes. Filling all of it removes every terminator,
             // so a name read from it would run on past the section.
             const uint32_t pool = Sec(b, 16), size = MuaSectionCount(b, 16);
             for (uint32_t i = 0; i < size; ++i)
                 b[pool + i] = 'x';
         },
         "string pool"},
        {"skeleton past the nodes", [](auto& b) { Set32(b, Sec(b, 0) + 4, 3); }, "node table"},
        {"node link outside the skeleton", [](auto& b) { Set32(b, Sec(b, 1) + 64, 2); }, "outside its skeleton"},
        {"node links form a cycle", [](auto& b) { Set32(b, Sec(b, 1) + 304 + 64, 0); }, "cycle"},
        {"node name out of range", [](auto& b) { Set32(b, Sec(b, 1), 99); }, "node name"},
        {"key range out of range", [](auto& b) { Set32(b, Sec(b, 1) + 268, 99); }, "key range"},
        {"keys past the key table", [](auto& b) { Set32(b, Sec(b, 8) + 4, 99); }, "key table"},
        {"key frames out of order", [](auto& b) { Set32(b, Sec(b, 9) + 32 + 16, 0); }, "do not ascend"},
        {"mesh vertices past the table", [](auto& b) { Set32(b, Sec(b, 2) + 16, 8); }, "vertex table"},
        {"mesh sub-meshes past the table", [](auto& b) { Set32(b, Sec(b, 2) + 12, 3); }, "sub-mesh table"},
        {"mesh name out of range", [](auto& b) { Set32(b, Sec(b, 2) + 180, 99); }, "mesh name"},
        {"vertex index beyond its mesh",
         [](auto& b) {
             // Indices are 16-bit and the first mesh uses six of them, so the second mesh's begin
             // at byte 12. These two bytes make the index 3, while that mesh has vertices 0 to 2.
             b[Sec(b, 14) + 12] = 3;   // the second mesh's triangle: vertex 3 of 3
             b[Sec(b, 14) + 13] = 0;
         },
         "vertex index"},
        {"indices past the index table", [](auto& b) { Set32(b, Sec(b, 3) + 4, 50); }, "index table"},
        {"sub-mesh entries past the table", [](auto& b) { Set32(b, Sec(b, 3) + 12, 50); }, "entry table"},
        {"bone binding past the entry table", [](auto& b) { Set32(b, Sec(b, 3) + 16, 3); }, "bone binding"},
        {"blend index beyond the skeleton",
         [](auto& b) {
             // Byte 56 of a vertex is its first blend index, stored as a float. The skeleton has
             // nodes 0 and 1, so 2 is the first value out of range.
             const float bone = 2.0f;
             std::memcpy(b.data() + Sec(b, 13) + 56, &bone, 4);
         },
         "blend index"},
        {"blend index not a number",
         [](auto& b) {
             // Comparisons with NaN are false, so a plain test for "too large" would let it
             // through; the range check has to reject it as well.
             const float bone = std::nanf("");
             std::memcpy(b.data() + Sec(b, 13) + 56, &bone, 4);
         },
         "blend index"},
        {"material stages past the table", [](auto& b) { Set32(b, Sec(b, 4) + 4, 5); }, "stage table"},
        {"material vectors past the table", [](auto& b) { Set32(b, Sec(b, 4) + 64, 3); }, "vector table"},
        {"stage texture reference out of range", [](auto& b) { Set32(b, Sec(b, 5) + 4, 9); }, "texture reference"},
        {"stage keys past the table", [](auto& b) { Set32(b, Sec(b, 5) + 8, 9); }, "stage key table"},
        {"stage key frames out of order", [](auto& b) { Set32(b, Sec(b, 7) + 28 + 16, 0); }, "do not ascend"},
        {"texture name out of range", [](auto& b) { Set32(b, Sec(b, 6), 99); }, "texture name"},
        {"extra name out of range", [](auto& b) { Set32(b, Sec(b, 11), 99); }, "extra name"},
    };
    // The good image is written once and each case damages its own copy, so no case sees another's
    // change.
    const std::vector<uint8_t> good = WriteMua(SampleModel());
    for (const Corruption& c : cases) {
        // A new log for each case, so the text searched below holds only this case's report.
        ReportLog log;
        std::vector<uint8_t> bytes = good;
        c.apply(bytes);
        // The image sits in a block of exactly its size so that ASan sees any overrun.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::memcpy(exact.get(), bytes.data(), bytes.size());
        QX_CModel_MUA m;
        EXPECT_EQ(m.Bind(exact.get(), uint32_t(bytes.size())), 0) << c.name;
        // A refusal must not leave a half-bound model: besides the return value, the mesh count
        // and the handle tables have to be as empty as before the call.
        EXPECT_FALSE(m.IsBound()) << c.name;
        EXPECT_EQ(m.GetMeshCount(), 0) << c.name;
        EXPECT_EQ(m.GetHandleCount(QX_CModel::kMeshHandles), 0) << c.name;
        const std::string text = log.Text();
        EXPECT_NE(text.find("Model refused"), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
    }
}

TEST(Mua, EveryTruncationIsRefusedWithoutReadingPastTheEnd)
{
    ReportLog log;
    // The lambda answers whether a shortened image was accepted. It binds a new model for each
    // length, so nothing carries over from one attempt to the next.
    test_support::ExpectEveryTruncationRefused(WriteMua(SampleModel()), [](const uint8_t* data, size_t size) {
        QX_CModel_MUA m;
        return m.Bind(data, uint32_t(size)) != 0;
    });
}

// An index of 500 is far beyond the two nodes, but with weight 0 it has no influence on the vertex
// and the file still binds. Code 35 is blend index 1 and returns the stored 500 unchanged, so code
// that uses an index must look at its weight first.
TEST(Mua, UnweightedBlendIndicesAreNotChecked)
{
    MuaModel model = SampleModel();
    model.meshes[1].vertices[0].blendIndex[1] = 500.0f;   // weight 0
    Bound b;
    BindSample(b, model);
    EXPECT_FLOAT_EQ(b.model.GetMeshValue(35, 1, 0), 500.0f);
}

} // namespace
