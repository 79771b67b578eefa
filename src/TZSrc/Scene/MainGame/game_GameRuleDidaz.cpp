/*
 * Runs an eating race in which a player's own character (the runner) is paired with a partner
 * character (the eater), and present players rank by the plates the dish table counts for them.
 * Start turns the match options into limits and dish settings, Update switches the eating manager
 * on once, ranks the pairs during play and freezes everything when play ends. The placement
 * methods set move targets or poses, which PlaceAtSeats joins by posing characters at their
 * targets. The result sequence then works through its steps, from line-up and poses to the closing
 * display, using the ranks left by the last ranking pass.
 */
#include "TZSrc/Scene/MainGame/game_GameRuleDidaz.h"

#include <algorithm>

#include "QXLib/Particle/ParticleManager.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDisplays.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MainGameStaging.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/RuleTutorialPanel.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"

namespace {

constexpr int32_t kStream = 1;
constexpr int32_t kLinger = 30;
constexpr int32_t kCueNewLeader = 4400;
constexpr int32_t kStageSecond = 25;
constexpr int32_t kStageFirst = 24;
// The avatar camera's field of view of a result with one winner or a give-up.
constexpr float kResultFieldOfView = 23.0f;
// Where the eating race shows its reward popup: 50 units left of the popup's own place.
constexpr float kRewardShiftX = -50.0f;

// Seats stand 3.125 apart and are symmetric about x = 0, so the two middle ones centre a pair of
// players.
constexpr float kSeatX[4] = {-4.6875f, -1.5625f, 1.5625f, 4.6875f};
constexpr float kRunnerRowX[4] = {-6.0f, -3.4f, 2.2f, 4.8f};
constexpr float kEaterRowX[4] = {-4.8f, -2.2f, 3.4f, 6.0f};
constexpr float kRowZ = -1.5f;
// Start places as x, z: the first two on the left side, the last two on the right. Runner and
// eater of one entry share x and differ in z.
constexpr float kRunnerStart[4][2] = {{-6.5f, 1.0f}, {-6.5f, 0.0f}, {6.5f, 0.0f}, {6.5f, 1.0f}};
constexpr float kEaterStart[4][2] = {{-6.5f, 2.4f}, {-6.5f, 2.8f}, {6.5f, 2.4f}, {6.5f, 2.8f}};

// Rows are for two, three and four winners, columns for the line-up slot. kEaterOffsets uses the
// same rows and adds a fifth column.
constexpr float kLineUp[3][4] = {
    {-3.375f, -0.5f, 1.75f, 4.25f}, {-4.25f, -1.55f, 0.4f, 1.0f}, {-5.075f, -3.425f, -1.775f, 0.07f}};
constexpr float kEaterOffsets[3][5] = {
    {0.5f, 1.0f, 1.0f, 1.0f, 1.0f}, {0.25f, 0.75f, 1.1f, 1.0f, 1.0f}, {0.25f, 0.75f, 1.0f, 1.25f, 1.0f}};

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }
// The result can be null, so callers test it before use; the hub itself is used untested.
MainGameSequenceManager* SequenceOf() { return Hub()->GetSequenceManager(); }

// The eater is looked up by its runner's player slot, and is null when there is no character
// manager.
gameCharacter* EaterOf(int32_t player)
{
    gameCharacterManager* m = Hub()->GetCharacterManager();
    return m != nullptr ? m->GetPartnerCharacter(player) : nullptr;
}

int32_t CountPresent()
{
    int32_t n = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        n += CharacterOf(i) != nullptr ? 1 : 0;
    return n;
}

// Files the pose with the sequence manager under the player slot, without touching the character
// itself. With no sequence manager the request is dropped, and `partner` must match the character
// meant, since the slot alone does not tell runner from eater.
void PoseAt(gameCharacter& c, bool partner, int32_t player, float x, float z, float heading)
{
    const float pose[3] = {x, z, heading};
    if (MainGameSequenceManager* s = SequenceOf()) {
        if (partner)
            s->SetPartnerPose(player, pose);
        else
            s->SetPlayerPose(player, pose);
    }
    (void)c;
}

// Only x and z change; the target keeps its height.
void SetMoveTarget(gameCharacter& c, float x, float z)
{
    if (CharacterVec3* t = c.GetTargetPosition()) {
        t->x = x;
        t->z = z;
    }
}

} // namespace

