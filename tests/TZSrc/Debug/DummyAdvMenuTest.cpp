// The dummy story menu's record driven by pad 0 on the headless back ends, over chapter
// lists the tests write into the file buffers: its three lists and their cursors, the list
// change that slides the column out and in, the story scene queue filled by a part, and both
// ways out with their fades.
#include "TZSrc/System/WiringTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "../Scene/Fade/FadeTestSupport.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Adv/StoryChapterListSet.h"
#include "TZSrc/Debug/DummyAdvMenuWork.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/MenuSoundBank.h"
#include "TZSrc/UI/UIClip.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_TextWidgets.h"
#include "TZSrc/UI/game_UIObject.h"

namespace {


using AdvWork = DummyAdvMenuWork;
using Scene::Adv::kChapterListFileSlot;

constexpr uint16_t kStoryUp = plat::input::kPadDpadUp;
constexpr uint16_t kStoryDown = plat::input::kPadDpadDown;
constexpr uint16_t kStoryDecide = plat::input::kPadA;
constexpr uint16_t kStoryCancel = plat::input::kPadB;

// A chapter list of `chapters` chapters: "<team>_<n>" labels, parts "<team><n>_A".. with
// scenes "scene<team><n><A|B|C>".
std::string ChapterList(const std::string& team, int chapters, const std::string& package = "storytest")
{
    // ChapterList("B", 3) gives the label "Team_B", the chapters "Chapter_B0" to "Chapter_B2" and,
    // for the last part, the label "Part_B2C" with the scene "sceneB2C". A count of 0 still yields
    // valid JSON, with an empty list.
    std::string text = "{\"TextID\": \"Team_" + team + "\", \"PackageFileName\": \"" + package +
                       "\", \"ChapterList\": [";
    for (int i = 0; i < chapters; ++i) {
        const std::string n = team + std::to_string(i);
        // The comma goes before every chapter but the first, because JSON allows none after the
        // last.
        text += std::string(i ? "," : "") + "{\"TextID\": \"Chapter_" + n + "\"";
        for (const char* part : {"A", "B", "C"})
            text += std::string(", \"Part") + part + "\": {\"ScriptScene\": \"scene" + n + part +
                    "\", \"DebugTextID\": \"Part_" + n + part + "\"}";
        text += "}";
    }
    return text + "]}";
}

// The record is not a task here: Step calls its Update by hand after each frame, so a test
// controls exactly how many frames pass and sees the state after each one.
class DummyAdvMenuTest : public wiring_test::WiredGameTest {
protected:
    void SetUp() override
    {
        WiredGameTest::SetUp();
        // The sound engine starts before the menu sounds are installed on it, and TearDown takes
        // them away in the reverse order.
        ASSERT_TRUE(sound_.Start(64));
        ASSERT_TRUE(menuSounds_.Install());
        FadeTaskTable::GetInstance()->Clear();
        nextScene_ = GetGameState()->nextScene;
    }
    void TearDown() override
    {
        // The record is cleared first, while the file buffers, the sounds and the wired game it
        // was built on still exist.
        work_.Clear();
        CPlaySceneQueue::GetInstance().Reset();
        FadeTaskTable::GetInstance()->Clear();
        for (int32_t i = 0; i < 4; ++i)
            FileBufferTable::GetInstance().Free(kChapterListFileSlot + uint32_t(i));
        GetGameState()->nextScene = nextScene_;
        menuSounds_.Remove();
        sound_.Stop();
        WiredGameTest::TearDown();
    }
    // The four teams' files (an empty text is no file), then the record built and its
    // fade-in passed.
    void Build(const std::vector<std::string>& files)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        for (size_t i = 0; i < files.size() && i < 4; ++i) {
            const uint32_t slot = kChapterListFileSlot + uint32_t(i);
            // The slot is freed even when no file follows, so an empty text really means an absent
            // file and not one left from an earlier build.
            buffers.Free(slot);
            if (files[i].empty())
                continue;
            ASSERT_EQ(buffers.Alloc(slot, int32_t(files[i].size())), 1);
            std::memcpy(buffers.GetBuffer(slot), files[i].data(), files[i].size());
            // The path is noted for the buffer so that a complaint about its contents can name the
            // file, which the broken-JSON test looks for in the captured output.
            buffers.NoteSource(buffers.GetBuffer(slot),
                               ("data/adv/ui/advmenu/advmenu_setting_EpisodeTeam" + std::string(1, char('A' + i)) +
                                ".json")
                                   .c_str());
        }
        // The capture covers the build and the first update, and said_ keeps what either of them
        // printed.
        testing::internal::CaptureStderr();
        work_.Build();
        Step();   // no fade runs: the team list at once
        said_ = testing::internal::GetCapturedStderr();
        ASSERT_EQ(work_.state, AdvWork::kStateTeams) << said_;
        // Throws away the sounds played so far, so that a test's first check sees only its own.
        Sounds();
    }
    void BuildFour(int a = 7, int b = 7, int c = 7, int d = 7)
    {
        Build({ChapterList("A", a), ChapterList("B", b), ChapterList("C", c), ChapterList("D", d)});
    }
    int32_t Step(uint16_t buttons = 0)
    {
        // The order matters: the frame takes in the buttons, the fades advance, and only then does
        // Update see both. The result becomes 1 once the record has finished leaving.
        Pad(0, buttons);
        Frame();
        // Without MakeFades the table has no such tasks and the loop does nothing, which is why
        // most tests here never wait on a fade.
        for (int32_t kind : {1, 11})
            if (GAME_CFadeTask* fade = FadeTaskTable::GetInstance()->GetFadeTask(kind))
                fade->Step();
        return work_.Update();
    }
    // A press and its release.
    void Press(uint16_t button)
    {
        Step(button);
        Step();
    }
    // A press, then frames until the record rests in a list again (or leaves).
    void PressAndSettle(uint16_t button)
    {
        Press(button);
        // The limit turns a list change that never ends into a failed check rather than a hang. If
        // the press made the record leave, the loop ends at once.
        for (int i = 0; i < 200 && work_.state == AdvWork::kStateChange; ++i)
            Step();
    }
    std::vector<std::string> Sounds()
    {
        // Clearing the calls makes each use return only what was played since the last one, so a
        // bare Sounds() serves to discard.
        std::vector<std::string> played = sound_test::MenuSoundBank::Played(sound_.control->Calls());
        sound_.control->ClearCalls();
        return played;
    }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (auto* button : work_.visibleButtons)
            labels.push_back(button->OffLabel().GetTextID());
        return labels;
    }

    sound_test::HeadlessSoundEngine sound_;
    sound_test::MenuSoundBank menuSounds_;
    AdvWork work_;
    std::string said_;
    int32_t nextScene_ = 0;
};

