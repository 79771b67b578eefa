#pragma once
// The survival texts: a text id of the survival text table (the font package the match
// scene body holds), its placeholders filled ("^s0;" a string, "^d;" a number, "^n;" a line
// break), wrapped and cut, scaled for a requested size and drawn through the font layer,
// plainly or with an outline of copies around it; beside them the number and date
// formatters whose wide texts the survival texts take as arguments.
#include <cstdint>
#include <string>

class GAME_CETCObjParam;
struct TechniqueParam;

struct HudTextParam {
    float x = 0.0f, y = 0.0f;
    float depth = 0.5f;
    int32_t layer = 0;
    const char* textId = nullptr;
    const char16_t* replacement = nullptr;
    bool resolved = false;
    float size = 32.0f;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t verticalAlign = 0;     // 1 middle (0x100), 2 bottom (0x200)
    int32_t horizontalAlign = 0;   // 1 centre (1), 2 right (2)
    int32_t number = 0x7FFFFFFF;   // none
    int32_t extraValue = 0;
    int32_t maxChars = -1;         // all
    int32_t wrapWidth = 0;
    float boxHeight = 0.0f;
    std::u16string cachedText;
    int32_t cachedFont = 0;
    float cachedScale = 1.0f;
    int32_t cachedFlags = 0;

    void Init() { *this = HudTextParam(); }
    void Release() { cachedText.clear(), cachedText.shrink_to_fit(); }
};

// The text table the survival texts come from (a text-table handle; -1: none loaded).
// Without one set the match scene body's survival text handle is read.
void SetHudTextTable(int32_t handle);
int32_t GetHudTextTable();

// The text of an id in the survival text table as it is stored (placeholders included);
// false when no table is loaded or the id is not in it.
bool FindHudText(const char* textId, std::u16string* out);
// Fills the parameter's cache once (a resolved parameter is never resolved again). Without a
// table the scale is 1, the flags 0 and the parameter stays unresolved.
void ResolveHudText(HudTextParam& param);
// The resolved text at (x, y + half the box height).
void DrawHudTextPlain(HudTextParam& param);
// The text with `count` copies in the outline colour around it at `radius`, then in the fill
// colour on top; a count of 0 or less draws the fill alone. The parameter keeps the fill
// colour and its position.
void DrawHudText(HudTextParam& param, uint32_t outlineColour, uint32_t fillColour, float radius, int32_t count);
// Lines of at most `width`: by characters in Japanese (width / 2 a line), else by words.
std::u16string WrapHudText(const std::u16string& text, int32_t width);

// The resolved text's size in font units (its measured pixels times the scale); 0 and 0
// without a table.
void MeasureHudText(HudTextParam& param, float* width, float* height);
// A fresh parameter of that id, size and alignment, measured; out[0] width, out[1] height.
float* MeasureHudTextById(float out[2], const char* textId, float size, int32_t verticalAlign,
                          int32_t horizontalAlign);
// The text drawn (middle-aligned) where the preceding text, drawn at x with the same size,
// ends.
void DrawHudTextAfter(float x, float y, float depth, int32_t layer, const char* textId, const char* precedingId,
                      uint32_t colour, int32_t number, float size);
// A size-40 text centred on the object's position plus (x, y), on a black box 50 wider than
// the text (of that alpha; 255 in the plain form), at the object's depth and layer.
void DrawBoxedTextAtObject(const GAME_CETCObjParam& object, const char* textId, float x, float y, int32_t number,
                           std::u16string text, uint32_t colour);
void DrawBoxedTextAtObjectEx(const GAME_CETCObjParam& object, const char* textId, float x, float y, int32_t number,
                             std::u16string text, uint32_t colour, uint8_t boxAlpha);
// Where a button glyph goes before a size-40 text centred on the object (the glyph name is
// not used); out[0] x, out[1] y.
float* GetGlyphAnchorBeforeText(float out[2], const GAME_CETCObjParam& object, const char* glyphName,
                                const char* textId);
// The glyph of that name before the text, moved back by (dx, dy) design units, in the colour
// (RGB) with the object's alpha; the boxed form puts a black box under it first.
void DrawGlyphBeforeText(const GAME_CETCObjParam& object, const char* glyphName, const char* textId, float dx,
                         float dy, uint32_t colour);
void DrawGlyphBeforeTextBoxed(const GAME_CETCObjParam& object, const char* glyphName, const char* textId, float dx,
                              float dy, uint32_t colour);
// "cmn_white.hip" at (x, y), scaled.
void DrawWhiteRect(float x, float y, float depth, int32_t layer, uint32_t colour, bool centred, float scaleX,
                   float scaleY);

// Decimal digits with a leading "-" for negative values; full width turns the digits into
// U+FF10..U+FF19 (the sign stays).
std::u16string& FormatNumber(std::u16string& out, int32_t value, bool fullWidth);
// The same right-aligned in `width` characters, filled with spaces on the left.
std::u16string& FormatNumberWidth(std::u16string& out, int32_t value, uint8_t width, bool fullWidth);
// a, the separator (" / ", full width U+FF0F), b.
std::u16string& FormatNumberPair(std::u16string& out, int32_t a, int32_t b, bool fullWidth);
// The local time of the seconds since 1970 in the pattern of the localized text
// "Profile_Match_Date" (a strftime pattern); empty when the pattern is not valid UTF-16 or
// the result passes 63 bytes. The game's one date formatter.
std::u16string& FormatMatchDate(std::u16string& out, const int64_t* time);
// The technique's name, " ", "DUNEX_Technic_004" with the level (nothing at level 0), two
// line breaks and its description (a "^d;" in it shows the level).
void BuildTechniqueText(std::u16string& out, const TechniqueParam& row, int32_t level);
// The resolved text into the object's text buffer, shown by its text slot n; at most 257
// units (and no more than the buffer holds), cut at a whole character. Nothing for a null
// object or a slot outside the object's.
void SetObjectTextFromHudText(GAME_CETCObjParam* object, HudTextParam& param, int32_t slot);