game_GameRuleDidaz::game_GameRuleDidaz()
    : tutorial(std::make_unique<RuleTutorialPanel>(std::make_unique<Scene::Common::UI::game_TutorialDidaz>()))
{
}

game_GameRuleDidaz::~game_GameRuleDidaz() = default;

game_DidazInherentManager* game_GameRuleDidaz::Eating() { return Hub()->GetDidazManager(); }

// Options without a case of their own, such as 2, 3 or 5, share the default of 10800.
int32_t game_GameRuleDidaz::TimeLimitOfOption(int32_t option)
{
    switch (option) {
    case 0: return 3600;
    case 1: return 7200;
    case 4: return 18000;
    case 9: return 36000;
    default: return 10800;
    }
}

// Options 1 to 9 give tens, so option 3 means 30 plates, and option 10 gives 99. Other values give
// 0, which IsTargetReached takes as no target at all.
int32_t game_GameRuleDidaz::TargetPlatesOfOption(int32_t option)
{
    if (option >= 1 && option <= 9)
        return 10 * option;
    return option == 10 ? 99 : 0;
}

int32_t game_GameRuleDidaz::DishCountOfOption(int32_t option)
{
    // Options other than 0 and 2 fall back to 100.
    return option == 0 ? 75 : (option == 2 ? 125 : 100);
}

int32_t game_GameRuleDidaz::EatRateOfOption(int32_t option)
{
    switch (option) {
    case 0: return 75;
    case 2: return 150;
    case 3: return 200;
    default: return 100;
    }
}

int32_t game_GameRuleDidaz::GetStageNo() { return GetGameState()->GetMatchRule(4) == 1 ? kStageSecond : kStageFirst; }

// Clears the flags of the previous match and reads match rules 0 to 3. `started` must go back to 0
// here, or Update would not switch the eating manager on again. Without an eating manager the dish
// count and rate are not set, but the call still returns 1.
int32_t game_GameRuleDidaz::Start()
{
    if (tutorial)
        tutorial->Open();
    result.ResetResult();
    std::fill(std::begin(words), std::end(words), 1);
    started = 0;
    playOver = 0;
    GameState* state = GetGameState();
    const int32_t stageNo = GetStageNo();
    state->match.stageId = stageNo;
    state->match.stageRecord = stageNo;
    state->match.carryOver[0] = 0;
    state->match.carryOver[1] = 0;
    timeLimit = TimeLimitOfOption(state->GetMatchRule(0));
    targetPlates = TargetPlatesOfOption(state->GetMatchRule(1));
    if (game_DidazInherentManager* eating = Eating()) {
        eating->dishCount = DishCountOfOption(state->GetMatchRule(2));
        eating->eatingRate = EatRateOfOption(state->GetMatchRule(3));
    }
    return 1;
}

// Takes down the stage's contents and builds them anew. The releases come before the load, and the
// eating manager's set-up after it, because that set-up looks for the carts and panels among the
// stage objects. The shadows come last: made earlier, they would be there when the events are
// released.
void game_GameRuleDidaz::End()
{
    if (background != nullptr)
        background->ReleaseStage();
    if (events != nullptr)
        events->Release();
    if (items != nullptr)
        items->Release();
    ParticleManager::GetInstance()->RemoveAll();
    if (effects != nullptr)
        effects->ClearAll();
    GameState* state = GetGameState();
    state->match.stageId = state->match.stageRecord = GetStageNo();
    state->match.carryOver[0] = state->match.carryOver[1] = 0;
    if (background != nullptr)
        background->Load(0);
    if (game_DidazInherentManager* eating = Eating()) {
        eating->SetUpStage();
        eating->ResetDishes();
    }
    if (camera != nullptr)
        camera->StopEffects();
    if (characters != nullptr)
        characters->RefreshShadows();
    // The eaters' ground shadows, following each eater; they are keyed by the eater itself,
    // since its player index is its runner's.
    for (int32_t i = 0; i < GameState::kPlayerCount && events != nullptr; ++i) {
        // An eater counts only while its runner is present.
        gameCharacter* e = CharacterOf(i) != nullptr ? EaterOf(i) : nullptr;
        const CharacterVec3* at = e != nullptr ? e->GetPosition() : nullptr;
        if (at != nullptr)
            events->CreateEventItemFor(kEventItemShadow, reinterpret_cast<intptr_t>(e), &at->x, 1, 0);
    }
}

