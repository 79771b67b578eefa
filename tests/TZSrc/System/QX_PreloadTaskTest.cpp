// The preload task on the test content set: archives into their slots, the remaining
// start-up steps, the save sequence, the notices and the hand-over.
#include "TZSrc/System/StartupTestSupport.h"

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/System/QX_PreloadTask.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace startup_test;

// The title scene as the title subsystem would register it for id 3.
class TitleProbe final : public QX_TaskNode {
public:
    int32_t Update() override { return 0; }
};

// Adds the title scene's registration to the shared start-up fixture. The scene registry and the
// environment are shared by the process, so both are put back before the base fixture is torn
// down.
class PreloadTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // The cast gives the lambda the base pointer as its return type instead of TitleProbe's
        // own.
        RegisterScene(kSceneTitleLoop, [] { return static_cast<QX_TaskNode*>(new TitleProbe); });
    }
    void TearDown() override
    {
        ResetSceneRegistry();
        unsetenv("FERROLUNE_SCENE");
        StartupTest::TearDown();
    }
    // The task leaves the list at the hand-over, so the returned pointer must not be kept past it;
    // the tests ask Preload() again each time.
    QX_PreloadTask* AddPreload()
    {
        QX_PreloadTaskFactory factory;
        return static_cast<QX_PreloadTask*>(Tasks().AddTask(&factory, QX_TASKPRI_SCENE));
    }
    // The preload task while it is in the list, else null.
    QX_PreloadTask* Preload() { return dynamic_cast<QX_PreloadTask*>(TaskAt(QX_TASKPRI_SCENE)); }
};

TEST_F(PreloadTest, ArchivePathsNameTheEffectRecordsParticleFiles)
{
    // The argument is a row of the archive table, not a file buffer slot. Row 10 has no archive
    // and gives an empty path.
    EXPECT_EQ(QX_PreloadTask::ArchivePath(0), "data/ETC/static_obj.pac");
    EXPECT_EQ(QX_PreloadTask::ArchivePath(7), "data/particle/particle_dat_e0.pac");
    EXPECT_EQ(QX_PreloadTask::ArchivePath(9), "data/particle/particle_img_e0.pac");
    EXPECT_EQ(QX_PreloadTask::ArchivePath(10), "");
}

