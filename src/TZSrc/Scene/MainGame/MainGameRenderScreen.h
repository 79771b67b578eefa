#pragma once
// The match frame's screen work as render commands: what the game installs (the match
// object uses it unless another screen is installed).
#include "TZSrc/Scene/MainGame/MainGame.h"

class MainGameRenderScreen : public MainGameScreen {
public:
    // Layer 1 into texture 3, depth and colour (to 0) cleared at its front, the
    // screen copied back into texture 3 at layer 53.
    void SetUpFrame() override;
    void CopyScreen(int32_t texture, int32_t layer) override;
    void DrawTrailSprite(int32_t texture, int32_t layer, float alpha) override;
};
