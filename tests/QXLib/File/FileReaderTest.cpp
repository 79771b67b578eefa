/*
 * Runs file requests through the whole path: a test queues a request in the ring, the controller's
 * frame step hands its id to the reader thread, and a later step marks the slot done or failed.
 * Covered are descrambling, chunks, writes, listings, pausing and refused ids. Reads take logical
 * paths into the content folder, while writes and listings take real paths. Slots are inspected
 * before they are released, and the controller has to be stepped for requests to complete.
 */
#include "QXLib/File/QXWin_CFileReader_Thread.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CFileController.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "content/ContentFolderWriter.h"

namespace {

using namespace file_test;

// A reader thread and a controller over a ring of their own, with a content folder of
// stored files scrambled by the made-up key.
class FileReader : public ::testing::Test {
protected:
    // Members are built in declaration order: the content needs the directory, the reader needs
    // the ring, and the controller needs both reader and ring. Destruction runs in reverse, so the
    // reader is gone before the ring it points to. Moving a declaration would break this.
    FileReader() : content(dir.Str(), TestKey()), reader(&ring)
    {
        ring.Init(128);
        reader.Start(128);
        controller = std::make_unique<QX_CFileController>(&reader, 128, &ring);
    }

    // Writes plain bytes as a scrambled file under the stored name of the logical path. A failed
    // ASSERT leaves just this helper, and the calling test carries on.
    void Store(const std::string& logicalPath, const std::vector<uint8_t>& plain)
    {
        std::string error;
        ASSERT_TRUE(content_tools::WriteStoredFile(dir.Str(), logicalPath, plain, TestKey(), &error)) << error;
    }

    // Queues the request without starting it; the work begins when the controller is next stepped.
    // The buffer has to outlive the request, since the reader thread fills it.
    int32_t Request(void* buffer, const std::string& path, uint32_t offset, uint32_t size, uint32_t chunk,
                    int32_t operation = QX_FILEOP_READ)
    {
        int32_t id = -1;
        EXPECT_EQ(ring.Request(buffer, path.c_str(), offset, size, chunk, &id, operation), 1);
        return id;
    }

    // Runs frames until the request finished; then answers its slot.
    const QX_FileRequest& Finish(int32_t id)
    {
        EXPECT_TRUE(RunUntilDone(*controller, ring, id));
        // The result refers to the slot inside the ring, so use it before releasing the id.
        return *ring.GetRequest(id);
    }

    TempDir dir;
    ScopedContent content;
    QX_CFileRequestManager ring;
    QXWin_CFileReader_Thread reader;
    std::unique_ptr<QX_CFileController> controller;
};

TEST_F(FileReader, ReadsAWholeContentFileDescrambled)
{
    const std::vector<uint8_t> plain = Pattern(10000);
    Store("data/Sound/BGM/title.xwb", plain);

    std::vector<uint8_t> buffer(plain.size());
    // Any spelling of the logical path names the same stored file.
    const int32_t id = Request(buffer.data(), "DATA\\sound\\bgm\\Title.XWB", 0, 0, 0);
    const QX_FileRequest& slot = Finish(id);
    EXPECT_EQ(ring.IsFailed(id), 0);
    // The request was made with size 0, so the number compared here was filled in while serving
    // it.
    EXPECT_EQ(slot.size, plain.size()) << "size 0 asks for the whole file and learns its size";
    EXPECT_EQ(slot.done, plain.size());
    EXPECT_EQ(buffer, plain);
    EXPECT_EQ(ring.Release(id), 1);
}

TEST_F(FileReader, EachChunkIsDescrambledFromTheStartIndexAndStaysInsideTheBuffer)
{
    const std::vector<uint8_t> plain = Pattern(100, 7);
    Store("data/chunked.bin", plain);
    // substr(6) drops "asset/", because the directory itself stands in for that part. This reads
    // the scrambled bytes as they lie on disk.
    const std::vector<uint8_t> stored = ReadBytes(dir.Path() / AssetNameOf("data/chunked.bin").substr(6));
    const uint32_t start = AssetStartIndex(AssetNameOf("data/chunked.bin"));

    // Every read call restarts the key at the file's start index: after the first chunk
    // the bytes differ from the plain file, exactly as the rule says.
    std::vector<uint8_t> expected = stored;
    // Chunks start at 0, 30, 60 and 90; the last one has 10 bytes, hence the min.
    for (size_t at = 0; at < expected.size(); at += 30)
        TestKey().Apply(expected.data() + at, std::min<size_t>(30, expected.size() - at), start);

    std::vector<uint8_t> buffer(100 + 16, 0xEE); // 16 guard bytes after the 100 asked for
    const int32_t id = Request(buffer.data(), "data/chunked.bin", 0, 100, 30);
    const QX_FileRequest& slot = Finish(id);
    EXPECT_EQ(ring.IsFailed(id), 0);
    EXPECT_EQ(slot.done, 100u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 100), expected);
    // The file was scrambled in one run from the start index, so the first chunk, which begins at
    // that same index, comes out plain.
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 30), std::vector<uint8_t>(plain.begin(), plain.begin() + 30));
    // A last chunk read at its full 30 bytes would run to byte 120 and overwrite the guard.
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 100, buffer.end()), std::vector<uint8_t>(16, 0xEE));
}

