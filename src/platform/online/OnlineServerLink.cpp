/*
 * Runs the client side of room connections on one libwebsockets service thread. Open, Send and
 * Close only queue a command under the mutex and wake that thread, which runs it in RunCommands.
 * Opening a room takes two connections: an HTTP POST whose JSON answer ParseSeat checks, then a
 * WebSocket to the address and ids in that answer. Results go back as events through Post, and the
 * caller collects them with Take, after Wait if it likes. Start must succeed before any command is
 * queued, and the destructor stops and joins the thread before it destroys the context.
 */
#include "platform/online/OnlineServerLink.h"

#include <libwebsockets.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace plat::online::detail::server {

namespace {

// Applied twice: to the HTTP reply while it is still arriving, so it cannot grow without bound,
// and again in ParseSeat before the JSON is parsed.
constexpr size_t kMaxReservation = 64 * 1024;
// First byte of the server's join message, and the whole of the one-byte acknowledgement sent
// back.
constexpr uint8_t kJoinRoom = 10;

// Reserved pastes these ids straight into a request path and query without escaping. The narrow
// character set keeps "/", "?" and "&" out, so an id cannot change the shape of that path.
bool IsId(const std::string& s)
{
    return !s.empty() && s.size() <= 64 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// host[:port] of an authority, with [v6] brackets; false when malformed.
bool ParseAuthority(std::string_view text, Url& out, std::string& why)
{
    std::string_view host = text;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) {
            why = "an unclosed [ in the host";
            return false;
        }
        // The brackets are dropped here: "[::1]:8080" gives host "::1" and port "8080".
        host = text.substr(1, close - 1);
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                why = "text after the host";
                return false;
            }
            port = rest.substr(1);
        }
    } else if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (port.empty()) {
            why = "an empty port";
            return false;
        }
    }
    // The colon is allowed because a bracketed IPv6 host arrives here without its brackets.
    if (host.empty() || host.size() > 253 ||
        !std::all_of(host.begin(), host.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                   c == ':';
        })) {
        why = "no usable host";
        return false;
    }
    int value = out.tls ? 443 : 80;
    if (!port.empty()) {
        value = 0;
        for (char c : port) {
            // Testing the value before the next multiplication keeps it from overflowing, however
            // many digits follow. "70000" leaves the loop as 70000 and fails the range check
            // below; a sixth digit would already fail here.
            if (c < '0' || c > '9' || value > 65535) {
                why = "a port that is not a number 1..65535";
                return false;
            }
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) {
            why = "a port that is not a number 1..65535";
            return false;
        }
    }
    out.host = std::string(host);
    out.port = value;
    return true;
}

} // namespace

