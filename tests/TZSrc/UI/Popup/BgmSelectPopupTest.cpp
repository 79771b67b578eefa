// The music select popup with a recording music front end, a request ring nobody serves
// (the test finishes reads itself) and the menu sound bank: preview and cancel, the special
// entries, the random pick, reads still in flight, and missing or broken archives.
#include <map>
#include <memory>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "TogglePopupTestSupport.h"
#include "TZSrc/UI/Popup/CmnBgmSelectPopup.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"
#include "content/PackageWriter.h"

namespace {

using namespace popuptest;
using Ctl = CmnPopupController;
using Bgm = BGMSelectPopupController;

// The choice and the preview load into separate buffers, so a preview leaves the chosen track's
// bytes in place to be played again on cancel.
constexpr int32_t kChoiceSlot = 40;
constexpr int32_t kPreviewSlot = 41;
constexpr int32_t kEntries = 35;

// What the recording functions write to and answer from: the calls in order, the ranges asked of
// the random pick, file contents by full path, and whether music counts as playing.
struct MusicFrontEnd {
    std::vector<std::string> calls;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    std::map<std::string, std::vector<uint8_t>> files;
    bool playing = false;
};
// The recording functions take no context argument, so they reach the running test's data through
// this pointer. It is set in SetUp and null again after TearDown.
MusicFrontEnd* g_music = nullptr;

// Records the name of the package's first entry, not the path that was asked for, so the log shows
// whose bytes were really in the slot.
bool RecordSetup(const QX_CPackage& package, std::string*)
{
    g_music->calls.push_back(std::string("setup ") + (package.GetFileNum() ? package.GetFileName(0) : "?"));
    return true;
}
// Hands back bank 7 and cue 3, fixed values a test can look for in the popup's sound words.
int RecordPlay(int32_t number, int32_t* bank, int32_t* cue, int32_t flags, int32_t volume)
{
    g_music->calls.push_back("play " + std::to_string(number) + " " + std::to_string(flags) + " " +
                             std::to_string(volume));
    *bank = 7;
    *cue = 3;
    g_music->playing = true;
    return 1;
}
int RecordStop()
{
    g_music->calls.push_back("stop");
    g_music->playing = false;
    return 1;
}
bool Playing() { return g_music->playing; }
// Returns the upper bound, which makes the random pick predictable: a range of 1 to 34 gives entry
// 34.
int32_t HighestOfRange(int32_t min, int32_t max)
{
    g_music->ranges.emplace_back(min, max);
    return max;
}
// A missing file has size 0. The lookup uses find because indexing the map would add an empty
// entry for the path.
int64_t FileSize(const char* path)
{
    const auto it = g_music->files.find(path);
    return it == g_music->files.end() ? 0 : int64_t(it->second.size());
}

std::string TrackName(int32_t i)
{
    char name[32];
    std::snprintf(name, sizeof name, "bgm_%02d", int(i));
    return name;
}

// A package of one entry named after the track: what the recording front end reports.
std::vector<uint8_t> TrackArchive(const std::string& name)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage({{name, {1, 2, 3, 4}}}, content_tools::PackageOptions{}, bytes, &error))
        << error;
    return bytes;
}

