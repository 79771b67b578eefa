/*
 * Moves club room layouts and favourites between the save record's raw bytes and plain structs,
 * and condenses a layout into the summary for other members. The slot functions check the slot
 * number, compute its byte address and hand over to the struct's Read or Write, which nest: a
 * favourite contains a layout, and a layout contains floor data. Nothing here keeps a copy of the
 * record, so a changed struct reaches it only through a Write call. The one shared state is the
 * selection object at the end.
 */
#include "TZSrc/ClubRoom/ClubRoomRecords.h"

#include <bit>
#include <cstring>

#include "QXLib/Save/SystemData.h"

namespace {

// The slot functions address the record by fixed byte offsets, so these checks stop the build if a
// SystemData change moves or resizes the blocks they point at.
static_assert(kClubRoomSlotsOffset == offsetof(SystemData, teamRecords));
static_assert(sizeof(SaveTeamRecord) == ClubRoomLayout::kSize);
static_assert(kClubRoomFavouritesOffset == offsetof(SystemData, clubRoomFavourites));
static_assert(sizeof(SystemData::clubRoomFavourites) == kClubRoomFavouriteCount * ClubRoomFavouriteLayout::kSize);
static_assert(kClubRoomCurrentRoomOffset == offsetof(SystemData, selectedTeam));

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never shifts
// into a sign bit. Bytes 78 56 34 12 (hex) read as 0x12345678 on any host.
uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint64_t Get64(const uint8_t* p) { return uint64_t(Get32(p)) | uint64_t(Get32(p + 4)) << 32; }
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void Put64(uint8_t* p, uint64_t v)
{
    Put32(p, uint32_t(v));
    Put32(p + 4, uint32_t(v >> 32));
}

uint8_t* Bytes(SystemData& record) { return reinterpret_cast<uint8_t*>(&record); }
const uint8_t* Bytes(const SystemData& record) { return reinterpret_cast<const uint8_t*>(&record); }

// The name's 16 units of 2 bytes end at 32 and the 32-byte time stamp ends at 64; the 624-byte
// layout then fills the slot to 688.
constexpr size_t kTimeOffset = 32;
constexpr size_t kLayoutOffset = 64;

} // namespace

int32_t ClubRoomFloorData::CountOpenPanels() const
{
    int32_t n = 0;
    // One bit is one open panel, so rows of 0x03 and 0x01 count 3.
    for (uint8_t row : rows)
        n += std::popcount(row);
    return n;
}

void ClubRoomFloorData::Read(const uint8_t* bytes)
{
    kinds = bytes[0];
    std::memcpy(rows, bytes + 1, sizeof rows);
}

void ClubRoomFloorData::Write(uint8_t* bytes) const
{
    bytes[0] = kinds;
    std::memcpy(bytes + 1, rows, sizeof rows);
}

ClubRoomLayout ClubRoomLayout::Read(const uint8_t* bytes)
{
    ClubRoomLayout l;
    l.inUse = int32_t(Get32(bytes));
    l.backgroundId = int32_t(Get32(bytes + 4));
    l.roomSize = int32_t(Get32(bytes + 8));
    l.wallKind = int32_t(Get32(bytes + 12));
    l.bgmId = int16_t(Get16(bytes + 16));
    // The arrays follow each other without a gap: 28 + 16 x 4 = 92, and 92 + 128 x 4 = 604, where
    // the floor data starts. Changing either count shifts what comes after it. Words are taken as
    // stored, including those without the in-use bit.
    for (int32_t i = 0; i < kWallCount; ++i)
        l.wall[i] = Get32(bytes + 28 + 4 * i);
    for (int32_t i = 0; i < kFloorCount; ++i)
        l.floor[i] = Get32(bytes + 92 + 4 * i);
    l.floorData.Read(bytes + kFloorDataOffset);
    return l;
}

void ClubRoomLayout::Write(uint8_t* bytes) const
{
    Put32(bytes, uint32_t(inUse));
    Put32(bytes + 4, uint32_t(backgroundId));
    Put32(bytes + 8, uint32_t(roomSize));
    Put32(bytes + 12, uint32_t(wallKind));
    Put16(bytes + 16, uint16_t(bgmId));
    // Bytes 18-27 are cleared on each write, and Read skips them, so a value put there by other
    // code does not survive a read and write back.
    Put16(bytes + 18, 0);
    Put32(bytes + 20, 0);
    Put32(bytes + 24, 0);
    for (int32_t i = 0; i < kWallCount; ++i)
        Put32(bytes + 28 + 4 * i, wall[i]);
    for (int32_t i = 0; i < kFloorCount; ++i)
        Put32(bytes + 92 + 4 * i, floor[i]);
    floorData.Write(bytes + kFloorDataOffset);
}

