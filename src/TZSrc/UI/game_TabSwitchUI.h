#pragma once
// A two-tab switch: a stretchable bar with the shoulder-button glyphs at its ends, one
// text per tab and a highlight plate under the selected one. The owner calls SelectTab
// when its page changes; the switch keeps no selection of its own.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Common::UI {

class game_TabSwitchUI : public game_UIObject {
public:
    static constexpr int32_t kIconLeft = 21;    // "L1_S"
    static constexpr int32_t kIconRight = 23;   // "R1_S"
    static constexpr uint32_t kSelectedColour = 0xFFFFFFFFu;
    static constexpr uint32_t kUnselectedColour = 0xFF794016u;
    static constexpr float kTextLineHeight = 30.0f;

    game_TabSwitchUI();
    void Initialize(bool clearName) override;

    // Images, glyphs and texts, then Arrange(width).
    void Setup(const char* leftTextId, const char* rightTextId, float width);
    // The layout over `width` with the glyphs as they are sized: the bar between them, the
    // tabs over its halves; saved, and the left tab selected.
    void Arrange(float width);
    // Tab `index` shows its plate and a white text, the other tab no plate and a brown text.
    void SelectTab(int32_t index);

    game_SliceSprite& Background() { return m_bg; }
    game_CommonIcon& IconLeft() { return m_iconL; }
    game_CommonIcon& IconRight() { return m_iconR; }
    game_LocalizedText& Text(int32_t tab) { return m_text[tab & 1]; }
    game_SliceSprite& Selected(int32_t tab) { return m_selected[tab & 1]; }

private:
    game_CommonIcon m_iconL;
    game_CommonIcon m_iconR;
    game_LocalizedText m_text[2];
    game_SliceSprite m_selected[2];
    game_SliceSprite m_bg;
};

} // namespace Scene::Common::UI
