/*
 * Adds the race's object kinds to the stage-object manager's table, or takes them out again, by
 * handing it one constant table of kind numbers and maker functions together with an add or remove
 * flag.
 */
#include "TZSrc/Stage/RunStageObjectKinds.h"

#include "TZSrc/Stage/game_StageObjectCoin.h"
#include "TZSrc/Stage/game_StageObjectFloor.h"
#include "TZSrc/Stage/game_StageObjectItemBox.h"
#include "TZSrc/Stage/game_StageObjectLane.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/game_StageObjectObstacle.h"
#include "TZSrc/Stage/game_StageObjectRunMarker.h"

namespace {
// Gives each class its own maker constant, so a table row needs only the kind number and the
// class.
template <class Kind>
constexpr game_StageObjectManager::KindMaker Make = &game_StageObjectManager::MakeKind<Kind>;

// Both functions below pass this same table, so a row added here is registered and removed without
// further changes. Its numbers must not collide with those in StageGimmickKinds.cpp, which fills
// the same manager table; 6 and 29, for example, are used there.
constexpr game_StageObjectManager::KindEntry kKinds[] = {
    {kStageGoal, Make<game_StageObjectGoal>},
    {kStageItemBox, Make<game_StageObjectItemBox>},
    {kStageHurdle, Make<game_StageObjectHurdle>},
    {kStageCone, Make<game_StageObjectCone>},
    {kStageStone, Make<game_StageObjectStone>},
    {kStageLaneGuide, Make<game_StageObjectLaneGuide>},
    {kStageCheckPoint, Make<game_StageObjectCheckPoint>},
    {kStageCoinIron, Make<game_StageObjectCoinIron>},
    {kStageCoinGold, Make<game_StageObjectCoinGold>},
    {kStageCoinRainbow, Make<game_StageObjectCoinRainbow>},
    {kStageCoinScatter, Make<game_StageObjectCoinScatter>},
    {kStageSlimeFloor, Make<game_StageObjectNebanebaFloor>},
    {kStageSlimePiece, Make<game_StageObjectNebanebaFloorChild>},
    {kStageLaneEffect, Make<game_StageObjectLaneEffect>},
    {kStageSlipArea, Make<game_StageObjectSlipArea>},
    {kStageTrampoline, Make<game_StageObjectTrampoline>},
    {kStageStairs, Make<game_StageObjectStairs>},
    {kStageStaminaHeal, Make<game_StageObjectStaminaHeal>},
    {kStageSpeedFloor, Make<game_StageObjectSpeedFloor>},
};
}  // namespace

void RegisterRunStageObjectKinds() { game_StageObjectManager::RegisterKinds(kKinds, true); }

void UnregisterRunStageObjectKinds() { game_StageObjectManager::RegisterKinds(kKinds, false); }
