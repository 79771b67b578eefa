// The club room's saved records in the save image, the summary the other members get and
// the work block's first values.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "content/ClubRoomContent.h"

namespace {

// Writes layouts and favourites into the save record, checks the raw bytes at fixed offsets and
// reads them back, then follows the same data into the summary for other members. The sample
// layout built here varies its values so that a misplaced field shows. The record belongs to the
// save manager's singleton, so the fixture copies it before each test and restores it after. The
// catalogue and the work block are shared as well, and the cost test clears those itself.
ClubRoomLayout SampleLayout()
{
    ClubRoomLayout l;
    l.inUse = 1;
    l.backgroundId = 11;
    l.roomSize = 2;
    l.wallKind = 0x1F;
    l.bgmId = 0x1234;
    for (int32_t i = 0; i < ClubRoomLayout::kWallCount; ++i)
        l.wall[i] = FurniturePlacement::Make(i + 1, 2, i + 1, 0, 1);
    // Indices 0 to 127 map to cells (1, 1) to (16, 8): 127 % 16 + 1 = 16 and 127 / 16 + 1 = 8.
    for (int32_t i = 0; i < ClubRoomLayout::kFloorCount; ++i)
        l.floor[i] = FurniturePlacement::Make(i, 0, i % 16 + 1, i / 16 + 1, i % 3 == 0 ? 1 : 9);
    l.floorData.kinds = 0xB1;
    // The cast drops the ninth bit: even rows get 0x81, odd rows 0x81 << 1 = 0x102, stored as
    // 0x02. Neighbouring rows differ, so a shifted row would show.
    for (int32_t r = 0; r < 8; ++r)
        l.floorData.rows[r] = uint8_t(0x81 << (r % 2));
    return l;
}

class ClubRoomRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = CSaveDataManager::GetInstance();
        // The copy must be taken before InitSystemData overwrites the record.
        saved = std::make_unique<SystemData>(*manager->GetSystemData());
        manager->InitSystemData();
    }
    void TearDown() override { *manager->GetSystemData() = *saved; }
    SystemData& Record() { return *manager->GetSystemData(); }
    const uint8_t* Bytes() { return reinterpret_cast<const uint8_t*>(&Record()); }
    // Reads little-endian byte by byte, so the offset needs no alignment. The top byte is widened
    // to unsigned before its shift; as an int, 0x80 or more would shift into the sign bit.
    static uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

    CSaveDataManager* manager = nullptr;
    std::unique_ptr<SystemData> saved;
};

TEST_F(ClubRoomRecordsTest, ALayoutRoundTripsThroughARoomSlot)
{
    const ClubRoomLayout l = SampleLayout();
    // Room slots are 624 bytes apart, so slot 3 starts at 174492 + 1872 = 176364.
    uint8_t* slot3 = reinterpret_cast<uint8_t*>(&Record()) + 174492 + 3 * 624;
    std::memset(slot3 + 613, 0x5A, 11);
    WriteRoomSlot(Record(), 3, l);
    // Where the fields lie in the record.
    EXPECT_EQ(U32(slot3), 1u);
    EXPECT_EQ(U32(slot3 + 4), 11u);
    EXPECT_EQ(U32(slot3 + 8), 2u);
    EXPECT_EQ(U32(slot3 + 12), 0x1Fu);
    EXPECT_EQ(U32(slot3 + 16), 0x1234u) << "the BGM id and the zero after it";
    // The last of the 16 wall words sits at 28 + 60 = 88, right before the floor words at 92. The
    // last of the 128 floor words is at 600, followed by the kinds byte at 604 and the eight rows,
    // 605 to 612.
    EXPECT_EQ(U32(slot3 + 28 + 4 * 15), l.wall[15]);
    EXPECT_EQ(U32(slot3 + 92 + 4 * 127), l.floor[127]);
    EXPECT_EQ(slot3[604], 0xB1);
    EXPECT_EQ(slot3[612], l.floorData.rows[7]);
    EXPECT_EQ(slot3[613], 0x5A) << "the last 11 bytes are not written";
    EXPECT_EQ(slot3[623], 0x5A);

    const ClubRoomLayout back = ReadRoomSlot(Record(), 3);
    EXPECT_EQ(back.inUse, 1);
    EXPECT_EQ(back.backgroundId, 11);
    EXPECT_EQ(back.roomSize, 2);
    EXPECT_EQ(back.wallKind, 0x1F);
    EXPECT_EQ(back.bgmId, 0x1234);
    EXPECT_EQ(std::memcmp(back.wall, l.wall, sizeof l.wall), 0);
    EXPECT_EQ(std::memcmp(back.floor, l.floor, sizeof l.floor), 0);
    EXPECT_EQ(back.floorData.kinds, l.floorData.kinds);
    EXPECT_EQ(std::memcmp(back.floorData.rows, l.floorData.rows, 8), 0);
    // Slots outside 0-4 read as the empty room and are not written.
    const std::vector<uint8_t> before(Bytes(), Bytes() + sizeof(SystemData));
    WriteRoomSlot(Record(), 5, l);
    WriteRoomSlot(Record(), -1, l);
    // The complete record is compared because a slot 5 would start at 177612, still inside the
    // record, where a stray write would change other data without a crash.
    EXPECT_EQ(std::memcmp(before.data(), Bytes(), before.size()), 0);
    EXPECT_EQ(ReadRoomSlot(Record(), 5).inUse, 0);
}

