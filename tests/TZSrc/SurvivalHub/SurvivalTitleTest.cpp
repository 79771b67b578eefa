// The survival hub's title screen, its context and its scene: the title's opening, the
// tutorial, the menu's keys and leaving, the context's first screen and its data across
// visits, the scene's archives and exits.
#include "SurvivalHubTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Legacy/SceneSaveSeam.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/SurvivalHub/SCENE_CSurvival.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/SurvivalHub/SurvivalHubState.h"
#include "TZSrc/SurvivalHub/Survival_CBase.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Fade/GAMEDX_CFadeTask.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/SurvivalHub/Survival_TitleScene.h"
#include "TZSrc/UI/Tutorial/game_TutorialBase.h"

namespace {

using survival_test::Keys;
using survival_test::Sounds;

// Plays the hub frame by frame with scripted keys and reads back the cursor, the current scene id,
// the sounds and the exit code. Most tests open the hub with Visit(), let the opening run out with
// Frames(71), then press keys: 7 moves up, 8 down, 3 decides, 2 goes back. Teardown() followed by
// LoadTables() reopens the hub on the same context, so saved data, run results or flags are
// changed between the two. The last tests check the scene's exit fade, its archive paths and its
// script command.
class SurvivalTitle : public survival_test::HubFixture {
protected:
    Survival_TitleScene& Title()
    {
        // The cast is unchecked, so this may be called only while scene 0 is current. It looks the
        // scene up on each call, so it stays right after the hub is reopened.
        return *static_cast<Survival_TitleScene*>(m_context->GetHubState()->scenes->GetCurrent());
    }
};

TEST_F(SurvivalTitle, FromTheMenusTheOpeningPlaysAndTakesNoKeys)
{
    // Built by hand instead of through Visit(), so that sort settings can be planted before
    // LoadTables() resets them.
    m_context = std::make_unique<SurvivalContext>();
    m_context->SetSortSettings(3, 1);
    m_context->LoadTables();
    int32_t type = -1, order = -1;
    m_context->GetSortSettings(&type, &order);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(order, 0) << "a visit from the menus resets the sort settings";
    EXPECT_EQ(m_context->GetHubState()->scenes->GetCurrentId(), 0);
    EXPECT_TRUE(Heard("se481.wav"));
    EXPECT_FALSE(Title().IsOpeningDone());
    Frames(1, {8});
    EXPECT_EQ(Title().GetCursorIndex(), 0) << "the opening takes no keys";
    // With the refused press above this makes 71 frames, the count the other tests wait before
    // their first key.
    Frames(70);
    EXPECT_TRUE(Title().IsOpeningDone()) << "the opening ends after its 70 frames";
    Frames(1, {8});
    EXPECT_EQ(Title().GetCursorIndex(), 1);
    EXPECT_TRUE(Heard("se401.wav"));
}

TEST_F(SurvivalTitle, TheTutorialShowsFirstAndTheMenuWaitsForItsClose)
{
    // The seen flag must be cleared before the hub opens, because the tutorial is already active
    // when Visit() returns.
    SetSeen(false);
    Visit();
    ASSERT_TRUE(Title().IsTutorialActive());
    Settle();
    Frames(1, {8});
    Frames(1, {3});
    EXPECT_EQ(Title().GetCursorIndex(), 0);
    EXPECT_FALSE(Title().IsLeaving());
    // Ends the tutorial without playing its pages. The keys refused above were dropped, not
    // stored: one new press gives index 1.
    Title().GetTutorial().active = 0;  // the tutorial closed itself
    Frames(1, {8});
    EXPECT_EQ(Title().GetCursorIndex(), 1);

    SetSeen(true);
    m_context->Teardown();
    m_context->LoadTables();
    EXPECT_FALSE(Title().IsTutorialActive()) << "a seen tutorial does not start again";
}

TEST_F(SurvivalTitle, WithoutTheOpeningItIgnoresKeysForFortyFrames)
{
    SurvivalContext& context = Visit();
    context.MarkReturnedFromRun();
    context.Teardown();
    context.LoadTables();  // back from a run: the tips first, then the title
    ASSERT_EQ(context.GetHubState()->scenes->GetCurrentId(), 6);
    Frames(1, {3});  // the intro page turns
    Frames(35);
    Frames(1, {3});  // the tip finishes
    Frames(3);
    // Has to be an ASSERT: with another scene current, Title() would cast to the wrong type.
    ASSERT_EQ(context.GetHubState()->scenes->GetCurrentId(), 0);
    EXPECT_TRUE(Title().IsOpeningDone());
    // Built on the tips' last frame: a frame of the lock has run since.
    const int32_t lock = context.GetHubState()->keys->lockCounter;
    EXPECT_EQ(lock, Survival_TitleScene::kQuietFrames - 1);
    // Holds the key for all but the last frame of the lock. With forty quiet frames, 39 are left
    // here and 38 are run, and the cursor must not have moved.
    Frames(lock - 1, {}, {8});
    EXPECT_EQ(Title().GetCursorIndex(), 0);
    Frames(2, {8});
    EXPECT_EQ(Title().GetCursorIndex(), 1);
}

TEST_F(SurvivalTitle, BackAndTheFourthEntryLeaveAndDecideAndBackShareTheLock)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int32_t>> presses;
    };
    // Back needs one press. The fourth entry needs two: up wraps the cursor from 0 to 3, then
    // decide takes it.
    for (const Case& c : {Case{"back", {{2}}}, Case{"fourth entry", {{7}, {3}}}}) {
        SCOPED_TRACE(c.name);
        // The list of played sounds is shared by both cases, so the first one's se482 would
        // otherwise satisfy the second.
        Sounds::played.clear();
        Visit();
        Frames(71);
        for (const std::vector<int32_t>& press : c.presses)
            Frames(6, press);
        EXPECT_TRUE(Title().IsLeaving());
        EXPECT_TRUE(Heard("se482.wav"));
        // Leaving has its own sound in place of se402, which is heard on going back from the
        // course select.
        EXPECT_FALSE(Heard("se402.wav"));
        EXPECT_EQ(m_context->GetExitCode(), 0);
        // The exit code stays 0 while the title is leaving and has changed once these 47 frames
        // have run.
        Frames(47);
        EXPECT_EQ(m_context->GetExitCode(), SurvivalContext::kQuitToMenu);
        EXPECT_FALSE(m_context->IsReturnedFromRun());
        m_context->Teardown();
    }

    // A decide accepted anywhere in the hub refuses back for the next four frames.
    Visit();
    Frames(71);
    Keys::pressed = {3};
    // Asks the hub's key object directly, as any other screen could, with a lock of 5. Back is
    // then refused on frames 1 to 4 and accepted on the fifth.
    ASSERT_TRUE(m_context->GetHubState()->keys->IsTrigger(3, 5));
    Keys::pressed.clear();
    for (int f = 1; f <= 4; ++f)
        Frames(1, {2});
    EXPECT_FALSE(Title().IsLeaving());
    Frames(1, {2});
    EXPECT_TRUE(Title().IsLeaving());
}

