/*
 * Places sprites directly in screen pixels, with no camera. DrawScreenImage does the shared work
 * of size, corners, UVs and submission. The character drawer calls it up to three times, for the
 * base image, the overlay of its facing and a highlight, using the handles SetCell stored.
 */
#include "TZSrc/Scene/Draw/UISpriteDrawer.h"

#include "QXLib/Render/RenderDraw.h"

namespace Scene::Common::ObjectDraw {

bool UISpriteDrawer::DrawScreenImage(int32_t list, int32_t index, int32_t paletteIndex, float x, float y,
                                     int32_t facing, uint32_t flags, float depth, uint32_t colour, uint32_t blend,
                                     uint32_t last)
{
    int32_t iw = 0, ih = 0;
    if (list == 0 || list == -1 || !ImageSize(list, index, &iw, &ih))
        return false;
    // Sizes are cut to whole pixels: 33 at a scale of 0.5 gives 16, not 16.5.
    const float w = float(int32_t(float(iw) * m_scaleX)), h = float(int32_t(float(ih) * m_scaleY));
    const float corners[8] = {x, y, x + w, y, x, y + h, x + w, y + h};
    float uv[8];
    BuildUV(iw, ih, list, facing, uv);
    return DrawScreenSprite(&list, uint32_t(index), &m_palette, uint32_t(paletteIndex), &m_sampler, depth, colour,
                            m_secondColour, blend, flags, m_layer, corners, uv, nullptr, nullptr, nullptr, 0,
                            nullptr, last) != 0;
}

void UISpriteDrawer::Draw(const float position[3], int32_t facing)
{
    // Only x and y of the position are used; the depth is fixed at 0.
    if (CanDraw())
        DrawScreenImage(m_texture, 0, m_paletteIndex, position[0], position[1], facing,
                        PaletteFlags(m_flags, m_palette), 0.0f, m_colour, m_blend, 0);
}

UICharacterDrawer::UICharacterDrawer(const TextureHandleList* list) : m_list(list)
{
    m_layer = 30;
    m_flags = 7;
}

void UICharacterDrawer::Draw(const float position[3], int32_t facing) { DrawAll(position, facing, false); }

void UICharacterDrawer::DrawIndexed(const float position[3], int32_t facing) { DrawAll(position, facing, true); }

// Shared by both draw calls; indexed decides whether the cell's stored image indices are passed or
// 0. The overlay and highlight come after the base, and a base that fails to draw ends the call.
void UICharacterDrawer::DrawAll(const float position[3], int32_t facing, bool indexed)
{
    if (!CanDraw())
        return;
    // Not PaletteFlags, because without a palette this also clears bit 0x100000.
    const uint32_t flags = m_palette == -1 ? (m_flags & ~0x100007u) | kScreenFlag : m_flags | kScreenFlag;
    const float x = position[0], y = position[1];
    const uint32_t last = uint32_t(m_last);
    if (!DrawScreenImage(m_texture, indexed ? m_cell.baseIndex : 0, m_paletteIndex, x, y, facing, flags, m_depth,
                         m_colour, m_blend, last))
        return;
    // A facing other than left takes the right overlay.
    const int32_t overlay = facing == kFacingLeft ? m_cell.leftHandle : m_cell.rightHandle;
    const int32_t index = facing == kFacingLeft ? m_cell.leftIndex : m_cell.rightIndex;
    if (overlay != 0 && overlay != -1)
        DrawScreenImage(overlay, indexed ? index : 0, m_paletteIndex, x, y, facing, flags, m_depth, m_colour,
                        m_blend, last);
    // Submits the base image again at the same place with the highlight's colour and blend; the
    // overlay is not repeated.
    if (m_highlight != 0)
        DrawScreenImage(m_texture, indexed ? m_cell.baseIndex : 0, m_paletteIndex, x, y, facing, flags, m_depth,
                        kHighlightColour, kHighlightBlend, last);
}

void UICharacterDrawer::SetCell(const char* name)
{
    if (!m_list.GetList())
        return;
    m_cell = LookUpCell(m_list, name);
    // A missing base image leaves handle 0, which CanDraw rejects, so the overlays are not drawn
    // either.
    m_texture = m_cell.baseHandle;
}

void UICharacterDrawer::SelectPalette(int32_t index)
{
    // Without a registry the palette already set is kept instead of being reset to none.
    if (!m_list.GetList())
        return;
    SetPaletteFrom(m_list, index);
}

} // namespace Scene::Common::ObjectDraw
