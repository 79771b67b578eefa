// The online environment file: the package check and the "tmsenv.info" lines.
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "QXLib/Save/SystemData.h"
#include "content/PackageWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the OnlineEnvFile singleton with packages built in memory: a package goes into the
// singleton's own buffer, CheckAndParse examines it, and the getters show what the "tmsenv.info"
// lines changed. Since the object outlives each test, the fixture clears it before and after.
// Deliver clears it too, so values asserted after a delivery come from that package or from the
// defaults. The cases cover line syntax, number reading, the official player slots, length limits,
// package checks and the parse-once rule.
class OnlineEnvFileTest : public ::testing::Test {
protected:
    void SetUp() override { Env().Clear(); }
    void TearDown() override { Env().Clear(); }
    static OnlineEnvFile& Env() { return OnlineEnvFile::GetInstance(); }

    static std::vector<uint8_t> Package(std::vector<content_tools::PackageEntry> entries)
    {
        std::vector<uint8_t> out;
        std::string error;
        // EXPECT lets the helper return after a failed build, so the caller then goes on with
        // whatever bytes were written.
        EXPECT_TRUE(content_tools::BuildPackage(entries, {}, out, &error)) << error;
        return out;
    }
    static std::vector<uint8_t> InfoPackage(const std::string& text)
    {
        // The settings text is the second entry, so it has to be found by name and not by
        // position.
        return Package({{"readme.txt", {1, 2, 3}}, {"tmsenv.info", std::vector<uint8_t>(text.begin(), text.end())}});
    }
    // Places the bytes as title storage would and checks them with the size read.
    static bool Deliver(const std::vector<uint8_t>& bytes, uint32_t size)
    {
        // Without this a package parsed earlier would stay in force and the new bytes would not be
        // parsed.
        Env().Clear();
        // The copy stops at the buffer's capacity, while the size passed on is not limited, so a
        // test can state a size that differs from the bytes.
        std::memcpy(Env().GetBuffer(), bytes.data(), std::min<size_t>(bytes.size(), OnlineEnvFile::kCapacity));
        return Env().CheckAndParse(size);
    }
    static bool Deliver(const std::vector<uint8_t>& bytes) { return Deliver(bytes, uint32_t(bytes.size())); }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> out;
        for (int i = 0; i < OnlineEnvFile::kOfficialPlayers; ++i)
            out.push_back(Env().GetOfficialPlayer(i));
        return out;
    }
};

TEST_F(OnlineEnvFileTest, CommentsAndBlankLinesChangeNothing)
{
    ASSERT_TRUE(Deliver(InfoPackage("// NetworkMessage 5\r\n\r\n   \t \n//AddCPUTime 3\n")));
    EXPECT_TRUE(Env().IsValid());
    EXPECT_TRUE(Env().IsParsed());
    EXPECT_EQ(Env().GetNetworkMessageFor(0), 0);
    EXPECT_EQ(Env().GetAddCPUTime(), 0);
    EXPECT_EQ(Names(), std::vector<std::string>(8));
    // "//" only counts at the very start of a line.
    ASSERT_TRUE(Deliver(InfoPackage(" // x\nNetworkMessage 5 // trailing words are more values")));
    // The indented "// x" line does not disturb the next line, and only the first value after the
    // key is taken.
    EXPECT_EQ(Env().GetNetworkMessageFor(0), 5);
}

TEST_F(OnlineEnvFileTest, KeysSetTheirValuesAndTheLanguagePicksTheMessage)
{
    // Line ends may be \r, \n or both, and a tab separates tokens as a space does. The last
    // NetworkMessage line wins, giving 13. The simplified text is set only by the key with the
    // "m_" prefix, so "NetworkMessageSim 99" is ignored like UnknownKey and 6 stays.
    ASSERT_TRUE(Deliver(InfoPackage("NetworkMessage 12\rNetworkMessageEng 3\r\n\n\rNetworkMessageKor 4\n"
                                    "NetworkMessageChi\t5\nm_NetworkMessageSim 6\nAddCPUTime 7\n"
                                    "AntenaLevelThreshold -2\nUnknownKey 9\nNetworkMessageSim 99\n"
                                    "NetworkMessage 13")));
    const struct {
        int32_t language;
        int32_t message;
    } cases[] = {{0, 13}, {1, 3}, {2, 5}, {3, 4}, {4, 6}, {5, 13}, {8, 13}, {-1, 13}, {99, 13}};
    // Languages 1 to 4 have their own message; the other numbers tried, negative ones included,
    // fall back to the plain NetworkMessage value.
    for (const auto& c : cases)
        EXPECT_EQ(Env().GetNetworkMessageFor(c.language), c.message) << c.language;
    EXPECT_EQ(Env().GetAddCPUTime(), 7);
    EXPECT_EQ(Env().GetAntennaThreshold(), -2);

    SystemData* record = CSaveDataManager::GetInstance()->GetSystemData();
    // Word 84 of the save record selects the language for GetNetworkMessage. The record is shared,
    // so the old word is put back at the end; EXPECT does not leave the test early, so that line
    // is reached.
    const int32_t saved = GetRecordWord(*record, 84);
    SetRecordWord(*record, 84, 4);
    EXPECT_EQ(Env().GetNetworkMessage(), 6) << "the save record's language";
    SetRecordWord(*record, 84, saved);
}