TEST_F(PreloadTest, AWholeStartUpLoadsEverySlotRunsTheStepsAndHandsOverAfterTheNotice)
{
    // With decide off, the notice stays up, which lets the test look at the state just before the
    // hand-over.
    Popups().decide = false;
    // The loaded record lets the start time be stamped.
    legacy_.onStep1 = [] { SetRecordWord(*GetSystemData(), 616, 0); };
    // The fade of kind 1 starts once, over one frame, after the steps.
    static std::vector<int32_t> fades;
    // The vector is static so that the hook's lambda can reach it without a capture. It therefore
    // outlives the test and is cleared in case the test is repeated.
    fades.clear();
    GAME_GetStartupHooks().fadeOutSub = [](int32_t frames) { fades.push_back(frames); };
    AddPreload();
    // Preload() is tested first in each condition because it is null whenever the task is not in
    // the list.
    ASSERT_TRUE(RunUntil([&] { return Preload() && Preload()->GetStep() == QX_PreloadTask::kStepHandOver; }));
    EXPECT_EQ(fades, std::vector<int32_t>{1});

    // Every archive is a whole package in its slot, read before the steps ran.
    for (int32_t row = 0; row < QX_PreloadTask::kArchiveCount; ++row) {
        // Rows and slots are numbered differently, so the buffer is found through the row's slot
        // entry.
        const uint32_t slot = QX_PreloadTask::kArchives[row].slot;
        const FileBufferTable& files = FileBufferTable::GetInstance();
        EXPECT_TRUE(QX_CPackage::Check(files.GetBuffer(slot), size_t(files.GetSize(slot)), nullptr)) << slot;
    }
    const std::vector<std::string> expected = {"InitSound", "InitParticle", "InitFade", "InitSystemFont",
                                               "InitGameSystem"};
    // Comparing whole lists checks the order too, and that no step ran twice.
    EXPECT_EQ(manager_.steps, expected);
    // The game tables were read: the test set's characters are in the table.
    EXPECT_EQ(GetCharaDataTable()->FindCharaByCode("amber"), 0);
    EXPECT_EQ((std::vector<std::string>{"buffers", "resident", "save1", "save58", "windowSound"}), legacy_.calls);
    EXPECT_NE(GetSystemData()->profile.changeTime, 0);
    EXPECT_EQ(GetGameState()->menuPad, 0);

    // While the start-up notice is up nothing is handed over: it waits for decide.
    const Scene::Common::UI::NoticePopupController& notice = Preload()->GetNoticePopup();
    ASSERT_NE(notice.GetWindow(), nullptr);
    EXPECT_EQ(notice.GetKind(), Scene::Common::UI::NoticePopupController::kKindSaveAttention);
    ASSERT_NE(notice.GetWindow()->GetTextItem(0), nullptr);
    EXPECT_STREQ(notice.GetWindow()->GetTextItem(0)->Text().GetTextID(), "TS_Save_Pop_6");
    // Reaching the limit of 60 is the expected result here: no scene controller may appear while
    // the notice is undecided. The start word is 0 for the same reason, and becomes 1 only with
    // the hand-over below.
    EXPECT_FALSE(RunUntil([&] { return TaskAt(QX_TASKPRI_SCENE_CONTROLLER) != nullptr; }, 60));
    EXPECT_EQ(GetNetworkFlowStartup().GetStartWord(), 0);

    Popups().decide = true;
    ASSERT_TRUE(RunUntil([&] { return TaskAt(QX_TASKPRI_SCENE_CONTROLLER) != nullptr; }, 40));
    EXPECT_EQ(scenes_.current, TaskAt(QX_TASKPRI_SCENE_CONTROLLER));
    EXPECT_EQ(GetNetworkFlowStartup().GetStartWord(), 1);
    EXPECT_EQ(scenes_.mode, 1);
    EXPECT_EQ(scenes_.sixthWord, 0);
    // The preload task left the list in the frame of the hand-over; the title scene made
    // through id 3's entry took its priority.
    EXPECT_NE(dynamic_cast<TitleProbe*>(TaskAt(QX_TASKPRI_SCENE)), nullptr);
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
    // A single layout means that no installation notice came before the save notice.
    EXPECT_EQ(Popups().layouts, std::vector<std::string>{"SaveAttentionPopup"});
    EXPECT_EQ(AssertLog(), "");
}

TEST_F(PreloadTest, TheSceneSwitchMakesTheHandOverRequestThatSceneInsteadOfTheTitle)
{
    // The variable is set before the task is added, so it is in place whenever the task reads it.
    setenv("FERROLUNE_SCENE", "27", 1);
    AddPreload();
    ASSERT_TRUE(RunUntil([&] { return TaskAt(QX_TASKPRI_SCENE_CONTROLLER) != nullptr; }, 400));
    // The requested number is still waiting in nextScene and no title scene was made. In the
    // ordinary start-up the title scene exists and nextScene is back at kNoScene.
    EXPECT_EQ(GetGameState()->nextScene, 27);
    EXPECT_EQ(dynamic_cast<TitleProbe*>(TaskAt(QX_TASKPRI_SCENE)), nullptr);
}

TEST(RequestedStartScene, TakesOnlyAWholeNumberBelowTheNoSceneWord)
{
    // The result is -1 for each refused value. 65535 is the word for no scene, so 65534 is the
    // highest number taken; "3x" is refused as a whole and not read as 3.
    const struct {
        const char* value;
        int32_t scene;
    } cases[] = {{nullptr, -1}, {"", -1}, {"3", 3}, {"0", 0}, {"65534", 65534}, {"65535", -1},
                 {"-2", -1},    {"3x", -1}, {"title", -1}};
    for (const auto& c : cases) {
        if (c.value)
            setenv("FERROLUNE_SCENE", c.value, 1);
        else
            unsetenv("FERROLUNE_SCENE");
        EXPECT_EQ(GAME_RequestedStartScene(), c.scene) << (c.value ? c.value : "(unset)");
    }
    unsetenv("FERROLUNE_SCENE");
}

