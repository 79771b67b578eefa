#pragma once
// The online flow as the engine's start-up reaches it: the network task that runs the
// online flow each frame (NetworkFlow::Update), the flow's start word and its hook after a
// return for an invitation. Tests stand in their own with SetNetworkFlowStartup.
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
    // NetworkFlow::FinishReturn: the online flow's step after a return of reason 5
    // (NetworkFlow::StartReturnForInvite).
    virtual void FinishReturn() {}
};

namespace NetworkFlow {
// Forwards to the installed online flow.
void FinishReturn();
} // namespace NetworkFlow

INetworkFlowStartup& GetNetworkFlowStartup();
// nullptr restores the program's. The caller keeps ownership.
void SetNetworkFlowStartup(INetworkFlowStartup* startup);

class GAME_CNetworkTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return GetNetworkFlowStartup().CreateNetworkTask(); }
};
