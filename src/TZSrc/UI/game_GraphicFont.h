#pragma once
// Text drawn glyph by glyph from a bitmap font image: square cells numbered row by row,
// each character of a glyph table naming its cell and the pixels trimmed off its left and
// right. A text is one vertex-list request of one quad per glyph. Sizes are measured in UI
// units: glyph pixels times kUIScale (the font images are authored at 1.5 times).
//
// A font whose cell size is not positive, whose image is unknown or narrower than one
// cell has no usable cells: it draws nothing and measures 0 x 0.
#include <cstdint>

#include "TZSrc/UI/game_UIObject.h"

namespace Scene::Common::UI {

// Glyph table entry: cell index, character, left trim, right trim (signed pixels).
struct UIGlyph {
    uint8_t cell;
    char character;
    int8_t leftTrim;
    int8_t rightTrim;
};
static_assert(sizeof(UIGlyph) == 4);

class game_GraphicFont : public game_UIObject {
public:
    static constexpr int32_t kDrawModeNormal = 50;
    static constexpr int32_t kMaxText = 31;
    // Pixels to UI units and back for the gap between glyphs (single-precision constants).
    static constexpr float kSpacingFactor = 1.4999993f;

    game_GraphicFont();
    void Initialize(bool clearName) override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    bool SetImage(const char* name);
    // Stores the handle and reads the image's pixel size (0 x 0 when unknown).
    void SetImageHandle(int32_t handle);
    // The table is not copied: it must outlive the font.
    void SetGlyphTable(const UIGlyph* table, uint32_t count, int32_t cellSize);
    // 0 -> 0.0, 1 -> 0.5, 2 -> 1.0, anything else 0.0.
    void SetAlignment(int32_t h, int32_t v);
    void SetNumber(int64_t value);
    void SetText(const char* text);   // cut to 31 characters
    void SetSpacing(float spacing) { m_spacing = spacing; }
    // The stencil word (a list's clipping: 0x10200 | mask value); 0 draws unclipped.
    void SetDrawModeWord(uint32_t word) { m_drawModeWord = word; }
    void SetDrawWords(int32_t a, int32_t b)
    {
        m_drawWordA = a;
        m_drawWordB = b;
    }
    // Measures the text; with `setNodeSize` the node takes that size.
    void UpdateSize(bool setNodeSize);
    // The first entry of the character; otherwise false with the cell set to the
    // character's code.
    bool FindGlyph(char c, UIGlyph* entry) const;

    const char* GetText() const { return m_text; }
    float GetTextWidth() const { return m_textWidth; }
    float GetTextHeight() const { return m_textHeight; }
    float GetImageWidth() const { return m_imageWidth; }
    float GetImageHeight() const { return m_imageHeight; }

private:
    // Cells in one row of the image; 0 when the font has no usable cells.
    int32_t CellsPerRow() const;
    float GlyphWidth(char c) const;

    int32_t m_imageHandle = -1;
    float m_imageWidth = 0, m_imageHeight = 0;
    int32_t m_drawMode = kDrawModeNormal;
    int32_t m_drawWordA = 0, m_drawWordB = 0;
    uint32_t m_drawModeWord = 0;
    char m_text[32] = {};
    float m_textWidth = 0, m_textHeight = 0;
    float m_spacing = 0;
    float m_hAlign = 0, m_vAlign = 0.5f;
    const UIGlyph* m_glyphs = nullptr;
    uint32_t m_glyphCount = 0;
    int32_t m_cellSize = 1;
};

// The number font of the resource displays: "num_UserResource.hip", digits, ',', '*' and
// '/' in 32-pixel cells, 1.333334 pixels apart.
class game_UserResourceNumber : public game_GraphicFont {
public:
    game_UserResourceNumber();
    void Initialize(bool clearName) override;
};

} // namespace Scene::Common::UI
