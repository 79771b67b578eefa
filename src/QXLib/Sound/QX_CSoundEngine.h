#pragma once
// The sound engine interface the engine core drives: made from the global settings data
// at start-up, worked once a frame, shut down at the end, and the place where category
// volumes are set.
#include <cstdint>

class QX_CSoundEngine {
public:
    // Creates and initializes the engine from the global settings image (kept by the
    // caller for the engine's life). 1 on success; failures are reported and leave the
    // program without sound.
    virtual int Initialize(const void* data, int32_t size) = 0;
    virtual void DoWork() = 0;
    virtual void ShutDown() = 0;
    // `percent` 100 is a linear category volume of 0.5.
    virtual void SetCategoryVolume(const char* name, float percent) = 0;
    virtual ~QX_CSoundEngine() = default;
};