// The story switch names a script package and scene for the play scene; both become file
// names, so only plain names are taken.
TEST(RequestedStory, TakesAPackageAndSceneOfPlainNamesAndLeavesForTheMainMenu)
{
    // A name of 31 characters is the longest taken; the last case adds one more, making 32, and is
    // refused.
    const std::string longest(31, 'a');
    const struct {
        // The optional keeps an unset variable apart from one set to an empty string; both are
        // refused.
        std::optional<std::string> value;
        bool applied;
    } cases[] = {{"storytest:sceneFlow", true},
                 {"story_2:scene_B", true},
                 {longest + ":" + longest, true},
                 {std::nullopt, false},
                 {"", false},
                 {"storytest", false},
                 {"storytest:", false},
                 {":sceneFlow", false},
                 {"../adv:sceneFlow", false},
                 {"storytest:scene/Flow", false},
                 {"story test:sceneFlow", false},
                 {longest + "a:sceneFlow", false}};
    for (const auto& c : cases) {
        const std::string shown = c.value.value_or("(unset)");
        CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
        // The queue is a singleton, so without this reset a refused case would find the names of
        // an accepted one before it.
        queue.Reset();
        if (c.value)
            setenv("FERROLUNE_STORY", c.value->c_str(), 1);
        else
            unsetenv("FERROLUNE_STORY");
        EXPECT_EQ(GAME_ApplyRequestedStory(), c.applied) << shown;
        if (c.applied) {
            const std::string& value = *c.value;
            // For "storytest:sceneFlow" the colon is at index 9, so the package is characters 0 to
            // 8 and the scene starts at 10.
            EXPECT_EQ(queue.sceneName, value.substr(0, value.find(':'))) << shown;
            EXPECT_EQ(queue.subSceneName, value.substr(value.find(':') + 1)) << shown;
            EXPECT_EQ(queue.transition, CPlaySceneQueue::kTransitionNextScene) << shown;
            EXPECT_EQ(queue.nextSceneId, kSceneVantoMainMenu) << shown;
        } else {
            // A refused value must leave the queue as Reset made it, with neither name filled in.
            EXPECT_STREQ(queue.sceneName, "") << shown;
            EXPECT_EQ(queue.nextSceneId, CPlaySceneQueue::kNoNextScene) << shown;
        }
    }
    unsetenv("FERROLUNE_STORY");
    CPlaySceneQueue::GetInstance().Reset();
}

TEST_F(PreloadTest, ARunningSaveSequenceHoldsTheStartUpBack)
{
    legacy_.saveFrames = 6;
    AddPreload();
    ASSERT_TRUE(RunUntil([&] { return Preload() && Preload()->GetStep() == QX_PreloadTask::kStepSaveSequence; }));
    // Five more turns are one fewer than the six frames set above, so the step must not have moved
    // on yet.
    for (int i = 0; i < 5; ++i) {
        Tasks().Run();
        EXPECT_EQ(Preload()->GetStep(), QX_PreloadTask::kStepSaveSequence);
    }
    ASSERT_TRUE(RunUntil([&] { return TaskAt(QX_TASKPRI_SCENE_CONTROLLER) != nullptr; }, 60));
}

TEST_F(PreloadTest, TheStartTimeIsKeptWhenTheRecordSaysSo)
{
    // The save sequence loads a record whose option word 616 is 1 and an old start time.
    legacy_.onStep1 = [] {
        SetRecordWord(*GetSystemData(), 616, 1);
        GetSystemData()->profile.changeTime = 12345;
    };
    AddPreload();
    ASSERT_TRUE(RunUntil([&] { return TaskAt(QX_TASKPRI_SCENE_CONTROLLER) != nullptr; }));
    EXPECT_EQ(GetSystemData()->profile.changeTime, 12345);
}

