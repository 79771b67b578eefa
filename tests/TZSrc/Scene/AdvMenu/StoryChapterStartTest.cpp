// The story menu's chapter start and the return from a chapter, over the test content's
// story data: the result record and the match settings a chapter start fills (teams with
// empty slots, several enemy teams, all four events), the save marks, achievements and
// reward lists of a cleared chapter, and where the cursors stand afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryMenuTestSupport.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/AdvMenu/StoryDataManager.h"
#include "TZSrc/Scene/AdvMenu/StoryScenarioEntry.h"
#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"
#include "TZSrc/UI/game_ElementList.h"
#include "support/ReportFolder.h"

namespace {

using namespace storymenu_test;
using S = StoryMenuScreens;
using Scene::AdvMenu::StoryChapterRecord;
using Scene::AdvMenu::StoryScenarioEntry;
using Scene::Common::UI::RewardRequest;
using Scene::Common::UI::RewardResourceItem;

// Plays both ends of a chapter: StartChapter goes through the menu by button presses up to the
// filled match setup, and Return brings the screens back with a result record, as the scene does
// afterwards.
class StoryChapterStartTest : public StoryMenuTest {
protected:
    void SetUp() override
    {
        StoryMenuTest::SetUp();
        // The game state is shared by the whole program and a chapter start writes names and
        // results into it, so it is reset before and after each test.
        GetGameState()->Init();
    }
    void TearDown() override
    {
        GetGameState()->Init();
        StoryMenuTest::TearDown();
    }

    static CSaveDataManager& Save() { return *CSaveDataManager::GetInstance(); }
    static StoryScenarioEntry& Entry(int32_t n) { return *Screens().GetStoryData()->GetScenarioEntry(n); }

    // Both chapter flags of the scenario's first `count` chapters.
    static void ClearChapters(int32_t scenario, int32_t count)
    {
        // Marks are numbered through all scenarios, seven chapters each: scenario 1, chapter 2 is
        // mark 9. Flag 0 stands for the cleared chapter, flag 1 for its won competition.
        for (int32_t c = 0; c < count; ++c) {
            Save().SetStageMark(scenario * 7 + c, 0);
            Save().SetStageMark(scenario * 7 + c, 1);
        }
    }
    // Until the decided button's press has run (it runs in the button's draw).
    void WhilePressed(uint32_t state)
    {
        // The limit of 30 frames keeps a press that never ends from hanging the test; the caller's
        // check of the state then fails instead.
        for (int32_t i = 0; i < 30 && Screens().GetState() == state; ++i) {
            Screens().Draw();
            Step();
        }
    }
    // The chapter page of the first scenario, live.
    void OpenChapterPage()
    {
        Open();
        Step(kDecide);
        WhilePressed(S::kScenarioDecided);
        RunUntil(S::kChapterInput);
        ASSERT_EQ(Screens().GetState(), S::kChapterInput);
    }
    // The chapter under the cursor started after `edit` changed its record.
    template <class Edit>
    StoryMatchSetup StartChapter(Edit edit)
    {
        OpenChapterPage();
        // The page is open and its records are loaded by now, and the decide press is still to
        // come, so the start reads the edited values.
        edit(Entry(0).chapters[size_t(Screens().GetSelectedChapter())]);
        Step(kDecide);
        WhilePressed(S::kChapterDecided);
        EXPECT_EQ(Screens().GetState(), S::kChapterChosen);
        StoryMatchSetup setup;
        Screens().GetMatchSetup(&setup);
        return setup;
    }
    // The screens as the scene starts them after a chapter.
    static void Return(const StoryResultRecord& record)
    {
        Screens().Initialize();
        Screens().SetResult(record);
        // The clear must come before LoadLists, because the save marks decide which chapters are
        // listed. In the other order the chapter just unlocked would be missing and the cursor
        // could not open on it.
        if (record.cleared)
            Screens().ApplyChapterClear();
        Screens().LoadLists();
        Screens().RestoreSelection();
    }
    // The record of a chapter that was played and left: `returned` is set whether it was won or
    // not, and a skipped chapter can count as cleared too.
    static StoryResultRecord Played(int32_t scenario, int32_t chapter, bool cleared, bool skipped = false)
    {
        StoryResultRecord r;
        r.scenario = scenario;
        r.chapterIndex = chapter;
        r.cleared = cleared ? 1 : 0;
        r.returned = 1;
        r.skipped = skipped ? 1 : 0;
        return r;
    }
    // The queued requests: a resource request by its title, a character request as
    // "costume <id>".
    static std::vector<std::string> Queued()
    {
        std::vector<std::string> out;
        // Keeps the order of the queue, so the tests compare the order of the reward lists as well
        // as their content.
        for (const RewardRequest& r : Screens().GetRewards()->GetRequests())
            out.push_back(r.type == RewardRequest::kTypeCharacter ? "costume " + std::to_string(r.characterId)
                                                                  : std::string(r.title));
        return out;
    }

