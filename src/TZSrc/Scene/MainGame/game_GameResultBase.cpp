/*
 * Plays the result of a finished match as a timeline driven by one step counter. Update runs the
 * beat whose number equals the step and advances it; on the steps between, DefaultStep advances
 * the reward and then the menu. Skip moves the step to a later beat, which the next Update then
 * carries out. The winner flags from GetWinners decide who is shown, posed, placed and marked, and
 * a give-up takes its own path through most of these. ResetResult prepares a run, and the reward
 * stays idle until StartReward is called.
 */
#include "TZSrc/Scene/MainGame/game_GameResultBase.h"

#include <algorithm>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Scene/MainGame/MainGameStaging.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/UI/Reward/RewardFormulas.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"

using Scene::Common::UI::RewardAcquireSequence;
using Scene::Common::UI::MatchRewardAmounts;
using Scene::Common::UI::RequestMatchReward;

namespace {

constexpr int32_t kRandomStream = 1;
constexpr int32_t kOnlineAutoDecide = 300;
constexpr int32_t kResultMusic = 3;

// The race result's timeline: the frame (step) at which each beat happens. Between the beats
// the step only counts on (DefaultStep: the reward and the menu advance).
enum RunResultFrame : uint64_t {
    kRunPodium = 0,        // the runners stand on the podium and run on the spot
    kRunWinnersCheer = 60, // the winners cheer (the dash stop)
    kRunFadeOut = 69,      // the fade to white
    kRunLineUp = 93,       // the final line-up is worked out
    kRunFinalPoses = 94,   // the finishers take their final poses
    kRunSkipHold = 118,    // a frame where a skip is not taken
    kRunShowResult = 142,  // the result word is shown and the achievements counted
    kRunClose = 172,       // the result closes
};

// While no maker is installed MakeResultMenu returns null, so the code below has to work without a
// menu; StepReward then ends the result by itself.
ResultMenuMaker g_menuMaker = nullptr;

// Can be null; the helpers below test for that and then do nothing or return a neutral value.
MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

int32_t MenuPlayer()
{
    const MainGameSequenceManager* s = Sequence();
    return s != nullptr ? s->GetMenuPlayer() : -1;
}

bool IsOnlineMatch() { return BattleInputRecord::IsOnlineBattle(); }

void RequestAction(int32_t player, int32_t action)
{
    if (MainGameSequenceManager* s = Sequence())
        s->RequestPlayerAction(player, action);
}

void Pose(int32_t player, float x, float z)
{
    // The second element is z, not a height; the third stays 0.
    const float pose[3] = {x, z, 0.0f};
    if (MainGameSequenceManager* s = Sequence())
        s->SetPlayerPose(player, pose);
}

void PlayResultMusic()
{
    // The running music stops even on a give-up; only the request for the result music is left out
    // then.
    StopBgm();
    game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager();
    if (sound != nullptr && !game_GameResultBase::IsGiveUp())
        sound->RequestMusic(GetGameType(), kResultMusic, 0);
}

}  // namespace

void SetResultMenuMaker(ResultMenuMaker maker) { g_menuMaker = maker; }

std::unique_ptr<game_ResultMenu> MakeResultMenu() { return g_menuMaker != nullptr ? g_menuMaker() : nullptr; }

game_GameResultBase::game_GameResultBase() = default;
game_GameResultBase::~game_GameResultBase() = default;

bool game_GameResultBase::IsGiveUp()
{
    // A non-zero menu state is what counts as a give-up; without a sequence manager the match
    // counts as played out.
    const MainGameSequenceManager* s = Sequence();
    return s != nullptr && s->GetMenuState() != 0;
}

void game_GameResultBase::SetResultCamera(float degrees)
{
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    game_AvatarCameraManager* cameras = camera != nullptr ? camera->GetAvatarCameras() : nullptr;
    if (game_AvatarCamera* avatar = cameras != nullptr ? cameras->GetCamera() : nullptr)
        avatar->SetFov(degrees);
}

