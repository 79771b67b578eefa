/*
 * Runs a knock-out ball match of one or more rounds as a state machine in Update: intro,
 * countdown, play, round end, round result, then standings or the final display, and last the
 * closed state, which sets finished. During play CheckOuts places players whose stamina is gone;
 * the round end places those still standing, and RankRound then turns scores into overall
 * standings. End prepares each round by reloading the stage, resetting the round's words and
 * restoring stamina. Balls live in the item manager, and the rule remembers them only by id, with
 * 0 for a free entry.
 */
#include "TZSrc/Scene/MainGame/game_GameRuleRedorore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Event/EventItemRanking.h"
#include "TZSrc/Scene/MainGame/BallGameThrower.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/RuleTutorialPanel.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"

namespace {

constexpr int32_t kStream = 1;
constexpr int32_t kRuleTime = 0;
constexpr int32_t kRuleRounds = 1;
constexpr int32_t kRulePeriod = 2;
constexpr int32_t kRuleSpecial = 3;
constexpr int32_t kRuleStage = 5;
constexpr int32_t kSpawnState = 33;
constexpr int32_t kBallFrames = 60;
// Real places run from 0 to 3. This value is also used as the fill byte for the whole places
// table, so it must fit in one byte.
constexpr int32_t kNoPlace = 4;
constexpr int32_t kNeutralOwner = 4;
constexpr int32_t kLinger = 30;
// Event item types: the round result, the final result and the standings.
constexpr int32_t kSoundSpecialBanner = 6;
constexpr int32_t kSoundPlaced = 39;
constexpr int32_t kSoundRoundResult = 4;
constexpr int32_t kMusicDeciding = 1;
constexpr int32_t kSecond = 60;
constexpr int32_t kSetupBanner = 180;
constexpr float kSpreadRadius = 2.5f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
const char* const kPlaceEffects[4] = {"checkpoint_1st", "checkpoint_2nd", "checkpoint_3rd", "checkpoint_4th"};
const char* const kBallSuffixes[5] = {"_Omo", "_Karu", "_Super", "_Deka", "_Chance"};

int32_t Rule(int32_t n) { return GetGameState()->GetMatchRule(n); }

MainGameSequenceManager* SequenceOf() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

// A place outside 0 to 3 earns nothing instead of reading past the table. CheckOuts can pass a
// place it has not limited.
int32_t PointsForPlace(int32_t place)
{
    return place >= 0 && place < 4 ? game_GameRuleRedorore::kPlacePoints[place] : 0;
}

}  // namespace

game_GameRuleRedorore::game_GameRuleRedorore()
    : tutorial(std::make_unique<RuleTutorialPanel>(std::make_unique<Scene::Common::UI::game_TutorialDodge>()))
{
    std::memset(places, kNoPlace, sizeof places);
}

game_GameRuleRedorore::~game_GameRuleRedorore() = default;

int32_t game_GameRuleRedorore::Start()
{
    result.ResetResult();
    roundIndex = 0;
    // The option holds the number of rounds less one, so 2 means three rounds. The result is
    // limited to kRounds, because places has one row per round.
    const int32_t rounds = Rule(kRuleRounds) + 1;
    roundCount = rounds < 1 ? 1 : (rounds > kRounds ? kRounds : rounds);
    matchOver = 0;
    std::memset(places, kNoPlace, sizeof places);
    std::memset(outOfRound, 0, sizeof outOfRound);
    std::memset(scores, 0, sizeof scores);
    placeCounter = 4;
    state = kStatePlay;
    ballCountdown = kIdle;
    // The loader and the background load the stage of the game state's words; the
    // sequence asks GetStageNo itself, but the stage the match shows is this one.
    GameState* gs = GetGameState();
    gs->match.stageId = GetStageNo();
    gs->match.stageRecord = gs->match.stageId;
    gs->match.stageIndex = 0;
    if (tutorial)
        tutorial->Open();
    ballKind = kNormalBall;
    // The round set-up (End, which the sequence runs before the first round too) sets the
    // round's words again; the time word answers the sequence's queries before it.
    roundTimer = Rule(kRuleTime) * 3600 + 3599;
    return 1;
}

int32_t game_GameRuleRedorore::GetStageNo() { return Rule(kRuleStage) == 1 ? 27 : 26; }

// Update raises stateFrames before its switch, so a state entered this way sees f == 1 on its
// first update. The one-time steps of the states depend on that.
void game_GameRuleRedorore::SetState(int32_t next)
{
    state = next;
    stateFrames = 0;
}

