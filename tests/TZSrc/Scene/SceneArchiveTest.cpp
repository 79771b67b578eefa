// Scenes on the test content set, through the real file reader: two made-up scenes load
// their object archives, run their scripts and hand over; a broken script ends the first
// through the controller's return.
#include "TZSrc/System/StartupTestSupport.h"

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Scene/CSceneController.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneArchives.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/SceneTestSupport.h"
#include "TZSrc/Title/TitleLoopWork.h"

namespace {

using namespace startup_test;

constexpr uint32_t kObjectSlot = 2500;
constexpr int32_t kSceneA = kSceneUITest, kSceneB = kSceneDummyMainMenu;

struct Journal {
    std::vector<std::string> lines;
    uint32_t frameOfExit = 0;
};
Journal g_journal;

// A scene that loads "data/ETC/<name>_obj.pac", creates its root by name and leaves for
// `next` once the root and everything below it are gone.
class ArchiveScene : public SCENE_CBase {
public:
    ArchiveScene(int32_t id, const char* name, const char* root, int32_t nextScene)
        : m_id(id), m_path(std::string("data/ETC/") + name + "_obj.pac"), m_root(root), m_next(nextScene)
    {
    }
    ~ArchiveScene() override
    {
        ReleaseSceneResources();
        FileBufferTable::GetInstance().Free(kObjectSlot);
    }

protected:
    void Load() override
    {
        GetGameState()->sceneId = m_id;
        MarkSceneResourceLevel();
        const int64_t size = GetFileSize(m_path.c_str(), 1);
        if (size <= 0 || !FileBufferTable::GetInstance().Alloc(kObjectSlot, int32_t(size)) ||
            !RequestFileRead(FileBufferTable::GetInstance().GetBuffer(kObjectSlot), m_path.c_str(), 0, uint32_t(size),
                             0, &m_request))
            return;
        m_size = uint32_t(size);
        NextPhase();
    }
    void WaitLoad() override
    {
        QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
        if (!ring.IsDone(m_request))
            return;
        ring.Release(m_request);
        // A broken archive leaves the phase here: the load guard takes the error next frame.
        if (AttachSceneObjects(FileBufferTable::GetInstance().GetBuffer(kObjectSlot), m_size, m_path.c_str()))
            NextPhase();
    }
    void Initialize() override
    {
        GAME_CETCObjParam* root = GAME_CETCManager::GetInstance().CreateObjectByName(m_root.c_str(), 0, 0);
        m_rootId = root ? root->id : 0;
        g_journal.lines.push_back(m_path + " root " + (root ? "made" : "missing"));
        NextPhase();
    }
    void Main() override
    {
        GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
        objects.UpdateObjects(0);
        objects.DrawObjects(0);
        if (m_rootId && !objects.IsObjectAlive(m_rootId) && objects.GetLiveList(0).GetCount() == 0)
            NextPhase();
    }
    void Exit() override
    {
        g_journal.lines.push_back(m_path + " exit");
        g_journal.frameOfExit = GetGameState()->frameCounters[0];
        LeaveTo(m_next);
    }

private:
    int32_t m_id;
    std::string m_path;
    std::string m_root;
    int32_t m_next;
    int32_t m_request = -1;
    uint32_t m_size = 0;
    int32_t m_rootId = 0;
};

class TitleProbe : public QX_TaskNode {
public:
    int32_t Update() override { return 0; }
};

class SceneArchiveTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        SetSceneFramework(nullptr);
        ASSERT_EQ(QXWin_CFileReader_Thread::GetInstance().Start(64), 1);
        GAME_CETCManager::GetInstance().Clear();
        ResetSceneRegistry();
        MessageWindow::Install(0, &window_);
        g_journal = Journal{};
        RegisterScene(kSceneTitleLoop, [] { return static_cast<QX_TaskNode*>(new TitleProbe); });
        struct Factory : QX_TaskNodeFactory {
            QX_TaskList* tasks;
            QX_TaskNode* Create() override { return new CSceneController(tasks); }
        } factory;
        factory.tasks = &Tasks();
        controller_ = static_cast<CSceneController*>(Tasks().AddTask(&factory, QX_TASKPRI_SCENE_CONTROLLER));
    }
    void TearDown() override
    {
        QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
        Tasks().DeleteTask(&scenes);
        GAME_CETCManager::GetInstance().Clear();
        ResetSceneRegistry();
        MessageWindow::Install(0, nullptr);
        // A return leaves the reader paused until the next scene starts; the reader is shared.
        QXWin_CFileReader_Thread::GetInstance().Resume();
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
        GetTitleLoopWork() = TitleLoopWork{};
        StartupTest::TearDown();
    }
    ArchiveScene* SceneTask() { return dynamic_cast<ArchiveScene*>(TaskAt(QX_TASKPRI_SCENE)); }

    scene_test::FakeMessageWindow window_;
    CSceneController* controller_ = nullptr;
};

