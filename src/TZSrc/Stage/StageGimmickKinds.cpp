/*
 * Adds the gimmick kinds to the same manager table that the race kinds go into, or removes them,
 * from one constant list of numbers and makers.
 */
#include "TZSrc/Stage/StageGimmickKinds.h"

#include "TZSrc/Stage/game_StageObjectCannon.h"
#include "TZSrc/Stage/game_StageObjectGimmick.h"
#include "TZSrc/Stage/game_StageObjectHyperShout.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/game_StageObjectShowTex.h"
#include "TZSrc/Stage/game_StageObjectTitleAirship.h"

namespace {
template <class Kind>
constexpr game_StageObjectManager::KindMaker Make = &game_StageObjectManager::MakeKind<Kind>;

// The numbers fill gaps left by the race kinds, such as 6 between 5 and 7. A new row needs a
// number that neither table uses, and reaches both functions below.
constexpr game_StageObjectManager::KindEntry kKinds[] = {
    {kStageCarrot, Make<game_StageObjectCarrot>},
    {kStageCannon, Make<game_StageObjectCannon>},
    {kStageGimmickSecret, Make<game_StageObjectGimmickSecret>},
    {kStageBeltConveyor, Make<game_StageObjectBeltConveyor>},
    {kStageShowTex, Make<game_StageObjectShowTex>},
    {kStageHyperShout, Make<game_StageObjectHyperShout>},
    {kStageWhirlWind, Make<game_StageObjectWhirlWind>},
    {kStageTitleAirship, Make<game_StageObjectTitleAirship>},
};
}  // namespace

void RegisterStageGimmickKinds() { game_StageObjectManager::RegisterKinds(kKinds, true); }

void UnregisterStageGimmickKinds() { game_StageObjectManager::RegisterKinds(kKinds, false); }
