#pragma once
// The club room's saved records: the packed placement word, the floor data, the 624-byte
// room layout of the save record's five room slots and the 688-byte favourite slot, and
// what a shown room tells the other room members (ClubRoomSummary, in OnlineNeighbours.h).
//
// The layouts live in the save record as little-endian bytes; they are read and written
// field by field, so the record's bytes never depend on this program's struct layout.
//
// Room slots: 5 x 624 bytes at 174,492 (the save record's team records). Favourites:
// 8 x 688 bytes at 185,272. The room the lobby announces is the byte at 190,776 (values
// above 4 read as 4).
#include <cstddef>
#include <cstdint>

#include "QXLib/Online/OnlineNeighbours.h"

struct SystemData;

// A placement as it is saved and sent: bits 0-7 furniture id, 8-10 category (6 and 7 read
// as 0), 11-16 grid x (the wall position for wall pieces), 17-22 grid y, 23-25 zero,
// 26-31 flags (26 in use, 27 laid floor kind not yet confirmed, 28 door, 29 turned).
namespace FurniturePlacement {
constexpr uint32_t kInUse = 1u << 26;
constexpr uint32_t kPending = 1u << 27;
constexpr uint32_t kDoor = 1u << 28;
constexpr uint32_t kTurned = 1u << 29;
constexpr int32_t kFlagShift = 26;

inline int32_t GetId(uint32_t word) { return int32_t(word & 0xFF); }
// A category of 6 or 7 is not one the catalogue has: it reads as floor furniture.
inline int32_t GetCategory(uint32_t word)
{
    const int32_t category = int32_t((word >> 8) & 7);
    return category > 5 ? 0 : category;
}
inline int32_t GetX(uint32_t word) { return int32_t((word >> 11) & 0x3F); }
inline int32_t GetY(uint32_t word) { return int32_t((word >> 17) & 0x3F); }
// The six flag bits (bit 0 in use, 1 pending, 2 door, 3 turned).
inline uint32_t GetFlags(uint32_t word) { return word >> kFlagShift; }
// A word without the in-use bit is an empty entry.
inline bool IsInUse(uint32_t word) { return (word & kInUse) != 0; }
// Coordinates keep their low 6 bits: a cell above 63 does not survive.
inline uint32_t Make(int32_t id, int32_t category, int32_t x, int32_t y, uint32_t flags)
{
    return (uint32_t(id) & 0xFF) | ((uint32_t(category) & 7) << 8) | ((uint32_t(x) & 0x3F) << 11) |
           ((uint32_t(y) & 0x3F) << 17) | (flags << kFlagShift);
}
} // namespace FurniturePlacement

// The floor: byte 0 the two floor kinds (low nibble the open panels', high nibble the
// closed panels'; 0 means kind 1), bytes 1-8 the rows of the 8 x 8 panels (bit j of row i
// set when panel (i, j) is open). A panel covers 2 x 2 grid cells.
struct ClubRoomFloorData {
    static constexpr size_t kSize = 9;
    uint8_t kinds = 17;
    uint8_t rows[8] = {};

    int32_t GetOpenKind() const { return (kinds & 0xF) == 0 ? 1 : kinds & 0xF; }
    int32_t GetClosedKind() const { return (kinds >> 4) == 0 ? 1 : kinds >> 4; }
    bool IsPanelOpen(int32_t row, int32_t column) const
    {
        return row >= 0 && row < 8 && column >= 0 && column < 8 && ((rows[row] >> column) & 1) != 0;
    }
    int32_t CountOpenPanels() const;
    void Read(const uint8_t* bytes);
    void Write(uint8_t* bytes) const;
};

