// The sound front end on the headless engine: the (type, channel) table, the play slots'
// rules, priorities, category volumes, loading from packages and file buffers, and the
// sound-wide functions.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "TZSrc/Sound/CHashNodeSoundInfo.h"
#include "TZSrc/Sound/MemberRecordGrades.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"

namespace {

using namespace sound_test;

// A package of sound banks in its first half and their wave banks in its second.
std::vector<uint8_t> SoundPackage(const std::vector<const xact_tools::BankSet*>& sets)
{
    // Two sets give sound 0, sound 1, wave 0, wave 1: with n sets, the wave bank of entry i is
    // entry i + n. Both loops must walk the sets in the same order to keep that pairing.
    std::vector<content_tools::PackageEntry> entries;
    for (const auto* set : sets)
        entries.push_back({"sounds", set->soundBank});
    for (const auto* set : sets)
        entries.push_back({"waves", set->waveBank});
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, out, &error)) << error;
    return out;
}

// A data table entry as BuildSoundInfo reads it: header, columns, rows.
struct Row {
    std::string filename;
    int32_t priority;
};
// Builds a table of a 12-byte header (row count, row stride, offset of the rows), two 72-byte
// column descriptions (64-byte name, type, offset in the row) and 40-byte rows from byte 156. A
// row holds the file name in bytes 0 to 31 and the priority from byte 32, stored as priorityType
// says.
std::vector<uint8_t> SoundInfoTable(const std::vector<Row>& rows, int32_t priorityType)
{
    constexpr int32_t kStride = 40;
    // The zero fill also ends the column names and file names, which are copied below without a
    // terminator.
    std::vector<uint8_t> out(12 + 2 * 72 + rows.size() * kStride, 0);
    auto put = [&](size_t at, int32_t v) { content_tools::PutLE32(out, at, uint32_t(v)); };
    put(0, int32_t(rows.size()));
    put(4, kStride);
    put(8, 12 + 2 * 72);
    std::memcpy(&out[12], "priority", 8);
    put(12 + 64, priorityType);
    put(12 + 68, 32);
    std::memcpy(&out[12 + 72], "filename", 8);
    put(12 + 72 + 64, 2);
    put(12 + 72 + 68, 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        uint8_t* row = &out[12 + 2 * 72 + r * kStride];
        // At most 31 of the 32 name bytes are copied, so the last one stays zero and ends even a
        // longer name.
        std::memcpy(row, rows[r].filename.data(), std::min<size_t>(rows[r].filename.size(), 31));
        uint8_t* cell = row + 32;
        switch (priorityType) {
        case 0:
            content_tools::PutLE32(out, size_t(cell - out.data()), uint32_t(rows[r].priority));
            break;
        case 1: {
            // The fraction shows that the reader truncates: 70 is stored as 70.75 and must come
            // back as 70, where rounding would give 71.
            const float f = float(rows[r].priority) + 0.75f;
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            content_tools::PutLE32(out, size_t(cell - out.data()), bits);
            break;
        }
        case 3:
            cell[0] = uint8_t(int8_t(rows[r].priority));
            break;
        // Type 4 is a 16-bit cell, written low byte first.
        case 4:
            cell[0] = uint8_t(rows[r].priority);
            cell[1] = uint8_t(uint32_t(rows[r].priority) >> 8);
            break;
        }
    }
    return out;
}

std::vector<uint8_t> Package(const std::vector<std::vector<uint8_t>>& entries)
{
    std::vector<content_tools::PackageEntry> list;
    for (const auto& e : entries)
        list.push_back({"table", e});
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(list, content_tools::PackageOptions{}, out, &error)) << error;
    return out;
}

// The save reader is a plain function pointer without a context argument, so the tests pass their
// value through this global. Other offsets read as 0.
int32_t g_saveWord624 = 0;
int32_t ReadSaveWord(uint32_t offset) { return offset == 624 ? g_saveWord624 : 0; }

