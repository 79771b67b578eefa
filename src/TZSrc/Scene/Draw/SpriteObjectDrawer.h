#pragma once
// The stage objects' drawer: an image named by a sprite animation frame (image + ".hip" in
// the object's texture registry), standing on its position (the quad grows upward from it),
// scaled per axis; anchor mode 1 keeps its side edges vertical on the screen.
#include "TZSrc/Scene/Draw/SpriteDrawer.h"

namespace Scene::Common::Animation {
struct SpriteAnimationFrame;
}

namespace Scene::Common::ObjectDraw {

class SpriteObjectDrawer : public Sprite3DDrawer {
public:
    static constexpr int32_t kAnchorVerticalEdges = 1;

    explicit SpriteObjectDrawer(TextureHandleList* list) : m_list(list) {}

    bool BuildQuad(int32_t width, int32_t height, Quad* out) override;
    bool ProjectQuad(int32_t camera, float x, float y, float z, const Quad& in, Quad* out) override;

    // The frame's image (+ ".hip") becomes the texture; an image missing from the registry
    // leaves texture 0 (nothing drawn).
    void SetFrame(const Animation::SpriteAnimationFrame& frame);
    // Palette `index` of the registry.
    void SetPalette(int32_t index);
    void SetScale(float x, float y) { m_scaleX = x; m_scaleY = y; }
    void SetAnchorMode(int32_t mode) { m_anchorMode = mode; }
    int32_t GetAnchorMode() const { return m_anchorMode; }

private:
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    TextureHandleList* m_list;
    int32_t m_anchorMode = 0;
};

} // namespace Scene::Common::ObjectDraw
