#pragma once
// The fake of the item manager and its items for the character and match tests.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"

namespace chara_test {

// An item of the fake item manager (a ball too); what the characters do with it is logged in
// its manager's lines ("launch 7 27 frames 0", "state 7 8", "owner 7 2"), its hand state and
// glow kept.
class FakeItems;
class FakeItem : public gameItem {
public:
    void SetActive(int32_t on) override { active = on; }
    int32_t GetId() const override { return id; }
    int32_t GetKind() const override { return kind; }
    int32_t GetClass() const override { return itemClass; }
    bool IsThrowable() const override { return throwable; }
    bool IsUsable() const override { return usable; }
    bool IsDroppable() const override { return droppable; }
    bool IsHeld() const override { return holder >= 0; }
    int32_t GetOwnerPlayer() const override { return holder; }
    void SetOwnerPlayer(int32_t player) override;
    // Taken by a player: held by it from now on.
    void ChangeToAirImage(int32_t player) override { holder = airImagePlayer = player; }
    void SetState(int32_t value) override;
    int32_t GetCatchFlag() const override { return catchFlag; }
    bool HasPickUpDelay() const override { return pickUpDelay; }
    void Launch(int32_t state, const float[3], const float[3], int32_t frames, int32_t) override;
    void OnHolderLanded() override { ++landings; }
    void ClearDrawParams() override { ++drawParamsCleared; }
    bool IsActive() const override { return active != 0; }
    void MarkPlayer(int32_t player) override;
    void RemoveFromCourt() override;
    EffectObjectBase* GetEffect() override { return effect; }
    void SetHandState(int32_t value, int32_t facesRight) override
    {
        handState = value;
        handRight = facesRight;
    }
    void SetPointValue(int32_t points) override { pointValue = points; }

    FakeItems* manager = nullptr;
    int32_t id = -1, kind = 0, itemClass = 0, holder = -1, state = 0, active = 0, catchFlag = 0, landings = 0;
    int32_t drawParamsCleared = 0;
    bool throwable = false, usable = false, droppable = false, pickUpDelay = false;
    int32_t handState = -1;
    int32_t handRight = -1;
    EffectObjectBase* effect = nullptr;
    int32_t pointValue = -1;  // -1: never given
    int32_t airImagePlayer = -1;  // the last player whose airborne image it took
    float launchedFrom[3] = {}, launchedVelocity[3] = {};  // of the last launch
};

// Items by id; an item removed (Remove) names nothing any more, as a taken or removed item
// does in the match.
class FakeItems : public game_ItemManager {
public:
    gameItem* FindItemById(int32_t id) override
    {
        for (FakeItem& item : items) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }
    int32_t CreateItem(int32_t kind, const float[3]) override
    {
        FakeItem& item = Add(nextId, kind);
        lines.push_back("create " + std::to_string(item.id) + " kind " + std::to_string(kind));
        return item.id;
    }
    FakeItem& Add(int32_t id, int32_t kind)
    {
        FakeItem item;
        item.manager = this;
        item.id = id;
        item.kind = kind;
        items.push_back(item);
        nextId = std::max(nextId, id + 1);
        return items.back();
    }
    void Remove(int32_t id)
    {
        for (FakeItem& item : items) {
            if (item.id == id)
                item.id = -1000 - item.id;
        }
    }
    FakeItem* Item(int32_t id) { return static_cast<FakeItem*>(FindItemById(id)); }
    // The players whose launched item is on its way.
    bool HasLaunchedItem(int32_t player) const override { return player >= 0 && player < 4 && launched[player]; }
    bool launched[4] = {};

    // Reserved so that items never move while characters hold pointers into the list.
    FakeItems() { items.reserve(64); }
    std::vector<FakeItem> items;
    std::vector<std::string> lines;
    int32_t nextId = 100;
};

inline void FakeItem::SetOwnerPlayer(int32_t player)
{
    holder = player;
    manager->lines.push_back("owner " + std::to_string(id) + " " + std::to_string(player));
}
inline void FakeItem::MarkPlayer(int32_t player)
{
    manager->lines.push_back("mark " + std::to_string(id) + " " + std::to_string(player));
}
inline void FakeItem::RemoveFromCourt()
{
    manager->lines.push_back("remove " + std::to_string(id));
}
inline void FakeItem::SetState(int32_t value)
{
    state = value;
    manager->lines.push_back("state " + std::to_string(id) + " " + std::to_string(value));
}
inline void FakeItem::Launch(int32_t launchState, const float from[3], const float velocity[3], int32_t frames,
                             int32_t)
{
    for (int i = 0; i < 3; ++i) {
        launchedFrom[i] = from != nullptr ? from[i] : 0.0f;
        launchedVelocity[i] = velocity != nullptr ? velocity[i] : 0.0f;
    }
    state = launchState;
    holder = -1;
    manager->lines.push_back("launch " + std::to_string(id) + " " + std::to_string(launchState) + " frames " +
                             std::to_string(frames));
}

} // namespace chara_test
