// The main-game scene: the next scene after a match by caller, series, story and override
// words, the play counters, and the phase walk of a match object that could not be made.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/SCENE_CMainGame.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"

namespace {

// Puts back every game-state word and save byte the scene writes.
class SceneWordsTest : public ::testing::Test {
protected:
    // Copies out the game-state words, the whole save record and the debug word, then blanks the
    // routing words. With no caller, override, story or series set, a test sets only the words it
    // is about and the rest cannot steer the scene choice.
    void SetUp() override
    {
        GameState* state = GetGameState();
        match_ = state->match;
        rules_ = state->eventRules[0];
        event_ = state->currentEvent;
        next_ = state->nextScene;
        type_ = game_MainGameCommon::GetInstance()->GetMatchGameType();
        // The play counters and the menu flag live inside this record, so one whole copy covers
        // what the counter tests change, including their writes at raw byte offsets.
        save_ = *CSaveDataManager::GetInstance()->GetSystemData();
        avd_ = GetDebugParam(kDbgSetAVD);
        std::memcpy(resultEntries_, state->resultEntries, sizeof resultEntries_);
        std::memcpy(charaEntries_, state->charaEntries, sizeof charaEntries_);
        state->match.callerScene = GameMatchWords::kNone;
        state->match.overrideScene = GameMatchWords::kNone;
        state->match.pendingOverride = 0;
        state->match.storyFlag = 0;
        state->match.seriesKind = 0;
        state->nextScene = GameState::kNoScene;
        SetDebugParam(kDbgSetAVD, 0);
    }
    // Writes back what SetUp kept, so a test may leave these words in any state.
    void TearDown() override
    {
        GameState* state = GetGameState();
        state->match = match_;
        state->eventRules[0] = rules_;
        state->currentEvent = event_;
        state->nextScene = next_;
        game_MainGameCommon::GetInstance()->SetGameType(type_);
        *CSaveDataManager::GetInstance()->GetSystemData() = save_;
        SetDebugParam(kDbgSetAVD, avd_);
        std::memcpy(state->resultEntries, resultEntries_, sizeof resultEntries_);
        std::memcpy(state->charaEntries, charaEntries_, sizeof charaEntries_);
        // Runs after every test, also those that installed no maker, so a maker returning null
        // never outlives the test that set it.
        SCENE_CMainGame::SetGameMaker(nullptr);
    }

    // Fills the first event's four game types and sets which entry counts as just played. The list
    // must hold at least four values, as entries 0 to 3 are read unchecked; a 0 marks an empty
    // entry.
    static void List(std::vector<int32_t> types, int32_t index)
    {
        GameState* state = GetGameState();
        for (int32_t i = 0; i < 4; ++i)
            state->eventRules[0].gameTypes[i] = types[static_cast<size_t>(i)];
        state->currentEvent = index;
    }

