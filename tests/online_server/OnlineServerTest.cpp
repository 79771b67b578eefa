// The "server" back end against the real service: a private Redis and two server processes
// on 127.0.0.1 (server/tools/stack.js), two game clients in two processes with their own
// save folders and keys, on different server processes.
#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineStats.h"
#include "platform/online/OnlineServer.h"
#include "platform/online/OnlineServerLink.h"
#include "support/LanPair.h"
#include "support/ServiceStack.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace online = plat::online;
using namespace std::chrono_literals;
using lan_test::Deadline;
using lan_test::PumpUntil;
using service_test::ServiceStack;
using test_support::TempDir;

// The url goes in as given, and the LAN test passes an empty one and then overwrites `backend`, so
// the persona and language stay the same for both back ends. The save folder decides the user: two
// starts with the same folder prove the same id.
online::StartOptions Options(const std::string& url, const std::string& saveFolder)
{
    online::StartOptions options;
    options.backend = "server";
    options.saveFolder = saveFolder;
    options.personaName = "Player";
    options.language = "english";
    options.serverUrl = url;
    return options;
}

// One side's client with a save folder (and so a key) of its own; shut down with the scope.
class Client {
public:
    // Members are built in declaration order, so `save_` must stay declared above `started_`: this
    // initializer already reads the folder's path. A failed start does not throw; it leaves
    // `started_` false for the caller to check through Started().
    explicit Client(const std::string& url) : started_(online::Start(Options(url, save_.Str()))) {}
    // The body runs before the members are destroyed, so the client shuts down while its save
    // folder still exists. The IsStarted() check lets a test shut the client down earlier by hand.
    ~Client()
    {
        if (started_ && online::IsStarted())
            online::Shutdown();
    }
    bool Started() const { return started_; }

private:
    TempDir save_;
    bool started_ = false;
};

// Pumps until the join is answered or the caller's deadline passes. Nullopt means no answer came;
// a refused join still returns a value, so callers also compare `response` with kEnterSuccess.
std::optional<online::LobbyEnter> Join(const Deadline& deadline, online::LobbyId lobby)
{
    struct Answer {
        std::optional<online::LobbyEnter> enter;
        // The bool is ignored, so a value here means that the callback ran, not that the join
        // succeeded.
        void On(const online::LobbyEnter& r, bool) { enter = r; }
    } answer;
    // Declared after `answer`, so it is destroyed first and does not outlive the object it points
    // to.
    online::CallResult<Answer, online::LobbyEnter> call;
    call.Set(online::JoinLobby(lobby), &answer, &Answer::On);
    PumpUntil(deadline, [&] { return answer.enter.has_value(); });
    return answer.enter;
}

// Lobby membership changes as they arrive.
struct ChatLog {
    // Kept in order of arrival and never cleared, so Has() also finds a change that came before
    // the caller began to wait for it.
    std::vector<online::LobbyChatUpdate> updates;
    void On(const online::LobbyChatUpdate& u) { updates.push_back(u); }
    bool Has(online::UserId who, uint32_t how) const
    {
        // `how` is a mask and one shared bit is enough: passing kMemberDisconnected | kMemberLeft
        // accepts either way of going, while passing one flag insists on that one.
        return std::any_of(updates.begin(), updates.end(),
                           [&](const online::LobbyChatUpdate& u) { return u.changed == who && (u.stateChange & how); });
    }
};

// The payload every side sends on (channel, reliable): which channel and whether reliable.
std::vector<uint8_t> Payload(online::UserId from, int channel, bool reliable)
{
    // The fill byte differs for each pair of channel and reliability: channel 0 gives 0 unreliable
    // and 1 reliable, channel 2 gives 4 and 5. A message delivered on the wrong channel, or in
    // place of its partner, therefore fails the comparison.
    std::vector<uint8_t> p(1200, uint8_t(channel * 2 + reliable));
    // The sender's id takes the first eight bytes, lowest byte first, so two users' payloads
    // differ even on the same channel.
    for (int i = 0; i < 8; ++i)
        p[size_t(i)] = uint8_t(from >> (8 * i));
    return p;
}

// Sends one message on each channel, reliable and not, and receives the peer's six, each
// attributed to the peer; 0 when all arrived as sent.
int Exchange(online::UserId self, online::UserId peer, const Deadline& deadline)
{
    // Everything is sent before anything is awaited, so two sides running this at the same time do
    // not wait for each other. The return value names the step that failed: 1 sending, 2 nothing
    // arrived in time, 3 wrong sender or content. Callers add 10 to keep these apart from their
    // own step numbers.
    for (int channel = 0; channel < online::kMessageChannels; ++channel)
        for (bool reliable : {true, false}) {
            const std::vector<uint8_t> p = Payload(self, channel, reliable);
            if (online::SendMessageToUser(peer, p.data(), uint32_t(p.size()),
                                          reliable ? online::kSendReliable : online::kSendUnreliable,
                                          channel) != online::kResultOk)
                return 1;
        }
    // Receives in the order the peer sent: on each channel the reliable message first, then the
    // unreliable one. A lost unreliable message ends as 2 and a swapped pair as 3, so the check
    // relies on the local link neither dropping nor reordering them.
    for (int channel = 0; channel < online::kMessageChannels; ++channel)
        for (bool reliable : {true, false}) {
            std::optional<std::pair<online::UserId, std::vector<uint8_t>>> got;
            // The predicate stores what it takes in `got`, since taking a message removes it from
            // the queue; testing first and taking again afterwards would lose it.
            if (!PumpUntil(deadline, [&] { return (got = lan_test::TakeOne(channel)).has_value(); }))
                return 2;
            if (got->first != peer || got->second != Payload(peer, channel, reliable))
                return 3;
        }
    return 0;
}

