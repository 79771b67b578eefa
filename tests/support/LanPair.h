#pragma once
// Two-process tests of the "lan" online back end. Both processes stay on this machine:
// multicast leaves through 127.0.0.1 with hop limit 0 and messages are received on
// 127.0.0.1 only. Every test picks its own discovery group and port, so tests running in
// parallel never hear each other.
//
//   int Host(const lan_test::LanSettings& settings)      // 0, or the number of the failed step
//   {
//       lan_test::LanClient client(settings);
//       if (!client.Started())
//           return 1;
//       lan_test::Deadline deadline(15s);
//       const plat::online::LobbyId lobby = lan_test::CreateLobby(deadline, plat::online::kLobbyPublic, 4);
//       ...
//   }
//   TEST(OnlineLan, ...)
//   {
//       const lan_test::LanSettings settings = lan_test::PickSettings();
//       lan_test::ExpectBothPass({"guest", [&] { return Guest(settings); }},
//                                {"host", [&] { return Host(settings); }}, 20s);
//   }
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "support/TestFolders.h"

namespace lan_test {

namespace fs = std::filesystem;

struct LanSettings {
    std::string group;
    int32_t port = 0;
};

inline LanSettings PickSettings()
{
    std::random_device seed;
    std::mt19937 rng(seed() ^ static_cast<uint32_t>(::getpid()));
    LanSettings s;
    s.group = "239.255." + std::to_string(1 + rng() % 254) + "." + std::to_string(1 + rng() % 254);
    s.port = static_cast<int32_t>(20000 + rng() % 40000);
    return s;
}

inline plat::online::StartOptions Options(const LanSettings& settings, const std::string& saveFolder)
{
    plat::online::StartOptions options;
    options.backend = "lan";
    options.saveFolder = saveFolder;
    options.personaName = "Player";
    options.language = "english";
    options.lanGroup = settings.group;
    options.lanPort = settings.port;
    options.lanInterface = "127.0.0.1";
    options.lanTtl = 0;
    options.lanBind = "127.0.0.1";
    return options;
}

class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds span) : end_(std::chrono::steady_clock::now() + span) {}
    bool Passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

// One frame of the game: pumps the online client, then sleeps a little.
inline void Frame()
{
    plat::online::RunCallbacks();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Pumps until the condition holds or the deadline passes; true when it held.
inline bool PumpUntil(const Deadline& deadline, const std::function<bool()>& condition)
{
    while (!deadline.Passed()) {
        Frame();
        if (condition())
            return true;
    }
    return condition();
}

// Runs the side's own frames until the condition holds after one or the deadline passes;
// true when it held.
inline bool FrameUntil(const Deadline& deadline, const std::function<void()>& frame,
                       const std::function<bool()>& condition)
{
    while (!deadline.Passed()) {
        frame();
        if (condition())
            return true;
    }
    return false;
}

// The first message received on a channel, if any: its sender and bytes.
inline std::optional<std::pair<plat::online::UserId, std::vector<uint8_t>>> TakeOne(int32_t channel)
{
    plat::online::NetworkingMessage* m = nullptr;
    if (plat::online::ReceiveMessagesOnChannel(channel, &m, 1) != 1)
        return std::nullopt;
    auto result = std::make_pair(m->sender, std::vector<uint8_t>(m->Data(), m->Data() + m->Size()));
    m->Release();
    return result;
}

using test_support::TempDir;

struct PairResult {
    int child = -1; // the child's exit code, -1 when it did not end by itself
    int parent = -1;
};

// Runs `child` in a forked process and `parent` in this one (both return 0 on success, or
// the number of the step that failed). A child still running `limit` after the start is
// killed. Call before the online client starts: the child must begin with a clean state.
inline PairResult RunPair(const std::function<int()>& child, const std::function<int()>& parent,
                          std::chrono::milliseconds limit)
{
    PairResult result;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return result;
    if (pid == 0) {
        int code = 99;
        try {
            code = child();
        } catch (...) {
            code = 98;
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    result.parent = parent();
    Deadline deadline(limit);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.child = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (done < 0)
            break;
        if (deadline.Passed()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return result;
}

// One side's real online client on the test's group, with a save folder of its own. It is
// shut down when the scope ends, however the side ends: a side that runs in the test's own
// process must not leave the client started for the next test.
class LanClient {
public:
    explicit LanClient(const LanSettings& settings) : started_(plat::online::Start(Options(settings, save_.Str()))) {}
    ~LanClient()
    {
        if (started_ && plat::online::IsStarted())
            plat::online::Shutdown();
    }
    LanClient(const LanClient&) = delete;
    LanClient& operator=(const LanClient&) = delete;

    bool Started() const { return started_; }

private:
    TempDir save_;
    bool started_ = false;
};

// Creates a lobby and pumps until the answer; its id, or 0 when it failed or the deadline
// passed.
inline plat::online::LobbyId CreateLobby(const Deadline& deadline, int32_t type, int32_t limit)
{
    struct Answer {
        std::optional<plat::online::LobbyCreated> created;
        void On(const plat::online::LobbyCreated& r, bool) { created = r; }
    } answer;
    plat::online::CallResult<Answer, plat::online::LobbyCreated> call;
    call.Set(plat::online::CreateLobby(type, limit), &answer, &Answer::On);
    if (!PumpUntil(deadline, [&] { return answer.created.has_value(); }) ||
        answer.created->result != plat::online::kResultOk)
        return 0;
    return answer.created->lobby;
}

// Searches, again and again, until a lobby whose data `key` is `value` is listed; its id,
// or 0 when the deadline passes first. `filter` runs before each search (to add the
// search's filters).
inline plat::online::LobbyId FindLobby(const Deadline& deadline, const std::string& key, const std::string& value,
                                       const std::function<void()>& filter = {})
{
    struct Answer {
        std::optional<plat::online::LobbyMatchList> list;
        void On(const plat::online::LobbyMatchList& r, bool) { list = r; }
    } answer;
    plat::online::CallResult<Answer, plat::online::LobbyMatchList> call;
    while (!deadline.Passed()) {
        if (filter)
            filter();
        answer.list.reset();
        call.Set(plat::online::RequestLobbyList(), &answer, &Answer::On);
        if (!PumpUntil(deadline, [&] { return answer.list.has_value(); }))
            return 0;
        for (uint32_t i = 0; i < answer.list->lobbiesMatching; ++i) {
            const plat::online::LobbyId id = plat::online::GetLobbyByIndex(int32_t(i));
            if (plat::online::GetLobbyData(id, key) == value)
                return id;
        }
    }
    return 0;
}

// One side of a pair: a name for the failure message, and what it runs (0 on success, or
// the number of the step that failed).
struct Side {
    const char* name;
    std::function<int()> run;
};

// Runs `child` in a forked process and `parent` in this one (RunPair) and expects both to
// end with 0; a failure names the side and the step it failed at.
inline void ExpectBothPass(const Side& child, const Side& parent, std::chrono::milliseconds limit)
{
    const PairResult r = RunPair(child.run, parent.run, limit);
    EXPECT_EQ(r.child, 0) << child.name << " failed at step " << r.child
                          << (r.child == -1 ? " (killed at the time limit, or crashed)" : "");
    EXPECT_EQ(r.parent, 0) << parent.name << " failed at step " << r.parent;
}

} // namespace lan_test
