/*
 * Reads the story font's glyph table, parses the markup tags of story texts and lays a text out
 * into a flat run of glyph records. The glyph table keeps pointers into the caller's file bytes,
 * so it has to be read before lookups give real metrics. The layout is where the parts meet: it
 * tries a tag at a "<", asks the font for a character's metrics, and carries colour, size and ruby
 * state from one record to the next. A full line gets a break record, which for Latin languages
 * can mean going back to the last space.
 */
#include "AdvSrc/AdvLib/AdvStoryFont.h"

#include <cstring>

#include "QXLib/Text/LegacyTextServices.h"
#include "platform/ByteReader.h"

namespace advlib {

namespace {

using plat::bytes::F32;
using plat::bytes::U16;
using plat::bytes::U32;

constexpr float kDrawScale = 0.666667f;
// The two line limits count records, not pixels, so control records and ruby readings use them up
// too.
constexpr int32_t kJapaneseLineRecords = 30;
constexpr int32_t kLatinLineRecords = 60;
constexpr int32_t kTagPartLength = 31;
// Fifteen digits stay below 10^15, which int64_t holds without overflow.
constexpr int32_t kNumberDigits = 15;

struct TagName {
    const char* name;
    int32_t tag;
    // The largest number of arguments accepted; a tag with fewer still matches and the missing
    // ones read 0.
    int32_t args;
};
constexpr TagName kTags[] = {
    {"click", kTagClick, 0},       {"color", kTagColour, 3},   {"/color", kTagColourEnd, 0},
    {"size", kTagSize, 1},         {"/size", kTagSizeEnd, 0},  {"italic", kTagItalic, 0},
    {"/italic", kTagItalicEnd, 0}, {"ruby", kTagRuby, 0},      {"/ruby/", kTagRubyReading, 0},
    {"/ruby", kTagRubyEnd, 0},     {"event", kTagEvent, 0},    {"LT", kTagLt, 0},
    {"GT", kTagGt, 0},             {"DQ", kTagDq, 0},
};

// Matches the whole part, case included: "LT" is a tag name and "lt" is not.
bool SameAscii(const char16_t* text, int32_t length, const char* name)
{
    const auto n = int32_t(std::strlen(name));
    if (n != length)
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (text[i] != char16_t(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

}  // namespace

bool IsLatinLanguage(int32_t language)
{
    return language == kLangEnglish || language == kLangFrench || language == kLangItalian ||
           language == kLangGerman || language == kLangSpanish;
}

int32_t LinesPerPage(int32_t language)
{
    return language == kLangJapanese || language == kLangTraditionalChinese || language == kLangSimplifiedChinese ? 3
                                                                                                                  : 4;
}

int64_t ReadStoryNumber(const char16_t* text, int32_t length)
{
    if (length > kNumberDigits)
        return 0;
    int64_t value = 0;
    for (int32_t i = 0; i < length; ++i) {
        // One bad character drops the whole number, so "12a" gives 0 rather than 12.
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

StoryTagRead ReadStoryTag(const char16_t* text)
{
    StoryTagRead read;
    if (text == nullptr || text[0] != u'<')
        return read;
    // The name and up to three arguments, each ended by one space or the closing ">".
    const char16_t* parts[4] = {};
    int32_t lengths[4] = {};
    int32_t count = 0;
    const char16_t* p = text + 1;
    for (;;) {
        // A fifth part refuses the tag before the arrays of four could be overrun.
        if (count == 4)
            return read;
        parts[count] = p;
        while (*p != 0 && *p != u' ' && *p != u'>' && *p != u'<')
            ++p;
        lengths[count] = int32_t(p - parts[count]);
        // Empty parts are refused, so "<>", two spaces in a row or a space before ">" leave the
        // "<" as plain text.
        if (lengths[count] == 0 || lengths[count] > kTagPartLength)
            return read;
        ++count;
        if (*p == u'>')
            break;
        if (*p != u' ')
            return read;   // the text ends, or another "<" comes, before the tag closes
        ++p;
    }
    for (const TagName& known : kTags) {
        if (!SameAscii(parts[0], lengths[0], known.name) || count - 1 > known.args)
            continue;
        read.tag = known.tag;
        read.argCount = count - 1;
        for (int32_t a = 0; a < read.argCount; ++a)
            read.args[a] = ReadStoryNumber(parts[a + 1], lengths[a + 1]);
        // p rests on the ">", hence the 1: in "<color 255 0 0>" it is at index 14 and the tag
        // takes 15 units.
        read.length = int32_t(p - text) + 1;
        return read;
    }
    return read;
}

// ---- glyph table ------------------------------------------------------------------------

bool CAdvFontData::Read(const void* data, std::size_t size, std::string* fault)
{
    // Clearing first means that a refused file or one of another type leaves no pointers into the
    // file read before.
    Clear();
    const auto* p = static_cast<const uint8_t*>(data);
    const auto refuse = [&](const char* why) {
        Clear();
        if (fault != nullptr)
            *fault = why;
        return false;
    };
    if (p == nullptr || size < 4)
        return refuse("the file is too short for its type");
    const uint32_t type = U32(p);
    if (type == kTypeRange) {
        if (size < 0x1C)
            return refuse("the header is cut short");
        const uint16_t first = U16(p + 0x14);
        const uint16_t last = U16(p + 0x16);
        if (last < first)
            return refuse("the last code is below the first");
        // Kept in 32 bits because codes 0 to 65535 make 65536 records, one more than 16 bits can
        // hold.
        const uint32_t count = uint32_t(last - first) + 1;
        if ((size - 0x1C) / kGlyphBytes < count)
            return refuse("the glyph records run past the end");
        fontSize_ = int32_t(U32(p + 4));
        firstCode_ = first;
        lastCode_ = last;
        glyphCount_ = count;
        glyphs_ = p + 0x1C;
        return true;
    }
    if (type != kTypeMap && type != kTypeMapRects)
        return true;   // another type: an empty table
    if (size < 0x16)
        return refuse("the header is cut short");
    const uint16_t last = U16(p + 0x14);
    // The map has a 2-byte entry for each code from 0 to last. A last code of 255 puts its end at
    // 22 + 512 = 534, where the glyph count follows.
    const std::size_t mapEnd = 0x16 + 2 * (std::size_t(last) + 1);
    if (size < mapEnd + 4)
        return refuse("the code map runs past the end");
    const uint32_t count = U32(p + mapEnd);
    const std::size_t per = kGlyphBytes + (type == kTypeMapRects ? kRectBytes : 0);
    // The count comes straight from the file, so the room left is divided instead of multiplying
    // the count, which could overflow. With rectangles a glyph needs 24 + 32 = 56 bytes.
    if ((size - mapEnd - 4) / per < count)
        return refuse("the glyph records run past the end");
    const float fontSize = F32(p + 4);
    // Converting a float outside the int32_t range is undefined, so negative sizes, NaN and too
    // large values become 0. The bound is the largest float below 2^31.
    fontSize_ = fontSize >= 0.0f && fontSize < 2147483520.0f ? int32_t(fontSize) : 0;
    lastCode_ = last;
    glyphCount_ = count;
    // Derived as if the codes ran up to last without gaps: last 126 with 95 glyphs gives 32.
    // IndexOf goes through the map here and does not use it.
    firstCode_ = uint16_t(int32_t(last) - int32_t(count) + 1);
    codeMap_ = p + 0x16;
    glyphs_ = p + mapEnd + 4;
    if (type == kTypeMapRects)
        rects_ = glyphs_ + kGlyphBytes * std::size_t(count);
    return true;
}

// Index 0 is the answer for a missing code as well as for the first glyph, so a caller cannot tell
// the two apart.
int32_t CAdvFontData::IndexOf(uint32_t code) const
{
    if (glyphs_ == nullptr || code > lastCode_)
        return 0;
    int32_t index = 0;
    // Map entries are signed 16-bit numbers; a negative one ends up as 0 through the check below.
    if (codeMap_ != nullptr)
        index = int16_t(U16(codeMap_ + 2 * std::size_t(code)));
    else
        index = code < firstCode_ ? 0 : int32_t(code - firstCode_);
    return index > 0 && uint32_t(index) < glyphCount_ ? index : 0;
}

// Steps over one character, or over two units for a carriage return with line feed and for a
// backslash followed by "n". Line breaks return before the font is consulted, so their sizes stay
// 0.
const char16_t* CAdvFontData::GetGlyph(const char16_t* text, StoryGlyphMetrics* out) const
{
    *out = StoryGlyphMetrics();
    if (text == nullptr || text[0] == 0)
        return nullptr;
    const char16_t c = text[0];
    out->code = c;
    if (c == u'\n') {
        out->lineBreak = true;
        return text + 1;
    }
    // Followed by a line feed this is a single break, otherwise the pair would count as two lines.
    // A carriage return on its own sets both flags.
    if (c == u'\r') {
        out->lineBreak = true;
        if (text[1] == u'\n')
            return text + 2;
        out->carriageReturn = true;
        return text + 1;
    }
    if (c == u'\\' && text[1] == u'n') {
        out->lineBreak = true;
        return text + 2;
    }
    out->breakable = c == u' ' || c == u'.' || c == u',' || c == u'?' || c == u'!';
    const int32_t index = IndexOf(c);
    if (glyphs_ != nullptr) {
        // A code without a glyph takes the metrics of record 0, but it gets no texel rectangle
        // below.
        const uint8_t* record = glyphs_ + kGlyphBytes * std::size_t(index);
        out->xOffset = int16_t(U16(record + 16));
        out->height = int16_t(U16(record + 18));
        out->width = int16_t(U16(record + 20));
    }
    out->fontSize = fontSize_;
    if (c == 0x3000) {
        out->xOffset = 0;
        out->width = out->height = fontSize_;
    } else if (c == u' ') {
        out->xOffset = 0;
        // A quarter of the font size less 4: size 48 gives 12 - 4 = 8.
        out->width = out->height = int32_t(float(fontSize_) * 0.25f - 4.0f);
    }
    if (index != 0 && rects_ != nullptr) {
        const uint8_t* rect = rects_ + kRectBytes * std::size_t(index);
        out->left = int32_t(U32(rect));
        out->right = int32_t(U32(rect + 4));
        out->top = int32_t(U32(rect + 8));
        out->bottom = int32_t(U32(rect + 12));
    }
    return text + 1;
}

// ---- layout -----------------------------------------------------------------------------

int32_t LayoutStoryText(const char16_t* text, StoryGlyphRecord* out, int32_t capacity, const CAdvFontData& font,
                        uint32_t colour, bool list, const StoryLayoutOptions& options, StoryLayoutResult* result)
{
    // Goes through the text once, except for the step back at a full Latin line. No end marker is
    // written, so the caller needs the returned count; a null `result` just sends the other counts
    // to a local.
    StoryLayoutResult local;
    StoryLayoutResult& r = result != nullptr ? *result : local;
    r = StoryLayoutResult();
    if (text == nullptr || out == nullptr || capacity <= 0)
        return 0;
    const bool latin = IsLatinLanguage(options.language);
    // Languages that are neither Japanese nor Latin get 0, which turns forced breaks off: their
    // lines end only at breaks in the text.
    const int32_t lineLimit = options.language == kLangJapanese ? kJapaneseLineRecords
                              : latin                          ? kLatinLineRecords
                                                               : 0;
    const int32_t pageLines = LinesPerPage(options.language);

    // The state a break at the last space goes back to.
    struct State {
        const char16_t* at = nullptr;
        int32_t records = 0;
        uint32_t colour = 0;
        float size = 1.0f;
        bool reading = false;
        int32_t glyphs = 0;
        int32_t readings = 0;
        // Restored so that an "event" tag after the space is not marked twice when it is read
        // again.
        int32_t eventCount = 0;
        // Taken back too, or the words that move down would still count towards the width of the
        // line they left.
        float widest = 0.0f;
    };
    uint32_t current = colour;
    float size = 1.0f;
    bool reading = false;
    float pen = 0.0f;
    int32_t lineRecords = 0;
    State space;   // after the last space of the line; `at` null when the line has none
    int32_t spaceRecord = -1;

    // Writes the break into slot `at` and resets the state of the line. The record count is left
    // to the caller, because a break either takes a new slot or replaces a space. Forgetting the
    // saved space keeps a later step back from crossing into an earlier line.
    const auto endLine = [&](int32_t at) {
        out[at] = StoryGlyphRecord{10, current, size, 0};
        ++r.lines;
        lineRecords = 0;
        pen = 0.0f;
        space.at = nullptr;
        spaceRecord = -1;
    };
    // Outside the backlog the layout colour can act as a bit mask: 0xFFFF0000 & 0x80FFFFFF gives
    // 0x80FF0000, the tag's red with the mask's top byte. With the backlog open the tag colours
    // are ignored, and list lines beyond the page get colour 0.
    const auto glyphColour = [&]() -> uint32_t {
        if (options.backlogOpen)
            return list ? (r.lines <= pageLines ? 0xFFFFFFFFu : 0u) : colour;
        if (r.lines <= pageLines && !list)
            return current & colour;
        return options.skipOrAuto ? current & colour : current;
    };

    const char16_t* p = text;
    while (*p != 0 && r.records < capacity) {
        uint16_t code = 0;
        const char16_t* next = nullptr;
        if (*p == u'<') {
            const StoryTagRead tag = ReadStoryTag(p);
            // Depends on the character tags having the highest numbers: a control tag numbered
            // above them would be laid out as a quotation mark.
            if (tag.tag >= kTagLt) {
                code = tag.tag == kTagLt ? u'<' : tag.tag == kTagGt ? u'>' : u'"';
                next = p + tag.length;
            } else if (tag.tag != kTagNone) {
                switch (tag.tag) {
                case kTagColour:
                    // The arguments pack below a full top byte: 255 128 0 gives 0xFFFF8000.
                    current = 0xFF000000u + uint32_t(tag.args[0] * 65536 + tag.args[1] * 256 + tag.args[2]);
                    break;
                case kTagColourEnd: current = colour; break;
                // The argument is in thousandths, so 1500 gives 1.5.
                case kTagSize: size = float(tag.args[0]) / 1000.0f; break;
                case kTagSizeEnd: size = 1.0f; break;
                case kTagRubyReading: reading = true; break;
                case kTagRubyEnd: reading = false; break;
                case kTagEvent:
                    // Events beyond the fourth still get their control record but no mark.
                    if (r.eventCount < kStoryEventMarks)
                        r.eventMarks[r.eventCount++] = r.glyphs;
                    break;
                default: break;
                }
                // Written after the switch, so a colour or size record already carries the new
                // value.
                out[r.records++] = StoryGlyphRecord{0, current, size, tag.tag};
                ++lineRecords;
                p += tag.length;
                continue;
            }
        }
        StoryGlyphMetrics m;
        const char16_t* after = font.GetGlyph(p, &m);
        if (after == nullptr)
            break;
        // After a character tag `next` is already past the whole tag, so it is kept and the code
        // is replaced.
        if (next == nullptr)
            next = after;
        else
            m.code = code;
        if (m.lineBreak) {
            endLine(r.records++);
            ++r.glyphs;
            p = next;
            continue;
        }
        // Checked before the glyph is written: a plain Japanese line holds 30 records and the 31st
        // starts the next line. Readings are exempt, so a reading is not split even past the
        // limit.
        if (lineLimit > 0 && lineRecords >= lineLimit && !reading) {
            if (latin && space.at != nullptr) {
                // The last space of the line becomes the break and the words after it are
                // laid out again on the next line.
                const State back = space;
                // With the limit of 60, say the space is the line's 55th record and five letters
                // follow. The next letter finds the line full, the count drops back to 55, record
                // 55 turns into the break and the five letters are read again.
                r.records = back.records;
                current = back.colour;
                size = back.size;
                reading = back.reading;
                r.glyphs = back.glyphs;
                r.readings = back.readings;
                r.eventCount = back.eventCount;
                r.widest = back.widest;
                // The space was already counted as a record and a glyph, so just the line count
                // goes up.
                endLine(spaceRecord);
                // endLine has dropped the saved space, so the same one cannot be chosen again and
                // the loop moves forward.
                p = back.at;
                continue;
            }
            // No space to break at (or a script without spaces): the glyph starts the next
            // line.
            endLine(r.records++);
            ++r.glyphs;
            // The break may have taken the last slot; without this check the glyph would be
            // written past the buffer.
            if (r.records >= capacity)
                break;
        }
        float advance = 0.0f;
        if (reading) {
            ++r.readings;
        } else {
            IFontDrawParameter* parameter = options.parameter;
            advance = parameter != nullptr ? parameter->GetCharWidth(m.code, m.height, m.width) * kDrawScale
                                           : float(m.width) * kDrawScale;
            // Spacing belongs between records, so the first record of a line gets none.
            if (lineRecords > 0 && parameter != nullptr)
                advance += parameter->GetSpacing(m.code) * kDrawScale;
            ++r.glyphs;
        }
        out[r.records++] = StoryGlyphRecord{m.code, glyphColour(), size, 0};
        ++lineRecords;
        pen += advance;
        if (pen > r.widest)
            r.widest = pen;
        p = next;
        if (m.code == u' ' && !reading) {
            // Saved after the space is written: spaceRecord is the space's own slot, and the state
            // resumes at the character behind it. Spaces inside a reading are not break points.
            spaceRecord = r.records - 1;
            space = State{p, r.records, current, size, reading, r.glyphs, r.readings, r.eventCount, r.widest};
        }
    }
    return r.records;
}

}  // namespace advlib
