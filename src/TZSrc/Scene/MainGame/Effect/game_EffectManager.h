#pragma once
// The in-game effects: the requests the match's objects make, the effects' hit records and
// the effect manager that runs them (src/TZSrc/Scene/MainGame/Effect, docs/effects.md). The
// match start hands the manager to the hub; until then the hub holds none and callers skip
// the call. Tests install fakes.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"

class EffectObjectBase;
class TextureHandleList;
class game_MainCameraManager;
class game_3DObjectResourceManager;
class game_EffectObject;
class game_EffectAnimData;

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
    // The animated scale vector of the active effect (a beam's first component is its
    // current length); null once the effect has ended.
    virtual float* FindEffectVectorOf(int32_t serial);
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
    // Kept neutral: the motions (the hub's SetEffectMotion forms and their stop), the motion
    // switch and the motion vector. The hub only says which record each form fills (the
    // motion kind, target, speed and duration words, the two switches, the automatic-motion
    // flags); the effect record has none of those fields, and no step of the effect, the
    // manager or its draw reads a motion, a switch or a vector, so nothing here could be
    // moved by one. Their caller: the UFO's beam stops its motion when the beam ends. (An
    // effect that must follow something is placed on it every frame: SetEffectPosition.)
    virtual void StopEffectMotion(EffectObjectBase*) {}
    virtual int32_t GetEffectParamWord(const EffectObjectBase* handle) const;
    // Negates the horizontal scale and marks it changed.
    virtual void FlipEffect(EffectObjectBase* handle);
    virtual void SetEffectMotion(EffectObjectBase*, const EffectMotionRequest&) {}
    virtual void SetEffectSwitch(EffectObjectBase*, int32_t) {}
    virtual void SetEffectVector(EffectObjectBase*, const float[3]) {}
    // The effect's parameter word (GetEffectParamWord), marked changed (flag bit 31).
    virtual void SetEffectParamInt(EffectObjectBase* handle, int32_t value);
    // Sets or clears the mirror flag when it differs, negating the x position.
    virtual void SetEffectFacing(EffectObjectBase* handle, int32_t on);
    // Caller-set float parameter 0 (the rotation, set by the frames together with its end
    // value) or 2 (the speed; 1 is SetEffectFloatParam, the size factor): from then on the
    // effect's animation no longer overwrites it.
    virtual void SetEffectCallerFloat(EffectObjectBase* handle, int32_t index, float value);
    // The spawned effect, kept in a character's effect slot; null on failure.
    virtual EffectObjectBase* PlayEffect(const EffectPlayRequest& request);
    virtual void StopEffect(EffectObjectBase* effect);
    virtual void ChangeEffectAnim(EffectObjectBase* effect, const char* animation, int32_t flag);
    virtual void SetEffectFloatParam(EffectObjectBase* effect, float value);
    virtual void SetEffectDrawParam(EffectObjectBase* effect, int32_t word0, int32_t word1, int32_t flag);
    // Sets an effect's mirror flag.
    virtual void SetEffectMirror(EffectObjectBase* handle, int32_t on);
    // Plays one of the built-in numbered particles (1: the air dash's front) at the
    // request's position, mirrored as it asks (its name unused); a particle has no effect
    // object, so null.
    virtual EffectObjectBase* PlayNumberedEffect(int32_t number, const EffectPlayRequest& request);
    // Gives an effect an attack hit volume (mode, box size) for a number of frames, with a
    // tag and the owning player.
    virtual void ActivateEffectHit(EffectObjectBase* handle, int32_t mode, const float size[3], int32_t frames,
                                   int32_t tag, int32_t owner);
    // Where a running effect stands; false when it is not known.
    virtual bool GetEffectPosition(const EffectObjectBase* handle, float out[3]) const;
    // Moves a running effect to a point.
    virtual void SetEffectPosition(EffectObjectBase* handle, const float point[3]);
    // Kept neutral: a link (an effect following another) and a growth to a size over frames.
    // Their only callers are the magic hand (its second piece linked to its first, its third
    // grown to (1.2, 2, 4) over 20 frames) and the UFO's beam (grown to its range over its
    // persistence frames). The record's only following of another effect is attach kind 15,
    // fixed when the effect is played and following a hit effect's target, which the magic
    // hand's first piece is not; and the record has no growth target, duration or size that
    // a growth would change (the draw size comes from the frames, the hit size from the hit
    // setters), so neither request has anything to act on. The magic hand places all three
    // pieces itself every frame.
    virtual void LinkEffect(EffectObjectBase* effect, EffectObjectBase* parent) { (void)effect, (void)parent; }
    virtual void ResizeEffect(EffectObjectBase*, const float[3], int32_t) {}
    // An effect's tint (its fixed colour; white for no effect) and its opacity, 0..255.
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
