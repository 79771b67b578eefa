#pragma once
// The stack of exclusive UI names, which decides which piece of UI receives pad input.
// Key queries carry the caller's name and answer only while that name is the top name
// (GetTopUIExclusiveName). A screen, menu or window that wants the pads pushes its name and
// pops it when it closes; the consumer layer's reset empties the stack at every scene
// change.
//
// The stack has a base entry (always empty) and up to nine pushed entries; an override name
// (set by a message window that takes the input) wins over the stack while its flag is set.
// The window-hide mode of the consumer layer pushes "WindowHide" while it is on.
#include <cstdint>

struct UIExclusiveName {
    char name[32] = {};   // NUL-terminated unless all 32 bytes are used
};

constexpr int32_t kUIExclusiveNameMaxPushed = 9;
// The main pad's number in key queries; the window-hide pad when none was given.
constexpr int32_t kUIExclusiveMainPad = -100;

// The override name while the override flag is set, else the top entry (the empty base
// entry when nothing is pushed). The text stays valid until the stack next changes.
const char* GetTopUIExclusiveName();
// Pushes the name. With nine names already pushed: the fatal report "PushUIExclusiveName"
// and nothing is pushed.
void PushUIExclusiveName(const UIExclusiveName& record);
// Returns the top entry and drops it; with nothing pushed the stack stays empty and the
// (empty) base entry is returned.
UIExclusiveName PopUIExclusiveName();
// The number of pushed names (0..9).
int32_t GetUIExclusiveNameCount();
// Removes every pushed entry equal to the name; nothing for an empty or null name. (Two
// equal entries one above the other both go: a name nobody holds any more must not keep
// the input.)
void RemoveUIExclusiveName(const char* name);
// The override: `SetUIExclusiveOverride` copies the name (null: empty) and sets the flag;
// `ClearUIExclusiveOverride` empties the name and clears the flag.
void SetUIExclusiveOverride(const char* name);
void ClearUIExclusiveOverride();
bool IsUIExclusiveOverrideSet();

// The window-hide mode: nothing when `on` equals the current flag; otherwise the flag and
// the pad are stored, and turning it on pushes "WindowHide", turning it off pops one name.
void SetWindowHide(bool on, int32_t pad);
bool IsWindowHideOn();
int32_t GetWindowHidePad();

// Non-zero while input is locked for every name (the consumer layer's input lock).
int32_t IsUIInputLocked();
void SetUIInputLocked(int32_t locked);
// True when a caller with this name (null counts as "") may read input now.
bool IsUIInputOpenFor(const char* name);
// The layer reset's part: stack empty, override cleared, window-hide off with the main pad.
void ResetUIExclusiveStack();
// ResetUIExclusiveStack and the input lock 0 (tests and a full reset).
void ResetUIExclusiveNames();
