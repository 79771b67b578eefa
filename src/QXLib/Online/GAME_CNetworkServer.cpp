/*
 * Carries the part of the online server that does not depend on a back end. The request calls
 * clear the step word, then hand the server's own records to virtual operations that a derived
 * class supplies, and later polls report how those ended. Found lobbies sit in a linked list whose
 * count and cached position must change together with it. A text check travels from the text
 * buffer to a worker thread and ends in PollTextCheck, which adds the text filter and frees the
 * check.
 */
#include "QXLib/Online/GAME_CNetworkServer.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/ByteReader.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/WordFilter.h"

namespace {
std::atomic<GAME_CNetworkServer::BannedWordCheck> g_bannedWordCheck{nullptr};

// The two texts agree up to and with their terminator.
bool SameText(const char16_t* a, const char16_t* b)
{
    for (int32_t i = 0; i < GAME_CNetworkServer::kTextUnits; ++i) {
        if (a[i] != b[i])
            return false;
        if (a[i] == 0)
            return true;
    }
    // Reached when all 64 units agree with no 0 among them, which counts as the same text.
    return true;
}
} // namespace

// One started text check: the worker runs the banned-word check on a copy of the text and
// hands its answer over through the state word (the copy is written before the state).
struct GAME_CNetworkServer::TextCheck {
    enum : int32_t { kRunning = 0, kPassed = 1, kRefused = 2 };
    char16_t text[kTextUnits] = {};
    std::atomic<int32_t> state{kRunning};
    std::thread worker;

    // The worker holds a raw pointer to this object, so it must end before the text and state go
    // away. Destroying a running check therefore blocks until the banned-word check returns.
    ~TextCheck()
    {
        if (worker.joinable())
            worker.join();
    }
};

GAME_CNetworkServer::GAME_CNetworkServer() { ResetSlotTable(); }

// textCheck_ is destroyed after this body, which waits for a worker that still runs.
GAME_CNetworkServer::~GAME_CNetworkServer() { results_.DeleteAll(); }

void GAME_CNetworkServer::SetBannedWordCheck(BannedWordCheck check) { g_bannedWordCheck.store(check); }

int32_t GAME_CNetworkServer::StartTextCheck()
{
    if (textCheck_ && textCheck_->state.load(std::memory_order_acquire) == TextCheck::kRunning)
        return kNetIdle;
    // A check still held here has already ended; if nobody polled its answer, that answer is
    // dropped.
    textCheck_.reset();
    auto check = std::make_unique<TextCheck>();
    std::copy(std::begin(textBuffer_), std::end(textBuffer_), check->text);
    check->text[kTextUnits - 1] = 0;
    const BannedWordCheck banned = g_bannedWordCheck.load();
    // Without a check no thread starts. If there is still none at the poll, PollTextCheck reports
    // a failure and leaves the step word alone.
    if (banned == nullptr) {
        check->state.store(TextCheck::kRefused, std::memory_order_release);
    } else {
        // The object stays at this address when the unique_ptr is moved below, so the worker's
        // pointer remains valid.
        TextCheck* raw = check.get();
        raw->worker = std::thread([raw, banned] {
            // The check takes a writable pointer, so it gets its own copy and the text compared
            // after filtering stays unchanged.
            char16_t copy[kTextUnits];
            std::copy(std::begin(raw->text), std::end(raw->text), copy);
            const int32_t passed = banned(copy, kTextUnits);
            raw->state.store(passed == 1 ? TextCheck::kPassed : TextCheck::kRefused, std::memory_order_release);
        });
    }
    textCheck_ = std::move(check);
    return kNetDone;
}

int32_t GAME_CNetworkServer::PollTextCheck()
{
    if (!textCheck_)
        return kNetIdle;
    const int32_t state = textCheck_->state.load(std::memory_order_acquire);
    if (state == TextCheck::kRunning)
        return kNetBusy;
    // Looked up again at the end: taking the check away during a run turns even a passed text into
    // a failure.
    const bool installed = g_bannedWordCheck.load() != nullptr;
    bool refused = state == TextCheck::kRefused;
    bool failed = !installed;
    if (!refused && !failed) {
        zel::domain::service::WordFilter* filter = zel::GetServices().WordFilter();
        if (filter == nullptr) {
            failed = true;
        } else {
            char16_t filtered[kTextUnits] = {};
            // Filters the text as it was at the start, since the buffer may have been rewritten
            // while the worker ran.
            filter->Filter(ownId_.ToU64(), textCheck_->text, filtered, kTextUnits);
            refused = !SameText(filtered, textCheck_->text);
        }
    }
    textCheck_.reset();
    if (refused && !failed) {
        stepWord_ = kStepWordTextRefused;
        return kNetFailed;
    }
    return failed ? kNetFailed : kNetDone;
}

