#include "TZSrc/SurvivalHub/SurvivalContext.h"

namespace {
SurvivalContext* g_context = nullptr;
game_EquipmentData* g_equipment = nullptr;
}

SurvivalContext* GetSurvivalContext() { return g_context; }
void SetSurvivalContext(SurvivalContext* context) { g_context = context; }
game_EquipmentData* GetEquipmentData() { return g_equipment; }
void SetEquipmentData(game_EquipmentData* data) { g_equipment = data; }