// Sets the state without restarting stateFrames, which the result state does not read.
void game_GameRuleRedorore::SetResultActive(int32_t on)
{
    result.active = on;
    state = kStateResult;
}

void game_GameRuleRedorore::Draw()
{
    if (tutorial)
        tutorial->Draw();
}

// Poses each present player at its move target, or at the origin without one, and stops it so that
// it does not walk on.
void game_GameRuleRedorore::SetStartPosition()
{
    MainGameSequenceManager* sequence = SequenceOf();
    for (int32_t i = 0; characters != nullptr && sequence != nullptr && i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        const CharacterVec3* target = c->GetTargetPosition();
        const float pose[3] = {target != nullptr ? target->x : 0.0f, target != nullptr ? target->z : 0.0f, 0.0f};
        sequence->SetPlayerPose(i, pose);
        c->StopMovement();
    }
}

// When a place is shared, the lowest slot is returned. No match and a bad round both give 0, which
// looks the same as player 0; FirstSlotPlaced returns -1 instead.
int32_t game_GameRuleRedorore::GetPlacedPlayer(int32_t round, int32_t place) const
{
    if (round < 0 || round >= kRounds)
        return 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (places[round][i] == place)
            return i;
    return 0;
}

// ---- Balls --------------------------------------------------------------------------------

bool game_GameRuleRedorore::IsSpecialPeriod() const
{
    // Option 0 covers the later part of the match: with 5 rounds, 5 / 2 is 2, so it starts at
    // index 2, the third round. With one round the half is 0 and that round counts. Option 1
    // covers every round, and other values none.
    switch (Rule(kRulePeriod)) {
    case 0: {
        const bool decidingOneRound = roundCount == 1 && game_MainGameCommon::GetInstance()->IsDecidingRound();
        return decidingOneRound || roundIndex >= roundCount / 2;
    }
    case 1:
        return true;
    default:
        return false;
    }
}

bool game_GameRuleRedorore::SpecialBallsOn() const
{
    // Option 1 turns special balls on for every round and option 0 only for the deciding round.
    // Other values keep them off.
    const int32_t v = Rule(kRuleSpecial);
    return v == 1 || (v == 0 && game_MainGameCommon::GetInstance()->IsDecidingRound());
}

// Sets ballKind for the next ball. It starts as normal, so each early return leaves a normal ball.
// During the special period a special ball that is still among the items keeps the next one
// normal.
void game_GameRuleRedorore::DrawBallKind()
{
    ballKind = kNormalBall;
    if (!SpecialBallsOn())
        return;
    if (IsSpecialPeriod() && items != nullptr) {
        for (const int32_t kind : kSpecialBalls)
            if (items->FindItemOfKind(kind, 0, nullptr) != nullptr)
                return;
    }
    ballKind = static_cast<uint8_t>(kSpecialBalls[GetRand(kStream) % 5]);
}

// The model name depends on ballKind, so the kind must be drawn first, as NextBall and FirstBall
// do. Kind 29 picks index 2, "_Super"; kinds outside 27 to 31 get no suffix. A first value of 0
// adds "2" at the end.
void game_GameRuleRedorore::PlaceThrower(int32_t first)
{
    std::string name = std::string("NPC_Dodge_") + kThrowerCode;
    if (ballKind >= 27 && ballKind <= 31)
        name += kBallSuffixes[ballKind - 27];
    if (first == 0)
        name += "2";
    throwerId = PlaceBallThrower(background, name.c_str(), kThrower, true, false);
}

void game_GameRuleRedorore::NextBall()
{
    DrawBallKind();
    PlaceThrower(0);
}

void game_GameRuleRedorore::FirstBall()
{
    DrawBallKind();
    PlaceThrower(1);
}

// Used with no velocity to set a new ball out, and again with a real one to throw it. The item is
// looked up afresh because only its id is kept.
void game_GameRuleRedorore::LaunchBall(int32_t id, const float from[3], const float velocity[3])
{
    ::SpawnItem(id, kSpawnState, from, velocity, kBallFrames, 0, 1, 0);
    if (gameItem* ball = items != nullptr ? items->FindItemById(id) : nullptr)
        ball->SetActive(0);
}