int32_t game_GameResultBase::LocalPlayer()
{
    if (!IsOnlineMatch())
        return GetGameState()->GetMainPlayer();
    // Only members 1..4 stand for a player of the match; another slot (0: none) has none.
    const int32_t member = GAME_CNetworkCtrl::GetInstance().GetOwnMemberSlot();
    // Slot 3 becomes player 2. Callers must check for -1 before using the result as an index.
    return member >= 1 && member <= GameState::kPlayerCount ? member - 1 : -1;
}

void game_GameResultBase::ResetResult()
{
    // Puts the sequence back to its first beat with a fresh reward and menu. The menu may be null,
    // and the cleared flags let StartReward and the opening of the menu happen again.
    step = 0;
    stage = kStagePresenting;
    hudCode = 0;
    reward = std::make_unique<RewardAcquireSequence>();
    menu = MakeResultMenu();
    if (menu)
        menu->Init();
    menuShown = rewardRunning = finished = 0;
}

// Fills out with 1 for each winner and 0 for the rest, and returns the same array. All four
// entries are cleared first, so a match without a winner leaves zeros.
int32_t* game_GameResultBase::GetWinners(int32_t out[4]) const
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        out[i] = 0;
    // On a give-up the menu's player is the single winner whatever the ranks say; with no valid
    // menu player nobody is marked.
    if (IsGiveUp()) {
        const int32_t player = MenuPlayer();
        if (player >= 0 && player < GameState::kPlayerCount)
            out[player] = 1;
        return out;
    }
    GameState* state = GetGameState();
    auto markRankZero = [&] {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            const gameCharacter* c = CharacterOf(i);
            if (c != nullptr && c->GetScoreRank() == 0)
                out[i] = 1;
        }
    };
    // In these matches each character of rank 0 wins, so a tie gives several winners.
    if (state->match.matchFormat == 2 || state->match.singlePlayerResult == 0) {
        markRankZero();
        return out;
    }
    // Counted beforehand because the loop below needs to know whether rank 0 is shared.
    int32_t rankZero = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = CharacterOf(i);
        rankZero += c != nullptr && c->GetScoreRank() == 0 ? 1 : 0;
    }
    // The first character still in play wins, whatever its rank, and the loop stops there. Only if
    // it shares rank 0 are the other rank 0 characters added. With player 0 out of play and
    // players 1 and 3 both at rank 0, the flags become 0, 1, 0, 1; if player 1 had rank 2 instead,
    // it alone would be marked.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = CharacterOf(i);
        if (c == nullptr || c->IsRunOutOfPlay())
            continue;
        out[i] = 1;
        if (rankZero > 1 && c->GetScoreRank() == 0)
            markRankZero();
        break;
    }
    return out;
}

int32_t game_GameResultBase::GetWinnerCount() const
{
    int32_t flags[4];
    GetWinners(flags);
    // The flags are 0 or 1, so the sum is 0..4 and can index the five-row position tables below.
    return flags[0] + flags[1] + flags[2] + flags[3];
}

void game_GameResultBase::StartReward()
{
    // A call while the reward is already running is ignored, so the match reward is not requested
    // twice.
    if (rewardRunning != 0)
        return;
    finished = 0;
    rewardRunning = 1;
    const bool online = IsOnlineMatch();
    // 3 is the last rank and stands when no character qualifies. Online the local player's own
    // rank is used; offline it is the best rank among the characters still in play, so ranks 2 and
    // 1 give 1.
    int32_t rank = 3;
    if (online) {
        const int32_t local = LocalPlayer();
        if (const gameCharacter* c = local >= 0 ? CharacterOf(local) : nullptr)
            rank = c->GetScoreRank();
    } else {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            const gameCharacter* c = CharacterOf(i);
            if (c != nullptr && !c->IsRunOutOfPlay() && c->GetScoreRank() < rank)
                rank = c->GetScoreRank();
        }
    }
    // Covers a start without a preceding ResetResult, since the request below dereferences the
    // reward.
    if (!reward)
        reward = std::make_unique<RewardAcquireSequence>();
    if (online)
        reward->SetAutoDecide(kOnlineAutoDecide);
    const MatchRewardAmounts paid = RequestMatchReward(*reward, rank, online);
    rewardMoney = paid.money;
    rewardFans = paid.fans;
}

