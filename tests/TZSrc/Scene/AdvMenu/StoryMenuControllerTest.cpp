// The story menu scene's controller over the test content's story data and small chapter
// lists of the test's own: the first visit's prologue, the returns from the prologue and
// from a chapter, the chosen chapter's hand-over to the play-scene queue (and the lists that
// cannot give it), and the match rules and teams a chapter sets in the game state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "StoryMenuTestSupport.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Adv/StoryChapterListSet.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuController.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"
#include "support/ReportFolder.h"

namespace {

using namespace storymenu_test;
using nlohmann::json;
using C = StoryMenuController;
using S = StoryMenuScreens;

// The first argument of the stage mark that separates a first visit from a later one. With the
// pair (28, 0) absent, Start goes straight to the prologue; with it set, Start fades in to the
// scenario page.
constexpr int32_t kPrologueSeen = 28;

// Builds one chapter list as parsed JSON. ListOf("storyc", 7) names its first chapter "storyc_1",
// with the parts "storyc_1_PartA", "storyc_1_Win" and "storyc_1_Lose". Zero chapters still gives a
// well-formed list, which the "too short" case relies on.
json ListOf(const std::string& package, int32_t chapters)
{
    // Must be an explicit array: a default json value is null, so with zero chapters the list
    // would dump as null instead of [].
    json entries = json::array();
    for (int32_t c = 0; c < chapters; ++c) {
        const std::string id = package + "_" + std::to_string(c + 1);
        const auto part = [&](const char* p) { return json{{"ScriptScene", id + p}, {"DebugTextID", id}}; };
        // Each inner pair begins with a string, so nlohmann reads the braces as an object and
        // appends one chapter object per pass.
        entries.push_back({{"TextID", id}, {"PartA", part("_PartA")}, {"PartB", part("_Win")}, {"PartC", part("_Lose")}});
    }
    return {{"TextID", "List_" + package}, {"PackageFileName", package}, {"ChapterList", entries}};
}

// Writes the text into a chapter list's file slot as if it had been loaded. The buffer is exactly
// as long as the text and no terminator is copied, so the length has to come from the table.
void PutList(int32_t slot, const std::string& text)
{
    FileBufferTable& files = FileBufferTable::GetInstance();
    const uint32_t buffer = Scene::Adv::kChapterListFileSlot + uint32_t(slot);
    files.Alloc(buffer, int32_t(text.size()));
    std::copy(text.begin(), text.end(), files.GetBuffer(buffer));
}

// The save, the queue, the game state, the file table and the screens are reached through global
// accessors and outlive a single test. SetUp and TearDown therefore both reset the queue and the
// game state, and each test builds its own controller on top.
class StoryMenuControllerTest : public StoryMenuTest {
protected:
    // The base fixture comes first. All four scenario slots then get a seven-chapter list, so a
    // test that needs a missing or short list changes the slot itself before it starts the
    // controller.
    void SetUp() override
    {
        StoryMenuTest::SetUp();
        GetGameState()->Init();
        ResetQueue();
        const char* packages[4] = {"storya", "storyb", "storyc", "storyd"};
        for (int32_t slot = 0; slot < 4; ++slot)
            PutList(slot, ListOf(packages[slot], 7).dump());
    }
    // Undoes SetUp in reverse: the controller goes first, while the lists, the queue and the base
    // fixture's objects still exist, and the base fixture goes last.
    void TearDown() override
    {
        controller.reset();
        for (uint32_t slot = 0; slot < 4; ++slot)
            FileBufferTable::GetInstance().Free(Scene::Adv::kChapterListFileSlot + slot);
        ResetQueue();
        GetGameState()->Init();
        StoryMenuTest::TearDown();
    }
    // Empties the branch names, the loss count, the story record and readScenario as well as
    // calling Reset. The record matters most: one left with returned set would make the next
    // test's Start act as a return from a scene.
    static void ResetQueue()
    {
        CPlaySceneQueue& q = CPlaySceneQueue::GetInstance();
        q.Reset();
        q.ClearBranchNames();
        q.ClearLossCount();
        q.SetStoryRecord(StoryResultRecord{});
        q.readScenario = 0;
    }
    static CPlaySceneQueue& Queue() { return CPlaySceneQueue::GetInstance(); }
    static CSaveDataManager& Save() { return *CSaveDataManager::GetInstance(); }