// A suite with a stack of two server processes of its own, started once for the suite.
template <int kSuite, bool kStorage = false, bool kTls = false>
class StackSuite : public ::testing::Test {
protected:
    // A failure here is kept as text instead of being asserted, and SetUp() then fails each test
    // of the suite with that reason. `kSuite` makes each instantiation a type of its own: suites 0
    // and 1 have equal flags, yet each gets its own stack.
    static void SetUpTestSuite()
    {
        stack_ = new ServiceStack;
        std::string why;
        if (!stack_->Start(2, why, {.storage = kStorage, .tls = kTls}))
            startFailure_ = why;
    }
    static void TearDownTestSuite()
    {
        // Runs after the suite's last test, so tests of one suite share the stack and whatever
        // earlier ones left on it. That is why lobbies are searched for by a mark.
        delete stack_;
        stack_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(startFailure_.empty()) << startFailure_; }

    // There is one pair of these statics per instantiation, so killing a process in one suite
    // leaves the stacks of the others running.
    static inline ServiceStack* stack_ = nullptr;
    static inline std::string startFailure_;
};

using OnlineServerStack = StackSuite<0>;
// A suite of its own: it kills one of its stack's processes.
using OnlineServerLostProcess = StackSuite<1>;
// With the service's storage in a private PostgreSQL.
using OnlineServerStorage = StackSuite<2, true>;
// Served over wss://, with a certificate of its own.
using OnlineServerTls = StackSuite<3, false, true>;

// The sides move in lockstep: the guest joins and sets "ready", the owner replies with "host",
// both exchange messages, the guest sends its session binding, and the owner compares it and
// leaves. Each lambda returns 0 or the number of the step that failed, so the numbers within a
// lambda must stay distinct.
TEST_F(OnlineServerStack, TwoClientsOnTwoProcessesMeetInALobbyFoundByAFilterAndExchangeMessages)
{
    // Worked out once before the sides start, so both use the same value. It lies between 100000
    // and 899999: process id 812345 gives 100000 + 12345 = 112345. It has to be a plain number
    // because the search compares it numerically.
    const std::string mark = std::to_string(100000 + ::getpid() % 800000);
    // The owner and the guest use different server processes, so finding the lobby, its data and
    // the messages all have to cross from one process to the other.
    const std::string ownerUrl = stack_->Url(1), guestUrl = stack_->Url(0);
    auto guest = [&]() -> int {
        Client client(guestUrl);
        if (!client.Started() || !online::IsLoggedOn())
            return 1;
        Deadline deadline(20s);
        // Both filters must match. Lobby data is set as text, "7" for example, and compared here
        // as a number, so this also covers the service's numeric reading of it.
        const online::LobbyId lobby = lan_test::FindLobby(deadline, "mark", mark, [&] {
            online::AddRequestLobbyListNumericalFilter("level", 7, online::kCompareEqual);
            online::AddRequestLobbyListNumericalFilter("mark", std::atoi(mark.c_str()), online::kCompareEqual);
        });
        if (lobby == 0)
            return 2;
        const std::optional<online::LobbyEnter> enter = Join(deadline, lobby);
        if (!enter || enter->response != online::kEnterSuccess)
            return 3;
        const online::UserId self = online::GetUserId();
        const online::UserId owner = online::GetLobbyOwner(lobby);
        // The guest joined second, so it must sit at index 1 with the owner as someone else; the
        // owner's side relies on the same order to learn the guest's id.
        if (online::GetLobbyData(lobby, "level") != "7" || owner == self || owner == 0 ||
            online::GetNumLobbyMembers(lobby) != 2 || online::GetLobbyMemberByIndex(lobby, 1) != self)
            return 4;
        // Registered before "ready" is set. The owner leaves only after later steps that wait on
        // this side, so its leaving cannot come before the log is listening.
        ChatLog chat;
        online::Callback<ChatLog, online::LobbyChatUpdate> onChat;
        onChat.Register(&chat, &ChatLog::On);
        online::SetLobbyMemberData(lobby, "ready", "1");
        if (!PumpUntil(deadline, [&] { return online::GetLobbyMemberData(lobby, owner, "host") == "yes"; }))
            return 5;
        if (online::SetLobbyData(lobby, "level", "1"))
            return 6; // only the owner sets lobby data
        if (const int step = Exchange(self, owner, deadline))
            return 10 + step;
        // The binding may not be there yet when the messages are through, so it is polled for
        // instead of being read once.
        std::array<uint8_t, 32> mine{};
        if (!PumpUntil(deadline, [&] { return online::GetSessionBinding(owner, mine); }))
            return 7;
        const std::vector<uint8_t> binding(mine.begin(), mine.end());
        // Goes on channel 0 after Exchange() has taken both of that channel's test messages on
        // each side, so it is the next message the owner finds there.
        if (online::SendMessageToUser(owner, binding.data(), 32, online::kSendReliable, 0) != online::kResultOk)
            return 8;
        // Only kMemberLeft counts here: the owner leaves properly, and a report of a lost
        // connection would not pass.
        if (!PumpUntil(deadline, [&] { return chat.Has(owner, online::kMemberLeft); }))
            return 9;
        return 0;
    };
    auto owner = [&]() -> int {
        Client client(ownerUrl);
        if (!client.Started() || !online::IsLoggedOn())
            return 1;
        Deadline deadline(20s);
        const online::LobbyId lobby = lan_test::CreateLobby(deadline, online::kLobbyPublic, 4);
        if (lobby == 0 || online::GetLobbyOwner(lobby) != online::GetUserId())
            return 2;
        if (!online::SetLobbyData(lobby, "level", "7") || !online::SetLobbyData(lobby, "mark", mark))
            return 3;
        if (!PumpUntil(deadline, [&] { return online::GetNumLobbyMembers(lobby) == 2; }))
            return 4;
        const online::UserId guestId = online::GetLobbyMemberByIndex(lobby, 1);
        // The session is accepted before the owner answers "host", and the guest sends its first
        // message only after seeing that answer, so no message arrives ahead of the acceptance.
        online::AcceptSessionWithUser(guestId);
        if (!PumpUntil(deadline, [&] { return online::GetLobbyMemberData(lobby, guestId, "ready") == "1"; }))
            return 5;
        online::SetLobbyMemberData(lobby, "host", "yes");
        if (const int step = Exchange(online::GetUserId(), guestId, deadline))
            return 10 + step;
        // The guest sends the binding it got; both users of the pair get the same one.
        std::optional<std::pair<online::UserId, std::vector<uint8_t>>> got;
        if (!PumpUntil(deadline, [&] { return (got = lan_test::TakeOne(0)).has_value(); }))
            return 6;
        // Compared as a full 32-byte vector, so a shorter or longer message fails as well as a
        // different one.
        std::array<uint8_t, 32> mine{};
        if (!PumpUntil(deadline, [&] { return online::GetSessionBinding(guestId, mine); }) ||
            got->second != std::vector<uint8_t>(mine.begin(), mine.end()))
            return 7;
        online::LeaveLobby(lobby);
        // Runs 20 more frames before the client shuts down, because the guest is still waiting to
        // be told of a proper leave.
        for (int i = 0; i < 20; ++i)
            lan_test::Frame();
        return 0;
    };
    // The 40 s here are twice the 20 s deadline each side sets itself, so a side that gets stuck
    // has time to return its own step number.
    lan_test::ExpectBothPass({"guest", guest}, {"owner", owner}, 40s);
}

