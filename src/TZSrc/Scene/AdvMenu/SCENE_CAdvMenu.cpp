/*
 * Takes the story menu through its phases: Load queues the files, WaitLoad polls them, Initialize
 * starts the music and the controller, Main runs and draws the menu, and Exit frees and leaves.
 * NextPhase moves from one to the next, so a phase that does not call it is run again. The
 * controller decides when the menu ends; Main keeps that decision in m_finished and m_toMainMenu,
 * which Exit reads. The screens are a shared object reached through GetStoryMenuScreens.
 */
#include "TZSrc/Scene/AdvMenu/SCENE_CAdvMenu.h"

#include <cstdio>
#include <string>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Adv/StoryChapterListSet.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/AdvMenu_CBase.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuController.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuScreens.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/game_LoadingUIManager.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {

constexpr int32_t kMusicSoundSlot = 5;
constexpr uint32_t kClearFront = 0x1000000;
constexpr const char* kMusicPath = "sound/BGM/bgm007.pac";
// The position in this list picks the file slot in Load, so the order matters to whoever reads
// those slots.
constexpr const char* kChapterListNames[Scene::Adv::kStoryChapterListCount] = {
    "advmenu_setting_EpisodeTeamA", "advmenu_setting_EpisodeTeamB", "advmenu_setting_EpisodeTeamC",
    "advmenu_setting_EpisodeTeamD"};
// Every slot the scene loads; the list slots follow the story data's.
constexpr int32_t kFreedSlots[] = {SCENE_CAdvMenu::kObjectSlot,         SCENE_CAdvMenu::kImageSlot,
                                   SCENE_CAdvMenu::kLanguageImageSlot,  SCENE_CAdvMenu::kStoryDataSlot,
                                   SCENE_CAdvMenu::kOutgameImageSlot,   SCENE_CAdvMenu::kOutgamePaletteSlot,
                                   SCENE_CAdvMenu::kGuideCharacterSlot, SCENE_CAdvMenu::kHeaderDatabaseSlot,
                                   SCENE_CAdvMenu::kOutgameAnimSlot,    2901,
                                   2902,                                2903,
                                   2904};

} // namespace

SCENE_CAdvMenu::SCENE_CAdvMenu() : m_loads(std::make_unique<rm::ResourceLoadManager>())
{
    m_name = "SCENE_CAdvMenu";
}

// Can run at whatever phase the scene has reached: the controller may not exist yet, and after
// Exit the screens and slots are released a second time.
SCENE_CAdvMenu::~SCENE_CAdvMenu()
{
    GetStoryMenuScreens().Release();
    m_controller.reset();
    m_loads.reset();   // a load still queued is taken back before its slots go
    ReleaseSceneResources();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (int32_t slot : kFreedSlots)
        buffers.Free(uint32_t(slot));
}

void SCENE_CAdvMenu::Queue(const std::string& path, int32_t slot)
{
    // A path the load manager does not take sets the file error. WaitLoad advances only without an
    // error, so the scene then stays in its loading phase.
    if (!m_loads->AddFile(path.c_str(), slot))
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
}

void SCENE_CAdvMenu::Load()
{
    GameState* game = GetGameState();
    game->sceneId = kSceneAdvMenu;
    MarkSceneResourceLevel();
    // Name and slot come from the same index: list 0 is EpisodeTeamA in the first list slot, list
    // 3 is EpisodeTeamD three slots further.
    for (int32_t list = 0; list < Scene::Adv::kStoryChapterListCount; ++list)
        Queue(std::string("adv/ui/advmenu/") + kChapterListNames[list] + ".json",
              int32_t(Scene::Adv::kChapterListFileSlot) + list);
    // The object archive's "Script.bin" and the image archives' "fhd_ads.pac" are found by
    // name; a missing one is reported and leaves the error word set for the load guard.
    rm::AddSceneArchives(*m_loads, "advmenu", "advmenu", kObjectSlot, kImageSlot);
    // One copy of the language code names both the image archive and the header database, so the
    // two are in the same language.
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    rm::AddImageArchive(*m_loads, "ETC/advmenu_simg_lang/advmenu_simg_" + lang + ".pac", kLanguageImageSlot);
    Queue("adv/ui/advmenu/advmenu_storydata.json", kStoryDataSlot);
    Queue("char/char_outgame_img.pac", kOutgameImageSlot);
    Queue("char/char_outgame_pal.pac", kOutgamePaletteSlot);
    Queue("char/char_outgame_anim.json", kOutgameAnimSlot);
    Queue("ui/ui_headerimage_database_" + lang + ".json", kHeaderDatabaseSlot);
    Queue("ui/ui_guidecharacter.pac", kGuideCharacterSlot);
    Queue(kMusicPath, kMusicSlot);
    Queue("sound/Voice/voiceguidemessage.pac", kGuideVoiceSlot);
    game->ResetPlayerSettings();
    NextPhase();
}

