/*
 * Decides by a file lock which process is first for a name, and lets later ones reach it through a
 * UNIX socket. Acquire builds both paths from the runtime folder, the user id and a hash of the
 * name, so AskRunningToShow needs an earlier Acquire to know where to connect. The first instance
 * registers Poll with the message pump, and a request byte then restores or raises the window
 * given to SetWindow. Release undoes all this, on destruction and at the start of each Acquire.
 */
#include "platform/SingleInstance.h"

#include "platform/detail/Pump.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace plat {

namespace {

std::string RuntimeFolder()
{
    for (const char* var : {"FERROLUNE_RUNTIME_DIR", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return "/tmp";
}

// The program name holds spaces and punctuation; the file names use a hash of it.
std::string NameKey(const std::string& name)
{
    // The result is always 16 hex digits, so a long name cannot lengthen the path.
    uint64_t h = 1469598103934665603ull;   // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Fails when the path and its terminating zero do not fit in sun_path; the copy below, which
// includes that zero, relies on the check.
bool FillAddress(sockaddr_un& addr, const std::string& path)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

SingleInstance::~SingleInstance() { Release(); }

// The poller goes first, so the pump no longer calls in once the socket is closed. The lock goes
// last: the socket file is removed while no other instance can have taken the lock and bound its
// own.
void SingleInstance::Release()
{
    if (polling_) {
        detail::RemovePoller(&SingleInstance::PollThunk, this);
        polling_ = false;
    }
    if (listenFd_ >= 0) {
        close(listenFd_);
        listenFd_ = -1;
        unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) {
        close(lockFd_);   // releases the lock
        lockFd_ = -1;
    }
}

SingleInstance::Result SingleInstance::Acquire(const std::string& name)
{
    Release();
    const std::string base = RuntimeFolder() + "/ferrolune-" + std::to_string(getuid()) + "-" + NameKey(name);
    lockPath_ = base + ".lock";
    socketPath_ = base + ".sock";

    lockFd_ = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        std::fprintf(stderr, "cannot open the instance lock %s: %s\n", lockPath_.c_str(), std::strerror(errno));
        return Result::Error;
    }
    if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        close(lockFd_);
        lockFd_ = -1;
        return errno == EWOULDBLOCK ? Result::AlreadyRunning : Result::Error;
    }

    // We hold the lock, so a socket file left behind belongs to a process that is gone.
    sockaddr_un addr;
    if (!FillAddress(addr, socketPath_))
        return Result::First;   // path too long: run without the hand-over
    unlink(socketPath_.c_str());
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // A failure here only costs the show requests: the lock is held, so the result is still First.
    if (listenFd_ >= 0 && (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
                           listen(listenFd_, 4) != 0)) {
        close(listenFd_);
        listenFd_ = -1;
    }
    if (listenFd_ >= 0) {
        detail::AddPoller(&SingleInstance::PollThunk, this);
        polling_ = true;
    }
    return Result::First;
}

bool SingleInstance::AskRunningToShow()
{
    sockaddr_un addr;
    if (!FillAddress(addr, socketPath_))
        return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool told = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && write(fd, "S", 1) == 1;
    close(fd);
    return told;
}

void SingleInstance::Poll()
{
    if (listenFd_ < 0)
        return;
    for (;;) {
        int c = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0)
            return;
        // The request is one byte; a peer that sends nothing is not waited for.
        struct timeval tv{0, 100000};
        // The accepted socket blocks, as accept4 is not given SOCK_NONBLOCK; the timeout limits a
        // silent peer to 0.1 s of the pumping thread.
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char b = 0;
        if (read(c, &b, 1) == 1 && b == 'S' && window_ != 0 && IsWindow(window_)) {
            if (IsIconic(window_))
                RestoreWindow(window_);
            else
                RaiseWindow(window_);
        }
        close(c);
    }
}

} // namespace plat