TEST_F(DummyAdvMenuTest, TheTeamListShowsTheFourListsAndTheCursorsNeverWrap)
{
    BuildFour();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Team_A", "Team_B", "Team_C", "Team_D"}));
    // The pool always has eight buttons, and a list shows as many as it needs: four for the teams.
    ASSERT_EQ(work_.buttons.size(), 8u);
    EXPECT_STREQ(work_.buttons[7]->GetName(), "MenuButton07");
    EXPECT_EQ(work_.buttonRoot->GetChildCount(), 8u);
    Step(kStoryUp);
    EXPECT_EQ(work_.teamCursor.current, 0);
    EXPECT_TRUE(Sounds().empty()) << "up on the first entry plays nothing";
    for (int i = 0; i < 3; ++i)
        Press(kStoryDown);
    EXPECT_EQ(work_.teamCursor.current, 3);
    EXPECT_EQ(Sounds(), std::vector<std::string>(3, "se002"));
    Press(kStoryDown);
    EXPECT_EQ(work_.teamCursor.current, 3) << "no wrap at the end";
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(DummyAdvMenuTest, CancelGoesBackOneListKeepingTheCursors)
{
    BuildFour(7, 3);
    // The path is team 1, chapter 2, part 1. Team B has three chapters, so going back must give
    // cursor 2 with a maximum of 2.
    Press(kStoryDown);   // team 1
    PressAndSettle(kStoryDecide);
    ASSERT_EQ(work_.state, AdvWork::kStateChapters);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Chapter_B0", "Chapter_B1", "Chapter_B2"}));
    Press(kStoryDown);
    Press(kStoryDown);
    PressAndSettle(kStoryDecide);
    ASSERT_EQ(work_.state, AdvWork::kStateParts);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Part_B2A", "Part_B2B", "Part_B2C"}));
    Press(kStoryDown);
    Sounds();
    PressAndSettle(kStoryCancel);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"se001"});
    ASSERT_EQ(work_.state, AdvWork::kStateChapters);
    EXPECT_EQ(work_.chapterCursor.current, 2);
    EXPECT_EQ(work_.chapterCursor.max, 2);
    PressAndSettle(kStoryCancel);
    ASSERT_EQ(work_.state, AdvWork::kStateTeams);
    EXPECT_EQ(work_.teamCursor.current, 1) << "the team cursor where it was";
    EXPECT_EQ(Labels().size(), 4u);
}

