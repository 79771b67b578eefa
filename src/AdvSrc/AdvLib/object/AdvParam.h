#pragma once
// One animated value of a story object or story sound (a channel) and one keyframe curve
// (a key track). Only the stopped channel and the track without keys are built so far: a
// channel holds its value until a tween, wave or random run is set on it, and a track holds
// its neutral value until keys are given. The setters that start runs and add keys come
// with the object parameters' own code; until then stepping a running channel or a track
// with keys keeps the value and says so on stderr once.
#include <cstdint>

namespace advlib {

struct AdvParamChannel {
    float value = 0.0f;
    float start = 0.0f;
    float target = 0.0f;
    int32_t frame = 0;
    int32_t duration = 0;   // 0: stopped
    int32_t period = 0;
    int32_t type = 0;
    uint8_t loop = 0;
    uint8_t envelope = 0;

    // Stopped at `initial`.
    void Reset(float initial);
    // One frame of the run; a stopped channel keeps its value.
    void Step();
};

struct AdvKeyTrack {
    static constexpr int32_t kKeyCount = 16;
    struct Key {
        float value = 0.0f;
        int32_t frame = 0;
    };

    float value = 0.0f;
    Key keys[kKeyCount];
    int32_t keyCount = 0;
    int32_t currentFrame = 0;

    // No keys, frame 0, the output at `neutral`.
    void Reset(float neutral);
    // The output at the current frame; a track without keys keeps its neutral value.
    void Evaluate();
};

}  // namespace advlib