// Each test starts with an empty slot table, a master volume of 0 and one opened package with the
// standard cues, which Load() puts into the slots a test asks for.
class SoundFrontEndTest : public SoundEngineTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the manager is created on its engine and the
        // package is made from its banks.
        SoundEngineTest::SetUp();
        Manager().Create(64, new QX_CSoundBankFactory_XACT(), &Engine());
        Manager().SetMasterVolume(0.0f);
        GetSoundSlotTable() = SoundSlotTable{};
        seBanks_ = banks_;
        package_ = SoundPackage({&seBanks_});
        ASSERT_EQ(package_image_.Open(package_.data(), package_.size(), "test", nullptr), true);
        g_saveWord624 = 0;
        SetSoundSaveRecordReader(&ReadSaveWord);
    }
    void TearDown() override
    {
        // The information tables, slot table, assignments, save reader and file buffers are shared
        // by the whole process, so they are put back before the engine goes down; otherwise the
        // next test would start with this one's state.
        for (int32_t slot = 0; slot < SoundSlotTable::kSlotCount; ++slot)
            SetSoundInfoTable(slot, nullptr);
        GetSoundSlotTable() = SoundSlotTable{};
        SetSoundSlotAssignments(nullptr, 0);
        SetSoundSaveRecordReader(nullptr);
        FileBufferTable::GetInstance().FreeAll();
        SoundEngineTest::TearDown();
    }

    // Sets the slots up, each from the standard package.
    void Load(std::initializer_list<int32_t> slots)
    {
        // A failed ASSERT leaves Load() but not the calling test, so the slot number in the
        // message tells where a later failure began.
        for (int32_t slot : slots)
            ASSERT_EQ(SetupSoundSlot(slot, &package_image_, 1, 0), 1) << slot;
    }
    // Goes from the slot to its handle and from the handle to the manager's object; an empty slot
    // gives null. The cast holds because SetUp() gave the manager the XACT factory.
    QX_CSoundBank_XACT* BankOf(int32_t slot)
    {
        int32_t handle = 0;
        if (!GetSoundSlotTable().GetHandle(&handle, slot))
            return nullptr;
        return static_cast<QX_CSoundBank_XACT*>(Manager().GetSoundBank(handle));
    }

    xact_tools::BankSet seBanks_;
    std::vector<uint8_t> package_;
    QX_CPackage package_image_;
};