bool IsLoopbackHost(std::string_view host)
{
    if (host == "localhost" || host == "::1")
        return true;
    in_addr a{};
    const std::string text(host);
    return ::inet_pton(AF_INET, text.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

bool ParseUrl(std::string_view text, Url& out, std::string& why)
{
    // Filled in locally and copied out at the end, so a refused address leaves the caller's Url
    // untouched.
    Url url;
    std::string_view rest;
    if (text.rfind("wss://", 0) == 0) {
        url.tls = true;
        rest = text.substr(6);
    } else if (text.rfind("ws://", 0) == 0) {
        rest = text.substr(5);
    } else {
        why = "the address must start with wss:// (or ws:// to this machine)";
        return false;
    }
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    if (rest.find_first_of("/?#@") != std::string_view::npos) {
        why = "the address may name only a host and a port";
        return false;
    }
    if (!ParseAuthority(rest, url, why))
        return false;
    // Must come after ParseAuthority, which supplies the host without port or brackets.
    if (!url.tls && !IsLoopbackHost(url.host)) {
        why = "plain ws:// is only for this machine (127.0.0.1, ::1, localhost); use wss://";
        return false;
    }
    out = url;
    return true;
}

bool ParseSeat(std::string_view json, const Url& configured, Seat& out, std::string& why)
{
    if (json.size() > kMaxReservation) {
        why = "an oversized seat reservation";
        return false;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line tests. Nothing is thrown through the libwebsockets callback that leads here.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "a seat reservation that is not a JSON object";
        return false;
    }
    // Leaves the target unchanged and returns false when the member is absent or is not a string,
    // so null and numbers count as missing.
    auto text = [&](const char* name, std::string& to) {
        auto it = j.find(name);
        if (it == j.end() || !it->is_string())
            return false;
        to = it->get<std::string>();
        return true;
    };
    Seat seat;
    if (!text("sessionId", seat.sessionId) || !text("roomId", seat.roomId) || !text("processId", seat.processId) ||
        !IsId(seat.sessionId) || !IsId(seat.roomId) || !IsId(seat.processId)) {
        why = "a seat reservation without usable ids";
        return false;
    }
    std::string address;
    // Stays in force when the reservation has no publicAddress string: the room is then reached at
    // the configured host and port.
    seat.address = configured;
    if (text("publicAddress", address)) {
        // A bare host:port takes the configured scheme; a named scheme must be that one.
        std::string_view a = address;
        const size_t scheme = a.find("://");
        if (scheme != std::string_view::npos) {
            const std::string_view named = a.substr(0, scheme);
            // An exact, case-sensitive comparison. It stops a reply from moving a TLS setup to
            // plain ws.
            if (named != (configured.tls ? "wss" : "ws")) {
                why = "a seat reservation naming another scheme (" + std::string(named) + ")";
                return false;
            }
            a = a.substr(scheme + 3);
        }
        if (!a.empty() && a.back() == '/')
            a.remove_suffix(1);
        // An address without a port gets the default of its scheme, 443 or 80, and not the
        // configured port.
        Url at;
        at.tls = configured.tls;
        if (a.find_first_of("/?#@") != std::string_view::npos || !ParseAuthority(a, at, why)) {
            why = "a seat reservation with an unusable address";
            return false;
        }
        // The same rule ParseUrl applies to the configured address, repeated because this host
        // comes from the server's reply.
        if (!at.tls && !IsLoopbackHost(at.host)) {
            why = "a seat reservation sending plain ws:// off this machine";
            return false;
        }
        seat.address = at;
    }
    out = std::move(seat);
    return true;
}

// ---- the network thread --------------------------------------------------------------------

struct Link::State {
    // One room from its reservation to its end. The http pointer is set while the POST runs and ws
    // once the seat is taken; for a while both may be set. Both connections carry this object's
    // address as their user data, so it must not be freed until both pointers are null.
    struct Room {
        int id = 0;
        std::string method, roomName, body;
        std::string path, host; // kept alive while libwebsockets connects
        lws* http = nullptr;
        lws* ws = nullptr;
        std::string reply;
        // Set once the whole HTTP answer is in, whatever its status. It tells a finished request
        // from one that broke off when the HTTP connection closes.
        bool replied = false;
        bool open = false;
        // The caller asked to close: further sends are dropped, and the queue is emptied before
        // the socket closes.
        bool closing = false;
        // The kClosed event has been posted. The room can be erased once both connections are gone
        // too.
        bool gone = false;
        int closeCode = 0;
        // Frames waiting for the socket. Sends made before the WebSocket exists collect here.
        std::deque<std::vector<uint8_t>> out;
        std::vector<uint8_t> in;
        bool inTooBig = false;
    };
    // A request from the caller's thread. Each kind uses only some fields: kOpen the three
    // strings, kSend the frame, kClose just the room, kStop none.
    struct Command {
        enum Kind { kOpen, kSend, kClose, kStop } kind;
        int room = 0;
        std::string method, roomName, body;
        std::vector<uint8_t> frame;
    };

    Url url;
    lws_context* context = nullptr;
    std::thread thread;
    // Guards commands and events, the two queues that cross between the threads.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Command> commands;
    std::vector<Event> events;
    std::map<int, std::unique_ptr<Room>> rooms; // network thread only
    bool stop = false;                          // network thread only
    // The second entry stays zeroed and ends the list for libwebsockets. The array is a member
    // because the context keeps using it after Start returns.
    lws_protocols protocols[2] = {};

    void Post(Event e)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(e));
        arrived.notify_all();
    }

    void Finish(Room& r, const std::string& why)
    {
        // One failure can be reported twice, for example by the connection error callback and then
        // by a null result from Connect. The first reason wins, and the caller gets a single
        // kClosed per room.
        if (r.gone)
            return;
        r.gone = true;
        Event e;
        e.room = r.id;
        e.what = What::kClosed;
        e.code = r.closeCode;
        e.why = why;
        Post(std::move(e));
    }

    // Serves both stages. With method "POST" libwebsockets makes a plain HTTP request; with a null
    // method it performs a WebSocket upgrade. Either way the callback finds the room through the
    // opaque user data. Returns null when the attempt fails at once.
    lws* Connect(Room& r, const Url& at, const std::string& path, const char* method)
    {
        r.path = path;
        r.host = at.host;
        lws_client_connect_info info{};
        info.context = context;
        info.address = r.host.c_str();
        info.port = at.port;
        info.ssl_connection = at.tls ? LCCSCF_USE_SSL : 0;
        info.path = r.path.c_str();
        info.host = r.host.c_str();
        info.origin = r.host.c_str();
        info.method = method;
        info.protocol = nullptr;
        info.local_protocol_name = protocols[0].name;
        info.opaque_user_data = &r;
        lws* wsi = nullptr;
        info.pwsi = &wsi;
        lws_client_connect_via_info(&info);
        return wsi;
    }

    void RunCommands()
    {
        // The queue is swapped out so the lock is released before any command runs. Finish calls
        // Post, which takes the same non-recursive mutex and would deadlock if it were still held
        // here.
        std::vector<Command> todo;
        {
            std::lock_guard<std::mutex> lock(mutex);
            todo.swap(commands);
        }
        for (Command& c : todo) {
            if (c.kind == Command::kStop) {
                stop = true;
                for (auto& [id, r] : rooms) {
                    // The asynchronous kill lets the service loop close the connection later,
                    // instead of running its close callbacks inside this walk over the rooms.
                    if (r->ws)
                        lws_set_timeout(r->ws, PENDING_TIMEOUT_CLOSE_SEND, LWS_TO_KILL_ASYNC);
                    if (r->http)
                        lws_set_timeout(r->http, PENDING_TIMEOUT_CLOSE_SEND, LWS_TO_KILL_ASYNC);
                }
                continue;
            }
            if (c.kind == Command::kOpen) {
                auto r = std::make_unique<Room>();
                r->id = c.room;
                r->method = c.method;
                r->roomName = c.roomName;
                r->body = std::move(c.body);
                Room& room = *r;
                rooms[c.room] = std::move(r);
                room.http = Connect(room, url, "/matchmake/" + room.method + "/" + room.roomName, "POST");
                if (room.http == nullptr)
                    Finish(room, "cannot reach " + url.host);
                continue;
            }
            auto it = rooms.find(c.room);
            // A room may have ended and been erased while the command was in the queue; sending to
            // or closing such a room does nothing.
            if (it == rooms.end())
                continue;
            Room& r = *it->second;
            if (c.kind == Command::kSend && !r.closing) {
                r.out.push_back(std::move(c.frame));
                if (r.ws)
                    lws_callback_on_writable(r.ws);
            } else if (c.kind == Command::kClose) {
                r.closing = true;
                // How a close proceeds depends on the stage. A WebSocket is woken so that its
                // writeable callback drains the queue and closes; a pending reservation is killed;
                // with neither connection left the room ends here.
                if (r.ws)
                    lws_callback_on_writable(r.ws);
                else if (r.http)
                    lws_set_timeout(r.http, PENDING_TIMEOUT_CLOSE_SEND, LWS_TO_KILL_ASYNC);
                else
                    Finish(r, "closed");
            }
        }
    }

    // Second stage of opening: turns the finished HTTP answer into a WebSocket connection, or ends
    // the room with a reason.
    void Reserved(Room& r, lws* wsi)
    {
        const unsigned status = lws_http_client_http_response(wsi);
        Seat seat;
        std::string why;
        if (status != 200) {
            // The framework answers {"code", "error"}; its text names the reason.
            const nlohmann::json j = nlohmann::json::parse(r.reply, nullptr, false);
            std::string error = "status " + std::to_string(status);
            if (j.is_object() && j.contains("error") && j["error"].is_string())
                error += ": " + j["error"].get<std::string>().substr(0, 200);
            Finish(r, "seat refused (" + error + ")");
            return;
        }
        if (!ParseSeat(r.reply, url, seat, why)) {
            Finish(r, why);
            return;
        }
        // From here the room is owned by its WebSocket. The session id in the query is what claims
        // the reserved seat.
        r.ws = Connect(r, seat.address, "/" + seat.processId + "/" + seat.roomId + "?sessionId=" + seat.sessionId,
                       nullptr);
        if (r.ws == nullptr)
            Finish(r, "cannot reach " + seat.address.host);
    }

    int Callback(lws* wsi, lws_callback_reasons reason, void* in, size_t len)
    {
        // lws_cancel_service, called from the caller's thread, arrives here on the network thread.
        // This event belongs to no room, so it is handled before the room lookup.
        if (reason == LWS_CALLBACK_EVENT_WAIT_CANCELLED) {
            RunCommands();
            return 0;
        }
        auto* r = static_cast<Room*>(lws_get_opaque_user_data(wsi));
        if (r == nullptr)
            return 0;
        switch (reason) {
        case LWS_CALLBACK_CLIENT_CONNECTION_ERROR: {
            // The error text can be absent or come without a length; in the latter case at most
            // 200 bytes are scanned for its terminator.
            const std::string why = in ? std::string(static_cast<const char*>(in), strnlen(static_cast<const char*>(in), len ? len : 200)) : "";
            if (wsi == r->http)
                r->http = nullptr;
            if (wsi == r->ws)
                r->ws = nullptr;
            Finish(*r, "connection failed" + (why.empty() ? std::string() : ": " + why));
            return 0;
        }
        case LWS_CALLBACK_CLIENT_APPEND_HANDSHAKE_HEADER: {
            // The WebSocket's handshake also passes through here and needs no extra headers.
            if (wsi != r->http)
                return 0;
            auto** p = static_cast<unsigned char**>(in);
            unsigned char* end = *p + len;
            const std::string length = std::to_string(r->body.size());
            if (lws_add_http_header_by_token(wsi, WSI_TOKEN_HTTP_CONTENT_TYPE,
                                             reinterpret_cast<const unsigned char*>("application/json"), 16, p, end) ||
                lws_add_http_header_by_token(wsi, WSI_TOKEN_HTTP_CONTENT_LENGTH,
                                             reinterpret_cast<const unsigned char*>(length.data()), int(length.size()),
                                             p, end))
                return -1;
            // Tells libwebsockets that a body follows the headers; the writeable callback then
            // sends it and clears the mark.
            lws_client_http_body_pending(wsi, 1);
            lws_callback_on_writable(wsi);
            return 0;
        }
        case LWS_CALLBACK_CLIENT_HTTP_WRITEABLE: {
            // lws_write may place protocol bytes in front of the payload, so LWS_PRE bytes must be
            // free before it.
            std::vector<unsigned char> buffer(LWS_PRE + r->body.size());
            std::memcpy(buffer.data() + LWS_PRE, r->body.data(), r->body.size());
            lws_client_http_body_pending(wsi, 0);
            if (lws_write(wsi, buffer.data() + LWS_PRE, r->body.size(), LWS_WRITE_HTTP_FINAL) != int(r->body.size()))
                return -1;
            return 0;
        }
        case LWS_CALLBACK_RECEIVE_CLIENT_HTTP: {
            char buffer[LWS_PRE + 4096];
            char* at = buffer + LWS_PRE;
            int n = int(sizeof buffer - LWS_PRE);
            // Reading hands the body back piece by piece through the RECEIVE_CLIENT_HTTP_READ case
            // below.
            return lws_http_client_read(wsi, &at, &n) < 0 ? -1 : 0;
        }
        case LWS_CALLBACK_RECEIVE_CLIENT_HTTP_READ:
            // Breaking off leaves replied false, so the close callback reports a reservation that
            // broke off.
            if (r->reply.size() + len > kMaxReservation)
                return -1;
            r->reply.append(static_cast<const char*>(in), len);
            return 0;
        case LWS_CALLBACK_COMPLETED_CLIENT_HTTP:
            if (!r->replied && !r->closing) {
                r->replied = true;
                Reserved(*r, wsi);
            }
            return 0;
        case LWS_CALLBACK_CLOSED_CLIENT_HTTP:
            if (wsi == r->http)
                r->http = nullptr;
            // After a good reservation this close is normal: replied is set, ws exists and the
            // room lives on. It ends the room only when no answer came, a close was asked for, or
            // no WebSocket was started.
            if (!r->replied || r->closing)
                Finish(*r, r->closing ? "closed" : "the seat reservation broke off");
            else if (r->ws == nullptr)
                Finish(*r, "the room's process could not be reached");
            return 0;
        case LWS_CALLBACK_CLIENT_RECEIVE: {
            // Once the limit is passed the flag stays up until the message ends, so the remaining
            // pieces are skipped too and the next message starts clean.
            if (r->in.size() + len > kMaxFrame)
                r->inTooBig = true;
            if (!r->inTooBig)
                r->in.insert(r->in.end(), static_cast<const uint8_t*>(in), static_cast<const uint8_t*>(in) + len);
            // A message can arrive over several calls, as fragments or as parts of one fragment.
            // It is complete only when the fragment is the last and none of its payload is
            // outstanding.
            if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0)
                return 0;
            std::vector<uint8_t> frame;
            frame.swap(r->in);
            const bool tooBig = r->inTooBig;
            r->inTooBig = false;
            if (tooBig)
                return 0; // dropped; the room goes on
            // Only the first join message is consumed here. Later frames starting with the same
            // byte reach the caller as data.
            if (!frame.empty() && frame[0] == kJoinRoom && !r->open) {
                // The framework's join: our acknowledgement, then the room's messages flow.
                r->open = true;
                // Goes to the front so it leaves before frames still waiting: a queue of A, B
                // becomes acknowledgement, A, B.
                r->out.push_front({kJoinRoom});
                lws_callback_on_writable(wsi);
                Event e;
                e.room = r->id;
                e.what = What::kOpen;
                Post(std::move(e));
                return 0;
            }
            Event e;
            e.room = r->id;
            e.what = What::kData;
            e.bytes = std::move(frame);
            Post(std::move(e));
            return 0;
        }
        case LWS_CALLBACK_CLIENT_WRITEABLE: {
            // Closes only after the queue is empty, so frames sent before Close still go out.
            // Returning -1 makes libwebsockets close the connection.
            if (r->closing && r->out.empty()) {
                lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
                return -1;
            }
            if (r->out.empty())
                return 0;
            std::vector<uint8_t> frame = std::move(r->out.front());
            r->out.pop_front();
            std::vector<unsigned char> buffer(LWS_PRE + frame.size());
            std::memcpy(buffer.data() + LWS_PRE, frame.data(), frame.size());
            if (lws_write(wsi, buffer.data() + LWS_PRE, frame.size(), LWS_WRITE_BINARY) < int(frame.size()))
                return -1;
            // One frame is written per writeable callback, as libwebsockets expects, so another
            // callback is requested while frames or a close remain.
            if (!r->out.empty() || r->closing)
                lws_callback_on_writable(wsi);
            return 0;
        }
        case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
            if (len >= 2) {
                const auto* b = static_cast<const uint8_t*>(in);
                // A close frame begins with its code in network byte order: bytes 0x03 0xE8 give
                // 1000.
                r->closeCode = (b[0] << 8) | b[1];
            }
            return 0;
        case LWS_CALLBACK_CLIENT_CLOSED:
            r->ws = nullptr;
            if (r->closeCode == 0)
                r->closeCode = 1006; // no close frame: the connection was lost
            Finish(*r, r->closing ? "closed" : "the connection closed");
            return 0;
        default:
            return 0;
        }
    }

    static int Dispatch(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len)
    {
        (void)user;
        // libwebsockets takes a plain function, so the State is recovered from the context's user
        // pointer, set in Start.
        auto* self = static_cast<State*>(lws_context_user(lws_get_context(wsi)));
        return self ? self->Callback(wsi, reason, in, len) : 0;
    }
};

