/*
 * Lists the debug entries and turns the chosen row into a scene start, a title request, or another
 * debug task. Run draws the list each frame and hands the selected result code to Act, which
 * checks the target, prepares the game state and then opens it. Menu targets come from a factory
 * table in which an installed factory takes precedence over the built-in one. OpenDebugTopMenu is
 * the way in from outside: it clears sound, debug menus and scenes before adding the menu.
 */
#include "TZSrc/Debug/DEBUG_CTopMenu.h"

#include <cstdio>

#include "TZSrc/Debug/DEBUG_CAdv.h"
#include "TZSrc/Debug/DEBUG_CBattle.h"
#include "TZSrc/Debug/DEBUG_CCamera.h"
#include "TZSrc/Debug/DEBUG_CETCScene.h"
#include "TZSrc/Debug/DEBUG_CInput.h"
#include "TZSrc/Debug/DEBUG_CNetwork.h"
#include "TZSrc/Debug/DEBUG_CParticle.h"
#include "TZSrc/Debug/DEBUG_CRanking.h"
#include "TZSrc/Debug/DEBUG_CSoundTest.h"
#include "TZSrc/Debug/DEBUG_CUITestMenu.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/Title/TitleSequenceController.h"

namespace {

// These codes link a row of kItems to its case in Act. None may be 0, because Act treats 0 as no
// choice.
enum Result : int32_t {
    kTitleStart = 0x1000,
    kMainGame = 0x1001,
    kOpeningStart = 0x1002,
    kInputDebug = 0x1003,
    kCameraDebug = 0x1004,
    kParticleDebug = 0x1005,
    kSoundDebug = 0x1006,
    kSceneSelect = 0x1007,
    kNetwork = 0x1008,
    kOnlineMatch = 0x1009,
    kRanking = 0x100A,
    kMatchResult = 0x100B,
    kSoundTest = 0x100D,
    kRatingTest = 0x100E,
    kViewers = 0x100F,
    kAdventure = 0x1010,
    kMainMenuTest = 0x1011,
    kReadyForRace = 0x1012,
    kClubRoom = 0x1013,
    kFerrolune = 0x1014,
    kUITestMenu = 0x1015,
    kSurvival = 0x1016,
    kResult = 0x1017,
    kAdvMenu = 0x1018,
};

constexpr int32_t kGameModeMainGame = 5;
constexpr int32_t kTwoPlayers = 2;

// Installed replacements, indexed by DebugMenuKind. A null entry means that the built-in factory
// of that kind is used.
QX_TaskNodeFactory* g_factories[int32_t(DebugMenuKind::kCount)] = {};

// The built-in factories have static storage, so the pointers in the table below stay valid for
// the whole run.
DEBUG_CBattleFactory g_battle;
DEBUG_CCameraFactory g_camera;
DEBUG_CInputFactory g_input;
DEBUG_CParticleFactory g_particle;
DEBUG_CETCSceneFactory g_etcScene;
DEBUG_CAdvFactory g_adv;
DEBUG_CNetworkFactory g_network;
DEBUG_CRankingFactory g_ranking;
DEBUG_CRatingFactory g_rating;
DEBUG_CSoundTestFactory g_soundTest;
// In DebugMenuKind order.
QX_TaskNodeFactory* const kBuiltFactories[int32_t(DebugMenuKind::kCount)] = {
    &g_battle, &g_camera, &g_input, &g_particle, &g_etcScene, &g_adv, &g_network, &g_ranking, &g_rating, &g_soundTest,
};
const char* g_date = nullptr;
const char* g_time = nullptr;

// Walks up to the end row, so the list must keep its terminator. The kind test keeps label rows
// from matching by their result.
const DebugMenuItem* RowOf(int32_t result)
{
    for (const DebugMenuItem* row = DEBUG_CTopMenu::kItems; row->kind != kDebugItemEnd; ++row)
        if (row->kind == kDebugItemSelect && row->result == result)
            return row;
    return nullptr;
}

const char* RowText(int32_t result)
{
    const DebugMenuItem* row = RowOf(result);
    return row ? row->text : "";
}

// Whether the row's scene can start; one that cannot is said on stderr.
bool BuiltScene(int32_t result, int32_t scene)
{
    if (IsSceneBuilt(scene))
        return true;
    std::fprintf(stderr, "debug menu: top: %s: scene %d (%s) is not built yet; the top menu stays\n", RowText(result),
                 int(scene), GetSceneClassName(scene) ? GetSceneClassName(scene) : "?");
    return false;
}

void ResetPlayerRecords(GameState& game)
{
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player)
        game.ResetPlayer(player);
}

