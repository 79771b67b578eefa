#pragma once
// The story font and the story text layout: the glyph table of a text package's "font.abc",
// the markup of story texts and the layout of a text into glyph records, which the message
// window and the backlog draw as textured quads.
//
// Markup tags are "<" name [argument [argument [argument]]] ">", the name and each argument
// at most 31 characters, separated by single spaces. A "<" that does not start a known,
// complete tag is a character. Numeric arguments are decimal digits only: anything else, or
// more than 15 digits, reads 0.
#include <cstddef>
#include <cstdint>
#include <string>

class IFontDrawParameter;

namespace advlib {

// The save record's languages.
enum StoryLanguage : int32_t {
    kLangJapanese = 0, kLangEnglish = 1, kLangTraditionalChinese = 2, kLangKorean = 3, kLangSimplifiedChinese = 4,
    kLangFrench = 5, kLangItalian = 6, kLangGerman = 7, kLangSpanish = 8
};
bool IsLatinLanguage(int32_t language);
// Lines of one page of the message window and of one backlog entry: 4, or 3 for Japanese
// and both Chinese languages.
int32_t LinesPerPage(int32_t language);

// The markup tags by number; 12 to 14 stand for a character.
enum StoryTag : int32_t {
    kTagNone = 0, kTagClick = 1, kTagColour = 2, kTagColourEnd = 3, kTagSize = 4, kTagSizeEnd = 5,
    kTagItalic = 6, kTagItalicEnd = 7, kTagRuby = 8, kTagRubyReading = 9, kTagRubyEnd = 10, kTagEvent = 11,
    kTagLt = 12, kTagGt = 13, kTagDq = 14
};

struct StoryTagRead {
    int32_t tag = kTagNone;
    int64_t args[3] = {};
    int32_t argCount = 0;
    int32_t length = 0;   // UTF-16 units the tag takes
};
// The tag that starts at `text` (a "<"); tag kTagNone when none does.
StoryTagRead ReadStoryTag(const char16_t* text);
// A numeric argument: its decimal digits, 0 for any other character or more than 15 digits.
int64_t ReadStoryNumber(const char16_t* text, int32_t length);

struct StoryGlyphMetrics {
    uint16_t code = 0;
    int32_t xOffset = 0;
    int32_t width = 0;
    int32_t reserved = 0;
    int32_t height = 0;
    int32_t fontSize = 0;
    bool carriageReturn = false;
    bool breakable = false;
    // A line break (line feed, carriage return, the two characters "\n"): no glyph.
    bool lineBreak = false;
    int32_t left = 0, right = 0, top = 0, bottom = 0;   // texel rectangle, 0 without one
};

// The glyph table of "font.abc". It points into the loaded file, which must outlive it, and
// owns nothing.
class CAdvFontData {
public:
    static constexpr uint32_t kTypeRange = 4;
    static constexpr uint32_t kTypeMap = 5;
    static constexpr uint32_t kTypeMapRects = 0x41535720u;   // " WSA"
    static constexpr std::size_t kGlyphBytes = 24;
    static constexpr std::size_t kRectBytes = 32;

    CAdvFontData() = default;
    virtual ~CAdvFontData() = default;

    // Reads the table of a file. Another type leaves it empty and answers true (nothing to
    // report); a table whose counts, code map or records run past the file leaves it empty,
    // false with the fault in `fault`.
    bool Read(const void* data, std::size_t size, std::string* fault);
    void Clear() { *this = CAdvFontData(); }
    bool IsEmpty() const { return glyphs_ == nullptr; }

    // The metrics of the character at `text` and the position after it; null at the text's
    // end (code 0). The metrics are cleared first.
    const char16_t* GetGlyph(const char16_t* text, StoryGlyphMetrics* out) const;
    // The glyph index of a code: 0 outside the table or for a map entry outside the records.
    int32_t IndexOf(uint32_t code) const;

    int32_t GetFontSize() const { return fontSize_; }
    uint16_t GetFirstCode() const { return firstCode_; }
    uint16_t GetLastCode() const { return lastCode_; }
    uint32_t GetGlyphCount() const { return glyphCount_; }
    bool HasCodeMap() const { return codeMap_ != nullptr; }
    bool HasRects() const { return rects_ != nullptr; }

private:
    int32_t fontSize_ = 0;
    uint16_t firstCode_ = 0;
    uint16_t lastCode_ = 0;
    uint32_t glyphCount_ = 0;
    const uint8_t* codeMap_ = nullptr;
    const uint8_t* glyphs_ = nullptr;
    const uint8_t* rects_ = nullptr;
};

// One laid-out record: a character (code), a line break (code 10) or a control record of a
// tag (code 0, control = the tag's number).
struct StoryGlyphRecord {
    uint16_t code = 0;
    uint32_t colour = 0xFFFFFFFFu;
    float size = 1.0f;
    int32_t control = 0;
};

constexpr int32_t kStoryLayoutCapacity = 1024;
constexpr int32_t kStoryEventMarks = 4;

// What the layout depends on besides the text: the language, whether the backlog is open,
// whether skip or auto mode is on, and the font draw parameter that gives the advances (the
// glyph's own width when there is none).
struct StoryLayoutOptions {
    int32_t language = kLangJapanese;
    bool backlogOpen = false;
    bool skipOrAuto = false;
    IFontDrawParameter* parameter = nullptr;
};

struct StoryLayoutResult {
    int32_t records = 0;
    int32_t glyphs = 0;     // visible records: characters and line breaks, not readings
    int32_t readings = 0;
    int32_t lines = 1;
    float widest = 0.0f;
    int32_t eventCount = 0;
    int32_t eventMarks[kStoryEventMarks] = {};   // visible records before each "event" tag
};

// Lays a text out into at most `capacity` records (colour: the layout's colour argument;
// list: the backlog's and list texts' flag). Answers the number of records written.
int32_t LayoutStoryText(const char16_t* text, StoryGlyphRecord* out, int32_t capacity, const CAdvFontData& font,
                        uint32_t colour, bool list, const StoryLayoutOptions& options, StoryLayoutResult* result);

}  // namespace advlib
