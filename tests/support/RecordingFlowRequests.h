#pragma once
// The online flow's request ring as a list: every pushed code is kept, none taken while
// `refuse` is set (a full ring); installed for the object's lifetime.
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
        if (refuse)
            return 0;
        pushed.push_back(code);
        return 1;
    }
    bool IsOnline() override { return online; }

    char chat[NetworkFlow::kChatTextSize] = {};
    std::vector<int32_t> pushed;
    bool online = true;
    bool refuse = false;
};

} // namespace test_support
