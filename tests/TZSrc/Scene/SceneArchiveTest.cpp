// Scenes on the test content set, through the real file reader: two made-up scenes queue
// their archives with the resource load manager, find their textures, layouts and scripts
// registered, run their scripts and hand over; a broken script ends the first through the
// controller's return, and so does a missing archive, which "assert.txt" names and the
// real message window reports until OK is pressed on the headless pad.
#include "TZSrc/System/StartupTestSupport.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/CSceneController.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneArchives.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/SceneTestSupport.h"
#include "TZSrc/Input/GAME_InputStartup.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/Event/GAME_CEventControlTask.h"
#include "TZSrc/Title/TitleSequenceController.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "platform/Input.h"

namespace {

using namespace startup_test;

constexpr uint32_t kObjectSlot = 2500, kImageSlot = 2501;
constexpr int32_t kSceneA = kSceneUITest, kSceneB = kSceneDummyMainMenu;

struct Journal {
    std::vector<std::string> lines;
    uint32_t frameOfExit = 0;
};
Journal g_journal;

// A scene that queues "data/ETC/<objects>_obj.pac" and "data/ETC/<images>_simg.pac",
// notes what they registered, creates its root by name and leaves for `next` once the root
// and everything below it are gone.
class ArchiveScene : public SCENE_CBase {
public:
    ArchiveScene(int32_t id, const char* objects, const char* images, const char* root, int32_t nextScene)
        : m_id(id), m_objects(objects), m_images(images), m_path(std::string("data/ETC/") + objects + "_obj.pac"),
          m_root(root), m_next(nextScene)
    {
    }
    ~ArchiveScene() override
    {
        m_loads.reset();   // a load still queued is taken back before its slots go
        ReleaseSceneResources();
        FileBufferTable::GetInstance().Free(kObjectSlot);
        FileBufferTable::GetInstance().Free(kImageSlot);
    }

protected:
    void Load() override
    {
        GetGameState()->sceneId = m_id;
        MarkSceneResourceLevel();
        // A missing archive leaves the error word set: the next load guard ends the scene.
        Scene::Common::ResourceManagement::AddSceneArchives(*m_loads, m_objects.c_str(), m_images.c_str(),
                                                            kObjectSlot, kImageSlot);
        NextPhase();
    }
    void WaitLoad() override
    {
        m_loads->Update();
        // A broken archive leaves the phase here: the load guard takes the error next frame.
        if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE)
            NextPhase();
    }
    void Initialize() override
    {
        GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
        const auto has = [&](const char* texture) {
            return objects.FindTexture(texture, nullptr, nullptr, nullptr, nullptr) ? "yes" : "no";
        };
        g_journal.lines.push_back(m_path + " images " + has("fltest.hip") + ", dds " + has("fltest_dds.dds") +
                                  ", layouts " + std::to_string(objects.GetCollisionCount(0)));
        GAME_CETCObjParam* root = objects.CreateObjectByName(m_root.c_str(), 0, 0);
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
    std::string m_objects, m_images;
    std::string m_path;
    std::string m_root;
    int32_t m_next;
    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads =
        std::make_unique<Scene::Common::ResourceManagement::ResourceLoadManager>();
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
        TextureListManager::GetInstance()->Init(32);
        SetTextureListFactory(kTextureListStatic, &lists_);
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
        GetTitleSequenceController().ResetState();
        SetTextureListFactory(kTextureListStatic, nullptr);
        TextureListManager::GetInstance()->Clear();
        StartupTest::TearDown();
    }
    ArchiveScene* SceneTask() { return dynamic_cast<ArchiveScene*>(TaskAt(QX_TASKPRI_SCENE)); }

    scene_test::FakeMessageWindow window_;
    CSceneController* controller_ = nullptr;
    image_test::RecordingListFactory lists_{kTextureListStatic};
};

