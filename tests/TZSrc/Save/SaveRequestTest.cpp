/*
 * Drives the save manager through whole requests on real files and checks the result word, the
 * state after each frame and the bytes on the disk. A test makes a request, which answers 1 when
 * accepted, runs frames with RunSave until it is over, and then reads GetSaveResult. FaultyOps
 * sits between the save worker and the disk, so a test can make the rename fail or the disk look
 * full. The live record and the manager's second copy are separate memory: a loaded record lands
 * in the second copy and reaches the live one through RestoreSecondCopy. Two tables, one of
 * damaged files and one of operations, run their cases through these same steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SaveFileOps.h"
#include "QXLib/Save/SaveStatus.h"
#include "QXLib/Input/ConfigSettingsRecord.h"
#include "TZSrc/Save/SaveFakes.h"
#include "platform/Ini.h"
#include "zel/ServiceRegistry.h"
#include "zel/configuration/ApplicationConfig.h"
#include "zel/configuration/WindowsConfig.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using save_test::ReadAll;
using save_test::SaveFixture;
using save_test::WriteAll;
namespace fs = std::filesystem;

// Real file operations with two switches. With both off it behaves as SaveFileOps does; a test may
// flip a switch between two requests, as the worker keeps a pointer to this object.
class FaultyOps : public SaveFileOps {
public:
    bool failReplace = false;
    bool tinyDisk = false;
    bool ReplaceFile(const std::string& from, const std::string& to) override
    {
        // With the switch on, the base call is skipped altogether, so the file at `to` keeps its
        // old content, as if the program had stopped just before the rename.
        return !failReplace && SaveFileOps::ReplaceFile(from, to);
    }
    bool GetFreeBytes(const std::string& path, uint64_t& out) override
    {
        if (!tinyDisk)
            return SaveFileOps::GetFreeBytes(path, out);
        // Far less than a record needs: its image is longer than 400000 bytes. The query itself
        // still succeeds, so the caller sees a nearly full disk and not a failed query.
        out = 1000;
        return true;
    }
};

// RunSave gives one state per frame, so this is the number of frames that showed the failure: 0
// for a request that went well, 1 for a failed one.
int CountFailedFrames(const std::vector<int32_t>& states)
{
    return static_cast<int>(std::count(states.begin(), states.end(), CSaveDataManager::kStateFailed));
}

// Adds the save task and the switchable file operations to SaveFixture, so that a test can start
// with a request at once.
class SaveRequestTest : public SaveFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because the lines after it already use the manager.
        SaveFixture::SetUp();
        // The first test expects this same 1 in the language handed to the configuration.
        manager->SetPlatformLanguage(1);
        manager->InitSystemData();
        AddSaveTask();
        // The worker is a single shared object, so it must be given this test's operations before
        // the first request; later changes to the switches reach it through the pointer.
        SaveUtil::GetInstance().SetFileOps(&ops);
    }

    // Saves the live record with the given balance and answers the result.
    int32_t SaveWithBalance(int32_t balance)
    {
        GetSystemData()->balance = balance;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result can't do.
        EXPECT_EQ(manager->BeginSave(SaveKind::kRecord, -1), 1);
        RunSave();
        // A request still under way has no result yet (its word still reads 0, done).
        return manager->IsSaving() ? -1 : manager->GetSaveResult();
    }

    std::vector<unsigned char> SaveFile() const { return ReadAll(SaveFolder() / "save.dat"); }

    FaultyOps ops;
};

TEST_F(SaveRequestTest, SavingTheRecordWritesAValidFileAndTheConfiguration)
{
    GetSystemData()->balance = 4321;
    ASSERT_EQ(manager->BeginSave(SaveKind::kRecord, -1), 1);
    // No frame has run yet, so the configuration is written by BeginSave itself and not by the
    // save task.
    EXPECT_EQ(config.calls, 1);
    EXPECT_EQ(config.language, 1);
    EXPECT_TRUE(manager->IsSaving());
    std::vector<int32_t> states = RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    EXPECT_EQ(CountFailedFrames(states), 0);
    // The save may not be over within its first frame; the running state has to be visible to the
    // game.
    EXPECT_EQ(states.front(), CSaveDataManager::kStateRunning);
    EXPECT_FALSE(manager->IsSaving());

    const std::vector<unsigned char> file = SaveFile();
    // Fatal on purpose: the copy into `saved` below reads a whole record from this buffer.
    ASSERT_EQ(file.size(), sizeof(SystemData));
    EXPECT_EQ(CheckSystemDataImage(file.data(), file.size()), SaveStatus::kDone);
    SystemData saved;
    std::memcpy(&saved, file.data(), sizeof saved);
    EXPECT_EQ(saved.balance, 4321);
    // The new content is written beside the old file and renamed over it, so a finished save
    // leaves no temporary file.
    EXPECT_FALSE(save_test::fs::exists(SaveFolder() / "save.dat.tmp"));
}

// Counts the times configs.ini is written in the folder: replaced by a renamed file, or
// written in place.
class ConfigWriteCounter {
public:
    explicit ConfigWriteCounter(const fs::path& folder)
    {
        // Non-blocking, so that Take ends when no event is waiting; a blocking read would hang in
        // the case that expects no write.
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~ConfigWriteCounter()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    // A copy would close the same descriptor a second time.
    ConfigWriteCounter(const ConfigWriteCounter&) = delete;
    ConfigWriteCounter& operator=(const ConfigWriteCounter&) = delete;
    bool Ok() const { return fd_ >= 0; }
    // Writes seen since the last call.
    int Take()
    {
        int writes = 0;
        // The events are read in place through an inotify_event pointer, so the buffer needs that
        // type's alignment.
        alignas(inotify_event) char buffer[8192];
        // One read can bring several events, and more may wait behind them; the outer loop goes on
        // until a read brings nothing.
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event about the folder itself has no name and a length of 0. The temporary
                // file has another name, so writing it and renaming it to configs.ini counts as
                // one write, not two.
                if (e->len > 0 && std::string(e->name) == "configs.ini")
                    ++writes;
                // Events differ in size: the header is followed by `len` bytes of name, padding
                // included. For "configs.ini" that is 16 bytes of header and 16 of name, so the
                // next event starts 32 bytes on.
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        return writes;
    }

private:
    int fd_ = -1;
};

// A save writes configs.ini at most once, and not at all when its settings are what the
// file holds; every key, and what a player added by hand, stays in the file.
TEST_F(SaveRequestTest, ASaveWritesTheConfigurationOnceAndOnlyWhenItChanged)
{
    // The folder must exist before the file is written into it and before it can be watched.
    fs::create_directories(SaveFolder());
    // The real configuration service and writer, for this test only.
    struct RealConfig {
        QX_ConfigSettingsWriter writer;
        explicit RealConfig(const fs::path& folder)
        {
            zel::GetServices().Install(zel::ServiceRegistry::kConfig,
                                       std::make_unique<zel::infrastructure::windows::Config>(folder.string()));
            // The provider looks the service up at each call, so it must be taken away before the
            // service is removed.
            zel::application::Config::SetServiceProvider([] { return zel::GetServices().Config(); });
            SetConfigSettingsWriter(&writer);
        }
        // Undoes the set-up from the users down to the service, so nothing still refers to the
        // service when it goes. As a destructor it also runs when an ASSERT leaves the test early.
        ~RealConfig()
        {
            SetConfigSettingsWriter(nullptr);
            zel::application::Config::SetServiceProvider(nullptr);
            zel::GetServices().Install(zel::ServiceRegistry::kConfig, nullptr);
        }
    } real(SaveFolder());
    const fs::path ini = SaveFolder() / "configs.ini";
    const std::string handWritten = "[SystemOption]\nmine=1\n";
    WriteAll(ini, handWritten.data(), handWritten.size());
    // Created after the hand-written file, whose own write would otherwise be counted with the
    // first save.
    ConfigWriteCounter writes(SaveFolder());
    ASSERT_TRUE(writes.Ok());

    // The rows run in order and build on each other: each starts from the file and the record the
    // one before it left. The first save has keys to add to the hand-written file, so it writes
    // once; the balance is no setting, so the last row writes nothing.
    const struct {
        const char* what;
        std::function<void()> change;
        int expected;
    } saves[] = {
        {"first save", [] {}, 1},
        {"nothing changed", [] {}, 0},
        {"a key and the display changed", [] {
             // Read back at the end as the key name "space" under sUp.
             GetSystemData()->actionKeySet[0] = 66;
             SetRecordWord(*GetSystemData(), SaveOption::kDisplayMode, 2);
         }, 1},
        {"only the balance changed", [] { GetSystemData()->balance = 5; }, 0},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        save.change();
        ASSERT_EQ(manager->BeginSave(SaveKind::kRecord, -1), 1);
        RunSave();
        EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
        // Take empties the queue, so each row sees its own writes alone.
        EXPECT_EQ(writes.Take(), save.expected);
    }
    const std::vector<unsigned char> bytes = ReadAll(ini);
    const plat::Ini doc(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(doc.Get("SystemOption", "mine"), "1");
    EXPECT_EQ(doc.Get("GraphicsOption", "iDisplayMode"), "2");
    EXPECT_EQ(doc.Get("KeyboardActionKeys", "sUp"), "space");
    for (int32_t i = 0; i < 15; ++i)
        EXPECT_TRUE(doc.Get("KeyboardMenuKeys", zel::infrastructure::windows::Config::MenuKeyName(i))) << i;
    EXPECT_FALSE(fs::exists(SaveFolder() / "configs.ini.tmp"));
}

TEST_F(SaveRequestTest, RequestsAreRefusedWhileOneIsPending)
{
    ASSERT_EQ(manager->BeginSave(SaveKind::kRecord, -1), 1);
    GetSystemData()->balance = 99;
    // Taken after the accepted save, whose own call to the configuration is already in it; the
    // refused requests must leave the number as it is.
    const int configCalls = config.calls;
    EXPECT_EQ(manager->BeginSave(SaveKind::kRecord, -1), 0);
    EXPECT_EQ(manager->RequestLoad(SaveKind::kStory, 1), 0);
    EXPECT_EQ(manager->RequestExists(SaveKind::kRecord), 0);
    EXPECT_EQ(config.calls, configCalls);
    EXPECT_NE(manager->GetSecondCopy()->balance, 99);  // the refused save copied nothing
    RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    // The result of the first request can be read until here; a new request is accepted once the
    // old one is over, and it finds the file that save wrote.
    EXPECT_EQ(manager->RequestExists(SaveKind::kRecord), 1);
    RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kExists);
}

TEST_F(SaveRequestTest, LoadingFillsTheSecondCopyOnly)
{
    ASSERT_EQ(SaveWithBalance(777), SaveStatus::kDone);
    // Three different values tell the places apart: 777 in the file, 1 in the live record, 0 in
    // the second copy. A 777 in the second copy can then come from the file alone.
    GetSystemData()->balance = 1;
    std::memset(manager->GetSecondCopy(), 0, sizeof(SystemData));
    ASSERT_EQ(manager->RequestLoad(SaveKind::kRecord, -1), 1);
    RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    EXPECT_EQ(manager->GetSecondCopy()->balance, 777);
    EXPECT_TRUE(manager->IsSecondCopyValid());
    EXPECT_EQ(GetSystemData()->balance, 1);
    manager->RestoreSecondCopy();
    EXPECT_EQ(GetSystemData()->balance, 777);
}

// One way to spoil a good save file, and the status the load must end with.
struct BadFileCase {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;  // null: no file at all
    int32_t expected;
};

// googletest finds this through the type's namespace and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// Makes the checksum right again after a header field was changed, so that the field is the one
// thing wrong with the file and the load can't stop at the checksum instead.
void Rechecksum(std::vector<unsigned char>& file) { SetCheckSum16(file.data(), file.size()); }

class SaveRequestBadFile : public SaveRequestTest, public ::testing::WithParamInterface<BadFileCase> {};

// Writes a good file, spoils it and loads it. The load must give the case's status, show the
// failure for one frame and leave the second copy untouched.
TEST_P(SaveRequestBadFile, IsReportedAndNeverLoadedHalf)
{
    const BadFileCase& c = GetParam();
    ASSERT_EQ(SaveWithBalance(31), SaveStatus::kDone);
    std::vector<unsigned char> file = SaveFile();
    // The damage writes at fixed places of a whole record.
    ASSERT_EQ(file.size(), sizeof(SystemData));
    if (c.damage) {
        c.damage(file);
        WriteAll(SaveFolder() / "save.dat", file.data(), file.size());
    } else {
        save_test::fs::remove(SaveFolder() / "save.dat");
    }
    // A pattern that a partial load would disturb: if even one byte of the file's content were
    // copied before the refusal, the check of all bytes below would be likely to find it.
    std::memset(manager->GetSecondCopy(), 0xEE, sizeof(SystemData));
    ASSERT_EQ(manager->RequestLoad(SaveKind::kRecord, -1), 1);
    const std::vector<int32_t> states = RunSave();
    EXPECT_EQ(manager->GetSaveResult(), c.expected);
    EXPECT_EQ(CountFailedFrames(states), 1);
    const auto* second = reinterpret_cast<const unsigned char*>(manager->GetSecondCopy());
    EXPECT_TRUE(std::all_of(second, second + sizeof(SystemData), [](unsigned char b) { return b == 0xEE; }));
}

// The flipped bit keeps the old checksum on purpose, while the header cases renew it. The two
// length cases are one byte too short and one byte too long, so a near miss is refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRequestBadFile,
    ::testing::Values(
        BadFileCase{"missing", nullptr, SaveStatus::kReadFailed},
        BadFileCase{"one_flipped_bit", [](auto& f) { f[400000] ^= 0x04; }, SaveStatus::kBadCheckSum},
        BadFileCase{"truncated", [](auto& f) { f.pop_back(); }, SaveStatus::kWrongSize},
        BadFileCase{"too_long", [](auto& f) { f.push_back(0); }, SaveStatus::kWrongSize},
        BadFileCase{"size_word_715903",
                    [](auto& f) {
                        // The file keeps its right length here; just the size word at byte 12
                        // disagrees with it, and that gives the same status as a file of the wrong
                        // length.
                        int32_t size = 715903;
                        std::memcpy(f.data() + 12, &size, 4);
                        Rechecksum(f);
                    },
                    SaveStatus::kWrongSize},
        BadFileCase{"major_version",
                    [](auto& f) {
                        // The part above the low byte is 2 here and 1 in the 0x101 that
                        // MinorVersionLoads accepts, so a change there is what makes a file
                        // unreadable.
                        int32_t version = 0x200;
                        std::memcpy(f.data() + 16, &version, 4);
                        Rechecksum(f);
                    },
                    SaveStatus::kBadVersion},
        BadFileCase{"wrong_magic",
                    [](auto& f) {
                        f[8] = 'X';
                        Rechecksum(f);
                    },
                    SaveStatus::kWrongMagic}));

TEST_F(SaveRequestTest, MinorVersionLoads)
{
    ASSERT_EQ(SaveWithBalance(8), SaveStatus::kDone);
    std::vector<unsigned char> file = SaveFile();
    const int32_t version = 0x101;
    std::memcpy(file.data() + 16, &version, 4);
    Rechecksum(file);
    WriteAll(SaveFolder() / "save.dat", file.data(), file.size());
    manager->RequestLoad(SaveKind::kRecord, -1);
    RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    // The second copy holds the version as the file gave it; loading does not bring it to the
    // current one.
    EXPECT_EQ(manager->GetSecondCopy()->version, 0x101);
}

TEST_F(SaveRequestTest, SaveInterruptedBeforeTheRenameLeavesTheOldFileReadable)
{
    ASSERT_EQ(SaveWithBalance(100), SaveStatus::kDone);
    ops.failReplace = true;
    // The data is written but never takes the old file's place, so the save fails and the file
    // still holds 100.
    EXPECT_EQ(SaveWithBalance(200), SaveStatus::kWriteFailed);
    ops.failReplace = false;
    manager->RequestLoad(SaveKind::kRecord, -1);
    RunSave();
    ASSERT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    EXPECT_EQ(manager->GetSecondCopy()->balance, 100);
}

TEST_F(SaveRequestTest, FirstWriteOnAFullDiskEndsWithNoSpaceButAnExistingFileIsRewritten)
{
    ops.tinyDisk = true;
    EXPECT_EQ(SaveWithBalance(1), SaveStatus::kNoSpace);
    EXPECT_FALSE(save_test::fs::exists(SaveFolder() / "save.dat"));
    // Three bytes are enough to count as an existing file. The disk still reports 1000 free bytes,
    // yet this save succeeds, so the lack of space stops a first write and not a rewrite.
    WriteAll(SaveFolder() / "save.dat", "old", 3);
    EXPECT_EQ(SaveWithBalance(2), SaveStatus::kDone);
    EXPECT_EQ(SaveFile().size(), sizeof(SystemData));
}

TEST_F(SaveRequestTest, ExistenceTestOfAMissingStoryShowsTheFailedStateForOneFrame)
{
    ASSERT_EQ(manager->RequestExists(SaveKind::kStory, 5), 1);
    std::vector<int32_t> states = RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kMissing);
    // With fewer than two states, `size() - 2` would wrap round to a huge index.
    ASSERT_GE(states.size(), 2u);
    // The last state is idle, so the failure shows in the frame just before it.
    EXPECT_EQ(states[states.size() - 2], CSaveDataManager::kStateFailed);
    EXPECT_EQ(CountFailedFrames(states), 1);
}

TEST_F(SaveRequestTest, StoryBlockRoundTrips)
{
    uint8_t* story = manager->GetStoryBlock();
    // 13 is odd, so 256 bytes in a row all differ and a shifted or repeated part would show: byte
    // 8 holds 104, byte 20 holds 260 - 256 = 4. The first eight bytes are left as the manager has
    // them.
    for (size_t i = 8; i < CSaveDataManager::kStoryBlockSize; ++i)
        story[i] = static_cast<uint8_t>(i * 13);
    ASSERT_EQ(manager->BeginSave(SaveKind::kStory, 2), 1);
    RunSave();
    ASSERT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    // Copied after the save, so that whatever the first eight bytes held when the request ended is
    // part of the comparison.
    const std::vector<unsigned char> expected(story, story + CSaveDataManager::kStoryBlockSize);
    EXPECT_EQ(ReadAll(SaveFolder() / "story02.dat"), expected);
    // Cleared, so that the matching bytes below must come from the file.
    std::memset(story, 0, CSaveDataManager::kStoryBlockSize);
    manager->RequestLoad(SaveKind::kStory, 2);
    RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kDone);
    EXPECT_EQ(std::vector<unsigned char>(story, story + CSaveDataManager::kStoryBlockSize), expected);
}

// One request to the manager and the status it must end with. The call itself must answer 1 even
// when the operation is bound to fail.
struct StatusCase {
    const char* name;
    std::function<int(CSaveDataManager&)> request;
    int32_t expected;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class SaveRequestStatus : public SaveRequestTest, public ::testing::WithParamInterface<StatusCase> {};

// Runs one operation to its end and then a second request, to show that no outcome, good or bad,
// leaves the manager busy.
TEST_P(SaveRequestStatus, EveryOperationEndsWithItsStatus)
{
    const StatusCase& c = GetParam();
    // Five bytes are enough for the existence test and the deletion, and too few for a load. Story
    // 8 gets no file and serves the cases of a missing one.
    WriteAll(SaveFolder() / "story09.dat", "story", 5);
    ASSERT_EQ(c.request(*manager), 1);
    const std::vector<int32_t> states = RunSave();
    EXPECT_EQ(manager->GetSaveResult(), c.expected);
    EXPECT_EQ(CountFailedFrames(states), c.expected == SaveStatus::kDone ? 0 : 1);
    EXPECT_FALSE(manager->IsSaving());
    EXPECT_EQ(manager->RequestExists(SaveKind::kRecord), 1);  // the queue moves on
    // That check is a request too: it runs to its end, so no save is left pending for the
    // tests that follow.
    RunSave();
    EXPECT_FALSE(manager->IsSaving());
}

// Kinds are plain numbers here: 0 the record, 1 a replay, 2 the list, 3 a story. An unknown kind
// or a story number of 100 is not refused at the call; it runs as a request and fails with its
// status.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRequestStatus,
    ::testing::Values(
        StatusCase{"save_record", [](auto& m) { return m.BeginSave(0, -1); }, SaveStatus::kDone},
        StatusCase{"write_story", [](auto& m) { return m.RequestWrite(3, 4); }, SaveStatus::kDone},
        StatusCase{"write_list", [](auto& m) { return m.RequestWrite(2, -1); }, SaveStatus::kDone},
        StatusCase{"load_missing_story", [](auto& m) { return m.RequestLoad(3, 8); }, SaveStatus::kReadFailed},
        StatusCase{"load_short_story", [](auto& m) { return m.RequestLoad(3, 9); }, SaveStatus::kWrongSize},
        StatusCase{"delete_story", [](auto& m) { return m.RequestDelete(3, 9); }, SaveStatus::kDone},
        StatusCase{"delete_missing_story", [](auto& m) { return m.RequestDelete(3, 8); },
                   SaveStatus::kDeleteFailed},
        StatusCase{"exists_story", [](auto& m) { return m.RequestExists(3, 9); }, SaveStatus::kExists},
        StatusCase{"exists_missing_story", [](auto& m) { return m.RequestExists(3, 8); }, SaveStatus::kMissing},
        StatusCase{"operation_5", [](auto& m) { return m.RequestOperation5(0); }, SaveStatus::kNotServed},
        StatusCase{"operation_6", [](auto& m) { return m.RequestOperation6(); }, SaveStatus::kNotServed},
        StatusCase{"operation_8", [](auto& m) { return m.RequestOperation8(); }, SaveStatus::kNotServed},
        StatusCase{"unknown_kind", [](auto& m) { return m.BeginSave(7, 0); }, SaveStatus::kNotServed},
        StatusCase{"story_number_100", [](auto& m) { return m.BeginSave(3, 100); }, SaveStatus::kNoSuchEntry},
        StatusCase{"story_without_number", [](auto& m) { return m.RequestExists(3); }, SaveStatus::kNoSuchEntry},
        StatusCase{"load_replay_not_listed", [](auto& m) { return m.RequestLoad(1, 0); },
                   SaveStatus::kNoSuchEntry}));

TEST_F(SaveRequestTest, ReplayJobsNeedTheBattleInputRecord)
{
    // Without access to the battle's input record there is nothing to make a replay from. The
    // request is still accepted, and the first list entry must stay unused after it fails.
    SetBattleInputRecordAccess(nullptr);
    ASSERT_EQ(manager->BeginSave(SaveKind::kReplay, -1), 1);
    RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kNotServed);
    EXPECT_EQ(manager->GetReplayList().record.entries[0].used, 0);
}

TEST_F(SaveRequestTest, WriteFailsWithoutADataHome)
{
    // Both variables have to go: by the XDG rules the data folder falls back to one under HOME
    // when XDG_DATA_HOME is not set.
    save_test::ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    save_test::ScopedEnv noHome("HOME", nullptr);
    ASSERT_EQ(manager->BeginSave(SaveKind::kRecord, -1), 1);
    RunSave();
    EXPECT_EQ(manager->GetSaveResult(), SaveStatus::kWriteFailed);
}

} // namespace
