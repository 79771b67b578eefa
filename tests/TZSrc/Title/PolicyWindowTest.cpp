// The policy window and its cursor: scrolling before the buttons, the carried column after
// a right key on the text, wrapping on fresh presses only, pending decides, and the
// window's layout from its description.
#include "TZSrc/Title/PolicyTestSupport.h"

#include <cstring>

#include "TZSrc/Title/game_PolicyDataManager.h"
#include "support/ReportFolder.h"

namespace {

using namespace Scene::Title;
using policytest::g_keys;

// Runs the policy window and its input together, without the sequence around them. Build fills a
// param from the documents, adds callbacks that write to log, builds and opens the window and
// waits for it to settle. After that each Frame offers one frame of keys to the input and updates
// the tree, and the tests read the cursor, the scroll position and the order of entries in log.
class PolicyWindowTest : public policytest::PolicyFixture {
protected:
    void Build(int paragraphs, bool twoButtons = true)
    {
        ASSERT_TRUE(data.LoadPolicyData(policytest::Documents(paragraphs)));
        char warning[64] = {};
        // Look-only is the reverse of twoButtons, so a window with one button also gets the single
        // button's texts.
        ASSERT_TRUE(data.FillSequenceParam("useragreement", "eng", !twoButtons, param, warning));
        param.twoButtons = twoButtons;
        // The trailing space separates entries, so a callback that ran twice would show as a
        // repeated word.
        param.buttons[0].decided = [this] { log += "decided0 "; };
        param.buttons[0].finished = [this] { log += "finished0 "; };
        param.buttons[1].decided = [this] { log += "decided1 "; };
        param.buttons[1].finished = [this] { log += "finished1 "; };
        window.Initialize(false);
        window.BuildPolicyWindow(param, animations);
        // Attached and reset after the window is built, because the input's rows follow its
        // buttons: the second row has two parts or one.
        input.Attach(&window);
        input.Reset();
        window.Open();
        Settle();
    }
    // One frame: the keys given, the input, the tree.
    void Frame(std::initializer_list<int32_t> pressed = {}, std::initializer_list<int32_t> held = {})
    {
        g_keys.Clear();
        g_keys.pressed.insert(pressed);
        g_keys.held.insert(held);
        // Keys given while the window is busy are dropped, not kept for later, as they are cleared
        // a few lines on.
        if (!window.IsBusy())
            input.Update(kMainPad);
        window.UpdateTree();
        g_keys.Clear();
        // A part that takes the cursor animates; the window takes no input meanwhile.
        for (int i = 0; i < 100 && window.IsBusy(); ++i)
            window.UpdateTree();
    }
    // Waits for running animations as well as for the busy state, and needs both to be over. Its
    // empty frames can update the input too, so a carried column does not survive a long wait.
    void Settle()
    {
        for (int i = 0; i < 100 && (window.IsBusy() || window.IsAnimationPlaying()); ++i)
            Frame();
    }

