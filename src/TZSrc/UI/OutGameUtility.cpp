#include "TZSrc/UI/OutGameUtility.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"

namespace Scene::Common::UI::Utility {

void WaitState::Start(int32_t frames, std::function<void()> onDone)
{
    m_frames = frames;
    m_count = 0;
    m_onDone = std::move(onDone);
}

// Returns true while waiting. After Start with 3 frames, two updates return true and the third
// calls OnDone and returns false; with 0 frames the first update already ends the wait.
bool WaitState::Update()
{
    ++m_count;
    if (m_count < m_frames)
        return true;
    OnDone();
    return false;
}

} // namespace Scene::Common::UI::Utility

namespace {

constexpr uint32_t kIconFaintRgb = 0x48404Du;
constexpr int32_t kIconFaintAlpha = 76;
constexpr float kInFrontDepth = 0.01f;
constexpr uint32_t kWideTextFlags = 256;
constexpr int32_t kMeasureLayer = 286;
constexpr float kTextSize = 36.0f;
constexpr uint32_t kTextBlack = 0xFF000000u;
constexpr uint32_t kDrawModeWord = 0x10200u;

int32_t Language() { return CSaveDataManager::GetInstance()->GetLanguage(); }

bool IsEuropean(int32_t language) { return language == 1 || (language >= 5 && language <= 8); }

// The fraction is dropped and only the low byte kept: 127.5 gives 127, but 256 wraps to 0, so
// callers must stay within 0 to 255.
uint32_t AlphaByte(float alpha) { return uint32_t(int32_t(alpha)) & 0xFFu; }

// The object's own text (text line 0), made current.
void TakeBuffer(GAME_CETCObjParam& object)
{
    // Terminates the buffer whatever was copied into it. The text pointer set next points into the
    // object itself, so a plain copy of the object would still refer to the first one's buffer.
    object.textBuffer[sizeof object.textBuffer - 1] = '\0';
    object.texts[0].text = object.textBuffer;
    if (object.textCount < 1)
        object.textCount = 1;
}

} // namespace

int32_t FormatText64(char (&buffer)[64], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // The result is the length the full text needs, not what was stored: 64 or more means it was
    // cut to 63 characters.
    return n < 0 ? -1 : n;
}

float GetObjectDepth(const GAME_CETCObjParam& object) { return object.GetDepth(); }

// The font group is also the position of a language's value among the five: Japanese,
// the European languages, traditional Chinese, simplified Chinese, Korean.
int32_t GetLanguageFontGroup()
{
    const int32_t language = Language();
    if (language == 0)
        return 0;
    if (IsEuropean(language))
        return 1;
    // Languages 3 and 4 swap places here: 3 gives group 4 and 4 gives group 3. An unknown language
    // gives 5, one past the five values, which the two pickers below answer with 0.
    switch (language) {
    case 2: return 2;
    case 3: return 4;
    case 4: return 3;
    default: return 5;
    }
}

int32_t PickIntByLanguage(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    const int32_t values[5] = {a, b, c, d, e};
    const int32_t group = GetLanguageFontGroup();
    return group < 5 ? values[group] : 0;
}

float PickByLanguage(float a, float b, float c, float d, float e)
{
    const float values[5] = {a, b, c, d, e};
    const int32_t group = GetLanguageFontGroup();
    return group < 5 ? values[group] : 0.0f;
}

// Applies one parent's scale and position to a child. A child at x 10 with scale 1, under a parent
// at x 100 with scale 2, lands at 100 + 10 * 2 = 120 with scale 2.
ObjectPlacement CarryPlacement(const ObjectPlacement& child, const GAME_CETCObjParam& parent)
{
    const float sx = parent.scale[0], sy = parent.scale[1];
    ObjectPlacement p;
    p.x = parent.position[0] + (sx == 1.0f ? child.x : child.x * sx);
    p.y = parent.position[1] + (sy == 1.0f ? child.y : child.y * sy);
    p.scaleX = child.scaleX * sx;
    p.scaleY = child.scaleY * sy;
    return p;
}

ObjectPlacement GetObjectPlacement(const GAME_CETCObjParam& object)
{
    ObjectPlacement p;
    p.x = object.position[0];
    p.y = object.position[1];
    p.scaleX = object.scale[0];
    p.scaleY = object.scale[1];
    // A broken parent chain that loops would never end: a chain is at most as deep as a
    // group holds objects, far below this bound.
    int32_t depth = 0;
    // Works from the nearest parent outwards, because each step expects the placement in that
    // parent's own coordinates.
    for (const GAME_CETCObjParam* parent = object.GetParent(); parent != nullptr && depth < 256;
         parent = parent->GetParent(), ++depth)
        p = CarryPlacement(p, *parent);
    return p;
}