// Advances the reward, and once it is no longer busy opens the menu and decides whether the result
// can end without an answer.
void game_GameResultBase::StepReward()
{
    if (rewardRunning == 0)
        return;
    if (reward)
        reward->Update();
    if (reward && reward->IsBusy())
        return;
    // Opens the menu once; this part runs again on later frames while the player has not answered.
    if (menuShown == 0) {
        menuShown = 1;
        if (menu)
            menu->SetMode(1);
    }
    GameState* state = GetGameState();
    // Only the low four bits are compared: 0x21 passes, 0x12 does not.
    const bool onlineDone = IsOnlineMatch() && (state->match.onlineResult & 0xf) == 1;
    // A following event is one whose game type is set (0 marks none): with "0 or more" every
    // match counted as having one, and the menu closed again on the frame it opened.
    const int32_t nextType = state->GetNextEventGameType();
    const bool nextEvent = state->currentEvent < 3 && nextType >= kGameTypeRun && nextType <= kGameTypeKivtan;
    // With an online result in, an event to follow or no menu at all, nobody has to choose, so the
    // result finishes here. Otherwise rewardRunning stays set and StepMenu waits for the answer.
    if (onlineDone || nextEvent || !menu) {
        finished = 1;
        rewardRunning = 0;
        if (menu)
            menu->SetMode(0);
    }
}

void game_GameResultBase::StepMenu()
{
    if (menuShown == 0 || !menu)
        return;
    menu->Update();
    // -1 means no answer yet; any other value ends the result.
    if (menu->GetAnswer() != -1)
        finished = 1;
}

void game_GameResultBase::DefaultStep()
{
    // The reward goes first because it sets menuShown, so a menu opened in this frame also gets
    // its first update in it.
    StepReward();
    StepMenu();
    ++step;
}

void game_GameResultBase::PlaceReward(float x, float y)
{
    // Does nothing before the result has closed or while no reward runs, so the sequences can call
    // it at the end of every active Update.
    if (stage == kStageOver && rewardRunning != 0 && reward)
        reward->GetPopup().SetPlacementOffset(x, y);
}

void game_GameResultBase::ShowFinishers()
{
    const bool giveUp = IsGiveUp();
    int32_t winners[4];
    GetWinners(winners);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = CharacterOf(i);
        if (c == nullptr)
            continue;
        // Movement is stopped for each character first. Winners are then enabled and the rest
        // disabled; outside a give-up the losers are also put into the stand action before they
        // disappear.
        c->StopMovement();
        if (giveUp || winners[i] != 0) {
            c->SetEnabled(winners[i] != 0 ? 1 : 0);
        } else {
            c->SetAction(kActionStand);
            c->SetEnabled(0);
        }
    }
}

int32_t game_GameResultBase::WinnerMarkWord(int32_t rank)
{
    static constexpr int32_t kBlocks[4] = {14, 18, 19, 20};
    // Ranks 0 to 3 give 28, 36, 38 and 40; a rank outside that range is treated as rank 0.
    return 2 * kBlocks[rank >= 0 && rank < 4 ? rank : 0];
}

void game_GameResultBase::MarkWinners() const
{
    InGameHudServices* hud = GetInGameHudServices();
    if (hud == nullptr)
        return;
    int32_t winners[4];
    GetWinners(winners);
    int32_t rank = 0, count = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (winners[i] == 0)
            continue;
        // The first winner's rank picks the word for the whole group. It need not be 0, because
        // GetWinners can choose a lone character in play with a lower placing.
        if (count == 0)
            if (const gameCharacter* c = CharacterOf(i))
                rank = c->GetScoreRank();
        ++count;
    }
    hud->MarkResultWinners(WinnerMarkWord(rank), std::min(count, 4));
}

void game_GameResultBase::SetHudResultWord()
{
    if (InGameHudServices* hud = GetInGameHudServices())
        hud->SetResultWord();
}

void game_GameResultBase::CloseResult() const
{
    // The marks are set before the board opens; a give-up opens the board without them.
    if (!IsGiveUp())
        MarkWinners();
    if (InGameHudServices* hud = GetInGameHudServices())
        hud->OpenResultBoard();
}