// Puts a ball of the current kind at rest at the start point and returns its id, or -1. A free
// entry is looked for before the item is created, so no ball is made that the rule could not find
// again.
int32_t game_GameRuleRedorore::SpawnBall()
{
    int32_t entry = -1;
    for (int32_t i = 0; i < kBalls && entry < 0; ++i)
        if (balls[i] == 0)
            entry = i;
    // Every entry holds a ball: no further ball is made (it would have no entry to be
    // found by, and the court keeps at most nine).
    if (entry < 0 || items == nullptr)
        return -1;
    const int32_t id = items->CreateItem(ballKind, kBallStart);
    if (id < 0 || items->FindItemById(id) == nullptr)
        return -1;
    balls[entry] = id;
    const float still[3] = {};
    LaunchBall(id, kBallStart, still);
    return id;
}

// The throw is worked out from stateFrames, not drawn at random. The angle runs from 275 to 354
// degrees, which always aims towards +x and -z. At frame 100 it is 20 + 275 = 295 degrees, e is
// 0.01 and the upward speed is 0.1.
void game_GameRuleRedorore::ThrowExtraBall()
{
    const int32_t id = SpawnBall();
    if (id < 0)
        return;
    const int32_t f = stateFrames;
    const float theta = static_cast<float>(f % 80 + 275) * kDegrees;
    // 15 * f modulo 60 can only be 0, 15, 30 or 45, so e is 0.01, 0.04, 0.07 or 0.10.
    const float e = static_cast<float>((15 * f) % 60) / 500.0f + 0.01f;
    const float velocity[3] = {2.0f * e * std::cos(theta), static_cast<float>(f % 100) / 1000.0f + 0.1f,
                               e * std::sin(theta)};
    ::SpawnItem(id, kSpawnState, kThrowerHand, velocity, kBallFrames, 0, 1, 0);
}

// The first number steers z and the second x, both in thousandths and scaled by 1.5; the upward
// speed is fixed. With a at 10, z becomes -0.041 + 0.015 = -0.026. Either axis may move at most
// 0.03 from its base.
void game_GameRuleRedorore::FirstBallVelocity(int32_t a, int32_t b, float out[3])
{
    const float base[3] = {0.0f, 0.15f, -0.041f};
    const float da = static_cast<float>(a) / 1000.0f;
    const float db = static_cast<float>(b) / 1000.0f;
    out[0] = std::clamp(base[0] + 1.5f * db, base[0] - 0.03f, base[0] + 0.03f);
    out[1] = base[1];
    out[2] = std::clamp(base[2] + 1.5f * da, base[2] - 0.03f, base[2] + 0.03f);
}

void game_GameRuleRedorore::ThrowFirstBall()
{
    if (items == nullptr)
        return;
    // Entry 0 is cleared before SpawnBall, which takes the lowest free entry, so the new ball
    // lands in entry 0, where the throw below expects it.
    if (balls[0] == 0 || items->FindItemById(balls[0]) == nullptr) {
        balls[0] = 0;
        if (SpawnBall() < 0 || balls[0] == 0)
            return;
    }
    const int32_t a = GetRandRange(-19, 19, kStream);
    const float fa = static_cast<float>(a) / 1000.0f;
    // Keeps the pair inside a circle of radius 0.02, so the throw varies evenly around its base
    // direction and not more at the corners. With a at 10, h is about 0.0173 and b is drawn from
    // -17 to 17.
    const float h = std::sqrt(std::max(0.0004f - fa * fa, 0.0f));
    const int32_t hb = static_cast<int32_t>(1000.0f * h);
    const int32_t b = GetRandRange(-hb, hb, kStream);
    float velocity[3];
    FirstBallVelocity(a, b, velocity);
    LaunchBall(balls[0], kBallStart, velocity);
}

// Zero throws at once. A positive count only places the thrower and shows the banner; Update
// counts it down and throws when it runs out.
void game_GameRuleRedorore::StartBallCountdown(int32_t frames)
{
    ballCountdown = frames;
    if (frames == 0) {
        ballCountdown = kIdle;
        ThrowFirstBall();
    } else if (frames > 0) {
        // The banner gets whole seconds only: 200 frames become 180.
        if (MainGameSequenceManager* sequence = SequenceOf())
            sequence->SetBannerFrames(frames / kSecond * kSecond);
        FirstBall();
    }
}

