#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "QXLib/Save/SaveTestDirs.h"
#include "platform/Paths.h"
#include "platform/PathsIO.h"

using save_test::ScopedEnv;
using save_test::TempDir;

namespace {

struct DataHomeCase {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    const char* expected;
};

void PrintTo(const DataHomeCase& c, std::ostream* os)
{
    *os << "xdg=" << (c.xdg ? c.xdg : "(unset)") << " home=" << (c.home ? c.home : "(unset)");
}

class PathsDataHome : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(PathsDataHome, FollowsTheXdgRule)
{
    const DataHomeCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(plat::Paths::DataHome(), c.expected);
    EXPECT_EQ(plat::Paths::AppDataFolder(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathsDataHome,
                         ::testing::Values(DataHomeCase{"/data/xdg", "/home/u", "/data/xdg"},
                                           DataHomeCase{nullptr, "/home/u", "/home/u/.local/share"},
                                           DataHomeCase{"", "/home/u/", "/home/u/.local/share"},
                                           DataHomeCase{"relative/dir", "/home/u", "/home/u/.local/share"},
                                           DataHomeCase{nullptr, nullptr, ""}));

TEST(Paths, ConvertsDesktopSeparatorsAndJoins)
{
    EXPECT_EQ(plat::Paths::ToNativeSeparators("Kiv Gala Sprint\\Save\\Replay\\"), "Kiv Gala Sprint/Save/Replay/");
    EXPECT_EQ(plat::Paths::Join("/a", "b"), "/a/b");
    EXPECT_EQ(plat::Paths::Join("/a/", "b"), "/a/b");
    EXPECT_EQ(plat::Paths::Join("/a/", "/b"), "/a/b");
    EXPECT_EQ(plat::Paths::Join("", "b"), "b");
}

TEST(PathsIO, WritesDurablyAndReadsBackExactly)
{
    TempDir dir;
    const std::string folder = (dir.Path() / "x" / "y").string();
    ASSERT_TRUE(plat::CreateDirectories(folder));
    EXPECT_TRUE(plat::IsDirectory(folder));
    const std::string path = folder + "/file.dat";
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
    const std::string temp = target + ".tmp";
    ASSERT_TRUE(plat::WriteFileDurably(target, "old", 3));
    ASSERT_TRUE(plat::WriteFileDurably(temp, "newer", 5));
    ASSERT_TRUE(plat::ReplaceFile(temp, target));
    EXPECT_FALSE(plat::FileExists(temp));
    char buffer[5];
    ASSERT_TRUE(plat::ReadFileBytes(target, buffer, 5));
    EXPECT_EQ(std::string(buffer, 5), "newer");
    EXPECT_FALSE(plat::ReplaceFile(temp, target));  // nothing to rename
    EXPECT_TRUE(plat::RemoveFile(target));
    EXPECT_FALSE(plat::RemoveFile(target));
    EXPECT_EQ(plat::FileSize(target), -1);
    EXPECT_EQ(plat::FileSize(dir.Str()), -1);  // a folder is no file
}

TEST(PathsIO, FailedWriteLeavesNoFileAndFreeSpaceIsKnown)
{
    TempDir dir;
    const std::string path = (dir.Path() / "missing-folder" / "f.dat").string();
    EXPECT_FALSE(plat::WriteFileDurably(path, "x", 1));
    EXPECT_FALSE(plat::FileExists(path));
    uint64_t freeBytes = 0;
    EXPECT_TRUE(plat::GetFreeBytes(dir.Str(), freeBytes));
    EXPECT_GT(freeBytes, 0u);
    EXPECT_FALSE(plat::GetFreeBytes((dir.Path() / "nope").string(), freeBytes));
}

} // namespace
