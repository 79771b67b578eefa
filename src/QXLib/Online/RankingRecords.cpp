/*
 * Converts between the raw upload block and RankingUploadEntry, word by word. Reader and writer
 * spell out the same word numbers, so a layout change has to be made in both.
 */
#include "QXLib/Online/RankingRecords.h"

#include <cstddef>

#include "platform/ByteReader.h"

namespace {

using plat::bytes::Put32;
using plat::bytes::U32;

// Skips the 4-byte count, then whole entries of 133 * 4 = 532 bytes: entry 0 starts at byte 4,
// entry 6 at byte 3196 and ends at 3728, inside the 4096-byte block.
size_t EntryOffset(uint32_t index) { return 4 + size_t(index) * RANKING_ENTRY_WORDS * 4; }

static_assert(4 + RANKING_MAX_ENTRIES * RANKING_ENTRY_WORDS * 4 <= RANKING_BLOCK_SIZE, "seven entries fit");

} // namespace

uint32_t RankingBlockCount(const uint8_t* block) { return U32(block); }

void SetRankingBlockCount(uint8_t* block, uint32_t count) { Put32(block, count); }

bool ReadRankingEntry(const uint8_t* block, uint32_t index, RankingUploadEntry& out)
{
    if (index >= RANKING_MAX_ENTRIES)
        return false;
    const uint8_t* p = block + EntryOffset(index);
    auto at = [&](uint32_t word) { return static_cast<int32_t>(U32(p + word * 4)); };
    out.board = at(0);
    out.score = at(1);
    out.flag = at(2);
    out.detailCount = at(3);
    for (uint32_t i = 0; i < 64; ++i) {
        // The pairs are interleaved from word 4 on: pair 63 takes words 130 and 131, which leaves
        // word 132 for the method.
        out.detailValues[i] = at(4 + 2 * i);
        out.detailFlags[i] = at(5 + 2 * i);
    }
    out.method = at(132);
    return true;
}

bool WriteRankingEntry(uint8_t* block, uint32_t index, const RankingUploadEntry& entry)
{
    if (index >= RANKING_MAX_ENTRIES)
        return false;
    uint8_t* p = block + EntryOffset(index);
    auto put = [&](uint32_t word, int32_t v) { Put32(p + word * 4, static_cast<uint32_t>(v)); };
    put(0, entry.board);
    put(1, entry.score);
    put(2, entry.flag);
    put(3, entry.detailCount);
    for (uint32_t i = 0; i < 64; ++i) {
        put(4 + 2 * i, entry.detailValues[i]);
        put(5 + 2 * i, entry.detailFlags[i]);
    }
    put(132, entry.method);
    return true;
}
