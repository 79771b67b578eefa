#pragma once
// The network server on the "test" back end: the services and stores installed, the message
// buffer made, a stand-in for the online match control, and helpers to play the other side
// of an exchange as another simulated user.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/QX_CNetworker.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineTest.h"
#include "platform/online/OnlineTestNetwork.h"
#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Matchmaking.h"
#include "zel/application/PeerPingTable.h"
#include "zel/arithmetic/FixedName.h"
#include "zel/arithmetic/RoomPassword.h"
#include "zel/arithmetic/StringEncoder.h"
#include "zel/domain/service/Platform.h"

namespace server_test {

namespace online = plat::online;

inline void Put16(std::vector<uint8_t>& m, size_t at, uint16_t v)
{
    m[at] = uint8_t(v);
    m[at + 1] = uint8_t(v >> 8);
}
inline void Put32(std::vector<uint8_t>& m, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m[at + size_t(i)] = uint8_t(v >> (8 * i));
}
inline void Put64(std::vector<uint8_t>& m, size_t at, uint64_t v)
{
    Put32(m, at, uint32_t(v));
    Put32(m, at + 4, uint32_t(v >> 32));
}
inline uint16_t Get16(const std::vector<uint8_t>& m, size_t at) { return uint16_t(m[at] | (m[at + 1] << 8)); }
inline uint32_t Get32(const std::vector<uint8_t>& m, size_t at)
{
    return uint32_t(m[at]) | uint32_t(m[at + 1]) << 8 | uint32_t(m[at + 2]) << 16 | uint32_t(m[at + 3]) << 24;
}
inline uint64_t Get64(const std::vector<uint8_t>& m, size_t at)
{
    return uint64_t(Get32(m, at)) | uint64_t(Get32(m, at + 4)) << 32;
}

inline std::vector<uint8_t> JoinRequest(uint64_t requester, int32_t privateRequest, uint8_t version,
                                        const zel::arithmetic::JoinProof& proof)
{
    std::vector<uint8_t> m(kJoinRequestSize, 0);
    Put16(m, 0, kJoinRequestSize);
    Put16(m, 2, kMsgJoinRequest);
    Put64(m, 8, requester);
    Put32(m, 16, uint32_t(privateRequest));
    m[20] = version;
    std::memcpy(m.data() + 24, proof.data(), proof.size());
    return m;
}

inline std::vector<uint8_t> JoinReply(int32_t result)
{
    std::vector<uint8_t> m(kJoinReplySize, 0);
    Put16(m, 0, kJoinReplySize);
    Put16(m, 2, kMsgJoinReply);
    Put32(m, 4, uint32_t(result));
    m[8] = 4; // member limit
    m[108] = 2;
    Put32(m, 916, 255);
    return m;
}

inline std::vector<uint8_t> RoomText(uint64_t sender, const std::u16string& text)
{
    std::vector<uint8_t> m(kRoomTextSize, 0);
    Put16(m, 0, kRoomTextSize);
    Put16(m, 2, kMsgRoomText);
    Put64(m, 8, sender);
    for (size_t i = 0; i < text.size() && i < 32; ++i)
        Put16(m, 16 + 2 * i, uint16_t(text[i]));
    return m;
}

// A room of four places, one of them private, that `host` created: its slot 0 is the
// myself and leader slot, with side 1.
inline void MakeHostedRoom(NetSession& s, uint64_t host)
{
    NetMemberBlock& block = s.memberBlock;
    block.state = NetMemberBlock::kInSession;
    block.header.bytes[0] = 4; // member limit
    block.header.bytes[1] = 1; // private slots
    block.TotalMember = 1;
    block.myself = 0;
    block.leader = 0;
    block.slots[0].inUse = 1;
    block.slots[0].param.userId = host;
    block.slots[0].host.flags = kMemberSessionHost | 1;
}

// Asks the server to create the room the two-process tests meet in: a room match of four
// places named "LAN room", with the password "secret".
inline void RequestLanRoom(GAME_CNetworkServer& server)
{
    GAME_NetLobbyInfo& info = server.HostInfo();
    info.requestFlags = 0x101;
    info.room.memberLimit = 4;
    info.room.password = u"secret";
    zel::arithmetic::MakeFixedName(info.room.lobbyName, std::string_view("LAN room"));
    server.RequestCreate();
}

// The online match control, as far as the server calls it.
class FakeControl final : public INetworkControl {
public:
    NetSession* GetSession() override { return hasSession ? &session : nullptr; }
    int32_t SetData_JoinSlot(uint64_t user, bool privateMember, const uint8_t address[16]) override
    {
        joins.push_back({user, privateMember});
        NetMemberBlock& block = session.memberBlock;
        for (int32_t i = 0; i < NetSession::kSlots; ++i) {
            MemberSlot& s = block.slots[i];
            if (s.InUse())
                continue;
            s.Clear();
            s.inUse = 1;
            s.param.userId = user;
            // The control takes the member in at once (its joined mark): its repeated
            // request gets the reply.
            s.host.flags = privateMember ? (kMemberJoined | kMemberPrivate) : kMemberJoined;
            std::memcpy(s.link.address, address, 16);
            ++block.TotalMember;
            if (privateMember)
                ++block.privateCount;
            return i;
        }
        return -1;
    }
    int32_t SetData_LeaveSlot(int32_t slot) override
    {
        leaves.push_back(slot);
        NetMemberBlock& block = session.memberBlock;
        if (slot >= 0 && slot < NetSession::kSlots && block.slots[slot].InUse()) {
            if (block.slots[slot].host.flags & kMemberPrivate)
                --block.privateCount;
            block.slots[slot].Clear();
            --block.TotalMember;
        }
        return slot;
    }
    uint8_t GetOnlineVersion() override { return 1; }
    uint32_t GetRequestFlags() override { return 0; }
    void SetErrorWord(int32_t value) override { errorWord = value; }

