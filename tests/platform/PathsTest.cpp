/*
 * Checks which folders the platform layer picks for data and cache, and how its file helpers
 * succeed or fail. The folder tests set environment variables for a scope and compare the
 * resulting strings. The file tests build what they need inside a temporary folder of their own,
 * then check the effect through a second helper, such as reading back what was written. Failures
 * matter as much as successes here: a missing folder, a pipe, a size limit or a full device has to
 * be reported in its own way.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "QXLib/Save/SaveTestDirs.h"
#include "platform/Paths.h"
#include "platform/PathsIO.h"

using save_test::ScopedEnv;
using save_test::TempDir;

namespace {

// One row of environment and result. The cache test reuses it, so xdg stands for whichever XDG
// variable the test sets.
struct DataHomeCase {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    // Empty when neither variable gives a usable folder.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DataHomeCase. Null pointers are replaced by a word because streaming a null char pointer is
// undefined.
void PrintTo(const DataHomeCase& c, std::ostream* os)
{
    *os << "xdg=" << (c.xdg ? c.xdg : "(unset)") << " home=" << (c.home ? c.home : "(unset)");
}

class PathsDataHome : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(PathsDataHome, FollowsTheXdgRule)
{
    const DataHomeCase& c = GetParam();
    // Both variables are set in every case, because a HOME inherited from the shell would
    // otherwise decide the fallback rows.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(plat::Paths::DataHome(), c.expected);
    // The application data folder is the data home itself, with nothing appended.
    EXPECT_EQ(plat::Paths::AppDataFolder(), c.expected);
}

// An absolute XDG path wins over HOME. Unset, empty and relative values all fall back to HOME, and
// the slash at the end of "/home/u/" is not doubled. With neither variable the answer is an empty
// string.
INSTANTIATE_TEST_SUITE_P(Cases, PathsDataHome,
                         ::testing::Values(DataHomeCase{"/data/xdg", "/home/u", "/data/xdg"},
                                           DataHomeCase{nullptr, "/home/u", "/home/u/.local/share"},
                                           DataHomeCase{"", "/home/u/", "/home/u/.local/share"},
                                           DataHomeCase{"relative/dir", "/home/u", "/home/u/.local/share"},
                                           DataHomeCase{nullptr, nullptr, ""}));

TEST(Paths, CacheHomeFollowsTheXdgRule)
{
    const DataHomeCase cases[] = {
        {"/cache/xdg", "/home/u", "/cache/xdg"},
        {nullptr, "/home/u", "/home/u/.cache"},
        {"relative/dir", "/home/u", "/home/u/.cache"},
        {nullptr, nullptr, ""},
    };
    for (const DataHomeCase& c : cases) {
        // Constructed anew in each round, so no row sees the values of the row before.
        ScopedEnv xdg("XDG_CACHE_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // A plain loop does not name the failing row, so the message prints it through PrintTo.
        EXPECT_EQ(plat::Paths::CacheHome(), c.expected) << ::testing::PrintToString(c);
    }
}

TEST(Paths, ConvertsDesktopSeparatorsAndJoins)
{
    // Each backslash becomes one slash; spaces and the trailing separator stay.
    EXPECT_EQ(plat::Paths::ToNativeSeparators("Kiv Gala Sprint\\Save\\Replay\\"), "Kiv Gala Sprint/Save/Replay/");
    EXPECT_EQ(plat::Paths::Join("/a", "b"), "/a/b");
    EXPECT_EQ(plat::Paths::Join("/a/", "b"), "/a/b");
    EXPECT_EQ(plat::Paths::Join("/a/", "/b"), "/a/b");
    // An empty first part adds no slash, otherwise the relative "b" would turn into the absolute
    // "/b".
    EXPECT_EQ(plat::Paths::Join("", "b"), "b");
}

TEST(PathsIO, WritesDurablyAndReadsBackExactly)
{
    TempDir dir;
    const std::string folder = (dir.Path() / "x" / "y").string();
    // Neither x nor y exists yet, so the call has to create the parent as well.
    ASSERT_TRUE(plat::CreateDirectories(folder));
    EXPECT_TRUE(plat::IsDirectory(folder));
    const std::string path = folder + "/file.dat";
    // The pattern runs through all 256 byte values, zero and line ends included, because 7 is odd.
    // For example i = 37 gives 259, stored as 3. Treating the data as text or as a C string would
    // show up in the comparison.
    std::vector<unsigned char> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7);
    ASSERT_TRUE(plat::WriteFileDurably(path, data.data(), data.size()));
    EXPECT_EQ(plat::FileSize(path), static_cast<int64_t>(data.size()));
    std::vector<unsigned char> back(data.size());
    ASSERT_TRUE(plat::ReadFileBytes(path, back.data(), back.size()));
    EXPECT_EQ(back, data);
    // Asking for more bytes than the file holds fails.
    std::vector<unsigned char> tooMany(data.size() + 1);
    EXPECT_FALSE(plat::ReadFileBytes(path, tooMany.data(), tooMany.size()));
}

TEST(PathsIO, ReplaceSwapsTheWholeFileAndRemoveReportsMissingFiles)
{
    TempDir dir;
    const std::string target = (dir.Path() / "save.dat").string();
    // Beside the target, because a rename works only within one file system.
    const std::string temp = target + ".tmp";
    ASSERT_TRUE(plat::WriteFileDurably(target, "old", 3));
    // Longer than "old", so reading five bytes below succeeds only if the whole file was swapped.
    ASSERT_TRUE(plat::WriteFileDurably(temp, "newer", 5));
    ASSERT_TRUE(plat::ReplaceFile(temp, target));
    EXPECT_FALSE(plat::FileExists(temp));
    char buffer[5];
    ASSERT_TRUE(plat::ReadFileBytes(target, buffer, 5));
    EXPECT_EQ(std::string(buffer, 5), "newer");
    EXPECT_FALSE(plat::ReplaceFile(temp, target));  // nothing to rename
    EXPECT_TRUE(plat::RemoveFile(target));
    EXPECT_FALSE(plat::RemoveFile(target));
    // -1 keeps a missing file apart from an empty one, whose size is 0.
    EXPECT_EQ(plat::FileSize(target), -1);
    EXPECT_EQ(plat::FileSize(dir.Str()), -1);  // a folder is no file
}

TEST(PathsIO, FailedWriteLeavesNoFileAndFreeSpaceIsKnown)
{
    TempDir dir;
    const std::string path = (dir.Path() / "missing-folder" / "f.dat").string();
    // The write does not create the missing parent folder; it fails.
    EXPECT_FALSE(plat::WriteFileDurably(path, "x", 1));
    EXPECT_FALSE(plat::FileExists(path));
    uint64_t freeBytes = 0;
    EXPECT_TRUE(plat::GetFreeBytes(dir.Str(), freeBytes));
    EXPECT_GT(freeBytes, 0u);
    // The path itself has to exist, even though its parent lies on a known file system.
    EXPECT_FALSE(plat::GetFreeBytes((dir.Path() / "nope").string(), freeBytes));
}

// Only regular files are opened, and a FIFO without a writer, a device or a folder is
// refused at once instead of holding the caller.
TEST(PathsIO, OnlyRegularFilesAreOpenedAndNothingWaits)
{
    TempDir dir;
    const std::string regular = (dir.Path() / "f.dat").string();
    ASSERT_TRUE(plat::WriteFileDurably(regular, "abc", 3));
    const std::string fifo = (dir.Path() / "pipe").string();
    // Nobody opens the writing end. An ordinary blocking open for reading would wait here until
    // somebody did.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (dir.Path() / "sub").string();
    ASSERT_TRUE(plat::CreateDirectories(folder));
    const std::string unreadable = (dir.Path() / "locked.dat").string();
    ASSERT_TRUE(plat::WriteFileDurably(unreadable, "x", 1));
    ::chmod(unreadable.c_str(), 0);
    // Permission bits do not stop root, so the expectations for the locked file depend on who runs
    // the test.
    const bool asRoot = ::geteuid() == 0; // root reads it anyway

    // The text in says is only the beginning of the expected description.
    const struct {
        std::string path;
        plat::FileProblem problem;
        const char* says;
    } cases[] = {
        {regular, plat::FileProblem::None, "can be read"},
        {(dir.Path() / "none").string(), plat::FileProblem::Missing, "is missing"},
        {(dir.Path() / "none" / "f").string(), plat::FileProblem::Missing, "is missing"},
        {fifo, plat::FileProblem::NotRegular, "is unreadable: it is not a regular file"},
        {"/dev/null", plat::FileProblem::NotRegular, "is unreadable: it is not a regular file"},
        {folder, plat::FileProblem::Folder, "is unreadable: it is a folder"},
        {unreadable, asRoot ? plat::FileProblem::None : plat::FileProblem::Unreadable,
         asRoot ? "can be read" : "is unreadable: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Preset to a problem, so a call that forgot to report None would fail on the readable
        // file.
        plat::FileProblem problem = plat::FileProblem::Unreadable;
        int error = -1;
        const int fd = plat::OpenRegularFile(c.path, &problem, &error);
        EXPECT_EQ(problem, c.problem);
        // A descriptor comes back exactly when there is no problem, and the caller then has to
        // close it.
        EXPECT_EQ(fd >= 0, c.problem == plat::FileProblem::None);
        if (fd >= 0)
            ::close(fd);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(plat::DescribeFileProblem(problem, error).rfind(c.says, 0), 0u)
            << plat::DescribeFileProblem(problem, error);
        char byte = 0;
        // Reading has to agree with opening. Each readable row holds at least one byte, so a short
        // file cannot be the reason for a failure.
        EXPECT_EQ(plat::ReadFileBytes(c.path, &byte, 1), c.problem == plat::FileProblem::None);
    }
    // The descriptor of a regular file reads as usual.
    char back[3] = {};
    ASSERT_TRUE(plat::ReadFileBytes(regular, back, 3));
    EXPECT_EQ(std::string(back, 3), "abc");
}

TEST(PathsIO, ReadWholeFileKeepsToItsLimit)
{
    TempDir dir;
    const std::string path = (dir.Path() / "f.txt").string();
    ASSERT_TRUE(plat::WriteFileDurably(path, "0123456789", 10));
    // Both outputs start with wrong values, so success has to overwrite them.
    std::string out = "old";
    bool tooLarge = true;
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
    ASSERT_TRUE(plat::ReadWholeFile(path, out, 10, nullptr, nullptr, &tooLarge));
    EXPECT_EQ(out, "0123456789");
    EXPECT_FALSE(tooLarge);
    EXPECT_FALSE(plat::ReadWholeFile(path, out, 9, nullptr, nullptr, &tooLarge));
    EXPECT_TRUE(tooLarge);
    // A refused read leaves nothing behind, neither the earlier text nor the first nine bytes.
    EXPECT_TRUE(out.empty());
    plat::FileProblem problem = plat::FileProblem::None;
    EXPECT_FALSE(plat::ReadWholeFile(dir.Str(), out, 10, &problem, nullptr, &tooLarge));
    EXPECT_EQ(problem, plat::FileProblem::Folder);
    // The flag was true from the call before, so a failure of another kind has to clear it.
    EXPECT_FALSE(tooLarge);
}

TEST(PathsIO, FlushToDiskWritesTheBufferAndTellsAFailure)
{
    TempDir dir;
    const std::string path = (dir.Path() / "ring.dat").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite("abc", 1, 3, file), 3u);
    EXPECT_TRUE(plat::FlushToDisk(file));
    // Asks for the size by path, which does not count bytes still waiting in the stdio buffer.
    EXPECT_EQ(plat::FileSize(path), 3) << "the buffered bytes reached the file before close";
    std::fclose(file);
    plat::FlushFolderOf(path); // nothing to observe but that it does not disturb the file
    EXPECT_EQ(plat::FileSize(path), 3);

    // A pipe cannot be synchronised; its flushed buffer is all there is to flush.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The stream now owns ends[1], so fclose closes it and only ends[0] is closed by hand. The
    // reading end stays open until then, since writing to a pipe without a reader raises SIGPIPE.
    std::FILE* pipeEnd = ::fdopen(ends[1], "w");
    ASSERT_NE(pipeEnd, nullptr);
    std::fputc('x', pipeEnd);
    EXPECT_TRUE(plat::FlushToDisk(pipeEnd));
    std::fclose(pipeEnd);
    ::close(ends[0]);

    // A full device refuses the buffered bytes: that is a failure, not a success.
    if (std::FILE* full = std::fopen("/dev/full", "w")) {
        // This only fills the buffer; the device reports that it is full when the buffer is
        // flushed.
        std::fputc('x', full);
        EXPECT_FALSE(plat::FlushToDisk(full));
        std::fclose(full);
    }
    EXPECT_FALSE(plat::FlushToDisk(nullptr));
}

} // namespace
