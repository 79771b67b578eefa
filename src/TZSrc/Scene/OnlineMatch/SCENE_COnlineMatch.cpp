/*
 * Runs the online match menu as a scene that goes through load, wait, set-up, main and exit,
 * handing over from step to step with NextPhase. The files are queued in one step and polled in
 * the next, so the menu record begins with its archives in memory. From then on the record decides
 * when the scene ends, and the match kind it holds picks the scene that follows. The record lives
 * outside the scene object, so both Exit and the destructor release it.
 */
#include "TZSrc/Scene/OnlineMatch/SCENE_COnlineMatch.h"

#include <cstdio>
#include <string>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Debug/DebugInputBlock.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Result/ResultSlotFiles.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/OnlineMatch/OnlineMatchMenu.h"
#include "TZSrc/Scene/OnlineMatch/OnlineMatch_CBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

// Bit 0 of the game-state flags: set by the menu scenes when they start, cleared here.
constexpr int32_t kFlagMenuStarted = 1;
constexpr uint32_t kClearFront = 0x1000000;
// The flow's flows from which the script objects stand still (its matches and rooms).
constexpr int32_t kFlowObjectsUpTo = 13;

} // namespace

SCENE_COnlineMatch::SCENE_COnlineMatch() = default;

SCENE_COnlineMatch::~SCENE_COnlineMatch()
{
    // A scene that ends before Exit still lets the menu go here; after a normal exit this is a
    // second Release.
    GetOnlineMatchMenu().Release();
    m_loads.ReleaseScene();
}

// Writes *stopMusic on each path, so the pointer must be valid. A created room gives the team
// select and false; a kind outside the three cases gives the main menu and true.
int32_t SCENE_COnlineMatch::NextSceneOf(int32_t matchKind, bool* stopMusic)
{
    *stopMusic = false;
    switch (matchKind) {
    case OnlineMatchMenu::kKindQuickMatch:
    case OnlineMatchMenu::kKindRoomCreated:
        return kSceneTeamSelect;
    case OnlineMatchMenu::kKindRoomEntered:
        return kSceneRoomMatch;
    default:
        *stopMusic = true;
        return kSceneVantoMainMenu;
    }
}

std::string SCENE_COnlineMatch::LanguageImagePath()
{
    return std::string("ETC/onlinematch_simg_lang/onlinematch_simg_") +
           CSaveDataManager::GetInstance()->GetLanguageCode() + ".pac";
}

std::string SCENE_COnlineMatch::HeaderDatabasePath()
{
    return std::string("ui/ui_headerimage_database_") + CSaveDataManager::GetInstance()->GetLanguageCode() + ".json";
}

void SCENE_COnlineMatch::PrepareLoad() { PrepareLoadWhenRingIdle(); }

void SCENE_COnlineMatch::Load()
{
    GetGameState()->sceneId = kSceneOnlineMatch;
    if (NetworkFlow::IsOnline())
        GAME_CNetworkCtrl::GetInstance().ResetMemberCards();
    MarkSceneResourceLevel();
    // A missing or broken archive leaves the ring's error word set: the next load guard ends
    // the scene with the file error.
    m_loads.QueueSceneArchives("onlinematch", "onlinematch", kObjectSlot, kImageSlot, SceneLayouts::kRequired);
    m_loads.QueueImageArchive(LanguageImagePath(), kLanguageImageSlot);
    m_loads.Queue(HeaderDatabasePath(), kHeaderDatabaseSlot);
    m_loads.Queue("ui/ui_guidecharacter.pac", kGuideCharacterSlot);
    m_loads.Queue("common/icon_a/cmn_icon_a.pac", kIconSlot);
    m_loads.Queue("sound/Voice/voiceguidemessage.pac", kGuideVoiceSlot);
    // The reads are merely queued at this point; WaitLoad polls them to their end.
    NextPhase();
}

void SCENE_COnlineMatch::WaitLoad()
{
    if (m_loads.Poll()) {
        std::fprintf(stderr, "onlinematch: archives loaded\n");
        NextPhase();
    }
}

void SCENE_COnlineMatch::Initialize()
{
    RegisterResultInnerImages(kIconSlot, "data/common/icon_a/cmn_icon_a.pac", "cmn_icon_a.pac", "onlinematch");
    FadeAllBgmVolume(100, 0);
    GetOnlineMatchMenu().Begin();
    NextPhase();
}

void SCENE_COnlineMatch::Main()
{
    OnlineMatchMenu& menu = GetOnlineMatchMenu();
    // Stays 0 on a held frame, so the scene cannot end while the menu is frozen.
    int32_t finished = 0;
    // A held frame (the debug frame controls, a pause) freezes the menu and its objects but
    // still draws them.
    if (!IsMatchFrameHeld()) {
        finished = menu.Update();
        // The flow is read after the menu's update, so a change made in this frame already counts:
        // 13 still moves the objects, 14 leaves them standing.
        if (NetworkFlow::GetInstance().flow <= kFlowObjectsUpTo)
            GAME_CETCManager::GetInstance().UpdateObjects(0);
    }
    ClearScreen(0, 0.0f, 0, kClearFront);
    menu.DrawSearchResultOverlay();
    GAME_CETCManager::GetInstance().DrawObjects(0);
    if (finished) {
        // Clears bit 0 alone: flags of 5 become 4.
        GetGameState()->flags &= ~kFlagMenuStarted;
        NextPhase();
    }
}

void SCENE_COnlineMatch::Exit()
{
    OnlineMatchMenu& menu = GetOnlineMatchMenu();
    bool stopMusic = false;
    GameState* game = GetGameState();
    // The match kind is read before menu.Release() below, while the record still holds this
    // visit's choice.
    game->nextScene = NextSceneOf(menu.GetMatchKind(), &stopMusic);
    if (stopMusic) {
        StopSceneSounds(1);
        StopBgm();
    } else {
        StopSceneSounds(0);
    }
    std::fprintf(stderr, "onlinematch: scene %d requested (match kind %d)\n", game->nextScene, menu.GetMatchKind());
    menu.Release();
    state = STATE_KILL;
}

QX_TaskNode* SCENE_COnlineMatchFactory::Create() { return CreateRegisteredScene(kSceneOnlineMatch); }

void InstallOnlineMatchScene()
{
    // Static, because its address is handed to the registry and has to stay valid after this
    // function returns.
    static OnlineMatch_CBase body;
    RegisterScene(kSceneOnlineMatch, [] { return static_cast<QX_TaskNode*>(new SCENE_COnlineMatch); }, &body);
}
