// The words of a room from the save record or a host, checked before a room is built from
// them; the members' looks as a peer sends them; the entrance's bounded cell draws.
#include <gtest/gtest.h>

#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Online/NetMemberBlock.h"
#include "TZSrc/ClubRoom/ClubRoomLayoutCheck.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "SmallCatalogue.h"
#include "ClubRoomCharacterFixture.h"

namespace {

namespace P = FurniturePlacement;

// Runs words that could come from a save record, a host or a peer through the checks, and compares
// what survives with what the room can hold. The layout tests load a small catalogue into the
// shared ClubRoomMasterData, then pass packed placement words, wall kinds, backgrounds and floor
// kinds to the check functions, which repair them in place. The member tests fill the shared
// character table and decode a peer's packed words into a look. The entrance test fills the grid
// of the shared ClubRoomWork itself. Since these objects outlive a test, fixtures set them up
// before the body and put them back after it.
class ClubRoomLayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the load, so nothing an earlier test left in the singleton can
        // answer for this catalogue.
        ClubRoomMasterData::GetInstance().ResetForTests();
        // A 1 x 1 stool (size 1), a 4 x 4 bed (size 7), a 1-slot wall clock, floor kinds 1
        // and 3, wall kinds 2 and 5, backgrounds 1 and 11.
        const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue(
            {CatalogueItem(0, 10, 1), CatalogueItem(0, 182, 7), CatalogueItem(2, 1, 1), CatalogueItem(3, 1, 0), CatalogueItem(3, 3, 0), CatalogueItem(4, 2, 0), CatalogueItem(4, 5, 0),
             CatalogueItem(5, 1, 0), CatalogueItem(5, 11, 0)});
        // A failed ASSERT in SetUp makes the framework skip the test body, so no check runs
        // against an empty catalogue.
        ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogueBytes(bytes.data(), bytes.size(), nullptr));
    }
    void TearDown() override { ClubRoomMasterData::GetInstance().ResetForTests(); }
    // A reference, not a copy: it is bound when the fixture is constructed, yet the tests see the
    // catalogue that SetUp loads afterwards.
    const ClubRoomMasterData& master = ClubRoomMasterData::GetInstance();
};

// One placement word with the list it is tried in (wall true for the wall list, false for the
// floor list) and whether it must survive.
struct WordCase {
    const char* what;
    uint32_t word;
    bool wall;
    bool kept;
};

TEST_F(ClubRoomLayoutCheckTest, EachWordIsKeptOnlyWhenItFitsTheRoomAndTheCatalogue)
{
    // The category 6 and 7 rows build their words by hand, which shows the packing: id from bit 0,
    // category from bit 8, the two coordinates from bits 11 and 17. Three bits of category can
    // hold 6 and 7, and six bits of coordinate reach 63, so a word can name places and categories
    // that a room lacks.
    const uint32_t used = P::kInUse;
    // Cells run from 1 to 16 and the whole footprint must fit: the 4 x 4 bed at 13 covers 13 to 16
    // and stays, at 14 it would reach 17 and is dropped. Wall pieces use the first coordinate as a
    // slot, also 1 to 16. Id 250 with flags 1 | 4 is kept although the catalogue has no such id,
    // and as the mat it may even stand at 0, 0, where a stool is refused.
    const WordCase cases[] = {
        {"a stool in the room", P::Make(10, 0, 3, 4, 1), false, true},
        {"a stool on the last cell", P::Make(10, 0, 16, 16, 1), false, true},
        {"a stool on cell 0", P::Make(10, 0, 0, 4, 1), false, false},
        {"a stool past the grid", P::Make(10, 0, 17, 4, 1), false, false},
        {"a stool at 63", P::Make(10, 0, 63, 63, 1), false, false},
        {"a bed whose footprint passes the edge", P::Make(182, 0, 14, 1, 1), false, false},
        {"a bed inside", P::Make(182, 0, 13, 13, 1), false, true},
        {"an id not in the catalogue", P::Make(77, 0, 3, 3, 1), false, false},
        {"category 6", (10u | 6u << 8 | 3u << 11 | 3u << 17 | used), false, false},
        {"category 7", (10u | 7u << 8 | 3u << 11 | 3u << 17 | used), false, false},
        {"a wall piece in the floor list", P::Make(1, 2, 3, 3, 1), false, false},
        {"the door mat without an entry", P::Make(250, 0, 5, 1, 1 | 4), false, true},
        {"the door mat placed by its door", P::Make(250, 0, 0, 0, 1 | 4), false, true},
        {"a floor kind on a panel", P::Make(3, 3, 15, 15, 1), false, true},
        {"a floor kind past the edge", P::Make(3, 3, 16, 15, 1), false, false},
        {"a clock on slot 1", P::Make(1, 2, 1, 0, 1), true, true},
        {"a clock on slot 16", P::Make(1, 2, 16, 0, 1), true, true},
        {"a clock on slot 0", P::Make(1, 2, 0, 0, 1), true, false},
        {"a clock on slot 17", P::Make(1, 2, 17, 0, 1), true, false},
        {"a clock on slot 63", P::Make(1, 2, 63, 0, 1), true, false},
        {"the door without an entry", P::Make(250, 2, 8, 0, 1 | 4), true, true},
        {"a floor piece in the wall list", P::Make(10, 0, 3, 0, 1), true, false},
        {"a wall id not in the catalogue", P::Make(9, 2, 3, 0, 1), true, false},
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(IsPlacementWordSound(c.word, c.wall, master), c.kept) << c.what;
        // The word goes into its own list and the other list holds 0. An empty word is not counted
        // as bad, so the expected count of 0 or 1 comes from the word under test alone.
        uint32_t wall[1] = {c.wall ? c.word : 0u};
        uint32_t floor[1] = {c.wall ? 0u : c.word};
        EXPECT_EQ(CheckPlacementWords(wall, 1, floor, 1, master), c.kept ? 0 : 1) << c.what;
        // A refused word is cleared to 0 in place, while a kept one must come back bit for bit.
        EXPECT_EQ(c.wall ? wall[0] : floor[0], c.kept ? c.word : 0u) << c.what;
    }
}

