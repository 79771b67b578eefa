// The club room's fixed data: the catalogue and what a damaged one is refused for, the
// lookups, the reaction list, the characters' settings and the emote voices.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/ClubRoom/ClubRoomItemLookup.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "content/ClubRoomContent.h"
#include "content/PackageWriter.h"
#include "support/ReportFolder.h"

namespace {

using content_tools::CatalogueSourceItem;

// Checks the fixed data of the club room by writing small catalogues and JSON texts, loading them
// into the shared ClubRoomMasterData and reading the answers back. Binary catalogues come from the
// content tools, either passed as bytes or packed into a file buffer slot from which the loader
// takes them; JSON is passed as text, or through a package for the emote voices. Reaction list,
// settings and common voices are read once and then kept, so the fixture resets the singleton
// around each test. Refused input must leave the earlier data or the defaults in force, with the
// reason in an error string or the report log.
CatalogueSourceItem Item(int32_t category, uint16_t id, int32_t sizeType, uint32_t possession, uint32_t shop = 1,
                         int32_t reaction = 0)
{
    CatalogueSourceItem s;
    s.category = category;
    s.item.id = id;
    s.item.sizeType = sizeType;
    s.item.possessionIndex = possession;
    s.item.shopFlag = shop;
    s.item.reactionKey = reaction;
    s.item.price = 100u * id;
    s.name = "CR_Name_" + std::to_string(category) + "_" + std::to_string(id);
    return s;
}

// Floor furniture 21 (twice: the second a bigger size type), 25 (reacting by key 7) and
// 39 (possession index 750, no counter); wall furniture 1 and 2; floor kind 11; no second
// floor furniture, wall kinds or backgrounds.
std::vector<CatalogueSourceItem> FixtureItems()
{
    // The order gives the absolute indexes that the tests rely on: category 0 takes 0 to 3,
    // category 2 takes 4 and 5, category 3 takes 6. Inserting an item shifts these and also the
    // numbers quoted in the damage cases.
    return {Item(0, 21, 2, 0), Item(0, 25, 9, 1, 0, 7), Item(0, 21, 5, 2), Item(0, 39, 1, 750),
            Item(2, 1, 1, 3),  Item(2, 2, 2, 4),        Item(3, 11, 0, 5)};
}

// Keeps the shared state of the tests apart: the master data singleton, the character records and
// the two file buffer slots are put back or freed after each one.
class ClubRoomMasterDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Data().ResetForTests();
        // Saved before the body runs, because the emote voice tests write codes into the shared
        // character records and TearDown copies this snapshot back.
        std::memcpy(savedRecords, GetCharaDataTable()->records, sizeof savedRecords);
    }
    void TearDown() override
    {
        Data().ResetForTests();
        std::memcpy(GetCharaDataTable()->records, savedRecords, sizeof savedRecords);
        // Tests that put a package into a slot do not all free it, so both slots are emptied here.
        FileBufferTable::GetInstance().Free(kClubRoomDatabaseSlot);
        FileBufferTable::GetInstance().Free(kClubRoomParamSlot);
    }
    static ClubRoomMasterData& Data() { return ClubRoomMasterData::GetInstance(); }

    // Packs the entries and copies the package into a file buffer, standing in for a file read
    // into that slot. It returns void because the ASSERT macros leave the function without a
    // value. A slot may be filled again without freeing it first, which the common emote voice
    // test does.
    static void PutPackage(uint32_t slot, const std::vector<content_tools::PackageEntry>& entries)
    {
        std::vector<uint8_t> package;
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions(), package, nullptr));
        ASSERT_EQ(FileBufferTable::GetInstance().Alloc(slot, int32_t(package.size())), 1);
        std::memcpy(FileBufferTable::GetInstance().GetBuffer(slot), package.data(), package.size());
    }
    // Copies the characters only, with no terminating zero, so a loader has to go by the entry's
    // size.
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

    CharaRecord savedRecords[CharaDataTable::kRecordCount];
    test_support::ReportFolder reports;
};

