/*
 * Holds a plain pointer to the installed hub services, null until one is set.
 */
#include "TZSrc/SurvivalHub/SurvivalHubServices.h"

namespace {
SurvivalHubServices* g_services = nullptr;
}

SurvivalHubServices* GetSurvivalHubServices() { return g_services; }
void SetSurvivalHubServices(SurvivalHubServices* services) { g_services = services; }
