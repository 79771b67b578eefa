// The profile's three popups over the common popup controllers on the popups' fake window
// host: what each answers for the key that closed it.
#include <gtest/gtest.h>

#include "../../UI/Popup/PopupTestSupport.h"
#include "../../UI/UITestSupport.h"
#include "TZSrc/Profile/Screen/ProfilePopups.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace {

using Scene::Profile::ConfirmPopupState;
using Scene::Profile::CreateSimplePopup;
using Scene::Profile::SimplePopup;
using Ctl = Scene::Common::UI::CmnPopupController;

// Runs each popup on the shared window pool with keys from a script in place of a pad. The pool
// and the key source are global, so they are set before every test and cleared after it. AnswerOf
// takes a popup through its whole life, from opening to the key that closes it.
class ProfilePopups : public uitest::ReportFolderTest {
protected:
    void SetUp() override
    {
        uitest::ReportFolderTest::SetUp();
        Scene::Common::UI::ResetPopupWindowPool();
        Scene::Common::UI::SetPopupKeySource(&keys);
    }
    void TearDown() override
    {
        // The source points at this fixture's keys member, so it is taken away before the fixture
        // is destroyed.
        Scene::Common::UI::SetPopupKeySource(nullptr);
        Scene::Common::UI::ResetPopupWindowPool();
        uitest::ReportFolderTest::TearDown();
    }
    // Opened and past its opening; then `button` pressed once and the popup run until its
    // window is back. The answer.
    int32_t AnswerOf(int32_t kind, int32_t button)
    {
        std::unique_ptr<SimplePopup> popup = CreateSimplePopup(kind);
        // ASSERT cannot be used in a function that returns a value, so a missing popup is reported
        // here and leaves with -100, which no row expects.
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return -100;
        popup->Open("Profile_confirm");
        // Runs past the opening and the cancel delay as well, so that a cancel press is accepted
        // just as a decide is.
        for (int32_t i = 0; i < Ctl::kOpenFrames + Ctl::kCancelDelay; ++i)
            Step(*popup);
        EXPECT_TRUE(popup->IsActive());
        keys.Press(button);
        Step(*popup);
        // Cleared after one step so that the popup sees a single press and not a held key.
        keys.Clear();
        // Update returns true while the popup is still running. After 64 rounds the loop gives up,
        // and the check below reports a popup that did not close.
        for (int32_t i = 0; i < 64 && popup->Update(); ++i)
            popuptest::StepHost();
        EXPECT_FALSE(popup->IsActive());
        return popup->GetAnswer();
    }
    // The popup updates first and the fake window host follows, so the host works on what the
    // popup has just asked for.
    void Step(SimplePopup& popup)
    {
        popup.Update();
        popuptest::StepHost();
    }

    popuptest::ScriptedKeys keys;
};

TEST_F(ProfilePopups, EachKindAnswersForTheKeyThatClosedIt)
{
    struct Row {
        int32_t kind;
        int32_t button;
        int32_t answer;
    };
    const Row rows[] = {
        {ConfirmPopupState::kKindNotice, Ctl::kButtonDecide, 1},
        {ConfirmPopupState::kKindSaveQuestion, Ctl::kButtonDecide, ConfirmPopupState::kAnswerSave},
        {ConfirmPopupState::kKindSaveQuestion, Ctl::kButtonCancel, ConfirmPopupState::kAnswerCancel},
        {ConfirmPopupState::kKindYesNo, Ctl::kButtonCancel, 0},
    };
    // A fresh pool for every row, so that no window is left over from the popup before. The save
    // question is tried with both keys because its answer depends on which one closed it.
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " button " << r.button);
        Scene::Common::UI::ResetPopupWindowPool();
        EXPECT_EQ(AnswerOf(r.kind, r.button), r.answer);
    }
    EXPECT_EQ(CreateSimplePopup(2), nullptr) << "no such kind";
}

// The button a notice shows, read off the pool's window the popup opened.
TEST_F(ProfilePopups, TheMessageNoticeShowsTheButtonTextItWasGivenAndTheOtherNoticeKeepsItsOwn)
{
    struct Row {
        int32_t kind;
        const char* given; // null: SetButtonText not called
        const char* shown;
    };
    // The message popup takes the given text, or MSGW_OK when none was given; the plain notice
    // shows GB_Yes even though it was given GB_Close.
    const Row rows[] = {
        {ConfirmPopupState::kKindMessage, "GB_Close", "GB_Close"},
        {ConfirmPopupState::kKindMessage, nullptr, "MSGW_OK"},
        {ConfirmPopupState::kKindNotice, "GB_Close", "GB_Yes"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " given " << (r.given ? r.given : "none"));
        Scene::Common::UI::ResetPopupWindowPool();
        std::unique_ptr<SimplePopup> popup = CreateSimplePopup(r.kind);
        ASSERT_NE(popup, nullptr);
        if (r.given)
            popup->SetButtonText(r.given);
        popup->Open("Profile_confirm");
        Step(*popup);
        ASSERT_TRUE(popup->IsActive());
        const char* shown = nullptr;
        // The popup does not say which window it took, so the pool is searched for one that is
        // opening or open and has items. After a single step it may still be opening. The reset
        // above means that the window found belongs to this popup.
        for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i) {
            Scene::Common::UI::CmnPopupWindow* window = Scene::Common::UI::GetPopupWindow(i);
            if (window && (window->IsOpening() || window->IsOpen()) && window->GetItemCount() > 0)
                shown = window->GetItem(0).label;
        }
        ASSERT_NE(shown, nullptr) << "an open window with the button";
        EXPECT_STREQ(shown, r.shown);
        // Comes after the comparison because the label was read from the window, which goes back
        // to the pool here.
        popup->Release();
    }
}

TEST_F(ProfilePopups, ReleaseGivesTheWindowBackAtOnce)
{
    std::unique_ptr<SimplePopup> popup = CreateSimplePopup(ConfirmPopupState::kKindNotice);
    popup->Open("Common_Offline_NotEditing");
    Step(*popup);
    ASSERT_TRUE(popup->IsActive());
    // No Update runs between this and the check, so the popup has to become inactive in the call
    // itself, without a closing animation.
    popup->Release();
    EXPECT_FALSE(popup->IsActive());
}

} // namespace
