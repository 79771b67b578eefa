#pragma once
// The input system's device query: whether the pad device of slot `value` (0 to 3) is
// connected. A null device asks the game's pad devices as the key controllers see them.
#include <cstdint>

struct InputDevice {
    // 1 when the pad of that slot is connected, else 0 (also for a slot outside 0..3).
    static int32_t Query(const void* device, int32_t value);
};
