#pragma once
// What the match characters use of the items subsystem: event items (shadows, displays,
// markers), the in-game effect manager, the item manager and the in-game sprite renderer's
// character entries. The items subsystem implements these classes and hands them to the
// match hub; until then the hub holds none and callers skip the call. Tests install fakes.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"

class gameCharacter;
class TextureHandleList;
class game_3DObject;
class EffectObjectBase;
class game_MainCameraManager;
class game_3DObjectResourceManager;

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

    // The court markers of the dodgeball special shots; nothing (no position) until the
    // items subsystem overrides them. The area vector places the marker from its anchor,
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
    // The item a target marker keeps (the thunder's ball for that target).
    virtual void SetLinkedItem(int32_t) {}
    // Floor piece 55's kept point (the pocket's launch point) and the floor pieces' motion
    // (units per second while the flag is 1).
    virtual void SetLaunchPoint(const float[3]) {}
    virtual bool GetLaunchPoint(float out[3]) const { return (void)out, false; }
    virtual void SetMoveFlag(int32_t) {}
    virtual void SetMoveVelocity(float, float, float) {}
    virtual void GetMoveVelocity(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    // The 2D scale of an attached image (the dunk area's square and frame); nothing by
    // default.
    virtual void SetAttachmentScale(int32_t slot, float x, float y) { (void)slot, (void)x, (void)y; }
    // The item's layer value (15 for the eating race's panels and monitors) and its
    // alternative drawing's mode value (0 plain, 1 the scan-line monitor); nothing by default.
    virtual void SetLayer(int32_t layer) { (void)layer; }
    virtual void SetDrawMode(int32_t mode) { (void)mode; }
};

// Event item kinds the characters create.
enum EventItemKind : int32_t {
    kEventItemShadow = 0,           // the plain ground shadow
    kEventItemCharacterShadow = 1,  // the character-shaped shadow
    kEventItemKivtanShadow = 2,     // the survival run's shadow
    kEventItemDamageNumber = 9,
    kEventItemJustCatch = 10,
    kEventItemOut = 11,
    kEventItemOverheadText = 16,
    kEventItemBallMarker = 22,
};

class gameItem;

// The item manager: the match's fixed pool of 32 item slots (balls, pickups, thrown skill
// objects, traps). Built in src/TZSrc/Scene/MainGame/Item (docs/items.md); test fakes
// override the virtual queries.
class game_ItemManager : public gameDeclaredManager {
public:
    static constexpr int32_t kSlots = 32;
    class Impl;

    game_ItemManager();
    ~game_ItemManager() override;
    game_ItemManager(const game_ItemManager&) = delete;
    game_ItemManager& operator=(const game_ItemManager&) = delete;

    // Gives every slot a zeroed record (all free); 1.
    int Init() override;
    // The per-frame update of every item in use, in pool order.
    int Update() override;
    // Destroys every item in use (its event items removed, record and implementation freed).
    int Release() override;
    // Draws every item in use and active (docs/items.md, "Drawing").
    void Draw() override;
    // The character manager's shared texture list and the match camera; the match start
    // sets both before the first item is made.
    void SetTextureList(TextureHandleList* list);
    void SetCameraManager(game_MainCameraManager* camera);
    TextureHandleList* GetTextureList() const;
    game_MainCameraManager* GetCameraManager() const;

