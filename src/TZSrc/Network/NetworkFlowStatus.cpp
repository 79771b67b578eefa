#include "TZSrc/Network/NetworkFlowStatus.h"

#include "TZSrc/Network/NetworkFlow.h"

namespace {

// The flow's own word: an online battle runs between its start and the player's leave.
class FlowStatus final : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return NetworkFlow::GetInstance().onlineBattle != 0; }
};

FlowStatus g_flow;
INetworkFlowStatus* g_status = nullptr;

} // namespace

INetworkFlowStatus& GetNetworkFlowStatus() { return g_status != nullptr ? *g_status : g_flow; }
void SetNetworkFlowStatus(INetworkFlowStatus* status) { g_status = status; }
