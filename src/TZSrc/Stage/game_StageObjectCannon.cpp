/*
 * Puts a player who touches the cannon at its launch point, and removes the carrot when a player
 * touches it. The cannon screens the player twice, in the touch query and again in the touch
 * itself, then works out a launch point for the game type and hands the player over to the
 * character's action. Both touch handlers answer 0, whether or not they acted.
 */
#include "TZSrc/Stage/game_StageObjectCannon.h"

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Stage/detail/BasketObjectKit.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"

namespace {
// The action that carries a player inside the cannon and out of it.
}  // namespace

void game_StageObjectCannon::Init()
{
    CreateModel("obj_cannon01");
    // The model stands still until a player climbs in.
    if (game_3DObject* model = GetModel())
        model->StopMaterialMotion();
    SetPauseWithMatch(1);
}

int32_t game_StageObjectCannon::IsTouchable(int32_t player)
{
    // A slot without a character counts as untouchable, the same as a player who is out of play.
    const gameCharacter* character = stage_kit::PlayerCharacter(player);
    return character != nullptr && !character->HasDebuff(kDebuffOutOfPlay) ? 1 : 0;
}

void game_StageObjectCannon::GetLaunchPoint(float out[3]) const
{
    const float* at = GetPositionConst();
    // A cannon at x 2, y 0 launches from (3.75, 0.8); in the ball game it launches from (2.4, 0.4)
    // with the side flag set and from (1.6, 0.4) without it.
    float dx = kOffsetX, dy = kOffsetY;
    if (game_MainGameCommon::GetInstance()->GetMatchGameType() == kGameTypeBasket) {
        dx = basket_kit::SideFlag() ? kBasketOffsetX : -kBasketOffsetX;
        dy = kBasketOffsetY;
    }
    out[0] = at[0] + dx;
    out[1] = at[1] + dy;
    out[2] = at[2];
}

int32_t game_StageObjectCannon::OnTouch(int32_t player)
{
    gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr || character->HasBuff(kBuffRunSpeedModel))
        return 0;
    float point[3];
    GetLaunchPoint(point);
    // The player enters the cannon: placed at its mouth, still, in the cannon's action.
    character->SetPosition(CharacterVec3{point[0], point[1], point[2]});
    character->SetAction(kActionCannon);
    character->StopMovement();
    SetMotion("b_cannon001", 1);
    return 0;
}

void game_StageObjectCarrot::Init()
{
    FindAnimSet("Carrot");
    SetAnimNo(0);
}

int32_t game_StageObjectCarrot::OnTouch(int32_t player)
{
    if (stage_kit::PlayerCharacter(player) != nullptr)
        Kill();
    return 0;
}