TEST_F(SurvivalTitle, HoldingStopsAtTheEndsAndAFreshPressWraps)
{
    Visit();
    Frames(71);
    Frames(10, {}, {7});
    EXPECT_EQ(Title().GetCursorIndex(), 0) << "holding up on the first entry does not wrap";
    // Cleared so that the se401 checked below can only come from the wrapping press.
    Sounds::played.clear();
    Frames(1, {7});
    EXPECT_EQ(Title().GetCursorIndex(), 3);
    EXPECT_TRUE(Heard("se401.wav"));
    Frames(10, {}, {8});
    EXPECT_EQ(Title().GetCursorIndex(), 3);
    Frames(1, {8});
    EXPECT_EQ(Title().GetCursorIndex(), 0);
}

TEST_F(SurvivalTitle, ABusySaveTakesNoKeys)
{
    Visit();
    Frames(71);
    // Keys pressed during a save are lost, not queued: after the two refused presses a single one
    // moves the cursor to 1 and nothing leaves.
    m_save.busy = true;
    Frames(1, {8});
    Frames(1, {2});
    EXPECT_EQ(Title().GetCursorIndex(), 0);
    EXPECT_FALSE(Title().IsLeaving());
    m_save.busy = false;
    Frames(1, {8});
    EXPECT_EQ(Title().GetCursorIndex(), 1);
}

