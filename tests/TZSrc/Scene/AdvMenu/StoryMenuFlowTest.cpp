// The story menu's screens on scripted pads over the test content's story data: the page
// changes with their slides, the choices they end in, the guide lines, the team panel's
// input and the tutorial's first showing.
#include <gtest/gtest.h>

#include <cmath>

#include "StoryMenuTestSupport.h"
#include "StoryTutorialReads.h"
#include "../../UI/Popup/PopupTestSupport.h"
#include "TZSrc/Scene/AdvMenu/StoryDataManager.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuButtons.h"
#include "TZSrc/Scene/AdvMenu/StoryRewardPanel.h"
#include "TZSrc/Scene/AdvMenu/StoryScenarioEntry.h"
#include "TZSrc/Scene/AdvMenu/StoryTeamPanel.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"
#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_GuideCharacter.h"
#include "TZSrc/UI/game_UserResource.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace {

using namespace storymenu_test;
using S = StoryMenuScreens;

TEST_F(StoryMenuTest, TheMenuStartsLiveOnTheScenarioPage)
{
    Open();
    EXPECT_EQ(Screens().GetState(), S::kScenarioInput);
    EXPECT_EQ(Screens().GetPage(), S::kPageScenario);
    ASSERT_NE(Screens().GetScenarioList()->GetElements(), nullptr);
    // Four scenarios and the prologue, which is the last entry.
    EXPECT_EQ(Screens().GetScenarioList()->GetElements()->size(), 5u);
    EXPECT_EQ(Screens().GetScenarioCursor()->Count(), 5);
    EXPECT_GE(Screens().GetHeader()->GetSpriteCount(), 2) << "the title and its sub-image";
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_ReturnMainMenu", "GB_Decide"}));
    // Step hands back the screens' update result: 0 while the menu goes on, 1 once it has ended in
    // a choice.
    EXPECT_EQ(Step(), 0);
    EXPECT_STREQ(Guide(), "GC_Story_Default");
    EXPECT_TRUE(Sounds().empty()) << "a frame without a move plays nothing";
}

TEST_F(StoryMenuTest, AnUnseenTutorialOpensBeforeAnyInput)
{
    StoryTutorialReads reads([](const char*, const uint8_t*, uint32_t) { return true; });
    // The fresh save manager has no tutorial flag, so the first update opens the tutorial instead
    // of reading the pad.
    CSaveDataManager::GetInstance()->ResetManagerForTests();
    Open();
    Step(kDown);
    EXPECT_EQ(Screens().GetState(), S::kTutorial);
    EXPECT_EQ(Screens().GetScenarioCursor()->current, 0) << "the press went to the tutorial";
    EXPECT_TRUE(Sounds().empty());
    Step();
    // The Step before lets the tutorial ask for its archives, and the Step after lets it take what
    // was served. Without both, imagesLoaded would not be set.
    ASSERT_EQ(reads.Serve(Screens().GetTutorial()), 2) << "the shared and the story topic's archives";
    Step();
    ASSERT_TRUE(Screens().GetTutorial().imagesLoaded);
    ASSERT_FALSE(Screens().GetTutorial().IsSkipped());

    // Paged through to its end with the decide button, the tutorial closes: the scenario
    // page is live, and the tutorial is not offered again.
    int32_t frames = 0;
    // Press covers two frames, the press and its release, hence the count by two. The cap of 400
    // keeps a tutorial that never closes from hanging the test.
    while (Screens().GetState() == S::kTutorial && frames < 400) {
        Press(kDecide);
        frames += 2;
    }
    EXPECT_EQ(Screens().GetState(), S::kScenarioInput);
    EXPECT_EQ(Screens().GetScenarioCursor()->current, 0);
    EXPECT_TRUE(CSaveDataManager::GetInstance()->IsFlagSet(kTutorialSeen));
    Press(kDown);
    EXPECT_EQ(Screens().GetState(), S::kScenarioInput);
    EXPECT_EQ(Screens().GetScenarioCursor()->current, 1);
}

