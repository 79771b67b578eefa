/*
 * Runs the online client: one chosen back end answers user, text and storage requests, and events
 * reach registered receivers through a queue. Start builds the back end, then the lobby half, then
 * the storage half. What they queue with QueueEvent waits until the game calls RunCallbacks, which
 * hands broadcasts to the callbacks of that kind and call results to the one receiver waiting for
 * that handle. The public functions forward to the active back end or storage, and give a neutral
 * value such as 0, false or an empty string when there is none. The shared state has no lock, so
 * queueing, registering and pumping belong on one thread.
 */
#include "platform/online/Online.h"

#include "platform/online/OnlineBackend.h"
#include "platform/online/OnlineStorageBackend.h"
#include "platform/online/OnlineLobbyBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <vector>

namespace plat::online {

namespace {

// An event waiting for the next pump. The shared pointer keeps the payload alive until its
// delivery has returned, and as it remembers its own deleter the queue need not know the payload's
// type.
struct Pending {
    EventKind kind;
    CallHandle call; // 0 for a broadcast
    std::shared_ptr<const void> data;
    bool ioFailure;
};

// Who waits for a call's answer. The kind must match the event's, since Deliver gets the payload
// as an untyped pointer.
struct Waiting {
    EventKind kind;
    detail::Receiver* receiver;
};

// Receivers are held as plain pointers and not owned, so each must be unregistered before it is
// destroyed. Shutdown empties the queue and drops the back end but leaves both receiver tables and
// the last handle as they are, so registrations outlive a restart.
struct State {
    std::unique_ptr<detail::Backend> backend;
    std::deque<Pending> queue;
    std::vector<std::pair<EventKind, detail::Receiver*>> callbacks;
    std::unordered_map<CallHandle, Waiting> callResults;
    CallHandle lastHandle = 0;
};

// Never destroyed: services unregister their receivers from static destructors that may
// run after this file's statics would have gone.
State& S()
{
    // Made on first use, so a receiver registered from another file's static constructor already
    // finds it.
    static State* state = new State;
    return *state;
}

} // namespace

namespace detail {

// Counts up before returning, so the first handle is 1 and 0 stays free to mean a broadcast or a
// call that was not started. The count carries on across restarts, which keeps a waiter left from
// an earlier session from matching a new call.
CallHandle NewCallHandle() { return ++S().lastHandle; }

void QueueEvent(EventKind kind, CallHandle call, std::shared_ptr<const void> data, bool ioFailure)
{
    S().queue.push_back(Pending{kind, call, std::move(data), ioFailure});
}

// Waiting call results stay registered although their answers may be among the events dropped
// here.
size_t DropQueuedEvents()
{
    const size_t count = S().queue.size();
    S().queue.clear();
    return count;
}

Backend* ActiveBackend() { return S().backend.get(); }

// A receiver has one entry at most: registering it again, even for another kind, replaces the old
// entry and moves it to the end of the delivery order.
void RegisterCallback(EventKind kind, Receiver* receiver)
{
    UnregisterCallback(receiver);
    S().callbacks.emplace_back(kind, receiver);
}

void UnregisterCallback(Receiver* receiver)
{
    auto& list = S().callbacks;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.second == receiver; }),
               list.end());
}

// Ties both ways: a receiver waits for one call at a time, and a second receiver registered for
// the same call takes the first one's place.
void RegisterCallResult(CallHandle call, EventKind kind, Receiver* receiver)
{
    UnregisterCallResult(receiver);
    S().callResults[call] = Waiting{kind, receiver};
}

void UnregisterCallResult(Receiver* receiver)
{
    auto& map = S().callResults;
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.receiver == receiver)
            it = map.erase(it);
        else
            ++it;
    }
}

