// The recording GPU back end (being written).
#include "platform/detail/GpuBackends.h"

namespace plat::gpu {

Recorder* GetRecorder(Device*) { return nullptr; }

namespace detail {
std::unique_ptr<Device> CreateRecordingDevice(const DeviceDesc&, std::string* error)
{
    if (error)
        *error = "the recording device is not available yet";
    return nullptr;
}
} // namespace detail

} // namespace plat::gpu