TEST_F(ClubRoomMasterDataTest, LookupsReadTheCatalogue)
{
    // The catalogue is the second entry, so it has to be found by its name and not by its
    // position.
    PutPackage(kClubRoomDatabaseSlot, {{"other.bin", {1, 2}}, {"myroom.mrd", content_tools::WriteMyRoomCatalogue(FixtureItems())}});
    ASSERT_TRUE(Data().LoadCatalogue(kClubRoomDatabaseSlot));
    // The scene frees the file buffer: the catalogue is a copy of its own.
    FileBufferTable::GetInstance().Free(kClubRoomDatabaseSlot);

    EXPECT_EQ(Data().GetItemCount(0), 4);
    EXPECT_EQ(Data().GetItemCount(1), 0);
    EXPECT_EQ(Data().GetItemCount(2), 2);
    // Categories end at 5; a number past them answers 0 instead of reading outside the table.
    EXPECT_EQ(Data().GetItemCount(6), 0);
    EXPECT_EQ(Data().FindItemInCategory(21, 0), 0) << "the first of two items with id 21";
    EXPECT_EQ(Data().FindItemInCategory(39, 0), 3);
    EXPECT_EQ(Data().FindItemInCategory(2, 2), 1);
    // Category 2 starts at absolute index 4 and id 2 is at position 1 in it, so FindItem gives 5
    // where FindItemInCategory gives 1.
    EXPECT_EQ(Data().FindItem(2, 2), 5) << "absolute: the category's first index plus the position";
    EXPECT_EQ(Data().FindItemInCategory(1, 1), -1) << "an empty category";
    EXPECT_EQ(Data().FindItemInCategory(40, 0), -1);
    EXPECT_STREQ(Data().GetItemName(2, 1), "CR_Name_2_2");
    // Position 2 is past the two wall items. The absolute index 6 does exist but belongs to
    // category 3, so the limit has to be the category's own count.
    EXPECT_STREQ(Data().GetItemName(2, 2), "");
    // Position 1 is id 25, and the fixture prices each item at 100 times its id.
    EXPECT_EQ(Data().GetItem(0, 1)->price, 2500u);
    EXPECT_EQ(Data().GetItemAt(6)->id, 11);
    EXPECT_EQ(Data().GetItemAt(7), nullptr);
    // The item at position 2 has size type 5 itself, but the lookup goes through its id to the
    // first 21, whose size type is 2. Position 4 is past the category and gives 0.
    EXPECT_EQ(Data().GetSizeTypeOfSameId(0, 2), 2) << "item (0, 2) is id 21: the first 21's size type";
    EXPECT_EQ(Data().GetSizeTypeOfSameId(0, 4), 0);
    // Four items less number 25, whose shop flag is 0.
    EXPECT_EQ(Data().CountShopItemsInCategory(0), 3);
    EXPECT_EQ(Data().CountShopItemsInCategory(1), 0);

    IClubRoomItemLookup& lookup = GetClubRoomCatalogueLookup();
    // The two calls take their arguments in different order: GetLocalIndex wants id then category,
    // GetCollectionIndex wants category then position. Id 2 in category 2 is at position 1, whose
    // possession index is 4.
    EXPECT_EQ(lookup.GetCollectionIndex(2, lookup.GetLocalIndex(2, 2)), 4);
    EXPECT_EQ(lookup.GetCollectionIndex(0, lookup.GetLocalIndex(39, 0)), -1) << "index 750 has no counter";
    EXPECT_EQ(lookup.GetLocalIndex(40, 0), -1);
}

