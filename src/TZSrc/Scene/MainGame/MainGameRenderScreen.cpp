// The renderer's side of a match frame: the render set-up at the start of every frame and
// the afterimage trail's screen copies and sprites, as render commands.
#include "TZSrc/Scene/MainGame/MainGameRenderScreen.h"

#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Fade/FadeDraw.h"

namespace {

// Layer 1 holds the match world; it is drawn into texture 3 and the screen goes back into
// texture 3 at layer 53, where the screen effects read it.
constexpr uint32_t kWorldLayer = 1;
constexpr uint32_t kWorldTexture = 3;
constexpr uint32_t kWorldCopyLayer = 53;
// The colour layer 1 is cleared to at its front.
constexpr uint32_t kClearColour = 0;
// Blend mode of the trail sprites.
constexpr uint32_t kTrailBlend = 0x20000;
// The trail sprite covers the 1280 x 720 screen; v runs from 0 at the top to -1 at the bottom.
constexpr float kCorners[8] = {0, 0, 1280, 0, 0, 720, 1280, 720};
constexpr float kUV[8] = {0, 0, 1, 0, 0, -1, 1, -1};

} // namespace

void MainGameRenderScreen::SetUpFrame()
{
    RenderLayerToTexture(kWorldLayer, 0.0f, kWorldTexture);
    ClearDepth(kWorldLayer, 0.0f, QX_INSERT_FRONT);
    ClearScreen(kWorldLayer, 0.0f, kClearColour, QX_INSERT_FRONT);
    CopyScreenToTexture(kWorldCopyLayer, 0.0f, kWorldTexture, QX_INSERT_TAIL);
}

void MainGameRenderScreen::CopyScreen(int32_t texture, int32_t layer)
{
    CopyScreenToTexture(static_cast<uint32_t>(layer), 0.0f, static_cast<uint32_t>(texture), 0);
}

void MainGameRenderScreen::DrawTrailSprite(int32_t texture, int32_t layer, float alpha)
{
    int32_t handle = -1;
    if (!GetCameraHandle(&handle, texture) || handle < 0)
        return;
    const uint32_t a = static_cast<uint32_t>(alpha * 255.0f + 0.5f);
    const uint32_t colour = (a << 24) | 0x00FFFFFFu;
    DrawScreenSprite(&handle, 0, nullptr, 0, nullptr, 0.0f, colour, 0, kTrailBlend, 0, static_cast<uint32_t>(layer),
                     kCorners, kUV, nullptr, nullptr, nullptr, 0, nullptr, 0);
}
