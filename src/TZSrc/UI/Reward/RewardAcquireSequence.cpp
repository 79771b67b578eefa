/*
 * Runs queued reward requests through a state machine kept in Block. BuildBatch handles the
 * pending requests in one pass, before a popup opens for them, so their gains are in the save
 * record even if nothing is shown. It leaves the requests to show in the same vector, marked
 * ready, and their lines in the display list; ShowNext then takes them out one at a time. A rise
 * in fans holds the machine in kApplying until the score upload is done. Update and Apply share
 * Step and differ in whether it may go on to show popups.
 */
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Online/ScoreUploadRequest.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/UI/game_DesignButton.h"

namespace Scene::Common::UI {

namespace {

constexpr int32_t kTicketLimit = 99;

void CopyName(char (&out)[32], const char* text)
{
    // Zeroing the buffer first supplies the terminator that strncpy leaves out when the text has
    // 31 characters or more; a null text gives an empty string.
    std::memset(out, 0, sizeof out);
    if (text)
        std::strncpy(out, text, sizeof out - 1);
}

const char* IconOf(int32_t resource)
{
    const UserResourceInfo* info = GetUserResourceInfo(resource);
    return info ? info->iconImage : "";
}

const SavePointRecord& Points() { return GetSystemData()->pointRecord; }

// The ticket counter's change that fits 0..99, applied; answers it.
int64_t AddTickets(int64_t amount)
{
    const int32_t now = Points().smallTotal;
    // With 97 tickets held the allowed range is -97..2, so a grant of 5 becomes 2. For a counter
    // within 0..99 the change lies in -99..99, so the cast to int8_t keeps its value.
    const int64_t change = std::clamp<int64_t>(amount, -now, kTicketLimit - now);
    if (change != 0)
        PointRecord::AddSmallCount(static_cast<int8_t>(change));
    return change;
}

} // namespace

void RewardDisplayList::Clear()
{
    lines.clear();
    money = fans = scoutTickets = roomTickets = RewardAmountPair{};
}

void RewardDisplayList::AddHeader(const char* textId)
{
    RewardDisplayLine line;
    line.kind = RewardDisplayLine::kHeader;
    CopyName(line.textId, textId);
    lines.push_back(line);
}

void RewardDisplayList::AddItem(const char* textId, const char* image, int64_t amount)
{
    RewardDisplayLine line;
    line.kind = RewardDisplayLine::kItem;
    CopyName(line.textId, textId);
    CopyName(line.image, image);
    line.amount = amount;
    lines.push_back(line);
}

struct RewardAcquireSequence::Block {
    int32_t state = kIdle;
    std::vector<RewardRequest> requests;
    RewardDisplayList displayList;
    // Cleared when a batch starts, not when it ends, so it still tells afterwards how far the last
    // batch's upload got.
    int32_t rankingStep = kRankingNone;
    uint32_t rankingValue = 0;
    std::unique_ptr<IRewardPopup> popup;
    int32_t count = 0;
    int32_t limit = 0;
    bool autoDecide = false;
    // Set once the current popup has closed or been decided automatically, so that the automatic
    // decision comes at most once per popup.
    bool autoDone = false;
};

RewardAcquireSequence::RewardAcquireSequence(std::unique_ptr<IRewardPopup> popup) : m_block(std::make_unique<Block>())
{
    m_block->popup = std::move(popup);
}

RewardAcquireSequence::~RewardAcquireSequence() = default;

void RewardAcquireSequence::Queue(RewardRequest request)
{
    // A new request is kFree, which neither Step nor BuildBatch picks up, so it has to be marked
    // pending here.
    request.state = RewardRequest::kPending;
    m_block->requests.push_back(std::move(request));
}

void RewardAcquireSequence::AddResourceRequest(const char* title, const std::vector<RewardResourceItem>& items)
{
    RewardRequest request;
    request.type = RewardRequest::kTypeResource;
    CopyName(request.title, title);
    request.items = items;
    Queue(std::move(request));
}

void RewardAcquireSequence::RequestCompetitionClearReward(int64_t money, int64_t fans)
{
    AddResourceRequest("Common_CompetitionClear",
                       {{RewardResourceItem::kFans, fans}, {RewardResourceItem::kMoney, money}});
}

void RewardAcquireSequence::AddCharacterRequest(int32_t characterId,
                                                Object::Character::UICharacterCosplayable* character)
{
    RewardRequest request;
    request.type = RewardRequest::kTypeCharacter;
    request.characterId = characterId;
    request.character = character;
    Queue(std::move(request));
}

bool RewardAcquireSequence::IsBusy() const { return m_block->state != kIdle; }

void RewardAcquireSequence::SetAutoDecide(int32_t frames)
{
    m_block->autoDecide = true;
    m_block->autoDone = false;
    m_block->limit = std::max(frames, 0);
    // Restarts the wait, also for a popup that is already open.
    m_block->count = 0;
}

int32_t RewardAcquireSequence::GetState() const { return m_block->state; }
int32_t RewardAcquireSequence::GetRankingStep() const { return m_block->rankingStep; }
uint32_t RewardAcquireSequence::GetRankingValue() const { return m_block->rankingValue; }
const RewardDisplayList& RewardAcquireSequence::GetDisplayList() const { return m_block->displayList; }
const std::vector<RewardRequest>& RewardAcquireSequence::GetRequests() const { return m_block->requests; }
IRewardPopup& RewardAcquireSequence::GetPopup() { return *m_block->popup; }

void RewardAcquireSequence::Update() { Step(true); }

// One call is not enough from idle: the first only notices the pending request, the second builds
// the batch, and a fan upload takes more. Apply never goes past kApplied; an Update has to carry
// the sequence on to the popups and back to idle.
bool RewardAcquireSequence::Apply()
{
    if (m_block->state < kApplied)
        Step(false);
    return m_block->state >= kApplied;
}

void RewardAcquireSequence::Step(bool show)
{
    Block& b = *m_block;
    switch (b.state) {
    case kIdle:
        if (std::any_of(b.requests.begin(), b.requests.end(),
                        [](const RewardRequest& r) { return r.state == RewardRequest::kPending; }))
            b.state = kPending;
        return;
    case kPending:
        // Must come before BuildBatch, which moves the step to kRankingWaiting when fans rise.
        b.rankingStep = kRankingNone;
        BuildBatch();
        b.state = kApplying;
        // A batch without a fan gain passes straight through kApplying in this same call.
        [[fallthrough]];
    case kApplying:
        if (b.rankingStep == kRankingWaiting) {
            ScoreUploadRequest(kScoreKindFans, static_cast<int32_t>(b.rankingValue));
            b.rankingStep = kRankingSent;
            return;
        }
        if (b.rankingStep == kRankingSent) {
            // The state stays kApplying meanwhile, so each further call asks again and IsBusy
            // stays true.
            if (!IsScoreUploadDone())
                return;
            b.rankingStep = kRankingDone;
        }
        b.state = kApplied;
        if (!show)
            return;
        b.state = kShowing;
        break;
    // Reached when Apply did the work; the first popup then opens in the call after this one.
    case kApplied:
        if (!show)
            return;
        b.state = kShowing;
        return;
    default:
        break;
    }
    if (b.state == kShowing && show)
        ShowNext();
}

// While a window is live no further request is taken. Once no ready request is left the state
// returns to idle, where requests queued in the meantime start the next batch.
void RewardAcquireSequence::ShowNext()
{
    Block& b = *m_block;
    IRewardPopup& popup = *b.popup;
    if (popup.HasLiveWindow()) {
        if (!popup.IsWindowShown())
            return;
        popup.UpdatePopup();
        // UpdatePopup may have closed the window, so it is asked again before an automatic
        // decision is sent to it.
        if (!popup.HasLiveWindow()) {
            b.autoDone = true;
        } else if (b.autoDecide && !b.autoDone && b.count == b.limit) {
            popup.DecidePopup();
            b.autoDone = true;
        }
        // Counted after the comparison and only on shown frames: with a limit of 3 the first three
        // calls count up to 3 and the fourth decides, while a limit of 0 decides on the first.
        if (b.count < b.limit)
            ++b.count;
        return;
    }
    const auto ready = std::find_if(b.requests.begin(), b.requests.end(),
                                    [](const RewardRequest& r) { return r.state == RewardRequest::kReady; });
    if (ready == b.requests.end()) {
        b.state = kIdle;
        return;
    }
    // Moved into a local because erase destroys the element that `ready` points to.
    const RewardRequest request = std::move(*ready);
    b.requests.erase(ready);
    if (request.type == RewardRequest::kTypeResource) {
        popup.ClearText();
        popup.SetupResourceGet(b.displayList);
    } else {
        popup.SetScoutText(request.characterId);
        popup.SetupScoutCharacter(request.characterId, request.character);
    }
    // Without a free window the request goes unshown; its gains were applied already.
    popup.OpenPopup();
    if (b.autoDecide) {
        b.limit = std::max(b.limit, 0);
        b.count = 0;
        b.autoDone = false;
    }
}

void RewardAcquireSequence::BuildBatch()
{
    Block& b = *m_block;
    b.displayList.Clear();
    const SavePointRecord& points = Points();
    // Read before any request is applied, so that before plus gained gives the amount after the
    // whole batch.
    b.displayList.money.before = static_cast<int64_t>(points.points);
    b.displayList.fans.before = static_cast<int64_t>(points.secondAmount);
    b.displayList.scoutTickets.before = static_cast<int8_t>(points.smallTotal);
    b.displayList.roomTickets.before = static_cast<int8_t>(points.spare);

    bool resourceShown = false;
    for (auto it = b.requests.begin(); it != b.requests.end();) {
        RewardRequest& request = *it;
        if (request.state != RewardRequest::kPending) {
            ++it;
            continue;
        }
        bool keep = false;
        if (request.type == RewardRequest::kTypeResource) {
            // Resource, character, resource leaves two ready requests: the third is erased, but
            // its header and items are already in the shared display list.
            ApplyResourceRequest(request);
            // Every resource request of the batch shows in the first one's popup.
            keep = !resourceShown;
            resourceShown = true;
        } else if (request.type == RewardRequest::kTypeCharacter) {
            keep = true;
        } else {
            // The request is then erased; left pending, it would start a new batch each time the
            // sequence returned to idle.
            ReportContinueError("非対応の報酬リクエストが発生しました。このリクエストはゲーム内で通知されません。リクエストの種類[%d]",
                                request.type);
        }
        if (keep) {
            request.state = RewardRequest::kReady;
            ++it;
        } else {
            it = b.requests.erase(it);
        }
    }
    SaveSequenceState::GetInstance().RequestAutoSave();
}

void RewardAcquireSequence::ApplyResourceRequest(const RewardRequest& request)
{
    Block& b = *m_block;
    RewardDisplayList& list = b.displayList;
    list.AddHeader(request.title);
    bool fansIncreased = false;
    for (const RewardResourceItem& item : request.items) {
        // Each line and gain is what the record took: its caps and the 0..99 ticket
        // counter hold, and a refused change shows as none.
        int64_t applied = 0;
        switch (item.kind) {
        case RewardResourceItem::kMoney: {
            const uint64_t before = Points().points;
            PointRecord::AddPoint(item.amount);
            // The difference of the unsigned totals is taken as signed, so a drop from 500 to 300
            // is listed as -200.
            applied = static_cast<int64_t>(Points().points - before);
            list.money.gained += applied;
            // The icon index is not the item kind: money is kind 0 but resource 1, fans are kind 1
            // but resource 0.
            list.AddItem("Common_TP", IconOf(1), applied);
            break;
        }
        case RewardResourceItem::kFans: {
            const uint64_t before = Points().secondAmount;
            PointRecord::AddSecondAmount(item.amount);
            applied = static_cast<int64_t>(Points().secondAmount - before);
            list.fans.gained += applied;
            fansIncreased = fansIncreased || applied > 0;
            list.AddItem("Common_Number_Of_Fans", IconOf(0), applied);
            break;
        }
        case RewardResourceItem::kScoutTickets:
            applied = AddTickets(item.amount);
            list.scoutTickets.gained += applied;
            list.AddItem("Common_ScoutTicket", IconOf(2), applied);
            break;
        default:
            ReportContinueError("想定外のユーザーリソース入手リクエストが発生しました。このユーザーリソースの加算はゲーム内で表示されません。ユーザーリソースの種類[%d]",
                                item.kind);
            break;
        }
    }
    if (fansIncreased) {
        const uint32_t total = static_cast<uint32_t>(std::min<uint64_t>(Points().secondAmount, UINT32_MAX));
        if (b.rankingStep == kRankingNone) {
            b.rankingStep = kRankingWaiting;
            b.rankingValue = total;
        } else if (b.rankingStep == kRankingWaiting) {
            // Requests that lift the fans to 1300 and then 1500 cause a single upload, of 1500.
            b.rankingValue = std::max(b.rankingValue, total);
        }
    }
}

} // namespace Scene::Common::UI