void AssignPadsInOrder(GameState& game)
{
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player)
        game.pads[player] = player;
}

// An overlay menu (camera, particle): the running one at that priority is replaced.
void OpenOverlay(QX_TaskNodeFactory* factory, uint32_t priority)
{
    // The search must come before the add, otherwise it could find the new task instead of the old
    // one. Marking the old task for removal keeps repeated choices from stacking overlays.
    if (QX_TaskNode* running = FindDebugTask(priority))
        running->state = QX_TaskNode::STATE_KILL;
    AddDebugTask(factory, priority);
}

} // namespace

// The rows appear in this order. Moving one needs no change elsewhere, since Act goes by the
// result code and not by position.
const DebugMenuItem DEBUG_CTopMenu::kItems[] = {
    {kDebugItemSelect, "Title Start..", kTitleStart},
    {kDebugItemSelect, "Main Game", kMainGame},
    {kDebugItemSelect, "Opening Start", kOpeningStart},
    {kDebugItemSelect, "Input Debug", kInputDebug},
    {kDebugItemSelect, "Camera Debug", kCameraDebug},
    {kDebugItemSelect, "Particle Debug", kParticleDebug},
    {kDebugItemSelect, "Sound Debug", kSoundDebug},
    {kDebugItemLabel, "", 0},
    {kDebugItemSelect, "Scene Select", kSceneSelect},
    {kDebugItemSelect, "Network", kNetwork},
    {kDebugItemSelect, "OnlineMatchScene", kOnlineMatch},
    {kDebugItemSelect, "Ranking", kRanking},
    {kDebugItemSelect, "MatchResult", kMatchResult},
    {kDebugItemSelect, "SoundTest", kSoundTest},
    {kDebugItemSelect, "RatingTest", kRatingTest},
    {kDebugItemSelect, "BGViewer & EffectViewer", kViewers},
    {kDebugItemSelect, "Adventure Scene Test", kAdventure},
    {kDebugItemSelect, "Main Menu Test", kMainMenuTest},
    {kDebugItemSelect, "Ready for Race", kReadyForRace},
    {kDebugItemSelect, "Club Room", kClubRoom},
    {kDebugItemSelect, "Ferrolune", kFerrolune},
    {kDebugItemSelect, "Survival Menu", kSurvival},
    {kDebugItemSelect, "Result", kResult},
    {kDebugItemSelect, "AdvMenu", kAdvMenu},
    {kDebugItemSelect, "UI Test Menu", kUITestMenu},
    {kDebugItemEnd, nullptr, 0},
};

void DEBUG_CTopMenu::Run()
{
    GameState& game = *GetGameState();
    // A nonzero battleDebugReturn sends control straight to the battle menu before anything is
    // drawn. The flag is only read here, not cleared.
    if (game.battleDebugReturn != 0) {
        ChangeTo(GetDebugMenuFactory(DebugMenuKind::kBattle));
        return;
    }
    game.sceneId = kDebugSceneId;
    char title[128];
    // A stamp set through SetDebugBuildStamp wins; without one, the compile date and time of this
    // source are shown, each chosen separately.
    std::snprintf(title, sizeof title, "-------- Debug Menu Top : %s %s : build user [%s] --------",
                  g_date ? g_date : __DATE__, g_time ? g_time : __TIME__, "");
    Print(kTitleLine, kColourItem, title);
    Act(SelectItem(kItems, 1, nullptr));
}

