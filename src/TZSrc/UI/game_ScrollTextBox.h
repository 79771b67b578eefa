#pragma once
// One localized text inside a fixed rectangle, clipped to it through the stencil, scrolled
// vertically with the up/down keys or the right stick when it is longer than the box. The
// text is measured once when set; the box's height snaps to whole lines; a scroll bar (and
// with the right stick its hint) shows beside it while the text does not fit.
//
// A plain object: the owner calls Initialize, Setup, then UpdateScrollInput and Draw each
// frame.
#include <cstdint>

namespace Scene::Common::UI {

// The set-up block, in the order the screens fill it.
struct ScrollTextBoxParam {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    uint8_t barStyle = 0;   // 1: the second bar skin
    uint8_t keySet = 0;     // 0 menu up/down, 1 right stick (with its hint), other: no input
    char textId[32] = {};
    int32_t fontChoice = 0;
    uint32_t unused = 0;
    uint32_t textColour = 0xFFFFFFFFu;
    int32_t drawOption = 0;
    uint32_t maskValue = 0;   // 8-bit
    float wrapWidth = 0.0f;
    float scrollStep = 0.0f;  // 0 or less: one line
    float barOffsetX = 0.0f;
};

class game_ScrollTextBox {
public:
    enum KeySet : uint8_t { kKeysMenu = 0, kKeysRightStick = 1 };
    static constexpr int32_t kMainPad = -100;
    static constexpr uint8_t kDefaultMask = 6;
    // Style codes of the text layer the text is laid out and drawn with.
    static constexpr uint32_t kCodeCentred = 36, kCodePlain = 4;
    static constexpr float kTextSize = 30.0f;
    static constexpr uint32_t kMaskedMode = 0x10200;

    void Initialize();
    void Setup(const ScrollTextBoxParam& param, bool centred);
    void SetText(const char* textId);
    void SetPosition(float x, float y);
    // The text's colour and the box's (the scroll bar, its hint and the mask).
    void SetColours(uint32_t text, uint32_t box)
    {
        m_textColour = text;
        m_boxColour = box;
    }
    uint32_t GetTextColour() const { return m_textColour; }
    uint32_t GetBoxColour() const { return m_boxColour; }
    void SetPad(int32_t pad) { m_pad = pad; }
    void UpdateScrollInput();
    void Draw(float depth, int32_t layer, float dx, float dy);

    float GetHeight() const { return m_height; }
    float GetScrollY() const { return m_scrollY; }
    float GetTextHeight() const { return m_textHeight; }
    float GetLineHeight() const { return m_lineHeight; }
    float GetScrollStep() const { return m_scrollStep; }
    int32_t GetLineCount() const { return m_lineCount; }
    int32_t IsScrollable() const { return m_scrollable; }
    uint8_t GetMaskValue() const { return m_maskValue; }
    int32_t GetWrapWidth() const { return m_wrapWidth; }
    int32_t GetPad() const { return m_pad; }
    const char* GetTextId() const { return m_textId; }

private:
    // Lays the text out; `setup` also snaps the height and takes the step.
    void Measure(bool setup, float step);
    uint32_t StyleCode() const { return m_centred ? kCodeCentred : kCodePlain; }

    float m_x = 0.0f, m_y = 0.0f, m_width = 0.0f, m_height = 0.0f;
    uint8_t m_barStyle = 0;
    uint8_t m_keySet = 0;
    char m_textId[32] = {};
    int32_t m_fontChoice = 0;
    uint32_t m_textColour = 0xFFFFFFFFu;
    uint32_t m_boxColour = 0xFFFFFFFFu;
    int32_t m_drawOption = 0;
    float m_scrollX = 0.0f, m_scrollY = 0.0f;
    float m_textHeight = 0.0f;
    int32_t m_scrollable = 0;
    int32_t m_lineCount = 1;
    int32_t m_wrapWidth = 0;
    uint8_t m_maskValue = kDefaultMask;
    int32_t m_pad = kMainPad;
    int32_t m_centred = 0;
    float m_scrollStep = 0.0f, m_lineHeight = 0.0f, m_barOffsetX = 0.0f;
};

} // namespace Scene::Common::UI
