/*
 * Runs save jobs against real files in a private temporary folder and checks the status, the bytes
 * on disk and what remains after a failure. A job is given its type, place and buffers, then runs
 * on the calling thread through RunJob or on a worker through StartJob. Both take their file
 * operations from an object supplied by the test, so one chosen step can fail while the others
 * really touch the disk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SaveFileOps.h"
#include "QXLib/Save/SaveStatus.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/Save/SaveUtil.h"
#include "QXLib/Save/SystemData.h"

using save_test::ReadAll;
using save_test::ScopedEnv;
using save_test::TempDir;
using save_test::WriteAll;

namespace {

// Real file operations with single steps that can be made to fail.
class FaultyOps : public SaveFileOps {
public:
    // A step made to fail returns false without touching the disk, so the files stay as the
    // earlier steps left them.
    bool failReplace = false;
    bool failWrite = false;
    bool failRemove = false;
    // While false, the real free space is reported; when true, freeBytes is, and the state of the
    // disk no longer matters.
    bool freeSpaceKnown = false;
    uint64_t freeBytes = 0;
    // Counts real and faked answers alike, so a test can prove that no query was made.
    int freeSpaceQueries = 0;

    bool ReplaceFile(const std::string& from, const std::string& to) override
    {
        return failReplace ? false : SaveFileOps::ReplaceFile(from, to);
    }
    bool WriteFileDurably(const std::string& path, const void* data, size_t size) override
    {
        return failWrite ? false : SaveFileOps::WriteFileDurably(path, data, size);
    }
    bool RemoveFile(const std::string& path) override
    {
        return failRemove ? false : SaveFileOps::RemoveFile(path);
    }
    bool GetFreeBytes(const std::string& path, uint64_t& out) override
    {
        ++freeSpaceQueries;
        if (!freeSpaceKnown)
            return SaveFileOps::GetFreeBytes(path, out);
        out = freeBytes;
        return true;
    }
};

class SaveUtilTest : public ::testing::Test {
protected:
    SaveUtilTest() : xdg("XDG_DATA_HOME", dir.Str().c_str()) {}

    // Fills in only the type and the place. Data pointers, sizes and read checks are left for the
    // test to set.
    SaveJob Job(SaveJobType type, int32_t kind, int32_t number)
    {
        SaveJob job;
        job.type = type;
        EXPECT_TRUE(SaveUtil::FillJobPlace(job, kind, number));
        return job;
    }

    // The outcome is both returned and stored in status, and the files can be checked as soon as
    // this returns.
    int32_t Run(SaveJob& job) { return SaveUtil::RunJob(job, ops, status); }

    save_test::fs::path SaveFolder() const { return dir.Path() / "Kiv Gala Sprint" / "Save"; }

    // Must stay above xdg: members are built in declaration order, and xdg takes this folder's
    // path.
    TempDir dir;
    ScopedEnv xdg;
    FaultyOps ops;
    std::atomic<int32_t> status{-1};
};

TEST(SaveUtilNames, FileNamesAndFoldersFollowTheKinds)
{
    // The record and the replay list are single files, so their number does not matter. Replays
    // and stories pad theirs to two digits, and an empty name reports a number or kind that has no
    // file.
    EXPECT_EQ(SaveUtil::GetFileName(SaveKind::kRecord, -1), "save.dat");
    EXPECT_EQ(SaveUtil::GetFileName(SaveKind::kReplay, 7), "replay07.dat");
    EXPECT_EQ(SaveUtil::GetFileName(SaveKind::kReplayList, 3), "replay_list.dat");
    EXPECT_EQ(SaveUtil::GetFileName(SaveKind::kStory, 12), "story12.dat");
    EXPECT_EQ(SaveUtil::GetFileName(SaveKind::kStory, -1), "");
    EXPECT_EQ(SaveUtil::GetFileName(SaveKind::kReplay, 100), "");
    EXPECT_EQ(SaveUtil::GetFileName(4, 0), "");
    EXPECT_EQ(SaveUtil::GetKindFolder(SaveKind::kReplay), "Save/Replay/");
    EXPECT_EQ(SaveUtil::GetKindFolder(SaveKind::kStory), "Save/");
    EXPECT_STREQ(SaveUtil::GetContentName(SaveKind::kReplayList), "replay_list_content");
}

TEST_F(SaveUtilTest, JobsLiveUnderTheDataHome)
{
    SaveJob job = Job(SaveJobType::Write, SaveKind::kReplay, 7);
    EXPECT_EQ(job.folder, (dir.Path() / "Kiv Gala Sprint" / "Save" / "Replay/").string());
    EXPECT_EQ(job.fileName, "replay07.dat");
}

TEST_F(SaveUtilTest, WriteCreatesTheFoldersAndLeavesNoTemporaryFile)
{
    std::vector<unsigned char> data(1000, 0x5A);
    SaveJob job = Job(SaveJobType::Write, SaveKind::kStory, 3);
    job.data = data.data();
    job.size = data.size();
    EXPECT_EQ(Run(job), SaveStatus::kDone);
    EXPECT_EQ(status.load(), SaveStatus::kDone);
    EXPECT_EQ(ReadAll(SaveFolder() / "story03.dat"), data);
    EXPECT_FALSE(save_test::fs::exists(SaveFolder() / "story03.dat.tmp"));
}

TEST_F(SaveUtilTest, FailedRenameKeepsThePreviousFile)
{
    const std::vector<unsigned char> old(64, 1);
    WriteAll(SaveFolder() / "save.dat", old.data(), old.size());
    std::vector<unsigned char> data(64, 2);
    // New data goes to save.dat.tmp, which ReplaceFile then moves over save.dat. With the move
    // refused, the old bytes must survive and the temporary file must be removed.
    ops.failReplace = true;
    SaveJob job = Job(SaveJobType::Write, SaveKind::kRecord, -1);
    job.data = data.data();
    job.size = data.size();
    EXPECT_EQ(Run(job), SaveStatus::kWriteFailed);
    EXPECT_EQ(ReadAll(SaveFolder() / "save.dat"), old);
    EXPECT_FALSE(save_test::fs::exists(SaveFolder() / "save.dat.tmp"));
}

TEST_F(SaveUtilTest, FreeSpaceIsAskedOnlyForANewFile)
{
    ops.freeSpaceKnown = true;
    // Too little for the 64 bytes of data, so the job must end before a file appears.
    ops.freeBytes = 10;
    std::vector<unsigned char> data(64, 3);
    SaveJob job = Job(SaveJobType::Write, SaveKind::kRecord, -1);
    job.data = data.data();
    job.size = data.size();
    EXPECT_EQ(Run(job), SaveStatus::kNoSpace);
    EXPECT_FALSE(save_test::fs::exists(SaveFolder() / "save.dat"));

    // With the file in place the same job succeeds despite the same 10 free bytes, because the
    // query is skipped.
    WriteAll(SaveFolder() / "save.dat", "x", 1);
    ops.freeSpaceQueries = 0;
    EXPECT_EQ(Run(job), SaveStatus::kDone);
    EXPECT_EQ(ops.freeSpaceQueries, 0);
}

TEST_F(SaveUtilTest, ReplayWriteAlsoWritesTheListAndReportsItsStatus)
{
    std::vector<unsigned char> replay(65536, 9);
    std::vector<unsigned char> list(38408, 4);
    SaveJob job = Job(SaveJobType::Write, SaveKind::kReplay, 2);
    // Never run; it only supplies the folder and name for the list, which travels inside the
    // replay's job.
    SaveJob listPlace = Job(SaveJobType::Write, SaveKind::kReplayList, -1);
    job.data = replay.data();
    job.size = replay.size();
    job.listImage = list;
    job.listFolder = listPlace.folder;
    job.listFileName = listPlace.fileName;
    EXPECT_EQ(Run(job), SaveStatus::kDone);
    EXPECT_EQ(ReadAll(SaveFolder() / "Replay" / "replay02.dat"), replay);
    EXPECT_EQ(ReadAll(SaveFolder() / "replay_list.dat"), list);

    // The list written second fails: the job reports the list's status.
    std::vector<unsigned char> newer(65536, 10);
    job.data = newer.data();
    struct FailSecond : FaultyOps {
        int replaces = 0;
        bool ReplaceFile(const std::string& from, const std::string& to) override
        {
            // Only the first replace, the replay's, reaches the real operation. The list's returns
            // false with the disk untouched.
            return ++replaces == 1 && SaveFileOps::ReplaceFile(from, to);
        }
    } failSecond;
    EXPECT_EQ(SaveUtil::RunJob(job, failSecond, status), SaveStatus::kWriteFailed);
    // The two files are not replaced as one unit: after this failure the new replay stands beside
    // the old list.
    EXPECT_EQ(ReadAll(SaveFolder() / "Replay" / "replay02.dat"), newer);
    EXPECT_EQ(ReadAll(SaveFolder() / "replay_list.dat"), list);
}

TEST_F(SaveUtilTest, ReadChecksSizeAndContentBeforeHandingBytesOver)
{
    SaveJob job = Job(SaveJobType::Read, SaveKind::kReplayList, -1);
    job.readSize = 38408;
    job.check = SaveReadCheck::CheckSum;
    EXPECT_EQ(Run(job), SaveStatus::kReadFailed);  // missing

    std::vector<unsigned char> list(38408, 0x33);
    SetCheckSum16(list.data(), list.size());
    // One byte short, so the size check must reject the file, and readData must stay empty so that
    // no caller gets rejected bytes.
    WriteAll(SaveFolder() / "replay_list.dat", list.data(), list.size() - 1);
    EXPECT_EQ(Run(job), SaveStatus::kWrongSize);
    EXPECT_TRUE(job.readData.empty());

    // Now the size is right but one bit differs. The same xor further down restores it for the
    // read that succeeds.
    list[100] ^= 1;
    WriteAll(SaveFolder() / "replay_list.dat", list.data(), list.size());
    EXPECT_EQ(Run(job), SaveStatus::kBadCheckSum);
    EXPECT_TRUE(job.readData.empty());

    list[100] ^= 1;
    WriteAll(SaveFolder() / "replay_list.dat", list.data(), list.size());
    EXPECT_EQ(Run(job), SaveStatus::kDone);
    EXPECT_EQ(job.readData, list);
}

TEST_F(SaveUtilTest, ExistenceAndDeleteStatuses)
{
    SaveJob exists = Job(SaveJobType::Exists, SaveKind::kStory, 4);
    EXPECT_EQ(Run(exists), SaveStatus::kMissing);
    SaveJob remove = Job(SaveJobType::Delete, SaveKind::kStory, 4);
    // Deleting a file that does not exist is reported as a failure.
    EXPECT_EQ(Run(remove), SaveStatus::kDeleteFailed);
    EXPECT_FALSE(remove.deleted);

    WriteAll(SaveFolder() / "story04.dat", "s", 1);
    // The same two job objects run a second time, so each run has to set its results afresh.
    EXPECT_EQ(Run(exists), SaveStatus::kExists);
    EXPECT_EQ(Run(remove), SaveStatus::kDone);
    EXPECT_TRUE(remove.deleted);
    EXPECT_FALSE(save_test::fs::exists(SaveFolder() / "story04.dat"));
}

TEST_F(SaveUtilTest, WorkerThreadRunsOneJobAndIsForgottenOnReset)
{
    SaveUtil& util = SaveUtil::GetInstance();
    // The instance is shared by the whole process, so a job left by an earlier test is dropped
    // first.
    util.Reset();
    util.SetFileOps(&ops);
    std::vector<unsigned char> data(32, 7);
    SaveJob job = Job(SaveJobType::Write, SaveKind::kStory, 1);
    // The job holds a raw pointer, so data, like ops, has to stay alive until the worker has
    // finished.
    job.data = data.data();
    job.size = data.size();
    ASSERT_TRUE(util.StartJob(std::move(job)));
    EXPECT_TRUE(util.HasJob());
    SaveJob second = Job(SaveJobType::Exists, SaveKind::kStory, 1);
    EXPECT_FALSE(util.StartJob(std::move(second)));  // one job at a time
    // Polls for roughly ten seconds, after which the assertion below turns a stuck worker into a
    // test failure.
    for (int i = 0; i < 10000 && !util.IsFinished(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(util.IsFinished());
    EXPECT_EQ(util.GetStatus(), SaveStatus::kDone);
    // Comes before ops is taken out, so that no job is left that could still be using it.
    util.Reset();
    util.SetFileOps(nullptr);
    EXPECT_FALSE(util.HasJob());
    EXPECT_EQ(ReadAll(SaveFolder() / "story01.dat"), data);
}

TEST(SaveUtilPlace, NoDataHomeMeansNoJob)
{
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    // HOME goes as well, since the XDG convention falls back to a folder under it when
    // XDG_DATA_HOME is not set.
    ScopedEnv home("HOME", nullptr);
    SaveJob job;
    EXPECT_FALSE(SaveUtil::FillJobPlace(job, SaveKind::kRecord, -1));
    EXPECT_EQ(SaveUtil::GetGameFolder(), "");
}

} // namespace
