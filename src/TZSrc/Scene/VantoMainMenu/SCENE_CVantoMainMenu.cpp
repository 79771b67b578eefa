/*
 * Takes the main menu from loading to its end: the archives are queued, polled until they are in,
 * used to start the music and the menu controller, and then the menu runs each frame until the
 * controller reports that it is finished. NextPhase moves the scene from one step to the next. The
 * file-buffer slots link the steps: Load fills them through m_loads, Initialize reads the music
 * from one, and the destructor frees them.
 */
#include "TZSrc/Scene/VantoMainMenu/SCENE_CVantoMainMenu.h"

#include <cstdio>
#include <string>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Debug/DebugPause.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"
#include "TZSrc/Scene/VantoMainMenu/VantoMainMenu_CBase.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace rm = Scene::Common::ResourceManagement;
using Scene::VantoMainMenu::GetMainMenuController;

namespace {

// A slot of the sound system, not a file-buffer slot: the music archive itself lies in kMusicSlot.
constexpr int32_t kMusicSoundSlot = 5;
constexpr uint32_t kClearFront = 0x1000000;
// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagMenuStarted = 1;

} // namespace

// The header only forward-declares ResourceLoadManager, so the constructor and destructor are
// defined here, where unique_ptr can see the complete type.
SCENE_CVantoMainMenu::SCENE_CVantoMainMenu() : m_loads(std::make_unique<rm::ResourceLoadManager>()) {}

SCENE_CVantoMainMenu::~SCENE_CVantoMainMenu()
{
    GetMainMenuController().Release();
    m_loads.reset();   // a load still queued is taken back before its slots go
    ReleaseSceneResources();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // These are the slots that Load fills; a slot added there needs an entry here too, or its
    // buffer is not freed with the scene.
    for (int32_t slot : {kObjectSlot, kImageSlot, kLanguageImageSlot, kHeaderDatabaseSlot, kAnimationSlot,
                         kGuideCharacterSlot, kGuideVoiceSlot, kMusicSlot, kOutGameImageSlot, kOutGamePaletteSlot,
                         kOutGameAnimSlot})
        buffers.Free(uint32_t(slot));
}

void SCENE_CVantoMainMenu::Queue(const char* path, int32_t slot)
{
    // A file that cannot be queued is recorded as a file error, which keeps WaitLoad from moving
    // on to Initialize.
    if (!m_loads->AddFile(path, slot))
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
}

void SCENE_CVantoMainMenu::Load()
{
    GameState* game = GetGameState();
    game->sceneId = kSceneVantoMainMenu;
    // No chapter is chosen on the main menu: the story menu starts from an empty record.
    CPlaySceneQueue::GetInstance().SetStoryRecord(StoryResultRecord{});
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    rm::AddSceneArchives(*m_loads, "vantomainmenu", "vantomainmenu", kObjectSlot, kImageSlot);
    // The code becomes part of two file names: with "en" they would end in
    // vantomainmenu_simg_en.pac and ui_headerimage_database_en.json.
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    rm::AddImageArchive(*m_loads, "ETC/vantomainmenu_simg_lang/vantomainmenu_simg_" + lang + ".pac",
                        kLanguageImageSlot);
    Queue(("ui/ui_headerimage_database_" + lang + ".json").c_str(), kHeaderDatabaseSlot);
    Queue("ui/ui_keyframe_anim_mainmenu.pac", kAnimationSlot);
    Queue("ui/ui_guidecharacter.pac", kGuideCharacterSlot);
    Queue("sound/Voice/voiceguidemessage.pac", kGuideVoiceSlot);
    Queue("sound/BGM/bgm001.pac", kMusicSlot);
    Queue("char/char_outgame_img.pac", kOutGameImageSlot);
    Queue("char/char_outgame_pal.pac", kOutGamePaletteSlot);
    Queue("char/char_outgame_anim.json", kOutGameAnimSlot);
    // The four players start on pads 0 to 3.
    for (int32_t player = 0; player < 4; ++player)
        game->pads[player] = player;
    NextPhase();
}

void SCENE_CVantoMainMenu::WaitLoad()
{
    m_loads->Update();
    // Both tests are needed, since loading can also end because of a failure. While the error is
    // set the phase stays here.
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        std::fprintf(stderr, "mainmenu: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CVantoMainMenu::Initialize()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage music;
    // If the package cannot be opened, the sound slot is left alone and the menu still starts.
    if (OpenLoadedPackage(buffers.GetBuffer(kMusicSlot), size_t(buffers.GetSize(kMusicSlot)),
                          "data/sound/BGM/bgm001.pac", &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    GetMainMenuController().Setup();
    FadeAllBgmVolume(100, 0);
    GetGameState()->flags |= kFlagMenuStarted;
    std::fprintf(stderr, "mainmenu: main menu\n");
    NextPhase();
}

void SCENE_CVantoMainMenu::Main()
{
    // Stays false during the debug pause, so the controller cannot end the scene while it is
    // frozen.
    bool finished = false;
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    // The debug pause freezes the menu and its objects; they keep drawing.
    if (!IsDebugPauseActive()) {
        finished = GetMainMenuController().Update();
        objects.UpdateObjects(0);
    }
    GetMainMenuController().Draw();
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    // Tested after drawing, so the frame in which the menu finishes is still drawn in full.
    if (finished)
        NextPhase();
}

void SCENE_CVantoMainMenu::Exit()
{
    GameState* game = GetGameState();
    if (game->nextScene == GameState::kNoScene)
        game->nextScene = kSceneTitleLoop5;
    std::fprintf(stderr, "mainmenu: leaving for scene %d\n", game->nextScene);
    StopSceneSounds(0);
    StopBgm();
    // This is the last phase, so it sets the state itself instead of calling NextPhase.
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CVantoMainMenuFactory::Create() { return CreateRegisteredScene(kSceneVantoMainMenu); }

void InstallVantoMainMenuScene()
{
    // Static so that the address handed to RegisterScene stays valid after this function returns.
    static VantoMainMenu_CBase body;
    RegisterScene(kSceneVantoMainMenu, [] { return static_cast<QX_TaskNode*>(new SCENE_CVantoMainMenu); }, &body);
}