TEST_F(FileReader, AReadFromAnOffsetIsDescrambledAsIfItBeganTheFile)
{
    Store("data/offset.bin", Pattern(200, 3));
    const std::vector<uint8_t> stored = ReadBytes(dir.Path() / AssetNameOf("data/offset.bin").substr(6));
    std::vector<uint8_t> expected(stored.begin() + 50, stored.begin() + 70);
    // The key begins at the file's start index and is not moved on by the offset of 50, so a
    // caller who wants plain data has to read from the beginning of the file.
    TestKey().Apply(expected.data(), expected.size(), AssetStartIndex(AssetNameOf("data/offset.bin")));

    std::vector<uint8_t> buffer(20);
    const int32_t id = Request(buffer.data(), "data/offset.bin", 50, 20, 0);
    EXPECT_EQ(Finish(id).done, 20u);
    EXPECT_EQ(ring.IsFailed(id), 0);
    EXPECT_EQ(buffer, expected);
}

// A failed request still reports how far it got: asking for 100 bytes of a 64-byte file ends with
// done at 64 and a read error. The error code separates a file that could not be opened from one
// that could not be read in full.
TEST_F(FileReader, FailedReadsEndFailedNotDone)
{
    Store("data/short.bin", Pattern(64));
    std::vector<uint8_t> buffer(256);
    struct Case {
        const char* name;
        void* buffer;
        const char* path;
        uint32_t size;
        int32_t error;
        uint32_t done;
    } cases[] = {
        {"missing file", buffer.data(), "data/missing.bin", 0, QX_FILEERR_OPEN, 0},
        {"file shorter than asked", buffer.data(), "data/short.bin", 100, QX_FILEERR_READ, 64},
        {"null buffer", nullptr, "data/short.bin", 0, QX_FILEERR_READ, 0},
    };
    for (const Case& c : cases) {
        const int32_t id = Request(c.buffer, c.path, 0, c.size, 0);
        const QX_FileRequest& slot = Finish(id);
        EXPECT_EQ(slot.state, QX_FILEREQ_FAILED) << c.name;
        EXPECT_EQ(ring.IsFailed(id), 1) << c.name;
        EXPECT_EQ(slot.error, c.error) << c.name;
        EXPECT_EQ(slot.done, c.done) << c.name;
        EXPECT_EQ(ring.Release(id), 1) << c.name;
    }
}

