#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MatchServices.h"

game_MainGameCommon* game_MainGameCommon::GetInstance()
{
    static game_MainGameCommon instance;
    return &instance;
}

bool game_MainGameCommon::IsSequenceRunning() const
{
    return sequenceManager != nullptr && sequenceManager->GetRunningCounter() > 0;
}

int32_t game_MainGameCommon::GetSequenceCounter() const
{
    return sequenceManager != nullptr ? sequenceManager->GetSequenceCounter() : 0;
}

int32_t GetGameType()
{
    const int32_t type = game_MainGameCommon::GetInstance()->GetMatchGameType();
    return type >= kGameTypeRun && type <= kGameTypeKivtan ? type : kGameTypeRun;
}

float GetSpriteTiltDegrees() { return -11.0f; }

float ScaleBySpeedOption(float value)
{
    switch (GetGameState()->speedOption) {
    case GameState::kSpeedSlow: return value * 0.9f;
    case GameState::kSpeedFast: return value * 1.1f;
    default: return value;
    }
}

float GetCourtHalfWidth() { return 9.0f; }
float GetCourtHalfDepth() { return 3.0f; }