TEST_F(ClubRoomMasterDataTest, NoCatalogueAnswersNone)
{
    // Relies on the reset in SetUp: each lookup must answer with its own "none" value (0, -1, null
    // or an empty string) and must not touch a missing table.
    EXPECT_FALSE(Data().HasCatalogue());
    EXPECT_EQ(Data().GetItemCount(0), 0);
    EXPECT_EQ(Data().FindItem(21, 0), -1);
    EXPECT_EQ(Data().GetItem(0, 0), nullptr);
    EXPECT_STREQ(Data().GetItemName(0, 0), "");
    EXPECT_FALSE(Data().IsReactionFurniture(21, 0));
    EXPECT_EQ(GetClubRoomCatalogueLookup().GetLocalIndex(21, 0), -1);
    // Neither an empty slot nor a package without the catalogue gives one.
    EXPECT_FALSE(Data().LoadCatalogue(kClubRoomDatabaseSlot));
    PutPackage(kClubRoomDatabaseSlot, {{"other.bin", {1, 2}}});
    EXPECT_FALSE(Data().LoadCatalogue(kClubRoomDatabaseSlot));
    // A package that lacks the entry is reported by name, which tells a wrong package from a
    // damaged catalogue.
    EXPECT_NE(reports.Log().find("the package has no \"myroom.mrd\""), std::string::npos) << reports.Log();
    EXPECT_FALSE(Data().HasCatalogue());
}

