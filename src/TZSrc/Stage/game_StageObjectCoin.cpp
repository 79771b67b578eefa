/*
 * Runs coins from placement to pick-up and the spray that throws iron coins. A touch goes through
 * the shared base, which asks the kind whether the player may take the coin, marks it collected
 * and pays out; the kind's own update then sees that mark and plays the ending, counted in
 * updates. The spray creates its coins on its first update and moves them itself through stored
 * handles until they have settled or its time is up.
 */
#include "TZSrc/Stage/game_StageObjectCoin.h"

#include <cmath>
#include <numbers>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {
constexpr int32_t kRandomStream = 1;

// Without a sequence manager the rule counts as out of play.
bool RuleInPlay()
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return sequence != nullptr && sequence->GetRuleFlag();
}
}  // namespace

// value, sound, effect, live cue, HUD coin kind, animation set, pick-up animation
const game_StageObjectCoinBase::CoinKind game_StageObjectCoinIron::kKind = {1,    35, "coinget_small", 5030, 3,
                                                                            "Coin_Iron", false};
const game_StageObjectCoinBase::CoinKind game_StageObjectCoinGold::kKind = {5,    36, "coinget_big", 5040, 2,
                                                                            "Coin_Gold", true};
const game_StageObjectCoinBase::CoinKind game_StageObjectCoinRainbow::kKind = {10,   37, "coinget_rainbow", 5050, 1,
                                                                               "Coin_Rainbow", true};

void game_StageObjectCoinBase::Init()
{
    FindAnimSet(m_kind.animSet);
    SetAnimNo(0);
    SetPauseWithMatch(1);
    m_collected = 0;
    m_counter = 0;
}

int32_t game_StageObjectCoinBase::IsTouchable(int32_t player)
{
    (void)player;
    return m_collected ? 0 : 1;
}

int32_t game_StageObjectCoinBase::OnTouch(int32_t player)
{
    gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr)
        return 0;
    // The pick-up animation starts before the kind is asked. That fits the present kinds, because
    // the two that show it accept every player; a kind that can refuse would need the check first.
    if (m_kind.showsPickUp)
        SetAnimNo(1);
    if (!MayTake(*character))
        return 0;
    // From here IsTouchable refuses further touches, so one coin pays once, and the kind's Update
    // starts its ending.
    m_collected = 1;
    character->AddScoreDirect(m_kind.value);
    GameState* state = GetGameState();
    // A player without a character entry is still counted, under character 0.
    const GameCharaEntry* entry = state->GetPlayerChara(player);
    state->AddResultCount(kResultCoins, player, entry != nullptr ? entry->chara : 0, m_kind.value);
    if (InGameHudServices* hud = GetInGameHudServices())
        hud->SetCoinKind(player, m_kind.hudKind);
    PlaySe(m_kind.sound, 0);
    const CharacterVec3* at = character->GetPosition();
    if (at != nullptr) {
        const float point[3] = {at->x, at->y, at->z - 0.05f};
        stage_kit::PlayEffectAt(m_kind.effect, point, 0);
    }
    RequestLiveComment(m_kind.liveCue, player, kLiveLinger, kRandomStream);
    return 0;
}

// While the coin lies untaken, the start values are refreshed on each update, so the rise begins
// from wherever it is when taken. The speed loses 1/600 per update from 0.05 and reaches zero at
// the 30th, about 0.725 up; the coin then sinks and is back near its start height when it is
// killed on the 61st.
void game_StageObjectCoinGold::Update()
{
    float* position = GetPosition();
    if (!m_collected) {
        m_baseHeight = position[1];
        m_riseSpeed = kRiseSpeed;
        return;
    }
    if (m_counter >= kRiseFrames)
        Kill();
    else
        m_counter += 1;
    m_riseSpeed -= kRiseSlowing;
    position[1] += m_riseSpeed;
}

bool game_StageObjectCoinIron::MayTake(const gameCharacter& character) const
{
    // On the dodgeball court a protected player cannot take a coin, and coins lie still
    // while the rule is out of play.
    if (GetGameType() != kGameTypeRedorore)
        return true;
    return !character.IsInvulnerable() && RuleInPlay();
}

void game_StageObjectCoinIron::Update()
{
    if (!m_collected)
        return;
    // The first update after the pick-up only counts; the second kills the coin.
    if (m_counter >= 1)
        Kill();
    else
        m_counter += 1;
}

void game_StageObjectCoinRainbow::Update()
{
    float* position = GetPosition();
    if (!m_collected) {
        m_baseHeight = position[1];
        m_riseSpeed = kRiseSpeed;
        return;
    }
    // The steps below compare the count from before this update. Values 0 to 28 move the coin, 29
    // updates that carry it about 0.525 up and back to its start height, and 29 hides it.
    const int16_t before = m_counter;
    m_counter += 1;
    if (before == kHideFrame)
        Hide();
    if (before < kHideFrame) {
        m_riseSpeed -= kRiseSlowing;
        position[1] += m_riseSpeed;
    }
    // On the 60th update the coin returns. Clearing the mark makes it touchable again, and
    // restoring the stored height stops rounding errors from adding up over many pick-ups.
    if (m_counter >= kReturnFrame) {
        Show();
        SetAnimNo(0);
        m_collected = 0;
        position[1] = m_baseHeight;
        m_counter = 0;
        const float smoke[3] = {position[0], position[1] - 0.15f, position[2]};
        stage_kit::PlayEffectAt("change_smoke", smoke, 1);
    }
}

