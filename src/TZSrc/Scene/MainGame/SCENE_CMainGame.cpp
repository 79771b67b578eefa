/*
 * Drives one match from the making of its object to the choice of the next scene, through phase
 * handlers that share the holder and the abort code. Offline, control passes from loading to
 * polling, to the start and on to the frame loop. Online, the start leads into the finished phase
 * instead, which waits there for the other members and then enters the frame loop itself. Leaving
 * the loop runs the exit, which picks the next scene from words of the global game state unless an
 * abort code is set. The statistics at the end turn the match records into play counters of the
 * save record.
 */
#include "TZSrc/Scene/MainGame/SCENE_CMainGame.h"

#include <cstring>
#include <new>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameResultMenu.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

constexpr int32_t kSeriesOfFour = 2;
constexpr int32_t kNone = GameMatchWords::kNone;

MainGame* (*g_maker)() = nullptr;

// Dereferences without a test, so the save data manager must already hold its system data when a
// counter is read or raised.
SystemData& MainGameSaveRecord() { return *CSaveDataManager::GetInstance()->GetSystemData(); }

// Adds one; a counter at 0xffff stays.
void CountPlay(int32_t counter)
{
    // An index outside the table is dropped silently, so callers may pass a computed one.
    if (counter < 0 || counter >= kPlayCounterCount)
        return;
    const uint16_t value = GetPlayCounter(counter);
    // Without this test the cast would cut 0xffff + 1 to 0 and a full counter would start over.
    if (value != 0xffff)
        SetPlayCounterWord(MainGameSaveRecord(), counter, static_cast<uint16_t>(value + 1));
}

void CountCharacter(int32_t id)
{
    // Keeps the id inside the character part of the table: 126 lands on counter 131, the last one,
    // while -1 would raise counter 4, which belongs to a game type.
    if (id >= 0 && id < 127)
        CountPlay(kPlayCounterCharacter + id);
}

// The block of the per-player match records that belongs to a game type; -1 for none.
int32_t BlockOfType(int32_t type)
{
    switch (type) {
    case kGameTypeBasket: return GameMatchWords::kBlockBasket;
    case kGameTypeRedorore: return GameMatchWords::kBlockRedorore;
    case kGameTypeDidaz: return GameMatchWords::kBlockDidaz;
    case kGameTypeRun: return GameMatchWords::kBlockRun;
    default: return -1;
    }
}

int32_t TypeOfBlock(int32_t block)
{
    // The inverse of BlockOfType. Run is the default, so a number that is no block also comes back
    // as Run.
    switch (block) {
    case GameMatchWords::kBlockBasket: return kGameTypeBasket;
    case GameMatchWords::kBlockRedorore: return kGameTypeRedorore;
    case GameMatchWords::kBlockDidaz: return kGameTypeDidaz;
    default: return kGameTypeRun;
    }
}

} // namespace

// Ties the enum to the array length of the save record, so that changing one alone stops the build
// instead of letting CountPlay accept an index the record lacks.
static_assert(kPlayCounterCount == SystemData::kPlayCounterCount);

uint16_t GetPlayCounter(int32_t counter) { return GetPlayCounterWord(MainGameSaveRecord(), counter); }

void RegisterMainGameScene()
{
    // The match body runs the HUD objects' commands and is published through the hub.
    static MainGame_CBase body;
    // Each call of the factory makes a new scene, while the one static body serves them all and
    // outlives each of them.
    RegisterScene(kSceneMainGame, [] { return static_cast<QX_TaskNode*>(new SCENE_CMainGame); }, &body);
    game_MainGameCommon::GetInstance()->SetMainGameBody(&body);
    // A match's result ends in the result menu.
    InstallMatchResultMenu();
}

void SCENE_CMainGame::SetGameMaker(MainGame* (*maker)()) { g_maker = maker; }

SCENE_CMainGame::SCENE_CMainGame() { m_name = "SCENE_CMainGame"; }

SCENE_CMainGame::~SCENE_CMainGame()
{
    FileBufferTable::GetInstance().FreeNonResident();
    // Covers a scene deleted without its exit phase; after Exit the game pointer is empty and the
    // call does nothing.
    TearDownGame();
    holder.reset();
    abortCode = 0;
    // As every scene does: the next scene must not find the match's layouts (whose buffers
    // are gone) ahead of its own in the scene-object manager.
    ReleaseSceneResources();
}

void SCENE_CMainGame::TearDownGame()
{
    if (holder && holder->game) {
        // Teardown needs the live object, so it precedes the reset. The emptied pointer makes a
        // repeated call harmless, which Exit followed by the destructor relies on.
        holder->game->Teardown();
        holder->game.reset();
    }
}

