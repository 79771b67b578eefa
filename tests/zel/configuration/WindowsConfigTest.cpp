/*
 * Tests the settings service that keeps its values in configs.ini, mostly by comparing the file's
 * exact text or the folder's entries after a call. Outside a batch a getter reads the file anew
 * and a setter writes it. Between BeginBatch and EndBatch the calls work on one copy in memory,
 * which is written at the end only if it changed. Later tests put unusable files in the way, leave
 * stale temporaries behind, and kill a writing process to show that the file stays whole.
 */
#include "zel/configuration/WindowsConfig.h"

#include "ConfigTestSupport.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "platform/Ini.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using config_test::TempFolderTest;
namespace fs = std::filesystem;
using WinConfig = zel::infrastructure::windows::Config;

class WindowsConfigTest : public TempFolderTest {};

TEST_F(WindowsConfigTest, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt)
{
    WinConfig c((dir_ / "Save").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "Save"));   // the folder is made at once
    EXPECT_FALSE(c.Exists());
    EXPECT_EQ(c.GetDisplayMode(), 0);
    EXPECT_EQ(c.GetDisplayResolution(), 0);
    EXPECT_EQ(c.GetVSyncMode(), 0);
    EXPECT_EQ(c.GetAntiAlias(), 0);
    EXPECT_EQ(c.GetLanguage(), "");
    EXPECT_EQ(c.GetActionKey(0), "");
    EXPECT_TRUE(c.SetDisplayMode(1));
    EXPECT_TRUE(c.Exists());
    EXPECT_EQ(c.GetPath(), (dir_ / "Save" / "configs.ini").string());
    // Only the key that was set appears; the first write does not fill in defaults for the others.
    EXPECT_EQ(Read(c.GetPath()), "[GraphicsOption]\niDisplayMode=1\n");
}

TEST_F(WindowsConfigTest, ValuesGoToTheirSectionsAndKeys)
{
    WinConfig c(dir_.string());
    ASSERT_TRUE(c.SetLanguage("english"));
    ASSERT_TRUE(c.SetDisplayResolution(2));
    ASSERT_TRUE(c.SetVSyncMode(1));
    ASSERT_TRUE(c.SetAntiAlias(1));
    ASSERT_TRUE(c.SetActionKey(10, "backspace"));
    ASSERT_TRUE(c.SetMenuKey(13, "down"));
    ASSERT_TRUE(c.SetMenuKey(0, ""));
    // Sections and keys stand in the order in which they were first written: menu entry 13 was set
    // before entry 0, so sRS_Down comes first. An empty value keeps its line.
    EXPECT_EQ(Read(c.GetPath()),
              "[SystemOption]\nsLanguage=english\n"
              "[GraphicsOption]\niDisplayResolution=2\niVSyncMode=1\niAntiAlias=1\n"
              "[KeyboardActionKeys]\nsPause=backspace\n"
              "[KeyboardMenuKeys]\nsRS_Down=down\nsUp=\n");
    EXPECT_EQ(c.GetLanguage(), "english");
    EXPECT_EQ(c.GetDisplayResolution(), 2);
    EXPECT_EQ(c.GetVSyncMode(), 1);
    EXPECT_EQ(c.GetAntiAlias(), 1);
    EXPECT_EQ(c.GetActionKey(10), "backspace");
    EXPECT_EQ(c.GetMenuKey(13), "down");
    EXPECT_EQ(c.GetActionKey(13), "");   // the menu section's keys are not the action section's
}