TEST_F(ClubRoomRecordsTest, TheInitialisedRoomSlotsAreEmptyRooms)
{
    for (int32_t slot = 0; slot < kClubRoomSlotCount; ++slot) {
        const ClubRoomLayout l = ReadRoomSlot(Record(), slot);
        const ClubRoomLayout e = ClubRoomLayout::Empty();
        EXPECT_EQ(l.backgroundId, e.backgroundId) << slot;
        EXPECT_EQ(l.roomSize, e.roomSize) << slot;
        EXPECT_EQ(l.wallKind, e.wallKind) << slot;
        EXPECT_EQ(l.bgmId, e.bgmId) << slot;
        EXPECT_EQ(l.floorData.kinds, 17) << slot;
        EXPECT_EQ(l.floorData.CountOpenPanels(), 0) << slot;
    }
}

TEST_F(ClubRoomRecordsTest, AFavouriteRoundTripsThroughItsSlot)
{
    ClubRoomFavouriteLayout f;
    std::memcpy(f.name, u"My favourite", sizeof(u"My favourite"));
    // The seconds count and the calendar fields describe different moments, so neither can be
    // rebuilt from the other and the slot has to store both.
    f.time = {1767225600, 2026, 12, 31, 23, 59, 58};
    f.layout = SampleLayout();
    WriteFavouriteSlot(Record(), 7, f);
    // A favourite takes 688 bytes: 32 for the name, 32 for the time and 624 for the layout. Slot 7
    // starts at 190088 and ends at 190776.
    const uint8_t* slot7 = Bytes() + 185272 + 7 * 688;
    EXPECT_EQ(slot7[0], 'M');
    EXPECT_EQ(U32(slot7 + 32), 1767225600u);
    EXPECT_EQ(U32(slot7 + 40), 2026u);
    EXPECT_EQ(U32(slot7 + 60), 58u);
    EXPECT_EQ(U32(slot7 + 64), 1u) << "the layout after the 32-byte time stamp";
    EXPECT_EQ(slot7 + 688, Bytes() + 190776) << "the last favourite ends at the current room byte";

    const ClubRoomFavouriteLayout back = ReadFavouriteSlot(Record(), 7);
    EXPECT_EQ(std::u16string(back.name), u"My favourite");
    EXPECT_EQ(back.time.seconds, 1767225600);
    EXPECT_EQ(back.time.month, 12);
    EXPECT_EQ(back.time.second, 58);
    EXPECT_EQ(std::memcmp(back.layout.floor, f.layout.floor, sizeof f.layout.floor), 0);
    EXPECT_EQ(back.layout.bgmId, 0x1234);
}

