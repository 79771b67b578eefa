/*
 * Runs the online API on two back ends and checks what callers see of it. A call returns a handle,
 * a holder ties that handle to a recorder's method, and RunCallbacks delivers the answer, so
 * nearly every test goes through start, pump and check. Tests on the "test" back end switch
 * between made-up users and trigger events by hand. Tests on the "local" back end work in a
 * temporary save folder and start again on it to see what was kept. The client is shared by the
 * whole process, so each fixture shuts it down after its test.
 */
#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineTest.h"

#include "platform/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace online = plat::online;
using online_test::ScopedEnv;
using online_test::TempDir;

namespace {

// Records every answer it receives.
struct Recorder {
    std::vector<int32_t> writes;
    std::vector<online::RemoteFileShared> shares;
    std::vector<uint8_t> overlay;
    std::vector<online::GamepadTextInputDismissed> dismissals;
    // Counts the answers to share calls, so a test can tell in which pump the follow-up call was
    // answered.
    int chained = 0;

    // The holders live in the object they report to, so they go away together with it and no
    // answer can reach a destroyed recorder.
    online::CallResult<Recorder, online::RemoteFileWritten> write;
    online::CallResult<Recorder, online::RemoteFileShared> share;
    online::Callback<Recorder, online::OverlayActivated> overlayCallback;
    online::Callback<Recorder, online::GamepadTextInputDismissed> dismissCallback;

    void OnWrite(const online::RemoteFileWritten& r, bool) { writes.push_back(r.result); }
    // Starts a new call from inside a handler, while the pump is still running.
    void OnWriteThenShare(const online::RemoteFileWritten& r, bool)
    {
        writes.push_back(r.result);
        share.Set(online::FileShare("a.dat"), this, &Recorder::OnShare);
    }
    void OnShare(const online::RemoteFileShared& r, bool)
    {
        shares.push_back(r);
        ++chained;
    }
    void OnOverlay(const online::OverlayActivated& e) { overlay.push_back(e.active); }
    void OnDismiss(const online::GamepadTextInputDismissed& e) { dismissals.push_back(e); }
};

// Starts the test back end anew for each test. The empty user list stands for the four default
// users, of whom the first is active.
class OnlineTestBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        online::test::SetUsers({});
        online::StartOptions options;
        options.backend = "test";
        ASSERT_TRUE(online::Start(options));
    }
    void TearDown() override { online::Shutdown(); }
};

// Follows one call from start to answer. The holder is active from Set until delivery, and a
// further pump brings nothing more.
TEST_F(OnlineTestBackend, AnswersArriveOnlyThroughThePump)
{
    Recorder r;
    const uint8_t data[3] = {1, 2, 3};
    r.write.Set(online::FileWriteAsync("a.dat", data, 3), &r, &Recorder::OnWrite);
    EXPECT_TRUE(r.write.IsActive());
    EXPECT_TRUE(r.writes.empty()) << "nothing may be delivered inside the call";
    online::RunCallbacks();
    ASSERT_EQ(r.writes.size(), 1u);
    EXPECT_EQ(r.writes[0], online::kResultOk);
    EXPECT_FALSE(r.write.IsActive());
    online::RunCallbacks();
    EXPECT_EQ(r.writes.size(), 1u) << "an answer is delivered once";
}

TEST_F(OnlineTestBackend, StartingAgainThroughTheSameHolderKeepsOnlyTheNewestAnswer)
{
    Recorder r;
    const uint8_t data[1] = {7};
    r.write.Set(online::FileWriteAsync("a.dat", data, 1), &r, &Recorder::OnWrite);
    // The second call fails (the name is refused by the share below); the first succeeds.
    r.share.Set(online::FileShare("missing.dat"), &r, &Recorder::OnShare);
    // Takes the holder over from the call for "missing.dat", which still waits for its answer. One
    // pump then covers both calls, and only the answer to this one may reach OnShare. "a.dat" can
    // already be shared although the answer to its write has not been delivered.
    r.share.Set(online::FileShare("a.dat"), &r, &Recorder::OnShare);
    online::RunCallbacks();
    ASSERT_EQ(r.shares.size(), 1u);
    EXPECT_EQ(r.shares[0].result, online::kResultOk) << "the older (failing) answer must be dropped";
}

