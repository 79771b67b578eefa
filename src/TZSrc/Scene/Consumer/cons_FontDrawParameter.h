#pragma once
// The spacing and line metrics of the two localized fonts, in glyph-image pixels (the
// drawers scale them by 2/3). They serve the engine's IFontDrawParameter; its operations
// map onto this layer's as follows:
//   GetCharWidth (code, glyph width, advance) -> SelectByAdvanceUse (code, width, advance)
//   GetSpacing (code)                         -> LetterSpacing (code)
//   GetSpaceWidth / GetCharHeight / GetLineGap -> SpaceWidth / LineHeight / LineGap
//   GetTextHeight (n)                         -> TextHeight (n)
#include <cstdint>

#include "QXLib/Text/LegacyTextServices.h"

class FontDrawParameterBase : public IFontDrawParameter {
public:
    // b when UsesAdvance (code), else a.
    float SelectByAdvanceUse(uint32_t code, float a, float b) { return UsesAdvance(code) ? b : a; }
    // The narrow spacing below code 4096, the wide one from there on.
    float LetterSpacing(uint32_t code) const { return code < 4096 ? m_narrowSpacing : m_wideSpacing; }
    float SpaceWidth() const { return m_spaceWidth; }
    float LineHeight() const { return m_lineHeight; }
    float LineGap() const { return m_lineGap; }
    // n line heights and n - 1 gaps; 0 for n <= 0.
    float TextHeight(int32_t n) const
    {
        return n <= 0 ? 0.0f : float(n) * LineHeight() + float(n - 1) * LineGap();
    }
    // The class's advance flag below code 4096; false from 4096 on.
    bool UsesAdvance(uint32_t code) const { return code < 4096 && m_usesAdvance; }

    float GetCharWidth(uint32_t code, int32_t glyphWidth, int32_t glyphAdvance) override
    {
        return SelectByAdvanceUse(code, float(glyphWidth), float(glyphAdvance));
    }
    float GetSpacing(uint32_t code) override { return LetterSpacing(code); }
    float GetSpaceWidth() override { return SpaceWidth(); }
    float GetCharHeight() override { return LineHeight(); }
    float GetLineGap() override { return LineGap(); }
    float GetTextHeight(int32_t lines) override { return TextHeight(lines); }

protected:
    FontDrawParameterBase(float narrow, float wide, float space, bool advance, float lineHeight, float lineGap)
        : m_narrowSpacing(narrow), m_wideSpacing(wide), m_spaceWidth(space), m_usesAdvance(advance),
          m_lineHeight(lineHeight), m_lineGap(lineGap)
    {
    }

    float m_narrowSpacing;
    float m_wideSpacing;
    float m_spaceWidth;
    bool m_usesAdvance;
    float m_lineHeight;
    float m_lineGap;
};

// The main font: spacing 1 (narrow) and 0 (wide), space 9, advance used; line metrics by
// language, 0 and 0 until the first text load sets them.
class MainFontDrawParameter final : public FontDrawParameterBase {
public:
    MainFontDrawParameter() : FontDrawParameterBase(1.0f, 0.0f, 9.0f, true, 0.0f, 0.0f) {}
    // Japanese and traditional Chinese 39 / 0; the western languages 54 / -12; Korean 30 / 8;
    // simplified Chinese 47 / -8. Other numbers leave the metrics as they are.
    void SetLanguage(int32_t language);
    // Puts given metrics back (tests restore what they changed).
    void SetLineMetrics(float lineHeight, float lineGap)
    {
        m_lineHeight = lineHeight;
        m_lineGap = lineGap;
    }
};

// The user-ID font: spacing 3 and 0, space 8, widths without advance, line 56, gap 0.
class UserIDFontDrawParameter final : public FontDrawParameterBase {
public:
    UserIDFontDrawParameter() : FontDrawParameterBase(3.0f, 0.0f, 8.0f, false, 56.0f, 0.0f) {}
};

MainFontDrawParameter& GetMainFontDrawParameter();
UserIDFontDrawParameter& GetUserIDFontDrawParameter();