TEST_F(WindowsConfigTest, OutOfRangeNumbersReadAsTheTableSays)
{
    WinConfig c(dir_.string());
    // Out-of-range numbers read as 2 for mode and resolution but as 0 for vsync and anti-alias, so
    // 7 gives 2, 2, 0, 0. Text that is no number counts as 0, which is in range for all four.
    const struct {
        const char* text;
        int32_t mode, resolution, vsync, antiAlias;
    } cases[] = {
        {"7", 2, 2, 0, 0},
        {"-1", 2, 2, 0, 0},
        {"2", 2, 2, 0, 0},
        {"1", 1, 1, 1, 1},
        {"abc", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
    };
    for (const auto& k : cases) {
        const std::string v = k.text;
        Write(c.GetPath(), "[GraphicsOption]\niDisplayMode=" + v + "\niDisplayResolution=" + v +
                               "\niVSyncMode=" + v + "\niAntiAlias=" + v + "\n");
        EXPECT_EQ(c.GetDisplayMode(), k.mode) << v;
        EXPECT_EQ(c.GetDisplayResolution(), k.resolution) << v;
        EXPECT_EQ(c.GetVSyncMode(), k.vsync) << v;
        EXPECT_EQ(c.GetAntiAlias(), k.antiAlias) << v;
    }
}

// There are 11 action and 15 menu entries, so 11 and 15 are the first indices past the end. A
// refused write must not create the file either.
TEST_F(WindowsConfigTest, EntryIndicesOutsideTheTablesAreRefused)
{
    WinConfig c(dir_.string());
    EXPECT_FALSE(c.SetActionKey(11, "a"));
    EXPECT_FALSE(c.SetActionKey(-1, "a"));
    EXPECT_FALSE(c.SetMenuKey(15, "a"));
    EXPECT_EQ(c.GetMenuKey(99), "");
    EXPECT_FALSE(c.Exists());
    EXPECT_STREQ(WinConfig::ActionKeyName(9), "sMuncherSkills");
    EXPECT_STREQ(WinConfig::MenuKeyName(12), "sRS_Up");
    EXPECT_EQ(WinConfig::MenuKeyName(15), nullptr);
}

TEST_F(WindowsConfigTest, ExistsRaisesFileSystemFailures)
{
    // The settings folder's path is a plain file, so configs.ini cannot lie beneath it. Exists
    // reports this by throwing, whereas setters return false.
    Write(dir_ / "plain", "not a folder");
    WinConfig c((dir_ / "plain").string());
    try {
        c.Exists();
        FAIL() << "no error raised";
    } catch (const fs::filesystem_error& e) {
        EXPECT_NE(std::string(e.what()).find("exists"), std::string::npos);
    }
    EXPECT_FALSE(c.SetDisplayMode(1));   // writes fail, reads give defaults
    EXPECT_EQ(c.GetDisplayMode(), 0);
}

TEST_F(WindowsConfigTest, DefaultLocationIsTheSaveFolderUnderXdgData)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the text that getenv returned. Afterwards old
    // only tells whether the variable was set.
    const std::string keep = old ? old : "";
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    WinConfig c;
    EXPECT_EQ(c.GetPath(), (dir_ / "Kiv Gala Sprint" / "Save" / "configs.ini").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "Kiv Gala Sprint" / "Save"));
    if (old)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(WindowsConfigTest, WithoutADataHomeThereIsNoFile)
{
    // Neither variable names an absolute folder: nothing is written anywhere, not even
    // into the working folder, and reads give the defaults.
    save_test::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    save_test::ScopedEnv home("HOME", "relative");
    // With dir_ as the working folder, a path wrongly built from "relative" would leave an entry
    // there and fail the last check.
    save_test::ScopedCwd cwd(dir_);
    WinConfig c;
    EXPECT_EQ(c.GetPath(), "");
    EXPECT_FALSE(c.Exists());
    EXPECT_FALSE(c.SetDisplayMode(1));
    EXPECT_FALSE(c.SetLanguage("english"));
    EXPECT_EQ(c.GetDisplayMode(), 0);
    EXPECT_EQ(c.GetLanguage(), "");
    EXPECT_TRUE(fs::is_empty(dir_));
}

// Every key of the file, as the game writes it.
void SetEveryKey(WinConfig& c, int round)
{
    // Each value depends on the round, so consecutive rounds always differ. Round 0 writes german,
    // mode 0, resolution 1 and first action key "a"; round 1 writes english, mode 1, resolution 2
    // and "b".
    c.SetLanguage(round % 2 ? "english" : "german");
    c.SetDisplayMode(uint32_t(round % 3));
    c.SetDisplayResolution(uint32_t((round + 1) % 3));
    c.SetVSyncMode(uint32_t(round % 2));
    c.SetAntiAlias(uint32_t((round + 1) % 2));
    for (int32_t i = 0; i < WinConfig::kActionKeyCount; ++i)
        c.SetActionKey(i, std::string(1, char('a' + (i + round) % 26)));
    for (int32_t i = 0; i < WinConfig::kMenuKeyCount; ++i)
        c.SetMenuKey(i, std::string(1, char('a' + (i + 2 * round) % 26)));
}

