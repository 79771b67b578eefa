#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

game_MainGameCommon* game_MainGameCommon::GetInstance()
{
    static game_MainGameCommon instance;
    return &instance;
}