// The first pump delivers the write, whose handler starts the share. That answer waits for the
// second pump, so a pump comes to an end even if handlers keep starting calls.
TEST_F(OnlineTestBackend, ACallStartedByAHandlerIsAnsweredOnTheNextPump)
{
    Recorder r;
    const uint8_t data[2] = {9, 9};
    r.write.Set(online::FileWriteAsync("a.dat", data, 2), &r, &Recorder::OnWriteThenShare);
    online::RunCallbacks();
    EXPECT_EQ(r.writes.size(), 1u);
    EXPECT_EQ(r.chained, 0);
    online::RunCallbacks();
    EXPECT_EQ(r.chained, 1);
}

TEST_F(OnlineTestBackend, CancelledAndDestroyedHoldersReceiveNothing)
{
    Recorder r;
    const uint8_t data[1] = {1};
    r.write.Set(online::FileWriteAsync("a.dat", data, 1), &r, &Recorder::OnWrite);
    r.write.Cancel();
    {
        // This recorder is destroyed with a call pending and a callback registered, which covers
        // both kinds of holder.
        Recorder gone;
        gone.write.Set(online::FileWriteAsync("b.dat", data, 1), &gone, &Recorder::OnWrite);
        gone.overlayCallback.Register(&gone, &Recorder::OnOverlay);
    }
    // Sent after the recorder is gone, so the pump has a broadcast that it would have received.
    online::test::ShowOverlay(1);
    online::RunCallbacks(); // would touch the destroyed recorder if it were still registered
    EXPECT_TRUE(r.writes.empty());
}

TEST_F(OnlineTestBackend, RefusedCallLeavesTheHolderInactive)
{
    Recorder r;
    const uint8_t data[1] = {1};
    // An empty name, the parent folder and names with either kind of slash are refused.
    for (const char* name : {"", "..", "a/b", "a\\b"}) {
        const online::CallHandle call = online::FileWriteAsync(name, data, 1);
        EXPECT_EQ(call, 0u) << name;
        // Handle 0 means that no call was started. Passing it on to Set is allowed and leaves the
        // holder inactive, so callers need no check in between.
        r.write.Set(call, &r, &Recorder::OnWrite);
        EXPECT_FALSE(r.write.IsActive());
    }
}

// Broadcasts wait for the pump like answers do, and they keep their order: shown, then hidden,
// arrives as 1, 0.
TEST_F(OnlineTestBackend, BroadcastsReachEveryRegisteredCallback)
{
    Recorder a, b;
    a.overlayCallback.Register(&a, &Recorder::OnOverlay);
    b.overlayCallback.Register(&b, &Recorder::OnOverlay);
    online::test::ShowOverlay(1);
    online::test::ShowOverlay(0);
    EXPECT_TRUE(a.overlay.empty());
    // Unregisters after the broadcasts were sent but before the pump. Who receives one is decided
    // at delivery, so this recorder gets nothing.
    b.overlayCallback.Unregister();
    online::RunCallbacks();
    EXPECT_EQ(a.overlay, (std::vector<uint8_t>{1, 0}));
    EXPECT_TRUE(b.overlay.empty());
}

