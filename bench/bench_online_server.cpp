// The "server" back end's costs against a private service on this machine (the stack of the
// tests: run with the test environment, build/default/tests/test-environment, after
// scripts/server-install):
//
// - RoundTrip/1 and RoundTrip/2: a 1,200-byte peer message from one client to another and
//   back, both clients on one server process, then on two (relayed through Redis between
//   them). Targets on loopback: 5 ms and 10 ms a round trip.
// - Search: a search over 1,000 public lobbies (their records seeded into Redis), answered
//   within 50 ms.
//
// The clients are the back end's own transport and messages (the link thread, the proof,
// the frames), two of them in one process.
#include <benchmark/benchmark.h>

#include "platform/online/OnlineIdentity.h"
#include "platform/online/OnlineServer.h"
#include "platform/online/OnlineServerLink.h"
#include "support/ServiceStack.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

namespace server = plat::online::detail::server;
using plat::online::detail::Identity;
using Clock = std::chrono::steady_clock;

class BenchClient {
public:
    explicit BenchClient(const server::Url& url) : link_(url) {}

    // Connects and proves a fresh identity; false when that fails within 10 s.
    bool Connect()
    {
        std::string why;
        if (!identity_.Generate() || !link_.Start(why))
            return false;
        link_.Open(server::kUserRoomId, "create", "user", "{}");
        const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < until) {
            link_.Wait(std::chrono::milliseconds(50));
            for (server::Link::Event& e : link_.Take()) {
                std::string name;
                std::vector<uint8_t> challenge;
                plat::online::UserId user = 0;
                int64_t time = 0;
                if (server::DecodeChallengeFrame(e.bytes, name, challenge))
                    link_.Send(server::kUserRoomId, server::ProveFrame(identity_, name, challenge));
                else if (server::DecodeWelcomeFrame(e.bytes, user, time))
                    return user == identity_.User();
            }
        }
        return false;
    }

    plat::online::UserId User() const { return identity_.User(); }
    void Send(const std::vector<uint8_t>& frame) { link_.Send(server::kUserRoomId, frame); }

    // The next data frame of the user room (none within 5 s: nullopt).
    std::optional<std::vector<uint8_t>> Next()
    {
        const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
        while (pending_.empty() && Clock::now() < until) {
            link_.Wait(std::chrono::milliseconds(5));
            for (server::Link::Event& e : link_.Take())
                if (e.what == server::Link::What::kData)
                    pending_.push_back(std::move(e.bytes));
        }
        if (pending_.empty())
            return std::nullopt;
        std::vector<uint8_t> frame = std::move(pending_.front());
        pending_.erase(pending_.begin());
        return frame;
    }

private:
    Identity identity_;
    server::Link link_;
    std::vector<std::vector<uint8_t>> pending_;
};

service_test::ServiceStack* g_stack = nullptr;

// The service, started at the first use and stopped when the program ends.
service_test::ServiceStack& Stack()
{
    if (!g_stack) {
        g_stack = new service_test::ServiceStack;
        std::atexit([] {
            delete g_stack;
            g_stack = nullptr;
        });
        std::string why;
        if (!g_stack->Start(2, why)) {
            std::fprintf(stderr, "bench_online_server: %s\n", why.c_str());
            std::exit(1);
        }
    }
    return *g_stack;
}

server::Url UrlOf(size_t i)
{
    server::Url url;
    std::string why;
    server::ParseUrl(Stack().Url(i), url, why);
    return url;
}

std::vector<uint8_t> MessageFrame(plat::online::UserId to, const std::vector<uint8_t>& data)
{
    using server::Field;
    return server::EncodeFrame("send", {Field::Text("to", std::to_string(to)), Field::Number("channel", 0),
                                        Field::Bool("reliable", true), Field::Data("data", data)});
}

void RoundTrip(benchmark::State& state)
{
    BenchClient a(UrlOf(0));
    BenchClient b(UrlOf(state.range(0) == 1 ? 0 : 1));
    if (!a.Connect() || !b.Connect()) {
        state.SkipWithError("cannot connect to the service");
        return;
    }
    const std::vector<uint8_t> payload(1200, 0x5a);
    const std::vector<uint8_t> toB = MessageFrame(b.User(), payload), toA = MessageFrame(a.User(), payload);
    for (auto _ : state) {
        a.Send(toB);
        if (!b.Next()) {
            state.SkipWithError("a message did not arrive");
            return;
        }
        b.Send(toA);
        if (!a.Next()) {
            state.SkipWithError("a reply did not arrive");
            return;
        }
    }
    state.SetLabel(state.range(0) == 1 ? "one server process (target 5 ms)" : "two server processes (target 10 ms)");
}
BENCHMARK(RoundTrip)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void Search(benchmark::State& state)
{
    if (Stack().Tool("seed-lobbies.js", Stack().RedisUrl() + " 1000") != 0) {
        state.SkipWithError("cannot seed the lobbies");
        return;
    }
    BenchClient client(UrlOf(0));
    if (!client.Connect()) {
        state.SkipWithError("cannot connect to the service");
        return;
    }
    using server::Field;
    int64_t request = 1;
    for (auto _ : state) {
        client.Send(server::EncodeFrame("search", {Field::Number("request", request++), Field::Number("slots", 1),
                                                   Field::Number("max", 256), Field::FilterList("filters", {})}));
        if (!client.Next()) {
            state.SkipWithError("no answer");
            return;
        }
    }
    state.SetLabel("1,000 lobbies (target 50 ms)");
}
BENCHMARK(Search)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