void GAME_CNetworkServer::ResetSlotTable()
{
    for (int32_t i = 0; i < 20; ++i)
        slotTable_[i] = i;
}

GAME_SearchResultNode* GAME_CNetworkServer::GetSearchResult(int32_t index)
{
    if (index < 0 || index >= resultCount_)
        return nullptr;
    QX_ListNode* node = results_.head;
    int32_t at = 0;
    // With 10 results and the cache at 9, index 7 starts there and takes two steps back, while
    // index 3 walks three steps from the head.
    if (index > resultCount_ / 2 && cachedNode_ != nullptr && cachedIndex_ >= 0) {
        node = cachedNode_;
        at = cachedIndex_;
    }
    while (node != nullptr && at < index) {
        node = node->next;
        ++at;
    }
    while (node != nullptr && at > index) {
        node = node->prev;
        --at;
    }
    if (node == nullptr)
        return nullptr;
    cachedNode_ = node;
    cachedIndex_ = index;
    return static_cast<GAME_SearchResultNode*>(node);
}

void GAME_CNetworkServer::AddSearchResults(int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        GAME_SearchResultNode* node = NewSearchResult();
        if (node == nullptr)
            return;
        // Appending at the tail keeps existing indexes, so the cached position stays valid.
        results_.AddTail(node);
        ++resultCount_;
    }
}

void GAME_CNetworkServer::ClearSearchResults()
{
    results_.DeleteAll();
    resultCount_ = 0;
    // The cached node was deleted with the list, so a later lookup must not start from it.
    cachedNode_ = nullptr;
    cachedIndex_ = -1;
}

int32_t GAME_CNetworkServer::RequestOwnId()
{
    stepWord_ = 0;
    return GetOwnIdChecked(ownId_);
}

int32_t GAME_CNetworkServer::RequestCreate()
{
    stepWord_ = 0;
    const int32_t r = CreateLobby(hostInfo_);
    if (r == 0)
        GetNetworkControl().SetErrorWord(1);
    return r;
}

int32_t GAME_CNetworkServer::RequestSearch()
{
    stepWord_ = 0;
    return StartSearch(searchInfo_);
}

int32_t GAME_CNetworkServer::RequestJoin()
{
    stepWord_ = 0;
    const int32_t r = JoinSearchResult(joinInfo_);
    if (r == 0)
        GetNetworkControl().SetErrorWord(1);
    return r;
}

int32_t GAME_CNetworkServer::RequestInvitation()
{
    stepWord_ = 0;
    const int32_t r = CheckInvitation();
    if (r == 0)
        GetNetworkControl().SetErrorWord(1);
    return r;
}

int32_t GAME_CNetworkServer::RequestLeave()
{
    stepWord_ = 0;
    const int32_t r = LeaveJoinedLobby(&joinInfo_);
    if (r == 0)
        GetNetworkControl().SetErrorWord(3);
    return r;
}

int32_t GAME_CNetworkServer::PollOwnId()
{
    const int32_t r = GetOwnId(ownId_);
    if (r == 107)
        stepWord_ = 9;
    return r;
}

int32_t GAME_CNetworkServer::PollRecordB()
{
    const int32_t r = ReservedE(recordB_);
    // The same step word as kStepWordTextRefused, so 8 alone does not tell which operation set it.
    if (r == 180)
        stepWord_ = 8;
    return r;
}

int32_t GAME_CNetworkServer::StartRoomUpdate(int32_t which)
{
    if (which != 0)
        return kNetIdle;
    // Only marks the update as running. A repeated start joins the running one and still answers
    // 0, and an end not yet polled is overwritten.
    if (roomUpdate_[0] != kNetBusy)
        roomUpdate_[0] = kNetBusy;
    return kNetDone;
}

int32_t GAME_CNetworkServer::PollRoomUpdate(int32_t which)
{
    if (which < 0 || which >= kRoomUpdates)
        return kNetIdle;
    const int32_t answer = roomUpdate_[which];
    // An end is handed out once and falls back to -1; -100 stays until the update ends.
    if (answer == kNetDone || answer >= kNetFailed)
        roomUpdate_[which] = kNetIdle;
    return answer;
}

void GAME_CNetworkServer::SetMemberAddresses(MemberSlot slots[4], const MemberParam params[4],
                                             const MemberParamHost hosts[4])
{
    (void)hosts;
    if (!IsJoinedGuest())
        return;
    for (int32_t i = 0; i < 4; ++i) {
        // The id fills the first 8 bytes, where AddressUser reads it back, and the next 4 are
        // zeroed.
        plat::bytes::Put64(slots[i].link.address, params[i].userId);
        plat::bytes::Put32(slots[i].link.address + 8, 0);
    }
}