TEST_F(OnlineTestBackend, UsersKnowEachOtherAndNotStrangers)
{
    EXPECT_EQ(online::test::UserCount(), 4u);
    EXPECT_EQ(online::GetUserId(), online::test::UserIdOf(0));
    EXPECT_EQ(online::GetPersonaName(), "Player 1");
    EXPECT_EQ(online::GetFriendPersonaName(online::test::UserIdOf(2)), "Player 3");
    // An id that belongs to none of the users gives a fixed placeholder and not an empty name.
    EXPECT_EQ(online::GetFriendPersonaName(12345), "[unknown]");
    online::test::SetActiveUser(3);
    EXPECT_EQ(online::GetUserId(), online::test::UserIdOf(3));
    EXPECT_EQ(online::GetPersonaName(), "Player 4");
    // Is recorded for the active user, here user 3, so the list of user 0 stays empty.
    online::SetPlayedWith(online::test::UserIdOf(1));
    EXPECT_EQ(online::test::PlayedWith(3), std::vector<online::UserId>{online::test::UserIdOf(1)});
    EXPECT_TRUE(online::test::PlayedWith(0).empty());
}

// Asking moves the state from none to connecting, and the next pump moves it to up. Asking again
// changes nothing and reports the current state.
TEST_F(OnlineTestBackend, AConnectionToAnotherUserComesUpAtTheNextPump)
{
    const online::UserId other = online::test::UserIdOf(1);
    EXPECT_EQ(online::GetConnectionState(other), online::kConnectionNone) << "not asked for yet";
    EXPECT_EQ(online::ConnectToUser(other), online::kConnectionConnecting);
    EXPECT_EQ(online::ConnectToUser(other), online::kConnectionConnecting);
    EXPECT_EQ(online::ConnectToUser(12345), online::kConnectionNone) << "a stranger";
    EXPECT_EQ(online::ConnectToUser(online::GetUserId()), online::kConnectionNone) << "the own user";
    EXPECT_EQ(online::ConnectToUser(0), online::kConnectionNone);
    online::RunCallbacks();
    EXPECT_EQ(online::GetConnectionState(other), online::kConnectionUp);
    EXPECT_EQ(online::ConnectToUser(other), online::kConnectionUp);
    online::test::SetActiveUser(1);
    EXPECT_EQ(online::GetConnectionState(online::test::UserIdOf(0)), online::kConnectionNone)
        << "each user asks for its own connections";
    // Stops the client early to see the answer without one; TearDown then calls Shutdown a second
    // time.
    online::Shutdown();
    EXPECT_EQ(online::ConnectToUser(other), online::kConnectionNone) << "nothing without a back end";
}

TEST_F(OnlineTestBackend, RemoteFilesBelongToTheirUser)
{
    Recorder r;
    const uint8_t data[4] = {1, 2, 3, 4};
    r.write.Set(online::FileWriteAsync("p.dat", data, 4), &r, &Recorder::OnWrite);
    online::RunCallbacks();
    EXPECT_TRUE(online::FileExists("p.dat"));
    EXPECT_EQ(online::GetFileSize("p.dat"), 4);
    // The same name now refers to this user's own files, where it does not exist. A missing file
    // has size -1, which sets it apart from an empty one.
    online::test::SetActiveUser(1);
    EXPECT_FALSE(online::FileExists("p.dat"));
    EXPECT_EQ(online::GetFileSize("p.dat"), -1);
}

struct ReadRecorder {
    // Keeps the whole answer because its call handle is needed afterwards to fetch the bytes.
    online::RemoteFileRead last;
    int calls = 0;
    online::CallResult<ReadRecorder, online::RemoteFileRead> read;
    void OnRead(const online::RemoteFileRead& r, bool)
    {
        last = r;
        ++calls;
    }
};