void SCENE_CMainGame::Load()
{
    // Replacing the holder alone would delete an earlier match without its Teardown.
    TearDownGame();
    holder = std::make_unique<Holder>();
    // The nothrow form turns a failed allocation into null, which the later phases test for.
    holder->game.reset(g_maker != nullptr ? g_maker() : new (std::nothrow) MainGame);
    if (holder->game) {
        holder->game->Prepare();
        holder->game->RestartLoading();
    }
    holder->created = 1;
    abortCode = 0;
    NextPhase();
}

void SCENE_CMainGame::WaitLoad()
{
    // The loader releases its own ring slots when its reads are in; other loaders' reads
    // in flight are left alone.
    if (!holder || !holder->game || holder->game->PollLoading())
        NextPhase();
}

void SCENE_CMainGame::Initialize()
{
    // A match object that could not be made has nothing to start: straight to the exit.
    if (!holder || !holder->game) {
        SetPhase(kPhaseExit);
        return;
    }
    // On false the phase stays as it is, so Start is called again when this handler next runs.
    if (!holder->game->Start())
        return;
    // The detour is needed because Finished captures the set-up and starts the battle before the
    // first online frame.
    if (BattleInputRecord::IsOnlineBattle())
        SetPhase(kPhaseFinished);
    else
        NextPhase();
}

void SCENE_CMainGame::Main()
{
    if (!holder || !holder->game || holder->game->RunFrame())
        SetPhase(kPhaseExit);
    // Read after the frame, so a disconnect in the very frame that ends the match still sets the
    // code, and Exit then leaves the next scene alone.
    if (BattleInputRecord::IsOnlineBattle()) {
        abortCode = GAME_CNetworkCtrl::GetInstance().GetDisconnectCode();
        if (abortCode != 0) {
            FadeTaskTable::GetInstance()->enable = 1;
            SetPhase(kPhaseExit);
        }
    }
}

void SCENE_CMainGame::Finished()
{
    if (!BattleInputRecord::IsOnlineBattle())
        return;
    GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
    abortCode = control.GetDisconnectCode();
    // Tested ahead of the synchronisation, so that a disconnect ends the wait.
    if (abortCode != 0) {
        FadeTaskTable::GetInstance()->enable = 1;
        SetPhase(kPhaseExit);
        return;
    }
    NetSession* session = control.Session();
    if (!control.IsEveryMemberSynchronised()) {
        if (session != nullptr)
            ++session->loadWaitFrames;
        return;
    }
    if (session != nullptr)
        session->loadWaitFrames = 0;
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    // The set-up is captured and the counters are zeroed before StartBattle, so the battle begins
    // from a fresh record.
    record.CaptureSetup();
    record.ResetFrameCounters();
    control.StartBattle();
    SetPhase(kPhaseMain);
}

void SCENE_CMainGame::Exit()
{
    GameState* game = GetGameState();
    GameMatchWords& match = game->match;
    // An aborted match changes neither nextScene nor the caller word and counts no statistics.
    if (abortCode == 0) {
        if (GetGameType() == kGameTypeKivtan) {
            game->nextScene = kSceneSurvival;
        } else {
            // For the callers listed here DecideNextScene does not run, so their matches raise no
            // play counters on this path.
            switch (match.callerScene) {
            case kSceneMainMenuEX:
            case kSceneVantoMainMenu:
            case kSceneTeamSelect:
            case kSceneDummyMainMenu:
                game->nextScene = kSceneVantoMainMenu;
                game->ResetResultWork();
                break;
            case kSceneAdvBifurcate:
                ClearMatchResults();
                game->nextScene = kSceneAdvBifurcate;
                break;
            default: DecideNextScene(); break;
            }
        }
        // Cleared only after the switch has read it; left standing, it could route a later match
        // by this one's caller.
        match.callerScene = kNone;
    }
    StopSceneSounds(0);
    StopBgm();
    StopSubBgm();
    TearDownGame();
    this->state = STATE_KILL;
}

void SCENE_CMainGame::ClearMatchResults()
{
    GameState* game = GetGameState();
    std::memset(game->match.resultBlocks, 0, sizeof game->match.resultBlocks);
    game->currentEvent = 0;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (game->GetTeamMember(player, 0)->chara != 0)
            continue;
        for (int32_t slot = 0; slot < GameState::kMemberSlots; ++slot)
            game->GetTeamMember(player, slot)->flag = 0;
    }
}