TEST_F(StoryMenuTest, ThePrologueEndsInItsStateWithoutTheChapterPage)
{
    Open();
    Press(kUp);   // wraps to the fifth button
    EXPECT_EQ(Screens().GetSelectedScenario(), S::kPrologueEntry);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"se002.wav"}));
    EXPECT_TRUE(Screens().GetTeamPanel()->IsPrologueForm());
    Step(kDecide);
    EXPECT_EQ(Screens().GetState(), S::kScenarioDecided);
    int32_t frames = 0;
    // Draw must come before Step in each pass, because the button's press animation advances in
    // its draw and the state waits for it to finish.
    while (Screens().GetState() == S::kScenarioDecided && frames < 30) {
        Screens().Draw();   // the press runs in the button's draw
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(Screens().GetState(), S::kPrologueChosen);
    EXPECT_TRUE(Screens().IsPrologueChosen());
    EXPECT_EQ(Screens().GetPage(), S::kPageScenario);
    EXPECT_EQ(Step(), 1);
    // The chosen state is final: a back press neither leaves it nor changes the result.
    EXPECT_EQ(Step(kBack), 1);
    EXPECT_EQ(Screens().GetState(), S::kPrologueChosen);
}

TEST_F(StoryMenuTest, BackLeavesForTheMainMenu)
{
    Open();
    // The frame of the press still returns 0 although the return is already flagged; the end is
    // reported one frame later.
    EXPECT_EQ(Step(kBack), 0);
    EXPECT_TRUE(Screens().IsReturnToMainMenu());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"se001.wav"}));
    EXPECT_EQ(Step(), 1);
}

TEST_F(StoryMenuTest, StatesWithoutAMeaningEndTheUpdate)
{
    Open();
    // Set directly, since no input leads to them. The result 1 tells the caller that the menu is
    // over, so an unknown state cannot keep it waiting.
    for (uint32_t state : {8u, 9u, 10u, 16u, 99u}) {
        Screens().SetState(state);
        EXPECT_EQ(Step(), 1) << state;
        EXPECT_EQ(Screens().GetState(), state);
    }
}


TEST_F(StoryMenuTest, TheChapterPageOpensOnItsLastChapterAndBackReturns)
{
    // Two chapters of the first scenario cleared: three are listed.
    CSaveDataManager::GetInstance()->SetStageMark(0, 0);
    CSaveDataManager::GetInstance()->SetStageMark(1, 0);
    CSaveDataManager::GetInstance()->SetStageMark(1, 1);
    // The marks must be in the save before Open, because the entry's chapter list is made from
    // them: the two cleared chapters plus the next one.
    Open();
    // Taken on the scenario page as the baseline: the chapter page adds a sub-image, and going
    // back must bring the count to exactly this number again.
    const int32_t headerSprites = Screens().GetHeader()->GetSpriteCount();
    const Scene::AdvMenu::StoryScenarioEntry& entry = *Screens().GetStoryData()->GetScenarioEntry(0);
    ASSERT_EQ(entry.chapters.size(), 3u);
    Step(kDecide);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"se007.wav"}));
    while (Screens().GetState() == S::kScenarioDecided) {
        Screens().Draw();
        Step();
    }
    EXPECT_EQ(Screens().GetState(), S::kScenarioOut);
    EXPECT_EQ(RunUntil(S::kChapterIn), 8);
    EXPECT_EQ(Screens().GetPage(), S::kPageChapter);
    EXPECT_STREQ(Guide(), "GC_Story_0");
    EXPECT_GT(Screens().GetHeader()->GetSpriteCount(), headerSprites);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Return", "GB_Decide"}));
    // Index 2 of three chapters: the page opens on the newest one. The cursor, the list and the
    // reward panel must all agree on it.
    EXPECT_EQ(Screens().GetChapterCursor()->current, 2);
    EXPECT_EQ(Screens().GetSelectedChapter(), 2);
    EXPECT_EQ(Screens().GetChapterList()->GetCursorIndex(), 2u);
    EXPECT_EQ(Screens().GetRewardPanel()->GetClearLevel(), entry.chapters[2].clearLevel);
    // Together with the 8 frames above, the change of page takes 22 frames from the end of the
    // decision to the next input.
    EXPECT_EQ(RunUntil(S::kChapterInput), 14);

    // The cursor moves to the second chapter: its rewards show.
    Sounds().clear();
    Press(kUp);
    EXPECT_EQ(Screens().GetSelectedChapter(), 1);
    EXPECT_EQ(Screens().GetRewardPanel()->GetClearLevel(), 2);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"se002.wav"}));

    // Back: eight frames out, fourteen in, the sub-image popped, the main menu guide again.
    Sounds().clear();
    Step(kBack);
    EXPECT_EQ(Screens().GetState(), S::kChapterOut);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"se001.wav"}));
    EXPECT_EQ(RunUntil(S::kScenarioIn), 8);
    EXPECT_EQ(Screens().GetPage(), S::kPageScenario);
    EXPECT_EQ(Screens().GetHeader()->GetSpriteCount(), headerSprites);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_ReturnMainMenu", "GB_Decide"}));
    EXPECT_STREQ(Guide(), "GC_Story_Default");
    EXPECT_EQ(RunUntil(S::kScenarioInput), 14);
}

