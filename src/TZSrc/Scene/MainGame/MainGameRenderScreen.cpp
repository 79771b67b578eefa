// The renderer's side of a match frame: the render set-up at the start of every frame and
// the afterimage trail's screen copies and sprites, as render commands.
#include "TZSrc/Scene/MainGame/MainGameRenderScreen.h"

#include <iterator>

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Fade/FadeDraw.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

// Layer 1 is drawn into texture 3, never onto the screen. Nothing samples texture 3, so the
// screen is not copied back into it at layer 53: that copy (the whole 1920 x 1080 target
// filtered down to 1280 x 720, every frame of a match) was pixel work nobody saw.
constexpr uint32_t kWorldLayer = 1;
constexpr uint32_t kWorldTexture = 3;
// The colour layer 1 is cleared to at its front.
constexpr uint32_t kClearColour = 0;
// Blend mode of the trail sprites.
constexpr uint32_t kTrailBlend = 0x20000;
// The trail sprite covers the 1280 x 720 screen; v runs from 0 at the top to -1 at the bottom.
constexpr float kCorners[8] = {0, 0, 1280, 0, 0, 720, 1280, 720};
constexpr float kUV[8] = {0, 0, 1, 0, 0, -1, 1, -1};
// The region view's blur: the game's horizontal Gaussian, whose weights (element 4i of the
// world matrix) and texel size it reads.
constexpr int32_t kBlurShader = 48;
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

// Corners of a rectangle (x, y, width, height): top left, top right, bottom left, bottom right.
void Corners(const float rect[4], float out[8])
{
    const float x1 = rect[0] + rect[2], y1 = rect[1] + rect[3];
    const float c[8] = {rect[0], rect[1], x1, rect[1], rect[0], y1, x1, y1};
    for (int i = 0; i < 8; ++i)
        out[i] = c[i];
}

// Texture points of a window (u0, v0, u1, v1) in the screen programs' convention: v runs
// from 0 at the top down to -1.
void WindowUV(const float window[4], float out[8])
{
    const float c[8] = {window[0], -window[1], window[2], -window[1], window[0], -window[3], window[2], -window[3]};
    for (int i = 0; i < 8; ++i)
        out[i] = c[i];
}

} // namespace

void MainGameRenderScreen::SetUpFrame()
{
    RenderLayerToTexture(kWorldLayer, 0.0f, kWorldTexture);
    ClearDepth(kWorldLayer, 0.0f, QX_INSERT_FRONT);
    ClearScreen(kWorldLayer, 0.0f, kClearColour, QX_INSERT_FRONT);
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

void MainGameRenderScreen::DrawLayerInto(int32_t texture, int32_t layer)
{
    RenderLayerToTexture(static_cast<uint32_t>(layer), 0.0f, static_cast<uint32_t>(texture));
}

void MainGameRenderScreen::CreateRenderTarget(int32_t texture, int32_t width, int32_t height)
{
    QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
    const int32_t* slot = renderer != nullptr ? renderer->GetPostEffectSlot(texture) : nullptr;
    if (slot == nullptr)
        return;
    const QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(*slot);
    if (list != nullptr && list->GetWidth() == width && list->GetHeight() == height)
        return;
    renderer->CreatePostEffectTexture(texture, width, height, 32, 1);
}

void MainGameRenderScreen::DrawRect(int32_t layer, const float rect[4], float depth, uint32_t colour)
{
    const bool opaque = (colour >> 24) == 0xFFu;
    DrawRectAt(rect[0], rect[1], rect[2], rect[3], depth, colour, opaque ? 0 : 1, static_cast<uint32_t>(layer), 1, 1);
}

void MainGameRenderScreen::DrawTexture(int32_t texture, int32_t layer, const float rect[4], const float window[4],
                                       float depth, uint32_t colour, uint32_t blend)
{
    int32_t handle = -1;
    if (!GetCameraHandle(&handle, texture) || handle < 0)
        return;
    float corners[8], uv[8];
    Corners(rect, corners);
    WindowUV(window, uv);
    DrawScreenSprite(&handle, 0, nullptr, 0, nullptr, depth, colour, 0, blend, 0, static_cast<uint32_t>(layer), corners,
                     uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

void MainGameRenderScreen::DrawImage(const char* name, int32_t layer, const float rect[4], float vOffset,
                                     uint32_t colour, uint32_t blend)
{
    if (name == nullptr)
        return;
    const GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    FoundImage* kept = nullptr;
    for (FoundImage& f : m_found)
        if (f.generation == manager.GetTextureGeneration() && f.name == name)
            kept = &f;
    if (kept == nullptr) {
        kept = &m_found[m_nextFound++ % std::size(m_found)];
        kept->name = name;
        kept->generation = manager.GetTextureGeneration();
        kept->handle = -1;
        kept->image = 0;
        kept->found = manager.FindTexture(name, &kept->handle, &kept->image, nullptr, nullptr);
    }
    if (!kept->found)
        return;
    int32_t handle = kept->handle;
    const int32_t image = kept->image;
    const QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    const float height = list != nullptr && list->GetHeight() > 0 ? static_cast<float>(list->GetHeight()) : 1.0f;
    float box[4] = {rect[0], rect[1], rect[2], rect[3]};
    if (box[3] == 0.0f)
        box[3] = height;
    const float shift = vOffset / height;
    const float window[4] = {0.0f, shift, 1.0f, shift + 1.0f};
    float corners[8], uv[8];
    Corners(box, corners);
    WindowUV(window, uv);
    DrawScreenSprite(&handle, static_cast<uint32_t>(image), nullptr, 0, nullptr, 0.0f, colour, 0, blend, 0,
                     static_cast<uint32_t>(layer), corners, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

void MainGameRenderScreen::DrawBlurredQuad(int32_t texture, int32_t layer, const float corners[8], const float rect[4],
                                           const float weights[4], uint32_t blend, const int32_t size[2])
{
    int32_t handle = -1;
    if (!GetCameraHandle(&handle, texture) || handle < 0)
        return;
    SpriteBatchRequest r;
    r.shader = &kBlurShader;
    r.blend = blend;
    r.layer = static_cast<uint32_t>(layer);
    Corners(rect, r.corners);
    float table[16] = {};
    for (int i = 0; i < 4; ++i) {
        r.uv[2 * i] = corners[2 * i];
        r.uv[2 * i + 1] = -corners[2 * i + 1];
        r.shaderVector[i] = weights[i];
        table[4 * i] = weights[i];
    }
    r.world = table;
    r.further[0] = static_cast<float>(size[0]);
    r.further[1] = static_cast<float>(size[1]);
    // The blur steps by texels of the picture's size; the quad is placed on the screen.
    r.exPosition[0] = static_cast<float>(size[0]);
    r.exPosition[1] = static_cast<float>(size[1]);
    r.exPosition[2] = kScreenWidth;
    r.exPosition[3] = kScreenHeight;
    const uint32_t index = 0, type = 1, white = 0xFFFFFFFFu;
    const float uv0[2] = {0.0f, 0.0f}, uv1[2] = {1.0f, 1.0f};
    r.bindingCount = 1;
    r.bindingTextures = &handle;
    r.bindingIndices = &index;
    r.bindingTypes = &type;
    r.bindingColours = &white;
    r.bindingUV0 = uv0;
    r.bindingUV1 = uv1;
    DrawSpriteBatch(r);
}
