#pragma once
// Internal to the platform layer: the constructors of the GPU back ends, which
// plat::gpu::CreateDevice chooses between.
#include "platform/gpu/Gpu.h"

namespace plat::gpu::detail {

std::unique_ptr<Device> CreateRecordingDevice(const DeviceDesc& desc, std::string* error);
std::unique_ptr<Device> CreateGLDevice(const DeviceDesc& desc, std::string* error);

// What the OpenGL device's program cache did (tests, start-up figures).
struct ProgramCacheStats {
    uint32_t loaded = 0;     // programs linked from a stored binary
    uint32_t compiled = 0;   // programs compiled from source (no usable entry)
    uint32_t stored = 0;     // entries written
    uint32_t refused = 0;    // entries present but refused (damaged, foreign, rejected by the driver)
};
// The counts of an OpenGL device; zeros for any other device.
ProgramCacheStats GetProgramCacheStats(Device* device);

// Indexed draws an OpenGL device was asked for, and the GL calls it sent them in (draws that
// change nothing GL holds go as one call); zeros for any other device.
struct DrawCallStats {
    uint64_t draws = 0;
    uint64_t calls = 0;
};
DrawCallStats GetDrawCallStats(Device* device);

} // namespace plat::gpu::detail
