#pragma once
// What text entry needs of the engine's fonts: advance widths and line heights of the
// renderer's eight fonts (caret positions, scrolling, the box height) and the drawing of
// a piece of text in one of them. Until a font back end is connected every width and
// height reads 0 and nothing is drawn: the text stays editable, the caret stays at the
// box's left edge and nothing scrolls.
#include <cstdint>
#include <string_view>

class ITextEntryFont {
public:
    virtual ~ITextEntryFont() = default;
    // Pixel width of the text in the font (0-7).
    virtual int32_t GetAdvanceWidth(int32_t fontIndex, std::u16string_view text) = 0;
    // Line height in pixels; 0 when the font cannot tell.
    virtual int32_t GetLineHeight(int32_t fontIndex) = 0;
    // Draws the text with its top-left corner at (x, y) in 2D screen space.
    virtual void DrawText(int32_t fontIndex, float x, float y, uint32_t colour, uint32_t layer,
                          std::u16string_view text) = 0;
};

// The connected font back end, null when none. The caller keeps ownership.
ITextEntryFont* GetTextEntryFont();
void SetTextEntryFont(ITextEntryFont* font);
