/*
 * Keeps the texts of the current language in a table of ids that point into one big text buffer,
 * and builds the glyph sets that go with them. A file load runs in steps: StartLoad queues the
 * reads, IsLoadFinished is polled, FinishLoads checks sizes and frees the request slots, and
 * BuildGlyphSets makes textures, fonts and the text index. The in-memory loaders skip the reader
 * and join the same path later on. The first error is held in m_loadError, which stops the later
 * steps of that load. Entries hold pointers and not copies of their texts, so a buffer must
 * outlive every entry that points into it.
 */
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/System/GAME_ImageTexture.h"
#include "TZSrc/Scene/Debug/TzAssert.h"
#include "platform/ByteReader.h"

namespace {

constexpr char16_t kLineFeed = 10;
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr const char* kPlatformSuffix = "_Steam";

bool IsAsciiLetter(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The units of `size` bytes (an odd last byte is not a unit).
size_t UnitsOf(int32_t size) { return size > 0 ? size_t(size) / 2 : 0; }

// Falls back to "jpn" when the save data has no code for the language, so the file names built
// from it never have an empty part.
std::string LanguageCode(int32_t language)
{
    const char* code = CSaveDataManager::GetInstance()->GetLanguageCodeOf(language);
    return code && *code ? code : "jpn";
}

// Little-endian units out of bytes, whatever the host's order and alignment.
void CopyUnits(char16_t* to, const uint8_t* bytes, size_t units)
{
    for (size_t i = 0; i < units; ++i)
        to[i] = char16_t(plat::bytes::U16(bytes + 2 * i));
}

} // namespace

cons_LocalizeText& cons_LocalizeText::GetInstance()
{
    static cons_LocalizeText instance;
    return instance;
}

// Both vectors get their full size here and are never resized; m_entryCount says how many entries
// are in use.
cons_LocalizeText::cons_LocalizeText() : m_entries(kMaxEntries), m_sorted(kMaxEntries) { ResetState(); }

void cons_LocalizeText::ResetState()
{
    for (Entry& e : m_entries) {
        e.id[0] = '\0';
        e.text = nullptr;
    }
    // m_sorted holds entry indices, not entries, so sorting never moves an Entry. It starts as the
    // identity order.
    for (int32_t i = 0; i < kMaxEntries; ++i)
        m_sorted[size_t(i)] = i;
    m_entryCount = 0;
    m_textSize = 0;
    m_appendSize = 0;
    m_handleCount = 0;
    m_loadPending = 0;
    m_glyphSetCount = kGlyphSets;
    m_language = 0;
    m_loadError.clear();
    if (m_text)
        m_text[0] = 0;
    if (m_append)
        m_append[0] = 0;
    for (GlyphSet& set : m_glyphSets) {
        set.font = std::make_unique<QX_CFont_Tool>();
        set.textureWidth = set.textureHeight = 0;
        set.textureHandle = -1;
        set.tableSize = set.imageSize = 0;
        set.digitAdvance = 14;
    }
}

void cons_LocalizeText::ResetForTests() { ResetState(); }

// Buffers that exist are kept. A failed allocation leaves a null pointer instead of throwing, and
// the loaders turn that into a load error or a refusal before anything is written.
void cons_LocalizeText::AllocateBuffers()
{
    for (int32_t j = 0; j < kGlyphSets; ++j) {
        GlyphSet& set = m_glyphSets[j];
        set.tableCapacity = j == 0 ? kTableCapacity0 : kTableCapacityOther;
        set.imageCapacity = j <= 1 ? kImageCapacity01 : kImageCapacityOther;
        if (!set.table)
            set.table.reset(new (std::nothrow) uint8_t[size_t(set.tableCapacity)]);
        if (!set.image)
            set.image.reset(new (std::nothrow) uint8_t[size_t(set.imageCapacity)]);
    }
    // One unit more than the capacity: the zero that ends the last text of a full buffer.
    if (!m_text)
        m_text.reset(new (std::nothrow) char16_t[kTextCapacity / 2 + 1]());
    if (!m_append)
        m_append.reset(new (std::nothrow) char16_t[kAppendCapacity / 2 + 1]());
}

// Only the first failure of a load is stored and reported. The result is always false, so a caller
// can return it directly.
bool cons_LocalizeText::Fail(const std::string& message)
{
    if (m_loadError.empty()) {
        m_loadError = message;
        ReportFatalError("%s", message.c_str());
    }
    return false;
}

// The result is 0 on success and failure alike; a failure shows in m_loadError. The pending flag
// goes up first, so after a failure IsLoadFinished keeps answering false until BuildGlyphSets
// clears the flag.
int32_t cons_LocalizeText::StartLoad()
{
    AllocateBuffers();
    m_loadPending = 1;
    m_loadError.clear();
    m_language = CSaveDataManager::GetInstance()->GetLanguage();
    const std::string base = "data/localize/" + LanguageCode(m_language);
    m_handleCount = 0;

    QXWin_CFileReader_Thread& reader = QXWin_CFileReader_Thread::GetInstance();
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    // Queues one file into `buffer`; its exact size goes to *size. The size query's rounded
    // answer is what the capacity is compared with.
    const auto queue = [&](const std::string& path, const char* what, void* buffer, int32_t capacity,
                           int32_t* size, void (*overflow)(int32_t size, int32_t capacity)) {
        // After one failure no further file is queued in this load.
        if (!m_loadError.empty())
            return false;
        std::string why;
        const int64_t rounded = reader.GetFileSize(path.c_str(), 0, &why);
        const int64_t exact = rounded < 0 ? -1 : reader.GetFileSize(path.c_str(), 1, &why);
        if (rounded < 0 || exact < 0)
            return Fail("\"" + path + "\" (" + what + ") " + why);
        // A file of exactly the capacity is refused too. For the id list this matches the limit in
        // BuildTextIndex, which accepts at most kTextCapacity - 1 bytes.
        if (rounded >= capacity || exact >= capacity) {
            overflow(int32_t(std::min<int64_t>(std::max(rounded, exact), INT32_MAX)), capacity);
            // Set directly and not through Fail, because the overflow callback has already raised
            // its own message.
            m_loadError = "\"" + path + "\" (" + what + ") is too large";
            return false;
        }
        if (!buffer)
            return Fail("\"" + path + "\" (" + what + ") does not fit in memory");
        // Five files are queued in a full load (two per glyph set, then the id list), well under
        // the ten handles. The handle is written to the slot at m_handleCount, which advances only
        // once the request is accepted.
        if (m_handleCount >= kMaxHandles ||
            !ring.RequestRead(buffer, path.c_str(), 0, uint32_t(exact), 0, &m_handles[m_handleCount]))
            return Fail("\"" + path + "\" (" + what + ") cannot be requested: the file request ring is full");
        *size = int32_t(exact);
        // FinishLoads compares this size with the bytes delivered, to catch a short read.
        m_handleSizes[m_handleCount] = int32_t(exact);
        m_handlePaths[m_handleCount] = path;
        ++m_handleCount;
        return true;
    };

    // The order matters to FinishLoads, which works out from the handle index which file failed:
    // image then table for each set, and the id list last.
    for (int32_t j = 0; j < kGlyphSets; ++j) {
        GlyphSet& set = m_glyphSets[j];
        char name[128];
        std::snprintf(name, sizeof name, "%s_glyph_%d", base.c_str(), j);
        const std::string what = "glyph set " + std::to_string(j);
        if (!queue(std::string(name) + ".hip", what.c_str(), set.image.get(), set.imageCapacity, &set.imageSize,
                   [](int32_t size, int32_t heap) {
                       TzAssertFatal(__FILE__, __LINE__, "Localize Image size over ImgFileSize %d ImgHeapSize %d", size,
                                     heap);
                   }) ||
            !queue(std::string(name) + ".abc", what.c_str(), set.table.get(), set.tableCapacity, &set.tableSize,
                   [](int32_t, int32_t) { TzAssertFatal(__FILE__, __LINE__, "Localize abc file size over"); }))
            return 0;
    }
    const std::string idList = base + "_idlist.txt";
    if (!queue(idList, "localized texts", m_text.get(), kTextCapacity, &m_textSize, [](int32_t size, int32_t) {
            TzAssertFatal(__FILE__, __LINE__, "Localize idlist size over :size=%d\n", size);
        }))
        return 0;
    GetMainFontDrawParameter().SetLanguage(m_language);
    return 0;
}

bool cons_LocalizeText::IsLoadFinished() const
{
    if (!m_loadPending)
        return true;
    const QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    for (int32_t i = 0; i < m_handleCount; ++i)
        if (!ring.IsDone(m_handles[i]))
            return false;
    return m_loadError.empty();
}

// Every slot is released even after a failure, but only the first bad file is named. The count
// then drops to 0, so a second call has nothing to check and answers true.
bool cons_LocalizeText::FinishLoads(std::string* error)
{
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    bool ok = true;
    for (int32_t i = 0; i < m_handleCount; ++i) {
        const QX_FileRequest* request = ring.GetRequest(m_handles[i]);
        if (ok && (ring.IsFailed(m_handles[i]) || !request || int64_t(request->done) != m_handleSizes[i])) {
            // Two handles belong to each glyph set, so handle 3 gives 3 / 2 = glyph set 1, and
            // handle 4 is the id list.
            const std::string what = i < 2 * kGlyphSets ? "glyph set " + std::to_string(i / 2) : "localized texts";
            if (error)
                *error = "\"" + m_handlePaths[i] + "\" (" + what + ") could not be read";
            ok = false;
        }
        ring.Release(m_handles[i]);
    }
    m_handleCount = 0;
    // A stored error makes BuildGlyphSets return without building anything.
    if (!ok)
        m_loadError = error ? *error : "a localized-text file could not be read";
    return ok;
}

int32_t cons_LocalizeText::BuildGlyphSets()
{
    if (!m_loadPending)
        return 0;
    // Cleared before the error check, so a failed load stops being pending as well.
    m_loadPending = 0;
    if (!m_loadError.empty())
        return 0;
    const std::string base = "data/localize/" + LanguageCode(m_language);
    for (int32_t j = 0; j < kGlyphSets; ++j) {
        GlyphSet& set = m_glyphSets[j];
        const std::string name = base + "_glyph_" + std::to_string(j);
        float width = 0.0f, height = 0.0f;
        std::string why;
        set.textureHandle = GAME_MakeImageTexture(kImageKindHip, set.image.get(), uint32_t(set.imageSize), &width, &height, &why);
        // The comma expression records the error and then returns 0, since this function always
        // answers 0.
        if (set.textureHandle < 0)
            return Fail("\"" + name + ".hip\" (glyph set " + std::to_string(j) + ") is broken: " + why), 0;
        set.textureWidth = int32_t(width);
        set.textureHeight = int32_t(height);
        set.font = std::make_unique<QX_CFont_Tool>();
        if (!set.font->SetFontData(set.table.get(), size_t(set.tableSize)))
            return Fail("\"" + name + ".abc\" (glyph set " + std::to_string(j) + ") is broken: it is not a glyph table"),
                   0;
        set.font->SetTexture(set.textureHandle, width, height);
        // Becomes the widest advance among the digits 0 to 9, at the 2/3 scale glyphs are drawn
        // with. A digit 21 wide gives 14, and one 20 wide gives 13 because the fraction is
        // dropped.
        set.digitAdvance = 0;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
            const int32_t index = set.font->CodeToIndex(digit);
            const int32_t advance = set.font->GetRecord(index).width * 2 / 3;
            set.digitAdvance = std::max(set.digitAdvance, advance);
        }
    }
    // Reached only when every glyph set was built; a broken set returns earlier and the text index
    // is not rebuilt.
    BuildTextIndex();
    return 0;
}