// Indexes 1 to 8 look at exactly that entry. Any other index, 0 included, gives the first ball
// that still exists, whichever entry holds it.
gameItem* game_GameRuleRedorore::GetBallAt(int32_t index)
{
    if (items == nullptr)
        return nullptr;
    if (index >= 1 && index <= 8)
        return balls[index] != 0 ? items->FindItemById(balls[index]) : nullptr;
    for (const int32_t id : balls)
        if (id != 0)
            if (gameItem* ball = items->FindItemById(id))
                return ball;
    return nullptr;
}

// Looks at exactly one entry, with no search for another ball. The result is null for an index out
// of range, a free entry or an item that is gone.
gameItem* game_GameRuleRedorore::GetBallEntry(int32_t index)
{
    if (items == nullptr || index < 0 || index >= kBalls || balls[index] == 0)
        return nullptr;
    return items->FindItemById(balls[index]);
}

// Returns the highest used entry plus one, not the number of balls: with only entries 0 and 3 in
// use it gives 4. A loop up to this value therefore reaches each ball but must skip the gaps.
int32_t game_GameRuleRedorore::CountBalls() const
{
    for (int32_t i = kBalls - 1; i >= 0; --i)
        if (balls[i] != 0)
            return i + 1;
    return 0;
}

// Answers only for balls this rule remembers. An id of 0 is turned away, because it would match
// the free entries.
gameItem* game_GameRuleRedorore::FindBall(int32_t id)
{
    for (const int32_t b : balls)
        if (b == id && id != 0)
            return items != nullptr ? items->FindItemById(id) : nullptr;
    return nullptr;
}

// Frees the entry for SpawnBall but leaves the item itself alone.
void game_GameRuleRedorore::ForgetBall(int32_t id)
{
    for (int32_t& b : balls)
        if (b == id)
            b = 0;
}

// ---- Positions ------------------------------------------------------------------------------

void game_GameRuleRedorore::SpreadPlayers(const int32_t angles[4])
{
    // All four angles at -1 mean that none have been set. Once any differs, later calls change
    // nothing, so the circle stays as first given.
    if (introAngles[0] != -1 || introAngles[1] != -1 || introAngles[2] != -1 || introAngles[3] != -1)
        return;
    for (int32_t i = 0; i < std::ssize(introAngles); ++i)
        introAngles[i] = angles[i];
    MoveToIntroCircle();
}

void game_GameRuleRedorore::MoveToIntroCircle()
{
    // The sum of the four angles only sets how far the circle is turned. A sum of 10 gives 36
    // degrees, so the players stand at 36, 126, 216 and 306. A multiple of 4 is raised by one,
    // which also keeps a sum of 0 from dividing by zero.
    int32_t s = introAngles[0] + introAngles[1] + introAngles[2] + introAngles[3];
    if (s % 4 == 0)
        s += 1;
    const float step = 360.0f / static_cast<float>(s);
    float phi = step;
    for (int32_t i = 0; characters != nullptr && i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        if (CharacterVec3* target = c->GetTargetPosition())
            *target = CharacterVec3{kSpreadRadius * std::cos(phi * kDegrees), c->GetPosition()->y,
                                    kSpreadRadius * std::sin(phi * kDegrees) - 0.5f};
        // Reached only for a present player, so a missing one leaves no empty quarter between the
        // others.
        phi += 90.0f;
    }
}

void game_GameRuleRedorore::SetTeamOrder(const int32_t order[4])
{
    // The mask keeps each entry within 0 to 3, since the line-up is later used as a player index.
    for (int32_t i = 0; i < std::ssize(lineup); ++i)
        lineup[i] = static_cast<uint8_t>(order[i] & 3);
}

void game_GameRuleRedorore::SendToLineup(int32_t position)
{
    if (position < 0 || position >= GameState::kPlayerCount || characters == nullptr)
        return;
    const int32_t player = lineup[position];
    if (characters->GetCharacter(player) == nullptr)
        return;
    // The court has no line-up row of its own: a presented player walks on to its place
    // on the intro circle.
    if (MainGameSequenceManager* sequence = SequenceOf())
        sequence->RequestPlayerAction(player, 88);
}

// ---- Rounds -------------------------------------------------------------------------------

void game_GameRuleRedorore::PlaceEffect(gameCharacter* c, int32_t place)
{
    const CharacterVec3* p = c->GetPosition();
    const int32_t r = GetRandRange(-100, 100, kStream);
    // The random part runs from -1 to 1, so the effect appears 0 to 2 units to the +x side of the
    // player: a draw of -50 gives 0.5.
    const float at[3] = {p->x + 1.0f + static_cast<float>(r) / 100.0f, 1.0f, p->z + 0.05f};
    EffectObjectBase* effect = PlayEffect(kPlaceEffects[place & 3], at, 0, 0, 0, 0, 0, 1.0f, 0);
    SetEffectFloatParam(effect, 1.25f);
}