TEST_F(ClubRoomLayoutCheckTest, KindsTheCatalogueLacksReadTheirDefaults)
{
    struct Case {
        int32_t value;
        int32_t wallKind;
        int32_t background;
    };
    // Each value goes through both checks, so one row shows that the categories are looked up
    // apart: 11 is a background but no wall kind, giving 11 and the default 2, while 5 is a wall
    // kind but no background, giving 5 and the default 1.
    for (const Case& c : {Case{2, 2, 1}, Case{5, 5, 1}, Case{11, 2, 11}, Case{1, 2, 1}, Case{99, 2, 1},
                          Case{-3, 2, 1}, Case{0x12345, 2, 1}}) {
        EXPECT_EQ(CheckWallKind(c.value, master), c.wallKind) << c.value;
        EXPECT_EQ(CheckBackground(c.value, master), c.background) << c.value;
    }
    struct FloorCase {
        uint8_t kinds;
        uint8_t checked;
    };
    // The byte holds two kinds of four bits, checked separately. In 0x93 the high 9 is not in the
    // catalogue and becomes 1 while the low 3 stays, giving 0x13. A zero half stays 0 although the
    // catalogue has no floor kind 0.
    for (const FloorCase& c : {FloorCase{0x31, 0x31}, FloorCase{0x00, 0x00}, FloorCase{0x93, 0x13},
                               FloorCase{0x3F, 0x31}, FloorCase{0xFF, 0x11}}) {
        ClubRoomFloorData floor;
        floor.kinds = c.kinds;
        CheckFloorKinds(floor, master);
        EXPECT_EQ(floor.kinds, c.checked) << int(c.kinds);
    }
}

TEST_F(ClubRoomLayoutCheckTest, AWholeLayoutKeepsItsSoundWordsAndCountsTheBadOnes)
{
    ClubRoomLayout layout;
    layout.inUse = 1;
    layout.wallKind = 40;
    layout.backgroundId = 11;
    layout.wall[0] = P::Make(250, 2, 8, 0, 1 | 4);
    layout.wall[1] = P::Make(1, 2, 40, 0, 1);
    layout.floor[0] = P::Make(250, 0, 7, 1, 1 | 4);
    layout.floor[1] = P::Make(10, 0, 2, 2, 1);
    layout.floor[2] = P::Make(10, 0, 0, 0, 1);
    layout.floor[127] = P::Make(200, 1, 2, 2, 1);
    layout.floor[5] = P::Make(10, 0, 40, 2, 0);   // not in use: an empty entry stays as it is
    // The three are wall[1] on slot 40, floor[2] on cell 0 and floor[127] with an id the catalogue
    // lacks. Wall kind 40 is replaced by 2 but not counted, and floor[5] is passed over despite
    // its coordinate 40.
    EXPECT_EQ(CheckClubRoomLayout(layout, master), 3);
    EXPECT_EQ(layout.wallKind, 2);
    EXPECT_EQ(layout.backgroundId, 11);
    EXPECT_NE(layout.wall[0], 0u);
    EXPECT_EQ(layout.wall[1], 0u);
    EXPECT_NE(layout.floor[1], 0u);
    EXPECT_EQ(layout.floor[2], 0u);
    // Index 127 shows that the check reaches far down the list and does not stop at the empty
    // entries in between.
    EXPECT_EQ(layout.floor[127], 0u);
    EXPECT_EQ(layout.floor[5], P::Make(10, 0, 40, 2, 0));
}

