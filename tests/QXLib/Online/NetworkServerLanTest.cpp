// Two game processes on this machine over the "lan" back end, with the whole online stack:
// one hosts a room with a password, the other finds it, is refused with a wrong password,
// joins with the right one through the network server's handshake (its proof bound to the
// sealed connection), and both exchange a message on each of the three channels.
#include "NetworkServerTestSupport.h"

#include "support/LanPair.h"
#include "zel/domain/service/P2P.h"

#include <map>

namespace {

using namespace server_test;
using namespace std::chrono_literals;

constexpr uint16_t kTestKind = 0x7E;

std::vector<uint8_t> TestMessage(uint8_t tag, uint16_t size)
{
    std::vector<uint8_t> m(size, tag);
    Put16(m, 0, size);
    Put16(m, 2, kTestKind);
    return m;
}

// One process of the pair: the online stack over the "lan" back end.
class Process {
public:
    explicit Process(const lan_test::LanSettings& settings) : settings_(settings) {}

    bool Start()
    {
        zel::CreateServices();
        zel::CreateRepositories();
        if (!online::Start(lan_test::Options(settings_, save_.Str())))
            return false;
        NetMessageBuffer::GetInstance().Initialize(0x10000, 0x10000, 0);
        NetMessageBuffer::GetInstance().InitializeRepeats(10, 1024);
        SetNetworkControl(&control);
        return true;
    }
    void Stop()
    {
        SetNetworkControl(nullptr);
        zel::GetServices().Clear();
        online::Shutdown();
    }

    // One frame: test messages are kept aside, everything else goes to the server.
    void Frame()
    {
        zel::GetServices().Platform()->Update();
        auto& facade = zel::application::Matchmaking::GetInstance();
        facade.ReceiveMessages();
        NetMessageBuffer& b = NetMessageBuffer::GetInstance();
        std::vector<uint8_t> data(65536);
        NetMessageHeader h;
        for (uint32_t n; (n = b.PopReceive(data.data(), uint32_t(data.size()), h)) != 0;) {
            std::vector<uint8_t> m(data.begin(), data.begin() + (n - 16));
            if (Get16(m, 2) == kTestKind)
                tests.emplace_back(h.UserId(), std::move(m));
            else
                server.OnMessage(m.data(), uint32_t(m.size()), h);
        }
        b.ClearReceive();
        server.Update();
        b.StepRepeats();
        facade.SendQueued();
        b.NextFrame();
        std::this_thread::sleep_for(pause);
    }

    bool FrameUntil(const lan_test::Deadline& deadline, const std::function<bool()>& condition)
    {
        return lan_test::FrameUntil(deadline, [this] { Frame(); }, condition);
    }

    // Sends on the channel the peer-to-peer service picks for the operation and size.
    void SendTest(uint64_t to, const std::vector<uint8_t>& m, bool channel2)
    {
        auto* p2p = zel::GetServices().P2P();
        if (channel2)
            p2p->SendMessageChannel2(to, m.data(), uint32_t(m.size()));
        else
            p2p->SendMessage(to, m.data(), uint32_t(m.size()));
    }

