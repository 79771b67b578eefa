/*
 * Carries the start-up from the first archive request to the opening scene, as a task whose Update
 * runs the step named by m_step. The archives and game tables are read through the file request
 * ring and checked, and only then do the remaining system steps run on them. The save sequence,
 * the installation check and a popup follow before the scene controller takes over. A failed read,
 * check or system step reports a fatal error and parks the task in kStepStopped. The free
 * functions read the start scene, story and mode from the environment and turn the save record's
 * display words into renderer settings.
 */
#include "TZSrc/System/QX_PreloadTask.h"

#include "TZSrc/Scene/MainGame/DirectMatch.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Input/QXDX_CInputXInputPad.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Debug/DEBUG_CTopMenu.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/Network/GAME_CNetworkTask.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/SceneFramework.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/System/CInstallManager.h"
#include "TZSrc/System/GAME_LegacyStartup.h"
#include "TZSrc/System/GAME_StartupHooks.h"
#include "TZSrc/System/GAME_StartupSettings.h"
#include "TZSrc/System/GAME_StartupTrace.h"
#include "TZSrc/System/QX_SystemManager.h"
#include "TZSrc/Title/SCENE_CTitleLoop.h"

namespace {

// Handed to the save manager once, in RequestArchives; a value set after that step is not passed
// on from here.
int32_t g_platformLanguage = 0;

// Index just past the archive rows: requests 0 to 9 are the archives and 10 is the game tables.
constexpr int32_t kTablesRequest = QX_PreloadTask::kArchiveCount; // the eleventh request word
constexpr int32_t kOptionNoStartTime = 616;

} // namespace

int32_t GetStartupPlatformLanguage() { return g_platformLanguage; }
void SetStartupPlatformLanguage(int32_t language) { g_platformLanguage = language; }

// The row number is also the index into m_requests, and the order is the request order. The row of
// slot 12 starts the legacy resident load as well, so moving it moves that load.
const QX_PreloadTask::SlotRow QX_PreloadTask::kArchives[kArchiveCount] = {
    {1, "ETC/", "static_obj.pac"},
    {2, "ETC/", "Font.pac"},
    {3, "Sound/", "shared_setting.pac"},
    {4, "sound/SE/", "se00.pac"},
    {11, "sound/ns/", "ns000.pac"},
    {7, "sound/BGM/", "bgm002.pac"},
    {8, "sound/BGM/", "bgm003.pac"},
    {12, "particle/", "particle_dat_%s.pac"},
    {14, "ETC/", "static_simg.pac"},
    {15, "particle/", "particle_img_%s.pac"},
};

std::string QX_PreloadTask::ArchivePath(int32_t row)
{
    if (row < 0 || row >= kArchiveCount)
        return std::string();
    const std::string pattern = std::string("data/") + kArchives[row].folder + kArchives[row].file;
    char path[256];
    // Only the two particle rows carry a %s, filled here from the effect record of the character
    // table. Row 0 comes out as data/ETC/static_obj.pac.
    GetCharaDataTable()->FormatWithCharaCode(pattern.c_str(), CharaDataTable::kEffectRecord, path, sizeof path);
    return path;
}

// Gives error reports a name for any slot: 3 is found in row 2 and yields
// data/Sound/shared_setting.pac, while 5 is in no row and yields "file buffer 5".
std::string QX_PreloadTask::ArchivePathOfSlot(uint32_t slot)
{
    for (int32_t row = 0; row < kArchiveCount; ++row)
        if (kArchives[row].slot == slot)
            return ArchivePath(row);
    return "file buffer " + std::to_string(slot);
}

QX_PreloadTask::QX_PreloadTask()
{
    // -1 stands for no request until RequestRead stores an id.
    for (int32_t& id : m_requests)
        id = -1;
}

QX_PreloadTask::~QX_PreloadTask() = default;

// A step that changes m_step takes effect at the next call. kStepStopped has no case of its own,
// so it falls to the default and nothing more happens.
int32_t QX_PreloadTask::Update()
{
    switch (m_step) {
    case kStepRequest:
        RequestArchives();
        break;
    case kStepWait:
        WaitForArchives();
        break;
    case kStepInit:
        RunRemainingSteps();
        break;
    case kStepSaveSequence:
        WaitForSaveSequence();
        break;
    case kStepInstallCheck:
        CheckInstallation();
        break;
    case kStepHandOver:
        HandOver();
        break;
    default:
        break;
    }
    return 0;
}

