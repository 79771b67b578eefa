#pragma once
// Floor panels that a player steps on to set something off a little later. The base keeps
// the trigger (only the first player to step on it counts), counts the frames to the delay,
// fires once and dims its panel; its kinds give the set-up, the per-frame work, the reaction
// to the trigger, the payload and the release.
//
// The secret panel (type 29) shows a question mark. Stepped on, it reveals one of eight
// surprises (drawn at its set-up from random stream 1) and fires it 20 frames later: a burst
// or a ring of six items of one kind, or a ring of 30 iron, 10 gold or 5 rainbow coins that
// hop out in 60 frames (not collectable while they hop) and land around it in rings of five.
#include <cstdint>
#include <vector>

#include "TZSrc/Stage/game_StageObject.h"

class game_EventBase;

class game_StageObjectGimmick : public game_StageObject {
public:
    static constexpr int32_t kSquareKind = 22;
    static constexpr uint32_t kFiredColour = 0xFF666666u;   // alpha 1.0, grey 0.4

    void Init() final;
    void Update() final;
    void OnRelease() final;
    int32_t OnTouch(int32_t player) final;

    bool IsTriggered() const { return m_triggered != 0; }
    bool IsArmed() const { return m_armed != 0; }
    int32_t GetTriggerPlayer() const { return m_triggerPlayer; }
    int32_t GetCounter() const { return m_counter; }
    int32_t GetDelay() const { return m_delay; }
    game_EventBase* GetPanel() const { return m_panel; }

protected:
    virtual void SetUp() = 0;
    virtual void UpdateKind() = 0;
    virtual void OnTriggered() = 0;
    virtual void Fire(int32_t player) = 0;
    virtual void ReleaseKind() = 0;
    // The trigger word, also the first word of the kind work (the pattern manager reads it).
    void StoreStateWord();

    int32_t m_triggered = 0;
    int32_t m_armed = 1;
    int32_t m_triggerPlayer = -1;
    int32_t m_counter = 0;
    int32_t m_delay = 0;
    const char* m_textureA = nullptr;   // the hidden face
    const char* m_textureB = nullptr;   // the revealed face
    game_EventBase* m_panel = nullptr;
};

class game_StageObjectGimmickSecret : public game_StageObjectGimmick {
public:
    static constexpr int32_t kDelay = 20;
    static constexpr int32_t kHopFrames = 60;
    static constexpr int32_t kSurprises = 8;
    static constexpr float kArcHeight = 2.0f;

    // A coin hopping out of the panel.
    struct Hop {
        int32_t handle = -1;
        float start[3] = {};
        float target[3] = {};
        float arc = 0.0f;
    };

    uint8_t GetSurprise() const { return m_surprise; }
    const std::vector<Hop>& GetHops() const { return m_hops; }
    // The faces of surprise 0..7: revealed at the trigger, shown when it fires.
    static const char* RevealedFace(int32_t surprise);
    static const char* FiredFace(int32_t surprise);

protected:
    void SetUp() override;
    void UpdateKind() override;
    void OnTriggered() override;
    void Fire(int32_t player) override;
    void ReleaseKind() override;

private:
    void ItemBurst(int32_t kind, float horizontal, float vertical);
    void ItemRing(int32_t kind);
    void CoinRing(int32_t type, int32_t count);

    int32_t m_spare = 0;
    uint8_t m_surprise = 0;
    std::vector<Hop> m_hops;
};
