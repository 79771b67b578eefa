// The scene phase machine: which operation runs in which frame, the loading flag, the
// exit held by a save, the online prompts flag and the file-error guard.
#include "TZSrc/Scene/SceneTestSupport.h"

#include "QXLib/Online/OnlineMatchingStatus.h"
#include "TZSrc/Online/NetworkBattleWork.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Particle/ParticleBankTable.h"
#include "QXLib/Particle/QX_CParticleBaseData.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "content/PackageWriter.h"

namespace {

using namespace scene_test;

// Each test drives one ProbeScene through the fixture's task list, where one Run is one frame, and
// reads the results from the shared game state.
class SceneTaskTest : public SceneFixture {
protected:
    ProbeScene* Add()
    {
        // The factory can live on the stack because it is needed only during AddTask. It makes
        // nothing but ProbeScene, which is what makes the cast below valid.
        struct Factory : QX_TaskNodeFactory {
            QX_TaskNode* Create() override { return new ProbeScene; }
        } factory;
        return static_cast<ProbeScene*>(tasks.AddTask(&factory, QX_TASKPRI_SCENE));
    }
};

TEST_F(SceneTaskTest, PhasesRunInOrderWithTheLoadingFlagUntilInitialisationAndAgainAtExit)
{
    ProbeScene* scene = Add();
    // A recognisable id that must turn up as the next scene once the exit has run.
    scene->next = 8;
    struct Frame {
        int32_t phaseAfter;
        int32_t loading;
        const char* call; // the call this frame added, or null
    };
    // Each row is the state after one frame, so the call it names belongs to the phase before: the
    // fourth frame runs Load and leaves the scene at kPhaseLoadStep1. The loading flag drops in
    // the frame that runs Initialize, not one later.
    const Frame frames[] = {
        {SCENE_CBase::kPhaseSnapshot, 1, nullptr},          // entry
        {SCENE_CBase::kPhasePrepareLoad, 1, nullptr},       // snapshot, one frame
        {SCENE_CBase::kPhaseLoad, 1, nullptr},              // PrepareLoad's default
        {SCENE_CBase::kPhaseLoadStep1, 1, "Load"},
        {SCENE_CBase::kPhaseLoadStep2, 1, "LoadStep1"},
        {SCENE_CBase::kPhaseLoadStep3, 1, nullptr},
        {SCENE_CBase::kPhaseWaitLoad, 1, nullptr},
        {SCENE_CBase::kPhaseInitialize, 1, "WaitLoad"},
        {SCENE_CBase::kPhaseMain, 0, "Initialize"},
        {SCENE_CBase::kPhaseMain, 0, "Main"},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        const size_t before = scene->calls.size();
        tasks.Run();
        EXPECT_EQ(scene->GetPhase(), frames[i].phaseAfter) << "frame " << i;
        EXPECT_EQ(GetGameState()->sceneLoading, frames[i].loading) << "frame " << i;
        if (frames[i].call) {
            // Fatal, because the next line reads the last call and there may be none. Comparing
            // with the count from before the frame also catches a second call made in the same
            // frame.
            ASSERT_EQ(scene->calls.size(), before + 1) << "frame " << i;
            EXPECT_EQ(scene->calls.back(), frames[i].call) << "frame " << i;
        } else {
            EXPECT_EQ(scene->calls.size(), before) << "frame " << i;
        }
    }
    EXPECT_EQ(GetGameState()->frameCounters[0], 10u);
    EXPECT_EQ(GetGameState()->frameCounters[1], 10u);

    int32_t exits = 0;
    // The count is kept outside the scene, which is destroyed in the very frame that runs its
    // exit.
    scene->exits = &exits;
    scene->SetPhase(SCENE_CBase::kPhaseExit);
    tasks.Run();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(GetGameState()->nextScene, 8);
    // Removed at the end of the frame; the destructor clears the loading flag again.
    EXPECT_EQ(tasks.list.GetCount(), 0);
    EXPECT_EQ(GetGameState()->sceneLoading, 0);
}

// The counter goes into the scene's own list, not the fixture's, so it runs only if the main phase
// runs that list. Five frames must give five runs with the phase unchanged.
TEST_F(SceneTaskTest, MainRunsItsOwnTaskListEveryFrameWithoutAdvancing)
{
    ProbeScene* scene = Add();
    struct Counter : QX_TaskNode {
        int32_t* runs;
        int32_t Update() override { return ++*runs; }
    };
    int32_t runs = 0;
    struct Factory : QX_TaskNodeFactory {
        int32_t* runs;
        QX_TaskNode* Create() override
        {
            auto* c = new Counter;
            // Create takes no arguments, so the factory carries the pointer and passes it on here.
            c->runs = runs;
            return c;
        }
    } factory;
    factory.runs = &runs;
    scene->GetTaskList().AddTask(&factory, 1);
    scene->SetPhase(SCENE_CBase::kPhaseMain);
    for (int i = 0; i < 5; ++i)
        tasks.Run();
    EXPECT_EQ(runs, 5);
    EXPECT_EQ(scene->GetPhase(), SCENE_CBase::kPhaseMain);
    EXPECT_TRUE(OnlineMatchingStatus::GetInstance().m_MainPhaseRan);
}

// The two save flags are raised one after the other, never together, so each is shown to hold the
// exit by itself. Two frames are held, and the exit runs in the third, when both are clear.
TEST_F(SceneTaskTest, ExitWaitsForARunningOrPendingSaveAndRunsTheFrameAfter)
{
    ProbeScene* scene = Add();
    int32_t exits = 0;
    scene->exits = &exits;
    scene->SetPhase(SCENE_CBase::kPhaseExit);
    saves.running = true;
    tasks.Run();
    saves.running = false;
    saves.busy = true;
    tasks.Run();
    EXPECT_EQ(exits, 0);
    saves.busy = false;
    tasks.Run();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(tasks.list.GetCount(), 0);
}

TEST_F(SceneTaskTest, ASceneRemovedWhileLoadingLeavesTheLoadingFlagClear)
{
    ProbeScene* scene = Add();
    // Keeps the scene in its load phase. Entry, snapshot and PrepareLoad take three frames, so the
    // fourth is the one that calls Load.
    scene->holdAt = "Load";
    for (int i = 0; i < 4; ++i)
        tasks.Run();
    ASSERT_EQ(GetGameState()->sceneLoading, 1);
    // Removes the scene without its exit phase, so nothing but its destruction is left to clear
    // the flag.
    tasks.DeleteTask(&all);
    EXPECT_EQ(GetGameState()->sceneLoading, 0);
}

TEST_F(SceneTaskTest, EveryScenesFrameSuppressesOnlinePromptsButTheMatchAndOnlineMenus)
{
    for (int32_t id = 0; id <= kSceneLast; ++id) {
        GetGameState()->sceneId = id;
        // Cleared for each id, or the value left by the scene before would hide a scene that does
        // not set it.
        OnlineMatchingStatus::GetInstance().m_IsNoDisp = false;
        ProbeScene* scene = Add();
        scene->holdAt = "Load";
        tasks.Run();
        const bool leftAlone = id == kSceneMainGame || id == kSceneOnlineMatch || id == kSceneTeamSelect;
        EXPECT_EQ(OnlineMatchingStatus::GetInstance().m_IsNoDisp, !leftAlone) << "scene " << id;
        tasks.DeleteTask(&all);
    }
    // The status is a singleton, so the flag is put back for the tests that follow.
    OnlineMatchingStatus::GetInstance().m_IsNoDisp = false;
}

TEST_F(SceneTaskTest, AFileErrorWhileLoadingSkipsTheStepAndAsksForTheTitle)
{
    for (const int32_t phase : {SCENE_CBase::kPhaseLoadStep1, SCENE_CBase::kPhaseWaitLoad}) {
        // Clears the return reason of the round before, so each phase has to ask for the title
        // itself.
        GetGameState()->Init();
        ProbeScene* scene = Add();
        // Jumps straight to the phase under test; the guard must stop the step before it is
        // called, which the empty call list shows, and the phase must not advance.
        scene->SetPhase(phase);
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_BROKEN);
        tasks.Run();
        EXPECT_TRUE(scene->calls.empty()) << "phase " << phase;
        EXPECT_EQ(scene->GetPhase(), phase);
        EXPECT_EQ(GetGameState()->returnReason, GameState::kReturnTitle);
        // Left clear, or the controller would wait for this load for ever.
        EXPECT_EQ(GetGameState()->sceneLoading, 0);
        tasks.DeleteTask(&all);
    }
}

