#pragma once
// What the lobby-facing windows ask of the online flow (NetworkFlow): its outgoing chat
// text and its request ring. The online match control installs the flow with
// SetNetworkFlowRequests; until then the chat text is a buffer of the stand-in and no
// request is queued (PushRequest answers 0, as for a ring slot still occupied).
#include <cstdint>

class INetworkFlowRequests {
public:
    virtual ~INetworkFlowRequests() = default;
    // The outgoing chat text (NetworkFlow::kChatTextSize bytes) that a chat request sends.
    virtual char* OutgoingChatText() = 0;
    // Appends a request code to the 32-entry request ring; 0 and nothing queued when the
    // slot is still occupied.
    virtual int32_t PushRequest(int32_t code) = 0;
};

namespace NetworkFlow {
constexpr int32_t kChatTextSize = 64;
// Sends the outgoing chat text to the lobby (the preset-phrase window writes it first).
constexpr int32_t kRequestSendChat = 59;

char* GetOutgoingChatText();
int32_t PushRequest(int32_t code);
} // namespace NetworkFlow

// nullptr restores the stand-in. The caller keeps ownership.
void SetNetworkFlowRequests(INetworkFlowRequests* requests);