    struct Join {
        uint64_t user;
        bool privateMember;
    };
    NetSession session;
    bool hasSession = true;
    std::vector<Join> joins;
    std::vector<int32_t> leaves;
    int32_t errorWord = 0;
};

class FakeNetworker final : public QX_CNetworker {
public:
    int32_t Initialize(const void*) override { return 0; }
    int32_t Finalize() override { return 0; }
    int32_t SendQueued() override { return 0; }
    int32_t Update() override { return 0; }
    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    int32_t ReservedC() override { return 0; }
    int32_t ReservedD() override { return 0; }
    int32_t CheckUserProfile(int32_t) override { return 0; }
    int32_t CheckSignIn(int32_t) override { return 0; }
    int32_t IsPermitted(int32_t) override { return 1; }
    const char16_t* GetNameText(const QX_UserID&) override { return u""; }
    int32_t ReservedG(int32_t) override { return 0; }
    bool IsOverlayActive() override { return false; }
    int32_t GetMatchingState(int32_t) override { return matching; }
    void ResetMatching(int32_t) override { matching = 0; }
    int32_t matching = 0;
};

class FakeTexts final : public ILocalizedText {
public:
    bool IsBusy() override { return false; }
    std::u16string Lookup(const char*) override { return u"stamp"; }
};

struct Received {
    uint64_t sender;
    int32_t channel;
    std::vector<uint8_t> data;
};

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        online::test::SetUsers({});
        zel::CreateServices();
        zel::CreateRepositories();
        online::StartOptions options;
        options.backend = "test";
        ASSERT_TRUE(online::Start(options));
        zel::application::Matchmaking::GetInstance().LeaveLobby();
        zel::application::PeerPingTable::GetInstance().Clear();
        NetMessageBuffer& b = NetMessageBuffer::GetInstance();
        ASSERT_EQ(b.Initialize(0x10000, 0x10000, 0), 1);
        b.InitializeRepeats(10, 1024);
        SetNetworkControl(&control);
        SetNetworker(&networker);
        SetLocalizedText(&texts);
    }
    void TearDown() override
    {
        SetNetworkControl(nullptr);
        SetNetworker(nullptr);
        SetLocalizedText(nullptr);
        zel::GetServices().Clear();
        online::Shutdown();
    }

    static uint64_t Id(size_t user) { return online::test::UserIdOf(user); }

    // One frame of the game as the server's user: the platform task's pump, received
    // messages into the buffer and on to the server, the server's update, the repeat slots,
    // the queued messages out.
    void Frame()
    {
        online::test::SetActiveUser(serverUser);
        zel::GetServices().Platform()->Update();
        auto& facade = zel::application::Matchmaking::GetInstance();
        facade.ReceiveMessages();
        NetMessageBuffer& b = NetMessageBuffer::GetInstance();
        std::vector<uint8_t> data(65536);
        NetMessageHeader h;
        for (uint32_t n; (n = b.PopReceive(data.data(), uint32_t(data.size()), h)) != 0;)
            server.OnMessage(data.data(), n - 16, h);
        b.ClearReceive();
        server.Update();
        b.StepRepeats();
        facade.SendQueued();
        b.NextFrame();
    }

    // Acts as another user for one pump and takes its received messages.
    std::vector<Received> AsPeer(size_t user)
    {
        online::test::SetActiveUser(user);
        online::RunCallbacks();
        std::vector<Received> out;
        online::NetworkingMessage* batch[16];
        for (int32_t ch = 0; ch < online::kMessageChannels; ++ch) {
            for (int32_t n; (n = online::ReceiveMessagesOnChannel(ch, batch, 16)) > 0;) {
                for (int32_t i = 0; i < n; ++i) {
                    out.push_back({batch[i]->sender, ch,
                                   std::vector<uint8_t>(batch[i]->Data(), batch[i]->Data() + batch[i]->Size())});
                    batch[i]->Release();
                }
            }
        }
        online::test::SetActiveUser(serverUser);
        return out;
    }

    void SendAs(size_t from, size_t to, const std::vector<uint8_t>& m, int32_t channel = 0)
    {
        online::test::SetActiveUser(from);
        online::AcceptSessionWithUser(Id(to));
        EXPECT_EQ(online::SendMessageToUser(Id(to), m.data(), uint32_t(m.size()), online::kSendReliable, channel),
                  online::kResultOk);
        online::test::SetActiveUser(serverUser);
    }

    // Acts as another user for a call (the process then acts as the server's user again).
    template <class F>
    void As(size_t user, F&& f)
    {
        online::test::SetActiveUser(user);
        f();
        online::test::SetActiveUser(serverUser);
    }

    static std::vector<Received> OfKind(const std::vector<Received>& all, uint16_t kind)
    {
        std::vector<Received> out;
        for (const Received& r : all)
            if (r.data.size() >= 4 && Get16(r.data, 2) == kind)
                out.push_back(r);
        return out;
    }

    GAMESTEAM_CNetworkServer server;
    FakeControl control;
    FakeNetworker networker;
    FakeTexts texts;
    size_t serverUser = 0;
};

