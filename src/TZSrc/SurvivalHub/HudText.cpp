// The survival texts.
#include "TZSrc/SurvivalHub/HudText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/ImmediateText.h"
#include "QXLib/Text/QX_CFontBase.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "platform/Utf.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Same value as the default of HudTextParam::number. A parameter holding it keeps any "^d;" in its
// text, so this one number can't be shown.
constexpr int32_t kNoNumber = 0x7FFFFFFF;
// True only while a handle other than -1 is set; otherwise GetHudTextTable asks the match body
// anew on each call.
bool g_tableSet = false;
int32_t g_table = -1;

// Every `from` replaced by `to`, scanning on after each inserted text.
void ReplaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to)
{
    // Resuming behind the inserted text keeps the loop finite when `to` itself contains `from`.
    // `from` must not be empty, since an empty pattern matches at every position.
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::u16string Decimal(int32_t v)
{
    // The digits and the sign are plain ASCII, so each char becomes one UTF-16 unit of the same
    // value.
    const std::string digits = std::to_string(static_cast<long long>(v));
    return std::u16string(digits.begin(), digits.end());
}

// Design units to the 1280 x 720 screen.
constexpr float kToScreen = 0.666667f;

// Looks the texture up by name on every call and answers -1 when it isn't found.
int32_t WhiteImage()
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture("cmn_white.hip", &handle, nullptr, nullptr, nullptr) ? handle
                                                                                                            : -1;
}

void ObjectPoint(const GAME_CETCObjParam& object, float* x, float* y)
{
    // The origin through the row-vector world matrix.
    *x = object.world[12];
    *y = object.world[13];
}

// The digits 0-9 of a formatted number to U+FF10-U+FF19.
void Widen(std::u16string& text)
{
    // For example u'7' becomes 0xFF17. A minus sign or a space passes through unchanged.
    for (char16_t& c : text)
        if (c >= u'0' && c <= u'9')
            c = static_cast<char16_t>(c - u'0' + 0xFF10);
}

// UTF-16 to UTF-8 that refuses unpaired surrogates (the platform conversion replaces them).
bool StrictUtf8(const std::u16string& text, std::string* out)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A leading surrogate is accepted only with a trailing one right behind it; at the end
            // of the text it counts as unpaired.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            // Steps over the trailing half of the pair, which the next pass would otherwise refuse
            // as a lone one.
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    *out = plat::utf::ToUtf8(text);
    return true;
}

} // namespace

// Passing -1 withdraws the table set before, and the match scene body's handle counts again.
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

bool FindHudText(const char* textId, std::u16string* out)
{
    // A negative handle and a handle whose item isn't a QX_CText_ATF both end as a null table, so
    // the lookup fails the same way for either.
    const int32_t handle = GetHudTextTable();
    const auto* table = handle >= 0 ? dynamic_cast<const QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(handle))
                                    : nullptr;
    const int32_t row = table != nullptr && textId != nullptr ? table->FindLabelIndex(textId) : -1;
    if (row < 0)
        return false;
    int32_t length = 0;
    const char16_t* t = table->GetText(row, &length);
    // An id that is present with an empty text still succeeds and empties `out`; when the id or
    // the table is missing, `out` keeps what it held.
    out->assign(t != nullptr && length > 0 ? t : u"", t != nullptr && length > 0 ? size_t(length) : 0);
    return true;
}

