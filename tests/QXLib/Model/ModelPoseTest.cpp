// Posing models: the bone-matrix pool, motion nodes fed by motion files and models, and the
// node-tree walk, checked against poses worked out by hand.
#include <gtest/gtest.h>

#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CModel_MUA.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Model/QX_CMotionFile_MMOT.h"
#include "QXLib/Render/ResourceTable.h"
#include "formats3d/MmotWriter.h"
#include "formats3d/MuaWriter.h"

#include <array>
#include <cstring>
#include <vector>

using namespace formats3d_tools;

namespace {

using M = std::array<float, 16>;

// Matrices are flat row-major arrays for row vectors, with the translation in elements 12 to 14.
// In a product A x P, A therefore acts first and P second.
M Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
M Translation(float x, float y, float z)
{
    M m = Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}
// Element 15 stays 1, so a product with a translation scales the 3x3 part without touching the
// homogeneous coordinate.
M Scale(float s)
{
    M m = Identity();
    m[0] = m[5] = m[10] = s;
    return m;
}

// The null check is fatal only inside this helper: it returns before got is read, but the calling
// test carries on with its next line. Elements are compared one at a time with an absolute
// tolerance.
void ExpectMatrix(const float* got, const M& want, const char* what)
{
    ASSERT_NE(got, nullptr) << what;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got[i], want[size_t(i)], 1e-5f) << what << " element " << i;
}

// Takes the frame first, while the Key aggregate itself starts with the four values and ends with
// the frame. Filling the fields by name keeps the two orders from being mixed up.
Key K(uint32_t frame, float a, float b, float c, float d)
{
    Key k;
    k.frame = frame;
    k.v[0] = a;
    k.v[1] = b;
    k.v[2] = c;
    k.v[3] = d;
    return k;
}

// The pool is a singleton, so its used count would leak from one test to the next. Init on both
// sides gives every test an empty pool, which is why tests may expect their first block to start
// at 0.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { BoneMatrixPool::GetInstance()->Init(BoneMatrixPool::kDefaultCapacity); }
    void TearDown() override { BoneMatrixPool::GetInstance()->Init(BoneMatrixPool::kDefaultCapacity); }
};

TEST_F(PoolTest, ReservesOnlyWhileTheBlockStaysBelowTheCapacity)
{
    BoneMatrixPool* pool = BoneMatrixPool::GetInstance();
    // Moves the used count near the end directly, so that the limit can be reached with small
    // blocks.
    pool->SetUsed(9990);
    QX_CNodeInst a, b;
    AllocModelMatrixBlock(&a, 10);
    EXPECT_EQ(a.poolStart, -1) << "9990 + 10 is not below 10000";
    EXPECT_EQ(a.poolCount, 10);
    EXPECT_EQ(pool->GetUsed(), 9990);
    EXPECT_EQ(GetNodeMatrix(&a, 0), nullptr) << "a group without a block reads nothing";
    // 9990 + 9 = 9999 is the largest used count the strict comparison lets through. The block
    // covers matrices 9990 to 9998, so its node 8 is pool matrix 9998.
    AllocModelMatrixBlock(&b, 9);
    EXPECT_EQ(b.poolStart, 9990);
    EXPECT_EQ(pool->GetUsed(), 9999);
    EXPECT_EQ(GetNodeMatrix(&b, 8), pool->GetMatrix(9998));
    EXPECT_EQ(GetNodeMatrix(&b, 9), nullptr) << "outside the block";
}

TEST_F(PoolTest, ReleaseGivesBackTheTailAndRewindEmptiesThePool)
{
    BoneMatrixPool* pool = BoneMatrixPool::GetInstance();
    QX_CNodeInst a, b;
    AllocModelMatrixBlock(&a, 4);
    AllocModelMatrixBlock(&b, 6);
    EXPECT_EQ(a.poolStart, 0);
    EXPECT_EQ(b.poolStart, 4);
    // A release only takes a count off the tail and doesn't look at which group owns it: 10 used
    // minus 6 leaves 4. Blocks therefore have to be given back in the reverse order of their
    // allocation.
    ReleaseModelMatrixBlock(&b, 6);
    EXPECT_EQ(pool->GetUsed(), 4);
    EXPECT_EQ(b.poolStart, 10) << "the start is the used count before the release";
    ReleaseModelMatrixBlock(&b, 50);
    EXPECT_EQ(pool->GetUsed(), 4) << "more than is used: nothing is released";
    pool->Rewind();
    EXPECT_EQ(pool->GetUsed(), 0);
    QX_CNodeInst c;
    AllocModelMatrixBlock(&c, 3);
    EXPECT_EQ(c.poolStart, 0) << "the next frame starts at the front again";
}