TEST_F(PreloadTest, ABrokenInstallationIsNoticedFirst)
{
    struct Broken final : CInstallManager {
        int32_t Query0() override { return 0; }
        int32_t Query1() override { return 0; }
        int32_t Query2(int32_t) override { return 0; }
        int32_t Query3() override { return 0; }
        int32_t Query4() override { return 0; }
        // This is the only query that answers 1, so the extra notice can come from nothing else.
        int32_t IsInstallBroken() override { return 1; }
        int32_t Query6() override { return 0; }
        int32_t Query7() override { return 0; }
        int32_t Query8() override { return 0; }
    } broken;
    CInstallManager::SetInstance(&broken);
    AddPreload();
    ASSERT_TRUE(RunUntil([&] { return TaskAt(QX_TASKPRI_SCENE_CONTROLLER) != nullptr; }));
    // The list is in the order of showing: the installation notice first, then the usual save
    // notice.
    EXPECT_EQ(Popups().layouts, (std::vector<std::string>{"NoticePopup", "SaveAttentionPopup"}));
}

TEST_F(PreloadTest, AMissingArchiveIsReportedWithItsSlotBeforeAnyStepRuns)
{
    std::filesystem::remove(StoredFile("data/sound/BGM/bgm002.pac"));
    AddPreload();
    ASSERT_TRUE(RunUntil([&] { return Preload() && Preload()->GetStep() == QX_PreloadTask::kStepStopped; }));
    EXPECT_TRUE(manager_.steps.empty());
    EXPECT_TRUE(QX_HadFatalReport());
    const std::string log = AssertLog();
    // The message gives the path and the slot together, and says "is missing"; a file that is
    // present but damaged is reported as "is broken".
    EXPECT_NE(log.find("\"data/sound/BGM/bgm002.pac\" (file buffer slot 7) is missing"), std::string::npos) << log;
    // Nothing further happens, however long the loop runs.
    for (int i = 0; i < 5; ++i)
        Tasks().Run();
    EXPECT_TRUE(manager_.steps.empty());
    EXPECT_EQ(TaskAt(QX_TASKPRI_SCENE_CONTROLLER), nullptr);
}

TEST_F(PreloadTest, ABrokenArchiveIsReportedBeforeItsBufferIsUsed)
{
    // A stored file shorter than its package says: read whole, refused by the check.
    const auto path = StoredFile("data/Sound/shared_setting.pac");
    std::filesystem::resize_file(path, 40);
    AddPreload();
    ASSERT_TRUE(RunUntil([&] { return Preload() && Preload()->GetStep() == QX_PreloadTask::kStepStopped; }));
    EXPECT_TRUE(manager_.steps.empty());
    const std::string log = AssertLog();
    EXPECT_NE(log.find("\"data/Sound/shared_setting.pac\" (file buffer slot 3) is broken"), std::string::npos)
        << log;
    // The ring is free again for whatever reports the failure.
    for (int32_t id = 0; id < QX_CFileRequestManager::GetInstance().GetSlotCount(); ++id)
        EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetRequest(id)->state, QX_FILEREQ_FREE);
}

TEST_F(PreloadTest, BrokenGameTablesStopTheStartUp)
{
    // The file still exists but holds only its first 10 bytes, so the failure comes from reading
    // the tables. Only the fixed start of the message is compared, which leaves the detail after
    // it free to change.
    std::filesystem::resize_file(StoredFile("data/ETC/game_tables.json"), 10);
    AddPreload();
    ASSERT_TRUE(RunUntil([&] { return Preload() && Preload()->GetStep() == QX_PreloadTask::kStepStopped; }));
    EXPECT_NE(AssertLog().find("\"data/ETC/game_tables.json\" is broken: game tables: "), std::string::npos)
        << AssertLog();
}

TEST_F(PreloadTest, TheFirstFailingStepIsReportedByItsNameAndTheRestDoNotRun)
{
    for (const char* failing : {"InitSound", "InitParticle", "InitFade", "InitSystemFont", "InitGameSystem"}) {
        SCOPED_TRACE(failing);
        // All five rounds share one fixture, so the log and the step list are emptied; otherwise a
        // name left from an earlier round could satisfy the checks.
        QX_ResetReportLogForTests();
        manager_.steps.clear();
        manager_.failing = failing;
        AddPreload();
        ASSERT_TRUE(RunUntil([&] { return Preload() && Preload()->GetStep() == QX_PreloadTask::kStepStopped; }));
        // The failing step is recorded as well, so finding it last in the list proves that no
        // later step was started.
        EXPECT_EQ(manager_.steps.back(), failing);
        EXPECT_NE(AssertLog().find(failing), std::string::npos);
        EXPECT_TRUE(legacy_.calls.empty() || legacy_.calls.back() != "save1");
        const QX_TaskSerchEngine_PriorityEqual scene(QX_TASKPRI_SCENE);
        // A stopped preload task stays in the list. Left there, it could be the one found by
        // priority in the next round, already at kStepStopped, and end the wait at once.
        Tasks().DeleteTask(&scene);
        legacy_.calls.clear();
    }
}