TEST_F(SurvivalTitle, TheBestDistanceIsTheLargestRecordInFullWidthDigits)
{
    Visit();
    EXPECT_EQ(Title().BestDistanceText(), u"\uFF10") << "no run: a single full-width zero";
    m_context->Teardown();
    // Records lie 92 bytes apart with the distance at byte 68, so the third one's is at 2 * 92 +
    // 68 = 252. The largest value sits in the middle, so taking the first or the last record would
    // fail.
    const int32_t distances[] = {120, 4071, 96};
    for (int i = 0; i < 3; ++i)
        std::memcpy(Bytes() + SurvivalSave::kRunRecordsOffset + 92 * i + 68, &distances[i], 4);
    uint32_t rank = 7;
    std::memcpy(Bytes() + SurvivalSave::kRankOffset, &rank, 4);
    m_context->LoadTables();
    EXPECT_EQ(Title().GetBestDistance(), 4071);
    // Each digit becomes U+FF10 plus its value: 4071 gives FF14, FF10, FF17, FF11.
    EXPECT_EQ(Title().BestDistanceText(), u"\uFF14\uFF10\uFF17\uFF11");
    EXPECT_EQ(Title().GetRank(), 7u);
}

TEST_F(SurvivalTitle, TheMusicRestartsUnlessComingBackFromTheCourseSelect)
{
    Visit();
    EXPECT_EQ(Title().GetMusicStarts(), 1);
    Frames(71);
    Frames(1, {3});
    EXPECT_EQ(m_context->GetHubState()->scenes->GetCurrentId(), 7);
    // Waits out the lock left by the decide, which would refuse an early back.
    Frames(6);
    Frames(1, {2});  // back from the course select
    EXPECT_EQ(m_context->GetHubState()->scenes->GetCurrentId(), 0);
    EXPECT_EQ(m_context->GetHubState()->scenes->GetPreviousId(), 7);
    EXPECT_EQ(Title().GetMusicStarts(), 1);
    EXPECT_TRUE(Heard("se402.wav"));
    Frames(6);
    Frames(1, {8});
    Frames(6, {3});  // the equipment screen
    EXPECT_EQ(m_context->GetHubState()->scenes->GetCurrentId(), 1);
    Frames(1, {2});  // and back from it
    EXPECT_EQ(m_context->GetHubState()->scenes->GetPreviousId(), 1);
    // The count runs on across screens: still 1 after the course select, 2 after the equipment
    // screen.
    EXPECT_EQ(Title().GetMusicStarts(), 2);
}

// ---- The context -----------------------------------------------------------------------

