// The story engine on faked game services: its states, the load list, the image index, the
// colour fade's draw, the input kinds and the skip popups with the play-scene queue.
#include "AdvSrc/AdvLib/adv_engine.h"

#include <gtest/gtest.h>

#include <cstring>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/FakeAdvServices.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "story/StoryScriptCompiler.h"
#include "support/RenderCommands.h"
#include "support/ReportFolder.h"

namespace {

using advlib::CAdvEngine;

// The queue is a single instance that outlives each test, so losses, branch names, the story
// record and the slot value are put back by hand as well. Without this a loss counted in one test
// would change the skip behaviour in another.
void ResetQueue()
{
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    queue.Reset();
    queue.ClearLossCount();
    queue.ClearBranchNames();
    queue.SetStoryRecord({});
    queue.saveSlotValue = 0;
}

// Gives each test a fresh engine on faked services. The queue is reset before the engine is
// created, because a new engine takes its current scene name from the queue. The report folder and
// the services are members, so they exist before SetUp and are still there when TearDown destroys
// the engine.
class AdvEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetQueue();
        advlib::CreateAdvEngine();
        engine = advlib::GetAdvEngine();
    }
    void TearDown() override
    {
        advlib::DestroyAdvEngine();
        ResetQueue();
    }

    // Compiles the source and starts the engine on it at "EntryMain".
    void Start(const std::string& source)
    {
        // A fatal assertion in this helper leaves only the helper; the test that called it goes on
        // with the failure recorded.
        std::vector<std::vector<story_tool::ScriptCommand>> files;
        std::string error;
        ASSERT_TRUE(story_tool::ParseStorySources({{"test.fss", source}}, files, error)) << error;
        // The start record carries just a pointer and a size, so the compiled script is kept in
        // the fixture, where it outlives this call.
        bytes = story_tool::WriteStoryScript(files[0]);
        advlib::AdvStartRecord record;
        record.files.push_back({bytes.data(), bytes.size(), "test.pac:test"});
        record.entryLabel = "EntryMain";
        ASSERT_TRUE(engine->Start(record));
    }
    // Started and running a script that waits for a key.
    void StartRunning()
    {
        Start("scene EntryMain\nwait_key\nend\n");
        // Start leaves the engine waiting for its resources. This reset takes the place of the
        // scene player's, which follows the loading, and moves the state to Running.
        engine->Reset(nullptr);
    }
    // Flattens the load list into type and name pairs in list order, so a test can compare it
    // whole. The sub-name is left out.
    std::vector<std::pair<int32_t, std::string>> Loads() const
    {
        std::vector<std::pair<int32_t, std::string>> out;
        for (int32_t i = 0; i < engine->GetLoadFileCount(); ++i)
            out.emplace_back(engine->GetLoadFile(i)->type, engine->GetLoadFile(i)->name);
        return out;
    }

    test_support::ReportFolder reports;
    advtest::FakeAdvServices services;
    CAdvEngine* engine = nullptr;
    std::vector<uint8_t> bytes;
};

TEST_F(AdvEngineTest, CreateMakesOneEngineAndDestroyClearsIt)
{
    CAdvEngine* first = engine;
    // A second create while an engine exists keeps that engine, so the pointer stays the same.
    advlib::CreateAdvEngine();
    EXPECT_EQ(advlib::GetAdvEngine(), first);
    EXPECT_EQ(first->GetState(), CAdvEngine::kStateIdle);
    EXPECT_EQ(first->GetPendingState(), -1);
    EXPECT_FALSE(first->IsRunning());
    const float offset[3] = {0.0f, 0.0f, -360.0f};
    EXPECT_EQ(std::memcmp(first->GetSuspendBlock().cameraOffset, offset, sizeof offset), 0);
    const int32_t fade[5] = {0, 0, 0, 30, 0};
    EXPECT_EQ(std::memcmp(first->GetSuspendBlock().fadeSlot, fade, sizeof fade), 0);
    advlib::DestroyAdvEngine();
    EXPECT_EQ(advlib::GetAdvEngine(), nullptr);
    // The destroy made the fixture's pointer stale, so a new engine is made and the pointer is
    // taken again.
    advlib::CreateAdvEngine();
    engine = advlib::GetAdvEngine();
}

