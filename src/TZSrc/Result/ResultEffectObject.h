#pragma once
// One running 2D effect of the result and title stages: it plays one effect of the effect
// table at a world or screen position and, when it ends, either chains into another effect
// or hands its manager a follow-up effect. The frame stepping, chains, fixed values and
// frame values are the match's own effect object (game_EffectObject) running without a
// pool: no characters, no side-view tilt, no hit settings, positions that only a followed
// point moves. What differs from the match lives here: an Effect frame is kept as a
// follow-up mark and name instead of being spawned at once, and an object carrying the mark
// holds its frame until it ends (an Effect frame as the last frame ends it in the same
// update, so the follow-up comes one update later).
#include <cstdint>

#include "TZSrc/Scene/MainGame/Effect/EffectState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"

class TextureHandleList;
struct EffectAnimRecord;

// The state block: the match's effect state, one per pooled object.
using ResultEffectState = EffectState;

// A follow-up effect waiting in the manager's queue (an empty name marks a free entry).
struct ResultSpawnRequest {
    char name[16];
    float position[3];
    const float* follow;
    uint8_t type;
    int8_t attachIndex;
    uint8_t orientation;
    uint8_t screenSpace;
    float scale;
    uint32_t colour;
    float speed;
};

class ResultEffectObject : private EffectFrameSink {
public:
    ResultEffectObject() = default;
    ~ResultEffectObject() override;
    ResultEffectObject(const ResultEffectObject&) = delete;
    ResultEffectObject& operator=(const ResultEffectObject&) = delete;

    // Takes the block as its state for good and clears it.
    void AttachState(ResultEffectState* block);
    // Zeroes the state: the object is inactive and ends without a follow-up.
    void ClearState();
    // Starts the effect from its first picture frame at (0, 0, 0). The follow-up mark of an
    // earlier effect is dropped. An effect whose frames hold no picture ends at once
    // (false; reported once by name).
    bool Begin(const EffectAnimRecord* effect, const TextureHandleList* textures, int32_t type, int32_t attachIndex);
    // Chains into another effect, keeping position, follow, type, colour and the fixed values.
    void Start(const EffectAnimRecord* effect, int32_t keepScale);
    // One update: 1 when the effect finished or was stopped, else 0.
    int32_t Advance();
    void Stop() { m_object.Stop(); }
    void SetFlags(uint32_t bits) { m_object.SetFlags(bits); }
    bool IsActive() const { return m_object.GetState() != nullptr && m_object.IsActive(); }
    bool TestFlags(uint32_t bits) const { return m_object.TestFlags(bits); }
    // Position; for types 13 and 14 plus the followed point (its z only when `full`).
    void GetDrawPosition(float out[3], int32_t full) const;
    // Whether an Effect frame was reached, and the follow-up it names.
    bool HasFollowUp() const { return m_followUp != 0; }
    const char* GetFollowUpName() const { return m_followUpName; }
    // The follow-up request: the remembered name and this effect's place and fixed values.
    void TakeSpawnRequest(ResultSpawnRequest* out) const;
    // Stops the particle data a particle effect started.
    void EndParticle();

    void SetScale(float scale) { m_object.SetScale(scale); }
    void SetColour(uint32_t colour) { m_object.SetColour(colour); }
    void SetSpeed(float speed) { m_object.SetSpeed(speed); }
    void SetScreenSpace(int32_t on) { m_object.SetScreen(on & 1); }
    void SetFollow(const float* follow) { m_object.GetState()->attachTarget = follow; }
    void SetOwnerWord(int32_t word) { m_ownerWord = word; }
    int32_t GetOwnerWord() const { return m_ownerWord; }
    void SetSerial(int32_t serial) { m_object.GetState()->serial = serial; }
    int32_t GetSerial() const { return m_object.GetState()->serial; }
    // The attach index for types 5, 7, 8 and 9, else -1.
    int32_t GetAttachIndex() const { return m_object.GetAttachIndex(); }
    // Effects of these stages never carry a model.
    bool HasModel() const { return (m_object.GetState()->flags & kEffectFlagModel3D) && m_object.GetState()->model3D; }

    ResultEffectState* GetState() const { return m_object.GetState(); }
    const EffectAnimRecord* GetEffect() const { return m_object.GetRecord(); }
    game_EffectObject& Object() { return m_object; }

private:
    void OnEffectFrame(game_EffectObject& effect, const char* name) override;

    game_EffectObject m_object;
    int32_t m_followUp = 0;
    char m_followUpName[32] = {};
    int32_t m_ownerWord = 0;
};