TEST_F(SurvivalTitle, AfterARunTheFlagAndTheResultStayUntilTheNextStart)
{
    SurvivalContext& context = Visit();
    context.Teardown();
    context.SetSortSettings(2, 1);
    SurvivalRunRecord record;
    // A play time of 0 keeps LoadTables() from entering the result, so it can still be read as
    // pending afterwards.
    const int32_t frames = 0;
    std::memcpy(record.bytes + SurvivalRunRecord::kPlayTimeOffset, &frames, 4);
    record.bytes[SurvivalRunRecord::kDistanceOffset] = 9;
    context.SetRunResult(record);
    context.MarkReturnedFromRun();
    context.LoadTables();
    int32_t type = 0, order = 0;
    context.GetSortSettings(&type, &order);
    EXPECT_EQ(type, 2) << "after a run the sort settings are kept";
    EXPECT_EQ(context.GetHubState()->sortWindow->GetSortType(), kSortTotal) << "and the sort window opens with them";
    EXPECT_TRUE(context.IsReturnedFromRun());
    EXPECT_EQ(context.GetPendingResult().GetDistance(), 9) << "a result of play time 0 is not entered";

    // Starting a run ends the after-run state: the flag drops, and with nothing equipped each
    // loadout position holds 65535, the largest 16-bit id.
    context.OnStartRun();
    EXPECT_EQ(context.GetExitCode(), SurvivalContext::kStartRun);
    EXPECT_FALSE(context.IsReturnedFromRun());
    for (uint16_t id : context.GetRunLoadout()->equipmentIds)
        EXPECT_EQ(id, 65535) << "an empty position";
}

TEST_F(SurvivalTitle, ObtainedIdsOpenTheObtainedEquipmentScreen)
{
    SurvivalContext& context = Visit();
    context.Teardown();
    const uint16_t ids[] = {4, 9, 4};
    // Must come before LoadTables(), which picks the first screen and empties this list. The
    // repeated 4 is passed on purpose as part of the three ids.
    context.SetObtainedIds(ids, 3);
    context.MarkReturnedFromRun();
    context.LoadTables();
    EXPECT_TRUE(context.GetObtainedIds().empty()) << "handed over to the screen";
    EXPECT_EQ(context.GetHubState()->scenes->GetCurrentId(), int32_t(kSurvivalResultEquipGet));
}

TEST_F(SurvivalTitle, TheRunStartSetsTheGameStateForOneRunnerOfTheSurvivalType)
{
    GameState* game = GetGameState();
    // Everything the run start should reset first gets a different value, and the pads are
    // reversed, so a field left alone shows up.
    game->eventRules[0].gameTypes[0] = 3;
    game->match.lineUpEvent = 4;
    game->currentEvent = 2;
    for (int32_t i = 0; i < 4; ++i) {
        game->pads[i] = 3 - i;
        GameCharaEntry* c = game->GetPlayerChara(i);
        // A fill pattern that marks untouched words. In 0x5A5A5A00 only the low byte was written.
        for (int32_t& w : c->settings)
            w = 0x5A5A5A5A;
    }
    SurvivalContext& context = Visit();
    context.OnStartRun();
    EXPECT_EQ(GetGameType(), 5);
    EXPECT_EQ(game->eventRules[0].gameTypes[0], 0);
    EXPECT_EQ(game->match.lineUpEvent, 0);
    EXPECT_EQ(game->currentEvent, 0);
    EXPECT_EQ(game->stageNo, 1);
    EXPECT_EQ(game->speedOption, 0);
    EXPECT_EQ(game->GetPlayerCharaId(0), 126);
    // Words 5, 6 (its low byte) and 7 of each record, counted from 1, and the match's slots.
    struct Case {
        int32_t player, fifth, sixth, seventh, notTakingPart;
    };
    // Player 0 is the one runner; the other three only get their seventh word cleared and are
    // marked as not taking part.
    for (const Case& c : {Case{0, 0, 0x5A5A5A00, 1, 0}, Case{1, 0x5A5A5A5A, 0x5A5A5A5A, 0, 1},
                          Case{2, 0x5A5A5A5A, 0x5A5A5A5A, 0, 1}, Case{3, 0x5A5A5A5A, 0x5A5A5A5A, 0, 1}}) {
        const int32_t* w = game->GetPlayerChara(c.player)->settings;
        EXPECT_EQ(w[1], c.fifth) << c.player;
        EXPECT_EQ(w[2], c.sixth) << c.player;
        EXPECT_EQ(w[3], c.seventh) << c.player;
        EXPECT_EQ(w[4], 0x5A5A5A5A) << c.player << ": the eighth word is not the run's";
        EXPECT_EQ(game->matchPlayers[c.player].notTakingPart, c.notTakingPart) << c.player;
        EXPECT_EQ(game->matchPlayers[c.player].localPerson, c.player == 0 ? 1 : 0) << c.player;
        EXPECT_EQ(game->pads[c.player], c.player);
    }
    context.Teardown();
}