void ResolveHudText(HudTextParam& p)
{
    // Once resolved, later changes to the id, number, size, alignment or wrapping have no effect
    // until `resolved` is cleared. Position, colour, depth and layer are read at draw time and may
    // change freely.
    if (p.resolved)
        return;
    const int32_t handle = GetHudTextTable();
    const auto* table = handle >= 0 ? dynamic_cast<const QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(handle))
                                    : nullptr;
    // `resolved` stays false here, so a parameter used before the table is loaded is tried again
    // on its next use.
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
    // The order of the steps matters. The string goes in first, so a "^n;" or "^d;" inside it is
    // expanded too. Wrapping follows the placeholders because it has to count the characters
    // really shown, and the cut comes last, so line breaks added by the wrapping count towards
    // maxChars.
    ReplaceAll(text, u"^n;", u"\n");
    if (p.number != kNoNumber)
        ReplaceAll(text, u"^d;", Decimal(p.number));
    if (p.wrapWidth != 0)
        text = WrapHudText(text, p.wrapWidth);
    // Counts UTF-16 units: 0 leaves an empty text, a negative value leaves it whole.
    if (p.maxChars >= 0 && text.size() > static_cast<size_t>(p.maxChars))
        text.resize(static_cast<size_t>(p.maxChars));
    p.cachedFont = table->m_fontHandle;
    const QX_CFontBase* font = FontManager::GetInstance()->GetFont(p.cachedFont);
    const float height = font != nullptr ? font->GetLineHeight() : 0.0f;
    // Brings the font's line height to (size - 2) * 4/3; the two 0.666667 factors cancel out. With
    // size 32 and a line height of 40 this is 30 * 1.3333334 / 40, about 1. Without a font, or
    // with a height of 0, the scale stays 1.
    p.cachedScale = height > 0.0f ? ((p.size - 2.0f) * 1.3333334f * 0.666667f) / (height * 0.666667f) : 1.0f;
    // Alignments other than 1 and 2 add no bit. A text centred both ways gets 0x20000 + 0x100 + 1
    // = 0x20101.
    p.cachedFlags = 0x20000 | (p.verticalAlign == 1 ? 0x100 : p.verticalAlign == 2 ? 0x200 : 0) |
                    (p.horizontalAlign == 1 ? 1 : p.horizontalAlign == 2 ? 2 : 0);
    p.cachedText = std::move(text);
    p.resolved = true;
}

void DrawHudTextPlain(HudTextParam& p)
{
    ResolveHudText(p);
    // Unresolved means there was no table; an empty text comes from a missing or empty id, or from
    // a cut to 0. Neither reaches the font layer.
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
    // The box height is in design units and goes to screen units before it is halved: a height of
    // 60 moves the text 20 down. At the default height of 0 the text sits at y itself.
    DrawFontText(p.cachedText.c_str(), p.x, p.y + p.boxHeight * 0.666667f * 0.5f, &r, nullptr, 0, 0);
}

// Works by changing the parameter's position and colour between calls of DrawHudTextPlain. The
// text is resolved by the first of these draws, and the others reuse the cache.
void DrawHudText(HudTextParam& p, uint32_t outlineColour, uint32_t fillColour, float radius, int32_t count)
{
    const float x0 = p.x, y0 = p.y;
    p.colour = outlineColour;
    for (int32_t i = 0; i < count; ++i) {
        // The integer division gives whole degrees: 8 copies stand at 0, 45, 90 and so on, while 7
        // copies have their second at 51. Angle 0 has sine 0 and cosine 1, so the first copy lies
        // at y0 + radius.
        const float angle = static_cast<float>(360 * i / count) * (2.0f * std::numbers::pi_v<float> / 360.0f);
        p.x = x0 + std::sin(angle) * radius;
        p.y = y0 + std::cos(angle) * radius;
        DrawHudTextPlain(p);
    }
    // The fill is drawn last, at the restored position, so that it covers the middle of the
    // outline copies.
    p.x = x0, p.y = y0;
    p.colour = fillColour;
    DrawHudTextPlain(p);
}