// Every table of the file damaged in turn: refused whole, the field named, the catalogue
// loaded before kept.
TEST_F(ClubRoomMasterDataTest, DamagedCataloguesAreRefusedWhole)
{
    const std::vector<uint8_t> good = content_tools::WriteMyRoomCatalogue(FixtureItems());
    // Positions in the written file: six category entries of 16 bytes run from 64 to 160, and the
    // seven items of 80 bytes follow. The cases compute their field offsets from these, so a
    // change of the format has to be followed here.
    const uint32_t categoryTable = 64, itemTable = 160, count = 7;
    const uint32_t size = uint32_t(good.size());
    struct Case {
        const char* what;
        size_t offset; // the u32 field changed, or the size cut when the value is 0xFFFFFFFF
        uint32_t value;
        const char* reported;
    };
    // The values sit just past a limit or would wrap in 32 bits. The category table needs 96
    // bytes, so offset size - 95 is one byte too far. 0xFFFFFFF0 plus 96 wraps to 80, and
    // 0x10000000 items of 80 bytes wrap to 0; both would look small to a 32-bit sum. In category 2
    // a first index of 6 plus 2 items makes 8, past the count of 7. Name index 7 is the first one
    // outside 0 to 6.
    const Case cases[] = {
        {"header_cut", 59, 0xFFFFFFFF, "the header needs 60 bytes"},
        {"category_table_outside", 32, size - 95, "category table offset"},
        {"category_table_far_outside", 32, 0xFFFFFFF0, "category table offset"},
        {"item_table_outside", 48, size, "item table offset"},
        {"item_count_too_big", 56, 0x10000000, "item table offset"},
        {"name_table_cut", size - 1, 0xFFFFFFFF, "name table"},
        {"category_passes_count", categoryTable + 16 * 2 + 12, count - 1, "category 2: first index 6 plus count 2"},
        {"category_count_huge", categoryTable + 16 * 5 + 8, 0xFFFFFFFF, "category 5"},
        {"name_index_outside", itemTable + 80 * 3 + 4, count, "item 3: name index 7"},
    };
    // Loaded first so that each refusal below has an earlier catalogue to preserve.
    ASSERT_TRUE(Data().LoadCatalogueBytes(good.data(), good.size(), nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so damage does not add up and the reported field is
        // the one changed here.
        std::vector<uint8_t> bad = good;
        // 0xFFFFFFFF marks a case that cuts the file at the offset. The count of category 5 is the
        // exception: there the same number is a real value to be written, so its offset is
        // excluded.
        if (c.value == 0xFFFFFFFF && c.offset != categoryTable + 16 * 5 + 8)
            bad.resize(c.offset);
        else
            content_tools::PutLE32(bad, c.offset, c.value);
        std::string error;
        EXPECT_FALSE(Data().LoadCatalogueBytes(bad.data(), bad.size(), &error));
        // rfind with position 0 matches only at the start, so this demands the file name as a
        // prefix.
        EXPECT_EQ(error.rfind("myroom.mrd: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
        // Two wall items are still counted after each refusal, so a load must check the whole file
        // before it replaces anything.
        EXPECT_EQ(Data().GetItemCount(2), 2) << "the earlier catalogue stays";
    }
    // Through the package: refused with the reason in the report.
    std::vector<uint8_t> bad = good;
    // Field 48 is the item table offset; set to the file size it leaves no room for a single item.
    content_tools::PutLE32(bad, 48, size);
    PutPackage(kClubRoomDatabaseSlot, {{"myroom.mrd", bad}});
    EXPECT_FALSE(Data().LoadCatalogue(kClubRoomDatabaseSlot));
    EXPECT_NE(reports.Log().find("the furniture catalogue is refused: myroom.mrd: item table offset"),
              std::string::npos)
        << reports.Log();
}

TEST_F(ClubRoomMasterDataTest, FurnitureNames)
{
    // The category picks the letter, and a category outside 0 to 5 falls back to F. The id is cut
    // to 16 bits, so 65537 becomes 1, and is padded to at least three digits: 21 gives 021 while
    // 1234 keeps its four.
    const struct {
        int32_t id, category;
        const char* name;
    } cases[] = {{21, 0, "FURNITURE_F_021"}, {1, 1, "FURNITURE_P_001"}, {250, 2, "FURNITURE_D_250"},
                 {11, 3, "FURNITURE_G_011"}, {2, 4, "FURNITURE_W_002"}, {11, 5, "FURNITURE_B_011"},
                 {3, 7, "FURNITURE_F_003"},  {3, -1, "FURNITURE_F_003"}, {65537, 0, "FURNITURE_F_001"},
                 {1234, 0, "FURNITURE_F_1234"}};
    for (const auto& c : cases) {
        char name[32];
        MakeFurnitureName(name, sizeof name, c.id, c.category);
        EXPECT_STREQ(name, c.name) << c.id << " in " << c.category;
    }
}

TEST_F(ClubRoomMasterDataTest, GetJsonStringReadsStringsOnly)
{
    const nlohmann::json o = nlohmann::json::parse(R"({"a": "text", "n": 3, "z": null})");
    // Starts with text in it, so the empty string expected after the missing key proves that the
    // function clears its output and does not just leave it alone.
    std::string out = "old";
    EXPECT_TRUE(GetJsonString(o, "a", out));
    EXPECT_EQ(out, "text");
    EXPECT_FALSE(GetJsonString(o, "b", out));
    EXPECT_EQ(out, "");
    // A value that is not an object has no keys, which counts as missing and does not throw.
    EXPECT_FALSE(GetJsonString(nlohmann::json::array(), "a", out));
    // A key that is present but holds no string throws, and null is treated like the number, not
    // like a missing key. The loaders turn such an error into a fatal report.
    for (const char* key : {"n", "z"}) {
        try {
            GetJsonString(o, key, out);
            ADD_FAILURE() << key << " is no string";
        } catch (const nlohmann::json::type_error& e) {
            EXPECT_EQ(e.id, 302);
            EXPECT_NE(std::string(e.what()).find("type must be string, but is "), std::string::npos);
        }
    }
}

// ---- Reaction furniture -----------------------------------------------------------------------

TEST_F(ClubRoomMasterDataTest, ReactionEntries)
{
    // One character more than the 31 that fit for the id, and nine more for the animation name.
    const std::string id32(32, 'i'), anim40(40, 'a');
    Data().LoadReactionFurnitures(R"({"FurnitureList": [
        {"Index": "7", "ID": ")" + id32 + R"(", "Anim": ")" + anim40 + R"(", "AnimOffsetX": "-3",
         "AnimOffsetY": "70000", "IsAnimReverse": "5", "SE": "12"},
        {"Index": "8"}]})");
    // The entry with nothing but an index counts too; its other fields take their empty values.
    ASSERT_EQ(Data().GetReactionCount(), 2);
    const ClubRoomReactionFurniture* r = Data().FindReaction(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->id), std::string(31, 'i')) << "cut to 31 characters";
    EXPECT_EQ(std::string(r->anim), std::string(31, 'a'));
    EXPECT_EQ(r->animOffsetX, -3);
    // 70000 less 65536 leaves 4464 in the 16-bit field.
    EXPECT_EQ(r->animOffsetY, int16_t(70000)) << "stored by truncation";
    // Any non-zero number is stored as 1, here from "5".
    EXPECT_EQ(r->isAnimReverse, 1);
    EXPECT_EQ(r->se, 12);
    const ClubRoomReactionFurniture* bare = Data().FindReaction(8);
    ASSERT_NE(bare, nullptr);
    EXPECT_STREQ(bare->id, "");
    EXPECT_EQ(bare->animOffsetX, 0) << "a missing number is 0";
    EXPECT_EQ(bare->se, 0);
    EXPECT_EQ(Data().FindReaction(9), nullptr);
    // A second load keeps the first list.
    Data().LoadReactionFurnitures(R"({"FurnitureList": []})");
    EXPECT_EQ(Data().GetReactionCount(), 2);
}

