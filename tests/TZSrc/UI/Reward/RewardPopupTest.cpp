// The reward popup: its layouts and headers, the display it owns, the cursor held back
// while the display is busy, and the reward sequence driving the real popup.
#include <gtest/gtest.h>

#include <string>

#include "../Popup/PopupTestSupport.h"
#include "RewardTestSupport.h"
#include "RewardWidgetSupport.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Reward/RewardPopupController.h"
#include "TZSrc/UI/Reward/game_RewardResourceGetDisplay.h"

namespace {

using namespace Scene::Common::UI;
using popuptest::ScriptedKeys;
using popuptest::StepHost;

// Runs the real popup controller on the window pool. A Setup call picks the layout, header and
// display, Open takes a window, and each frame then updates the popup before the host. Two inputs
// are kept apart: ScriptedKeys feeds the popup and g_displayDecide feeds the display inside it, so
// a test can tell which of them took a decide. While the display is busy the popup hides its
// cursor and leaves decide alone. The last fixture lets the reward sequence drive the same popup
// from request to closing.
bool g_displayDecide = false;
// Reads a flag of its own, not the scripted keys, so pressing decide for the popup does not also
// skip the reveal.
bool DisplayDecide(int32_t, int32_t button) { return g_displayDecide && button == 1; }

// Opens the protected language field to the tests, so the layout can be checked for each language
// without changing a global setting.
class TestRewardPopup : public RewardPopupController {
public:
    // Has to come before SetupScoutCharacter, which works out the language's rectangle from this
    // value.
    void SetLanguage(int32_t language) { m_textLanguage = language; }
};

class RewardPopup : public rewardtest::RewardWidgetTest {
protected:
    void SetUp() override
    {
        rewardtest::RewardWidgetTest::SetUp();
        // The pool is shared between tests, so it is emptied before and after each one; a window
        // left in use would change which one the next popup gets.
        ResetPopupWindowPool();
        // The source points at a member of this fixture, so TearDown must clear it before the
        // fixture object goes away.
        SetPopupKeySource(&keys);
        SetRewardDisplayKeyQuery(DisplayDecide);
        g_displayDecide = false;
    }
    void TearDown() override
    {
        SetRewardDisplayKeyQuery(nullptr);
        SetPopupKeySource(nullptr);
        ResetPopupWindowPool();
        rewardtest::RewardWidgetTest::TearDown();
    }
    // The popup goes first, so the host steps with the state the popup has just set in the same
    // frame.
    void Frame(CmnPopupController& popup)
    {
        popup.Update();
        StepHost();
    }
    // Two headers and three items, whose amounts 1000, 100 and 2 equal the gains in the
    // before/gained pairs. The room tickets keep their default.
    static RewardDisplayList ThreeItems()
    {
        RewardDisplayList list;
        list.AddHeader("Story_ScenarioClear");
        list.AddItem("Common_TP", "Common_CoinIcon_02.hip", 1000);
        list.AddItem("Common_Number_Of_Fans", "Common_FanIcon_02.hip", 100);
        list.AddHeader("Common_CompetitionClear");
        list.AddItem("Common_ScoutTicket", "Common_Ticket_Scout_02.hip", 2);
        list.money = {500, 1000};
        list.fans = {20, 100};
        list.scoutTickets = {3, 2};
        return list;
    }

