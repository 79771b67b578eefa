#pragma once
// The localized texts of the current language: a table of texts by text id read from the
// language's id list, amended by the appended list of the online environment package, and
// the two glyph sets (tool fonts with their glyph images) the text drawers use.
//
// Id list ("data/localize/<code>_idlist.txt"): UTF-16 little-endian, an optional byte-order
// mark (only U+FEFF is skipped), lines ending in LF or CR LF (a lone CR is an ordinary
// character). A line starting with an ASCII letter is an id (its units' low bytes, at most
// 63); the line after it is that id's text. An empty line is skipped alone; any other
// line that does not start with a letter is skipped where an id is expected.
//
// Glyph sets: "data/localize/<code>_glyph_<n>.hip" (the glyph image) and ".abc" (its glyph
// table), n = 0 and 1.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QXLib/Text/QX_CFont_Tool.h"

struct TextDrawParam;
struct TextDrawContext;
using TextToken = uint32_t;

class GlyphSet {
public:
    std::unique_ptr<QX_CFont_Tool> font = std::make_unique<QX_CFont_Tool>();
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t textureHandle = -1;
    std::unique_ptr<uint8_t[]> table;
    int32_t tableSize = 0;
    int32_t tableCapacity = 0;
    std::unique_ptr<uint8_t[]> image;
    int32_t imageSize = 0;
    int32_t imageCapacity = 0;
    int32_t digitAdvance = 14;
};

class cons_LocalizeText {
public:
    static constexpr int32_t kTextCapacity = 1582000;
    static constexpr int32_t kAppendCapacity = 30000;
    static constexpr int32_t kMaxEntries = 8500;
    static constexpr int32_t kIdBytes = 64;
    static constexpr int32_t kGlyphSets = 2;
    static constexpr int32_t kMaxHandles = 10;
    static constexpr int32_t kTableCapacity0 = 1200000;
    static constexpr int32_t kTableCapacityOther = 300000;
    static constexpr int32_t kImageCapacity01 = 9800000;
    static constexpr int32_t kImageCapacityOther = 1800000;
    // The longest literal or shown id a request gets back, in units.
    static constexpr size_t kShownTextMax = 511;

    static cons_LocalizeText& GetInstance();

    // The glyph sets' buffers, the text buffer and the append buffer (once at start-up;
    // again does nothing).
    void AllocateBuffers();
    // Queues the reads of the current language's glyph sets and id list and sets the main
    // font's line metrics. A file that is missing or too large is reported (fatal) and the
    // load fails; see GetLoadError.
    int32_t StartLoad();
    bool IsLoadFinished() const;
    // Once IsLoadFinished: checks that every queued read delivered its whole file and frees
    // the request slots. False (once, with the message naming the file) when one did not.
    bool FinishLoads(std::string* error);
    // Builds the glyph sets and the text index from what was read (only while a load is
    // pending). Returns 0.
    int32_t BuildGlyphSets();
    void BuildTextIndex();
    // Reads an id list of `size` bytes. The base list (append false) replaces the table;
    // its capacity breaches are fatal. An appended list amends it (known ids get the new
    // text, new ids are added); a list that breaks a limit is refused whole with a warning
    // and the table stays as it was. False when the list was refused.
    bool ParseIdList(const uint8_t* buffer, int32_t size, bool append);
    // Applies the online environment package's "<code>_appendidlist.txt" when present.
    void ApplyAppendList();
    // Amends the table from an appended list's bytes (ApplyAppendList's second half).
    bool ApplyAppendBytes(const uint8_t* bytes, size_t size);

    // The text of an id (compared byte by byte as unsigned characters), or null; the
    // position in the sorted order goes to `position` (-1 on a miss).
    const char16_t* FindText(const char* id, int32_t* position = nullptr) const;
    // The text a request shows: a literal widened byte by byte; else the id followed by
    // "_Steam", then the plain id; else the id itself with *textStatus = 1. Literals and
    // shown ids are written into `storage` (the caller's, so each request keeps its own),
    // cut to 511 units. A null id shows nothing and sets the status to 1.
    std::u16string_view ResolveText(const char* textId, bool isLiteral, int32_t* textStatus,
                                     std::u16string* storage) const;
    int32_t GetTextCount() const { return m_entryCount; }
    // The id of entry i in table order (the id list's order); "" outside the table.
    const char* GetEntryId(int32_t i) const { return i >= 0 && i < m_entryCount ? m_entries[size_t(i)].id : ""; }

    int32_t GetLanguage() const { return m_language; }
    bool IsLoadPending() const { return m_loadPending != 0; }
    int32_t GetGlyphSetCount() const { return m_glyphSetCount; }
    GlyphSet& GetGlyphSet(int32_t i) { return m_glyphSets[i >= 0 && i < kGlyphSets ? i : 0]; }
    // Empty unless a load failed.
    const std::string& GetLoadError() const { return m_loadError; }

