#pragma once
// Character and title item drawers: a quad standing on its position (moved up by its half
// height), optionally turned about its centre, with the facing's overlay drawn over the
// base image. Nothing is drawn for a position behind the camera.
#include "TZSrc/Scene/Draw/SpriteDrawer.h"

namespace Scene::Common::ObjectDraw {

class CharacterDrawer : public Sprite3DDrawer {
public:
    explicit CharacterDrawer(const ResourceManagement::ITextureHandleProvider* provider) : m_provider(provider) {}

    void Draw(const float position[3], int32_t facing) override;
    bool BuildQuad(int32_t width, int32_t height, Quad* out) override;
    // As Draw with the cell's own texture indices.
    virtual void DrawIndexed(const float position[3], int32_t facing);

    // Looks up name, name + "l", name + "r"; the base becomes the texture list.
    void SetCell(const char* name);
    void SetPalette(int32_t index);
    void SetAngle(float degrees) { m_angle = degrees; }
    void SetProvider(const ResourceManagement::ITextureHandleProvider* provider) { m_provider = provider; }
    const CellLookup& GetCell() const { return m_cell; }

protected:
    void DrawWithOverlay(const float position[3], int32_t facing, bool indexed);

    const ResourceManagement::ITextureHandleProvider* m_provider;
    CellLookup m_cell;
    float m_angle = 0.0f;
};

class TitleItemDrawer : public Sprite3DDrawer {
public:
    using ItemTextureList = RegistryProvider;

    explicit TitleItemDrawer(const TextureHandleList* list);
    bool BuildQuad(int32_t width, int32_t height, Quad* out) override;

    void SetList(const TextureHandleList* list) { m_items.SetList(list); }
    // Ignored while no list is set.
    void SetTexture(int32_t handle);
    void SetPalette(int32_t index);

private:
    ItemTextureList m_items;
};

// The standing, turned quad both drawers use.
bool BuildStandingQuad(int32_t width, int32_t height, int32_t scaleCamera, float degrees, Quad* out);

} // namespace Scene::Common::ObjectDraw
