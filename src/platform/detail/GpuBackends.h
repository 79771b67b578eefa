#pragma once
// Internal to the platform layer: the constructors of the GPU back ends, which
// plat::gpu::CreateDevice chooses between.
#include "platform/Gpu.h"

namespace plat::gpu::detail {

std::unique_ptr<Device> CreateRecordingDevice(const DeviceDesc& desc, std::string* error);
std::unique_ptr<Device> CreateGLDevice(const DeviceDesc& desc, std::string* error);

} // namespace plat::gpu::detail
