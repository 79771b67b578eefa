/*
 * Takes the local match menu from its file reads to the choice of the scene that follows it. Load
 * queues the reads and WaitLoad polls them; Initialize then sets up the menu record and Main steps
 * it together with the scene objects. Exit reads the page the record stopped on and turns it into
 * the next scene. The record is shared through GetLocalMatchMenuWork and not owned by the scene
 * object, so the destructor has to release it explicitly.
 */
#include "TZSrc/Scene/LocalMatchMenu/SCENE_CLocalMatchMenu.h"

#include <cstdio>
#include <string>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenu_CBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/game_LoadingUIManager.h"

namespace {

// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagMenuStarted = 1;

} // namespace

SCENE_CLocalMatchMenu::SCENE_CLocalMatchMenu() = default;

SCENE_CLocalMatchMenu::~SCENE_CLocalMatchMenu()
{
    // The record goes before the loaded files, the reverse of the order in which they were set up.
    GetLocalMatchMenuWork().Release();
    m_loads.ReleaseScene();
}

void SCENE_CLocalMatchMenu::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CLocalMatchMenu::Load()
{
    GetGameState()->sceneId = kSceneLocalMatchMenu;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    m_loads.QueueSceneArchives("localmatchmenu", "localmatchmenu", kObjectSlot, kImageSlot);
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    // The language code is part of the file name, so a new language needs its own image archive
    // and its own header table.
    m_loads.QueueImageArchive("ETC/localmatchmenu_simg_lang/localmatchmenu_simg_" + lang + ".pac",
                              kLanguageImageSlot);
    m_loads.Queue("ui/ui_headerimage_database_" + lang + ".json", kHeaderDatabaseSlot);
    m_loads.Queue("ui/ui_guidecharacter.pac", kGuideCharacterSlot);
    m_loads.Queue("sound/Voice/voiceguidemessage.pac", kGuideVoiceSlot);
    NextPhase();
}

void SCENE_CLocalMatchMenu::WaitLoad()
{
    if (m_loads.Poll()) {
        std::fprintf(stderr, "localmatch: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CLocalMatchMenu::Initialize()
{
    GetLocalMatchMenuWork().Setup();
    FadeAllBgmVolume(100, 0);
    GetGameState()->flags |= kFlagMenuStarted;
    std::fprintf(stderr, "localmatch: menu on page %d\n", GetLocalMatchMenuWork().GetPage());
    NextPhase();
}

void SCENE_CLocalMatchMenu::Main()
{
    // The record is updated before the objects run, because its result is their argument; a result
    // of 1 alone counts as true.
    RunObjectsFrame(GetLocalMatchMenuWork().UpdateMatchSelect() == 1);
}

void SCENE_CLocalMatchMenu::Exit()
{
    GameState* game = GetGameState();
    // The main menu and team select pages both reset the link, but the music is stopped here just
    // for the main menu. A page outside these two also leads to the main menu, with link and music
    // untouched.
    switch (GetLocalMatchMenuWork().GetPage()) {
    case LocalMatchMenuWork::kPageMainMenu:
        Scene::Common::UI::SetLinkUnlessLocked(0);
        game->nextScene = kSceneVantoMainMenu;
        StopSceneSounds(1);
        StopBgm();
        break;
    case LocalMatchMenuWork::kPageTeamSelect:
        Scene::Common::UI::SetLinkUnlessLocked(0);
        game->nextScene = kSceneTeamSelect;
        StopSceneSounds(0);
        break;
    default:
        game->nextScene = kSceneVantoMainMenu;
        StopSceneSounds(0);
        break;
    }
    std::fprintf(stderr, "localmatch: scene %d requested\n", game->nextScene);
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CLocalMatchMenuFactory::Create() { return CreateRegisteredScene(kSceneLocalMatchMenu); }

void InstallLocalMatchMenuScene()
{
    // Registration takes the address of the body, so it is a static that outlives this call.
    static LocalMatchMenu_CBase body;
    RegisterScene(kSceneLocalMatchMenu, [] { return static_cast<QX_TaskNode*>(new SCENE_CLocalMatchMenu); }, &body);
}