// Carries out one chosen row. The rows that start a scene test it before they change any game
// state, so a refused scene leaves the players, pads and menu as they were.
void DEBUG_CTopMenu::Act(int32_t result)
{
    GameState& game = *GetGameState();
    // A row that starts a scene: the scene controller starts it once no scene task is left.
    const auto startScene = [&](int32_t scene) {
        // On refusal nextScene keeps its value and the caller gets false, which tells it not to
        // close the menu.
        if (!BuiltScene(result, scene))
            return false;
        game.nextScene = scene;
        return true;
    };
    switch (result) {
    case kTitleStart:
        // The title rows do not set nextScene; they go through RequestTitleFromDebugMenu, with
        // false here and true for the opening. Each first tests the scene it depends on.
        if (!BuiltScene(result, kSceneTitleLoop5))
            break;
        ResetPlayerRecords(game);
        RequestTitleFromDebugMenu(false);
        Close();
        break;
    case kMainGame:
        // Tested up front because the player resets below come before startScene and could not be
        // taken back.
        if (!BuiltScene(result, kSceneMainGame))
            break;
        // Every player is reset before the pads, match mode and entry are written, so the resets
        // cannot wipe the new settings.
        for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
            game.ResetPlayer(player);
            game.ResetPlayerChara(player);
            game.pads[player] = player;
        }
        game.matchMode = kGameModeMainGame;
        game.mainPlayer = 0;
        game.EntryPlayer(GetDebugParam(kDbgVSPlayerNum) == kTwoPlayers ? 1 : 0);
        // The answer can be ignored: the same scene already passed the test at the top of this
        // case.
        startScene(kSceneMainGame);
        FadeOutInstant();
        Close();
        break;
    case kOpeningStart:
        if (!BuiltScene(result, kSceneTitleLoop))
            break;
        ResetPlayerRecords(game);
        RequestTitleFromDebugMenu(true);
        Close();
        break;
    case kInputDebug:
        if (QX_TaskNodeFactory* factory = GetDebugMenuFactory(DebugMenuKind::kInput))
            ChangeTo(factory);
        break;
    case kCameraDebug:
        // An overlay runs beside this menu, so the case neither changes task nor closes the menu.
        if (QX_TaskNodeFactory* factory = GetDebugMenuFactory(DebugMenuKind::kCamera))
            OpenOverlay(factory, kDebugPriorityCamera);
        break;
    case kParticleDebug:
        if (QX_TaskNodeFactory* factory = GetDebugMenuFactory(DebugMenuKind::kParticle))
            OpenOverlay(factory, kDebugPriorityParticle);
        break;
    case kSceneSelect:
        if (QX_TaskNodeFactory* factory = GetDebugMenuFactory(DebugMenuKind::kETCScene)) {
            ResetPlayerRecords(game);
            game.mainPlayer = 0;
            AssignPadsInOrder(game);
            ChangeTo(factory);
            Close();
        }
        break;
    case kNetwork:
        if (QX_TaskNodeFactory* factory = GetDebugMenuFactory(DebugMenuKind::kNetwork)) {
            game.mainPlayer = 0;
            AssignPadsInOrder(game);
            // Both players are entered and the flow's debugStart is set before the change, so the
            // network menu finds them ready on its first run.
            game.EntryPlayer(0);
            game.EntryPlayer(1);
            NetworkFlow::GetInstance().debugStart = 1;
            ChangeTo(factory);
        }
        break;
    case kOnlineMatch:
        // No earlier test is needed, as nothing has been changed before this call.
        if (!startScene(kSceneOnlineMatch))
            break;
        game.mainPlayer = 0;
        AssignPadsInOrder(game);
        FadeOutInstant();
        Close();
        break;
    case kRanking:
        if (QX_TaskNodeFactory* factory = GetDebugMenuFactory(DebugMenuKind::kRanking))
            ChangeTo(factory);
        break;
    case kSoundTest:
        if (QX_TaskNodeFactory* factory = GetDebugMenuFactory(DebugMenuKind::kSoundTest))
            ChangeTo(factory);
        break;
    case kRatingTest:
        if (QX_TaskNodeFactory* factory = GetDebugMenuFactory(DebugMenuKind::kRating))
            ChangeTo(factory);
        break;
    case kAdventure:
        if (QX_TaskNodeFactory* factory = GetDebugMenuFactory(DebugMenuKind::kAdv)) {
            // The new task is added beside this one and the menu then closes itself, where most
            // rows use ChangeTo instead.
            AddDebugTask(factory, QX_TASKPRI_DEBUG_MENU);
            Close();
        }
        break;
    case kMainMenuTest:
    case kReadyForRace:
    case kClubRoom:
    case kFerrolune:
    case kSurvival:
    case kResult:
    case kAdvMenu: {
        constexpr struct {
            int32_t result, scene;
        } kSceneRows[] = {{kMainMenuTest, kSceneVantoMainMenu}, {kReadyForRace, kSceneReadyForRace},
                          {kClubRoom, kSceneTestMyRoom},        {kFerrolune, kSceneFerroluneMenu},
                          {kSurvival, kSceneSurvival},          {kResult, kSceneVantoResult},
                          {kAdvMenu, kSceneAdvMenu}};
        for (const auto& row : kSceneRows)
            if (row.result == result && startScene(row.scene))
                Close();
        break;
    }
    case kUITestMenu: {
        // The factory is a local, so it must not be needed after AddDebugTask returns.
        DEBUG_CUITestMenuFactory factory;
        AddDebugTask(&factory, QX_TASKPRI_DEBUG_MENU);
        Close();
        break;
    }
    default:
        // Sound Debug, MatchResult and the viewers have no action; 0 is no choice.
        break;
    }
}