TEST_F(FileReader, WriteNewCreatesAndWriteExistingTruncates)
{
    ScopedCwd cwd(dir.Path()); // writes use real paths, relative to the working directory
    std::vector<uint8_t> data = Pattern(50, 9);

    // 50 bytes in chunks of 7 make seven full writes and a last one of a single byte.
    int32_t id = Request(data.data(), "new.dat", 0, 50, 7, QX_FILEOP_WRITE_NEW);
    EXPECT_EQ(Finish(id).done, 50u);
    EXPECT_EQ(ring.IsFailed(id), 0);
    EXPECT_EQ(ReadBytes("new.dat"), data) << "written unscrambled, in chunks";
    ring.Release(id);

    // Creating a file that exists fails and leaves it alone.
    std::vector<uint8_t> other = Pattern(10, 4);
    id = Request(other.data(), "new.dat", 0, 10, 0, QX_FILEOP_WRITE_NEW);
    Finish(id);
    EXPECT_EQ(ring.IsFailed(id), 1);
    EXPECT_EQ(ReadBytes("new.dat"), data);
    ring.Release(id);

    // Overwriting truncates the longer file first.
    id = Request(other.data(), "new.dat", 0, 10, 0, QX_FILEOP_WRITE_EXISTING);
    // Without the truncation, 40 bytes of the earlier 50-byte content would remain behind the new
    // 10.
    EXPECT_EQ(Finish(id).done, 10u);
    EXPECT_EQ(ring.IsFailed(id), 0);
    EXPECT_EQ(ReadBytes("new.dat"), other);
    ring.Release(id);

    // Overwriting a missing file fails and creates nothing.
    id = Request(other.data(), "absent.dat", 0, 10, 0, QX_FILEOP_WRITE_EXISTING);
    Finish(id);
    EXPECT_EQ(ring.IsFailed(id), 1);
    EXPECT_FALSE(fs::exists("absent.dat"));
}

// Adds a small directory with four files and one subdirectory. Each file holds its own name as
// text, which fixes its size: c.dat has 5 bytes.
class FileReaderListing : public FileReader {
protected:
    void SetUp() override
    {
        list = dir.Path() / "list";
        fs::create_directory(list);
        for (const char* name : {"b.txt", "a.txt", "c.dat", "abc.txt"})
            WriteText(list / name, name);
        fs::create_directory(list / "sub");
    }
    std::string P(const std::string& pattern) const { return (list / pattern).string(); }
    fs::path list;
};

TEST_F(FileReaderListing, CountsMatchesOfStarAndQuestionMarkPatterns)
{
    // "*" gives 5 because the subdirectory counts as a match, and "*.*" gives 5 because it also
    // matches "sub", which has no dot. "?" stands for exactly one character, so "?.txt" takes
    // a.txt and b.txt but not abc.txt.
    struct Case {
        const char* pattern;
        uint32_t count;
    } cases[] = {{"*.txt", 3}, {"?.txt", 2}, {"?.dat", 1}, {"*", 5}, {"*.*", 5}, {"a*", 2}, {"*.png", 0}, {"a?c.*", 1}};
    for (const Case& c : cases) {
        const int32_t id = Request(nullptr, P(c.pattern), 0, 0, 0, QX_FILEOP_COUNT);
        // A count request needs no buffer; its result comes back in done. The direct CountFiles
        // call below has to agree with it.
        EXPECT_EQ(Finish(id).done, c.count) << c.pattern;
        EXPECT_EQ(ring.IsFailed(id), 0) << c.pattern;
        ring.Release(id);
        EXPECT_EQ(reader.CountFiles(P(c.pattern).c_str()), int32_t(c.count)) << c.pattern;
    }
}

