#pragma once
// The debug menu tasks: each runs its menu body once per frame at the debug menu priority
// (QX_TASKPRI_DEBUG_MENU). They draw their lines through the debug text output, which
// draws nothing in this system; their input still works. The system manager deletes every
// task of the debug priority family at shutdown.
#include <cstdint>

#include "QXLib/Core/QX_TaskList.h"

class GAME_CDebugBase : public QX_TaskNode {
public:
    // Runs the body. Returns 0.
    int32_t Update() override;
    virtual void Body() = 0;
};

// The debug text output: one line of a menu at a text column and row in a colour. It
// draws nothing; a sink may be installed to watch it (tests). nullptr removes it.
void DebugTextOut(int32_t column, int32_t row, uint32_t colour, const char* text);
void SetDebugTextSink(void (*sink)(int32_t column, int32_t row, uint32_t colour, const char* text));

// IsDebugInputLocked of the debug tools: true while the debug layer locks the menus'
// input. False until the debug tools install their query.
bool IsDebugInputLocked();
void SetDebugInputLockQuery(bool (*query)());

namespace DebugMenu {

class CDebugMenuItem {
public:
    virtual ~CDebugMenuItem() = default;
    // The item's per-frame input while it is under the cursor.
    virtual void Update() = 0;
    virtual void DrawLine(int32_t column, int32_t row, uint32_t colour) = 0;
    virtual void Activate() = 0;
};

class CButton : public CDebugMenuItem {};

} // namespace DebugMenu
