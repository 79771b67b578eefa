#pragma once
// Internal to the platform layer: the interface every online back end implements, and the
// queue through which back ends hand answers to RunCallbacks. Remote files, shared files,
// leaderboards and stats are the storage half's (OnlineStorageBackend.h).
#include "platform/online/Online.h"

#include <memory>
#include <vector>

namespace plat::online::detail {

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    virtual bool IsLoggedOn() = 0;
    virtual UserId GetUserId() = 0;
    virtual std::string GetPersonaName() = 0;
    virtual std::string GetFriendPersonaName(UserId user) = 0;
    virtual void SetPlayedWith(UserId user) = 0;
    virtual std::string GetIpCountry() = 0;
    virtual uint32_t GetServerRealTime() = 0;
    virtual std::string GetCurrentGameLanguage() = 0;
    virtual std::string GetCurrentBetaName() = 0; // "" on the default branch

    virtual bool IsInBigPictureMode() = 0;
    virtual bool ShowGamepadTextInput(int32_t inputMode, int32_t lineMode, std::string_view description,
                                      uint32_t charMax, std::string_view existingText) = 0;
    // The submitted text of the last dismissal; false when none.
    virtual bool GetEnteredGamepadText(std::string& text) = 0;
    // The filtered text and the number of filtered characters.
    virtual int32_t FilterText(int32_t context, UserId source, std::string_view input, std::string& out) = 0;
};

// A new call handle (never 0, never reused in the process).
CallHandle NewCallHandle();

// Queues a broadcast event or the answer to a call for the next RunCallbacks.
void QueueEvent(EventKind kind, CallHandle call, std::shared_ptr<const void> data, bool ioFailure);

// Empties the queue without delivering it and answers how much it held (the detached "lan"
// back end of the fuzz harnesses, whose events nobody pumps).
size_t DropQueuedEvents();

template <class Event>
void PostEvent(const Event& event)
{
    QueueEvent(Event::kKind, 0, std::make_shared<Event>(event), false);
}

template <class Result>
void PostResult(CallHandle call, const Result& result, bool ioFailure = false)
{
    QueueEvent(Result::kKind, call, std::make_shared<Result>(result), ioFailure);
}

// The back end factories (one .cpp each).
std::unique_ptr<Backend> MakeLocalBackend(const StartOptions& options);
std::unique_ptr<Backend> MakeTestBackend(const StartOptions& options);

// The running back end, or nullptr.
Backend* ActiveBackend();

// Cuts UTF-8 text to at most maxBytes bytes without splitting a character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);

// Where a damaged file of the online folder is kept aside: "online.db" ->
// "online.db.damaged-20250301-120000" (with "-2", "-3" ... when taken).
std::string SetAsideName(const std::string& path);

// Whether a remote file name is acceptable (see Online.h).
bool IsValidRemoteFileName(std::string_view name);

} // namespace plat::online::detail
