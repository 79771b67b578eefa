/*
 * Turns the story screens' drawing requests into calls of the engine's sprite, rectangle, icon and
 * text drawers. Callers fetch the current canvas and call its virtual methods, so an installed
 * canvas takes over from the next fetch on. An image's name is resolved through the story engine's
 * index to a texture-list handle, and its four corners are turned here before a single sprite goes
 * out. The shared state is the built-in canvas and the pointer that overrides it.
 */
#include "AdvSrc/AdvLib/AdvWindowDraw.h"

#include <cmath>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/ImmediateText.h"
#include "QXLib/Text/LegacyTextServices.h"

namespace advlib {

namespace {

constexpr uint32_t kAlphaBlend = 1;
constexpr uint32_t kSpriteFlags = 0x100000u;

AdvWindowCanvas g_drawingCanvas;
AdvWindowCanvas* g_canvas = nullptr;

}  // namespace

bool AdvWindowCanvas::Image(const StoryImageDraw& draw)
{
    const CAdvEngine* engine = GetAdvEngine();
    int32_t handle = -1;
    // Tested before the colour, so even a fully transparent image tells the caller whether its
    // name exists.
    if (engine == nullptr || !engine->FindImage(draw.name, &handle, nullptr))
        return false;
    if ((draw.colour >> 24) == 0)
        return true;
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    QX_CTexture* texture = list != nullptr ? list->GetTexture(0) : nullptr;
    // An indexed name without a usable texture still counts as found; the size test also keeps the
    // divisions below from dividing by zero.
    if (texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        return true;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    // Texels become 0..1 coordinates: source {92, 0, 72, 256} of a 256 x 256 texture gives u 0.359
    // to 0.641 and v 0 to 1.
    if (draw.hasSource) {
        const float w = float(texture->GetWidth());
        const float h = float(texture->GetHeight());
        u0 = draw.source[0] / w;
        v0 = draw.source[1] / h;
        u1 = (draw.source[0] + draw.source[2]) / w;
        v1 = (draw.source[1] + draw.source[3]) / h;
    }
    const float c = std::cos(draw.angle);
    const float s = std::sin(draw.angle);
    // Corner order is top-left, top-right, bottom-left, bottom-right; `uv` below must keep the
    // same order.
    const float local[8] = {draw.offsetX,          draw.offsetY,          draw.offsetX + draw.w, draw.offsetY,
                            draw.offsetX,          draw.offsetY + draw.h, draw.offsetX + draw.w, draw.offsetY + draw.h};
    float corners[8];
    for (int i = 0; i < 4; ++i) {
        corners[2 * i] = draw.x + local[2 * i] * c - local[2 * i + 1] * s;
        corners[2 * i + 1] = draw.y + local[2 * i] * s + local[2 * i + 1] * c;
    }
    // V is passed negated here, while the story font's glyph quads go to the sprite-list drawer
    // with v as it is.
    const float uv[8] = {u0, -v0, u1, -v0, u0, -v1, u1, -v1};
    DrawScreenSprite(&handle, 0, nullptr, 0, nullptr, 0.0f, draw.colour, 0, kAlphaBlend, kSpriteFlags,
                     uint32_t(draw.layer), corners, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
    return true;
}

void AdvWindowCanvas::Rect(float x, float y, float w, float h, uint32_t colour, int32_t layer)
{
    DrawRectAt(x, y, w, h, 0.0f, colour, kAlphaBlend, uint32_t(layer), 1, 1);
}

void AdvWindowCanvas::PadGlyph(const char* name, float x, float y, float scale, int32_t layer)
{
    ILegacyTextServices& services = GetLegacyTextServices();
    const int32_t icon = services.GetIconIndexByName(name);
    if (icon == 0)
        return;
    // Scaled about the glyph's place.
    const float matrix[16] = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 1, 0, x * (1.0f - scale), y * (1.0f - scale), 0, 1};
    // The matrix's translation keeps the place fixed: for x = 1014 and scale 0.87 it is 131.82,
    // and 1014 * 0.87 + 131.82 is 1014 again.
    services.DrawIconGlyph(icon, x, y, matrix, uint32_t(layer), 0.0f);
}

float AdvWindowCanvas::Line(const StoryLineDraw& draw)
{
    if (draw.text == nullptr)
        return 0.0f;
    FontDrawRequest request;
    request.Init();
    request.fontHandle = 0;
    request.color = draw.colour;
    request.scale = draw.scale;
    request.layer = draw.layer;
    request.textFlags = draw.flags;
    if (draw.measureOnly)
        return MeasureFontText(draw.text, request, 0);
    return DrawFontTextEx(draw.text, draw.x, draw.y, draw.layer, draw.flags | QX_TEXTFLAG_AT_ONCE, 0.0f, draw.colour,
                          draw.scale, 0, 0, nullptr, 0, 0);
}

void AdvWindowCanvas::Glyphs(const SpriteListRequest& request) { DrawSpriteList(request); }

AdvWindowCanvas& GetAdvWindowCanvas() { return g_canvas != nullptr ? *g_canvas : g_drawingCanvas; }

// Kept as a bare pointer: the canvas must outlive its installation, or nullptr be set before it is
// destroyed.
void SetAdvWindowCanvas(AdvWindowCanvas* canvas) { g_canvas = canvas; }

}  // namespace advlib
