#pragma once
// The online client: the local user and persona, other users' names, the overlay, the
// gamepad text-input dialog, the server time, the app's language and the player's
// country, remote storage, shared files and leaderboards.
//
// Asynchronous operations return a call handle at once; their answer arrives later as a
// call result. Broadcast events (overlay shown, text input dismissed) arrive through
// callbacks. Both are delivered only by RunCallbacks, which the platform task calls once
// a frame on the main thread; never inside the call that started the operation. A result
// queued while RunCallbacks is delivering waits for the next RunCallbacks, so every step
// of a chain of calls takes one frame.
//
// Back ends: "local" (this machine's user, always starts), "lan" (the same user with
// lobbies and messages on the local network) and "test" (several simulated users in one
// process, see OnlineTest.h). Lobbies and messages: OnlineLobby.h.
// Everything here runs on the main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat::online {

using UserId = uint64_t;            // 0 = none
using CallHandle = uint64_t;        // 0 = the call was refused (no answer will come)
using LeaderboardHandle = uint64_t; // 0 = none
using EntriesHandle = uint64_t;     // a downloaded set of leaderboard entries
using UgcHandle = uint64_t;         // a shared file; kUgcNone = none
inline constexpr UgcHandle kUgcNone = ~UgcHandle(0);

// Result codes carried by call results.
enum : int32_t {
    kResultOk = 1,
    kResultFail = 2,
    kResultInvalidParam = 8,
    kResultFileNotFound = 9,
    kResultAccessDenied = 15,
};

// Leaderboard sort methods, display types and upload methods.
enum : int32_t {
    kSortAscending = 1,
    kSortDescending = 2,
    kDisplayNumeric = 1,
    kUploadKeepBest = 1,
    kUploadForceUpdate = 2,
};

// Shared-file read actions.
enum : int32_t {
    kUgcReadContinueUntilFinished = 0, // the download is released once its last byte was read
    kUgcReadContinue = 1,              // the download stays until closed
    kUgcReadClose = 2,                 // this read releases the download
};

// Gamepad text input modes.
enum : int32_t {
    kTextInputModeNormal = 0,
    kTextInputLineSingle = 0,
};

// Text filter contexts.
enum : int32_t { kFilterContextChat = 2 };

enum class EventKind : uint32_t {
    OverlayActivated = 1,
    GamepadTextInputDismissed,
    RemoteFileWritten,
    RemoteFileRead,
    RemoteFileShared,
    LeaderboardFound,
    LeaderboardScoreUploaded,
    LeaderboardScoresDownloaded,
    LeaderboardUgcSet,
    UgcDownloaded,
};

// Broadcast: the overlay was shown (active 1) or hidden (active 0).
struct OverlayActivated {
    static constexpr EventKind kKind = EventKind::OverlayActivated;
    uint8_t active = 0;
};

// Broadcast: the gamepad text input closed; the text is fetched with GetEnteredGamepadText.
struct GamepadTextInputDismissed {
    static constexpr EventKind kKind = EventKind::GamepadTextInputDismissed;
    bool submitted = false;
    uint32_t submittedLength = 0; // bytes of UTF-8
};

struct RemoteFileWritten {
    static constexpr EventKind kKind = EventKind::RemoteFileWritten;
    int32_t result = kResultFail;
};

struct RemoteFileRead {
    static constexpr EventKind kKind = EventKind::RemoteFileRead;
    int32_t result = kResultFail;
    CallHandle call = 0; // pass to FileReadAsyncComplete
    uint32_t offset = 0;
    uint32_t size = 0;
};

struct RemoteFileShared {
    static constexpr EventKind kKind = EventKind::RemoteFileShared;
    int32_t result = kResultFail;
    UgcHandle file = kUgcNone;
};

struct LeaderboardFound {
    static constexpr EventKind kKind = EventKind::LeaderboardFound;
    LeaderboardHandle board = 0;
    uint8_t found = 0;
};

struct LeaderboardScoreUploaded {
    static constexpr EventKind kKind = EventKind::LeaderboardScoreUploaded;
    uint8_t success = 0;
    LeaderboardHandle board = 0;
    int32_t score = 0;
    uint8_t scoreChanged = 0;
    int32_t globalRankNew = 0;
    int32_t globalRankPrevious = 0;
};

struct LeaderboardScoresDownloaded {
    static constexpr EventKind kKind = EventKind::LeaderboardScoresDownloaded;
    LeaderboardHandle board = 0;
    EntriesHandle entries = 0;
    int32_t entryCount = 0;
};

struct LeaderboardUgcSet {
    static constexpr EventKind kKind = EventKind::LeaderboardUgcSet;
    int32_t result = kResultFail;
    LeaderboardHandle board = 0;
};

