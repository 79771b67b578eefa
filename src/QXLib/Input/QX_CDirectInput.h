#pragma once
// The input system's start: keeps the window the devices belong to and opens the
// platform's pad back end. There is no separate device API to create on this platform.
#include <cstdint>

class QX_CDirectInput {
public:
    static QX_CDirectInput& GetInstance();

    // Stores the window and opens the pads; true on success (the keyboard works even when
    // no pad back end is available, so this does not fail for that).
    bool Initialize(uint32_t window);

    uint32_t window = 0;
    bool initialized = false;
};
