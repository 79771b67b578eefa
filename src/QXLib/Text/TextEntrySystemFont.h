#pragma once
// Text entry measures and draws with the renderer's system fonts (font slots 0-7): widths
// and heights come from the same face and sizes the system-font text is drawn with,
// converted from target pixels to the 2D screen space.
#include "QXLib/TextEntry/TextEntryFont.h"

class TextEntrySystemFont final : public ITextEntryFont {
public:
    int32_t GetAdvanceWidth(int32_t fontIndex, std::u16string_view text) override;
    int32_t GetLineHeight(int32_t fontIndex) override;
    void DrawText(int32_t fontIndex, float x, float y, uint32_t colour, uint32_t layer,
                  std::u16string_view text) override;

    // The one the game connects to text entry.
    static TextEntrySystemFont& GetInstance();
};
