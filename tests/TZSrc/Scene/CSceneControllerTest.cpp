// The scene controller: scene starts by id, what blocks them, and the return sequence for
// each reason and file error.
#include "TZSrc/Scene/SceneTestSupport.h"

#include "QXLib/Online/OnlineMatchingStatus.h"
#include "TZSrc/Network/GAME_CNetworkTask.h"
#include "TZSrc/Scene/CSceneController.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Title/TitleSequenceController.h"

namespace {

using namespace scene_test;
using scene_tools::Command;

// A scene that stays until killed, remembering the id it was made for.
class IdleScene : public QX_TaskNode {
public:
    // Update returns 0 and asks for nothing, so the scene lives until a test sets its state to
    // kill or deletes the task. The id tells which registered function made it.
    explicit IdleScene(int32_t sceneId) : id(sceneId) {}
    int32_t Update() override { return 0; }
    int32_t id;
};

// The registered function takes no arguments, so the id is fixed as a template argument and each
// scene id gets a function of its own.
template <int32_t Id>
QX_TaskNode* MakeIdle()
{
    return new IdleScene(Id);
}

// The online flow's return step, counted.
class CountingFlow : public INetworkFlowStartup {
public:
    // The return sequence is expected to call only FinishReturn here, so the other members give
    // empty answers.
    QX_TaskNode* CreateNetworkTask() override { return nullptr; }
    void SetStartWord(int32_t) override {}
    int32_t GetStartWord() const override { return 0; }
    void FinishReturn() override { ++finished; }
    int32_t finished = 0;
};

class SceneControllerTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The task list creates the controller through this factory, which keeps the pointer for
        // the tests. The list owns the controller: deleting its tasks deletes it too, and the
        // fixture's pointer is then stale.
        struct Factory : QX_TaskNodeFactory {
            CSceneController* made = nullptr;
            QX_TaskList* tasks;
            QX_CFiler* reader;
            QX_TaskNode* Create() override { return made = new CSceneController(tasks, reader); }
        } factory;
        factory.tasks = &tasks;
        factory.reader = &reader;
        tasks.AddTask(&factory, QX_TASKPRI_SCENE_CONTROLLER);
        controller = factory.made;
        // The static group's script: the four roots the return recreates.
        scene_tools::Script statics;
        for (const char* name : {"NowLoadingMain", "AutoSaveMain", "NetAccessMain", "StaticEternalObjectMain"})
            statics.entries.push_back({name, {Command(13, {1000})}});
        // Group 1 holds the static objects and group 0 the scene's objects; CountLive uses the
        // same numbers.
        AttachScript(1, statics);
        scene_tools::Script scene;
        scene.entries.push_back({"SceneRoot", {Command(13, {1000})}});
        AttachScript(0, scene);
        SetNetworkFlowStartup(&flow);
    }
    // The flow pointer, the matching step and the title state live outside the fixture and would
    // carry over into the next test. The flow pointer in particular refers to a member that dies
    // with this fixture. The base class is torn down last.
    void TearDown() override
    {
        SetNetworkFlowStartup(nullptr);
        OnlineMatchingStatus::GetInstance().step = OnlineMatchingStatus::kStepIdle;
        GetTitleSequenceController().ResetState();
        SceneFixture::TearDown();
    }
    // Finds the scene by its task priority alone. With no such task the cast of null gives null,
    // which is how tests see that no scene is alive.
    IdleScene* Scene()
    {
        QX_TaskSerchEngine_PriorityEqual scenes(QX_TASKPRI_SCENE);
        return dynamic_cast<IdleScene*>(tasks.SearchTask(&scenes));
    }
    int32_t CountLive(int32_t group)
    {
        return GAME_CETCManager::GetInstance().GetLiveList(group).GetCount();
    }
    // Runs frames until the return sequence is idle again (at most `most`).
    void RunReturn(int most = 20)
    {
        for (int i = 0; i < most; ++i) {
            tasks.Run();
            // Both conditions are needed: before the sequence begins the state is idle as well,
            // with the reason still waiting, so testing the state alone could stop the loop before
            // anything was done.
            if (controller->returnState == CSceneController::kReturnIdle && GetGameState()->returnReason == 0)
                return;
        }
        // Ends only this helper; the calling test goes on with the checks that follow.
        FAIL() << "the return did not finish";
    }

    InstantPauseFiler reader;
    CountingFlow flow;
    CSceneController* controller = nullptr;
};

