#include "QXLib/Text/LegacyTextServices.h"

namespace {

class InertTextServices final : public ILegacyTextServices {
public:
    int32_t GetLocalizedFontCount() override { return 0; }
    QX_CFont_Tool* GetLocalizedFont(int32_t) override { return nullptr; }
    IFontDrawParameter* GetMainFontDrawParameter() override { return nullptr; }
    IFontDrawParameter* GetUserIDFontDrawParameter() override { return nullptr; }
    int32_t GetIconIndexByName(const char*) override { return 0; }
    void DrawIconGlyph(int32_t, float, float, const float*, uint32_t, float) override {}
};

InertTextServices g_inert;
// Not owned: the installed object must outlive its use here, or be replaced with nullptr first.
ILegacyTextServices* g_services = nullptr;

} // namespace

ILegacyTextServices& GetLegacyTextServices() { return g_services ? *g_services : g_inert; }
void SetLegacyTextServices(ILegacyTextServices* services) { g_services = services; }
