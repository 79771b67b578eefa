#pragma once
// The two text slots of the static windows' guide display. The guide lines of the consumer
// layer switch a slot on and point it at their text; the static body draws the first slot
// as its scrolling message and the second as its notice ticker.
#include <cstdint>

struct GuideDisplaySlot {
    int32_t on = 0;
    int32_t word = 0;
    const char* text = nullptr;   // the guide line's own text; valid while `on`
};

// Slot 0 is the first (scrolling message), slot 1 the second (notice ticker); null for any
// other slot.
GuideDisplaySlot* GetGuideDisplaySlot(int32_t slot);