// The files are copied into the instance's own buffers, so the caller may free its memory
// afterwards. Sizes follow the same rule as StartLoad: a file must be smaller than its buffer. An
// empty file passes this check.
bool cons_LocalizeText::LoadFromMemory(int32_t language, const MemoryFile images[kGlyphSets],
                                       const MemoryFile tables[kGlyphSets], MemoryFile idList)
{
    AllocateBuffers();
    m_loadError.clear();
    m_language = language;
    const auto take = [this](const MemoryFile& file, uint8_t* buffer, int32_t capacity, int32_t* size,
                             const std::string& what) {
        if (!m_loadError.empty())
            return false;
        if (!buffer || (file.size > 0 && !file.data) || file.size >= size_t(capacity))
            return Fail(what + " is too large");
        if (file.size > 0)
            std::memcpy(buffer, file.data, file.size);
        *size = int32_t(file.size);
        return true;
    };
    for (int32_t j = 0; j < kGlyphSets; ++j) {
        GlyphSet& set = m_glyphSets[j];
        const std::string what = "glyph set " + std::to_string(j);
        if (!take(images[j], set.image.get(), set.imageCapacity, &set.imageSize, what + " image") ||
            !take(tables[j], set.table.get(), set.tableCapacity, &set.tableSize, what + " table"))
            return false;
    }
    if (!take(idList, reinterpret_cast<uint8_t*>(m_text.get()), kTextCapacity, &m_textSize, "the id list"))
        return false;
    GetMainFontDrawParameter().SetLanguage(m_language);
    // BuildGlyphSets does nothing unless a load is pending, so the flag has to be set just before
    // the call.
    m_loadPending = 1;
    BuildGlyphSets();
    return m_loadError.empty();
}