void game_GameResultBase::PoseFinishers()
{
    // On a give-up only the menu's player gets a pose request; the others are left as
    // ShowFinishers set them.
    if (IsGiveUp()) {
        RequestAction(MenuPlayer(), 100);
        return;
    }
    int32_t winners[4];
    GetWinners(winners);
    const bool format2 = GetGameState()->match.matchFormat == 2;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (CharacterOf(i) == nullptr)
            continue;
        if (winners[i] == 0) {
            RequestAction(i, 98);
            continue;
        }
        // The last request of a frame is the one the character takes.
        RequestAction(i, format2 ? kActionPoseLast : kActionPoseThird);
    }
}

// Updates two independent groups of counters for the local player: wins are added up, while the
// two score counters are handed the score of this match. Each caller passes its own counter
// numbers and the number of rules to compare.
void game_GameResultBase::CountAchievements(int32_t rankCounter, int32_t flagCounter, int32_t scoreCounterA,
                                            int32_t scoreCounterB, int32_t ruleCount) const
{
    const int32_t player = LocalPlayer();
    if (player < 0 || player >= GameState::kPlayerCount)
        return;
    const gameCharacter* c = CharacterOf(player);
    if (c == nullptr)
        return;
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    GameState* state = GetGameState();
    // Needs a real win: rank 0 and no give-up. The second counter also needs the flag on the
    // player's character entry.
    if (!IsGiveUp() && c->GetScoreRank() == 0) {
        save->AddAchievementProgress(rankCounter, 1);
        const GameCharaEntry* info = state->GetPlayerChara(player);
        if (info != nullptr && info->flag != 0)
            save->AddAchievementProgress(flagCounter, 1);
    }
    // The score part does not ask for a win. It applies only when singlePlayerResult is 0 and the
    // event index is valid.
    if (state->match.singlePlayerResult != 0)
        return;
    const int32_t event = state->currentEvent;
    if (event < 0 || event >= GameState::kEventCount)
        return;
    const int32_t type = state->eventRules[0].gameTypes[event];
    // One rule that differs from its default ends the function, so matches with changed rules
    // leave the score counters alone.
    for (int32_t n = 0; n < ruleCount; ++n) {
        if (state->eventRules[0].rules[event][n] != GameState::GetDefaultMatchRule(type, n))
            return;
    }
    save->SetAchievementProgress(scoreCounterA, c->GetScore());
    save->SetAchievementProgress(scoreCounterB, c->GetScore());
}

// ---- Podium tables -------------------------------------------------------------------------

