#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

game_MainGameCommon* game_MainGameCommon::GetInstance()
{
    static game_MainGameCommon instance;
    return &instance;
}

int32_t GetGameType()
{
    const int32_t type = game_MainGameCommon::GetInstance()->GetMatchGameType();
    return type >= kGameTypeRun && type <= kGameTypeKivtan ? type : kGameTypeRun;
}

float GetSpriteTiltDegrees() { return -11.0f; }