// The host side: the server hosts a room match as user 0, its lobby made.
class HostingServer : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        serverUser = 0;
        MakeHostedRoom(control.session, Id(0));

        GAME_NetLobbyInfo& info = server.HostInfo();
        info.onlineVersion = 1;
        info.requestFlags = 0x101; // a room match, open
        info.room.memberLimit = 4;
        info.room.privateSlots = 1;
        info.room.password = u"pw";
        zel::arithmetic::MakeFixedName(info.room.lobbyName, std::string_view("Room"));
        server.RequestCreate();
        int32_t r = kNetBusy;
        for (int i = 0; i < 5 && r == kNetBusy; ++i) {
            Frame();
            r = server.ForwardPollCreateLobby();
        }
        ASSERT_EQ(r, kNetDone);
        lobby = zel::application::Matchmaking::GetInstance().GetLobbySteamId();
        ASSERT_NE(lobby, 0u);
    }

    // The user enters the Steam lobby (as the game would before asking for a slot).
    void Enter(size_t user)
    {
        As(user, [&] {
            online::JoinLobby(lobby);
            online::RunCallbacks();
        });
    }

    zel::arithmetic::JoinProof Proof(size_t user, const std::u16string& password)
    {
        // The test back end seals no connections: the binding is all zero.
        return zel::arithmetic::MakeJoinProof(password, lobby, Id(user), zel::arithmetic::SessionBinding{});
    }

    // Sends the request twice (the second stands for the guest's resend) and answers what
    // came back to the requester.
    std::vector<Received> Request(size_t user, const std::vector<uint8_t>& request)
    {
        SendAs(user, 0, request);
        Frame();
        SendAs(user, 0, request);
        Frame();
        return OfKind(AsPeer(user), kMsgJoinReply);
    }

    uint64_t lobby = 0;
};

} // namespace server_test