ResultPodiumTables& BasketPodiumTables()
{
    // Static and returned by reference: UpdatePodiumTables writes into this object and the podium
    // beat reads it back. The initial values hold until a match with a position row of its own
    // overwrites them.
    static ResultPodiumTables tables{{7.0f, 5.0f, 3.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
    return tables;
}

ResultPodiumTables& RedororePodiumTables()
{
    static ResultPodiumTables tables{{-1.5f, -0.5f, -0.5f, 0.5f}, {-2.0f, -2.0f, -2.0f, -2.0f}};
    return tables;
}

// Rewrites the podium positions from the number of winners. The row is chosen by that count and
// the column by the place in the player order.
void UpdatePodiumTables(ResultPodiumTables& tables, bool basket)
{
    static constexpr float kBasket[5][4] = {{0.0f, 0.0f, 0.0f, 0.0f},
                                            {0.0f, 0.0f, 0.0f, 0.0f},
                                            {-1.0f, 1.5f, 4.0f, 6.5f},
                                            {-1.125f, 3.075f, 1.425f, 3.75f},
                                            {-0.75f, 1.125f, 2.4f, 3.75f}};
    static constexpr float kRedorore[5][4] = {{0.0f, 0.0f, 0.0f, 0.0f},
                                              {0.0f, 0.0f, 0.0f, 0.0f},
                                              {-3.375f, 0.0f, 3.125f, 4.375f},
                                              {-3.375f, 0.0f, 1.5f, 2.625f},
                                              {-3.375f, -1.5f, 0.0f, 1.875f}};
    int32_t flags[4] = {};
    if (game_GameResultBase::IsGiveUp())
        return;
    int32_t w = 0;
    {
        // The winner flags as every result sequence counts them.
        struct Counter : game_GameResultBase {
            // Both overrides are empty because the object exists only for the GetWinners call,
            // which reads the match and none of the object's own fields.
            void Update() override {}
            void Skip() override {}
        } counter;
        counter.GetWinners(flags);
        w = flags[0] + flags[1] + flags[2] + flags[3];
    }
    // A single winner keeps the positions already in the tables, as a give-up does above. Zero
    // winners goes on with row 0, which puts every present character at x = 0.
    if (w == 1)
        return;
    const float* a = (basket ? kBasket : kRedorore)[w];
    bool placed[4] = {};
    const MainGameSequenceManager* sequence = Sequence();
    for (int32_t i = 0; i < w; ++i) {
        // The first w entries of the player order take the slots from the front; each slot lies
        // 1.2 further back in z: 1.6, 0.4, -0.8, -2.0.
        const int32_t p = sequence != nullptr ? sequence->GetPlayerOrder(i) : -1;
        if (p < 0 || p >= GameState::kPlayerCount || CharacterOf(p) == nullptr)
            continue;
        tables.x[p] = a[i];
        tables.z[p] = 1.6f - 1.2f * static_cast<float>(i);
        placed[p] = true;
    }
    for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
        if (placed[j] || CharacterOf(j) == nullptr)
            continue;
        // Characters not placed above count from the other end, so player 0 takes slot 3 at z =
        // -2.0.
        tables.x[j] = a[3 - j];
        tables.z[j] = 1.6f - 1.2f * static_cast<float>(3 - j);
    }
}

// ---- The race's result ---------------------------------------------------------------------

void game_RunResultSequence::DrawPodium()
{
    // Random x ranges in thousandths, shifted by -1.5 when used. The first row serves no winner or
    // a give-up, the second a single winner, whose first place falls at about 3.0 to 4.0 while the
    // others stay near 1.0 or below.
    static constexpr int32_t kRanges[2][4][2] = {
        {{1000, 1500}, {0, 1000}, {0, 1000}, {0, 1000}},
        {{4500, 5500}, {2000, 2500}, {1500, 2000}, {1000, 1500}},
    };
    static constexpr float kFixed[5][4] = {{0, 0, 0, 0},
                                           {0, 0, 0, 0},
                                           {-0.25f, -2.75f, -2.75f, -5.25f},
                                           {-3.0f, -0.25f, 1.0f, -4.5f},
                                           {1.2f, -0.75f, -2.4f, -3.75f}};
    // A give-up is drawn like a match without winners.
    int32_t w = IsGiveUp() ? 0 : GetWinnerCount();
    if (w > 4)
        w = 4;
    for (int32_t k = 0; k < GameState::kPlayerCount; ++k) {
        if (w <= 1) {
            const int32_t r = GetRandRange(kRanges[w][k][0], kRanges[w][k][1], kRandomStream);
            podiumX[k] = static_cast<float>(r) / 1000.0f - 1.5f;
        } else {
            // Two or more winners get fixed places, so only the smaller counts draw from the
            // random stream.
            podiumX[k] = kFixed[w][k];
        }
    }
}

void game_RunResultSequence::ComputeLineUp()
{
    int32_t winners[4];
    GetWinners(winners);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        lineUp[i][1] = podiumZ[i];
        // Winners keep their podium x. The others are spread by player index, player 0 at 9,
        // player 1 at 6 and player 3 at 0, with each z unchanged.
        lineUp[i][0] = winners[i] != 0 ? podiumSlotX[i] : 3.0f * static_cast<float>(3 - i);
    }
}

