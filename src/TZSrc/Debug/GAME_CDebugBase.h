#pragma once
// The debug menu tasks: each runs its menu body (Run) once per frame at the debug menu
// priority (QX_TASKPRI_DEBUG_MENU for the main menu, 0x2000002 and 0x2000003 for the
// camera and particle overlays; all share the bit 0x2000000). The base gives them the
// item-table runner, the switch from one menu to another and the pad queries.
//
// Their lines go through the debug text output: the bitmap font on the top render layer,
// one line per row of a fixed grid, so the menus can be used and pictured; a sink may
// watch the lines too (tests). The system manager deletes every task of the debug
// priority family at shutdown.
#include <cstdint>

#include "QXLib/Core/QX_TaskList.h"

// One row of an item table; a row of kind kDebugItemEnd ends the table.
struct DebugMenuItem {
    int32_t kind;
    const char* text;
    int32_t result;
};
inline constexpr int32_t kDebugItemEnd = 0;
inline constexpr int32_t kDebugItemLabel = 0x1000;    // printed, never selected
inline constexpr int32_t kDebugItemSelect = 0x1001;

inline constexpr uint32_t kDebugPriorityBand = 0x2000000;
inline constexpr uint32_t kDebugPriorityCamera = 0x2000002;
inline constexpr uint32_t kDebugPriorityParticle = 0x2000003;

class GAME_CDebugBase : public QX_TaskNode {
public:
    static constexpr int32_t kTitleLine = 2;
    static constexpr int32_t kFirstItemLine = 6;
    static constexpr int32_t kItemColumn = 2;
    static constexpr uint32_t kColourCursor = 0xFFFF0000u;
    static constexpr uint32_t kColourItem = 0xFFFFFFFFu;
    // Pad buttons of the option key controllers' button word.
    static constexpr uint32_t kMaskUp = 0x1;
    static constexpr uint32_t kMaskRight = 0x2;
    static constexpr uint32_t kMaskDown = 0x4;
    static constexpr uint32_t kMaskLeft = 0x8;
    static constexpr uint32_t kMaskDecide = 0x3FFF000;

    // `name` is the menu's name in the stderr line of a chosen row.
    explicit GAME_CDebugBase(const char* name = "debug") : m_name(name) {}

    // Runs the body. Returns 0.
    int32_t Update() override;
    virtual void Run() = 0;

    // One frame of an item table: prints every row, then (with input enabled) moves the
    // cursor on up or down of pads 0 to 3 (key repeat, skipping label rows, wrapping) or
    // answers the cursor row's result on a decide; 0 otherwise. `outPad`, when given,
    // receives the lowest pad that decided. A chosen row is said on stderr.
    int32_t SelectItem(const DebugMenuItem* table, int32_t inputEnabled, int32_t* outPad);
    // The factory's task at this menu's own priority; when added this menu ends (state 2,
    // cursor 0) and 1 is answered; otherwise 0 and nothing changes.
    int32_t ChangeTo(QX_TaskNodeFactory* factory);
    // State 2, cursor 0. Returns 1.
    int32_t Close();
    // One line of the menu's text at a row of the text grid.
    void Print(int32_t line, uint32_t colour, const char* text);
    // The same, formatted (at most 255 characters).
    void Printf(int32_t line, uint32_t colour, const char* format, ...) __attribute__((format(printf, 4, 5)));

    const char* GetMenuName() const { return m_name; }

    int32_t cursor = 0;
    uint32_t flag = 0;

private:
    const char* m_name;
};

// The task list the debug menus live in: the one installed (tests), else the
// application's. Null outside a run without one installed.
QX_TaskList* GetDebugTaskList();
void SetDebugTaskList(QX_TaskList* tasks);

// The factory's task at the priority in the debug task list, or null.
QX_TaskNode* AddDebugTask(QX_TaskNodeFactory* factory, uint32_t priority);
// The first task whose priority equals the argument, or null.
QX_TaskNode* FindDebugTask(uint32_t priority);
// The bits of the mask newly pressed this frame on the pad's option key controller.
uint32_t DebugPadTrigger(int32_t pad, uint32_t mask);
// A bit of the mask newly pressed, or held past 8 frames by a multiple of 4.
bool DebugPadRepeat(int32_t pad, uint32_t mask);
// The same on any of pads 0 to padCount - 1.
uint32_t DebugPadsTrigger(int32_t padCount, uint32_t mask);
bool DebugPadsRepeat(int32_t padCount, uint32_t mask);

// The debug text output: one line at a text column and row in a colour, drawn with the
// bitmap font on the top render layer. A sink, when installed, also sees every line
// (nullptr removes it).
void DebugTextOut(int32_t column, int32_t row, uint32_t colour, const char* text);
void SetDebugTextSink(void (*sink)(int32_t column, int32_t row, uint32_t colour, const char* text));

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
