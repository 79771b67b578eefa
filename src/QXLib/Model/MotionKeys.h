#pragma once
// Keyed channels shared by the model and motion readers: a run of key records (four floats
// and an unsigned frame at byte 16) sampled at a frame with a remembered cursor, and the
// scale x rotation x translation matrix a node or track gives at a frame.
#include <cstdint>

namespace motion_keys {

struct KeyRun {
    const uint8_t* keys;   // the key section
    uint32_t recordSize;
    uint32_t first;        // the run: [first, first + count)
    uint32_t count;
};

// Samples the run at `frame` into out[4]. The walk starts at key 0 when the frame is below
// the last frame asked for, else at the cursor; the frame is remembered. A key at exactly
// the frame gives its values; the first key after it is interpolated with the key before
// it (quaternions spherically when `rotation`, else component by component), and a frame
// before the first key gives the first key's values. The key found becomes the cursor.
// 0, with out untouched, when the walk runs out of keys.
int Sample(const KeyRun& run, bool rotation, uint32_t frame, uint32_t& cursorKey, uint32_t& cursorFrame,
           float out[4]);

// out = scaling(s) x rotation(quaternion q) x translation(t), row-vector convention.
void ComposeMatrix(const float t[4], const float q[4], const float s[4], float out[16]);

} // namespace motion_keys