void QX_PreloadTask::Stop(const std::string& message)
{
    // The message goes through "%s" because it holds paths and error texts, in which a percent
    // sign must not be read as a format.
    ReportFatalError("%s", message.c_str());
    QX_CFileRequestManager::GetInstance().ClearAll();
    // Keeps later updates from going on with a partial set of files should the report return.
    m_step = kStepStopped;
}

// Queues the whole set in one call: for each file the size is asked first, then the buffer is
// allocated, then the read is requested into it. The first failure stops the start-up with the
// path and the reason.
void QX_PreloadTask::RequestArchives()
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->SetLoadStatus(0, 0);
    save->SetLoadStatus(1, 0);
    save->SetPlatformLanguage(g_platformLanguage);
    GetLegacyStartup().AllocateTextBuffers();
    save->ResetSystemData();

    QXWin_CFileReader_Thread& reader = QXWin_CFileReader_Thread::GetInstance();
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    FileBufferTable& files = FileBufferTable::GetInstance();
    char where[64];
    for (int32_t row = 0; row < kArchiveCount; ++row) {
        const uint32_t slot = kArchives[row].slot;
        const std::string path = ArchivePath(row);
        std::snprintf(where, sizeof where, " (file buffer slot %u)", slot);
        std::string why;
        const int64_t size = reader.GetFileSize(path.c_str(), 0, &why);
        if (size < 0)
            return Stop("\"" + path + "\"" + where + " " + why);
        // Alloc takes a 32-bit size, so the limit is tested before the cast; the short circuit
        // keeps a larger size from being narrowed.
        if (size > INT32_MAX || !files.Alloc(slot, int32_t(size)))
            return Stop("\"" + path + "\"" + where + " does not fit in memory");
        if (!ring.RequestRead(files.GetBuffer(slot), path.c_str(), 0, 0, 0, &m_requests[row]))
            return Stop("\"" + path + "\"" + where + " cannot be requested: the file request ring is full");
        // The legacy layer's resident data is read between the particle data and the
        // static images.
        if (slot == 12)
            GetLegacyStartup().StartResidentLoad();
    }

    // The game tables go with the archives; the character table is built from them later.
    std::string why;
    const int64_t size = reader.GetFileSize(kGameTablesPath, 0, &why);
    if (size < 0)
        return Stop(std::string("\"") + kGameTablesPath + "\" " + why);
    if (size > INT32_MAX)
        return Stop(std::string("\"") + kGameTablesPath + "\" does not fit in memory");
    // The read goes straight into this vector's storage, so it has its full size before the
    // request and must not be resized until WaitForArchives has seen the request done.
    m_tables.assign(size_t(size), 0);
    if (!ring.RequestRead(m_tables.data(), kGameTablesPath, 0, 0, 0, &m_requests[kTablesRequest]))
        return Stop(std::string("\"") + kGameTablesPath + "\" cannot be requested: the file request ring is full");
    GAME_StartupTrace("archives requested");
    m_step = kStepWait;
}

void QX_PreloadTask::WaitForArchives()
{
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    // The bound is inclusive so that the tables' request is waited for too. Done does not mean
    // successful; failures are sorted out below, once nothing is pending.
    for (int32_t i = 0; i <= kTablesRequest; ++i)
        if (!ring.IsDone(m_requests[i]))
            return;
    if (!GetLegacyStartup().IsLoadFinished())
        return;

    // Nothing is used before every archive is known to be whole.
    FileBufferTable& files = FileBufferTable::GetInstance();
    char where[64];
    for (int32_t row = 0; row < kArchiveCount; ++row) {
        const uint32_t slot = kArchives[row].slot;
        const std::string path = ArchivePath(row);
        std::snprintf(where, sizeof where, " (file buffer slot %u)", slot);
        const QX_FileRequest* request = ring.GetRequest(m_requests[row]);
        if (ring.IsFailed(m_requests[row]) || !request)
            return Stop("\"" + path + "\"" + where + " could not be read");
        std::string error;
        // The check gets the request's own done count as the length, not the allocated size of the
        // buffer.
        if (!QX_CPackage::Check(files.GetBuffer(slot), request->done, &error))
            return Stop("\"" + path + "\"" + where + " is broken: " + error);
    }
    const QX_FileRequest* tables = ring.GetRequest(m_requests[kTablesRequest]);
    if (ring.IsFailed(m_requests[kTablesRequest]) || !tables)
        return Stop(std::string("\"") + kGameTablesPath + "\" could not be read");
    std::string error;
    if (!LoadGameTables(m_tables.data(), tables->done, &error))
        return Stop(std::string("\"") + kGameTablesPath + "\" is broken: " + error);
    // clear() alone would keep the capacity; shrink_to_fit asks for the memory back, as the raw
    // tables are not read again here.
    m_tables.clear();
    m_tables.shrink_to_fit();

    // Cleared only now, because the request records read above belong to the ring.
    ring.ClearAll();
    GAME_StartupTrace("archives loaded");
    m_step = kStepInit;
}

