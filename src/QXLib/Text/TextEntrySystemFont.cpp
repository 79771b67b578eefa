/*
 * Measures and draws text-entry text with the fonts that QX_TextRenderService keeps by slot. The
 * measuring methods look up the slot's record, work in target pixels and convert to 2D screen
 * units at the end. DrawText draws nothing itself: it queues a system-font request, which the
 * render service lays out with the other queued text.
 */
#include "QXLib/Text/TextEntrySystemFont.h"

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Text/FontDrawRequest.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_SystemFont.h"
#include "QXLib/Text/QX_TextRenderService.h"
#include "platform/Font.h"

#include <cmath>
#include <string>

namespace {

// Null for a slot out of range or one whose height is not positive, such as the filler records
// CreateFont leaves. The pointer leads into the service's vector, so it must not be kept across a
// CreateFont call.
const QX_TextRenderService::SystemFont* FontOf(int32_t fontIndex)
{
    QX_TextRenderService* service = QX_TextRenderService::GetInstance();
    if (!service || fontIndex < 0)
        return nullptr;
    const auto& fonts = service->GetSystemFonts();
    if (size_t(fontIndex) >= fonts.size() || fonts[size_t(fontIndex)].height <= 0)
        return nullptr;
    return &fonts[size_t(fontIndex)];
}

// Target pixels per 2D screen unit (1.5 for the 1920 x 1080 frame).
float PixelsPerUnit()
{
    QXDX_CRenderer* r = QXDX_CRenderer::GetInstance();
    // The fallback of 1 avoids dividing by a zero screen width.
    return r && r->GetScreenWidth() > 0 ? float(r->GetTargetWidth()) / float(r->GetScreenWidth()) : 1.0f;
}

} // namespace

int32_t TextEntrySystemFont::GetAdvanceWidth(int32_t fontIndex, std::u16string_view text)
{
    const QX_TextRenderService::SystemFont* f = FontOf(fontIndex);
    if (!f || text.empty())
        return 0;
    plat::font::Face& face = QX_TextRenderService::GetInstance()->GetGlyphCache().GetFace();
    // The whole text is measured before the one rounding step, so rounding errors do not add up
    // per character: 100 pixels at 1.5 per unit give 67.
    const int32_t pixels = plat::font::TextAdvance(face, text.data(), text.size(), f->pixelSize);
    return static_cast<int32_t>(std::lround(float(pixels) / PixelsPerUnit()));
}

int32_t TextEntrySystemFont::GetLineHeight(int32_t fontIndex)
{
    const QX_TextRenderService::SystemFont* f = FontOf(fontIndex);
    // Uses the cell height and not the em size: a 36-pixel cell at 1.5 gives 24 units.
    return f ? static_cast<int32_t>(std::lround(float(f->height) / PixelsPerUnit())) : 0;
}

void TextEntrySystemFont::DrawText(int32_t fontIndex, float x, float y, uint32_t colour, uint32_t layer,
                                   std::u16string_view text)
{
    if (!FontOf(fontIndex) || text.empty())
        return;
    // A string_view need not end in a NUL, but the pointer passed on below carries no length, so a
    // terminated copy is made.
    const std::u16string terminated(text);
    FontDrawRequest r;
    r.Init();
    // The reverse of the step in PrepareSystemText, which subtracts kNoFont to get the slot back.
    r.fontHandle = FontManager::kNoFont + fontIndex;
    r.textFlags = QX_QTEXT_UTF16 | QX_QTEXT_SYSTEM_FONT;
    r.color = colour;
    r.layer = static_cast<int32_t>(layer);
    FontManager::GetInstance()->AddText2D(x, y, terminated.c_str(), r);
}

TextEntrySystemFont& TextEntrySystemFont::GetInstance()
{
    static TextEntrySystemFont font;
    return font;
}
