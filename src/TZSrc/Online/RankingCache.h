#pragma once
// The rows of the board last requested, merged from successive downloads and kept sorted
// by rank, so that the online screens can page through a ranking without asking again for
// rows they already hold.
//
// Keys: low 16 bits the board number, bit 16 the friends flag, bits 17 to 31 the caller's.
#include <cstdint>
#include <vector>

#include "QXLib/Core/QX_UserID.h"

inline constexpr uint32_t RANKING_KEY_BOARD_MASK = 0xFFFF;
inline constexpr uint32_t RANKING_KEY_FRIENDS = 0x10000;
inline constexpr uint32_t RANKING_KEY_CALLER_MASK = 0xFFFE0000;

// Whether two keys name the same board with the same friends flag.
inline bool IsSameRankingBoard(uint32_t a, uint32_t b) { return ((a ^ b) & 0x1FFFF) == 0; }

struct RankingCacheRow {
    QX_UserID user;
    int32_t rank = 0;  // 1 = first; 0 = the empty row
    int32_t index = 0; // position: rank - 1, or 0, 1, 2 ... on a friends board
    int32_t value = 0; // the row's first detail
    int32_t zero = 0;
    int64_t score = 0;
    char16_t name[32] = {};
};

// Rows of a second form; nothing fills them, so every lookup gives the empty row.
struct RankingSecondRow {
    uint32_t words[4] = {};
};

struct RankingCache {
    enum : uint32_t {
        kValid = 1u << 0, // the rows belong to the board key
        kError = 1u << 1, // the last download failed
        kRequested = 1u << 2,
        kSummaryFlag = 1u << 3,
    };
    int32_t entryTotal = 0;
    int32_t ownRank = 0;
    uint32_t boardKey = 0;
    uint32_t requestedKey = 0;
    std::vector<RankingCacheRow> rows;
    std::vector<RankingSecondRow> secondRows;
    uint32_t flags = 0;
};
