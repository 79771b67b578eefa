/*
 * Keeps two views of the replay slots in step: the record, addressed by entry number, and the
 * index, addressed by position in the sorted and filtered list. The filter and remove calls change
 * the stored state first, then let RebuildIndex derive the index again. Lookups go the other way,
 * from a position through GetEntryNumber to the entry. Code that edits the public record directly
 * has to call RebuildIndex itself, or the index keeps the earlier order and selection.
 */
#include "QXLib/Save/ReplayList.h"

#include <algorithm>
#include <cstring>
#include <ctime>

void InitReplayEntry(ReplayEntry& entry, int64_t timeStamp)
{
    std::memset(&entry, 0, sizeof entry);
    entry.timeStamp = timeStamp;
    for (int i = 0; i < 4; ++i)
        entry.characters[i] = i;
    const int32_t defaults[4] = {2, 1, 2, 1};
    for (int i = 0; i < 4; ++i)
        entry.words200[i] = defaults[i];
    entry.word228 = 6;
}

void ReplayList::ClearReplayList()
{
    std::memset(&record, 0, sizeof record);
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    for (ReplayEntry& entry : record.entries)
        InitReplayEntry(entry, now);
    // Zero is also a valid entry number, so indexCount alone tells which index positions count.
    std::fill(index, index + kEntryCount, 0);
    indexCount = 0;
    filter = Filter{};
}

int32_t ReplayList::ChooseReplaySlot() const
{
    for (int32_t i = 0; i < kEntryCount; ++i) {
        if (record.entries[i].used == 0)
            return i;
    }
    int32_t best = -1;
    for (int32_t i = 0; i < kEntryCount; ++i) {
        const ReplayEntry& entry = record.entries[i];
        if (entry.protectedFlag != 0)
            continue;
        // The strict comparison settles ties: with sort keys 50, 30, 30 in entries 0 to 2, entry 1
        // is chosen.
        if (best < 0 || entry.sortKey < record.entries[best].sortKey)
            best = i;
    }
    return best;
}

void ReplayList::FilterReplayList(int32_t character1, int32_t character2, int32_t kindType, int32_t indexValue)
{
    filter = Filter{};
    filter.character1 = character1;
    filter.character2 = character2;
    filter.kindType = kindType;
    filter.indexValue = indexValue;
    RebuildIndex();
}

void ReplayList::FilterProtectedReplays(int32_t mode)
{
    filter = Filter{};
    filter.protectedMode = mode;
    RebuildIndex();
}

void ReplayList::RemoveReplay(int32_t position)
{
    // A position outside the index becomes -1 here, which RemoveEntry rejects.
    RemoveEntry(GetEntryNumber(position));
}

void ReplayList::RemoveEntry(int32_t entryNumber)
{
    if (entryNumber < 0 || entryNumber >= kEntryCount)
        return;
    // Only the used flag changes; the entry's other bytes stay. Later positions move up by one
    // after the rebuild, so a position fetched before it may name another entry.
    record.entries[entryNumber].used = 0;
    RebuildIndex();
}

int32_t ReplayList::GetEntryNumber(int32_t position) const
{
    if (position < 0 || position >= indexCount)
        return -1;
    int32_t entry = index[position];
    return (entry >= 0 && entry < kEntryCount) ? entry : -1;
}

ReplayEntry* ReplayList::GetReplayEntry(int32_t position)
{
    int32_t entry = GetEntryNumber(position);
    return entry < 0 ? nullptr : &record.entries[entry];
}

const ReplayEntry* ReplayList::GetReplayEntry(int32_t position) const
{
    int32_t entry = GetEntryNumber(position);
    return entry < 0 ? nullptr : &record.entries[entry];
}

namespace {

bool HoldsCharacter(const ReplayEntry& entry, int32_t character)
{
    for (int32_t c : entry.characters) {
        if (c == character)
            return true;
    }
    return false;
}

} // namespace

void ReplayList::RebuildIndex()
{
    int32_t found[kEntryCount];
    int32_t count = 0;
    for (int32_t i = 0; i < kEntryCount; ++i) {
        if (record.entries[i].used != 0)
            found[count++] = i;
    }
    std::stable_sort(found, found + count, [this](int32_t a, int32_t b) {
        return record.entries[a].sortKey > record.entries[b].sortKey;
    });

    int32_t kept = 0;
    for (int32_t n = 0; n < count; ++n) {
        const ReplayEntry& entry = record.entries[found[n]];
        if (filter.protectedMode == 1 && entry.protectedFlag == 0)
            continue;
        // Filter values are one above the character number because 0 means no filter: 1 looks for
        // character 0.
        if (filter.character1 > 0 && !HoldsCharacter(entry, filter.character1 - 1))
            continue;
        if (filter.character2 > 0 && !HoldsCharacter(entry, filter.character2 - 1))
            continue;
        if (filter.kindType == 1 && entry.kindFlag == 0)
            continue;
        if (filter.kindType == 2 && entry.kindFlag != 0)
            continue;
        if (filter.kindType == 3 && entry.protectedFlag == 0)
            continue;
        if (filter.indexValue > 0 && entry.filterValue != filter.indexValue - 1)
            continue;
        // Compacts in place; kept never exceeds n, so no unread number is overwritten. With {7, 3,
        // 9} and 3 rejected, the result starts 7, 9.
        found[kept++] = found[n];
    }
    std::copy(found, found + kept, index);
    std::fill(index + kept, index + kEntryCount, 0);
    indexCount = kept;
}
