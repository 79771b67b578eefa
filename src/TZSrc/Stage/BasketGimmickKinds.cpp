/*
 * Ties each ball-game kind number to the function that builds its class, and adds or removes that
 * set in the stage-object manager's kind table.
 */
#include "TZSrc/Stage/BasketGimmickKinds.h"

#include "TZSrc/Stage/game_StageObjectGmkTank.h"
#include "TZSrc/Stage/game_StageObjectHayRoll.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/game_StageObjectPushHand.h"
#include "TZSrc/Stage/game_StageObjectUfo.h"

namespace {
template <class Kind>
constexpr game_StageObjectManager::KindMaker Make = &game_StageObjectManager::MakeKind<Kind>;

// Registering and unregistering both pass this table, so a kind added here is covered by both
// without further changes.
constexpr game_StageObjectManager::KindEntry kKinds[] = {
    {kStageGmkTank, Make<game_StageObjectGmkTank>},
    {kStagePushHand, Make<game_StageObjectPushHand>},
    {kStageHayRoll, Make<game_StageObjectObstacle>},
    {kStageHayRollHole, Make<game_StageObjectObstacleHole>},
    {kStageUfo, Make<game_StageObjectUfo>},
    {kStageDunkArea, Make<game_StageObjectDunkArea>},
};
}  // namespace

void RegisterBasketGimmickKinds() { game_StageObjectManager::RegisterKinds(kKinds, true); }

void UnregisterBasketGimmickKinds() { game_StageObjectManager::RegisterKinds(kKinds, false); }
