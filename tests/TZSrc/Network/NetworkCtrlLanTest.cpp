// Two game processes on this machine over the "lan" back end, each with its online battle
// controller, network server and message buffer, paced at 60 frames a second: one creates a
// room through the network server, the other finds it and joins; both member blocks come to
// hold the same members, each with the other's peer record. Then the guest goes: alive but
// silent, it is dropped after 601 silent frames; killed, its slot goes within as many.
// And a whole battle between the two: formed with two computer sides, decided, prepared,
// started, its keys exchanged over the loopback, ended; both peers play the same frames.
#include "QXLib/Online/NetworkServerTestSupport.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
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
        // The match's part of the frame runs between the controller's frame and the flush.
        if (match)
            match();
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
    std::function<void()> match;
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

// The host's start: its online stack, then the room it creates (0, or the number of the
// failed step).
int OpenRoom(Process& p, const lan_test::Deadline& deadline)
{
    if (!p.Start())
        return 1;
    RequestLanRoom(p.server);
    if (p.FrameUntilEvent(deadline, Ctrl::kEvCreated | Ctrl::kEvCreateFailed) != Ctrl::kEvCreated)
        return 2;
    return 0;
}

int Host(const lan_test::LanSettings& settings, const std::string& shared, HostSeen& seen)
{
    Process p(settings);
    lan_test::Deadline deadline(60s);
    if (const int failed = OpenRoom(p, deadline); failed != 0)
        return failed;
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

// The guest's start: its online stack, then it searches until the one room is listed and
// joins it (0, or the number of the failed step).
int FindAndJoin(Process& p, const lan_test::Deadline& deadline)
{
    if (!p.Start())
        return 21;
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
    return 0;
}

int Guest(const lan_test::LanSettings& settings, const std::string& shared, Going going)
{
    Process p(settings);
    lan_test::Deadline deadline(60s);
    if (const int failed = FindAndJoin(p, deadline); failed != 0)
        return failed;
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

// ---- A whole battle ---------------------------------------------------------------------------

// The key a person at side `side` presses for frame `frame` (the match's 14 bits).
uint16_t PressedKey(int32_t side, uint32_t frame) { return uint16_t((uint32_t(side) * 977u + frame * 31u + 5u) & 0x3FFFu); }

constexpr uint16_t kBattleFrames = 600;

// Runs frames until the condition holds, giving the decision in resend slot 9 its answer
// before the next one is stored (one decision travels at a time).
bool Decide(Process& p, const lan_test::Deadline& deadline, const std::function<void()>& send)
{
    send();
    return p.FrameUntil(deadline, [&] { return NetMessageBuffer::GetInstance().RepeatInterval(Ctrl::kDecisionSlot) == 0; });
}

// One peer's battle, host or guest, from the formed room to the room again. Its trace is what
// both peers must hold alike: the battle's serial and seeds, the sides' decisions as the
// match record holds them, and every played frame with the four sides' keys and the match's
// state folded from them and the battle's random stream. `own` gets what only this peer
// knows (its side and the sides' player numbers).
int PlayBattle(Process& p, const lan_test::Deadline& deadline, bool host, std::string& trace, std::string& own,
               const std::string& shared)
{
    const int fail = host ? 40 : 60;
    // Sides, then the ready marks; the session host forms the battle with its two computer
    // sides.
    if (!p.FrameUntil(deadline, [&] { return p.Block().PtrMyselfSlot()->host.Side() != 0; }))
        return fail + 1;
    int32_t wait = 0;
    if (!p.FrameUntil(deadline, [&] {
            if (wait++ % 30 == 0)
                p.ctrl.SendEntryRequest(1, 0, 0, 0, 0);
            return p.Block().PtrMyselfSlot()->IsBattleMember() &&
                   p.Block().PtrMyselfSlot()->pear.m_BattleStep == Ctrl::kStepEntry;
        }))
        return fail + 2;
    MemberSlot& me = *p.Block().PtrMyselfSlot();
    const int32_t side = me.host.Side() - 1;
    p.ctrl.PrepareBattle();
    // Decisions: the own side's player and team; the session host's also for the computer
    // sides.
    auto player = [&](int32_t s, bool computer) {
        int32_t decision[12] = {s, 10 + s, 20 + s, 30 + s};
        decision[7] = computer ? 1 : 0;
        p.ctrl.SendFixedPlayer(decision);
    };
    if (!Decide(p, deadline, [&] { player(side, false); }))
        return fail + 3;
    uint8_t members[5] = {uint8_t(side), 1, 2, 3, 4};
    uint8_t teamData[64];
    std::memset(teamData, 0x50 + side, sizeof teamData);
    if (!Decide(p, deadline, [&] { p.ctrl.Send_SelectedTeam(side, members, 1, teamData); }))
        return fail + 4;
    if (host) {
        for (int32_t s = 0; s < 4; ++s)
            if ((p.Block().slots[s].host.flags & kMemberComputer) != 0 && !Decide(p, deadline, [&] { player(s, true); }))
                return fail + 5;
        if (!Decide(p, deadline, [&] { p.ctrl.Send_CPUTeamMember(); }))
            return fail + 6;
    }
    const NetBattleRecord& record = p.session.battleRecord;
    auto decided = [&] {
        for (const NetBattleSide& s : record.sides)
            if (s.playerFixed == 0 || s.teamFixed == 0)
                return false;
        return true;
    };
    if (!p.FrameUntil(deadline, decided))
        return fail + 7;
    // Loading, then the battle host's start once everyone loaded.
    p.ctrl.SetBattleStep(Ctrl::kStepReadyToLoad);
    if (p.ctrl.EnterLoadStep() != 1)
        return fail + 8;
    if (host && !p.FrameUntil(deadline, [&] { return p.ctrl.IsAllBattlersLoaded(); }))
        return fail + 9;
    if (host && p.ctrl.SendBattleStart() != 1)
        return fail + 10;
    if (!p.FrameUntil(deadline, [&] { return me.pear.m_BattleStep == Ctrl::kStepPlaying; }))
        return fail + 11;
    // The record's settled: what the two peers must hold alike.
    std::ostringstream out;
    out << "serial " << p.ctrl.GetBattleSerial() << " seeds " << record.head.seeds[0] << ' ' << record.head.seeds[1];
    for (const NetBattleSide& s : record.sides) {
        out << " | " << int(s.choiceA) << ' ' << int(s.choiceB) << ' ' << int(s.choiceC) << ' ' << int(s.choiceD)
            << ' ' << int(s.teamOption) << ' ' << int(s.teamData[0]);
        for (uint8_t m : s.team)
            out << ' ' << int(m);
    }
    out << '\n';
    std::ostringstream mine;
    mine << "side " << side << " numbers";
    for (int32_t n : GetGameState()->sidePlayerNumbers)
        mine << ' ' << n;
    own = mine.str();

    // Play: the own side's keys go out, a frame is played once all four sides' keys are in.
    QX_CMersenneTwister stream;
    SeedRandom(&stream, p.session.GetRandomSeed());
    uint32_t state = 0;
    p.ctrl.InitKeyBuffers(0, 1);
    NetKeyBuffer& keys = p.session.battleRecord.keys;
    bool traced = false;
    p.match = [&] {
        p.ctrl.CheckKeyFrame(1);
        const bool stalled = p.ctrl.GetFrameStalled() != 0;
        p.ctrl.AddLocalKey(side, PressedKey(side, keys.m_RecvFrame[side]));
        if (!stalled && keys.m_PlayFrame < kBattleFrames) {
            out << keys.m_PlayFrame;
            for (int32_t s = 0; s < 4; ++s) {
                const uint16_t key = p.ctrl.GetKey(s);
                out << ' ' << key;
                state = state * 31u + key;
            }
            state ^= QX_CRandom::DrawRaw(stream);
            out << ' ' << state << '\n';
        }
        // As the match does: only a played frame moves on (a held one is played again).
        if (!stalled)
            p.ctrl.StepKeyFrame();
    };
    // Both peers play on until the other one has its trace too: its keys still need ours.
    const std::string mark = shared + (host ? "/host-played" : "/guest-played");
    const std::string other = shared + (host ? "/guest-played" : "/host-played");
    if (!p.FrameUntil(deadline, [&] {
            if (!traced && keys.m_PlayFrame >= kBattleFrames) {
                traced = true;
                WriteFile(mark, "");
            }
            return traced && std::filesystem::exists(other);
        }))
        return fail + 12;
    p.match = nullptr;
    trace = out.str();
    // The result, and back to the room: the battle's marks go once both left it.
    p.ctrl.SetBattleStep21();
    p.ctrl.EndBattle();
    if (!p.FrameUntil(deadline, [&] { return !me.IsBattleMember(); }))
        return fail + 13;
    return 0;
}

int BattleHost(const lan_test::LanSettings& settings, const std::string& shared)
{
    Process p(settings);
    lan_test::Deadline deadline(60s);
    if (const int failed = OpenRoom(p, deadline); failed != 0)
        return failed;
    if (!p.FrameUntil(deadline, [&] { return p.HoldsBoth(); }))
        return 3;
    for (const MemberSlot& s : p.Block().slots)
        if (!s.InUse() && p.ctrl.Send_SetCPU(s.index) != 1)
            return 4;
    std::string trace, own;
    if (const int failed = PlayBattle(p, deadline, true, trace, own, shared); failed != 0)
        return failed;
    WriteFile(shared + "/host-trace", trace);
    WriteFile(shared + "/host-own", own);
    if (!p.FrameUntil(deadline, [&] { return std::filesystem::exists(shared + "/guest-done"); }))
        return 5;
    return 0;
}

int BattleGuest(const lan_test::LanSettings& settings, const std::string& shared)
{
    Process p(settings);
    lan_test::Deadline deadline(60s);
    if (const int failed = FindAndJoin(p, deadline); failed != 0)
        return failed;
    std::string trace, own;
    if (const int failed = PlayBattle(p, deadline, false, trace, own, shared); failed != 0)
        return failed;
    WriteFile(shared + "/guest-trace", trace);
    WriteFile(shared + "/guest-own", own);
    WriteFile(shared + "/guest-done", "");
    return 0;
}

// One battle of a host and a guest process; both traces and what each peer holds alone.
struct BattleRun {
    lan_test::PairResult result;
    std::string hostTrace, guestTrace, hostOwn, guestOwn;
};

BattleRun RunBattle()
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    lan_test::TempDir shared;
    BattleRun run;
    run.result = lan_test::RunPair([&] { return BattleGuest(settings, shared.Str()); },
                                   [&] { return BattleHost(settings, shared.Str()); }, 90s);
    run.hostTrace = ReadFile(shared.Str() + "/host-trace");
    run.guestTrace = ReadFile(shared.Str() + "/guest-trace");
    run.hostOwn = ReadFile(shared.Str() + "/host-own");
    run.guestOwn = ReadFile(shared.Str() + "/guest-own");
    return run;
}

// The played frames of a trace (its lines after the record's), without the match's state,
// which the battle's seeds make differ from one battle to the next.
std::vector<std::string> PlayedKeys(const std::string& trace)
{
    std::vector<std::string> frames;
    std::istringstream in(trace);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
        frames.push_back(line.substr(0, line.rfind(' ')));
    return frames;
}

TEST(NetworkCtrlLan, TwoProcessesPlayAWholeBattleFromTheSameKeysAndSeeds)
{
    // The game's random streams, as its start-up makes them: the battle host draws the
    // seeds from stream 0.
    struct Streams {
        int32_t count = QX_CRandom::GetInstance()->GetStreamCount();
        Streams()
        {
            QX_CRandom::GetInstance()->Init(2);
            SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), uint32_t(::getpid()));
        }
        ~Streams() { QX_CRandom::GetInstance()->Init(count); }
    } streams;
    BattleRun runs[2];
    for (BattleRun& run : runs) {
        run = RunBattle();
        ASSERT_EQ(run.result.parent, 0) << "the host's failed step";
        ASSERT_EQ(run.result.child, 0) << "the guest's failed step";
        ASSERT_FALSE(run.hostTrace.empty());
        EXPECT_EQ(run.hostTrace, run.guestTrace) << "both peers play the same battle";
        // The host plays side 1, the guest side 2: each plays as the main player.
        EXPECT_EQ(run.hostOwn, "side 0 numbers 0 1 2 3");
        EXPECT_EQ(run.guestOwn, "side 1 numbers 1 0 2 3");
    }
    // Every frame: the persons' keys for it (none in the first, the input delay's), the
    // computer sides' zeros.
    const std::vector<std::string> frames = PlayedKeys(runs[0].hostTrace);
    ASSERT_EQ(frames.size(), size_t(kBattleFrames));
    for (uint32_t f = 0; f < kBattleFrames; ++f) {
        const uint32_t k0 = f == 0 ? 0 : PressedKey(0, f);
        const uint32_t k1 = f == 0 ? 0 : PressedKey(1, f);
        ASSERT_EQ(frames[f], std::to_string(f) + ' ' + std::to_string(k0) + ' ' + std::to_string(k1) + " 0 0")
            << "frame " << f;
    }
    EXPECT_EQ(PlayedKeys(runs[1].hostTrace), frames) << "a second battle plays the same keys";
    EXPECT_EQ(runs[0].hostTrace.substr(0, runs[0].hostTrace.find('\n')).find("seeds 0 0"), std::string::npos)
        << "the battle host drew the seeds";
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
