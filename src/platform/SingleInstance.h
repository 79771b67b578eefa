#pragma once
// One running instance per program name. The first start holds a lock file in the
// runtime folder and listens on a UNIX socket beside it; a second start finds the lock
// taken, asks the first over the socket to restore or raise its window, and ends.
#include "platform/Messages.h"

#include <string>

namespace plat {

class SingleInstance {
public:
    enum class Result { First, AlreadyRunning, Error };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Tries to become the running instance of `name`. The runtime folder is
    // $FERROLUNE_RUNTIME_DIR, else $XDG_RUNTIME_DIR, else the temporary folder.
    Result Acquire(const std::string& name);
    // Second instance: asks the running one to show its window. True when it was told.
    bool AskRunningToShow();
    // First instance: the window that a show request restores (when minimised) or raises.
    // Requests are served whenever the message queue is pumped.
    void SetWindow(WindowHandle window) { window_ = window; }
    // Serves waiting show requests now (also done by every PeekMessage).
    void Poll();

    const std::string& LockPath() const { return lockPath_; }

private:
    static void PollThunk(void* self) { static_cast<SingleInstance*>(self)->Poll(); }
    void Release();

    std::string lockPath_;
    std::string socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    bool polling_ = false;
    WindowHandle window_ = 0;
};

} // namespace plat
