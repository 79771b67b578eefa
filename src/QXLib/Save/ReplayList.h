#pragma once
// The replay list: one entry per replay slot, each a copy of the 384-byte header of the
// replay saved there, stored as "replay_list.dat" (38,408 bytes with its checksum header),
// plus an in-memory index of entry numbers that the replay screens page through.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// A replay header as the list keeps it (384 bytes). Fields the list does not use stay as
// reserved bytes.
struct ReplayEntry {
    uint8_t reserved0[8];
    int32_t used;              // 8: 0 = free entry
    uint8_t reserved12[4];
    int64_t timeStamp;         // 16: written when the list is cleared
    uint8_t reserved24[80 - 24];
    int64_t sortKey;           // 80: save time from the high-resolution timer
    uint8_t reserved88[184 - 88];
    int32_t characters[4];     // 184: the four players' character numbers
    int32_t words200[4];       // 200: 2, 1, 2, 1 by default
    uint8_t reserved216[228 - 216];
    int32_t word228;           // 228: 6 by default
    uint8_t reserved232[236 - 232];
    int32_t protectedFlag;     // 236: a protected entry is never replaced
    uint8_t reserved240[260 - 240];
    int32_t kindFlag;          // 260
    int32_t filterValue;       // 264
    uint8_t reserved268[384 - 268];
};

struct ReplayListRecord {
    uint16_t checkSum;
    uint16_t zero;
    uint32_t randomWord;
    ReplayEntry entries[100];
};

#pragma pack(pop)

static_assert(sizeof(ReplayEntry) == 384);
static_assert(offsetof(ReplayEntry, used) == 8);
static_assert(offsetof(ReplayEntry, timeStamp) == 16);
static_assert(offsetof(ReplayEntry, sortKey) == 80);
static_assert(offsetof(ReplayEntry, characters) == 184);
static_assert(offsetof(ReplayEntry, words200) == 200);
static_assert(offsetof(ReplayEntry, word228) == 228);
static_assert(offsetof(ReplayEntry, protectedFlag) == 236);
static_assert(offsetof(ReplayEntry, kindFlag) == 260);
static_assert(offsetof(ReplayEntry, filterValue) == 264);
static_assert(sizeof(ReplayListRecord) == 38408, "replay_list.dat is 38,408 bytes");
static_assert(offsetof(ReplayListRecord, entries) == 8);

class ReplayList {
public:
    static constexpr int32_t kEntryCount = 100;
    static constexpr size_t kRecordSize = sizeof(ReplayListRecord);

    // The last filter the index was built with. A character or index value of 0 and a
    // kind type of 0 filter nothing.
    struct Filter {
        int32_t protectedMode = 0;  // 1: only protected entries
        int32_t character1 = 0;     // n > 0: keep entries holding character n - 1
        int32_t character2 = 0;     // n > 0: of those, keep entries also holding n - 1
        int32_t kindType = 0;       // 1 kind flag set, 2 kind flag clear, 3 protected
        int32_t indexValue = 0;     // n > 0: keep entries whose filter value is n - 1
    };

    // Every entry free (used 0, the default character numbers and words, the current
    // time), the index empty, the filter cleared.
    void ClearReplayList();
    // The first free entry; when all are used, the used and unprotected entry with the
    // oldest sort key (the lower entry number on equal keys); -1 when every entry is
    // protected.
    int32_t ChooseReplaySlot() const;
    // Stores the character, kind and value filter (the protected mode is cleared) and
    // rebuilds the index.
    void FilterReplayList(int32_t character1, int32_t character2, int32_t kindType, int32_t indexValue);
    // Stores the protected mode (the other filters are cleared) and rebuilds the index.
    void FilterProtectedReplays(int32_t mode);
    // Frees the entry at that index position and rebuilds the index with the stored
    // filter. Nothing for a position outside the index.
    void RemoveReplay(int32_t position);
    // Frees one entry by its entry number and rebuilds the index. Nothing when out of range.
    void RemoveEntry(int32_t entryNumber);
    // The entry at that index position; null outside 0 .. count - 1.
    ReplayEntry* GetReplayEntry(int32_t position);
    const ReplayEntry* GetReplayEntry(int32_t position) const;
    // The entry number at an index position; -1 outside the index.
    int32_t GetEntryNumber(int32_t position) const;
    // Rebuilds the index with the stored filter: used entries, newest sort key first
    // (stable for equal keys), then the stored filter.
    void RebuildIndex();

    int32_t GetIndexCount() const { return indexCount; }
    const Filter& GetFilter() const { return filter; }

    ReplayListRecord record{};
    int32_t index[kEntryCount] = {};
    int32_t indexCount = 0;
    Filter filter;
};

// A free entry as the list's constructor makes it.
void InitReplayEntry(ReplayEntry& entry, int64_t timeStamp);