    ScriptedKeys keys;
};

// Follows the popup through opening, reveal and decide, to show that the wait ends with the
// display and not after a fixed time.
TEST_F(RewardPopup, TheResourcePopupTakesNoDecideWhileItsListIsRevealed)
{
    TestRewardPopup popup;
    popup.ClearText();
    popup.SetupResourceGet(ThreeItems());
    popup.Open();
    ASSERT_NE(popup.GetWindow(), nullptr);
    EXPECT_STREQ(popup.GetWindow()->GetLayoutName(), "ResourcePopup1");
    EXPECT_STREQ(popup.GetHeader().textId, "Common_Rewards");
    auto* display = dynamic_cast<game_RewardResourceGetDisplay*>(popup.GetDisplay());
    ASSERT_NE(display, nullptr);
    // Open alone leaves the items hidden. The reveal waits until the window has finished opening,
    // so none of it is missed.
    EXPECT_EQ(display->ScrollView().GetState(), game_RewardScrollView::kHidden);
    EXPECT_EQ(popup.GetWindow()->PopupInfo().GetTextItem(0)->Text().GetTextID(), std::string("Common_Rewards"));

    StepHost();
    for (int32_t i = 0; i < CmnPopupController::kOpenFrames; ++i)
        Frame(popup);
    EXPECT_TRUE(popup.IsActive());
    EXPECT_TRUE(display->IsBusy());   // started when the window opened

    // Pressed for the popup only. The display's query stays false, so these 20 frames are an
    // ignored decide and not a skip.
    keys.Press(CmnPopupController::kButtonDecide);
    for (int32_t i = 0; i < 20; ++i)
        Frame(popup);
    keys.Clear();
    EXPECT_TRUE(popup.IsActive());
    EXPECT_TRUE(popup.GetWindow()->PopupInfo().flags & CCmnPopupInfo::kFlagCursorHidden);
    // Three items need 90 frames in all, and more than 20 have passed, so the limit is enough to
    // reach the end.
    for (int32_t i = 0; i < 90 && display->IsBusy(); ++i)
        Frame(popup);
    EXPECT_FALSE(display->IsBusy());
    // The popup looks at its display once per update, so it gets one more frame to notice the end
    // and bring the cursor back.
    Frame(popup);
    EXPECT_FALSE(popup.GetWindow()->PopupInfo().flags & CCmnPopupInfo::kFlagCursorHidden);
    // Empties the sound log, so that the se000 checked next can only belong to the decide that
    // follows.
    Sounds();
    keys.Press(CmnPopupController::kButtonDecide);
    Frame(popup);
    keys.Clear();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"se000"});
    EXPECT_EQ(popup.GetState(), CmnPopupController::kStateDecided);
    // The decided state is not yet the closed one: the window may take up to 30 more frames to go.
    for (int32_t i = 0; i < 30 && popup.IsShowing(); ++i)
        Frame(popup);
    EXPECT_FALSE(popup.IsShowing());
}

TEST_F(RewardPopup, ASkipDuringTheRevealLetsThePopupTakeDecideSooner)
{
    TestRewardPopup popup;
    popup.SetupResourceGet(ThreeItems());
    popup.Open();
    StepHost();
    // Two frames past the opening, the reveal is running but far from its 90 frames, so the end
    // seen below comes from the skip.
    for (int32_t i = 0; i < CmnPopupController::kOpenFrames + 2; ++i)
        Frame(popup);
    auto* display = dynamic_cast<game_RewardResourceGetDisplay*>(popup.GetDisplay());
    ASSERT_TRUE(display && display->IsBusy());
    Sounds();
    // No scripted key is pressed in this test, so the se000 is the display's own and the popup
    // remains undecided.
    g_displayDecide = true;
    Frame(popup);
    g_displayDecide = false;
    EXPECT_EQ(Sounds(), std::vector<std::string>{"se000"});
    // The skip ends the reveal at a tree update and the popup reacts in an update after it, hence
    // two frames before the cursor is checked.
    Frame(popup);
    Frame(popup);
    EXPECT_FALSE(display->IsBusy());
    EXPECT_FALSE(popup.GetWindow()->PopupInfo().flags & CCmnPopupInfo::kFlagCursorHidden);
}

