#include "platform/Shell.h"

#include <cerrno>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/Runtime.h"

extern char** environ;

namespace plat {

namespace {
std::mutex g_lock;
std::vector<std::string> g_opened;
} // namespace

std::vector<std::string> OpenUrlCommand(const char* url) { return {"xdg-open", url ? url : ""}; }

bool OpenUrl(const char* url)
{
    if (!url || !*url)
        return false;
    if (IsHeadless()) {
        std::lock_guard<std::mutex> hold(g_lock);
        g_opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> command = OpenUrlCommand(url);
    std::vector<char*> argv;
    for (std::string& arg : command)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // The opener returns quickly once it has handed the address on; waiting for it on the
    // caller's thread would stall a frame, so a detached thread reaps it.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::vector<std::string> GetOpenedUrls()
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_opened;
}

void ClearOpenedUrls()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_opened.clear();
}

} // namespace plat
