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
        Scene::Common::UI::SetPopupKeySource(nullptr);
        Scene::Common::UI::ResetPopupWindowPool();
        uitest::ReportFolderTest::TearDown();
    }
    // Opened and past its opening; then `button` pressed once and the popup run until its
    // window is back. The answer.
    int32_t AnswerOf(int32_t kind, int32_t button)
    {
        std::unique_ptr<SimplePopup> popup = CreateSimplePopup(kind);
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return -100;
        popup->Open("Profile_confirm");
        for (int32_t i = 0; i < Ctl::kOpenFrames + Ctl::kCancelDelay; ++i)
            Step(*popup);
        EXPECT_TRUE(popup->IsActive());
        keys.Press(button);
        Step(*popup);
        keys.Clear();
        for (int32_t i = 0; i < 64 && popup->Update(); ++i)
            popuptest::StepHost();
        EXPECT_FALSE(popup->IsActive());
        return popup->GetAnswer();
    }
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
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " button " << r.button);
        Scene::Common::UI::ResetPopupWindowPool();
        EXPECT_EQ(AnswerOf(r.kind, r.button), r.answer);
    }
    EXPECT_EQ(CreateSimplePopup(2), nullptr) << "no such kind";
}

TEST_F(ProfilePopups, ReleaseGivesTheWindowBackAtOnce)
{
    std::unique_ptr<SimplePopup> popup = CreateSimplePopup(ConfirmPopupState::kKindNotice);
    popup->Open("Common_Offline_NotEditing");
    Step(*popup);
    ASSERT_TRUE(popup->IsActive());
    popup->Release();
    EXPECT_FALSE(popup->IsActive());
}

} // namespace
