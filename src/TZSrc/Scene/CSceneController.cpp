/*
 * Starts the requested scene once no scene task is left, and carries out the return that abandons
 * whatever is running. Update, called repeatedly, first advances the return sequence by at most
 * one state and then looks at the game state's next scene. The two share the game state's return
 * reason: while it is set, no requested scene is started. The sequence pauses the file reader,
 * tears down objects, sounds and tasks, shows a file error if there is one, waits for the scene
 * tasks to disappear and finally sets up the destination.
 */
#include "TZSrc/Scene/CSceneController.h"

#include <string>

#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_CFiler.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Sound/QX_CSoundBank.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Legacy/SceneSaveSeam.h"
#include "TZSrc/Network/GAME_CNetworkTask.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/System/GAME_StartupTrace.h"
#include "TZSrc/System/QX_SystemManager.h"
#include "TZSrc/Title/TitleSequenceController.h"
#include "zel/application/Stats.h"

namespace {

CSceneController* g_controller = nullptr;

constexpr uint32_t kKillMaskOverlay = 0x2000000;

// The return's error window on the start-up trace ("startup: scene return: NTER_FileOpenErr
// shown"), for the end-to-end runs.
void TraceReturn(const char* message, const char* what)
{
    const std::string line = std::string("scene return: ") + message + " " + what;
    GAME_StartupTrace(line.c_str());
}

// Static objects the return recreates, with the state word each starts in.
struct StaticObject {
    const char* name;
    int32_t state;
};
constexpr StaticObject kSystemObjects[] = {{"NowLoadingMain", 2}, {"AutoSaveMain", 11}, {"NetAccessMain", 12}};
constexpr StaticObject kEternalObject = {"StaticEternalObjectMain", 3};

// The state word is set only after creation, and an object that could not be created is passed
// over without a report.
void CreateStatic(const StaticObject& object)
{
    if (GAME_CETCObjParam* created = GAME_CETCManager::GetInstance().CreateObjectByName(object.name, 0, 1))
        created->stateWord = object.state;
}

void StopEverySound()
{
    QX_CSoundBankManager& banks = QX_CSoundBankManager::GetInstance();
    // A handle in the range may have no bank. Clearing the mute flag keeps a mute set by the
    // abandoned scene from carrying over.
    for (int32_t handle = 0; handle < banks.GetCount(); ++handle)
        if (QX_CSoundBank* bank = banks.GetSoundBank(handle)) {
            bank->StopAllForce(1);
            bank->SetMuteFlag(0);
        }
}

} // namespace

// The reader is never null after this, so the return sequence uses it unchecked; the task list may
// be null and is tested at each use.
CSceneController::CSceneController(QX_TaskList* tasks, QX_CFiler* reader)
    : m_tasks(tasks), m_reader(reader ? reader : &QXWin_CFileReader_Thread::GetInstance())
{
}

// The text also identifies the window when its answer is polled, so a code must give the same text
// each time.
const char* CSceneController::FileErrorMessage(int32_t code)
{
    switch (code) {
    case QX_FILEERR_OPEN:
        return "NTER_FileOpenErr";
    case QX_FILEERR_BROKEN:
        return "NTER_FileBreakErr";
    default:
        // Codes past the three known ones are read failures of some other kind; an empty
        // message would leave a window whose answer never comes.
        return "NTER_FileReadErr";
    }
}

int32_t CSceneController::Update()
{
    if (!m_announced) {
        m_announced = true;
        GAME_StartupTrace("the scene controller takes over");
    }
    // Comes before the test for a living scene, because a return has to be able to interrupt one.
    UpdateReturnSequence();
    if (!m_tasks || IsSceneTaskAlive(*m_tasks))
        return 0;
    GameState* game = GetGameState();
    if (game->nextScene == GameState::kNoScene || game->returnReason != GameState::kReturnNone)
        return 0;
    // This test and the next leave the request in place, so it is tried again on the next update.
    if (OnlineMatchingStatus::GetInstance().step == OnlineMatchingStatus::kStepSession)
        return 0;
    if (SceneSaveSeam::IsBusy())
        return 0;
    const int32_t scene = game->nextScene;
    // Cleared before the scene is created, so that a request made during creation is not lost.
    game->nextScene = GameState::kNoScene;
    CreateSceneById(scene);
    return 0;
}

void CSceneController::CreateSceneById(int32_t id)
{
    // Recorded even when there is no task list and nothing is created.
    lastSceneId = id;
    if (!m_tasks)
        return;
    struct Factory : QX_TaskNodeFactory {
        int32_t id;
        QX_TaskNode* Create() override { return CreateRegisteredScene(id); }
    } factory;
    factory.id = id;
    m_tasks->AddTask(&factory, QX_TASKPRI_SCENE);
}