// The popup's placement offset goes to the window it holds, at its opening and later; a
// window another popup takes next starts without one.
TEST_F(RewardPopup, ThePlacementOffsetMovesOnlyTheWindowThePopupHolds)
{
    TestRewardPopup popup;
    // Set while no window is held, so the popup has to keep the value and hand it over in Open.
    popup.SetPlacementOffset(-50.0f, 0.0f);
    popup.SetupResourceGet(ThreeItems());
    popup.Open();
    CmnPopupWindow* window = popup.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->GetPlacementOffsetX(), -50.0f);
    EXPECT_FLOAT_EQ(window->GetPlacementOffsetY(), 0.0f);
    StepHost();
    // With a window held, the new offset replaces the old one at once, without another frame.
    popup.SetPlacementOffset(-20.0f, 6.0f);
    EXPECT_FLOAT_EQ(window->GetPlacementOffsetX(), -20.0f);
    EXPECT_FLOAT_EQ(window->GetPlacementOffsetY(), 6.0f);

    popup.ReleaseWindow();
    StepHost();
    TestRewardPopup other;
    other.SetupResourceGet(ThreeItems());
    other.Open();
    // The remaining checks need the pool to hand out the very window that was released, so the
    // test stops here if it does not.
    ASSERT_EQ(other.GetWindow(), window);
    EXPECT_FLOAT_EQ(window->GetPlacementOffsetX(), 0.0f);
    EXPECT_FLOAT_EQ(window->GetPlacementOffsetY(), 0.0f);
    // After its release the first popup still remembers 9, 9 for itself but must not write it to a
    // window it no longer holds.
    popup.SetPlacementOffset(9.0f, 9.0f);
    EXPECT_FLOAT_EQ(window->GetPlacementOffsetX(), 0.0f) << "the window is another popup's now";
    EXPECT_FLOAT_EQ(popup.GetPlacementOffsetX(), 9.0f);
}

TEST_F(RewardPopup, ASecondSetUpReplacesTheDisplay)
{
    TestRewardPopup popup;
    popup.SetupResourceGet(ThreeItems());
    // The new display may well take the freed one's address, so the kind tells them apart.
    EXPECT_NE(dynamic_cast<game_RewardResourceGetDisplay*>(popup.GetDisplay()), nullptr);
    // No window was opened, so the change of display, layout and header depends on the Setup call
    // alone. The header is emptied, not left over from the resource popup.
    popup.SetupContentPlayable();
    EXPECT_EQ(dynamic_cast<game_RewardResourceGetDisplay*>(popup.GetDisplay()), nullptr);
    EXPECT_NE(dynamic_cast<game_RewardContentPlayableDisplay*>(popup.GetDisplay()), nullptr);
    EXPECT_STREQ(popup.GetLayoutName(), "ScoutPopup");
    EXPECT_STREQ(popup.GetHeader().textId, "");
    popup.SetupScoutCharacter(3, nullptr);
    EXPECT_NE(dynamic_cast<game_RewardCharacterDisplay*>(popup.GetDisplay()), nullptr);
    EXPECT_STREQ(popup.GetHeader().textId, "Story_Scout_Pop_Header");
    popup.SetupDunexUnlock(nullptr);
    EXPECT_STREQ(popup.GetHeader().textId, "Clubroom_DUNEXunlock_Header");
}

// Checks the vertical shifts per language. 11.333339 is the unshifted text position; language 4
// adds 26.000011, giving about 37.33, and is the one case with an extra text offset.
TEST_F(RewardPopup, TheScoutRectangleFollowsTheTextLanguage)
{
    struct Case {
        int32_t language;
        float titleY, textY, textOffset;
    } const cases[] = {
        {0, -2.666668f, 11.333339f + 16.666676f, 0.0f}, {1, -3.333335f, 11.333339f + 18.666676f, 0.0f},
        {2, -2.666668f, 11.333339f + 22.666677f, 0.0f}, {3, -3.333335f, 11.333339f + 19.333344f, 0.0f},
        {4, -0.666667f, 11.333339f + 26.000011f, 4.666669f}, {7, -3.333335f, 11.333339f + 18.666676f, 0.0f},
        {9, 0.0f, 11.333339f, 0.0f},
    };
    for (const Case& c : cases) {
        TestRewardPopup popup;
        popup.SetLanguage(c.language);
        popup.SetupScoutCharacter(1, nullptr);
        // Both variants of the rectangle must carry the same shifts, whichever one the caller asks
        // for.
        for (bool lines : {true, false}) {
            const RewardPopupController::Rect& r = popup.GetRect(lines);
            EXPECT_FLOAT_EQ(r.titleY, c.titleY) << c.language;
            EXPECT_FLOAT_EQ(r.textY, c.textY) << c.language;
            EXPECT_FLOAT_EQ(r.textOffset, c.textOffset) << c.language;
            // The display and button positions are the same for every language tested; only the
            // title and text move.
            EXPECT_FLOAT_EQ(r.displayY, 178.666748f) << c.language;
            EXPECT_FLOAT_EQ(r.buttonY, 280.000122f) << c.language;
        }
        // Reuses the popup that was just shifted, so it also shows that the earlier language
        // shifts do not remain after another Setup.
        popup.SetupContentPlayable();   // no language adjustment
        EXPECT_FLOAT_EQ(popup.GetRect(true).textY, 11.333339f) << c.language;
        EXPECT_FLOAT_EQ(popup.GetRect(true).titleY, 0.0f) << c.language;
    }
}