    // Gives the tests the text of the reports made while they run.
    test_support::ReportFolder reports;
};

TEST_F(StoryChapterStartTest, ThePrologueButtonGivesThePrologueResult)
{
    Open();
    // One press up from where the page opens reaches the prologue button.
    Press(kUp);
    Step(kDecide);
    WhilePressed(S::kScenarioDecided);
    ASSERT_EQ(Screens().GetState(), S::kPrologueChosen);
    StoryResultRecord r;
    Screens().GetResult(&r);
    EXPECT_EQ(r.chapterId, "Story_Prologue");
    EXPECT_EQ(r.scenario, S::kPrologueEntry);
    // Already set at the start, unlike for a chapter, whose start leaves it 0.
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.chapterKind, 0);
    EXPECT_EQ(r.skipped, 0);
}

TEST_F(StoryChapterStartTest, AChapterStartFillsTheResultAndTakesTheNonEmptyMembers)
{
    // Both teams with an empty second slot and a count of four: the empty slot's 0 would
    // field character 0 and leave the fifth member out.
    const StoryMatchSetup setup = StartChapter([](StoryChapterRecord& c) {
        const int32_t own[5] = {10, 0, 12, 13, 14}, enemy[5] = {20, 0, 22, 23, 24};
        std::copy(own, own + 5, c.ownMembers);
        std::copy(enemy, enemy + 5, c.enemyMembers);
        // Team 0 is the player's own and team 1 the first enemy team; slot 1 is empty in both.
        for (int32_t team = 0; team < 4; ++team)
            for (int32_t slot = 0; slot < 5; ++slot)
                c.emptyMembers[team][slot] = team < 2 && slot == 1;
        // The count is of the members to field, not of slots to look at: four members spread over
        // five slots.
        c.ownMemberCount = 4;
        c.enemyTeamCount = 1;
        c.enemyMemberCounts[0] = 4;
        c.cpuLevel = 2;
        c.allEvents = 0;
        c.gameType = 4;
        // Gives each cell its own number, so a swapped order of team and game would show. Team 2,
        // game 3 holds 23 and is expected at flat index 2 * 4 + 3 = 11.
        for (int32_t team = 0; team < 4; ++team)
            for (int32_t game = 0; game < 4; ++game)
                c.holdSlots[team][game] = team * 10 + game;
        c.eaterSlots[2] = 3;
        c.customRules[0][4] = 77;
        c.teamNames[1] = "TN_Rivals";
        // Each entry is team, slot and name. The first belongs to the fifth slot of the own team,
        // the second to the slot that is empty in the enemy team.
        c.extraTeamNames = {{0, 4, "TN_Fifth"}, {1, 1, "TN_Nobody"}};
    });
    StoryResultRecord r;
    Screens().GetResult(&r);
    const StoryChapterRecord& chapter = Entry(0).chapters[0];
    EXPECT_EQ(r.scenario, 0);
    EXPECT_EQ(r.chapterIndex, 0);
    EXPECT_EQ(r.chapterId, chapter.chapterTitleId);
    EXPECT_EQ(r.chapterKind, 2) << "the computer players' level";
    EXPECT_EQ(r.alreadyCleared, 0);
    // A single sum is enough to show that all three flags are 0, as none of them is negative.
    EXPECT_EQ(r.cleared + r.returned + r.skipped, 0);

    EXPECT_EQ(setup.ownMemberCount, 4);
    EXPECT_EQ(std::vector<int32_t>(setup.ownMembers, setup.ownMembers + 4), (std::vector<int32_t>{10, 12, 13, 14}));
    EXPECT_EQ(setup.enemyMemberCounts[0], 4);
    EXPECT_EQ(std::vector<int32_t>(setup.enemyMembers[0], setup.enemyMembers[0] + 4),
              (std::vector<int32_t>{20, 22, 23, 24}));
    EXPECT_EQ(setup.enemyMemberCounts[1] + setup.enemyMemberCounts[2], 0);
    // With `allEvents` at 0 the match is a single event and the chapter's own game type is passed
    // on.
    EXPECT_EQ(setup.matchMode, StoryMatchSetup::kModeOne);
    EXPECT_EQ(setup.gameType, 4);
    EXPECT_EQ(setup.cpuLevel, 2);
    EXPECT_EQ(setup.holdSlots[2 * 4 + 3], 23) << "team by team";
    EXPECT_EQ(setup.eaterSlots[2], 3);
    EXPECT_EQ(setup.customRules[0][4], 77);

    // The team names in the game state; a member's own team name follows the member to
    // its place among the non-empty ones, an empty slot's goes nowhere.
    GameState& game = *GetGameState();
    EXPECT_EQ(std::u16string(game.teamNames[1]), u"TN_Rivals");
    // Slot 4 has one empty slot before it, so its member stands at place 3. A marker of 0 means
    // the place has a name of its own, -1 that it has none.
    EXPECT_EQ(game.memberNames[0][3].marker, 0);
    EXPECT_EQ(std::u16string(game.memberNames[0][3].name), u"TN_Fifth");
    for (int32_t slot = 0; slot < 5; ++slot)
        EXPECT_EQ(game.memberNames[1][slot].marker, -1) << slot;

}

