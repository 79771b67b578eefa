#pragma once
// What the text drawers need of the legacy menu layer: the localized-text layer's two fonts
// with their draw parameters, and the icon sheet that the "^m" escapes draw from. The
// legacy layer installs the implementation; until then there are no fonts (immediate text
// draws nothing) and every icon name is unknown.
#include <cstdint>

class QX_CFont_Tool;

// The spacing rules of one localized font.
class IFontDrawParameter {
public:
    virtual ~IFontDrawParameter() = default;
    // Character width in pixels, given the glyph's width and advance.
    virtual float GetCharWidth(uint32_t code, int32_t glyphWidth, int32_t glyphAdvance) = 0;
    // Spacing before a character that is not the first of its line.
    virtual float GetSpacing(uint32_t code) = 0;
    virtual float GetSpaceWidth() = 0;
    virtual float GetCharHeight() = 0;
    virtual float GetLineGap() = 0;
    // n character heights plus n - 1 gaps; 0 for n <= 0.
    virtual float GetTextHeight(int32_t lines) = 0;
};

class ILegacyTextServices {
public:
    virtual ~ILegacyTextServices() = default;
    // cons_LocalizeText's font table: the main font first, the user-ID font second.
    virtual int32_t GetLocalizedFontCount() = 0;
    virtual QX_CFont_Tool* GetLocalizedFont(int32_t index) = 0;
    virtual IFontDrawParameter* GetMainFontDrawParameter() = 0;
    virtual IFontDrawParameter* GetUserIDFontDrawParameter() = 0;
    // The icon number of a name in the icon sheet, 0 for an unknown name.
    virtual int32_t GetIconIndexByName(const char* name) = 0;
    // Draws an icon at (x, y), through `transform` when given; layer and depth of the text.
    virtual void DrawIconGlyph(int32_t icon, float x, float y, const float* transform, uint32_t layer, float depth) = 0;
};

ILegacyTextServices& GetLegacyTextServices();
// nullptr restores the inert services. The caller keeps ownership.
void SetLegacyTextServices(ILegacyTextServices* services);