int32_t game_GameRuleRedorore::FirstSlotPlaced(int32_t place) const
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (places[RoundRow()][i] == place)
            return i;
    return -1;
}

int32_t game_GameRuleRedorore::StaminaShare(int32_t slot) const
{
    const gameCharacter* c = characters != nullptr ? characters->GetCharacter(slot) : nullptr;
    // The dodgeball's stamina is the characters' guts word and its maximum.
    if (c == nullptr || c->GetMaxGuts() <= 0)
        return 0;
    // Measured in thousandths of the player's own maximum, so players with different maximums can
    // be compared: 45 of 60 gives 750.
    const int32_t share = c->GetStamina() * 1000 / c->GetMaxGuts();
    return share < 0 ? 0 : share;
}

// Gives places from the bottom up. placeCounter holds the number of players still in, so the next
// one out gets placeCounter - 1. The outs of a frame are gathered first and placed afterwards, so
// players who fall together share a place whatever their slot order.
void game_GameRuleRedorore::CheckOuts()
{
    uint8_t wasOut[4];
    uint8_t newOut[4] = {};
    int32_t n = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr;
        // Taken before this frame's outs are recorded. A missing player counts as already out.
        wasOut[i] = c == nullptr ? 1 : outOfRound[i];
        if (c != nullptr && outOfRound[i] == 0 && c->GetStamina() <= 0) {
            newOut[i] = 1;
            ++n;
        }
    }
    // Players who fall together share the best of the places they cover. If two of four fall, the
    // counter goes from 4 to 3, both get place 2, and the step below leaves 2 players in.
    if (n >= 2)
        placeCounter = static_cast<uint8_t>(placeCounter - n + 1);
    if (n > 0) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            if (newOut[i] == 0)
                continue;
            gameCharacter* c = characters->GetCharacter(i);
            const int32_t place = placeCounter - 1;
            places[RoundRow()][i] = static_cast<uint8_t>(place < 0 ? 0 : place);
            outOfRound[i] = 1;
            c->AddScoreDirect(PointsForPlace(place));
            PlaceEffect(c, place);
            if (placeCounter <= 1)
                PlaySe(kSoundPlaced, 0);
        }
        placeCounter = static_cast<uint8_t>(placeCounter - 1);
    }
    // One player or none left ends the round. A value above 4 would mean that the byte had wrapped
    // below zero.
    if (placeCounter <= 1 || placeCounter > 4) {
        // Those still standing go into their round-end action.
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr;
            if (c != nullptr && wasOut[i] == 0 && c->IsStatus(kStatusSpecialBall))
                c->StartVictoryAction();
        }
        StopPlay();
        SetState(kStateRoundEnd);
    }
}

// Places only players who still have stamina; those already out keep the place and points from
// CheckOuts. Equal shares take the same place and the next one skips ahead: 800, 800 and 500 give
// places 0, 0 and 2.
void game_GameRuleRedorore::TimeUpPlacing()
{
    int32_t order[4] = {0, 1, 2, 3};
    int32_t share[4];
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        share[i] = StaminaShare(i);
    std::stable_sort(std::begin(order), std::end(order), [&](int32_t a, int32_t b) { return share[a] > share[b]; });
    int32_t k = 0;
    int32_t previousShare = -1, previousPlace = 0;
    for (const int32_t slot : order) {
        gameCharacter* c = characters != nullptr ? characters->GetCharacter(slot) : nullptr;
        if (c == nullptr || c->GetStamina() <= 0)
            continue;
        const int32_t place = k > 0 && share[slot] == previousShare ? previousPlace : k;
        ++k;
        previousShare = share[slot];
        previousPlace = place;
        c->AddScoreDirect(PointsForPlace(place));
        PlaceEffect(c, place);
        places[RoundRow()][slot] = static_cast<uint8_t>(place);
    }
    PlaySe(kSoundPlaced, 0);
}

