#pragma once
// The name bar of one character in the customise screens' detail and compare panels: a bar
// in the character's own colour with its localized name centred on it, "KIV_Unknown" for a
// character that is neither scouted nor scoutable now, "KIV_Blank" for an empty slot (blank
// wins). Two layouts: the wide title bar and the window header. The plate keeps the state
// of its last Update: the owner updates it after changing the character.
#include <cstdint>

namespace Scene::CharaMenu {

class game_FerroluneMenuNamePlate {
public:
    static constexpr uint32_t kGreyColour = 0xFFB9B5CAu;

    // The first four words 0, the layout kept (1 the title bar, 0 the window header).
    void Setup(bool titleLayout);
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    int32_t locked = 0;
    int32_t hidden = 0;
    int32_t blank = 0;
    int32_t character = 0;
    int32_t titleLayout = 1;
};

} // namespace Scene::CharaMenu
