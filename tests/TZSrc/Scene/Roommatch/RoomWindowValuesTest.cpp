// The room windows' values: the create-room choices as the room's codes, and a found room's
// lobby data (any value another game may send) as what the windows show.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TZSrc/Scene/Roommatch/RoomWindowValues.h"

namespace {

using namespace Scene::Roommatch;
using Block = NetworkFlow::State::RoomParameterBlock;

// Checks the conversions between what the room windows show and what a room carries, as plain
// function calls with no window or network. The first test goes from choices to the codes, name
// and keyword bytes in a RoomParameterBlock; the other two go from lobby flags, names and counts
// to shown values. Input outside the known range has to give a defined result, either a first
// code, an index of 0, a cut text or a clamped number.
TEST(RoomWindowValuesTest, CreateRoomChoicesBecomeTheRoomsCodes)
{
    struct Case {
        int32_t purpose, world, custom, privatePlaces;
        int32_t purposeCode, worldCode, customCode, privateCode;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 13, 19, 20, 9},    // the window's initial values
        {1, 0, 1, 3, 16, 18, 21, 12},
        {4, 1, 0, 1, 14, 19, 20, 10},
        {9, -1, 5, 4, 13, 18, 20, 9},   // outside the rows: their first codes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        Block room;
        CommitRoomParameters(room, {u"Den", u"abcdefghij", c.purpose, c.world, c.custom, c.privatePlaces});
        EXPECT_EQ(room.purpose, c.purposeCode);
        EXPECT_EQ(room.world, c.worldCode);
        EXPECT_EQ(room.customTeam, c.customCode);
        EXPECT_EQ(room.privatePlaces, c.privateCode);
        EXPECT_EQ(room.roomKind, 1);
        EXPECT_EQ(room.memberLimit, 8);
        EXPECT_EQ(room.roomMode, 28);
        EXPECT_EQ(std::u16string(room.name), u"Den");
        // Eight keyword characters fill the eight bytes; the rest of the field stays clear.
        EXPECT_EQ(std::memcmp(room.keyword, "abcdefgh\0\0\0\0\0\0\0\0", 16), 0);
    }
    Block room;
    CommitRoomParameters(room, {nullptr, u"ab", 0, 1, 0, 0});
    EXPECT_EQ(room.name[0], u'\0');
    EXPECT_EQ(std::memcmp(room.keyword, "ab\0\0\0\0\0\0", 8), 0);
    const std::u16string longName(40, u'n');
    // The block still holds "ab" from the call before, so a null keyword has to clear the field,
    // not just leave it alone. The name of 40 characters is cut to 31 and stays terminated.
    CommitRoomParameters(room, {longName.c_str(), nullptr, 0, 1, 0, 0});
    EXPECT_EQ(std::u16string(room.name), std::u16string(31, u'n'));
    EXPECT_EQ(room.keyword[0], 0);
}

// The purpose comes from bits 12 to 15. The second value is 1 only for area 1, and the last two
// are 1 while bits 25 and 26 are clear.
TEST(RoomWindowValuesTest, AFoundRoomsFlagsGiveTheEnterRoomValues)
{
    struct Case {
        uint32_t flags, area;
        int32_t values[4];
    };
    const Case cases[] = {
        {0x0000u, 0, {0, 0, 1, 1}},
        {0x3000u, 1, {1, 1, 1, 1}},                          // "Online_Gachi", near
        {0x1000u | (1u << 25), 1, {4, 1, 0, 1}},
        {0x4000u | (1u << 26), 2, {3, 0, 1, 0}},
        {0x5000u | (1u << 25) | (1u << 26), 1, {0, 1, 0, 0}},   // an unknown purpose
        {0xFFFFFFFFu, 0xFFFFFFFFu, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // No expected value is -1, so an entry the function failed to write is noticed.
        int32_t values[4] = {-1, -1, -1, -1};
        EnterRoomValues(c.flags, c.area, values);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(values[i], c.values[i]) << i;
    }
}

TEST(RoomWindowValuesTest, ResultsShowTheirPurposeNameAndMembersWithinBounds)
{
    // Only bits 12 to 15 count, so 0x3FFF gives the same index as 0x3000. Known purposes are one
    // higher here than in the enter-room values, and unknown ones give 0.
    const std::pair<uint32_t, int32_t> purposes[] = {
        {0x0000u, 1}, {0x1000u, 5}, {0x2000u, 3}, {0x3000u, 2}, {0x4000u, 4}, {0x5000u, 0}, {0xF000u, 0}, {0x3FFFu, 2}};
    for (const auto& [flags, index] : purposes)
        EXPECT_EQ(SearchResultPurposeIndex(flags), index) << flags;

    char16_t name[32];
    const std::u16string twenty(20, u'a'), twentyFive = std::u16string(20, u'b') + u"ccccc";
    CopyShownRoomName(name, twenty.c_str());
    EXPECT_EQ(std::u16string(name), twenty);
    // Filled with a visible character first, so the loop below proves that the function clears the
    // buffer behind the 20 copied characters.
    std::fill(std::begin(name), std::end(name), u'z');
    CopyShownRoomName(name, twentyFive.c_str());
    EXPECT_EQ(std::u16string(name), std::u16string(20, u'b'));
    for (int32_t i = 20; i < 32; ++i)
        EXPECT_EQ(name[i], u'\0') << i;
    CopyShownRoomName(name, nullptr);
    EXPECT_EQ(name[0], u'\0');

    char members[32];
    // The count is clamped to 0 to 4 before it is printed: 255 shows as 4 and -2 as 0.
    for (const auto& [count, shown] : {std::pair{3, "3/4"}, {0, "0/4"}, {4, "4/4"}, {9, "4/4"}, {255, "4/4"}, {-2, "0/4"}}) {
        FormatMemberCount(members, count);
        EXPECT_STREQ(members, shown) << count;
    }
}

} // namespace
