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
#include "TZSrc/UI/game_SoundPlayIcon.h"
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
    // The kinds with an on/off mark: focus, value and refusal with the mark's clips.
    void SetFocusWithMark(bool focused, game_UIObject& mark);
    void SetOnWithMark(bool on, bool animate, game_UIObject& mark);
    void PlayWrongWithMark(game_UIObject& mark);

    bool m_focused = false;
    bool m_enabled = true;
    bool m_on = false;
    int32_t m_language = 0;
    float m_fixedWidth = 0.0f;
};

// The three state nodes (each a plate and a label) under an animation root; shared by
// every kind, the music and carrot kinds with clipped labels.
template <class Label>
struct ToggleStatePartsOf {
    game_UIObject node;
    game_SliceSprite bg;
    Label text;
};
using ToggleStateParts = ToggleStatePartsOf<game_LocalizedText>;

// The on/off mark of the radio and carrot kinds: "icon" with "iconOff" and "iconOn".
struct ToggleMarkParts {
    game_UIObject node;
    game_Sprite off;
    game_Sprite on;
};

// The label of the music and carrot kinds: with a clip reference it draws only inside its
// own box. It writes its rectangle into the stencil (reference), draws the text where the
// stencil holds reference + 1, and takes the rectangle out again; reference 0 draws the
// text unclipped.
class game_BgmButtonText : public game_LocalizedText {
public:
    void Initialize(bool clearName) override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;
    void SetClipReference(uint8_t reference);
    uint8_t GetClipReference() const { return m_clipReference; }

    static constexpr uint32_t kMaskWrite = 0x50200u;     // + reference
    static constexpr uint32_t kMaskRelease = 0x90200u;   // | (reference + 1)
    static constexpr uint32_t kMaskInside = 0x10200u;    // | (reference + 1)

private:
    uint8_t m_clipReference = 0;
};
using ClippedStateParts = ToggleStatePartsOf<game_BgmButtonText>;

// The nodes every kind shares: the animation root (the button's only child), the three
// state nodes under it and the focus frame, which each kind attaches where it draws.
template <class Label>
class game_ToggleButtonOf : public game_ToggleButton {
public:
    game_UIObject& AnimationRoot() { return m_animationRoot; }
    ToggleStatePartsOf<Label>& Part(int32_t index) { return m_parts[index]; }
    game_SliceSprite& Frame() { return m_frame; }

protected:
    // The base reset, then the animation root and the state nodes named and attached and
    // the frame named; a mark, when given, is named and attached after the state nodes.
    void InitNodes(bool clearName, ToggleMarkParts* mark = nullptr);
    game_UIObject& StateRoot() override { return m_animationRoot; }
    game_UIObject& StateFrame() override { return m_frame; }

    game_UIObject m_animationRoot;
    ToggleStatePartsOf<Label> m_parts[3];
    game_SliceSprite m_frame;
    UIPoint m_frameBase{};
};
extern template class game_ToggleButtonOf<game_LocalizedText>;
extern template class game_ToggleButtonOf<game_BgmButtonText>;

// An independent on/off button (a check box).
class game_CheckButton : public game_ToggleButtonOf<game_LocalizedText> {
public:
    void Initialize(bool clearName) override;
    void Setup(const char* textId, int32_t hAlign, int32_t fontMode);
    void SetFocus(bool focused) override;
    void SetOn(bool on, bool animate) override;
    void PlayWrong() override;
    void SetDrawMode(uint32_t word) override;
    void UpdateLayout() override;
};

// One button of a group of which one is on, with an on/off mark.
class game_RadioButton : public game_ToggleButtonOf<game_LocalizedText> {
public:
    void Initialize(bool clearName) override;
    void Setup(const char* textId, int32_t hAlign, int32_t fontMode);
    void SetFocus(bool focused) override;
    void SetOn(bool on, bool animate) override;
    void PlayWrong() override;
    void SetDrawMode(uint32_t word) override;
    void UpdateLayout() override;

    game_UIObject& Icon() { return m_mark.node; }

private:
    ToggleMarkParts m_mark;
};

// Shared by the music and carrot kinds: labels that scroll while focused.
class game_ClippedToggleButton : public game_ToggleButtonOf<game_BgmButtonText> {
public:
    void SetDepth(float depth, int32_t layer, bool recursive) override;
    // Focused: the labels scroll (counters restarted); else they fit their boxes.
    void UpdateLabelScroll();

protected:
    void InitClippedParts(bool clearName, ToggleMarkParts* mark = nullptr);
    void SetClippedDrawMode(uint32_t word);
    bool UsesBgmOnTable() const override { return true; }
    // The images besides plates and frame that take the depth.
    virtual void SetIconDepth(float depth, int32_t layer, bool recursive) = 0;
};

// A radio button for a music track: a selected mark while on and silent, and a sound icon
// while its preview plays.
class game_BgmButton : public game_ClippedToggleButton {
public:
    void Initialize(bool clearName) override;
    void Setup(const char* textId, int32_t hAlign, int32_t fontMode);
    bool IsPlaying() const override { return m_playing; }
    void SetFocus(bool focused) override;
    void SetOn(bool on, bool animate) override;
    void SetPlaying(bool playing, bool animate) override;
    void PlayWrong() override;
    void SetDrawMode(uint32_t word) override;
    void ReplayState() override;
    bool IsAnimating() const override;
    bool IsLooping() const override;
    bool IsPlayingOnce() const override;
    void UpdateLayout() override;

    game_Sprite& SelectIcon() { return m_selectIcon; }
    game_SoundPlayIcon& SoundIcon() { return m_soundIcon; }
    game_UIObject& IconNode() { return m_iconNode; }

    static const UIClipDef& SelectKeepClip();
    static const UIClipDef& SelectIconStartClip();

protected:
    void SetIconDepth(float depth, int32_t layer, bool recursive) override;

private:
    void Refresh(bool previousOn, bool previousPlaying, bool animate);
    template <class Test>
    bool AnyOfParts(Test test) const;

    game_UIObject m_iconNode;
    game_Sprite m_selectIcon;
    game_SoundPlayIcon m_soundIcon;
    bool m_playing = false;
};

// A radio button with an on/off mark, two colour styles and a mask shown while disabled.
class game_CarrotRadioButton : public game_ClippedToggleButton {
public:
    void Initialize(bool clearName) override;
    void Setup(const char* textId);
    void SetStyle(int32_t style);
    void SetFocus(bool focused) override;
    void SetEnabled(bool enabled) override;
    void SetOn(bool on, bool animate) override;
    void PlayWrong() override;
    void SetDrawMode(uint32_t word) override;
    void UpdateLayout() override;

    game_UIObject& Icon() { return m_mark.node; }
    game_SliceSprite& Mask() { return m_mask; }
    int32_t GetStyle() const { return m_style; }

protected:
    void SetIconDepth(float depth, int32_t layer, bool recursive) override;

private:
    ToggleMarkParts m_mark;
    game_SliceSprite m_mask;
    int32_t m_style = 0;
    bool m_hasMask = false;
    UIPoint m_maskAdjust{};
};

} // namespace Scene::Common::UI
