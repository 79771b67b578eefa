#pragma once
// The confirm button that ends team customisation: a plate with a striped pattern at its
// right end, "GB_OK" and the "Start" glyph that confirms it from anywhere. It turns bright
// while it has the cursor, is masked while disabled (the highlight frame still shows when
// it has the cursor) and pops, pulses and squashes with ButtonHighlight (confirm-button
// numbers). The menu controller sets selected and disabled and starts the decide animation.
#include <cstdint>

#include "TZSrc/CharaMenu/ButtonHighlight.h"

namespace Scene::CharaMenu {

class game_FerroluneMenuConfirmButton {
public:
    game_FerroluneMenuConfirmButton() = default;
    // Flags 0, the animation idle.
    void Initialize() { *this = game_FerroluneMenuConfirmButton(); }
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    int32_t selected = 0;
    int32_t disabled = 0;
    ButtonHighlight highlight;
};

} // namespace Scene::CharaMenu