// One player at or above the target is enough: with a target of 30, the thirtieth plate reaches
// it.
bool game_GameRuleDidaz::IsTargetReached() const
{
    const game_DidazInherentManager* eating = Eating();
    if (targetPlates <= 0 || eating == nullptr)
        return false;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (eating->GetDishTable()->GetPlatesEaten(i) >= targetPlates)
            return true;
    return false;
}

void game_GameRuleDidaz::SetStartPosition()
{
    // With fewer than four players the first start entry is left out. Two players then take
    // entries 1 and 2, one on the left at -6.5 and one on the right at 6.5.
    const int32_t first = CountPresent() < GameState::kPlayerCount ? 1 : 0;
    int32_t n = first;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = CharacterOf(i);
        if (c == nullptr)
            continue;
        // The counter moves on for present players only, so empty slots leave no gap in the start
        // places.
        const int32_t k = std::min(n++, GameState::kPlayerCount - 1);
        PoseAt(*c, false, i, kRunnerStart[k][0], kRunnerStart[k][1], 0.0f);
        if (MainGameSequenceManager* s = SequenceOf())
            s->RequestPlayerAction(i, 0);
        c->SetStatus(kStatusWalking);
        if (gameCharacter* e = EaterOf(i)) {
            PoseAt(*e, true, i, kEaterStart[k][0], kEaterStart[k][1], 0.0f);
            if (MainGameSequenceManager* s = SequenceOf())
                s->RequestPartnerAction(i, 0);
            e->SetStatus(kStatusWalking);
        }
    }
}

// Poses runner and eater at their current move targets, so a method such as SendToSeats must have
// set those first. Characters without a target are only stopped.
void game_GameRuleDidaz::PlaceAtSeats()
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        for (const bool partner : {false, true}) {
            gameCharacter* c = partner ? EaterOf(i) : CharacterOf(i);
            if (c == nullptr || CharacterOf(i) == nullptr)
                continue;
            const CharacterVec3* t = c->GetTargetPosition();
            if (t != nullptr)
                PoseAt(*c, partner, i, t->x, t->z, 0.0f);
            c->StopMovement();
        }
    }
}

void game_GameRuleDidaz::SendToSeats()
{
    // Exactly two players begin at the second seat and get x = -1.5625 and 1.5625, centred on the
    // court. Three begin at the first seat, unlike in SetStartPosition.
    int32_t n = CountPresent() == 2 ? 1 : 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (CharacterOf(i) == nullptr)
            continue;
        const float x = kSeatX[std::min(n++, GameState::kPlayerCount - 1)];
        // Runner and eater are sent to the same point, at z = 0.
        for (gameCharacter* c : {CharacterOf(i), EaterOf(i)})
            if (c != nullptr)
                SetMoveTarget(*c, x, 0.0f);
    }
}

// Row places go by player slot, not by the count of present players, so an absent player leaves
// its place empty.
void game_GameRuleDidaz::SendToRows()
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (gameCharacter* c = CharacterOf(i))
            SetMoveTarget(*c, kRunnerRowX[i], kRowZ);
        if (gameCharacter* e = EaterOf(i))
            SetMoveTarget(*e, kEaterRowX[i], kRowZ);
    }
}

// Turns the first `count` present pairs to heading 180, in slot order. kActionNone leaves their
// actions as they are, and `pose` decides whether they are also moved to the seat x of their slot.
void game_GameRuleDidaz::PlaceRow(int32_t count, int32_t action, bool pose)
{
    MainGameSequenceManager* s = SequenceOf();
    int32_t n = 0;
    // `n` counts present players, not slots: with count 2 and players in slots 0 and 3, the loop
    // runs on to slot 3 and handles both.
    for (int32_t i = 0; i < GameState::kPlayerCount && n < count; ++i) {
        gameCharacter* c = CharacterOf(i);
        if (c == nullptr)
            continue;
        ++n;
        for (const bool partner : {false, true}) {
            gameCharacter* x = partner ? EaterOf(i) : c;
            if (x == nullptr)
                continue;
            x->TurnTo(180.0f);
            if (action != kActionNone && s != nullptr) {
                if (partner)
                    s->RequestPartnerAction(i, action);
                else
                    s->RequestPlayerAction(i, action);
            }
            if (pose) {
                // The present z is carried into the pose so that only x and heading change; it
                // becomes 0 when no position is available.
                const CharacterVec3* at = x->GetPosition();
                PoseAt(*x, partner, i, kSeatX[i], at != nullptr ? at->z : 0.0f, 180.0f);
            }
        }
    }
}