// A read has two steps: the answer says how it went, and FileReadAsyncComplete then copies the
// bytes out. From 10, 11, 12, 13, 14 an offset of 1 and a length of 3 give 11, 12, 13.
TEST_F(OnlineTestBackend, FileReadDeliversTheRequestedRangeOnce)
{
    Recorder w;
    const uint8_t data[5] = {10, 11, 12, 13, 14};
    w.write.Set(online::FileWriteAsync("f", data, 5), &w, &Recorder::OnWrite);
    online::RunCallbacks();

    ReadRecorder r;
    r.read.Set(online::FileReadAsync("f", 1, 3), &r, &ReadRecorder::OnRead);
    online::RunCallbacks();
    ASSERT_EQ(r.calls, 1);
    EXPECT_EQ(r.last.result, online::kResultOk);
    uint8_t out[3] = {};
    // A wrong size is refused without using up the data, so the right size still works on the next
    // line.
    EXPECT_FALSE(online::FileReadAsyncComplete(r.last.call, out, 2)) << "size must match the read";
    ASSERT_TRUE(online::FileReadAsyncComplete(r.last.call, out, 3));
    EXPECT_EQ(out[0], 11);
    EXPECT_EQ(out[2], 13);
    // The bytes were handed out above, so the same call has nothing left to give.
    EXPECT_FALSE(online::FileReadAsyncComplete(r.last.call, out, 3));

    // Offset 3 and length 3 would end at 6, one past the 5 bytes of the file. The read fails as a
    // whole and is not shortened.
    r.read.Set(online::FileReadAsync("f", 3, 3), &r, &ReadRecorder::OnRead);
    online::RunCallbacks();
    EXPECT_NE(r.last.result, online::kResultOk) << "a range past the end fails";
    r.read.Set(online::FileReadAsync("none", 0, 1), &r, &ReadRecorder::OnRead);
    online::RunCallbacks();
    EXPECT_EQ(r.last.result, online::kResultFileNotFound);
}

// Walks one user's board row and shared file through the calls the profile exchange makes.
struct BoardWalker {
    // 0 means no board and kUgcNone no file. The answers fill these in, and later steps of a test
    // pass them on.
    online::LeaderboardHandle board = 0;
    online::UgcHandle ugc = online::kUgcNone;
    online::LeaderboardScoreUploaded uploaded;
    online::LeaderboardScoresDownloaded downloaded;
    online::UgcDownloaded ugcDownloaded;
    int32_t ugcSet = 0;
    bool ioFailure = false;

    online::CallResult<BoardWalker, online::LeaderboardFound> find;
    online::CallResult<BoardWalker, online::LeaderboardScoreUploaded> upload;
    online::CallResult<BoardWalker, online::LeaderboardScoresDownloaded> download;
    online::CallResult<BoardWalker, online::LeaderboardUgcSet> attach;
    online::CallResult<BoardWalker, online::RemoteFileShared> share;
    online::CallResult<BoardWalker, online::UgcDownloaded> ugcDownload;

    // Sets 0 when the board was not found, so a handle from an earlier answer cannot linger.
    void OnFind(const online::LeaderboardFound& r, bool) { board = r.found ? r.board : 0; }
    void OnUpload(const online::LeaderboardScoreUploaded& r, bool) { uploaded = r; }
    void OnDownload(const online::LeaderboardScoresDownloaded& r, bool io)
    {
        downloaded = r;
        // Tells a request that failed from one that was answered with no rows; both have an entry
        // count of 0.
        ioFailure = io;
    }
    void OnAttach(const online::LeaderboardUgcSet& r, bool) { ugcSet = r.result; }
    void OnShare(const online::RemoteFileShared& r, bool) { ugc = r.file; }
    void OnUgc(const online::UgcDownloaded& r, bool) { ugcDownloaded = r; }
};

