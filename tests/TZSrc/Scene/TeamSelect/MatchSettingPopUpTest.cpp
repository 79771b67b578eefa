// The match setting popup on the headless pad 0 against the online flow's request list and
// matching words: what each answer reports, the private toggle, and the words that hold or
// close it.
#include <gtest/gtest.h>

#include <vector>

#include "QXLib/Online/OnlineMatchingWords.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/TeamSelect/game_MatchSettingPopUp.h"
#include "TeamSelectTestSupport.h"
#include "support/RecordingFlowRequests.h"

namespace {

using Scene::TeamSelect::UI::game_MatchSettingPopUp;
namespace pi = plat::input;
using Popup = game_MatchSettingPopUp;

// Drives the popup through pad 0 one frame at a time and checks the requests it pushes, its focus
// and look, and the clip it plays. Each step sets the pad's held keys, runs a frame and then
// updates the popup. The recorder collects what the popup sends, while the tests write the flow's
// and the matching words directly, as the online side would. Those words live in singletons shared
// by all tests, so they are reset around each one. SetUp leaves the popup opened with its open
// clip started, not finished, so tests that press keys settle first.
class MatchSettingPopUpTest : public teamselect_test::ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        NetworkFlow::ResetForTests();
        popup.Open(0, 0);
        popup.PlayClip(Popup::kClipOpen, false);
    }
    void TearDown() override
    {
        OnlineMatchingWords::GetInstance().Reset();
        NetworkFlow::ResetForTests();
        ControllerFixture::TearDown();
    }
    void Step(uint16_t held = 0)
    {
        Pad(0, held);
        Frame();
        popup.UpdateTree();
    }
    // One held frame and one released frame, so the next call counts as a fresh press again.
    void Press(uint16_t key)
    {
        Step(key);
        Step();
    }
    // Frames until the popup's own clip and its buttons' one-shot clips are over.
    void Settle(int32_t frames = 40)
    {
        for (int32_t f = 0; f < frames; ++f)
            Step();
    }

    test_support::RecordingFlowRequests flow;
    Popup popup;
};

TEST_F(MatchSettingPopUpTest, OpensOnOkWithPrivateOffAndTheCompetitionOfTheFlow)
{
    EXPECT_TRUE(popup.IsShown());
    EXPECT_TRUE(popup.IsOkFocused());
    EXPECT_FALSE(popup.IsPrivateOn());
    EXPECT_TRUE(popup.PrivateOffPlate().IsActive());
    EXPECT_FALSE(popup.PrivateOnPlate().IsActive());
    // 14 to 17 each have a name of their own; 0 and 18 lie on either side of that range and must
    // fall back to the text for all events.
    const struct { int32_t competition; const char* text; } cases[] = {
        {14, "KIV_ConpeName_Run"}, {15, "KIV_ConpeName_Basket"}, {16, "KIV_ConpeName_Dodge"},
        {17, "KIV_ConpeName_Didaz"}, {0, "LM_EventSelect_All"}, {18, "LM_EventSelect_All"}};
    for (const auto& c : cases) {
        NetworkFlow::GetInstance().selectedCompetition = c.competition;
        // Reopened for each value and read without an update in between, so Open itself has to set
        // the text.
        popup.Open(0, 0);
        EXPECT_STREQ(popup.Competition().GetTextID(), c.text) << c.competition;
    }
}

TEST_F(MatchSettingPopUpTest, EachAnswerReportsItsRequestOnceItsButtonsClipIsOver)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> keys;
        int32_t request;
        bool closes;
    };
    const Case cases[] = {
        {"decide on OK", {pi::kPadA}, Popup::kRequestConfirm, true},
        {"cancel while OK has the cursor", {pi::kPadB}, Popup::kRequestDecline, true},
        {"left to NG, decide", {pi::kPadDpadLeft, pi::kPadA}, Popup::kRequestDecline, true},
        {"private on, decide", {pi::kPadY, pi::kPadA}, Popup::kRequestPrivate, false},
    };
    for (const Case& c : cases) {
        flow.pushed.clear();
        // Set to 1 so that the 0 checked below can only come from the answer.
        NetworkFlow::GetInstance().ready = 1;
        popup.Open(0, 0);
        popup.PlayClip(Popup::kClipOpen, false);
        Settle();
        for (const uint16_t key : c.keys) {
            Press(key);
            // The request is due only when the button's clip is over, and a cursor move plays
            // clips too, so each key gets its full run before the next.
            Settle();
        }
        // Comparing the whole list also fails on a request sent twice or on an extra one from an
        // earlier key.
        EXPECT_EQ(flow.pushed, std::vector<int32_t>{c.request}) << c.what;
        EXPECT_EQ(NetworkFlow::GetInstance().ready, 0) << c.what << ": the flow's ready word is cleared";
        EXPECT_EQ(popup.GetCurrentClip() == Popup::kClipClose, c.closes) << c.what;
        EXPECT_FALSE(popup.IsDecided()) << c.what;
    }
}

