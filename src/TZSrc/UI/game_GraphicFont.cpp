/*
 * Draws a short string as textured quads cut from an image that is a grid of equal square cells,
 * and adds a variant preset for numbers. A glyph table maps characters to cells and trims their
 * blank sides. Setters only store state: the measured size that Draw aligns with changes in
 * UpdateSize alone, so call that after changing text, image, table or spacing. Without a usable
 * image or cell size, the text measures zero and nothing is drawn.
 */
#include "TZSrc/UI/game_GraphicFont.h"

#include <cstring>

#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"
#include "TZSrc/UI/game_Sprite.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

namespace {

// One static vertex area for every graphic-font text: a text is drawn at once, on the
// main thread, and the request copies the vertices.
RC_SpriteListVertex g_vertices[game_GraphicFont::kMaxText * 4];

// Trims are in image pixels and are taken off a 32-pixel cell: a digit advances 32 - 6 - 6 = 20,
// the comma 32 - 11 - 13 = 8.
const UIGlyph kUserResourceGlyphs[] = {
    {0, '0', 6, 6}, {1, '1', 6, 6}, {2, '2', 6, 6}, {3, '3', 6, 6},  {4, '4', 6, 6},   {5, '5', 6, 6},  {6, '6', 6, 6},
    {7, '7', 6, 6}, {8, '8', 6, 6}, {9, '9', 6, 6}, {10, ',', 11, 13}, {11, '*', 5, 3}, {12, '/', 9, 10},
};

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

} // namespace

game_GraphicFont::game_GraphicFont() { game_GraphicFont::Initialize(true); }

// Clears the text before measuring it, but leaves the glyph table, cell size and spacing as they
// were. Vertical alignment starts centred, unlike SetAlignment(0, 0), which gives 0 for both axes.
void game_GraphicFont::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    SetImageHandle(-1);
    m_drawMode = kDrawModeNormal;
    m_drawWordA = m_drawWordB = 0;
    std::memset(m_text, 0, sizeof m_text);
    m_hAlign = 0.0f;
    m_vAlign = 0.5f;
    UpdateSize(false);
}

// A failed lookup keeps the previous image and its sizes.
bool game_GraphicFont::SetImage(const char* name)
{
    int32_t handle = -1;
    if (!FindUIImage(name, &handle))
        return false;
    SetImageHandle(handle);
    return true;
}

// The image size is read once, here; a missing texture stores 0, which makes CellsPerRow answer 0
// and so stops drawing.
void game_GraphicFont::SetImageHandle(int32_t handle)
{
    m_imageHandle = handle;
    const QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    const QX_CTexture* image = list ? list->GetTexture(0) : nullptr;
    m_imageWidth = image ? float(image->GetWidth()) : 0.0f;
    m_imageHeight = image ? float(image->GetHeight()) : 0.0f;
}

void game_GraphicFont::SetGlyphTable(const UIGlyph* table, uint32_t count, int32_t cellSize)
{
    m_glyphs = table;
    m_glyphCount = table ? count : 0;
    m_cellSize = cellSize;
}

// Codes become the share of the free space placed before the text: 1 gives half, 2 gives all of
// it, any other code none.
void game_GraphicFont::SetAlignment(int32_t h, int32_t v)
{
    auto factor = [](int32_t code) { return code == 1 ? 0.5f : code == 2 ? 1.0f : 0.0f; };
    m_hAlign = factor(h);
    m_vAlign = factor(v);
}

void game_GraphicFont::SetNumber(int64_t value)
{
    // The longest int64_t, -9,223,372,036,854,775,808, takes 26 characters plus the terminator, so
    // 32 is enough.
    char text[32];
    FormatNumberWithCommas(text, value);
    SetText(text);
}

// Text beyond kMaxText is cut, which keeps Draw within four vertices per character; null leaves an
// empty text. The buffer is cleared first, so `text` must not point into it.
void game_GraphicFont::SetText(const char* text)
{
    std::memset(m_text, 0, sizeof m_text);
    if (text)
        std::memcpy(m_text, text, strnlen(text, kMaxText));
}

bool game_GraphicFont::FindGlyph(char c, UIGlyph* entry) const
{
    for (uint32_t i = 0; i < m_glyphCount; ++i)
        if (m_glyphs[i].character == c) {
            *entry = m_glyphs[i];
            return true;
        }
    // On a miss the trims are not written, so callers go by the return value rather than the
    // entry.
    entry->cell = uint8_t(c);
    return false;
}

// 0 means "cannot draw" and guards Draw's division. A partial column at the right edge is dropped:
// 256 / 32 gives 8, and so does 270 / 32.
int32_t game_GraphicFont::CellsPerRow() const
{
    if (m_cellSize <= 0 || !(m_imageWidth > 0.0f) || !(m_imageHeight > 0.0f))
        return 0;
    return int32_t(m_imageWidth) / m_cellSize;
}