// Each step uses what the one before delivered: the board's handle for the upload, the shared
// file's handle for attaching, the downloaded entry for fetching the file. That is why a pump
// follows every call.
TEST_F(OnlineTestBackend, LeaderboardRowsCarryScoresAndAttachedFiles)
{
    BoardWalker w;
    w.find.Set(online::FindOrCreateLeaderboard("Board", online::kSortDescending, online::kDisplayNumeric), &w,
               &BoardWalker::OnFind);
    online::RunCallbacks();
    ASSERT_NE(w.board, 0u);

    const int32_t details[2] = {5, 6};
    w.upload.Set(online::UploadLeaderboardScore(w.board, online::kUploadKeepBest, 50, details, 2), &w,
                 &BoardWalker::OnUpload);
    online::RunCallbacks();
    EXPECT_EQ(w.uploaded.success, 1);
    EXPECT_EQ(w.uploaded.scoreChanged, 1);

    // Keep-best does not lower a score; force update does.
    w.upload.Set(online::UploadLeaderboardScore(w.board, online::kUploadKeepBest, 40, nullptr, 0), &w,
                 &BoardWalker::OnUpload);
    online::RunCallbacks();
    // The refused score changes nothing in the row, so the details 5 and 6 of the first upload are
    // still there when they are read below.
    EXPECT_EQ(w.uploaded.scoreChanged, 0);

    const uint8_t blob[3] = {1, 2, 3};
    Recorder r;
    r.write.Set(online::FileWriteAsync("x", blob, 3), &r, &Recorder::OnWrite);
    online::RunCallbacks();
    w.share.Set(online::FileShare("x"), &w, &BoardWalker::OnShare);
    online::RunCallbacks();
    ASSERT_NE(w.ugc, online::kUgcNone);
    // Names no user: the file is attached to the active user's own row on this board.
    w.attach.Set(online::AttachLeaderboardUgc(w.board, w.ugc), &w, &BoardWalker::OnAttach);
    online::RunCallbacks();
    EXPECT_EQ(w.ugcSet, online::kResultOk);

    // Another user reads the row and the attached file.
    online::test::SetActiveUser(2);
    const online::UserId owner = online::test::UserIdOf(0);
    // The second user never uploaded a score and is left out of the answer without an error.
    const online::UserId users[2] = {owner, online::test::UserIdOf(1)};
    w.download.Set(online::DownloadLeaderboardEntriesForUsers(w.board, users, 2), &w, &BoardWalker::OnDownload);
    online::RunCallbacks();
    ASSERT_EQ(w.downloaded.entryCount, 1) << "only users with a row";
    online::LeaderboardEntry entry;
    int32_t got[2] = {};
    ASSERT_TRUE(online::GetDownloadedLeaderboardEntry(w.downloaded.entries, 0, entry, got, 2));
    EXPECT_EQ(entry.user, owner);
    EXPECT_EQ(entry.score, 50);
    EXPECT_EQ(entry.globalRank, 1);
    EXPECT_EQ(entry.detailCount, 2);
    EXPECT_EQ(got[1], 6);
    EXPECT_EQ(entry.ugc, w.ugc);
    // Index 1 lies past the single entry.
    EXPECT_FALSE(online::GetDownloadedLeaderboardEntry(w.downloaded.entries, 1, entry, nullptr, 0));

    w.ugcDownload.Set(online::UgcDownload(entry.ugc, 0), &w, &BoardWalker::OnUgc);
    online::RunCallbacks();
    ASSERT_EQ(w.ugcDownloaded.result, online::kResultOk);
    EXPECT_EQ(w.ugcDownloaded.size, 3);
    EXPECT_EQ(w.ugcDownloaded.owner, owner);
    uint8_t out[3] = {};
    // Reads 2 of the 3 bytes from offset 0. The next call asks for 2 more at offset 2 and gets the
    // 1 that is left. Reaching the end in this mode releases the downloaded file, so a later read
    // returns 0.
    EXPECT_EQ(online::UgcRead(entry.ugc, out, 2, 0, online::kUgcReadContinueUntilFinished), 2);
    EXPECT_EQ(online::UgcRead(entry.ugc, out + 2, 2, 2, online::kUgcReadContinueUntilFinished), 1);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(online::UgcRead(entry.ugc, out, 1, 0, online::kUgcReadContinue), 0) << "released when finished";

    // Nobody else may attach a file to the owner's row, nor to a row they do not have.
    w.attach.Set(online::AttachLeaderboardUgc(w.board, w.ugc), &w, &BoardWalker::OnAttach);
    online::RunCallbacks();
    EXPECT_NE(w.ugcSet, online::kResultOk);
}

