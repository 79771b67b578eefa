#pragma once
// Swaps the engine's assertion hook for a test and puts the one it found back, so that a
// test binary run whole leaves the next test the hook the process started with.
#include "QXLib/System/QX_Report.h"

namespace fltest {

class AssertHookSwap {
public:
    AssertHookSwap() = default;
    AssertHookSwap(const AssertHookSwap&) = delete;
    AssertHookSwap& operator=(const AssertHookSwap&) = delete;
    ~AssertHookSwap() { Restore(); }

    // Installs `hook` (nullptr: assertions stay silent); the hook found by the first call
    // is the one Restore puts back.
    void Install(QX_AssertHook hook)
    {
        const QX_AssertHook found = QX_SetAssertHook(hook);
        if (!held_)
            previous_ = found;
        held_ = true;
    }
    // Puts back the hook found before the first Install; nothing when none was made.
    void Restore()
    {
        if (held_)
            QX_SetAssertHook(previous_);
        held_ = false;
    }

private:
    QX_AssertHook previous_ = nullptr;
    bool held_ = false;
};

} // namespace fltest