// Replaces this round's own places with the overall standing by total score. Anything that needs
// the round's winner must therefore read places before this runs. The old scores are kept for the
// standings board.
void game_GameRuleRedorore::RankRound()
{
    if (characters == nullptr)
        return;
    int16_t sorted[4];
    int32_t present = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        previousScores[i] = scores[i];
        if (const gameCharacter* c = characters->GetCharacter(i)) {
            scores[i] = static_cast<int16_t>(c->GetScore());
            sorted[present++] = scores[i];
        }
    }
    // Highest first (at most four scores).
    for (int32_t i = 1; i < present; ++i)
        for (int32_t k = i; k > 0 && sorted[k - 1] < sorted[k]; --k)
            std::swap(sorted[k - 1], sorted[k]);
    int32_t a = 0;
    // Scores of 30, 20, 20 and 10 give ranks 0, 1, 1 and 3: each pass ranks every player with that
    // score and then jumps over them. Moving on by at least 1 keeps the loop from sticking.
    while (a < present) {
        int32_t shared = 0;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = characters->GetCharacter(i);
            if (c == nullptr || scores[i] != sorted[a])
                continue;
            c->SetRank(a);
            places[RoundRow()][i] = static_cast<uint8_t>(a);
            ++shared;
        }
        a += shared > 0 ? shared : 1;
    }
}

void game_GameRuleRedorore::ClearRoundWork()
{
    placeCounter = 4;
    std::memset(outOfRound, 0, sizeof outOfRound);
    // Option 1 gives 7199 frames, one short of two minutes at 60 frames a second.
    roundTimer = Rule(kRuleTime) * 3600 + 3599;
    roundFrames = 0;
    ballCountdown = kIdle;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr;
        if (c == nullptr) {
            // Missing players are taken off at once, so the first one out of a three-player round
            // gets place 2.
            placeCounter = static_cast<uint8_t>(placeCounter - 1);
            continue;
        }
        // The first round saves each player's stamina and later rounds write it back, so players
        // knocked out in one round return with what they had when the match began.
        if (roundIndex > 0 && c->GetWork() != nullptr)
            c->GetWork()->guts = savedStamina[i];
        else
            savedStamina[i] = c->GetStamina();
    }
}

// Checks each player against those in higher slots and moves it when they are closer than two body
// radii on both x and z. The pose goes to the player named by the line-up, not to slot i itself.
void game_GameRuleRedorore::LineUpForRound()
{
    MainGameSequenceManager* sequence = SequenceOf();
    const float spacing = 2.0f * gameCharacter::GetBodyRadius();
    for (int32_t i = 0; characters != nullptr && i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        float p[2] = {c->GetPosition()->x, c->GetPosition()->z};
        for (int32_t k = i + 1; k < GameState::kPlayerCount; ++k) {
            const gameCharacter* other = characters->GetCharacter(k);
            if (other == nullptr)
                continue;
            const CharacterVec3* q = other->GetPosition();
            if (std::fabs(q->x - p[0]) >= spacing || std::fabs(q->z - p[1]) >= spacing)
                continue;
            // Away from the other player along its direction from the origin; a player at the
            // origin has no direction, and the step goes towards -x.
            const float length = std::sqrt(q->x * q->x + q->y * q->y + q->z * q->z);
            // The new spot is 0.6 from the other player on the side facing the origin. With the
            // other at x 3, z 4 and height 0, the length is 5 and the player goes to x 2.64, z
            // 3.52.
            const float dx = length > 0.0f ? q->x / length : 1.0f;
            const float dz = length > 0.0f ? q->z / length : 0.0f;
            p[0] = q->x - 0.6f * dx;
            p[1] = q->z - 0.6f * dz;
        }
        const float pose[3] = {p[0], p[1], 0.0f};
        if (sequence != nullptr)
            sequence->SetPlayerPose(lineup[i], pose);
    }
}

// Must come after RankRound, which supplies the overall places and the earlier scores shown here.
// An item of another type is left untouched.
void game_GameRuleRedorore::FillStandings(game_EventBase* item)
{
    auto* board = dynamic_cast<game_EventItemDodgeRankingDisp*>(item);
    if (board == nullptr)
        return;
    const int32_t row = RoundRow();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const bool present = characters != nullptr && characters->GetCharacter(i) != nullptr;
        const int32_t chara = present ? GetGameState()->GetPlayerCharaId(i) : game_EventItemDodgeRankingDisp::kNoCharacter;
        // The first round has no earlier standing: the players keep their places.
        const int32_t newPlace = places[row][i];
        const int32_t oldPlace = row > 0 ? places[row - 1][i] : newPlace;
        board->SetRow(i, chara < 0 ? game_EventItemDodgeRankingDisp::kNoCharacter : chara, oldPlace, newPlace,
                      previousScores[i], scores[i]);
    }
    board->SetRound(roundIndex + 1, roundCount);
    board->ArrangeRows();
}

