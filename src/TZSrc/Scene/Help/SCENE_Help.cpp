/*
 * Runs the help scene as a chain of phases: queue the archives and data files, wait for them, set
 * up the music and the help screen, run the screen until it is finished, then tear down. NextPhase
 * leads from one step to the next. The steps share the file buffer slots: the load manager is
 * given a slot for each file, Initialize reads the music from one, and the destructor frees them
 * all. File failures travel through the request manager's error word, which WaitLoad checks before
 * it lets the scene go on.
 */
#include "TZSrc/Scene/Help/SCENE_Help.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Help/HelpScreen.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Title/TitleLoop_CBase.h"
#include "TZSrc/UI/game_LoadingUIManager.h"

namespace rm = Scene::Common::ResourceManagement;
using Scene::Help::GetHelpScreen;

namespace {

constexpr int32_t kMusicSoundSlot = 5;
constexpr uint32_t kClearFront = 0x1000000;
constexpr int32_t kFadeFrames = 30;

} // namespace

SCENE_Help::SCENE_Help() : m_loads(std::make_unique<rm::ResourceLoadManager>()) { m_name = "SCENE_Help"; }

// Covers a scene that ends before Exit as well, so it frees all six slots, including the music
// slot that Exit leaves out.
SCENE_Help::~SCENE_Help()
{
    GetHelpScreen().Release();
    m_loads.reset();   // a load still queued is taken back before its slots go
    ReleaseSceneResources();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (int32_t slot :
         {kObjectSlot, kImageSlot, kLanguageImageSlot, kDataSlot, kHeaderDatabaseSlot, kMusicSlot})
        buffers.Free(uint32_t(slot));
}

// A file that can't be queued raises the shared file error, so WaitLoad holds the scene back even
// when the other loads finish.
void SCENE_Help::Queue(const char* path, int32_t slot)
{
    if (!m_loads->AddFile(path, slot))
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
}

void SCENE_Help::Load()
{
    GetGameState()->sceneId = kSceneHelp;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    rm::AddSceneArchives(*m_loads, "help", "help", kObjectSlot, kImageSlot);
    // The code becomes part of two file names, the language image archive and the header image
    // list, so both are fixed for this run of the scene.
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    rm::AddImageArchive(*m_loads, "ETC/help_simg_lang/help_simg_" + lang + ".pac", kLanguageImageSlot);
    Queue("help/help_itemdata.json", kDataSlot);
    Queue(("ui/ui_headerimage_database_" + lang + ".json").c_str(), kHeaderDatabaseSlot);
    Queue("sound/BGM/bgm005.pac", kMusicSlot);
    NextPhase();
}

void SCENE_Help::WaitLoad()
{
    m_loads->Update();
    // An idle load manager is not enough: Queue may have set the error for a file that never got
    // into the list.
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        std::fprintf(stderr, "help: archives loaded\n");
        NextPhase();
    }
}

void SCENE_Help::Initialize()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage music;
    // If the music package does not open, the sound slot is left alone and the help screen still
    // starts.
    if (OpenLoadedPackage(buffers.GetBuffer(kMusicSlot), size_t(buffers.GetSize(kMusicSlot)),
                          "data/sound/BGM/bgm005.pac", &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    GetHelpScreen().Initialize();
    FadeInAll(kFadeFrames);
    FadeAllBgmVolume(100, 0);
    std::fprintf(stderr, "help: help screen, %d tabs\n", GetHelpScreen().GetTabCount());
    NextPhase();
}

void SCENE_Help::Main()
{
    Scene::Help::HelpScreen& screen = GetHelpScreen();
    screen.Update();
    ClearScreen(0, 0.0f, 0, kClearFront);
    screen.Draw();
    if (screen.IsFinished()) {
        Scene::Common::UI::SetLinkUnlessLocked(0);
        // Set before the phase changes, because Exit reads it for its log line.
        GetGameState()->nextScene = kSceneVantoMainMenu;
        NextPhase();
    }
}

void SCENE_Help::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (int32_t slot : {kObjectSlot, kImageSlot, kLanguageImageSlot, kDataSlot, kHeaderDatabaseSlot})
        buffers.Free(uint32_t(slot));
    GetHelpScreen().Release();
    StopSceneSounds(1);
    std::fprintf(stderr, "help: leaving for scene %d\n", GetGameState()->nextScene);
    state = STATE_KILL;
}

// Goes through the scene registry, so InstallHelpScene has to have registered the scene before
// this is called.
QX_TaskNode* SCENE_HelpFactory::Create() { return CreateRegisteredScene(kSceneHelp); }

void InstallHelpScene(bool on)
{
    if (on)
        RegisterScene(kSceneHelp, [] { return static_cast<QX_TaskNode*>(new SCENE_Help); }, &GetTitleBody());
    else
        RegisterScene(kSceneHelp, nullptr);
}
