#pragma once
// The reward sequence: a screen that grants something hands it a reward request; the
// sequence applies the gains to the save record (money, fans, scout tickets), builds the
// reward display list, reports a new fan total to the online rankings, asks for an
// auto-save, and then shows one reward popup per request, one after the other.
//
//   0 idle -request pending-> 1 -batch built, gains applied-> 2 (ranking report)
//     -> 3 applied -> 4 showing popups -no request left-> 0
//
// All resource requests of one batch share one popup (a header per request); each
// character request gets a popup of its own, in the order they were queued. Requests
// queued while a batch is built or shown wait for the next batch. Requests queue without
// limit and keep their order.
//
// Callers queue their requests, then call Update every frame until IsBusy is false (or
// Apply, which applies without showing anything).
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/UI/Reward/RewardDisplayList.h"

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}

namespace Scene::Common::UI {

struct RewardResourceItem {
    static constexpr int32_t kMoney = 0;
    static constexpr int32_t kFans = 1;
    static constexpr int32_t kScoutTickets = 2;

    int32_t kind = kMoney;
    int64_t amount = 0;
};

struct RewardRequest {
    static constexpr int32_t kFree = 0, kPending = 1, kReady = 2;
    static constexpr int32_t kTypeResource = 0, kTypeCharacter = 1;

    int32_t state = kFree;
    int32_t type = kTypeResource;
    char title[32] = {};   // a text id; resource requests only
    std::vector<RewardResourceItem> items;
    int32_t characterId = 0;
    // Not owned: the screen keeps the character alive while its popup shows.
    Object::Character::UICharacterCosplayable* character = nullptr;
};

// What the sequence asks of its reward popup (RewardPopupController; tests fake it).
class IRewardPopup {
public:
    virtual ~IRewardPopup() = default;
    virtual void ClearText() = 0;
    virtual void SetScoutText(int32_t characterId) = 0;
    virtual void SetupResourceGet(const RewardDisplayList& list) = 0;
    virtual void SetupScoutCharacter(int32_t characterId, Object::Character::UICharacterCosplayable* character) = 0;
    // Takes a free window of the pool; false when none is free.
    virtual bool OpenPopup() = 0;
    // The popup holds a window that is opening or open.
    virtual bool HasLiveWindow() const = 0;
    // That window has been shown (the host drew it).
    virtual bool IsWindowShown() const = 0;
    virtual void UpdatePopup() = 0;
    virtual void DecidePopup() = 0;
    // Moves the popup's window by (x, y) from where its layout puts it, now and in every
    // window it takes later.
    virtual void SetPlacementOffset(float x, float y) = 0;
};

class RewardAcquireSequence {
public:
    enum State : int32_t { kIdle = 0, kPending = 1, kApplying = 2, kApplied = 3, kShowing = 4 };
    enum RankingStep : int32_t { kRankingNone = 0, kRankingWaiting = 1, kRankingSent = 2, kRankingDone = 3 };

    // With the game's reward popup.
    RewardAcquireSequence();
    // With another popup (tests).
    explicit RewardAcquireSequence(std::unique_ptr<IRewardPopup> popup);
    ~RewardAcquireSequence();
    RewardAcquireSequence(const RewardAcquireSequence&) = delete;
    RewardAcquireSequence& operator=(const RewardAcquireSequence&) = delete;

    // A resource request titled `title` (a text id, 31 characters at most) with a copy of
    // the items.
    void AddResourceRequest(const char* title, const std::vector<RewardResourceItem>& items);
    // Titled "Common_CompetitionClear": fans, then money.
    void RequestCompetitionClearReward(int64_t money, int64_t fans);
    void AddCharacterRequest(int32_t characterId, Object::Character::UICharacterCosplayable* character);

    void Update();
    // States 0 to 2 only; true once the batch is applied (state 3 or above).
    bool Apply();
    bool IsBusy() const;
    // Each popup is decided by itself `frames` frames after it has been shown (online
    // result screens, so that nobody waits for another player's popup).
    void SetAutoDecide(int32_t frames);

    int32_t GetState() const;
    int32_t GetRankingStep() const;
    uint32_t GetRankingValue() const;
    const RewardDisplayList& GetDisplayList() const;
    // Requests not yet shown, in order (pending and ready ones).
    const std::vector<RewardRequest>& GetRequests() const;
    IRewardPopup& GetPopup();

private:
    struct Block;
    void Step(bool show);
    void BuildBatch();
    void ApplyResourceRequest(const RewardRequest& request);
    void ShowNext();
    void Queue(RewardRequest request);

    std::unique_ptr<Block> m_block;
};

} // namespace Scene::Common::UI