// Replaces the texts only; glyph sets and language stay as they are. The checks come before the
// copy, so a refused list leaves the buffer untouched.
bool cons_LocalizeText::LoadIdListBytes(const uint8_t* bytes, size_t size)
{
    AllocateBuffers();
    if (!m_text || (size > 0 && !bytes) || size >= size_t(kTextCapacity))
        return false;
    if (size > 0)
        std::memcpy(m_text.get(), bytes, size);
    m_textSize = int32_t(size);
    BuildTextIndex();
    return true;
}

// Turns the line ends into terminators, so each text pointer becomes a zero-terminated string. It
// must run after ParseIdList, which still needs the line feeds to find the lines. A carriage
// return inside a text ends it as well.
void cons_LocalizeText::CutAtLineEnds(char16_t* units, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (units[i] == kLineFeed || units[i] == kCarriageReturn)
            units[i] = 0;
}

// Entries stay in list order and only the indices are sorted: ids B, A, C give 1, 0, 2. FindText
// depends on this order, so it must be renewed after entries are added. Equal ids keep their list
// order.
void cons_LocalizeText::Sort()
{
    for (int32_t i = 0; i < kMaxEntries; ++i)
        m_sorted[size_t(i)] = i;
    std::stable_sort(m_sorted.begin(), m_sorted.begin() + m_entryCount, [this](int32_t a, int32_t b) {
        return std::strcmp(m_entries[size_t(a)].id, m_entries[size_t(b)].id) < 0;
    });
}

