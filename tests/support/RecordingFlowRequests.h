#pragma once
// The online flow's request ring as a list: every pushed code is kept (none refused unless
// asked); installed for the object's lifetime.
#include <cstdint>
#include <vector>

#include "TZSrc/Network/NetworkFlow.h"

namespace test_support {

class RecordingFlowRequests : public INetworkFlowRequests {
public:
    RecordingFlowRequests() { SetNetworkFlowRequests(this); }
    ~RecordingFlowRequests() override { SetNetworkFlowRequests(nullptr); }
    RecordingFlowRequests(const RecordingFlowRequests&) = delete;
    RecordingFlowRequests& operator=(const RecordingFlowRequests&) = delete;

    char* OutgoingChatText() override { return chat; }
    int32_t PushRequest(int32_t code) override
    {
        pushed.push_back(code);
        return 1;
    }
    bool IsOnline() override { return online; }

    char chat[NetworkFlow::kChatTextSize] = {};
    std::vector<int32_t> pushed;
    bool online = true;
};

} // namespace test_support