TEST_F(FileReaderListing, ListsNamesEachFollowedBySemicolon)
{
    // For a listing the size field is the greatest number of names, not a byte count. Names arrive
    // in sorted order, so a limit of 2 keeps a.txt and abc.txt and leaves out b.txt.
    struct Case {
        const char* pattern;
        uint32_t most;
        const char* expected;
    } cases[] = {
        {"*.txt", 0, "a.txt;"}, // at least one name, also for a size of 0
        {"*.txt", 2, "a.txt;abc.txt;"},
        {"*.txt", 10, "a.txt;abc.txt;b.txt;"},
    };
    for (const Case& c : cases) {
        char buffer[256];
        // The filler makes any byte written past the expected text visible, a terminating zero
        // included.
        std::memset(buffer, '#', sizeof buffer);
        const int32_t id = Request(buffer, P(c.pattern), 0, c.most, 0, QX_FILEOP_LIST);
        Finish(id);
        EXPECT_EQ(ring.IsFailed(id), 0);
        const size_t n = std::strlen(c.expected);
        EXPECT_EQ(std::string(buffer, n), c.expected);
        EXPECT_EQ(buffer[n], '#') << "nothing follows the last ';'";
        ring.Release(id);
    }
    char buffer[64];
    const int32_t id = Request(buffer, P("*.png"), 0, 4, 0, QX_FILEOP_LIST);
    Finish(id);
    EXPECT_EQ(ring.IsFailed(id), 1) << "a listing that finds nothing fails";
}

TEST_F(FileReaderListing, SynchronousListingAndDirectoryWalk)
{
    char names[256] = {};
    // The direct call differs from the queued listing: names end in a newline instead of a
    // semicolon, and a limit of 0 gives no names instead of one. The two names take 6 + 8 = 14
    // bytes.
    EXPECT_EQ(reader.ListFiles(names, 2, P("*.txt").c_str()), 2);
    EXPECT_EQ(std::string(names, 14), "a.txt\nabc.txt\n");
    EXPECT_EQ(reader.ListFiles(names, 0, P("*.txt").c_str()), 0);
    EXPECT_EQ(reader.ListFiles(nullptr, 3, P("*.txt").c_str()), 0);
    EXPECT_EQ(reader.ListFiles(names, 3, P("*.png").c_str()), 0);

    QX_FileFindEntry entry;
    // The reader keeps the position of the walk between FindNext calls, so a walk is bracketed by
    // BeginFind and EndFind. The second BeginFind below starts afresh with another pattern.
    EXPECT_EQ(reader.BeginFind(), 1);
    std::vector<std::string> walked;
    while (reader.FindNext(&entry, P("?.*").c_str()))
        walked.push_back(entry.name);
    EXPECT_EQ(walked, (std::vector<std::string>{"a.txt", "b.txt", "c.dat"}));
    EXPECT_EQ(reader.EndFind(), 0);

    reader.BeginFind();
    ASSERT_EQ(reader.FindNext(&entry, P("c.dat").c_str()), 1);
    EXPECT_EQ(entry.size, 5u);
    EXPECT_GT(entry.creationTime, 116444736000000000ull) << "a file time after 1970";
    reader.EndFind();
    EXPECT_EQ(reader.FindNext(nullptr, P("*").c_str()), 0);
}

TEST_F(FileReader, RequestsWithoutFileAccessCompleteInOneFrame)
{
    // The path is never stored, so an attempt to open it would end the request as failed. Exactly
    // one frame is demanded of QX_FILEOP_IMMEDIATE; for the other values the test asks that they
    // complete without failure.
    for (int32_t operation : {QX_FILEOP_IMMEDIATE, 1, 4, 8, 99}) {
        const int32_t id = Request(nullptr, "data/never-opened.bin", 0, 0, 0, operation);
        int frames = 0;
        ASSERT_TRUE(RunUntilDone(*controller, ring, id, &frames));
        if (operation == QX_FILEOP_IMMEDIATE) {
            EXPECT_EQ(frames, 1);
        }
        EXPECT_EQ(ring.IsFailed(id), 0) << operation;
        ring.Release(id);
    }
}