void game_RunResultSequence::ShowFinalPoses()
{
    // Both the timeline and Skip can get here, so the flag keeps the poses from being applied a
    // second time.
    if (finalPosesShown != 0)
        return;
    finalPosesShown = 1;
    if (!IsGiveUp() && GetWinnerCount() >= 2)
        placingsShown = 1;
    // The characters are stopped and shown or hidden first, then posed, and last moved to the
    // line-up that ComputeLineUp must already have worked out.
    ShowFinishers();
    PoseFinishers();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (CharacterOf(i) != nullptr)
            Pose(i, lineUp[i][0], lineUp[i][1]);
}

void game_RunResultSequence::Update()
{
    if (active == 0)
        return;
    // Each beat has to advance the step itself; otherwise it would run again on the next frame.
    switch (step) {
    case kRunPodium: {
        DrawPodium();
        int32_t n = 0;
        int32_t usedByRank[4] = {};
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            const gameCharacter* c = CharacterOf(i);
            if (c == nullptr)
                continue;
            int32_t k = c->GetScoreRank();
            k = k < 0 ? 0 : (k > 3 ? 3 : k);
            // Characters sharing a rank take consecutive places: ranks 0, 0, 2, 3 use places 0, 1,
            // 2, 3. Both clamps keep the index inside the four entries.
            int32_t index = k + usedByRank[k]++;
            index = index > 3 ? 3 : index;
            podiumSlotX[i] = podiumX[index];
            // n counts only characters that exist, so a missing player leaves no gap in depth.
            podiumZ[i] = 1.6f - 1.2f * static_cast<float>(n++);
            Pose(i, podiumSlotX[i], podiumZ[i]);
            RequestAction(i, kActionRun);
        }
        staging::SetCameraMode(kCameraCloseUp);
        PlayResultMusic();
        ++step;
        stage = kStagePresenting;
        break;
    }
    case kRunWinnersCheer: {
        int32_t winners[4];
        GetWinners(winners);
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            if (winners[i] != 0 && CharacterOf(i) != nullptr)
                RequestAction(i, kActionDashStop);
        ++step;
        break;
    }
    case kRunFadeOut:
        if (MainGameSequenceManager* s = Sequence()) {
            // The duration is set before the fade is requested. 24 steps from step 69 lead to 93,
            // where the line-up is worked out, so the characters change places once the fade has
            // had its time.
            s->SetFadeDuration(24);
            s->RequestFadeOutWhite();
        }
        ++step;
        break;
    case kRunLineUp:
        ComputeLineUp();
        ++step;
        break;
    case kRunFinalPoses:
        ShowFinalPoses();
        ++step;
        break;
    case kRunShowResult:
        if (MainGameSequenceManager* s = Sequence())
            s->SetFadeDuration(-1);
        SetHudResultWord();
        ++step;
        stage = kStagePlacings;
        // For the race, counter 16 takes wins, 15 wins with the flagged character, 20 and 21 the
        // score, with four rules compared.
        CountAchievements(16, 15, 20, 21, 4);
        break;
    case kRunClose:
        CloseResult();
        stage = kStageOver;
        ++step;
        break;
    default:
        DefaultStep();
        break;
    }
    PlaceReward(0.0f, 0.0f);
}

void game_RunResultSequence::Skip()
{
    // Steps, both ends included, on which a skip is refused. Each window covers a beat and at
    // least the step after it, so a beat that has just been jumped to is run by Update before
    // another skip can pass it.
    static constexpr uint64_t kWindows[][2] = {
        {kRunPodium, kRunPodium + 2},           {kRunWinnersCheer, kRunWinnersCheer + 1}, {kRunFadeOut, kRunFadeOut + 1},
        {kRunLineUp, kRunFinalPoses + 1},       {kRunSkipHold, kRunSkipHold + 1},         {kRunShowResult, kRunShowResult + 1},
        {kRunClose, kRunClose + 1}};
    for (const auto& w : kWindows)
        if (step >= w[0] && step <= w[1])
            return;
    if (stage == kStageOver)
        return;
    // One skip moves to the next stop, not to the end: from step 10 to 93, from 100 to 142, from
    // 150 to 172. Stopping at 93 makes sure ComputeLineUp runs before the final poses need it.
    if (step < kRunLineUp) {
        step = kRunLineUp;
    } else if (step < kRunFinalPoses) {
        step = kRunFinalPoses;
    } else if (step < kRunShowResult) {
        // Update then runs this beat, which shows the word, counts the achievements and sets the
        // stage to the placings again.
        step = kRunShowResult;
        stage = kStageOver;
        ShowFinalPoses();
    } else {
        stage = kStageOver;
        if (step < kRunClose)
            step = kRunClose;
    }
}