void SCENE_CAdvMenu::WaitLoad()
{
    m_loads->Update();
    // Both conditions are needed: a failed load also stops being in progress, and going on then
    // would start the controller without its files.
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        NextPhase();
    }
}

void SCENE_CAdvMenu::Initialize()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage music;
    // The menu runs without music when the package does not open; only the sound slot's setup is
    // skipped.
    if (OpenLoadedPackage(buffers.GetBuffer(kMusicSlot), size_t(buffers.GetSize(kMusicSlot)),
                          (std::string("data/") + kMusicPath).c_str(), &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    // Made only now, because the controller's start comes after the files are in their slots.
    m_controller = std::make_unique<StoryMenuController>();
    m_controller->Start();
    FadeAllBgmVolume(100, 0);
    NextPhase();
}

void SCENE_CAdvMenu::Main()
{
    // m_finished keeps Update from being called again once it has answered true. The test for
    // m_controller covers a scene without one.
    if (!m_finished && m_controller && m_controller->Update()) {
        m_finished = true;
        // Any exit kind other than kExitMainMenu leads to the story play scene.
        m_toMainMenu = m_controller->GetExitKind() == StoryMenuController::kExitMainMenu;
    }
    ClearScreen(0, 0.0f, 0, kClearFront);
    // The screens are drawn on the finishing frame as well, so that frame is not left cleared.
    GetStoryMenuScreens().Draw();
    if (m_finished) {
        Scene::Common::UI::SetLinkUnlessLocked(m_toMainMenu ? 0 : 1);
        // Set before the phase changes, since Exit reports this value.
        GetGameState()->nextScene = m_toMainMenu ? kSceneVantoMainMenu : kSceneAdvPlay;
        NextPhase();
    }
}

void SCENE_CAdvMenu::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // kMusicSlot and kGuideVoiceSlot are not in the list, so this loop does not touch them.
    for (int32_t slot : kFreedSlots)
        buffers.Free(uint32_t(slot));
    GetStoryMenuScreens().Release();
    StopSceneSounds(m_toMainMenu ? 0 : 1);
    std::fprintf(stderr, "story menu: leaving for scene %d\n", GetGameState()->nextScene);
    // The last phase ends the task through its state and not through NextPhase.
    state = STATE_KILL;
}

// Goes through the scene registry, so what it makes depends on the registration done by
// InstallAdvMenuScene.
QX_TaskNode* SCENE_AdvMenuFactory::Create() { return CreateRegisteredScene(kSceneAdvMenu); }

AdvMenu_CBase& GetAdvMenuBody()
{
    // Built on first use and kept until the program ends, so the address given to RegisterScene
    // stays good across visits to the menu.
    static AdvMenu_CBase body;
    return body;
}

void InstallAdvMenuScene(bool on)
{
    // Each entry into the scene makes a new task, while the body is shared by all of them.
    if (on)
        RegisterScene(kSceneAdvMenu, [] { return static_cast<QX_TaskNode*>(new SCENE_CAdvMenu); }, &GetAdvMenuBody());
    else
        RegisterScene(kSceneAdvMenu, nullptr);
}
