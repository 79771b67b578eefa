#include "QXLib/Save/SystemData.h"

#include <cstring>

int32_t GetRecordWord(const SystemData& record, int32_t offset)
{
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
    if (((version ^ SystemData::kVersion) & 0xFF00) != 0)
        return SaveStatus::kBadVersion;
    if (!IsValidCheckSum16(image, length))
        return SaveStatus::kBadCheckSum;
    return SaveStatus::kDone;
}