    // The live item with that id, or null (an id that names nothing any more: taken off the
    // court, removed, never made).
    virtual gameItem* FindItemById(int32_t id);
    // A new item of the kind at the point (the origin for null): the first free slot, the
    // next id (0x8001 first, never reused in a match). -1, nothing changed, when the pool is
    // full or the kind lies outside 1..34.
    virtual int32_t CreateItem(int32_t kind, const float point[3]);
    // Whether the player may take the item: it exists and allows that player.
    virtual bool CanTakeItem(int32_t player, int32_t id)
    {
        (void)player;
        return FindItemById(id) != nullptr;
    }
    // Whether the player has an item in flight that it launched and still carries with it
    // (the basketball's launch with its carry record): the character's landing waits for
    // it, and the speed model adds the frame's pushes to its carry record.
    virtual bool HasLaunchedItem(int32_t player) const
    {
        (void)player;
        return false;
    }
    // What the hub's item services ask of the manager: a new item of the kind at the origin
    // (the extra word is the caller's): its id, or -1.
    virtual int32_t SpawnItemOfKind(int32_t kind, int32_t extra);
    // The item lottery (docs/items.md, "The lottery"): a kind for a player of that placing
    // (0 the leader), drawn on random stream 1.
    virtual int32_t DrawItemKind(int32_t placing, int32_t player);
    int32_t DrawRaceItemKind(int32_t placing, int32_t player);
    // The catch-up draws of a trailing player: the kaiju in Basket, the point-up on the
    // race's final lap (false in every other game type).
    bool RollCatchUpKaiju(int32_t player);
    bool RollCatchUpPointUp(int32_t player);
    // The items in use in pool order: their number and the n-th (null when n is not below
    // the count).
    virtual int32_t CountItems() const;
    virtual gameItem* GetItemAt(int32_t n);
    // The n-th item in use of the kind (pool order), null when none; with `count` the whole
    // pool is walked and the number of items of that kind stored.
    gameItem* FindItemOfKind(int32_t kind, int32_t n, int32_t* count);
    // Play restarts: every item in use that is not held is wiped (in Redorore held
    // dodgeballs too).
    void ClearLooseItems();

private:
    Impl* impl_ = nullptr;
};

class game_EventItemBase;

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

private:
    Impl* impl_ = nullptr;
};

// A request to play an effect; what the fields mean is the effect manager's.
struct EffectPlayRequest {
    const char* name = nullptr;
    const float* position = nullptr;  // the point to place or follow
    int32_t mirror = 0;
    int32_t layer = 0;
    int32_t player = -1;
    int32_t attach = 0;
    // Attached effects: the offset from the followed point (zero for the characters' own).
    float offset[3] = {};
    uint32_t colour0 = 0xffffffffu;
    uint32_t colour1 = 0;
    float scale = 1.0f;
    int32_t flag = 0;
};

// The hub's PlayEffect: an effect_anim entry by name at a position, with the words the
// callers pass through unread (what they select is the effect manager's).
struct EffectSpawnRequest {
    const char* name = nullptr;
    const float* position = nullptr;
    int32_t mirror = 0;
    int32_t wordB = 0;
    int32_t wordC = 0;
    int32_t type = 0;
    int32_t follow = 0;
    float scale = 1.0f;
    int32_t owner = 0;
};

// A motion the hub's motion services give an effect: form 1..4 (the four motion forms),
// the motion kind, the target point, the speed, the duration word, two extra words, the
// object to follow (or null) and the second motion switch.
struct EffectMotionRequest {
    int32_t form = 1;
    int32_t kind = 0;
    float point[3] = {};
    float speed = 0.0f;
    int32_t duration = 0;
    int32_t wordA = 0;
    int32_t wordB = 0;
    const void* follow = nullptr;
    int32_t switch2 = 0;
};

// An effect's active hit record. Its flags carry the struck marks: bit kStruckMarkBit + p
// is set once the effect has struck player p, and a struck player is not struck again
// until the mark is cleared.
class EffectHandle {
public:
    static constexpr int32_t kStruckMarkBit = 11;
    virtual ~EffectHandle() = default;
    virtual uint32_t GetFlags() const = 0;
    virtual void SetFlags(uint32_t bits) = 0;
    virtual void ClearFlags(uint32_t bits) = 0;
};

class game_EffectObject;
class game_EffectAnimData;

// Effects are named by serial (65536 for a match's first, counting up, never reused; 0
// none); the hub's effect handles carry the serial, so a handle kept past its effect's end
// names nothing.
inline EffectObjectBase* EffectHandleOf(int32_t serial)
{
    return reinterpret_cast<EffectObjectBase*>(static_cast<uintptr_t>(static_cast<uint32_t>(serial)));
}
inline int32_t EffectSerialOf(const EffectObjectBase* handle)
{
    return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)));
}