TEST_F(SceneControllerTest, ARegisteredIdStartsWhenNoSceneIsAliveAndTheWordIsConsumed)
{
    // Both ids are registered up front, so the second request below can be held back by nothing
    // but the living scene.
    RegisterScene(kSceneOption, &MakeIdle<kSceneOption>);
    RegisterScene(kSceneProfile, &MakeIdle<kSceneProfile>);
    GetGameState()->nextScene = kSceneOption;
    tasks.Run();
    // Made in this frame, it runs from the next.
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->id, kSceneOption);
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
    EXPECT_EQ(controller->lastSceneId, kSceneOption);

    // A request while a scene is alive waits until that scene is gone.
    GetGameState()->nextScene = kSceneProfile;
    tasks.Run();
    EXPECT_EQ(Scene()->id, kSceneOption);
    // Two frames are needed: in the first the old scene still counts as alive when the controller
    // looks, and in the second the waiting request is carried out.
    Scene()->state = QX_TaskNode::STATE_KILL;
    tasks.Run(); // the old scene leaves at the end of this frame
    tasks.Run();
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->id, kSceneProfile);
}

TEST_F(SceneControllerTest, IdsThatCreateNothingAreConsumedSilently)
{
    // None of these ids creates a scene. The request is still used up and lastSceneId still takes
    // the id, even -1, so -1 is an ordinary id here and not the mark for no scene.
    for (const int32_t id : {0, 32, 36, 200, -1}) {
        GetGameState()->nextScene = id;
        testing::internal::CaptureStderr();
        tasks.Run();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << id;
        EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene) << id;
        EXPECT_EQ(Scene(), nullptr) << id;
        EXPECT_EQ(controller->lastSceneId, id);
    }
}

TEST_F(SceneControllerTest, AnUnregisteredIdIsNamedOnceAndConsumed)
{
    // One capture spans both requests, so the exact text shows that the second request for the
    // same id printed nothing.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        GetGameState()->nextScene = kSceneTitleLoop;
        tasks.Run();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "scene 3 (SCENE_CTitleLoop) is not built yet\n");
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
    EXPECT_EQ(Scene(), nullptr);
}

TEST_F(SceneControllerTest, NoSceneStartsWhileMatchingStandsOrASaveIsPending)
{
    RegisterScene(kSceneOption, &MakeIdle<kSceneOption>);
    GetGameState()->nextScene = kSceneOption;
    // The two blocks are tried one at a time: the matching step goes back to idle before the save
    // becomes busy, so each has to hold the start by itself. A scene started in either frame would
    // still be alive at the check.
    OnlineMatchingStatus::GetInstance().step = OnlineMatchingStatus::kStepSession;
    tasks.Run();
    OnlineMatchingStatus::GetInstance().step = OnlineMatchingStatus::kStepIdle;
    saves.busy = true;
    tasks.Run();
    EXPECT_EQ(Scene(), nullptr);
    // A blocked request is kept, not dropped, so the scene starts without being asked for again as
    // soon as the save is done.
    EXPECT_EQ(GetGameState()->nextScene, kSceneOption);
    saves.busy = false;
    tasks.Run();
    EXPECT_NE(Scene(), nullptr);
}

TEST_F(SceneControllerTest, ReasonTwelveIsNeverHandledAndHoldsSceneStarts)
{
    RegisterScene(kSceneOption, &MakeIdle<kSceneOption>);
    // A waiting reason blocks scene starts even though no return ever begins for this one: the
    // state stays idle, the reader is not paused, and the requested scene does not start.
    GetGameState()->returnReason = GameState::kReturnNeverHandled;
    GetGameState()->nextScene = kSceneOption;
    for (int i = 0; i < 5; ++i)
        tasks.Run();
    EXPECT_EQ(controller->returnState, CSceneController::kReturnIdle);
    EXPECT_EQ(Scene(), nullptr);
    EXPECT_FALSE(reader.paused);
}

