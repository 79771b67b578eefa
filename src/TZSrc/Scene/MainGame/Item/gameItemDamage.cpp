/*
 * Turns the global damage option into a base multiplier, 1.0 for unlisted values, then scales it
 * by ball kind: option 2 with kind 28 gives 1.5 * 0.8 = 1.2.
 */
#include "TZSrc/Scene/MainGame/Item/gameItem.h"

#include "TZSrc/GameState/GameState.h"

float GetShotDamageScale(int32_t ballKind, int32_t flag)
{
    float scale = 1.0f;
    switch (GetGameState()->damageOption) {
    case 0: scale = 0.5f; break;
    case 2: scale = 1.5f; break;
    case 3: scale = 20.0f; break;
    default: break;
    }
    if (ballKind == 27)
        scale *= flag != 0 ? 1.5f : 2.0f;
    else if (ballKind == 28)
        scale *= 0.8f;
    return scale;
}