// ---- The ball games' results ---------------------------------------------------------------

void game_BasketResultSequence::UpdateSteps(ResultPodiumTables& tables, bool basket, int32_t rankCounter,
                                            int32_t scoreA, int32_t scoreB)
{
    if (active == 0)
        return;
    // Done on each active frame before the switch, so the podium beat reads positions that match
    // the current winners.
    UpdatePodiumTables(tables, basket);
    switch (step) {
    case kFramePodium:
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = CharacterOf(i);
            if (c == nullptr)
                continue;
            Pose(i, tables.x[i], tables.z[i]);
            c->StopMovement();
            RequestAction(i, kActionStand);
        }
        staging::SetCameraMode(kCameraCloseUp);
        PlayResultMusic();
        // Unlike the race, the losers are hidden from the first beat on; the poses follow in a
        // later one.
        ShowFinishers();
        ++step;
        stage = kStagePresenting;
        break;
    case kFramePlacings:
        stage = kStagePlacings;
        ++step;
        break;
    case kFramePoses:
        PoseFinishers();
        ++step;
        break;
    case kFrameShowResult:
        SetHudResultWord();
        ++step;
        // The ball games compare five rules, one more than the race.
        CountAchievements(rankCounter, 15, scoreA, scoreB, 5);
        break;
    case kFrameShowResultHold:
        // Only counts on; the reward and the menu are not advanced on this step.
        ++step;
        break;
    case kFrameClose:
        CloseResult();
        ++step;
        stage = kStageOver;
        break;
    default:
        DefaultStep();
        break;
    }
    PlaceReward(0.0f, 0.0f);
}

void game_BasketResultSequence::Update() { UpdateSteps(BasketPodiumTables(), true, 17, 22, 23); }

// Runs the same steps as the basket result, with its own podium table and counters.
void game_RedororeResultSequence::Update() { UpdateSteps(RedororePodiumTables(), false, 18, 24, 25); }

void game_BasketResultSequence::Skip()
{
    // Same scheme as in the race: a skip is refused on a beat and on the step after it.
    static constexpr uint64_t kWindows[][2] = {{kFramePodium, kFramePodium + 1},
                                                 {kFramePlacings, kFramePlacings + 1},
                                                 {kFramePoses, kFramePoses + 1},
                                                 {kFrameShowResult, kFrameShowResultHold},
                                                 {kFrameClose, kFrameClose + 1}};
    for (const auto& w : kWindows)
        if (step >= w[0] && step <= w[1])
            return;
    if (stage == kStageOver)
        return;
    if (step < kFramePoses) {
        // This jump passes over the placings beat, so the stage that beat would have set is set
        // here.
        step = kFramePoses;
        stage = kStagePlacings;
    } else if (step < kFrameShowResult) {
        step = kFrameShowResult;
    } else {
        stage = kStageOver;
        if (step < kFrameClose)
            step = kFrameClose;
    }
}

// Counts the characters whose score is close to the best one, caps the count at 3 and reports
// whether there was any character. The output is written in either case, as 0 when there is none.
bool game_BasketResultSequence::GetCloseUp(uint8_t* out)
{
    int32_t count = 0;
    int32_t best = 0;
    bool first = true;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = CharacterOf(i);
        if (c == nullptr)
            continue;
        const int32_t points = c->GetScore();
        // The first character's score is taken as it is, so a negative score can still be the
        // best.
        if (first || points > best)
            best = first ? points : std::max(best, points);
        // The margin is 50 points per bonus: with bonus 1, scores of 500, 480 and 400 give a count
        // of 2.
        if (first || best - points <= bonus * 50)
            ++count;
        first = false;
    }
    *out = static_cast<uint8_t>(count > 3 ? 3 : count);
    return count != 0;
}