TEST_F(DummyAdvMenuTest, AnotherTeamKeepsTheChapterIndexClampedIntoItsRange)
{
    // The four teams have 7, 3, 1 and 9 chapters. Index 5 is valid for the first, becomes 2 for
    // the second and 0 for the third, while the fourth exceeds the eight buttons, so its range
    // stops at 7.
    BuildFour(7, 3, 1, 9);
    PressAndSettle(kStoryDecide);
    for (int i = 0; i < 5; ++i)
        Press(kStoryDown);
    ASSERT_EQ(work_.chapterCursor.current, 5);
    PressAndSettle(kStoryCancel);
    Press(kStoryDown);
    PressAndSettle(kStoryDecide);
    EXPECT_EQ(work_.chapterCursor.current, 2) << "five clamped into 0..2";
    PressAndSettle(kStoryCancel);
    Press(kStoryDown);
    PressAndSettle(kStoryDecide);
    EXPECT_EQ(work_.chapterCursor.current, 0);
    EXPECT_EQ(work_.chapterCursor.min, 0);
    EXPECT_EQ(work_.chapterCursor.max, 0) << "one chapter: the range 0..0";
    Press(kStoryDown);
    EXPECT_EQ(work_.chapterCursor.current, 0);
    PressAndSettle(kStoryCancel);
    Press(kStoryDown);
    PressAndSettle(kStoryDecide);
    EXPECT_EQ(Labels().size(), 8u) << "nine chapters offer the pool's eight";
    EXPECT_EQ(work_.chapterCursor.max, 7);
    EXPECT_EQ(Labels().back(), "Chapter_D7");
}

TEST_F(DummyAdvMenuTest, ATeamWithoutChaptersShowsNoLabelAndBuzzes)
{
    // Three teams have nothing to open: broken JSON, a valid file with no chapters, and no file.
    // Only the valid one can still show its label, since the label is read from the file.
    Build({"this is no JSON", ChapterList("B", 0), ChapterList("C", 2), ""});
    EXPECT_NE(said_.find("advmenu_setting_EpisodeTeamA.json"), std::string::npos) << said_;
    EXPECT_EQ(Labels(), (std::vector<std::string>{"", "Team_B", "Team_C", ""}));
    for (int team = 0; team < 4; ++team) {
        // Team 2 has chapters, so a decide would open them; the loop only steps past it.
        if (team == 2) {
            Press(kStoryDown);
            Sounds();
            continue;
        }
        Press(kStoryDecide);
        EXPECT_EQ(work_.state, AdvWork::kStateTeams) << team;
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"se008"})) << team;
        Press(kStoryDown);
        Sounds();
    }
}