TEST_F(ClubRoomMasterDataTest, AnEmptyReactionListFindsNothing)
{
    Data().LoadReactionFurnitures(R"({"FurnitureList": []})");
    EXPECT_EQ(Data().GetReactionCount(), 0);
    // Key 0 is what plain items carry in the catalogue, so an empty list must not answer it with
    // some zeroed entry.
    EXPECT_EQ(Data().FindReaction(0), nullptr);
}

// Parse, type and conversion errors: the fatal report names the file, the key and the value.
TEST_F(ClubRoomMasterDataTest, BadJsonGoesToTheFatalReport)
{
    // The text is in turn cut off, of the wrong type, not numeric, and 2 to the power 32, one past
    // the largest unsigned 32-bit number. In the third case the bad value is in the second entry,
    // so the reported path must show index 1.
    const struct {
        const char* what;
        const char* text;
        const char* reported;
    } cases[] = {
        {"parse", R"({"FurnitureList": [)", "ReactionFurnitures.json: [json.exception.parse_error"},
        {"type", R"({"FurnitureList": [{"Index": 7}]})",
         "ReactionFurnitures.json: FurnitureList[0].Index: [json.exception.type_error.302] type must be string, but is number"},
        {"not_a_number", R"({"FurnitureList": [{"Index": "1"}, {"SE": "loud"}]})",
         "ReactionFurnitures.json: FurnitureList[1].SE: \"loud\" is not a number"},
        {"too_big", R"({"FurnitureList": [{"Index": "4294967296"}]})",
         "FurnitureList[0].Index: \"4294967296\" is outside the 32-bit range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the log and the fatal flag, so a report left by the previous case cannot satisfy
        // this one.
        QX_ResetReportLogForTests();
        Data().LoadReactionFurnitures(c.text);
        EXPECT_TRUE(QX_HadFatalReport());
        EXPECT_NE(reports.Log().find(c.reported), std::string::npos) << reports.Log();
        // One bad entry drops the list whole: in the third case the first entry was fine and still
        // does not count. A failed load also does not use up the single read, since the next case
        // is parsed again.
        EXPECT_EQ(Data().GetReactionCount(), 0);
    }
    // Seconds become frames: a time that is no finite number of 0 to an hour is refused.
    const std::pair<const char*, const char*> seconds[] = {
        {R"({"AutoActionInterval": {"Min": "soon"}})", "AutoActionInterval.Min: \"soon\" is not a number"},
        {R"({"AutoActionInterval": {"Min": "-1"}})", "AutoActionInterval.Min: -1.000000 is outside 0 to 3600 seconds"},
        {R"({"AutoActionInterval": {"Max": "nan"}})", "AutoActionInterval.Max: nan is outside 0 to 3600 seconds"},
        {R"({"AutoActionInterval": {"Max": "1e30"}})", "AutoActionInterval.Max: 1000000015047466219876688855040.000000 is outside 0 to 3600 seconds"},
    };
    for (const auto& [text, reported] : seconds) {
        SCOPED_TRACE(text);
        QX_ResetReportLogForTests();
        Data().LoadBaseSettings(text);
        EXPECT_TRUE(QX_HadFatalReport());
        EXPECT_NE(reports.Log().find(std::string("BaseSettings.json: ") + reported), std::string::npos) << reports.Log();
        // 3.5 is the built-in minimum, so a refused file leaves the defaults in place.
        EXPECT_FLOAT_EQ(Data().GetAutoActionInterval().minimum, 3.5f) << "nothing of the file is kept";
    }
    // These fatal reports were provoked on purpose; without the reset the flag would still be set
    // for the next test that expects none.
    QX_ResetReportLogForTests();
}

// ---- Character settings -------------------------------------------------------------------------

struct SettingsCase {
    const char* what;
    const char* text;
    ClubRoomCharacterSettings::MoveRange move;
    int16_t weights[6];
    float minimum, maximum;
};

// The test framework finds this by its name and the argument's namespace, and then shows the case
// name in place of the raw bytes of the struct.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.what; }

// Takes the reset from the base fixture. Each row needs it, because settings are read once and a
// row would otherwise see the values of the one before.
class ClubRoomSettings : public ClubRoomMasterDataTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ClubRoomSettings, ReadWithTheirDefaults)
{
    const SettingsCase& c = GetParam();
    Data().LoadBaseSettings(c.text);
    // Missing keys, a root that is no object and unusable weights are all settled by defaults and
    // are not errors, unlike the malformed values in the test above.
    EXPECT_FALSE(QX_HadFatalReport());
    EXPECT_EQ(Data().GetMoveRange().minimum, c.move.minimum);
    EXPECT_EQ(Data().GetMoveRange().maximum, c.move.maximum);
    EXPECT_EQ(Data().GetMoveRange().runThreshold, c.move.runThreshold);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(Data().GetActionLottery().weights[i], c.weights[i]) << "weight " << i;
    EXPECT_FLOAT_EQ(Data().GetAutoActionInterval().minimum, c.minimum);
    EXPECT_FLOAT_EQ(Data().GetAutoActionInterval().maximum, c.maximum);
    // Read once: a second file changes nothing.
    Data().LoadBaseSettings(R"({"MoveRange": {"Min": "9"}, "ActionLottery": {"MOVE": "9"}})");
    EXPECT_EQ(Data().GetMoveRange().minimum, c.move.minimum);
    // Weight 3 is MOVE, the one the second file tries to set to 9.
    EXPECT_EQ(Data().GetActionLottery().weights[3], c.weights[3]);
}

