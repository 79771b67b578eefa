#pragma once
// Two-process tests of the "lan" online back end. Both processes stay on this machine:
// multicast leaves through 127.0.0.1 with hop limit 0 and messages are received on
// 127.0.0.1 only. Every test picks its own discovery group and port, so tests running in
// parallel never hear each other.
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

#include "platform/Online.h"
#include "platform/OnlineLobby.h"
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

} // namespace lan_test