void game_GameRuleRedorore::RaiseSpecialBallBanner()
{
    if (InGameHudServices* hud = GetInGameHudServices())
        hud->ShowSpecialBallBanner();
    PlaySe(kSoundSpecialBanner, 0);
}

// Sets up the round that roundIndex names, so Update must already have raised the index. The old
// stage, events and items are released before the stage is loaded again.
void game_GameRuleRedorore::End()
{
    if (background != nullptr)
        background->ReleaseStage();
    if (events != nullptr)
        events->Release();
    if (items != nullptr)
        items->Release();
    ClearParticlesAndEffects();
    if (background != nullptr)
        background->Load(0);
    if (camera != nullptr)
        camera->StopEffects();
    if (characters != nullptr) {
        characters->RefreshShadows();
        characters->CreateSpecialShotMarkers();
    }
    // The first round goes straight to play; later ones pass through the intro and their own
    // countdown.
    SetState(roundIndex == 0 ? kStatePlay : kStateIntro);
    ClearRoundWork();
    LineUpForRound();
    // The items were released above, so the remembered ids no longer stand for balls.
    std::memset(balls, 0, sizeof balls);
    // A match of several rounds changes its music for the deciding round; musicChanged keeps the
    // request from being made again.
    if (game_MainGameCommon::GetInstance()->IsDecidingRound() && roundCount > 1 && musicChanged == 0) {
        musicChanged = 1;
        if (game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager())
            sound->RequestMusic(GetGameType(), kMusicDeciding, 0);
    }
}