TEST(SoundSlots, TypeAndChannelPickThePlaySlot)
{
    struct Case {
        int32_t type, channel, slot;
    };
    // In these cases channel 2 gives 11 plus the type (type 3: slot 14) and channel 3 gives 7 plus
    // the type (type 1: slot 8), but type 4 on channel 2 goes to slot 0. Types outside 0 to 4 give
    // -1, and pairs such as (2, 6) fall back to slot 0.
    const Case cases[] = {
        {4, 6, 1},   {0, 9, 0},   {5, 2, -1},  {-1, 2, -1}, {0, 2, 11},  {3, 2, 14},  {2, 10, 13}, {1, 3, 8},
        {3, 3, 10},  {0, 4, 15},  {0, 5, 15},  {3, 5, 18},  {1, 12, 21}, {3, 12, 21}, {4, 12, 0},  {4, 2, 0},
        {4, 7, 19},  {4, 8, 20},  {4, 11, 22}, {4, 13, 23}, {4, 14, 24}, {4, 15, 25}, {0, 15, 0},  {2, 6, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSoundSlotIndex(c.type, c.channel), c.slot) << c.type << "," << c.channel;
    EXPECT_EQ(GetSoundSlotCueCount(0), 32);
    EXPECT_EQ(GetSoundSlotCueCount(21), 4);
    // 26 is past the last slot, so it has no cue slots.
    EXPECT_EQ(GetSoundSlotCueCount(26), 0);
}

TEST_F(SoundFrontEndTest, PlaySoundGoesThroughTheSlotOfItsKind)
{
    Load({0, 1});
    int32_t bank = -1, cue = -1;
    // Names work with or without the .wav ending: "click.wav" here and "bell" below both find
    // their cues.
    EXPECT_EQ(PlaySound(4, 6, "click.wav", &bank, &cue, 0), 1);
    int32_t slot1 = -1;
    GetSoundSlotTable().GetHandle(&slot1, 1);
    EXPECT_EQ(bank, slot1);
    EXPECT_EQ(cue, 0);
    EXPECT_TRUE(BankOf(1)->IsCuePlaying(0, nullptr));
    EXPECT_EQ(PlaySound(0, 9, "bell", &bank, &cue, 0), 1);
    EXPECT_TRUE(BankOf(0)->IsCuePlaying(cue, nullptr));
    // Type 5 has no slot. On failure the cue output is overwritten with -1, so the index from the
    // previous call does not survive.
    EXPECT_EQ(PlaySound(5, 2, "bell", &bank, &cue, 0), 0);
    EXPECT_EQ(cue, -1);
    // An empty slot plays nothing.
    EXPECT_EQ(PlaySound(0, 3, "bell", &bank, &cue, 0), 0);
    EXPECT_EQ(cue, -1);
    // Here the slot is loaded and only the name is unknown; the result is the same 0 and -1.
    EXPECT_EQ(PlaySound(0, 9, "nothing.wav", &bank, &cue, 0), 0);
    EXPECT_EQ(cue, -1);
}

TEST_F(SoundFrontEndTest, ChannelsRequestTheirCueSlots)
{
    Load({7, 15});
    int32_t cue = -1;
    // Channels 4 and 5 share slot 15 but ask for cue slots 1 and 2, so starting the second leaves
    // the first playing, as the check on cue slot 1 shows.
    EXPECT_EQ(PlaySound(0, 4, "bell", nullptr, &cue, 0), 1);
    EXPECT_EQ(cue, 1);
    EXPECT_EQ(PlaySound(0, 5, "bell", nullptr, &cue, 0), 1);
    EXPECT_EQ(cue, 2);
    EXPECT_TRUE(BankOf(15)->IsCuePlaying(1, nullptr));
    EXPECT_EQ(PlaySound(0, 3, "click", nullptr, &cue, 0), 1);
    EXPECT_EQ(cue, 0);
    EXPECT_TRUE(BankOf(7)->IsCuePlaying(0, nullptr));
    // The same request again replaces the cue in its slot.
    EXPECT_EQ(PlaySound(0, 3, "swoosh", nullptr, &cue, 0), 1);
    char name[64];
    EXPECT_TRUE(BankOf(7)->IsCuePlaying(0, name));
    EXPECT_STREQ(name, "swoosh");
}

TEST_F(SoundFrontEndTest, PlayOnceFlagKeepsASecondCopyFromStarting)
{
    Load({0});
    int32_t cue = -1;
    // 0x10000 refuses a cue that is already playing in the bank. It goes by cue: "click" still
    // starts beside "bell", and "bell" itself starts again once the flag is left out.
    EXPECT_EQ(PlaySound(0, 9, "bell", nullptr, &cue, 0x10000), 1);
    BankOf(0)->Update();
    EXPECT_EQ(PlaySound(0, 9, "bell", nullptr, &cue, 0x10000), 0);
    EXPECT_EQ(cue, -1);
    EXPECT_EQ(PlaySound(0, 9, "click", nullptr, &cue, 0x10000), 1);
    EXPECT_EQ(PlaySound(0, 9, "bell", nullptr, &cue, 0), 1);
}

TEST_F(SoundFrontEndTest, PriorityRequestsCompareWithTheSoundInformation)
{
    Load({0});
    // Type 2 is left out because SoundInfoTable() writes no priority cell for it; it is the type
    // given to the file name column.
    for (int32_t type : {0, 1, 3, 4}) {
        SCOPED_TRACE(type);
        // The names differ in case from the requests below, so the lookup has to ignore case to
        // find them.
        const std::vector<uint8_t> table = SoundInfoTable({{"BELL.wav", 70}, {"CLICK.WAV", 50}}, type);
        const std::vector<uint8_t> info = Package({table});
        QX_CPackage infoPackage;
        ASSERT_TRUE(infoPackage.Open(info.data(), info.size(), "info", nullptr));
        ASSERT_EQ(BuildSoundInfo(0, &infoPackage, 1), 1);

        // The cue must hold its own against this value: 70 against 60 plays and reports 70, while
        // 50 against 60 is refused and leaves the output at -1.
        const int32_t current = 60;
        int32_t got = -1;
        SoundPriorityRequest request{&current, &got};
        EXPECT_EQ(PlaySound(0, 9, "bell.wav", nullptr, nullptr, 0, &request), 1);
        EXPECT_EQ(got, 70);
        got = -1;
        EXPECT_EQ(PlaySound(0, 9, "click.wav", nullptr, nullptr, 0, &request), 0);
        EXPECT_EQ(got, -1);
        // No entry counts as 50.
        EXPECT_EQ(PlaySound(0, 9, "swoosh", nullptr, nullptr, 0, &request), 0);
        // Without a current priority the cue plays and reports its priority.
        SoundPriorityRequest any{nullptr, &got};
        EXPECT_EQ(PlaySound(0, 9, "swoosh", nullptr, nullptr, 0, &any), 1);
        EXPECT_EQ(got, 50);
    }
    // Without a table every cue is 50.
    BuildSoundInfo(0, nullptr, 0);
    EXPECT_EQ(GetSoundInfoTable(0), nullptr);
    const int32_t current = 60;
    // The output pointer may be null; the comparison with the current priority is still made.
    SoundPriorityRequest request{&current, nullptr};
    EXPECT_EQ(PlaySound(0, 9, "bell", nullptr, nullptr, 0, &request), 0);
}

TEST_F(SoundFrontEndTest, MalformedSoundInformationTablesAddNothing)
{
    std::vector<uint8_t> good = SoundInfoTable({{"A_VERY_LONG_CUE_NAME_THAT_GOES_ON.wav", 9}}, 0);
    std::vector<uint8_t> truncated = SoundInfoTable({{"X", 1}, {"Y", 2}}, 0);
    // Two rows need 156 + 2 x 40 = 236 bytes and 226 remain, while the header still promises two.
    // The intact first row must not be added either.
    truncated.resize(truncated.size() - 10);
    std::vector<uint8_t> noFilename = SoundInfoTable({{"Z", 3}}, 0);
    // Renames the second column, so no column called "filename" is left to take the keys from.
    std::memcpy(&noFilename[12 + 72], "name\0\0\0\0", 8);
    std::vector<uint8_t> badOffset = SoundInfoTable({{"W", 4}}, 0);
    // The offset lies so close to the 32-bit limit that adding one 40-byte row to it overflows a
    // signed value, so a bounds check by plain addition would be fooled.
    content_tools::PutLE32(badOffset, 8, 0x7FFFFFF0);
    std::vector<uint8_t> unterminated = SoundInfoTable({{"V", 5}}, 0);
    // Fills the whole row, so the 32-byte name has no terminator inside its field.
    std::memset(&unterminated[12 + 2 * 72], 'v', 40);
    const std::vector<uint8_t> tiny = {1, 0};
    // The good table comes last, so its entry is found only if the loader carries on past the five
    // bad ones. The last of those, with 2 bytes, is shorter than the header.
    const std::vector<uint8_t> info = Package({truncated, noFilename, badOffset, unterminated, tiny, good});
    QX_CPackage package;
    ASSERT_TRUE(package.Open(info.data(), info.size(), "info", nullptr));
    ASSERT_EQ(BuildSoundInfo(3, &package, 1), 1);
    CHashTable* table = GetSoundInfoTable(3);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetBucketCount(), 6u);
    int nodes = 0;
    for (uint32_t b = 0; b < table->GetBucketCount(); ++b)
        nodes += table->GetBucket(b)->GetCount();
    // Counts the nodes of all buckets, so an entry taken from a bad table would show up under
    // whatever key it got.
    EXPECT_EQ(nodes, 1);
    // The key is cut at 31 characters.
    const CHashKeyC32BYTE key("A_VERY_LONG_CUE_NAME_THAT_GOES_");
    ASSERT_NE(table->Find(&key), nullptr);
    EXPECT_EQ(static_cast<CHashNodeSoundInfo*>(table->Find(&key))->priority, 9);
    EXPECT_EQ(BuildSoundInfo(26, &package, 1), 0);
}