// A motion file of one track whose translation runs x = frame over frames 0 .. 2 (keys at 0
// and 4, so frame 1 is interpolated) and whose bind matrix is a translation by (0, 0, 7).
// Frames from 3 on are beyond the track, which then gives nothing.
class MotionNodeTest : public PoolTest {
protected:
    // The base SetUp runs first so the pool is fresh. AddItem then creates the empty motion file
    // and fills in handle, which the nodes later use as their source, and Bind attaches the image
    // to that file.
    void SetUp() override
    {
        PoolTest::SetUp();
        MotionFileManager::GetInstance()->Init(4);
        ModelManager::GetInstance()->Init(4);
        MmotMotion m;
        MmotTrack t;
        t.frameCount = 3;
        const M bind = Translation(0, 0, 7);
        std::memcpy(t.bind, bind.data(), 64);
        // With the key at frame 4 holding x = 4, interpolation gives x = 1 at frame 1 and x = 2 at
        // frame 2. The track ends at frame 2 all the same, because frameCount is 3.
        t.channels[0] = {K(0, 0, 0, 0, 0), K(4, 4, 0, 0, 0)};
        t.channels[2] = {K(0, 0, 0, 0, 1)};
        m.tracks.push_back(t);
        MmotTrack empty;   // no frames at all
        m.tracks.push_back(empty);
        // The image is a fixture member, so the buffer stays alive for as long as the bound file
        // exists.
        bytes = WriteMmot(m);
        QX_CMotionFileFactory_MMOT factory;
        ASSERT_EQ(MotionFileManager::GetInstance()->AddItem(&factory, &handle), 1);
        auto* file = static_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(handle));
        ASSERT_EQ(file->Bind(bytes.data(), uint32_t(bytes.size())), 1);
    }
    // Clears both managers while the bytes member still exists, since members are destroyed only
    // after TearDown has run.
    void TearDown() override
    {
        MotionFileManager::GetInstance()->Clear();
        ModelManager::GetInstance()->Clear();
        PoolTest::TearDown();
    }
    // A motion-file node is given one record whatever its key count is: source holds the manager
    // handle and param1 the track. The test for the model kind fills one record per key instead.
    void InitNode(QX_CMotionOffsetNode& n, int32_t keys, int32_t track, int32_t kind = QX_CMotionOffsetNode::kFromMotionFile)
    {
        n.Init(keys, kind, 1);
        if (QX_CMotionOffsetNode::KeyRecord* r = n.GetRecord(0)) {
            r->source = handle;
            r->param0 = 0;
            r->param1 = track;
        }
    }

    std::vector<uint8_t> bytes;
    int32_t handle = -1;
};

// A frame is reduced modulo the key count before sampling: with 5 keys, frame 7 becomes key 2 and
// gives x = 2. The animated matrix and the base matrix have separate cache entries, cachedKey[0]
// and cachedKey[1].
TEST_F(MotionNodeTest, SamplesTheMotionFileAtTheKeyOfTheFrame)
{
    QX_CMotionOffsetNode n;
    InitNode(n, 5, 0);
    float out[16];
    ASSERT_EQ(EvaluateMotionNode(&n, 1, out), 1);
    ExpectMatrix(out, Translation(1, 0, 0), "frame 1 lies between the keys");
    EXPECT_EQ(n.cachedKey[0], 1);
    ASSERT_EQ(EvaluateMotionNode(&n, 7, out), 1);
    ExpectMatrix(out, Translation(2, 0, 0), "frame 7 is key 2");
    ASSERT_EQ(EvaluateMotionNodeBase(&n, 1, out), 1);
    ExpectMatrix(out, Translation(0, 0, 7), "the base is the bind matrix");
    EXPECT_EQ(n.cachedKey[1], 1);
}