// The board is unknown because no test step made one in this run. The call is accepted, and the
// failure arrives with the answer.
TEST_F(OnlineTestBackend, UnknownBoardAnswersWithAnInputOutputFailure)
{
    BoardWalker w;
    const online::UserId user = online::GetUserId();
    w.download.Set(online::DownloadLeaderboardEntriesForUsers(99, &user, 1), &w, &BoardWalker::OnDownload);
    online::RunCallbacks();
    EXPECT_TRUE(w.ioFailure);
    EXPECT_EQ(w.downloaded.entryCount, 0);
}

TEST_F(OnlineTestBackend, GamepadTextInputOpensOnlyInBigPictureAndAnswersThroughThePump)
{
    Recorder r;
    r.dismissCallback.Register(&r, &Recorder::OnDismiss);
    // Big Picture mode is off at first, so the text input is refused and nothing is opened.
    EXPECT_FALSE(online::ShowGamepadTextInput(0, 0, "", 15, "abc"));
    online::test::SetBigPictureMode(true);
    // The limit of 3 counts characters and not bytes. The text entered below is cut to three
    // characters that take 1, 2 and 1 bytes, hence the length of 4.
    ASSERT_TRUE(online::ShowGamepadTextInput(0, 0, "", 3, "abc"));
    EXPECT_EQ(online::test::TextInputExisting(), "abc");
    online::test::DismissTextInput(true, "h\xC3\xA9llo");
    EXPECT_TRUE(r.dismissals.empty());
    online::RunCallbacks();
    ASSERT_EQ(r.dismissals.size(), 1u);
    EXPECT_TRUE(r.dismissals[0].submitted);
    EXPECT_EQ(r.dismissals[0].submittedLength, 4u) << "cut to three characters: h, e-acute, l";
    char out[8];
    ASSERT_TRUE(online::GetEnteredGamepadText(out, sizeof out));
    EXPECT_STREQ(out, "h\xC3\xA9l");
    // Three bytes leave room for two and the terminator. After "h" the next character needs two
    // bytes, so it is dropped whole.
    ASSERT_TRUE(online::GetEnteredGamepadText(out, 3));
    EXPECT_STREQ(out, "h") << "a character is never split";

    ASSERT_TRUE(online::ShowGamepadTextInput(0, 0, "", 10, ""));
    online::test::DismissTextInput(false, "ignored");
    online::RunCallbacks();
    ASSERT_EQ(r.dismissals.size(), 2u);
    EXPECT_FALSE(r.dismissals[1].submitted);
    // After a dismissal without submitting there is no text to fetch, not even the one from the
    // first input.
    EXPECT_FALSE(online::GetEnteredGamepadText(out, sizeof out));
}

TEST_F(OnlineTestBackend, FilterTextReplacesConfiguredWordsAndFitsTheBuffer)
{
    online::test::SetFilteredWords({"bad"});
    char out[64];
    // The result is 3 for the three letters that were replaced, and 0 below where there was
    // nothing to replace.
    EXPECT_EQ(online::FilterText(online::kFilterContextChat, 0, "a bad day", out, sizeof out), 3);
    EXPECT_STREQ(out, "a *** day");
    EXPECT_EQ(online::FilterText(online::kFilterContextChat, 0, "", out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    // The two characters take 4 bytes and the terminator a fifth. With a buffer of 4 the second
    // character is left out whole, so the output stays valid UTF-8.
    online::FilterText(online::kFilterContextChat, 0, "\xC3\xA9\xC3\xA9", out, 4);
    EXPECT_STREQ(out, "\xC3\xA9");
}

// Uses no fixture, as no client may be running here. After the failed start every call still
// returns, with an empty, false or zero result.
TEST(OnlineStart, UnknownBackendDoesNotStartAndNothingAnswers)
{
    online::StartOptions options;
    options.backend = "no-such-client";
    EXPECT_FALSE(online::Start(options));
    EXPECT_FALSE(online::IsStarted());
    EXPECT_STREQ(online::BackendName(), "");
    EXPECT_EQ(online::GetUserId(), 0u);
    EXPECT_FALSE(online::IsLoggedOn());
    const uint8_t data[1] = {0};
    EXPECT_EQ(online::FileWriteAsync("a", data, 1), 0u);
}

class OnlineLocalBackend : public ::testing::Test {
protected:
    // Leaves starting to the tests, since they first write files, change the environment or adjust
    // these options. Repeated calls name the same folder, which makes a second Start a restart.
    online::StartOptions Options() const
    {
        online::StartOptions options;
        options.backend = "local";
        options.saveFolder = dir.Str();
        return options;
    }
    void TearDown() override { online::Shutdown(); }

    TempDir dir;
};

TEST_F(OnlineLocalBackend, KeepsOneStableIndividualIdInTheSaveFolder)
{
    ASSERT_TRUE(online::Start(Options()));
    const online::UserId id = online::GetUserId();
    // From the top, 0x01100001 splits into 8 bits with 1, 4 bits with 1 and 20 bits with 1. The
    // lower half of the id is the account number, which must not be 0.
    EXPECT_EQ(id >> 32, 0x01100001u) << "universe 1, individual account, instance 1";
    EXPECT_NE(uint32_t(id), 0u);
    EXPECT_TRUE(online::IsLoggedOn());
    ASSERT_TRUE(online::Start(Options()));
    EXPECT_EQ(online::GetUserId(), id);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "online" / "user.id"));
}

