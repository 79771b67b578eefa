#pragma once
// The event-control task: every frame, first the consumer layer's per-frame update, then
// the match events' instances (the background events run from their 3D background).
#include "QXLib/Core/QX_TaskList.h"

class GAME_CEventControlTask : public QX_TaskNode {
public:
    int32_t Update() override;
};