TEST_F(StoryMenuTest, TheSlideTracksAtTheirKeyFrames)
{
    Open();
    // Entered directly, without a decision, so the slide starts at its frame 0 and the frames
    // counted below match its own.
    Screens().SetState(S::kScenarioOut);
    struct Out {
        uint32_t frame;
        float left, right, panelAlpha;
        bool list, panel;
    };
    // The left side moves -180 a frame and is no longer drawn at -900 in frame 5. The right side
    // starts after frame 3: frame 5 gives 2 * -180 = -360 and frame 7 gives 4 * -180 = -720. Its
    // alpha falls by 0.2 a frame over the same time, to 0.6 and 0.2.
    const Out out[] = {{1, -180.0f, 0.0f, 1.0f, true, true},   {3, -540.0f, 0.0f, 1.0f, true, true},
                       {5, -900.0f, -360.0f, 0.6f, false, true}, {7, -900.0f, -720.0f, 0.2f, false, true}};
    uint32_t frame = 0;
    for (const Out& o : out) {
        // Steps on to the row's frame. The counter carries over from row to row, so the rows must
        // be in rising order.
        while (frame < o.frame) {
            Step();
            ++frame;
        }
        EXPECT_NEAR(Screens().GetLeftOffset(), o.left, 1e-3f) << o.frame;
        EXPECT_NEAR(Screens().GetRightOffset(), o.right, 1e-3f) << o.frame;
        EXPECT_NEAR(Screens().GetPanelAlpha(), o.panelAlpha, 1e-5f) << o.frame;
        EXPECT_EQ(Screens().IsListSideDrawn(), o.list) << o.frame;
        EXPECT_EQ(Screens().IsPanelSideDrawn(), o.panel) << o.frame;
    }
    RunUntil(S::kChapterIn);
    struct In {
        uint32_t frame;
        float left, right;
        uint8_t listAlpha;
        bool list, panel;
    };
    // The left side comes in by 212.8 a frame, passes zero to -50 in frame 5, turns back by 15 a
    // frame to 10 in frame 9 and settles on 0. The right side waits at 900 until frame 3, then
    // moves 190 a frame to -50 in frame 8. The list's alpha rises by 51 a frame from frame 1, so
    // frame 3 has 102 and frame 5 has 204.
    const In in[] = {{1, 801.2f, 900.0f, 0, true, false},  {3, 375.6f, 900.0f, 102, true, false},
                     {5, -50.0f, 520.0f, 204, true, true},  {8, -5.0f, -50.0f, 255, true, true},
                     {9, 10.0f, -30.0f, 255, true, true},   {11, 0.0f, 10.0f, 255, true, true}};
    frame = 0;
    for (const In& i : in) {
        while (frame < i.frame) {
            Step();
            ++frame;
        }
        EXPECT_NEAR(Screens().GetLeftOffset(), i.left, 1e-3f) << i.frame;
        EXPECT_NEAR(Screens().GetRightOffset(), i.right, 1e-3f) << i.frame;
        EXPECT_EQ(Screens().GetListAlpha(), i.listAlpha) << i.frame;
        EXPECT_EQ(Screens().IsListSideDrawn(), i.list) << i.frame;
        EXPECT_EQ(Screens().IsPanelSideDrawn(), i.panel) << i.frame;
    }
    RunUntil(S::kChapterInput);
    // Compared exactly, without a tolerance: the pages must rest on zero and not on a remainder of
    // the interpolation, and the frame counter must be back at 0 for the next slide.
    EXPECT_EQ(Screens().GetLeftOffset(), 0.0f);
    EXPECT_EQ(Screens().GetRightOffset(), 0.0f);
    EXPECT_EQ(Screens().GetSlideFrame(), 0u);
}