TEST_F(SoundFrontEndTest, CategoryVolumesScaleByTheMasterFactor)
{
    struct Case {
        int32_t master; // -1: never set
        int32_t music;
        const char* sent;
    };
    // The value sent is half the resulting percentage: 100 and 50 give 50 percent and 0.25, 33 and
    // 50 give 16 percent and 0.08. With the master never set the factor is 0, so 0 is sent.
    const Case cases[] = {
        {-1, 50, "SetVolume Music 0"},
        {100, 50, "SetVolume Music 0.25"},
        {33, 50, "SetVolume Music 0.08"}, // int(0.33 x 50) = 16 percent
        {60, 64, "SetVolume Music 0.19"},  // int(0.6 x 64) = 38 percent
    };
    for (const Case& c : cases) {
        // Puts the factor back to 0, since the previous case may have set another one.
        Manager().SetMasterVolume(0.0f);
        if (c.master >= 0)
            SetMasterVolume(c.master);
        // Cleared after the master volume is set, so that the list compared below holds just what
        // the music call sent.
        control_->ClearCalls();
        SetMusicVolume(c.music);
        EXPECT_EQ(CallsStartingWith("SetVolume"), std::vector<std::string>{c.sent}) << c.master;
    }
    SetMasterVolume(100);
    control_->ClearCalls();
    SetBgSeVolume(10);
    SetSeVolume(20);
    SetSVoiceVolume(30);
    SetVoiceVolume(40);
    EXPECT_EQ(CallsStartingWith("SetVolume"),
              (std::vector<std::string>{"SetVolume BgSe 0.05", "SetVolume Se 0.1", "SetVolume SVoice 0.15",
                                        "SetVolume Voice 0.2"}));
}

TEST_F(SoundFrontEndTest, NewMusicStopsTheMusicSlotsEvenWhenItFails)
{
    Load({2, 3, 5, 6});
    // The bank's own play call returns 0 for success, while the front end's functions return 1.
    ASSERT_EQ(BankOf(2)->PlayCueByName(nullptr, "bell", QX_SoundPlayParams{}), 0);
    ASSERT_EQ(BankOf(3)->PlayCueByName(nullptr, "bell", QX_SoundPlayParams{}), 0);
    ASSERT_EQ(PlaySubBgmById(2, nullptr, nullptr, 0, 100), 1);
    EXPECT_TRUE(IsBgmPlaying());
    // Starts at 7 so that the -1 after the failed call must have been written by it.
    int32_t cue = 7;
    // The name is not in the bank, yet the tracks in slots 2 and 3 are stopped: stopping comes
    // before the new cue is known to start.
    EXPECT_EQ(PlayBgmByName("missing.wav", nullptr, &cue, 0, 100), 0);
    EXPECT_EQ(cue, -1);
    EXPECT_FALSE(IsBgmPlaying());
    EXPECT_TRUE(IsSubBgmPlaying()); // slot 6 is not a music slot that new music stops

    // The last argument is a volume in percent, so 40 reads back as 0.4 once the bank has been
    // updated.
    EXPECT_EQ(PlayBgmByName("swoosh.wav", nullptr, &cue, 0, 40), 1);
    BankOf(5)->Update();
    EXPECT_FLOAT_EQ(BankOf(5)->GetCueVolume(cue), 0.4f);
    EXPECT_TRUE(IsBgmPlaying());
    EXPECT_EQ(PlayBgmById(0, nullptr, &cue, 0, 100), 1);
    char name[64];
    EXPECT_TRUE(BankOf(5)->IsCuePlaying(cue, name));
    EXPECT_STREQ(name, "click");
    EXPECT_FALSE(BankOf(5)->IsCuePlaying(1, nullptr)); // the previous track was stopped, not moved
}

