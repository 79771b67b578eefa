#pragma once
// A page dot of the character menu: one per tab of a character list and one per team of the
// team showcase. The current page's dot is lit; a dimmed list darkens the lit dot.
#include <cstdint>

namespace Scene::CharaMenu {

class game_FerroluneMenuPageIcon {
public:
    static constexpr uint32_t kDimColour = 0x4C48404Du;

    // Nothing moves on a page dot.
    void Update() {}
    // The dot with its top-left corner at (x, y) (2D units).
    void Draw(float x, float y, float depth, int32_t layer) const;

    int32_t current = 0;
    int32_t dimmed = 0;
};

} // namespace Scene::CharaMenu
