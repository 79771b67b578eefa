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

MainGameKeyView MainGameKeyManager::GetKeyView(int32_t player) const
{
    static constexpr uint32_t kBits[] = {0x1u, 0x2u, 0x4u, 0x8u, 0x1000u, 0x2000u, 0x4000u, 0x8000u, 0x10000u, 0x20000u};
    MainGameKeyView view;
    for (uint32_t bit : kBits) {
        view.held |= IsHeld(player, bit) ? bit : 0u;
        view.pressed |= IsPressed(player, bit) ? bit : 0u;
        view.released |= IsReleased(player, bit) ? bit : 0u;
    }
    return view;
}