float game_GraphicFont::GlyphWidth(char c) const
{
    UIGlyph glyph{};
    if (!FindGlyph(c, &glyph))
        return float(m_cellSize);
    return float(m_cellSize - glyph.leftTrim - glyph.rightTrim);
}

void game_GraphicFont::UpdateSize(bool setNodeSize)
{
    float sum = 0.0f;
    if (CellsPerRow() > 0) {
        bool first = true;
        for (const char* p = m_text; *p; ++p) {
            if (IsLineBreak(*p))
                continue;
            // Gaps go between characters only, so "1,234" has four; line breaks add neither width
            // nor a gap.
            if (!first)
                sum += m_spacing * kSpacingFactor;
            first = false;
            sum += GlyphWidth(*p);
        }
        m_textWidth = sum * kUIScale;
        m_textHeight = float(m_cellSize) * kUIScale;
    } else {
        m_textWidth = m_textHeight = 0.0f;
    }
    // Once the node takes the text's size, no free space is left and alignment shifts nothing.
    if (setNodeSize)
        SetSize(m_textWidth, m_textHeight);
}

void game_GraphicFont::Draw(const plat::math::Matrix& world, uint32_t colour)
{
    const int32_t cellsPerRow = CellsPerRow();
    if (!IsActive() || !m_text[0] || (colour >> 24) == 0 || cellsPerRow <= 0)
        return;
    float penX = (GetWidth() - m_textWidth) * m_hAlign;
    const float top = (GetHeight() - m_textHeight) * m_vAlign;
    const float cell = float(m_cellSize);
    int32_t count = 0;
    for (const char* p = m_text; *p; ++p) {
        if (IsLineBreak(*p))
            continue;
        UIGlyph glyph{};
        // An unknown character leaves a blank a full cell wide, matching what GlyphWidth measured
        // for it.
        if (!FindGlyph(*p, &glyph)) {
            penX += cell + m_spacing * kSpacingFactor;
            continue;
        }
        // Cells count left to right, then down: with 8 per row, cell 10 is column 2, row 1.
        const int32_t column = glyph.cell % cellsPerRow, row = glyph.cell / cellsPerRow;
        const float g = float(m_cellSize - glyph.leftTrim - glyph.rightTrim);
        const float u0 = (float(column * m_cellSize + glyph.leftTrim)) / m_imageWidth;
        const float u1 = (float((column + 1) * m_cellSize - glyph.rightTrim)) / m_imageWidth;
        const float v0 = float(row * m_cellSize) / m_imageHeight, v1 = float((row + 1) * m_cellSize) / m_imageHeight;
        const float local[4][4] = {
            {penX, top, u0, v0}, {penX + g, top, u1, v0}, {penX, top + cell, u0, v1}, {penX + g, top + cell, u1, v1}};
        // Corners go top-left, top-right, bottom-left, bottom-right, already transformed by
        // `world`.
        for (const auto& corner : local) {
            const plat::math::Vec2 at = plat::math::TransformCoord(plat::math::Vec2{corner[0], corner[1]}, world);
            g_vertices[count++] = {at.x, at.y, corner[2], corner[3], colour, 0};
        }
        penX += g + m_spacing * kSpacingFactor;
    }
    if (count == 0)
        return;
    // The request takes addresses, so these locals must live until DrawSpriteList returns.
    const int32_t texture = m_imageHandle, shader = m_drawMode;
    SpriteListRequest request;
    request.texture = &texture;
    request.shader = &shader;
    request.depth = GetDepth();
    request.word = colour;
    request.addColour = uint32_t(m_drawWordA);
    request.blend = 1;
    request.flags = uint32_t(m_drawWordB);
    request.vertexCount = uint32_t(count);
    request.vertices = g_vertices;
    request.layer = uint32_t(GetLayer());
    request.stencil = m_drawModeWord;
    request.scaleX = request.scaleY = 1.0f;
    DrawSpriteList(request);
}

game_UserResourceNumber::game_UserResourceNumber() { game_UserResourceNumber::Initialize(true); }

// The base call comes first because it resets the image handle to -1, which would undo SetImage.
void game_UserResourceNumber::Initialize(bool clearName)
{
    game_GraphicFont::Initialize(clearName);
    SetImage("num_UserResource.hip");
    SetGlyphTable(kUserResourceGlyphs, uint32_t(sizeof kUserResourceGlyphs / sizeof kUserResourceGlyphs[0]), 32);
    SetSpacing(1.333334f);
    UpdateSize(false);
}

} // namespace Scene::Common::UI