class BgmSelectTest : public OptionPopupTest {
protected:
    void SetUp() override
    {
        OptionPopupTest::SetUp();
        // No reader is attached to the ring, so a request stays as the popup left it until a test
        // changes its state.
        ring.Init(8);
        g_music = &music;
        BgmSelectServices services;
        services.ring = &ring;
        services.buffers = &buffers;
        services.fileSize = FileSize;
        services.setupMusic = RecordSetup;
        services.playBgmById = RecordPlay;
        services.stopBgm = RecordStop;
        services.isBgmPlaying = Playing;
        services.randRange = HighestOfRange;
        SetBgmSelectServices(&services);
        // Entry 0 stands for the default track, entry 1 for a random one.
        for (int32_t i = 0; i < kEntries; ++i) {
            BgmTrackEntry e;
            // Entries 0 and 1 also get a file name and an archive of their own, so a popup that
            // loaded bgm_00 or bgm_01 instead of resolving the entry would show up in the recorded
            // calls.
            e.kind = i == 0 ? BgmTrackEntry::kDefault : i == 1 ? BgmTrackEntry::kRandom : BgmTrackEntry::kTrack;
            std::snprintf(e.label, sizeof e.label, "BGM_Label%02d", int(i));
            std::snprintf(e.fileName, sizeof e.fileName, "%s.pac", TrackName(i).c_str());
            entries.push_back(e);
            // The key is the full path, folder included, because the popup's size query and its
            // read request both carry the path in this form.
            music.files["data/sound/BGM/" + TrackName(i) + ".pac"] = TrackArchive(TrackName(i));
        }
        // The screen has the current track (entry 2) in the choice slot and playing.
        const std::vector<uint8_t>& current = music.files["data/sound/BGM/bgm_02.pac"];
        buffers.Alloc(kChoiceSlot, int32_t(current.size()));
        std::memcpy(buffers.GetBuffer(kChoiceSlot), current.data(), current.size());
        // With this flag set before the popup opens, it starts in kChoicePlaying instead of idle.
        music.playing = true;
    }
    void TearDown() override
    {
        // The services go before the pointer is cleared, since the recording functions use g_music
        // without testing it.
        SetBgmSelectServices(nullptr);
        g_music = nullptr;
        OptionPopupTest::TearDown();
    }
    void OpenBgm(Bgm& popup)
    {
        popup.SetTitle("MSG_Music");
        // Both indices are 2, so the current track and the one the default entry stands for are
        // the same, bgm_02.
        popup.SetTracks(entries, 2, 2);
        popup.SetBufferSlots(kChoiceSlot, kPreviewSlot);
        OpenActive(popup);
        // Drops what opening the popup recorded, so that a test's call list holds just the results
        // of its own key presses.
        music.calls.clear();
    }
    // The ring's one request in flight (-1 when none or several).
    int32_t Pending() const
    {
        int32_t found = -1, count = 0;
        for (int32_t id = 0; id < ring.GetSlotCount(); ++id)
            if (const QX_FileRequest* r = ring.GetRequest(id); r && r->state != QX_FILEREQ_FREE) {
                // A request that is done but not yet released still counts. A result of -1 after a
                // finished read therefore shows that the popup gave the request back.
                found = id;
                ++count;
            }
        return count == 1 ? found : -1;
    }
    // The reader's work: the file's bytes into the request's buffer, then done.
    std::string Finish(int32_t id)
    {
        QX_FileRequest* r = ring.GetRequest(id);
        const std::vector<uint8_t>& bytes = music.files[r->path];
        // The bytes must be in place before the state changes, because the popup takes the buffer
        // as complete once it sees the request done. The buffer has to hold the whole file, which
        // the popup sizes from FileSize.
        std::memcpy(r->buffer, bytes.data(), bytes.size());
        ring.SetState(id, QX_FILEREQ_DONE);
        return r->path;
    }
    std::vector<std::string> Calls()
    {
        // Takes the log and leaves it empty, so each check sees the calls made since the one
        // before.
        std::vector<std::string> out;
        out.swap(music.calls);
        return out;
    }

    QX_CFileRequestManager ring;
    FileBufferTable buffers;
    MusicFrontEnd music;
    std::vector<BgmTrackEntry> entries;
};

using CallList = std::vector<std::string>;
// The number, flags and volume RecordPlay was given. The number is 0 whichever track is meant, so
// the setup call before it is what identifies the track.
const std::string kPlay = "play 0 4 100";

TEST_F(BgmSelectTest, PreviewThenCancelPlaysTheLoadedChoiceAgain)
{
    Bgm popup;
    OpenBgm(popup);
    EXPECT_STREQ(popup.GetWindow()->GetLayoutName(), "BgmSelectPopup");
    EXPECT_EQ(popup.GetPlayback(), Bgm::kChoicePlaying) << "music was playing when it opened";
    EXPECT_EQ(popup.View()->GetGuideCount(), 4u);
    popup.SelectIndex(5);
    Press(popup, Bgm::kKeyPreview);
    EXPECT_EQ(popup.GetPlayback(), Bgm::kPreviewLoading);
    EXPECT_TRUE(popup.View()->GetCurrentMarks().preview);
    EXPECT_EQ(Sounds(), Played{"se000"});
    const int32_t id = Pending();
    ASSERT_GE(id, 0);
    EXPECT_STREQ(ring.GetRequest(id)->path, "data/sound/BGM/bgm_05.pac");
    // The read goes straight into the preview slot, so bgm_02 stays intact in the choice slot.
    EXPECT_EQ(ring.GetRequest(id)->buffer, buffers.GetBuffer(kPreviewSlot));

    Press(popup, Ctl::kButtonDecide);
    Press(popup, Ctl::kButtonCancel);
    EXPECT_EQ(popup.GetState(), Ctl::kStateActive) << "keys wait while the preview loads";
    EXPECT_EQ(popup.GetDecided(), 0);

    Finish(id);
    // Finishing the request changes nothing in the popup by itself; its next frame notices the
    // state, sets up the package and starts playing.
    Frame(popup);
    EXPECT_EQ(popup.GetPlayback(), Bgm::kPreviewPlaying);
    EXPECT_EQ(popup.GetSoundWords()[0], 7);
    EXPECT_EQ(Pending(), -1) << "the finished read went back to the ring";

    // Empties the sound log, so that the check after the cancel sees the cancel sound alone.
    Sounds();
    Press(popup, Ctl::kButtonCancel);
    // The first stop belongs to the preview key, and the setup and play of bgm_05 to the finished
    // read. Cancel then stops the preview and sets up bgm_02 from the bytes still in the choice
    // slot, without another read.
    EXPECT_EQ(Calls(), (CallList{"stop", "setup bgm_05", kPlay, "stop", "setup bgm_02", kPlay}));
    EXPECT_EQ(popup.GetPlayback(), Bgm::kChoicePlaying);
    EXPECT_FALSE(popup.View()->GetCurrentMarks().preview);
    EXPECT_EQ(Sounds(), Played{"se001"});
    EXPECT_EQ(popup.GetDecided(), 0);
    RunToClose(popup);
}