// Installs a replacement for one menu kind; passing null brings the built-in factory back. A kind
// outside the table, kCount included, is ignored.
void SetDebugMenuFactory(DebugMenuKind kind, QX_TaskNodeFactory* factory)
{
    if (kind >= DebugMenuKind::kBattle && kind < DebugMenuKind::kCount)
        g_factories[int32_t(kind)] = factory;
}

QX_TaskNodeFactory* GetDebugMenuFactory(DebugMenuKind kind)
{
    // Only a kind outside the table gives null, as every valid kind has a built-in factory to fall
    // back on.
    if (kind < DebugMenuKind::kBattle || kind >= DebugMenuKind::kCount)
        return nullptr;
    QX_TaskNodeFactory* installed = g_factories[int32_t(kind)];
    return installed ? installed : kBuiltFactories[int32_t(kind)];
}

void SetDebugBuildStamp(const char* date, const char* time)
{
    // Only the pointers are kept, so both strings must outlive every frame in which the menu draws
    // its title.
    g_date = date;
    g_time = time;
}

DEBUG_CTopMenu* OpenDebugTopMenu(QX_TaskList& tasks)
{
    // The new menu is added after both kill passes so that neither can catch it. Debug menus and
    // scenes are selected by separate priority masks, hence the two passes.
    StopAllSound();
    const QX_TaskSerchEngine_PriorityMask debugMenus(kDebugPriorityBand);
    tasks.KillTask(&debugMenus);
    const QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
    tasks.KillTask(&scenes);
    DEBUG_CTopMenuFactory factory;
    return static_cast<DEBUG_CTopMenu*>(tasks.AddTask(&factory, QX_TASKPRI_DEBUG_MENU));
}