void QX_PreloadTask::RunRemainingSteps()
{
    QX_SystemManager* manager = GetSystemManager();
    // A missing manager is reported under the name of the first step that would have needed it.
    if (!manager) {
        ReportFatalError("InitSound");
        m_step = kStepStopped;
        return;
    }
    struct Step {
        int32_t (QX_SystemManager::*run)();
        const char* name;
    };
    // Run from top to bottom, and the calls are virtual, so the back end's overrides are what
    // runs. InitSound reads the settings archive from its file buffer, which is why the table
    // waits for the archive check. The name serves both the error report and the trace line.
    static const Step steps[] = {
        {&QX_SystemManager::InitSound, "InitSound"},
        {&QX_SystemManager::InitParticle, "InitParticle"},
        {&QX_SystemManager::InitFade, "InitFade"},
        {&QX_SystemManager::InitSystemFont, "InitSystemFont"},
        {&QX_SystemManager::InitGameSystem, "InitGameSystem"},
    };
    for (const Step& step : steps) {
        if (!(manager->*step.run)()) {
            // The report ends the program; the step is not tried again.
            ReportFatalError("%s", step.name);
            m_step = kStepStopped;
            return;
        }
        GAME_StartupTrace(step.name);
    }

    GetGameState()->StartPlayClock();
    if (void (*fade)(int32_t) = GAME_GetStartupHooks().fadeOutSub)
        fade(1);
    GetGameState()->menuPad = 0;
    GetLegacyStartup().StartSaveSequenceStep1();
    m_step = kStepSaveSequence;
}

// Starts the second leg of the save sequence only when the first has stopped. CheckInstallation
// then waits for that second leg through the same running flag.
void QX_PreloadTask::WaitForSaveSequence()
{
    ILegacyStartup& legacy = GetLegacyStartup();
    if (legacy.IsSaveSequenceRunning())
        return;
    legacy.StartSaveSequenceStep58();
    m_step = kStepInstallCheck;
}

void QX_PreloadTask::CheckInstallation()
{
    // Once the notice is open, each call only drives the popup, and the start-up completes when it
    // closes. Before that, m_installNotice is 0 and the code below waits for the save sequence.
    if (m_installNotice) {
        m_popup.Update();
        if (m_popup.IsShowing())
            return;
        return Complete();
    }
    if (GetLegacyStartup().IsSaveSequenceRunning())
        return;
    if (CInstallManager::GetInstance().IsInstallBroken()) {
        m_installNotice = 1;
        m_popup.SetMessage("MSG_InstallBroken", "MSGW_OK", Scene::Common::UI::NoticePopupController::kKindButton);
        m_popup.Open();
        return;
    }
    GetCharaDataTable()->Init();
    Complete();
}

// Common end of both ways through CheckInstallation. It opens the save notice that HandOver then
// drives until it closes.
void QX_PreloadTask::Complete()
{
    // The save sequence does not load save.dat yet; the record the start-up settled takes
    // its place, so the player's keys and display hold from the first frame on.
    GAME_LoadReconciledRecord();
    SystemData& record = *GetSystemData();
    // Any value but 1 in this option word stamps the record with the current time; 1 keeps the
    // stored change time. The test follows the record load because it reads the loaded record.
    if (GetRecordWord(record, kOptionNoStartTime) != 1)
        record.profile.changeTime = int64_t(std::time(nullptr));
    // Must follow the load as well: keys, dead zone and display are taken from the record in force
    // at this point.
    GAME_ApplySavedSystemSettings();
    GAME_StartupTrace("saved settings applied");
    m_step = kStepHandOver;
    m_popup.SetMessage("TS_Save_Pop_6", "MSGW_OK", Scene::Common::UI::NoticePopupController::kKindSaveAttention);
    m_popup.Open();
    GetLegacyStartup().PlaySeWindowOpen();
}

