// The offset shift by draw kind on trees of scene objects: which object the walk finds and
// that it visits every child slot.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/VantoMainMenu/AddOffsetYByDrawKind.h"

namespace {

// Objects that own their storage; children go into slots by hand, as the scripts'
// child creation and release leave them.
class Tree {
public:
    GAME_CETCObjParam& Make(int32_t kind)
    {
        objects_.push_back(std::make_unique<GAME_CETCObjParam>());
        GAME_CETCObjParam& o = *objects_.back();
        o.stateWord = kind;
        o.offset[1] = 0.0f;
        o.childCount = 0;
        for (GAME_CETCObjParam*& child : o.children)
            child = nullptr;
        return o;
    }
    GAME_CETCObjParam& Child(GAME_CETCObjParam& parent, int32_t slot, int32_t kind)
    {
        GAME_CETCObjParam& c = Make(kind);
        parent.children[slot] = &c;
        ++parent.childCount;
        return c;
    }

private:
    std::vector<std::unique_ptr<GAME_CETCObjParam>> objects_;
};

TEST(AddOffsetYByDrawKind, TheStartObjectItselfWins)
{
    Tree t;
    GAME_CETCObjParam& root = t.Make(7);
    GAME_CETCObjParam& child = t.Child(root, 0, 7);
    EXPECT_TRUE(AddOffsetYByDrawKind(root, 7, 2.5f));
    EXPECT_EQ(root.offset[1], 2.5f);
    EXPECT_EQ(child.offset[1], 0.0f);
}

TEST(AddOffsetYByDrawKind, DepthFirstInSlotOrder)
{
    Tree t;
    GAME_CETCObjParam& root = t.Make(0);
    GAME_CETCObjParam& first = t.Child(root, 0, 1);
    GAME_CETCObjParam& deep = t.Child(first, 0, 9);
    GAME_CETCObjParam& second = t.Child(root, 1, 9);
    EXPECT_TRUE(AddOffsetYByDrawKind(root, 9, -4.0f));
    EXPECT_EQ(deep.offset[1], -4.0f);
    EXPECT_EQ(second.offset[1], 0.0f);
    // An amount of 0 still finds the object.
    EXPECT_TRUE(AddOffsetYByDrawKind(root, 1, 0.0f));
    EXPECT_EQ(first.offset[1], 0.0f);
    EXPECT_FALSE(AddOffsetYByDrawKind(root, 42, 1.0f));
}

TEST(AddOffsetYByDrawKind, EverySlotIsVisitedWhateverTheChildCount)
{
    Tree t;
    GAME_CETCObjParam& root = t.Make(0);
    t.Child(root, 0, 1);
    GAME_CETCObjParam& high = t.Child(root, 5, 3);
    GAME_CETCObjParam& last = t.Child(root, 31, 4);
    // The child in slot 0 was released: its slot is empty and the count went down.
    root.children[0] = nullptr;
    root.childCount = 2;
    EXPECT_TRUE(AddOffsetYByDrawKind(root, 3, 1.0f));
    EXPECT_EQ(high.offset[1], 1.0f);
    EXPECT_TRUE(AddOffsetYByDrawKind(root, 4, 1.0f));
    EXPECT_EQ(last.offset[1], 1.0f);
    // A count above the slots (a child made while all were taken): the 32 slots only.
    root.childCount = 40;
    EXPECT_TRUE(AddOffsetYByDrawKind(root, 4, 1.0f));
    EXPECT_EQ(last.offset[1], 2.0f);
}

TEST(AddOffsetYByDrawKind, TheRegistrationWindowsFourCallsMoveFourParts)
{
    Tree t;
    GAME_CETCObjParam& window = t.Make(20000);
    GAME_CETCObjParam& a = t.Child(window, 0, 20007);
    GAME_CETCObjParam& b = t.Child(window, 1, 20004);
    GAME_CETCObjParam& c = t.Child(a, 0, 20005);
    const float h = 6.0f;
    EXPECT_TRUE(AddOffsetYByDrawKind(window, 20007, -h));
    EXPECT_TRUE(AddOffsetYByDrawKind(window, 20004, -h));
    EXPECT_TRUE(AddOffsetYByDrawKind(window, 20005, h));
    EXPECT_FALSE(AddOffsetYByDrawKind(window, 20002, h)) << "a word missing from the tree";
    EXPECT_EQ(a.offset[1], -h);
    EXPECT_EQ(b.offset[1], -h);
    EXPECT_EQ(c.offset[1], h);
}

} // namespace
