#pragma once
// The event items: world-space shadows, displays and markers that the match's objects hang
// on themselves, and the manager that keeps them (src/TZSrc/Scene/MainGame/Event,
// docs/effects.md). The match start hands the manager to the hub; until then the hub holds
// none and callers skip the call. Tests install fakes.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Scene/MainGame/Event/EventItemKinds.h"

class game_3DObjectResourceManager;
class game_MainCameraManager;
class game_EventItemBase;

// One live event item.
class game_EventBase {
public:
    virtual ~game_EventBase() = default;
    virtual void SetPhase(int32_t phase) = 0;   // 0 appear, 2 leave
    virtual void SetAreaParam0(float value) = 0;
    virtual void SetAreaParam1(float value) = 0;
    virtual void SetScale(float scale) = 0;
    virtual void SetDrawScale(float x, float y) = 0;
    virtual float GetBaseHeight() const = 0;
    // Hangs an image on the item (markers: "SPShoot_Arrow01.hip"); nothing by default.
    virtual void AttachObject(int32_t, const char*, float) {}
    // The height offset of a shadow item (the landing sets it); nothing by default.
    virtual void SetHeightOffset(float) {}
    // The item's colour (ARGB); nothing by default.
    virtual void SetColor(uint32_t) {}
    // The survival run's overhead text (kind 16): a line of an entry kind with a value;
    // nothing by default.
    virtual void PushText(int32_t, int32_t) {}
    // The survival run's enemy cluster (kind 19): `count` of its members vanish; nothing by
    // default.
    virtual void RemoveMembers(int32_t count) { (void)count; }
    // The player of the dodgeball's out and winner banners (kinds 11 and 12), and the number
    // a damage number (kind 9) shows; nothing by default.
    virtual void SetParam(int32_t player) { (void)player; }
    virtual void SetValue(int32_t value) { (void)value; }
    // The survival run's overhead texts kept at once (kind 16), an enemy's HP gauge (kind 17)
    // and the course floor's quad from its draw scale (kind 15); nothing by default.
    virtual void SetKeepLimit(int32_t n) { (void)n; }
    virtual void SetHP(int32_t hp, int32_t max) { (void)hp, (void)max; }
    virtual void BuildQuad() {}