TEST_F(OnlineServerStack, TheUserIdIsTheOneTheLanKeyFileProves)
{
    // Both starts share this folder: the key that the LAN start leaves in it is the one the server
    // start has to prove.
    TempDir save;
    online::StartOptions lan = Options("", save.Str());
    lan.backend = "lan";
    lan.lanInterface = "127.0.0.1";
    lan.lanBind = "127.0.0.1";
    lan.lanTtl = 0;
    ASSERT_TRUE(online::Start(lan));
    const online::UserId lanId = online::GetUserId();
    // The back end is chosen when the client starts, so the first client has to end before the
    // other one can start.
    online::Shutdown();
    ASSERT_TRUE(online::Start(Options(stack_->Url(0), save.Str())));
    EXPECT_TRUE(online::IsLoggedOn());
    EXPECT_EQ(online::GetUserId(), lanId);
    EXPECT_STREQ(online::BackendName(), "server");
    // The service's clock.
    EXPECT_LT(std::abs(int64_t(online::GetServerRealTime()) - int64_t(std::time(nullptr))), 5);
    online::Shutdown();
}

namespace server = online::detail::server;

server::Url UrlOf(const std::string& address)
{
    // The parse result is dropped, so this is for addresses known to parse, such as a stack's own
    // Url().
    server::Url url;
    std::string why;
    server::ParseUrl(address, url, why);
    return url;
}

// A bare connection to a user room through the back end's own transport, for proofs the
// back end would never send.
class RawUser {
public:
    explicit RawUser(const std::string& address) : link_(UrlOf(address)) {}

    // Connects; false unless the room's challenge arrives within 10 s.
    bool Open()
    {
        std::string why;
        if (!link_.Start(why))
            return false;
        // Asks for a user room with empty options. The connection has proved nothing at this
        // point; the room speaks first, with the challenge.
        link_.Open(server::kUserRoomId, "create", "user", "{}");
        Deadline deadline(10s);
        while (!deadline.Passed()) {
            link_.Wait(std::chrono::milliseconds(50));
            // Other events are passed over until a challenge decodes into `name` and `challenge`.
            // Returning from here drops the rest of the batch that was taken, which is fine as
            // long as the room sends nothing of interest before it gets a proof.
            for (server::Link::Event& e : link_.Take())
                if (server::DecodeChallengeFrame(e.bytes, name, challenge))
                    return true;
        }
        return false;
    }