// A ladder of early returns: the online session first, then the override, then the series. Reading
// the override also clears its flag, so it steers one match only.
void SCENE_CMainGame::DecideNextScene()
{
    GameState* state = GetGameState();
    GameMatchWords& match = state->match;
    const bool story = match.storyFlag != 0;
    if (BattleInputRecord::IsOnlineBattle()) {
        GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
        const int32_t session = control.GetSessionStateByte();
        // The two halves of the byte are tested apart. 0x10 takes the first branch and goes on to
        // the common code below, 0x00 and 0x01 return with nextScene untouched, and 0x02 goes on
        // as well.
        if ((session >> 4) == 1) {
            if (state->currentEvent == 3)
                control.FinishBattle();
        } else if ((session & 0xf) == 0) {
            control.FinishBattle();
            if (match.pendingOverride) {
                match.pendingOverride = 0;
                // Here the override scene is turned into a result code instead of being entered;
                // other numbers leave onlineResult as it was.
                switch (match.overrideScene) {
                case 10: match.onlineResult = 2; break;
                case 8: match.onlineResult = 3; break;
                case 7: match.onlineResult = 4; break;
                default: break;
                }
            }
            RecordPlayStatistics();
            return;
        } else if ((session & 0xf) == 1) {
            control.FinishBattle();
            RecordPlayStatistics();
            return;
        }
    }
    if (match.pendingOverride) {
        match.pendingOverride = 0;
        // With kNone the flag is used up all the same, and the series below decides.
        if (match.overrideScene != kNone) {
            if (story)
                state->ResetResultWork();
            else
                RecordPlayStatistics();
            state->nextScene = match.overrideScene;
            return;
        }
    }
    if (MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager())
        sequence->SetDrawMode(0);
    // Taken before the loop moves currentEvent on, because the series switch needs the match that
    // just ended.
    const int32_t played = state->currentEvent;
    bool another = false;
    // Skips empty entries: after match 0, with entry 1 empty and entry 2 set, currentEvent becomes
    // 2. With none left it stays where it is.
    for (int32_t next = played + 1; next <= 3; ++next) {
        if (state->GetMatchListEntry(next) != 0) {
            state->currentEvent = next;
            another = true;
            break;
        }
    }
    if (match.seriesKind == kSeriesOfFour) {
        switch (played) {
        case 0:
        case 2: state->nextScene = kSceneEyecatch; break;
        case 1: state->nextScene = kSceneInterimResult; break;
        case 3:
            // Counted after the last match only, since RecordPlayStatistics walks all four blocks
            // of a series at once and earlier calls would count blocks repeatedly.
            if (!story)
                RecordPlayStatistics();
            state->nextScene = kSceneVantoResult;
            break;
        default: state->nextScene = story ? kSceneAdvBifurcate : kSceneVantoMainMenu; break;
        }
        return;
    }
    if (another) {
        if (!story)
            RecordPlayStatistics();
        state->nextScene = kSceneEyecatch;
        return;
    }
    state->nextScene = !story || GetDebugParam(kDbgSetAVD) != 0 ? kSceneVantoMainMenu : kSceneAdvBifurcate;
}

void SCENE_CMainGame::RecordPlayStatistics()
{
    GameState* state = GetGameState();
    GameMatchWords& match = state->match;
    int32_t slot = 0;
    bool online = false;
    if (BattleInputRecord::IsOnlineBattle()) {
        // Only a member slot 1..4 names a local slot; anything else counts nothing.
        const int32_t member = GAME_CNetworkCtrl::GetInstance().GetOwnMemberSlot();
        if (member < 1 || member > 4)
            return;
        slot = member - 1;
        // Only a high half of 0 raises the online counter; a byte of 0x12 gives 1 and does not.
        online = (GAME_CNetworkCtrl::GetInstance().GetSessionStateByte() >> 4) == 0;
    }
    if (match.seriesKind == kSeriesOfFour) {
        for (int32_t block = 0; block < 4; ++block) {
            const GameMatchWords::MatchRecord& record = match.records[block][slot];
            // The skip mark holds back the type and online counters, but the characters are
            // counted regardless.
            if (record.skip == 0) {
                CountPlay(kPlayCounterGameType + TypeOfBlock(block) - 1);
                if (online)
                    CountPlay(kPlayCounterOnline);
            }
            CountCharacter(record.chara);
            if (block == GameMatchWords::kBlockDidaz)
                CountCharacter(record.secondChara);
        }
        return;
    }
    // An index outside 0..3 falls back to block 0 to keep the array access in bounds.
    const int32_t block = match.currentBlock >= 0 && match.currentBlock < 4 ? match.currentBlock : 0;
    const GameMatchWords::MatchRecord& record = match.records[block][slot];
    if (record.skip == 0) {
        const int32_t type = GetGameType();
        // Used as a membership test: a type numbered 5 would otherwise raise counter 5, which is
        // character 0.
        if (BlockOfType(type) >= 0)
            CountPlay(kPlayCounterGameType + type - 1);
        if (online)
            CountPlay(kPlayCounterOnline);
    }
    CountCharacter(record.chara);
    CountCharacter(record.secondChara);
}
