#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/QX_CRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

// A renderer base with no device, to test the streams alone.
struct StreamRenderer : QX_CRenderer {
    int InitRenderer(const RendererSettings&) override { return 1; }
    int BeginFrame() override { return 1; }
    int EndFrame() override { return 1; }
    int ExecuteCommand(uint32_t) override { return 1; }
    int BuildModelBuffers(int32_t) override { return 1; }
};

struct Spec {
    int id;
    float depth;
    float key2;
    uint32_t blend;
    uint32_t flags;
};

class InserterTest : public ::testing::Test {
protected:
    std::vector<int> Order() const
    {
        std::vector<int> ids;
        for (QX_ListNode* n = list.head; n; n = n->next)
            ids.push_back(static_cast<int>(static_cast<QX_CRenderStreamNode*>(n)->param));
        return ids;
    }
    void Add(QXDX_CRenderInserter* ins, const Spec& s)
    {
        nodes.emplace_back();
        QX_CRenderStreamNode& n = nodes.back();
        n.param = static_cast<uint32_t>(s.id);
        n.sortDepth = s.depth;
        n.sortKey2 = s.key2;
        n.blend = s.blend;
        n.drawFlags = s.flags;
        EXPECT_EQ(ins->Insert(&n, &list), 1);
    }
    ~InserterTest() override
    {
        while (list.RemoveHead()) {
        }
    }
    std::deque<QX_CRenderStreamNode> nodes;
    QX_LooseList list;
};

struct InsertCase {
    const char* name;
    bool less;
    std::vector<Spec> specs;
    std::vector<int> expected;
};

TEST_F(InserterTest, OrdersAsTabled)
{
    const uint32_t F = QX_INSERT_FRONT, T = QX_INSERT_TAIL;
    const std::vector<InsertCase> cases = {
        {"equal keys keep arrival order", false, {{1, 5, 0, 0, 0}, {2, 5, 0, 0, 0}, {3, 5, 0, 0, 0}}, {1, 2, 3}},
        {"opaque descending", false, {{1, 1, 0, 0, 0}, {3, 3, 0, 0, 0}, {2, 2, 0, 0, 0}}, {3, 2, 1}},
        {"blended ascending after opaque",
         false,
         {{11, 1, 0, 1, 0}, {13, 3, 0, 2, 0}, {12, 2, 0, 1, 0}, {1, 1, 0, 0, 0}, {3, 3, 0, 0, 0}},
         {3, 1, 11, 12, 13}},
        {"second key breaks depth ties", false, {{1, 2, 1, 0, 0}, {2, 2, 3, 0, 0}, {3, 2, 2, 0, 0}}, {2, 3, 1}},
        {"front nodes keep arrival order before sorted",
         false,
         {{1, 9, 0, 0, 0}, {10, 0, 0, 0, F}, {11, 0, 0, 0, F}, {2, 1, 0, 0, 0}, {12, 0, 0, 0, F}},
         {10, 11, 12, 1, 2}},
        {"tail stays last; later sorted go before it",
         false,
         {{20, 0, 0, 0, T}, {1, 1, 0, 0, 0}, {2, 2, 0, 1, 0}, {21, 9, 0, 0, T}, {3, 3, 0, 0, 0}},
         {3, 1, 2, 20, 21}},
        {"front into an all-front list appends", false, {{1, 0, 0, 0, F}, {2, 0, 0, 0, F}}, {1, 2}},
        {"less: every mode together, descending",
         true,
         {{1, 1, 0, 0, 0}, {2, 3, 0, 4, 0}, {3, 2, 0, 0, 0}, {4, 2, 0, 1, 0}},
         {2, 3, 4, 1}},
        {"less: tail and front", true, {{1, 0, 0, 0, T}, {2, 0, 0, 0, F}, {3, 5, 0, 0, 0}}, {2, 3, 1}},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        while (list.RemoveHead()) {
        }
        nodes.clear();
        QXDX_CRenderInserter* ins = c.less ? static_cast<QXDX_CRenderInserter*>(QXDX_CRenderInserter_Less::GetInstance())
                                           : QXDX_CRenderInserter::GetInstance();
        for (const Spec& s : c.specs)
            Add(ins, s);
        EXPECT_EQ(Order(), c.expected);
    }
}