    // The assignment constructs the new controller before it destroys an old one. Tests that enter
    // the menu twice therefore call controller.reset() first, so that the two never overlap.
    void Start()
    {
        controller = std::make_unique<C>();
        controller->Start();
    }
    // One frame of the pads and the controller.
    bool Tick(uint16_t buttons = 0)
    {
        // The pad is written every frame, so a Tick without buttons releases whatever the frame
        // before pressed. The pad must be set before Frame, and the draw must run before Update so
        // that Update sees what a button's press did. The result is true once the controller has
        // finished leaving.
        Pad(0, buttons);
        Frame();
        Screens().Draw();   // the buttons' presses run in their draw
        return controller->Update();
    }
    // Frames without input until the screens reach `state`.
    void TickUntil(uint32_t state, int32_t limit = 100)
    {
        // Gives up silently after `limit` frames, so a caller that depends on the state has to
        // check it afterwards.
        for (int32_t i = 0; i < limit && Screens().GetState() != state; ++i)
            Tick();
    }
    // From the scenario page: the scenario `s`'s first chapter decided.
    void ChooseFirstChapter(int32_t s)
    {
        // A failed ASSERT here leaves this helper but not the test that called it; the test's own
        // expectations then run on the state reached so far.
        ASSERT_EQ(controller->GetState(), C::kSelecting);
        // Each step is a press followed by an empty frame, so that the next press counts as a new
        // one. For s = 2 the cursor goes 0, 1, 2.
        for (int32_t i = 0; i < s; ++i) {
            Tick(kDown);
            Tick();
        }
        Tick(kDecide);
        // The decision plays out over many frames: the button's press, the slide out and the slide
        // in. Input is accepted again only in kChapterInput, so a decide pressed earlier would not
        // choose the chapter.
        TickUntil(S::kChapterInput);
        ASSERT_EQ(Screens().GetState(), S::kChapterInput);
        Tick(kDecide);
        // Ends as soon as the state changes, whichever state follows, with 30 frames as the limit.
        for (int32_t i = 0; i < 30 && Screens().GetState() == S::kChapterDecided; ++i)
            Tick();
        Tick();   // the screens report the chosen chapter in the frame after
    }
    // Started on a save that has seen the prologue, and faded in.
    void StartSelecting()
    {
        // The mark has to be in the save before Start, which picks the prologue or the menu from
        // it.
        Save().SetStageMark(kPrologueSeen, 0);
        Start();
        ASSERT_EQ(controller->GetState(), C::kFadingIn);
        // A single frame is enough to end the fade-in here.
        Tick();
        ASSERT_EQ(controller->GetState(), C::kSelecting);
    }