TEST_F(StoryChapterStartTest, AChapterStartedAgainAfterItsClearSaysSo)
{
    // Flag 0 alone is enough for `alreadyCleared`; the competition's flag stays unset.
    Save().SetStageMark(0, 0);
    OpenChapterPage();
    // With chapter 0 cleared, chapter 1 is listed too and the page opens on it, so one press up
    // goes back to the cleared one.
    Press(kUp);
    ASSERT_EQ(Screens().GetSelectedChapter(), 0);
    Step(kDecide);
    WhilePressed(S::kChapterDecided);
    StoryResultRecord r;
    Screens().GetResult(&r);
    EXPECT_EQ(r.chapterIndex, 0);
    EXPECT_EQ(r.alreadyCleared, 1);
}

TEST_F(StoryChapterStartTest, SeveralEnemyTeamsAndAllEventsFillTheSetup)
{
    // Left-over results from an earlier match, which the start has to clear.
    GetGameState()->resultTotals[0][1][0] = 9;
    GetGameState()->resultCounters[0][2][0] = 9;
    const StoryMatchSetup setup = StartChapter([](StoryChapterRecord& c) {
        c.enemyTeamCount = 3;
        const int32_t first[5] = {5, 6, 7, 0, 0};
        std::copy(first, first + 5, c.enemyMembers);
        // Emptied first, so that no extra member from the content's own record is dealt out with
        // the three below.
        std::fill(std::begin(c.extraEnemyMembers), std::end(c.extraEnemyMembers), 0);
        c.extraEnemyMembers[0] = 50;
        c.extraEnemyMembers[1] = 51;
        c.extraEnemyMembers[2] = 52;
        // Each team is led by one of the first members, and the extra ones fill it up to its count
        // in order. Team 1 has 2 places and takes 5 and 50, team 2 has 3 and takes 6, 51 and 52,
        // team 3 has 1 and takes 7 alone.
        c.enemyMemberCounts[0] = 2;
        c.enemyMemberCounts[1] = 3;
        c.enemyMemberCounts[2] = 1;
        c.allEvents = 1;
        c.gameType = 3;
    });
    const std::vector<std::vector<int32_t>> teams = {{5, 50}, {6, 51, 52}, {7}};
    for (int32_t k = 0; k < 3; ++k) {
        // Fatal, because the count is the length of the range read just below.
        ASSERT_EQ(setup.enemyMemberCounts[k], int32_t(teams[size_t(k)].size())) << k;
        EXPECT_EQ(std::vector<int32_t>(setup.enemyMembers[k], setup.enemyMembers[k] + setup.enemyMemberCounts[k]),
                  teams[size_t(k)])
            << "team " << k + 1;
    }
    EXPECT_EQ(setup.matchMode, StoryMatchSetup::kModeAll);
    // The chapter asked for game type 3; with all events the setup gets 1 instead.
    EXPECT_EQ(setup.gameType, 1);
    EXPECT_EQ(GetGameState()->resultTotals[0][1][0], 0) << "both result blocks cleared";
    EXPECT_EQ(GetGameState()->resultCounters[0][2][0], 0);
}

