/*
 * Prints start-up steps and the settings in force to standard error when FERROLUNE_TRACE_STARTUP
 * asks for it; otherwise both functions return at once.
 */
#include "TZSrc/System/GAME_StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QXLib/Input/KeyControllerAccess.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "platform/gpu/Gpu.h"

namespace {

bool TraceOn()
{
    // The variable is read once and the answer kept, so changing it later has no effect. Unset,
    // empty or exactly "0" means off; "1", and even "00", means on.
    static const bool on = [] {
        const char* v = std::getenv("FERROLUNE_TRACE_STARTUP");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return on;
}

} // namespace

void GAME_StartupTrace(const char* what)
{
    if (!TraceOn())
        return;
    std::fprintf(stderr, "startup: %s\n", what);
    // Flushed at once, so the last step reached is still visible if the start-up then crashes.
    std::fflush(stderr);
}

void GAME_TraceSettingsInForce()
{
    if (!TraceOn())
        return;
    const QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
    // Without a renderer or device the window line is left out and the rest is still printed.
    const plat::gpu::Device* device = renderer ? renderer->GetDevice() : nullptr;
    if (device) {
        const plat::gpu::PresentParams& p = device->GetPresentParams();
        const char* mode = p.mode == plat::gpu::WindowMode::Borderless   ? "borderless"
                           : p.mode == plat::gpu::WindowMode::FullScreen ? "full screen"
                                                                         : "windowed";
        std::fprintf(stderr, "startup: in force: window %s %u x %u\n", mode, p.backBufferWidth, p.backBufferHeight);
    }
    IKeyControllerAccess& keys = GetKeyControllerAccess();
    // Index 0 is the menu controller and 1 the action controller; a missing one is skipped.
    for (const int32_t index : {0, 1}) {
        const GAME_KeyControler* controller = keys.GetSystemKeyControler(index);
        if (!controller)
            continue;
        std::string codes;
        // Each code brings its own leading space, hence none before the second %s below.
        for (int32_t bit = 0; bit < 26; ++bit)
            codes += " " + std::to_string(controller->GetCode(bit));
        std::fprintf(stderr, "startup: in force: %s keys%s\n", index == 0 ? "menu" : "action", codes.c_str());
    }
    const HeldVolumes v = GetHeldVolumes();
    std::fprintf(stderr, "startup: in force: volumes master %d music %d se %d voice %d svoice %d bgse %d\n", v.master,
                 v.music, v.se, v.voice, v.sVoice, v.bgSe);
    std::fflush(stderr);
}