TEST_F(AdvEngineTest, TheCurrentSceneNameStartsAsTheQueuedSubScene)
{
    // The name is read when the engine is created, and SetUp has already created one. It has to go
    // and be made anew after the queue has its sub-scene name.
    advlib::DestroyAdvEngine();
    CPlaySceneQueue::GetInstance().SetSubSceneName("chosen");
    advlib::CreateAdvEngine();
    engine = advlib::GetAdvEngine();
    EXPECT_STREQ(engine->GetCurrentSceneName(), "chosen");
}

TEST_F(AdvEngineTest, StartPreScansTheEntrySceneAndAsksForItsResources)
{
    // The still is named only in the sub that the entry scene calls, so finding it in the list
    // shows that the scan follows calls. The list keeps the order in which the scan met the names.
    Start("scene EntryMain\nbgm music\ncall pictures\nend\nsub pictures\ncg still\nend\n");
    EXPECT_TRUE(engine->IsRunning());
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateLoadRequested);
    EXPECT_EQ(engine->GetPendingState(), -1);
    const std::vector<std::pair<int32_t, std::string>> expected = {{9, "music"}, {7, "still"}};
    EXPECT_EQ(Loads(), expected);
    EXPECT_STREQ(engine->GetCurrentSceneName(), "EntryMain");
    // Nothing runs until the scene player has loaded and reset.
    engine->Update();
    EXPECT_EQ(engine->GetScript()->GetContext(0).frame.command, 0);

    // A start while the engine runs is refused and must leave the load list alone; an empty record
    // is enough to show it.
    advlib::AdvStartRecord again;
    EXPECT_FALSE(engine->Start(again));
    EXPECT_EQ(Loads(), expected);
    engine->Reset(nullptr);
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateRunning);
    EXPECT_EQ(engine->GetSuspendBlock().bgmVolume, 100);
    const int32_t keep = 1;
    // The state is moved away from Running first; otherwise a reset that wrongly set Running would
    // go unnoticed.
    engine->SetState(CAdvEngine::kStateLoadRequested, -1);
    engine->Reset(&keep);
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateLoadRequested) << "a kept reset leaves the state";
}

TEST_F(AdvEngineTest, ReleaseStopsAndAStartAfterItRunsAgain)
{
    StartRunning();
    engine->RegisterImage(1, 2, "pic");
    engine->Release();
    EXPECT_FALSE(engine->IsRunning());
    EXPECT_EQ(engine->GetScript(), nullptr);
    // The image index can still be asked after Release, and null is accepted for both outputs.
    EXPECT_FALSE(engine->FindImage("pic", nullptr, nullptr));
    // Both calls run without a script. There is nothing to compare here; the test passes this
    // point by not crashing.
    engine->Update();
    engine->Draw();
    StartRunning();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateRunning);
}

TEST_F(AdvEngineTest, TheLoadListKeepsOneEntryPerNameAndType)
{
    // An entry is the same only when both type and name match, and the name is compared with case:
    // "hero" and "Hero" are two entries.
    const struct {
        int32_t type1, type2;
        const char *name1, *name2;
        int32_t count;
    } cases[] = {
        {13, 13, "hero", "hero", 1},
        {13, 14, "hero", "hero", 2},
        {13, 13, "hero", "Hero", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type1) + " " + c.name2);
        // Each row starts from an empty list, so its count does not depend on the row before.
        engine->ClearLoadList();
        engine->AddLoadFile(c.type1, c.name1, "first");
        engine->AddLoadFile(c.type2, c.name2, "second");
        EXPECT_EQ(engine->GetLoadFileCount(), c.count);
        EXPECT_STREQ(engine->GetLoadFile(0)->sub, "first") << "the sub-name is not compared";
    }
    // The last row left two entries, at 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(engine->GetLoadFile(2), nullptr);
    EXPECT_EQ(engine->GetLoadFile(-1), nullptr);
}

