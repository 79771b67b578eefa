/*
 * Splits a localized line around its button tag and lays the pieces out from widths measured once.
 * Setup has to run before Draw, and again when the text, the language or the box changes, since
 * Draw takes the pieces and their sizes as stored. Measuring and drawing build their requests
 * through the same helpers, which keeps the two in step.
 */
#include "TZSrc/Scene/TeamSelect/KeyEntryPrompt.h"

#include <algorithm>
#include <string_view>

#include "QXLib/Text/FontDrawRequest.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"

namespace {

// Korean lines sit lower in their box.
constexpr int32_t kLanguageKorean = 3;
constexpr float kKoreanTextDrop = 2.0f;

// At most 31 units and a terminator.
void CopyWide(char16_t (&out)[32], std::u16string_view text)
{
    const size_t n = std::min<size_t>(text.size(), 31);
    std::copy_n(text.data(), n, out);
    out[n] = 0;
}

FontDrawRequest TextRequest(uint32_t colour, float depth, int32_t layer)
{
    FontDrawRequest request;
    request.Init();
    request.fontHandle = 0xFFFF;
    request.color = colour;
    request.sortDepth = depth;
    request.layer = layer;
    request.textFlags = QX_TEXTFLAG_AT_ONCE;
    return request;
}

float MeasureWide(const char16_t* text) { return MeasureFontText(text, TextRequest(0xFFFFFFFFu, 0.0f, 0), 0); }

void GlyphRequest(TextDrawParam& request, const char* tag)
{
    request.Init();
    request.textId = tag;
    request.isLiteral = 1;
}

} // namespace

// Empties the three strings, so a prompt drawn before Setup puts nothing on the screen.
KeyEntryPrompt::KeyEntryPrompt()
{
    m_textBefore[0] = 0;
    m_textAfter[0] = 0;
    m_glyphTag[0] = 0;
}

void KeyEntryPrompt::Setup(float boxWidth, float boxHeight)
{
    m_boxWidth = boxWidth;
    m_boxHeight = boxHeight;
    const char16_t* found = cons_LocalizeText::GetInstance().FindText(kTextId);
    const std::u16string_view text = found ? std::u16string_view(found) : std::u16string_view();
    const size_t caret = text.find(u'^');
    // The search starts at the caret, so a semicolon earlier in the text does not end the tag.
    const size_t semicolon = caret == std::u16string_view::npos ? caret : text.find(u';', caret);
    m_glyphTag[0] = 0;
    if (semicolon == std::u16string_view::npos) {
        CopyWide(m_textBefore, text);
        m_textAfter[0] = 0;
    } else {
        CopyWide(m_textBefore, text.substr(0, caret));
        CopyWide(m_textAfter, text.substr(semicolon + 1));
        // The tag keeps both marks. In "Press ^mDecide_S; to join" the caret is at 6 and the
        // semicolon at 16, so the tag is the 11 units from 6 to 16.
        const std::u16string_view tag = text.substr(caret, semicolon + 1 - caret);
        const size_t n = std::min<size_t>(tag.size(), 15);
        for (size_t i = 0; i < n; ++i)
            m_glyphTag[i] = char(tag[i] & 0xFF);
        m_glyphTag[n] = 0;
    }

    m_lineHeight = GetMainFontDrawParameter().LineHeight() * (2.0f / 3.0f);
    const float before = MeasureWide(m_textBefore);
    const float after = MeasureWide(m_textAfter);
    const size_t length = std::char_traits<char16_t>::length(m_textBefore);
    m_overlap = 0.0f;
    if (m_glyphTag[0] && length >= 2) {
        // This is the character before the last one: in "Press " the second s, since the last is
        // the space. Its width is how far the glyph moves left.
        const char16_t one[2] = {m_textBefore[length - 2], 0};
        m_overlap = MeasureWide(one);
    }
    m_glyphWidth = m_glyphHeight = 0.0f;
    if (m_glyphTag[0]) {
        TextDrawParam glyph;
        GlyphRequest(glyph, m_glyphTag);
        // The glyph is taken as square, so one measured width serves as its height too.
        m_glyphWidth = m_glyphHeight = float(cons_LocalizeText::MeasureText(&glyph)) * kGlyphScale;
    }
    // With 100 before, an overlap of 10, a glyph of 40 and 80 after, the line is 210 wide.
    m_totalWidth = m_glyphWidth + (before - m_overlap) + after;
}

void KeyEntryPrompt::Draw(float x, float y, float depth, int32_t layer, int32_t alpha) const
{
    // The clamp keeps alpha inside the top byte of the colour: 300 becomes 255.
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == 0)
        return;
    const uint32_t colour = uint32_t(alpha) << 24 | 0x00FFFFFFu;
    const float left = x + (m_boxWidth - m_totalWidth) * 0.5f;
    float top = y + (m_boxHeight - m_lineHeight) * 0.5f;
    if (CSaveDataManager::GetInstance()->GetLanguage() == kLanguageKorean)
        top += kKoreanTextDrop;

    FontDrawRequest request = TextRequest(colour, depth, layer);
    const float drawn = m_textBefore[0] ? DrawFontText(m_textBefore, left, top, &request, nullptr, 0, QX_TEXT_NO_LIMIT)
                                        : 0.0f;
    const float glyphX = left + drawn - m_overlap;
    if (m_glyphTag[0]) {
        TextDrawParam glyph;
        GlyphRequest(glyph, m_glyphTag);
        glyph.posX = glyphX;
        // The 6 is inside the halving, so the glyph sits 3 units below the middle of the box.
        glyph.posY = y + (m_boxHeight - m_glyphHeight + 6.0f) * 0.5f;
        glyph.depth = depth;
        glyph.renderLayer = layer;
        glyph.colour = colour;
        glyph.glyphScaleX = glyph.glyphScaleY = kGlyphScale;
        cons_LocalizeText::DrawText(&glyph);
    }
    if (m_textAfter[0]) {
        // The first request was handed out by address, so the second piece starts from a fresh
        // one.
        request = TextRequest(colour, depth, layer);
        DrawFontText(m_textAfter, glyphX + m_glyphWidth, top, &request, nullptr, 0, QX_TEXT_NO_LIMIT);
    }
}
