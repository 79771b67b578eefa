/*
 * Stands in for the event manager with a fixed array of items that mostly just remember what they
 * are told, for tests to read back from public fields. Creating an item first looks for a live one
 * with the same kind and owner and hands that back; otherwise it takes the next slot. Deleting
 * only sets the kind to -1, so the slot stays used and pointers already handed out still reach the
 * item's last values. Items are keyed by an int owner or by an object's address, with a separate
 * search for each.
 */
#pragma once
// The fake of the event manager and its items for the character and match tests.
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"

namespace chara_test {

class FakeEventItem : public game_EventBase {
public:
    void SetPhase(int32_t value) override { phase = value; }
    int32_t GetPhase() const override { return phase; }
    void GetRotation(float out[3]) const override { out[0] = rotation[0], out[1] = rotation[1], out[2] = rotation[2]; }
    void SetAreaParam0(float value) override { area0 = value; }
    void SetAreaParam1(float value) override { area1 = value; }
    void SetScale(float) override {}
    void SetDrawScale(float x, float y) override
    {
        drawX = x;
        drawY = y;
    }
    float GetBaseHeight() const override { return baseHeight; }
    // An empty slot is asked with no name.
    void AttachObject(int32_t, const char* image, float) override { attached = image != nullptr ? image : ""; }
    void SetColor(uint32_t value) override { colour = value; }
    // Entry 3 with value 45 is stored as 3045. The pair can be told apart only for values 0 to
    // 999: entry 1 with 1000 and entry 2 with 0 both give 2000.
    void PushText(int32_t entry, int32_t value) override { texts.push_back(entry * 1000 + value); }
    // Adds up over calls, so a test sees the total and not the last count.
    void RemoveMembers(int32_t count) override { removedMembers += count; }
    // Court markers: the item stands at its offset plus its area vector.
    void SetAreaParam2(float value) override { area2 = value; }
    void GetArea(float out[3]) const override { out[0] = area0, out[1] = area1, out[2] = area2; }
    uint32_t GetColor() const override { return colour; }
    void SetScaleVector(float x, float y, float z) override { scale[0] = x, scale[1] = y, scale[2] = z; }
    void GetScaleVector(float out[3]) const override { out[0] = scale[0], out[1] = scale[1], out[2] = scale[2]; }
    void SetOffset(float x, float y, float z) override { offset[0] = x, offset[1] = y, offset[2] = z; }
    void SetRotation(float x, float y, float z) override { rotation[0] = x, rotation[1] = y, rotation[2] = z; }
    void SetFollow(int32_t a, int32_t) override { follow = a; }
    void SetAppearMode(int32_t mode) override { appear = mode; }
    // Worked out afresh from the stored vectors on each call, so repeated calls don't move the
    // item: offset x 10 and area x 5 give 15 every time. The velocity plays no part.
    bool UpdatePosition(float out[3]) override
    {
        out[0] = offset[0] + area0, out[1] = offset[1] + area1, out[2] = offset[2] + area2;
        return true;
    }
    void SetLinkedItem(int32_t item) override { linked = item; }
    int32_t GetLinkedItem() const override { return linked; }
    void SetLaunchPoint(const float p[3]) override { launch[0] = p[0], launch[1] = p[1], launch[2] = p[2]; }
    bool GetLaunchPoint(float out[3]) const override
    {
        out[0] = launch[0], out[1] = launch[1], out[2] = launch[2];
        return true;
    }
    void SetMoveFlag(int32_t flag) override { moving = flag; }
    void SetMoveVelocity(float x, float y, float z) override { velocity[0] = x, velocity[1] = y, velocity[2] = z; }
    void GetMoveVelocity(float out[3]) const override { out[0] = velocity[0], out[1] = velocity[1], out[2] = velocity[2]; }
    void SetAttachmentScale(int32_t slot, float x, float y) override
    {
        if (slot >= 0 && slot < 3)
            attachmentScale[slot][0] = x, attachmentScale[slot][1] = y;
    }
    void SetLayer(int32_t value) override { layer = value; }
    void SetDrawMode(int32_t value) override { drawMode = value; }
    void SetParam(int32_t value) override { param = value; }
    void SetValue(int32_t v) override { shownValue = v; }

