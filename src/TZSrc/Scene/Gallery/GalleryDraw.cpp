/*
 * Draws the gallery's texts, images and full-screen fills by filling in requests for the shared 2D
 * and font calls. Localised text and rows of the gallery's own text table take separate routes,
 * the second with the font that belongs to the table. Images are looked up by name under the
 * current mode on every call, so a name that is not found draws nothing and measures 0. No state
 * is kept here between calls.
 */
#include "TZSrc/Scene/Gallery/GalleryDraw.h"

#include <algorithm>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/FontDrawRequest.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/Gallery/GalleryServices.h"

namespace Gallery {

namespace {

constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 768.0f;

// A high-resolution texture's size is already multiplied by kHighResolutionScale here, so callers
// must not scale it a second time.
float ImageSize(const char* name, bool height)
{
    const int32_t handle = FindGalleryImage(GetGalleryMode(), name);
    bool highResolution = false;
    const QX_CTexture* texture = handle < 0 ? nullptr : FindDrawTexture(handle, 0, &highResolution);
    if (!texture)
        return 0.0f;
    const float size = float(height ? texture->GetHeight() : texture->GetWidth());
    return highResolution ? size * float(kHighResolutionScale) : size;
}

} // namespace

int32_t DrawGalleryText(float x, float y, int32_t layer, const char* text, uint32_t colour, float scale,
                        int32_t align, bool literal)
{
    // The translation x - x * scale keeps the anchor in place while the text shrinks or grows:
    // with x 200 and scale 0.5 it is 100, so 200 maps to 200 and 300 to 250.
    TextTransform transform;
    transform.matrix[0] = scale;
    transform.matrix[5] = scale;
    transform.matrix[12] = x - x * scale;
    transform.matrix[13] = y - y * scale;
    TextDrawParam request;
    request.posX = x;
    request.posY = y;
    request.depth = 0.3f;
    request.renderLayer = layer;
    request.textId = text;
    request.colour = colour;
    request.align = align;
    request.isLiteral = literal ? 1 : 0;
    request.styleFlags = kTextStyleNoDepth;
    request.transform = &transform;
    cons_LocalizeText::DrawText(&request);
    // Has to be read after DrawText, since the width comes back through the request.
    return request.textWidth;
}

void DrawTableText(int32_t table, float x, float y, int32_t layer, const char* label, uint32_t colour)
{
    const auto* atf = table < 0 ? nullptr : static_cast<const QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(table));
    int32_t length = 0;
    const char16_t* text = atf ? atf->GetTextByLabel(label, &length) : nullptr;
    if (!text || length <= 0)
        return;
    // The row as a terminated string of at most 255 units.
    char16_t line[256] = {};
    // A row of 300 units loses its last 45; the array starts zeroed, so its final unit stays the
    // terminator.
    std::copy_n(text, std::min<int32_t>(length, 255), line);
    FontDrawRequest request;
    request.Init();
    request.fontHandle = atf->m_fontHandle;
    request.color = colour;
    request.sortDepth = 0.3f;
    request.layer = layer;
    request.textFlags = QX_TEXTFLAG_UTF16 | QX_TEXTFLAG_MIDDLE;
    DrawFontText(line, x, y, &request, nullptr, 0, 0);
}

void DrawFullScreen(float depth, uint32_t colour, int32_t layer)
{
    DrawRectangle(0.0f, 0.0f, kScreenWidth, kScreenHeight, depth, colour, 1, 1, 0, layer, nullptr);
}

void DrawGalleryImage(const char* name, float x, float y, float depth, uint32_t colour, int32_t layer, float scaleX,
                      float scaleY, int32_t blend, bool centred)
{
    const int32_t handle = FindGalleryImage(GetGalleryMode(), name);
    if (handle >= 0)
        DrawImageScaled(handle, x, y, depth, colour, blend, layer, centred ? 1 : 0, scaleX, scaleY, nullptr, 0, 0, 0);
}

float GalleryImageWidth(const char* name) { return ImageSize(name, false); }
float GalleryImageHeight(const char* name) { return ImageSize(name, true); }

} // namespace Gallery
