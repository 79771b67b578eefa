#pragma once
// The exclusive UI name gate. A screen that wants the input for itself pushes its name;
// key queries carry the caller's name and answer only the owner of the current exclusive
// name (an empty name when nobody pushed one). The legacy menus can also lock input for
// every name.
#include <cstdint>

struct UIExclusiveName {
    char name[32] = {};   // NUL-terminated unless all 32 bytes are used
};

// The override name when one is set, else the top of the stack, else "".
const char* GetTopUIExclusiveName();
// Pushes the name; when the stack already holds more than 8 names the non-fatal report
// "PushUIExclusiveName" is made (the name is still pushed).
void PushUIExclusiveName(const UIExclusiveName& record);
// Removes every stack entry equal to the name (nothing for an empty or null name).
void RemoveUIExclusiveName(const char* name);
// The override name wins over the stack while it is not empty (null or "" clears it).
void SetUIExclusiveNameOverride(const char* name);
// Non-zero while input is locked for every name (the consumer layer's input lock).
int32_t IsUIInputLocked();
void SetUIInputLocked(int32_t locked);
// True when a caller with this name (null counts as "") may read input now.
bool IsUIInputOpenFor(const char* name);
// Empties the stack, the override and the lock (tests and a full reset).
void ResetUIExclusiveNames();