// ---- Scene and body --------------------------------------------------------------------

class MainProbe : public SCENE_CSurvival {
public:
    using SCENE_CSurvival::Main;
};

TEST_F(SurvivalTitle, TheExitFrameCoversTheScreenAtOnce)
{
    // The fade table is shared by the whole process, so it is emptied before and after.
    FadeTaskTable::GetInstance()->Clear();
    GAMEDX_CFadeTaskFactory black(0, 0x000000u);
    ASSERT_EQ(FadeTaskTable::GetInstance()->SetFadeTask(&black, 0), 1);
    GAME_CFadeTask* fade = FadeTaskTable::GetInstance()->GetFadeTask(0);
    SurvivalContext& context = Visit();
    SetSurvivalContext(&context);
    {
        // MainProbe makes Main() callable here, one call per frame. The inner block destroys the
        // scene while the context is still set.
        MainProbe scene;
        scene.Main();
        EXPECT_EQ(fade->active, 0) << "no exit code yet";
        context.OnQuitToMenu();
        scene.Main();
        EXPECT_EQ(fade->active, 1);
        EXPECT_EQ(fade->counter, 1);
        EXPECT_EQ(fade->duration, 1) << "covered on the frame the exit code came";
    }
    // The fixture owns the context, so the global pointer must not outlast this test.
    SetSurvivalContext(nullptr);
    FadeTaskTable::GetInstance()->Clear();
}


TEST(SurvivalScene, ArchivesFollowTheLanguageAndExitCodesTheirScenes)
{
    EXPECT_EQ(SCENE_CSurvival::TextPackagePath(0), "localize/scene_text/survival_jpn.pac");
    // Text comes in two archives, Japanese for language 0 and English for these others, while the
    // images follow the language code, as "ger" shows.
    for (int32_t language : {1, 2, 5, 8})
        EXPECT_EQ(SCENE_CSurvival::TextPackagePath(language), "localize/scene_text/survival_eng.pac") << language;
    EXPECT_EQ(SCENE_CSurvival::LanguageImagePath("jpn"), "ETC/survival_simg_lang/survival_simg_jpn.pac");
    EXPECT_EQ(SCENE_CSurvival::LanguageImagePath("ger"), "ETC/survival_simg_lang/survival_simg_ger.pac");
    EXPECT_EQ(SCENE_CSurvival::NextSceneOf(1), kSceneMainGame);
    EXPECT_EQ(SCENE_CSurvival::NextSceneOf(2), kSceneVantoMainMenu);
    // Code 0 means no exit yet and 3 is no exit code, so neither has a scene.
    EXPECT_EQ(SCENE_CSurvival::NextSceneOf(0), -1);
    EXPECT_EQ(SCENE_CSurvival::NextSceneOf(3), -1);
}

TEST(SurvivalScene, TheBodyKnowsCommand293AndNothingAbove)
{
    Survival_CBase& body = GetSurvivalBody();
    GAME_CETCObjParam object;
    body.current = &object;
    int32_t operands[8] = {9999, 0, 40, 0, 1, 1, 40, 0};
    // The command counts as handled even though string 9999 does not exist.
    EXPECT_EQ(body.ExecCommand(293, operands), 1);
    EXPECT_EQ(object.textCount, 0) << "a script string past the table gives no text";
    // 10293 is 293 plus 10000 and must not be taken for 293.
    for (int32_t opcode : {294, 300, 10293})
        EXPECT_EQ(body.ExecCommand(opcode, operands), 0) << opcode;
    // The body is shared and object is local, so the pointer is dropped before object goes away.
    body.current = nullptr;
}

} // namespace
