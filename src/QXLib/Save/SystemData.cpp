/*
 * Reads and edits the save record mostly as raw bytes at fixed offsets. The word and play-counter
 * accessors check their range first, so a bad offset or index gives 0 or no write.
 * CheckSystemDataImage judges a loaded image before it is taken as a record, and the two move
 * functions carry values from old places to new ones through those accessors. They leave the
 * stored checksum as it was.
 */
#include "QXLib/Save/SystemData.h"

#include <cstring>

int32_t GetRecordWord(const SystemData& record, int32_t offset)
{
    // The last offset accepted is 715,900, whose word ends on the record's final byte.
    if (offset < 0 || offset > SystemData::kSize - 4)
        return 0;
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof value);
    return value;
}

void SetRecordWord(SystemData& record, int32_t offset, int32_t value)
{
    if (offset < 0 || offset > SystemData::kSize - 4)
        return;
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + offset, &value, sizeof value);
}

#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SaveStatus.h"

int32_t CheckSystemDataImage(const void* image, size_t length)
{
    // The length comes first because the reads below rely on the image being whole.
    if (image == nullptr || length != sizeof(SystemData))
        return SaveStatus::kWrongSize;
    const auto* bytes = static_cast<const unsigned char*>(image);
    if (std::memcmp(bytes + offsetof(SystemData, magic), "Save", 4) != 0)
        return SaveStatus::kWrongMagic;
    int32_t size;
    int32_t version;
    std::memcpy(&size, bytes + offsetof(SystemData, size), 4);
    std::memcpy(&version, bytes + offsetof(SystemData, version), 4);
    if (size != SystemData::kSize)
        return SaveStatus::kWrongSize;
    // Only bits 8 to 15 count: 0x1FF differs by 0xFF, which the mask drops, so it passes; 0x200
    // differs by 0x300 and is refused.
    if (((version ^ SystemData::kVersion) & 0xFF00) != 0)
        return SaveStatus::kBadVersion;
    if (!IsValidCheckSum16(image, length))
        return SaveStatus::kBadCheckSum;
    return SaveStatus::kDone;
}

uint16_t GetPlayCounterWord(const SystemData& record, int32_t index)
{
    if (index < 0 || index >= SystemData::kPlayCounterCount)
        return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record) + offsetof(SystemData, playCounters) + 2 * index;
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

void SetPlayCounterWord(SystemData& record, int32_t index, uint16_t value)
{
    if (index < 0 || index >= SystemData::kPlayCounterCount)
        return;
    auto* bytes = reinterpret_cast<unsigned char*>(&record) + offsetof(SystemData, playCounters) + 2 * index;
    bytes[0] = uint8_t(value & 0xFF);
    bytes[1] = uint8_t(value >> 8);
}

bool MoveOldPlayCounters(SystemData& record)
{
    auto* base = reinterpret_cast<unsigned char*>(&record);
    unsigned char* old = base + kOldPlayCounterOffset;
    const size_t length = 2 * size_t(SystemData::kPlayCounterCount);
    const auto anySet = [](const unsigned char* bytes, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (bytes[i] != 0)
                return true;
        return false;
    };
    // One non-zero byte among the new counters blocks the move, so counts already made there are
    // not overwritten.
    if (anySet(base + offsetof(SystemData, playCounters), length) || !anySet(old, length))
        return false;
    const auto oldWord = [old](int32_t i) { return uint16_t(old[2 * i] | (old[2 * i + 1] << 8)); };
    // The old order: four game types (Run, Dodge, Basket, Didaz), the online matches, then
    // the characters; the online matches are the random-play counter now.
    for (int32_t type = 0; type < 4; ++type)
        SetPlayCounterWord(record, 1 + type, oldWord(type));
    SetPlayCounterWord(record, 0, oldWord(4));
    // From index 5 on both orders agree, so old word 5 stays counter 5.
    for (int32_t i = 5; i < SystemData::kPlayCounterCount; ++i)
        SetPlayCounterWord(record, i, oldWord(i));
    // With the old bytes zeroed, a second call finds nothing to move.
    std::memset(old, 0, length);
    return true;
}

bool MoveOldMainMenuFlag(SystemData& record)
{
    if (record.menuFlag != 0 || GetRecordWord(record, kOldMainMenuFlagOffset) == 0)
        return false;
    // Any non-zero old word becomes exactly 1.
    record.menuFlag = 1;
    SetRecordWord(record, kOldMainMenuFlagOffset, 0);
    return true;
}

int32_t CountOwnedFurnitureKinds(const SystemData& record)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record) + offsetof(SystemData, collectionCounts);
    int32_t kinds = 0;
    // Both bytes are tested because a count of 256 is stored as 0 and 1.
    for (int32_t i = 0; i < SystemData::kCollectionCount; ++i)
        if ((bytes[2 * i] | bytes[2 * i + 1]) != 0)
            ++kinds;
    return kinds;
}
