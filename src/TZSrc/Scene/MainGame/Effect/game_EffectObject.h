#pragma once
// One playing effect of the in-game effect pool: it plays one record of the effect table
// frame by frame, follows what it is attached to (a player's character, a point, another
// effect), turns command frames into spawns or chains and carries the hit settings the
// collision manager tests. All its state lives in its EffectState block (EffectState.h).
//
// A frame is shown as a 2D image of the match's texture list, as a 3D model (3D records) or
// as a particle effect (particle records). Walking the frames is bounded by the record's
// frame count: a record whose remaining frames are all commands ends the effect (logged
// once per name) instead of reading past its frames.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Effect/EffectState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"

struct EffectAnimRecord;
class game_EffectObject;

// Where an effect without a match pool hands the follow-up its Effect frame names (the
// result and title stages keep it until the effect ends).
class EffectFrameSink {
public:
    virtual ~EffectFrameSink() = default;
    virtual void OnEffectFrame(game_EffectObject& effect, const char* name) = 0;
};

// The hit record the collision manager reads is the effect itself (EffectHandle).
class game_EffectObject : public EffectHandle {
public:
    game_EffectObject() = default;
    ~game_EffectObject() override;
    game_EffectObject(const game_EffectObject&) = delete;
    game_EffectObject& operator=(const game_EffectObject&) = delete;

    void Bind(EffectState* state, game_EffectManager* manager) { m_state = state, m_manager = manager; }
    // Effects of a stage outside the match (result, title): no pool, a sink for follow-ups,
    // and positions that are the plain position plus the followed point (no characters,
    // no side-view tilt).
    void BindStandalone(EffectState* state, EffectFrameSink* sink)
    {
        m_state = state, m_manager = nullptr, m_frameSink = sink, m_standalone = true;
    }
    bool IsStandalone() const { return m_standalone; }
    EffectState* GetState() const { return m_state; }
    const EffectAnimRecord* GetRecord() const { return m_record; }
    // Whether a particle record's particle effect runs for this object (its id, 0 among
    // them, in attachId).
    bool HasParticle() const { return m_particle; }
    // Stops that particle effect, if one runs.
    void StopParticle();
    const TextureHandleList* GetImages() const { return m_images; }
    int32_t GetFrameCount() const;

    // A new effect in this slot: the state zeroed and filled for the record (no frame applied).
    void Start(const EffectAnimRecord* record, const TextureHandleList* images, int32_t attachKind,
               int32_t attachIndex);
    // Another record from frame 0, keeping position, attachment, colour, flip and the Fixed
    // flags.
    void Restart(const EffectAnimRecord* record, bool keepScale);
    // 1 for a picture frame (its values taken over), 0 for a command frame (spawn queued or
    // chain noted) or a frame index outside the record.
    int32_t ApplyFrame();
    // Applies from frameIndex on until a picture frame; false (the effect ended) when the
    // frames run out first.
    bool ApplyFrames();
    // One update; 1 when the effect finished in it.
    int32_t Step();
    // World (world = true) or 1280 x 720 screen position of the effect.
    void GetPosition(float out[3], bool world) const;
    // Frees the effect's model object (its slot is being reused, stopped or cleared).
    void ReleaseModel();

    bool IsActive() const { return TestFlags(kEffectFlagActive); }
    void Stop();
    uint32_t GetFlags() const override { return m_state->flags; }
    void SetFlags(uint32_t bits) override { m_state->flags |= bits; }
    void ClearFlags(uint32_t bits) override { m_state->flags &= ~bits; }
    bool TestFlags(uint32_t bits) const { return (m_state->flags & bits) != 0; }
    bool IsHit() const { return TestFlags(kEffectFlagHit); }
    void ClearHit() { ClearFlags(kEffectFlagHit | kEffectFlagHitShapes | kEffectFlagHitReactions); }
    // attachIndex for kinds 5..9, else -1.
    int32_t GetAttachIndex() const;

    // A queued spawn's values taken over by the effect it started: the scale when it differs
    // from 1 by more than a hundred thousandth, then colour, speed and screen switch, each
    // fixed for good.
    void TakeRequestedValues(float scale, uint32_t colour, float speed, int32_t screen);
    void SetColour(uint32_t colour);
    void SetScale(float scale);
    void SetSpeed(float speed);
    void SetRotation(float degrees);
    void SetAxis(int32_t axis);
    void SetDrawSize(int32_t w, int32_t h);
    void SetScreen(int32_t on);
    void MirrorScale();
    void SetHitPoint(const float point[3]);
    void SetParams(int32_t word, int32_t byte, bool setFlag);
    void SetLayerFlag(int32_t on) { m_state->layerFlag = uint8_t(on != 0); }
    // The hit settings (shape 0..2 a shape bit, 3 the cylinder), value or reaction class.
    void SetHit(int32_t shape, const float point[3], int32_t frames, int32_t value, const float* vector);
    void SetHitReaction(uint32_t reactionBit, int32_t shape, const float point[3], int32_t frames, int32_t value,
                        const float* vector);

private:
    void SetHitCommon(int32_t shape, const float point[3], int32_t frames, const float* vector);
    void ApplyPalette();
    void StartParticle(const EffectAnimFrame& frame);

    EffectState* m_state = nullptr;
    game_EffectManager* m_manager = nullptr;
    const EffectAnimRecord* m_record = nullptr;
    const TextureHandleList* m_images = nullptr;
    EffectFrameSink* m_frameSink = nullptr;
    bool m_standalone = false;
    bool m_particle = false;
};

// The position of the eating race's dish of that id (the effects of attach kind 11 follow
// it); false without the eating race's manager or such a dish.
bool EffectDishPosition(int32_t dishId, float out[3]);
