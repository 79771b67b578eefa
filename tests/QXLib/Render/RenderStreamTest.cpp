/*
 * Checks how render nodes are ordered within a layer, how a renderer hands them out and takes them
 * back, and how the shader clock advances. Nodes come from a fixed pool, are filled in, and are
 * linked into a layer's list by one of two inserters. A plain walk from the list head defines the
 * right order, and the randomised tests compare the faster layer index against it. Lists link the
 * nodes themselves, so a node can sit in one list at a time and must not move while linked. The
 * random sequences come from fixed seeds, so a failure repeats.
 */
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
    // Stored in the node's param, which is how Order recognises the node after sorting.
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
    // The deque keeps existing nodes in place as it grows, which the links in the list depend on.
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
        // Unlinks the nodes while they still exist, before the members are destroyed.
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

// The default inserter gives four groups: front nodes in arrival order, unblended nodes by falling
// depth, blended nodes by rising depth, then tail nodes. The Less inserter sorts blended and
// unblended nodes together by falling depth. In both, equal keys keep arrival order.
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
        // The list must be emptied before the nodes are cleared, or its links would point at
        // destroyed nodes.
        while (list.RemoveHead()) {
        }
        nodes.clear();
        // The cast gives both branches of the conditional the same pointer type.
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
    // Three nodes shared by four layers.
    ASSERT_EQ(r.InitStreams(3, 4), 1);
    EXPECT_EQ(r.GetPoolCount(), 3);
    const int32_t* order = r.GetLayerOrder();
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[3], 3);
    // The entries after the last layer hold -1, which marks the end of the order.
    EXPECT_EQ(order[4], -1);
    EXPECT_EQ(r.GetOrderCapacity(), 8);

    // GetFreeNode only shows the next node; InsertNode is what takes it from the pool. The caller
    // fills the node between the two calls.
    QX_CRenderStreamNode* first = r.GetFreeNode();
    first->param = 1;
    EXPECT_EQ(r.InsertNode(2, QXDX_CRenderInserter::GetInstance()), 1);
    r.GetFreeNode()->param = 2;
    EXPECT_EQ(r.InsertNode(2, QXDX_CRenderInserter::GetInstance()), 1);
    EXPECT_EQ(r.InsertNode(4, QXDX_CRenderInserter::GetInstance()), 0) << "layer out of range";
    EXPECT_EQ(r.InsertNode(-1, QXDX_CRenderInserter::GetInstance()), 0);
    EXPECT_EQ(r.InsertNode(0, nullptr), 0);
    // The three refused inserts used up no node, so two are in use and one is left.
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
    // Choosing a layer that does not exist leaves nothing to iterate, so NextNode does not carry
    // on with the former layer.
    r.BeginLayer(7);
    EXPECT_EQ(r.NextNode(), nullptr);

    // Returns the nodes to the pool and empties the layers in one step.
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
    // The node holds 21 bindings; a further one is refused and the count stays as it was.
    EXPECT_EQ(n.AddBinding(99, 0, 1, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(n.bindingCount, 21);
    n.sortDepth = 3.0f;
    n.stencil = 9;
    // Reusing a node for a command clears the bindings, depth and stencil left by its last use,
    // then sets the kind and insertion flags.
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
    // 999.99 + 0.016667 is 1000.006667, which wraps to 0.006667. Floats near 1000 are about
    // 0.00006 apart, hence the wide tolerance.
    EXPECT_NEAR(GetShaderClock(), 0.006667f, 1e-3);
    // The clock is global, so it is put back to 0 for whatever runs next.
    SetShaderClock(0.0f);
}

} // namespace

