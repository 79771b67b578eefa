#pragma once
// The survival run's displays (event items 15..20 and 59): the textured course floor, the
// floating pick-up and damage texts over characters and enemies, an enemy's small HP gauge,
// the bonus area's light, the enemy cluster (a swarm of small robots), a treasure's reward
// guide and a boss's distance meter. Screen positions are of the 1280 x 720 screen.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"

class game_StageObject;

class game_EventItemKivtanFloor final : public game_EventItemBase {
public:
    void Create() override;
    void Draw() override;
    // The quad of the draw scale (a, b): its corners tilted back by 117 degrees about the x
    // axis, its UVs repeating the texture along the longer side.
    void BuildQuad() override;

    float corners[4][3] = {};
    float uvs[4][2] = {};
};

class game_EventItemKivtanOverheadText final : public game_EventItemBase {
public:
    static constexpr int32_t kRing = 6;
    static constexpr int32_t kShownMax = 5;
    struct Entry {
        int32_t value = 0;
        int32_t frame = 0;
        float x = 0.0f, y = 0.0f, targetY = 0.0f;
        uint8_t kind = 0;
        uint8_t alpha = 0;
    };

    void Create() override;
    void Update() override;
    void Draw() override;
    void PhaseStep1() override { SetPhase(1); }
    // A text of that kind (0..7) and value; the oldest goes first when the keep limit is
    // reached, and a sixth at once is lost.
    void PushText(int32_t kind, int32_t value) override;
    void SetKeepLimit(int32_t n) override { keepLimit = n < 0 ? 0 : n > kShownMax ? kShownMax : n; }
    int32_t Count() const { return (tail - head + kRing) % kRing; }

    int32_t keepLimit = kShownMax;
    int32_t head = 0, tail = 0;
    Entry entries[kRing];
};

class game_EventItemKivtanHPGauge final : public game_EventItemBase {
public:
    void Create() override;
    void Update() override;
    void Draw() override;
    void PhaseStep1() override { SetPhase(1); }
    void SetHP(int32_t hp, int32_t max) override;

    int32_t frameCounter = 0;
    int32_t lastChange = -1;
    float hp = 0.0f, maximum = 0.0f, trail = 0.0f, trailStep = 0.0f;
    int32_t set = 0;
};

class game_EventItemKivtanLight final : public game_EventItemBase {
public:
    void Create() override;
    void Update() override;
    void Draw() override;

    float scroll = 0.0f;
    int32_t texture = -1;
    int32_t frames = 0;
    float lightX = 0.0f;
};

class game_EventItemKivtanEnemyCluster final : public game_EventItemBase {
public:
    static constexpr int32_t kMembers = 12;
    struct Member {
        float anchor[3] = {};
        float offset[3] = {};
        float velocity[3] = {};
        uint8_t alpha = 255;
        uint8_t gone = 0;
        uint8_t flying = 0;
        uint8_t flightFrame = 0;
    };

    void Create() override;
    void Update() override;
    void Draw() override;
    // The last n members still sitting fly off.
    void RemoveMembers(int32_t n) override;

    Member members[kMembers];
    int32_t memberCount = 0;
};

class game_EventItemKivtanRewardGuide final : public game_EventItemBase {
public:
    void Create() override;
    void Update() override { KeepAlive(); }
    void Draw() override;
    void PhaseStep1() override { SetPhase(1); }
};

class game_EventItemKivtanBossDestroyMeter final : public game_EventItemBase {
public:
    void Create() override { FixScreenDepth(1.0f); }
    void Draw() override;

    int32_t shown = 1;
};

// The stage object that owns an item of owner kind 3 (null for another owner kind).
game_StageObject* KivtanOwnerObject(const game_EventItemBase& item);
