#pragma once
// The title scene as the start-up's hand-over starts it. The title subsystem installs its
// scene with SetTitleLoopMaker; until then the factory makes a stand-in task that does
// nothing.
#include "QXLib/Core/QX_TaskList.h"

// Makes a new title scene task (SCENE_CTitleLoop); nullptr restores the stand-in.
void SetTitleLoopMaker(QX_TaskNode* (*maker)());

class SCENE_CTitleLoopFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override;
};
