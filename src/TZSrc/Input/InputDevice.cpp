/*
 * Answers through the game state's IsPadConnected, and gives 0 while there is no game state.
 */
#include "TZSrc/Input/InputDevice.h"

#include "TZSrc/GameState/GameState.h"

int32_t InputDevice::Query(const void*, int32_t value)
{
    if (value < 0 || value > 3)
        return 0;
    GameState* game = GetGameState();
    return game && game->IsPadConnected(value) ? 1 : 0;
}