void GetObjectIconPosition(const ObjectPlacement& placement, float offsetX, float offsetY, float out[2])
{
    // The offset is added after the conversion, so it is in screen units and does not grow with
    // the object's scale.
    out[0] = placement.x * kObjectToScreen + offsetX;
    out[1] = placement.y * kObjectToScreen + offsetY;
}

void DrawObjectIconEx(const GAME_CETCObjParam& object, int32_t icon, float offsetX, float offsetY, uint32_t rgb,
                      int32_t alpha, bool inFront)
{
    const ObjectPlacement p = GetObjectPlacement(object);
    float at[2];
    GetObjectIconPosition(p, offsetX, offsetY, at);
    TextTransform t;
    MakeScaleTranslateMatrix(t, at[0], at[1], p.scaleX, p.scaleY);
    // The object's own alpha fades the icon's: a draw alpha of 0.5 with 76 gives 38. The result
    // goes into the top byte, above the 24 colour bits.
    const uint32_t a = AlphaByte(object.GetDrawAlpha() * float(alpha));
    const float depth = GetObjectDepth(object) - (inFront ? kInFrontDepth : 0.0f);
    DrawIconGlyph(nullptr, icon, 0.0f, 0.0f, depth, object.renderLayer, (a << 24) | (rgb & 0xFFFFFFu), 1, &t, 1, 0, 0);
}

void DrawObjectIcon(const GAME_CETCObjParam& object, int32_t icon, float offsetX, float offsetY)
{
    DrawObjectIconEx(object, icon, offsetX, offsetY, 0xFFFFFFu, 255, false);
}

void DrawObjectIconFaint(const GAME_CETCObjParam& object, int32_t icon, float offsetX, float offsetY)
{
    DrawObjectIconEx(object, icon, offsetX, offsetY, kIconFaintRgb, kIconFaintAlpha, true);
}

void DrawObjectWideText(const GAME_CETCObjParam& object, const char16_t* text, uint32_t colourMask)
{
    if (text == nullptr)
        return;
    float x = object.position[0], y = object.position[1];
    int32_t depth = 0;
    for (const GAME_CETCObjParam* parent = object.GetParent(); parent != nullptr && depth < 256;
         parent = parent->GetParent(), ++depth) {
        // Only positions are summed here; the parents' scales are ignored, and the text is drawn
        // at scale 1.
        x += parent->position[0];
        y += parent->position[1];
    }
    // The mask is applied to white with the object's alpha, so it can only remove bits. A mask of
    // 0xFFFF0000 gives red, and one without its top byte makes the alpha 0.
    const uint32_t colour = ((AlphaByte(object.GetDrawAlpha() * 255.0f) << 24) | 0xFFFFFFu) & colourMask;
    DrawFontTextEx(text, x * kObjectToScreen, y * kObjectToScreen, object.renderLayer, kWideTextFlags,
                   GetObjectDepth(object), colour, 1.0f, 0, 0, nullptr, 0, 0);
}

int32_t MeasureObjectText(const GAME_CETCObjParam& object, bool inScriptUnits)
{
    TextDrawParam request;
    request.textId = object.texts[0].text;
    request.renderLayer = kMeasureLayer;
    request.size = kTextSize;
    request.colour = kTextBlack;
    const int32_t width = cons_LocalizeText::MeasureText(&request);
    // Script units are about 1.5 times the measured width, with the fraction dropped: 100 gives
    // 149.
    return inScriptUnits ? int32_t(float(width) / 6.66667f * 10.0f) : width;
}

// The format must take a string first and an int second, as the arguments are passed unchecked. A
// null format gives an empty text.
void SetObjectTextFormatted(GAME_CETCObjParam& object, const char* format, const char* text, int32_t byte)
{
    char formatted[64] = {};
    if (format != nullptr && FormatText64(formatted, format, text != nullptr ? text : "", byte) < 0)
        formatted[0] = '\0';
    // Formatting goes to a local array first, so text may point into the object's own buffer.
    GAME_CETCObjectBase::CopyStringFromStream(object.textBuffer, formatted, 0);
    TakeBuffer(object);
}

void SetObjectText(GAME_CETCObjParam& object, const char* text)
{
    GAME_CETCObjectBase::CopyStringFromStream(object.textBuffer, text != nullptr ? text : "", 0);
    TakeBuffer(object);
}

