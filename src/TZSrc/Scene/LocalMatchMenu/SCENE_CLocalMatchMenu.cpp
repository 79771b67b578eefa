#include "TZSrc/Scene/LocalMatchMenu/SCENE_CLocalMatchMenu.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/MatchSetup/LocalMatchMenuWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenu_CBase.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/game_LoadingUIManager.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {

constexpr uint32_t kClearFront = 0x1000000;
// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagMenuStarted = 1;

} // namespace

SCENE_CLocalMatchMenu::SCENE_CLocalMatchMenu() : m_loads(std::make_unique<rm::ResourceLoadManager>()) {}

SCENE_CLocalMatchMenu::~SCENE_CLocalMatchMenu()
{
    GetLocalMatchMenuWork().Release();
    m_loads.reset();   // a load still queued is taken back before its slots go
    ReleaseSceneResources();
    FileBufferTable::GetInstance().FreeNonResident();
}

void SCENE_CLocalMatchMenu::Queue(const char* path, int32_t slot)
{
    if (!m_loads->AddFile(path, slot))
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
}

void SCENE_CLocalMatchMenu::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_CLocalMatchMenu::Load()
{
    GetGameState()->sceneId = kSceneLocalMatchMenu;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    rm::AddSceneArchives(*m_loads, "localmatchmenu", "localmatchmenu", kObjectSlot, kImageSlot);
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    rm::AddImageArchive(*m_loads, "ETC/localmatchmenu_simg_lang/localmatchmenu_simg_" + lang + ".pac",
                        kLanguageImageSlot);
    Queue(("ui/ui_headerimage_database_" + lang + ".json").c_str(), kHeaderDatabaseSlot);
    Queue("ui/ui_guidecharacter.pac", kGuideCharacterSlot);
    Queue("sound/Voice/voiceguidemessage.pac", kGuideVoiceSlot);
    NextPhase();
}

void SCENE_CLocalMatchMenu::WaitLoad()
{
    m_loads->Update();
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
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
    const int32_t finished = GetLocalMatchMenuWork().UpdateMatchSelect();
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    if (finished == 1)
        NextPhase();
}

void SCENE_CLocalMatchMenu::Exit()
{
    GameState* game = GetGameState();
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
    static LocalMatchMenu_CBase body;
    RegisterScene(kSceneLocalMatchMenu, [] { return static_cast<QX_TaskNode*>(new SCENE_CLocalMatchMenu); }, &body);
}