// The first four values go into the save record; the others are what the renderer's settings must
// then hold.
struct DisplayCase {
    int32_t mode, resolution, vsync, antiAlias;
    uint32_t windowMode, sizeIndex;
    float width, height;
    uint32_t expectVsync;
};

TEST(SavedDisplaySettings, TheRecordsValuesBecomeTheRenderersSettings)
{
    // The window mode is the record's mode plus one. The size index runs the other way, 3 minus
    // the resolution: resolution 0 gives 3 (1920x1080) and 2 gives 1 (1280x720). A vertical sync
    // word of 2 gives 0, not 2.
    const DisplayCase cases[] = {
        {0, 0, 0, 0, 1, 3, 1920, 1080, 0},
        {1, 1, 1, 1, 2, 2, 1600, 900, 1},
        {2, 2, 0, 1, 3, 1, 1280, 720, 0},
        {1, 0, 2, 0, 2, 3, 1920, 1080, 0},
    };
    // The record is static because it is far too large to put on the stack lightly, and static
    // storage also starts out zeroed. It keeps its values between cases, so each case sets all
    // four words.
    static SystemData record;
    for (const DisplayCase& c : cases) {
        SetRecordWord(record, SaveOption::kDisplayMode, c.mode);
        SetRecordWord(record, SaveOption::kResolution, c.resolution);
        SetRecordWord(record, SaveOption::kVerticalSync, c.vsync);
        SetRecordWord(record, SaveOption::kAntiAlias, c.antiAlias);
        const DisplaySettings s = GAME_BuildDisplaySettings(record);
        EXPECT_EQ(s.windowMode, c.windowMode);
        EXPECT_EQ(s.sizeIndex, c.sizeIndex);
        EXPECT_EQ(s.customWidth, c.width);
        EXPECT_EQ(s.customHeight, c.height);
        EXPECT_EQ(s.vsync, c.expectVsync);
        // The record has one anti-alias word, and it feeds both the windowed and the full-screen
        // setting.
        EXPECT_EQ(s.windowedAntiAlias, uint32_t(c.antiAlias));
        EXPECT_EQ(s.fullScreenAntiAlias, uint32_t(c.antiAlias));
        EXPECT_EQ(s.refresh, 60u);
        EXPECT_EQ(s.adapter, 0u);
    }
}

TEST(SavedDisplaySettings, OutOfRangeDisplayValuesFallBackToTheirDefaults)
{
    static SystemData record;
    const SaveOptionLimits mode = GetDefaultMaxMin(SaveOption::kDisplayMode);
    const SaveOptionLimits resolution = GetDefaultMaxMin(SaveOption::kResolution);
    // One value is just above its maximum and the other just below its minimum, so both ends are
    // tried. The result must be the option's default, not the nearest limit.
    SetRecordWord(record, SaveOption::kDisplayMode, mode.max + 1);
    SetRecordWord(record, SaveOption::kResolution, resolution.min - 1);
    GAME_ClampDisplayOptions(record);
    EXPECT_EQ(GetRecordWord(record, SaveOption::kDisplayMode), mode.def);
    EXPECT_EQ(GetRecordWord(record, SaveOption::kResolution), resolution.def);
    // Values in range stay.
    SetRecordWord(record, SaveOption::kDisplayMode, mode.max);
    GAME_ClampDisplayOptions(record);
    // The maximum itself counts as in range, so the limit is inclusive.
    EXPECT_EQ(GetRecordWord(record, SaveOption::kDisplayMode), mode.max);
}

} // namespace