// Turns UTF-8 into UTF-16. maxCount includes the terminator, so room for 4 holds 3 units. Failure
// leaves an empty string, not the part decoded so far, except when out is null or maxCount is 0,
// where nothing is written.
bool DecodeMultiByteText(char16_t* out, size_t maxCount, const char* text)
{
    if (out == nullptr || maxCount == 0)
        return false;
    const auto fail = [out] {
        out[0] = 0;
        return false;
    };
    if (text == nullptr)
        return fail();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t written = 0;
    for (size_t i = 0;;) {
        if (written == maxCount)
            return fail();   // no room left, not even for the terminator
        const unsigned char lead = bytes[i];
        if (lead == 0) {
            out[written] = 0;
            return true;
        }
        uint32_t value = 0;
        size_t length = 0;
        // The smallest value that needs this many bytes; it lets the check below refuse overlong
        // forms such as C0 80, which would decode to 0.
        uint32_t least = 0;
        if (lead < 0x80)
            value = lead, length = 1;
        else if ((lead & 0xE0) == 0xC0)
            value = lead & 0x1Fu, length = 2, least = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            value = lead & 0x0Fu, length = 3, least = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            value = lead & 0x07u, length = 4, least = 0x10000;
        else
            return fail();
        // Each following byte adds six bits: E3 81 82 starts at 3, becomes 0xC1, then 0x3042.
        // Stopping at the first byte of another kind also keeps the read from passing the
        // terminator.
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return fail();   // a terminator here is an incomplete sequence
            value = (value << 6) | (next & 0x3Fu);
        }
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return fail();
        i += length;
        if (value < 0x10000) {
            out[written++] = char16_t(value);
            continue;
        }
        // Values above 0xFFFF need two units: 0x1F600 leaves 0xF600, which splits into 0xD83D and
        // 0xDE00.
        value -= 0x10000;
        out[written++] = char16_t(0xD800 + (value >> 10));
        // Checked between the halves so that the second one is not written past the end.
        if (written == maxCount)
            return fail();
        out[written++] = char16_t(0xDC00 + (value & 0x3FF));
    }
}

void InitTextDrawParamEx(TextDrawParam& param, int32_t value, int32_t anchor, const char* textId, const char* id,
                         int32_t layer, uint32_t flags)
{
    // Init comes first so that the values below are set over whatever it leaves in the fields.
    param.Init();
    param.glyphScaleX = 0.0f;
    param.glyphScaleY = 0.0f;
    param.number = value;
    param.align = anchor;
    param.textId = textId;
    param.insertIds[0] = id;
    param.renderLayer = layer;
    // The flags are added to the fixed draw mode bits; a caller can set more bits but cannot clear
    // these.
    param.renderParam = int32_t(flags | kDrawModeWord);
    param.size = kTextSize;
    param.colour = kTextBlack;
}

void MakeScaleTranslateMatrix(TextTransform& transform, float x, float y, float scaleX, float scaleY)
{
    // The reset matters because only four matrix elements are written below; the others keep their
    // default values.
    InitSpriteDrawParam2(transform);
    // Row vectors: scaling first, then the translation in the bottom row.
    transform.matrix[0] = scaleX;
    transform.matrix[5] = scaleY;
    transform.matrix[12] = x;
    transform.matrix[13] = y;
}

TextTransform& InitSpriteDrawParam2(TextTransform& transform)
{
    transform = TextTransform();
    return transform;
}

int32_t GetCharacterOpenState(int32_t character)
{
    // A character with none of the three conditions gives 0, as does one whose condition is met
    // and who is no longer unscouted. Met but not yet scouted gives 1, and a condition still unmet
    // gives 2.
    if (!HasScoutCondition(character, 0) && !HasScoutCondition(character, 1) && !HasScoutCondition(character, 2))
        return 0;
    if (IsScoutConditionMet(character))
        return IsNotYetScouted(character) ? 1 : 0;
    return 2;
}

bool IsSaveOption22Off()
{
    return GetRecordWord(*CSaveDataManager::GetInstance()->GetSystemData(), SaveOption::kDisplayNameOption) == 0;
}

// Jumps to the opposite end instead of taking a remainder, which suits steps of one: with 0 to 4,
// -1 gives 4 and 5 gives 0, but 7 gives 0 too.
int32_t WrapIndex(int32_t value, int32_t lo, int32_t hi)
{
    if (value < lo)
        return hi;
    if (value > hi)
        return lo;
    return value;
}