// The counterpart of the test above: while the battle work is refreshing, an error does not stop
// the scene's step and no return is asked for.
TEST_F(SceneTaskTest, TheResidentReloaderKeepsAFileErrorToItself)
{
    NetworkBattleWork& work = NetworkBattleWork::GetInstance();
    work.BeginRefresh(); // busy: comparing
    ProbeScene* scene = Add();
    scene->SetPhase(SCENE_CBase::kPhaseLoadStep1);
    QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_READ);
    tasks.Run();
    EXPECT_EQ(scene->calls, std::vector<std::string>{"LoadStep1"});
    EXPECT_EQ(GetGameState()->returnReason, GameState::kReturnNone);
    work.ResetRefreshForTests();
}

} // namespace

namespace {

// At namespace scope because the reset is installed as a lambda without captures, which can still
// reach a global.
int g_scriptResets = 0;

TEST(ReleaseSceneResources, EndsTheScenesBanksScriptsAndKeptGeometryButNotTheCommonBank)
{
    ParticleBankTable* banks = ParticleBankTable::GetInstance();
    banks->Allocate(ParticleBankTable::kSlotCount);
    // Bank 0 stands for the common bank and must survive; 3 and 9 belong to the scene and must go.
    banks->SetBank(0, new QX_CParticleBaseDataEdit);
    banks->SetBank(3, new QX_CParticleBaseDataEdit);
    banks->SetBank(9, new QX_CParticleBaseDataEdit);

    struct PlainBuffers : QX_CVertexBufferFactory {
        QX_CVertexBuffer* Create(int32_t count) override
        {
            auto* b = new QX_CVertexBuffer;
            b->Init({count, 4, 1});
            return b;
        }
    } factory;
    VertexBufferManager* buffers = VertexBufferManager::GetInstance();
    buffers->Init(2, 16);
    int32_t handle = -1, allocation = -1;
    ASSERT_TRUE(buffers->AddBuffer(&factory, 64, &handle));
    ASSERT_TRUE(buffers->Allocate(handle, 10, &allocation));
    // Marks the allocation as kept, so the zero record counts, mark and position below show that
    // the release drops kept geometry too, not just what was allocated since.
    buffers->KeepAllocations();   // a room model built for the whole scene

    g_scriptResets = 0;
    SetSceneEventScriptReset([] { ++g_scriptResets; });
    ReleaseSceneResources();
    // Taken out before the second release further down, which must leave the count at 1.
    SetSceneEventScriptReset(nullptr);

    EXPECT_NE(banks->GetBank(0), nullptr);
    EXPECT_EQ(banks->GetBank(3), nullptr);
    EXPECT_EQ(banks->GetBank(9), nullptr);
    EXPECT_EQ(g_scriptResets, 1);
    EXPECT_EQ(buffers->GetRecordsUsed(), 0);
    EXPECT_EQ(buffers->GetRecordsKept(), 0);
    EXPECT_EQ(buffers->GetBuffer(handle)->GetMark(), 0);
    EXPECT_EQ(buffers->GetBuffer(handle)->GetPosition(), 0);

    // Without a reset installed nothing is called.
    ReleaseSceneResources();
    EXPECT_EQ(g_scriptResets, 1);

    // Both tables are shared by the whole test program, so they are emptied again.
    buffers->Init(0, 0);
    banks->Clear();
}

// Zero to two files fail by their number. Three files are enough in number, but each holds 64
// bytes of junk, so that round fails by content.
TEST(LoadFontPackage, APackageWithoutThreeUsableFilesBuildsNoFont)
{
    const std::vector<uint8_t> junk(64, 0x5A);
    for (size_t files = 0; files <= 3; ++files) {
        std::vector<content_tools::PackageEntry> entries;
        for (size_t i = 0; i < files; ++i)
            entries.push_back({"f" + std::to_string(i), junk});
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), bytes, nullptr));
        QX_CPackage package;
        ASSERT_TRUE(package.Open(bytes.data(), bytes.size(), "font.pac", nullptr));
        // A mark that no failed load may overwrite: failure is reported by the return value 0 and
        // the caller's handle stays as it was.
        int32_t handle = 12345;
        EXPECT_EQ(LoadFontPackage(&package, 0, &handle), 0) << files << " files";
        EXPECT_EQ(handle, 12345) << files << " files";
    }
    int32_t handle = 7;
    // A null package and one that was never opened are refused in the same way, again without
    // touching the handle.
    EXPECT_EQ(LoadFontPackage(nullptr, 0, &handle), 0);
    QX_CPackage unopened;
    EXPECT_EQ(LoadFontPackage(&unopened, 0, &handle), 0);
    EXPECT_EQ(handle, 7);
}

} // namespace
