// The popup controller base on a fake host with scripted keys: the open and close phases,
// the input delay, cursor moves with their callbacks, the hidden cursor, the pool limit and
// what a destroyed controller leaves behind.
#include <memory>

#include "PopupTestSupport.h"

namespace {

using namespace popuptest;
using Ctl = CmnPopupController;

// A popup of `count` rows, each with a recording selectable; decide decides after
// `decideDelay`, the keys move vertically with wrap (horizontally while hidden).
class TestPopup : public CmnPopupController {
public:
    explicit TestPopup(int32_t count, bool showCursor = true) : m_count(count), m_showCursor(showCursor) {}

    void Build() override
    {
        // The base builds first, because the rows are added to its window afterwards. `Build` runs
        // on each `Open`, so the rows are made anew and `animationFrames` has to be set before
        // opening.
        CmnPopupController::Build();
        m_window->SetLayout("Test", 9);
        rows.clear();
        for (int32_t i = 0; i < m_count; ++i) {
            rows.push_back(std::make_unique<RecordingSelectable>(&log, "row" + std::to_string(i)));
            rows.back()->animationFrames = animationFrames;
            // The window gets a raw pointer while `rows` owns the object. Growth of the vector
            // moves only the owning pointers, so addresses already handed out stay valid.
            m_window->AddItem("Label", rows.back().get());
        }
        if (m_showCursor)
            ShowCursor();
    }
    void UpdateInput() override { HandleHorizontalKeys(true); }
    void UpdateListInput() override
    {
        if (IsTrigger(kButtonDecide)) {
            DecideCurrentItem();
            // Set after the decision so that this value is the delay that stands. The return keeps
            // a vertical key in the same frame from moving the cursor as well.
            m_inputDelay = decideDelay;
            return;
        }
        HandleVerticalKeys(true);
    }
    using CmnPopupController::HideCursor;
    using CmnPopupController::SetCursor;
    using CmnPopupController::ShowCursor;