TEST_F(SoundFrontEndTest, ASlotsCueCountAndItsPlayByKindAndGroup)
{
    // An empty slot and an index outside the table both count as 0 cues, so callers need not check
    // the slot first.
    EXPECT_EQ(GetCueCount(7), 0) << "empty";
    EXPECT_EQ(GetCueCount(-1), 0);
    EXPECT_EQ(GetCueCount(SoundSlotTable::kSlotCount), 0);
    Load({7, 5});
    EXPECT_EQ(GetCueCount(7), 3) << "click, swoosh and bell";
    // Kind 0 group 3 is slot 7; a cue index of -1 (a row of bound 0 stepped left) plays nothing.
    int32_t cue = -1;
    EXPECT_EQ(PlaySoundById(0, 3, 2, nullptr, &cue, 0), 1);
    EXPECT_TRUE(BankOf(7)->IsCuePlaying(cue, nullptr));
    EXPECT_EQ(PlaySoundById(0, 3, -1, nullptr, &cue, 0), 0);
    EXPECT_EQ(cue, -1);
    // A volume of 0 over 0 frames silences the slot at once.
    EXPECT_EQ(FadeSoundSlotVolume(5, 0, 0), 1);
    EXPECT_FLOAT_EQ(BankOf(5)->GetMasterFade().current, 0.0f);
}

TEST_F(SoundFrontEndTest, StopsAndFadesFollowTheSlots)
{
    Load({0, 5, 11});
    ASSERT_EQ(PlayBgmByName("bell", nullptr, nullptr, 0, 100), 1);
    int32_t cue = -1;
    ASSERT_EQ(PlaySound(0, 2, "bell", nullptr, &cue, 0), 1);
    // Channel 0 stops the music as well.
    EXPECT_EQ(StopSound(0, 0), 1);
    EXPECT_FALSE(IsBgmPlaying());
    EXPECT_TRUE(BankOf(11)->IsCuePlaying(cue, nullptr));
    EXPECT_EQ(StopSoundCue(0, 2, cue), 1);
    EXPECT_FALSE(BankOf(11)->IsCuePlaying(cue, nullptr));
    EXPECT_EQ(StopSound(1, 2), 0); // slot 12 is empty
    EXPECT_EQ(StopSound(7, 2), 0); // no such type

    // The fade runs over 10 frames and no update follows, so the target is checked and not the
    // current value.
    EXPECT_EQ(FadeSound(0, 2, 50, 10), 1);
    EXPECT_EQ(BankOf(11)->GetMasterFade().target, 0.5f);
    // Despite its name it reaches slots 0 and 11 as well as the music slot 5. Its 0 frames also
    // replace the fade to 50 percent begun on slot 11 above.
    EXPECT_EQ(FadeAllBgmVolume(20, 0), 1);
    EXPECT_FLOAT_EQ(BankOf(11)->GetMasterFade().current, 0.2f);
    EXPECT_FLOAT_EQ(BankOf(5)->GetMasterFade().current, 0.2f);
    EXPECT_FLOAT_EQ(BankOf(0)->GetMasterFade().current, 0.2f);
    EXPECT_EQ(FadeSoundSlotVolume(26, 10, 0), 0);
    // Slot 6 was not loaded, so there is no sub music to fade and the call gives 0.
    EXPECT_EQ(FadeSubBgmVolume(10, 0), 0);

    int32_t handle = -1;
    ASSERT_EQ(PlaySound(0, 2, "bell", &handle, &cue, 0), 1);
    EXPECT_EQ(SetCueVolumeByHandle(handle, cue, 30, 0), 1);
    BankOf(11)->Update();
    // The cue's volume is multiplied by its slot's fade: 0.3 x 0.2 = 0.06.
    EXPECT_FLOAT_EQ(BankOf(11)->GetCueVolume(cue), 0.3f * 0.2f);
    // A handle that belongs to no object is refused with 0.
    EXPECT_EQ(SetCueVolumeByHandle(999, cue, 30, 0), 0);
}

