/*
 * Decodes the records of list packages and lays them out as cells of a four-column grid, one list
 * per tab. Allocate has to run before anything is read, and Release ends the life of the pointers
 * GetItems gave out. ReadEntry writes straight into the list's array, moving its destination back
 * when surplus fillers are dropped, and sets the count only when it meets the end marker. A failed
 * read sets the count to 0 but leaves the cells already written, so readers must go by the count
 * and not by the cells.
 */
#include "TZSrc/Scene/Gallery/GalleryItemList.h"

#include <algorithm>
#include <cstring>

#include "QXLib/File/QX_CPackage.h"
#include "platform/ByteReader.h"

namespace {

constexpr const char* kHeaderName = "title";
constexpr const char* kFillerName = "dummy";
constexpr const char* kEndName = "last";

bool Named(const GalleryItem& item, const char* name) { return std::strcmp(item.name, name) == 0; }

// The words of offsets 68..92 of `from` into `to`.
void CopyWords(GalleryItem& to, const GalleryItem& from)
{
    // Name and kind are left alone, because ReadEntry sets them itself and they may differ from
    // the record's.
    to.reserved68 = from.reserved68;
    to.price = from.price;
    to.panX = from.panX;
    to.panY = from.panY;
    to.zoomBase = from.zoomBase;
    to.reserved88 = from.reserved88;
    to.flagId = from.flagId;
}

void SetName(GalleryItem& item, const char* name)
{
    std::memset(item.name, 0, sizeof item.name);
    std::strncpy(item.name, name, sizeof item.name - 1);
}

} // namespace

void ClearGalleryItem(GalleryItem& item) { item = GalleryItem(); }

GalleryItem ReadGalleryItem(const uint8_t* p)
{
    namespace b = plat::bytes;
    GalleryItem item;
    // The name is cut to its field; an unterminated name ends at the field's last byte.
    std::memcpy(item.name, p, GalleryItem::kNameBytes - 1);
    item.name[GalleryItem::kNameBytes - 1] = '\0';
    item.kind = b::I32(p + 64);
    item.reserved68 = b::I32(p + 68);
    item.price = b::I32(p + 72);
    item.panX = b::I32(p + 76);
    item.panY = b::I32(p + 80);
    item.zoomBase = b::U32(p + 84);
    item.reserved88 = b::I32(p + 88);
    item.flagId = b::I32(p + 92);
    return item;
}

GalleryItemList& GalleryItemList::GetInstance()
{
    static GalleryItemList lists;
    return lists;
}

void GalleryItemList::Allocate()
{
    // On a later call the old cells stay in the arrays, hidden only by the zero counts.
    m_counts[0] = m_counts[1] = 0;
    for (auto& items : m_items)
        if (!items)
            items = std::make_unique<GalleryItem[]>(kCapacity);
}

void GalleryItemList::Release()
{
    for (auto& items : m_items)
        items.reset();
    m_counts[0] = m_counts[1] = 0;
}

int32_t GalleryItemList::GetCount(int32_t list) const { return list == 0 || list == 1 ? m_counts[list] : 0; }

GalleryItem* GalleryItemList::GetItems(int32_t list) const
{
    return list == 0 || list == 1 ? m_items[list].get() : nullptr;
}

bool GalleryItemList::ReadPackage(int32_t list, const QX_CPackage& package, int32_t mode, std::string* error)
{
    // A bad entry does not stop the loop. If entry 0 fails and entry 1 is good, the result is
    // false although the list holds entry 1's layout; with several failures, error keeps the last
    // reason. A package without entries returns true and leaves the list as it was.
    bool ok = true;
    for (uint32_t e = 0; e < package.GetFileNum(); ++e) {
        std::string why;
        if (!ReadEntry(list, package.GetFileData(e), package.GetFileSize(e), mode, &why)) {
            ok = false;
            if (error)
                *error = "entry " + std::to_string(e) + ": " + why;
        }
    }
    return ok;
}