    std::chrono::milliseconds pause{5}; // between frames
    lan_test::LanSettings settings_;
    lan_test::TempDir save_;
    FakeControl control;
    GAMESTEAM_CNetworkServer server;
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> tests;
};

// Messages of the exchange: a small one (channel 0), one above 1200 bytes (channel 1, reliable)
// and one through the channel-2 operation.
struct Exchange {
    uint8_t tag;
    uint16_t size;
    bool channel2;
};
constexpr Exchange kExchange[3] = {{1, 40, false}, {2, 3000, false}, {3, 60, true}};

int Host(const lan_test::LanSettings& settings)
{
    Process p(settings);
    if (!p.Start())
        return 1;
    MakeHostedRoom(p.control.session, online::GetUserId());
    RequestLanRoom(p.server);
    lan_test::Deadline deadline(60s);
    if (!p.FrameUntil(deadline, [&] { return p.server.ForwardPollCreateLobby() == kNetDone; }))
        return 2;
    if (!p.FrameUntil(deadline, [&] { return !p.control.joins.empty(); }))
        return 3;
    const uint64_t guest = p.control.joins[0].user;
    // Every test message is echoed through the same operation, each time it comes: the small
    // one goes unreliably, so the guest sends again what has not come back.
    std::map<uint8_t, bool> echoed;
    const auto echo = [&] {
        for (auto& [from, m] : p.tests) {
            const uint8_t tag = m[4];
            for (const Exchange& e : kExchange)
                if (from == guest && e.tag == tag && m == TestMessage(e.tag, e.size)) {
                    p.SendTest(guest, m, e.channel2);
                    echoed[tag] = true;
                }
        }
        p.tests.clear();
    };
    if (!p.FrameUntil(deadline, [&] {
            echo();
            return echoed.size() == 3;
        }))
        return 4;
    // The guest stays until it has the echoes, then leaves: its slot is freed.
    if (!p.FrameUntil(deadline, [&] {
            echo();
            return !p.control.leaves.empty();
        }))
        return 5;
    if (p.control.joins.size() != 1 || p.control.joins[0].privateMember)
        return 7; // only the right password got a slot, and not a private one
    p.Stop();
    return 0;
}

int Guest(const lan_test::LanSettings& settings)
{
    Process p(settings);
    if (!p.Start())
        return 21;
    // The wrong password's attempt ends by the server's join time-out, which counts frames: those
    // frames are shorter (still long enough for the host to see the request), and on a loaded
    // machine frames grow long, so the deadline is generous.
    lan_test::Deadline deadline(60s);
    // Lobby data tell only that the room has a password: a wrong one finds it, and the host
    // never answers its join request; the right one then gets the slot.
    for (const char16_t* password : {u"wrong", u"secret"}) {
        int32_t found = 0;
        while (found == 0 && !deadline.Passed()) {
            p.server.SearchInfo().kind = 1;
            p.server.SearchInfo().search.password = password;
            p.server.RequestSearch();
            int32_t r = kNetBusy;
            p.FrameUntil(deadline, [&] { return (r = p.server.ForwardPollSearch()) != kNetBusy; });
            if (r == kNetDone)
                found = p.server.GetSearchResultCount();
        }
        if (found != 1)
            return 22;
        if (std::u16string(p.server.GetSearchResult(0)->GetLobbyName()) != u"LAN room")
            return 23;
        const bool right = std::u16string_view(password) == u"secret";
        p.server.JoinInfo().resultIndex = 0;
        p.server.RequestJoin();
        p.pause = right ? 5ms : 2ms;
        int32_t r = kNetBusy;
        if (!p.FrameUntil(deadline, [&] { return (r = p.server.ForwardPollJoin()) != kNetBusy; }))
            return 24;
        p.pause = 5ms;
        if (r != (right ? kNetDone : kNetFailed))
            return right ? 26 : 27;
    }
    const uint64_t host = zel::application::Matchmaking::GetInstance().GetOwnerId();
    // The small message goes unreliably (as an echo of it does): what has not come back is
    // sent again every 100 frames.
    std::map<uint8_t, bool> back;
    int32_t frames = 0;
    if (!p.FrameUntil(deadline, [&] {
            if (frames++ % 100 == 0)
                for (const Exchange& e : kExchange)
                    if (!back[e.tag])
                        p.SendTest(host, TestMessage(e.tag, e.size), e.channel2);
            for (auto& [from, m] : p.tests)
                for (const Exchange& e : kExchange)
                    if (from == host && m == TestMessage(e.tag, e.size))
                        back[e.tag] = true;
            p.tests.clear();
            return back[1] && back[2] && back[3];
        }))
        return 25;
    p.server.LeaveJoinedLobby(nullptr);
    for (int i = 0; i < 10; ++i)
        p.Frame();
    p.Stop();
    return 0;
}

TEST(NetworkServerLan, TwoProcessesRefuseAWrongPasswordJoinWithTheRightOneAndTalk)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    lan_test::ExpectBothPass({"guest", [&] { return Guest(settings); }}, {"host", [&] { return Host(settings); }}, 70s);
}

} // namespace