namespace {

// A small deterministic generator for the randomised insertion sequences.
struct Lcg {
    uint32_t seed;
    uint32_t operator()()
    {
        // The unsigned product wraps modulo 2^32 by definition, so the sequence is the same
        // everywhere. Results are 15 bits, 0 to 32767.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    }
};

struct Arrival {
    uint32_t flags;
    uint32_t blend;
    float depth;
    float key2;
    bool less;   // which inserter places it
};

// Keys drawn from a few values so that ties are common, with zeros of both signs,
// infinities and (when asked) NaN among them.
float PickKey(Lcg& next, bool withNan)
{
    // Without NaN, a draw of 0 falls through to the ordinary values below.
    const uint32_t r = next() % 24;
    if (withNan && r == 0)
        return std::nanf("");
    if (r == 1)
        return -0.0f;
    if (r == 2)
        return INFINITY;
    if (r == 3)
        return -INFINITY;
    // Whole numbers from -3 to 3; with only seven of them, ties are frequent.
    return static_cast<float>(static_cast<int>(next() % 7) - 3);
}

std::vector<uint32_t> Ids(const QX_LooseList& list)
{
    std::vector<uint32_t> ids;
    for (QX_ListNode* n = list.head; n; n = n->next)
        ids.push_back(static_cast<QX_CRenderStreamNode*>(n)->param);
    return ids;
}

QXDX_CRenderInserter* InserterFor(bool less)
{
    return less ? static_cast<QXDX_CRenderInserter*>(QXDX_CRenderInserter_Less::GetInstance())
                : QXDX_CRenderInserter::GetInstance();
}

// Inserts the same sequence once by the walk from the head and once through a layer index;
// the two lists must come out in the same order.
void ExpectIndexMatchesWalk(const std::vector<Arrival>& arrivals, QX_LayerIndex& index, const char* what, int round)
{
    // Each node can be linked into one list only, so every arrival gets two copies. The vectors
    // have their full size from the start and do not reallocate while their elements are linked.
    std::vector<QX_CRenderStreamNode> a(arrivals.size()), b(arrivals.size());
    QX_LooseList plain, indexed;
    for (size_t i = 0; i < arrivals.size(); ++i) {
        for (QX_CRenderStreamNode* n : {&a[i], &b[i]}) {
            // The arrival position serves as the id, so equal id sequences mean equal order even
            // among nodes with equal keys.
            n->param = static_cast<uint32_t>(i);
            n->drawFlags = arrivals[i].flags;
            n->blend = arrivals[i].blend;
            n->sortDepth = arrivals[i].depth;
            n->sortKey2 = arrivals[i].key2;
        }
        InserterFor(arrivals[i].less)->Insert(&a[i], &plain);
        InserterFor(arrivals[i].less)->Insert(&b[i], &indexed, &index);
    }
    EXPECT_EQ(Ids(plain), Ids(indexed)) << what << ", round " << round;
    // Both lists are emptied before the vectors that own the nodes go away, and the index is
    // cleared so that the caller can use it with a new list.
    while (plain.RemoveHead()) {
    }
    while (indexed.RemoveHead()) {
    }
    index.Clear();
}

// The layer index must give exactly the order the walk from the head gives, for every mix of
// insertion bits (front, tail, both), blend modes, keys (ties, signed zeros, infinities, NaN)
// and inserters, and again after it is cleared and reused.
TEST(LayerIndex, PlacesNodesAsTheWalkFromTheHead)
{
    // Settings for one family of random sequences.
    struct Mix {
        const char* name;
        uint32_t frontTailPercent;   // share of nodes with insertion bits
        bool bothBits;               // some nodes carry front and tail together
        bool nan;
        int inserters;               // 0 default only, 1 less only, 2 mixed
    };
    const Mix mixes[] = {
        {"sorted only, default", 0, false, false, 0},
        {"sorted only, less", 0, false, false, 1},
        {"front and tail, default", 20, false, false, 0},
        {"front and tail, less", 20, false, false, 1},
        {"front and tail together", 30, true, false, 0},
        {"NaN keys", 10, false, true, 1},
        {"NaN keys, default", 10, false, true, 0},
        {"inserters mixed", 10, false, false, 2},
        {"everything", 30, true, true, 2},
    };
    QX_LayerIndex index;   // reused across rounds, as a renderer reuses its layers' indexes
    Lcg next{2024};
    for (const Mix& m : mixes) {
        for (int round = 0; round < 60; ++round) {
            const size_t count = 1 + next() % 120;
            std::vector<Arrival> arrivals(count);
            for (Arrival& s : arrivals) {
                s.flags = 0;
                if (next() % 100 < m.frontTailPercent) {
                    // Without bothBits the draw is 0 or 1 and gives front or tail; with it, 2 is
                    // also possible and sets both bits.
                    const uint32_t r = next() % (m.bothBits ? 3 : 2);
                    s.flags = r == 0 ? QX_INSERT_FRONT : r == 1 ? QX_INSERT_TAIL : QX_INSERT_FRONT | QX_INSERT_TAIL;
                }
                s.flags |= next() % 2 ? 0x40000000u : 0u;   // render-state bits do not take part
                // About one node in three is blended, with a mode from 1 to 4.
                s.blend = next() % 3 == 0 ? 1u + next() % 4 : 0u;
                s.depth = PickKey(next, m.nan);
                s.key2 = PickKey(next, m.nan);
                // A random number is drawn only for the mixed setting; otherwise the whole
                // sequence uses one inserter.
                s.less = m.inserters == 2 ? next() % 2 == 1 : m.inserters == 1;
            }
            ExpectIndexMatchesWalk(arrivals, index, m.name, round);
        }
    }
}

// Runs that arrive in order (the usual case) and a layer that ends with a long run of
// equal keys, where a binary search and a walk could part ways on ties.
TEST(LayerIndex, KeepsArrivalOrderInLongRuns)
{
    QX_LayerIndex index;
    std::vector<Arrival> arrivals;
    // Depths cycle through 0 to 6, so about 43 nodes share each depth and only arrival order
    // separates them.
    for (int i = 0; i < 300; ++i)
        arrivals.push_back({0, 0, static_cast<float>(i % 7), 0.0f, true});
    // The other inserter then adds to the same list, with all depths equal to 3 so that blend mode
    // and second key decide.
    for (int i = 0; i < 200; ++i)
        arrivals.push_back({0, static_cast<uint32_t>(i % 2), 3.0f, static_cast<float>(i % 3), false});
    ExpectIndexMatchesWalk(arrivals, index, "runs", 0);
}

// An index that did not see the list's earlier nodes falls back to the walk.
TEST(LayerIndex, AListFilledWithoutTheIndexIsWalked)
{
    QX_CRenderStreamNode first, second;
    first.param = 1;
    first.sortDepth = 1.0f;
    second.param = 2;
    second.sortDepth = 5.0f;
    QX_LooseList list;
    QXDX_CRenderInserter_Less::GetInstance()->Insert(&first, &list);
    QX_LayerIndex index;
    // The list already holds a node that this index has not seen. The greater depth must still go
    // first, giving 2 then 1, and the index marks itself plain.
    QXDX_CRenderInserter_Less::GetInstance()->Insert(&second, &list, &index);
    EXPECT_EQ(Ids(list), (std::vector<uint32_t>{2, 1}));
    EXPECT_TRUE(index.plain);
    while (list.RemoveHead()) {
    }
}

// Frame after frame the pool hands out the node array in order, holds every node once, and
// each frame's layers come out as the walk from the head orders them.
TEST(QX_CRenderer, EveryFrameStartsFromTheNodeArrayInOrder)
{
    constexpr int32_t kNodes = 40, kLayers = 3;
    StreamRenderer r;
    ASSERT_EQ(r.InitStreams(kNodes, kLayers), 1);
    // In a fresh pool the first free node is the start of the array, so later nodes can be checked
    // as offsets from it.
    QX_CRenderStreamNode* const base = r.GetFreeNode();
    Lcg next{77};
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Frame 3 uses up the pool; others use part of it; some inserts miss their layer.
        const int attempts = frame == 3 ? kNodes + 5 : static_cast<int>(next() % kNodes);
        std::vector<std::vector<Arrival>> expected(kLayers);
        std::vector<std::vector<uint32_t>> ids(kLayers);
        int used = 0;
        for (int i = 0; i < attempts; ++i) {
            QX_CRenderStreamNode* n = r.GetFreeNode();
            if (!n) {
                EXPECT_EQ(used, kNodes);
                break;
            }
            // Counts used nodes and not attempts, because a refused insert leaves its node at the
            // front of the pool to be offered again.
            EXPECT_EQ(n, base + used) << "the next node of the array";
            // Even frames draw layers 0 to 3 and odd frames -1 to 2, so both ends of the valid
            // range 0 to 2 are overstepped.
            const int32_t layer = static_cast<int32_t>(next() % (kLayers + 1)) - (frame % 2);
            // Braced initialisers are evaluated from left to right, so the random draws happen in
            // a fixed order. Parentheses would not promise that. NaN depths appear in frame 4
            // only.
            Arrival s{next() % 7 == 0 ? QX_INSERT_FRONT : next() % 7 == 0 ? QX_INSERT_TAIL : 0u,
                       next() % 3 == 0 ? 1u : 0u, PickKey(next, frame == 4), PickKey(next, false), next() % 4 == 0};
            // Unique across frames, since a frame makes at most 45 attempts.
            n->param = static_cast<uint32_t>(1000 * frame + i);
            n->drawFlags = s.flags;
            n->blend = s.blend;
            n->sortDepth = s.depth;
            n->sortKey2 = s.key2;
            const bool inRange = layer >= 0 && layer < kLayers;
            EXPECT_EQ(r.InsertNode(layer, InserterFor(s.less)), inRange ? 1 : 0);
            if (inRange) {
                ++used;
                // Only accepted nodes enter the reference, in the order in which their layer
                // received them.
                expected[size_t(layer)].push_back(s);
                ids[size_t(layer)].push_back(n->param);
            }
        }
        EXPECT_EQ(r.GetUsedNodeCount(), used);
        for (int32_t l = 0; l < kLayers; ++l) {
            // The reference: the same nodes placed by the walk from the head.
            std::vector<QX_CRenderStreamNode> ref(expected[size_t(l)].size());
            QX_LooseList list;
            for (size_t i = 0; i < ref.size(); ++i) {
                const Arrival& s = expected[size_t(l)][i];
                ref[i].param = ids[size_t(l)][i];
                ref[i].drawFlags = s.flags;
                ref[i].blend = s.blend;
                ref[i].sortDepth = s.depth;
                ref[i].sortKey2 = s.key2;
                InserterFor(s.less)->Insert(&ref[i], &list);
            }
            EXPECT_EQ(Ids(*r.GetLayer(l)), Ids(list)) << "layer " << l;
            while (list.RemoveHead()) {
            }
        }
        r.ResetStreams();
        EXPECT_EQ(r.GetUsedNodeCount(), 0);
        int count = 0;
        const QX_ListNode* prev = nullptr;
        // Follows the free list to its end: each node must be the next array element and link back
        // to the one before it.
        for (QX_CRenderStreamNode* n = r.GetFreeNode(); n; n = static_cast<QX_CRenderStreamNode*>(n->next)) {
            // Stops the loop if the links ever form a cycle or hold a node twice.
            ASSERT_LT(count, kNodes);
            EXPECT_EQ(n, base + count);
            EXPECT_EQ(n->prev, prev);
            prev = n;
            ++count;
        }
        EXPECT_EQ(count, kNodes);
        for (int32_t l = 0; l < kLayers; ++l)
            EXPECT_EQ(r.GetLayer(l)->head, nullptr);
    }
}

} // namespace