    int32_t param = -1;
    int32_t shownValue = 0;
    uint32_t colour = 0;
    int32_t kind = 0;
    int32_t owner = 0;
    int32_t phase = -1;
    float area0 = 0.0f, area1 = 0.0f, drawX = 0.0f, drawY = 0.0f, baseHeight = 0.0f;
    std::string attached;
    std::vector<int32_t> texts;  // pushed texts as entry x 1000 + value
    float area2 = 0.0f;
    float scale[3] = {}, offset[3] = {}, rotation[3] = {}, launch[3] = {}, velocity[3] = {};
    int32_t follow = 0, appear = 0, linked = -1, moving = 0;
    float attachmentScale[3][2] = {};
    int32_t removedMembers = 0;
    int32_t layer = -1, drawMode = -1;
    const void* objectOwner = nullptr;  // set for items an object owns by its address
};

class FakeEvents : public game_EventManager {
public:
    game_EventBase* CreateEventItem(int32_t kind, int32_t owner, const float[3], uint32_t, int32_t) override
    {
        // The search comes before the full check, so an existing item is still found when no slot
        // is left. It comes back with its state untouched; the arguments after the owner are not
        // used.
        if (FakeEventItem* found = Find(kind, owner))
            return found;
        // Deleting does not lower the count, so deleted items use up room too: the 129th new item
        // gets null even if earlier ones were deleted.
        if (count == kItems)
            return nullptr;
        items[count] = FakeEventItem{};
        items[count].kind = kind;
        items[count].owner = owner;
        return &items[count++];
    }
    // The owner comes first here, while CreateEventItem takes the kind first. Both are int32_t, so
    // swapped arguments still compile.
    void DeleteEventItem(int32_t owner, int32_t kind) override
    {
        for (int i = 0; i < count; ++i) {
            // Later searches for the real kind miss this slot, and creating the pair again takes a
            // new one. Kind -1 must therefore not be used for a live item.
            if (items[i].kind == kind && items[i].owner == owner)
                items[i].kind = -1;
        }
    }
    game_EventBase* FindEventItem(int32_t kind, int32_t owner) override { return Find(kind, owner); }
    // The any-slot range is no different here.
    game_EventBase* CreateEventItemAnySlot(int32_t kind, int32_t owner, const float position[3]) override
    {
        return CreateEventItem(kind, owner, position, 0, 0);
    }
    game_EventBase* CreateFollowingEventItem(int32_t kind, int32_t owner, const float* point, int32_t) override
    {
        return CreateEventItem(kind, owner, point, 0, 0);
    }
    // Object-owned items are kept apart from the int owners (their int owner is never
    // searched for).
    game_EventBase* CreateEventItemOf(const void* owner, int32_t kind, const float[3], bool) override
    {
        if (FakeEventItem* found = FindOf(kind, owner))
            return found;
        if (count == kItems)
            return nullptr;
        items[count] = FakeEventItem{};
        items[count].kind = kind;
        // The reset leaves the int owner at 0, so without this mark Find(kind, 0) could return an
        // object's item.
        items[count].owner = kObjectOwned;
        items[count].objectOwner = owner;
        return &items[count++];
    }
    game_EventBase* FindEventItemOf(const void* owner, int32_t kind) override { return FindOf(kind, owner); }
    // Removes the owner's items of all kinds. The owner must not be null, because int-owned items
    // hold a null address and would all match.
    void DeleteEventItemsOf(const void* owner) override
    {
        for (int i = 0; i < count; ++i) {
            if (items[i].objectOwner == owner)
                items[i].kind = -1;
        }
    }
    FakeEventItem* FindOf(int32_t kind, const void* owner)
    {
        for (int i = 0; i < count; ++i) {
            if (items[i].kind == kind && items[i].objectOwner == owner)
                return &items[i];
        }
        return nullptr;
    }
    static constexpr int32_t kObjectOwned = -1000;
    FakeEventItem* Find(int32_t kind, int32_t owner)
    {
        for (int i = 0; i < count; ++i) {
            if (items[i].kind == kind && items[i].owner == owner)
                return &items[i];
        }
        return nullptr;
    }

    // The items live inside the manager, so later creations don't move them and a returned pointer
    // stays good as long as the manager exists.
    static constexpr int kItems = 128;
    FakeEventItem items[kItems];
    int count = 0;
};

} // namespace chara_test