// With steady completion a read completes on the frame step after the one that issued it,
// however fast the reader served it; requests without file access still take one step.
// Without it a read may complete in its own step, when the reader was quick enough.
TEST_F(FileReader, SteadyCompletionEndsAReadOnTheStepAfterItsIssue)
{
    Store("data/small.bin", Pattern(16));
    // The setting is static and so outlives this test's controller. Clearing it in a destructor
    // keeps it from leaking into later tests, however this one is left.
    struct Reset {
        ~Reset() { QX_CFileController::SetSteadyCompletion(false); }
    } reset;
    QX_CFileController::SetSteadyCompletion(true);
    std::vector<uint8_t> buffer(16);
    // How quickly the thread serves a read varies from run to run, so the rounds give it repeated
    // chances to finish within the issuing step.
    for (int round = 0; round < 20; ++round) {
        const int32_t id = Request(buffer.data(), "data/small.bin", 0, 0, 0);
        controller->Update();
        EXPECT_FALSE(ring.IsDone(id)) << "completed in the step that issued it (round " << round << ")";
        // The reader has finished before the next step (the frame budget's wait does this).
        while (!reader.IsFinished(id))
            std::this_thread::yield();
        controller->Update();
        EXPECT_TRUE(ring.IsDone(id)) << round;
        EXPECT_EQ(buffer, Pattern(16));
        ring.Release(id);
    }
    const int32_t immediate = Request(nullptr, "data/never-opened.bin", 0, 0, 0, QX_FILEOP_IMMEDIATE);
    controller->Update();
    EXPECT_TRUE(ring.IsDone(immediate)) << "a request without file access completes in its own step";
    ring.Release(immediate);
}

TEST_F(FileReader, MoreRequestsThanTheReaderListHoldsAllComplete)
{
    // The reader holds two waiting ids; the rest are refused and offered again in later
    // frames, never lost.
    reader.Start(2);
    // The outer vector may grow while reads are pending. Growth moves the inner vectors without
    // moving their bytes, so the pointers already given to requests stay valid.
    std::vector<std::vector<uint8_t>> plains, buffers;
    std::vector<int32_t> ids;
    for (int i = 0; i < 40; ++i) {
        const std::string path = "data/many/" + std::to_string(i) + ".bin";
        // Sizes 300 to 339 and a different second argument per file make a swapped or lost read
        // show up in the comparison.
        plains.push_back(Pattern(300 + size_t(i), uint32_t(i)));
        Store(path, plains.back());
    }
    for (int i = 0; i < 40; ++i) {
        buffers.emplace_back(plains[size_t(i)].size());
        ids.push_back(Request(buffers.back().data(), "data/many/" + std::to_string(i) + ".bin", 0, 0, 0));
    }
    // Waiting in issue order is enough: the frames run for one id also advance the others, so a
    // later id may already be done.
    for (size_t i = 0; i < ids.size(); ++i) {
        Finish(ids[i]);
        EXPECT_EQ(ring.IsFailed(ids[i]), 0) << i;
        EXPECT_EQ(buffers[i], plains[i]) << i;
    }
}