TEST_F(StoryChapterStartTest, AFirstClearMarksTheChapterQueuesItsListsAndOpensOnTheNewestChapter)
{
    // Starts from a save without marks, so this is the first clear of both the chapter and its
    // competition.
    Return(Played(0, 0, true));
    EXPECT_TRUE(Save().HasStageMark(0, 0));
    EXPECT_TRUE(Save().HasStageMark(0, 1));
    EXPECT_TRUE(Screens().IsFirstClear());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Story_ScenarioClear", "Story_CompetitionClear",
                                                  "Common_CompetitionClear"}));
    const StoryChapterRecord& chapter = Entry(0).chapters[0];
    // The first request is the story list: fans, then money, with the amounts taken from the
    // chapter's record.
    const std::vector<RewardResourceItem>& items = Screens().GetRewards()->GetRequests()[0].items;
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].kind, RewardResourceItem::kFans);
    EXPECT_EQ(items[0].amount, chapter.storyFirstFollower);
    EXPECT_EQ(items[1].kind, RewardResourceItem::kMoney);
    EXPECT_EQ(items[1].amount, chapter.storyFirstTp);
    // The third item appears when the record names a ticket reward of 1 and an amount above 0; the
    // content decides which of the two sizes holds.
    EXPECT_EQ(items.size(), chapter.scoutTicketReward == 1 && chapter.rewordItemAmount > 0 ? 3u : 2u);

    // The clear came before the lists: the next chapter is listed and the cursor is on it.
    EXPECT_EQ(Entry(0).chapters.size(), 2u);
    EXPECT_EQ(Screens().GetState(), S::kRewards);
    EXPECT_EQ(Screens().GetPage(), S::kPageChapter);
    EXPECT_EQ(Screens().GetSelectedScenario(), 0);
    EXPECT_EQ(Screens().GetChapterCursor()->current, 1);
    EXPECT_EQ(Screens().GetSelectedChapter(), 1);
    EXPECT_EQ(Guides(), (std::vector<std::string>{"GB_Return", "GB_Decide"}));
}

TEST_F(StoryChapterStartTest, ARepeatedClearOrALossReopensOnThePlayedChapter)
{
    // Three cleared chapters list a fourth one, so the played chapter 1 differs from the newest,
    // 3, and the cursor's place shows which of them was chosen.
    ClearChapters(0, 3);
    for (const bool cleared : {true, false}) {
        Return(Played(0, 1, cleared));
        EXPECT_FALSE(Screens().IsFirstClear()) << cleared;
        // The lists for a first clear are gone; a win still brings the common one, and a loss
        // brings nothing and goes straight to the input state.
        EXPECT_EQ(Queued(), cleared ? std::vector<std::string>{"Common_CompetitionClear"} : std::vector<std::string>{})
            << cleared;
        EXPECT_EQ(Screens().GetState(), cleared ? S::kRewards : S::kChapterInput);
        EXPECT_EQ(Screens().GetPage(), S::kPageChapter);
        EXPECT_EQ(Screens().GetChapterCursor()->Count(), 4);
        EXPECT_EQ(Screens().GetChapterCursor()->current, 1) << cleared;
        EXPECT_EQ(Screens().GetChapterList()->GetCursorIndex(), 1u);
        EXPECT_EQ(Screens().GetSelectedChapter(), 1);
        // The next turn initializes the screens again, so this turn's are released first.
        Screens().Release();
    }
}

TEST_F(StoryChapterStartTest, ASkippedClearGrantsOnlyTheStoryList)
{
    // A skip counts as a clear of the story but not of the competition, so just one of the three
    // lists of a first clear is queued.
    Return(Played(0, 0, true, true));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Story_ScenarioClear"}));
    EXPECT_TRUE(Save().HasStageMark(0, 0));
    EXPECT_FALSE(Save().HasStageMark(0, 1)) << "no competition was won";
}

