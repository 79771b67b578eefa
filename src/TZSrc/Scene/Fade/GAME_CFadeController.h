#pragma once
// The fade controller task (priority QX_TASKPRI_FADE, between the scene controller and the
// scenes): once a frame it steps every active fade, updates the resident scene objects of
// group 1, draws every active fade, draws group 1 and, on request, covers the frame with a
// dark rectangle once.
#include "QXLib/Core/QX_TaskList.h"

class GAME_CFadeController : public QX_TaskNode {
public:
    // Returns 0.
    int32_t Update() override;
};

class GAME_CFadeControllerFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new GAME_CFadeController; }
};
