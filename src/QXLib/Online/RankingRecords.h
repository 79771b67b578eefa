#pragma once
// The records the ranking reader and writer exchange with their callers.
//
// Reader: a request names a board and a range and says whether the rows around the user
// (flags bit 0) or the user's friends (flags bit 1) are wanted; the result is one row per
// board entry and a summary.
//
// Writer: a 4096-byte upload block of little-endian 32-bit words: an entry count, then at
// most seven entries of 133 words each: board number, score, a flag (non-zero: add to the
// previous score), detail count, 64 pairs (detail value, detail flag), upload method
// (non-zero: force the new score).
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

enum : uint32_t {
    RANKING_FLAG_AROUND_USER = 1u << 0,
    RANKING_FLAG_FRIENDS = 1u << 1,
};

struct RankingRequestParams {
    int32_t rangeStart = 0;
    int32_t rangeEnd = 0;
    QX_UserID user;
    int32_t word = 0;
    int32_t parameter = 0;
    uint32_t flags = 0;
};

// A typed value of a row: type 0 empty, 3 a 64-bit integer, 4 a 32-bit integer.
struct RankingCell {
    enum : uint32_t { kEmpty = 0, kInt64 = 3, kInt32 = 4 };
    uint32_t type = kEmpty;
    int64_t value = 0;
};

struct RankingReaderRow {
    static constexpr int kDetailCount = 64;
    static constexpr int kNameUnits = 32;

    QX_UserID user;
    int32_t rank = 0; // 0 = an empty row
    RankingCell score;
    RankingCell details[kDetailCount];
    // The name the writer stored in detail values 1 to 32, one UTF-16 unit each.
    char16_t name[kNameUnits] = {};
};

struct RankingSummary {
    int32_t board = 0;
    int32_t entryTotal = 0;
    int32_t friends = 0;
    int32_t abort = 0; // left as the caller set it
    int32_t flag = 0;  // left as the caller set it
    int32_t ownRank = 0;
};

// ---- The upload block ------------------------------------------------------------------

inline constexpr uint32_t RANKING_BLOCK_SIZE = 4096;
inline constexpr uint32_t RANKING_ENTRY_WORDS = 133;
inline constexpr uint32_t RANKING_MAX_ENTRIES = 7;

struct RankingUploadEntry {
    int32_t board = 0;
    int32_t score = 0;
    int32_t flag = 0;
    int32_t detailCount = 0;
    int32_t detailValues[64] = {};
    int32_t detailFlags[64] = {};
    int32_t method = 0;
};

// The block's entry count as written (not limited).
uint32_t RankingBlockCount(const uint8_t* block);
void SetRankingBlockCount(uint8_t* block, uint32_t count);
// Entry `index` (below RANKING_MAX_ENTRIES); false for an index beyond the block.
bool ReadRankingEntry(const uint8_t* block, uint32_t index, RankingUploadEntry& out);
bool WriteRankingEntry(uint8_t* block, uint32_t index, const RankingUploadEntry& entry);
