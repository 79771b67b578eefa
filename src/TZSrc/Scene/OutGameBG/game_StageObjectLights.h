#pragma once
// The lights of the out-game stages (mostly the result screen's): the spot lights (type ids
// 64..66), the side lights (67, 68) and the swaying floor light (70). The factory makes them
// from the stage file; the result scene switches, places and tunes them.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class game_StageObjectSpotLight : public game_StageObject {
public:
    static constexpr int32_t kTypeUp1 = 64;
    static constexpr int32_t kTypeUp2 = 65;
    static constexpr int32_t kTypeUp3 = 66;
    static constexpr int32_t kDrawLayer = 46;

    explicit game_StageObjectSpotLight(int32_t variant) : m_variant(static_cast<uint8_t>(variant)) {}
    // The model of the variant, layer 46, offset x -1.8 and y 0.01.
    void Init() override;
    int32_t GetVariant() const { return m_variant; }

private:
    uint8_t m_variant;
};

class game_StageObjectSideLight : public game_StageObject {
public:
    static constexpr int32_t kTypeOn = 67;
    static constexpr int32_t kTypeOff = 68;
    static constexpr int32_t kDrawLayer = 46;

    explicit game_StageObjectSideLight(int32_t variant) : m_variant(static_cast<uint8_t>(variant)) {}
    void Init() override;
    int32_t GetVariant() const { return m_variant; }

private:
    uint8_t m_variant;
};

// Sweeps sideways by +-6.3 with a period of A / 1.3 frames and back and forth in depth
// between -2.5 and -0.5 with a period of B / 1.3 frames, on one phase that wraps after the
// product of the two.
class game_StageObjectFloorLight : public game_StageObject {
public:
    static constexpr int32_t kTypeId = 70;
    static constexpr int32_t kDrawLayer = 45;
    static constexpr uint32_t kColour = 0x222222;

    void Init() override;
    void Update() override;
    // Kinds 0..3 only (others change nothing): the periods and a height step of 0.001 x k.
    void SetKind(int32_t kind);
    // The scale (2.1, 1, 1.5) when wide, else (1.4, 1, 1).
    void SetWide(bool wide);

    int32_t GetPhase() const { return m_phase; }
    int32_t GetPeriodA() const { return m_periodA; }
    int32_t GetPeriodB() const { return m_periodB; }
    int32_t GetLightKind() const { return m_kind; }

private:
    int32_t m_phase = 0;
    int32_t m_periodA = 100;
    int32_t m_periodB = 30;
    int32_t m_kind = 0;
};

// Shows or hides a stage object (its shown word).
void SetStageObjectShown(game_StageObject* object, bool shown);
// Writes x and z of the object's offset, keeping y.
void SetStageObjectOffsetXZ(game_StageObject* object, float x, float z);