    std::unique_ptr<C> controller;
    // Collects the reports. The log keeps growing during a test, so the tests note its size
    // beforehand and look at what was added after that.
    test_support::ReportFolder reports;
};

TEST_F(StoryMenuControllerTest, TheFirstVisitStartsThePrologueAtOnce)
{
    Start();
    EXPECT_EQ(controller->GetState(), C::kLeavingForStory) << "no fade-in, no menu";
    EXPECT_EQ(controller->GetExitKind(), C::kExitStory);
    EXPECT_TRUE(controller->IsAutoPrologue());
    EXPECT_STREQ(Queue().sceneName, "Prologue");
    EXPECT_STREQ(Queue().subSceneName, "scenePrologue");
    // The scene after the prologue is this menu itself, which is how the return in the next test
    // comes about.
    EXPECT_EQ(Queue().nextSceneId, kSceneAdvMenu);
    EXPECT_EQ(Queue().readScenario, 4);
    const StoryResultRecord r = Queue().GetStoryRecord();
    EXPECT_EQ(r.scenario, 4);
    // Already set on departure: the record waits in the queue, and the next Start reads it as a
    // return.
    EXPECT_EQ(r.returned, 1);
    EXPECT_EQ(r.cleared, 0);
    EXPECT_EQ(GetGameState()->StoryGuideMenuShown, 0);
    EXPECT_EQ(GetGameState()->StoryChapterSkipEnabled, 0);
    EXPECT_FALSE(Save().HasStageMark(kPrologueSeen, 0)) << "set when the prologue comes back";
    EXPECT_FALSE(Tick());
    EXPECT_TRUE(Tick()) << "the fades have nothing to wait for here";
}

TEST_F(StoryMenuControllerTest, TheReturnFromThePrologueSetsTheFlagAndRestoresNothing)
{
    Start();
    // Only the controller is dropped. The queue still holds the prologue's record, and that record
    // is what makes the second Start a return and not another first visit.
    controller.reset();
    Start();
    EXPECT_TRUE(Save().HasStageMark(kPrologueSeen, 0));
    EXPECT_EQ(controller->GetState(), C::kFadingIn);
    EXPECT_EQ(Screens().GetPage(), S::kPageScenario);
    EXPECT_EQ(Screens().GetSelectedScenario(), 0);
    EXPECT_EQ(Screens().GetState(), S::kScenarioInput);
    EXPECT_EQ(Queue().GetStoryRecord().returned, 0) << "the outcome is taken";
}

TEST_F(StoryMenuControllerTest, AClearedChapterIsAppliedBeforeTheListsAndOnlyOnce)
{
    Save().SetStageMark(kPrologueSeen, 0);
    // A hand-made record stands in for the played chapter: scenario 0, chapter 0, cleared and
    // returned. It must be in the queue before Start, which takes it.
    StoryResultRecord played;
    played.scenario = 0;
    played.chapterIndex = 0;
    played.cleared = played.returned = 1;
    Queue().SetStoryRecord(played);
    Start();
    EXPECT_TRUE(Save().HasStageMark(0, 0));
    EXPECT_EQ(Screens().GetState(), S::kRewards);
    EXPECT_EQ(Screens().GetPage(), S::kPageChapter);
    EXPECT_EQ(Screens().GetChapterCursor()->Count(), 2) << "the next chapter is listed already";
    // Clearing the first chapter opens the second, so two are listed and the cursor stands on the
    // last, index 1.
    EXPECT_EQ(Screens().GetChapterCursor()->current, 1);
    const size_t queued = Screens().GetRewards()->GetRequests().size();
    EXPECT_GE(queued, 3u);

    // Entered again (from the main menu): nothing is granted twice.
    controller.reset();
    Screens().Release();
    // The first Start took the record out of the queue, so this one finds no outcome to apply and
    // goes straight to input with no rewards queued.
    Start();
    EXPECT_EQ(Screens().GetState(), S::kScenarioInput);
    EXPECT_TRUE(Screens().GetRewards()->GetRequests().empty());
}

TEST_F(StoryMenuControllerTest, AChosenChapterGoesToTheQueueWithItsScenariosStaffRoll)
{
    StartSelecting();
    // Scenario 2 reads the third slot, whose package is "storyc", and chapter 0 there has the id
    // "storyc_1". The part names and the staff roll expected below follow from that choice.
    ChooseFirstChapter(2);
    EXPECT_EQ(controller->GetState(), C::kLeavingForStory);
    EXPECT_EQ(controller->GetExitKind(), C::kExitStory);
    EXPECT_STREQ(Queue().sceneName, "storyc");
    EXPECT_STREQ(Queue().subSceneName, "storyc_1_PartA");
    EXPECT_STREQ(Queue().winSceneName, "storyc_1_Win");
    EXPECT_STREQ(Queue().loseSceneName, "storyc_1_Lose");
    EXPECT_STREQ(Queue().staffrollName, "Staffroll_C");
    EXPECT_EQ(Queue().nextSceneId, CPlaySceneQueue::kSceneMatch);
    EXPECT_EQ(Queue().readScenario, 2);
    EXPECT_EQ(Queue().GetStoryRecord().scenario, 2);
    EXPECT_EQ(Queue().GetStoryRecord().chapterIndex, 0);
    GameState& game = *GetGameState();
    EXPECT_EQ(game.match.storyFlag, 1);
    EXPECT_EQ(game.StoryGuideMenuShown, 1);
    EXPECT_EQ(game.StoryChapterSkipEnabled, 1);
    EXPECT_EQ(game.match.seriesKind != 0, true) << "the match rules are set";
    bool ended = false;
    // Leaving takes a few updates, so the loop stops at the first true and allows three frames.
    for (int32_t i = 0; i < 3 && !ended; ++i)
        ended = Tick();
    EXPECT_TRUE(ended);
}

TEST_F(StoryMenuControllerTest, AChapterItsListCannotGiveKeepsTheChapterPage)
{
    struct Case {
        const char* what;
        std::string list;   // empty: the slot holds no list
        const char* report;
    };
    const Case cases[] = {
        {"not loaded", "", "\"adv/ui/advmenu/advmenu_setting_EpisodeTeamA.json\" is not loaded for chapter 0"},
        {"too short", ListOf("storya", 0).dump(), "\"adv/ui/advmenu/advmenu_setting_EpisodeTeamA.json\" has no chapter 0"},
    };
    // Both cases reach the chapter page although the list is absent or empty, so the page is not
    // built from these slots. The list is needed only when the chosen chapter is handed over, and
    // there the choice fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.list.empty())
            FileBufferTable::GetInstance().Free(Scene::Adv::kChapterListFileSlot);
        else
            PutList(0, c.list);
        // Measured before the controller starts, so that a report made at any point of the visit
        // counts towards the single one allowed.
        const size_t before = reports.Log().size();
        StartSelecting();
        ChooseFirstChapter(0);
        EXPECT_EQ(controller->GetState(), C::kSelecting);
        EXPECT_EQ(Screens().GetState(), S::kChapterInput);
        EXPECT_EQ(Screens().GetPage(), S::kPageChapter);
        // Neither the queue nor the story flag may be touched by a failed hand-over, or the menu
        // would stay open with half a departure prepared.
        EXPECT_EQ(Queue().nextSceneId, CPlaySceneQueue::kNoNextScene);
        EXPECT_EQ(GetGameState()->match.storyFlag, 0);
        const std::string log = reports.Log().substr(before);
        EXPECT_NE(log.find(c.report), std::string::npos) << log;
        const size_t first = log.find("story menu: chapter list");
        // The search resumes one character past the first match and must find nothing more.
        EXPECT_EQ(log.find("story menu: chapter list", first + 1), std::string::npos) << "one report";
        controller.reset();
        Screens().Release();
    }
}

