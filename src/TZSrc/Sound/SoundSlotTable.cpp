/*
 * Maps a sound type and channel to one of 26 play slots and keeps, per slot, the bank handle, the
 * loaded flag and an owned sound-information table. A lookup turns type and channel into a slot
 * index, then GetHandle checks the range and the loaded flag, so a bad type ends as an ordinary
 * "not loaded" answer.
 */
#include "TZSrc/Sound/SoundSlotTable.h"

#include "QXLib/Core/CHashTable.h"

namespace {

constexpr int32_t kCueSlots[SoundSlotTable::kSlotCount] = {32, 4, 1,  1,  1,  1, 1, 3, 3, 3, 3, 16, 16,
                                                            16, 16, 3, 3, 3, 3, 8, 4, 4, 32, 1, 1, 1};

CHashTable* g_soundInfo[SoundSlotTable::kSlotCount] = {};

} // namespace

int SoundSlotTable::GetHandle(int32_t* out, int32_t slot) const
{
    const bool loaded = slot >= 0 && slot < kSlotCount && slots[slot].loaded;
    if (out)
        *out = loaded ? slots[slot].bankHandle : 0;
    return loaded ? 1 : 0;
}

// Only the flag is dropped: the old handle stays in the slot, but GetHandle reports 0 for it from
// then on.
void SoundSlotTable::Clear()
{
    for (int32_t slot : {1, 4, 5, 6, 7, 8, 11, 12, 19, 20, 21, 22, 23, 24})
        slots[slot].loaded = 0;
}

SoundSlotTable& GetSoundSlotTable()
{
    static SoundSlotTable table;
    return table;
}

// For players the type is added to a base slot: type 2 on channel 3 gives 7 + 2 = slot 9.
int32_t GetSoundSlotIndex(int32_t type, int32_t channel)
{
    if (type < 0 || type > 4)
        return -1;
    // Types 0-3 are the four players; type 4 is the game itself.
    if (type < 4) {
        switch (channel) {
        case 2:
        case 10:
            return 11 + type;
        case 3:
            return 7 + type;
        case 4:
        case 5:
            return 15 + type;
        case 12:
            return 21;
        default:
            return 0;
        }
    }
    switch (channel) {
    case 6:
        return 1;
    case 7:
        return 19;
    case 8:
        return 20;
    case 11:
        return 22;
    case 13:
        return 23;
    case 14:
        return 24;
    case 15:
        return 25;
    default:
        return 0;
    }
}

int GetSoundSlotHandle(int32_t type, int32_t channel, int32_t* out)
{
    return GetSoundSlotTable().GetHandle(out, GetSoundSlotIndex(type, channel));
}

int32_t GetSoundSlotCueCount(int32_t slot)
{
    return slot >= 0 && slot < SoundSlotTable::kSlotCount ? kCueSlots[slot] : 0;
}

CHashTable* GetSoundInfoTable(int32_t slot)
{
    return slot >= 0 && slot < SoundSlotTable::kSlotCount ? g_soundInfo[slot] : nullptr;
}

// Takes ownership of the table, even for a slot out of range, where it is deleted at once. Pass
// null to drop a slot's table.
void SetSoundInfoTable(int32_t slot, CHashTable* table)
{
    if (slot < 0 || slot >= SoundSlotTable::kSlotCount) {
        delete table;
        return;
    }
    delete g_soundInfo[slot];
    g_soundInfo[slot] = table;
}
