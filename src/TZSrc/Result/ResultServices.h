#pragma once
// What the match characters use of the results subsystem: the join-slot sync of an online
// match. The results subsystem installs it; until then the call does nothing.

class ResultServices {
public:
    virtual ~ResultServices() = default;
    // In an online match hosted by the local member slot, sends the join-slot data of
    // every other connected member slot.
    virtual void SyncJoinedSlots() = 0;
};

ResultServices* GetResultServices();
void SetResultServices(ResultServices* services);
