// The room music list and the room switch: entries, the random entry resolved once per
// load, the buffer sized over every archive, a read that would not fit refused, and the
// music popup's answers marking the room changed.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/ClubRoom/CClubRoomSwitch.h"
#include "TZSrc/ClubRoom/ClubRoomMusicList.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "content/PackageWriter.h"

namespace {

using Scene::ClubRoom::CClubRoomSwitch;
using Scene::ClubRoom::ClubRoomMusicServices;

struct MusicRecord {
    std::vector<std::string> calls;
    std::map<std::string, int64_t> sizes;
    std::vector<int32_t> draws;   // what the random stream answers, in turn
    size_t next = 0;
};
MusicRecord* g_record = nullptr;

// A path with no entry answers 0, which is how a test makes an archive missing: it erases the
// entry.
int64_t FileSize(const char* path)
{
    const auto it = g_record->sizes.find(path);
    return it == g_record->sizes.end() ? 0 : it->second;
}
// Logs the package's first entry name, so a test sees which bank reached the sound setup and not
// merely that one did.
bool RecordSetup(const QX_CPackage& package, std::string*)
{
    g_record->calls.push_back(std::string("setup ") + (package.GetFileNum() ? package.GetFileName(0) : "?"));
    return true;
}
int Play(const char* name, int32_t*, int32_t*, int32_t, int32_t volume)
{
    g_record->calls.push_back(std::string("play ") + name + " " + std::to_string(volume));
    return 1;
}
int Stop()
{
    g_record->calls.push_back("stop");
    return 1;
}
int Fade(int32_t percent, int32_t frames)
{
    g_record->calls.push_back("fade " + std::to_string(percent) + " " + std::to_string(frames));
    return 1;
}
// The range starts at 1, so a draw cannot land on the random entry 0 itself. The answers wrap
// around: with draws {13, 5, 20} the fourth call gives 13 again. With no draws set it gives min.
int32_t RecordDraw(int32_t min, int32_t max)
{
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 34);
    return g_record->draws.empty() ? min : g_record->draws[g_record->next++ % g_record->draws.size()];
}

class ClubRoomSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_record = &record;
        ring.Init(4);
        ClubRoomMusicServices s;
        s.ring = &ring;
        s.buffers = &buffers;
        s.fileSize = FileSize;
        s.setupMusic = RecordSetup;
        s.playBgmByName = Play;
        s.stopBgm = Stop;
        s.fadeBgmVolume = Fade;
        s.randRange = RecordDraw;
        previous = Scene::ClubRoom::SetClubRoomMusicServices(&s);
        // The buffer size is worked out once and then kept, so a size left by an earlier test
        // would otherwise be used here.
        ResetBgmBufferSize();
        // Each archive gets its own size, 101 for entry 1 up to 134 for entry 34, so a size seen
        // in a test tells which entry it came from.
        for (int32_t i = 1; i < kClubRoomMusicCount; ++i)
            record.sizes[GetClubRoomMusicPath(i)] = 100 + i;
        // The work block is shared by the whole process. The fields are set here and again in
        // TearDown, so no test sees another's values.
        work.bgmId = 1;
        work.unsavedChanges = 0;
    }
    void TearDown() override
    {
        Scene::ClubRoom::SetClubRoomMusicServices(&previous);
        ResetBgmBufferSize();
        work.bgmId = 1;
        work.unsavedChanges = 0;
        g_record = nullptr;
    }
    // The reader's work for the one request: the archive's package, then done.
    void Finish(const char* entryName)
    {
        // Needs a successful LoadRoomMusic first, since that is what gives readRequest a live
        // request. The ASSERTs leave only this helper; the calling test runs on after a failure.
        QX_FileRequest* r = ring.GetRequest(sw.readRequest);
        ASSERT_NE(r, nullptr);
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(content_tools::BuildPackage({{entryName, {1, 2, 3}}}, content_tools::PackageOptions{}, bytes, &error));
        // The package is copied into the request's buffer, so it has to fit the music slot before
        // the memcpy.
        ASSERT_LE(bytes.size(), size_t(buffers.GetSize(kClubRoomMusicSlot)));
        std::memcpy(r->buffer, bytes.data(), bytes.size());
        // The state changes last: once the request reads as done, the switch may use the buffer,
        // so the bytes must already be there.
        ring.SetState(sw.readRequest, QX_FILEREQ_DONE);
    }

    MusicRecord record;
    QX_CFileRequestManager ring;
    FileBufferTable buffers;
    ClubRoomMusicServices previous;
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    // Declared after work because its initializer takes work's address, and members are
    // initialized in the order they are declared.
    CClubRoomSwitch sw{&work};
};