ClubRoomFavouriteLayout ClubRoomFavouriteLayout::Read(const uint8_t* bytes)
{
    ClubRoomFavouriteLayout f;
    // All 16 units are copied and no terminator is added, so a name that uses every unit comes
    // back without one.
    for (int32_t i = 0; i < kNameUnits; ++i)
        f.name[i] = char16_t(Get16(bytes + 2 * i));
    const uint8_t* t = bytes + kTimeOffset;
    f.time.seconds = int64_t(Get64(t));
    f.time.year = int32_t(Get32(t + 8));
    f.time.month = int32_t(Get32(t + 12));
    f.time.day = int32_t(Get32(t + 16));
    f.time.hour = int32_t(Get32(t + 20));
    f.time.minute = int32_t(Get32(t + 24));
    f.time.second = int32_t(Get32(t + 28));
    f.layout = ClubRoomLayout::Read(bytes + kLayoutOffset);
    return f;
}

void ClubRoomFavouriteLayout::Write(uint8_t* bytes) const
{
    for (int32_t i = 0; i < kNameUnits; ++i)
        Put16(bytes + 2 * i, uint16_t(name[i]));
    uint8_t* t = bytes + kTimeOffset;
    Put64(t, uint64_t(time.seconds));
    Put32(t + 8, uint32_t(time.year));
    Put32(t + 12, uint32_t(time.month));
    Put32(t + 16, uint32_t(time.day));
    Put32(t + 20, uint32_t(time.hour));
    Put32(t + 24, uint32_t(time.minute));
    Put32(t + 28, uint32_t(time.second));
    layout.Write(bytes + kLayoutOffset);
}

ClubRoomLayout ReadRoomSlot(const SystemData& record, int32_t slot)
{
    // Only the slot number is checked here. A valid slot returns its stored bytes even when its
    // in-use word is 0, so callers must look at inUse themselves.
    if (slot < 0 || slot >= kClubRoomSlotCount)
        return ClubRoomLayout::Empty();
    return ClubRoomLayout::Read(Bytes(record) + kClubRoomSlotsOffset + ClubRoomLayout::kSize * size_t(slot));
}

void WriteRoomSlot(SystemData& record, int32_t slot, const ClubRoomLayout& layout)
{
    // Slot 4, the last, starts at 174492 + 4 x 624 = 176988. Any slot outside the range is dropped
    // silently, with no result to tell the caller.
    if (slot >= 0 && slot < kClubRoomSlotCount)
        layout.Write(Bytes(record) + kClubRoomSlotsOffset + ClubRoomLayout::kSize * size_t(slot));
}

ClubRoomFavouriteLayout ReadFavouriteSlot(const SystemData& record, int32_t slot)
{
    if (slot < 0 || slot >= kClubRoomFavouriteCount)
        return ClubRoomFavouriteLayout{};
    return ClubRoomFavouriteLayout::Read(Bytes(record) + kClubRoomFavouritesOffset +
                                         ClubRoomFavouriteLayout::kSize * size_t(slot));
}

void WriteFavouriteSlot(SystemData& record, int32_t slot, const ClubRoomFavouriteLayout& favourite)
{
    if (slot >= 0 && slot < kClubRoomFavouriteCount)
        favourite.Write(Bytes(record) + kClubRoomFavouritesOffset + ClubRoomFavouriteLayout::kSize * size_t(slot));
}

int32_t GetSavedRoomIndex(const SystemData& record)
{
    return record.selectedTeam > 4 ? 4 : record.selectedTeam;
}

ClubRoomSummary MakeClubRoomSummary(const ClubRoomLayout& layout)
{
    ClubRoomSummary s;
    // A fixed size of 1 is sent; the layout's roomSize is not consulted.
    s.layout[0] = 1;
    s.layout[1] = uint8_t(layout.wallKind & 0xF);
    // The high nibble is the closed panels' kind: 0x21 gives 2, while 0x01 gives 0, which is sent
    // as 1.
    const int32_t closed = layout.floorData.kinds >> 4;
    s.layout[2] = uint8_t(closed == 0 ? 1 : closed);
    s.layout[3] = uint8_t(layout.backgroundId);
    // The summary has room for 8 of the 16 wall words and 40 of the 128 floor words. Placements
    // are taken by position without skipping empty entries, so a piece stored at floor index 40 or
    // later is not sent.
    for (int32_t i = 0; i < 8; ++i)
        s.objectIds[i] = int32_t(layout.wall[i]);
    for (int32_t i = 0; i < 40; ++i)
        s.objectIds[8 + i] = int32_t(layout.floor[i]);
    s.music = uint8_t(layout.bgmId);
    // The kinds byte goes out raw, so a nibble of 0 stays 0 here, unlike the closed kind above.
    s.floor[0] = layout.floorData.kinds;
    std::memcpy(s.floor + 1, layout.floorData.rows, sizeof layout.floorData.rows);
    return s;
}

ClubRoomSelection& GetClubRoomSelection()
{
    // Created on the first call and kept for the rest of the run. Callers get a reference to the
    // same object, so a change made by one screen is seen by the next.
    static ClubRoomSelection selection;
    return selection;
}