TEST_F(FileReader, PauseDropsListedRequestsAsFailedUntilClearedAndResumed)
{
    const std::vector<uint8_t> plain = Pattern(4096, 5);
    Store("data/pause.bin", plain);
    // Sixty reads of 4096 bytes make it likely that some are still waiting when the pause arrives.
    // How many get served depends on timing, so the checks below accept either outcome for each
    // request.
    std::vector<std::vector<uint8_t>> buffers(60, std::vector<uint8_t>(plain.size()));
    std::vector<int32_t> ids;
    for (auto& b : buffers)
        ids.push_back(Request(b.data(), "data/pause.bin", 0, 0, 0));
    controller->Update(); // issue them all
    reader.RequestPause();

    int frames = 0;
    // Frames keep running while the pause takes hold, and the bound makes a pause that never
    // settles fail the assertion below.
    while (!reader.IsPaused() && frames++ < 2000000) {
        controller->Update();
        std::this_thread::yield();
    }
    ASSERT_EQ(reader.IsPaused(), 1);

    // Once paused, every issued request has finished: served ones with their data,
    // dropped ones as failed with nothing read. None is done with wrong data.
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(ring.IsDone(ids[i]), 1) << i;
        if (ring.IsFailed(ids[i]))
            EXPECT_EQ(ring.GetRequest(ids[i])->done, 0u) << i;
        else
            EXPECT_EQ(buffers[i], plain) << i;
    }

    // While paused nothing new is taken.
    std::vector<uint8_t> later(plain.size());
    int32_t id = Request(later.data(), "data/pause.bin", 0, 0, 0);
    for (int i = 0; i < 5; ++i)
        controller->Update();
    // The request is held in the ring and not failed, in contrast to those already issued when the
    // pause came.
    EXPECT_EQ(ring.GetRequest(id)->state, QX_FILEREQ_QUEUED);

    // Recovery: clear the ring, resume, request again.
    ring.ClearAll();
    // Resuming comes after the clear, so the request queued during the pause is dropped and not
    // served. Its id is void from then on, which is why a new one is requested.
    reader.Resume();
    EXPECT_EQ(reader.IsPaused(), 0);
    id = Request(later.data(), "data/pause.bin", 0, 0, 0);
    Finish(id);
    EXPECT_EQ(ring.IsFailed(id), 0);
    EXPECT_EQ(later, plain);
}

// The rounded size is (size / sector + 1) * sector. For 4096 bytes and a sector of 4096 that is 2
// * 4096 = 8192, and for 1000 bytes and 512 it is 2 * 512 = 1024. A sector size of 0 leaves the
// size as it is, and a missing file gives -1.
TEST_F(FileReader, FileSizeIsRoundedBySectorUnlessExact)
{
    Store("data/4k.bin", Pattern(4096));
    Store("data/1000.bin", Pattern(1000));
    struct Case {
        const char* path;
        uint32_t sector;
        int exact;
        int64_t size;
    } cases[] = {
        {"data/4k.bin", 4096, 0, 8192}, // the rule always adds a sector
        {"data/4k.bin", 4096, 1, 4096},
        {"data/1000.bin", 512, 0, 1024},
        {"data/1000.bin", 0, 0, 1000},
        {"data/missing.bin", 512, 1, -1},
    };
    for (const Case& c : cases) {
        reader.SetSectorSize(c.sector);
        EXPECT_EQ(reader.GetFileSize(c.path, c.exact), c.size) << c.path << " " << c.sector;
    }
    EXPECT_EQ(reader.QueryDiskFreeSpace(dir.Str().c_str()), 1);
    EXPECT_EQ(reader.GetSectorSize(), 512u);
}

// The ring has 128 slots, so 127 is the last valid id. IsFinished answers 0 for an id outside that
// range but 1 for a valid one that was never listed, so a 1 alone does not prove that a request
// was served.
TEST_F(FileReader, IdsOutsideTheRingAreRefused)
{
    EXPECT_EQ(reader.Enqueue(-1), 0);
    EXPECT_EQ(reader.Enqueue(128), 0);
    EXPECT_EQ(reader.IsFinished(128), 0);
    EXPECT_EQ(reader.IsFinished(5), 1) << "an id never listed counts as finished";
}

// Works without the fixture, whose constructor already starts the reader. Enqueue is tried before
// Start and again after Stop; id 0 is in range, so the refusal is due to the reader not running.
TEST(FileReaderStopped, AReaderThatIsNotRunningRefusesWork)
{
    QX_CFileRequestManager ring;
    ring.Init(4);
    QXWin_CFileReader_Thread reader(&ring);
    EXPECT_EQ(reader.Enqueue(0), 0);
    ASSERT_EQ(reader.Start(4), 1);
    reader.Stop();
    EXPECT_EQ(reader.Enqueue(0), 0);
}

} // namespace