// Works through PlaceRow, so the runners are turned and given the action along with the eaters.
// Any nonzero mode also sets the poses.
void game_GameRuleDidaz::PlaceEaters(int32_t count, int32_t mode, int32_t action) { PlaceRow(count, action, mode != 0); }

// Stops eating, closes its displays and puts runners and eaters into the standing action. Update
// calls it only while the sequence is not frozen, so the freeze made here keeps it from being
// repeated every frame.
void game_GameRuleDidaz::SwitchOff()
{
    game_DidazInherentManager* eating = Eating();
    if (eating != nullptr) {
        eating->active = 0;
        eating->GetDisplays()->Finish();
    }
    Hub()->FreezeSequence();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        for (gameCharacter* c : {CharacterOf(i), EaterOf(i)})
            if (c != nullptr)
                c->SetAction(kActionStand);
}

// Gives equal plates equal rank and skips the places a tie uses up. Plates 5, 8, 8, 2 give ranks
// 2, 0, 0, 3: the first pass finds 8 and ranks two players 0, `next` becomes 2 for the 5, then 3
// for the 2.
void game_GameRuleDidaz::RankPlayers()
{
    const game_DidazInherentManager* eating = Eating();
    if (eating == nullptr)
        return;
    int32_t previous[GameState::kPlayerCount] = {};
    int32_t plates[GameState::kPlayerCount] = {};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = CharacterOf(i);
        // The old ranks must be saved before SetRank overwrites them, since the new-leader comment
        // below compares old with new.
        previous[i] = c != nullptr ? c->GetScoreRank() : 0;
        plates[i] = eating->GetDishTable()->GetPlatesEaten(i);
    }
    // Each pass looks for the highest count below the previous one. The first bound of 1000 means
    // that counts have to stay under 1000 to be ranked.
    int32_t bound = 1000, next = 0;
    for (int32_t round = 0; round < GameState::kPlayerCount; ++round) {
        int32_t best = -1;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            if (CharacterOf(i) != nullptr && plates[i] < bound)
                best = std::max(best, plates[i]);
        int32_t ranked = 0;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = CharacterOf(i);
            // When no count is left, `best` stays -1 and matches no player, so the remaining
            // passes change nothing.
            if (c != nullptr && plates[i] == best && best != bound) {
                c->SetRank(next);
                ++ranked;
            }
        }
        next += ranked;
        bound = best;
    }
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = CharacterOf(i);
        if (c == nullptr)
            continue;
        // The character's coin count carries the plates eaten in this rule.
        if (CharacterWork* w = c->GetWork())
            w->coins = static_cast<uint16_t>(plates[i]);
        // The comment is asked for when a player moves from a lower rank to 0 with enough plates.
        // Drawing level with the leader counts too, because tied players share rank 0.
        if (previous[i] != 0 && plates[i] >= kLiveLeadPlates && c->GetScoreRank() == 0)
            RequestLiveComment(kCueNewLeader, i, kLinger, kStream);
    }
}

void game_GameRuleDidaz::Update()
{
    MainGameSequenceManager* s = SequenceOf();
    const int32_t sub = s != nullptr ? s->GetSubPhase() : -1;
    game_DidazInherentManager* eating = Eating();
    // The countdown's end (BeginPlay sets playing) switches the manager on once; the
    // sequence moves on to play in that same frame, so play's first frame is also taken.
    if ((sub == kSubCountdown || sub == kSubPlay) && IsPlaying() && started == 0) {
        if (eating != nullptr) {
            // The carts and panels of the stage, found once the stage objects stand; the
            // rule's End does the same for a reloaded stage.
            eating->SetUpStage();
            // The dishes are reset before the empty plates and markers are placed for the new
            // race.
            eating->ResetDishes();
            eating->active = 1;
            eating->GetDishTable()->PlaceEmptyPlates();
            eating->GetDishTable()->PlaceMarkers();
        }
        // Set even when there is no eating manager, so this block runs once per Start.
        started = 1;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            if (gameCharacter* e = EaterOf(i))
                e->SetAction(kActionEatLaugh);
    }
    // Once playOver is 1 the ranking stops, so plates counted later cannot change the order the
    // result shows. Before that, ranks are renewed every frame, but only while the main phase is
    // running.
    if (sub == kSubPlay && s != nullptr) {
        if (playOver == 1 && !s->IsFrozen())
            SwitchOff();
        else if (s->GetMainPhase() == kMainRunning && playOver != 1)
            RankPlayers();
    }
    // Quitting ends the race by the same path, whether or not playOver was set.
    if (sub == kSubQuit && s != nullptr && !s->IsFrozen())
        SwitchOff();
    if (tutorial)
        tutorial->Update();
    // Called in every phase; it returns at once until the result is made active.
    result.Update();
    UpdateHeldItems();
}