TEST(ClubRoomMusicList, EntriesNamesAndWaves)
{
    // Entry 0 is the random one and entries 1 to 34 name archives, which gives 35 and matches the
    // range checked in RecordDraw.
    const auto& list = GetClubRoomMusicList();
    ASSERT_EQ(list.size(), 35u);
    EXPECT_EQ(list[0].kind, 2);
    EXPECT_STREQ(list[0].label, "bgm_random");
    struct Case {
        int32_t entry;
        const char* label;
        const char* archive;
    };
    for (const Case& c : {Case{1, "bgm004", "bgm004.pac"}, Case{13, "bgm0008_GM192_ver2", "0008_GM192_ver2.pac"},
                          Case{24, "bgm0020_GM118", "0020_GM118.pac"}, Case{34, "bgm050", "bgm050.pac"}}) {
        EXPECT_EQ(list[size_t(c.entry)].kind, 0) << c.entry;
        EXPECT_STREQ(list[size_t(c.entry)].label, c.label) << c.entry;
        EXPECT_STREQ(list[size_t(c.entry)].fileName, c.archive) << c.entry;
    }
    EXPECT_EQ(GetClubRoomMusicWaveName("0008_GM192_ver2.pac"), "0008_GM192_ver2.wav");
    // Only the last extension is replaced; an earlier dot stays part of the name.
    EXPECT_EQ(GetClubRoomMusicWaveName("a.b.pac"), "a.b.wav");
    // Ids outside the list play entry 1.
    for (const int32_t id : {35, 99, -1, 0x7FFF})
        EXPECT_EQ(ResolveClubRoomMusicEntry(id), 1) << id;
    EXPECT_EQ(ResolveClubRoomMusicEntry(34), 34);
}

TEST_F(ClubRoomSwitchTest, TheBufferHoldsTheLargestArchiveOfTheWholeList)
{
    // The last entry (34) is the largest: sizing over fewer names would leave it out.
    record.sizes[GetClubRoomMusicPath(34)] = 5000;
    EXPECT_EQ(GetBgmBufferSize(FileSize), 5000);
    record.sizes[GetClubRoomMusicPath(34)] = 1;
    EXPECT_EQ(GetBgmBufferSize(FileSize), 5000) << "worked out once";
    ResetBgmBufferSize();
    // With entry 34 down to 1 byte the largest is entry 33, at 100 + 33. The drop shows only after
    // the reset.
    EXPECT_EQ(GetBgmBufferSize(FileSize), 133);
}

TEST_F(ClubRoomSwitchTest, AKindZeroSwitchHasNoMusic)
{
    sw.Setup(0);
    EXPECT_FLOAT_EQ(sw.y, 126.0f);
    EXPECT_EQ(sw.Popup(), nullptr);
    for (const int32_t entry : {0, 1, 13, 40})
        EXPECT_EQ(sw.GetMusicArchiveName(entry), "") << entry;
    EXPECT_FALSE(sw.LoadRoomMusic(13));
    // The load is refused before any sound service is called, so the music already playing is not
    // even stopped.
    EXPECT_TRUE(record.calls.empty());
    EXPECT_FALSE(sw.UpdateMusicPopup());
}

