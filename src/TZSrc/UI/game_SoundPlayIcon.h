#pragma once
// The small animated note icon of the music buttons: invisible at rest ("idle"), popped in
// by "start", then swaying in "loop" while the track plays.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

class game_SoundPlayIcon : public game_UIObject {
public:
    enum Clip : int32_t { kClipIdle = 0, kClipStart = 1, kClipLoop = 2 };

    game_SoundPlayIcon();
    void Initialize(bool clearName) override;

    // Both images without their margins; the icon as large as the larger of them; "idle".
    void Setup();
    // 0 "idle", 1 "start", 2 "loop"; with `immediate` the clip's last frame at once.
    // Other indices do nothing.
    void PlayClip(int32_t index, bool immediate);
    // The draw-mode (stencil) word of both images, so an owner can clip the icon.
    void SetDrawMode(uint32_t word);

    game_Sprite& Watch() { return m_watch; }
    game_Sprite& Notes() { return m_notes; }

private:
    game_Sprite m_watch;
    game_Sprite m_notes;
};

} // namespace Scene::Common::UI