    // Declared before `rows` and so destroyed after them: the selectables hold the address of this
    // log.
    std::vector<std::string> log;
    std::vector<std::unique_ptr<RecordingSelectable>> rows;
    int32_t animationFrames = 0;
    int32_t decideDelay = 0;

private:
    int32_t m_count;
    bool m_showCursor;
};

using PopupControllerTest = PopupTest;

TEST_F(PopupControllerTest, BecomesActiveOnTheEighthUpdateAndNotBefore)
{
    TestPopup popup(2);
    popup.Open();
    ASSERT_EQ(popup.GetWindowIndex(), 0);
    EXPECT_EQ(popup.GetState(), Ctl::kStateOpening);
    EXPECT_TRUE(popup.GetWindow()->PopupInfo().flags & CCmnPopupInfo::kFlagOpenScript);
    // Seven frames must leave the popup inactive and the eighth makes it active. The other tests
    // here rely on that count when they run eight frames after `Open`.
    for (int32_t i = 1; i <= 7; ++i) {
        Frame(popup);
        EXPECT_FALSE(popup.IsActive()) << "update " << i;
    }
    Frame(popup);
    EXPECT_TRUE(popup.IsActive());
}

// Counted from the decide press: that frame, 10 of delay, 5 of animation and one more to enter
// closing, 17 frames in all. Delay and animation run one after the other, not together.
TEST_F(PopupControllerTest, InputDelayHoldsThePhasesAndTheWindowGoesBackOnTheSeventhClosingStep)
{
    TestPopup popup(2);
    popup.animationFrames = 5;
    popup.decideDelay = 10;
    popup.Open();
    // Kept separately because the controller drops its pointer when it hands the window back, and
    // the test still has to look at the window after that.
    CmnPopupWindow* window = popup.GetWindow();
    for (int32_t i = 0; i < 8; ++i)
        Frame(popup);
    ASSERT_TRUE(popup.IsActive());

    keys.Press(Ctl::kButtonDecide);
    Frame(popup);
    keys.Clear();
    EXPECT_EQ(popup.GetState(), Ctl::kStateDecided);
    EXPECT_EQ(popup.log.back(), "row0 decide 0");
    for (int32_t i = 1; i <= 10; ++i) {   // the delay only counts down
        Frame(popup);
        EXPECT_EQ(popup.GetInputDelay(), 10 - i);
        EXPECT_EQ(popup.GetState(), Ctl::kStateDecided) << "delay frame " << i;
    }
    for (int32_t i = 1; i <= 5; ++i) {   // the decide animation plays
        Frame(popup);
        EXPECT_EQ(popup.GetState(), Ctl::kStateDecided) << "animation frame " << i;
    }
    Frame(popup);
    ASSERT_EQ(popup.GetState(), Ctl::kStateClosing);
    EXPECT_TRUE(window->PopupInfo().flags & CCmnPopupInfo::kFlagCloseScript);
    for (int32_t i = 1; i <= 6; ++i) {
        // `Update` and `StepHost` are called separately here so that the window can be checked
        // between them, before the host has acted on the update.
        popup.Update();
        EXPECT_TRUE(window->IsOpen()) << "closing step " << i;
        StepHost();
    }
    // On the seventh step the controller gives up the window and turns idle at once. The slot
    // itself becomes free only with the host step that follows.
    popup.Update();
    EXPECT_TRUE(window->IsHandedBack());
    EXPECT_EQ(popup.GetWindow(), nullptr);
    EXPECT_EQ(popup.GetState(), Ctl::kStateIdle);
    StepHost();
    EXPECT_TRUE(window->IsFree());
}

TEST_F(PopupControllerTest, HeldKeyStopsAtTheEndsAndAFreshPressWraps)
{
    struct Case {
        const char* what;
        int32_t start;
        int32_t button;
        bool fresh;
        int32_t cursor;
    };
    const Case cases[] = {
        {"held down on the last row", 2, Ctl::kButtonDown, false, 2},
        {"fresh down on the last row", 2, Ctl::kButtonDown, true, 0},
        {"held up on the first row", 0, Ctl::kButtonUp, false, 0},
        {"fresh up on the first row", 0, Ctl::kButtonUp, true, 2},
        {"held down in the middle", 1, Ctl::kButtonDown, false, 2},
    };
    for (const Case& c : cases) {
        ResetPopupWindowPool();
        TestPopup popup(3);
        popup.Open();
        for (int32_t i = 0; i < 8; ++i)
            Frame(popup);
        popup.SetCursor(c.start);
        // `SetCursor` reports its own moves to the rows, so the log is emptied to leave only what
        // the key causes.
        popup.log.clear();
        // `Press` makes a new key press and `Hold` a key that is already down. On the last of
        // three rows a new down press goes from 2 to 0, while a held one stays at 2.
        c.fresh ? keys.Press(c.button) : keys.Hold(c.button);
        Frame(popup);
        keys.Clear();
        EXPECT_EQ(popup.GetCursorIndex(), c.cursor) << c.what;
        const bool moved = c.cursor != c.start;
        // A key that moves nothing starts no delay and sends no callbacks.
        EXPECT_EQ(popup.GetInputDelay(), moved ? Ctl::kMoveDelay : 0) << c.what;
        if (moved) {   // out before in
            const std::vector<std::string> expected = {"row" + std::to_string(c.start) + " out 0",
                                                       "row" + std::to_string(c.cursor) + " in 0"};
            EXPECT_EQ(popup.log, expected) << c.what;
        } else {
            EXPECT_TRUE(popup.log.empty()) << c.what;
        }
    }
}

TEST_F(PopupControllerTest, HiddenCursorFirstPressOnlyShowsIt)
{
    struct Case {
        const char* what;
        int32_t button;
        int32_t cursor;
    };
    const Case cases[] = {
        {"left shows the last row", Ctl::kButtonLeft, 3},
        {"right shows the first row", Ctl::kButtonRight, 0},
        {"up shows the first row", Ctl::kButtonUp, 0},
        {"down shows the first row", Ctl::kButtonDown, 0},
    };
    for (const Case& c : cases) {
        ResetPopupWindowPool();
        // With false the popup never calls `ShowCursor`, so it becomes active with the cursor
        // hidden.
        TestPopup popup(4, false);
        popup.Open();
        for (int32_t i = 0; i < 8; ++i)
            Frame(popup);
        ASSERT_TRUE(popup.GetWindow()->PopupInfo().flags & CCmnPopupInfo::kFlagCursorHidden) << c.what;
        keys.Press(c.button);
        Frame(popup);
        keys.Clear();
        EXPECT_EQ(popup.GetCursorIndex(), c.cursor) << c.what;
        EXPECT_FALSE(popup.GetWindow()->PopupInfo().flags & CCmnPopupInfo::kFlagCursorHidden) << c.what;
        EXPECT_EQ(popup.GetInputDelay(), Ctl::kMoveDelay) << c.what;
        // Only an "in" is expected, as no row was highlighted before. Right and down show row 0
        // without going on to row 1: the first press is used up by showing the cursor.
        const std::vector<std::string> expected = {"row" + std::to_string(c.cursor) + " in 0"};
        EXPECT_EQ(popup.log, expected) << c.what;
    }
}

TEST_F(PopupControllerTest, TheFifthOpenGetsNoWindowAndItsUpdateDoesNothing)
{
    // The pool holds four windows, with indices 0 to 3, so `e` finds none. It must then stay idle
    // through `Update` although it has no window.
    TestPopup a(1), b(1), c(1), d(1), e(1);
    for (TestPopup* p : {&a, &b, &c, &d})
        p->Open();
    EXPECT_EQ(d.GetWindowIndex(), 3);
    e.Open();
    EXPECT_EQ(e.GetWindowIndex(), -1);
    EXPECT_EQ(e.GetWindow(), nullptr);
    EXPECT_FALSE(e.IsShowing());
    for (int32_t i = 0; i < 8; ++i)
        Frame(e);
    EXPECT_EQ(e.GetState(), Ctl::kStateIdle);
    EXPECT_FALSE(e.IsActive());
}

TEST_F(PopupControllerTest, DestroyedControllerHandsItsWindowBack)
{
    CmnPopupWindow* window = nullptr;
    {
        TestPopup popup(2);
        popup.Open();
        Frame(popup);
        // Windows belong to the pool and not to the controller, so this pointer can still be used
        // after the popup is destroyed.
        window = popup.GetWindow();
        ASSERT_TRUE(window->IsOpen());
    }
    EXPECT_TRUE(window->IsHandedBack());
    StepHost();
    EXPECT_TRUE(window->IsFree());

    // A window the host already took back and gave to another popup stays with that one.
    TestPopup first(1);
    first.Open();
    // Stands for the host taking the window away: `first` is not told and still remembers its
    // slot.
    first.GetWindow()->SetState(CmnPopupWindow::kStateDropped);
    StepHost();
    {
        TestPopup stale(1);
        stale.Open();
        stale.GetWindow()->SetState(CmnPopupWindow::kStateDropped);
        StepHost();
        TestPopup second(1);
        second.Open();
        // The case depends on the slot being used again. If `second` had another window, the
        // release below would prove nothing.
        ASSERT_EQ(second.GetWindowIndex(), 0);
        // `first` has to notice that the window in its old slot is no longer its own. Otherwise it
        // would close the popup that `second` is just opening.
        first.ReleaseWindow();
        EXPECT_TRUE(second.GetWindow()->IsOpening());
    }
}

TEST_F(PopupControllerTest, SetCursorClampsAndBeginCloseSkipsTheDecision)
{
    TestPopup popup(3);
    popup.Open();
    // With three rows the range is 0 to 2, so 7 ends at 2 and -4 at 0. The cursor can already be
    // set while the popup is opening.
    popup.SetCursor(7);
    EXPECT_EQ(popup.GetCursorIndex(), 2);
    popup.SetCursor(-4);
    EXPECT_EQ(popup.GetCursorIndex(), 0);

    for (int32_t i = 0; i < 8; ++i)
        Frame(popup);
    // Goes from active straight to closing, so the window is back after the seven closing steps
    // and no row has been told of a decision.
    popup.BeginClose();
    for (int32_t i = 0; i < 7; ++i)
        Frame(popup);
    EXPECT_EQ(popup.GetWindow(), nullptr);
    for (const std::string& line : popup.log)
        EXPECT_EQ(line.find("decide"), std::string::npos) << line;
}

TEST_F(PopupControllerTest, HideCursorSendsEveryRowOutAndReopeningKeepsNoStrandedWindow)
{
    TestPopup popup(3);
    popup.Open();
    // Showing the cursor in `Build` already told a row, so the log is emptied first. Hiding then
    // sends "out" to all rows, not only to the one under the cursor.
    popup.log.clear();
    popup.HideCursor();
    const std::vector<std::string> expected = {"row0 out 0", "row1 out 0", "row2 out 0"};
    EXPECT_EQ(popup.log, expected);
    EXPECT_TRUE(popup.GetWindow()->PopupInfo().flags & CCmnPopupInfo::kFlagCursorHidden);

    CmnPopupWindow* first = popup.GetWindow();
    popup.Open();   // again while up: the first window goes back
    EXPECT_TRUE(first->IsHandedBack());
    // Index 1 and not 0: the first window has been handed back, but no host step has run since, so
    // its slot is not free yet.
    EXPECT_EQ(popup.GetWindowIndex(), 1);
}

} // namespace