void cons_LocalizeText::BuildTextIndex()
{
    if (m_textSize > kTextCapacity - 1) {
        TzAssertFatal(__FILE__, __LINE__, "Localize text size is too large.");
        return;
    }
    // The bytes arrived in file order; the table reads units.
    const size_t units = UnitsOf(m_textSize);
    {
        // The units are rewritten in the buffer they come from, so the conversion reads from a
        // separate copy of the bytes.
        std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(m_text.get()),
                                   reinterpret_cast<const uint8_t*>(m_text.get()) + units * 2);
        CopyUnits(m_text.get(), bytes.data(), units);
    }
    // The largest accepted size, 1581999 bytes, gives 790999 units, so this index is still inside
    // the buffer of 791001.
    m_text[units] = 0;
    m_entryCount = 0;
    ParseIdList(reinterpret_cast<const uint8_t*>(m_text.get()), int32_t(units * 2), false);
    Sort();
    CutAtLineEnds(m_text.get(), units);
    // Comes after Sort, because an appended list looks up the known ids by binary search.
    ApplyAppendList();
}

// Works in two passes: the first collects ids and text pointers, the second changes the table once
// all limits are checked. The pointers lead into `buffer`, which must therefore outlive the
// table's use of it and have a zero unit after its last one. For "AB", CR LF, "Hi", CR LF the id
// ends at index 2, the text starts at 4 and reading resumes at 8.
bool cons_LocalizeText::ParseIdList(const uint8_t* buffer, int32_t size, bool append)
{
    // The units are in host order here: the base list was copied into them, an appended
    // list is copied first (ApplyAppendBytes).
    const char16_t* units = reinterpret_cast<const char16_t*>(buffer);
    const size_t count = UnitsOf(size);
    size_t i = (count > 0 && units[0] == kByteOrderMark) ? 1 : 0;

    const auto lineEnd = [&](size_t at) {   // index of the LF ending the line, or count
        while (at < count && units[at] != kLineFeed)
            ++at;
        return at;
    };
    std::vector<Parsed> parsed;
    while (i < count) {
        // An empty line (LF, or CR LF) is skipped alone.
        if (units[i] == kLineFeed) {
            ++i;
            continue;
        }
        if (units[i] == kCarriageReturn && i + 1 < count && units[i + 1] == kLineFeed) {
            i += 2;
            continue;
        }
        const size_t end = lineEnd(i);
        // Skips the whole line, for example a text line with no id before it.
        if (!IsAsciiLetter(units[i])) {
            i = end + 1;
            continue;
        }
        size_t idEnd = end;
        // Drops the CR of a CR LF line end, which would otherwise become part of the id and make
        // every lookup miss.
        if (idEnd > i && units[idEnd - 1] == kCarriageReturn)
            --idEnd;
        std::string id;
        for (size_t k = i; k < idEnd; ++k)
            id.push_back(char(units[k] & 0xFF));
        // 63 characters is the limit, which leaves one byte of Entry::id for the terminator.
        if (id.size() >= size_t(kIdBytes)) {
            if (!append) {
                TzAssertFatal(__FILE__, __LINE__, "data/localize/%s_idlist.txt: Localize ID is too long /%.63s...",
                              LanguageCode(m_language).c_str(), id.c_str());
                return false;
            }
            TzAssertWarn(__FILE__, __LINE__, "%s_appendidlist.txt: The appended text list is refused: the id \"%.63s...\" is too long",
                         LanguageCode(m_language).c_str(), id.c_str());
            return false;
        }
        // The text is the next line; the id's line end is the text's start.
        const size_t textStart = end + 1;
        // When the list ends right after the id, the pointer is set to the zero unit behind the
        // last one, so the text is empty and not null. An empty line straight after an id is that
        // id's text and is not skipped.
        parsed.push_back({id, textStart <= count ? units + textStart : units + count});
        // Pass over the text line.
        i = textStart < count ? lineEnd(textStart) + 1 : count;
    }

    // Where each id stands now (appended lists only), before anything changes; then the
    // capacity, so that a refused list changes nothing.
    std::vector<int32_t> positions(parsed.size(), -1);
    int64_t added = 0;
    // For a base list every position stays -1, so each id counts as new. A new id that occurs
    // twice in one list counts twice and takes two entries.
    for (size_t k = 0; k < parsed.size(); ++k) {
        if (append)
            FindText(parsed[k].id.c_str(), &positions[k]);
        if (positions[k] < 0)
            ++added;
    }
    // With 8400 entries, an appended list of 150 ids of which 40 are known adds 110, and the total
    // of 8510 exceeds 8500, so it is refused.
    const int64_t total = (append ? m_entryCount : 0) + added;
    if (total > kMaxEntries) {
        if (!append) {
            TzAssertFatal(__FILE__, __LINE__, "Localize ID overflow");
            return false;
        }
        TzAssertWarn(__FILE__, __LINE__, "The appended text list is refused: %d new ids overflow the %d entries",
                     int32_t(added), kMaxEntries);
        return false;
    }
    if (!append)
        m_entryCount = 0;
    for (size_t k = 0; k < parsed.size(); ++k) {
        if (positions[k] >= 0) {
            // The position is one in the sorted order, so it goes through m_sorted to reach the
            // entry. It remains valid during this loop because new entries go to the end and
            // m_sorted is not touched until Sort.
            m_entries[size_t(m_sorted[size_t(positions[k])])].text = parsed[k].text;
            continue;
        }
        Entry& e = m_entries[size_t(m_entryCount++)];
        // Clears what a longer id from an earlier list may have left behind and provides the
        // terminator.
        std::memset(e.id, 0, sizeof e.id);
        std::memcpy(e.id, parsed[k].id.data(), parsed[k].id.size());
        e.text = parsed[k].text;
    }
    return true;
}