TEST_F(MotionNodeTest, ASourceWithoutAMatrixFallsBackToTheFrameBefore)
{
    QX_CMotionOffsetNode n;
    InitNode(n, 5, 0);
    float out[16];
    ASSERT_EQ(EvaluateMotionNode(&n, 3, out), 1);
    ExpectMatrix(out, Translation(2, 0, 0), "frame 3 takes frame 2's matrix");
    ASSERT_EQ(EvaluateMotionNode(&n, 4, out), 1);
    ExpectMatrix(out, Translation(2, 0, 0), "frame 4 walks back to frame 2 as well");
    // The result is cached under the key that was asked for, 4, and not under key 2, where the
    // matrix was found. A repeat of frame 4 needs no second walk.
    EXPECT_EQ(n.cachedKey[0], 4);

    QX_CMotionOffsetNode never;
    InitNode(never, 3, 1);
    ASSERT_EQ(EvaluateMotionNode(&never, 0, out), 1);
    ExpectMatrix(out, Identity(), "nothing at frame 0: the identity");
    // 1000001 = 3 x 333333 + 2, so this is key 2 of 3. The empty track has no matrix for that key
    // or for those before it.
    ASSERT_EQ(EvaluateMotionNode(&never, 1000001, out), 1);
    ExpectMatrix(out, Identity(), "a large frame whose keys all fail ends at the identity too");
}

TEST_F(MotionNodeTest, TheCacheAnswersARepeatedKeyWithoutAskingTheSource)
{
    QX_CMotionOffsetNode n;
    InitNode(n, 5, 0);
    float out[16];
    ASSERT_EQ(EvaluateMotionNode(&n, 2, out), 1);
    // The source goes away: key 2 still answers from the cache, key 1 cannot be made.
    MotionFileManager::GetInstance()->Clear();
    // Frame 7 reduces to key 2, the key cached by the call for frame 2, so the lost source doesn't
    // matter. Frame 1 is another key, needs the source and falls back until frame 0 ends in the
    // identity.
    ASSERT_EQ(EvaluateMotionNode(&n, 7, out), 1);
    ExpectMatrix(out, Translation(2, 0, 0), "cached key 2");
    ASSERT_EQ(EvaluateMotionNode(&n, 1, out), 1);
    ExpectMatrix(out, Identity(), "no source: frame 0 gives the identity");
}

// Keyed matrices are refused by these two functions only; the node-tree walk does read them, as
// NodeTreeTest shows. Each refusal is a return of 0, and the contents of out are not looked at.
TEST_F(MotionNodeTest, RefusesNodesWithoutKeysOrOfOtherKinds)
{
    float out[16];
    struct Case {
        int32_t keys;
        int32_t kind;
        const char* what;
    } cases[] = {
        {0, QX_CMotionOffsetNode::kFromMotionFile, "no keys"},
        {3, QX_CMotionOffsetNode::kKeyedMatrices, "keyed matrices are not evaluated"},
        {3, 3, "an unknown kind"},
        {3, -1, "a negative kind"},
    };
    for (const Case& c : cases) {
        QX_CMotionOffsetNode n;
        n.Init(c.keys, c.kind, 0);
        EXPECT_EQ(EvaluateMotionNode(&n, 1, out), 0) << c.what;
        EXPECT_EQ(EvaluateMotionNodeBase(&n, 1, out), 0) << c.what;
    }
    EXPECT_EQ(EvaluateMotionNode(nullptr, 0, out), 0);
}

TEST_F(MotionNodeTest, AsksTheModelForNodesOfModelKind)
{
    MuaModel model;
    MuaSkeleton s;
    MuaNode node;
    node.name = "root";
    node.frameCount = 2;
    // The y values differ per frame, so the result shows which one was sampled: frame 3 with 2
    // keys is key 1, hence y = 5.
    node.channels[0] = {K(0, 0, 3, 0, 0), K(1, 0, 5, 0, 0)};
    node.channels[2] = {K(0, 0, 0, 0, 1)};
    const M bind = Scale(3);
    // Stored matrix 1 is the bind matrix, the one the base evaluation returns. A scale can't be
    // confused with the animated translations.
    std::memcpy(node.matrices[1], bind.data(), 64);
    s.nodes.push_back(node);
    model.skeletons.push_back(s);
    const std::vector<uint8_t> image = WriteMua(model);
    QX_CModelFactory_MUA factory;
    int32_t h = -1;
    ASSERT_EQ(ModelManager::GetInstance()->AddItem(&factory, &h), 1);
    ASSERT_EQ(static_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(h))->Bind(image.data(), uint32_t(image.size())), 1);

    QX_CMotionOffsetNode n;
    n.Init(2, QX_CMotionOffsetNode::kFromModel, 0);
    // Both keys get a record naming the same model, because a node of this kind looks up its
    // record by key.
    for (int i = 0; i < 2; ++i)
        *n.GetRecord(i) = {0, h, 0, 0};
    float out[16];
    ASSERT_EQ(EvaluateMotionNode(&n, 3, out), 1);
    ExpectMatrix(out, Translation(0, 5, 0), "frame 3 is key 1");
    ASSERT_EQ(EvaluateMotionNodeBase(&n, 0, out), 1);
    ExpectMatrix(out, Scale(3), "the base is the model's bind matrix");
}