struct UgcDownloaded {
    static constexpr EventKind kKind = EventKind::UgcDownloaded;
    int32_t result = kResultFail;
    UgcHandle file = kUgcNone;
    int32_t size = 0;
    UserId owner = 0;
};

struct LeaderboardEntry {
    UserId user = 0;
    int32_t globalRank = 0;
    int32_t score = 0;
    int32_t detailCount = 0;
    UgcHandle ugc = kUgcNone;
};

// ---- Start and the pump ---------------------------------------------------------------

struct StartOptions {
    std::string backend = "local"; // "local", "lan", "server" or "test"
    // "local": the folder that keeps the user's stable id and remote files; empty means
    // the save folder under $XDG_DATA_HOME (else ~/.local/share). Without either, nothing
    // is written: a new id and in-memory data for this run.
    std::string saveFolder;
    // "local": the configured persona name (UTF-8); empty means the login name.
    std::string personaName;
    // "local": the configured app language (one of the game's language names); empty
    // means the one the system locale names.
    std::string language;
    // "lan" (which is "local" plus lobbies and messages on the network): the discovery
    // group, its port, the interface address multicasts leave from, their hop limit, and the
    // address messages are received on. Empty or negative values take $FERROLUNE_LAN_GROUP,
    // $FERROLUNE_LAN_PORT, $FERROLUNE_LAN_INTERFACE, $FERROLUNE_LAN_TTL and
    // $FERROLUNE_LAN_BIND, else the defaults (see docs/platform.md). Tests keep everything
    // on this machine with interface and bind address 127.0.0.1 and hop limit 0.
    std::string lanGroup;
    int32_t lanPort = -1;
    std::string lanInterface;
    int32_t lanTtl = -1;
    std::string lanBind;
    // "server" (the network identity of "lan", lobbies and messages through the online
    // service): the service's address, wss://host[:port] (ws:// only to this machine); empty
    // takes $FERROLUNE_SERVER. Without a usable address the back end does not start.
    std::string serverUrl;
};

// Starts the named back end (a running one is shut down first). False for an unknown
// name or a back end that cannot run; then nothing is started.
bool Start(const StartOptions& options);
// The online switches as the game's start reads them: FERROLUNE_ONLINE (a back end's name)
// and the "lan" back end's FERROLUNE_LAN_GROUP, _PORT, _INTERFACE, _TTL and _BIND. False
// with a message naming the first switch set to something unusable and its value
// ("FERROLUNE_LAN_PORT must be a port 1..65535, not \"70000\""); unset or empty ones pass.
bool CheckOnlineSwitches(std::string* error);
// Ends the back end and drops every undelivered event. Registered receivers stay
// registered; call results still waiting never complete.
void Shutdown();
bool IsStarted();
// The running back end's name; "" when none runs.
const char* BackendName();
// Delivers the events and call results queued before this call, in the order they were
// queued. Nothing when not started.
void RunCallbacks();

// ---- User, friends, utilities, apps ---------------------------------------------------
// Without a running back end: false, 0, empty texts, refused calls.

bool IsLoggedOn();
UserId GetUserId();
// UTF-8.
std::string GetPersonaName();
// The name of another user (UTF-8); "[unknown]" while the client does not know the user.
std::string GetFriendPersonaName(UserId user);
void SetPlayedWith(UserId user);
// Two letters (upper case) or empty.
std::string GetIpCountry();
// Seconds since 1970-01-01 UTC.
uint32_t GetServerRealTime();
// One of the game's language names ("english", "japanese", ...).
std::string GetCurrentGameLanguage();
// True on a beta branch, with its name; false (and "") on the default branch.
bool GetCurrentBetaName(std::string& name);

bool IsInBigPictureMode();
// Opens the gamepad text input over the game. True when it is showing; its dismissal is a
// GamepadTextInputDismissed event.
bool ShowGamepadTextInput(int32_t inputMode, int32_t lineMode, std::string_view description, uint32_t charMax,
                          std::string_view existingText);
uint32_t GetEnteredGamepadTextLength();
// Copies the submitted text (UTF-8, zero-terminated, cut to size - 1 bytes on a character
// boundary) into out. False when there is no submitted text or no room.
bool GetEnteredGamepadText(char* out, uint32_t size);

// Passes a text (UTF-8) through the client's text filter; the result is zero-terminated
// in out, cut to size - 1 bytes on a character boundary. Returns the number of filtered
// characters (0 without a filter).
int32_t FilterText(int32_t context, UserId source, std::string_view input, char* out, uint32_t size);

// ---- Remote storage (per user) and shared files ---------------------------------------
// Remote file names: 1 to 255 bytes, no '/', '\\', no NUL, not "." or "..".

