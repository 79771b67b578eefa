#pragma once
// The match frame's screen work as render commands: what the game installs (the match
// object uses it unless another screen is installed).
#include "TZSrc/Scene/MainGame/MainGame.h"

#include <string>

class MainGameRenderScreen : public MainGameScreen {
public:
    // Layer 1 into texture 3, depth and colour (to 0) cleared at its front.
    void SetUpFrame() override;
    void CopyScreen(int32_t texture, int32_t layer) override;
    void DrawTrailSprite(int32_t texture, int32_t layer, float alpha) override;
    // The texture as the layer's render target from its front to its tail.
    void DrawLayerInto(int32_t texture, int32_t layer) override;
    // A render target is made once per size: a second match finds it and makes no other.
    void CreateRenderTarget(int32_t texture, int32_t width, int32_t height) override;
    // Filled, no depth test or write; opaque colours are drawn unblended, others blended.
    void DrawRect(int32_t layer, const float rect[4], float depth, uint32_t colour) override;
    void DrawTexture(int32_t texture, int32_t layer, const float rect[4], const float window[4], float depth,
                     uint32_t colour, uint32_t blend) override;
    // The image is found by name in the scene's images, then the resident ones; a name
    // neither holds draws nothing. What a name found is kept until the images change: the
    // scan lines draw one image seventy times a frame.
    void DrawImage(const char* name, int32_t layer, const float rect[4], float vOffset, uint32_t colour,
                   uint32_t blend) override;
    // One sprite batch with the game's horizontal blur (shader 48): texture window from the
    // corners, the four weights in the shader vector and in the world matrix the shader
    // reads, the texture size in the first two further values and in the shader's size
    // vector (with the 1280 x 720 screen the quad is placed on).
    void DrawBlurredQuad(int32_t texture, int32_t layer, const float corners[8], const float rect[4],
                         const float weights[4], uint32_t blend, const int32_t size[2]) override;

private:
    struct FoundImage {
        std::string name;
        uint64_t generation = ~uint64_t(0);
        bool found = false;
        int32_t handle = -1, image = 0;
    };
    // The last images DrawImage looked up, by name (a few: the frame draws few by name).
    FoundImage m_found[4];
    uint32_t m_nextFound = 0;
};