TEST_F(OnlineEnvFileTest, NumbersAreReadAsTheLeadingIntegerWithinThirtyTwoBits)
{
    const struct {
        const char* token;
        // Reading stops at the first character that is not a digit, and no digits give 0. Values
        // outside 32 bits are held at the nearest limit instead of wrapping.
        int32_t value;
    } cases[] = {{"12abc", 12}, {"abc", 0}, {"+8", 8}, {"-0", 0}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Deliver(InfoPackage(std::string("AddCPUTime ") + c.token)));
        EXPECT_EQ(Env().GetAddCPUTime(), c.value) << c.token;
    }
    ASSERT_TRUE(Deliver(InfoPackage("AddCPUTime 4\nAddCPUTime")));
    EXPECT_EQ(Env().GetAddCPUTime(), 4) << "a key without a value changes nothing";
}

TEST_F(OnlineEnvFileTest, OfficialPlayersFillTheirSlotsInOrder)
{
    ASSERT_TRUE(Deliver(InfoPackage("OfficialPlayer alpha beta\n")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha", "beta", "", "", "", "", "", ""}));

    // A later line overwrites the names it supplies; nine values are more than the eight
    // slots (and a line holds nine tokens at most).
    ASSERT_TRUE(Deliver(InfoPackage("OfficialPlayer a b c d e f g h\nOfficialPlayer x y\n"
                                    "OfficialPlayer 1 2 3 4 5 6 7 8 9 10")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));

    // Nineteen characters are the longest name accepted; twenty are refused.
    const std::string longest(19, 'n');
    const std::string tooLong(20, 'm');
    ASSERT_TRUE(Deliver(InfoPackage("OfficialPlayer a b c\nOfficialPlayer " + longest + " " + tooLong + " z")));
    // A refused name still uses up its position: the 20-character one belongs to slot 1, where "b"
    // stays, and "z" goes to slot 2 and not to slot 1.
    EXPECT_EQ(Names(), (std::vector<std::string>{longest, "b", "z", "", "", "", "", ""}))
        << "an over-long name leaves its slot as it was";
}

TEST_F(OnlineEnvFileTest, OverLongLinesAndTokensCountAsNotWritten)
{
    // The key, the value 7 and filler tokens of at most 40 characters, `length` in all.
    auto line = [](const std::string& key, size_t length) {
        std::string s = key + " 7";
        // Fillers of at most 40 characters keep each token below the token limit, so only the line
        // length is tested. For 127 the string grows from 12 to 53, 94 and then 127.
        while (s.size() < length)
            s += " " + std::string(std::min<size_t>(40, length - s.size() - 1), 'x');
        EXPECT_EQ(s.size(), length);
        return s;
    };
    const struct {
        std::string text;
        int32_t value;
    } cases[] = {
        {line("AddCPUTime", 127), 7},
        {line("AddCPUTime", 128), 0},
        {line("AddCPUTime", 5000), 0},
        {"AddCPUTime 7 " + std::string(63, 'y'), 7},
        {"AddCPUTime 7 " + std::string(64, 'y'), 0},
        {"AddCPUTime " + std::string(64, '1'), 0},
        {line("AddCPUTime", 128) + "\nAddCPUTime 3", 3},
    };
    // A line may hold 127 characters and a token 63. One token too many characters long voids the
    // whole line, even a value before it: with 64 'y' the line is only 77 long, yet the 7 is not
    // taken. The line after a dropped one is read normally.
    for (const auto& c : cases) {
        ASSERT_TRUE(Deliver(InfoPackage(c.text)));
        EXPECT_EQ(Env().GetAddCPUTime(), c.value) << c.text.size();
    }
}

TEST_F(OnlineEnvFileTest, PackagesAreCheckedBeforeUse)
{
    const std::vector<uint8_t> bare = InfoPackage("NetworkMessage 1");
    std::vector<uint8_t> wrapped = content_tools::WrapChecked(bare);

    ASSERT_TRUE(Deliver(wrapped));
    EXPECT_TRUE(Env().IsWrapped());
    EXPECT_EQ(Env().GetNetworkMessageFor(0), 1);
    uint32_t size = 0;
    const uint8_t* data = Env().FindFile("readme.txt", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(data[2], 3);
    EXPECT_EQ(Env().FindFile("README.TXT", &size), nullptr) << "names match exactly";
    // A failed lookup also sets the size to 0, so the 3 from the earlier lookup does not linger.
    EXPECT_EQ(size, 0u);

    EXPECT_FALSE(Deliver(wrapped, uint32_t(wrapped.size() + 1))) << "a wrapper whose length disagrees";
    EXPECT_FALSE(Env().IsValid());
    EXPECT_EQ(Env().GetNetworkMessageFor(0), 0);
    EXPECT_EQ(Env().FindFile("readme.txt", &size), nullptr);
    std::vector<uint8_t> badSum = wrapped;
    // A single changed bit in the wrapper's fifth byte is enough for refusal.
    badSum[4] ^= 1;
    EXPECT_FALSE(Deliver(badSum));
    EXPECT_FALSE(Deliver(bare, uint32_t(bare.size() - 4))) << "a package whose own length disagrees";
    EXPECT_FALSE(Deliver(bare, OnlineEnvFile::kCapacity + 1));
    std::vector<uint8_t> magic = bare;
    magic[0] = 'X';
    EXPECT_FALSE(Deliver(magic));
    // The unchanged bytes pass right after the refusals, so a refusal leaves nothing behind that
    // blocks the next package.
    EXPECT_TRUE(Deliver(bare));
    EXPECT_FALSE(Env().IsWrapped());

    ASSERT_TRUE(Deliver(Package({{"other.txt", {9}}})));
    EXPECT_TRUE(Env().IsValid()) << "valid without the settings file";
    EXPECT_FALSE(Env().IsParsed());
}

TEST_F(OnlineEnvFileTest, APackageIsParsedOnceUntilReset)
{
    ASSERT_TRUE(Deliver(InfoPackage("AddCPUTime 1")));
    const std::vector<uint8_t> second = InfoPackage("AddCPUTime 2");
    // Copied by hand because Deliver would clear the parsed state this test depends on.
    std::memcpy(Env().GetBuffer(), second.data(), second.size());
    ASSERT_TRUE(Env().CheckAndParse(uint32_t(second.size())));
    EXPECT_EQ(Env().GetAddCPUTime(), 1) << "still parsed";
    // Reset forgets the parsed state but leaves the buffer alone: the second package is parsed
    // next without being copied again.
    Env().Reset();
    ASSERT_TRUE(Env().CheckAndParse(uint32_t(second.size())));
    EXPECT_EQ(Env().GetAddCPUTime(), 2);
}

TEST_F(OnlineEnvFileTest, TheSettingsBlockHasItsFixedDefaults)
{
    EXPECT_EQ(Env().GetClampMax(), 50);
    EXPECT_EQ(Env().GetClampMin(), -10);
    EXPECT_EQ(Env().GetCapacity(), 0x200000u);
    // The pointer is kept across the later delivery and Reset, so the block has to be changed in
    // place and not moved.
    const uint8_t* block = Env().GetSettingsBlock();
    // Offsets count bytes, and each word is put together with its lowest byte first.
    auto word = [&](size_t offset) {
        return int32_t(block[offset] | (block[offset + 1] << 8) | (block[offset + 2] << 16) | (block[offset + 3] << 24));
    };
    EXPECT_EQ(word(0), 9);
    EXPECT_EQ(word(36), 1800);
    EXPECT_EQ(word(44), 1);
    EXPECT_EQ(word(48), 0);
    EXPECT_EQ(word(504), 4);
    EXPECT_EQ(word(532), 600);
    ASSERT_TRUE(Deliver(InfoPackage("OfficialPlayer q")));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + 2460)), "q") << "the names sit in the block";
    Env().Reset();
    EXPECT_EQ(block[2460], 0);
}

} // namespace
