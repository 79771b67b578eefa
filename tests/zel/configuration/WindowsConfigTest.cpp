#include "zel/configuration/WindowsConfig.h"

#include "ConfigTestSupport.h"
#include "QXLib/Save/SaveTestDirs.h"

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

} // namespace