TEST_F(SceneArchiveTest, SceneALoadsRunsItsObjectsAndStartsSceneBTheNextFrame)
{
    RegisterScene(kSceneA, [] {
        return static_cast<QX_TaskNode*>(new ArchiveScene(kSceneA, "fltest_a", "fltest_a", "FlTestRoot", kSceneB));
    });
    RegisterScene(kSceneB, [] {
        return static_cast<QX_TaskNode*>(new ArchiveScene(kSceneB, "fltest_b", "fltest_b", "FlTestRootB", kSceneNone));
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
    ASSERT_TRUE(RunUntil([&] { return g_journal.lines.size() >= 6; }));
    // Scene A's archives carry both optional entries (DDS images; its layout and the two of its
    // drawing showcase), scene B's neither.
    EXPECT_EQ(g_journal.lines,
              (std::vector<std::string>{"data/ETC/fltest_a_obj.pac images yes, dds yes, layouts 3",
                                        "data/ETC/fltest_a_obj.pac root made", "data/ETC/fltest_a_obj.pac exit",
                                        "data/ETC/fltest_b_obj.pac images yes, dds no, layouts 0",
                                        "data/ETC/fltest_b_obj.pac root made", "data/ETC/fltest_b_obj.pac exit"}));
    EXPECT_GT(g_journal.frameOfExit, exitFrame);
    Tasks().Run(); // B asked for id 0, which starts nothing
    EXPECT_EQ(controller_->lastSceneId, kSceneNone);
    EXPECT_EQ(SceneTask(), nullptr);
    EXPECT_EQ(window_.shown, std::vector<std::string>{});
}

TEST_F(SceneArchiveTest, ABrokenScriptEndsTheSceneThroughTheReturnToTheTitle)
{
    RegisterScene(kSceneA, [] {
        return static_cast<QX_TaskNode*>(new ArchiveScene(kSceneA, "fltest_broken", "fltest_b", "FlTestRoot", kSceneB));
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
    EXPECT_EQ(GetTitleSequenceController().GetState(), TitleSequenceController::kStateTitle);
}

TEST_F(SceneArchiveTest, AMissingArchiveIsNamedInTheAssertLogAndEndsTheSceneThroughTheReturn)
{
    for (const char* removed : {"data/ETC/fltest_a_simg.pac", "data/ETC/fltest_a_obj.pac"}) {
        SCOPED_TRACE(removed);
        ASSERT_TRUE(fs::remove(StoredFile(removed)));
        RegisterScene(kSceneA, [] {
            return static_cast<QX_TaskNode*>(new ArchiveScene(kSceneA, "fltest_a", "fltest_a", "FlTestRoot", kSceneB));
        });
        window_.confirmed = true;
        window_.shown.clear();
        GetGameState()->nextScene = kSceneA;
        const bool titled = RunUntil([&] { return dynamic_cast<TitleProbe*>(TaskAt(QX_TASKPRI_SCENE)) != nullptr; });
        ASSERT_TRUE(titled) << AssertLog();
        EXPECT_NE(AssertLog().find(std::string("Invalid File Size. ") + removed), std::string::npos) << AssertLog();
        EXPECT_EQ(window_.shown, std::vector<std::string>{"NTER_FileOpenErr"});
        EXPECT_TRUE(g_journal.lines.empty()) << "the scene never got to its objects";
        EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(kObjectSlot), nullptr);
        EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(kImageSlot), nullptr);
        // The next round starts from the title again with its archive back.
        QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
        Tasks().DeleteTask(&scenes);
        QXWin_CFileReader_Thread::GetInstance().Resume();
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_NONE);
        fs::copy_file(content_ / StoredFile(removed).lexically_relative(dir_.Path() / "content"),
                      StoredFile(removed));
    }
}

// The same missing archive with the real kind-0 window run by the consumer layer's
// per-frame update (the event-control task) and answered on the headless pad.
class SceneArchiveWindowTest : public SceneArchiveTest {
protected:
    void SetUp() override
    {
        SceneArchiveTest::SetUp();
        MessageWindow::Install(0, nullptr);
        plat::input::ResetHeadlessInput();
        ResetUIExclusiveNames();
        ASSERT_EQ(GAME_InputStartup::InitInput(0), 1);
        ASSERT_EQ(GAME_InputStartup::InitSystemKey(Tasks()), 1);
        ASSERT_EQ(GAME_InputStartup::InitBattleKey(Tasks()), 1);
        ASSERT_EQ(GAME_InputStartup::InitInputTask(Tasks()), 1);
        struct Factory : QX_TaskNodeFactory {
            QX_TaskNode* Create() override { return new GAME_CEventControlTask; }
        } events;
        Tasks().AddTask(&events, QX_TASKPRI_EVENT_CONTROL);
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        TextureListManager::GetInstance()->Init(256);
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        std::string error;
        ASSERT_TRUE(images_.Build(&error)) << error;
    }
    void TearDown() override
    {
        struct InputAndEvents : QX_TaskSerchEngine {
            int IsMatch(const QX_TaskNode* task) const override
            {
                const uint32_t p = task->priority;
                return (p >= QX_TASKPRI_INPUT && p < QX_TASKPRI_FILE_CONTROLLER) || p == QX_TASKPRI_EVENT_CONTROL;
            }
        } ours;
        Tasks().DeleteTask(&ours);
        MessageWindow::GetInstance(0)->Close();
        MessageWindow::GetInstance(0)->ResetState();
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        RenderCommandBuffer::GetInstance()->Init(0);
        QX_CInputManager::GetInstance().Release();
        ResetUIExclusiveNames();
        plat::input::ResetHeadlessInput();
        SceneArchiveTest::TearDown();
    }
    // One frame with these buttons held on pad 0.
    void Frame(uint16_t buttons = 0)
    {
        plat::input::PadState pad;
        pad.buttons = buttons;
        plat::input::SetHeadlessPad(0, pad);
        Tasks().Run();
        RenderCommandBuffer::GetInstance()->Reset();
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }

    consdraw::ResidentImages images_;
    texture_test::ListGenerator generator_;
};

TEST_F(SceneArchiveWindowTest, AMissingArchiveWaitsInTheReturnUntilOkIsPressedOnThePad)
{
    ASSERT_TRUE(fs::remove(StoredFile("data/ETC/fltest_a_obj.pac")));
    RegisterScene(kSceneA, [] {
        return static_cast<QX_TaskNode*>(new ArchiveScene(kSceneA, "fltest_a", "fltest_a", "FlTestRoot", kSceneB));
    });
    GetGameState()->nextScene = kSceneA;
    MessageWindow* window = MessageWindow::GetInstance(0);
    ASSERT_TRUE(RunUntil([&] { return window->IsOpen() == MessageWindow::kOpen; })) << AssertLog();
    EXPECT_STREQ(window->GetParam().textId, "NTER_FileOpenErr");
    EXPECT_EQ(window->GetParam().buttonCount, 1);
    EXPECT_EQ(controller_->returnState, CSceneController::kReturnFileError);
    EXPECT_STREQ(GetTopUIExclusiveName(), "MsgWindow");

    // It waits for its answer however long it takes; pressing in the quiet frames does nothing.
    Frame(plat::input::kPadA);
    Frame();
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_EQ(window->IsOpen(), MessageWindow::kOpen);
    EXPECT_EQ(controller_->returnState, CSceneController::kReturnFileError);
    EXPECT_EQ(TaskAt(QX_TASKPRI_SCENE), nullptr) << "no scene while the error shows";

    Frame(plat::input::kPadA);
    EXPECT_EQ(window->IsOpen(), MessageWindow::kClosed);
    Frame();
    const bool titled = RunUntil([&] { return dynamic_cast<TitleProbe*>(TaskAt(QX_TASKPRI_SCENE)) != nullptr; });
    ASSERT_TRUE(titled) << "return state " << controller_->returnState;
    EXPECT_EQ(controller_->returnState, CSceneController::kReturnIdle);
    EXPECT_EQ(GetGameState()->returnReason, GameState::kReturnNone);
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    EXPECT_TRUE(g_journal.lines.empty()) << "the scene never got to its objects";
}

} // namespace
