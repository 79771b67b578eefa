// The system managers' steps that do not need a window: hooks of other subsystems, the
// shared game-system step, the credit manager, the class generator and the controllers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Image/QX_CPalette_HIP.h"
#include "QXLib/Image/QX_CTexture_CmpHIP.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "QXLib/Sound/QX_CSoundEngine.h"
#include "QXLib/System/QX_CApplication.h"
#include "QXLib/System/QX_Entry.h"
#include "TZSrc/Credit/GAMECons_DummyCreditManager.h"
#include "TZSrc/Credit/GAMECons_DummyCreditTask.h"
#include "TZSrc/Save/GAME_CSaveTask.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/GAME_CNetworkTask.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Scene/SceneFramework.h"
#include "TZSrc/System/GAMESTEAM_CClassGenerator.h"
#include "TZSrc/System/GAME_StartupHooks.h"
#include "TZSrc/System/QXDX_SystemManager.h"
#include "TZSrc/System/QX_CSystemControllers.h"
#include "zel/ServiceRegistry.h"
#include "zel/ZelTestSupport.h"

namespace {

// Holds the task list the managers under test work on. Create and Destroy report success and Run
// returns at once, so no window or main loop is involved.
class TaskListApplication final : public QX_CApplication {
public:
    int Create(const QX_ApplicationParam&) override { return 1; }
    int Run() override { return 0; }
    int Destroy() override { return 1; }
};

// The desktop manager on an application that only holds a task list.
class TestManager final : public QXDX_SystemManager {
public:
    // TestManager declares no destructor, so letting go of the application allocated here is left
    // to the base class. The tests rely on the task list and its tasks going away with the
    // manager.
    TestManager() { m_application = new TaskListApplication; }
};

// Finds the task that sits at one priority, or null when there is none. The search condition lives
// on the stack, which is enough because it is needed only during the SearchTask call.
QX_TaskNode* TaskAt(QX_TaskList& tasks, uint32_t priority)
{
    const QX_TaskSerchEngine_PriorityEqual at(priority);
    return tasks.SearchTask(&at);
}

class HookSteps : public ::testing::Test {
protected:
    // The hooks and the required flag are shared by the whole process, so each test must leave
    // them empty and off. Otherwise a hook set in one test would answer in the next.
    void TearDown() override
    {
        GAME_GetStartupHooks() = GAME_StartupHooks();
        GAME_SetStartupHooksRequired(false);
    }
};

TEST_F(HookSteps, AStepWhoseHookIsUnsetIsSkippedUnlessHooksAreRequired)
{
    TestManager manager;
    EXPECT_EQ(manager.InitParticle(), 1);
    EXPECT_EQ(manager.InitFade(), 1);
    EXPECT_EQ(manager.InitSystemFont(), 1);

    // The flag is raised on the same manager that has just answered 1, which shows it is read at
    // each step and not when the manager is built.
    GAME_SetStartupHooksRequired(true);
    EXPECT_EQ(manager.InitParticle(), 0);
    EXPECT_EQ(manager.InitFade(), 0);
    EXPECT_EQ(manager.InitSystemFont(), 0);
}

TEST_F(HookSteps, ASetHookRunsOnTheManagersTaskListAndItsAnswerIsTheSteps)
{
    GAME_SetStartupHooksRequired(true);
    // Static variables can be used by lambdas without a capture list. They also keep their values
    // if the test is repeated in one process, which is why answer is set to 0 again before the
    // first call.
    static int32_t answer = 0;
    static QX_TaskList* seen = nullptr;
    GAME_GetStartupHooks().initFade = [](QX_TaskList& tasks) {
        seen = &tasks;
        return answer;
    };
    // The hook answers 7 but the step is expected to answer 1 below, so InitParticle does not hand
    // back the hook's number as it stands. InitFade and InitSystemFont are checked only with 0 and
    // 1.
    GAME_GetStartupHooks().initParticle = [](QX_TaskList&) { return int32_t(7); };
    GAME_GetStartupHooks().initSystemFont = [] { return answer; };
    TestManager manager;
    answer = 0;
    EXPECT_EQ(manager.InitFade(), 0);
    EXPECT_EQ(manager.InitSystemFont(), 0);
    answer = 1;
    EXPECT_EQ(manager.InitFade(), 1);
    EXPECT_EQ(manager.InitSystemFont(), 1);
    EXPECT_EQ(seen, manager.GetTaskList());
    EXPECT_EQ(manager.InitParticle(), 1);
}

TEST_F(HookSteps, MissingHooksAreNamed)
{
    // No hook is set at this point, so the text must contain all eight names. It is searched by
    // substring, so neither the order nor the separators matter.
    const std::string all = GAME_MissingStartupHooks();
    for (const char* name : {"initParticle", "initFade", "initSystemFont", "registerGameShaders", "markFontLevel",
                             "setImeWindow", "shutDownIme", "fadeOutSub"})
        EXPECT_NE(all.find(name), std::string::npos) << name;
    GAME_GetStartupHooks().initFade = [](QX_TaskList&) { return int32_t(1); };
    EXPECT_EQ(GAME_MissingStartupHooks().find("initFade"), std::string::npos);
}

// Writes down what the game-system step asks of the scene framework, in call order. An object is
// logged as name and priority, for example "NowLoadingMain:2".
struct SceneLog final : ISceneFramework {
    QX_TaskNode* CreateSceneController() override { return nullptr; }
    void SetCurrentSceneController(QX_TaskNode*) override {}
    bool CreateStaticObject(const char* name, int32_t priority) override
    {
        calls.push_back(std::string(name) + ":" + std::to_string(priority));
        // AutoSaveMain is reported as not created on purpose. The step must still answer 1 and go
        // on to NetAccessMain, so one failed resident object does not stop start-up.
        return std::string(name) != "AutoSaveMain";
    }
    void ClearCurrentSceneState() override { calls.push_back("clear"); }
    void SetTitleSequenceState(uint8_t, int32_t) override {}
    QX_TaskNode* CreateEventControlTask() override
    {
        struct Event : QX_TaskNode {
            int32_t Update() override { return 0; }
        };
        calls.push_back("event task");
        return new Event;
    }
    void UpdateObjects(int32_t) override {}
    void DrawObjects(int32_t) override {}
    std::vector<std::string> calls;
};

TEST(GameSystemStep, AddsTheSaveAndEventTasksAndCreatesTheResidentObjects)
{
    SceneLog scenes;
    // The framework is installed as a pointer to a local, so it must be in place before
    // InitGameSystem and taken out again before scenes goes out of scope.
    SetSceneFramework(&scenes);
    static int marks;
    marks = 0; // the test may run again in the same process
    GAME_GetStartupHooks().markFontLevel = [] { ++marks; };
    {
        // The inner scope destroys the manager and its tasks while the scene framework is still
        // installed.
        TestManager manager;
        ASSERT_EQ(manager.InitGameSystem(), 1);
        // The cast checks the type of the task as well as its presence: it gives null both for an
        // empty priority and for a task of another class.
        EXPECT_NE(dynamic_cast<GAME_CSaveTask*>(TaskAt(*manager.GetTaskList(), QX_TASKPRI_SAVE)), nullptr);
        EXPECT_NE(TaskAt(*manager.GetTaskList(), QX_TASKPRI_EVENT_CONTROL), nullptr);
        // The whole sequence is compared, so order counts: the event task comes first, and the
        // scene state is cleared after the first three objects but before the eternal one.
        const std::vector<std::string> expected = {"event task",     "NowLoadingMain:2",
                                                   "AutoSaveMain:11", "NetAccessMain:12",
                                                   "clear",          "StaticEternalObjectMain:3"};
        EXPECT_EQ(scenes.calls, expected);
        EXPECT_EQ(marks, 1);

        // The scene controller's return sequence runs the two halves again.
        scenes.calls.clear();
        // The full step logged six calls, while these two halves together log five. Only the count
        // is checked here, not the order.
        manager.CreateSystemObjects();
        manager.CreateEternalObject();
        EXPECT_EQ(scenes.calls.size(), 5u);
    }
    SetSceneFramework(nullptr);
    GAME_GetStartupHooks() = GAME_StartupHooks();
}

TEST(GameSystemStep, FailsWithoutAnApplication)
{
    // Every step that must be overridden answers 1, but nothing sets an application. The 0 from
    // InitGameSystem therefore comes from the base class finding none, while its InitNetwork, not
    // overridden here either, still answers 1.
    struct Bare final : QX_SystemManager {
        int32_t InitApplication() override { return 1; }
        int32_t InitCredit() override { return 1; }
        int32_t InitRenderer(int32_t) override { return 1; }
        int32_t InitFileReader() override { return 1; }
        int32_t InitInput() override { return 1; }
        int32_t InitSystemKey() override { return 1; }
        int32_t InitBattleKey() override { return 1; }
        int32_t InitInputTask() override { return 1; }
        int32_t InitSound() override { return 1; }
        int32_t InitParticle() override { return 1; }
        int32_t InitFade() override { return 1; }
        int32_t InitSystemFont() override { return 1; }
    } bare;
    EXPECT_EQ(bare.InitGameSystem(), 0);
    EXPECT_EQ(bare.InitNetwork(), 1);
}

TEST(SystemManagerShutdown, DebugMenusAndScenesGoBeforeTheApplication)
{
    // Static because a member function of a local class may not use the enclosing function's
    // automatic variables.
    static std::vector<uint32_t> deleted;
    deleted.clear(); // the test may run again in the same process
    struct Marked : QX_TaskNode {
        // The factory never sets a priority, so the value recorded here is the one the node
        // received when it was added to the list.
        ~Marked() override { deleted.push_back(priority); }
        int32_t Update() override { return 0; }
    };
    struct Factory : QX_TaskNodeFactory {
        QX_TaskNode* Create() override { return new Marked; }
    } factory;
    {
        TestManager manager;
        QX_TaskList& tasks = *manager.GetTaskList();
        // The tasks are added as input, scene, debug menu, render controller, and are expected to
        // be deleted as debug menu, scene, input, render controller. The differing order shows
        // that deletion does not simply follow insertion.
        tasks.AddTask(&factory, QX_TASKPRI_INPUT);
        tasks.AddTask(&factory, QX_TASKPRI_SCENE);
        tasks.AddTask(&factory, QX_TASKPRI_DEBUG_MENU);
        tasks.AddTask(&factory, QX_TASKPRI_RENDER_CONTROLLER);
    }
    const std::vector<uint32_t> expected = {QX_TASKPRI_DEBUG_MENU, QX_TASKPRI_SCENE, QX_TASKPRI_INPUT,
                                            QX_TASKPRI_RENDER_CONTROLLER};
    EXPECT_EQ(deleted, expected);
}

TEST(CreditManager, AddsTheCreditTaskToTheMainManagersList)
{
    GAMECons_DummyCreditManager credit;
    EXPECT_EQ(credit.InitCredit(), 0); // no main manager yet
    TestManager manager;
    // The credit manager reaches the task list through this global pointer, which is why the call
    // before it answers 0. It is cleared again before the local manager ends; the added task stays
    // on the list.
    SetSystemManager(&manager);
    ASSERT_EQ(credit.InitCredit(), 1);
    SetSystemManager(nullptr);
    EXPECT_EQ(TaskAt(*manager.GetTaskList(), QX_TASKPRI_CREDIT), credit.GetCreditTask());
    EXPECT_NE(dynamic_cast<GAMECons_DummyCreditTask*>(credit.GetCreditTask()), nullptr);
}

TEST(ClassGenerator, HandsOutTheBackEndsFactoriesByKind)
{
    GAMESTEAM_CClassGenerator generator;
    // Kinds 0 and 1 share one static list factory, as the pointer comparison below shows, while 2
    // and 3 have factories of their own. Numbers outside the known kinds, such as 5 and -1, give
    // null.
    EXPECT_NE(dynamic_cast<QXDX_CStaticTextureListFactory*>(generator.GetTextureListFactory(0)), nullptr);
    EXPECT_EQ(generator.GetTextureListFactory(0), generator.GetTextureListFactory(1));
    EXPECT_NE(dynamic_cast<QXDX_CDynamicTextureListFactory*>(generator.GetTextureListFactory(2)), nullptr);
    EXPECT_NE(dynamic_cast<QXDX_CJointDynamicTextureListFactory*>(generator.GetTextureListFactory(3)), nullptr);
    EXPECT_EQ(generator.GetTextureListFactory(4), nullptr); // the movie kind, not installed
    EXPECT_EQ(generator.GetTextureListFactory(5), nullptr);
    EXPECT_EQ(generator.GetTextureListFactory(-1), nullptr);

    EXPECT_NE(dynamic_cast<QX_CTextureFactory_HIP*>(generator.GetTextureFactory(0)), nullptr);
    // Kind 1 is a palette factory although it is asked for through GetTextureFactory, so a caller
    // cannot assume that each kind makes a texture.
    EXPECT_NE(dynamic_cast<QX_CPaletteFactory_HIP*>(generator.GetTextureFactory(1)), nullptr);
    EXPECT_NE(dynamic_cast<QX_CTextureFactory_DDS*>(generator.GetTextureFactory(2)), nullptr);
    EXPECT_NE(dynamic_cast<QX_CTextureFactory_CmpHIP*>(generator.GetTextureFactory(3)), nullptr);
    EXPECT_EQ(generator.GetTextureFactory(4), nullptr);

    // These compare addresses: the generator must hand out the shared instances, not objects of
    // its own.
    EXPECT_EQ(generator.GetRenderer(), QXDX_CRenderer::GetInstance());
    EXPECT_EQ(generator.GetNetworker(), QXSTEAM_CNetworker::GetInstance());
    EXPECT_EQ(generator.GetNetworkServer(), &GAMESTEAM_CNetworkServer::GetInstance());
}

TEST(ClassGenerator, InstalledFactoriesAnswerOnlyForTheirKindOrFlag)
{
    GAMESTEAM_GeneratedFactories& installed = GAMESTEAM_GetGeneratedFactories();
    QXDX_CStaticTextureListFactory movie;
    installed.movieTextureList = &movie;
    // One object stands in for three unrelated factory types. This works only because the pointers
    // are compared and never called through; a virtual call on a reinterpreted pointer would be
    // undefined behaviour.
    installed.modelMua = reinterpret_cast<QX_CModelFactory*>(&movie);
    installed.event = reinterpret_cast<TZ_CEventFactory*>(&movie);
    GAMESTEAM_CClassGenerator generator;
    EXPECT_EQ(generator.GetTextureListFactory(4), &movie);
    // The installed model factory answers for kind 1 only, not for its neighbours 0 and 2, and the
    // event factory for 0 but not 1. The event instance factory was not installed, so it stays
    // null.
    EXPECT_NE(generator.GetModelFactory(1), nullptr);
    EXPECT_EQ(generator.GetModelFactory(0), nullptr);
    EXPECT_EQ(generator.GetModelFactory(2), nullptr);
    EXPECT_NE(generator.GetEventFactory(0), nullptr);
    EXPECT_EQ(generator.GetEventFactory(1), nullptr);
    EXPECT_EQ(generator.GetEventInstanceFactory(0), nullptr);
    // The reference names process-wide state that now points at a local, so it is emptied before
    // movie is destroyed.
    installed = GAMESTEAM_GeneratedFactories();
}

TEST(Controllers, TheSoundControllerDrivesTheEngineEveryFrame)
{
    // Counts the DoWork calls. The engine and the banks are declared before the task list, so they
    // outlive the controller task that was given their addresses.
    struct CountingEngine final : QX_CSoundEngine {
        int Initialize(const void*, int32_t) override { return 1; }
        void DoWork() override { ++work; }
        void ShutDown() override {}
        void SetCategoryVolume(const char*, float) override {}
        int work = 0;
    } engine;
    QX_CSoundBankManager banks;
    QX_CSoundCtrlFactory factory(&engine, &banks);
    QX_TaskList tasks;
    tasks.AddTask(&factory, QX_TASKPRI_SOUND_CONTROLLER);
    // Each Run is one frame, so two runs must give exactly two DoWork calls.
    tasks.Run();
    tasks.Run();
    EXPECT_EQ(engine.work, 2);
}

TEST(Controllers, NetworkControllersWithoutANetworkerDoNothing)
{
    QX_CNetworkReceiverFactory receiver(nullptr);
    QX_CNetworkSenderFactory sender(nullptr);
    QX_TaskList tasks;
    // AddTask returns the node the factory made, so the static_cast relies on each factory making
    // its own controller class.
    auto* r = static_cast<QX_CNetworkReceiver*>(tasks.AddTask(&receiver, QX_TASKPRI_NETWORK_RECEIVER));
    auto* s = static_cast<QX_CNetworkSender*>(tasks.AddTask(&sender, QX_TASKPRI_NETWORK_SENDER));
    EXPECT_EQ(r->GetNetworker(), nullptr);
    EXPECT_EQ(s->GetNetworker(), nullptr);
    EXPECT_EQ(tasks.Run(), 2);
}

} // namespace