bool FileExists(std::string_view name);
// -1 when the file does not exist.
int32_t GetFileSize(std::string_view name);
// Reads [offset, offset + size) of the file; the answer is RemoteFileRead, and the bytes
// are then taken with FileReadAsyncComplete.
CallHandle FileReadAsync(std::string_view name, uint32_t offset, uint32_t size);
// Copies the bytes of a finished read into buffer (size must equal the read's size).
bool FileReadAsyncComplete(CallHandle read, void* buffer, uint32_t size);
// Answer: RemoteFileWritten.
CallHandle FileWriteAsync(std::string_view name, const void* data, uint32_t size);
// Shares the file as it is now. Answer: RemoteFileShared.
CallHandle FileShare(std::string_view name);
// Downloads a shared file. Answer: UgcDownloaded.
CallHandle UgcDownload(UgcHandle file, uint32_t priority);
// Reads from a downloaded shared file; the number of bytes copied (0 when nothing).
int32_t UgcRead(UgcHandle file, void* buffer, int32_t size, uint32_t offset, int32_t action);

// ---- Leaderboards ----------------------------------------------------------------------

// Answer: LeaderboardFound.
CallHandle FindOrCreateLeaderboard(std::string_view name, int32_t sortMethod, int32_t displayType);
// Answer: LeaderboardScoresDownloaded with the rows of those users that have one.
CallHandle DownloadLeaderboardEntriesForUsers(LeaderboardHandle board, const UserId* users, int32_t count);
// One row of a download, with up to maxDetails detail values.
bool GetDownloadedLeaderboardEntry(EntriesHandle entries, int32_t index, LeaderboardEntry& out, int32_t* details,
                                   int32_t maxDetails);
// Answer: LeaderboardScoreUploaded.
CallHandle UploadLeaderboardScore(LeaderboardHandle board, int32_t method, int32_t score, const int32_t* details,
                                  int32_t detailCount);
// Attaches a shared file to the local user's row. Answer: LeaderboardUgcSet.
CallHandle AttachLeaderboardUgc(LeaderboardHandle board, UgcHandle file);

// ---- Receivers ---------------------------------------------------------------------------

namespace detail {
class Receiver {
public:
    Receiver() = default;
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    virtual void Deliver(const void* event, bool ioFailure) = 0;

protected:
    ~Receiver() = default;
};
void RegisterCallback(EventKind kind, Receiver* receiver);
void UnregisterCallback(Receiver* receiver);
void RegisterCallResult(CallHandle call, EventKind kind, Receiver* receiver);
void UnregisterCallResult(Receiver* receiver);
} // namespace detail

// A broadcast receiver bound to a method of its owner. It unregisters itself when
// destroyed.
template <class Owner, class Event>
class Callback final : private detail::Receiver {
public:
    using Handler = void (Owner::*)(const Event&);

    Callback() = default;
    ~Callback() { Unregister(); }

    void Register(Owner* owner, Handler handler)
    {
        Unregister();
        owner_ = owner;
        handler_ = handler;
        registered_ = true;
        detail::RegisterCallback(Event::kKind, this);
    }
    void Unregister()
    {
        if (registered_)
            detail::UnregisterCallback(this);
        registered_ = false;
    }
    bool IsRegistered() const { return registered_; }

private:
    void Deliver(const void* event, bool) override { (owner_->*handler_)(*static_cast<const Event*>(event)); }

    Owner* owner_ = nullptr;
    Handler handler_ = nullptr;
    bool registered_ = false;
};

// The receiver of one asynchronous call's answer. Setting it to a new call drops the call
// it was still waiting for, so only the newest answer is handled. A refused call (handle 0)
// leaves it inactive.
template <class Owner, class Result>
class CallResult final : private detail::Receiver {
public:
    using Handler = void (Owner::*)(const Result&, bool ioFailure);

    CallResult() = default;
    ~CallResult() { Cancel(); }

    void Set(CallHandle call, Owner* owner, Handler handler)
    {
        Cancel();
        if (call == 0)
            return;
        call_ = call;
        owner_ = owner;
        handler_ = handler;
        detail::RegisterCallResult(call, Result::kKind, this);
    }
    void Cancel()
    {
        if (call_ != 0)
            detail::UnregisterCallResult(this);
        call_ = 0;
    }
    bool IsActive() const { return call_ != 0; }
    CallHandle Handle() const { return call_; }

private:
    void Deliver(const void* result, bool ioFailure) override
    {
        call_ = 0; // the handler may start the next call through this holder
        (owner_->*handler_)(*static_cast<const Result*>(result), ioFailure);
    }

    CallHandle call_ = 0;
    Owner* owner_ = nullptr;
    Handler handler_ = nullptr;
};

} // namespace plat::online