// A skeleton of three nodes: 0 the root, 1 its first child, 2 the next sibling of 1.
class NodeTreeTest : public PoolTest {
protected:
    void SetUp() override
    {
        PoolTest::SetUp();
        MuaModel m;
        MuaSkeleton s;
        for (int i = 0; i < 3; ++i) {
            MuaNode n;
            n.name = "n" + std::to_string(i);
            s.nodes.push_back(n);
        }
        // Word 1 is the parent, word 2 the first child and word 3 the next sibling. Node 2 can be
        // reached only through node 1's sibling link, so the walk must follow both kinds of link.
        s.nodes[0].words[2] = 1;
        s.nodes[1].words[1] = 0;
        s.nodes[1].words[3] = 2;
        s.nodes[2].words[1] = 0;
        m.skeletons.push_back(s);
        image = WriteMua(m);
        ASSERT_EQ(model.Bind(image.data(), uint32_t(image.size())), 1);
        instance.model = &model;
        // The instance has one group, whose block holds one matrix per skeleton node. The motion,
        // in contrast, has one motion node per skeleton node.
        instance.AllocNodes(1);
        AllocModelMatrixBlock(instance.GetNode(0), 3);
        motion.AllocNodes(3);
        for (int i = 0; i < 3; ++i)
            motion.GetNode(i)->Init(1, QX_CMotionOffsetNode::kKeyedMatrices, 0);
        SetKeyed(0, 0, Translation(1, 0, 0));
        SetKeyed(1, 0, Translation(0, 2, 0));
        SetKeyed(2, 0, Scale(2));
        // Only node 1 gets a base of its own, so a z of 5 in an expected matrix can come from
        // nothing but that factor.
        const M base1 = Translation(0, 0, 5);
        std::memcpy(motion.GetNode(1)->base, base1.data(), 64);
    }
    void SetKeyed(int node, int key, const M& m) { std::memcpy(motion.GetNode(node)->GetKeyedMatrix(key)->m, m.data(), 64); }
    const float* World(int node) { return GetNodeMatrix(instance.GetNode(0), node); }

    std::vector<uint8_t> image;
    QX_CModel_MUA model;
    QX_CModelInstance instance;
    QX_CBoneMotion motion;
};

// In the messages A is a node's animated matrix, B its base, P the matrix passed in and A0 the
// root's A. For node 1, x is 10 + 1 from the root, y is 2 from its key and z is 5 from its base.
// Node 2 shows none of node 1's y or z, since siblings share the parent's matrix.
TEST_F(NodeTreeTest, ChildrenTakeTheParentsAnimatedMatrixAndSiblingsTheSameParent)
{
    const M parent = Translation(10, 0, 0);
    UpdateModelNodeMatrices(&instance, 0, 0, 0, &motion, parent.data(), 0.0f);
    ExpectMatrix(World(0), Translation(11, 0, 0), "root: A x P");
    ExpectMatrix(World(1), Translation(11, 2, 5), "child: B x A x (A0 x P)");
    // The scale acts before the parent's translation, so x stays 11. In the opposite order it
    // would be doubled to 22.
    M scaled = Scale(2);
    scaled[12] = 11;
    ExpectMatrix(World(2), scaled, "sibling: scaled under the same parent");
}

