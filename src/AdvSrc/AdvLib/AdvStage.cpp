/*
 * Holds one unowned stage pointer, null until a stage is set.
 */
#include "AdvSrc/AdvLib/AdvStage.h"

namespace advlib {

namespace {
AdvStage* g_stage = nullptr;
}  // namespace

AdvStage* GetAdvStage() { return g_stage; }

void SetAdvStage(AdvStage* stage) { g_stage = stage; }

}  // namespace advlib
