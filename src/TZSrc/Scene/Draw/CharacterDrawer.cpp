/*
 * Draws characters and title items as flat quads that stand on their position. SetCell or
 * SetTexture and SetPalette choose the image beforehand; for characters, Draw and DrawIndexed then
 * put the base image down and the facing's overlay after it. Both classes get their corners from
 * BuildStandingQuad. Without a provider or list, these setters change nothing.
 */
#include "TZSrc/Scene/Draw/CharacterDrawer.h"

#include "QXLib/Image/TextureHandleList.h"

#include <cmath>
#include <numbers>

namespace Scene::Common::ObjectDraw {

bool BuildStandingQuad(int32_t width, int32_t height, int32_t scaleCamera, float degrees, Quad* out)
{
    float hx = 0, hy = 0;
    if (!ImageSizeToWorld(width, height, scaleCamera, &hx, &hy))
        return false;
    const float theta = degrees * (2.0f * std::numbers::pi_v<float>) / 360.0f;
    const float cs = std::cos(theta), sn = std::sin(theta);
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        out->c[i][0] = x * cs - y * sn;
        // The turn comes before the shift by hy. With hx 10 and hy 20, y runs from -40 to 0
        // unturned, and from -30 to -10 at 90 degrees.
        out->c[i][1] = x * sn + y * cs - hy;
        out->c[i][2] = 0.0f;
    }
    return true;
}

bool CharacterDrawer::BuildQuad(int32_t width, int32_t height, Quad* out)
{
    return BuildStandingQuad(width, height, m_scaleCamera, m_angle, out);
}

void CharacterDrawer::Draw(const float position[3], int32_t facing) { DrawWithOverlay(position, facing, false); }

void CharacterDrawer::DrawIndexed(const float position[3], int32_t facing) { DrawWithOverlay(position, facing, true); }

void CharacterDrawer::DrawWithOverlay(const float position[3], int32_t facing, bool indexed)
{
    if (!CanDraw())
        return;
    // When the base is not drawn, the overlay is skipped too.
    if (!DrawImage(m_texture, indexed ? m_cell.baseIndex : 0, m_paletteIndex, position, facing, true))
        return;
    const int32_t overlay = facing == kFacingLeft ? m_cell.leftHandle : m_cell.rightHandle;
    const int32_t index = facing == kFacingLeft ? m_cell.leftIndex : m_cell.rightIndex;
    // Handles 0 and -1 mean this side has no overlay. It is drawn with 0 in place of
    // m_paletteIndex, which applies to the base alone.
    if (overlay != 0 && overlay != -1)
        DrawImage(overlay, indexed ? index : 0, 0, position, facing, true);
}

void CharacterDrawer::SetCell(const char* name)
{
    if (!m_provider)
        return;
    m_cell = LookUpCell(*m_provider, name);
    // The base is drawn from m_texture but with m_cell's baseIndex, so both must change together.
    m_texture = m_cell.baseHandle;
}

void CharacterDrawer::SetPalette(int32_t index)
{
    if (!m_provider)
        return;
    SetPaletteFrom(*m_provider, index);
}

TitleItemDrawer::TitleItemDrawer(const TextureHandleList* list) : m_items(list)
{
    m_layer = 46;
    m_flags = 7;
}

bool TitleItemDrawer::BuildQuad(int32_t width, int32_t height, Quad* out)
{
    return BuildStandingQuad(width, height, m_scaleCamera, 0.0f, out);
}

void TitleItemDrawer::SetTexture(int32_t handle)
{
    // The list is only a gate here: the handle is not looked up in it.
    if (m_items.GetList())
        m_texture = handle;
}

void TitleItemDrawer::SetPalette(int32_t index)
{
    if (!m_items.GetList())
        return;
    SetPaletteFrom(m_items, index);
}

} // namespace Scene::Common::ObjectDraw
