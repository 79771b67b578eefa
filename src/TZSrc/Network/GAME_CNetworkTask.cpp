/*
 * Runs the online flow from the engine's task list and gives the flow one start-up object, built
 * in or installed from outside, that creates the task, keeps the start word and takes the
 * FinishReturn call.
 */
#include "TZSrc/Network/GAME_CNetworkTask.h"

#include "TZSrc/Network/NetworkFlow.h"

namespace {

// The network task: one frame of the online flow, which runs the battle controller's
// frame within it.
class NetworkTask final : public QX_TaskNode {
public:
    int32_t Update() override
    {
        NetworkFlow::Update();
        return 0;
    }
};

class ProgramStartup final : public INetworkFlowStartup {
public:
    QX_TaskNode* CreateNetworkTask() override { return new NetworkTask; }
    void SetStartWord(int32_t value) override { m_start = value; }
    int32_t GetStartWord() const override { return m_start; }
    void FinishReturn() override { NetworkFlow::StartReturnForInvite(); }

private:
    int32_t m_start = 0;
};

ProgramStartup& Program()
{
    static ProgramStartup program;
    return program;
}

INetworkFlowStartup* g_startup = nullptr;

} // namespace

INetworkFlowStartup& GetNetworkFlowStartup() { return g_startup ? *g_startup : Program(); }

// Only the pointer is stored, so the object must stay alive until another, or nullptr, replaces
// it.
void SetNetworkFlowStartup(INetworkFlowStartup* startup) { g_startup = startup; }

void NetworkFlow::FinishReturn() { GetNetworkFlowStartup().FinishReturn(); }
