#pragma once
// The device the renderer made, for the device kinds of textures, buffers and shaders.
namespace plat::gpu {
class Device;
}

// Null until the renderer has a device (and after it released it).
plat::gpu::Device* QXDX_GetDevice();
// Whether the renderer's current adapter can make 8-bit alpha textures.
bool QXDX_IsA8Supported();