    void Send(std::vector<uint8_t> frame) { link_.Send(server::kUserRoomId, std::move(frame)); }

    // The room's answer to a proof: the user id it welcomes, or 0 with the close code when it
    // closes the connection (-1 when neither happens within 10 s).
    online::UserId Answer(int& closeCode)
    {
        // Reset on each call, so a code left over from an earlier refusal cannot pass for a new
        // one. A welcome leaves it at -1, and so does a timeout; the returned id tells those two
        // apart.
        closeCode = -1;
        Deadline deadline(10s);
        while (!deadline.Passed()) {
            link_.Wait(std::chrono::milliseconds(50));
            for (server::Link::Event& e : link_.Take()) {
                online::UserId user = 0;
                int64_t time = 0;
                // Looked at before decoding, since a closing event carries its meaning in `code`
                // and not in a frame.
                if (e.what == server::Link::What::kClosed) {
                    closeCode = e.code;
                    return 0;
                }
                if (server::DecodeWelcomeFrame(e.bytes, user, time))
                    return user;
            }
        }
        return 0;
    }

    // Filled by Open() and public because the tests build proofs from them: a signature covers
    // this name and challenge together with the public key.
    std::string name;
    std::vector<uint8_t> challenge;

private:
    server::Link link_;
};

// A proof names the key that signed it, and a challenge answers one proof: a signature over
// another key's claim, a proof replayed on another connection (to another process) and a
// second proof on a proven connection are each refused, closing that connection.
TEST_F(OnlineServerStack, ForgedAndReplayedProofsAreRefused)
{
    // The close code expected from each of the three refusals. Answer() gives -1 when nothing
    // happens, so a room that merely stays silent does not count as refusing.
    constexpr int kRefused = 4002;
    online::detail::Identity victim, forger;
    ASSERT_TRUE(victim.Generate() && forger.Generate());
    int code = 0;

    RawUser forged(stack_->Url(0));
    ASSERT_TRUE(forged.Open());
    // The transcript names the victim's key but the forger signs it, and the frame then presents
    // the victim's key. Everything matches except the signer, so the signature check is what has
    // to fail.
    const std::vector<uint8_t> claim = server::ProofTranscript(forged.name, forged.challenge, victim.Public());
    const online::detail::Signature signature = forger.Sign(claim.data(), claim.size());
    forged.Send(server::EncodeFrame("prove", {server::Field::Data("key", {victim.Public().begin(), victim.Public().end()}),
                                             server::Field::Data("signature", {signature.begin(), signature.end()})}));
    EXPECT_EQ(forged.Answer(code), 0u);
    EXPECT_EQ(code, kRefused);

    RawUser honest(stack_->Url(0));
    ASSERT_TRUE(honest.Open());
    // Kept so that the very same bytes can be sent three times: here, where they are valid, then
    // on another connection, then again on this one.
    const std::vector<uint8_t> proof = server::ProveFrame(victim, honest.name, honest.challenge);
    honest.Send(proof);
    EXPECT_EQ(honest.Answer(code), victim.User());

    // This connection has a challenge of its own from process 1, and the proof was signed over the
    // other one. Nothing on process 0 is needed to refuse it.
    RawUser replayed(stack_->Url(1));
    ASSERT_TRUE(replayed.Open());
    replayed.Send(proof);
    EXPECT_EQ(replayed.Answer(code), 0u);
    EXPECT_EQ(code, kRefused);

    // The connection is already proven and the bytes are the ones it accepted before, so this
    // shows that a challenge is used up by its first proof.
    honest.Send(proof);
    EXPECT_EQ(honest.Answer(code), 0u);
    EXPECT_EQ(code, kRefused);
}

// wss:// checks the service's certificate against the system's CA store: a certificate no
// authority there vouches for is refused; the same service is reached once its certificate
// is the one trusted.
TEST_F(OnlineServerTls, TheServiceCertificateIsChecked)
{
    TempDir save;
    // Without a certificate file the second half would have nothing to trust, and its failure
    // would look like a connection problem.
    ASSERT_FALSE(stack_->CertificateFile().empty());
    {
        // Lives in a block of its own so that it is undone before the same variable is set again
        // below.
        test_support::ScopedEnv systemStore("SSL_CERT_FILE", nullptr);
        EXPECT_FALSE(online::Start(Options(stack_->Url(0), save.Str())));
        EXPECT_FALSE(online::IsStarted());
    }
    test_support::ScopedEnv trusted("SSL_CERT_FILE", stack_->CertificateFile().c_str());
    ASSERT_TRUE(online::Start(Options(stack_->Url(1), save.Str())));
    EXPECT_TRUE(online::IsLoggedOn());
    online::Shutdown();
}

