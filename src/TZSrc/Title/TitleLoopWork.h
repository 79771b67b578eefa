#pragma once
// The title scene's work record, one of the scene work records that CETCSceneBodySet
// holds: where the title scene starts (its step), its counter and its one-byte flag, which
// the start-up's hand-over, the scene controller's return to the title and the online
// flow set before a title scene is created. The title subsystem reads the record when its
// scene starts and installs its reset; until then the reset does nothing.
#include <cstdint>

struct TitleLoopWork {
    int32_t startStep = 0;
    int32_t counter = 0;
    uint8_t flag = 0;
    // Runs the title subsystem's reset of the record (nothing until installed).
    void Reset();
    // Installs the reset (nullptr: none).
    static void SetResetHook(void (*reset)(TitleLoopWork& work));
};

// The record held by CETCSceneBodySet.
TitleLoopWork& GetTitleLoopWork();
