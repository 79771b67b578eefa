#pragma once
// The title scene's factory as the start-up's hand-over and the scene controller's return
// to the title use it: it makes the scene that the title subsystem registered for id 3
// (RegisterScene); until then it makes nothing and the id is named on stderr.
#include "QXLib/Core/QX_TaskList.h"

class SCENE_CTitleLoopFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override;
};
