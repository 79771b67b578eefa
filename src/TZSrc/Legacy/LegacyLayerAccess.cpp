#include "TZSrc/Legacy/LegacyLayerAccess.h"

namespace {

class NoLegacyLayer final : public ILegacyLayerAccess {
public:
    void ResetCommonState() override {}
    std::u16string LookupText(const char*) override { return {}; }
};

NoLegacyLayer g_none;
ILegacyLayerAccess* g_access = nullptr;

} // namespace

ILegacyLayerAccess& GetLegacyLayerAccess() { return g_access != nullptr ? *g_access : g_none; }
void SetLegacyLayerAccess(ILegacyLayerAccess* access) { g_access = access; }