namespace {

class NetworkStep : public ::testing::Test {
protected:
    // The lobby request and the peer service are process-wide. Installing null removes the fake
    // peer service a test may have put in, so the next test does not receive its messages.
    void TearDown() override
    {
        g_QX_JoinLobbyAtStart = 0;
        g_QX_ConnectLobbyId = 0;
        zel::GetServices().Install(zel::ServiceRegistry::kP2P, nullptr);
    }
};

TEST_F(NetworkStep, AddsTheNetworkTasksAroundTheNetworkerAndItsMessageBuffer)
{
    TestManager manager;
    ASSERT_EQ(manager.InitNetwork(), 1);
    QX_TaskList& tasks = *manager.GetTaskList();
    // Both tasks are looked up by priority and type, then asserted, because the lines below use
    // the pointers.
    auto* sender = dynamic_cast<QX_CNetworkSender*>(TaskAt(tasks, QX_TASKPRI_NETWORK_SENDER));
    auto* receiver = dynamic_cast<QX_CNetworkReceiver*>(TaskAt(tasks, QX_TASKPRI_NETWORK_RECEIVER));
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(sender->GetNetworker(), QXSTEAM_CNetworker::GetInstance());
    EXPECT_EQ(receiver->GetNetworker(), QXSTEAM_CNetworker::GetInstance());
    EXPECT_NE(TaskAt(tasks, QX_TASKPRI_NETWORK), nullptr);
    EXPECT_EQ(GetNetworker(), QXSTEAM_CNetworker::GetInstance());

    // A message to oneself goes out through the networker and comes back into the buffer.
    NetMessageBuffer& buffer = NetMessageBuffer::GetInstance();
    // The first two bytes are the length and the next two the message number, low byte first: 8 in
    // all, number 0x1234, then four bytes of content.
    const uint8_t message[8] = {8, 0, 0x34, 0x12, 'p', 'i', 'n', 'g'};
    ASSERT_EQ(buffer.PushSend(message, NetMessageHeader::ForUser(QXSTEAM_CNetworker::kLoopback)), 1);
    tasks.Run();
    uint8_t got[64] = {};
    NetMessageHeader from;
    // The answer counts 16 bytes more than the message, here 8 + 16 = 24, so the receiving array
    // must have room for both. The message itself starts at the first byte.
    ASSERT_EQ(buffer.PopReceive(got, sizeof got, from), uint32_t(sizeof message + 16));
    EXPECT_EQ(std::memcmp(got, message, sizeof message), 0);
    EXPECT_EQ(from.UserId(), QXSTEAM_CNetworker::kLoopback);
}

TEST_F(NetworkStep, InstallsTheBattleControllerThatTheNetworkTaskRunsInTheOnlineFlows)
{
    {
        TestManager manager;
        ASSERT_EQ(manager.InitNetwork(), 1);
        // Fetched after InitNetwork because GetInstance answers a different controller once the
        // manager is gone. This reference must not be used beyond the inner scope.
        GAME_CNetworkCtrl& controller = GAME_CNetworkCtrl::GetInstance();
        ASSERT_NE(controller.Members(), nullptr) << "the controller has its session record";
        EXPECT_FALSE(controller.Members()->IsExistSession());
        EXPECT_EQ(GetNetSession(), nullptr) << "no session: nobody is online";
        EXPECT_EQ(controller.Session()->receiveLog.Count(), 64);
        // The counter is compared with this starting value rather than with zero, so the test does
        // not depend on frames counted earlier.
        const uint32_t frames = controller.GetFrameCounter();
        // The flow is shared state, so it is reset to have the first run happen outside the online
        // flows. After the change to kFlowConnect, two runs must add exactly two frames.
        NetworkFlow::ResetForTests();
        manager.GetTaskList()->Run();
        EXPECT_EQ(controller.GetFrameCounter(), frames) << "no online flow: the controller rests";
        NetworkFlow::ChangeFlow(NetworkFlow::kFlowConnect);
        manager.GetTaskList()->Run();
        manager.GetTaskList()->Run();
        EXPECT_EQ(controller.GetFrameCounter(), frames + 2);
        NetworkFlow::ResetForTests();
        // While the controller holds a session, the screens see its record.
        controller.Members()->state = NetMemberBlock::kInSession;
        EXPECT_EQ(GetNetSession(), controller.Session());
        controller.Members()->Reset();
    }
    EXPECT_EQ(GAME_CNetworkCtrl::GetInstance().Members(), nullptr) << "the inert controller is back";
}

TEST_F(NetworkStep, PeerMessagesOfTheWrongLengthAreDroppedAndCountedOnTheWayIn)
{
    TestManager manager;
    ASSERT_EQ(manager.InitNetwork(), 1);
    auto p2p = std::make_unique<zel_test::FakeP2P>();
    // The reference is taken before the pointer is moved into the registry, which owns the fake
    // from then on. It stays valid until TearDown installs null in its place.
    zel_test::FakeP2P& peers = *p2p;
    zel::GetServices().Install(zel::ServiceRegistry::kP2P, std::move(p2p));
    NetMessageBuffer& buffer = NetMessageBuffer::GetInstance();
    // The buffer is a single shared instance. Old arrivals are cleared so they cannot be popped as
    // results, and the drop counter is compared by difference because earlier tests may have
    // raised it.
    buffer.ClearReceive();
    const uint32_t droppedBefore = buffer.GetDroppedArrivalCount();

    const uint64_t peer = 0x1100001000003E9ull;
    const std::vector<uint8_t> wellFormed = {8, 0, 0x34, 0x12, 'p', 'i', 'n', 'g'};
    std::vector<uint8_t> overLong = wellFormed;
    overLong.insert(overLong.end(), {'!', '!'}); // declares 8, 10 arrive
    const std::vector<uint8_t> overShort(wellFormed.begin(), wellFormed.begin() + 6); // declares 8, 6 arrive
    std::vector<uint8_t> shortRoomText(16, 0); // exactly as declared, but a room text is 80 bytes
    shortRoomText[0] = 16;
    shortRoomText[2] = uint8_t(kMsgRoomText);
    // The good message stands second, between bad ones, so a drop must neither stop the reading
    // nor damage what follows. Of the four, three are dropped and one arrives.
    peers.incoming = {{peer, overLong}, {peer, wellFormed}, {peer, overShort}, {peer, shortRoomText}};
    // The receiver task runs the networker, which hands what arrived to the message queue
    // (the network task after it would take the messages for the battle controller).
    TaskAt(*manager.GetTaskList(), QX_TASKPRI_NETWORK_RECEIVER)->Update();

    EXPECT_EQ(buffer.GetDroppedArrivalCount() - droppedBefore, 3u);
    uint8_t got[64] = {};
    NetMessageHeader from;
    // 8 bytes of message plus 16 give 24. The sender must be the peer the fake named, and a second
    // pop on the emptied queue answers 0.
    ASSERT_EQ(buffer.PopReceive(got, sizeof got, from), uint32_t(wellFormed.size() + 16));
    EXPECT_EQ(std::vector<uint8_t>(got, got + wellFormed.size()), wellFormed);
    EXPECT_EQ(from.UserId(), peer);
    EXPECT_EQ(buffer.PopReceive(got, sizeof got, from), 0u) << "only the well-formed message arrived";
}

TEST_F(NetworkStep, ALobbyTheOnlineClientRefusesIsForgottenAndStartUpGoesOn)
{
    // The request must be set before InitNetwork, which acts on it. A refusal still answers 1 and
    // zeroes both values, so start-up continues and no lobby request is left pending.
    g_QX_JoinLobbyAtStart = 1;
    g_QX_ConnectLobbyId = 1234567;
    TestManager manager;
    // No matchmaking service answers in this process, so the request is refused.
    EXPECT_EQ(manager.InitNetwork(), 1);
    EXPECT_EQ(g_QX_JoinLobbyAtStart, 0);
    EXPECT_EQ(g_QX_ConnectLobbyId, 0);
}

} // namespace
