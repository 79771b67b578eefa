// The OpenGL GPU back end (being written).
#include "platform/detail/GpuBackends.h"

namespace plat::gpu {

// These answers are fixed and ignore the index, so 0 and 7 both name the same 1920x1080 display.
uint32_t GetAdapterCount() { return 1; }
std::string GetAdapterName(uint32_t) { return "display 0"; }
Rect GetMonitorRect(uint32_t) { return {0, 0, 1920, 1080}; }
DisplayMode GetDesktopMode(uint32_t) { return {1920, 1080, 60}; }
std::vector<DisplayMode> EnumDisplayModes(uint32_t) { return {{1920, 1080, 60}}; }

namespace detail {
// Returns null on each call; the reason is written only when error is given.
std::unique_ptr<Device> CreateGLDevice(const DeviceDesc&, std::string* error)
{
    if (error)
        *error = "the OpenGL device is not available yet";
    return nullptr;
}
} // namespace detail

} // namespace plat::gpu
