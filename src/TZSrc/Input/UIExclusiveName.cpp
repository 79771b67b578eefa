/*
 * Decides which UI name may read input. Names are pushed on a bounded stack, and the top one is
 * current unless an override is set, which hides the stack while pushes and pops go on beneath it.
 * IsUIInputOpenFor compares a caller's name with the current one after checking the input lock,
 * which lives in the consumer layer and not here. Window hiding works by pushing a name of its
 * own.
 */
#include "TZSrc/Input/UIExclusiveName.h"

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"

#include <cstring>

namespace {

// One entry: 32 name bytes and a terminator of our own, so that a name using all 32 bytes
// still reads as a string.
struct Entry {
    char name[33] = {};
};

struct Stack {
    Entry entries[kUIExclusiveNameMaxPushed + 1];   // entry 0 is the base entry, never written
    int32_t count = 0;
    Entry override_;
    bool overrideSet = false;
    bool windowHide = false;
    int32_t windowHidePad = kUIExclusiveMainPad;
};

Stack& S()
{
    static Stack s;
    return s;
}

void Copy(Entry& to, const char* name, size_t most)
{
    std::memset(to.name, 0, sizeof to.name);
    if (name)
        std::memcpy(to.name, name, strnlen(name, most));
}

void DropTop()
{
    // The base entry is never dropped, and the freed slot is cleared so that entries above the top
    // stay empty.
    if (S().count > 0)
        S().entries[S().count--] = Entry{};
}

} // namespace

const char* GetTopUIExclusiveName()
{
    const Stack& s = S();
    return s.overrideSet ? s.override_.name : s.entries[s.count].name;
}

void PushUIExclusiveName(const UIExclusiveName& record)
{
    Stack& s = S();
    if (s.count >= kUIExclusiveNameMaxPushed) {
        ReportFatalError("PushUIExclusiveName");
        return;
    }
    ++s.count;
    Copy(s.entries[s.count], record.name, sizeof record.name);
}

UIExclusiveName PopUIExclusiveName()
{
    UIExclusiveName top;
    // Copies only the record's own bytes, so a name that fills them has no terminator. With
    // nothing pushed this returns the empty base entry.
    std::memcpy(top.name, S().entries[S().count].name, sizeof top.name);
    DropTop();
    return top;
}

int32_t GetUIExclusiveNameCount() { return S().count; }

void RemoveUIExclusiveName(const char* name)
{
    if (!name || !*name)
        return;
    Stack& s = S();
    Entry wanted;
    // Cut to 32 bytes as pushed names are, so that a longer name still matches its stored form.
    Copy(wanted, name, 32);
    int32_t kept = 0;
    // Moves the kept entries down in their order, starting above the base entry; every entry with
    // the name goes, not just the topmost.
    for (int32_t i = 1; i <= s.count; ++i)
        if (std::strcmp(s.entries[i].name, wanted.name) != 0)
            s.entries[++kept] = s.entries[i];
    for (int32_t i = kept + 1; i <= s.count; ++i)
        s.entries[i] = Entry{};
    s.count = kept;
}

void SetUIExclusiveOverride(const char* name)
{
    Copy(S().override_, name, 32);
    S().overrideSet = true;
}

void ClearUIExclusiveOverride()
{
    S().override_ = Entry{};
    S().overrideSet = false;
}

bool IsUIExclusiveOverrideSet() { return S().overrideSet; }

void SetWindowHide(bool on, int32_t pad)
{
    Stack& s = S();
    // A repeated call must not push or drop a second time; it also leaves the stored pad
    // unchanged.
    if (on == s.windowHide)
        return;
    s.windowHide = on;
    s.windowHidePad = pad;
    if (on) {
        UIExclusiveName name;
        std::memcpy(name.name, "WindowHide", sizeof "WindowHide");
        PushUIExclusiveName(name);
    } else {
        DropTop();
    }
}

bool IsWindowHideOn() { return S().windowHide; }

int32_t GetWindowHidePad() { return S().windowHidePad; }

// The lock is the consumer layer's input-lock word.
int32_t IsUIInputLocked() { return ConsLayerState::GetInstance().inputLock; }

void SetUIInputLocked(int32_t locked) { ConsLayerState::GetInstance().inputLock = locked; }

bool IsUIInputOpenFor(const char* name)
{
    if (IsUIInputLocked())
        return false;
    return std::strcmp(name ? name : "", GetTopUIExclusiveName()) == 0;
}

void ResetUIExclusiveStack()
{
    Stack& s = S();
    for (Entry& e : s.entries)
        e = Entry{};
    s.count = 0;
    ClearUIExclusiveOverride();
    // Cleared directly, since SetWindowHide would try to drop an entry from the stack just
    // emptied.
    s.windowHide = false;
    s.windowHidePad = kUIExclusiveMainPad;
}

void ResetUIExclusiveNames()
{
    ResetUIExclusiveStack();
    SetUIInputLocked(0);
}