TEST_F(StoryMenuControllerTest, BackLeavesForTheMainMenuThroughTheLoadingFade)
{
    StartSelecting();
    Tick(kBack);
    // The press and its effect are a frame apart: the screens note the return in the first Tick
    // and the controller begins to leave in the second.
    Tick();
    EXPECT_EQ(controller->GetState(), C::kLeavingForMainMenu);
    EXPECT_EQ(controller->GetExitKind(), C::kExitMainMenu);
    EXPECT_FALSE(Tick());
    EXPECT_TRUE(Tick());
}

// ---- Match rules and teams ------------------------------------------------------------------

StoryMatchSetup RuleSetup(int32_t mode, int32_t gameType)
{
    StoryMatchSetup s;
    s.matchMode = mode;
    s.gameType = gameType;
    // Every word tells its own place: group 2, word 3 holds 100 + 20 + 3 = 123. A value copied
    // from the wrong group or index shows at once. The hold slots (0 to 15) and the eater slots
    // (40 to 43) are numbered for the same reason.
    for (int32_t g = 0; g < 4; ++g)
        for (int32_t w = 0; w < 10; ++w)
            s.customRules[g][w] = 100 + g * 10 + w;
    for (int32_t i = 0; i < 16; ++i)
        s.holdSlots[i] = i;
    for (int32_t t = 0; t < 4; ++t)
        s.eaterSlots[t] = 40 + t;
    return s;
}

