/*
 * Tests packed 32-bit placement words and the wall, floor and background kinds of a layout against
 * the catalogue and the 16 x 16 cell grid, and repairs them in place. CheckClubRoomLayout runs the
 * kind checks, then passes both lists to CheckPlacementWords, which clears the in-use words that
 * IsPlacementWordSound refuses and counts them. The caller can hand that count to
 * ReportDroppedWords, whose bit mask is the one state kept between calls.
 */
#include "TZSrc/ClubRoom/ClubRoomLayoutCheck.h"

#include <cstdio>

#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/FurnitureFootprint.h"

namespace {

constexpr int32_t kFirstCell = 1;
constexpr int32_t kLastCell = 16;
constexpr int32_t kWallKindCategory = 4;
constexpr int32_t kBackgroundCategory = 5;
constexpr int32_t kDefaultWallKind = 2;
constexpr int32_t kDefaultBackground = 1;
constexpr int32_t kDefaultFloorKind = 1;

// Rooms 0-4 and the host's room (-1).
uint32_t g_reported = 0;

// Three bits give 0 to 7, so 6 and 7 can turn up and have to be refused before the value picks a
// category. Example: 0x0305 gives 3.
int32_t RawCategory(uint32_t word) { return int32_t((word >> 8) & 7); }

bool InCatalogue(int32_t id, int32_t category, const ClubRoomMasterData& master)
{
    // With no catalogue loaded each id passes, which leaves the category, slot and cell tests to
    // decide.
    return !master.HasCatalogue() || master.FindItemInCategory(id, category) >= 0;
}

// The footprint of a floor word: the door mat and the floor kinds have fixed ones; any
// other piece its catalogue size type's (0 x 0 without one: refused).
void Footprint(uint32_t word, const ClubRoomMasterData& master, int32_t* width, int32_t* depth)
{
    const int32_t id = FurniturePlacement::GetId(word);
    const int32_t category = RawCategory(word);
    const bool turned = (word & FurniturePlacement::kTurned) != 0;
    if (id == kClubRoomDoorId && category == 0) {
        *width = turned ? 1 : 4;
        *depth = turned ? 4 : 1;
        return;
    }
    if (category == kClubRoomFloorKindCategory) {
        *width = *depth = 2;
        return;
    }
    // Without size types a piece counts as one cell, so just its anchor cell is tested against the
    // grid.
    if (!master.HasCatalogue()) {
        *width = *depth = 1;
        return;
    }
    // An id the catalogue lacks gives index -1, for which GetItem answers null, and the size type
    // falls back to 0.
    const ClubRoomCatalogueItem* item = master.GetItem(category, master.FindItemInCategory(id, category));
    const int32_t sizeType = item ? item->sizeType : 0;
    *width = GetGridWidthFor(sizeType, turned);
    *depth = GetGridDepthFor(sizeType, turned);
}

} // namespace

bool IsPlacementWordSound(uint32_t word, bool wall, const ClubRoomMasterData& master)
{
    const int32_t category = RawCategory(word);
    if (category >= kClubRoomCategoryCount)
        return false;
    const int32_t id = FurniturePlacement::GetId(word);
    const int32_t x = FurniturePlacement::GetX(word);
    if (wall) {
        // A wall piece uses x alone as its slot number; y is not looked at.
        if (category != kClubRoomWallCategory || x < kFirstCell || x > kLastCell)
            return false;
        return id == kClubRoomDoorId || InCatalogue(id, category, master);
    }
    if (category == kClubRoomWallCategory)
        return false;
    // The door mat lies where the door puts it: the room places it from the door.
    if (id == kClubRoomDoorId && category == 0)
        return true;
    if (!InCatalogue(id, category, master))
        return false;
    const int32_t y = FurniturePlacement::GetY(word);
    int32_t width = 0, depth = 0;
    Footprint(word, master, &width, &depth);
    // The sizes are tested for being positive first, because a 0-wide piece at x 16 would end at
    // 15 and pass the range test. A 2-wide piece fits at x 15 (15 + 2 - 1 = 16) but not at 16.
    return width > 0 && depth > 0 && x >= kFirstCell && y >= kFirstCell && x + width - 1 <= kLastCell &&
           y + depth - 1 <= kLastCell;
}

int32_t CheckPlacementWords(uint32_t* wall, int32_t wallCount, uint32_t* floor, int32_t floorCount,
                            const ClubRoomMasterData& master)
{
    int32_t dropped = 0;
    for (int32_t i = 0; i < wallCount; ++i)
        if (FurniturePlacement::IsInUse(wall[i]) && !IsPlacementWordSound(wall[i], true, master)) {
            // The entry is cleared where it stands, so the entries after it keep their indices.
            wall[i] = 0;
            ++dropped;
        }
    for (int32_t i = 0; i < floorCount; ++i)
        if (FurniturePlacement::IsInUse(floor[i]) && !IsPlacementWordSound(floor[i], false, master)) {
            floor[i] = 0;
            ++dropped;
        }
    return dropped;
}

int32_t CheckWallKind(int32_t kind, const ClubRoomMasterData& master)
{
    // The range test works without a catalogue too: 300 becomes 2 either way.
    return kind < 0 || kind > 0xFF || !InCatalogue(kind, kWallKindCategory, master) ? kDefaultWallKind : kind;
}

int32_t CheckBackground(int32_t id, const ClubRoomMasterData& master)
{
    return id < 0 || id > 0xFF || !InCatalogue(id, kBackgroundCategory, master) ? kDefaultBackground : id;
}

void CheckFloorKinds(ClubRoomFloorData& floor, const ClubRoomMasterData& master)
{
    // A nibble of 0 already reads as kind 1; only a kind the catalogue lacks is rewritten.
    if (!InCatalogue(floor.GetOpenKind(), kClubRoomFloorKindCategory, master))
        floor.kinds = uint8_t((floor.kinds & 0xF0) | kDefaultFloorKind);
    // The low nibble is the open kind and the high one the closed kind; each rewrite keeps the
    // other. With 0x97 and no kind 9 in the catalogue, the result is 0x17.
    if (!InCatalogue(floor.GetClosedKind(), kClubRoomFloorKindCategory, master))
        floor.kinds = uint8_t((floor.kinds & 0x0F) | (kDefaultFloorKind << 4));
}

int32_t CheckClubRoomLayout(ClubRoomLayout& layout, const ClubRoomMasterData& master)
{
    layout.wallKind = CheckWallKind(layout.wallKind, master);
    layout.backgroundId = CheckBackground(layout.backgroundId, master);
    CheckFloorKinds(layout.floorData, master);
    return CheckPlacementWords(layout.wall, ClubRoomLayout::kWallCount, layout.floor, ClubRoomLayout::kFloorCount,
                               master);
}

void ReportDroppedWords(int32_t room, int32_t dropped)
{
    // Returning before the mask is touched means a clean layout does not use up the room's one
    // message.
    if (dropped <= 0)
        return;
    // Rooms 0 to 4 have their own bits and other numbers share bit 5: room 3 sets 8, room -1 sets
    // 32.
    const uint32_t bit = 1u << uint32_t(room < 0 || room > 4 ? 5 : room);
    if ((g_reported & bit) != 0)
        return;
    g_reported |= bit;
    std::fprintf(stderr, "clubroom: room %d: %d bad placement word(s) dropped\n", int(room), int(dropped));
}

void ForgetDroppedWordReports() { g_reported = 0; }
