/*
 * Samples keyed channels at a frame and composes a matrix from channel values. The caller keeps a
 * cursor pair for each run; Sample reads and updates both, so forward playback resumes at the last
 * key found instead of searching from the start. ComposeMatrix keeps no state.
 */
#include "QXLib/Model/MotionKeys.h"

#include "QXLib/Model/ModelBytes.h"
#include "platform/Math.h"

#include <cstring>

namespace motion_keys {

namespace {
// The frame number follows the four floats: 4 x 4 bytes.
constexpr uint32_t kFrameOffset = 16;
}

int Sample(const KeyRun& run, bool rotation, uint32_t frame, uint32_t& cursorKey, uint32_t& cursorFrame,
           float out[4])
{
    if (frame < cursorFrame)
        cursorKey = 0;
    cursorFrame = frame;
    for (uint32_t k = cursorKey; k < run.count; ++k) {
        const uint8_t* key = run.keys + size_t(run.first + k) * run.recordSize;
        const uint32_t kf = model_bytes::U32(key + kFrameOffset);
        if (kf < frame)
            continue;
        float v1[4];
        model_bytes::Floats(v1, key, 4);
        cursorKey = k;
        if (kf == frame || k == 0) {
            std::memcpy(out, v1, sizeof v1);
            return 1;
        }
        // Here k is at least 1, so the previous record lies within the run. Keys at frames 10 and
        // 20 sampled at frame 15 give t = 0.5.
        const uint8_t* prev = key - run.recordSize;
        const uint32_t f0 = model_bytes::U32(prev + kFrameOffset);
        float v0[4];
        model_bytes::Floats(v0, prev, 4);
        // The span is positive: the readers refuse runs whose frames do not ascend.
        const float t = float(frame - f0) / float(kf - f0);
        if (rotation) {
            const plat::math::Quat q = plat::math::Slerp({v0[0], v0[1], v0[2], v0[3]}, {v1[0], v1[1], v1[2], v1[3]}, t);
            out[0] = q.x;
            out[1] = q.y;
            out[2] = q.z;
            out[3] = q.w;
        } else {
            for (int c = 0; c < 4; ++c)
                out[c] = v0[c] + (v1[c] - v0[c]) * t;
        }
        return 1;
    }
    // The cursor key is unchanged, but the frame has already been remembered.
    return 0;
}

void ComposeMatrix(const float t[4], const float q[4], const float s[4], float out[16])
{
    using namespace plat::math;
    const Matrix m = Scaling(s[0], s[1], s[2]) * RotationQuaternion(Quat{q[0], q[1], q[2], q[3]}) *
                     Translation(t[0], t[1], t[2]);
    std::memcpy(out, m.data(), 64);
}

} // namespace motion_keys