TEST_F(MatchSettingPopUpTest, ThePrivateToggleFlipsTheLookWithoutMovingTheCursor)
{
    teamselect_test::MenuSounds sounds;
    Settle();
    // Drops what the opening played, so the next Take speaks for the toggle alone.
    sounds.Take();
    Press(pi::kPadY);
    EXPECT_TRUE(sounds.Take().empty()) << "the toggle is silent";
    EXPECT_TRUE(popup.IsPrivateOn());
    EXPECT_TRUE(popup.PrivateOnPlate().IsActive());
    EXPECT_FALSE(popup.PrivateOffPlate().IsActive());
    EXPECT_TRUE(popup.IsOkFocused());
    Press(pi::kPadY);
    EXPECT_FALSE(popup.IsPrivateOn());
    EXPECT_FALSE(popup.PrivateOnPlate().IsActive());
    EXPECT_TRUE(popup.PrivateOffPlate().IsActive());
    EXPECT_TRUE(popup.IsOkFocused());
    // The toggle only changes the popup's state; a request goes out when the player decides.
    EXPECT_TRUE(flow.pushed.empty());
}

TEST_F(MatchSettingPopUpTest, HoldingRightOnOkDoesNotWrapAFreshPressDoes)
{
    Settle();
    Press(pi::kPadDpadRight);
    EXPECT_FALSE(popup.IsOkFocused()) << "a fresh press on OK wraps to NG";
    Settle();
    // The first held frame is a fresh press and moves NG to OK. The repeats then press right on
    // OK, which must not wrap, or the cursor would swing between the two buttons.
    for (int32_t f = 0; f < 40; ++f)
        Step(pi::kPadDpadRight);
    EXPECT_TRUE(popup.IsOkFocused()) << "held from NG it moves to OK and stays there";
    Settle();
    Press(pi::kPadDpadLeft);
    EXPECT_FALSE(popup.IsOkFocused());
    Settle();
    // Starts on NG: the fresh frame wraps to OK, the first repeat moves back to NG, and later
    // repeats have nowhere to go.
    for (int32_t f = 0; f < 40; ++f)
        Step(pi::kPadDpadLeft);
    EXPECT_FALSE(popup.IsOkFocused()) << "held left wraps from NG to OK on its fresh frame only, then moves back and stays";
    EXPECT_TRUE(flow.pushed.empty());
}

TEST_F(MatchSettingPopUpTest, ResultFourteenIgnoresInputAndStateTwoWithTwelveClosesSilently)
{
    OnlineMatchingWords& words = OnlineMatchingWords::GetInstance();
    Settle();
    words.resultCode = OnlineMatchingWords::kResultBusy;
    Press(pi::kPadA);
    Press(pi::kPadY);
    // Run on after the keys, so an answer that was only delayed by its clip would show up here.
    Settle();
    EXPECT_FALSE(popup.IsDecided());
    EXPECT_FALSE(popup.IsPrivateOn());
    EXPECT_TRUE(flow.pushed.empty());
    EXPECT_NE(popup.GetCurrentClip(), Popup::kClipClose);

    words.state = OnlineMatchingWords::kStateSearching;
    words.resultCode = OnlineMatchingWords::kResultCloseSetting;
    // A single frame without a key is enough: the words alone start the close clip.
    Step();
    EXPECT_EQ(popup.GetCurrentClip(), Popup::kClipClose);
    Settle();
    EXPECT_TRUE(popup.HasClipEnded());
    EXPECT_TRUE(flow.pushed.empty()) << "closed without a request";
}

} // namespace