// The in-game effect pool (built in src/TZSrc/Scene/MainGame/Effect, docs/effects.md): 128
// effect objects, the effect table, 16 deferred spawn requests and the serial counter.
// Test fakes override the hub's virtual services.
class game_EffectManager : public gameDeclaredManager {
public:
    static constexpr int32_t kPoolSize = 128;
    static constexpr int32_t kRequestSlots = 16;
    static constexpr int32_t kFirstSerial = 0x10000;
    class Impl;

    game_EffectManager();
    ~game_EffectManager() override;
    game_EffectManager(const game_EffectManager&) = delete;
    game_EffectManager& operator=(const game_EffectManager&) = delete;

    // Spawn requests first, then every active effect stepped; the particles advance.
    int Update() override;
    // Everything freed (objects, states, queue, table); Setup builds them again.
    int Release() override;
    // Particles, then every active effect in slot order.
    void Draw() override;

    // ---- The pool ----
    // The 3D resources 3D frames bind their models from ("MainGameRes"); the match set-up
    // gives them before Setup.
    void SetModel3DResources(game_3DObjectResourceManager* resources);
    // The match's texture list and camera; the pool, queue and table are made when missing
    // and the table is loaded from file buffer 160 (a table that does not parse is a fatal
    // report naming the file, and the table stays empty).
    void Setup(TextureHandleList* images, game_MainCameraManager* camera);
    // Every effect ends at once: particles stopped, models released, states zeroed.
    void ClearAll();
    // The serial of the effect started, or 0: a name missing from the table starts the
    // particle data of that name, a full pool starts nothing.
    int32_t Play(const char* name, const float position[3], int32_t flip, int32_t attachKind, int32_t attachIndex,
                 const float* attachTarget, int32_t screen, float scale, int32_t attachId, int32_t linkedSerial);
    // A spawn started at the beginning of the next update; dropped when all 16 slots wait.
    void RequestPlay(const char* name, const float position[3], int32_t flip, int32_t attachKind,
                     int32_t attachIndex, const float* attachTarget, float scale, uint32_t colour, float speed,
                     int32_t screen, int32_t requester);
    // One of the nine built-in particles (0..9 outside: nothing); 0.
    int32_t PlayParticle(int32_t index, const float position[3], int32_t flip, int32_t, int32_t, int32_t,
                         int32_t value);
    void FlushSpawnRequests();

    // Operations by serial: a serial that names no active effect does nothing (null, 0).
    game_EffectObject* FindEffectOf(int32_t serial);
    game_EffectObject* FindHitEffectOf(int32_t serial);
    void ChangeAnimation(int32_t serial, const char* name, int32_t keepScale);
    void StopOf(int32_t serial);
    void ClearHitOf(int32_t serial);
    void SetHitOf(int32_t serial, int32_t shape, const float point[3], int32_t frames, int32_t value,
                  const float* vector);
    void SetHitWithActionOf(int32_t serial, int32_t shape, const float point[3], int32_t frames, int32_t action,
                            const float* vector, int32_t ownerPlayer);
    void SetHitReactionAOf(int32_t serial, int32_t shape, const float point[3], int32_t frames, int32_t ignored,
                           int32_t value, const float* vector);
    void SetHitReactionBOf(int32_t serial, int32_t shape, const float point[3], int32_t frames, int32_t ignored,
                           int32_t value, const float* vector);
    void SetHitReactionCOf(int32_t serial, int32_t shape, const float point[3], int32_t frames, int32_t ignored,
                           int32_t value, const float* vector);
    void SetHitPointOf(int32_t serial, const float point[3]);
    void SetEffectParamsOf(int32_t serial, int32_t word, int32_t byte, int32_t setFlag);
    void SetLayerFlagOf(int32_t serial, int32_t on);
    void SetAxisOf(int32_t serial, int32_t axis);
    void SetColourOf(int32_t serial, uint32_t colour);
    void SetDrawSizeOf(int32_t serial, int32_t w, int32_t h);
    void SetRotationOf(int32_t serial, float degrees);
    void SetScaleOf(int32_t serial, float scale);
    void SetSpeedOf(int32_t serial, float speed);
    void MirrorScaleOf(int32_t serial);
    void SetFlipOf(int32_t serial, int32_t on);
    void SetPositionOf(int32_t serial, const float point[3]);
    uint32_t GetColourOf(int32_t serial);
    float* FindEffectVectorOf(int32_t serial);
    int32_t* GetImageOf(int32_t serial);
    // Active effects with hit settings: their number and the n-th in slot order.
    int32_t CountHitEffects() const;
    game_EffectObject* GetHitEffect(int32_t n) const;

