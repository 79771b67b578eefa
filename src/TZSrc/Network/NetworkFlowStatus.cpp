#include "TZSrc/Network/NetworkFlowStatus.h"

namespace {

class Offline final : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return false; }
};

Offline g_offline;
INetworkFlowStatus* g_status = nullptr;

} // namespace

INetworkFlowStatus& GetNetworkFlowStatus() { return g_status != nullptr ? *g_status : g_offline; }
void SetNetworkFlowStatus(INetworkFlowStatus* status) { g_status = status; }
