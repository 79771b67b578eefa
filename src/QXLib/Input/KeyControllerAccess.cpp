/*
 * Gives callers a usable access object at all times, with an inert one while none is set. The set
 * pointer is borrowed, so unset it before destroying its object.
 */
#include "QXLib/Input/KeyControllerAccess.h"

namespace {

class NoControllers final : public IKeyControllerAccess {
public:
    GAME_KeyControler* GetBattleKeyControler(int32_t) override { return nullptr; }
    GAME_KeyControler* GetSystemKeyControler(int32_t) override { return nullptr; }
    GAME_KeyControler* GetOptionKeyControler(int32_t) override { return nullptr; }
    void SetCode(GAME_KeyControler*, int32_t, int32_t) override {}
    // The no-key code, so every pad setting reads as having no key.
    int32_t GetPadSettingCode(int32_t) override { return 32; }
    bool IsPadConnected(int32_t) override { return false; }
};

NoControllers g_none;
IKeyControllerAccess* g_access = nullptr;

} // namespace

IKeyControllerAccess& GetKeyControllerAccess() { return g_access != nullptr ? *g_access : g_none; }
void SetKeyControllerAccess(IKeyControllerAccess* access) { g_access = access; }
