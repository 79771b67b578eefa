/*
 * Answers the start-up's requests for legacy menu services with an installed replacement, or else
 * the consumer layer.
 */
#include "TZSrc/System/GAME_LegacyStartup.h"

#include "TZSrc/Scene/Consumer/ConsumerServices.h"

namespace {

ILegacyStartup* g_startup = nullptr;

} // namespace

ILegacyStartup& GetLegacyStartup() { return g_startup ? *g_startup : GetConsumerStartup(); }

void SetLegacyStartup(ILegacyStartup* startup) { g_startup = startup; }