// Missing move values default to 2, 6 and 5, and a missing interval to 3.5 and 4 seconds. A
// maximum below the minimum is raised to it: 5 and 2 give 5 and 5, and a lone maximum of 1 meets
// the default minimum and gives 3.5 twice. Negative weights count as 0 before the sum is judged,
// so IDLE -4 with JOYFUL 3 leaves 3 to draw from. With -4, -2 and REACTION 5 only a speech weight
// is left, and the lottery falls back to IDLE 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ClubRoomSettings,
    ::testing::Values(
        SettingsCase{"whole", R"({"MoveRange": {"Min": "1", "Max": "8", "RunAnimThreshold": "4"},
                       "ActionLottery": {"IDLE": "5", "CONFIDENCE": "1", "JOYFUL": "2", "MOVE": "3", "REACTION": "4", "MONOLOGUE": "6"},
                       "AutoActionInterval": {"Min": "2.5", "Max": "3"}})",
                     {1, 8, 4}, {5, 1, 2, 3, 4, 6}, 2.5f, 3.0f},
        SettingsCase{"min_missing", R"({"MoveRange": {"Max": "7"}, "ActionLottery": {"MOVE": "2"}})", {2, 7, 5},
                     {0, 0, 0, 2, 0, 0}, 3.5f, 4.0f},
        // 1.5 and 2 seconds are 90 and 120 frames.
        SettingsCase{"interval_in_seconds", R"({"ActionLottery": {"IDLE": "1"}, "AutoActionInterval": {"Min": "1.5", "Max": "2"}})",
                     {2, 6, 5}, {1, 0, 0, 0, 0, 0}, 1.5f, 2.0f},
        // An interval the next action time cannot be drawn from: the shorter wish stays.
        SettingsCase{"interval_max_below_min", R"({"ActionLottery": {"IDLE": "1"}, "AutoActionInterval": {"Min": "5", "Max": "2"}})",
                     {2, 6, 5}, {1, 0, 0, 0, 0, 0}, 5.0f, 5.0f},
        SettingsCase{"interval_max_only", R"({"ActionLottery": {"IDLE": "1"}, "AutoActionInterval": {"Max": "1"}})",
                     {2, 6, 5}, {1, 0, 0, 0, 0, 0}, 3.5f, 3.5f},
        SettingsCase{"everything_missing", R"({})", {2, 6, 5}, {1, 0, 0, 0, 0, 0}, 3.5f, 4.0f},
        SettingsCase{"root_no_object", R"([1, 2])", {2, 6, 5}, {1, 0, 0, 0, 0, 0}, 3.5f, 4.0f},
        // The lottery draws r mod the sum: a sum of 0, or weight only on reaction and
        // monologue (redrawn while someone speaks), would never end.
        SettingsCase{"weights_all_zero", R"({"ActionLottery": {"IDLE": "0", "MOVE": "0"}})", {2, 6, 5},
                     {1, 0, 0, 0, 0, 0}, 3.5f, 4.0f},
        SettingsCase{"weights_only_on_speech", R"({"ActionLottery": {"REACTION": "3", "MONOLOGUE": "2"}})", {2, 6, 5},
                     {1, 0, 0, 0, 0, 0}, 3.5f, 4.0f},
        SettingsCase{"negative_weights_count_0", R"({"ActionLottery": {"IDLE": "-4", "JOYFUL": "3", "MONOLOGUE": "-1"}})",
                     {2, 6, 5}, {0, 0, 3, 0, 0, 0}, 3.5f, 4.0f},
        SettingsCase{"negative_sum_only", R"({"ActionLottery": {"IDLE": "-4", "MOVE": "-2", "REACTION": "5"}})",
                     {2, 6, 5}, {1, 0, 0, 0, 0, 0}, 3.5f, 4.0f}));