TEST_F(RewardPopup, TheScoutTextNamesTheCharacterHighlighted)
{
    TestRewardPopup popup;
    popup.SetScoutText(127);   // the built-in record "e0"
    game_RewardTextDisplay& text = popup.Text();
    EXPECT_EQ(text.GetTextCount(), 3);
    // The id is the prefix "CharaSelect_Name" with the record's "e0" joined on, which explains the
    // double e.
    EXPECT_STREQ(text.GetText(0)->GetTextID(), "CharaSelect_Namee0");
    // The red byte FF becomes 1.0 as a node property.
    EXPECT_EQ(text.GetText(0)->GetPropertyValue(kPropColorR), 1.0f);   // 0xFFFF6D26
    EXPECT_STREQ(text.GetText(1)->GetTextID(), "Story_Scout_Pop_1");
    EXPECT_STREQ(text.GetText(2)->GetTextID(), "Story_Scout_Pop_2");
    popup.ClearText();
    EXPECT_FALSE(popup.Text().HasLines());
}

// The sequence on the real popup and window pool: the resource popup, then the character
// popup once the first one closed.
class RewardSequenceOnThePool : public rewardtest::RewardFixture {
protected:
    void SetUp() override
    {
        rewardtest::RewardFixture::SetUp();
        ResetPopupWindowPool();
        SetPopupKeySource(&keys);
    }
    void TearDown() override
    {
        SetPopupKeySource(nullptr);
        ResetPopupWindowPool();
        rewardtest::RewardFixture::TearDown();
    }
    ScriptedKeys keys;
};

// Neither input is pressed here: the auto-decide after 120 frames has to close both popups, and
// the frame limit catches a sequence that stays busy.
TEST_F(RewardSequenceOnThePool, PopupsOpenOneAfterTheOther)
{
    RewardAcquireSequence sequence;
    sequence.AddResourceRequest("Story_ScenarioClear", {{RewardResourceItem::kMoney, 100}});
    sequence.AddCharacterRequest(127, nullptr);
    sequence.SetAutoDecide(120);
    std::vector<std::string> layouts;
    const CmnPopupWindow* last = nullptr;
    int32_t frames = 0;
    for (; frames < 2000 && (frames == 0 || sequence.IsBusy()); ++frames) {
        sequence.Update();
        StepHost();
        // The sequence was built without a popup of its own choosing, so it holds the real
        // controller and the cast is valid.
        auto& popup = static_cast<RewardPopupController&>(sequence.GetPopup());
        // A layout is recorded once per window taken, not once per frame it is on screen.
        if (popup.IsShowing() && popup.GetWindow() != last) {
            last = popup.GetWindow();
            layouts.push_back(popup.GetLayoutName());
        }
        // Forgetting the window matters because the second popup may get the same one from the
        // pool; its layout would then go unrecorded.
        if (!popup.IsShowing())
            last = nullptr;
    }
    EXPECT_FALSE(sequence.IsBusy());
    EXPECT_EQ(layouts, (std::vector<std::string>{"ResourcePopup1", "ScoutPopup"}));
    EXPECT_EQ(GetSystemData()->pointRecord.points, 100u);
}

} // namespace
