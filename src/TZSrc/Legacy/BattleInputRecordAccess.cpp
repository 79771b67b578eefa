/*
 * Holds a bare pointer to the installed accessor and falls back to a static object without replay
 * data, so callers get a reference either way.
 */
#include "TZSrc/Legacy/BattleInputRecordAccess.h"

namespace {

class NoRecord final : public IBattleInputRecordAccess {
public:
    uint8_t* GetReplayData() override { return nullptr; }
};

NoRecord g_none;
IBattleInputRecordAccess* g_access = nullptr;

} // namespace

IBattleInputRecordAccess& GetBattleInputRecordAccess() { return g_access != nullptr ? *g_access : g_none; }
void SetBattleInputRecordAccess(IBattleInputRecordAccess* access) { g_access = access; }
