/*
 * Holds the single table of start-up hooks and the flag that makes them required, and lists the
 * hooks still unset.
 */
#include "TZSrc/System/GAME_StartupHooks.h"

namespace {
bool g_required = false;
}

GAME_StartupHooks& GAME_GetStartupHooks()
{
    // Created on first use with every hook null.
    static GAME_StartupHooks hooks;
    return hooks;
}

void GAME_SetStartupHooksRequired(bool required) { g_required = required; }
bool GAME_AreStartupHooksRequired() { return g_required; }

std::string GAME_MissingStartupHooks()
{
    const GAME_StartupHooks& h = GAME_GetStartupHooks();
    std::string out;
    // The separator goes before each name except the first: two unset hooks give "initFade,
    // markFontLevel".
    const auto add = [&out](bool set, const char* name) {
        if (set)
            return;
        if (!out.empty())
            out += ", ";
        out += name;
    };
    // A hook added to the struct is reported only if it gets a line here.
    add(h.initParticle != nullptr, "initParticle");
    add(h.initFade != nullptr, "initFade");
    add(h.initSystemFont != nullptr, "initSystemFont");
    add(h.registerGameShaders != nullptr, "registerGameShaders");
    add(h.markFontLevel != nullptr, "markFontLevel");
    add(h.setImeWindow != nullptr, "setImeWindow");
    add(h.shutDownIme != nullptr, "shutDownIme");
    add(h.fadeOutSub != nullptr, "fadeOutSub");
    return out;
}