Link::Link(Url url) : s_(std::make_unique<State>()) { s_->url = std::move(url); }

Link::~Link()
{
    // No context means Start was not called or failed, so there is no thread to stop.
    if (s_->context) {
        {
            std::lock_guard<std::mutex> lock(s_->mutex);
            s_->commands.push_back(State::Command{State::Command::kStop, 0, {}, {}, {}, {}});
        }
        lws_cancel_service(s_->context);
        if (s_->thread.joinable())
            s_->thread.join();
        // Runs after the join, when the network thread no longer uses the context. Callbacks for
        // connections still open can run in here and need the State, which is freed only after
        // this body.
        lws_context_destroy(s_->context);
    }
}

bool Link::Start(std::string& why)
{
    static std::once_flag quiet;
    // The log level is global to the library, so it is set once per process however many links
    // start.
    std::call_once(quiet, [] {
        lws_set_log_level(LLL_ERR, [](int, const char* line) { std::fprintf(stderr, "online server: %s", line); });
    });
    s_->protocols[0].name = "ferrolune-server";
    s_->protocols[0].callback = &State::Dispatch;
    // Longer messages arrive in pieces, which the receive case joins.
    s_->protocols[0].rx_buffer_size = 65536;
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = s_->protocols;
    info.gid = -1;
    info.uid = -1;
    // The system's CA store checks every wss:// certificate (OpenSSL's default paths).
    info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
    info.user = s_.get();
    s_->context = lws_create_context(&info);
    if (s_->context == nullptr) {
        why = "the WebSocket library cannot start";
        return false;
    }
    State* s = s_.get();
    // The thread holds the State's raw address, which stays valid because the destructor joins
    // before the State is freed.
    s_->thread = std::thread([s] {
        // Every wait ends at least every 100 ms so that a stop is never missed.
        while (!s->stop || std::any_of(s->rooms.begin(), s->rooms.end(), [](const auto& r) {
                   return r.second->ws != nullptr || r.second->http != nullptr;
               })) {
            if (lws_service(s->context, 100) < 0)
                break;
            if (s->stop)
                break;
            // Rooms that ended are forgotten once nothing of theirs can call back.
            for (auto it = s->rooms.begin(); it != s->rooms.end();)
                it = it->second->gone && !it->second->ws && !it->second->http ? s->rooms.erase(it) : std::next(it);
        }
    });
    return true;
}

