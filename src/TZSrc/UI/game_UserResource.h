#pragma once
// The player's resources as a bar: fans, coins, scout tickets and room tickets, each an
// icon with a right-aligned number sized for the largest amount it shows (so the bar keeps
// its width as amounts change). Owners build it once, Setup it, and call UpdateAmounts
// whenever the save record may have changed; they may hide units and lay the bar out
// again.
#include <cstdint>

#include "TZSrc/UI/game_GraphicFont.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

class game_UserResourceUnit : public game_UIObject {
public:
    static constexpr int32_t kNoKind = 4;
    static constexpr uint32_t kNumberColour = 0xFF794016u;

    game_UserResourceUnit();
    void Initialize(bool clearName) override;
    // Kind 0 fans, 1 coins, 2 scout tickets, 3 room tickets; any other kind keeps the
    // unit without icon and with maximum 0.
    void SetupUnit(int32_t kind);
    // The value, clamped to the maximum (compared as unsigned 64-bit), measured without
    // changing the unit's size.
    void SetAmount(int64_t value);

    int32_t GetKind() const { return m_kind; }
    int64_t GetMaximum() const { return m_maximum; }
    game_Sprite& Icon() { return m_icon; }
    game_UserResourceNumber& Number() { return m_number; }

private:
    int32_t m_kind = kNoKind;
    game_Sprite m_icon;
    game_UserResourceNumber m_number;
    int64_t m_maximum = 0;
};

class game_UserResource : public game_UIObject {
public:
    static constexpr int32_t kUnits = 4;
    static constexpr float kFirstX = 22.000011f;
    static constexpr float kGap = 14.666674f;
    static constexpr float kRightEdge = 81.777825f;
    static constexpr float kFrameWidth = 26.666679f;

    game_UserResource();
    void Initialize(bool clearName) override;
    void Setup(bool withFrame);
    // The active units in a row; the background and the bar take their width.
    void UpdateLayout();
    // Every unit from the save record's point record.
    void UpdateAmounts();
    // Kinds outside 0..3 are ignored.
    void SetUnitAmount(int32_t kind, int64_t value);
    void SetUnitVisible(int32_t kind, bool visible);

    game_SliceSprite& Background() { return m_background; }
    game_UserResourceUnit& Unit(int32_t kind) { return m_units[kind]; }
    bool HasFrame() const { return m_withFrame; }

private:
    game_SliceSprite m_background;
    game_UserResourceUnit m_units[kUnits];
    bool m_withFrame = false;
};

} // namespace Scene::Common::UI