// Without a valid environment package, or without the file in it, the base texts stay unchanged.
void cons_LocalizeText::ApplyAppendList()
{
    const OnlineEnvFile& env = OnlineEnvFile::GetInstance();
    if (!env.IsValid())
        return;
    const std::string name = LanguageCode(m_language) + "_appendidlist.txt";
    uint32_t size = 0;
    const uint8_t* bytes = env.FindFile(name.c_str(), &size);
    if (!bytes)
        return;
    ApplyAppendBytes(bytes, size);
}

// AllocateBuffers must have run, otherwise the list is refused. The order is parse, cut, swap
// buffers, sort; a refusal at the parse step frees only the new buffer, to which no entry points
// yet.
bool cons_LocalizeText::ApplyAppendBytes(const uint8_t* bytes, size_t size)
{
    if (!m_append || !bytes)
        return false;
    if (size > size_t(kAppendCapacity - 1)) {
        TzAssertWarn(__FILE__, __LINE__, "Localize #append# text size is too large. (%zu bytes; the list is refused)",
                     size);
        return false;
    }
    // The previous appended texts stay where they are until this list is accepted.
    std::unique_ptr<char16_t[]> incoming(new (std::nothrow) char16_t[kAppendCapacity / 2 + 1]());
    if (!incoming)
        return false;
    // An odd last byte is dropped: 29999 bytes give 14999 units.
    const size_t units = size / 2;
    CopyUnits(incoming.get(), bytes, units);
    incoming[units] = 0;
    if (!ParseIdList(reinterpret_cast<const uint8_t*>(incoming.get()), int32_t(units * 2), true))
        return false;
    CutAtLineEnds(incoming.get(), units);
    // Texts of an earlier appended list that this one does not repeat still point into its
    // buffer: it is kept, not freed.
    if (m_append)
        m_retiredAppends.push_back(std::move(m_append));
    // Moving the pointer hands over the same array, so the text pointers just stored in the
    // entries remain valid.
    m_append = std::move(incoming);
    m_appendSize = int32_t(size);
    // New ids were added behind the sorted range and cannot be found reliably until this runs.
    Sort();
    return true;
}

