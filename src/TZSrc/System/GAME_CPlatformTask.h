#pragma once
// The platform task: once a frame it lets the platform service deliver every pending
// online callback and call result, on the main thread.
#include "QXLib/Core/QX_TaskList.h"

class GAME_CPlatformTask : public QX_TaskNode {
public:
    int32_t Update() override;
};

class GAME_CPlatformTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new GAME_CPlatformTask; }
};
