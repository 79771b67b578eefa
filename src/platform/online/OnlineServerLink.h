#pragma once
// Internal to the platform layer: the "server" back end's transport. A thread of its own
// reserves seats over HTTP(S) and keeps the rooms' WebSockets (libwebsockets, seen only by
// OnlineServerLink.cpp); the main thread hands it frames and takes what arrived.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat::online::detail::server {

struct Url {
    bool tls = false;
    std::string host;
    int port = 0;
};

// Whether a host names this machine's loopback interface (127.0.0.0/8, ::1, localhost).
bool IsLoopbackHost(std::string_view host);
// "wss://host[:port]" or, to a loopback host only, "ws://host[:port]" (a trailing "/" is
// allowed, nothing else after the authority). False with the reason in why.
bool ParseUrl(std::string_view text, Url& out, std::string& why);

// A seat reservation: the room's process answers on address (host and port).
struct Seat {
    std::string sessionId;
    std::string roomId;
    std::string processId;
    Url address;
};
// Reads a reservation's JSON (at most 64 KiB). A public address with a scheme other than the
// configured one, a plain address that is not loopback, or ids outside [A-Za-z0-9_-]{1,64}
// are refused.
bool ParseSeat(std::string_view json, const Url& configured, Seat& out, std::string& why);

class Link {
public:
    enum class What { kOpen, kData, kClosed };
    struct Event {
        int room = 0;
        What what = What::kData;
        std::vector<uint8_t> bytes; // kData: one whole frame
        int code = 0;               // kClosed: the WebSocket close code, or 0 when it never opened
        std::string why;            // kClosed: what failed
    };

    explicit Link(Url url);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Starts the network thread; false (with why) when the library cannot start.
    bool Start(std::string& why);
    // Reserves a seat ("POST /matchmake/<method>/<roomName>" with a JSON body) and opens
    // the socket the reservation names, as room `room` (any number the caller picks).
    void Open(int room, std::string method, std::string roomName, std::string body);
    void Send(int room, std::vector<uint8_t> frame);
    void Close(int room);
    // What arrived since the last call, in order.
    std::vector<Event> Take();
    // Waits until something arrived (or the time ran out).
    void Wait(std::chrono::milliseconds most);
    // The largest frame taken in (a lobby state with every member's data); larger ones are dropped.
    static constexpr size_t kMaxFrame = size_t(8) << 20;

    struct State;

private:
    std::unique_ptr<State> s_;
};

} // namespace plat::online::detail::server
