#pragma once
// The selectable rows of the option popups. A toggle button keeps three flags (focused,
// enabled, on) and shows them through short clips on its "animationRoot" and its focus
// "frame":
//
//   root (the button)
//     animationRoot
//       unfocus   bg (plate), text (label)
//       focus     bg (plate), text (label)
//       select    bg (plate), text (label)
//       icon      iconOff, iconOn (radio only; skipped by path lookups and restores)
//       frame     the focus outline
//
// The clip chosen for a change comes from a table of six states (0 focus gained, 1 focus
// lost, 2 picked, 3 idle, 4 pressed, 5 refused press), one table for buttons that are off
// and one for buttons that are on. Buttons play no sound; the owner's list does.
#include <cstdint>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Common::UI {

class game_ToggleButton : public game_UIObject {
public:
    enum State : int32_t {
        kStateFocusIn = 0,
        kStateFocusOut = 1,
        kStatePick = 2,
        kStateIdle = 3,
        kStatePress = 4,
        kStateWrong = 5,
    };
    static constexpr uint32_t kLabelColour = 0xFF794016u;
    static constexpr uint32_t kSelectLabelColour = 0xFFFFFFFFu;

    game_ToggleButton();
    void Initialize(bool clearName) override;

    virtual bool IsPlaying() const { return false; }
    virtual void SetFocus(bool focused) { m_focused = focused; }
    virtual void SetEnabled(bool enabled) { m_enabled = enabled; }
    virtual void SetOn(bool on, bool animate);
    virtual void SetPlaying(bool /*playing*/, bool /*animate*/) {}
    virtual void PlayWrong() = 0;
    virtual void SetDrawMode(uint32_t word) = 0;
    virtual void ReplayState() {}
    // Over the direct children: a clip running below its length / a looping clip / a
    // one-shot clip running below its length.
    virtual bool IsAnimating() const;
    virtual bool IsLooping() const;
    virtual bool IsPlayingOnce() const;
    // The fixed width the owner's layout gives (0 = none) and the layout it drives.
    virtual void UpdateLayout() = 0;

    bool IsFocused() const { return m_focused; }
    bool IsEnabled() const { return m_enabled; }
    bool IsOn() const { return m_on; }
    int32_t GetLanguage() const { return m_language; }
    void SetFixedWidth(float width) { m_fixedWidth = width; }
    float GetFixedWidth() const { return m_fixedWidth; }

    // The (root, frame) clip names of a state of the off or on table; null names for a
    // state outside 0..5. `bgmOn` picks the on table of the music and carrot kinds.
    static void GetStateClips(int32_t state, bool on, bool bgmOn, const char** root, const char** frame);
    // The shared clip tables: 12 clips of the animation root, 7 of the frame, 4 of a mark.
    static UIClipTable RootClips();
    static UIClipTable FrameClips();
    static UIClipTable MarkClips();

protected:
    // Plays a state of the table chosen by `on` on the animation root and the frame.
    void PlayState(int32_t state, bool on);
    // The node whose clips the state plays; the frame.
    virtual game_UIObject& StateRoot() = 0;
    virtual game_UIObject& StateFrame() = 0;
    virtual bool UsesBgmOnTable() const { return false; }
    static bool AnyChild(const game_UIObject& node, bool (*test)(const game_UIObject&));

    bool m_focused = false;
    bool m_enabled = true;
    bool m_on = false;
    int32_t m_language = 0;
    float m_fixedWidth = 0.0f;
};

// The three state nodes (each a plate and a label) under an animation root, with the
// focus frame; shared by every kind.
struct ToggleStateParts {
    game_UIObject node;
    game_SliceSprite bg;
    game_LocalizedText text;
};

// An independent on/off button (a check box).
class game_CheckButton : public game_ToggleButton {
public:
    game_CheckButton();
    void Initialize(bool clearName) override;
    void Setup(const char* textId, int32_t hAlign, int32_t fontMode);
    void SetFocus(bool focused) override;
    void SetOn(bool on, bool animate) override;
    void PlayWrong() override;
    void SetDrawMode(uint32_t word) override;
    void UpdateLayout() override;

    game_UIObject& AnimationRoot() { return m_animationRoot; }
    ToggleStateParts& Part(int32_t index) { return m_parts[index]; }
    game_SliceSprite& Frame() { return m_frame; }

protected:
    game_UIObject& StateRoot() override { return m_animationRoot; }
    game_UIObject& StateFrame() override { return m_frame; }

private:
    game_UIObject m_animationRoot;
    ToggleStateParts m_parts[3];   // unfocus, focus, select
    game_SliceSprite m_frame;
    UIPoint m_frameBase{};
};

// One button of a group of which one is on, with an on/off mark.
class game_RadioButton : public game_ToggleButton {
public:
    game_RadioButton();
    void Initialize(bool clearName) override;
    void Setup(const char* textId, int32_t hAlign, int32_t fontMode);
    void SetFocus(bool focused) override;
    void SetOn(bool on, bool animate) override;
    void PlayWrong() override;
    void SetDrawMode(uint32_t word) override;
    void UpdateLayout() override;

    game_UIObject& AnimationRoot() { return m_animationRoot; }
    ToggleStateParts& Part(int32_t index) { return m_parts[index]; }
    game_UIObject& Icon() { return m_icon; }
    game_SliceSprite& Frame() { return m_frame; }

protected:
    game_UIObject& StateRoot() override { return m_animationRoot; }
    game_UIObject& StateFrame() override { return m_frame; }

private:
    void PlayMarkLoop();

    game_UIObject m_animationRoot;
    ToggleStateParts m_parts[3];
    game_UIObject m_icon;
    game_Sprite m_iconOff;
    game_Sprite m_iconOn;
    game_SliceSprite m_frame;
    UIPoint m_frameBase{};
};

} // namespace Scene::Common::UI
