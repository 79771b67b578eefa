#pragma once
// The text draw request that screens fill and hand to the localized-text layer
// (cons_LocalizeText): what to show (a text id or a literal), where and how, and the layout
// the layer writes back. `TextDrawParam::Init` (the constructor) gives every field its
// neutral default; a request whose text changes is cleared with Init before it is reused,
// because a laid-out request is never laid out again.
#include <cstdint>
#include <string>

struct TextTransform;

// The request's words; TextDrawParam adds the storage of its shown text.
struct TextDrawFields {
    static constexpr int32_t kMaxLines = 100;
    static constexpr int32_t kInsertSlots = 5;

    // Results of the layout.
    int32_t isLaidOut = 0;
    int32_t lineCount = 0;
    int32_t textWidth = 0;
    int32_t lineWidths[kMaxLines] = {};
    int32_t tokenCount = 0;
    const char16_t* text = nullptr;   // the resolved text
    uint16_t lineTokenCounts[kMaxLines] = {};
    // 1: the id was not found and is shown itself; + 2: a character had no glyph.
    int32_t textStatus = 0;

    // Four name records the online code fills (a 32-byte string and its word each).
    struct NameRecord {
        char name[32] = {};
        int32_t word = 0;
    };
    NameRecord names[4];

    float posX = 100.0f;
    float posY = 100.0f;
    float depth = 0.5f;
    int32_t renderLayer = 286;
    const char* textId = nullptr;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t align = 0;            // 0 left, 1 centre, 2 right
    int32_t scrollTimer = -1;     // marquee frame counter
    int32_t scrollWidth = -1;     // marquee visible width; 0 or less: none
    float size = 36.0f;
    int32_t centreVertically = 0;
    int32_t isLiteral = 0;
    int32_t altBlend = 0;         // blend code 50 instead of 61
    const TextTransform* transform = nullptr;
    uint32_t styleFlags = 0;      // kTextStyle... below
    float revealCount = -1.0f;    // tokens shown by the typewriter; negative: all
    int32_t wrapWidth = 0;
    int32_t fontKind = 0;         // 1 asks for the user-ID font and is set back to 0
    const char* insertIds[kInsertSlots] = {};
    float glyphScaleX = 1.0f;
    float glyphScaleY = 1.0f;
    int32_t renderParam = 0;
    int32_t number = 0;           // shown by "^d;"
    int32_t spare = -1;
    int32_t clipWidth = 0;        // a line ends with an ellipsis past it; 0: no clipping
    float outlineWidth = 1.0f;
    uint32_t outlineColour = 0xFF000000u;
    uint32_t iconColour = 0;      // non-zero: icons in this colour instead of the text's
};

// The constructor is Init: every field 0 and the name strings empty, then the defaults
// above.
struct TextDrawParam : TextDrawFields {
    TextDrawParam() = default;
    // A copy keeps its own shown text: `text` follows into the copy's storage when it
    // pointed into the source's.
    TextDrawParam(const TextDrawParam& other) : TextDrawFields(other) { CopyShownText(other); }
    TextDrawParam& operator=(const TextDrawParam& other);

    void Init() { *this = TextDrawParam(); }
    // The network menus' defaults, which are Init's.
    void Reset() { Init(); }

    // Where the layer keeps a literal or a shown id for `text` (each request its own).
    std::u16string shownText;

private:
    void CopyShownText(const TextDrawParam& other);
};

enum : uint32_t {
    kTextStyleGreen = 0x1,        // red and blue scaled by 0.3
    kTextStyleShadow = 0x2,       // black at (+2, +2), 0.7 of the alpha
    kTextStyleWrap = 0x4,         // word wrap at wrapWidth
    kTextStyleNoDepth = 0x8,      // the sprite list goes with render flags 0x120000
    kTextStyleOutline = 0x10,     // outline of outlineWidth in outlineColour
    kTextStyleHanging = 0x20,     // punctuation hangs past the wrap; no squeeze
};
