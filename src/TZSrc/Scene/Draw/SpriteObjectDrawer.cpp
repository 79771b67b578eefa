/*
 * Draws stage objects standing on their position, with the image taken from an animation frame.
 * SetFrame and SetPalette choose the handles, and the base class draw then calls the two overrides
 * here to size and project the quad.
 */
#include "TZSrc/Scene/Draw/SpriteObjectDrawer.h"

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/Animation/SpriteAnimation.h"

#include <cstring>
#include <string>

namespace Scene::Common::ObjectDraw {

bool SpriteObjectDrawer::BuildQuad(int32_t width, int32_t height, Quad* out)
{
    float hx = 0, hy = 0;
    if (!ImageSizeToWorld(width, height, m_scaleCamera, &hx, &hy))
        return false;
    const float c = hx * m_scaleX, d = hy * m_scaleY;
    // The lower edge lies at the position and the upper one a full height away: with hy = -1 and a
    // scale of 1, y runs from 2 down to 0.
    const float corners[4][2] = {{-c, -2 * d}, {c, -2 * d}, {-c, 0}, {c, 0}};
    for (int i = 0; i < 4; ++i) {
        out->c[i][0] = corners[i][0];
        out->c[i][1] = corners[i][1];
        out->c[i][2] = 0.0f;
    }
    return true;
}

bool SpriteObjectDrawer::ProjectQuad(int32_t camera, float x, float y, float z, const Quad& in, Quad* out)
{
    if (!Sprite3DDrawer::ProjectQuad(camera, x, y, z, in, out))
        return false;
    if (m_anchorMode == kAnchorVerticalEdges) {
        // Each side takes the mean x of its two corners, so 100 and 110 both become 105. Screen y
        // and depth keep their projected values.
        const float left = (out->c[0][0] + out->c[2][0]) * 0.5f, right = (out->c[1][0] + out->c[3][0]) * 0.5f;
        out->c[0][0] = out->c[2][0] = left;
        out->c[1][0] = out->c[3][0] = right;
    }
    return true;
}

void SpriteObjectDrawer::SetFrame(const Animation::SpriteAnimationFrame& frame)
{
    if (!m_list)
        return;
    int32_t index = 0;
    // strnlen bounds the read to the array, so a name that fills it without a terminator is still
    // handled.
    const std::string name = std::string(frame.image, strnlen(frame.image, sizeof frame.image)) + ".hip";
    m_texture = m_list->GetTextureHandle(name.c_str(), &index);
}

void SpriteObjectDrawer::SetPalette(int32_t index)
{
    if (m_list)
        SetPaletteFrom(RegistryProvider(m_list), index);
}

} // namespace Scene::Common::ObjectDraw