TEST_F(AdvEngineTest, The513thEntryIsRefusedWithTheAssertionReport)
{
    advlib::SetAdvGameServices(nullptr);   // the inert services write the report themselves
    // The names run from "c0" to "c512", which makes 513 different entries. The first 512 fill
    // indexes 0 to 511, and "c512" is refused.
    for (int32_t i = 0; i < 513; ++i)
        engine->AddLoadFile(13, ("c" + std::to_string(i)).c_str(), nullptr);
    advlib::SetAdvGameServices(&services);
    EXPECT_EQ(engine->GetLoadFileCount(), 512);
    EXPECT_STREQ(engine->GetLoadFile(511)->name, "c511");
    EXPECT_NE(reports.Log().find("AddLoadFile Over 513"), std::string::npos) << reports.Log();
    engine->AddLoadFile(13, "c0", nullptr);   // already listed: no report
    // The list still holds 512, so this new entry would again be the 513th and gives the same
    // text. It is the only report the fake services see, because the first one went to the inert
    // services.
    engine->AddLoadFile(14, "more", nullptr);
    const std::vector<std::string> expected = {"AddLoadFile Over 513"};
    EXPECT_EQ(services.asserts, expected);
}

TEST_F(AdvEngineTest, TheImageIndexFindsRegisteredNamesAndAlwaysTheCapture)
{
    engine->RegisterImage(3, 4, "face");
    engine->RegisterImage(5, 6, "sky");
    int32_t a = 0, b = 0;
    ASSERT_TRUE(engine->FindImage("sky", &a, &b));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    EXPECT_FALSE(engine->FindImage("cloud", &a, &b));
    EXPECT_EQ(a, 5) << "a miss leaves the values";
    // The capture is found without being registered, and for the same reason it survives Clear
    // below. Unlike a miss, this hit does write both values, even though there is no handle to
    // give.
    ASSERT_TRUE(engine->FindImage("capture", &a, &b));
    EXPECT_EQ(a, -1) << "no renderer: camera 28 has no handle";
    EXPECT_EQ(b, -1);
    EXPECT_EQ(CAdvEngine::GetAdvCameraIndex(3), 28);
    engine->Clear();
    EXPECT_FALSE(engine->FindImage("face", &a, &b));
    EXPECT_TRUE(engine->FindImage("capture", &a, &b));
}

// ---- colour fade -----------------------------------------------------------------------

class AdvEngineFadeTest : public AdvEngineTest {
protected:
    // Draw records into a shared command buffer, so it is given room here, after the base has made
    // the engine, and set back to 0 before the base destroys it.
    void SetUp() override
    {
        AdvEngineTest::SetUp();
        RenderCommandBuffer::GetInstance()->Init(1 << 16);
    }
    void TearDown() override
    {
        RenderCommandBuffer::GetInstance()->Init(0);
        AdvEngineTest::TearDown();
    }
};

TEST_F(AdvEngineFadeTest, TheFadeDrawsOneRectangleAtItsModesPriority)
{
    StartRunning();
    // Drops what was recorded before the loop, so that each row sees the commands of its own Draw
    // alone.
    fltest::TakeCommands();
    // The alpha is 255 * counter / duration, rounded down: 15 of 30 gives 127 and 1 of 3 gives 85.
    // A counter of 0 draws nothing, and modes 3 and -1 draw nothing even at full count. For rows
    // that are not drawn, layer and alpha are mere fillers.
    const struct {
        int32_t mode, duration, counter;
        bool drawn;
        uint32_t layer, alpha;
    } cases[] = {
        {0, 1, 1, true, 108, 255},  {0, 30, 0, false, 0, 0},  {1, 30, 15, true, 118, 127},
        {2, 3, 1, true, 80, 85},    {3, 30, 30, false, 0, 0}, {-1, 30, 30, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.counter) + "/" + std::to_string(c.duration));
        advlib::AdvScreenFade& fade = engine->GetScreenFade();
        fade.mode = c.mode;
        fade.duration = c.duration;
        fade.counter = c.counter;
        fade.colour = 0x123456;
        engine->Draw();
        const std::vector<fltest::RecordedCommand> commands = fltest::TakeCommands();
        if (!c.drawn) {
            EXPECT_TRUE(commands.empty());
            continue;
        }
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].id, 4104u);
        const RC_Rect rect = commands[0].As<RC_Rect>();
        EXPECT_EQ(rect.layer, c.layer);
        // The alpha goes into the top byte above the 24-bit colour: 127 gives 0x7F123456.
        EXPECT_EQ(rect.colour, c.alpha << 24 | 0x123456u);
        EXPECT_EQ(rect.xy[0], -5.0f);
        EXPECT_EQ(rect.xy[1], -5.0f);
        EXPECT_EQ(rect.size[0], 1300.0f);
        EXPECT_EQ(rect.size[1], 800.0f);
        EXPECT_EQ(rect.blend, 1u);
        EXPECT_EQ(rect.flags, 29u);
    }
}