    game_EffectObject* GetObjectAt(int32_t slot) const;
    const game_EffectAnimData* GetAnimData() const;
    game_MainCameraManager* GetCamera() const;
    TextureHandleList* GetImages() const;
    game_3DObjectResourceManager* GetModel3DResources() const;
    int32_t GetNextSerial() const;

    // ---- The hub's effect services (handles carry serials; docs/effects.md has the map) ----
    // Spawns the named entry in the first free of the 128 effect slots: a name the
    // effect_anim table does not know starts the particle effect of that name instead and
    // gives null, as does a full table.
    virtual EffectObjectBase* SpawnEffect(const EffectSpawnRequest& request);
    // The first active effect (in slot order) that the handle names, or null: a handle
    // kept after its effect ended names nothing.
    virtual EffectObjectBase* FindActiveEffect(const EffectObjectBase* handle);
    // Clears the motion kind and the automatic-motion flags.
    virtual void StopEffectMotion(EffectObjectBase*) {}
    virtual int32_t GetEffectParamWord(const EffectObjectBase* handle) const;
    // Negates the horizontal scale and marks it changed.
    virtual void FlipEffect(EffectObjectBase* handle);
    virtual void SetEffectMotion(EffectObjectBase*, const EffectMotionRequest&) {}
    virtual void SetEffectSwitch(EffectObjectBase*, int32_t) {}
    virtual void SetEffectVector(EffectObjectBase*, const float[3]) {}
    virtual void SetEffectParamInt(EffectObjectBase*, int32_t) {}
    // Sets or clears the mirror flag when it differs, negating the x position.
    virtual void SetEffectFacing(EffectObjectBase* handle, int32_t on);
    // Caller-set float parameter 0 or 2 (1 is SetEffectFloatParam, the size factor): from
    // then on the effect's animation no longer overwrites it.
    virtual void SetEffectCallerFloat(EffectObjectBase*, int32_t index, float value) { (void)index, (void)value; }
    // The spawned effect, kept in a character's effect slot; null on failure.
    virtual EffectObjectBase* PlayEffect(const EffectPlayRequest& request);
    virtual void StopEffect(EffectObjectBase* effect);
    virtual void ChangeEffectAnim(EffectObjectBase* effect, const char* animation, int32_t flag);
    virtual void SetEffectFloatParam(EffectObjectBase* effect, float value);
    virtual void SetEffectDrawParam(EffectObjectBase* effect, int32_t word0, int32_t word1, int32_t flag);
    // Sets an effect's mirror flag.
    virtual void SetEffectMirror(EffectObjectBase* handle, int32_t on);
    // Plays one of the effect table's numbered effects (1: the air dash's front) with the
    // request's placement (its name unused); null until the effects subsystem overrides it.
    virtual EffectObjectBase* PlayNumberedEffect(int32_t number, const EffectPlayRequest& request)
    {
        (void)number, (void)request;
        return nullptr;
    }
    // Gives an effect an attack hit volume (mode, box size) for a number of frames, with a
    // tag and the owning player.
    virtual void ActivateEffectHit(EffectObjectBase* handle, int32_t mode, const float size[3], int32_t frames,
                                   int32_t tag, int32_t owner);
    // Where a running effect stands; false when it is not known.
    virtual bool GetEffectPosition(const EffectObjectBase* handle, float out[3]) const;
    // Moves a running effect to a point; makes an effect follow another and sizes an effect
    // to (x, y, z) over a number of frames (these two do nothing yet).
    virtual void SetEffectPosition(EffectObjectBase* handle, const float point[3]);
    virtual void LinkEffect(EffectObjectBase* effect, EffectObjectBase* parent) { (void)effect, (void)parent; }
    virtual void ResizeEffect(EffectObjectBase*, const float[3], int32_t) {}
    // An effect's tint (white until overridden) and its opacity, 0..255.
    virtual uint32_t GetEffectColour(const EffectObjectBase* handle) const;
    virtual void SetEffectAlpha(EffectObjectBase* handle, int32_t alpha);
    // The effect's active hit record, or null (no hit volume).
    virtual EffectHandle* FindHitEffectOf(EffectObjectBase* effect);
    // Shot hits: a shaped hit volume (shape class 0 box, 1 oriented box, 2 sphere; rotation
    // may be null) for a number of frames with two tags, its size changed and its end.
    virtual void ActivateShapedEffectHit(EffectObjectBase* handle, int32_t shape, const float size[3], int32_t frames,
                                         int32_t tag0, int32_t tag1, const float* rotation);
    virtual void SetEffectHitSize(EffectObjectBase* handle, const float size[3]);
    virtual void EndEffectHit(EffectObjectBase* handle);

private:
    void SetHitReactionOf(uint32_t bit, int32_t serial, int32_t shape, const float point[3], int32_t frames,
                          int32_t value, const float* vector);
    Impl* impl_ = nullptr;
};