TEST_F(ClubRoomRecordsTest, FloorDataKinds)
{
    const struct {
        uint8_t kinds;
        int32_t open, closed;
    } cases[] = {{0x00, 1, 1}, {0x11, 1, 1}, {0xB1, 1, 11}, {0x0F, 15, 1}, {0xF0, 1, 15}};
    for (const auto& c : cases) {
        ClubRoomFloorData f;
        f.kinds = c.kinds;
        // The low four bits hold the open kind, the high four the closed kind, and 0 reads as 1:
        // 0xB1 gives 1 and 11, 0x0F gives 15 and 1.
        EXPECT_EQ(f.GetOpenKind(), c.open) << int(c.kinds);
        EXPECT_EQ(f.GetClosedKind(), c.closed) << int(c.kinds);
    }
    ClubRoomFloorData f;
    // 0x81 sets bits 7 and 0, so row 2 has panels 7 and 0 open. Row 8 is past the last row and
    // reads as closed.
    f.rows[2] = 0x81;
    EXPECT_TRUE(f.IsPanelOpen(2, 7));
    EXPECT_FALSE(f.IsPanelOpen(2, 6));
    EXPECT_FALSE(f.IsPanelOpen(8, 0));
    EXPECT_EQ(f.CountOpenPanels(), 2);
}

// The room the lobby announces: the current room byte (above 4 reads 4), told as the
// summary's table says.
TEST_F(ClubRoomRecordsTest, TheAnnouncedRoomAsTheOtherMembersGetIt)
{
    ClubRoomLayout l = SampleLayout();
    l.floorData.kinds = 0x0B; // closed panels' kind 0 reads 1
    WriteRoomSlot(Record(), 4, l);
    WriteRoomSlot(Record(), 2, ClubRoomLayout::Empty());
    // selectedTeam is the byte that holds the current room. 5 and 200 are held down to 4, so all
    // three values reach the sample layout in slot 4.
    for (uint8_t byte : {uint8_t(4), uint8_t(5), uint8_t(200)}) {
        Record().selectedTeam = byte;
        EXPECT_EQ(GetSavedRoomIndex(Record()), 4) << int(byte);
        EXPECT_EQ(manager->GetAnnouncedRoomLayout().backgroundId, 11) << int(byte);
    }
    // The summary has to be taken between these two calls; after the second one the same getter
    // gives 0 for layout[0].
    InstallClubRoomSeams(true);
    const ClubRoomSummary s = GetClubRoomWork().GetSummary();
    InstallClubRoomSeams(false);
    EXPECT_EQ(s.layout[0], 1) << "room size";
    EXPECT_EQ(s.layout[1], 0xF) << "the wall kind's low 4 bits";
    EXPECT_EQ(s.layout[2], 1) << "the closed panels' kind, 1 for 0";
    EXPECT_EQ(s.layout[3], 11) << "background";
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(uint32_t(s.objectIds[i]), l.wall[i]) << i;
    // Part of the room travels: the first 8 of the 16 wall words, then the first 40 of the 128
    // floor words from index 8 on.
    for (int32_t i = 0; i < 40; ++i)
        EXPECT_EQ(uint32_t(s.objectIds[8 + i]), l.floor[i]) << i;
    EXPECT_EQ(s.music, 0x34) << "the BGM id's low byte";
    EXPECT_EQ(s.floor[0], 0x0B);
    EXPECT_EQ(std::memcmp(s.floor + 1, l.floorData.rows, 8), 0);
    EXPECT_EQ(GetClubRoomWork().GetSummary().layout[0], 0) << "the stand-in is back";

    Record().selectedTeam = 2;
    EXPECT_EQ(MakeClubRoomSummary(manager->GetAnnouncedRoomLayout()).layout[1], 2);
}