    game_PolicyDataManager data;
    PolicyWindowParam param;
    game_PrivacyPolicyWindowView window;
    game_PrivacyPolicyInput input;
    std::string log;
};

TEST_F(PolicyWindowTest, TextThatFitsLetsDownGoStraightToTheButtons)
{
    Build(1);
    // A range of zero or less means that there is nothing to scroll, so the first down may leave
    // the text.
    EXPECT_LE(window.ScrollView().ScrollRange(), 0.0f);
    EXPECT_EQ(input.CurrentPart(), kPartScrollView);
    Frame({kKeyDown});
    EXPECT_EQ(input.GetRow(), 1);
    EXPECT_EQ(input.CurrentPart(), kPartButton0);
    Frame({kKeyUp});
    EXPECT_EQ(input.CurrentPart(), kPartScrollView) << "up from a button returns to the text";
}

TEST_F(PolicyWindowTest, LongTextScrollsToItsEndBeforeTheCursorMoves)
{
    Build(60);
    ASSERT_GT(window.ScrollView().ScrollRange(), 0.0f);
    int frames = 0;
    for (; frames < 2000 && window.ScrollView().ScrollRatio() < 1.0f; ++frames) {
        // Held only, with no fresh press. The cursor has to stay on the text in every frame until
        // the ratio reaches 1.
        Frame({}, {kKeyDown});
        ASSERT_EQ(input.CurrentPart(), kPartScrollView) << "frame " << frames;
    }
    // More than one frame shows that the text scrolls in steps and does not jump to its end.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(window.ScrollView().ScrollRatio(), 1.0f);
    Frame({kKeyDown});
    EXPECT_EQ(input.CurrentPart(), kPartButton0);
    Frame({kKeyUp});
    EXPECT_EQ(input.CurrentPart(), kPartScrollView);
    Frame({}, {kKeyUp});
    EXPECT_LT(window.ScrollView().ScrollRatio(), 1.0f) << "held up scrolls back";
}

TEST_F(PolicyWindowTest, RightOnTheTextThenDownLandsOnTheAgreeButton)
{
    Build(1);
    // Right does not move the cursor off the text; it is remembered for a short while as the
    // column to land on. Down therefore reaches button 1, not button 0.
    Frame({kKeyRight, kKeyDown});
    EXPECT_EQ(input.CurrentPart(), kPartButton1) << "the same frame";
    Frame({kKeyUp});
    Frame({kKeyRight});
    Frame({kKeyDown});
    EXPECT_EQ(input.CurrentPart(), kPartButton1) << "the next frame";
    // Back to the text first, because right pressed in the button row would simply move along it.
    Frame({kKeyUp});
    Frame({kKeyRight});
    // Two empty frames use up the countdown. Without them, as in the step before, down lands on
    // button 1; with them it lands on button 0.
    Frame();
    Frame();
    Frame({kKeyDown});
    EXPECT_EQ(input.CurrentPart(), kPartButton0) << "once the countdown ran out";
}

TEST_F(PolicyWindowTest, TheButtonRowWrapsOnFreshPressesAndStopsWhileHeld)
{
    Build(1);
    Frame({kKeyDown});
    ASSERT_EQ(input.CurrentPart(), kPartButton0);
    // The cursor is in column 0, so left would have to wrap. A held key reports repeat but no
    // trigger and stops there, while the fresh press that follows goes round to column 1.
    Frame({}, {kKeyLeft});
    EXPECT_EQ(input.CurrentPart(), kPartButton0) << "held: stops at the end";
    Frame({kKeyLeft});
    EXPECT_EQ(input.CurrentPart(), kPartButton1) << "fresh: wraps";
    Frame({}, {kKeyRight});
    EXPECT_EQ(input.CurrentPart(), kPartButton1);
    Frame({kKeyRight});
    EXPECT_EQ(input.CurrentPart(), kPartButton0);
    Frame({}, {kKeyRight});
    EXPECT_EQ(input.CurrentPart(), kPartButton1) << "held moves inside the row";
}

TEST_F(PolicyWindowTest, ASecondDecideBeforeTheAnimationEndsDoesNothing)
{
    Build(1);
    Frame({kKeyDown});
    Frame({kKeyRight});
    ASSERT_EQ(input.CurrentPart(), kPartButton1);
    // Called directly and not by key, so no update passes between the two decides and the first is
    // still pending when the second comes.
    window.Decide(kPartButton1);
    EXPECT_TRUE(window.Button(1)->IsPending());
    window.Decide(kPartButton1);
    // The decided callback runs at once, inside Decide; finished follows only when the animation
    // is over.
    EXPECT_EQ(log, "decided1 ");
    Settle();
    // Further updates after the end, to show that finished is not called again.
    for (int i = 0; i < 5; ++i)
        window.UpdateTree();
    EXPECT_EQ(log, "decided1 finished1 ");
    EXPECT_FALSE(window.Button(1)->IsPending());
}

TEST_F(PolicyWindowTest, DecideWithoutACallbackDecidesThePartUnderTheCursor)
{
    Build(1);
    Frame({kKeyDown});
    Frame({kKeyDecide});
    EXPECT_EQ(log, "decided0 ");
}

TEST_F(PolicyWindowTest, TheLayoutFollowsTheDescription)
{
    Build(3);
    EXPECT_STREQ(window.Title().GetTextID(), "Head_useragreement");
    EXPECT_STREQ(window.Footer().GetTextID(), "Foot");
    EXPECT_EQ(window.ScrollView().GetElementCount(), 3u);
    EXPECT_TRUE(window.DesignButton(1).IsActive());
    EXPECT_GE(window.Background().GetWidth(), game_PrivacyPolicyWindowView::kMinWidth);
    EXPECT_LE(window.Background().GetWidth(), game_PrivacyPolicyWindowView::kMaxWidth);
    EXPECT_FLOAT_EQ(window.Background().GetHeight(), game_PrivacyPolicyWindowView::kHeight);
    EXPECT_EQ(window.DesignButton(0).GetWidth(), window.DesignButton(1).GetWidth()) << "one width for both";
    EXPECT_GE(window.DesignButton(0).GetWidth(), game_PrivacyPolicyWindowView::kButtonMinWidth);
    // Row 0 is the text and row 1 holds the buttons.
    ASSERT_EQ(input.Rows().size(), 2u);
    EXPECT_EQ(input.Rows()[1].size(), 2u);
    EXPECT_TRUE(window.HasAnimations());
}

TEST_F(PolicyWindowTest, OneButtonWindowsHaveOneButtonRow)
{
    Build(1, false);
    EXPECT_FALSE(window.DesignButton(1).IsActive());
    ASSERT_EQ(input.Rows().size(), 2u);
    EXPECT_EQ(input.Rows()[1].size(), 1u);
    Frame({kKeyDown});
    Frame({kKeyRight});
    EXPECT_EQ(input.CurrentPart(), kPartButton0) << "a row of one keeps column 0";
}

TEST_F(PolicyWindowTest, AMissingAnimationSetIsNotFatal)
{
    // Set up before the window is built, because the message is logged during the build.
    test_support::ReportFolder reports;
    Scene::Common::UI::UIObjectAnimationManager none;
    ASSERT_TRUE(data.LoadPolicyData(policytest::Documents(1)));
    // The param is passed as constructed; the loaded documents are never filled into it.
    window.BuildPolicyWindow(param, none);
    EXPECT_FALSE(window.HasAnimations());
    window.Open();
    EXPECT_FALSE(window.IsAnimationPlaying());
    // The log line is the system's own, in UTF-8.
    EXPECT_NE(reports.Log().find("PrivacyPolicyWindowの名前で読み込まれたアニメーションデータが見つかりませんでした。"),
              std::string::npos)
        << reports.Log();
}

} // namespace