TEST_F(ClubRoomLayoutCheckTest, DroppedWordsAreSaidOncePerRoom)
{
    // Which rooms were already reported is remembered between calls, so a report from an earlier
    // test could swallow a line expected here.
    ForgetDroppedWordReports();
    ::testing::internal::CaptureStderr();
    ReportDroppedWords(2, 3);
    // Silent, although the count differs: the room number alone decides whether a line was already
    // said.
    ReportDroppedWords(2, 5);
    // A count of 0 prints nothing. Room -1 is then remembered like any other number.
    ReportDroppedWords(3, 0);
    ReportDroppedWords(-1, 1);
    ReportDroppedWords(-1, 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ForgetDroppedWordReports();
    EXPECT_EQ(said, "clubroom: room 2: 3 bad placement word(s) dropped\n"
                    "clubroom: room -1: 1 bad placement word(s) dropped\n");
}

// A peer's avatar bytes: the character code indexes the character table and names files.
class ClubRoomMemberLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fills the shared character table with test rows, from which the test picks a filled and,
        // if there is one, an empty row.
        FillTestCharacterRows();
    }
    void TearDown() override
    {
        // The table is global, so the test rows would otherwise reach later tests.
        GetCharaDataTable()->ResetToBuiltIn();
        GetCharaDataTable()->Init();
    }
};

TEST_F(ClubRoomMemberLookTest, OnlyFilledRowsBelowTheFigureAreTakenAndPointsStayOnTheFloor)
{
    int32_t filled = -1, empty = -1;
    // Searches for the first filled and the first empty row below 126 instead of fixing their
    // numbers, so the test does not depend on which rows the fixture fills. If no row is empty,
    // that case is left out.
    for (int32_t i = 0; i < 126 && (filled < 0 || empty < 0); ++i) {
        if (GetCharaDataTable()->IsCharaFilled(i))
            filled = filled < 0 ? i : filled;
        else
            empty = empty < 0 ? i : empty;
    }
    ASSERT_GE(filled, 0);
    struct Case {
        int32_t code;
        bool valid;
    };
    std::vector<Case> cases = {{filled, true}, {126, false}, {127, false}, {200, false}, {255, false}};
    if (empty >= 0)
        cases.push_back({empty, false});
    for (const Case& c : cases) {
        EXPECT_EQ(ClubRoomWork::IsMemberCharacterCode(c.code), c.valid) << c.code;
        MemberParamPear pear;
        pear.roomWords[0] = uint32_t(600) << 16 | 900;
        // The character code sits in the top byte, the pose from bit 16 and the facing from bit 8;
        // the top byte of word 2 is the accessory. A code such as 255 therefore fits the word and
        // has to be refused by the lookup.
        pear.roomWords[1] = uint32_t(c.code) << 24 | 3u << 16 | 1u << 8 | 7u;
        pear.roomWords[2] = 9u << 24;
        const ClubRoomWork::MemberLook look = ClubRoomWork::ReadMemberLook(pear);
        // A refused code turns only the character into -1; pose, facing and accessory are still
        // read from the same words.
        EXPECT_EQ(look.character, c.valid ? c.code : -1) << c.code;
        EXPECT_EQ(look.pose, 3);
        EXPECT_EQ(look.facing, 1);
        EXPECT_EQ(look.accessory, 9);
    }
    // Far points come back onto the floor of the room's area.
    const LobbyFloorOutline floor = CLobbyAvtOthers::GetOutline(1);
    // Each half of the word is a 16-bit coordinate, so a peer can send up to 65535 where the area
    // ends at 1920 by 1080. The points cover both halves too far, both at 0, and one too far at a
    // time.
    for (const uint32_t point : {0xFFFFFFFFu, 0u, uint32_t(600) << 16 | 0xFFFF, uint32_t(0xFFFF) << 16 | 900}) {
        MemberParamPear pear;
        pear.roomWords[0] = point;
        pear.roomWords[1] = uint32_t(filled) << 24;
        const ClubRoomWork::MemberLook look = ClubRoomWork::ReadMemberLook(pear);
        EXPECT_GE(look.x, 0) << point;
        EXPECT_LE(look.x, 1920) << point;
        EXPECT_GE(look.y, 0) << point;
        EXPECT_LE(look.y, 1080) << point;
        int32_t x = look.x, y = look.y;
        // Pushing the result again must not move it, which proves that ReadMemberLook already
        // returned a point inside the outline and not merely inside the 1920 by 1080 box.
        PushInsideFloor(floor, false, false, &x, &y);
        EXPECT_EQ(x, look.x) << "already inside";
        EXPECT_EQ(y, look.y) << "already inside";
    }
}

TEST(ClubRoomEntrance, AFullRoomStopsDrawingAfterTheBound)
{
    ClubRoomWork& w = ClubRoomWork::GetInstance();
    // Every cell taken by floor object 5.
    for (int16_t& cell : w.grid)
        cell = 5;
    int32_t x = 7, y = 9;
    // With no free cell the draw must give up after its bound instead of looping forever, and must
    // leave the caller's x and y as they were.
    EXPECT_FALSE(w.DrawFreeCell(nullptr, &x, &y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    // One free cell is found within the draws often enough to come up.
    for (int16_t& cell : w.grid)
        cell = -1;
    // All cells are -1 here, so which cell comes up does not decide the outcome. The coordinates
    // count from 1, as in the placement words.
    EXPECT_TRUE(w.DrawFreeCell(nullptr, &x, &y));
    EXPECT_GE(x, 1);
    EXPECT_LE(x, 16);
    EXPECT_GE(y, 1);
    EXPECT_LE(y, 16);
    // The grid belongs to the singleton and is left free for whatever test uses it next.
    for (int16_t& cell : w.grid)
        cell = -1;
}

} // namespace
