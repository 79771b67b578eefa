/*
 * Gives the debug menus their item tables, pad queries, text output and task switching. A menu's
 * Run calls SelectItem, which prints the table through Print and DebugTextOut, then reads pads 0
 * to 3 and either moves `cursor` or returns the chosen row's result. Run usually acts on that
 * result, for instance with ChangeTo, which adds the next task through AddDebugTask and marks this
 * one for removal. The task list override and the text sink are file-wide, so they apply to all
 * menus at once.
 */
#include "TZSrc/Debug/GAME_CDebugBase.h"

#include <cstdarg>
#include <cstdio>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"
#include "TZSrc/System/QX_SystemManager.h"

namespace {

constexpr int32_t kPadCount = 4;
// The text grid in screen units (1280 x 720), on the top render layer, so that the lines
// stand above every scene: 32 rows fit the screen.
constexpr int32_t kTextLayer = 294;
constexpr float kTextDepth = 0.0f;
constexpr float kGridLeft = 16.0f;
constexpr float kColumnWidth = 12.0f;
constexpr float kLineHeight = 22.0f;
constexpr float kGlyphScale = 0.4f;
constexpr int32_t kBlendAlpha = 1;

// Both pointers are borrowed: whoever installs a sink or a list keeps it alive until it is
// replaced or set back to null.
void (*g_sink)(int32_t, int32_t, uint32_t, const char*) = nullptr;
QX_TaskList* g_tasks = nullptr;

// Moves the cursor one row by `step`, wrapping, until it stands on a selectable row. A
// table without one leaves it where it was.
int32_t StepToSelectable(const DebugMenuItem* table, int32_t count, int32_t cursor, int32_t step)
{
    int32_t at = cursor;
    for (int32_t i = 0; i < count; ++i) {
        // Adding count before the second remainder keeps the index positive: with 3 rows, cursor 0
        // and step -1 it becomes -1, then 2, then 2. After count steps the search is back at the
        // start, so a lone selectable row finds itself.
        at = ((at + step) % count + count) % count;
        if (table[at].kind == kDebugItemSelect)
            return at;
    }
    return cursor;
}

} // namespace

int32_t GAME_CDebugBase::Update()
{
    Run();
    return 0;
}

// The cursor is an index into the whole table, labels included, and it starts at 0. If row 0 is a
// label it is printed in the cursor colour, and a decide there answers 0 until a move lands on a
// selectable row.
int32_t GAME_CDebugBase::SelectItem(const DebugMenuItem* table, int32_t inputEnabled, int32_t* outPad)
{
    int32_t count = 0;
    const DebugMenuItem* atCursor = nullptr;
    for (; table[count].kind != kDebugItemEnd; ++count) {
        const DebugMenuItem& row = table[count];
        if (row.kind != kDebugItemLabel && row.kind != kDebugItemSelect)
            continue;
        // The screen line comes from the table index, so a row of an unknown kind prints nothing
        // but still leaves its line blank.
        Print(kFirstItemLine + count, count == cursor ? kColourCursor : kColourItem, row.text);
        if (count == cursor)
            atCursor = &row;
    }
    if (!inputEnabled || count == 0)
        return 0;
    // The rows are already printed, so the highlight follows a move one frame later. Up is tested
    // before down, and either one ends the pass before a decide is read.
    if (DebugPadsRepeat(kPadCount, kMaskUp)) {
        cursor = StepToSelectable(table, count, cursor, -1);
        return 0;
    }
    if (DebugPadsRepeat(kPadCount, kMaskDown)) {
        cursor = StepToSelectable(table, count, cursor, +1);
        return 0;
    }
    for (int32_t pad = 0; pad < kPadCount; ++pad) {
        if (DebugPadTrigger(pad, kMaskDecide) == 0)
            continue;
        // The pad is written before the row is checked, so it can be set although the answer is 0.
        // It stays untouched when no pad decides.
        if (outPad)
            *outPad = pad;
        if (!atCursor || atCursor->kind != kDebugItemSelect)
            return 0;
        std::fprintf(stderr, "debug menu: %s: %s\n", m_name, atCursor->text);
        // A row whose result is 0 looks to the caller like no choice at all, so selectable rows
        // need a nonzero result.
        return atCursor->result;
    }
    return 0;
}

