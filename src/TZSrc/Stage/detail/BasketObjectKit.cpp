/*
 * Looks up the running match anew on each call and stores nothing, so callers get whichever
 * managers the hub holds at that moment. The ball, side and field questions go through Sequence;
 * the camera edge and the object holder come from the hub directly.
 */
#include "TZSrc/Stage/detail/BasketObjectKit.h"

#include <limits>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"

namespace basket_kit {

MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

bool SideFlag()
{
    const MainGameSequenceManager* sequence = Sequence();
    if (GetGameType() != kGameTypeBasket || sequence == nullptr)
        return true;
    return sequence->GetBasketFlag();
}

gameItem* Ball()
{
    MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr ? sequence->GetBasketBall() : nullptr;
}

bool BallPosition(float out[3])
{
    const MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr && sequence->GetBallPosition(out);
}

Field PlayField()
{
    const MainGameSequenceManager* sequence = Sequence();
    if (sequence == nullptr)
        return {-1000.0f, 1000.0f, -1000.0f, 1000.0f};
    return {sequence->GetFieldMinX(), sequence->GetFieldMaxX(), sequence->GetFieldMinZ(), sequence->GetFieldMaxZ()};
}

float ViewEdgeX(const float point[3], bool left)
{
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    // With infinite edges no finite x lies beyond the screen, so comparisons against them need no
    // check for a missing camera.
    if (camera == nullptr)
        return left ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    float out[3];
    camera->GetScreenEdgeX(point, out, left ? 1 : 0);
    // Only x is passed on; the other two components are dropped.
    return out[0];
}

StageObjectSet* Objects()
{
    const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    return background != nullptr ? background->GetStageObjectSet() : nullptr;
}

}  // namespace basket_kit