TEST_F(AdvEngineFadeTest, TheObjectListStepsTheFadeEachFrame)
{
    StartRunning();
    advlib::AdvScreenFade& fade = engine->GetScreenFade();
    fade.direction = 1;
    fade.duration = 2;
    // Direction 1 counts up by one each frame. The repeated 2 shows that the counter stops at the
    // duration.
    for (int32_t expected : {1, 2, 2}) {
        engine->Update();
        EXPECT_EQ(fade.counter, expected);
    }
    fade.direction = 0;
    // Direction 0 counts down again, and the repeated 0 shows that it does not go below zero.
    for (int32_t expected : {1, 0, 0}) {
        engine->Update();
        EXPECT_EQ(fade.counter, expected);
    }
}

// ---- input kinds -----------------------------------------------------------------------

TEST_F(AdvEngineTest, EveryInputKindReadsItsKeyUnderItsCondition)
{
    StartRunning();
    enum Key { kT, kR, kP, kMenu, kPlayer };
    // Each row presses a single button and expects its kind to answer, then takes away one part of
    // the condition at a time. Several kinds share a button and differ in the condition: kinds 2
    // and 8 both read trigger 2, but kind 8 needs the backlog.
    const struct {
        int32_t kind;
        Key key;
        int32_t button;        // a key number, or the controller's bits
        int32_t need;          // 0 none, 1 enabled, 2 enabled and no backlog, 3 backlog
    } cases[] = {
        {0, kT, 1, 2},  {1, kT, 1, 2},   {22, kT, 1, 0},  {2, kT, 2, 0},   {4, kMenu, 2, 1},  {5, kT, 11, 1},
        {6, kT, 14, 2}, {7, kT, 18, 1},  {8, kT, 2, 3},   {10, kT, 5, 0},  {32, kT, 5, 0},    {11, kR, 7, 0},
        {12, kR, 8, 0}, {13, kR, 10, 0}, {14, kR, 9, 0},  {17, kR, 15, 0}, {18, kR, 16, 0},   {19, kT, 5, 0},
        {26, kR, 21, 0}, {27, kR, 22, 0}, {30, kT, 3, 0}, {31, kR, 2, 0},  {33, kP, 16, 0},
    };
    advlib::CAdvText& text = *engine->GetText();
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        services.triggers.clear();
        services.repeats.clear();
        services.presses.clear();
        services.menuControllerBits = 0;
        // Rows that need the backlog run with input disabled, so they also show that an open
        // backlog is enough on its own.
        text.inputEnabled = c.need != 3;
        text.backlogOpen = c.need == 3;
        // Asked before any button is set, so a button left over from the row before would show
        // here.
        EXPECT_FALSE(engine->IsInputKind(c.kind)) << "no key";
        switch (c.key) {
        case kT: services.triggers.insert(c.button); break;
        case kR: services.repeats.insert(c.button); break;
        case kP: services.presses.insert(c.button); break;
        // The menu controller reports a mask of bits, so the 2 in this row is a bit value and not
        // a key number.
        case kMenu: services.menuControllerBits = uint32_t(c.button); break;
        case kPlayer: break;
        }
        EXPECT_TRUE(engine->IsInputKind(c.kind));
        if (c.need == 1 || c.need == 2) {
            text.inputEnabled = false;
            EXPECT_FALSE(engine->IsInputKind(c.kind)) << "input disabled";
            // Each flag is put back before the next check, so that only one part of the condition
            // is missing at a time.
            text.inputEnabled = true;
        }
        if (c.need == 2) {
            text.backlogOpen = true;
            EXPECT_FALSE(engine->IsInputKind(c.kind)) << "backlog open";
            text.backlogOpen = false;
        }
        if (c.need == 3) {
            text.backlogOpen = false;
            EXPECT_FALSE(engine->IsInputKind(c.kind)) << "backlog closed";
            text.backlogOpen = true;
        }
        // The open option menu blocks every kind in the table, those without a condition included,
        // and the query for any kind as well.
        services.optionMenuOpen = true;
        EXPECT_FALSE(engine->IsInputKind(c.kind)) << "options open";
        EXPECT_FALSE(engine->IsAnyInputKind());
        services.optionMenuOpen = false;
        // The query for any kind leaves out kinds 11 to 14: with just repeat 7 down, kind 11
        // answers true and this query false.
        EXPECT_EQ(engine->IsAnyInputKind(), c.kind < 11 || c.kind > 14);
    }
}

