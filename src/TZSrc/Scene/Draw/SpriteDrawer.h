#pragma once
// Sprite drawers: turn a scene object's state into one sprite render command. The 3D family
// places an image of a texture list at a world position projected through a scene camera
// (screen reference 1280 x 720); the UI family (UISpriteDrawer.h) places it on the screen.
// A drawer holds the renderer parameters it passes through, so owners only set them.
//
// A quad is four corners (x, y, z): 0-1 one edge, 2-3 the opposite edge. UVs run from
// (0, 0) to (w / W, -h / H) for an image of w x h in a texture of W x H; facing right (1)
// swaps u.
#include <cstdint>

namespace Scene::Common::ResourceManagement {

struct TextureRef {
    int32_t handle = 0;   // texture-list handle; 0 = not found
    int32_t index = 0;
};

// What a character or item drawer draws from: images by name, palettes by index.
class ITextureHandleProvider {
public:
    virtual ~ITextureHandleProvider() = default;
    virtual TextureRef GetTextureHandle(const char* name) const = 0;
    virtual TextureRef GetHandleByIndex(int32_t index) const = 0;
};

} // namespace Scene::Common::ResourceManagement

class TextureHandleList;

namespace Scene::Common::ObjectDraw {

constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;
constexpr int32_t kFacingLeft = 0;
constexpr int32_t kFacingRight = 1;

struct Quad {
    float c[4][3] = {};
};

struct ScreenPoint {
    float x = 0, y = 0, depth = 0, w = 0;
};

// The point through the camera's view-projection: x, y as fractions of the screen (y down).
// False (nothing to draw) when the camera does not exist or w is 0.
bool ProjectToScreen(int32_t camera, const float point[3], ScreenPoint* out);
// Half extents in world units of an image of that pixel size seen by the camera around the
// world origin (0.55 of its pixel size). False when the camera is missing or singular.
bool ImageSizeToWorld(int32_t width, int32_t height, int32_t camera, float* hx, float* hy);
// The four corners' (u, v) for an image of that size in texture list `list`.
void BuildUV(int32_t width, int32_t height, int32_t list, int32_t facing, float uv[8]);
// The image size of texture `index` of list `list`: false when there is none.
bool ImageSize(int32_t list, int32_t index, int32_t* width, int32_t* height);

// Character cell: base image and its facing overlays ("l", "r"); handle 0 = none.
struct CellLookup {
    int32_t baseHandle = 0, baseIndex = 0;
    int32_t leftHandle = 0, leftIndex = 0;
    int32_t rightHandle = 0, rightIndex = 0;
};
// name, name + "l" and name + "r" (each cut to 31 characters) through the provider.
CellLookup LookUpCell(const ResourceManagement::ITextureHandleProvider& provider, const char* name);

// An embedded provider over a registry that may be missing.
class RegistryProvider : public ResourceManagement::ITextureHandleProvider {
public:
    explicit RegistryProvider(const TextureHandleList* list) : m_list(list) {}
    ResourceManagement::TextureRef GetTextureHandle(const char* name) const override;
    ResourceManagement::TextureRef GetHandleByIndex(int32_t index) const override;
    const TextureHandleList* GetList() const { return m_list; }
    void SetList(const TextureHandleList* list) { m_list = list; }

private:
    const TextureHandleList* m_list;
};

// Render flags with bits 0-2 (the palette bits) cleared when there is no palette.
uint32_t PaletteFlags(uint32_t flags, int32_t paletteHandle);

class SpriteDrawer {
public:
    virtual ~SpriteDrawer() = default;
    virtual void Update() {}
    virtual void Draw(const float position[3], int32_t facing) = 0;

    void SetVisible(bool on) { m_visible = on ? 1 : 0; }
    void SetTextureList(int32_t handle) { m_texture = handle; }
    void SetPaletteHandle(int32_t handle, int32_t index) { m_palette = handle; m_paletteIndex = index; }
    void SetSampler(int32_t word) { m_sampler = word; }
    void SetColour(uint32_t colour) { m_colour = colour; }
    void SetSecondColour(uint32_t word) { m_secondColour = word; }
    void SetLayer(uint32_t layer) { m_layer = layer; }
    void SetRenderFlags(uint32_t flags) { m_flags = flags; }
    void SetBlend(uint32_t blend) { m_blend = blend; }
    // Palette `index` of the provider; none (-1) when it has no such palette.
    void SetPaletteFrom(const ResourceManagement::ITextureHandleProvider& provider, int32_t index);

    bool IsVisible() const { return m_visible != 0; }
    int32_t GetTextureList() const { return m_texture; }
    int32_t GetPaletteHandle() const { return m_palette; }
    int32_t GetPaletteIndex() const { return m_paletteIndex; }
    uint32_t GetColour() const { return m_colour; }
    uint32_t GetLayer() const { return m_layer; }
    uint32_t GetRenderFlags() const { return m_flags; }

protected:
    // Visible and a texture list that is neither 0 nor -1.
    bool CanDraw() const { return m_visible && m_texture != 0 && m_texture != -1; }

    uint8_t m_visible = 1;
    int32_t m_texture = -1;
    int32_t m_palette = -1;
    int32_t m_paletteIndex = 0;
    int32_t m_sampler = 6;
    uint32_t m_colour = 0xFFFFFFFFu;
    uint32_t m_secondColour = 0;
    uint32_t m_layer = 46;
    uint32_t m_flags = 0x10007u;
    uint32_t m_blend = 1;
};

class Sprite3DDrawer : public SpriteDrawer {
public:
    void Draw(const float position[3], int32_t facing) override;
    // Centred quad of the image's world size through the scale camera; false without it.
    virtual bool BuildQuad(int32_t width, int32_t height, Quad* out);
    // World corners (position + corner) to screen pixels and depth.
    virtual bool ProjectQuad(int32_t camera, float x, float y, float z, const Quad& in, Quad* out);

    void SetCamera(int32_t handle) { m_camera = handle; }
    void SetScaleCamera(int32_t handle) { m_scaleCamera = handle; }
    int32_t GetCamera() const { return m_camera; }
    int32_t GetScaleCamera() const { return m_scaleCamera; }

protected:
    // Draws texture `index` of `list` (its own size) at the position with this drawer's
    // parameters. With skipBehindCamera nothing is drawn when the position's depth is
    // below 0. The texture index is passed only when `indexed`.
    bool DrawImage(int32_t list, int32_t index, int32_t paletteIndex, const float position[3], int32_t facing,
                   bool skipBehindCamera);

    int32_t m_camera = -1;
    int32_t m_scaleCamera = -1;
};

} // namespace Scene::Common::ObjectDraw