TEST_F(StoryMenuControllerTest, MatchRulesForEachMode)
{
    GameState& game = *GetGameState();
    // `types` is the expected game type of each of the four events, and `reported` says whether
    // the call must add to the log.
    struct Case {
        int32_t mode, gameType;
        int32_t seriesKind;
        std::vector<int32_t> types;
        bool reported;
    };
    const Case cases[] = {
        {1, 2, 1, {2, 0, 0, 0}, false},
        {3, 4, 3, {4, 0, 0, 0}, true},   // handled as mode 1, the word keeps 3
        {2, 1, 2, {3, 2, 4, 1}, false},
        {7, 2, 99, {9, 9, 9, 9}, true},  // nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        game.Init();
        // The values 99, 9 and -7 are markers laid over the fresh state. What ApplyMatchRules
        // writes replaces them, and what it leaves alone keeps them, which is how the mode 7 case
        // shows that nothing changed.
        game.match.seriesKind = 99;
        for (int32_t e = 0; e < 4; ++e) {
            game.eventRules[0].gameTypes[e] = 9;
            std::fill(game.eventRules[0].rules[e], game.eventRules[0].rules[e] + 10, -7);
        }
        // Made non-zero so that the resets are visible. They are expected in every case, the
        // rejected mode included.
        game.currentEvent = 2;
        game.resultTotals[0][0][0] = 5;
        const size_t before = reports.Log().size();
        C::ApplyMatchRules(RuleSetup(c.mode, c.gameType));
        EXPECT_EQ(game.match.seriesKind, c.seriesKind);
        EXPECT_EQ(std::vector<int32_t>(game.eventRules[0].gameTypes, game.eventRules[0].gameTypes + 4), c.types);
        EXPECT_EQ(reports.Log().size() > before, c.reported);
        EXPECT_EQ(game.currentEvent, 0);
        EXPECT_EQ(game.resultTotals[0][0][0], 0);
        // Fixed picks: the set-up's team-by-team words held event by event.
        EXPECT_EQ(game.storyFirstPresets[1][2], 2 * 4 + 1);
        EXPECT_EQ(game.storyEaterPresets[3], 43);
        if (c.mode == 7) {
            EXPECT_EQ(game.eventRules[0].rules[0][0], -7);
            continue;
        }
        // Each event: the first rules of its own type from its group, the rest the
        // defaults of the set-up's game type.
        const int32_t events = c.mode == 2 ? 4 : 1;
        for (int32_t e = 0; e < events; ++e) {
            // In the mode 2 case event 1 has type 2, so its first GetRuleCount(2) words are 110,
            // 111 and so on. The words after them are the defaults of game type 1, the set-up's
            // type, and not those of type 2.
            const int32_t n = GameState::GetRuleCount(c.types[size_t(e)]);
            for (int32_t w = 0; w < 10; ++w)
                EXPECT_EQ(game.eventRules[0].rules[e][w],
                          w < n ? 100 + e * 10 + w : GameState::GetDefaultMatchRule(c.gameType, w))
                    << "event " << e << " rule " << w;
        }
    }
    EXPECT_NE(reports.Log().find("MatchType[7]"), std::string::npos) << reports.Log();
}