void game_GameRuleRedorore::Update()
{
    MainGameSequenceManager* sequence = SequenceOf();
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    ++stateFrames;
    // Counts in every state, not only during play. The counter is made idle before the throw, so
    // one countdown gives one throw.
    if (ballCountdown != kIdle && --ballCountdown <= 0) {
        ballCountdown = kIdle;
        ThrowFirstBall();
    }
    const int32_t f = stateFrames;
    switch (state) {
    case kStateIntro:
        if (f == 1) {
            SetStartPosition();
            if (SpecialBallsOn())
                RaiseSpecialBallBanner();
            // In the deciding round the live comment names the first player with rank 0, or -1 if
            // nobody has it. Other rounds name no one.
            if (hub->IsDecidingRound()) {
                int32_t first = -1;
                for (int32_t i = 0; i < GameState::kPlayerCount && first < 0; ++i)
                    if (const gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr)
                        first = c->GetRank() == 0 ? i : -1;
                RequestLiveComment(3201, first, kLinger, kStream);
            } else {
                RequestLiveComment(3200, -1, kLinger, kStream);
            }
        }
        if (f >= 60)
            SetState(kStateIntroNext);
        break;
    case kStateIntroNext:
        if (f >= 1)
            SetState(kStateSetup);
        break;
    case kStateSetup:
        if (f == 1) {
            hub->UnfreezeSequence();
            hub->HoldSequence();
            // Set after this update's countdown step, so at f == kBallCountdown one frame is still
            // left: play opens one update before the ball is thrown.
            ballCountdown = kBallCountdown;
            if (sequence != nullptr)
                sequence->SetBannerFrames(kSetupBanner);
            FirstBall();
        }
        if (f >= kBallCountdown) {
            hub->ReleaseSequence();
            BeginPlay();
            SetState(kStatePlay);
        }
        break;
    case kStatePlay:
        if (IsPlaying()) {
            hub->UnfreezeSequence();
            // The first round skips the intro, where later rounds raise this banner, so it is
            // raised here shortly after play begins.
            if (roundIndex == 0 && sequence != nullptr && sequence->CheckPhase(kSubPlay, 60) && SpecialBallsOn())
                RaiseSpecialBallBanner();
            // A stopped play clock holds the round's time, but players can still go out below.
            if (sequence == nullptr || !sequence->IsPlayClockStopped()) {
                if (--roundTimer <= 0) {
                    StopPlay();
                    SetState(kStateRoundEnd);
                }
                ++roundFrames;
            }
            // When time has just run out the state has already changed, so CheckOuts does not end
            // the same round a second time.
            if (state == kStatePlay)
                CheckOuts();
        }
        break;
    case kStateRoundEnd:
        if (f == 1)
            hub->FreezeSequence();
        if (f == 60) {
            // A counter of 1 means one player was never out, and that player takes first place. At
            // 0 the last players fell together and CheckOuts has already given them place 0, so
            // nothing is added unless time also ran out.
            if (placeCounter == 1) {
                for (int32_t i = 0; characters != nullptr && i < GameState::kPlayerCount; ++i) {
                    gameCharacter* c = characters->GetCharacter(i);
                    if (c == nullptr || outOfRound[i] != 0)
                        continue;
                    PlaceEffect(c, 0);
                    c->AddScoreDirect(PointsForPlace(0));
                    places[RoundRow()][i] = 0;
                }
                PlaySe(kSoundPlaced, 0);
            } else if (roundTimer < 1) {
                TimeUpPlacing();
            }
            const int32_t first = FirstSlotPlaced(0);
            RequestLiveComment(3300, first < 0 ? 0 : first, kLinger, kStream);
        }
        if (f >= 180 && (placeCounter <= 1 || roundTimer < 1))
            SetState(kStateRoundResult);
        break;
    case kStateRoundResult:
        if (f == 1) {
            const float origin[3] = {};
            if (events != nullptr)
                if (game_EventBase* banner = events->CreateEventItem(kEventItemWin, kNeutralOwner, origin, 0, 0))
                    banner->SetParam(FirstSlotPlaced(0));
            if (!hub->IsDecidingRound() && characters != nullptr) {
                int32_t winners = 0, winner = -1;
                for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
                    if (characters->GetCharacter(i) != nullptr && places[RoundRow()][i] == 0 && ++winners == 1)
                        winner = i;
                for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
                    gameCharacter* c = characters->GetCharacter(i);
                    if (c == nullptr)
                        continue;
                    if (winners == 1 && i == winner)
                        c->SetStatus(kStatusRoundWinner);
                    else if (places[RoundRow()][i] != 0 && c->GetStamina() > 0)
                        c->SetStatus(kStatusRoundSurvivor);
                }
            }
            PlaySe(kSoundRoundResult, 0);
            RankRound();
        }
        if (f >= 105) {
            // With three rounds, indexes 0 and 1 go to the standings and the closed state raises
            // the index later. Index 2 is raised here and sets matchOver, which keeps the closed
            // state from raising it again.
            if (roundIndex < roundCount - 1) {
                SetState(kStateStandings);
            } else {
                ++roundIndex;
                matchOver = roundIndex >= roundCount ? 1 : 0;
                SetState(kStateFinal);
            }
        }
        break;
    case kStateSkipA:
    case kStateSkipB:
        SetState(kStateClosed);
        break;
    case kStateStandings:
        if (f == 1) {
            const float origin[3] = {};
            game_EventBase* board =
                events != nullptr ? events->CreateEventItem(kEventItemDodgeRanking, kNeutralOwner, origin, 0, 0) : nullptr;
            // Without a board there is nothing to wait for, so the round closes at once. Otherwise
            // the state lasts until the board's event item is gone.
            if (board == nullptr)
                SetState(kStateClosed);
            else
                FillStandings(board);
        } else if (events == nullptr || events->FindEventItem(kEventItemDodgeRanking, kNeutralOwner) == nullptr) {
            SetState(kStateClosed);
        }
        break;
    case kStateResult:
        // After a give-up the ranks are taken from the current scores before the result
        // presentation uses them.
        if (game_GameResultBase::IsGiveUp())
            RankRound();
        result.Update();
        break;
    case kStateFinal:
        if (f == 30 && events != nullptr) {
            const float origin[3] = {};
            events->CreateEventItem(kEventItemDodgeRoundEnd, kNeutralOwner, origin, 0, 0);
        }
        if (f >= 110)
            SetState(kStateClosed);
        break;
    case kStateClosed:
        // The index moves on only once the sequence has reached its stage set-up, so until then
        // the finished round's number stays readable. End depends on the new value to restore
        // stamina and choose the intro.
        if (sequence != nullptr && sequence->IsMainPhase(kMainStageSetup) && matchOver == 0) {
            ++roundIndex;
            matchOver = roundIndex >= roundCount ? 1 : 0;
        }
        break;
    default:
        break;
    }
    // Tested after the switch, so a state that closes in this update reports it in the same
    // update.
    if (state == kStateClosed)
        finished = 1;
    if (tutorial)
        tutorial->Update();
    UpdateHeldItems();
}
