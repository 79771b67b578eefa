#include "TZSrc/Debug/DEBUG_CTopMenu.h"

#include "TZSrc/Sound/SoundSweeps.h"

namespace {
void (*g_body)(DEBUG_CTopMenu&) = nullptr;
}

void SetTopMenuBody(void (*body)(DEBUG_CTopMenu&)) { g_body = body; }

void DEBUG_CTopMenu::Body()
{
    if (g_body)
        g_body(*this);
}

DEBUG_CTopMenu* OpenDebugTopMenu(QX_TaskList& tasks)
{
    StopAllSound();
    const QX_TaskSerchEngine_PriorityMask debugMenus(0x2000000);
    tasks.KillTask(&debugMenus);
    const QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
    tasks.KillTask(&scenes);
    DEBUG_CTopMenuFactory factory;
    return static_cast<DEBUG_CTopMenu*>(tasks.AddTask(&factory, QX_TASKPRI_DEBUG_MENU));
}