TEST_F(StoryMenuTest, AScenarioWithoutChaptersStaysOnItsPage)
{
    Open();
    Press(kDown);
    ASSERT_EQ(Screens().GetSelectedScenario(), 1);
    // Emptied after Open, so the scenario's button is still there but has nothing behind it.
    // Deciding it must be refused without a sound or a change of state.
    Screens().GetStoryData()->GetScenarioEntry(1)->chapters.clear();
    Sounds().clear();
    Press(kDecide);
    EXPECT_EQ(Screens().GetState(), S::kScenarioInput);
    EXPECT_EQ(Screens().GetPage(), S::kPageScenario);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(StoryMenuTest, TheTeamPanelsOwnInputRunsWhenTheCursorStays)
{
    Open();
    Scene::AdvMenu::StoryTeamPanel& panel = *Screens().GetTeamPanel();
    EXPECT_FALSE(panel.IsMemberView());
    Press(kToggle);
    EXPECT_TRUE(panel.IsMemberView());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"se002.wav"}));
    EXPECT_EQ(Screens().GetSelectedScenario(), 0);

    struct Move {
        uint16_t button;
        int32_t member;
    };
    // Five members in a ring, starting at 0: previous wraps to 4, next wraps back to 0, then 1,
    // then 0 again.
    const Move moves[] = {{kPrevious, 4}, {kNext, 0}, {kNext, 1}, {kPrevious, 0}};
    for (const Move& m : moves) {
        Press(m.button);
        EXPECT_EQ(panel.GetSelectedMember(), m.member);
        // rfind with position 0 can match only at the start, so a result of 0 means that the id
        // begins with this prefix.
        EXPECT_EQ(panel.GetMemberNameId().rfind("CharaSelect_Name", 0), 0u);
        EXPECT_EQ(std::string(panel.ProfileBox().GetTextId()).rfind("CharacterProfile_Short_", 0), 0u);
    }
    // Back from the member view, the outline shows again from its start.
    Press(kToggle);
    EXPECT_FALSE(panel.IsMemberView());
    EXPECT_NEAR(panel.OutlineBox().GetScrollY(), 656.0f * Scene::AdvMenu::story_draw::kToScreen, 1e-3f)
        << "the box's top";
    const Scene::AdvMenu::StoryScenarioEntry& entry = *Screens().GetStoryData()->GetScenarioEntry(0);
    // The box is expected to hold no more than the first 31 characters of the id, so a longer one
    // is cut before comparing.
    EXPECT_EQ(std::string(panel.OutlineBox().GetTextId()), entry.outlineTextId.substr(0, 31));

    // The prologue has no member view.
    Press(kUp);
    ASSERT_TRUE(panel.IsPrologueForm());
    Sounds().clear();
    Press(kToggle);
    EXPECT_FALSE(panel.IsMemberView());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(StoryMenuTest, TheChosenChapterIsHeldAndReleaseRunsTwice)
{
    Open();
    Step(kDecide);
    for (int32_t i = 0; i < 12 && Screens().GetState() == S::kScenarioDecided; ++i) {
        Screens().Draw();
        Step();
    }
    RunUntil(S::kChapterInput);
    Step(kDecide);
    EXPECT_EQ(Screens().GetState(), S::kChapterDecided);
    for (int32_t i = 0; i < 12 && Screens().GetState() == S::kChapterDecided; ++i) {
        Screens().Draw();
        Step();
    }
    EXPECT_EQ(Screens().GetState(), S::kChapterChosen);
    StoryResultRecord record;
    // The result is copied into the caller's record, so it remains usable after the screens are
    // released.
    Screens().GetResult(&record);
    EXPECT_EQ(record.scenario, 0);
    EXPECT_EQ(record.chapterIndex, 0);
    EXPECT_EQ(Step(), 1);
    Screens().Release();
    // A second Release must do nothing. After it the footer is gone, and Step returns 0 instead of
    // working on freed parts.
    Screens().Release();
    EXPECT_FALSE(Screens().IsInitialized());
    EXPECT_EQ(Screens().GetFooter(), nullptr);
    EXPECT_EQ(Step(), 0);
}

