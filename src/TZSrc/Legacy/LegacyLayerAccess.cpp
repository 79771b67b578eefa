/*
 * Chooses between the installed access and the consumer layer's at every call, so an installation
 * takes effect at once.
 */
#include "TZSrc/Legacy/LegacyLayerAccess.h"

#include "TZSrc/Scene/Consumer/ConsumerServices.h"

namespace {

ILegacyLayerAccess* g_access = nullptr;

} // namespace

ILegacyLayerAccess& GetLegacyLayerAccess() { return g_access != nullptr ? *g_access : GetConsumerLayerAccess(); }
void SetLegacyLayerAccess(ILegacyLayerAccess* access) { g_access = access; }
