#pragma once
// The survival texts: a text id of the survival text table (the font package the match
// scene body holds), its placeholders filled ("^s0;" a string, "^d;" a number, "^n;" a line
// break), wrapped and cut, scaled for a requested size and drawn through the font layer,
// plainly or with an outline of copies around it.
#include <cstdint>
#include <string>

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
