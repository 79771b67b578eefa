#pragma once
// The UI test scene's form test: four child sprites named "child", each showing
// "cmn_white.hip", laid out in a row or a column with the tree's layout operations. The
// node takes the size the layout measures.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"

namespace Scene::UITest::UI {

class game_FormTestUI : public Scene::Common::UI::game_UIObject {
public:
    static constexpr int32_t kChildCount = 4;

    game_FormTestUI();
    void Initialize(bool clearName) override;

    // Direction 0 a row, 1 a column; the anchor is the fraction of the laid-out box placed
    // on the node's anchor point, `align` places each child across the line.
    void Layout(int32_t direction, float anchorX, float anchorY, float align);
    // Each child a random width of 20..120, height of 20..60 and colour (local draws).
    void Randomize();
    Scene::Common::UI::game_Sprite& Child(int32_t i) { return m_children[i]; }

private:
    Scene::Common::UI::game_Sprite m_children[kChildCount];
};

} // namespace Scene::UITest::UI