// Whether the text holds all 31 keys of the game.
bool HoldsEveryKey(const plat::Ini& doc)
{
    bool all = doc.Get("SystemOption", "sLanguage").has_value();
    for (const char* key : {"iDisplayMode", "iDisplayResolution", "iVSyncMode", "iAntiAlias"})
        all = all && doc.Get("GraphicsOption", key).has_value();
    for (int32_t i = 0; i < WinConfig::kActionKeyCount; ++i)
        all = all && doc.Get("KeyboardActionKeys", WinConfig::ActionKeyName(i)).has_value();
    for (int32_t i = 0; i < WinConfig::kMenuKeyCount; ++i)
        all = all && doc.Get("KeyboardMenuKeys", WinConfig::MenuKeyName(i)).has_value();
    return all;
}

// directory_iterator gives no fixed order, so the names are sorted to compare with literal lists.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// In a batch the file is read once, whatever is asked, and written once at the end; a
// batch that changes nothing writes nothing. Outside a batch each call reads the file.
TEST_F(WindowsConfigTest, ABatchReadsOnceAndWritesOnceOnlyWhenSomethingChanged)
{
    WinConfig c(dir_.string());
    Write(c.GetPath(), "; mine\n[SystemOption]\nsPersonaName=Ann\n");
    c.BeginBatch();
    SetEveryKey(c, 1);
    EXPECT_EQ(c.GetLanguage(), "english");   // answered from the batch's copy
    EXPECT_EQ(c.GetActionKey(0), "b");
    EXPECT_EQ(Read(c.GetPath()), "; mine\n[SystemOption]\nsPersonaName=Ann\n");   // not yet written
    EXPECT_TRUE(c.EndBatch());
    // One load serves the 31 writes and both reads of the batch.
    EXPECT_EQ(c.GetLoadCount(), 1);
    plat::Ini written(Read(c.GetPath()));
    EXPECT_TRUE(HoldsEveryKey(written));
    EXPECT_EQ(written.Get("SystemOption", "sPersonaName"), "Ann");   // a hand-written key stays
    EXPECT_NE(Read(c.GetPath()).find("; mine"), std::string::npos);

    const auto before = fs::last_write_time(c.GetPath());
    struct stat st {};
    ASSERT_EQ(::stat(c.GetPath().c_str(), &st), 0);
    // Replacing the file through a temporary would give it another inode. This catches a rewrite
    // with equal content even where the time stamp is too coarse to show it.
    const ino_t inode = st.st_ino;
    c.BeginBatch();
    SetEveryKey(c, 1);
    EXPECT_TRUE(c.EndBatch());
    ASSERT_EQ(::stat(c.GetPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, inode);   // no new file replaced it
    EXPECT_EQ(fs::last_write_time(c.GetPath()), before);
    EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"configs.ini"});

    // Outside a batch the file is read for each question, so hand edits show at once.
    const int32_t loads = c.GetLoadCount();
    Write(c.GetPath(), "[GraphicsOption]\niDisplayMode=2\n");
    EXPECT_EQ(c.GetDisplayMode(), 2);
    Write(c.GetPath(), "[GraphicsOption]\niDisplayMode=1\n");
    EXPECT_EQ(c.GetDisplayMode(), 1);
    // Two getter calls cost two loads; the test's own Write does not count.
    EXPECT_EQ(c.GetLoadCount(), loads + 2);
}