bool GalleryItemList::ReadEntry(int32_t list, const uint8_t* bytes, uint32_t size, int32_t mode, std::string* error)
{
    GalleryItem* out = GetItems(list);
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        // A null out can mean an index outside the two lists, so the count is touched only when
        // out is set.
        if (out)
            m_counts[list] = 0;
        return false;
    };
    if (!out)
        return fail("no list " + std::to_string(list));
    if (!bytes && size > 0)
        return fail("no data");
    const bool gallery = mode == kGalleryModeGallery;
    // An incomplete record at the end is ignored: 1000 bytes give 10 records.
    const int32_t records = int32_t(std::min<uint32_t>(size / GalleryItem::kRecordBytes, kCapacity));
    auto source = [&](int32_t r) { return ReadGalleryItem(bytes + size_t(r) * GalleryItem::kRecordBytes); };
    auto isHeader = [&](int32_t r) { return r < records && Named(source(r), kHeaderName); };
    auto clearFrom = [&](int32_t from, int32_t n) {
        for (int32_t i = from; i < from + n && i < kCapacity; ++i)
            if (i >= 0)
                ClearGalleryItem(out[i]);
    };

    // d the destination cell, c the column (0..3), n the fillers since the last item or
    // header, m the filler run at the last row end, s the column to go back to, w whether
    // the last item closed a row.
    int32_t d = 0, c = 0, n = 0, m = 0, s = 0;
    bool w = false;
    auto advance = [&c] { c = c == 3 ? 0 : c + 1; };
    for (int32_t r = 0; r < records; ++r) {
        const GalleryItem rec = source(r);
        if (d >= kCapacity)
            return fail("the layout needs more than " + std::to_string(kCapacity) + " cells");
        ClearGalleryItem(out[d]);
        std::memcpy(out[d].name, rec.name, sizeof rec.name);
        // The shop list's kinds lie 100 above the records'; a kind of outside data near the
        // top of the range wraps (a kind no cell knows) instead of overflowing.
        out[d].kind = int32_t(uint32_t(rec.kind) + (mode == kGalleryModeShopList ? 100u : 0u));
        // Turns false when fillers are taken back. d then already names the cell for the next
        // record, so neither the words nor the step forward may follow; the end marker need not be
        // looked for either, as the next record is known to be a header.
        bool finish = true;
        if (Named(rec, kHeaderName)) {
            if (gallery) {
                // A header due in cell 6 with no filler before it has col 2 and need 2: cells 6
                // and 7 become fillers and the header moves to cell 8, the start of a row. The
                // inserted fillers carry the header's own words, flag id included.
                const int32_t col = d % kColumns, need = kColumns - col;
                if (col != 0 && n < need) {
                    const int32_t p = n == 0 ? need : need - n + 1;
                    if (d + p >= kCapacity)
                        return fail("the layout needs more than " + std::to_string(kCapacity) + " cells");
                    for (int32_t i = 0; i < p; ++i, ++d) {
                        ClearGalleryItem(out[d]);
                        SetName(out[d], kFillerName);
                        out[d].kind = GalleryKind::kFiller;
                        CopyWords(out[d], rec);
                        advance();
                    }
                    ClearGalleryItem(out[d]);
                    SetName(out[d], kHeaderName);
                }
            }
            out[d].kind = gallery ? GalleryKind::kHeader : GalleryKind::kShopHeader;
            advance();
            w = false;
            n = m = 0;
            s = c;
        } else if (!Named(rec, kFillerName)) {
            n = m = 0;
            // An item in column 3 closes its row, which makes the gallery fillers between it and a
            // following header surplus.
            w = c == 3;
            c = c == 3 ? 0 : c + 1;
            s = c;
        } else if (!gallery) {
            // Outside the gallery mode fillers stay where the data puts them; the row bookkeeping
            // is not used to drop or add cells.
            out[d].kind = GalleryKind::kShopFiller;
        } else {
            out[d].kind = GalleryKind::kFiller;
            if (c == 3) {
                m = n;
                c = s = 0;
            } else if (w) {
                m = n;
            } else {
                advance();
                s = c;
            }
            // Take an item in cell 4, fillers in 5 to 9, then a header. The filler in cell 7 ends
            // the row and sets m to 2; at cell 9 n is 4, so k is 2 and d goes back to 8, where the
            // header starts the next row.
            if (!isHeader(r + 1)) {
                ++n;
            } else if (const int32_t k = n - m; m != 0 && k != 0) {
                // The fillers of this run beyond the row end go; the header follows.
                d = d + 1 - k;
                if (d < 0)
                    return fail("record " + std::to_string(r) + " steps back before the list's first cell");
                clearFrom(d, k);
                c = s;
                n = 0;
                finish = false;
            } else if (!w) {
                ++n;
            } else {
                // The row was filled by items: the fillers written after it go.
                d -= n;
                if (d < 0)
                    return fail("record " + std::to_string(r) + " steps back before the list's first cell");
                // With an item in cell 3 and fillers in 4 and 5 before a header, n is 1 at the
                // second filler, so d goes from 5 to 4 and the header takes cell 4.
                clearFrom(d, n);
                c = s;
                n = 0;
                w = false;
                finish = false;
            }
        }
        if (!finish)
            continue;
        CopyWords(out[d], rec);
        if (r + 1 < records && Named(source(r + 1), kEndName)) {
            // For the records title, a, b, last, d is 2 at b: the count becomes 3 in the shop list
            // mode and 2 in the others.
            m_counts[list] = mode == kGalleryModeShopList ? d + 1 : d;
            return true;
        }
        ++d;
    }
    return fail(size % GalleryItem::kRecordBytes != 0 && records < kCapacity
                    ? "the entry's size is not a whole number of records and no \"last\" came"
                    : "no \"last\" record within " + std::to_string(records) + " records");
}
