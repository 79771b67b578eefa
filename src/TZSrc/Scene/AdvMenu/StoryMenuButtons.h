#pragma once
// The two kinds of list item of the story menu: a scenario banner of the scenario page and
// a chapter plate of the chapter page. Both pulse gently while they are under the list
// cursor and play a short pressed animation when chosen; the menu waits on that animation
// (IsPressed) before it leaves the page. They share one design and differ in sizes, images
// and texts.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_ElementList.h"

namespace Scene::AdvMenu {

// Seventeen keys {frame, a, b, c}: 0-4 the cursor pulse (width, height), 5-10 the pressed
// size, 11-16 the pressed scale x, scale y and select-frame alpha; then the running frame
// counter and the current key index.
class ButtonAnimationKeys {
public:
    struct Key {
        float frame, a, b, c;
    };
    static constexpr int32_t kKeyCount = 17;
    static constexpr int32_t kPulseFirst = 0;
    static constexpr int32_t kPulseLast = 4;
    static constexpr int32_t kPressedSizeFirst = 5;
    static constexpr int32_t kPressedScaleFirst = 11;
    static constexpr uint32_t kPressedSegments = 5;

    // The keys of a button whose plate is 626 wide and `baseHeight` high.
    explicit ButtonAnimationKeys(float baseHeight);

    struct PressedStep {
        bool done = false;   // the animation had ended: counter, index and pressed reset
        float width = 0.0f, height = 0.0f;
        float scaleX = 1.0f, scaleY = 1.0f, frameAlpha = 1.0f;
    };
    // One frame of the pulse: the interpolated width and height; the cycle restarts at key
    // 0 with the counter at 0 once the segment ending at key 4 is done.
    void StepPulse(float* width, float* height);
    // One frame of the pressed animation.
    PressedStep StepPressed();
    void Restart()
    {
        counter = 0;
        index = 0;
    }

    Key keys[kKeyCount] = {};
    uint32_t counter = 0;
    uint32_t index = 0;
};

// What the two buttons share: the flags, the clear state, the pulse and the pressed scale.
class StoryButtonBase : public Common::UI::game_ElementBase {
public:
    static constexpr uint32_t kDrawFlags = 0x10205;
    static constexpr float kPlateWidth = 626.0f;

    void Initialize() override;
    void Update() override;
    void Release() override {}
    void SetSelect(bool selected) override;
    // Started by the menu when the decide command is taken.
    void StartPressed();

    void SetClearState(int32_t state) { m_clearState = state; }
    // The text id, 31 characters at most; null empties it.
    void SetTextId(const char* textId);

    bool IsSelected() const { return m_selected != 0; }
    bool IsPressed() const { return m_pressed != 0; }
    int32_t GetClearState() const { return m_clearState; }
    const char* GetTextId() const { return m_textId; }
    float GetPulseX() const { return m_pulse[0]; }
    float GetPulseY() const { return m_pulse[1]; }
    float GetPressedScaleX() const { return m_pressedScale[0]; }
    float GetPressedScaleY() const { return m_pressedScale[1]; }
    float GetFrameAlpha() const { return m_frameAlpha; }
    const ButtonAnimationKeys& GetKeys() const { return *m_keys; }
    // The clear mark's image for a clear state; null for a state without a mark.
    static const char* ClearMarkImage(int32_t clearState);

protected:
    StoryButtonBase(float itemHeight, float baseHeight, bool pulseRestoresFrame);
    // The pressed step Draw runs first while the button is selected and pressed.
    void StepPressedForDraw();
    // What every draw of a button starts from: the pressed step run, then its scale,
    // alpha, flags and selection.
    struct Look {
        float sx = 1.0f, sy = 1.0f;
        uint32_t a = 0xFF;
        int32_t flags = 0;
        bool selected = false;
        uint32_t white = 0xFFFFFFFFu;
    };
    Look BeginDraw();
    // The select frame (selected only) centred on the design point, the plate's base size
    // times the pulse factors, faded by the frame alpha; draw flags 0.
    void DrawSelectFrame(float x, float y, float cx, float cy, float depth, int32_t layer) const;

    std::unique_ptr<ButtonAnimationKeys> m_keys;
    char m_textId[32] = {};
    int32_t m_selected = 0;
    int32_t m_pressed = 0;
    uint32_t m_drawFlags = kDrawFlags;
    int32_t m_clearState = 0;
    float m_pulse[2] = {1.0f, 1.0f};
    float m_pressedScale[2] = {1.0f, 1.0f};
    float m_frameAlpha = 1.0f;

private:
    float m_baseHeight;
    // A scenario button's select frame comes back with its pulse after a press.
    bool m_pulseRestoresFrame;
};

class ChapterButtonElement : public StoryButtonBase {
public:
    static constexpr float kHeight = 146.667f;   // 220 design pixels
    ChapterButtonElement();
    void Draw(float x, float y, float depth, int32_t layer) override;
    void SetNumber(int32_t number) { m_number = number; }
    int32_t GetNumber() const { return m_number; }
    // The number's and the title's vertical offsets (design pixels) for a language setting.
    static int32_t NumberOffsetFor(int32_t language);
    static int32_t TitleOffsetFor(int32_t language);

private:
    int32_t m_number = 0;
};

class ScenarioButtonElement : public StoryButtonBase {
public:
    static constexpr float kHeight = 85.333f;   // 128 design pixels
    ScenarioButtonElement();
    void Draw(float x, float y, float depth, int32_t layer) override;
    // The banner's three images (31 characters each at most; null empties one).
    void SetImages(const char* baseImage, const char* normalImage, const char* selectedImage);
    const char* GetBaseImage() const { return m_baseImage; }
    const char* GetNormalImage() const { return m_normalImage; }
    const char* GetSelectedImage() const { return m_selectedImage; }
    // The text's vertical offset (design pixels) for a language setting.
    static int32_t TextOffsetFor(int32_t language);

private:
    char m_baseImage[32] = {};
    char m_normalImage[32] = {};
    char m_selectedImage[32] = {};
};

// Copies at most 31 characters of `text` (null: empty) into a zero-filled 32-byte name.
void CopyName32(char (&out)[32], const char* text);

} // namespace Scene::AdvMenu
