/*
 * Checks a doubly linked list and a ring whose links live inside the nodes, so adding, removing or
 * moving nodes just rewires pointers. Calls that change a list answer 1 or 0, and those that take
 * a node out return it or null. Nodes belong to the caller: the list deletes them in DeleteAll but
 * not in its destructor, which is why most tests can keep them on the stack. Values is the common
 * check of order and links.
 */
#include "QXLib/Core/QX_LooseList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A node that can report its own deletion: the destructor raises the counter if one was given, and
// that counter must outlive the node.
struct Node : QX_ListNode {
    explicit Node(int v, int* deaths = nullptr) : value(v), deathCount(deaths) {}
    ~Node() override
    {
        if (deathCount)
            ++*deathCount;
    }
    int value;
    int* deathCount;
};

// Walks the list forwards and checks that the backward links mirror it exactly.
std::vector<int> Values(const QX_LooseList& list)
{
    std::vector<int> forward;
    const QX_ListNode* last = nullptr;
    for (QX_ListNode* n = list.head; n; n = n->GetNext()) {
        // The first node must have no predecessor, and a later one must point back to the node
        // just passed.
        EXPECT_EQ(n->GetPrev(), last);
        forward.push_back(static_cast<Node*>(n)->value);
        last = n;
    }
    // For an empty list last is still null, so the tail has to be null as well.
    EXPECT_EQ(list.tail, last);
    return forward;
}

using V = std::vector<int>;

TEST(QX_LooseList, AddAndInsertKeepOrderAndLinks)
{
    Node a(1), b(2), c(3), d(4), e(5);
    QX_LooseList list;
    EXPECT_EQ(list.AddTail(&b), 1);
    EXPECT_EQ(list.AddHead(&a), 1);
    EXPECT_EQ(list.AddTail(&d), 1);
    // The first argument is the node already in the list, the second the new one to go in front of
    // it.
    EXPECT_EQ(list.InsertBefore(&d, &c), 1);  // middle
    EXPECT_EQ(Values(list), (V{1, 2, 3, 4}));
    // Here the head itself has to move to the new node.
    EXPECT_EQ(list.InsertBefore(&a, &e), 1);  // in front of the head
    EXPECT_EQ(Values(list), (V{5, 1, 2, 3, 4}));
    EXPECT_EQ(list.GetCount(), 5);
}