// Item states the characters set.
enum ItemState : int32_t {
    kItemStateDropped = 8,
};

// One live item (ball, pickup) as the characters reach it. Until the items subsystem
// overrides them an item is an unheld item of kind 0.
class gameItem {
public:
    // The pool item's implementation and record (the item manager's own).
    class Impl;
    struct Data;
    virtual ~gameItem() = default;
    virtual void SetActive(int32_t on) = 0;
    // The effect the item carries (the basketball's glow), or null.
    virtual EffectObjectBase* GetEffect() { return nullptr; }
    // Puts the item held in a hand state (1: in the hand) on the holder's side.
    virtual void SetHandState(int32_t state, int32_t facesRight) { (void)state, (void)facesRight; }
    virtual int32_t GetId() const { return -1; }
    virtual int32_t GetKind() const { return 0; }
    // The item's class in the item kind table (1, 2, 4, 5 tell the carry bits).
    virtual int32_t GetClass() const { return 0; }
    // The class tests: thrown away, used in place, dropped.
    virtual bool IsThrowable() const { return false; }
    virtual bool IsUsable() const { return false; }
    virtual bool IsDroppable() const { return false; }
    virtual bool IsHeld() const { return false; }
    // The player holding (or owning) the item; -1 none.
    virtual int32_t GetOwnerPlayer() const { return -1; }
    virtual void SetOwnerPlayer(int32_t player) { (void)player; }
    virtual void SetState(int32_t state) { (void)state; }
    // The catch flag byte and whether a pick-up delay is still running.
    virtual int32_t GetCatchFlag() const { return 0; }
    virtual bool HasPickUpDelay() const { return false; }
    virtual void ResetMotion() {}
    // Launches the item in a state from a point with a velocity for a number of frames.
    virtual void Launch(int32_t state, const float position[3], const float velocity[3], int32_t frames,
                        int32_t flags)
    {
        (void)state, (void)position, (void)velocity, (void)frames, (void)flags;
    }
    // The full launch: the timer, the power level, the in-flight flag (the item moves under
    // flight rules without being thrown) and keep-holder (the holder byte stays). Until
    // overridden, the short form.
    virtual void Launch(int32_t state, const float position[3], const float velocity[3], int32_t timer,
                        int32_t power, int32_t inFlight, int32_t keepHolder)
    {
        (void)inFlight, (void)keepHolder;
        Launch(state, position, velocity, timer, power);
    }
    // Uses the item (the item actions); true while it stays in use.
    virtual bool Use(int32_t player) { (void)player; return false; }
    // Told that its holder landed.
    virtual void OnHolderLanded() {}
    // Empties the item's twelve-entry record list and its count (a take).
    virtual void ClearRecords() {}
    virtual void SetScale(float scale) { (void)scale; }
    // Switches the item to its image in the air for a player.
    virtual void ChangeToAirImage(int32_t player) { (void)player; }
    // Hangs an effect on the item at an offset.
    virtual void AttachEffect(const char* name, const float offset[3], int32_t mirror)
    {
        (void)name, (void)offset, (void)mirror;
    }
    // Clears the ball's draw parameters (point value, scale, result kind, rim point): a
    // basketball thrower's landing does it; nothing until overridden.
    virtual void ClearDrawParams() {}