int32_t GAME_CDebugBase::ChangeTo(QX_TaskNodeFactory* factory)
{
    // The new task is added first, so a failed add leaves this menu running with its cursor in
    // place.
    if (!AddDebugTask(factory, priority))
        return 0;
    state = STATE_KILL;
    cursor = 0;
    return 1;
}

int32_t GAME_CDebugBase::Close()
{
    state = STATE_KILL;
    cursor = 0;
    return 1;
}

void GAME_CDebugBase::Print(int32_t line, uint32_t colour, const char* text) { DebugTextOut(kItemColumn, line, colour, text); }

void GAME_CDebugBase::Printf(int32_t line, uint32_t colour, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    // Longer text is cut to fit and still ends in a null.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Print(line, colour, text);
}

QX_TaskList* GetDebugTaskList()
{
    // An installed list wins over the system manager's; installing null brings the manager's list
    // back.
    if (g_tasks)
        return g_tasks;
    QX_SystemManager* system = GetSystemManager();
    return system ? system->GetTaskList() : nullptr;
}

void SetDebugTaskList(QX_TaskList* tasks) { g_tasks = tasks; }

QX_TaskNode* AddDebugTask(QX_TaskNodeFactory* factory, uint32_t priority)
{
    QX_TaskList* tasks = GetDebugTaskList();
    return tasks && factory ? tasks->AddTask(factory, priority) : nullptr;
}

QX_TaskNode* FindDebugTask(uint32_t priority)
{
    QX_TaskList* tasks = GetDebugTaskList();
    const QX_TaskSerchEngine_PriorityEqual equal(priority);
    return tasks ? tasks->SearchTask(&equal) : nullptr;
}

uint32_t DebugPadTrigger(int32_t pad, uint32_t mask)
{
    GAME_KeyControler* keys = GetGameState()->GetKeyControler(pad);
    if (!keys)
        return 0;
    // Pad 0 answers for the keyboard as well, as its other key tests do.
    const GAME_KeyControler* keyboard = keys->GetLinkedKeyboard();
    return (keys->triggerBits | (keyboard ? keyboard->triggerBits : 0)) & mask;
}

bool DebugPadRepeat(int32_t pad, uint32_t mask)
{
    GAME_KeyControler* keys = GetGameState()->GetKeyControler(pad);
    return keys && keys->IsRepeatMask(mask, GAME_KeyControler::kRepeatDelay, GAME_KeyControler::kRepeatInterval);
}

uint32_t DebugPadsTrigger(int32_t padCount, uint32_t mask)
{
    uint32_t bits = 0;
    for (int32_t pad = 0; pad < padCount; ++pad)
        bits |= DebugPadTrigger(pad, mask);
    return bits;
}

bool DebugPadsRepeat(int32_t padCount, uint32_t mask)
{
    for (int32_t pad = 0; pad < padCount; ++pad)
        if (DebugPadRepeat(pad, mask))
            return true;
    return false;
}

void DebugTextOut(int32_t column, int32_t row, uint32_t colour, const char* text)
{
    if (!text)
        return;
    if (g_sink)
        g_sink(column, row, colour, text);
    // Column 2 at row 6 lands at x 16 + 12 * 2 = 40 and y 22 * 6 = 132. Row 31 starts at 682, the
    // last that fits whole in 720.
    DrawBitmapText(0, 0, nullptr, 0, 0, text, 0, kGridLeft + kColumnWidth * float(column), kLineHeight * float(row),
                   kTextDepth, colour, kBlendAlpha, kTextLayer, 0, 0, kGlyphScale, kGlyphScale, 0, 1, 0);
}

void SetDebugTextSink(void (*sink)(int32_t, int32_t, uint32_t, const char*)) { g_sink = sink; }
