// The options screen's flow on the scene's own script: the greeting and the category guides,
// leaving with and without unsaved pages (the back question's three answers), the language
// change that leads to the title loop, and the key popups' bindings saved when they close.
#include <gtest/gtest.h>

#include <vector>

#include "OptionTestSupport.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Options/MenuKeyConfigPopup.h"
#include "TZSrc/Profile/Options/OptionCategoryList.h"
#include "TZSrc/Profile/Options/OptionPageController.h"
#include "TZSrc/Profile/Options/OptionScreen.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/TestSceneScript.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"

namespace {

using namespace Scene::Options;
using options_test::g_services;
using Screen = OptionScreen;
using Popup = Scene::Common::UI::CmnPopupController;

// Drives a whole OptionScreen frame by frame, with scripted menu codes and popup keys going in and
// the screen's state, guide, record and next scene read back. SetUp takes the screen to its
// category state, so a test body starts with the cursor on the first category. Every step goes
// through Frame, which feeds the input, steps the popup host and updates the screen in that order.
// The waiting loops are bounded, so a state that never comes fails an expectation instead of
// hanging the run.
class OptionScreenTest : public options_test::OptionFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it installs the fake services, the clock and the popup keys that
        // the screen runs on from Build onwards.
        OptionFixture::SetUp();
        GAME_CETCManager::GetInstance().Clear();
        scene_test::LoadSceneScript(script, "option.fls");
        screen.Build();
        // Past the start and the fade-in.
        for (int32_t i = 0; i < 40 && screen.GetState() != Screen::kStateCategory; ++i)
            Frame();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs from a
        // half-started screen.
        ASSERT_EQ(screen.GetState(), Screen::kStateCategory);
    }
    void TearDown() override
    {
        // The screen is torn down while the fakes still stand, since the base's TearDown takes
        // away the popup pool, the clock and the services.
        screen.Teardown();
        GAME_CETCManager::GetInstance().Clear();
        OptionFixture::TearDown();
    }
    int32_t Frame(std::initializer_list<int32_t> codes = {})
    {
        // The codes last for this one frame: Idle after the update releases them, so the same code
        // in the next Frame counts as a new press.
        Press(0, codes);
        popuptest::StepHost();
        const int32_t done = screen.Update();
        Idle();
        return done;
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }
    // Decides the category under the cursor and waits for its press.
    void Decide()
    {
        Frame({kCodeDecide});
        for (int32_t i = 0; i < 20 && screen.GetState() == Screen::kStateCategory; ++i)
            Frame();
    }
    void PopupAnswer(std::initializer_list<int32_t> buttons)
    {
        // The popup gets its opening frames and two more before the first button. Each button is
        // then held for one frame and released for four, so that two in a row are taken as
        // separate presses.
        Frames(Popup::kOpenFrames + 2);
        for (const int32_t b : buttons) {
            popupKeys.Press(b);
            Frame();
            popupKeys.Clear();
            Frames(4);
        }
    }
    // Frames until the screen reports it has finished; the count.
    int32_t UntilFinished()
    {
        int32_t frames = 0;
        // The frame that reports the end is not counted, so the result is the number of frames
        // that still returned 0. A screen that never finishes gives 200.
        while (Frame() == 0 && frames < 200)
            ++frames;
        return frames;
    }
    // Reads the saved record, not the page's working value, which is how the tests tell a
    // committed change from a pending one.
    int32_t Word(int32_t offset) { return GetRecordWord(Record(), offset); }

    std::vector<uint8_t> script;
    Screen screen;
};

TEST_F(OptionScreenTest, TheBuildGreetsAndEachCategorySpeaksItsGuide)
{
    EXPECT_STREQ(screen.GetLastGuide(), "GC_Setting_Default") << "nothing spoken before the first move";
    // In row order from the second category down. The guide numbers do not follow the rows at the
    // end: 7 is spoken before 6.
    const char* const expected[] = {"GC_Setting_1", "GC_Setting_2", "GC_Setting_3", "GC_Setting_4",
                                    "GC_Setting_5", "GC_Setting_7", "GC_Setting_6"};
    for (const char* guide : expected) {
        Frame({kCodeDown});
        Frame();
        EXPECT_STREQ(screen.GetLastGuide(), guide) << screen.GetCurrentCategory();
    }
    EXPECT_EQ(screen.GetCurrentCategory(), kPageLicence);
    // The page window follows the cursor alone; no category was decided here.
    EXPECT_EQ(screen.GetPageController()->GetPage(), kPageLicence);
}

TEST_F(OptionScreenTest, CancelWithNothingUnsavedLeavesForTheMainMenuSixtyFramesLater)
{
    Frame({kCodeCancel});
    EXPECT_EQ(screen.GetState(), Screen::kStateLeaving);
    // The cancel frame has already entered the leaving state, so the count covers the exit wait
    // alone.
    EXPECT_EQ(UntilFinished(), Screen::kExitFrames);
    EXPECT_EQ(screen.GetNextScene(), kSceneVantoMainMenu);
}

