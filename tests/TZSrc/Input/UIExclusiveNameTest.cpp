/*
 * Exercises the stack of exclusive UI names through its free functions: push, pop, removal by
 * name, the override and the window-hide entry. The stack is shared by the whole process, so the
 * fixture resets it before and after each test and every test starts from a count of 0. Names go
 * in as fixed-size records built by Name and come back as the top's text or as popped records. The
 * fatal push is also looked up in the log of the fixture's report folder.
 */
#include "TZSrc/Input/UIExclusiveName.h"

#include "QXLib/System/QX_Report.h"

#include "support/ReportFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies at most the field's size and adds no terminator: a text that fills the field has none,
// and a shorter one relies on the bytes the record starts with.
UIExclusiveName Name(const std::string& text)
{
    UIExclusiveName r;
    std::memcpy(r.name, text.data(), std::min(text.size(), sizeof r.name));
    return r;
}

class UIExclusiveNameTest : public ::testing::Test {
protected:
    void SetUp() override { ResetUIExclusiveNames(); }
    void TearDown() override { ResetUIExclusiveNames(); }
    std::string AssertLog() const { return reports_.Log(); }
    test_support::ReportFolder reports_;
};

TEST_F(UIExclusiveNameTest, ATenthPushIsFatalAndPushesNothing)
{
    for (int i = 0; i < kUIExclusiveNameMaxPushed; ++i)
        PushUIExclusiveName(Name("n" + std::to_string(i)));
    EXPECT_FALSE(QX_HadFatalReport());
    PushUIExclusiveName(Name("n9"));
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_NE(AssertLog().find("PushUIExclusiveName"), std::string::npos);
    EXPECT_STREQ(GetTopUIExclusiveName(), "n8") << "the ninth stays on top";
    EXPECT_EQ(GetUIExclusiveNameCount(), 9);
}

TEST_F(UIExclusiveNameTest, PopReturnsTheTopAndStopsAtTheEmptyBase)
{
    PushUIExclusiveName(Name("A"));
    PushUIExclusiveName(Name(std::string(32, 'z')));   // all 32 bytes, no terminator
    EXPECT_EQ(std::strlen(GetTopUIExclusiveName()), 32u);
    // The length is given because this record has no terminator to stop at.
    EXPECT_EQ(std::string(PopUIExclusiveName().name, 32), std::string(32, 'z'));
    EXPECT_STREQ(PopUIExclusiveName().name, "A");
    EXPECT_STREQ(PopUIExclusiveName().name, "");
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    EXPECT_STREQ(GetTopUIExclusiveName(), "");
}

TEST_F(UIExclusiveNameTest, RemoveTakesEveryEqualEntryAndNothingForAnEmptyName)
{
    struct Case {
        std::vector<const char*> pushed;
        const char* removed;
        std::vector<const char*> left;   // bottom to top
    };
    const Case cases[] = {
        {{"A", "B", "B", "C"}, "B", {"A", "C"}},   // two equal entries one above the other both go
        {{"B", "A", "B"}, "B", {"A"}},
        {{"A", "B"}, "", {"A", "B"}},
        {{"A", "B"}, nullptr, {"A", "B"}},
        {{"A"}, "Z", {"A"}},
    };
    for (const Case& c : cases) {
        ResetUIExclusiveNames();
        for (const char* n : c.pushed)
            PushUIExclusiveName(Name(n));
        RemoveUIExclusiveName(c.removed);
        ASSERT_EQ(GetUIExclusiveNameCount(), int32_t(c.left.size())) << (c.removed ? c.removed : "(null)");
        // Pops come top first, so the expected list is walked from its end: for {"A", "C"}, C and
        // then A.
        for (size_t i = c.left.size(); i-- > 0;)
            EXPECT_STREQ(PopUIExclusiveName().name, c.left[i]) << (c.removed ? c.removed : "(null)");
    }
}

TEST_F(UIExclusiveNameTest, TheOverrideWinsOverTheStackUntilCleared)
{
    PushUIExclusiveName(Name("Menu"));
    SetUIExclusiveOverride("MsgWindowForRank");
    EXPECT_STREQ(GetTopUIExclusiveName(), "MsgWindowForRank");
    EXPECT_FALSE(IsUIInputOpenFor("Menu"));
    // A push under the override still lands on the stack and shows once the override is cleared.
    PushUIExclusiveName(Name("Other"));
    EXPECT_STREQ(GetTopUIExclusiveName(), "MsgWindowForRank");
    ClearUIExclusiveOverride();
    EXPECT_STREQ(GetTopUIExclusiveName(), "Other");
}

TEST_F(UIExclusiveNameTest, WindowHidePushesItsNameOnceAndPopsOnce)
{
    PushUIExclusiveName(Name("Menu"));
    SetWindowHide(true, 2);
    SetWindowHide(true, 3);   // already on: nothing, not even the pad
    EXPECT_STREQ(GetTopUIExclusiveName(), "WindowHide");
    EXPECT_EQ(GetUIExclusiveNameCount(), 2);
    EXPECT_EQ(GetWindowHidePad(), 2);
    SetWindowHide(false, 2);
    EXPECT_STREQ(GetTopUIExclusiveName(), "Menu");
    // Hiding is already off, so this must not pop Menu.
    SetWindowHide(false, 2);
    EXPECT_EQ(GetUIExclusiveNameCount(), 1);

    SetWindowHide(true, 1);
    // Resetting the stack also turns hiding off, so the flag cannot outlive its entry.
    ResetUIExclusiveStack();
    EXPECT_FALSE(IsWindowHideOn());
    EXPECT_EQ(GetWindowHidePad(), kUIExclusiveMainPad);
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
}

} // namespace
