/*
 * Holds one process-wide pointer without owning its object; it stays null until set.
 */
#include "TZSrc/Stage/StageServices.h"

namespace {
game_StageObjectManager* g_stageObjects = nullptr;
}  // namespace

game_StageObjectManager* GetStageObjectManager() { return g_stageObjects; }
void SetStageObjectManager(game_StageObjectManager* manager) { g_stageObjects = manager; }