void Link::Open(int room, std::string method, std::string roomName, std::string body)
{
    {
        std::lock_guard<std::mutex> lock(s_->mutex);
        s_->commands.push_back(State::Command{State::Command::kOpen, room, std::move(method), std::move(roomName),
                                              std::move(body), {}});
    }
    lws_cancel_service(s_->context);
}

void Link::Send(int room, std::vector<uint8_t> frame)
{
    {
        std::lock_guard<std::mutex> lock(s_->mutex);
        s_->commands.push_back(State::Command{State::Command::kSend, room, {}, {}, {}, std::move(frame)});
    }
    lws_cancel_service(s_->context);
}

void Link::Close(int room)
{
    {
        std::lock_guard<std::mutex> lock(s_->mutex);
        s_->commands.push_back(State::Command{State::Command::kClose, room, {}, {}, {}, {}});
    }
    lws_cancel_service(s_->context);
}

std::vector<Link::Event> Link::Take()
{
    std::lock_guard<std::mutex> lock(s_->mutex);
    std::vector<Event> out;
    // Swapping empties the queue in one step and keeps the lock short; with nothing waiting the
    // result is empty.
    out.swap(s_->events);
    return out;
}

void Link::Wait(std::chrono::milliseconds most)
{
    std::unique_lock<std::mutex> lock(s_->mutex);
    // The predicate makes this return at once when events are already queued and ignores spurious
    // wake-ups. Events stay queued for Take.
    s_->arrived.wait_for(lock, most, [&] { return !s_->events.empty(); });
}

} // namespace plat::online::detail::server