void CSceneController::UpdateReturnSequence()
{
    zel::application::Stats::GetInstance().FlushAchievements();
    GameState* game = GetGameState();
    QX_CFiler& reader = *m_reader;
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    switch (returnState) {
    case kReturnIdle: {
        const int32_t reason = game->returnReason;
        const CSaveDataManager* saves = CSaveDataManager::GetInstance();
        // A return waits for loading and saving to end. The never-handled reason does not start
        // the sequence, but while it is set Update still starts no requested scene.
        if (game->sceneLoading || (saves && saves->IsSaving()) || reason == GameState::kReturnNone ||
            reason == GameState::kReturnNeverHandled)
            return;
        reader.RequestPause();
        returnState = kReturnStopReader;
        return;
    }
    case kReturnStopReader: {
        // The pause is only a request; the file requests are cleared once the reader confirms it.
        if (!reader.IsPaused())
            return;
        ring.ClearAll();
        ParticleManager::GetInstance()->RemoveAll();
        ParticleManager::GetInstance()->SetUpdateEnable(1);
        StopEverySound();
        FadeAllBgmVolume(100, 0);
        ResetFade(-1);
        // The static objects are left out of the deletion for this reason only, which is why
        // FinishReturn does not recreate them then.
        if (game->returnReason == GameState::kReturnOnlineKeepStatic)
            GAME_CETCManager::GetInstance().DeleteSceneObjects();
        else
            GAME_CETCManager::GetInstance().DeleteAllObjects();
        if (m_tasks) {
            QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
            m_tasks->KillTask(&scenes);
        }
        // Drops a request left by the abandoned scene, which would otherwise start after the
        // return.
        game->nextScene = GameState::kNoScene;
        if (m_tasks) {
            QX_TaskSerchEngine_PriorityMask overlays(kKillMaskOverlay);
            m_tasks->KillTask(&overlays);
        }
        game->OnSceneExit();
        returnState = kReturnFileError;
        return;
    }
    case kReturnFileError: {
        MessageWindow* window = MessageWindow::GetInstance(0);
        if (const int32_t code = ring.GetFileError(); code != QX_FILEERR_NONE) {
            MessageWindowParam param;
            param.SetOkButton();
            // The code is kept here because the ring's error is reset below; without the copy the
            // next update could not tell which window it is waiting for.
            pendingFileError = code;
            param.SetTextId(FileErrorMessage(code));
            window->Open(param);
            ring.SetFileError(QX_FILEERR_NONE);
            TraceReturn(FileErrorMessage(code), "shown");
            return;
        }
        // Stays here until the window is confirmed. The confirming update also returns, so the
        // ring is checked for a new error before the sequence moves on.
        if (pendingFileError != 0) {
            if (window->GetResultForText(FileErrorMessage(pendingFileError)) == 1) {
                TraceReturn(FileErrorMessage(pendingFileError), "confirmed");
                pendingFileError = 0;
            }
            return;
        }
        returnState = kReturnWaitScenes;
        return;
    }
    case kReturnWaitScenes: {
        if (m_tasks) {
            QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
            // Killed tasks may still be listed, so the destination is set up only when the search
            // finds none.
            if (m_tasks->SearchTask(&scenes))
                return;
        }
        FinishReturn(game->returnReason);
        // Cleared last, which lets Update start requested scenes again.
        game->returnReason = GameState::kReturnNone;
        returnState = kReturnIdle;
        return;
    }
    default:
        returnState = kReturnIdle;
        return;
    }
}

void CSceneController::FinishReturn(int32_t reason)
{
    GameState* game = GetGameState();
    // Reason 7 only resets the entries and recreates the static objects; it has no case below, so
    // no scene is created here.
    if (reason == GameState::kReturnTitle || reason == GameState::kReturnMainMenu || reason == 7)
        game->ResetMatchEntries();
    switch (reason) {
    case GameState::kReturnTitle: {
        // The title comes back at its title screen, without the logo.
        GetTitleSequenceController().PresetTitleScreen();
        CreateSceneById(kSceneTitleLoop);
        break;
    }
    case GameState::kReturnMainMenu:
        CreateSceneById(kSceneVantoMainMenu);
        break;
    case GameState::kReturnOnline:
    case GameState::kReturnOnlineKeepStatic:
        game->mainPlayer = 0;
        game->pads[0] = game->systemPad;
        // Gives the second player a pad other than the system pad: system pad 0 gives pads 0 and
        // 1, system pad 2 gives pads 2 and 0.
        game->pads[1] = game->systemPad == 0 ? 1 : 0;
        game->playMode = 15;
        game->EntryPlayer(0);
        game->EntryPlayer(1);
        if (reason == GameState::kReturnOnline)
            NetworkFlow::FinishReturn();
        break;
    default:
        break;
    }
    if (reason != GameState::kReturnOnlineKeepStatic)
        RecreateStaticObjects();
}

void CSceneController::RecreateStaticObjects()
{
    for (const StaticObject& object : kSystemObjects)
        CreateStatic(object);
    // Must come before the eternal object is created, so that the new object does not meet the
    // state words of the old one.
    CETCSceneBodySet::GetInstance().ClearStaticState();
    CreateStatic(kEternalObject);
}

// Matches the scene priority exactly, whereas the return sequence searches by mask.
bool IsSceneTaskAlive(const QX_TaskList& tasks)
{
    QX_TaskSerchEngine_PriorityEqual scenes(QX_TASKPRI_SCENE);
    return tasks.SearchTask(&scenes) != nullptr;
}

// Without a system manager or task list the answer is false, so it can be called before either
// exists.
bool IsSceneTaskAlive()
{
    QX_SystemManager* manager = GetSystemManager();
    QX_TaskList* tasks = manager ? manager->GetTaskList() : nullptr;
    return tasks && IsSceneTaskAlive(*tasks);
}

// The pointer is stored without ownership; pass null before the controller is destroyed.
void SetSceneController(CSceneController* controller) { g_controller = controller; }

CSceneController* GetSceneController() { return g_controller; }