    GameMatchWords match_{};
    GameEventRules rules_{};
    int32_t event_ = 0, next_ = 0, type_ = 0, avd_ = 0;
    SystemData save_{};
    int32_t resultEntries_[GameState::kResultEntries][3] = {};
    // The length is worked out from the game state's own array, so the memcpy calls in SetUp and
    // TearDown cover all of it if its size changes.
    GameCharaEntry charaEntries_[sizeof(GameState::charaEntries) / sizeof(GameCharaEntry)] = {};
};

TEST_F(SceneWordsTest, AFourMatchSeriesWalksEyecatchInterimEyecatchResult)
{
    GetGameState()->match.seriesKind = 2;
    const struct {
        int32_t played;
        int32_t next;
        // The entry DecideNextScene should leave in currentEvent. With {1, 2, 0, 4}: from 0 it
        // moves to 1; from 1 it passes the empty entry 2 and stops at 3; from 3 nothing follows,
        // so it stays.
        int32_t nextIndex;
    } cases[] = {
        {0, 21, 1},   // Eyecatch
        {1, 24, 3},   // InterimResult; the empty third entry is skipped
        {3, 23, 3},   // VantoResult
    };
    for (const auto& c : cases) {
        // The list and index are set again for each row because DecideNextScene moves currentEvent
        // itself.
        List({1, 2, 0, 4}, c.played);
        // Cleared so that the scene chosen for the row before cannot satisfy this one.
        GetGameState()->nextScene = GameState::kNoScene;
        SCENE_CMainGame::DecideNextScene();
        EXPECT_EQ(GetGameState()->nextScene, c.next) << c.played;
        EXPECT_EQ(GetGameState()->currentEvent, c.nextIndex) << c.played;
    }
}

// seriesKind stays 0 from SetUp here, so a following match leads to 21, where the series of kind 2
// above goes by way of 21, 24 and 23.
TEST_F(SceneWordsTest, OtherSeriesGoOnOrEndByStoryAndDebugWord)
{
    const struct {
        std::vector<int32_t> list;
        int32_t story;
        int32_t avd;
        int32_t next;
        const char* what;
    } cases[] = {
        {{1, 3, 0, 0}, 0, 0, 21, "another match follows"},
        {{1, 0, 0, 0}, 0, 0, 7, "the last match returns to the menu"},
        {{1, 0, 0, 0}, 1, 0, 30, "a story match returns to the story"},
        {{1, 0, 0, 0}, 1, 1, 7, "unless debug word 502 is set"},
    };
    for (const auto& c : cases) {
        // Index 0 makes entry 1 the deciding one: 3 there means another match, 0 means the last
        // one has been played.
        List(c.list, 0);
        GetGameState()->match.storyFlag = c.story;
        SetDebugParam(kDbgSetAVD, c.avd);
        GetGameState()->nextScene = GameState::kNoScene;
        SCENE_CMainGame::DecideNextScene();
        EXPECT_EQ(GetGameState()->nextScene, c.next) << c.what;
    }
}

TEST_F(SceneWordsTest, APendingOverrideIsConsumedAndAnEmptyOneFallsThrough)
{
    // By the ordinary rules this list ends in 7, so a 13 below can only come from the override.
    List({1, 0, 0, 0}, 0);
    GameMatchWords& match = GetGameState()->match;
    match.pendingOverride = 1;
    match.overrideScene = 13;
    SCENE_CMainGame::DecideNextScene();
    EXPECT_EQ(GetGameState()->nextScene, 13);
    EXPECT_EQ(match.pendingOverride, 0);

    match.pendingOverride = 1;
    // The flag is raised but no scene is named: the flag must still be cleared, or it would linger
    // into a later decision.
    match.overrideScene = GameMatchWords::kNone;
    GetGameState()->nextScene = GameState::kNoScene;
    SCENE_CMainGame::DecideNextScene();
    EXPECT_EQ(match.pendingOverride, 0);
    EXPECT_EQ(GetGameState()->nextScene, 7) << "the ordinary rules follow";
}

TEST_F(SceneWordsTest, PlayCountersCountTheLocalSlotAndStopAt0xffff)
{
    GameMatchWords& match = GetGameState()->match;
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    match.currentBlock = GameMatchWords::kBlockBasket;
    // The middle value, 12, is the character number: it picks the counter at kPlayCounterCharacter
    // + 12 that must rise.
    match.records[GameMatchWords::kBlockBasket][0] = {0, 12, 127};
    // Game types count from 1 while their counters start at offset 0, hence the - 1. Values are
    // read beforehand because the save may already hold counts.
    const uint16_t basket = GetPlayCounter(kPlayCounterGameType + int32_t{kGameTypeBasket} - 1);
    const uint16_t chara = GetPlayCounter(kPlayCounterCharacter + 12);
    SCENE_CMainGame::RecordPlayStatistics();
    EXPECT_EQ(GetPlayCounter(kPlayCounterGameType + int32_t{kGameTypeBasket} - 1), basket + 1);
    EXPECT_EQ(GetPlayCounter(kPlayCounterCharacter + 12), chara + 1);
    EXPECT_EQ(GetPlayCounter(kPlayCounterOnline), 0) << "offline";

    // Drive the counter to its end: it stays at 0xffff.
    for (int32_t i = GetPlayCounter(kPlayCounterCharacter + 12); i < 0xffff; ++i)
        SCENE_CMainGame::RecordPlayStatistics();
    EXPECT_EQ(GetPlayCounter(kPlayCounterCharacter + 12), 0xffff);
    // One call beyond the limit: a plain 16-bit increment would wrap 0xffff to 0.
    SCENE_CMainGame::RecordPlayStatistics();
    EXPECT_EQ(GetPlayCounter(kPlayCounterCharacter + 12), 0xffff);
    EXPECT_EQ(GetPlayCounter(kPlayCounterGameType + int32_t{kGameTypeBasket} - 1), 0xffff);
}

TEST_F(SceneWordsTest, ARaceRaisesTheRunWordAndTheCharactersWordOfTheRecord)
{
    GameMatchWords& match = GetGameState()->match;
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    match.currentBlock = GameMatchWords::kBlockRun;
    match.records[GameMatchWords::kBlockRun][0] = {0, 12, 127};
    // The record is read as raw bytes, so the test pins the words' positions in the save and not
    // just what GetPlayCounter returns.
    auto* bytes = reinterpret_cast<uint8_t*>(CSaveDataManager::GetInstance()->GetSystemData());
    // Words are stored low byte first: 0xFE, 0x00 reads as 254, and 0x00, 0x01 as 256.
    const auto word = [bytes](size_t offset) { return uint16_t(bytes[offset] | (bytes[offset + 1] << 8)); };
    bytes[211434] = 0xFE, bytes[211435] = 0x00;   // 254: the carry reaches the high byte
    // Character words take two bytes each from 211442, so character 12 has bytes 211466 and
    // 211467.
    bytes[211442 + 2 * 12] = 0, bytes[211443 + 2 * 12] = 0;
    const uint16_t random = word(211432);
    SCENE_CMainGame::RecordPlayStatistics();
    EXPECT_EQ(word(211434), 255);
    EXPECT_EQ(word(211442 + 2 * 12), 1);
    EXPECT_EQ(word(211432), random) << "an offline race is no random play";
    SCENE_CMainGame::RecordPlayStatistics();
    EXPECT_EQ(word(211434), 256);
}

TEST_F(SceneWordsTest, AnOldRecordsCountsMoveOnceWhenItIsLoaded)
{
    CSaveDataManager* manager = CSaveDataManager::GetInstance();
    SystemData& record = *manager->GetSystemData();
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    // The new counters must be empty for the move to happen; once they hold counts,
    // MoveOldPlayCounters returns false, as checked further down.
    std::memset(record.playCounters, 0, sizeof record.playCounters);
    std::memset(bytes + kOldPlayCounterOffset, 0, sizeof record.playCounters);
    // Old order: Run, Dodge, Basket, Didaz, online, then characters.
    const uint16_t old[6] = {3, 4, 5, 6, 7, 9};
    for (int32_t i = 0; i < 5; ++i)
        bytes[kOldPlayCounterOffset + 2 * i] = uint8_t(old[i]);
    // Characters follow the five leading words, so character 12 is word 17, at bytes 34 and 35 of
    // the old block. Low byte 9 and high byte 1 make 256 + 9, which shows that both bytes are
    // carried over.
    bytes[kOldPlayCounterOffset + 2 * (5 + 12)] = uint8_t(old[5]);
    bytes[kOldPlayCounterOffset + 2 * (5 + 12) + 1] = 1;   // 265
    SetRecordWord(record, kOldMainMenuFlagOffset, 1);
    record.menuFlag = 0;

    ASSERT_TRUE(MoveOldPlayCounters(record));
    ASSERT_TRUE(MoveOldMainMenuFlag(record));
    EXPECT_EQ(GetPlayCounter(kPlayCounterOnline), 7) << "online matches are random play";
    EXPECT_EQ(GetPlayCounter(kPlayCounterGameType + int32_t{kGameTypeRun} - 1), 3);
    // The old second word, 4, is expected under kGameTypeRedorore: the move reorders the counts
    // and is no straight block copy.
    EXPECT_EQ(GetPlayCounter(kPlayCounterGameType + int32_t{kGameTypeRedorore} - 1), 4);
    EXPECT_EQ(GetPlayCounter(kPlayCounterGameType + int32_t{kGameTypeBasket} - 1), 5);
    EXPECT_EQ(GetPlayCounter(kPlayCounterGameType + int32_t{kGameTypeDidaz} - 1), 6);
    EXPECT_EQ(GetPlayCounter(kPlayCounterCharacter + 12), 265);
    EXPECT_EQ(record.menuFlag, 1u);
    for (size_t i = 0; i < sizeof record.playCounters; ++i)
        ASSERT_EQ(bytes[kOldPlayCounterOffset + i], 0) << "old byte " << i << " cleared";
    EXPECT_EQ(GetRecordWord(record, kOldMainMenuFlagOffset), 0);

    // Once only: old bytes written again do not replace counts already in place.
    bytes[kOldPlayCounterOffset] = 50;
    EXPECT_FALSE(MoveOldPlayCounters(record));
    EXPECT_EQ(GetPlayCounter(kPlayCounterGameType + int32_t{kGameTypeRun} - 1), 3);
    // A refused move leaves the old bytes alone, so the 50 is still there for the reload below.
    EXPECT_EQ(bytes[kOldPlayCounterOffset], 50);

    // A loaded copy moves them on its way into the live record.
    std::memset(record.playCounters, 0, sizeof record.playCounters);
    // TearDown restores only the live record, so the test keeps this second copy itself and puts
    // it back at the end.
    SystemData& second = *manager->GetSecondCopy();
    auto keptSecond = std::make_unique<SystemData>(second);
    second = record;
    manager->RestoreSecondCopy();
    // The copy was taken with its new counters zeroed and 50 in the old run word, so restoring it
    // triggers the move again.
    EXPECT_EQ(GetPlayCounter(kPlayCounterGameType + int32_t{kGameTypeRun} - 1), 50);
    EXPECT_EQ(bytes[kOldPlayCounterOffset], 0);
    second = *keptSecond;
}

TEST_F(SceneWordsTest, AMatchObjectThatCouldNotBeMadeGoesStraightToTheExit)
{
    SCENE_CMainGame::SetGameMaker([]() -> MainGame* { return nullptr; });
    GetGameState()->match.callerScene = 10;
    SCENE_CMainGame scene;
    scene.SetPhase(SCENE_CBase::kPhaseLoad);
    int32_t frames = 0;
    // The cap of 20 updates turns a scene that never ends into a failed check instead of a hang.
    while (scene.state != QX_TaskNode::STATE_KILL && frames < 20) {
        scene.Update();
        ++frames;
    }
    EXPECT_EQ(scene.state, QX_TaskNode::STATE_KILL);
    EXPECT_EQ(GetGameState()->nextScene, 7) << "from TeamSelect back to the main menu";
    EXPECT_EQ(GetGameState()->match.callerScene, GameMatchWords::kNone);
}

// The scene a match leaves for: the survival run goes back to its hub; the menus that start
// matches (the legacy main menu, the main menu, team select, the debug menu) get the main
// menu with the result work reset; the story's branch gets itself with the played results
// forgotten; any other caller (a match file's) the next scene by series and events.
TEST_F(SceneWordsTest, TheExitGoesBackByItsCaller)
{
    SCENE_CMainGame::SetGameMaker([]() -> MainGame* { return nullptr; });
    struct Case {
        int32_t caller, gameType, next;
        // resultsReset expects resultEntries zeroed; resultsForgotten expects resultBlocks and
        // currentEvent zeroed. No row expects both.
        bool resultsReset, resultsForgotten;
    };
    // Caller 10 appears twice: with kGameTypeDidaz it goes to 7, with kGameTypeKivtan to
    // kSceneSurvival, so the game type outranks the caller. The last row has no caller and reaches
    // 7 by the event list, with nothing cleared.
    const Case cases[] = {
        {6, kGameTypeRun, 7, true, false},           {7, kGameTypeBasket, 7, true, false},
        {10, kGameTypeDidaz, 7, true, false},        {34, kGameTypeRedorore, 7, true, false},
        {30, kGameTypeRun, 30, false, true},         {10, kGameTypeKivtan, kSceneSurvival, false, false},
        {GameMatchWords::kNone, kGameTypeRun, 7, false, false},
    };
    GameState* state = GetGameState();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caller " << c.caller << " type " << c.gameType);
        game_MainGameCommon::GetInstance()->SetGameType(c.gameType);
        // Index 2 is non-zero so that a reset to 0 shows, and entry 3 is empty so that no further
        // match follows.
        List({c.gameType, 0, 0, 0}, 2);
        state->match.callerScene = c.caller;
        // The 5 here and the 9 below are markers: each must either survive the exit or turn to 0.
        // Caller 30, for instance, should leave 5 in place and clear the 9.
        state->resultEntries[0][0] = 5;
        state->match.resultBlocks[0][0] = 9;
        state->nextScene = GameState::kNoScene;
        SCENE_CMainGame scene;
        scene.SetPhase(SCENE_CBase::kPhaseLoad);
        for (int32_t frames = 0; scene.state != QX_TaskNode::STATE_KILL && frames < 20; ++frames)
            scene.Update();
        ASSERT_EQ(scene.state, QX_TaskNode::STATE_KILL);
        EXPECT_EQ(state->nextScene, c.next);
        EXPECT_EQ(state->match.callerScene, GameMatchWords::kNone);
        EXPECT_EQ(state->resultEntries[0][0], c.resultsReset ? 0 : 5);
        EXPECT_EQ(state->match.resultBlocks[0][0], c.resultsForgotten ? 0 : 9);
        EXPECT_EQ(state->currentEvent, c.resultsForgotten ? 0 : 2);
    }
}

} // namespace
