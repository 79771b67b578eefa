#include "TZSrc/Network/NetworkFlow.h"

namespace {

class StandInRequests final : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return m_chat; }
    int32_t PushRequest(int32_t) override { return 0; }

private:
    char m_chat[NetworkFlow::kChatTextSize] = {};
};

INetworkFlowRequests* g_requests = nullptr;

INetworkFlowRequests& Requests()
{
    static StandInRequests standIn;
    return g_requests ? *g_requests : standIn;
}

} // namespace

char* NetworkFlow::GetOutgoingChatText() { return Requests().OutgoingChatText(); }
int32_t NetworkFlow::PushRequest(int32_t code) { return Requests().PushRequest(code); }
void SetNetworkFlowRequests(INetworkFlowRequests* requests) { g_requests = requests; }

NetworkFlow::State& NetworkFlow::GetInstance()
{
    static State state;
    return state;
}

int32_t NetworkFlow::GetPhase() { return GetInstance().phase; }
int32_t NetworkFlow::GetFlowKind() { return GetInstance().flowKind; }
void NetworkFlow::SetFlowKind(int32_t kind) { GetInstance().flowKind = kind; }
bool NetworkFlow::IsBusy() { return Requests().IsBusy(); }
bool NetworkFlow::IsOnline() { return Requests().IsOnline(); }
bool NetworkFlow::IsConnecting() { return Requests().IsConnecting(); }
int32_t NetworkFlow::GetOnlineMatchWord() { return GetInstance().onlineMatch; }
