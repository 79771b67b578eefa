/*
 * Carries the title through the scene phases, each method passing control on with NextPhase once
 * its own work is complete. WaitLoad is a small state machine of its own on m_loadStep: it brings
 * the resident images to the saved language if needed, builds the visit's objects, queues the
 * reads and polls them. Initialize can then register what the file slots hold, and Main updates
 * and draws until the controller reports that it has finished. m_exitPending links the two ways
 * out: it is raised during the load and cleared by DoExit, so the teardown runs once, whether Exit
 * or the destructor gets there first.
 */
#include "TZSrc/Title/SCENE_CTitleLoop.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/SceneArchives.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Title/TitleBgViewer.h"
#include "TZSrc/Title/TitleFiles.h"
#include "TZSrc/Title/TitleLoop_CBase.h"
#include "TZSrc/Title/TitleSequenceController.h"
#include "TZSrc/Title/TitleSequenceServices.h"
#include "TZSrc/Title/TitleVisualTask.h"

namespace {

constexpr uint32_t kClearFront = 0x1000000;
constexpr const char* kObjectArchive = "data/ETC/title_obj.pac";

// The title's own archive: its layouts (group 0) and its scene script. A missing archive or
// entry registers nothing and the title runs without it; a broken script takes the
// framework's file-error path.
void AttachTitleObjects()
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(SCENE_CTitleLoop::kObjectSlot);
    const int32_t size = buffers.GetSize(SCENE_CTitleLoop::kObjectSlot);
    QX_CPackage archive;
    // The size is signed and is tested before the cast, because a negative value would turn into a
    // huge size_t.
    if (bytes == nullptr || size <= 0 || !archive.Open(bytes, size_t(size), kObjectArchive, nullptr))
        return;
    const QX_CPackage::SearchResult layouts = archive.SearchFile("coldata.pac");
    QX_CPackage package;
    // The found test must stay first: the index is used only for an entry that exists.
    if (layouts.found && package.Open(archive.GetFileData(layouts.index), archive.GetFileSize(layouts.index),
                                      "coldata.pac", nullptr))
        for (uint32_t i = 0; i < package.GetFileNum(); ++i)
            GAME_CETCManager::GetInstance().RegistCollision(package.GetFileData(i), package.GetFileSize(i), 0);
    // Looked up whether or not the layouts were there, so an archive holding only one of the two
    // entries still delivers it.
    const QX_CPackage::SearchResult script = archive.SearchFile("Script.bin");
    if (script.found)
        AttachSceneScript(0, archive.GetFileData(script.index), archive.GetFileSize(script.index), kObjectArchive,
                          "Script.bin");
}

} // namespace

SCENE_CTitleLoop::SCENE_CTitleLoop() { m_name = "SCENE_CTitleLoop"; }

SCENE_CTitleLoop::~SCENE_CTitleLoop()
{
    // Removed before its exit ran (a return removing every scene task): the controller is
    // still torn down and left at the title screen.
    if (m_exitPending)
        DoExit();
    // Cleared after DoExit; the request ids in it have no use beyond the load.
    m_loadList.clear();
    ReleaseSceneResources();
    // The background viewer goes with the scene's own task list in the base destructor.
}

void SCENE_CTitleLoop::PrepareLoad()
{
    // The phase is left only when both conditions hold, so the title's reads are not queued behind
    // someone else's, and the ClearAll at the end of WaitLoad does not meet requests made before
    // this scene.
    if (NetworkFlow::GetInstance().activity != 0 || QX_CFileRequestManager::GetInstance().GetQueuedCount() != 0)
        return;
    NextPhase();
}

void SCENE_CTitleLoop::Load()
{
    GameState* game = GetGameState();
    game->matchMode = kModeTitle;
    game->sceneId = kSceneTitleLoop5;
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // With resident images built for language 1 and language 1 saved, the load starts at step 2
    // and skips the reload. With any other saved language it starts at step 0 and passes through
    // 0, 1 and 2.
    m_loadStep = GetResidentImageSet().GetBuiltLanguage() == language ? kStepQueue : kStepReloadResident;
    m_loading = 1;
    NextPhase();
}

void SCENE_CTitleLoop::QueueReads()
{
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // Kept in a named local because the table below stores its c_str(), which would dangle after
    // this statement if the string were a temporary.
    const std::string languageImages = Scene::Title::TitleLanguageArchive(language);
    const struct {
        const char* path;
        uint32_t slot;
        bool waited;
    } files[] = {{"ETC/title_simg.pac", kImageSlot, true},
                 {languageImages.c_str(), kLanguageImageSlot, true},
                 {"ETC/title_obj.pac", kObjectSlot, true},
                 // The reader serves requests in order: the animations are read when the
                 // documents are, so the scene waits for the documents only.
                 {"ui/ui_keyframe_anim_privacypolicy.pac", kPolicyAnimationSlot, false},
                 {"ui/ui_policy_setting.json", kPolicyDocumentSlot, true}};
    for (const auto& file : files) {
        // All five files are requested, but four ids enter m_loadList; the animation's id is
        // dropped.
        const int32_t request = Scene::Title::RequestSlotRead(file.path, file.slot);
        if (file.waited)
            m_loadList.push_back(request);
    }
}