TEST_F(AdvEngineTest, SkipModeReadsTheMainPlayersControllerForKind19)
{
    StartRunning();
    services.skipMode = 1;
    services.triggers.insert(5);
    EXPECT_FALSE(engine->IsInputKind(19)) << "the menu pad's button 5 no longer skips";
    services.playerControllerBits = 4;
    EXPECT_TRUE(engine->IsInputKind(19));
    // Bit value 2 is not enough where 4 was, so a particular bit is read and not just any press on
    // that controller.
    services.playerControllerBits = 2;
    EXPECT_FALSE(engine->IsInputKind(19));
    // These are the kinds from 0 to 33 that the table above leaves out, plus 34 and -1 outside
    // that range. They answer false even with every trigger button of that table pressed.
    for (int32_t kind : {3, 9, 15, 16, 20, 21, 23, 24, 25, 28, 29, 34, -1}) {
        services.triggers = {1, 2, 3, 5, 11, 14, 18};
        EXPECT_FALSE(engine->IsInputKind(kind)) << kind;
    }
}

// ---- skip popups -----------------------------------------------------------------------

TEST_F(AdvEngineTest, EachPopupOpensWithItsTextsWindowNameAndCursor)
{
    StartRunning();
    // Set before any popup opens; the selection further down must already have this pad when its
    // first item is added.
    services.popupPad = 3;
    engine->OpenSkipConfirm();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipConfirm);
    EXPECT_EQ(services.question.message, "Story_Skip_Confirmation");
    EXPECT_TRUE(services.question.lines.empty());
    EXPECT_EQ(services.question.okId, "GB_Yes");
    EXPECT_EQ(services.question.ngId, "GB_No");
    EXPECT_EQ(services.question.exclusiveName, "AdvSkipWindow");
    EXPECT_EQ(services.question.cursor, 1);
    EXPECT_EQ(services.names, std::vector<std::string>{"AdvSkipWindow"});

    // The popup before was left unanswered, so its window name is removed by hand; the next check
    // then sees only the new one.
    services.names.clear();
    engine->OpenSkipToWinConfirm(0);
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipToWinConfirm);
    EXPECT_EQ(services.question.message, "Story_Skip_WinConfirm");
    EXPECT_EQ(services.question.lines, std::vector<std::string>{"Story_Skip_NoReward"});
    EXPECT_EQ(services.question.exclusiveName, "AdvSkipToWinScriptWindow");
    EXPECT_EQ(services.question.cursor, 0);

    services.names.clear();
    engine->OpenSkipSelect();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipSelect);
    EXPECT_EQ(engine->GetPendingState(), -1);
    const advtest::PopupLog& menu = services.selection;
    EXPECT_EQ(menu.title, "Story_Skip_Menu");
    const std::vector<std::pair<std::string, std::string>> items = {{"Story_Skip_Talk", "Story_Skip_TalkText"},
                                                                    {"Story_Skip_Win", "Story_Skip_WinText"},
                                                                    {"Story_Skip_Chapter", "Story_Skip_ChapterText"}};
    EXPECT_EQ(menu.items, items);
    EXPECT_EQ(menu.cancelItem, (std::pair<std::string, std::string>{"GB_Close", "Story_Skip_BackScenario"}));
    EXPECT_EQ(menu.padAtFirstItem, 3) << "the pad is set before the items";
    EXPECT_EQ(menu.exclusiveName, "AdvSkipSelectWindow");
    EXPECT_EQ(services.names, std::vector<std::string>{"AdvSkipSelectWindow"});

    // The chapter confirmation is reached from the selection only.
    services.selectionAnswer = CAdvEngine::kSkipChapter;
    // One Update takes the answer and opens the confirmation. Only the new window's name is left
    // afterwards, so the selection gave its own back.
    engine->Update();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipChapterConfirm);
    EXPECT_TRUE(services.names == std::vector<std::string>{"AdvSkipToStoryMenuWindow"});
    EXPECT_EQ(services.question.message, "Story_Skip_ChapterConfirm");
    EXPECT_EQ(services.question.lines, std::vector<std::string>{"Story_Skip_NoReward"});
    EXPECT_EQ(services.question.cursor, 1);
}