TEST_F(SceneArchiveTest, SceneALoadsRunsItsObjectsAndStartsSceneBTheNextFrame)
{
    RegisterScene(kSceneA, [] {
        return static_cast<QX_TaskNode*>(new ArchiveScene(kSceneA, "fltest_a", "FlTestRoot", kSceneB));
    });
    RegisterScene(kSceneB, [] {
        return static_cast<QX_TaskNode*>(new ArchiveScene(kSceneB, "fltest_b", "FlTestRootB", kSceneNone));
    });
    GetGameState()->nextScene = kSceneA;
    // Scene A's three objects: the root and the two children it makes by entry.
    int32_t mostAlive = 0;
    ASSERT_TRUE(RunUntil([&] {
        mostAlive = std::max(mostAlive, GAME_CETCManager::GetInstance().GetLiveList(0).GetCount());
        return !g_journal.lines.empty() && g_journal.lines.back() == "data/ETC/fltest_a_obj.pac exit";
    }));
    EXPECT_EQ(mostAlive, 3);
    EXPECT_EQ(GAME_CETCManager::GetInstance().GetCollisionCount(0), 0); // released with the scene
    const uint32_t exitFrame = g_journal.frameOfExit;
    Tasks().Run(); // the frame after A's exit: the controller makes B
    ASSERT_NE(SceneTask(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return g_journal.lines.size() >= 4; }));
    EXPECT_EQ(g_journal.lines, (std::vector<std::string>{"data/ETC/fltest_a_obj.pac root made",
                                                         "data/ETC/fltest_a_obj.pac exit",
                                                         "data/ETC/fltest_b_obj.pac root made",
                                                         "data/ETC/fltest_b_obj.pac exit"}));
    EXPECT_GT(g_journal.frameOfExit, exitFrame);
    Tasks().Run(); // B asked for id 0, which starts nothing
    EXPECT_EQ(controller_->lastSceneId, kSceneNone);
    EXPECT_EQ(SceneTask(), nullptr);
    EXPECT_EQ(window_.shown, std::vector<std::string>{});
}

TEST_F(SceneArchiveTest, ABrokenScriptEndsTheSceneThroughTheReturnToTheTitle)
{
    RegisterScene(kSceneA, [] {
        return static_cast<QX_TaskNode*>(new ArchiveScene(kSceneA, "fltest_broken", "FlTestRoot", kSceneB));
    });
    window_.confirmed = true;
    GetGameState()->nextScene = kSceneA;
    testing::internal::CaptureStderr();
    const bool titled = RunUntil([&] { return dynamic_cast<TitleProbe*>(TaskAt(QX_TASKPRI_SCENE)) != nullptr; });
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(titled) << said << " return state " << controller_->returnState << " reason "
                        << GetGameState()->returnReason << " loading " << GetGameState()->sceneLoading;
    EXPECT_NE(said.find("data/ETC/fltest_broken_obj.pac: Script.bin: the scene script is broken"), std::string::npos)
        << said;
    EXPECT_EQ(window_.shown, std::vector<std::string>{"NTER_FileBreakErr"});
    EXPECT_TRUE(g_journal.lines.empty()); // scene A never got to its objects
    EXPECT_EQ(GetGameState()->returnReason, GameState::kReturnNone);
    EXPECT_EQ(GetTitleLoopWork().startStep, 3);
}

} // namespace