TEST_F(ClubRoomRecordsTest, TheWorkBlocksFirstValues)
{
    // Reads the shared instance without resetting it, so these values need a block that no earlier
    // test in the process has left changed.
    const ClubRoomWork& w = ClubRoomWork::GetInstance();
    EXPECT_EQ(w.floorList.GetCapacity(), 128);
    EXPECT_EQ(w.wallList.GetCapacity(), 16);
    EXPECT_EQ(w.floorData.kinds, 17);
    EXPECT_EQ(w.floorPaintMode, 1u);
    EXPECT_EQ(w.backgroundId, 1);
    EXPECT_EQ(w.backgroundBeforeDialog, -1);
    EXPECT_EQ(w.wallKind, 2);
    EXPECT_EQ(w.bgmId, 1);
    EXPECT_EQ(w.roomSize, 1);
    EXPECT_EQ(w.viewKind, 1);
    EXPECT_EQ(w.leaveTargetState, 22);
    EXPECT_EQ(w.leaveKind, 0xFFFF);
    EXPECT_EQ(w.enteringCharacter, 127);
    EXPECT_EQ(w.viewOriginX, 960);
    EXPECT_EQ(w.viewOriginY, 270);
    EXPECT_EQ(w.pendingRequest, 0xFFFF);
    EXPECT_EQ(w.lastPlacement, -1);
    EXPECT_EQ(w.lastPopupAnswer, -1);
    EXPECT_EQ(w.charactersWalk, 1);
    EXPECT_EQ(w.orderBase, -1);
    EXPECT_EQ(w.orderTable[127].link, -1);
    EXPECT_EQ(w.fileRequests[23], -1);
    EXPECT_EQ(w.masterData, &ClubRoomMasterData::GetInstance());
    // The grid: -1 inside, the marker outside 1-16.
    EXPECT_EQ(w.GetCell(1, 1), -1);
    EXPECT_EQ(w.GetCell(16, 16), -1);
    // One point beyond each side, then one with both coordinates negative: the range must be
    // checked before they become a grid index.
    for (auto [x, y] : {std::pair{0, 5}, {17, 5}, {5, 0}, {5, 17}, {-1, -1}})
        EXPECT_EQ(w.GetCell(x, y), ClubRoomWork::kOutsideRoom) << x << ", " << y;
}

// The cost limits: what is in the room plus the new piece's cost against 250 and 50.
TEST_F(ClubRoomRecordsTest, TheCostLimitsCountThePlacedPieces)
{
    ClubRoomMasterData::GetInstance().ResetForTests();
    content_tools::CatalogueSourceItem sofa, clock, door;
    sofa.category = 0, sofa.item.id = 146, sofa.item.sizeType = 7;   // cost 20
    clock.category = 2, clock.item.id = 1, clock.item.sizeType = 6;  // cost 16
    door.category = 2, door.item.id = 250, door.item.sizeType = 7;   // the door is not counted
    const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue({sofa, clock, door});
    ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogueBytes(bytes.data(), bytes.size(), nullptr));
    ClubRoomWork& w = ClubRoomWork::GetInstance();
    w.floorList.Init(false);
    w.wallList.Init(true);
    w.wallList.InitDoorEntry(true);
    // The 4 x 4 sofas start one cell apart and overlap, yet AddItem takes them, so cost alone is
    // measured: 12 * 20 = 240.
    for (int32_t i = 0; i < 12; ++i)
        ASSERT_GE(w.floorList.AddItem(146, 0, 1 + i, 1, 0, false), 0);
    w.wallList.AddItem(1, 2, 3, 0, 0, false);
    w.wallList.AddItem(1, 2, 5, 0, 0, false);
    EXPECT_EQ(w.CountFloorCost(), 240);
    EXPECT_EQ(w.CountWallCost(), 32);
    // Both limits are inclusive: 240 + 10 = 250 and 32 + 18 = 50 pass, and one more does not.
    EXPECT_FALSE(w.WouldExceedFloorCost(10));
    EXPECT_TRUE(w.WouldExceedFloorCost(11));
    EXPECT_FALSE(w.WouldExceedWallCost(18));
    EXPECT_TRUE(w.WouldExceedWallCost(19));
    const int32_t last = w.wallList.AddItem(1, 2, 7, 0, 0, false);
    EXPECT_EQ(w.wallList.GetEntry(last).overCost, 0) << "48 is within 50";
    // The piece past the limit is still added and gets an index; the overCost mark is what tells
    // it apart, with 4 * 16 = 64 against 50.
    const int32_t over = w.wallList.AddItem(1, 2, 9, 0, 0, false);
    EXPECT_EQ(w.wallList.GetEntry(over).overCost, 1) << "64 is not";
    // The fixture's TearDown restores the save record only, so the lists and the unsaved flag are
    // cleared here.
    w.floorList.Init(false);
    w.wallList.Init(true);
    w.unsavedChanges = 0;
    ClubRoomMasterData::GetInstance().ResetForTests();
}

} // namespace
