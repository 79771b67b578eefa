#pragma once
// The gallery's two item lists, one per tab, read from list packages whose entries are
// arrays of 96-byte item records (little-endian):
//
//   0 name[64] (NUL-terminated: "title" a category header, "dummy" an empty filler cell,
//     "last" the end marker after the final record, anything else an item name)
//   64 kind   68 reserved   72 price   76 pan x   80 pan y   84 zoom base (unsigned)
//   88 reserved   92 flag id
//
// While reading, a list is laid out for a grid of four columns: headers are pushed to the
// start of a row by inserting fillers before them, and fillers left over after an exactly
// filled row are dropped. The mode word of the game state chooses the kinds: 9 is the
// gallery (fillers 5, headers 6); any other mode is the item shop (fillers 104, headers
// 105), and mode 10 also adds 100 to every kind read and counts the record before "last".
//
// Outside data is held to the lists' room: at most size / 96 records are read from an
// entry, and a layout that would need more than 1,024 cells, or would step back before
// the list's first cell, is bad data: it is reported and the list stays empty, as a list
// without its end marker does.
#include <cstdint>
#include <memory>
#include <string>

class QX_CPackage;

struct GalleryItem {
    static constexpr int32_t kNameBytes = 64;
    static constexpr int32_t kRecordBytes = 96;

    char name[kNameBytes] = {};
    int32_t kind = 0;
    int32_t reserved68 = 0;
    int32_t price = 0;
    int32_t panX = 0;
    int32_t panY = 0;
    uint32_t zoomBase = 1000;
    int32_t reserved88 = 0;
    int32_t flagId = 10000;
};

namespace GalleryKind {
constexpr int32_t kPicture0 = 0, kPicture1 = 1, kPicture2 = 2, kMovie = 3, kStaffRoll = 4;
constexpr int32_t kFiller = 5, kHeader = 6;
constexpr int32_t kVoice = 100, kMusic = 101, kColour = 102, kCharacter = 103;
constexpr int32_t kShopFiller = 104, kShopHeader = 105;
// Headers and fillers of either variant: cells the cursor passes over.
constexpr bool IsSpacer(int32_t kind) { return kind == kFiller || kind == kHeader || kind == kShopFiller || kind == kShopHeader; }
constexpr bool IsPicture(int32_t kind) { return kind >= kPicture0 && kind <= kPicture2; }
} // namespace GalleryKind

// The mode words the gallery knows.
constexpr int32_t kGalleryModeGallery = 9;
constexpr int32_t kGalleryModeShopList = 10;

class GalleryItemList {
public:
    static constexpr int32_t kLists = 2;
    static constexpr int32_t kCapacity = 1024;
    static constexpr int32_t kColumns = 4;

    static GalleryItemList& GetInstance();

    // Both counts 0; the arrays are made on the first call and then kept.
    void Allocate();
    void Release();
    bool IsAllocated() const { return m_items[0] != nullptr; }

    // Lays out every entry of the package into list 0 or 1 in the given mode word; each
    // entry starts again at cell 0, so the list keeps the last entry's layout. False, with
    // the reason in `error`, when an entry held bad data (its list is then empty) or the
    // list index or the arrays are missing.
    bool ReadPackage(int32_t list, const QX_CPackage& package, int32_t mode, std::string* error);
    // One entry's bytes; the same rules.
    bool ReadEntry(int32_t list, const uint8_t* bytes, uint32_t size, int32_t mode, std::string* error);

    int32_t GetCount(int32_t list) const;            // 0 for another index
    GalleryItem* GetItems(int32_t list) const;       // null for another index

    // The gallery's text table (a QX_CText_ATF handle; -1 none).
    int32_t textTable = -1;

private:
    std::unique_ptr<GalleryItem[]> m_items[kLists];
    int32_t m_counts[kLists] = {};
};

// A cleared cell: empty name, kind 0, words 0, 0, 0, 0, 1000, 0, 10000.
void ClearGalleryItem(GalleryItem& item);
// The record at `bytes` (96 bytes).
GalleryItem ReadGalleryItem(const uint8_t* bytes);
