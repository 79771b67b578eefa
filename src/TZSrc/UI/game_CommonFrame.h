#pragma once
// The pulsing selection outline placed around a focused item: one stretchable "frame"
// that fades in shrinking from 16 authored pixels larger, then breathes every 50 frames.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

class game_CommonFrame : public game_UIObject {
public:
    enum Clip : int32_t { kClipIn = 0, kClipOut = 1, kClipPick = 2 };

    game_CommonFrame();
    void Initialize(bool clearName) override;

    // The frame image around (width, height); the layout is saved as the clips' base.
    void Setup(float width, float height);
    // 0 "in", 1 "out", 2 "pick"; with `immediate` the clip's last frame at once. Other
    // indices do nothing.
    void PlayClip(int32_t index, bool immediate);

    game_SliceSprite& Frame() { return m_frame; }

private:
    game_SliceSprite m_frame;
};

} // namespace Scene::Common::UI