void SCENE_CTitleLoop::WaitLoad()
{
    // Set on each call before anything is built, so a scene removed halfway through the load still
    // has its controller torn down by the destructor.
    m_exitPending = 1;
    cons_Base& resident = GetResidentImageSet();
    switch (m_loadStep) {
    case kStepReloadResident:
        resident.ResetLoadState();
        TextureListManager::GetInstance()->ReleaseToLevel(1);
        TextureListManager::GetInstance()->MarkLevel(1);
        resident.LoadResidentData();
        // The step changes in the same call, so the reload is started once and later calls only
        // wait for it.
        m_loadStep = kStepWaitResident;
        break;
    case kStepWaitResident:
        if (resident.IsLoadFinished()) {
            resident.LoadImageGroups();
            m_loadStep = kStepQueue;
        }
        break;
    case kStepQueue: {
        // Comes before the objects of the visit are made; the destructor's ReleaseSceneResources
        // is the counterpart.
        MarkSceneResourceLevel();
        TitleSequenceController& title = GetTitleSequenceController();
        title.Setup();
        // The stage behind the title: the viewer, in the scene's own task list, owns it.
        TitleBgViewerFactory viewer(new gameOutGameBGManager);
        // The factory is a local that ends with this block, so nothing may keep its address after
        // AddTask returns.
        m_tasks.AddTask(&viewer, QX_TASKPRI_SCENE);
        m_visual = TitleVisualTask::Create(GetTitleBackgroundEvents());
        // The controller and this scene hold the same pointer; DoExit tears the controller down
        // before it clears the scene's copy.
        title.SetVisualTask(m_visual);
        QueueReads();
        m_loadStep = kStepWait;
        break;
    }
    case kStepWait:
        // Polling stops at the first unfinished read and starts again from the front on the next
        // call, so the step advances only in a call that finds every listed read done.
        for (int32_t request : m_loadList)
            if (!Scene::Title::IsSlotReadDone(request))
                return;
        m_loadStep = kStepDone;
        break;
    case kStepDone:
        // Must not move ahead of the polling above, which still asks about these request ids.
        QX_CFileRequestManager::GetInstance().ClearAll();
        NextPhase();
        break;
    default:
        break;
    }
}

void SCENE_CTitleLoop::Initialize()
{
    GAME_CNetworkCtrl::GetInstance();  // the offline control holds no request word
    AttachTitleObjects();
    Scene::Title::RegisterTitleImages(kImageSlot, "data/ETC/title_simg.pac");
    Scene::Title::RegisterTitleImages(kLanguageImageSlot, "data/ETC/title_simg_lang");
    // Created here rather than with the other objects at kStepQueue, because only now has the wait
    // for the policy document ended.
    GetTitleSequenceController().CreatePolicySequence();
    TitleSequenceNote("archives loaded");
    m_loading = 0;
    FadeOutSub(1);
    FadeAllBgmVolume(100, 0);
    // Only this one bit is touched: flags of 5 become 7 here, and Main brings them back to 5 when
    // the title is done.
    GetGameState()->flags |= kFlagTitleRunning;
    NextPhase();
}

void SCENE_CTitleLoop::Main()
{
    TitleSequenceController& title = GetTitleSequenceController();
    // The result is held back until the end of the method, so the last frame is still drawn in
    // full before the phase changes.
    const bool done = title.Update();
    if (m_visual)
        m_visual->Tick();
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    // Updates come before the clear and draws after it; a draw issued earlier would be wiped.
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    title.DrawEffects();
    title.DrawFooter();
    title.DrawPolicySequence();
    if (done) {
        GetGameState()->flags &= ~kFlagTitleRunning;
        NextPhase();
    }
}

void SCENE_CTitleLoop::DoExit()
{
    TitleSequenceController& title = GetTitleSequenceController();
    // Read before Teardown, so the choice below rests on the state the title really ended in.
    const bool finished = title.GetState() == TitleSequenceController::kStateFinished;
    title.Teardown();
    m_visual = nullptr;
    // A scene removed early skips this block and leaves the requested next scene as it was.
    if (finished) {
        GameState* game = GetGameState();
        game->nextScene = kSceneVantoMainMenu;
        game->furtherScene = GameState::kNoScene;
        game->eventRules[0].gameTypes[0] = 0;
        // The title stored the pad that pressed decide as the main pad.
        NetworkFlow::GetInstance().mainPadKnown = 1;
    }
    title.LeaveForNextVisit();
    state = STATE_KILL;
    // Keeps the destructor from running the teardown a second time after a normal exit.
    m_exitPending = 0;
}

void SCENE_CTitleLoop::Exit() { DoExit(); }

QX_TaskNode* SCENE_CTitleLoopFactory::Create()
{
    // Past the start-up's notices: invitations are handled from the title on.
    NetworkFlow::GetInstance().m_InviteEnabled = 1;
    // Relies on RegisterTitleScenes(true) having run, since the scene is made through its
    // registered id.
    return CreateRegisteredScene(kSceneTitleLoop);
}

void RegisterTitleScenes(bool on)
{
    InstallTitleEngineServices(on);
    for (int32_t id : {kSceneTitleLoop, kSceneTitleLoop4, kSceneTitleLoop5}) {
        if (on)
            RegisterScene(id, [] { return static_cast<QX_TaskNode*>(new SCENE_CTitleLoop); }, &GetTitleBody());
        else
            RegisterScene(id, nullptr);
    }
}
