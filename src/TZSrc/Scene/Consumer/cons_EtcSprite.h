#pragma once
// The sprite request of the common layer's 2D images (banners, boards, frames of the event
// items): a texture-list image at a point of the 1280 x 720 screen, centred or placed by a
// corner, scaled by its size x its UV span x the scale (x 0.666667 for high-resolution
// lists), coloured, at a layer, through an optional transform.
#include <cstdint>

struct TextTransform;

struct EtcSpriteParam {
    int32_t texture = -1;   // -1: nothing
    int32_t texture2 = 0;
    int32_t image = 0;
    int32_t spare0 = 0;
    float x = 0.0f, y = 0.0f;
    float depth = 0.0f;
    int32_t visible = 1;
    int32_t layer = 0;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t spare1 = 0;
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float scaleX = 1.0f, scaleY = 1.0f;
    int32_t centred = 1;
    int32_t rightAligned = 0;
    int32_t spare2[3] = {};
    const TextTransform* transform = nullptr;
    uint32_t flags = 0x100000u;
    int32_t spare3 = 0;

    void Reset() { *this = EtcSpriteParam(); }
    // The image of that name in the scene's texture tables; false (texture -1) without one.
    bool SetTexture(const char* name);
};

// Draws the request; nothing for texture -1, a hidden request or a missing image. The
// renderer's answer (0: nothing drawn).
int DrawEtcSprite(const EtcSpriteParam& param);

// A stage object's palette sprite image (texture list `images[0]`, image `images[1]`) with its
// top left at a point of the 1280 x 720 screen, scaled.
int DrawPaletteSprite(const int32_t images[2], float x, float y, float depth, uint32_t colour, int32_t layer,
                      float scaleX, float scaleY);