TEST_F(ClubRoomSwitchTest, EntryZeroIsDrawnOncePerLoadAndTheWaveMatchesTheBank)
{
    sw.Setup(1);
    EXPECT_FLOAT_EQ(sw.y, 216.0f);
    ASSERT_NE(sw.Popup(), nullptr);
    EXPECT_EQ(buffers.GetSize(kClubRoomMusicPreviewSlot), 134) << "the preview buffer holds any archive";
    // The draws are used up in order: 13 and 5 by the two questions, 20 by the load. The question
    // asked during the read wraps round to 13, so a switch that took the name afresh when playing
    // would ask for a wave the bank does not hold.
    record.draws = {13, 5, 20};
    EXPECT_EQ(sw.GetMusicArchiveName(0), "0008_GM192_ver2.pac");
    EXPECT_EQ(sw.GetMusicArchiveName(0), "bgm003.pac") << "each question draws anew";
    ASSERT_TRUE(sw.LoadRoomMusic(0));
    EXPECT_EQ(sw.GetLoadedArchiveName(), "0011_DM020.pac");
    // Asking again while the read runs does not change the bank being loaded.
    (void)sw.GetMusicArchiveName(0);
    Finish("0011_DM020.wav");
    // Loading logs calls of its own, such as the stop, so the log is emptied to leave those of the
    // start.
    record.calls.clear();
    sw.PlayRoomMusicWhenLoaded();
    // The bank is set up before a wave in it is played. The volume then goes to 50 over 0 frames
    // and up to 100 over 10.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"setup 0011_DM020.wav", "play 0011_DM020.wav 100", "fade 50 0",
                                                      "fade 100 10"}));
    EXPECT_FALSE(sw.IsMusicPending());
}

TEST_F(ClubRoomSwitchTest, EntriesPastTheListPlayEntryOneAndEntryThirteenItsOwnWave)
{
    sw.Setup(1);
    // 35 is the first number past the list, whose last entry is 34.
    EXPECT_EQ(sw.GetMusicArchiveName(35), "bgm004.pac");
    EXPECT_EQ(sw.GetMusicArchiveName(300), "bgm004.pac");
    ASSERT_TRUE(sw.LoadRoomMusic(13));
    EXPECT_EQ(record.calls.front(), "stop");
    Finish("0008_GM192_ver2.wav");
    record.calls.clear();
    sw.PlayRoomMusicWhenLoaded();
    // Guards the index below: calls[0] is the bank setup and calls[1] the play.
    ASSERT_GE(record.calls.size(), 2u);
    EXPECT_EQ(record.calls[1], "play 0008_GM192_ver2.wav 100");
}

TEST_F(ClubRoomSwitchTest, AnArchiveLargerThanItsBufferIsNotRead)
{
    sw.Setup(1);
    buffers.Alloc(kClubRoomMusicSlot, 50);
    // Entry 5 is 105 bytes by the fixture's sizes, against a buffer of 50.
    EXPECT_FALSE(sw.LoadRoomMusic(5));
    EXPECT_FALSE(sw.IsMusicPending());
    // A refused load must not leave a request behind, or one of the ring's 4 slots would stay
    // taken.
    for (int32_t id = 0; id < ring.GetSlotCount(); ++id)
        EXPECT_EQ(ring.GetRequest(id)->state, QX_FILEREQ_FREE) << id;
    // A missing archive likewise.
    buffers.Alloc(kClubRoomMusicSlot, 1000);
    record.sizes.erase(GetClubRoomMusicPath(5));
    // The buffer now has ample room, so it is the size of 0 that refuses the load.
    EXPECT_FALSE(sw.LoadRoomMusic(5));
}

TEST_F(ClubRoomSwitchTest, AFailedReadPlaysNothing)
{
    sw.Setup(1);
    ASSERT_TRUE(sw.LoadRoomMusic(2));
    ring.SetState(sw.readRequest, QX_FILEREQ_FAILED);
    record.calls.clear();
    sw.PlayRoomMusicWhenLoaded();
    EXPECT_TRUE(record.calls.empty());
    // The failure also ends the wait; a switch still pending would go on waiting for a read that
    // is over.
    EXPECT_FALSE(sw.IsMusicPending());
}

} // namespace
