#include "TZSrc/Network/NetworkFlow.h"

#include <cstdio>

#include "TZSrc/Online/NetworkBattleWork.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

namespace {

// Answers from the record: its ring and its flow word.
class StandInRequests final : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return m_chat; }
    int32_t PushRequest(int32_t code) override { return NetworkFlow::PushRecordRequest(code); }
    bool IsOnline() override { return NetworkFlow::IsOnlineFlow(NetworkFlow::GetInstance().flow); }
    bool IsConnecting() override { return NetworkFlow::IsConnectingFlow(NetworkFlow::GetInstance().flow); }

private:
    char m_chat[NetworkFlow::kChatTextSize] = {};
};

INetworkFlowRequests* g_requests = nullptr;
bool g_connectNamed = false;

INetworkFlowRequests& Requests()
{
    static StandInRequests standIn;
    return g_requests ? *g_requests : standIn;
}

int32_t NextIndex(int32_t index) { return (index + 1) % NetworkFlow::kRequestRingSize; }

// The connect flow is not built: it gives up at once and leaves without a word to the
// player; the stderr line is for whoever runs the program.
void UpdateConnect()
{
    if (!g_connectNamed) {
        g_connectNamed = true;
        std::fprintf(stderr, "online: online play is not built yet; the connection ends offline\n");
    }
    NetworkFlow::ChangeFlow(NetworkFlow::kFlowQuietLeave);
}

// The quiet leave: nothing to leave yet (no session, no lobby), so it goes to its end
// step and from there back to flow 0.
void UpdateQuietLeave()
{
    NetworkFlow::State& s = NetworkFlow::GetInstance();
    if (s.step == NetworkFlow::kStepStart) {
        NetworkFlow::SetStep(NetworkFlow::kStepLeaveEnd);
        return;
    }
    if (s.step == NetworkFlow::kStepLeaveEnd) {
        if (s.stepEntered)
            s.onlineBattle = 0;
        s.flowKind = 0;
        NetworkFlow::ChangeFlow(NetworkFlow::kFlowNone);
    }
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
bool NetworkFlow::IsCommonPopupOpen() { return Requests().IsCommonPopupOpen(); }
int32_t NetworkFlow::GetOnlineMatchWord() { return GetInstance().onlineMatch; }
bool NetworkFlow::IsRoomMatch() { return GetInstance().flow == kFlowRoomMatch; }
bool NetworkFlow::IsLeaveRequested() { return GetInstance().leaveFlag != 0; }

void NetworkFlow::UpdateStatusPopup(int32_t kind, const char* titleId, const char* textId, int32_t)
{
    static bool told = false;
    if (!told)
        std::fprintf(stderr, "online flow: status popup %d (%s, %s) is not built yet\n", kind, titleId ? titleId : "",
                     textId ? textId : "");
    told = true;
}

void NetworkFlow::CloseAllPopups() {}

uint8_t NetworkFlow::GetMatchArea()
{
    const uint32_t area = NetworkBattleWork::GetInstance().GetAreaWord();
    return area != 0 ? uint8_t(area & 0xFF) : 1;
}

int32_t NetworkFlow::GetTierIndex(int32_t value)
{
    if (value < 0)
        return -1;
    if (value < 30)
        return 4;
    if (value < 60)
        return 3;
    if (value < 90)
        return 2;
    return value < 300 ? 1 : 0;
}

int32_t NetworkFlow::PushRecordRequest(int32_t code)
{
    State& s = GetInstance();
    if (code == 0 || s.requests[s.requestWrite] != 0)
        return 0;
    s.requests[s.requestWrite] = code;
    s.requestWrite = NextIndex(s.requestWrite);
    return 1;
}

int32_t NetworkFlow::PopRequest()
{
    State& s = GetInstance();
    const int32_t code = s.requests[s.requestRead];
    if (code == 0)
        return 0;
    s.requests[s.requestRead] = 0;
    s.requestRead = NextIndex(s.requestRead);
    return code;
}

void NetworkFlow::ClearRequests()
{
    State& s = GetInstance();
    for (int32_t& slot : s.requests)
        slot = 0;
    s.requestRead = s.requestWrite = 0;
}

void NetworkFlow::ChangeFlow(int32_t flow)
{
    State& s = GetInstance();
    s.prevFlow = s.flow;
    s.flow = flow;
    SetStep(0);
}

void NetworkFlow::SetStep(int32_t step)
{
    State& s = GetInstance();
    s.step = step;
    s.stepChanged = 1;
    ClearRequests();
}

bool NetworkFlow::IsOnlineFlow(int32_t flow)
{
    return flow != kFlowNone && flow != kFlowConnect && flow != kFlowPrepare && flow != kFlowErrorLeave &&
           flow != kFlowQuietLeave;
}

bool NetworkFlow::IsConnectingFlow(int32_t flow) { return flow == kFlowConnect || flow == kFlowPrepare; }

namespace {

// The name entry's keyboard, one step: its status of this frame, 0 when no such entry is
// open.
int32_t StepNameKeyboard()
{
    GAME_CClassGenerator* generator = GetClassGenerator();
    GAME_VirtualKeyboard* keyboard = generator ? generator->GetVirtualKeyboard() : nullptr;
    if (!keyboard || !keyboard->IsOpen())
        return GAME_VirtualKeyboard::kNotOpen;
    const int32_t mode = keyboard->GetMode();
    if (mode != GAME_VirtualKeyboard::kModeNameOnline && mode != GAME_VirtualKeyboard::kModeNameLocal)
        return GAME_VirtualKeyboard::kNotOpen;
    return keyboard->Update();
}

} // namespace

namespace NetworkFlow {
namespace {

// One frame of the record's own flow.
void UpdateOwnFlow()
{
    State& s = GetInstance();
    if (s.flow == kFlowNone && PopRequest() == kRequestConnect)
        ChangeFlow(kFlowConnect);
    if (s.flow == kFlowNone) {
        s.menuInputEnabled = 1;
        s.showSignOutSlide = 0;
        return;
    }
    s.stepEntered = s.stepChanged;
    s.stepChanged = 0;
    switch (s.flow) {
    case kFlowConnect:
        UpdateConnect();
        break;
    case kFlowQuietLeave:
        UpdateQuietLeave();
        break;
    default:
        break;
    }
}

} // namespace
} // namespace NetworkFlow

bool NetworkFlow::IsMenuIdle()
{
    const State& s = GetInstance();
    return s.flow == kFlowMenu && s.step == kStepMenuIdle;
}

void NetworkFlow::Update()
{
    UpdateOwnFlow();
    GetInstance().keyboardStatus = StepNameKeyboard();
}

void NetworkFlow::ResetForTests()
{
    GetInstance() = State{};
    g_connectNamed = false;
}
