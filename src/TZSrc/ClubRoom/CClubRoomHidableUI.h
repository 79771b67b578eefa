#pragma once
// The club room's edge widgets (the cost displays, the header, the menu launcher, the
// shortcut icons) slide out of view together while menu button 16 is held, so the room can
// be seen whole: one hide state for all of them, and per widget its side and distance.
//
// CClubRoomCostDisplay shows the room's furniture cost against its limit ("cost / limit")
// over two backgrounds with a title, turns orange-red past the limit and shakes when a set
// is refused.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_UIObject.h"

class ClubRoomWork;
namespace Scene::Common::UI {
class game_UserResourceNumber;
}

namespace Scene::ClubRoom {

// The shared hide state: 2 shown, 3 hiding (6 frames), 0 hidden, 1 showing (12 frames).
struct ClubRoomHideState {
    uint8_t state = 2;
    int16_t counter = 0;
};
ClubRoomHideState& GetClubRoomHideState();
// One frame of the hide state from button 16 of the menu pad; the second form takes the
// button's trigger and release of this frame.
void UpdateHideState();
void UpdateHideState(bool triggered, bool released);
constexpr int32_t kClubRoomHideButton = 16;

class CClubRoomHidableUI {
public:
    virtual ~CClubRoomHidableUI() = default;

    // 1 shown .. 0 hidden.
    float GetHideVisibility() const;
    // The visibility as the alpha byte of an ARGB colour.
    uint32_t GetHideAlphaMask() const;
    // The slide: the share hidden times the distance, towards the widget's side (sides 0
    // and 2 negative).
    float GetHideOffset() const;

    uint8_t side = 0;
    float distance = 0.0f;
    int32_t spare[2] = {};
};

class CClubRoomCostDisplay : public Common::UI::game_UIObject, public CClubRoomHidableUI {
public:
    static constexpr uint32_t kBrown = 0x794016;
    static constexpr uint32_t kOverLimit = 0xFF4400;
    static constexpr int16_t kShakeFrames = 12;

    explicit CClubRoomCostDisplay(ClubRoomWork& work);
    ~CClubRoomCostDisplay() override;

    // Kind 0 counts the floor (limit 250), kind 1 the walls without the door (50); any
    // other kind has the limit 999 and counts nothing.
    void SetUp(int32_t kind, float x, float y, bool slide);
    void Recount();
    void StartShake();
    int32_t GetLimit() const;
    // The numbers' and title's colour without the alpha byte.
    uint32_t GetCostColour() const;
    void DrawAt(float depth, int32_t layer);
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    int32_t displayKind = 0;
    float x = 0.0f;
    float y = 0.0f;
    float shakeX = 0.0f;
    float shakeY = 0.0f;
    int16_t shakeFrame = 0;
    int16_t shakeSign = 1;
    uint16_t cost = 0;
    uint16_t extraCost = 0;
    int32_t slideIn = 0;

private:
    void DrawComposition(float ox, float oy, uint32_t alphaMask, float depth, int32_t layer);

    ClubRoomWork* m_work;
    std::unique_ptr<Common::UI::game_UserResourceNumber> m_costNumber;
    // Made and released with the display; nothing draws it.
    std::unique_ptr<Common::UI::game_UserResourceNumber> m_spareNumber;
};

} // namespace Scene::ClubRoom
