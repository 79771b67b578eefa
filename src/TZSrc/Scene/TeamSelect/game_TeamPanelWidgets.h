#pragma once
// Three small animated widgets of a team panel, each a fixed tree with a built-in clip
// table (SetupWidgetClips.h), and the two operations the team-select widgets share.
//
//   game_CharacterArrow       root 96 x 37.33 / base / left, right: "Common_Arrow_00.hip" at
//                             half size, the right one mirrored; the clips bob them at
//                             +-226.67 ("loop") or +-240 ("wide_loop") and kick one outward
//   game_LevelButton          one grade of the computer player's grade menu: root 270.67 x
//                             42.67 / base (the grade's plate), text (the grade's name),
//                             frame (the team's small select frame, hidden until "in")
//   game_TeamLeaderStatusBg   root / bg: the pulsing plate behind the leader's chart
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::TeamSelect::UI {

// Depth and layer on the whole tree, then the tree drawn at (640, 360), scale 1, opaque.
void DrawAtCentre(Common::UI::game_UIObject& object, float depth, int32_t layer);
// While the object plays a clip that does not loop and has frames left.
bool IsAnimating(const Common::UI::game_UIObject& object);

class game_CharacterArrow : public Common::UI::game_UIObject {
public:
    enum Clip : int32_t { kClipLoop = 0, kClipLeft, kClipRight, kClipWideLoop, kClipWideLeft, kClipWideRight };

    game_CharacterArrow();
    void Initialize(bool clearName) override;
    // The images, sizes and scales; the team is not used. Saves the rest state.
    void Setup(int32_t team);
    // Clip 0..5 (others ignored); with `toEnd` its last frame at once.
    void PlayClip(int32_t index, bool toEnd);

    Common::UI::game_Sprite& Left() { return m_left; }
    Common::UI::game_Sprite& Right() { return m_right; }
    Common::UI::game_UIObject& Base() { return m_base; }

private:
    Common::UI::game_UIObject m_base;
    Common::UI::game_Sprite m_left;
    Common::UI::game_Sprite m_right;
};

class game_LevelButton : public Common::UI::game_UIObject {
public:
    enum Clip : int32_t { kClipIn = 0, kClipOut = 1, kClipPick = 2 };

    game_LevelButton();
    void Initialize(bool clearName) override;
    // Grade 0 Weak .. 3 Crazy (others as 0), the frame of team 0..3. Saves the rest state.
    void Setup(int32_t grade, int32_t team);
    void PlayClip(int32_t index, bool toEnd);

    Common::UI::game_SliceSprite& Base() { return m_base; }
    Common::UI::game_LocalizedText& Text() { return m_text; }
    Common::UI::game_SliceSprite& Frame() { return m_frame; }

private:
    Common::UI::game_SliceSprite m_base;
    Common::UI::game_LocalizedText m_text;
    Common::UI::game_SliceSprite m_frame;
};

class game_TeamLeaderStatusBg : public Common::UI::game_UIObject {
public:
    enum Clip : int32_t { kClipLoop = 0 };

    game_TeamLeaderStatusBg();
    void Initialize(bool clearName) override;
    void Setup();
    void PlayClip(int32_t index, bool toEnd);

    Common::UI::game_Sprite& Bg() { return m_bg; }

private:
    Common::UI::game_Sprite m_bg;
};

} // namespace Scene::TeamSelect::UI