void game_StageObjectCoinScatter::Init()
{
    // A zero counter is what makes the first Update call Spawn.
    m_counter = 0;
    SetUserValueA(kMaxCoins);
    SetUserValueB(kAllAround);
}

void game_StageObjectCoinScatter::Spawn()
{
    const StageObjectData* data = GetData();
    // A spray holds ten records: a larger count is taken as ten, none below 0.
    m_count = data->UserValueA > kMaxCoins ? kMaxCoins : data->UserValueA < 0 ? 0 : data->UserValueA;
    const int32_t direction = data->UserValueB;
    const bool redorore = GetGameType() == kGameTypeRedorore;
    const float* own = GetPositionConst();
    const float point[3] = {own[0], own[1] + 0.1f, own[2]};
    const int32_t baseAngle = GetRand(kRandomStream) % 360;
    for (int32_t i = 0; i < m_count; ++i) {
        int32_t angle = 0;
        float reach = 1.0f;
        if (direction < 0) {
            // The whole-number division spreads the coins evenly: four coins from a base of 30 go
            // to 30, 120, 210 and 300 degrees. With a count of 0 the loop does not run, so nothing
            // is divided by zero.
            angle = baseAngle + (360 / m_count) * i;
        } else if (redorore) {
            // One draw sets both angle and reach. A c of 50 gives a reach of 2.0 at 30 degrees
            // below the direction; reach runs from 1.5 to 2.49.
            const int32_t c = GetRand(kRandomStream) % 160;
            reach = static_cast<float>((c * 3) % 100 + 150) / 100.0f;
            angle = c - 80 + direction;
        } else {
            angle = GetRand(kRandomStream) % 90 - 45 + direction;
            reach = 2.0f;
        }
        // Brings a negative angle into 0 to 359: -30 becomes 330.
        angle = (angle % 360 + 360) % 360;
        const float radians = static_cast<float>(angle) * std::numbers::pi_v<float> / 180.0f;
        Record& record = m_records[i];
        record = Record{};
        if (game_StageObject* coin = stage_kit::AddObjectAt(*this, kIronCoin, point, 1.0f, true))
            record.handle = coin->GetHandle();
        record.speed[0] = reach * std::cos(radians) * 0.04f;
        record.speed[1] = 0.15f;
        record.speed[2] = reach * std::sin(radians) * 0.025f;
    }
}

void game_StageObjectCoinScatter::StepCoin(Record& record, game_StageObject& coin, bool redorore)
{
    float* p = coin.GetPosition();
    p[0] += record.speed[0];
    p[2] += record.speed[2];
    if (redorore) {
        const float bounds[2] = {kCourtHalfWidth, kCourtHalfDepth};
        for (int axis = 0; axis < 2; ++axis) {
            const int c = axis == 0 ? 0 : 2;
            if (p[c] < -bounds[axis] || p[c] > bounds[axis]) {
                // The coin is put back on the edge before its speed is reversed, so it does not
                // stay outside and flip again on the next frame.
                p[c] = p[c] < 0.0f ? -bounds[axis] : bounds[axis];
                record.speed[c] = -record.speed[c];
            }
        }
    }
    // Gravity is halved after the first landing, which makes the second hop slower and softer.
    if (record.bounces == 0) {
        record.speed[1] -= 0.01f;
        coin.Break();
    } else {
        record.speed[1] -= 0.005f;
        coin.Repair();
    }
    p[1] += record.speed[1];
    if (p[1] <= 0.0f) {
        p[1] = 0.0f;
        // Each landing halves the sideways drift. The second landing brings the count to 2, which
        // Update treats as settled.
        record.bounces += 1;
        record.speed[1] = 0.075f;
        record.speed[0] *= 0.5f;
        record.speed[2] *= 0.5f;
    }
}

void game_StageObjectCoinScatter::Update()
{
    if (m_counter == 0)
        Spawn();
    const bool redorore = GetGameType() == kGameTypeRedorore;
    const game_StageObjectManager* manager = stage_kit::StageObjects();
    int32_t settled = 0;
    for (int32_t i = 0; i < m_count; ++i) {
        Record& record = m_records[i];
        if (record.bounces > 1) {
            settled += 1;
            continue;
        }
        // The coin is looked up by handle on every frame, because a player may have taken it and
        // it may be gone since the last one.
        game_StageObject* coin = manager != nullptr ? manager->FindByHandle(record.handle) : nullptr;
        if (coin == nullptr || coin->IsObjectDead())
            continue;   // taken: never settles
        StepCoin(record, *coin, redorore);
    }
    m_counter += 1;
    // If a coin was taken before it settled, the counts cannot match and the spray lasts until its
    // 301st update. A spray of 0 coins ends on its first.
    if (settled == m_count || m_counter > kLastFrame)
        Kill();
}
