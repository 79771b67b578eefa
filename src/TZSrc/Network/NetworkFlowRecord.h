#pragma once
// One user's online flow: the flow record, its outgoing chat text and its popups. The game
// runs one, its own; a test that simulates several users in one process holds one Record
// per user and selects it (SelectRecord) around that user's frame and its screens, as it
// selects the user's battle controller (SetNetworkCtrl). Every operation of NetworkFlow,
// GetInstance among them, works on the selected record.
#include <memory>

#include "TZSrc/Network/NetworkFlow.h"

namespace NetworkFlow {

struct FlowPopups; // the seven popup controllers (NetworkFlowPopups.cpp)
struct FlowPopupsDelete {
    void operator()(FlowPopups* popups) const;
};

struct Record {
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    State state;
    char chatText[kChatTextSize] = {};
    // Made on first use and kept to the end of the record.
    std::unique_ptr<FlowPopups, FlowPopupsDelete> popups;
};

// The game's own record (the one selected unless a test selects another).
Record& GetGameRecord();
// The record the flow's operations work on; null selects the game's own. The caller keeps
// ownership and selects another before it destroys a selected record.
void SelectRecord(Record* record);
Record& CurrentRecord();

} // namespace NetworkFlow