TEST_F(AdvEngineTest, ClosingTheSkipSelectionResumesTheScriptInTheSameFrame)
{
    // The jump leaves the context on scene B's first command until the state is Running.
    Start("scene EntryMain\njump B\nend\nscene B\nwait_key\nend\n");
    engine->Reset(nullptr);
    engine->Update();
    // The jump asks for a load again, so the menu opens while the script is held, not while it
    // runs.
    ASSERT_EQ(engine->GetState(), CAdvEngine::kStateLoadRequested);
    const int32_t sceneB = engine->GetScript()->GetContext(0).frame.command;
    // The selection stays open through the first Update and gives its answer in the second.
    services.openFrames = 2;
    services.selectionAnswer = CAdvEngine::kSkipClose;
    // The button that answers is still held: the window waits for its release.
    services.presses = {4};
    engine->OpenSkipSelect();
    engine->Update();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipSelect);
    EXPECT_EQ(engine->GetScript()->GetContext(0).frame.command, sceneB) << "held while the menu is up";
    engine->Update();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateRunning);
    EXPECT_EQ(engine->GetPendingState(), -1);
    // The same Update that closed the menu also ran the script past the first command of scene B.
    // Without that the player would see one idle frame.
    EXPECT_GT(engine->GetScript()->GetContext(0).frame.command, sceneB) << "ran on in the closing frame";
    EXPECT_TRUE(engine->GetText()->keyReleaseWait);
    // Closing the menu also gave its exclusive window name back.
    EXPECT_TRUE(services.names.empty());
}

TEST_F(AdvEngineTest, ADeclinedSkipConfirmationGoesBackWhereItWasOpened)
{
    StartRunning();
    // An answer of 0 declines the question. Opened straight from the script, the confirmation then
    // returns to the script.
    services.questionAnswer = 0;
    // The button that answers is still held: the window waits for its release.
    services.presses = {4};
    engine->OpenSkipConfirm();
    engine->Update();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateRunning);
    EXPECT_TRUE(engine->GetText()->keyReleaseWait);

    // Now the same confirmation is reached through the selection, so declining it must lead back
    // there. The engine has to remember where the question came from.
    services.selectionAnswer = CAdvEngine::kSkipTalk;
    engine->OpenSkipSelect();
    engine->Update();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipConfirm);
    EXPECT_EQ(services.question.message, "Story_Skip_Confirmation");
    EXPECT_EQ(services.selection.opens, 1);
    engine->Update();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipSelect) << "back to the selection";
    // The count of 2 shows that the selection window was really opened again, not just that the
    // state was set back.
    EXPECT_EQ(services.selection.opens, 2);
    // Declined from the selection once: a later plain confirmation goes back to the script.
    engine->OpenSkipConfirm();
    engine->Update();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateRunning);
}

TEST_F(AdvEngineTest, DecliningSkipToWinEndsTheSceneOnlyAfterThreeLosses)
{
    // With three losses, declining ends the scene; with one or none it leads to the skip
    // selection.
    for (int losses : {3, 1, 0}) {
        SCOPED_TRACE(losses);
        // Losses add up in the shared queue. Without this reset the second round would start with
        // the three losses of the first.
        ResetQueue();
        StartRunning();
        for (int i = 0; i < losses; ++i)
            CPlaySceneQueue::GetInstance().CountLoss();
        services.questionAnswer = 0;
        engine->OpenSkipToWinConfirm(1);
        engine->Update();
        EXPECT_EQ(engine->GetState(), losses == 3 ? CAdvEngine::kStateEnded : CAdvEngine::kStateSkipSelect);
        EXPECT_EQ(CPlaySceneQueue::GetInstance().lossPending, 0) << "the loss question is taken";
        // A running engine refuses another start, so it is released before the next round starts
        // the script again.
        engine->Release();
    }
}