// A file that cannot be a settings file is not read, not written over, named once, and
// its keys read as their defaults; nothing waits on a FIFO.
TEST_F(WindowsConfigTest, AnUnusableFileIsLeftAloneAndReadsAsTheDefaults)
{
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"too large",
         [this](const fs::path& p) {
             // The heading plus kMostFileBytes semicolons puts the file just over the limit. Its
             // start would parse as mode 1, so a 0 from GetDisplayMode shows that nothing was
             // taken from it.
             Write(p, "[GraphicsOption]\niDisplayMode=1\n" + std::string(plat::Ini::kMostFileBytes, ';'));
         },
         "too large"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const fs::path folder = dir_ / k.name;
        fs::create_directories(folder);
        const fs::path path = folder / "configs.ini";
        k.make(path);
        // file_size is only meaningful for a regular file, so the FIFO and the folder use 0 and
        // skip the size check at the end.
        const auto size = fs::is_regular_file(path) ? fs::file_size(path) : 0;
        WinConfig c(folder.string());
        ::testing::internal::CaptureStderr();
        // Exists asks only whether something is at the path; IsUsable tells whether it can serve
        // as a settings file.
        EXPECT_TRUE(c.Exists());
        EXPECT_FALSE(c.IsUsable());
        EXPECT_EQ(c.GetDisplayMode(), 0);
        EXPECT_FALSE(c.SetDisplayMode(2));
        c.BeginBatch();
        SetEveryKey(c, 0);
        EXPECT_FALSE(c.EndBatch());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(k.says), std::string::npos) << err;
        // The first and last positions agree only if the name occurs once, although a read, a
        // write and a batch all met the bad file.
        EXPECT_EQ(err.find("configs.ini"), err.rfind("configs.ini")) << "said more than once:\n" << err;
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(fs::file_size(path), size);
        }
        EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"configs.ini"});
    }
}

// Writes cut short in earlier runs leave temporaries; the service clears them when made,
// and leaves every other file alone.
TEST_F(WindowsConfigTest, StaleTemporariesAreRemovedWhenTheServiceStarts)
{
    // The names that go are the fixed ".tmp" and those with a six-character suffix of letters and
    // digits. The suffixes "bak" and "toolong" have three and seven, and the remaining two belong
    // to other files.
    for (const char* name : {"configs.ini.tmp", "configs.ini.a1B2c3", "configs.ini.Zz9Yy8", "configs.ini.bak",
                             "configs.ini.toolong", "save.dat.tmp", "other.a1B2c3"})
        Write(dir_ / name, "x");
    WinConfig c(dir_.string());
    EXPECT_EQ(FolderEntries(dir_),
              (std::vector<std::string>{"configs.ini.bak", "configs.ini.toolong", "other.a1B2c3", "save.dat.tmp"}));
}

// A process writing the file over and over, killed at random moments: the file always
// parses and holds every key, and at most the one fixed temporary is left beside it.
TEST_F(WindowsConfigTest, KillsDuringWritesLeaveAWholeFileAndNoPileOfTemporaries)
{
    {
        // A complete file has to exist before the first kill, as the child may die before it has
        // written anything.
        WinConfig c(dir_.string());
        c.BeginBatch();
        SetEveryKey(c, 0);
        ASSERT_TRUE(c.EndBatch());
    }
    // A failure prints the seed, so the same pauses can be tried again, though process scheduling
    // will still vary.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, 4000);
    const std::string path = (dir_ / "configs.ini").string();
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this branch. If it did, it would run the rest of the test and the
        // fixture's cleanup on the folder it shares with the parent.
        if (child == 0) {
            WinConfig c(dir_.string());
            for (int round = 1;; ++round) {
                c.BeginBatch();
                SetEveryKey(c, round);
                c.EndBatch();
            }
        }
        // Between 0 and 4 milliseconds, so a kill may come before the child's first write or in
        // the middle of a later one.
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(child, SIGKILL);
        // Waiting reaps the child and ensures it is gone before the file is inspected; until then
        // it could still be writing.
        int status = 0;
        ::waitpid(child, &status, 0);
        plat::Ini doc;
        ASSERT_EQ(plat::Ini::Load(path, doc), plat::Ini::FileState::Read) << "after kill " << kill;
        ASSERT_TRUE(HoldsEveryKey(doc)) << "after kill " << kill << ":\n" << Read(path);
        const std::vector<std::string> names = FolderEntries(dir_);
        // Each new child's service first clears the temporary its predecessor left, so the
        // leftovers do not add up over 40 kills.
        ASSERT_LE(names.size(), 2u) << "after kill " << kill;
        for (const std::string& name : names)
            EXPECT_TRUE(name == "configs.ini" || name == "configs.ini.tmp") << name;
    }
    WinConfig next(dir_.string());
    EXPECT_EQ(FolderEntries(dir_), std::vector<std::string>{"configs.ini"});
}

} // namespace