TEST_F(SoundFrontEndTest, TheStorysSoundEffectFadeTakesItsTwoSlotsAndTheOtherFadeTheRest)
{
    Load({0, 22, 5, 7, 11});
    EXPECT_EQ(FadeSeVolume(40, 0), 1);
    EXPECT_FLOAT_EQ(BankOf(0)->GetMasterFade().current, 0.4f);
    EXPECT_FLOAT_EQ(BankOf(22)->GetMasterFade().current, 0.4f);
    for (int32_t untouched : {5, 7, 11})
        EXPECT_FLOAT_EQ(BankOf(untouched)->GetMasterFade().current, 1.0f) << untouched;
    EXPECT_EQ(FadeOtherSoundVolumes(10, 0), 1);
    // Slots 0 and 22 were at 0.4 and are now at 0.1: a new fade replaces the old value.
    // Multiplying the two would give 0.04.
    for (int32_t faded : {0, 7, 11, 22})
        EXPECT_FLOAT_EQ(BankOf(faded)->GetMasterFade().current, 0.1f) << faded;
    EXPECT_FLOAT_EQ(BankOf(5)->GetMasterFade().current, 1.0f) << "the music stays";
}

TEST_F(SoundFrontEndTest, FixedSlotsAndMappedSlots)
{
    Load({1, 4, 21, 9});
    int32_t cue = -1;
    EXPECT_EQ(PlaySlot4ByName("bell.wav", nullptr, &cue, 0, 100), 1);
    EXPECT_EQ(StopSlot4(), 1);
    EXPECT_FALSE(BankOf(4)->IsAnyPlaying());
    EXPECT_EQ(PlaySlot1ByName("bell", nullptr, &cue, 0), 1);
    EXPECT_EQ(cue, 0);
    EXPECT_EQ(StopSlot1(), 1);
    EXPECT_FALSE(BankOf(1)->IsAnyPlaying());
    // The first argument picks the cue slot. Slot 21 has four of them, so 3 is the last valid one.
    EXPECT_EQ(PlaySlot21ByName(3, "click", nullptr, &cue, 0), 1);
    EXPECT_EQ(cue, 3);
    EXPECT_EQ(StopSlot21Cue(3), 1);
    EXPECT_FALSE(BankOf(21)->IsCuePlaying(3, nullptr));

    // The position is the key and the value is the slot: key 0 leads to slot 9, key 1 to slot 26,
    // which does not exist, and key 2 to slot 12, which is not loaded.
    const int32_t assignments[] = {9, 26, 12};
    SetSoundSlotAssignments(assignments, 3);
    EXPECT_EQ(PlayMappedSlotById(1, nullptr, &cue, 0, 50), 1);
    EXPECT_TRUE(BankOf(9)->IsCuePlaying(cue, nullptr));
    EXPECT_EQ(PlayMappedSlotById(1, nullptr, &cue, 1, 50), 0); // slot 26
    EXPECT_EQ(PlayMappedSlotById(1, nullptr, &cue, 2, 50), 0); // empty slot
    EXPECT_EQ(PlayMappedSlotById(1, nullptr, &cue, 3, 50), 0); // no such key
}

TEST_F(SoundFrontEndTest, ClearEmptiesOnlyTheSceneSlots)
{
    Load({0, 1, 2, 3, 5, 9, 25});
    // Of the loaded slots, 1 and 5 are emptied while 0, 2, 3, 9 and 25 keep their handles.
    GetSoundSlotTable().Clear();
    int32_t handle = -1;
    for (int32_t slot : {0, 2, 3, 9, 25})
        EXPECT_EQ(GetSoundSlotTable().GetHandle(&handle, slot), 1) << slot;
    for (int32_t slot : {1, 5}) {
        EXPECT_EQ(GetSoundSlotTable().GetHandle(&handle, slot), 0) << slot;
        // A failed lookup writes 0 into the output, so the handle read for an earlier slot is not
        // left there.
        EXPECT_EQ(handle, 0);
    }
    EXPECT_EQ(GetSoundSlotHandle(4, 6, &handle), 0);
}

