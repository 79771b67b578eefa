#pragma once
// One animated value of a story object or story sound (a channel) and one keyframe curve
// (a key track). A channel runs while its duration is not 0: in tween mode (period 0 or
// less) it moves from start to target along the curve of its type, in periodic mode it is a
// wave of amplitude start or, for type 3, random whole numbers between target and start.
// A track interpolates between keys by frame number and holds its neutral value without keys.
#include <cstdint>

namespace advlib {

struct AdvParamChannel {
    // Curve and shape numbers (type).
    enum Type : int32_t {
        kTypeLinear = 0,       // tween: linear; periodic: cosine, reset at the end
        kTypeEaseOut = 1,      // tween: quadratic ease-out; periodic: sine, reset at the end
        kTypeEaseIn = 2,       // tween: quadratic ease-in; periodic: square, reset at the end
        kTypeRandom = 3,       // tween: held; periodic: random jumps
        kTypeCosineHold = 4,   // tween: held; periodic: cosine that keeps its last value
        kTypeSineHold = 5,     // tween: held; periodic: sine that keeps its last value
    };
    enum Envelope : uint8_t { kEnvelopeNone = 0, kEnvelopeRising = 1, kEnvelopeFalling = 2 };

    float value = 0.0f;
    float start = 0.0f;    // tween start; wave amplitude; random upper bound
    float target = 0.0f;   // tween end; random lower bound
    int32_t frame = 0;
    int32_t duration = 0;  // 0: stopped
    int32_t period = 0;    // 0 or less: tween mode
    int32_t type = 0;
    uint8_t loop = 0;
    uint8_t envelope = 0;

    // Stopped at `initial`: value = start = target = initial, every other field 0.
    void Reset(float initial);
    // One frame of the run; a stopped channel keeps its value. A tween of D frames shows
    // start on its first step and lands exactly on target on step D + 1, when it stops.
    // Random runs draw twice from random stream 0 every period.
    void Step();
};

struct AdvKeyTrack {
    static constexpr int32_t kKeyCount = 16;
    struct Key {
        float value = 0.0f;
        int32_t frame = 0;
    };

    float value = 0.0f;
    Key keys[kKeyCount];   // ascending frame order
    int32_t keyCount = 0;
    int32_t currentFrame = 0;

    // No keys, frame 0, the output at `neutral`.
    void Reset(float neutral);
    // The output at the current frame (the first or last key's value outside the keys,
    // linear between neighbours), then the next frame; a track without keys keeps its value.
    void Evaluate();
};

}  // namespace advlib