TEST_F(AdvEngineTest, BothSkipCompletionsWriteTheChapterRecordAndFadeOut)
{
    // Skipping to the win queues the win scene, a chapter skip does not. Chapter index 6 adds the
    // staff roll after it in both cases, so index 6 with a win gives "won" and then "roll", and
    // index 0 with a chapter skip gives nothing.
    const struct {
        int32_t item;
        int32_t chapterIndex;
        std::vector<std::string> pended;
    } cases[] = {
        {CAdvEngine::kSkipWin, 2, {"won"}},
        {CAdvEngine::kSkipWin, 6, {"won", "roll"}},
        {CAdvEngine::kSkipChapter, 6, {"roll"}},
        {CAdvEngine::kSkipChapter, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " chapter " + std::to_string(c.chapterIndex));
        ResetQueue();
        CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
        StoryResultRecord record;
        record.chapterIndex = c.chapterIndex;
        record.chapterId = "chapter";
        queue.SetStoryRecord(record);
        queue.SetWinSceneName("won");
        queue.SetStaffrollName("roll");
        // One loss is counted so that the zero expected later shows a real reset.
        queue.CountLoss();
        // Both flags start at 1 because only then can a skip that clears them be told from one
        // that leaves them alone.
        services.guideMenuShown = services.chapterSkipEnabled = 1;
        services.calls.clear();
        // Holds the engine in the fade-out, so the record and the queue can be checked before the
        // scene ends.
        services.fadeFinished = false;
        StartRunning();
        services.selectionAnswer = c.item;
        services.questionAnswer = 1;
        engine->OpenSkipSelect();
        // The first Update takes the chosen item and opens its confirmation; the second takes the
        // yes and starts the fade.
        engine->Update();
        engine->Update();
        EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipFadeOut);
        // The pending state is the one the engine enters once the fade has finished.
        EXPECT_EQ(engine->GetPendingState(), CAdvEngine::kStateSkipDone);
        const std::vector<std::string> fades = {"FadeOut 30", "FadeBgmVolume 0 30", "FadeOtherSoundVolumes 0 30"};
        EXPECT_EQ(services.calls, fades);
        // The skip sets the three result flags and keeps the rest of the record, as the unchanged
        // chapter id shows.
        const StoryResultRecord written = queue.GetStoryRecord();
        EXPECT_EQ(written.cleared, 1);
        EXPECT_EQ(written.returned, 1);
        EXPECT_EQ(written.skipped, 1);
        EXPECT_EQ(written.chapterId, "chapter");
        EXPECT_EQ(queue.lossCount, 0);
        EXPECT_EQ(queue.transition, CPlaySceneQueue::kTransitionNextScene);
        EXPECT_EQ(queue.nextSceneId, 29);
        std::vector<std::string> pended;
        // Each pop moves the next queued name into subSceneName and answers false when none is
        // left, so the loop collects the names in playing order.
        while (queue.PopPendingScene())
            pended.push_back(queue.subSceneName);
        EXPECT_EQ(pended, c.pended);
        // Holds the value expected in both flags: a skip to the win clears them to 0, a chapter
        // skip leaves them at 1.
        const int32_t cleared = c.item == CAdvEngine::kSkipWin ? 0 : 1;
        EXPECT_EQ(services.guideMenuShown, cleared);
        EXPECT_EQ(services.chapterSkipEnabled, cleared);
        EXPECT_TRUE(services.names.empty());

        // The screen fade ends the scene: SkipDone, then Ended one frame later.
        engine->Update();
        EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipFadeOut);
        services.fadeFinished = true;
        engine->Update();
        EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipDone);
        engine->Update();
        EXPECT_EQ(engine->GetState(), CAdvEngine::kStateEnded);
        EXPECT_EQ(engine->GetPendingState(), -1);
        engine->Release();
    }
}

TEST_F(AdvEngineTest, DecliningTheChapterSkipReturnsToTheSelection)
{
    StartRunning();
    services.selectionAnswer = CAdvEngine::kSkipChapter;
    services.questionAnswer = 0;
    engine->OpenSkipSelect();
    // The first Update opens the chapter confirmation and the second takes the refusal.
    engine->Update();
    engine->Update();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateSkipSelect);
    // The record is written on a yes only; after the refusal its skipped flag is still 0.
    EXPECT_EQ(CPlaySceneQueue::GetInstance().GetStoryRecord().skipped, 0);
}

TEST_F(AdvEngineTest, BackToMenuAndResumeSetTheState)
{
    StartRunning();
    engine->RequestBackToMenu();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateBackToMenuRequested);
    engine->Resume();
    EXPECT_EQ(engine->GetState(), CAdvEngine::kStateRunning);
}

}  // namespace
