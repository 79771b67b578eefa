/*
 * Draws effect images through the base sprite path, replacing only the step that builds the quad.
 * An anchor type picks unit corners, which are multiplied by the image's world extents and a
 * uniform scale. SetList must come before SetImage and SetPalette, since both look up through the
 * registry.
 */
#include "TZSrc/Scene/Draw/SpriteEffectDrawer.h"

#include "QXLib/Image/TextureHandleList.h"

#include <cstring>
#include <string>

namespace Scene::Common::ObjectDraw {

void AnchorCorners(uint8_t type, float out[4][2])
{
    static const float kCorners[7][4][2] = {
        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}, // 0: centred
        {{-0.5f, -1}, {0.5f, -1}, {-0.5f, 0}, {0.5f, 0}},             // 1: standing
        {{0, -1}, {1, -1}, {0, 0}, {1, 0}},                             // 2
        {{-1, 0}, {0, 0}, {-1, 1}, {0, 1}},                             // 3
        {{-0.5f, -1}, {0.5f, -1}, {-0.5f, 0}, {0.5f, 0}},             // 4: as 1
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},                               // 5
        {{-1, 0}, {0, 0}, {-1, 1}, {0, 1}},                             // 6: as 3
    };
    // The index is checked before the table is read, so a type of 7 or more uses row 0.
    std::memcpy(out, kCorners[type <= 6 ? type : 0], sizeof kCorners[0]);
}

SpriteEffectDrawer::SpriteEffectDrawer() { m_flags = 7; }

bool SpriteEffectDrawer::BuildQuad(int32_t width, int32_t height, Quad* out)
{
    // The override counts only when both sides are non-zero. UVs still follow the real image, so
    // the image is stretched to the new size.
    if (m_sizeW != 0 && m_sizeH != 0) {
        width = m_sizeW;
        height = m_sizeH;
    }
    float hx = 0, hy = 0;
    if (!ImageSizeToWorld(width, height, m_scaleCamera, &hx, &hy))
        return false;
    // Unit corners span 1, so the quad is hx * scale wide, where the base class makes it 2 * hx.
    const float a = hx * m_scale, b = hy * m_scale;
    float unit[4][2];
    AnchorCorners(m_anchor, unit);
    for (int i = 0; i < 4; ++i) {
        out->c[i][0] = unit[i][0] * a;
        out->c[i][1] = unit[i][1] * b;
        out->c[i][2] = 0.0f;
    }
    return true;
}

void SpriteEffectDrawer::SetImage(const char* name)
{
    if (!m_list) {
        m_texture = -1;
        return;
    }
    int32_t index = 0;
    // A null name looks up ".hip" alone. The index is not kept, as Draw uses image 0 of the list.
    m_texture = m_list->GetTextureHandle((std::string(name ? name : "") + ".hip").c_str(), &index);
}

void SpriteEffectDrawer::SetPalette(int32_t index)
{
    // Without a registry the current palette stays.
    if (m_list)
        SetPaletteFrom(RegistryProvider(m_list), index);
}

} // namespace Scene::Common::ObjectDraw