    // ---- Measuring and drawing (cons_TextLayout.cpp, cons_TextDraw.cpp) ----
    // Every operation takes a request filled by the caller (TextDrawParam). Lengths are
    // pixels of the 1280 x 768 layout; glyphs are drawn at 2/3 of their image size. A
    // request asking for the user-ID font (fontKind 1) is set back to the main font.

    // Lays the request out (once: a laid-out request is kept) and answers its textWidth.
    static int32_t MeasureText(TextDrawParam* request);
    static int32_t MeasureTextRounded(TextDrawParam* request);
    // out[0] the width, out[1] the height of the lines of an earlier layout (0, 0 before).
    static void GetLineSize(float out[2], const TextDrawParam* request);
    // Lays out and draws at posX, posY; answers textWidth.
    static int32_t DrawText(TextDrawParam* request);
    // Draws in a 30-pixel line box at posX, posY: verticalAnchor 0 puts the text's top on
    // the box, 1 its middle, 2 its bottom; alignOverride 0..2 replaces align. The caller's
    // request is not laid out (a copy is). lineHeight is not read.
    static int32_t DrawTextInLine(TextDrawParam* request, float lineHeight, uint32_t verticalAnchor,
                                  int32_t alignOverride);
    // A fresh request at (x, y), optionally scaled by scale[0], scale[1] and turned about
    // (x, y) by `radians` (as the objects turn their images), drawn in a line box.
    static int32_t DrawTextEx(float x, float y, float depth, int32_t renderLayer, const char* textId,
                              int32_t fontKind, float lineHeight, uint32_t colour, uint32_t verticalAnchor,
                              int32_t alignOverride, int32_t isLiteral, int32_t renderParam, uint32_t styleFlags,
                              int32_t wrapWidth, const char* insertId0, int32_t number, const float* scale,
                              float radians = 0.0f);
    // A fresh request from these fields (shadow adds style 0x2, flag8 style 0x8), drawn.
    static int32_t DrawTextFields(const void* owner, float x, float y, float depth, int32_t renderLayer,
                                  const char textId[64], uint32_t colour, int32_t align, int32_t scrollTimer,
                                  int32_t scrollWidth, int32_t shadow, int32_t altBlend, int32_t isLiteral,
                                  int32_t flag8, int32_t number);

    // The passes underneath.
    static int32_t LayoutText(TextDrawContext* context);
    static int32_t LayoutTextRounded(TextDrawContext* context);
    static int32_t DrawLaidOutText(TextDrawContext* context);
    // Measures (context draw 0) or draws one token at (x, y); answers its advance.
    static float DrawTextToken(TextDrawContext* context, TextToken token, float x, float y, bool notFirst);
    // The tokens of the request's text in reading order, at most 256; answers the count.
    static int32_t CollectTextTokens(TextDrawParam* request, TextToken out[256]);

    // Takes an id list already in memory as the loaded one and builds the index (the
    // appended list included). False, with nothing changed, for a list that does not fit.
    bool LoadIdListBytes(const uint8_t* bytes, size_t size);
    // A language's files already in memory, taken as a finished load takes them (the two
    // glyph sets' images and tables, then the id list) and built; for the screenshot tests
    // and tools, which have no file reader. False, with the reason in GetLoadError, when a
    // file is too large or cannot be used.
    struct MemoryFile {
        const uint8_t* data = nullptr;
        size_t size = 0;
    };
    bool LoadFromMemory(int32_t language, const MemoryFile images[kGlyphSets], const MemoryFile tables[kGlyphSets],
                        MemoryFile idList);
    // The language the texts were loaded in, as the layout reads it (tests).
    void SetLanguageForTests(int32_t language) { m_language = language; }
    // Back to the state of a new instance, buffers kept (tests).
    void ResetForTests();

private:
    cons_LocalizeText();
    struct Entry {
        char id[kIdBytes];
        const char16_t* text;
    };
    struct Parsed {
        std::string id;
        const char16_t* text;
    };
    bool Fail(const std::string& message);
    void Sort();
    static void CutAtLineEnds(char16_t* units, size_t count);
    void ResetState();

    std::unique_ptr<char16_t[]> m_text;     // capacity plus one zero unit
    int32_t m_textSize = 0;
    std::vector<Entry> m_entries;
    std::vector<int32_t> m_sorted;
    int32_t m_entryCount = 0;
    std::unique_ptr<char16_t[]> m_append;   // capacity plus one zero unit
    int32_t m_appendSize = 0;
    std::vector<std::unique_ptr<char16_t[]>> m_retiredAppends;
    int32_t m_handles[kMaxHandles] = {};
    int32_t m_handleSizes[kMaxHandles] = {};
    std::string m_handlePaths[kMaxHandles];
    int32_t m_handleCount = 0;
    int32_t m_loadPending = 0;
    GlyphSet m_glyphSets[kGlyphSets];
    int32_t m_glyphSetCount = kGlyphSets;
    int32_t m_language = 0;
    std::string m_loadError;
};
