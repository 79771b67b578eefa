#pragma once
// What the game state and the voice settings read of the online flow (NetworkFlow): its
// in-progress word (an online battle is running: the flow's onlineBattle word). Tests
// install their own.
class INetworkFlowStatus {
public:
    virtual ~INetworkFlowStatus() = default;
    virtual bool IsInProgress() = 0;
};

INetworkFlowStatus& GetNetworkFlowStatus();
// nullptr restores the flow's. The caller keeps ownership.
void SetNetworkFlowStatus(INetworkFlowStatus* status);