TEST_F(DummyAdvMenuTest, APartQueuesItsSceneAndLeavesForTheStoryAfterThirtyFrames)
{
    // Longer than the queue's name field, to show that the package name is cut at 31 characters.
    const std::string longPackage(40, 'p');
    Build({ChapterList("A", 2, longPackage), ChapterList("B", 2), ChapterList("C", 2), ChapterList("D", 2)});
    // Made only after Build, which counts on no fade running to reach the team list in a single
    // step.
    fadetest::MakeFades();
    PressAndSettle(kStoryDecide);
    Press(kStoryDown);
    PressAndSettle(kStoryDecide);
    Press(kStoryDown);
    Press(kStoryDown);
    testing::internal::CaptureStderr();
    // Team 0, chapter 1 and part 2 are chosen, hence the "0 1 2" printed and the scene "sceneA1C".
    // Step is used in place of Press so that no further frame runs before the checks.
    Step(kStoryDecide);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("dummy story menu: 0 1 2\n"), std::string::npos) << said;
    ASSERT_EQ(work_.state, AdvWork::kStateLeave);
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    EXPECT_EQ(std::string(queue.sceneName), std::string(31, 'p')) << "cut to 31 characters by the queue";
    EXPECT_STREQ(queue.subSceneName, "sceneA1C");
    // Cleared after the decide, so the scene found at the end must have been requested while
    // leaving.
    GetGameState()->nextScene = GameState::kNoScene;
    int frames = 0;
    int32_t ended = 0;
    while (!ended && frames < 200) {
        ended = Step();
        ++frames;
    }
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(GetGameState()->nextScene, kSceneAdvPlay);
    // The select clip, then thirty frames of the white fade.
    EXPECT_GE(frames, 30);
    // The upper bound leaves up to 40 frames for the select clip and the handover around the
    // thirty frames of fade.
    EXPECT_LT(frames, 30 + 40);
}

TEST_F(DummyAdvMenuTest, CancelOnTheTeamListLeavesForTheDummyMainMenuThroughTheLoadingFade)
{
    BuildFour();
    fadetest::MakeFades();
    GetGameState()->nextScene = GameState::kNoScene;
    Step(kStoryCancel);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"se001"});
    ASSERT_EQ(work_.state, AdvWork::kStateLeave);
    int frames = 0;
    int32_t ended = 0;
    while (!ended && frames < 100) {
        ended = Step();
        ++frames;
    }
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(GetGameState()->nextScene, kSceneDummyMainMenu);
    // A narrower window than for the story: this way out takes at least 20 frames and fewer than
    // 30.
    EXPECT_GE(frames, 20);
    EXPECT_LT(frames, 30);
}

TEST_F(DummyAdvMenuTest, AListChangeSlidesTheColumnOutToTheLeftAndBackIn)
{
    BuildFour();
    Step(kStoryDecide);
    ASSERT_EQ(work_.state, AdvWork::kStateChange);
    // The select clip first; then "out" over eight frames, the new list, "in" over eight.
    std::vector<float> xs, alphas;
    std::vector<int32_t> counters;
    // One sample is taken after each step, so the same index in the three lists describes the same
    // frame.
    for (int i = 0; i < 200 && work_.state == AdvWork::kStateChange; ++i) {
        Step();
        xs.push_back(work_.buttonRoot->GetPropertyValue(Scene::Common::UI::kPropPositionX));
        alphas.push_back(work_.buttonRoot->GetPropertyValue(Scene::Common::UI::kPropColorA));
        counters.push_back(work_.counter);
    }
    ASSERT_EQ(work_.state, AdvWork::kStateChapters);
    float leftmost = 1e9f;
    for (float x : xs)
        leftmost = std::min(leftmost, x);
    // The column rests at x 50 and slides 100 units to the left, so its furthest point is -50.
    EXPECT_FLOAT_EQ(leftmost, 50.0f - 100.0f);
    EXPECT_FLOAT_EQ(xs.back(), 50.0f);
    EXPECT_FLOAT_EQ(alphas.back(), 1.0f);
    // The column is out of sight when the chapters replace the teams.
    for (size_t i = 1; i < counters.size(); ++i)
        if (counters[i - 1] == 1 && counters[i] == 2) {
            EXPECT_FLOAT_EQ(xs[i - 1], -50.0f);
            EXPECT_FLOAT_EQ(alphas[i - 1], 0.0f);
        }
    size_t outFrames = 0, inFrames = 0;
    for (int32_t c : counters) {
        outFrames += c == 1;
        inFrames += c == 2;
    }
    EXPECT_EQ(outFrames, 8u);
    EXPECT_EQ(inFrames, 8u);
}

} // namespace
