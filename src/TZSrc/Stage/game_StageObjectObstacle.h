#pragma once
// The race's model obstacles. A hurdle or a cone that a player runs into is knocked away:
// it flies off in an arc (its draw offset moves, its place stays), blinks from frame 20 and
// is gone at frame 50, together with the perfect-line marker it laid in front of itself
// (a hurdle's marker stays when its animation is running at that moment). A stone goes
// when a player touches it. The characters' own stumbles and jumps are theirs.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class game_StageObjectKnockable : public game_StageObject {
public:
    // The flight as the kind work block holds it.
    struct Flight {
        float speedX;
        float speedY;
        int32_t flying;
        int32_t frame;
    };
    static constexpr float kMaxSpeedX = 0.3f;
    static constexpr float kLaunchSpeedY = 0.2f;
    static constexpr float kGravity = 0.01f;
    static constexpr int32_t kBlinkFrom = 20;
    static constexpr int32_t kGoneAt = 50;
    static constexpr int32_t kKnockSound = 45;

    void Init() override;
    void Update() override;
    int32_t OnTouch(int32_t player) override;

    Flight GetFlight();
    int32_t GetMarkerHandle() const { return m_marker; }

protected:
    game_StageObjectKnockable(const char* model, bool alwaysRemovesMarker)
        : m_model(model), m_alwaysRemovesMarker(alwaysRemovesMarker)
    {
    }

private:
    void SetFlight(const Flight& flight);

    const char* m_model;
    bool m_alwaysRemovesMarker;
    int32_t m_marker = -1;
};

class game_StageObjectHurdle : public game_StageObjectKnockable {
public:
    game_StageObjectHurdle() : game_StageObjectKnockable("obj_hurdle01", false) {}
};

class game_StageObjectCone : public game_StageObjectKnockable {
public:
    game_StageObjectCone() : game_StageObjectKnockable("obj_colorcone001", true) {}
};

class game_StageObjectStone : public game_StageObject {
public:
    void Init() override { CreateModel("obj_stone01"); }
    // Gone when the player has a character.
    int32_t OnTouch(int32_t player) override;
};