    // What the hub's item services ask of an item; nothing until overridden.
    // The player a thrown ball is aimed at, -1 when the item is no thrown ball.
    virtual int32_t GetThrowTarget() const { return -1; }
    // A value for the item itself, and one for the object attached to it.
    virtual void ReceiveValue(int32_t value) { (void)value; }
    virtual void NotifyAttached(int32_t value) { (void)value; }
    // The basketball: its shot state (0..3 while a shot can be shown, -1 none), the shot at
    // a target, the orbit point its marker shows and its forwarded action.
    virtual int32_t GetShotState() const { return -1; }
    virtual void Shoot(const float target[3], int32_t word0, int32_t word1, const float direction[3], int32_t value)
    {
        (void)target, (void)word0, (void)word1, (void)direction, (void)value;
    }
    virtual void SetOrbitPoint(const float point[3]) { (void)point; }
    virtual gameItem* BasketAction(const float point[3], void* first, void* second, const int32_t words[5])
    {
        (void)point, (void)first, (void)second, (void)words;
        return nullptr;
    }

    // The basketball's shot record as the shots fill it: its point value, result kind and
    // the rim point it flies at; nothing until overridden.
    virtual void SetPointValue(int32_t points) { (void)points; }
    virtual void SetResultKind(int32_t kind) { (void)kind; }
    virtual void SetRimPoint(const float point[3]) { (void)point; }
    // Where the item is; false when not known (nothing until overridden).
    virtual bool GetPosition(float out[3]) const { return (void)out, false; }
    // The ball's speed and the bounces of its flight (a dunk's rebound reads them).
    virtual float GetSpeed() const { return 0.0f; }
    virtual int32_t GetBounceCount() const { return 0; }
    // The item's active word (a crash ball's charge is ready while it is set).
    virtual bool IsActive() const { return false; }
    // Marks the player in the item's per-player mark bytes; takes it off the court.
    virtual void MarkPlayer(int32_t player) { (void)player; }
    virtual void RemoveFromCourt() {}