TEST_F(StoryChapterStartTest, TheLastChapterUnlocksTheCostumeOnceAndCompletesTheScenario)
{
    // Chapters 0 to 5 are done, which leaves index 6, the seventh and last.
    ClearChapters(0, 6);
    Return(Played(0, 6, true));
    // 128 in this field means that the scenario has no reward character.
    const int32_t costume = Entry(0).rewordCharaId;
    ASSERT_NE(costume, 128) << "the content's first scenario brings a costume";
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Story_ScenarioClear", "Story_CompetitionClear",
                                                  "Common_CompetitionClear", "costume " + std::to_string(costume)}));
    EXPECT_EQ(Save().GetAchievementProgress(5), 1);
    EXPECT_EQ(Save().GetAchievementProgress(9) & 1, 1);
    // Flag 2 on the scenario's last mark, 0 * 7 + 6, stands for the whole scenario being complete.
    EXPECT_TRUE(Save().HasStageMark(6, 2)) << "every chapter cleared with its competition";
    Screens().Release();

    // Again: the achievement is advanced (it is held at its target), nothing unlocks twice.
    Return(Played(0, 6, true));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Common_CompetitionClear"}));
    EXPECT_EQ(Save().GetAchievementProgress(5), 1);
}

TEST_F(StoryChapterStartTest, ASkippedLastChapterLeavesTheScenarioIncomplete)
{
    ClearChapters(0, 6);
    Return(Played(0, 6, true, true));
    // Completion needs all seven competitions and the skip left the last one open, while the
    // achievement below still advances, as it follows the cleared story.
    EXPECT_FALSE(Save().HasStageMark(6, 2)) << "the last chapter's competition is not won";
    EXPECT_EQ(Save().GetAchievementProgress(5), 1);
}

TEST_F(StoryChapterStartTest, AScenarioWithoutARewardCharacterUnlocksNoCostume)
{
    ClearChapters(0, 6);
    Screens().Initialize();
    // The steps of Return in another order: the lists are loaded first, so that the load can't
    // replace the value edited on the next line, and the clear then reads the edited one.
    Screens().LoadLists();
    Entry(0).rewordCharaId = 128;
    Screens().SetResult(Played(0, 6, true));
    Screens().ApplyChapterClear();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"Story_ScenarioClear", "Story_CompetitionClear",
                                                  "Common_CompetitionClear"}));
}

TEST_F(StoryChapterStartTest, AClearWithoutItsChapterRecordKeepsTheMarksAndSkipsTheRewards)
{
    // A fresh save lists only the first chapter: there is no record at index 5.
    Return(Played(0, 5, true));
    // The marks need just the scenario and chapter numbers, 0 * 7 + 5; the rewards need the
    // record, so they are what is left out.
    EXPECT_TRUE(Save().HasStageMark(5, 0));
    EXPECT_TRUE(Save().HasStageMark(5, 1));
    EXPECT_TRUE(Queued().empty());
    const std::string log = reports.Log();
    const size_t report = log.find("scenario 0 has no chapter 5");
    EXPECT_NE(report, std::string::npos) << log;
    // The search goes on one character after the first hit, so a second report of the same kind
    // anywhere later in the log would be found.
    EXPECT_EQ(log.find("scenario 0 has no chapter", report + 1), std::string::npos) << "one report: " << log;
}

TEST_F(StoryChapterStartTest, AnUnexpectedItemKindIsReportedAndTheOtherRewardsStay)
{
    Screens().Initialize();
    Screens().LoadLists();
    // Of the item kinds, 1 is the one that adds a third item; 5 is not expected there.
    Entry(0).chapters[0].scoutTicketReward = 5;
    Screens().SetResult(Played(0, 0, true));
    Screens().ApplyChapterClear();
    ASSERT_EQ(Queued().size(), 3u);
    // Fans and money stay in the story list and just the unknown item is dropped; the other two
    // lists are queued as usual.
    EXPECT_EQ(Screens().GetRewards()->GetRequests()[0].items.size(), 2u);
    // The report carries the unexpected number in its brackets, so a reader of the log can find
    // the bad record.
    EXPECT_NE(reports.Log().find("アイテムID[5]"), std::string::npos) << reports.Log();
}

} // namespace
