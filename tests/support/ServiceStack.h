#pragma once
// The online service on this machine for a test: a private Redis, optionally a private
// PostgreSQL for the service's storage, and server processes on free 127.0.0.1 ports (server/tools/stack.js, from where scripts/server-install put the
// service: FERROLUNE_SERVER_NODE, _HOME, _INSTALL of the test environment), their files in a
// temporary folder; stopped (everything it started) when it goes.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestFolders.h"

namespace service_test {

using namespace std::chrono_literals;

struct StackOptions {
    bool storage = false; // the service's storage, in a private PostgreSQL
    bool tls = false;     // wss://, with a certificate no system store trusts (CertificateFile)
};

// The private service: started once per suite, stopped at its end.
class ServiceStack {
public:
    // False with a reason when it cannot start; every address it reports must be 127.0.0.1.
    bool Start(int servers, std::string& why, StackOptions options = {})
    {
        const char* node = std::getenv("FERROLUNE_SERVER_NODE");
        const char* home = std::getenv("FERROLUNE_SERVER_HOME");
        const char* install = std::getenv("FERROLUNE_SERVER_INSTALL");
        if (!node || !home || !install) {
            why = "FERROLUNE_SERVER_NODE, _HOME and _INSTALL are not set (scripts/server-install, then configure)";
            return false;
        }
        // The service's current sources beside its packages.
        if (std::system((std::string(install) + " >/dev/null").c_str()) != 0) {
            why = std::string(install) + " failed";
            return false;
        }
        const std::string script = std::string(home) + "/tools/stack.js";
        const std::string count = std::to_string(servers);
        // Alive until the exec: the argument list points into it.
        const std::string folder = folder_.Str();
        int out[2];
        if (::pipe(out) != 0)
            return false;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv{const_cast<char*>(node), const_cast<char*>(script.c_str()),
                                    const_cast<char*>(folder.c_str()), const_cast<char*>(count.c_str())};
            if (options.storage)
                argv.push_back(const_cast<char*>("--postgres"));
            if (options.tls)
                argv.push_back(const_cast<char*>("--tls"));
            argv.push_back(nullptr);
            ::execv(node, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string text;
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (text.find("ready\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, size_t(n));
        }
        ::close(out[0]);
        if (text.find("ready\n") == std::string::npos) {
            why = "the stack did not start: " + text;
            return false;
        }
        if (const size_t r = text.find("redis "); r != std::string::npos)
            redis_ = text.substr(r + 6, text.find('\n', r) - r - 6);
        if (redis_.rfind("redis://127.0.0.1:", 0) != 0) {
            why = "the stack reported a Redis that is not on 127.0.0.1: " + redis_;
            return false;
        }
        if (const size_t p = text.find("postgres "); p != std::string::npos &&
                                                       text.compare(p + 9, 10, "127.0.0.1:") != 0) {
            why = "the stack reported a PostgreSQL that is not on 127.0.0.1";
            return false;
        }
        if (const size_t t = text.find("tls "); t != std::string::npos)
            certificate_ = text.substr(t + 4, text.find('\n', t) - t - 4);
        size_t at = 0;
        while ((at = text.find("server ", at)) != std::string::npos) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at + 7, end - at - 7);
            const size_t blank = line.find(' ');
            Server s;
            s.url = line.substr(0, blank);
            s.pid = std::atoi(line.c_str() + blank + 1);
            // Only this machine's loopback address: a test never reaches another machine.
            if (s.url.rfind(options.tls ? "wss://127.0.0.1:" : "ws://127.0.0.1:", 0) != 0 || s.pid <= 0) {
                why = "the stack reported an address that is not 127.0.0.1: " + s.url;
                return false;
            }
            servers_.push_back(s);
            at = end;
        }
        return int(servers_.size()) == servers;
    }

    void Stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

    ~ServiceStack() { Stop(); }

    const std::string& Url(size_t i) const { return servers_.at(i).url; }
    const std::string& RedisUrl() const { return redis_; }
    // The certificate a wss:// stack serves (a PEM file), or "".
    const std::string& CertificateFile() const { return certificate_; }
    // Runs one of the service's tools (server/tools) with the stack's Node; its exit code.
    int Tool(const std::string& name, const std::string& arguments) const
    {
        const std::string command = std::string(std::getenv("FERROLUNE_SERVER_NODE")) + " " +
                                    std::getenv("FERROLUNE_SERVER_HOME") + "/tools/" + name + " " + arguments;
        return std::system(command.c_str());
    }
    void Kill(size_t i) { ::kill(servers_.at(i).pid, SIGKILL); }

private:
    struct Server {
        std::string url;
        int pid = 0;
    };
    test_support::TempDir folder_{"ferrolune-stack-"};
    pid_t pid_ = -1;
    std::string redis_;
    std::string certificate_;
    std::vector<Server> servers_;
};

} // namespace service_test