// ---- Emote voices ---------------------------------------------------------------------------

TEST_F(ClubRoomMasterDataTest, EmoteVoiceEntries)
{
    // Longer than the 63 characters the field keeps, so the copy has to cut it. The EmoteID below
    // has 18 characters, of which 15 are kept.
    const std::string long70(70, 'f');
    const std::vector<ClubRoomEmoteVoice> voices = ClubRoomMasterData::ReadEmoteVoices(
        R"({"EmoteVoiceList": [{"FurnitureID": ")" + long70 + R"(", "LocalizeID": "L", "EmoteID": "0123456789abcdefgh",
            "VoiceID": "v"}, {"VoiceID": "w"}]})",
        "EmoteVoiceDefine_amber.json");
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(std::string(voices[0].furnitureId), std::string(63, 'f')) << "the first 63 characters";
    EXPECT_STREQ(voices[0].localizeId, "L");
    EXPECT_STREQ(voices[0].emoteId, "0123456789abcde");
    EXPECT_STREQ(voices[1].furnitureId, "") << "a missing key leaves its field empty";
    EXPECT_STREQ(voices[1].voiceId, "w");

    // The list does not have to be an array. An object gives one entry for each member, a single
    // string gives one entry with no fields to read, and null, a missing key or a root that is an
    // array gives none. None of these shapes may raise a fatal report, which is checked after the
    // loop.
    const struct {
        const char* what;
        const char* text;
        size_t count;
    } lists[] = {{"empty", R"({"EmoteVoiceList": []})", 0},   {"null", R"({"EmoteVoiceList": null})", 0},
                 {"missing", R"({"Other": []})", 0},          {"object", R"({"EmoteVoiceList": {"a": {"VoiceID": "x"}, "b": {}}})", 2},
                 {"single", R"({"EmoteVoiceList": "x"})", 1}, {"root_array", R"([])", 0}};
    for (const auto& l : lists)
        EXPECT_EQ(ClubRoomMasterData::ReadEmoteVoices(l.text, "e.json").size(), l.count) << l.what;
    EXPECT_FALSE(QX_HadFatalReport());
}

