#pragma once
// The leaves that put images on screen. Images are found by file name in the scene's
// texture tables (GAME_CETCManager::FindTexture) and measured through the texture lists; a
// list marked high-resolution is measured at kUIScale of its pixel size, so UI units stay
// the same for images authored at 1.5 times the size. Widgets hold handles only: the
// textures belong to the scene's tables.
//
//   game_Sprite       one image or a cut-out of it, optionally tiled (a screen sprite)
//   game_SliceSprite  an image stretched through a stretch region (frames and bars)
//   game_CommonIcon   one glyph of the shared icon sheet, by its index in IconNameTable
#include <cstdint>

#include "TZSrc/UI/game_UIObject.h"

namespace Scene::Common::UI {

// The pixel size of the first image of a texture list, times kUIScale for a list marked
// high-resolution. False (and 0 x 0) for a handle that names no list or image.
bool GetUIImageSize(int32_t handle, float* width, float* height);
// The handle of an image of the scene's tables; false when neither table knows the name.
bool FindUIImage(const char* name, int32_t* handle);
// The same with the image's picture in its list (0 for a list of one).
bool FindUIImage(const char* name, int32_t* handle, int32_t* picture);

// A UV pair; v runs 0..-1 downwards as the screen-sprite requests take it.
struct UIUV {
    float u, v;
};

class game_Sprite : public game_UIObject {
public:
    static constexpr int32_t kDrawModeNormal = 50;
    static constexpr int32_t kDrawModeTiled = 61;
    // drawFlags bit 0: the mask image goes with the request.
    static constexpr uint32_t kDrawFlagMask = 1;

    game_Sprite();
    void Initialize(bool clearName) override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    // False (the handle unchanged) for an unknown name.
    bool SetImage(const char* name);
    bool SetMaskImage(const char* name);
    void SetImageHandle(int32_t handle) { m_imageHandle = handle; }
    int32_t GetImageHandle() const { return m_imageHandle; }
    // The image size in UI units; without `full`, the margins (image pixels, scaled by
    // kUIScale in either case) are taken off. False when the image is unknown.
    bool GetImageSize(UIPoint* size, bool full) const;
    // width and height := GetImageSize(full); false when the image is unknown.
    bool FitToImage(bool full);
    void SetUV(const UIUV uv[4]);
    void GetUV(UIUV uv[4]) const;
    void ResetUV();
    // Texture coordinates that leave the margins out (the defaults for an unknown image).
    void ApplyMarginsToUV();
    void SetTilingUVFor(UIPoint tileSize, UIPoint areaSize, UIPoint anchor, UIPoint offset);
    // The image repeated over the node (nothing for an unknown image); the draw mode stays.
    void SetTilingUV(UIPoint anchor, UIPoint offset);
    // The tiled draw mode, tiles aligned to the node's left edge, whole tiles ending at
    // its bottom edge.
    void SetTiling();
    void SetMargins(float left, float right, float top, float bottom);
    void SetDrawMode(int32_t mode) { m_drawMode = mode; }
    int32_t GetDrawMode() const { return m_drawMode; }
    void SetDrawFlags(uint32_t flags) { m_drawFlags = flags; }
    void SetDrawModeWord(uint32_t word) { m_drawModeWord = word; }

private:
    int32_t m_imageHandle = 0;
    int32_t m_maskHandle = 0;
    int32_t m_drawMode = 0;
    UIUV m_uv[4] = {};
    float m_marginLeft = 0, m_marginRight = 0, m_marginTop = 0, m_marginBottom = 0;
    uint32_t m_drawFlags = 0;
    uint32_t m_drawModeWord = 0;
};

class game_SliceSprite : public game_UIObject {
public:
    game_SliceSprite();
    void Initialize(bool clearName) override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    bool SetImage(const char* name);
    void SetImageHandle(int32_t handle) { m_imageHandle = handle; }
    int32_t GetImageHandle() const { return m_imageHandle; }
    // The stretched part of the image, in image pixels.
    void SetStretchRegion(float x, float y, float width, float height);
    const float* GetStretchRegion() const { return m_stretch; }
    // The smallest size the image can be drawn at: its size less the stretch region (a
    // stretch dimension as large as the whole image is not taken off). False when unknown.
    bool GetImageSize(UIPoint* size) const;
    void SetDrawModeWord(uint32_t word) { m_drawModeWord = word; }
    void SetDrawWord(uint32_t word) { m_drawWord = word; }

private:
    int32_t m_imageHandle = -1;
    float m_stretch[4] = {};
    uint32_t m_drawWord = 0;
    uint32_t m_drawModeWord = 0;
};

class game_CommonIcon : public game_UIObject {
public:
    static constexpr int32_t kNoIcon = 109;

    game_CommonIcon();
    void Initialize(bool clearName) override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;

    // An id above 108 (compared unsigned) hides the icon and keeps the node size;
    // otherwise the node takes the icon's cell width as its width and height.
    void SetIcon(int32_t id);
    bool HasIcon() const { return m_iconId >= 0 && m_iconId <= 108; }
    int32_t GetIcon() const { return m_iconId; }

private:
    int32_t m_iconId = kNoIcon;
};

} // namespace Scene::Common::UI
