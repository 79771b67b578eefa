// The survival texts.
#include "TZSrc/SurvivalHub/HudText.h"

#include <cmath>
#include <numbers>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/ImmediateText.h"
#include "QXLib/Text/QX_CFontBase.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

constexpr int32_t kNoNumber = 0x7FFFFFFF;
bool g_tableSet = false;
int32_t g_table = -1;

// Every `from` replaced by `to`, scanning on after each inserted text.
void ReplaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to)
{
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::u16string Decimal(int32_t v)
{
    const std::string digits = std::to_string(static_cast<long long>(v));
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

void SetHudTextTable(int32_t handle)
{
    g_tableSet = handle != -1;
    g_table = handle;
}

int32_t GetHudTextTable()
{
    if (g_tableSet)
        return g_table;
    const MainGame_CBase* body = game_MainGameCommon::GetInstance()->GetMainGameBody();
    return body != nullptr ? body->GetSurvivalTextHandle() : -1;
}

void ResolveHudText(HudTextParam& p)
{
    if (p.resolved)
        return;
    const int32_t handle = GetHudTextTable();
    const auto* table = handle >= 0 ? dynamic_cast<const QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(handle))
                                    : nullptr;
    if (table == nullptr) {
        p.cachedScale = 1.0f;
        p.cachedFlags = 0;
        return;
    }
    std::u16string text;
    const int32_t row = p.textId != nullptr ? table->FindLabelIndex(p.textId) : -1;
    if (row >= 0) {
        int32_t length = 0;
        if (const char16_t* t = table->GetText(row, &length); t != nullptr && length > 0)
            text.assign(t, static_cast<size_t>(length));
    }
    // A missing id resolves to an empty text: nothing is drawn.
    if (p.replacement != nullptr)
        ReplaceAll(text, u"^s0;", p.replacement);
    ReplaceAll(text, u"^n;", u"\n");
    if (p.number != kNoNumber)
        ReplaceAll(text, u"^d;", Decimal(p.number));
    if (p.wrapWidth != 0)
        text = WrapHudText(text, p.wrapWidth);
    if (p.maxChars >= 0 && text.size() > static_cast<size_t>(p.maxChars))
        text.resize(static_cast<size_t>(p.maxChars));
    p.cachedFont = table->m_fontHandle;
    const QX_CFontBase* font = FontManager::GetInstance()->GetFont(p.cachedFont);
    const float height = font != nullptr ? font->GetLineHeight() : 0.0f;
    p.cachedScale = height > 0.0f ? ((p.size - 2.0f) * 1.3333334f * 0.666667f) / (height * 0.666667f) : 1.0f;
    p.cachedFlags = 0x20000 | (p.verticalAlign == 1 ? 0x100 : p.verticalAlign == 2 ? 0x200 : 0) |
                    (p.horizontalAlign == 1 ? 1 : p.horizontalAlign == 2 ? 2 : 0);
    p.cachedText = std::move(text);
    p.resolved = true;
}

void DrawHudTextPlain(HudTextParam& p)
{
    ResolveHudText(p);
    if (!p.resolved || p.cachedText.empty())
        return;
    FontDrawRequest r;
    r.Init();
    r.fontHandle = p.cachedFont;
    r.color = p.colour;
    r.addColor = 0;
    r.sortDepth = p.depth;
    r.scale = p.cachedScale;
    r.glyphScale = 1.0f;
    r.layoutWidth = 0.0f;
    r.layoutHeight = p.boxHeight;
    r.layer = p.layer;
    r.blendMode = 1;
    r.fixedAdvance = 0;
    r.textFlags = static_cast<uint32_t>(p.cachedFlags);
    r.revealLimit = -1;
    r.stencil = p.extraValue;
    r.shader = 50;
    DrawFontText(p.cachedText.c_str(), p.x, p.y + p.boxHeight * 0.666667f * 0.5f, &r, nullptr, 0, 0);
}

void DrawHudText(HudTextParam& p, uint32_t outlineColour, uint32_t fillColour, float radius, int32_t count)
{
    const float x0 = p.x, y0 = p.y;
    p.colour = outlineColour;
    for (int32_t i = 0; i < count; ++i) {
        const float angle = static_cast<float>(360 * i / count) * (2.0f * std::numbers::pi_v<float> / 360.0f);
        p.x = x0 + std::sin(angle) * radius;
        p.y = y0 + std::cos(angle) * radius;
        DrawHudTextPlain(p);
    }
    p.x = x0, p.y = y0;
    p.colour = fillColour;
    DrawHudTextPlain(p);
}

std::u16string WrapHudText(const std::u16string& text, int32_t width)
{
    if (width == 0)
        return text;
    std::u16string out;
    const CSaveDataManager* save = CSaveDataManager::GetInstance();
    if (save != nullptr && save->GetTextLanguageIndex() == 0) {
        const int32_t limit = width / 2 > 1 ? width / 2 : 1;
        int32_t count = 0;
        for (size_t j = 0; j < text.size(); ++j) {
            out += text[j];
            if (text[j] == u'\n') {
                count = 0;
                continue;
            }
            if (++count < limit)
                continue;
            if (j + 1 < text.size() && text[j + 1] == u'\n')
                continue;
            out += u'\n';
            count = 0;
        }
        return out;
    }
    int32_t lineLength = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(u" \n", start);
        end = end == std::u16string::npos ? text.size() : end + 1;
        const std::u16string piece = text.substr(start, end - start);
        const int32_t length = static_cast<int32_t>(piece.size());
        if (lineLength + length > width) {
            if (!out.empty())
                out.pop_back();
            out += u'\n';
            lineLength = 0;
        }
        out += piece;
        lineLength = piece.back() == u'\n' ? 0 : lineLength + length;
        start = end;
    }
    return out;
}