TEST_F(OnlineLocalBackend, ABrokenIdFileIsReplacedByANewId)
{
    std::filesystem::create_directories(dir.Path() / "online");
    // Covers text that is no number, the number 0, a number without the expected upper half, 23
    // digits that do not fit in 64 bits, and an empty file.
    for (const char* text : {"garbage", "0", "12", "99999999999999999999999", ""}) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Start reads it. Opening it also empties the file, which removes the good id of
        // the previous round.
        std::ofstream(dir.Path() / "online" / "user.id") << text;
        ASSERT_TRUE(online::Start(Options())) << "the local back end always starts";
        const online::UserId id = online::GetUserId();
        EXPECT_EQ(id >> 32, 0x01100001u) << text;
        ASSERT_TRUE(online::Start(Options()));
        EXPECT_EQ(online::GetUserId(), id) << "the new id is kept";
    }
}

TEST_F(OnlineLocalBackend, DefaultSaveFolderIsUnderXdgDataHome)
{
    // No save folder is set in the options, so the client has to work out the default from this
    // variable. It points into the temporary folder, which keeps the test away from the real save
    // files.
    ScopedEnv xdg("XDG_DATA_HOME", dir.Str());
    online::StartOptions options;
    options.backend = "local";
    ASSERT_TRUE(online::Start(options));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Kiv Gala Sprint" / "Save" / "online" / "user.id"));
}