TEST_F(BgmSelectTest, PreviewOnTheDefaultOrRandomEntryOnlyBuzzes)
{
    Bgm popup;
    OpenBgm(popup);
    for (int32_t index : {0, 1}) {
        SCOPED_TRACE(index);
        popup.SelectIndex(index);
        Press(popup, Bgm::kKeyPreview);
        EXPECT_EQ(Sounds(), Played{"se008"});
        EXPECT_EQ(popup.GetPlayback(), Bgm::kChoicePlaying);
        EXPECT_FALSE(popup.View()->GetCurrentMarks().preview);
    }
    // The refusal comes before anything is touched: the music is not stopped and no read is
    // queued.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Pending(), -1);
}

TEST_F(BgmSelectTest, DecidingASpecialEntryPlaysTheTrackItStandsFor)
{
    // randomFrom is the lowest index the random entry may pick. From 1, the range asked for is 1
    // to 34, and HighestOfRange answers 34, hence bgm_34. From 35 the range would be empty, so no
    // number is drawn and the default track is used.
    struct Case {
        const char* what;
        int32_t index;
        int32_t randomFrom;
        std::vector<std::pair<int32_t, int32_t>> ranges;
        const char* file;
    };
    const Case cases[] = {
        {"random from 1 of 35", 1, 1, {{1, 34}}, "bgm_34.pac"},
        {"random from past the last entry: the default", 1, kEntries, {}, "bgm_02.pac"},
        {"the default entry", 0, 1, {}, "bgm_02.pac"},
        {"a track", 9, 1, {}, "bgm_09.pac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OpenBgm clears the calls but not the ranges, which would otherwise carry over from the
        // previous case.
        music.ranges.clear();
        {
            Bgm popup;
            OpenBgm(popup);
            popup.SetRandomFrom(c.randomFrom);
            popup.SelectIndex(c.index);
            Press(popup, Ctl::kButtonDecide);
            EXPECT_EQ(music.ranges, c.ranges);
            EXPECT_EQ(popup.GetDecided(), 1);
            // The index stays on the entry the player picked while the chosen entry names the
            // resolved track: for the first case, index 1 with bgm_34.pac.
            EXPECT_EQ(popup.GetChosenIndex(), c.index);
            EXPECT_STREQ(popup.GetChosenEntry().fileName, c.file);
            EXPECT_EQ(popup.GetPlayback(), Bgm::kChoiceLoading);
            EXPECT_EQ(Sounds(), Played{"se000"});
            const int32_t id = Pending();
            ASSERT_GE(id, 0);
            EXPECT_EQ(std::string(ring.GetRequest(id)->path), std::string("data/sound/BGM/") + c.file);
            // The read finishes while the popup closes: the choice starts.
            Finish(id);
            RunToClose(popup);
            EXPECT_EQ(popup.GetPlayback(), Bgm::kChoicePlaying);
            // The first six characters are the name without its extension: bgm_34.pac gives
            // bgm_34, the entry name inside that archive.
            const std::string track = std::string(c.file).substr(0, 6);
            EXPECT_EQ(Calls(), (CallList{"stop", "setup " + track, kPlay}));
        }
        StepHost();
    }
}

TEST_F(BgmSelectTest, AReadInFlightKeepsItsSlotUntilItIsDone)
{
    Bgm popup;
    OpenBgm(popup);
    popup.SelectIndex(5);
    Press(popup, Ctl::kButtonDecide);
    const int32_t first = Pending();
    ASSERT_GE(first, 0);
    // An issued request differs from a queued one: its buffer may be written at any moment, so the
    // slot can be neither freed nor reused until the read is done.
    ring.SetState(first, QX_FILEREQ_ISSUED);   // the reader is writing into the slot
    const uint8_t* buffer = buffers.GetBuffer(kChoiceSlot);

    // While the press animates, another choice is asked for into the same slot.
    ASSERT_EQ(popup.GetState(), Ctl::kStateDecided);
    Frame(popup);
    EXPECT_EQ(buffers.GetBuffer(kChoiceSlot), buffer);
    // The slot is busy, so the popup remembers this file and starts its read later.
    popup.PlayChoice("bgm_02.pac");
    EXPECT_EQ(buffers.GetBuffer(kChoiceSlot), buffer) << "neither freed nor reallocated";
    EXPECT_EQ(Pending(), first) << "no second read into the slot";
    EXPECT_TRUE(popup.IsReadPending(kChoiceSlot));

    Finish(first);
    // This poll gives the finished request back and then queues the remembered file, so the ring
    // again holds a single request.
    popup.PollLoads();
    const int32_t second = Pending();
    ASSERT_GE(second, 0);
    EXPECT_STREQ(ring.GetRequest(second)->path, "data/sound/BGM/bgm_02.pac") << "the waiting read starts";
    // The one stop dates from the decide key. The bytes of bgm_05 did arrive, but a newer choice
    // was waiting, so they were never set up.
    EXPECT_EQ(Calls(), (CallList{"stop"})) << "the first track never played from a half-written slot";
    Finish(second);
    popup.PollLoads();
    EXPECT_EQ(Calls(), (CallList{"setup bgm_02", kPlay}));

    // A popup that goes while its read is in flight leaves the read and the slot alone.
    auto other = std::make_unique<Bgm>();
    other->SetBufferSlots(kChoiceSlot, kPreviewSlot);
    other->PlayChoice("bgm_07.pac");
    const int32_t third = Pending();
    ASSERT_GE(third, 0);
    ring.SetState(third, QX_FILEREQ_ISSUED);
    const uint8_t* held = buffers.GetBuffer(kChoiceSlot);
    // Destroying the popup must not free the slot, because the reader would go on writing into
    // released memory.
    other.reset();
    EXPECT_EQ(ring.GetRequest(third)->state, QX_FILEREQ_ISSUED);
    EXPECT_EQ(buffers.GetBuffer(kChoiceSlot), held);
    // A queued read that never started is simply taken back.
    ring.SetState(third, QX_FILEREQ_DONE);
    // The popup that made this request is gone, so the test releases it by hand; left in the ring,
    // it would make Pending count two requests below.
    ring.Release(third);
    other = std::make_unique<Bgm>();
    other->SetBufferSlots(kChoiceSlot, kPreviewSlot);
    other->PlayChoice("bgm_07.pac");
    ASSERT_GE(Pending(), 0);
    // This request was queued but not issued, so nothing is writing to its buffer and the
    // destructor can release it.
    other.reset();
    EXPECT_EQ(Pending(), -1);
}

TEST_F(BgmSelectTest, AMissingOrBrokenArchiveLeavesThePreviewSilent)
{
    struct Case {
        const char* what;
        bool missing;
    };
    // The two fail at different moments. A missing file has size 0 and is refused at the key
    // press, without a read; the broken one is 40 bytes that form no package, which shows only
    // after its read has finished.
    const Case cases[] = {{"missing", true}, {"broken", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "data/sound/BGM/bgm_06.pac";
        if (c.missing)
            music.files.erase(path);
        else
            music.files[path] = std::vector<uint8_t>(40, 0x5A);
        {
            Bgm popup;
            OpenBgm(popup);
            popup.SelectIndex(6);
            Press(popup, Bgm::kKeyPreview);
            if (!c.missing) {
                EXPECT_EQ(popup.GetPlayback(), Bgm::kPreviewLoading);
                Finish(Pending());
                Frame(popup);
            }
            // The choice does not resume after a failed preview: the popup is idle, with nothing
            // playing.
            EXPECT_EQ(popup.GetPlayback(), Bgm::kIdle);
            EXPECT_EQ(Calls(), (CallList{"stop"})) << "the music stopped for the preview; nothing started";
            // The report has to name the full path, so that the log tells which archive failed.
            EXPECT_NE(reports.Log().find(path), std::string::npos);
            // The request goes back to the ring after a failure too; otherwise each broken file
            // would use up one of its slots.
            EXPECT_EQ(Pending(), -1);
            // The player can go on: another preview works.
            popup.SelectIndex(7);
            Press(popup, Bgm::kKeyPreview);
            Finish(Pending());
            Frame(popup);
            EXPECT_EQ(popup.GetPlayback(), Bgm::kPreviewPlaying);
        }
        StepHost();
    }
}

} // namespace
