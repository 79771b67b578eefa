/*
 * Pairs the type id of each Kivtan stage object with a function that creates its class, and enters
 * or withdraws the whole set in game_StageObjectManager. Both public functions walk the same
 * table, so a row added there takes part in registering and unregistering alike.
 */
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Stage/game_StageObjectKivtanItem.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {
// Each instantiation has the same signature, which lets makers of different classes share one
// table column. The int32_t argument is ignored, and every call returns a new heap object as a raw
// pointer.
template <class Kind>
game_StageObject* Make(int32_t)
{
    return new Kind;
}

struct KindEntry {
    int32_t typeId;
    game_StageObjectManager::KindMaker maker;
};

// A constant expression, so the table is ready before any run-time initialisation could call the
// functions below.
constexpr KindEntry kKinds[] = {
    {kKivtanExp, Make<game_StageObjectKivtanExp>},
    {kKivtanMoney, Make<game_StageObjectKivtanMoney>},
    {kKivtanSegway, Make<game_StageObjectKivtanSegway>},
    {kKivtanCarrot, Make<game_StageObjectKivtanCarrot>},
    {kKivtanClock, Make<game_StageObjectKivtanClock>},
    {kKivtanEquipment, Make<game_StageObjectKivtanEquipment>},
    {kKivtanTreasure, Make<game_StageObjectKivtanTreasure>},
    {kKivtanStone, Make<game_StageObjectKivtanStone>},
    {kKivtanHurdle, Make<game_StageObjectKivtanHurdle>},
    {kKivtanRobotZako, Make<game_StageObjectKivtanRobotZako>},
    {kKivtanRobotFly, Make<game_StageObjectKivtanRobotFly>},
    {kKivtanRobotJet, Make<game_StageObjectKivtanRobotJet>},
    {kKivtanRobotMini, Make<game_StageObjectKivtanRobotMini>},
    {kKivtanRobotTank, Make<game_StageObjectKivtanRobotTank>},
    {kKivtanRobotHop, Make<game_StageObjectKivtanRobotHop>},
    {kKivtanRobotHard, Make<game_StageObjectKivtanRobotHard>},
    {kKivtanRobotCluster, Make<game_StageObjectKivtanRobotCluster>},
    {kKivtanBossLaser, Make<game_StageObjectKivtanRobotBossLaser>},
    {kKivtanBossDodge, Make<game_StageObjectKivtanRobotBossDodge>},
    {kKivtanBossToge, Make<game_StageObjectKivtanRobotBossToge>},
};
}  // namespace

void RegisterKivtanStageObjectKinds()
{
    for (const KindEntry& kind : kKinds)
        game_StageObjectManager::RegisterKind(kind.typeId, kind.maker);
}

// Passes a null maker for the same ids that registration used.
void UnregisterKivtanStageObjectKinds()
{
    for (const KindEntry& kind : kKinds)
        game_StageObjectManager::RegisterKind(kind.typeId, nullptr);
}