TEST_F(NodeTreeTest, BlendAveragesTheNextFrameElementByElement)
{
    // Init again gives the root two keys, so there is a next frame to blend with. The diagonal
    // becomes (1 + 3) / 2 = 2, while element 15 is 1 in both matrices and stays 1.
    motion.GetNode(0)->Init(2, QX_CMotionOffsetNode::kKeyedMatrices, 0);
    SetKeyed(0, 0, Translation(0, 0, 0));
    SetKeyed(0, 1, Scale(3));
    const M id = Identity();
    UpdateModelNodeMatrices(&instance, 0, 0, 0, &motion, id.data(), 0.0f);
    ExpectMatrix(World(0), Identity(), "blend 0 uses frame 0 only");
    UpdateModelNodeMatrices(&instance, 0, 0, 0, &motion, id.data(), 0.5f);
    ExpectMatrix(World(0), Scale(2), "half way between the identity and a scale by 3, not renormalised");
    // 3 mod 2 = 1 and 4 mod 2 = 0, so the same two matrices are averaged in the other order and
    // the result at 0.5 is the same.
    UpdateModelNodeMatrices(&instance, 0, 0, 3, &motion, id.data(), 0.5f);
    ExpectMatrix(World(0), Scale(2), "frame 3 and frame 4 wrap to keys 1 and 0");
}

TEST_F(NodeTreeTest, WithoutAMotionEveryNodeTakesTheOffsetTimesTheParent)
{
    const M parent = Translation(0, 4, 0);
    UpdateModelNodeMatrices(&instance, 0, 0, 0, nullptr, parent.data(), 0.0f);
    for (int i = 0; i < 3; ++i)
        ExpectMatrix(World(i), parent, "no motion");

    // Offsets come from a second block of the pool.
    QX_CNodeInst offsets;
    // The fixture's own block took matrices 0 to 2, so this one starts at 3 and the walk can't
    // overwrite the offsets it reads.
    AllocModelMatrixBlock(&offsets, 3);
    for (int i = 0; i < 3; ++i) {
        const M o = Translation(float(i), 0, 0);
        std::memcpy(GetNodeMatrix(&offsets, i), o.data(), 64);
    }
    // The flag and the start index are set together: the start is a pool index, and node i reads
    // its offset i matrices after it.
    instance.GetNode(0)->offsetFlag = 1;
    instance.GetNode(0)->offsetPoolStart = offsets.poolStart;
    UpdateModelNodeMatrices(&instance, 0, 0, 0, nullptr, parent.data(), 0.0f);
    ExpectMatrix(World(2), Translation(2, 4, 0), "O x P");
    UpdateModelNodeMatrices(&instance, 0, 0, 0, &motion, parent.data(), 0.0f);
    ExpectMatrix(World(0), Translation(1, 4, 0), "A x O x P with O = identity for node 0");
    // Node 1 adds up as x = 1 from its offset + 1 from the root, y = 2 from its key + 4 from the
    // parent, and z = 5 from its base.
    ExpectMatrix(World(1), Translation(2, 6, 5), "B x (A x O) x (A0 x O0 x P), O = a shift by 1 for node 1");
}

TEST_F(NodeTreeTest, AGroupWithoutABlockWritesNothing)
{
    BoneMatrixPool* pool = BoneMatrixPool::GetInstance();
    pool->SetUsed(pool->GetCapacity() - 2);
    // Three matrices don't fit behind capacity - 2, so the group loses the block it got in SetUp
    // and its start becomes -1. The last three matrices are then set to a known value, so a stray
    // write there would show.
    AllocModelMatrixBlock(instance.GetNode(0), 3);
    ASSERT_EQ(instance.GetNode(0)->poolStart, -1);
    for (int i = pool->GetCapacity() - 3; i < pool->GetCapacity(); ++i)
        MatrixSetIdentity(pool->GetMatrix(i));
    const M parent = Translation(9, 9, 9);
    UpdateModelNodeMatrices(&instance, 0, 0, 0, &motion, parent.data(), 0.0f);
    for (int i = pool->GetCapacity() - 3; i < pool->GetCapacity(); ++i)
        ExpectMatrix(pool->GetMatrix(i), Identity(), "untouched");
    // The instance has one group, so index 5 is out of range. There is nothing to compare; the
    // call just has to return.
    UpdateModelNodeMatrices(&instance, 5, 0, 0, &motion, parent.data(), 0.0f);   // no such group
}

} // namespace