TEST(QX_CRenderer, StreamsRecycleNodesThroughThePool)
{
    StreamRenderer r;
    ASSERT_EQ(r.InitStreams(3, 4), 1);
    EXPECT_EQ(r.GetPoolCount(), 3);
    const int32_t* order = r.GetLayerOrder();
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[3], 3);
    EXPECT_EQ(order[4], -1);
    EXPECT_EQ(r.GetOrderCapacity(), 8);

    QX_CRenderStreamNode* first = r.GetFreeNode();
    first->param = 1;
    EXPECT_EQ(r.InsertNode(2, QXDX_CRenderInserter::GetInstance()), 1);
    r.GetFreeNode()->param = 2;
    EXPECT_EQ(r.InsertNode(2, QXDX_CRenderInserter::GetInstance()), 1);
    EXPECT_EQ(r.InsertNode(4, QXDX_CRenderInserter::GetInstance()), 0) << "layer out of range";
    EXPECT_EQ(r.InsertNode(-1, QXDX_CRenderInserter::GetInstance()), 0);
    EXPECT_EQ(r.InsertNode(0, nullptr), 0);
    EXPECT_EQ(r.GetUsedNodeCount(), 2);
    EXPECT_EQ(r.GetPoolCount(), 1);
    r.GetFreeNode()->param = 3;
    EXPECT_EQ(r.InsertNode(1, QXDX_CRenderInserter::GetInstance()), 1);
    EXPECT_EQ(r.GetFreeNode(), nullptr);
    EXPECT_EQ(r.InsertNode(1, QXDX_CRenderInserter::GetInstance()), 0) << "empty pool";

    r.BeginLayer(2);
    EXPECT_EQ(r.NextNode()->param, 1u);
    EXPECT_EQ(r.NextNode()->param, 2u);
    EXPECT_EQ(r.NextNode(), nullptr);
    r.BeginLayer(7);
    EXPECT_EQ(r.NextNode(), nullptr);

    r.ResetStreams();
    EXPECT_EQ(r.GetPoolCount(), 3);
    EXPECT_EQ(r.GetUsedNodeCount(), 0);
    EXPECT_EQ(r.GetLayer(2)->head, nullptr);
}

TEST(QX_CRenderer, WithoutStreamsNothingIsInserted)
{
    StreamRenderer r;
    EXPECT_EQ(r.InsertNode(0, QXDX_CRenderInserter::GetInstance()), 0);
    r.BeginLayer(0);
    EXPECT_EQ(r.NextNode(), nullptr);
    EXPECT_EQ(r.InitStreams(-1, 3), 0);
}

TEST(QX_CRenderStreamNode, TheTwentySecondBindingIsRefused)
{
    QX_CRenderStreamNode n;
    for (int i = 0; i < QX_CRenderStreamNode::kMaxBindings; ++i)
        ASSERT_EQ(n.AddBinding(i, 0, 1, 0xFFFFFFFF, 0, 0, 1, 1), 1);
    EXPECT_EQ(n.AddBinding(99, 0, 1, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(n.bindingCount, 21);
    n.sortDepth = 3.0f;
    n.stencil = 9;
    n.BeginCommand(QX_NODE_CLEAR_COLOUR, QX_INSERT_FRONT);
    EXPECT_EQ(n.bindingCount, 0);
    EXPECT_EQ(n.sortDepth, 0.0f);
    EXPECT_EQ(n.stencil, 0u);
    EXPECT_EQ(n.kind, QX_NODE_CLEAR_COLOUR);
    EXPECT_EQ(n.drawFlags, QX_INSERT_FRONT);
}

TEST(ShaderClock, AdvancesBySixtiethsAndWrapsAtAThousand)
{
    SetShaderClock(0.0f);
    AdvanceShaderClock();
    EXPECT_FLOAT_EQ(GetShaderClock(), 0.016666668f);
    SetShaderClock(999.99f);
    AdvanceShaderClock();
    EXPECT_NEAR(GetShaderClock(), 0.006667f, 1e-3);
    SetShaderClock(0.0f);
}

} // namespace

namespace {

// Placing nodes from the layer's last sorted insertion must give exactly the order a walk
// from the head gives, for every mix of flags, modes and keys (NaN keys included).
TEST(InserterHint, MatchesTheWalkFromTheHead)
{
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 200; ++round) {
        const bool less = round % 2 == 1;
        QXDX_CRenderInserter* ins = less ? static_cast<QXDX_CRenderInserter*>(QXDX_CRenderInserter_Less::GetInstance())
                                         : QXDX_CRenderInserter::GetInstance();
        const int count = 1 + static_cast<int>(next() % 60);
        std::vector<QX_CRenderStreamNode> a(static_cast<size_t>(count)), b(static_cast<size_t>(count));
        QX_LooseList plain, hinted;
        QX_LayerHint hint;
        for (int i = 0; i < count; ++i) {
            for (QX_CRenderStreamNode* n : {&a[size_t(i)], &b[size_t(i)]}) {
                n->param = static_cast<uint32_t>(i);
            }
            const uint32_t r = next();
            const uint32_t flags = (r % 10 == 0) ? QX_INSERT_FRONT : (r % 10 == 1) ? QX_INSERT_TAIL : 0u;
            const uint32_t blend = (next() % 3 == 0) ? 1u + next() % 3 : 0u;
            float depth = static_cast<float>(next() % 5);
            if (round % 17 == 3 && next() % 20 == 0)
                depth = std::nanf("");
            const float key2 = static_cast<float>(next() % 3);
            for (QX_CRenderStreamNode* n : {&a[size_t(i)], &b[size_t(i)]}) {
                n->drawFlags = flags;
                n->blend = blend;
                n->sortDepth = depth;
                n->sortKey2 = key2;
            }
            ins->Insert(&a[size_t(i)], &plain);
            ins->Insert(&b[size_t(i)], &hinted, &hint);
        }
        std::vector<uint32_t> x, y;
        for (QX_ListNode* n = plain.head; n; n = n->next)
            x.push_back(static_cast<QX_CRenderStreamNode*>(n)->param);
        for (QX_ListNode* n = hinted.head; n; n = n->next)
            y.push_back(static_cast<QX_CRenderStreamNode*>(n)->param);
        ASSERT_EQ(x, y) << "round " << round;
        while (plain.RemoveHead()) {
        }
        while (hinted.RemoveHead()) {
        }
    }
}

} // namespace
