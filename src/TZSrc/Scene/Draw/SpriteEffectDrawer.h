#pragma once
// Effect drawer: an image of the effect registry (name + ".hip") anchored to its position
// by an anchor type 0-6, at the image's size or a size override.
#include "TZSrc/Scene/Draw/SpriteDrawer.h"

namespace Scene::Common::ObjectDraw {

class SpriteEffectDrawer : public Sprite3DDrawer {
public:
    SpriteEffectDrawer();
    bool BuildQuad(int32_t width, int32_t height, Quad* out) override;

    // Texture -1 while no registry is set; an image missing from it gives 0 (nothing drawn).
    void SetList(const TextureHandleList* list) { m_list = list; }
    void SetImage(const char* name);
    void SetPalette(int32_t index);
    void SetScale(float scale) { m_scale = scale; }
    void SetAnchorType(uint8_t type) { m_anchor = type; }
    void SetSizeOverride(int16_t width, int16_t height) { m_sizeW = width; m_sizeH = height; }

private:
    const TextureHandleList* m_list = nullptr;
    float m_scale = 1.0f;
    uint8_t m_anchor = 0;
    int16_t m_sizeW = 0;
    int16_t m_sizeH = 0;
};

// Unit corners of an anchor type (types above 6 anchor as 0).
void AnchorCorners(uint8_t type, float out[4][2]);

} // namespace Scene::Common::ObjectDraw