    // The court markers of the dodgeball special shots (the marker kinds answer them; other
    // kinds have no position). The area vector places the marker from its anchor,
    // the scale vector is its size; the two follow words make it follow its anchor.
    virtual void SetAreaParam2(float) {}
    virtual void GetArea(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    virtual uint32_t GetColor() const { return 0xffffffffu; }
    virtual void SetScaleVector(float, float, float) {}
    virtual void GetScaleVector(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    virtual void SetOffset(float, float, float) {}
    virtual void SetRotation(float, float, float) {}
    virtual void SetFollow(int32_t, int32_t) {}
    // 2 shows the item at once instead of fading it in.
    virtual void SetAppearMode(int32_t) {}
    // The followed position (after following its anchor); false when it has none.
    virtual bool UpdatePosition(float out[3]) { return (void)out, false; }
    // The life phase (0 appear, 2 closing) and the rotation (radians about x, y, z); the
    // computer players read them of the special-shot markers.
    virtual int32_t GetPhase() const { return 0; }
    virtual void GetRotation(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    // The item a target marker keeps (the thunder's ball for that target), -1 none.
    virtual void SetLinkedItem(int32_t) {}
    virtual int32_t GetLinkedItem() const { return -1; }
    // Floor piece 55's kept point (the pocket's launch point) and the floor pieces' motion
    // (units per second while the flag is 1).
    virtual void SetLaunchPoint(const float[3]) {}
    virtual bool GetLaunchPoint(float out[3]) const { return (void)out, false; }
    virtual void SetMoveFlag(int32_t) {}
    virtual void SetMoveVelocity(float, float, float) {}
    virtual void GetMoveVelocity(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    // The 2D scale of an attached image (the dunk area's square and frame).
    virtual void SetAttachmentScale(int32_t slot, float x, float y) { (void)slot, (void)x, (void)y; }
    // The item's layer value (15 for the eating race's panels and monitors) and its
    // alternative drawing's mode value (0 plain, 1 the scan-line monitor); nothing by default.
    virtual void SetLayer(int32_t layer) { (void)layer; }
    virtual void SetDrawMode(int32_t mode) { (void)mode; }
};

// The event-item manager (built in src/TZSrc/Scene/MainGame/Event, docs/effects.md): 320
// item slots, 0..64 the any-slot range its own step keeps alive, 65..319 the ordinary range
// whose items live on their owners' refreshes. Items are keyed by (owner, type id). The int
// owners of the calls below (a player index, an object's id) and the pointer owners
// (DeleteEventItemsOf) share one key space. Test fakes override the virtual calls.
class game_EventManager : public gameDeclaredManager {
public:
    static constexpr int32_t kSlots = 320;
    static constexpr int32_t kAnySlotEnd = 65;
    class Impl;

    game_EventManager();
    ~game_EventManager() override;
    game_EventManager(const game_EventManager&) = delete;
    game_EventManager& operator=(const game_EventManager&) = delete;

    // Steps every item in slot order (keeping the any-slot range alive) and deletes the
    // ended ones.
    int Update() override;
    // Destroys and deletes every item.
    int Release() override;
    void Draw() override;
    // The 3D resources the model kinds bind "MainGameRes" from, and the main camera; the
    // match start gives both before the first item.
    void SetManagers(game_3DObjectResourceManager* resources, game_MainCameraManager* camera);
    // The item of that type for the owner: an existing one is refreshed and returned; else a
    // new one in the first free slot from 0 (anySlot) or 65 up. Null for a type without a
    // class, and when every candidate slot is taken (the item is not kept).
    game_EventItemBase* CreateEventItemFor(int32_t type, intptr_t owner, const float* followPoint, int32_t anySlot,
                                           int32_t ownerKind);
    game_EventItemBase* FindEventItemFor(int32_t type, intptr_t owner);
    void DeleteEventItemFor(intptr_t owner, int32_t type);
    game_EventItemBase* GetSlot(int32_t slot) const;
    game_3DObjectResourceManager* GetResources() const;
    game_MainCameraManager* GetCamera() const;

    // The calls the match's objects make: the position is copied as the item's base
    // position (never kept), the owner kind is 0 and the slot an ordinary one.
    virtual game_EventBase* CreateEventItem(int32_t kind, int32_t owner, const float position[3], uint32_t flags,
                                            int32_t refresh);
    virtual void DeleteEventItem(int32_t owner, int32_t kind);
    // The live item of that kind and owner (refreshed), or null.
    virtual game_EventBase* FindEventItem(int32_t kind, int32_t owner);
    // The same in the any-slot range (court markers, shadows).
    virtual game_EventBase* CreateEventItemAnySlot(int32_t kind, int32_t owner, const float position[3]);
    // Removes every event item an object owns (an item's shadow, rings and markers when the
    // item goes).
    virtual void DeleteEventItemsOf(const void* owner);
    // An any-slot item that follows a point the caller keeps alive while the item lives (a
    // character's position), with the owner kind that picks its visibility test.
    virtual game_EventBase* CreateFollowingEventItem(int32_t kind, int32_t owner, const float* followPoint,
                                                     int32_t ownerKind);
    // An item a stage object owns by its own address: each object gets its own (an int owner
    // would give every object of a kind the same item), and DeleteEventItemsOf(object)
    // removes it. The position is copied as the item's base position. A textured marker
    // made so shows only while its stage object is neither dead nor hidden.
    virtual game_EventBase* CreateEventItemOf(const void* owner, int32_t kind, const float position[3], bool anySlot);
    // The live item of that kind the object owns, null once the manager has ended it (an
    // item's phase 3, its end request, a stale item): an owner never keeps the pointer.
    virtual game_EventBase* FindEventItemOf(const void* owner, int32_t kind);

private:
    Impl* impl_ = nullptr;
};
