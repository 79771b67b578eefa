#pragma once
// The online match control as the engine's start-up reaches it: the network task that
// runs the online flow each frame, and the online flow's start word. The online match
// control installs its implementation with SetNetworkFlowStartup; until then the task is a
// stand-in that runs the flow record's own early steps (NetworkFlow::Update) and then the
// online battle controller's frame, and the start word is only remembered.
#include <cstdint>

#include "QXLib/Core/QX_TaskList.h"

class INetworkFlowStartup {
public:
    virtual ~INetworkFlowStartup() = default;
    // A new GAME_CNetworkTask.
    virtual QX_TaskNode* CreateNetworkTask() = 0;
    // NetworkFlow's start word.
    virtual void SetStartWord(int32_t value) = 0;
    virtual int32_t GetStartWord() const = 0;
    // NetworkFlow::FinishReturn: the online flow's step after a return of reason 5 (it
    // points the title scene at its step 1 and requests scene 5). Nothing until installed.
    virtual void FinishReturn() {}
};

namespace NetworkFlow {
// Forwards to the installed online flow.
void FinishReturn();
} // namespace NetworkFlow

INetworkFlowStartup& GetNetworkFlowStartup();
// nullptr restores the inert one. The caller keeps ownership.
void SetNetworkFlowStartup(INetworkFlowStartup* startup);

class GAME_CNetworkTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return GetNetworkFlowStartup().CreateNetworkTask(); }
};
