#pragma once
// The input steps of the engine's start-up, in their order: the device table and the pad
// back end, the keyboard with its two controllers, the four pads with their battle and
// option controllers, and the input task. Each answers non-zero on success.
#include "QXLib/Core/QX_TaskList.h"

#include <cstdint>

// Just after the option key controllers, so that it sees this frame's words.
constexpr uint32_t GAME_TASKPRI_INPUT_DEBUG = QX_TASKPRI_OPTION_KEY + 0x100;

struct GAME_InputStartup {
    // Device table for one keyboard and four pads; opens the pad back end for the window.
    static int32_t InitInput(uint32_t window);
    // The keyboard (table index 0) and system key controllers 0 and 1.
    static int32_t InitSystemKey(QX_TaskList& tasks);
    // Pads 0-3 (table indices 1-4), each with its battle and option key controller.
    static int32_t InitBattleKey(QX_TaskList& tasks);
    static int32_t InitInputTask(QX_TaskList& tasks);

    // When FERROLUNE_INPUT_DEBUG is set (not "0"), adds a task that prints each pad's button
    // words to stderr whenever they change. Returns whether it was added.
    static int32_t AddInputDebugPrint(QX_TaskList& tasks);
};