TEST_F(StoryMenuTest, RewardsShowBeforeTheChapterPageTakesInputAgain)
{
    // The popups' window pool, moved as the real host moves it; the popup's keys are the
    // test's (none pressed: the popup decides itself).
    struct PopupPool {
        PopupPool()
        {
            Scene::Common::UI::ResetPopupWindowPool();
            Scene::Common::UI::SetPopupKeySource(&keys);
        }
        ~PopupPool()
        {
            Screens().Release();   // the reward popup gives its window back first
            // The key source is a pointer to this struct's own member, so it has to be withdrawn
            // before `keys` is destroyed.
            Scene::Common::UI::SetPopupKeySource(nullptr);
            Scene::Common::UI::ResetPopupWindowPool();
        }
        popuptest::ScriptedKeys keys;
    } pool;
    Open();
    Step(kDecide);
    while (Screens().GetState() == S::kScenarioDecided) {
        Screens().Draw();
        Step();
    }
    RunUntil(S::kChapterInput);
    // Puts a different line on the guide first, so that finding "GC_Story_0" at the end proves the
    // menu spoke again after the rewards.
    Screens().GetFooter()->GetGuideCharacter().Speak("GC_Story_Default", 0);
    // A reference into the save's data, so the check at the end sees the new balance, while
    // `money` keeps a copy of the old one.
    const SavePointRecord& points = CSaveDataManager::GetInstance()->GetSystemData()->pointRecord;
    const uint64_t money = points.points;
    const std::string shown = Screens().GetResources()->Unit(1).Number().GetText();

    // A cleared chapter's rewards: the menu waits on them and reads no input meanwhile.
    Scene::Common::UI::RewardAcquireSequence& rewards = *Screens().GetRewards();
    // The request is queued before the state is set, so the rewards state finds something to show.
    rewards.AddResourceRequest("Story_ScenarioClear", {{Scene::Common::UI::RewardResourceItem::kMoney, 1000}});
    rewards.SetAutoDecide(5);
    Screens().SetState(S::kRewards);
    Sounds().clear();
    const int32_t chapter = Screens().GetChapterCursor()->current;
    bool shownPopup = false;
    int32_t frames = 0;
    while (Screens().GetState() == S::kRewards && frames < 600) {
        // Back and up alternate because either would show if the menu read it: one would leave the
        // page, the other would move the cursor or play a sound.
        EXPECT_EQ(Step(frames % 2 ? kUp : kBack), 0);
        popuptest::StepHost();
        // Remembers that the window was seen at least once, since it is closed again by the time
        // the loop ends.
        shownPopup = shownPopup || rewards.GetPopup().IsWindowShown();
        ++frames;
    }
    EXPECT_TRUE(shownPopup);
    EXPECT_EQ(Screens().GetState(), S::kChapterInput) << frames << " frames";
    EXPECT_FALSE(rewards.IsBusy());
    EXPECT_EQ(Screens().GetChapterCursor()->current, chapter);
    EXPECT_TRUE(Sounds().empty()) << "the presses went to the rewards";

    // The gains were applied; the display reads them again and the guide speaks.
    EXPECT_EQ(points.points, money + 1000);
    EXPECT_NE(Screens().GetResources()->Unit(1).Number().GetText(), shown);
    EXPECT_STREQ(Guide(), "GC_Story_0");
    Step();
    EXPECT_EQ(Screens().GetState(), S::kChapterInput);
}

} // namespace