// ---- The result presentation -----------------------------------------------------------------

float game_DidazResultSequence::LineUpX(int32_t winners, int32_t slot)
{
    // The table covers two to four winners, hence the -2 on the row. LineUpX(3, 1) reads the
    // second row and gives -1.55; with EaterOffset(3, 1) = 0.75 the eater stands at -0.8.
    if (winners < 2 || winners > 4 || slot < 0 || slot > 3)
        return 0.0f;
    return kLineUp[winners - 2][slot];
}

float game_DidazResultSequence::EaterOffset(int32_t winners, int32_t slot)
{
    if (winners < 2 || winners > 4)
        return 0.0f;
    // Here a slot out of range is pulled to the nearest column, where LineUpX would return 0.
    return kEaterOffsets[winners - 2][std::clamp(slot, 0, 4)];
}

// Works out where the pairs stand in the result. A give-up or a single winner keeps the default
// pair around x = 0; otherwise x comes from the tables and z stays at the defaults set first.
void game_DidazResultSequence::ComputeLineUp()
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        runnerX[i] = -0.5f;
        runnerZ[i] = -1.5f;
        eaterX[i] = 0.5f;
        eaterZ[i] = 0.0f;
    }
    const int32_t w = GetWinnerCount();
    if (IsGiveUp() || w == 1)
        return;
    int32_t taken[GameState::kPlayerCount] = {};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = CharacterOf(i);
        if (c == nullptr)
            continue;
        const int32_t rank = std::clamp(c->GetScoreRank(), 0, GameState::kPlayerCount - 1);
        // Tied players get neighbouring slots: two at rank 0 take slots 0 and 1, and the next
        // player, at rank 2, takes slot 2. This relies on RankPlayers skipping the places used by
        // a tie; with ranks numbered without gaps, two pairs could share a slot.
        const int32_t slot = rank + taken[rank]++;
        runnerX[i] = LineUpX(w, slot);
        eaterX[i] = runnerX[i] + EaterOffset(w, slot);
    }
}

// Leaves only the pairs marked as winners enabled and hides the rest. Eaters are included in this
// first pass only when the eating manager exists.
void game_DidazResultSequence::ShowFinishers()
{
    int32_t winners[4];
    GetWinners(winners);
    const bool eating = Hub()->GetDidazManager() != nullptr;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = CharacterOf(i);
        if (c == nullptr)
            continue;
        gameCharacter* e = eating ? EaterOf(i) : nullptr;
        const int32_t on = winners[i] != 0 ? 1 : 0;
        if (on != 0) {
            c->StopMovement();
            if (e != nullptr)
                e->StopMovement();
        }
        c->SetEnabled(on);
        if (e != nullptr)
            e->SetEnabled(on);
    }
    const MainGameSequenceManager* s = SequenceOf();
    if (s == nullptr || s->GetMenuState() != 1)
        return;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = CharacterOf(i);
        if (c == nullptr || c->GetScoreRank() != 0)
            continue;
        const int32_t on = winners[i] != 0 ? 1 : 0;
        c->SetEnabled(on);
        if (gameCharacter* e = EaterOf(i))
            e->SetEnabled(on);
    }
}