// One room: the 624-byte record of a room slot and of the layout screens.
//   0 i32 in use, 4 i32 background id, 8 i32 room size, 12 i32 wall kind, 16 i16 BGM id,
//   18 i16 0, 20 i32 0, 24 i32 0, 28 16 x u32 wall placements, 92 128 x u32 floor
//   placements, 604 9 bytes floor data, 613 11 bytes the club room does not write.
struct ClubRoomLayout {
    static constexpr size_t kSize = 624;
    static constexpr int32_t kWallCount = 16;
    static constexpr int32_t kFloorCount = 128;
    static constexpr size_t kFloorDataOffset = 604;
    static constexpr size_t kWrittenSize = 613;

    int32_t inUse = 0;
    int32_t backgroundId = 1;
    int32_t roomSize = 1;
    int32_t wallKind = 2;
    int16_t bgmId = 1;
    uint32_t wall[kWallCount] = {};
    uint32_t floor[kFloorCount] = {};
    ClubRoomFloorData floorData;

    // The room shown for a slot that is not in use: background 1, size 1, wall kind 2,
    // BGM 1, floor kinds 17, nothing placed, no open panel.
    static ClubRoomLayout Empty() { return ClubRoomLayout{}; }
    static ClubRoomLayout Read(const uint8_t* bytes);
    // Writes bytes 0-612; the last 11 bytes of the record are left as they are.
    void Write(uint8_t* bytes) const;
};

// The time a favourite was saved: 64-bit seconds since 1970, then year, month (1-12), day,
// hour, minute, second as signed 32-bit (32 bytes).
struct ClubRoomTimeStamp {
    static constexpr size_t kSize = 32;
    int64_t seconds = 0;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// A favourite slot (688 bytes): 32 bytes of name (16 UTF-16 units, kept by the layout
// list), the time stamp, the layout.
struct ClubRoomFavouriteLayout {
    static constexpr size_t kSize = 688;
    static constexpr int32_t kNameUnits = 16;
    char16_t name[kNameUnits] = {};
    ClubRoomTimeStamp time;
    ClubRoomLayout layout;

    static ClubRoomFavouriteLayout Read(const uint8_t* bytes);
    void Write(uint8_t* bytes) const;
};

// The save record's room and favourite slots. Slots outside 0-4 (rooms) or 0-7 (favourites)
// read as the empty room and are not written.
constexpr int32_t kClubRoomSlotCount = 5;
constexpr int32_t kClubRoomFavouriteCount = 8;
constexpr int32_t kClubRoomSlotsOffset = 174492;
constexpr int32_t kClubRoomFavouritesOffset = 185272;
constexpr int32_t kClubRoomCurrentRoomOffset = 190776;
ClubRoomLayout ReadRoomSlot(const SystemData& record, int32_t slot);
void WriteRoomSlot(SystemData& record, int32_t slot, const ClubRoomLayout& layout);
ClubRoomFavouriteLayout ReadFavouriteSlot(const SystemData& record, int32_t slot);
void WriteFavouriteSlot(SystemData& record, int32_t slot, const ClubRoomFavouriteLayout& favourite);
// The current room byte, values above 4 read as 4.
int32_t GetSavedRoomIndex(const SystemData& record);

// What the other members are told of a room: size 1, the wall kind's low 4 bits, the
// closed panels' floor kind (1 when 0), the background, the floor bytes, wall placements
// 0-7 then floor placements 0-39, and the BGM id's low byte.
ClubRoomSummary MakeClubRoomSummary(const ClubRoomLayout& layout);

// The club room's selection: the room being worked on (0-4), the room handed to the
// character menu or the shop (-1 none; the room's next load shows it and resets it), how
// the player came back from a sub-screen (0 none, 1 from the character menu or the shop
// opened with the menu keys, 2 after buying a ticket, 2 also when the character menu hands
// a team placed in the room) and a backup of the current room slot, valid while its in-use
// word is 1.
struct ClubRoomSelection {
    int16_t currentRoom = 0;
    int16_t handedRoom = -1;
    int32_t returnCode = 0;
    ClubRoomLayout backup;
};
ClubRoomSelection& GetClubRoomSelection();
