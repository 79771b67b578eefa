#pragma once
// The story engine as the screens outside the story reach it: the two state words with which
// a screen that the story started (the staff roll) hands control back. The story script
// engine installs its record; until then GetAdvEngine answers null and callers skip it.
#include <cstdint>

struct AdvEngineState {
    int32_t state = 0;
    int32_t step = 0;
};

// The installed story engine, or null.
AdvEngineState* GetAdvEngine();
// null: none. The caller keeps ownership.
void SetAdvEngine(AdvEngineState* engine);