TEST_F(ClubRoomMasterDataTest, CommonEmoteVoicesComeFromRecordZerosFile)
{
    // The record's code is part of the file name, so "amber" in record 0 makes
    // EmoteVoiceDefine_amber.json the common file. Record 5 gets a code for which the package
    // holds no file.
    std::snprintf(GetCharaDataTable()->records[0].code, sizeof(CharaRecord::code), "amber");
    std::snprintf(GetCharaDataTable()->records[5].code, sizeof(CharaRecord::code), "basil");
    PutPackage(kClubRoomParamSlot,
               {{"EmoteVoiceDefine_amber.json", Bytes(R"({"EmoteVoiceList": [{"FurnitureID": "FURNITURE_F_025"},
                                                        {"FurnitureID": "FURNITURE_F_039"}]})")}});
    EXPECT_TRUE(ClubRoomMasterData::LoadEmoteVoices(5).empty()) << "basil has no file: no entries";
    Data().LoadCommonEmoteVoices();
    // Two entries, although the voices of record 5 were asked for just before: that static call
    // returns its own list and leaves the common one alone.
    ASSERT_EQ(Data().GetCommonEmoteVoices().size(), 2u);
    // Loading again keeps the first list.
    PutPackage(kClubRoomParamSlot, {{"EmoteVoiceDefine_amber.json", Bytes(R"({"EmoteVoiceList": []})")}});
    // The slot now holds a file with an empty list, so a count still at 2 shows that the file was
    // not read again.
    Data().LoadCommonEmoteVoices();
    EXPECT_EQ(Data().GetCommonEmoteVoices().size(), 2u);

    // Reactions: by key, or by a common emote voice naming the piece; never for an id the
    // category lacks.
    ASSERT_TRUE(Data().LoadCatalogueBytes(content_tools::WriteMyRoomCatalogue(FixtureItems()).data(),
                                          content_tools::WriteMyRoomCatalogue(FixtureItems()).size(), nullptr));
    Data().LoadReactionFurnitures(R"({"FurnitureList": [{"Index": "7"}]})");
    // Piece 25 is the one fixture item with a reaction key, and the list has a matching Index. The
    // voice file names it as well.
    EXPECT_TRUE(Data().IsReactionFurniture(25, 0)) << "reaction key 7";
    // Piece 39 has key 0, so the only thing that qualifies it is its generated name,
    // FURNITURE_F_039, matching an entry of the common voices.
    EXPECT_TRUE(Data().IsReactionFurniture(39, 0)) << "named by an emote voice";
    EXPECT_FALSE(Data().IsReactionFurniture(21, 0));
    // The category picks the letter of the generated name, so the same id in category 1 becomes
    // FURNITURE_P_039 and matches nothing.
    EXPECT_FALSE(Data().IsReactionFurniture(39, 1)) << "FURNITURE_P_039 is named by nothing";
    EXPECT_FALSE(Data().IsReactionFurniture(40, 0));
}

TEST_F(ClubRoomMasterDataTest, AnEmoteNamingAnAbsentIdIsNoReaction)
{
    std::snprintf(GetCharaDataTable()->records[0].code, sizeof(CharaRecord::code), "amber");
    PutPackage(kClubRoomParamSlot,
               {{"EmoteVoiceDefine_amber.json", Bytes(R"({"EmoteVoiceList": [{"FurnitureID": "FURNITURE_F_040"}]})")}});
    Data().LoadCommonEmoteVoices();
    const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue(FixtureItems());
    ASSERT_TRUE(Data().LoadCatalogueBytes(bytes.data(), bytes.size(), nullptr));
    // Here the name FURNITURE_F_040 does match a voice, unlike in the test before, so the false
    // can only come from the catalogue having no id 40 in category 0. A matching name alone is not
    // enough.
    EXPECT_FALSE(Data().IsReactionFurniture(40, 0));
}

} // namespace
