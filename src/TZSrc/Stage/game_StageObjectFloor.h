#pragma once
// Stage objects that act on a player standing on or running over them: the speed floor
// and the stamina-heal pad (a player triggers them once per entry, however long it stays),
// the slip area (ice that works for two entries and then blinks out over 60 frames), the
// trampoline and the stairs (models with their own collision meshes), and the slime floor,
// a splash that leaves sticky pieces nobody but its owner can cross freely.
#include <cstdint>
#include <vector>

#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Stage/game_StageObject.h"

class gameCharacter;

class game_EventBase;

// The square floors: an event square with the kind's texture, and the entry-only contact.
class game_StageObjectSquareFloor : public game_StageObject {
public:
    static constexpr int32_t kSquareKind = 22;

    void Init() override;
    void Update() override { RollMasks(); }
    int32_t OnTouch(int32_t player) override;

    uint8_t GetMask() const { return m_mask; }
    uint8_t GetPreviousMask() const { return m_previousMask; }

protected:
    game_StageObjectSquareFloor(const char* texture, float squareScale, bool rotated)
        : m_texture(texture), m_squareScale(squareScale), m_rotated(rotated)
    {
    }
    void RollMasks();
    // The entry-only test: true when the player was not on the floor the frame before.
    bool Enters(int32_t player);
    // What the kind does to a character that enters.
    virtual void OnEnter(gameCharacter& character) = 0;
    void DeleteSquare();

private:
    const char* m_texture;
    float m_squareScale;
    bool m_rotated;
    uint8_t m_mask = 0;
    uint8_t m_previousMask = 0;
};

class game_StageObjectSpeedFloor : public game_StageObjectSquareFloor {
public:
    game_StageObjectSpeedFloor() : game_StageObjectSquareFloor("speed_floor.hip", 2.0f, true) {}
    void OnRelease() override { DeleteSquare(); }

protected:
    void OnEnter(gameCharacter& character) override;
};

class game_StageObjectStaminaHeal : public game_StageObjectSquareFloor {
public:
    game_StageObjectStaminaHeal() : game_StageObjectSquareFloor("recovery.hip", 3.0f, false) {}

protected:
    void OnEnter(gameCharacter& character) override;
};

class game_StageObjectSlipArea : public game_StageObjectSquareFloor {
public:
    static constexpr int32_t kWearOutFrames = 60;
    static constexpr int32_t kBlinkStep = 5;

    game_StageObjectSlipArea() : game_StageObjectSquareFloor("ice_floor.hip", 2.0f, false) {}
    void Update() override;
    int32_t OnTouch(int32_t player) override;

    bool IsWearingOut() const { return m_wearingOut != 0; }
    int32_t GetEntries() const { return m_entries; }

protected:
    void OnEnter(gameCharacter& character) override;

private:
    uint8_t m_entries = 0;
    int32_t m_wearingOut = 0;
    int32_t m_timer = kWearOutFrames;
};

class game_StageObjectTrampoline : public game_StageObject {
public:
    void Init() override;
    int32_t OnTouch(int32_t player) override;
};

class game_StageObjectStairs : public game_StageObject {
public:
    // A negative x scale picks the left-hand stairs, drawn with the positive scale.
    void Init() override;
};

// The splash: on its first update it throws up to nine pieces onto the ground around it
// (a 3 by 3 grid, 1.25 apart; none behind a wall) and flies them there in 30 frames.
class game_StageObjectNebanebaFloor : public game_DynamicStageObject {
public:
    static constexpr int32_t kPieceKind = 13;
    static constexpr float kGridStep = 1.25f;
    static constexpr float kPieceRadius = 1.2f;

    struct Piece {
        int32_t handle;
        float start[3];
        float target[3];
        float arcHeight;
    };

    void Init() override;
    void Update() override;
    void SetOwner(int32_t player) { m_owner = player; }
    int32_t GetOwner() const { return m_owner; }
    const std::vector<Piece>& GetPieces() const { return m_pieces; }
    float GetProgress() const { return m_progress; }

private:
    void Splash();

    std::vector<Piece> m_pieces;
    float m_progress = 0.0f;
    int32_t m_owner = -1;
};

class game_StageObjectNebanebaFloorChild : public game_DynamicStageObject {
public:
    static constexpr float kSink = 0.45f;

    void Init() override;
    void Update() override;
    int32_t OnTouch(int32_t player) override;
    void SetOwner(int32_t player) { m_owner = player; }
    int32_t GetOwner() const { return m_owner; }

private:
    int32_t m_owner = -1;
};