TEST_F(SoundFrontEndTest, SetupCreatesOrRecreatesTheSlotsObject)
{
    ASSERT_EQ(SetupSoundSlot(1, &package_image_, 1, 0), 1);
    int32_t first = -1;
    GetSoundSlotTable().GetHandle(&first, 1);
    // The 4 cue slots belong to the play slot and the 3 cues to the loaded bank, so the two
    // numbers are independent.
    EXPECT_EQ(BankOf(1)->GetCueSlotCount(), 4u);
    EXPECT_EQ(BankOf(1)->GetTotalCueCount(), 3);
    // The last argument 1 recreates the object under its old handle, so handles held elsewhere
    // stay usable. With no package the object comes back without cues.
    ASSERT_EQ(SetupSoundSlot(1, nullptr, 0, 1), 1);
    int32_t second = -1;
    GetSoundSlotTable().GetHandle(&second, 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(BankOf(1)->GetTotalCueCount(), 0);
    // Recreating an empty slot makes a new object instead of touching handle 0.
    ASSERT_EQ(SetupSoundSlot(6, &package_image_, 1, 1), 1);
    int32_t six = -1;
    GetSoundSlotTable().GetHandle(&six, 6);
    // Recreating slot 1 used up no handle, so the next new object gets the one right after the
    // first.
    EXPECT_EQ(six, first + 1);
    EXPECT_EQ(SetupSoundSlot(26, &package_image_, 1, 0), 0);
}

TEST_F(SoundFrontEndTest, PackageWithACorruptBankStillLoadsTheOthers)
{
    xact_tools::BankSet broken = MakeBanks("broken");
    // Cutting four bytes off the end makes the bank's data incomplete while its package entry
    // stays well formed.
    broken.soundBank.resize(broken.soundBank.size() - 4);
    const xact_tools::BankSet voices = MakeBanks("vo");
    const std::vector<uint8_t> bytes = SoundPackage({&broken, &voices});
    QX_CPackage package;
    ASSERT_TRUE(package.Open(bytes.data(), bytes.size(), "mixed", nullptr));
    // Setup still reports success: the bad bank raises one assertion and the second set's bank can
    // be played.
    ASSERT_EQ(SetupSoundSlot(22, &package, 1, 0), 1);
    EXPECT_EQ(Assertions(), std::vector<std::string>{"SoundBank 作成失敗"});
    int32_t cue = -1;
    EXPECT_EQ(PlaySound(4, 11, "bell", nullptr, &cue, 0), 1);
    EXPECT_TRUE(BankOf(22)->IsCuePlaying(cue, nullptr));
}

TEST_F(SoundFrontEndTest, SystemSoundsComeFromTheirFileBuffers)
{
    FileBufferTable& files = FileBufferTable::GetInstance();
    for (uint32_t buffer : {4u, 7u, 8u}) {
        // Each of the three buffers gets its own copy of the package, so damaging one leaves the
        // others intact.
        ASSERT_EQ(files.Alloc(buffer, int32_t(package_.size())), 1);
        std::memcpy(files.GetBuffer(buffer), package_.data(), package_.size());
    }
    // Buffer 8 holds something that is not a package: slot 3 is set up empty.
    files.GetBuffer(8)[0] = 'X';
    // The load succeeds although one buffer is unusable; that slot still gets an object, with 0
    // cues.
    ASSERT_EQ(LoadSystemSounds(), 1);
    EXPECT_EQ(BankOf(0)->GetCueSlotCount(), 32u);
    EXPECT_EQ(BankOf(2)->GetTotalCueCount(), 3);
    EXPECT_EQ(BankOf(3)->GetTotalCueCount(), 0);
    // They sit below level mark 0 and survive a scene's release.
    SetupSoundSlot(7, &package_image_, 1, 0);
    Manager().ReleaseToLevel(0);
    // The three system objects remain, and the one made for slot 7 after them is gone.
    EXPECT_EQ(Manager().GetCount(), 3);
    EXPECT_EQ(PlaySound(0, 9, "bell", nullptr, nullptr, 0), 1);
    // The application stops every sound before its window goes.
    QXWin_CApplication app;
    app.Destroy();
    EXPECT_FALSE(BankOf(0)->IsAnyPlaying());
    // The stop hook is static and would outlive this test, so it is taken out again.
    QXWin_CApplication::SetStopAllSound(nullptr);
}

TEST_F(SoundFrontEndTest, NsPackageIsReadIntoBufferElevenAndLoadedIntoSlotOne)
{
    namespace fs = std::filesystem;
    // The random number keeps test runs that share the temporary folder from using the same path.
    std::mt19937_64 rng(std::random_device{}());
    const fs::path folder = fs::temp_directory_path() / ("ferrolune-sound-" + std::to_string(rng()));
    fs::create_directories(folder);
    // The content folder and the key are global, so both are remembered here and put back at the
    // end.
    const std::string previousFolder = GetContentFolder();
    const QX_ScrambleKey previousKey = GetScrambleKey();
    QX_ScrambleKey::Bytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(0x33 + 7 * i); // a made-up key
    const QX_ScrambleKey key(bytes);
    SetScrambleKey(key);
    SetContentFolder(folder.string());
    std::string error;
    // The file is stored under the key set above, which is the one the read below has to undo.
    ASSERT_TRUE(content_tools::WriteStoredFile(folder.string(), "data/sound/ns/ns000.pac", package_, key, &error))
        << error;
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    ring.Init(8);

    int32_t request = -1;
    // The call only queues the read, straight into file buffer 11; the package is not there until
    // the request has been served.
    ASSERT_EQ(LoadNsPackage(&request), 1);
    QX_FileRequest* r = ring.GetRequest(request);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->path, "data/sound/ns/ns000.pac");
    EXPECT_EQ(r->buffer, FileBufferTable::GetInstance().GetBuffer(11));
    // Serves the request on the test's own thread, then sets its state and releases it by hand, so
    // the result does not depend on timing.
    QXWin_CFileReader_Thread::ServeRequest(*r);
    EXPECT_EQ(r->error, 0);
    ring.SetState(request, QX_FILEREQ_DONE);
    ring.Release(request);

    g_saveWord624 = 0;
    // Must come after the read has finished, since it sets slot 1 up from what buffer 11 holds.
    ASSERT_EQ(LoadNsSounds(), 1);
    EXPECT_EQ(GetSoundSlotTable().nsPackageNumber, 0);
    EXPECT_EQ(PlaySound(4, 6, "swoosh", nullptr, nullptr, 0), 1);
    EXPECT_EQ(GetSoundCueLength(GetSoundSlotTable().slots[1].bankHandle, 0), 15);

    // Any other package number names "ABCD.pac", which this content lacks.
    g_saveWord624 = 3;
    EXPECT_EQ(LoadNsPackage(&request), 0);

    // Frees the file buffer and empties the bank, but slot 1 keeps its object, which now reports 0
    // cues.
    EXPECT_EQ(ReleaseSlot1Bank(), 1);
    EXPECT_EQ(FileBufferTable::GetInstance().GetBuffer(11), nullptr);
    EXPECT_EQ(BankOf(1)->GetTotalCueCount(), 0);

    ring.Init(0);
    SetContentFolder(previousFolder);
    SetScrambleKey(previousKey);
    fs::remove_all(folder);
}

