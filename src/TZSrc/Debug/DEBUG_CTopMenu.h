#pragma once
// The debug top menu. Its body is the debug tools' top menu, installed with
// SetTopMenuBody; until then the menu runs and does nothing. OpenDebugTopMenu is how a
// screen enters the debug menus.
#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CTopMenu : public GAME_CDebugBase {
public:
    void Body() override;
    int32_t cursor = 0;
    int32_t flag = 0;
};

// The top menu's per-frame body (nullptr: none).
void SetTopMenuBody(void (*body)(DEBUG_CTopMenu& menu));

class DEBUG_CTopMenuFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CTopMenu; }
};

// Stops every sound, ends every debug menu task and every scene task (at the end of this
// frame, so a scene may call it from its own update) and adds the top menu at the debug
// menu priority. Returns the top menu.
DEBUG_CTopMenu* OpenDebugTopMenu(QX_TaskList& tasks);