TEST_F(SceneControllerTest, AReturnWaitsForTheLoadingFlagThenClearsTheScenesAndRecreatesTheStaticRoots)
{
    RegisterScene(kSceneTitleLoop, &MakeIdle<kSceneTitleLoop>);
    RegisterScene(kSceneOption, &MakeIdle<kSceneOption>);
    // Gives the return something to clear in each place: a living scene, a scene object in group 0
    // and an old static object in group 1.
    controller->CreateSceneById(kSceneOption);
    GAME_CETCManager::GetInstance().CreateObjectByName("SceneRoot", 0, 0);
    GAME_CETCManager::GetInstance().CreateObjectByName("AutoSaveMain", 0, 1);
    GetGameState()->sceneLoading = 1;
    GetGameState()->returnReason = GameState::kReturnTitle;
    // While the loading flag is set, the reason waits and the sequence does not leave idle.
    tasks.Run();
    EXPECT_EQ(controller->returnState, CSceneController::kReturnIdle);
    GetGameState()->sceneLoading = 0;
    // A scene request made before the return must not survive it: the title is the scene that
    // starts, and the request word ends up empty.
    GetGameState()->nextScene = kSceneOption;
    RunReturn();

    // The title came back through id 3, preset to start at its title screen.
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->id, kSceneTitleLoop);
    EXPECT_EQ(GetTitleSequenceController().GetState(), TitleSequenceController::kStateTitle);
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
    EXPECT_EQ(CountLive(0), 0);
    // The four roots, fresh, with their states.
    const struct {
        const char* name;
        int32_t state;
    } roots[] = {{"NowLoadingMain", 2}, {"AutoSaveMain", 11}, {"NetAccessMain", 12}, {"StaticEternalObjectMain", 3}};
    // Four and not five, so the old AutoSaveMain was removed before the roots were made again. The
    // assertion also protects the walk below, which follows four nodes without testing for null.
    ASSERT_EQ(CountLive(1), 4);
    // The live list is walked from its head, so the names also check the order in which the roots
    // are created.
    const QX_ListNode* node = GAME_CETCManager::GetInstance().GetLiveList(1).head;
    for (const auto& root : roots) {
        const auto* object = static_cast<const GAME_CETCObjParam*>(node);
        EXPECT_EQ(object->GetEntryName(), root.name);
        EXPECT_EQ(object->stateWord, root.state) << root.name;
        node = node->next;
    }
}

TEST_F(SceneControllerTest, EachReasonStartsItsOwnSceneOrNone)
{
    RegisterScene(kSceneTitleLoop, &MakeIdle<kSceneTitleLoop>);
    RegisterScene(kSceneVantoMainMenu, &MakeIdle<kSceneVantoMainMenu>);
    // Each case starts with one static object. A count of 4 therefore means that the roots were
    // made anew, and 1 that the old object was kept. Only the plain online reason calls the flow's
    // FinishReturn; reasons 3 and 7 rebuild the roots and start no scene.
    const struct {
        int32_t reason;
        int32_t scene; // -1: none
        int32_t staticObjects;
        int32_t flowReturns;
    } cases[] = {
        {GameState::kReturnTitle, kSceneTitleLoop, 4, 0},
        {GameState::kReturnMainMenu, kSceneVantoMainMenu, 4, 0},
        {GameState::kReturnOnline, -1, 4, 1},
        {GameState::kReturnOnlineKeepStatic, -1, 1, 0}, // the static objects survive
        {3, -1, 4, 0},
        {7, -1, 4, 0},
    };
    for (const auto& c : cases) {
        GAME_CETCManager::GetInstance().DeleteAllObjects();
        GAME_CETCManager::GetInstance().CreateObjectByName("AutoSaveMain", 0, 1);
        flow.finished = 0;
        // Init comes first, because the system pad and the reason are set on top of the fresh
        // state; the other way round it could wipe them.
        GetGameState()->Init();
        GetGameState()->systemPad = 1;
        GetGameState()->returnReason = c.reason;
        RunReturn();
        if (c.scene < 0) {
            EXPECT_EQ(Scene(), nullptr) << "reason " << c.reason;
        } else {
            ASSERT_NE(Scene(), nullptr) << "reason " << c.reason;
            EXPECT_EQ(Scene()->id, c.scene);
        }
        EXPECT_EQ(CountLive(1), c.staticObjects) << "reason " << c.reason;
        EXPECT_EQ(flow.finished, c.flowReturns) << "reason " << c.reason;
        if (c.reason == GameState::kReturnOnline || c.reason == GameState::kReturnOnlineKeepStatic) {
            EXPECT_EQ(GetGameState()->playMode, 15);
            // With system pad 1 the pads come out swapped: pads[0] is 1 and pads[1] is 0. Both
            // players count as playing, even though one pad led here.
            EXPECT_EQ(GetGameState()->pads[0], 1);
            EXPECT_EQ(GetGameState()->pads[1], 0);
            EXPECT_TRUE(GetGameState()->IsPlayerPlaying(0));
            EXPECT_TRUE(GetGameState()->IsPlayerPlaying(1));
        }
        // Removes the scene this case started, since a living scene would block the start in the
        // next case.
        tasks.DeleteTask(&all);
        // Put the controller back for the next case (DeleteTask deleted it).
        struct Remake : QX_TaskNodeFactory {
            // Points at the fixture's own controller pointer, so Create replaces the stale
            // address. RunReturn reads that pointer in the next case.
            CSceneController** out;
            QX_TaskList* tasks;
            QX_CFiler* reader;
            QX_TaskNode* Create() override { return *out = new CSceneController(tasks, reader); }
        } remake;
        remake.out = &controller;
        remake.tasks = &tasks;
        remake.reader = &reader;
        tasks.AddTask(&remake, QX_TASKPRI_SCENE_CONTROLLER);
    }
}

