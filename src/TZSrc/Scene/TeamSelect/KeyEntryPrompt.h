#pragma once
// The one-line "press a button to join" prompt of an open team panel (and of the profile
// screens): the localized text "GB_PushKeyEntry" holds the button as an in-line glyph tag
// between a caret and a semicolon ("Press ^mDecide_S; to join"). Setup splits the text once
// into the part before the tag, the tag and the part after it and measures them; Draw puts
// the three pieces on one line centred in the box, the glyph at 0.87 of its size and
// starting a little inside the end of the text before it.
//
// The wide parts keep 31 characters, the tag 15 (low bytes). A text without a caret and a
// semicolon after it is drawn whole, without a glyph; with fewer than two characters before
// the tag the glyph does not overlap the text.
#include <cstdint>

class KeyEntryPrompt {
public:
    static constexpr const char* kTextId = "GB_PushKeyEntry";
    static constexpr float kGlyphScale = 0.87f;
    // The box the team panel and the profile screens give it.
    static constexpr float kBoxWidth = 520.0f;
    static constexpr float kBoxHeight = 286.67f;

    KeyEntryPrompt();

    void Setup(float boxWidth, float boxHeight);
    // The line centred in the box whose top-left corner is (x, y), white at `alpha` 0..255.
    void Draw(float x, float y, float depth, int32_t layer, int32_t alpha) const;

    const char16_t* GetTextBefore() const { return m_textBefore; }
    const char16_t* GetTextAfter() const { return m_textAfter; }
    const char* GetGlyphTag() const { return m_glyphTag; }
    float GetGlyphWidth() const { return m_glyphWidth; }
    float GetGlyphHeight() const { return m_glyphHeight; }
    float GetTotalWidth() const { return m_totalWidth; }
    float GetLineHeight() const { return m_lineHeight; }
    float GetOverlap() const { return m_overlap; }

private:
    char16_t m_textBefore[32];
    char16_t m_textAfter[32];
    char m_glyphTag[16];
    float m_boxWidth = 0.0f;
    float m_boxHeight = 0.0f;
    float m_glyphWidth = 0.0f;
    float m_glyphHeight = 0.0f;
    float m_totalWidth = 0.0f;
    float m_lineHeight = 0.0f;
    float m_overlap = 0.0f;
};