// Cuts to at most maxBytes and returns a view into the caller's text. For "aé" (61 C3 A9) and 2
// bytes, the first byte left out is A9, a continuation, so n steps back to 1 and only "a" is kept.
std::string_view CutUtf8(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t n = maxBytes;
    // Step back over continuation bytes so that no character is split.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

bool IsValidRemoteFileName(std::string_view name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    // The explicit length 3 brings the zero byte into the set; without it the literal would end
    // there and names with an embedded zero would pass.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace detail

// An unset or empty variable passes, and the LAN switches are checked only once the name is
// accepted. On success the error text is overwritten with an empty string.
bool CheckOnlineSwitches(std::string* error)
{
    std::string why;
    if (const char* name = std::getenv("FERROLUNE_ONLINE");
        name && *name && std::strcmp(name, "local") != 0 && std::strcmp(name, "test") != 0 &&
        std::strcmp(name, "lan") != 0 && std::strcmp(name, "server") != 0)
        why = std::string("FERROLUNE_ONLINE must be local, test, lan or server, not \"") + name + "\"";
    else
        why = detail::CheckLanSwitches();
    if (error)
        *error = why;
    return why.empty();
}

// Ends any running session first, so after a failure no back end is active, not even the previous
// one. An unknown back end name leaves the pointer null and fails.
bool Start(const StartOptions& options)
{
    Shutdown();
    std::unique_ptr<detail::Backend> backend;
    if (options.backend == "local")
        backend = detail::MakeLocalBackend(options);
    else if (options.backend == "test")
        backend = detail::MakeTestBackend(options);
    else if (options.backend == "lan")
        backend = detail::MakeLanBackend(options);
    else if (options.backend == "server")
        backend = detail::MakeServerBackend(options);
    if (!backend)
        return false;
    // The lobby and message half; a back end whose network cannot start does not start.
    if (!detail::StartLobbies(options, *backend))
        return false;
    // Stored only once the lobbies have started; until then ActiveBackend returns null, which is
    // why StartLobbies is handed the back end directly.
    S().backend = std::move(backend);
    // Remote files, leaderboards and stats: the storage half over the same users.
    detail::StartStorage(options, *S().backend);
    return true;
}

void Shutdown()
{
    detail::StopLobbies();
    S().queue.clear();
    S().backend.reset();
    detail::StopStorage();
}

bool IsStarted() { return S().backend != nullptr; }

const char* BackendName() { return S().backend ? S().backend->Name() : ""; }

void RunCallbacks()
{
    State& s = S();
    if (!s.backend)
        return;
    // Polled before the count is taken, so events queued by the poll go out in this same pump.
    detail::PollLobbies();
    // Only what was queued before this pump; answers to calls made by the handlers wait
    // for the next frame.
    size_t count = s.queue.size();
    // With 3 events queued and 2 more added by handlers, the loop ends after 3 and leaves 2. The
    // empty check covers a handler that cleared the queue midway.
    while (count-- > 0 && !s.queue.empty()) {
        // Taken off the queue before delivery, so the payload survives a handler that clears the
        // queue or shuts down.
        Pending item = std::move(s.queue.front());
        s.queue.pop_front();
        if (item.call == 0) {
            // Copy the receivers: a handler may register or unregister others.
            const auto receivers = s.callbacks;
            for (const auto& entry : receivers) {
                if (entry.first != item.kind)
                    continue;
                detail::Receiver* receiver = entry.second;
                // An earlier handler for this event may have unregistered, and even destroyed, a
                // receiver that is still in the copy. Receivers added meanwhile are not in the
                // copy and miss this event.
                const bool stillRegistered = std::any_of(s.callbacks.begin(), s.callbacks.end(),
                                                         [&](const auto& e) { return e.second == receiver; });
                if (stillRegistered)
                    receiver->Deliver(item.data.get(), item.ioFailure);
            }
        } else {
            auto it = s.callResults.find(item.call);
            if (it == s.callResults.end() || it->second.kind != item.kind)
                continue; // nobody waits any more: a newer call replaced it, or it was cancelled
            detail::Receiver* receiver = it->second.receiver;
            // Erased before delivery, so the handler can register the same receiver for a
            // follow-up call without that new entry being removed here.
            s.callResults.erase(it);
            receiver->Deliver(item.data.get(), item.ioFailure);
        }
        if (!s.backend)
            return; // a handler shut the client down
    }
}

namespace {
detail::Backend* B() { return S().backend.get(); }
} // namespace

bool IsLoggedOn() { return B() && B()->IsLoggedOn(); }
UserId GetUserId() { return B() ? B()->GetUserId() : 0; }
std::string GetPersonaName() { return B() ? B()->GetPersonaName() : std::string(); }
std::string GetFriendPersonaName(UserId user) { return B() ? B()->GetFriendPersonaName(user) : std::string(); }
void SetPlayedWith(UserId user)
{
    if (B())
        B()->SetPlayedWith(user);
}
std::string GetIpCountry() { return B() ? B()->GetIpCountry() : std::string(); }
uint32_t GetServerRealTime() { return B() ? B()->GetServerRealTime() : 0; }
std::string GetCurrentGameLanguage() { return B() ? B()->GetCurrentGameLanguage() : std::string(); }

// Writes the name in either case: without a back end it becomes empty and the answer is false.
bool GetCurrentBetaName(std::string& name)
{
    name = B() ? B()->GetCurrentBetaName() : std::string();
    return !name.empty();
}

bool IsInBigPictureMode() { return B() && B()->IsInBigPictureMode(); }

bool ShowGamepadTextInput(int32_t inputMode, int32_t lineMode, std::string_view description, uint32_t charMax,
                          std::string_view existingText)
{
    return B() && B()->ShowGamepadTextInput(inputMode, lineMode, description, charMax, existingText);
}

// Length in bytes without the terminator, so a buffer for the whole text needs one byte more.
uint32_t GetEnteredGamepadTextLength()
{
    std::string text;
    if (!B() || !B()->GetEnteredGamepadText(text))
        return 0;
    return static_cast<uint32_t>(text.size());
}

bool GetEnteredGamepadText(char* out, uint32_t size)
{
    std::string text;
    if (out == nullptr || size == 0 || !B() || !B()->GetEnteredGamepadText(text))
        return false;
    // One byte is kept for the terminator: "hello" into a buffer of 4 gives "hel", and the answer
    // is still true.
    const std::string_view cut = detail::CutUtf8(text, size - 1);
    std::memcpy(out, cut.data(), cut.size());
    out[cut.size()] = '\0';
    return true;
}

int32_t FilterText(int32_t context, UserId source, std::string_view input, char* out, uint32_t size)
{
    if (out == nullptr || size == 0)
        return 0;
    // Starts as a copy of the input, so without a back end the text comes out unfiltered, cut to
    // fit, with a count of 0.
    std::string filtered(input);
    int32_t count = 0;
    if (B())
        count = B()->FilterText(context, source, input, filtered);
    const std::string_view cut = detail::CutUtf8(filtered, size - 1);
    std::memcpy(out, cut.data(), cut.size());
    out[cut.size()] = '\0';
    return count;
}

// Remote files, shared files and leaderboards: the storage half (OnlineStorageBackend.h).
namespace {
detail::StorageBackend* St() { return detail::ActiveStorage(); }
} // namespace

bool FileExists(std::string_view name) { return St() && St()->FileExists(name); }
// Without storage the size is -1, which a caller can tell from an empty file's 0.
int32_t GetFileSize(std::string_view name) { return St() ? St()->GetFileSize(name) : -1; }
CallHandle FileReadAsync(std::string_view name, uint32_t offset, uint32_t size)
{
    return St() ? St()->FileReadAsync(name, offset, size) : 0;
}
bool FileReadAsyncComplete(CallHandle read, void* buffer, uint32_t size)
{
    return St() && St()->FileReadAsyncComplete(read, buffer, size);
}
CallHandle FileWriteAsync(std::string_view name, const void* data, uint32_t size)
{
    return St() ? St()->FileWriteAsync(name, data, size) : 0;
}
CallHandle FileShare(std::string_view name) { return St() ? St()->FileShare(name) : 0; }
CallHandle UgcDownload(UgcHandle file, uint32_t priority) { return St() ? St()->UgcDownload(file, priority) : 0; }
int32_t UgcRead(UgcHandle file, void* buffer, int32_t size, uint32_t offset, int32_t action)
{
    return St() ? St()->UgcRead(file, buffer, size, offset, action) : 0;
}

CallHandle FindOrCreateLeaderboard(std::string_view name, int32_t sortMethod, int32_t displayType)
{
    return St() ? St()->FindOrCreateLeaderboard(name, sortMethod, displayType) : 0;
}
CallHandle DownloadLeaderboardEntriesForUsers(LeaderboardHandle board, const UserId* users, int32_t count)
{
    return St() ? St()->DownloadLeaderboardEntriesForUsers(board, users, count) : 0;
}
bool GetDownloadedLeaderboardEntry(EntriesHandle entries, int32_t index, LeaderboardEntry& out, int32_t* details,
                                   int32_t maxDetails)
{
    return St() && St()->GetDownloadedLeaderboardEntry(entries, index, out, details, maxDetails);
}
CallHandle UploadLeaderboardScore(LeaderboardHandle board, int32_t method, int32_t score, const int32_t* details,
                                  int32_t detailCount)
{
    return St() ? St()->UploadLeaderboardScore(board, method, score, details, detailCount) : 0;
}
CallHandle AttachLeaderboardUgc(LeaderboardHandle board, UgcHandle file)
{
    return St() ? St()->AttachLeaderboardUgc(board, file) : 0;
}

} // namespace plat::online