// Asks for the closing actions. An eater's action depends on whether the eating manager calls it a
// big eater, which adds 2 to the number: 232 becomes 234, and 236 becomes 238.
void game_DidazResultSequence::PoseFinishers()
{
    MainGameSequenceManager* s = SequenceOf();
    const game_DidazInherentManager* eating = Hub()->GetDidazManager();
    // Counts as not big when the manager or the eater is absent, so the plain action is used.
    auto big = [&](int32_t player) {
        const gameCharacter* e = EaterOf(player);
        return eating != nullptr && e != nullptr && eating->IsBigEater(e->GetCharaIndex(), player);
    };
    auto act = [&](int32_t player, bool partner, int32_t action) {
        gameCharacter* c = partner ? EaterOf(player) : CharacterOf(player);
        if (c == nullptr || s == nullptr)
            return;
        // Movement is stopped before the action is requested, for runner and eater alike.
        c->StopMovement();
        if (partner)
            s->RequestPartnerAction(player, action);
        else
            s->RequestPlayerAction(player, action);
    };
    if (s != nullptr && s->GetMenuState() == 1) {
        // In menu state 1 only the menu's player and its eater are posed, and the winners are not
        // looked at. The range check guards against a menu without a valid player.
        const int32_t p = s->GetMenuPlayer();
        if (p >= 0 && p < GameState::kPlayerCount) {
            act(p, false, 100);
            act(p, true, big(p) ? 238 : 236);
        }
        return;
    }
    int32_t winners[4];
    GetWinners(winners);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = CharacterOf(i);
        if (c == nullptr || winners[i] == 0)
            continue;
        // A marked winner need not have rank 0: the others among those shown get the second set of
        // actions, where the runner's also depends on the match format.
        if (c->GetScoreRank() == 0) {
            act(i, false, 98);
            act(i, true, big(i) ? 234 : 232);
        } else {
            act(i, true, big(i) ? 238 : 236);
            act(i, false, GetGameState()->match.matchFormat == 2 ? 104 : 102);
        }
    }
}

// Puts the pairs into the line-up and opens the presentation. It uses the places ComputeLineUp has
// filled in, so that must run first, as it does in Update. Poses are set for all present players,
// including those ShowFinishers then hides.
void game_DidazResultSequence::SetUp(MainGameSequenceManager& s)
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (CharacterOf(i) == nullptr)
            continue;
        const float runner[3] = {runnerX[i], runnerZ[i], 0.0f};
        s.SetPlayerPose(i, runner);
        if (gameCharacter* e = EaterOf(i)) {
            const float eater[3] = {eaterX[i], eaterZ[i], 0.0f};
            s.SetPartnerPose(i, eater);
            e->StopMovement();
        }
    }
    ShowFinishers();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (CharacterOf(i) == nullptr)
            continue;
        s.RequestPlayerAction(i, 0);
        if (EaterOf(i) != nullptr)
            s.RequestPartnerAction(i, 219);
    }
    staging::SetCameraMode(kCameraCloseUp);
    // Several winners are shown by their placings; one winner or a give-up gets the narrower
    // result camera instead.
    if (!IsGiveUp() && GetWinnerCount() > 1)
        placingsShown = 1;
    else
        SetResultCamera(kResultFieldOfView);
    stage = kStagePresenting;
}

// Runs one step per frame while active. The places are worked out afresh before the step, and the
// reward and single-winner camera are set again after it, even while the first step is waiting.
void game_DidazResultSequence::Update()
{
    if (active == 0)
        return;
    ComputeLineUp();
    MainGameSequenceManager* s = SequenceOf();
    // Steps past the close are folded into one value, which has no case and so goes to
    // DefaultStep, as do steps lying between the named ones.
    switch (step > kFrameClose ? kFrameClose + 1 : step) {
    case kFramePodium:
        // The set-up waits for the sequence's go-ahead: the result's fade-in start.
        if (s == nullptr || s->GetMainPhase() != kMainFadeInStart)
            break;
        // `step` advances only after the set-up, so the podium step is tried again each frame
        // until the fade-in starts.
        SetUp(*s);
        ++step;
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
        CountAchievements(19, 15, 26, 27, 4);
        ++step;
        break;
    case kFrameClose:
        // Without a give-up the winners are marked and the board opened; then the in-game
        // scene's result display starts.
        if (s == nullptr || s->GetMenuState() == 0)
            CloseResult();
        // The result display is switched on after a give-up as well; only CloseResult depends on
        // the menu state.
        if (MainGame_CBase* body = Hub()->GetMainGameBody())
            body->SetResultDisplay(1);
        stage = kStageOver;
        ++step;
        break;
    default:
        DefaultStep();
        break;
    }
    PlaceReward(kRewardShiftX, 0.0f);
    if (IsGiveUp() || GetWinnerCount() == 1)
        SetResultCamera(kResultFieldOfView);
}

// Skips in two stages: a first call before the poses jumps to them, and a call from there on jumps
// to the close, without running the steps between. Before step 1 nothing is skipped, because the
// characters have not been set up, and once the stage is over the call has no effect.
void game_DidazResultSequence::Skip()
{
    if (stage == kStageOver || step < 1)
        return;
    if (step < kFramePoses)
        step = kFramePoses;
    else if (step < kFrameClose)
        step = kFrameClose;
}
