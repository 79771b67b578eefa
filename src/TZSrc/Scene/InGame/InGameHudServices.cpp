/*
 * Holds the installed HUD's pointer; replacing it deletes nothing.
 */
#include "TZSrc/Scene/InGame/InGameHudServices.h"

namespace {
InGameHudServices* g_services = nullptr;
}

InGameHudServices* GetInGameHudServices() { return g_services; }
void SetInGameHudServices(InGameHudServices* services) { g_services = services; }