TEST_F(OptionScreenTest, TheBackQuestionsCancelKeepsEverythingAndItsDiscardReverts)
{
    Frames(1);
    Frame({kCodeDown});
    Frame({kCodeDown});   // Sound
    Decide();
    ASSERT_EQ(screen.GetState(), Screen::kStatePage);
    Frame({kCodeDown});   // BGM
    // One step left takes the volume from 50 to 49, in the working value only.
    Frame({kCodeLeft});
    Frame({kCodeCancel});   // the page is left, unsaved
    ASSERT_EQ(screen.GetState(), Screen::kStateCategory);
    EXPECT_EQ(screen.GetCategoryList()->GetRow(kPageSound)->GetChanged(), 1) << "the update icon";
    Frame({kCodeCancel});
    ASSERT_EQ(screen.GetState(), Screen::kStateBackQuestion);
    PopupAnswer({Popup::kButtonCancel});
    for (int32_t i = 0; i < 20 && screen.GetState() == Screen::kStateBackQuestion; ++i)
        Frame();
    EXPECT_EQ(screen.GetState(), Screen::kStateCategory) << "cancel: back to the categories";
    // Element 1 of the sound page is the BGM row moved above; 49 is the unsaved value.
    EXPECT_EQ(screen.GetPageController()->GetElement(kPageSound, 1)->GetWorkingValue(), 49) << "nothing reverted";
    EXPECT_EQ(g_services.savesStarted, 0);

    Frame({kCodeCancel});
    ASSERT_EQ(screen.GetState(), Screen::kStateBackQuestion);
    // Down moves from the first answer, which saves, to the second, which discards.
    PopupAnswer({Popup::kButtonDown, Popup::kButtonDecide});   // "GB_ReturnNotSave"
    for (int32_t i = 0; i < 20 && screen.GetState() == Screen::kStateBackQuestion; ++i)
        Frame();
    EXPECT_EQ(screen.GetState(), Screen::kStateLeaving);
    // Discarding has to restore three places: the working value, the volume being played and the
    // record, which never left 50. No save is started for it.
    EXPECT_EQ(screen.GetPageController()->GetElement(kPageSound, 1)->GetWorkingValue(), 50);
    EXPECT_EQ(sound.last["music"], 50) << "the committed volume plays again";
    EXPECT_EQ(Word(SaveOption::kMusicVolume), 50);
    EXPECT_EQ(g_services.savesStarted, 0);
    UntilFinished();
    EXPECT_EQ(screen.GetNextScene(), kSceneVantoMainMenu);
}

TEST_F(OptionScreenTest, SavingAChangedLanguageShowsTheNoticeAndLeadsToTheTitleLoop)
{
    Frames(1);
    Decide();   // System
    Frame({kCodeDown});
    Frame({kCodeDown});   // Language
    // Moves the language row one choice on; the record shows the new value, 5, only after the save
    // answer.
    Frame({kCodeRight});
    Frame({kCodeCancel});
    Frame({kCodeCancel});
    ASSERT_EQ(screen.GetState(), Screen::kStateBackQuestion);
    // Set before the answer, because PopupAnswer runs further frames after the press and the
    // screen could otherwise pass the waiting state before it is checked.
    g_services.saving = true;
    PopupAnswer({Popup::kButtonDecide});   // "GB_ReturnSave"
    for (int32_t i = 0; i < 20 && screen.GetState() == Screen::kStateBackQuestion; ++i)
        Frame();
    EXPECT_EQ(screen.GetState(), Screen::kStateSavedLanguage);
    EXPECT_GE(g_services.savesStarted, 1);
    EXPECT_EQ(Word(SaveOption::kLanguage), 5) << "English's next row is French";
    Frames(3);
    EXPECT_EQ(screen.GetState(), Screen::kStateSavedLanguage) << "waits for the save";
    // With the save over, a single frame is enough to move on to the notice.
    g_services.saving = false;
    Frame();
    ASSERT_EQ(screen.GetState(), Screen::kStateLanguageNotice);
    EXPECT_TRUE(screen.GetLanguagePopup()->IsShowing());
    PopupAnswer({Popup::kButtonDecide});
    for (int32_t i = 0; i < 30 && screen.GetState() == Screen::kStateLanguageNotice; ++i)
        Frame();
    EXPECT_EQ(screen.GetState(), Screen::kStateLeaving);
    EXPECT_TRUE(screen.IsLanguageChanged());
    EXPECT_EQ(screen.GetNextScene(), kSceneTitleLoop5);
}

TEST_F(OptionScreenTest, AKeyPopupThatChangedABindingIsSavedWhenItCloses)
{
    // Both passes use the same screen, so the first must end back on the categories. The save
    // count is not reset between them: it stays 0 after the unchanged pass and is 1 after the
    // changed one.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change);
        // On the second pass the cursor is still on this category and the loop ends at once.
        while (screen.GetCategoryList()->GetCursor() != kPageMenuKeys)
            Frame({kCodeDown});
        Frame();
        Decide();
        for (int32_t i = 0; i < 5 && screen.GetState() == Screen::kStatePage; ++i)
            Frame();
        ASSERT_EQ(screen.GetState(), Screen::kStateMenuKeys);
        Frames(12);
        ASSERT_EQ(screen.GetMenuKeyPopup()->Update(), 1);
        // Writes the binding straight into the record while the popup is open, so the change falls
        // between its opening and its closing.
        if (change)
            Record().menuKeySet[0] = uint8_t(Record().menuKeySet[0] + 1);   // as a taken key writes it
        Frame({kCodeCancel});   // on the buttons: the panel ends
        for (int32_t i = 0; i < 30 && screen.GetState() == Screen::kStateMenuKeys; ++i)
            Frame();
        EXPECT_EQ(screen.GetState(), change ? Screen::kStatePageSaved : Screen::kStateCategory);
        EXPECT_EQ(g_services.savesStarted, change ? 1 : 0);
        // No save is running in the fake, so the saved state lasts just one frame before the
        // categories return.
        Frame();
        EXPECT_EQ(screen.GetState(), Screen::kStateCategory);
    }
}

} // namespace