// A binary search over m_sorted with the same comparison Sort uses, so it is case-sensitive and
// needs at most 14 steps for 8500 entries. An entry with a null text counts as a miss.
const char16_t* cons_LocalizeText::FindText(const char* id, int32_t* position) const
{
    if (position)
        *position = -1;
    if (!id)
        return nullptr;
    int32_t lo = 0, hi = m_entryCount - 1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int c = std::strcmp(id, m_entries[size_t(m_sorted[size_t(mid)])].id);
        if (c == 0) {
            const char16_t* text = m_entries[size_t(m_sorted[size_t(mid)])].text;
            if (!text)
                return nullptr;
            if (position)
                *position = mid;
            return text;
        }
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return nullptr;
}

// A found text is returned as a view into the table's buffer, while a literal or shown id is a
// view into `storage` and lasts only as long as that string is unchanged. The status is written
// only on a miss or a null id, so the caller must set it beforehand.
std::u16string_view cons_LocalizeText::ResolveText(const char* textId, bool isLiteral, int32_t* textStatus,
                                                   std::u16string* storage) const
{
    const auto widen = [storage](const char* text) -> std::u16string_view {
        if (!storage)
            return {};
        storage->clear();
        for (size_t i = 0; text[i] && i < kShownTextMax; ++i)
            storage->push_back(char16_t(static_cast<unsigned char>(text[i])));
        return *storage;
    };
    if (!textId) {
        if (textStatus)
            *textStatus = 1;
        return {};
    }
    if (isLiteral)
        return widen(textId);
    // A longer id is cut to 63 characters, the most a table entry can hold.
    char id[kIdBytes] = {};
    std::snprintf(id, sizeof id, "%s", textId);
    char suffixed[kIdBytes + 8] = {}; // room for the platform suffix after a whole id
    std::snprintf(suffixed, sizeof suffixed, "%s%s", id, kPlatformSuffix);
    // The suffixed id goes first so that a platform text overrides the general one. The suffix has
    // six characters and table ids at most 63, so only ids of up to 57 characters can have such an
    // override.
    for (const char* candidate : {static_cast<const char*>(suffixed), static_cast<const char*>(id)})
        if (const char16_t* text = FindText(candidate))
            return text;
    if (textStatus)
        *textStatus = 1;
    return widen(id);
}
