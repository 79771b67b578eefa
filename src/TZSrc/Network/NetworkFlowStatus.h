#pragma once
// What the game state and the voice settings read of the online flow (NetworkFlow): its
// in-progress word (an online match or room is in progress). The online match control
// installs the implementation; until then nothing online is in progress.
class INetworkFlowStatus {
public:
    virtual ~INetworkFlowStatus() = default;
    virtual bool IsInProgress() = 0;
};

INetworkFlowStatus& GetNetworkFlowStatus();
// nullptr restores the inert status. The caller keeps ownership.
void SetNetworkFlowStatus(INetworkFlowStatus* status);