void QX_PreloadTask::HandOver()
{
    m_popup.Update();
    if (m_popup.IsShowing())
        return;
    QX_SystemManager* manager = GetSystemManager();
    QX_TaskList* tasks = manager ? manager->GetTaskList() : nullptr;
    // Without a task list the step stays as it is, so the hand-over is tried again at the next
    // update.
    if (!tasks)
        return;
    GetNetworkFlowStartup().SetStartWord(1);
    GetSceneFramework().SetTitleSequenceState(1, 0);
    // A match file with a scene switch sets the match up for the screens before it: the
    // named scene starts instead of the match.
    const int32_t match = StartDirectMatchAtHandOver();
    const int32_t scene = GAME_RequestedStartScene();
    // The scene from the environment wins over the match file: scene 5 with match 7 gives 5, scene
    // -1 with match 7 gives 7, and two -1 lead to the title.
    const int32_t requested = scene >= 0 ? scene : match;
    if (scene == DEBUG_CTopMenu::kDebugSceneId) {
        // The debug menus' own id: the top menu opens, as the dummy main menu's last button
        // opens it, with the start-up's cover lifted so that its lines can be read.
        FadeInAll(0);
        OpenDebugTopMenu(*tasks);
        std::fprintf(stderr, "ferrolune: FERROLUNE_SCENE=32: the debug top menu opens\n");
    } else if (requested >= 0) {
        // The scene is only noted here; no scene task is added in this branch. The mode from the
        // environment applies only to a scene from the environment, so a start by match file keeps
        // the mode it has.
        GetGameState()->nextScene = requested;
        if (scene >= 0)
            GAME_ApplyRequestedStartMode();
        if (scene == kSceneAdvPlay)
            GAME_ApplyRequestedStory();
    } else {
        SCENE_CTitleLoopFactory title;
        tasks->AddTask(&title, QX_TASKPRI_SCENE);
    }
    // Added in every branch, after the first scene has been settled.
    CSceneControllerTaskFactory controller;
    SetCurrentSceneController(tasks->AddTask(&controller, QX_TASKPRI_SCENE_CONTROLLER));
    state = STATE_KILL;
    GAME_StartupTrace("hand-over to the scene controller and the title scene");
}

int32_t GAME_RequestedStartScene()
{
    const char* text = std::getenv("FERROLUNE_SCENE");
    if (!text || !*text)
        return -1;
    char* end = nullptr;
    const long id = std::strtol(text, &end, 10);
    // Trailing text such as "12x" fails the end test. An overlong number needs no errno test,
    // since strtol then returns an extreme of long, which the range refuses.
    if (*end != '\0' || id < 0 || id >= GameState::kNoScene) {
        std::fprintf(stderr, "ferrolune: FERROLUNE_SCENE=%s is not a scene id; starting at the title\n", text);
        return -1;
    }
    return int32_t(id);
}

