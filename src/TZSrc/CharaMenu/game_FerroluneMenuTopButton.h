#pragma once
// One of the two large buttons of the character menu's top screen ("KIV_TopMenuButton0",
// "KIV_TopMenuButton1"): a battle-button plate with its pattern, the centred label, the
// highlight frame (ButtonHighlight, top-button numbers) and, on button 1, an update icon
// that hops once every 180 updates while some character can be scouted. The owner writes
// selected before each update and frameHidden after it.
#include <cstdint>

#include "TZSrc/CharaMenu/ButtonHighlight.h"

namespace Scene::CharaMenu {

class game_FerroluneMenuTopButton {
public:
    static constexpr int32_t kIconCycle = 180;
    static constexpr uint32_t kLabelColour = 0xFF794016u;
    // The update icon's height in 2D units: its bottom edge stays while it is squashed.
    static constexpr float kIconHeight = 32.0f;

    game_FerroluneMenuTopButton() = default;
    // The number set, flags 0, the animation and the icon cycle idle.
    void Setup(int32_t buttonNumber);
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    int32_t number = 0;
    int32_t showUpdateIcon = 0;
    int32_t selected = 0;
    int32_t frameHidden = 0;
    ButtonHighlight highlight;
    int32_t iconCounter = -1;
    float iconScaleY = 1.0f;
    float iconBob = 0.0f;   // design px, upward positive
};

} // namespace Scene::CharaMenu
