#include "QXLib/Online/OnlineNeighbours.h"

namespace {

class InertWindow final : public IMessageWindow {
public:
    void Open(const char*) override {}
    int32_t GetAnswer() override { return 0; }
    std::string GetTextId() override { return {}; }
    void Close() override {}
};

class InertControl final : public INetworkControl {
public:
    NetSession* GetSession() override { return nullptr; }
    int32_t SetData_JoinSlot(uint64_t, bool, const uint8_t*) override { return -1; }
    int32_t SetData_LeaveSlot(int32_t slot) override { return slot; }
    uint8_t GetOnlineVersion() override { return 1; }
    uint32_t GetRequestFlags() override { return 0; }
    void SetErrorWord(int32_t) override {}
};

class InertClubRoom final : public IClubRoomWork {
public:
    ClubRoomSummary GetSummary() override { return {}; }
};

IMessageWindow* g_window = nullptr;
ILocalizedText* g_texts = nullptr;
INetworkControl* g_control = nullptr;
IClubRoomWork* g_clubRoom = nullptr;
QX_CNetworker* g_networker = nullptr;

} // namespace

void NetSession::ClearMembers()
{
    for (uint8_t& b : block)
        b = 0;
    memberCount = 0;
    privateCount = 0;
    for (NetMemberSlot& s : slots)
        s = NetMemberSlot();
}

IMessageWindow& GetMessageWindow()
{
    static InertWindow inert;
    return g_window ? *g_window : inert;
}
void SetMessageWindow(IMessageWindow* window) { g_window = window; }

ILocalizedText* GetLocalizedText() { return g_texts; }
void SetLocalizedText(ILocalizedText* texts) { g_texts = texts; }

INetworkControl& GetNetworkControl()
{
    static InertControl inert;
    return g_control ? *g_control : inert;
}
void SetNetworkControl(INetworkControl* control) { g_control = control; }

IClubRoomWork& GetClubRoomWork()
{
    static InertClubRoom inert;
    return g_clubRoom ? *g_clubRoom : inert;
}
void SetClubRoomWork(IClubRoomWork* work) { g_clubRoom = work; }

QX_CNetworker* GetNetworker() { return g_networker; }
void SetNetworker(QX_CNetworker* networker) { g_networker = networker; }
