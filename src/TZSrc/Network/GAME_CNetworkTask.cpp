#include "TZSrc/Network/GAME_CNetworkTask.h"

#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"

namespace {

// Runs the record's own flow until the online match control brings its task, and the
// online battle controller's frame after it.
class NetworkTaskStandIn final : public QX_TaskNode {
public:
    int32_t Update() override
    {
        NetworkFlow::Update();
        GAME_CNetworkCtrl::GetInstance().Update();
        return 0;
    }
};

class InertStartup final : public INetworkFlowStartup {
public:
    QX_TaskNode* CreateNetworkTask() override { return new NetworkTaskStandIn; }
    void SetStartWord(int32_t value) override { m_start = value; }
    int32_t GetStartWord() const override { return m_start; }

private:
    int32_t m_start = 0;
};

InertStartup& Inert()
{
    static InertStartup inert;
    return inert;
}

INetworkFlowStartup* g_startup = nullptr;

} // namespace

INetworkFlowStartup& GetNetworkFlowStartup() { return g_startup ? *g_startup : Inert(); }

void SetNetworkFlowStartup(INetworkFlowStartup* startup) { g_startup = startup; }

void NetworkFlow::FinishReturn() { GetNetworkFlowStartup().FinishReturn(); }
