// Two game processes on this machine over the "lan" back end, each with its online battle
// controller, network server and message buffer, paced at 60 frames a second: one creates a
// room through the network server, the other finds it and joins; both member blocks come to
// hold the same members, each with the other's peer record. Then the guest goes: alive but
// silent, it is dropped after 601 silent frames; killed, its slot goes within as many.
#include "QXLib/Online/NetworkServerTestSupport.h"

#include <csignal>
#include <fstream>
#include <sstream>

#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/OnlineMatchControl.h"
#include "support/LanPair.h"

namespace {

using namespace server_test;
using namespace std::chrono_literals;
using Ctrl = GAME_CNetworkCtrl;

constexpr auto kFrame = std::chrono::microseconds(1000000 / 60);

// One process of the pair: the online stack with the real controller.
class Process {
public:
    explicit Process(const lan_test::LanSettings& settings) : settings_(settings) {}
    // However the side ends, nothing of it is left for the next test of this process.
    ~Process() { Stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Start()
    {
        started_ = true;
        zel::CreateServices();
        zel::CreateRepositories();
        if (!online::Start(lan_test::Options(settings_, save_.Str())))
            return false;
        NetMessageBuffer& buffer = NetMessageBuffer::GetInstance();
        buffer.Initialize(0x10000, 0x10000, 0);
        buffer.InitializeRepeats(10, 1024);
        session.receiveLog.CreateReceiveLog(64);
        session.ownId = QX_UserID::FromU64(online::GetUserId());
        ctrl.Bind(&session, &buffer, &server);
        SetNetworkControl(&control);
        SetNetworkCtrl(&ctrl);
        return true;
    }
    void Stop()
    {
        if (!started_)
            return;
        started_ = false;
        SetNetworkCtrl(nullptr);
        SetNetworkControl(nullptr);
        zel::GetServices().Clear();
        online::Shutdown();
    }

    // One paced frame: what arrived, the controller's frame (which runs the network server),
    // the repeats, the sends.
    void Frame()
    {
        const auto start = std::chrono::steady_clock::now();
        zel::GetServices().Platform()->Update();
        auto& facade = zel::application::Matchmaking::GetInstance();
        facade.ReceiveMessages();
        ctrl.Update();
        events |= ctrl.GetEventFlags();
        NetMessageBuffer& buffer = NetMessageBuffer::GetInstance();
        buffer.StepRepeats();
        facade.SendQueued();
        buffer.NextFrame();
        std::this_thread::sleep_until(start + kFrame);
    }
    bool FrameUntil(const lan_test::Deadline& deadline, const std::function<bool()>& condition)
    {
        return lan_test::FrameUntil(deadline, [this] { Frame(); }, condition);
    }
    // Runs frames until one of the events came (and forgets the events seen before).
    uint64_t FrameUntilEvent(const lan_test::Deadline& deadline, uint64_t wanted)
    {
        events = 0;
        FrameUntil(deadline, [&] { return (events & wanted) != 0; });
        return events & wanted;
    }

    NetMemberBlock& Block() { return session.memberBlock; }
    // The other member's slot: in use, not the myself slot; null for none.
    const MemberSlot* Other()
    {
        for (const MemberSlot& s : Block().slots)
            if (s.InUse() && s.index != Block().myself)
                return &s;
        return nullptr;
    }
    // Two members in use, and the other one's peer record has come.
    bool HoldsBoth()
    {
        const MemberSlot* other = Other();
        return Block().TotalMember == 2 && Block().PtrMyselfSlot() != nullptr && other != nullptr &&
               other->pear.pearCounter > 0;
    }
    // The member list as both ends must hold it: the room, the counts and, by user, each
    // member's own record and the session host's record of it, and which one is the host.
    std::string MemberList()
    {
        std::ostringstream out;
        const NetMemberBlock& b = Block();
        out << int(b.TotalMember) << ' ' << int(b.privateCount) << ' ' << int(b.header.MemberLimit());
        for (const MemberSlot& s : b.slots) {
            if (!s.InUse())
                continue;
            uint8_t param[MemberParam::kSize];
            uint8_t host[MemberParamHost::kSize];
            s.param.Write(param);
            s.host.Write(host);
            out << " | " << s.param.userId << (s.index == b.leader ? " leader" : "");
            for (uint8_t v : param)
                out << ' ' << int(v);
            for (uint8_t v : host)
                out << ' ' << int(v);
        }
        return out.str();
    }

    lan_test::LanSettings settings_;
    lan_test::TempDir save_;
    NetSession session;
    GAMESTEAM_CNetworkServer server;
    Ctrl ctrl;
    OnlineMatchControl control{ctrl};
    uint64_t events = 0;
    bool started_ = false;
};

void WriteFile(const std::string& path, const std::string& text)
{
    const std::string part = path + ".part";
    std::ofstream(part) << text;
    std::filesystem::rename(part, path);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// How the guest goes once both ends hold the same members: killed, or alive and pumping
// its platform but with its controller silent.
enum class Going { kKilled, kSilent };

// The host: creates the room and takes the guest in; once both ends hold the same members,
// it counts the frames until the guest's slot is dropped and notes the guest's silence
// then and whether the liveness rule dropped it.
struct HostSeen {
    int32_t framesToDrop = -1;
    int32_t silence = -1;
    bool droppedBySilence = false;
};

int Host(const lan_test::LanSettings& settings, const std::string& shared, HostSeen& seen)
{
    Process p(settings);
    if (!p.Start())
        return 1;
    RequestLanRoom(p.server);
    lan_test::Deadline deadline(60s);
    if (p.FrameUntilEvent(deadline, Ctrl::kEvCreated | Ctrl::kEvCreateFailed) != Ctrl::kEvCreated)
        return 2;
    if (!p.ctrl.IsHost() || p.Block().TotalMember != 1)
        return 3;
    if (!p.FrameUntil(deadline, [&] { return p.HoldsBoth(); }))
        return 4;
    // The guest's view arrives as a file once it holds both members too.
    const std::string guestList = shared + "/guest-list";
    if (!p.FrameUntil(deadline, [&] { return std::filesystem::exists(guestList); }))
        return 5;
    if (p.MemberList() != ReadFile(guestList))
        return 6;
    const int32_t guestSlot = p.Other()->index;
    p.events = 0;
    int32_t frames = 0;
    if (!p.FrameUntil(deadline, [&] {
            ++frames;
            const MemberSlot& s = p.Block().slots[guestSlot];
            if (s.InUse())
                seen.silence = s.link.silence;
            return !s.InUse();
        }))
        return 7;
    seen.framesToDrop = frames;
    seen.droppedBySilence = (p.events & Ctrl::kEvMemberDropped) != 0;
    if (p.Block().TotalMember != 1 || p.Block().PtrMyselfSlot() == nullptr)
        return 8;
    WriteFile(shared + "/host-done", "");
    return 0;
}

int Guest(const lan_test::LanSettings& settings, const std::string& shared, Going going)
{
    Process p(settings);
    if (!p.Start())
        return 21;
    lan_test::Deadline deadline(60s);
    int32_t found = 0;
    while (found == 0 && !deadline.Passed()) {
        p.server.SearchInfo().kind = 1;
        p.server.SearchInfo().search.password = u"secret";
        p.server.RequestSearch();
        if (p.FrameUntilEvent(deadline, Ctrl::kEvSearchDone | Ctrl::kEvSearchFailed) == Ctrl::kEvSearchDone)
            found = p.server.GetSearchResultCount();
    }
    if (found != 1)
        return 22;
    p.server.JoinInfo().resultIndex = 0;
    p.server.RequestJoin();
    if (p.FrameUntilEvent(deadline, Ctrl::kEvJoined | Ctrl::kEvJoinFailed) != Ctrl::kEvJoined)
        return 23;
    if (p.ctrl.IsHost())
        return 24;
    if (!p.FrameUntil(deadline, [&] { return p.HoldsBoth(); }))
        return 25;
    // Past the host's next member list, so the list written is the settled one.
    for (uint32_t i = 0; i <= Ctrl::kSignalFrames + 4; ++i)
        p.Frame();
    WriteFile(shared + "/guest-list", p.MemberList());
    if (going == Going::kKilled)
        ::raise(SIGKILL); // gone without a word: no leave, no last message
    // Alive, its connection kept up, but its controller says nothing more.
    while (!deadline.Passed() && !std::filesystem::exists(shared + "/host-done")) {
        zel::GetServices().Platform()->Update();
        std::this_thread::sleep_for(kFrame);
    }
    return deadline.Passed() ? 26 : 0;
}

HostSeen RunRoom(Going going, lan_test::PairResult& result)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    lan_test::TempDir shared;
    HostSeen seen;
    result = lan_test::RunPair([&] { return Guest(settings, shared.Str(), going); },
                               [&] { return Host(settings, shared.Str(), seen); }, 90s);
    return seen;
}

TEST(NetworkCtrlLan, TwoProcessesHoldTheSameMembersAndASilentGuestIsDroppedAfter601Frames)
{
    lan_test::PairResult result;
    const HostSeen seen = RunRoom(Going::kSilent, result);
    EXPECT_EQ(result.parent, 0) << "the host's failed step";
    EXPECT_EQ(result.child, 0) << "the guest's failed step";
    EXPECT_TRUE(seen.droppedBySilence);
    EXPECT_EQ(seen.silence, int32_t(Ctrl::kSilenceFrames)) << "kept through 600 silent frames, dropped at the 601st";
}

TEST(NetworkCtrlLan, AKilledGuestsSlotIsDroppedWithin601Frames)
{
    // The transport may notice the lost connection before the guest's silence does: the
    // slot goes by whichever comes first.
    lan_test::PairResult result;
    const HostSeen seen = RunRoom(Going::kKilled, result);
    EXPECT_EQ(result.parent, 0) << "the host's failed step";
    EXPECT_EQ(result.child, -1) << "the guest ends only by its kill (a number is its failed step)";
    EXPECT_GT(seen.framesToDrop, 0);
    EXPECT_LE(seen.framesToDrop, int32_t(Ctrl::kSilenceFrames) + 1);
    if (seen.droppedBySilence) {
        EXPECT_EQ(seen.silence, int32_t(Ctrl::kSilenceFrames));
    }
}

} // namespace