    // What the ball-game stage objects ask of a ball; nothing (no state, no movement) until
    // overridden. The state byte (-1: none), thrown by a player, the velocity vector (null
    // when none), its size, moved to a point, the landing reaction at a point, a motion
    // ((0, 0): its first motion), the change to the chance ball (Basket, basketball or crash
    // ball only), the score factor and the launch flag.
    virtual int32_t GetState() const { return -1; }
    virtual bool IsThrown() const { return false; }
    virtual float* GetMoveVector() { return nullptr; }
    virtual void GetSize(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    virtual void SetPosition(const float point[3]) { (void)point; }
    virtual void OnFloor(const float point[3]) { (void)point; }
    virtual void SetMotion(int32_t kind, int32_t value) { (void)kind, (void)value; }
    virtual void ChangeToChanceBall() {}
    virtual void SetScoreFactor(float value) { (void)value; }
    virtual bool IsLaunchFlagSet() const { return false; }

    // What the ball games' rules and goals ask of a ball besides; nothing (a quiet ball at
    // rest) until the items in play override them.
    // The item has its data and a kind.
    virtual bool IsValid() const { return GetKind() != 0; }
    // The landed-this-frame flag.
    virtual bool HasLanded() const { return false; }
    // Parked (out of play) in its state.
    virtual bool IsOutOfPlay() const { return false; }
    virtual void ArmCrashBall() {}
    virtual void AddResetCount() {}
    virtual int32_t GetResetCount() const { return 0; }
    // State 9: the item vanishes.
    virtual void Expire() { SetState(9); }
    // The item and its event item go.
    virtual void ReleaseItem() {}
    virtual void Stop() {}
    virtual void GetPreviousPosition(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    virtual int32_t GetPointValue() const { return 0; }
    // At least 1.0.
    virtual float GetScoreFactor() const { return 1.0f; }
    // Falls from the point in state 29 with velocity (0, -0.2, 0).
    virtual void DropThroughGoal(const float point[3]) { (void)point; }
    // Turns away from the rim towards the side.
    virtual void BounceOffRim(const float goal[3], int32_t side) { (void)goal, (void)side; }
};

// The ball kinds and the special balls (kinds 11 and 27..31).
constexpr int32_t kItemKindBasketBall = 12;
constexpr int32_t kItemKindChanceBall = 13;
constexpr int32_t kItemKindSlimeBullet = 14;
constexpr int32_t kItemKindCrashBall = 23;
constexpr bool IsSpecialBallKind(int32_t kind) { return kind == 11 || (kind >= 27 && kind <= 31); }
constexpr bool IsBallKind(int32_t kind)
{
    return kind == kItemKindBasketBall || kind == kItemKindChanceBall || kind == kItemKindCrashBall;
}


// A model drawn by the in-game renderer: at the position with rotation (radians) and scale,
// the model's motion frame of its frame count, through the camera, in the colour (ARGB) on
// the layer.
struct InGameModelDraw {
    const float* position = nullptr;
    const float* rotation = nullptr;
    const float* scale = nullptr;
    game_3DObject* model = nullptr;
    float frame = 0.0f;
    int32_t frameCount = 1;
    game_MainCameraManager* camera = nullptr;
    uint32_t colour = 0xffffffffu;
    int32_t layer = -1;
};

// A billboard sprite drawn by the in-game renderer: the image (texture-list handle and
// index) with its palette (handle and row; handle -1 for none), through the texture list
// when one is given.
struct InGameSpriteDraw {
    const float* position = nullptr;
    int32_t paletteRow = 0;
    TextureHandleList* textures = nullptr;
    int32_t imageHandle = -1;
    int32_t imageIndex = 0;
    int32_t paletteHandle = -1;
    game_MainCameraManager* camera = nullptr;
    const float* scale = nullptr;
    const float* rotation = nullptr;
    float factor = 1.0f;
    bool facingPositiveX = true;
    uint32_t colour = 0xffffffffu;
    int32_t layer = 0;
};

// The in-game sprite renderer (docs/sprites.md): the characters' three entries (the full
// draw, the survival run's main sprite only, the flat screen sprite) and the back objects'
// props and models. The match installs the in-game sprites
// (Scene/MainGame/Sprite/CharacterSprite.h); tests install their own.
class game_CharacterSpriteRenderer {
public:
    // Props and models of the stage (back objects); nothing until the renderer draws them.
    virtual void DrawModel(const InGameModelDraw& request) { (void)request; }
    virtual void DrawSpriteImage(const InGameSpriteDraw& request) { (void)request; }
    virtual void DrawSpriteFromList(const InGameSpriteDraw& request) { (void)request; }
    virtual ~game_CharacterSpriteRenderer() = default;
    virtual void DrawCharacterSprite(gameCharacter* character, TextureHandleList* textures,
                                     game_MainCameraManager* camera) = 0;
    virtual void DrawCharacterSpriteKivtan(gameCharacter* character, TextureHandleList* textures,
                                           game_MainCameraManager* camera) = 0;
    virtual void DrawCharacterScreenSprite(gameCharacter* character, TextureHandleList* textures,
                                           game_MainCameraManager* camera) = 0;
};

// The match option's damage scale for a shot: option 0 gives 0.5, 2 gives 1.5, 3 gives 20,
// any other 1; ball kind 27 further x 1.5 (flag set) or x 2 (flag clear), ball kind 28 x 0.8.
float GetShotDamageScale(int32_t ballKind, int32_t flag);