TEST(OnlineServerStart, AnUnusableAddressDoesNotStart)
{
    TempDir save;
    // Most entries fail on their form: a scheme other than ws or wss, plain ws to another machine,
    // a missing host, a port outside 1 to 65535, a path, or a user name. The last one is well
    // formed, as the parser test below shows for such addresses, and has to fail on connecting
    // instead.
    for (const char* url : {"", "http://127.0.0.1:1", "ws://example.com:80", "ws://10.0.0.1", "wss://", "wss://host:0",
                            "wss://host:70000", "wss://host/path", "ws://user@127.0.0.1", "ws://127.0.0.1:1"}) {
        // Overrides the variable that can also name a server, so a value in the environment of
        // whoever runs the tests does not change the outcome.
        test_support::ScopedEnv env("FERROLUNE_SERVER", nullptr);
        EXPECT_FALSE(online::Start(Options(url, save.Str()))) << url;
        EXPECT_FALSE(online::IsStarted()) << url;
    }
}

TEST(OnlineServerStart, AddressesAndSeatReservationsAreCheckedBeforeUse)
{
    struct Case {
        const char* url;
        bool ok;
        bool tls;
        const char* host;
        int port;
    };
    for (const Case& c : {Case{"wss://play.example.org", true, true, "play.example.org", 443},
                          Case{"wss://play.example.org:8443/", true, true, "play.example.org", 8443},
                          Case{"ws://127.0.0.1:2567", true, false, "127.0.0.1", 2567},
                          Case{"ws://localhost", true, false, "localhost", 80},
                          Case{"ws://[::1]:9", true, false, "::1", 9},
                          Case{"ws://192.168.1.2:2567", false, false, "", 0},
                          Case{"wss://a b", false, false, "", 0},
                          Case{"wss://host:", false, false, "", 0},
                          Case{"wss://host?x", false, false, "", 0}}) {
        server::Url url;
        std::string why;
        EXPECT_EQ(server::ParseUrl(c.url, url, why), c.ok) << c.url << ": " << why;
        // The other columns of a refused row are fillers, so they are compared for accepted
        // addresses only.
        if (c.ok) {
            EXPECT_EQ(url.tls, c.tls) << c.url;
            EXPECT_EQ(url.host, c.host) << c.url;
            EXPECT_EQ(url.port, c.port) << c.url;
        }
    }
    server::Url tls;
    std::string why;
    ASSERT_TRUE(server::ParseUrl("wss://play.example.org", tls, why));
    struct Seat {
        const char* json;
        bool ok;
    };
    // `publicAddress` may be absent, but when given it must be a bare host and port without a
    // scheme. Ids containing "/" or ".." and ids that are not strings are refused, as is JSON that
    // is not an object or is cut short.
    for (const Seat& s : {Seat{R"({"sessionId":"s1","roomId":"r1","processId":"p1","publicAddress":"b.example.org:8443"})", true},
                          Seat{R"({"sessionId":"s1","roomId":"r1","processId":"p1"})", true},
                          Seat{R"({"sessionId":"s1","roomId":"r1","processId":"p1","publicAddress":"ws://b.example.org"})", false},
                          Seat{R"({"sessionId":"s1","roomId":"r1","processId":"p1","publicAddress":"http://b"})", false},
                          Seat{R"({"sessionId":"s/1","roomId":"r1","processId":"p1"})", false},
                          Seat{R"({"sessionId":"s1","roomId":"../x","processId":"p1"})", false},
                          Seat{R"({"sessionId":1,"roomId":"r1","processId":"p1"})", false},
                          Seat{R"([1,2])", false}, Seat{"{", false}}) {
        server::Seat seat;
        EXPECT_EQ(server::ParseSeat(s.json, tls, seat, why), s.ok) << s.json << ": " << why;
    }
    // A plain reservation may not send us off this machine.
    server::Url plain;
    ASSERT_TRUE(server::ParseUrl("ws://127.0.0.1:2567", plain, why));
    server::Seat seat;
    EXPECT_FALSE(server::ParseSeat(R"({"sessionId":"s","roomId":"r","processId":"p","publicAddress":"10.1.1.1:80"})",
                                   plain, seat, why));
    EXPECT_TRUE(server::ParseSeat(R"({"sessionId":"s","roomId":"r","processId":"p","publicAddress":"127.0.0.1:9"})",
                                  plain, seat, why));
    // The base address has port 2567, so 9 shows that the reservation's own address was taken.
    EXPECT_EQ(seat.address.port, 9);
}

TEST(OnlineServerStart, LobbyStatesAreReadWithinTheLobbyLimits)
{
    using server::Field;
    server::LobbyView view;
    // A well-formed frame of another kind: the decoder has to look at the type name, not just at
    // whether the frame can be read.
    const std::vector<uint8_t> notState = server::EncodeFrame("welcome", {Field::Text("user", "1")});
    EXPECT_FALSE(server::DecodeStateFrame(notState, view));
    EXPECT_FALSE(server::DecodeStateFrame({13}, view));
    // The name "state" is complete here, but the single byte after it is no state, so a matching
    // name alone must not be enough.
    EXPECT_FALSE(server::DecodeStateFrame({13, 0xa5, 's', 't', 'a', 't', 'e', 0xc1}, view));
    std::vector<uint8_t> truncated = server::EncodeFrame("state", {Field::Text("lobby", "5")});
    // One byte short of a frame the encoder made, so the damage sits at the very end, after the
    // fields have begun to read well.
    truncated.pop_back();
    EXPECT_FALSE(server::DecodeStateFrame(truncated, view));
}

} // namespace

namespace {

// With the lobby on process B, B is killed: both members hear that the lobby closed within
// 5 s; the member on A still reads its data through A, as last set, and A's searches no
// longer list it.
TEST_F(OnlineServerLostProcess, MembersHearTheLobbyCloseAndItsDataStayReadable)
{
    const std::string mark = std::to_string(100000 + ::getpid() % 800000);
    // Made before the sides start so that both hold it. The member writes one byte once it is in
    // the lobby and listening, and the owner kills process B only after reading it.
    int readyPipe[2];
    ASSERT_EQ(::pipe(readyPipe), 0);
    const std::string a = stack_->Url(0), b = stack_->Url(1);
    ServiceStack* stack = stack_;
    auto member = [&]() -> int {
        ::close(readyPipe[0]);
        Client client(a);
        if (!client.Started())
            return 1;
        Deadline deadline(20s);
        const online::LobbyId lobby = lan_test::FindLobby(deadline, "mark", mark, [&] {
            online::AddRequestLobbyListNumericalFilter("mark", std::atoi(mark.c_str()), online::kCompareEqual);
        });
        if (lobby == 0)
            return 2;
        const std::optional<online::LobbyEnter> enter = Join(deadline, lobby);
        if (!enter || enter->response != online::kEnterSuccess)
            return 3;
        // Read while the lobby is still alive, because the owner's id is needed later to recognise
        // its departure.
        const online::UserId owner = online::GetLobbyOwner(lobby);
        ChatLog chat;
        online::Callback<ChatLog, online::LobbyChatUpdate> onChat;
        // Has to come before the byte is written to the pipe: the owner may kill B at once, and
        // the notice would otherwise arrive with nobody listening.
        onChat.Register(&chat, &ChatLog::On);
        // Tell the owner's side that we are in; it kills B then.
        if (::write(readyPipe[1], "j", 1) != 1)
            return 4;
        Deadline closing(5s);
        if (!PumpUntil(closing, [&] { return chat.Has(owner, online::kMemberDisconnected | online::kMemberLeft); }))
            return 5;
        struct Data {
            std::optional<online::LobbyDataUpdate> update;
            void On(const online::LobbyDataUpdate& u) { update = u; }
        } data;
        online::Callback<Data, online::LobbyDataUpdate> onData;
        onData.Register(&data, &Data::On);
        // Asks for the data anew after the lobby has closed. Both values must be the ones the
        // owner set before the kill, including "green", which the owner then tries in vain to
        // change.
        if (!online::RequestLobbyData(lobby) || !PumpUntil(deadline, [&] { return data.update.has_value(); }) ||
            data.update->success != 1 || online::GetLobbyData(lobby, "mark") != mark ||
            online::GetLobbyData(lobby, "colour") != "green")
            return 6;
        // Searches stop listing it within a few seconds.
        Deadline unlisted(6s);
        // Each round is a short search of its own. The loop ends with the first search that finds
        // nothing, and the 6 s limit is looked at only after a search that still found the lobby.
        while (lan_test::FindLobby(Deadline(500ms), "mark", mark) != 0)
            if (unlisted.Passed())
                return 7;
        return 0;
    };
    auto owner = [&]() -> int {
        ::close(readyPipe[1]);
        Client client(b);
        if (!client.Started())
            return 1;
        Deadline deadline(20s);
        const online::LobbyId lobby = lan_test::CreateLobby(deadline, online::kLobbyPublic, 4);
        // The mark is what makes the lobby findable, and the member reads "colour" only after the
        // kill, so both values are set well before they are needed.
        if (lobby == 0 || !online::SetLobbyData(lobby, "mark", mark) || !online::SetLobbyData(lobby, "colour", "green"))
            return 2;
        ChatLog chat;
        online::Callback<ChatLog, online::LobbyChatUpdate> onChat;
        onChat.Register(&chat, &ChatLog::On);
        char joined = 0;
        pollfd p{readyPipe[0], POLLIN, 0};
        // Polls with a zero timeout so that client frames keep running between looks; a blocking
        // read would stop the client while the member is still joining through it.
        while (!deadline.Passed() && ::poll(&p, 1, 0) == 0)
            lan_test::Frame();
        if (::read(readyPipe[0], &joined, 1) != 1)
            return 3;
        // Index 1 is process B, the one this client itself is connected to, so the owner loses its
        // own connection as well as the lobby.
        stack->Kill(1);
        Deadline closing(5s);
        // The owner waits for a notice about itself, and only kMemberDisconnected counts, since it
        // never asked to leave.
        if (!PumpUntil(closing, [&] { return chat.Has(online::GetUserId(), online::kMemberDisconnected); }))
            return 4;
        // Calls on it now fail.
        if (online::SetLobbyData(lobby, "colour", "red"))
            return 5;
        return 0;
    };
    lan_test::ExpectBothPass({"member on A", member}, {"owner on B", owner}, 40s);
    ::close(readyPipe[0]);
}

// The answer to one call, pumped for; nullopt when none came in time.
template <class Result>
std::optional<Result> Await(online::CallHandle call)
{
    // Works like Join() for any result type, with 10 s of its own per call. `Result` cannot be
    // deduced from the handle, so callers spell it out, and it must be the type that call answers
    // with. The success flag is ignored, so callers check the fields of the result.
    struct Answer {
        std::optional<Result> result;
        void On(const Result& r, bool) { result = r; }
    } answer;
    online::CallResult<Answer, Result> holder;
    holder.Set(call, &answer, &Answer::On);
    PumpUntil(Deadline(10s), [&] { return answer.result.has_value(); });
    return answer.result;
}

// Fetches the stored stats; false when the answer did not come or failed.
bool FetchStats()
{
    struct Answer {
        std::optional<online::UserStatsReceived> received;
        void On(const online::UserStatsReceived& r) { received = r; }
    } answer;
    // Stats are answered through a callback rather than a call handle, so it is registered before
    // the request is made. The && chain reads `received` only once it has a value.
    online::Callback<Answer, online::UserStatsReceived> callback;
    callback.Register(&answer, &Answer::On);
    return online::RequestCurrentStats() && PumpUntil(Deadline(10s), [&] { return answer.received.has_value(); }) &&
           answer.received->result == online::kResultOk;
}

// The result of storing the changed stats.
int32_t Store()
{
    struct Answer {
        std::optional<online::UserStatsStored> stored;
        void On(const online::UserStatsStored& r) { stored = r; }
    } answer;
    online::Callback<Answer, online::UserStatsStored> callback;
    callback.Register(&answer, &Answer::On);
    // -1 stands for a store that did not begin or was not answered in time, which keeps it apart
    // from a refusal: that arrives as the service's own result code.
    if (!online::StoreStats() || !PumpUntil(Deadline(10s), [&] { return answer.stored.has_value(); }))
        return -1;
    return answer.stored->result;
}

int32_t Stat(const char* name)
{
    // -1 also stands for a stat that cannot be read; the values used here are 0, 1 and 5, so the
    // two do not collide.
    int32_t value = -1;
    return online::GetStat(name, value) ? value : -1;
}

// Files, shared files, a board and stats kept by the service for two users on two server
// processes: each user's files are its own, a shared file reaches the other user with its
// owner, equal scores rank by when they were set, and an increment-only stat is never lowered.
TEST_F(OnlineServerStorage, FilesSharesBoardsAndStatsLiveInTheServiceDatabase)
{
    online::StatsSchema schema;
    // Only "stat_01" is marked increment-only. The achievement is tied to it with the value 1, so
    // storing 1 has to unlock it without a call that sets the achievement.
    schema.stats = {{"stat_01", 0, 1, 0, true}, {"count", 0, 100, 0, false}};
    schema.achievements = {{"achievement_01", "stat_01", 1}};
    online::SetStatsSchema(schema);
    struct ResetSchema {
        ~ResetSchema() { online::SetStatsSchema({}); }
    } resetSchema;
    struct StopClient {
        ~StopClient()
        {
            if (online::IsStarted())
                online::Shutdown();
        }
    } stopClient;
    const std::string board = "ROUND_TRIP_" + std::to_string(::getpid());
    // More than one piece of the transport, with every byte value.
    std::vector<uint8_t> profile(300 * 1024 + 7);
    // 31 is odd, so any 256 bytes in a row hold each value once, and i / 256 shifts each block by
    // one: byte 0 is 0 and byte 256 is 1. Pieces put together in the wrong order would therefore
    // show.
    for (size_t i = 0; i < profile.size(); ++i)
        profile[i] = uint8_t(i * 31 + i / 256);
    TempDir saveA, saveB;

    online::UserId userA = 0;
    // These handles are carried from the first client to the second, which uses them through the
    // other server process without looking the board up again.
    online::UgcHandle shared = online::kUgcNone;
    online::LeaderboardHandle handle = 0;
    {
        ASSERT_TRUE(online::Start(Options(stack_->Url(0), saveA.Str())));
        userA = online::GetUserId();
        auto written = Await<online::RemoteFileWritten>(online::FileWriteAsync("profile.bin", profile.data(), uint32_t(profile.size())));
        ASSERT_TRUE(written);
        EXPECT_EQ(written->result, online::kResultOk);
        EXPECT_EQ(online::GetFileSize("profile.bin"), int32_t(profile.size()));
        auto read = Await<online::RemoteFileRead>(online::FileReadAsync("profile.bin", 0, uint32_t(profile.size())));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->result, online::kResultOk);
        std::vector<uint8_t> back(profile.size());
        // Reading takes two steps: the answer reports that the data is there, and `read->call` is
        // then handed back to copy it out.
        ASSERT_TRUE(online::FileReadAsyncComplete(read->call, back.data(), uint32_t(back.size())));
        EXPECT_EQ(back, profile);
        auto share = Await<online::RemoteFileShared>(online::FileShare("profile.bin"));
        ASSERT_TRUE(share);
        ASSERT_EQ(share->result, online::kResultOk);
        shared = share->file;
        auto found = Await<online::LeaderboardFound>(
            online::FindOrCreateLeaderboard(board, online::kSortDescending, online::kDisplayNumeric));
        ASSERT_TRUE(found && found->found);
        handle = found->board;
        // Two details, one of them negative, so the sign is checked on the way through the
        // database too.
        const int32_t details[] = {7, -8};
        auto up = Await<online::LeaderboardScoreUploaded>(
            online::UploadLeaderboardScore(handle, online::kUploadKeepBest, 50, details, 2));
        ASSERT_TRUE(up && up->success);
        EXPECT_EQ(up->globalRankNew, 1);
        auto attached = Await<online::LeaderboardUgcSet>(online::AttachLeaderboardUgc(handle, shared));
        ASSERT_TRUE(attached);
        EXPECT_EQ(attached->result, online::kResultOk);
        ASSERT_TRUE(FetchStats());
        ASSERT_TRUE(online::SetStat("stat_01", 1) && online::SetStat("count", 5));
        EXPECT_EQ(Store(), online::kResultOk);
        // One process holds one client at a time, so user A has to be shut down before user B can
        // start.
        online::Shutdown();
    }
    {
        // A fresh save folder means a fresh key and so a different user, this time on process 1.
        ASSERT_TRUE(online::Start(Options(stack_->Url(1), saveB.Str())));
        ASSERT_NE(online::GetUserId(), userA);
        // A's file is A's: B's files are B's own.
        EXPECT_FALSE(online::FileExists("profile.bin"));
        auto downloaded = Await<online::UgcDownloaded>(online::UgcDownload(shared, 0));
        ASSERT_TRUE(downloaded);
        ASSERT_EQ(downloaded->result, online::kResultOk);
        EXPECT_EQ(downloaded->owner, userA);
        std::vector<uint8_t> bytes(profile.size());
        EXPECT_EQ(online::UgcRead(shared, bytes.data(), int32_t(bytes.size()), 0, online::kUgcReadContinueUntilFinished),
                  int32_t(profile.size()));
        EXPECT_EQ(bytes, profile);
        // The same score set later ranks after A's.
        auto up = Await<online::LeaderboardScoreUploaded>(
            online::UploadLeaderboardScore(handle, online::kUploadKeepBest, 50, nullptr, 0));
        ASSERT_TRUE(up && up->success);
        EXPECT_EQ(up->globalRankNew, 2);
        auto rows = Await<online::LeaderboardScoresDownloaded>(
            online::DownloadLeaderboardEntries(handle, online::kRequestGlobal, 1, 10));
        ASSERT_TRUE(rows);
        // Ten rows are asked for and two exist, so the count follows the board and not the
        // request.
        ASSERT_EQ(rows->entryCount, 2);
        online::LeaderboardEntry first, second;
        int32_t details[4] = {};
        ASSERT_TRUE(online::GetDownloadedLeaderboardEntry(rows->entries, 0, first, details, 4));
        ASSERT_TRUE(online::GetDownloadedLeaderboardEntry(rows->entries, 1, second, nullptr, 0));
        EXPECT_EQ(first.user, userA);
        EXPECT_EQ(first.ugc, shared);
        EXPECT_EQ(first.detailCount, 2);
        EXPECT_EQ(details[1], -8);
        EXPECT_EQ(second.user, online::GetUserId());
        EXPECT_EQ(second.globalRank, 2);
        // Only the owner attaches a shared file.
        auto attached = Await<online::LeaderboardUgcSet>(online::AttachLeaderboardUgc(handle, shared));
        ASSERT_TRUE(attached);
        EXPECT_NE(attached->result, online::kResultOk);
        ASSERT_TRUE(FetchStats());
        // B has stored nothing, so it sees the starting value 0 and not A's 1; -1 would mean the
        // stat could not be read at all.
        EXPECT_EQ(Stat("stat_01"), 0);
        online::Shutdown();
    }
    {
        // User A returns with its old folder but on the other process, so what it reads now was
        // stored through process 0 and came back from the shared database.
        ASSERT_TRUE(online::Start(Options(stack_->Url(1), saveA.Str())));
        ASSERT_EQ(online::GetUserId(), userA);
        ASSERT_TRUE(FetchStats());
        EXPECT_EQ(Stat("stat_01"), 1);
        EXPECT_EQ(Stat("count"), 5);
        bool achieved = false;
        EXPECT_TRUE(online::GetAchievement("achievement_01", achieved) && achieved);
        // Setting the lower value works locally; the refusal comes with the store, after which the
        // stat reads 1 again.
        ASSERT_TRUE(online::SetStat("stat_01", 0));
        EXPECT_EQ(Store(), online::kResultInvalidParam);
        EXPECT_EQ(Stat("stat_01"), 1);
        // Keeping the best: a lower score changes nothing.
        auto up = Await<online::LeaderboardScoreUploaded>(
            online::UploadLeaderboardScore(handle, online::kUploadKeepBest, 40, nullptr, 0));
        ASSERT_TRUE(up && up->success);
        EXPECT_FALSE(up->scoreChanged);
        // B also holds 50, so if the 40 had replaced A's score, A would now rank second.
        EXPECT_EQ(up->globalRankNew, 1);
        online::Shutdown();
    }
}

} // namespace