TEST(QX_LooseList, NullArgumentsAnswerZero)
{
    Node a(1);
    QX_LooseList list;
    EXPECT_EQ(list.AddTail(nullptr), 0);
    EXPECT_EQ(list.AddHead(nullptr), 0);
    EXPECT_EQ(list.InsertBefore(nullptr, &a), 0);
    EXPECT_EQ(list.InsertBefore(&a, nullptr), 0);
    EXPECT_EQ(list.Remove(nullptr), 0);
    // Both ends of the range are needed; one null end is enough to refuse the call.
    EXPECT_EQ(list.RemoveRange(nullptr, &a), 0);
    EXPECT_EQ(list.RemoveRange(&a, nullptr), 0);
    EXPECT_EQ(list.AppendList(nullptr), 0);
    EXPECT_EQ(list.PrependList(nullptr), 0);
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.RemoveTail(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(QX_LooseList, RemovingTheOnlyNodeEmptiesTheList)
{
    Node a(1);
    QX_LooseList list;
    list.AddTail(&a);
    EXPECT_EQ(list.Remove(&a), 1);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    // A removed node keeps no links, so it can go into another list without dragging old
    // neighbours along.
    EXPECT_EQ(a.next, nullptr);
    EXPECT_EQ(a.prev, nullptr);
}

TEST(QX_LooseList, RemovingHeadOfTwoMakesTailTheHead)
{
    Node a(1), b(2);
    QX_LooseList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.Remove(&a);
    EXPECT_EQ(list.head, &b);
    EXPECT_EQ(list.tail, &b);
    // The new head must lose its link to the removed node, or a backward walk would run out of the
    // list.
    EXPECT_EQ(b.prev, nullptr);
    EXPECT_EQ(b.next, nullptr);
}

TEST(QX_LooseList, RemoveMiddleTailAndEnds)
{
    Node a(1), b(2), c(3), d(4);
    QX_LooseList list;
    for (Node* n : {&a, &b, &c, &d})
        list.AddTail(n);
    list.Remove(&c);
    EXPECT_EQ(Values(list), (V{1, 2, 4}));
    EXPECT_EQ(c.next, nullptr);
    EXPECT_EQ(c.prev, nullptr);
    EXPECT_EQ(list.RemoveTail(), &d);
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(Values(list), (V{2}));
    EXPECT_EQ(d.prev, nullptr);
    EXPECT_EQ(a.next, nullptr);
}

TEST(QX_LooseList, RemoveRangeUnlinksARunInOneStep)
{
    struct Case {
        int first, last;  // indexes into the five nodes
        V remaining;
    };
    // The runs cover the middle, the head, the tail, the whole list and a single node. Both ends
    // are included: 1..3 takes out the nodes 2, 3 and 4 and joins 1 to 5.
    for (const Case& tc : {Case{1, 3, {1, 5}}, Case{0, 1, {3, 4, 5}}, Case{3, 4, {1, 2, 3}},
                           Case{0, 4, {}}, Case{2, 2, {1, 2, 4, 5}}}) {
        SCOPED_TRACE(testing::Message() << tc.first << ".." << tc.last);
        Node n[5] = {Node(1), Node(2), Node(3), Node(4), Node(5)};
        QX_LooseList list;
        for (Node& x : n)
            list.AddTail(&x);
        EXPECT_EQ(list.RemoveRange(&n[tc.first], &n[tc.last]), 1);
        EXPECT_EQ(Values(list), tc.remaining);
        // The run is cut off at its outer ends, while the links inside it are left as they were.
        EXPECT_EQ(n[tc.first].prev, nullptr);
        EXPECT_EQ(n[tc.last].next, nullptr);
        // The run stays chained internally.
        QX_ListNode* walk = &n[tc.first];
        for (int i = tc.first; i < tc.last; ++i)
            walk = walk->GetNext();
        EXPECT_EQ(walk, &n[tc.last]);
    }
}

TEST(QX_LooseList, AppendAndPrependMoveWholeLists)
{
    Node a(1), b(2), c(3), d(4), e(5);
    QX_LooseList list, other, empty;
    list.AddTail(&b);
    list.AddTail(&c);
    other.AddTail(&d);
    other.AddTail(&e);
    // The nodes move over instead of being copied, so the source must end up empty; otherwise two
    // lists would share them.
    EXPECT_EQ(list.AppendList(&other), 1);
    EXPECT_EQ(Values(list), (V{2, 3, 4, 5}));
    EXPECT_EQ(other.head, nullptr);
    EXPECT_EQ(other.tail, nullptr);

    // The emptied source can be filled again at once.
    other.AddTail(&a);
    EXPECT_EQ(list.PrependList(&other), 1);
    EXPECT_EQ(Values(list), (V{1, 2, 3, 4, 5}));
    EXPECT_EQ(other.head, nullptr);

    // An empty list changes nothing and still succeeds.
    EXPECT_EQ(list.AppendList(&empty), 1);
    EXPECT_EQ(list.PrependList(&empty), 1);
    EXPECT_EQ(Values(list), (V{1, 2, 3, 4, 5}));
    // A list cannot be moved onto itself.
    EXPECT_EQ(list.AppendList(&list), 0);
    EXPECT_EQ(list.PrependList(&list), 0);
    EXPECT_EQ(Values(list), (V{1, 2, 3, 4, 5}));
}

TEST(QX_LooseList, AppendAndPrependIntoAnEmptyList)
{
    Node a(1), b(2);
    QX_LooseList target1, target2, source;
    source.AddTail(&a);
    source.AddTail(&b);
    EXPECT_EQ(target1.AppendList(&source), 1);
    EXPECT_EQ(Values(target1), (V{1, 2}));
    // The source is now target1, which got its nodes by the append above, so the chain has to
    // survive two moves.
    EXPECT_EQ(target2.PrependList(&target1), 1);
    EXPECT_EQ(Values(target2), (V{1, 2}));
}

TEST(QX_LooseList, DeleteAllDeletesThroughTheVirtualDestructor)
{
    int deaths = 0;
    QX_LooseList list;
    // DeleteAll calls delete, so these nodes must come from new.
    for (int i = 0; i < 3; ++i)
        list.AddTail(new Node(i, &deaths));
    list.DeleteAll();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

TEST(QX_LooseList, DestroyingAListLeavesItsNodesAlone)
{
    int deaths = 0;
    // Declared after the counter, so the node is destroyed first and its destructor still finds
    // the counter alive.
    Node a(1, &deaths);
    {
        QX_LooseList list;
        list.AddTail(&a);
    }
    EXPECT_EQ(deaths, 0);
}

TEST(QX_LooseRingList, SingleNodeRing)
{
    Node a(1);
    QX_LooseRingList ring;
    // A lone node follows itself, so Advance keeps returning it.
    EXPECT_EQ(ring.Add(&a), 1);
    EXPECT_EQ(ring.count, 1);
    EXPECT_EQ(ring.Advance(), &a);
    EXPECT_EQ(ring.Advance(), &a);
    EXPECT_EQ(ring.RemoveCurrent(), &a);
    EXPECT_EQ(ring.current, nullptr);
    EXPECT_EQ(ring.count, 0);
    EXPECT_EQ(a.next, nullptr);
    EXPECT_EQ(a.prev, nullptr);
    // An empty ring answers null to both calls.
    EXPECT_EQ(ring.RemoveCurrent(), nullptr);
    EXPECT_EQ(ring.Advance(), nullptr);
}

TEST(QX_LooseRingList, AddInsertsAfterCurrentAndRemoveMovesOn)
{
    Node a(1), b(2), c(3);
    QX_LooseRingList ring;
    EXPECT_EQ(ring.Add(nullptr), 0);
    // Add puts the node behind the current one and makes it current, so repeated adds keep their
    // order and the last one added is current.
    ring.Add(&a);
    ring.Add(&b);
    ring.Add(&c);
    EXPECT_EQ(ring.current, &c);
    EXPECT_EQ(ring.count, 3);
    // Order around the ring: a -> b -> c -> a, and back the other way.
    EXPECT_EQ(ring.Advance(), &a);
    EXPECT_EQ(ring.Advance(), &b);
    EXPECT_EQ(ring.Advance(), &c);
    EXPECT_EQ(c.GetPrev(), &b);
    EXPECT_EQ(a.GetPrev(), &c);

    EXPECT_EQ(ring.Advance(), &a);
    EXPECT_EQ(ring.RemoveCurrent(), &a);
    // The successor of the removed node becomes current, so the next Advance goes on to c and does
    // not return b.
    EXPECT_EQ(ring.current, &b);
    EXPECT_EQ(ring.count, 2);
    EXPECT_EQ(b.GetNext(), &c);
    EXPECT_EQ(c.GetNext(), &b);
    EXPECT_EQ(b.GetPrev(), &c);
    EXPECT_EQ(ring.Advance(), &c);
    EXPECT_EQ(ring.Advance(), &b);
}

} // namespace