TEST_F(SceneControllerTest, AFileErrorIsShownWithItsMessageUntilConfirmed)
{
    // Codes 1 and 2 have messages of their own; 3 and the otherwise unlisted 7 both give the read
    // error message.
    const struct {
        int32_t code;
        const char* message;
    } cases[] = {{1, "NTER_FileOpenErr"}, {2, "NTER_FileBreakErr"}, {3, "NTER_FileReadErr"}, {7, "NTER_FileReadErr"}};
    for (const auto& c : cases) {
        // A fresh window for each code: the confirmation left over from the case before would
        // close the next message at once, and the shown list would still hold the old text.
        window = FakeMessageWindow{};
        QX_CFileRequestManager::GetInstance().SetFileError(c.code);
        GetGameState()->returnReason = 3;
        // More frames than the message needs to appear, so the single entry in shown also proves
        // that it is not opened again while it waits.
        for (int i = 0; i < 6; ++i)
            tasks.Run();
        EXPECT_EQ(window.shown, std::vector<std::string>{c.message}) << "code " << c.code;
        EXPECT_EQ(window.buttons, 1);
        EXPECT_EQ(controller->returnState, CSceneController::kReturnFileError) << "code " << c.code;
        // The request manager's error is already cleared while the message is still up, so the
        // same error cannot start a second message. The controller's own pendingFileError is 0
        // after the confirmation.
        EXPECT_EQ(QX_CFileRequestManager::GetInstance().GetFileError(), 0);
        window.confirmed = true;
        RunReturn();
        EXPECT_EQ(controller->pendingFileError, 0);
        EXPECT_EQ(window.shown.size(), 1u);
    }
}

TEST_F(SceneControllerTest, TheReaderIsStoppedBeforeAnythingIsTornDown)
{
    // With pausing switched off the sequence stays in its reader step, and the scene object is
    // still alive after four frames.
    reader.pauseWorks = false;
    GAME_CETCManager::GetInstance().CreateObjectByName("SceneRoot", 0, 0);
    GetGameState()->returnReason = 3;
    for (int i = 0; i < 4; ++i)
        tasks.Run();
    EXPECT_EQ(controller->returnState, CSceneController::kReturnStopReader);
    EXPECT_EQ(CountLive(0), 1);
    reader.pauseWorks = true;
    // The test asks for the pause itself once pausing works; the sequence then runs through and
    // the scene object is gone.
    reader.RequestPause();
    RunReturn();
    EXPECT_EQ(CountLive(0), 0);
}

TEST(SceneIds, TheTableNamesEveryIdThatCreatesAScene)
{
    EXPECT_STREQ(GetSceneClassName(1), "SCENE_CMainGame");
    // Three ids share one class name, so a name does not identify an id.
    for (const int32_t id : {3, 4, 5})
        EXPECT_STREQ(GetSceneClassName(id), "SCENE_CTitleLoop");
    EXPECT_STREQ(GetSceneClassName(29), "AdvMenu");
    EXPECT_STREQ(GetSceneClassName(35), "SCENE_CDummyAdvMenu");
    for (const int32_t id : {-1, 0, 32, 36})
        EXPECT_EQ(GetSceneClassName(id), nullptr) << id;
    // An id without a class name cannot be registered, even with a valid function: 32 has no name,
    // so the call returns false.
    EXPECT_FALSE(RegisterScene(32, &MakeIdle<32>));
}

} // namespace
