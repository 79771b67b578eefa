/*
 * Checks the contents of the system-data record and the manager calls that build, reset and
 * restore it. Tests generally set the platform language first, because InitSystemData derives
 * defaults from it, and then read the live record through GetSystemData. Option words are
 * addressed by byte offset from the start of the record. Side effects, such as applied volumes and
 * list binding, are read from the fixture's fakes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "QXLib/Save/SaveCheckSum.h"
#include "TZSrc/Save/SaveFakes.h"

namespace {

using save_test::SaveFixture;

// One row of expected values, in the order default, maximum, minimum: {36, 0, 50, -50} is the word
// at byte 36, which starts at 0 and may range from -50 to 50.
struct OptionCase {
    int32_t offset;
    int32_t def;
    int32_t max;
    int32_t min;
};

// GoogleTest finds this by argument lookup and prints a failing row as, for example, offset_356
// instead of raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << "offset_" << c.offset; }

// Every option word after initialisation with platform language 1 (English) and six
// online environment entries.
const OptionCase kOptions[] = {
    {20, 1, 3, 0},       {24, 0, 1, 0},        {28, 0, 1, 0},        {32, 0, 2, 0},        {36, 0, 50, -50},
    {40, 0, 50, -50},    {44, 0, 50, -50},     {48, 0, 50, -50},     {52, 0, 50, -50},     {56, 0, 1, 0},
    {60, 100, 100, 0},   {64, 50, 100, 0},     {68, 50, 100, 0},     {72, 50, 100, 0},     {76, 50, 100, 0},
    {80, 50, 100, 0},    {84, 1, 8, 0},        {88, 0, 1, 0},        {92, 1, 2, 0},        {96, 1, 1, 0},
    {100, 1, 1, 0},      {356, 1, 1, 0},       {608, 1, 1, 0},       {612, 1, 1, 0},       {616, 1, 1, 0},
    {620, 0, 7, 0},      {624, 0, 47, 0},      {628, 0, 1, 0},       {632, 0, 1, 0},       {636, 1, 1, 0},
    {640, 1, 1, 0},      {644, 0, 1, 0},       {648, 0, 1, 0},       {652, 1, 2, 0},       {656, 50, 100, 0},
    {660, 1, 1, 0},      {19552, 0, 1, 0},     {211804, 0, 2, 0},    {211808, 0, 2, 0},    {211812, 0, 2, 0},
    {211816, 0, 1, 0},   {211820, 0, 1, 0},    {211904, 0, 1, 0},
};

// SaveFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SaveRecordOptions : public SaveFixture, public ::testing::WithParamInterface<OptionCase> {};

// Compares each row with both the limits table and the initialised record, so the two cannot drift
// apart. Rows 100, 356 and 608 sample the per-character voice words: 100 + 4 * 64 is 356 and 100 +
// 4 * 127 is 608.
TEST_P(SaveRecordOptions, StartAtTheirDefaultWithinTheirLimits)
{
    const OptionCase& c = GetParam();
    manager->SetPlatformLanguage(1);
    manager->InitSystemData();
    const SaveOptionLimits limits = GetDefaultMaxMin(c.offset);
    EXPECT_EQ(limits.def, c.def);
    EXPECT_EQ(limits.max, c.max);
    EXPECT_EQ(limits.min, c.min);
    EXPECT_EQ(GetRecordWord(*GetSystemData(), c.offset), c.def);
    EXPECT_LE(limits.min, limits.def);
    EXPECT_LE(limits.def, limits.max);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveRecordOptions, ::testing::ValuesIn(kOptions));

class SaveRecordTest : public SaveFixture {};

TEST_F(SaveRecordTest, NewRecordCarriesHeaderAndRegionDefaults)
{
    manager->SetPlatformLanguage(1);
    manager->InitSystemData();
    const SystemData& r = *GetSystemData();
    // Built with an explicit length because the four characters need no terminator.
    EXPECT_EQ(std::string(r.magic, 4), "Save");
    EXPECT_EQ(r.size, 715904);
    EXPECT_EQ(r.version, 256);
    // A new record carries no checksum; SetCheckSum16 has to run before a copy of it counts as
    // valid.
    EXPECT_EQ(r.checkSum, 0);
    EXPECT_EQ(r.randomWord, 0u);
    // Entries 0, 2, 4, 6 and 8 start at 1, and the other 507 at 0.
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ(r.words17500[i], (i % 2 == 0 && i <= 8) ? 1 : 0) << i;
    EXPECT_EQ(r.words174476[0], 512);
    EXPECT_EQ(r.words174476[1], 512);
    EXPECT_EQ(r.word173924, -1);
    for (int32_t word : r.words174448)
        EXPECT_EQ(word, -1);
    EXPECT_EQ(r.balance, 20000);
    EXPECT_STREQ(r.profile.platformName, "-");
    EXPECT_EQ(r.profile.dayOfWeek + r.profile.timeFrom + r.profile.timeTo, 3);
    EXPECT_EQ(std::memcmp(r.padKeyRows[3], CSaveDataManager::GetDefaultPadKeyRow(), 32), 0);
    EXPECT_EQ(r.actionKeySet[21], 67);
    EXPECT_EQ(r.menuKeySet[12], 57);
    // User teams: no members, default names, only team 0 present.
    for (int t = 0; t < 5; ++t) {
        // 127 marks an empty member slot, since 0 could be taken for a real entry.
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(r.userTeams.members[t][m], 127);
        EXPECT_EQ(r.userTeams.deleted[t], t == 0 ? 0 : 1);
    }
    EXPECT_EQ(std::u16string(r.userTeams.names[0]), u"Team 1");
    EXPECT_EQ(std::u16string(r.userTeams.names[4]), u"Team 5");
    // Index 63 lies well past the six characters of the name, so the unused tail must be zero too.
    EXPECT_EQ(r.userTeams.names[0][63], 0);
    EXPECT_EQ(r.userTeams.ones[0], 1);
    EXPECT_EQ(r.userTeams.ones[126], 1);
    for (const SaveTeamRecord& team : r.teamRecords) {
        EXPECT_EQ(team.inUse, 0);
        EXPECT_EQ(team.values[2], 2);
        EXPECT_EQ(team.byte17, 17);
    }
    // The online fake is not cleared at the end of SetUp, so this allows one binding across setup
    // and initialisation together.
    EXPECT_EQ(online.bindCalls, 1);
    // The option word at 211904 ends at 211908, and 211908 + 503996 is 715904, so this index
    // reaches the record's last byte.
    EXPECT_EQ(r.rest[503995], 0);
}

// Language 0 gives voice value 0 and the other tested languages give 1, while the word at 84 takes
// the language number itself. Each pass initialises again over the values of the previous one.
TEST_F(SaveRecordTest, VoiceLanguagesFollowThePlatformLanguage)
{
    for (int32_t language : {0, 1, 4}) {
        manager->SetPlatformLanguage(language);
        manager->InitSystemData();
        const int32_t expected = language == 0 ? 0 : 1;
        EXPECT_EQ(GetRecordWord(*GetSystemData(), 92), expected);
        EXPECT_EQ(GetRecordWord(*GetSystemData(), 96), expected);
        // Covers bytes 100 to 608, one word per character. ASSERT stops at the first mismatch
        // instead of reporting up to 128.
        for (int32_t c = 0; c < 128; ++c)
            ASSERT_EQ(GetRecordWord(*GetSystemData(), 100 + 4 * c), expected) << "character " << c;
        EXPECT_EQ(GetRecordWord(*GetSystemData(), 84), language);
    }
}

TEST_F(SaveRecordTest, DefaultTeamNamesFollowThePlatformLanguage)
{
    manager->SetPlatformLanguage(2);
    manager->InitSystemData();
    EXPECT_EQ(std::u16string(GetSystemData()->userTeams.names[1]), u"B隊");
    EXPECT_EQ(std::u16string(CSaveDataManager::GetDefaultTeamName(3, 0)), u"팀 A");
    EXPECT_EQ(std::u16string(CSaveDataManager::GetDefaultTeamName(4, 4)), u"E队");
    // Language 7 gets the English wording, and index 9, beyond the five teams, gets the first
    // team's name.
    EXPECT_EQ(std::u16string(CSaveDataManager::GetDefaultTeamName(7, 9)), u"Team 1");
}

// SetUp clears the sound fake, so these values come from InitSystemData. A volume that was not
// applied reads as 0 from the map and fails the check.
TEST_F(SaveRecordTest, InitialisationAppliesTheSixVolumes)
{
    manager->InitSystemData();
    EXPECT_EQ(sound.last["master"], 100);
    EXPECT_EQ(sound.last["music"], 50);
    EXPECT_EQ(sound.last["voice"], 50);
    EXPECT_EQ(sound.last["svoice"], 50);
    EXPECT_EQ(sound.last["se"], 50);
    EXPECT_EQ(sound.last["bgse"], 50);
}

// The reset reads the runtime flag, so the flag must be set beforehand: word 616 becomes 0 with it
// and returns to its default of 1 without it.
TEST_F(SaveRecordTest, RuntimeFlagForcesWord616AndResetClearsRuntimeBits)
{
    manager->SetRuntimeFlag(true);
    manager->SetRuntimeBit(5);
    manager->ResetSystemData();
    EXPECT_EQ(GetRecordWord(*GetSystemData(), 616), 0);
    EXPECT_FALSE(manager->IsRuntimeBitSet(5));
    manager->SetRuntimeFlag(false);
    manager->ResetGameOptions();
    EXPECT_EQ(GetRecordWord(*GetSystemData(), 616), 1);
}

TEST_F(SaveRecordTest, LanguageIsKeptInScenes1And25)
{
    manager->SetPlatformLanguage(1);
    manager->InitSystemData();
    // 6 differs from the platform language 1, so a kept language can be told from a reset one.
    SetRecordWord(*GetSystemData(), 84, 6);
    GetGameState()->sceneId = 25;
    manager->ResetSoundAndLanguage();
    EXPECT_EQ(manager->GetLanguage(), 6);
    GetGameState()->sceneId = 2;
    manager->ResetSoundAndLanguage();
    EXPECT_EQ(manager->GetLanguage(), 1);
}

TEST_F(SaveRecordTest, UnknownOptionFieldIsAFatalReport)
{
    // 664 is the first word after the run of options that ends at 660. The lookup still returns,
    // with all limits zero, and leaves its message in the report file.
    const SaveOptionLimits limits = GetDefaultMaxMin(664);
    EXPECT_EQ(limits.def, 0);
    EXPECT_EQ(limits.max, 0);
    EXPECT_EQ(limits.min, 0);
    EXPECT_TRUE(QX_HadFatalReport());
    const auto text = save_test::ReadAll(dir.Path() / "assert.txt");
    EXPECT_NE(std::string(text.begin(), text.end()).find("GetDefaultMaxMin err"), std::string::npos);
}

// Validity depends on the checksum and the size, but not on an exact version: 0x101 passes
// although new records carry 0x100.
TEST_F(SaveRecordTest, SecondCopyValidityAndRestore)
{
    manager->InitSystemData();
    GetSystemData()->balance = 555;
    std::memcpy(manager->GetSecondCopy(), GetSystemData(), sizeof(SystemData));
    EXPECT_FALSE(manager->IsSecondCopyValid());  // never checksummed
    SetCheckSum16(manager->GetSecondCopy(), sizeof(SystemData));
    EXPECT_TRUE(manager->IsSecondCopyValid());
    manager->GetSecondCopy()->version = 0x101;
    SetCheckSum16(manager->GetSecondCopy(), sizeof(SystemData));
    EXPECT_TRUE(manager->IsSecondCopyValid());
    manager->GetSecondCopy()->size = 715903;
    // The checksum is renewed after the edit, so the rejection that follows can come only from the
    // size being one short.
    SetCheckSum16(manager->GetSecondCopy(), sizeof(SystemData));
    EXPECT_FALSE(manager->IsSecondCopyValid());

    manager->GetSecondCopy()->size = 715904;
    SetRecordWord(*manager->GetSecondCopy(), 64, 12);
    // Overwrites the live balance of 555, so finding it again proves that it came from the second
    // copy.
    manager->InitSystemData();
    EXPECT_EQ(manager->RestoreSecondCopy(), 1);
    EXPECT_EQ(GetSystemData()->balance, 555);
    // The restore also applies the volumes: the word at 64 is the music volume, set to 12 in the
    // copy.
    EXPECT_EQ(sound.last["music"], 12);
}

} // namespace
