/*
 * Handles players touching the finish and the section line of the race. The goal turns a runner's
 * speed into a vector along its own direction and gives it to the sequence manager. The check
 * point pays out by running order, then sets a flag per player; IsTouchable reads that flag to
 * refuse a second crossing, and the sum of the flags tells when live mode can be switched off.
 */
#include "TZSrc/Stage/game_StageObjectRunMarker.h"

#include <cmath>
#include <string>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"
#include "TZSrc/Stage/game_BackObject.h"

float game_StageObjectGoal::SpeedLimit(int32_t speedOption)
{
    switch (speedOption) {
    case GameState::kSpeedSlow: return kSpeedLimitSlow;
    case GameState::kSpeedFast: return kSpeedLimitFast;
    default: return kSpeedLimitNormal;
    }
}

void game_StageObjectGoal::SetGoalDirection(const float direction[3])
{
    const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                   direction[2] * direction[2]);
    // The direction (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8); the test keeps a zero length
    // out of the division.
    for (int i = 0; i < 3; ++i)
        m_direction[i] = length > 0.0f ? direction[i] / length : 0.0f;
}

int32_t game_StageObjectGoal::OnTouch(int32_t player)
{
    const gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr)
        return 0;
    const float limit = SpeedLimit(GetGameState()->speedOption);
    const CharacterVec3* v = character->GetVelocity();
    const float speed = v != nullptr ? std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z) : 0.0f;
    // Only the size of the speed survives: at normal speed 0.2 is cut to 0.132, while 0.1 stays.
    const float runOut = speed < limit ? speed : limit;
    const float vector[3] = {m_direction[0] * runOut, m_direction[1] * runOut, m_direction[2] * runOut};
    if (MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager())
        sequence->SetRunRecapPoint(player, vector);
    return 0;
}

void game_StageObjectCheckPoint::Init()
{
    CreateModel("obj_goalline01");
    // The line is spawned before the raise, so it keeps the layout height while the model sits
    // 0.025 higher.
    m_line = stage_kit::SpawnMarker("goalline_ani01", GetPositionConst());
    GetPosition()[1] += kRaise;
    for (int32_t& passed : m_passed)
        passed = 0;
    game_MainGameCommon::GetInstance()->SetLiveMode(1);
    SetPauseWithMatch(1);
}

int32_t game_StageObjectCheckPoint::IsTouchable(int32_t player)
{
    return player >= 0 && player < kOrders && m_passed[player] == 0 ? 1 : 0;
}

int32_t game_StageObjectCheckPoint::OnTouch(int32_t player)
{
    gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr)
        return 0;
    const CharacterVec3* at = character->GetPosition();
    // Spreads the effects by player: player 0 gets x - 0.25, player 1 its own x, player 3 x + 0.5.
    const float effectAt[3] = {at != nullptr ? at->x + static_cast<float>(player - 1) * 0.25f : 0.0f,
                               GetPositionConst()[1], at != nullptr ? at->z + 0.05f : 0.0f};
    // The line's animation restarts only from its rest frame.
    if (game_BackObject* line = stage_kit::FindBackObject(m_line)) {
        if (static_cast<int32_t>(line->GetMotionFrame()) == 0)
            line->TriggerHit();
    }
    character->SetCheckPointStatus();
    const int32_t order = character->GetSectionOrder();
    // An order outside 0 to 3 earns no sound or points, but the crossing below still counts.
    if (order >= 0 && order < kOrders) {
        PlaySe(kSounds[order], 0);
        character->AddScoreDirect(kPoints[order]);
        character->SetStartOrder(order);
        if (order == kLeaderVoiceOrder)
            PlayVoice(player, "125", -1);
    }
    const std::string effect = "cprun_" + std::to_string(player + 1) + "_";
    SetEffectFloatParam(stage_kit::PlayEffectAt(effect.c_str(), effectAt, 1), kEffectSize);
    // The player must be 0 to 3, the range IsTouchable accepts. The flag is set before the count
    // so that this crossing is included: with four characters and three flags, one is left.
    // Without a character manager the result is negative and live mode stays as it is.
    m_passed[player] = 1;
    int32_t left = 0;
    if (const gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager())
        left = characters->GetCharacterCount();
    for (int32_t passed : m_passed)
        left -= passed;
    if (left == 0)
        game_MainGameCommon::GetInstance()->SetLiveMode(0);
    return 0;
}
