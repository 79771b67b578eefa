/*
 * Passes the record's reset on to one hook shared by the whole program; without a hook, Reset
 * changes nothing.
 */
#include "TZSrc/Title/TitleLoopWork.h"

#include "TZSrc/Scene/CETCSceneBodySet.h"

namespace {
void (*g_reset)(TitleLoopWork&) = nullptr;
}

void TitleLoopWork::Reset()
{
    if (g_reset)
        g_reset(*this);
}

void TitleLoopWork::SetResetHook(void (*reset)(TitleLoopWork& work)) { g_reset = reset; }

TitleLoopWork& GetTitleLoopWork() { return CETCSceneBodySet::GetInstance().titleWork; }
