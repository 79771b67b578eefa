#pragma once
// One team button of the team-select screens: the face of the team's first member (or a
// question mark for the random pick), the marks of the players whose cursors rest on it
// or who chose it, and an animated selection frame in the colour of the first player whose
// cursor shows there. The button group lays the buttons out and moves the cursors; the
// controllers set the flags; the scene body updates the frames and draws the buttons.
//
//   root (game_TeamButtonFrame)   82.67 x 74.67, pivot and anchor (0, 0)
//     off                         shown while no cursor is there
//     on                          alpha 0 until the first "in"
//       frame                     game_SliceSprite, the frame image (slices 42, 46, 44, 36)
#include <cstdint>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::TeamSelect::UI {

class game_TeamButtonFrame : public Common::UI::game_UIObject {
public:
    enum Clip : int32_t { kClipIn = 0, kClipOut = 1, kClipPick = 2 };
    static constexpr float kWidth = 82.67f;
    static constexpr float kHeight = 74.67f;

    game_TeamButtonFrame();
    void Initialize(bool clearName) override;

    // The neutral frame image, sizes and anchors, saved as the rest state.
    void Setup();
    // Player 0..3's frame image; other values leave it as it is.
    void SetColour(int32_t player);
    // Clip 0..2 (others ignored); with `toEnd` its last frame at once.
    void PlayClip(int32_t index, bool toEnd);

    Common::UI::game_SliceSprite& Frame() { return m_frame; }
    Common::UI::game_UIObject& On() { return m_on; }
    Common::UI::game_UIObject& Off() { return m_off; }

private:
    Common::UI::game_UIObject m_off;
    Common::UI::game_UIObject m_on;
    Common::UI::game_SliceSprite m_frame;
};

class game_TeamButton {
public:
    enum Kind : int32_t { kKindBuiltin = 0, kKindUser = 1, kKindRandom = 2 };

    game_TeamButton();

    // Clears the flags, kind 0, visible, frame set up, position (0, 0).
    void Reset(bool alwaysAvailable);
    void SetPosition(float x, float y) { m_x = x, m_y = y; }
    void GetPosition(float* x, float* y) const { *x = m_x, *y = m_y; }
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetKind() const { return m_kind; }
    void SetVisible(bool visible) { m_visible = visible ? 1 : 0; }
    bool IsVisible() const { return m_visible != 0; }
    void SetFaceCharacter(int32_t characterId) { m_faceCharacter = characterId; }
    int32_t GetFaceCharacter() const { return m_faceCharacter; }

    // A player's cursor arrives (on) or leaves: the frame pops in for the first showing
    // cursor, takes the colour of the newcomer or of the lowest player still showing, and
    // pops out when none shows. Answers the first player whose cursor shows, or -1 when
    // none does. Players outside 0..3 change nothing.
    int32_t SetCursor(int32_t player, bool on);
    // The player's cursor stays on the button but no longer shows (nor colours the frame).
    void HideCursor(int32_t player);
    bool IsCursorHidden(int32_t player) const;
    bool IsCursorOn(int32_t player) const;
    int32_t SetChosen(int32_t player, bool chosen);
    bool IsChosen(int32_t player) const;
    // Always for user-made teams, the random pick, a button made always available and while
    // the save record's shared-team word is 1; a built-in team only while nobody chose it.
    bool IsAvailable() const;

    void UpdateFrame();
    void Draw(float depth, int32_t layer);

    game_TeamButtonFrame& Frame() { return m_frame; }

private:
    static bool Valid(int32_t player) { return player >= 0 && player < GameState::kPlayerCount; }
    // The first player 0..3 whose cursor shows, -1 when none.
    int32_t FirstShowing() const;

    int32_t m_faceCharacter = 0;
    int32_t m_cursorOn[GameState::kPlayerCount] = {};
    int32_t m_chosenBy[GameState::kPlayerCount] = {};
    int32_t m_cursorHidden[GameState::kPlayerCount] = {};
    int32_t m_kind = kKindBuiltin;
    int32_t m_visible = 1;
    game_TeamButtonFrame m_frame;
    float m_x = 0.0f, m_y = 0.0f;
    int32_t m_alwaysAvailable = 0;
};

} // namespace Scene::TeamSelect::UI
