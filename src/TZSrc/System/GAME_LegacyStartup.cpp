#include "TZSrc/System/GAME_LegacyStartup.h"

namespace {

class InertLegacyStartup final : public ILegacyStartup {
public:
    void AllocateTextBuffers() override {}
    void StartResidentLoad() override {}
    bool IsLoadFinished() override { return true; }
    void LoadImageGroups() override {}
    bool IsSaveSequenceRunning() override { return false; }
    void StartSaveSequenceStep1() override {}
    void StartSaveSequenceStep58() override {}
    void PlaySeWindowOpen() override {}
};

ILegacyStartup* g_startup = nullptr;

} // namespace

ILegacyStartup& GetLegacyStartup()
{
    static InertLegacyStartup inert;
    return g_startup ? *g_startup : inert;
}

void SetLegacyStartup(ILegacyStartup* startup) { g_startup = startup; }