TEST_F(SoundFrontEndTest, SweepsActOnEveryBankObject)
{
    Load({0, 6});
    int32_t cue = -1;
    ASSERT_EQ(PlaySound(0, 9, "bell", nullptr, &cue, 0), 1);
    // The flag silences the cue without stopping it: after the next update its volume is 0, and
    // clearing the flag brings it back to 1.
    SetAllSoundBanksFlag(1);
    BankOf(0)->Update();
    EXPECT_EQ(BankOf(0)->GetCueVolume(cue), 0.0f);
    SetAllSoundBanksFlag(0);
    BankOf(0)->Update();
    EXPECT_EQ(BankOf(0)->GetCueVolume(cue), 1.0f);

    // Only slot 6 plays: that is not music.
    ASSERT_EQ(PlaySubBgmById(0, nullptr, nullptr, 0, 100), 1);
    EXPECT_FALSE(IsBgmPlaying());
    EXPECT_TRUE(IsSubBgmPlaying());

    BankOf(0)->Update();
    EXPECT_EQ(GetSlotCueValue(0), 4);
    EXPECT_EQ(GetSlotCueValue(17), 4); // empty: the table's first object answers
    // A handle of -1 and one that was never given out both yield a length of 0.
    EXPECT_EQ(GetSoundCueLength(-1, 0), 0);
    EXPECT_EQ(GetSoundCueLength(999, 0), 0);
    EXPECT_EQ(GetSoundCueLength(GetSoundSlotTable().slots[0].bankHandle, cue), 30);

    StopAllSound();
    EXPECT_FALSE(IsSubBgmPlaying());
    EXPECT_FALSE(BankOf(0)->IsAnyPlaying());
}

TEST(MemberRecordGrades, PlayCountGradesAndZeroPairs)
{
    // The pairs sit on both sides of each limit: 119 is still grade 0 and 120 is grade 1. The
    // limits 120, 360, 720 and 1200 belong to the higher grade, and there is nothing above 4.
    const int32_t counts[][2] = {{0, 0}, {119, 0}, {120, 1}, {359, 1}, {360, 2}, {719, 2}, {720, 3}, {1199, 3}, {1200, 4}, {99999, 4}};
    for (const auto& c : counts)
        EXPECT_EQ(GetPlayCountGrade(c[0]), c[1]) << c[0];
    // The second value becomes 32767, the largest int16_t, just when both are zero: {0, 5} and {4,
    // 0} stay as they are.
    int16_t zero[2] = {0, 0};
    FixZeroPair(zero);
    EXPECT_EQ(zero[1], 32767);
    int16_t some[2] = {0, 5};
    FixZeroPair(some);
    EXPECT_EQ(some[1], 5);
    int16_t first[2] = {4, 0};
    FixZeroPair(first);
    EXPECT_EQ(first[1], 0);
}

} // namespace