// With no data home the save files are not written, and neither is anything online: a
// new id for the run, the stats and files in memory, nothing in the working folder.
TEST_F(OnlineLocalBackend, WithoutADataHomeNothingIsWritten)
{
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    const std::filesystem::path before = std::filesystem::current_path();
    // Makes the empty temporary folder the working folder, so a file written to a relative path
    // would be found by the last check.
    std::filesystem::current_path(dir.Path());
    online::StartOptions options;
    options.backend = "local";
    ::testing::internal::CaptureStderr();
    // Results are only collected until the old working folder is back. An assertion that failed
    // earlier would leave the test at once and the process in the temporary folder.
    const bool started = online::Start(options);
    const std::string err = ::testing::internal::GetCapturedStderr();
    online::FileWriteAsync("profile.bin", "abc", 3);
    online::RunCallbacks();
    const bool stored = online::FileExists("profile.bin");
    online::Shutdown();
    std::filesystem::current_path(before);
    ASSERT_TRUE(started);
    EXPECT_TRUE(stored) << "the run keeps its data in memory";
    EXPECT_NE(err.find("for this run only"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(OnlineLocalBackend, PersonaNameIsConfiguredOrTheLoginName)
{
    online::StartOptions options = Options();
    // The name ends in a three-byte UTF-8 character, which must come back unchanged.
    options.personaName = "Configured \xE5\x90\x8D";
    ASSERT_TRUE(online::Start(options));
    EXPECT_EQ(online::GetPersonaName(), "Configured \xE5\x90\x8D");
    EXPECT_EQ(online::GetFriendPersonaName(online::GetUserId()), "Configured \xE5\x90\x8D");
    EXPECT_EQ(online::GetFriendPersonaName(online::GetUserId() + 1), "[unknown]");
    ASSERT_TRUE(online::Start(Options()));
    // The login name differs between machines, so the check asks just for some name.
    EXPECT_FALSE(online::GetPersonaName().empty());
}

// A configured language counts if it is one of the known names; otherwise the locale decides, and
// English serves when the locale's language has no match. The country comes from the locale in
// every case: "french" with ja_JP gives french and JP. The encoding after the dot and the part
// after the @ play no role.
TEST_F(OnlineLocalBackend, LanguageAndCountryComeFromConfigurationOrLocale)
{
    struct Case {
        const char* configured;
        const char* locale;
        const char* language;
        const char* country;
    };
    const Case cases[] = {
        {"", "ja_JP.UTF-8", "japanese", "JP"},
        {"", "zh_TW.UTF-8", "tchinese", "TW"},
        {"", "zh_CN.UTF-8", "schinese", "CN"},
        {"", "ko_KR", "koreana", "KR"},
        {"", "de_DE@euro", "german", "DE"},
        {"", "pt_BR.UTF-8", "english", "BR"},
        {"", "C", "english", ""},
        {"french", "ja_JP.UTF-8", "french", "JP"},
        {"English", "es_ES.UTF-8", "spanish", "ES"}, // not one of the names: the locale decides
    };
    // These two variables take precedence over LANG, so a value from the machine running the tests
    // would override every case below.
    ScopedEnv all("LC_ALL", std::nullopt);
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    for (const Case& c : cases) {
        // Lasts for one round of the loop, and the client is started inside it so that it sees
        // this locale.
        ScopedEnv lang("LANG", std::string(c.locale));
        online::StartOptions options = Options();
        options.language = c.configured;
        ASSERT_TRUE(online::Start(options));
        EXPECT_EQ(online::GetCurrentGameLanguage(), c.language) << c.locale;
        EXPECT_EQ(online::GetIpCountry(), c.country) << c.locale;
    }
}

// The text input is refused here even before anything is drawn, so callers need a way to go on
// without it. There is no beta name to report either.
TEST_F(OnlineLocalBackend, NeverShowsTheOverlayOrTheTextInput)
{
    ASSERT_TRUE(online::Start(Options()));
    EXPECT_FALSE(online::IsInBigPictureMode());
    EXPECT_FALSE(online::ShowGamepadTextInput(0, 0, "", 10, ""));
    std::string beta;
    EXPECT_FALSE(online::GetCurrentBetaName(beta));
}

TEST_F(OnlineLocalBackend, RemoteFilesSurviveARestart)
{
    ASSERT_TRUE(online::Start(Options()));
    Recorder r;
    const uint8_t data[4] = {4, 3, 2, 1};
    r.write.Set(online::FileWriteAsync("profile.dat", data, 4), &r, &Recorder::OnWrite);
    online::RunCallbacks();
    // Stops the test if the write failed, so a missing file after the restart really points to the
    // restart.
    ASSERT_EQ(r.writes, std::vector<int32_t>{online::kResultOk});
    ASSERT_TRUE(online::Start(Options()));
    EXPECT_EQ(online::GetFileSize("profile.dat"), 4);
    ReadRecorder rr;
    rr.read.Set(online::FileReadAsync("profile.dat", 0, 4), &rr, &ReadRecorder::OnRead);
    online::RunCallbacks();
    uint8_t out[4] = {};
    // Compares the bytes as well as the size, since a file of the right length could still hold
    // the wrong content.
    ASSERT_TRUE(online::FileReadAsyncComplete(rr.last.call, out, 4));
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[3], 1);
}

} // namespace