TEST_F(StoryMenuControllerTest, TeamsTakeTheirMembersAndEmptyTheRest)
{
    GameState& game = *GetGameState();
    // Copies the four match sides and puts them back in its destructor, so they are restored even
    // when the test body is left early, and before TearDown runs.
    const struct KeepSides {
        GameMatchPlayer sides[4];
        KeepSides() { std::copy(GetGameState()->matchPlayers, GetGameState()->matchPlayers + 4, sides); }
        ~KeepSides() { std::copy(sides, sides + 4, GetGameState()->matchPlayers); }
    } keepSides;
    game.pads[0] = 2;
    game.pads[2] = 0;
    StoryMatchSetup s;
    s.cpuLevel = 3;
    // Five places with three counted members: the slots from ownMemberCount on must come out
    // empty.
    const int32_t own[5] = {11, 12, 13, 0, 0};
    std::copy(own, own + 5, s.ownMembers);
    s.ownMemberCount = 3;
    // Enemy index 0 becomes team 1, since team 0 is the player's own. Index 2, with no members,
    // becomes the empty team 3.
    s.enemyMembers[0][0] = 21;
    s.enemyMembers[0][1] = 22;
    s.enemyMemberCounts[0] = 2;
    s.enemyMembers[1][0] = 31;
    s.enemyMemberCounts[1] = 1;
    s.enemyMemberCounts[2] = 0;
    C::ApplyTeams(s);
    for (int32_t p = 0; p < 4; ++p) {
        const GameCharaEntry& chara = *game.GetPlayerChara(p);
        EXPECT_EQ(chara.characterId(), 0) << p;
        EXPECT_TRUE(chara.isPlayer()) << p;
        EXPECT_FALSE(chara.undecided()) << p;
        EXPECT_EQ(chara.cpuGrade(), 1) << p;
    }
    struct Member {
        int32_t team, slot, chara;
        bool player, empty;
        uint8_t grade;
    };
    // Members within a team's count carry their character, with grade 1 on the player's team and
    // the set-up's level 3 on enemy teams. A slot past the count, such as team 1 slot 2, is
    // undecided with character 0 and grade 1.
    const Member members[] = {
        {0, 0, 11, true, false, 1}, {0, 2, 13, true, false, 1}, {0, 3, 0, false, true, 1},
        {1, 1, 22, false, false, 3}, {1, 2, 0, false, true, 1}, {2, 0, 31, false, false, 3},
        {3, 0, 0, false, true, 1},
    };
    for (const Member& m : members) {
        const GameCharaEntry& e = *game.GetTeamMember(m.team, m.slot);
        SCOPED_TRACE(testing::Message() << "team " << m.team << " slot " << m.slot);
        EXPECT_EQ(e.characterId(), m.chara);
        EXPECT_EQ(e.isPlayer(), m.player);
        EXPECT_EQ(e.undecided(), m.empty);
        EXPECT_EQ(e.cpuGrade(), m.grade);
        if (m.empty) {
            EXPECT_EQ(e.value100, 100);
            EXPECT_EQ(e.optionByte(), 0);
        }
    }
    EXPECT_EQ(std::vector<int32_t>(game.pads, game.pads + 4), (std::vector<int32_t>{2, 1, 0, 3}));
    // Who plays each side in the match: the player here, the computer at the chapter's level
    // on the two enemy teams with members, nobody on the empty one.
    const struct {
        int32_t notTakingPart, localPerson, computerGrade;
    } sides[4] = {{0, 1, -1}, {0, 0, 3}, {0, 0, 3}, {1, 0, -1}};
    // Team 3 has no members, so it takes no part and has no computer grade (-1). The player's side
    // has -1 too, because a person plays it.
    for (int32_t t = 0; t < 4; ++t) {
        EXPECT_EQ(game.matchPlayers[t].notTakingPart, sides[t].notTakingPart) << t;
        EXPECT_EQ(game.matchPlayers[t].localPerson, sides[t].localPerson) << t;
        EXPECT_EQ(game.matchPlayers[t].computerGrade, sides[t].computerGrade) << t;
    }

    // The pads now read {0, 1, 0, 3}, with pad 0 twice. ApplyTeams keeps the first entry and
    // arranges the others around it, so entry 2 gets pad 2 back and no pad serves two places.
    game.pads[0] = 0;
    C::ApplyTeams(s);
    EXPECT_EQ(std::vector<int32_t>(game.pads, game.pads + 4), (std::vector<int32_t>{0, 1, 2, 3}));
}

} // namespace