// True only when a scene was queued. Both names are checked before the queue is touched, so a
// refused value leaves it unchanged.
bool GAME_ApplyRequestedStory()
{
    const char* text = std::getenv("FERROLUNE_STORY");
    if (!text || !*text)
        return false;
    const std::string value = text;
    const std::size_t colon = value.find(':');
    const auto isName = [](const std::string& name) {
        if (name.empty() || name.size() > 31)
            return false;
        // isalnum is undefined for negative values, hence the cast to unsigned char.
        for (const char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                return false;
        return true;
    };
    // The text is split at its first colon: "abc:part_1" gives "abc" and "part_1", while "a:b:c"
    // is refused because "b:c" holds a colon.
    if (colon == std::string::npos || !isName(value.substr(0, colon)) || !isName(value.substr(colon + 1))) {
        std::fprintf(stderr,
                     "ferrolune: FERROLUNE_STORY=%s is not <package>:<scene> (1 to 31 letters, digits or _ each); no "
                     "story scene is set\n",
                     text);
        return false;
    }
    CPlaySceneQueue& queue = CPlaySceneQueue::GetInstance();
    queue.SetSceneName(value.substr(0, colon).c_str());
    queue.SetSubSceneName(value.substr(colon + 1).c_str());
    queue.SetNextScene(kSceneVantoMainMenu);
    // A bad skip value only prints a warning; the scene is already queued and the result stays
    // true.
    if (const char* skip = std::getenv("FERROLUNE_STORY_SKIP"); skip != nullptr && *skip != '\0') {
        if (std::strcmp(skip, "1") == 0)
            GetGameState()->StorySkipMode = 1;
        else if (std::strcmp(skip, "0") != 0)
            std::fprintf(stderr, "ferrolune: FERROLUNE_STORY_SKIP=%s is not 0 or 1; the scene plays as usual\n", skip);
    }
    return true;
}

void GAME_ApplyRequestedStartMode()
{
    const char* text = std::getenv("FERROLUNE_MODE");
    if (!text || !*text)
        return;
    char* end = nullptr;
    const long mode = std::strtol(text, &end, 10);
    // Negative numbers are accepted here, unlike for the scene id. Text such as "3x" leaves the
    // mode word alone.
    if (*end != '\0' || mode < INT32_MIN || mode > INT32_MAX) {
        std::fprintf(stderr, "ferrolune: FERROLUNE_MODE=%s is not a number; the mode word stays\n", text);
        return;
    }
    GetGameState()->matchMode = int32_t(mode);
}

void GAME_ClampDisplayOptions(SystemData& record)
{
    for (const int32_t field : {SaveOption::kDisplayMode, SaveOption::kResolution}) {
        const SaveOptionLimits limits = GetDefaultMaxMin(field);
        const int32_t value = GetRecordWord(record, field);
        // A value out of range becomes the default, not the nearest bound: with limits 0 to 2 and
        // default 0, a 7 turns into 0.
        if (value < limits.min || value > limits.max)
            SetRecordWord(record, field, limits.def);
    }
}

DisplaySettings GAME_BuildDisplaySettingsFromWords(int32_t mode, int32_t resolution, int32_t vsync, int32_t antiAlias)
{
    DisplaySettings s;
    s.windowedAntiAlias = uint32_t(antiAlias);
    s.fullScreenAntiAlias = uint32_t(antiAlias);
    // Record word 1 becomes 2, 2 becomes 3, and 0 or anything unknown becomes 1.
    s.windowMode = mode == 1 ? 2 : (mode == 2 ? 3 : 1);
    // The size index runs against the record word: 0 gives 3, 1 gives 2 and 2 gives 1. An unknown
    // word falls to 1920 x 1080.
    switch (resolution) {
    case 1:
        s.sizeIndex = 2;
        s.customWidth = 1600.0f;
        s.customHeight = 900.0f;
        break;
    case 2:
        s.sizeIndex = 1;
        s.customWidth = 1280.0f;
        s.customHeight = 720.0f;
        break;
    default:
        s.sizeIndex = 3;
        s.customWidth = 1920.0f;
        s.customHeight = 1080.0f;
        break;
    }
    // Only 1 turns it on; a 2 counts as off.
    s.vsync = vsync == 1 ? 1 : 0;
    s.adapter = 0;
    s.refresh = 60;
    return s;
}

// Does not clamp or change the record; words outside the known modes and resolutions end in the
// defaults of the mapping.
DisplaySettings GAME_BuildDisplaySettings(const SystemData& record)
{
    return GAME_BuildDisplaySettingsFromWords(
        GetRecordWord(record, SaveOption::kDisplayMode), GetRecordWord(record, SaveOption::kResolution),
        GetRecordWord(record, SaveOption::kVerticalSync), GetRecordWord(record, SaveOption::kAntiAlias));
}

void GAME_ApplySavedSystemSettings()
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    for (int32_t pad = 0; pad < 4; ++pad)
        save->ApplyPadKeyRow(pad);
    save->ApplyActionKeySet();
    save->ApplyMenuKeySet();
    SetPadDeadZone(20.0f);

    SystemData& record = *GetSystemData();
    // Clamped before the settings are built, and in the record itself, so whatever reads it later
    // sees the corrected words too.
    GAME_ClampDisplayOptions(record);
    QXDX_CRenderer::GetInstance()->ApplyStartupDisplaySettings(GAME_BuildDisplaySettings(record));
}
