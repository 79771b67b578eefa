#pragma once
// Two hazards a character's skill puts on the stage. The shout is a wave that flies from
// its owner across the field, records the other players it passes through (the characters
// react to its category) and leaves a trail; leaving the field sideways in x it flies on
// harmlessly until its frames run out, leaving it in z it is gone at once. The whirlwind
// stays on its owner, catches the players who come close (buff 22 for every frame they
// stay) and winds down for 10 frames at its end. Each draws as its owner's skill effect;
// once launched, each flies, catches and ends on its own frames also when that effect could
// not be made (content without it): unseen, but never a hazard left standing for the match.
#include <cstdint>

#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Stage/game_StageObject.h"

class EffectObjectBase;

class game_StageObjectHyperShout : public game_StageObject {
public:
    static constexpr int32_t kEffectLayer = 14;
    static constexpr int32_t kTrailEvery = 6;

    void Init() override;
    void Update() override;
    void OnRelease() override;
    int32_t IsTouchable(int32_t player) override;
    int32_t OnTouch(int32_t player) override;
    // The flight's x speed: which way the shout runs.
    float GetSpeed() const override { return m_velocity[0]; }

    // The owner's skill launches the shout: owner, rotation (radians), launch vector (the
    // first velocity and the acceleration), acceleration factor, flight frames, a value and
    // a kind kept for the owner; facing 0 flies toward -x (the effect mirrored).
    void Launch(int32_t owner, const float rotation[3], const float launch[3], float factor, int32_t frames,
                int32_t effectValue, int32_t facing, int32_t kind);

    int32_t GetOwner() const { return m_owner; }
    uint8_t GetHitMask() const { return m_hitMask; }
    uint8_t GetPreviousHitMask() const { return m_previousHitMask; }
    int32_t GetFramesLeft() const { return m_framesLeft; }
    int32_t GetEffectValue() const { return m_effectValue; }
    uint8_t GetShoutKind() const { return m_kind; }
    bool IsFinished() const { return m_finished; }
    const float* GetAnchor() const { return m_anchor; }
    const float* GetVelocity() const { return m_velocity; }
    EffectObjectBase* GetEffect() const { return m_effect; }

private:
    int32_t m_owner = -1;
    float m_anchor[3] = {};
    float m_acceleration[3] = {};
    float m_velocity[3] = {};
    float m_factor = 0.0f;
    int32_t m_framesLeft = 0;
    int32_t m_totalFrames = 0;
    int32_t m_effectValue = 0;
    EffectObjectBase* m_effect = nullptr;
    bool m_launched = false;
    uint8_t m_hitMask = 0;
    uint8_t m_previousHitMask = 0;
    uint8_t m_kind = 0;
    bool m_finished = false;
};

class game_StageObjectWhirlWind : public game_StageObject {
public:
    static constexpr int32_t kEffectLayer = 13;
    static constexpr int32_t kWindDownFrames = 10;
    static constexpr int32_t kWindSound = 132;

    void Update() override;
    void OnRelease() override;
    int32_t IsTouchable(int32_t player) override;
    int32_t OnTouch(int32_t player) override;
    float GetStrength() const override { return m_strength; }
    // The caught players are pulled toward the whirlwind by the character logic.
    bool AffectsPlayer(int32_t player) const override { return IsCaught(player); }

    // The owner's skill starts the whirlwind for that many frames.
    void Launch(int32_t owner, float strength, int32_t frames);
    // Whether player 0..7 was caught this frame.
    bool IsCaught(int32_t player) const;

    int32_t GetOwner() const { return m_owner; }
    int32_t GetCounter() const { return m_counter; }
    bool IsFinishing() const { return m_finishing != 0; }
    uint8_t GetCatchMask() const { return m_catchMask; }
    uint8_t GetPreviousCatchMask() const { return m_previousCatchMask; }
    EffectObjectBase* GetEffect() const { return m_effect; }

private:
    int32_t m_owner = -1;
    float m_strength = 0.0f;
    int32_t m_counter = 0;
    int32_t m_finishing = 0;
    EffectObjectBase* m_effect = nullptr;
    bool m_launched = false;
    uint8_t m_catchMask = 0;
    uint8_t m_previousCatchMask = 0;
};