// Leaves existing line breaks in place and starts counting again after each of them.
std::u16string WrapHudText(const std::u16string& text, int32_t width)
{
    if (width == 0)
        return text;
    std::u16string out;
    const CSaveDataManager* save = CSaveDataManager::GetInstance();
    if (save != nullptr && save->GetTextLanguageIndex() == 0) {
        // A line takes half of `width` in characters, but at least one: width 20 gives 10 a line,
        // width 1 gives 1.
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
            // The text breaks here by itself, so adding another break would leave a blank line.
            // The count is reset when that break is read.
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
        // A piece is a word together with the space or break that ends it, so the space counts
        // towards the line length as well. Only the last piece can lack one.
        end = end == std::u16string::npos ? text.size() : end + 1;
        const std::u16string piece = text.substr(start, end - start);
        const int32_t length = static_cast<int32_t>(piece.size());
        if (lineLength + length > width) {
            // The character removed is the space or break that ended the previous piece, and the
            // new break takes its place. At width 5, "aaa bbb" holds "aaa " (4) when "bbb" would
            // make 7, so the result is "aaa\nbbb". After an existing break the removal prevents a
            // blank line. A word longer than the width is not split.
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

void MeasureHudText(HudTextParam& p, float* width, float* height)
{
    *width = 0.0f, *height = 0.0f;
    // Resolving here fills the parameter's cache, so drawing the same parameter afterwards shows
    // exactly the text that was measured.
    ResolveHudText(p);
    if (!p.resolved)
        return;
    QX_CFontBase* font = FontManager::GetInstance()->GetFont(p.cachedFont);
    if (font == nullptr || p.cachedText.empty())
        return;
    int32_t w = 0, h = 0;
    font->MeasureText(p.cachedText.c_str(), &w, &h, 0, 0, static_cast<uint32_t>(p.cachedFlags));
    *width = static_cast<float>(w) * p.cachedScale;
    *height = static_cast<float>(h) * p.cachedScale;
}

// Builds its own parameter, without a number or replacement string, so "^d;" and "^s0;" are
// measured as they are stored.
float* MeasureHudTextById(float out[2], const char* textId, float size, int32_t verticalAlign,
                          int32_t horizontalAlign)
{
    HudTextParam p;
    p.textId = textId;
    p.size = size;
    p.verticalAlign = verticalAlign;
    p.horizontalAlign = horizontalAlign;
    MeasureHudText(p, &out[0], &out[1]);
    return out;
}

void DrawHudTextAfter(float x, float y, float depth, int32_t layer, const char* textId, const char* precedingId,
                      uint32_t colour, int32_t number, float size)
{
    float before[2];
    MeasureHudTextById(before, precedingId, size, 1, 0);
    HudTextParam p;
    // The measured width is in design units and has to be scaled to the screen before it is added
    // to x.
    p.x = x + before[0] * kToScreen;
    p.y = y;
    p.depth = depth;
    p.layer = layer;
    p.textId = textId;
    p.colour = colour;
    p.number = number;
    p.size = size;
    p.verticalAlign = 1;
    DrawHudTextPlain(p);
}

void DrawBoxedTextAtObjectEx(const GAME_CETCObjParam& object, const char* textId, float x, float y, int32_t number,
                             std::u16string text, uint32_t colour, uint8_t boxAlpha)
{
    float px = 0.0f, py = 0.0f;
    ObjectPoint(object, &px, &py);
    x += px, y += py;
    const float depth = object.GetDepth();
    HudTextParam p;
    p.textId = textId;
    p.number = number;
    // Points into the by-value `text`, which lives until the function returns; the parameter is
    // local too, so the pointer doesn't outlast it. An empty string is not null and therefore
    // removes "^s0;" from the text.
    p.replacement = text.c_str();
    p.size = 40.0f;
    p.verticalAlign = 1;
    p.horizontalAlign = 1;
    float w = 0.0f, h = 0.0f;
    // Has to come before the box, whose size depends on it. The box is then drawn before the text
    // so that the text lies on top.
    MeasureHudText(p, &w, &h);
    DrawImageScaled(WhiteImage(), x, y, depth, static_cast<uint32_t>(boxAlpha) << 24, 1, object.renderLayer, 1,
                    (w + 50.0f) * 0.015625f, h * 0.015625f, nullptr, 0, 0, 0);
    p.x = x, p.y = y;
    p.depth = depth;
    p.layer = object.renderLayer;
    p.colour = colour;
    DrawHudTextPlain(p);
}

void DrawBoxedTextAtObject(const GAME_CETCObjParam& object, const char* textId, float x, float y, int32_t number,
                           std::u16string text, uint32_t colour)
{
    DrawBoxedTextAtObjectEx(object, textId, x, y, number, std::move(text), colour, 255);
}

// Assumes the text is centred on the object at size 40. With a measured width of 150 and the
// object at x 640, half the text is 50 screen units, and the glyph goes to 640 - 50 - 37.33 =
// 552.67.
float* GetGlyphAnchorBeforeText(float out[2], const GAME_CETCObjParam& object, const char* glyphName,
                                const char* textId)
{
    (void)glyphName;
    float size[2];
    MeasureHudTextById(size, textId, 40.0f, 1, 1);
    float px = 0.0f, py = 0.0f;
    ObjectPoint(object, &px, &py);
    // 56 and 18 design units left of and above the start of the centred text.
    out[0] = px - size[0] * 0.5f * kToScreen - 37.33335f;
    out[1] = py - 12.000006f;
    return out;
}

namespace {

void GlyphBeforeText(const GAME_CETCObjParam& object, const char* glyphName, const char* textId, float dx, float dy,
                     uint32_t colour, bool boxed)
{
    const float depth = object.GetDepth();
    float at[2];
    GetGlyphAnchorBeforeText(at, object, glyphName, textId);
    // Positive dx and dy move the glyph left and up, since they are subtracted.
    at[0] -= dx * kToScreen;
    at[1] -= dy * kToScreen;
    if (boxed)
        DrawImageScaled(WhiteImage(), at[0] - 10.666672f, at[1], depth, 0xFF000000u, 1, object.renderLayer, 0, 1.5f,
                        1.0f, nullptr, 0, 0, 0);
    // The glyph is drawn at (0, 0) and gets its place from the translation in elements 12 and 13
    // of this matrix.
    TextTransform transform;
    transform.matrix[12] = at[0];
    transform.matrix[13] = at[1];
    // The fraction is cut off: a draw alpha of 0.5 gives 127, or 0x7F in the top byte. `colour` is
    // merged with OR, so its own top byte should be 0 or it would add to the alpha.
    const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>(object.GetDrawAlpha() * 255.0f)) << 24;
    // The zeroed buffer and the copy of at most 31 characters keep the name terminated; a null
    // name becomes an empty one.
    char name[32] = {};
    if (glyphName != nullptr)
        std::strncpy(name, glyphName, sizeof name - 1);
    DrawIconGlyph(&GetResidentImageSet(), GetIconIndexByName(MakeName32(name)), 0.0f, 0.0f, depth,
                  object.renderLayer, alpha | colour, 1, &transform, 1, 0, 0);
}

} // namespace

void DrawGlyphBeforeText(const GAME_CETCObjParam& object, const char* glyphName, const char* textId, float dx,
                         float dy, uint32_t colour)
{
    GlyphBeforeText(object, glyphName, textId, dx, dy, colour, false);
}

void DrawGlyphBeforeTextBoxed(const GAME_CETCObjParam& object, const char* glyphName, const char* textId, float dx,
                              float dy, uint32_t colour)
{
    GlyphBeforeText(object, glyphName, textId, dx, dy, colour, true);
}

void DrawWhiteRect(float x, float y, float depth, int32_t layer, uint32_t colour, bool centred, float scaleX,
                   float scaleY)
{
    DrawImageScaled(WhiteImage(), x, y, depth, colour, 1, layer, centred ? 1 : 0, scaleX, scaleY, nullptr, 0, 0, 0);
}

std::u16string& FormatNumber(std::u16string& out, int32_t value, bool fullWidth)
{
    out = Decimal(value);
    if (fullWidth)
        Widen(out);
    return out;
}

// Only pads and never cuts: -5 in width 4 gets two spaces in front, while 12345 in width 3 stays
// whole. The filling is the ordinary space in the full-width form too.
std::u16string& FormatNumberWidth(std::u16string& out, int32_t value, uint8_t width, bool fullWidth)
{
    FormatNumber(out, value, fullWidth);
    if (out.size() < width)
        out.insert(0, width - out.size(), u' ');
    return out;
}

std::u16string& FormatNumberPair(std::u16string& out, int32_t a, int32_t b, bool fullWidth)
{
    // FormatNumber overwrites its output, so the second number needs a string of its own while
    // `out` already holds the first. 3 and 10 give "3 / 10".
    std::u16string second;
    FormatNumber(out, a, fullWidth);
    out += fullWidth ? u"\uFF0F" : u" / ";
    out += FormatNumber(second, b, fullWidth);
    return out;
}

std::u16string& FormatMatchDate(std::u16string& out, const int64_t* time)
{
    // Cleared first, so that each early return below leaves an empty string.
    out.clear();
    int32_t status = 0;
    std::u16string storage;
    std::u16string pattern(cons_LocalizeText::GetInstance().ResolveText("Profile_Match_Date", false, &status, &storage));
    if (pattern.size() > 64)
        pattern.resize(64);
    std::string format;
    if (time == nullptr || !StrictUtf8(pattern, &format))
        return out;
    const std::time_t seconds = static_cast<std::time_t>(*time);
    std::tm local = {};
    // The conversion fails for a time whose year doesn't fit the tm structure.
    if (localtime_r(&seconds, &local) == nullptr)
        return out;
    char bytes[64] = {};
    // A result that does not fit leaves nothing.
    if (std::strftime(bytes, sizeof bytes, format.c_str(), &local) == 0)
        return out;
    char16_t wide[65];
    if (DecodeMultiByteText(wide, std::size(wide), bytes))
        out = wide;
    return out;
}

void BuildTechniqueText(std::u16string& out, const TechniqueParam& row, int32_t level)
{
    HudTextParam p;
    // One parameter serves all the ids, so `resolved` has to be cleared each time or
    // ResolveHudText would return at once with the previous text. When no table is loaded the
    // cache is not rewritten, hence the empty string.
    const auto resolve = [&p](const char* id) {
        p.resolved = false;
        p.textId = id;
        ResolveHudText(p);
        return p.resolved ? p.cachedText : std::u16string();
    };
    const std::u16string name = resolve(row.name_text_id);
    std::u16string levelText;
    if (level > 0) {
        // Set after the name and before the description: a "^d;" in the description shows the
        // level, one in the name is left as stored. At level 0 no number is set, so both keep it.
        p.number = level;
        levelText = resolve("DUNEX_Technic_004");
    }
    const std::u16string description = resolve(row.desc_text_id);
    out = name + u" " + levelText + u"\n\n" + description;
}

void SetObjectTextFromHudText(GAME_CETCObjParam* object, HudTextParam& param, int32_t slot)
{
    // The slot indexes the object's `texts` array, so it is checked before anything is written.
    if (object == nullptr || slot < 0 || slot >= GAME_CETCObjParam::kTextEntries)
        return;
    ResolveHudText(param);
    // The buffer holds 257 units and the terminator; the object's byte buffer keeps them as
    // UTF-8, so the cut also stops where the bytes would not fit, never inside a character.
    constexpr size_t kUnits = 257;
    std::string bytes;
    size_t units = 0;
    for (size_t i = 0; i < param.cachedText.size();) {
        // A surrogate pair is taken as one step of 2 units, so neither limit can separate its
        // halves. With 256 units taken, a pair would make 258 and is left out whole.
        const size_t step = param.cachedText[i] >= 0xD800 && param.cachedText[i] <= 0xDBFF &&
                                    i + 1 < param.cachedText.size()
                                ? 2
                                : 1;
        if (units + step > kUnits)
            break;
        const std::string piece = plat::utf::ToUtf8(std::u16string_view(param.cachedText).substr(i, step));
        // One byte is kept free for the terminator. The byte limit is checked separately because a
        // single unit can take up to three bytes in UTF-8.
        if (bytes.size() + piece.size() > sizeof object->textBuffer - 1)
            break;
        bytes += piece;
        units += step;
        i += step;
    }
    // Clearing the whole buffer removes the rest of a longer earlier text and supplies the
    // terminator, which the copy below doesn't write.
    std::memset(object->textBuffer, 0, sizeof object->textBuffer);
    std::memcpy(object->textBuffer, bytes.data(), bytes.size());
    // The slot refers to the object's single buffer instead of a copy, so a later call for another
    // slot of the same object replaces the text of this one as well.
    object->texts[slot].text = object->textBuffer;
    // The slot draws with the text's own font (a font handle is given as handle + 16).
    if (param.resolved) {
        object->texts[slot].fontSelector = param.cachedFont + 16;
        object->texts[slot].scale = param.cachedScale;
    }
    // The count only grows, so slots above this one that are already in use stay in use.
    object->textCount = std::max(object->textCount, slot + 1);
}
