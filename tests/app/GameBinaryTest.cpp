// Starts the game binary headless on the test content set, as CI, a player's second start
// and a broken installation would.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "content/TestContent.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stored file of a logical content path inside a content folder.
fs::path StoredFile(const fs::path& content, const std::string& logicalPath)
{
    return content / AssetNameOf(logicalPath).substr(std::string("asset/").size());
}

class GameBinary : public ::testing::Test {
protected:
    // One content set per test program, copied into each test's folder.
    static void SetUpTestSuite()
    {
        content_ = fs::temp_directory_path() / ("fl-bin-content-" + std::to_string(getpid()));
        const std::string source = FERROLUNE_SOURCE_DIR;
        // A failure here is reported by every test (a failed suite set-up would only skip them).
        contentError_.clear();
        if (!content_tools::BuildTestContent(source + "/content/test/manifest.txt", source + "/content/test/test.key",
                                             content_.string(), &contentError_) &&
            contentError_.empty())
            contentError_ = "the test content set could not be built";
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(content_);
        fs::remove_all(content_.string() + ".sources");
    }

    void SetUp() override
    {
        ASSERT_TRUE(contentError_.empty()) << contentError_;
        dir_ = fs::temp_directory_path() / ("fl-bin-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy(content_, dir_ / "content", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Starts the game with the given frame budget; its stderr goes to a file. Returns its pid.
    pid_t Start(int frames, bool headless = true, bool withContent = true)
    {
        pid_t pid = fork();
        if (pid == 0) {
            setenv("FERROLUNE_HEADLESS", headless ? "1" : "0", 1);
            setenv("FERROLUNE_RUNTIME_DIR", dir_.c_str(), 1);
            setenv("FERROLUNE_FRAMES", std::to_string(frames).c_str(), 1);
            setenv("FERROLUNE_TRACE_STARTUP", "1", 1);
            setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
            if (withContent)
                setenv("FERROLUNE_DATA", (dir_ / "content").c_str(), 1);
            else
                unsetenv("FERROLUNE_DATA");
            if (chdir(dir_.c_str()) != 0)
                _exit(126);
            const int err = open((dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0)
                dup2(err, 2);
            execl(FERROLUNE_BINARY, FERROLUNE_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    static int Wait(pid_t pid)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    bool LockHeld() const
    {
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().extension() == ".sock")
                return true;
        return false;
    }

    std::string Stderr() const { return ReadText(dir_ / "stderr.txt"); }
    std::string AssertLog() const { return ReadText(dir_ / "assert.txt"); }
    fs::path SaveFolder() const { return dir_ / "xdg" / "Kiv Gala Sprint" / "Save"; }

    static fs::path content_;
    static std::string contentError_;
    fs::path dir_;
};

fs::path GameBinary::content_;
std::string GameBinary::contentError_;

constexpr const char* kHandOver = "startup: hand-over to the scene controller and the title scene";

TEST_F(GameBinary, StartUpReachesTheHandOverAndTheFrameLoopRunsOnToItsBudget)
{
    EXPECT_EQ(Wait(Start(60)), 0);
    const std::string err = Stderr();
    // Every step in its order, then the hand-over.
    size_t at = 0;
    for (const char* step : {"engine main", "frame loop", "archives requested", "archives loaded", "InitSound",
                             "InitParticle", "InitFade", "InitSystemFont", "InitGameSystem", "hand-over"}) {
        const size_t next = err.find(std::string("startup: ") + step, at);
        ASSERT_NE(next, std::string::npos) << step << "\n" << err;
        at = next;
    }
    // The loop went on after the hand-over until the frame budget closed the window.
    EXPECT_NE(err.find("startup: frame loop ended after 60 frames"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// Every subsystem's start-up step is connected: with unset hooks made fatal the start-up
// still reaches the hand-over, and nothing is reported as unconnected.
TEST_F(GameBinary, WithEveryStartUpHookRequiredStartUpReachesTheHandOver)
{
    setenv("FERROLUNE_REQUIRE_HOOKS", "1", 1);
    const int code = Wait(Start(30));
    unsetenv("FERROLUNE_REQUIRE_HOOKS");
    EXPECT_EQ(code, 0);
    const std::string err = Stderr();
    EXPECT_NE(err.find(kHandOver), std::string::npos) << err;
    EXPECT_EQ(err.find("not connected"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// A font package that is a well-formed package but holds no font images: the font step
// names the file and what is wrong, then fails by its own name.
TEST_F(GameBinary, AFontPackageWithoutFontImagesIsReportedByFileAndStep)
{
    std::vector<uint8_t> package;
    std::string error;
    ASSERT_TRUE(content_tools::BuildPackage({{"Font.abc", std::vector<uint8_t>(8, 1)},
                                             {"images.pac", std::vector<uint8_t>(40, 2)}},
                                            content_tools::PackageOptions(), package, &error))
        << error;
    QX_ScrambleKey key;
    ASSERT_TRUE(QX_ScrambleKey::LoadFile((dir_ / "content" / QX_ScrambleKey::kFileName).string(), key, &error))
        << error;
    ASSERT_TRUE(content_tools::WriteStoredFile((dir_ / "content").string(), "data/ETC/Font.pac", package, key, &error))
        << error;

    EXPECT_EQ(Wait(Start(200)), 2);
    const std::string log = AssertLog();
    EXPECT_NE(log.find("\"data/ETC/Font.pac\" (file buffer slot 2) is broken: entry 1 is not a package of font images"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("InitSystemFont"), std::string::npos) << log;
    EXPECT_EQ(Stderr().find(kHandOver), std::string::npos);
}

TEST_F(GameBinary, WithoutContentItSaysWhereItLookedAndEndsWithAnErrorCode)
{
    EXPECT_EQ(Wait(Start(3, true, /*withContent=*/false)), 3);
    // A key file that is not a key is refused the same way.
    std::ofstream(dir_ / "content" / "content.key") << "not a key\n";
    EXPECT_EQ(Wait(Start(3)), 3);
}

// Each file start-up reads, removed and then broken in turn: the run ends with an error
// code and the report names the file (and the slot it was meant for).
struct SharedFile {
    const char* path;
    const char* slot;
};

class GameBinaryArchive : public GameBinary, public ::testing::WithParamInterface<SharedFile> {};

TEST_P(GameBinaryArchive, AMissingOrBrokenSharedArchiveIsReportedByNameAndSlot)
{
    const SharedFile f = GetParam();
    const fs::path stored = StoredFile(dir_ / "content", f.path);
    const fs::path aside = dir_ / "aside.bin";
    ASSERT_TRUE(fs::exists(stored));
    fs::rename(stored, aside);
    EXPECT_EQ(Wait(Start(200)), 2);
    std::string log = AssertLog();
    EXPECT_NE(log.find(std::string("\"") + f.path + "\""), std::string::npos) << log;
    EXPECT_NE(log.find(f.slot), std::string::npos) << log;
    EXPECT_NE(log.find("missing"), std::string::npos) << log;
    EXPECT_EQ(Stderr().find(kHandOver), std::string::npos);

    // The same file with its head overwritten: it is read but refused before use.
    fs::rename(aside, stored);
    const uintmax_t size = fs::file_size(stored);
    {
        std::fstream io(stored, std::ios::in | std::ios::out | std::ios::binary);
        const std::string junk(std::min<uintmax_t>(size, 24), '\x5a');
        io.write(junk.data(), std::streamsize(junk.size()));
    }
    fs::remove(dir_ / "stderr.txt");
    EXPECT_EQ(Wait(Start(200)), 2);
    log = AssertLog();
    EXPECT_NE(log.find(std::string("\"") + f.path + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("broken"), std::string::npos) << log;
    EXPECT_EQ(Stderr().find(kHandOver), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFile, GameBinaryArchive,
    ::testing::Values(SharedFile{"data/ETC/static_obj.pac", "slot 1"}, SharedFile{"data/ETC/Font.pac", "slot 2"},
                      SharedFile{"data/Sound/shared_setting.pac", "slot 3"},
                      SharedFile{"data/sound/SE/se00.pac", "slot 4"}, SharedFile{"data/sound/ns/ns000.pac", "slot 11"},
                      SharedFile{"data/sound/BGM/bgm002.pac", "slot 7"},
                      SharedFile{"data/sound/BGM/bgm003.pac", "slot 8"},
                      SharedFile{"data/particle/particle_dat_e0.pac", "slot 12"},
                      SharedFile{"data/ETC/static_simg.pac", "slot 14"},
                      SharedFile{"data/particle/particle_img_e0.pac", "slot 15"},
                      SharedFile{"data/ETC/game_tables.json", ""}),
    [](const ::testing::TestParamInfo<SharedFile>& info) {
        std::string name = fs::path(info.param.path).stem().string();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(GameBinary, ACorruptSaveFileAndConfigurationStartWithDefaultsAndSaySo)
{
    fs::create_directories(SaveFolder());
    std::ofstream(SaveFolder() / "save.dat", std::ios::binary) << std::string(SystemData::kSize, '\x33');
    std::ofstream(SaveFolder() / "configs.ini") << "\x01\x02[Graphics\n=iDisplayMode\n\xff\xfe garbage\n";
    EXPECT_EQ(Wait(Start(60)), 0);
    const std::string err = Stderr();
    EXPECT_NE(err.find("save.dat is damaged"), std::string::npos) << err;
    EXPECT_NE(err.find("default settings"), std::string::npos) << err;
    EXPECT_NE(err.find(kHandOver), std::string::npos) << err;
    // Nothing was written over the player's files.
    EXPECT_EQ(fs::file_size(SaveFolder() / "save.dat"), uintmax_t(SystemData::kSize));
    EXPECT_NE(ReadText(SaveFolder() / "configs.ini").find("garbage"), std::string::npos);
}

TEST_F(GameBinary, AMissingConfigurationIsWrittenFromTheSaveFile)
{
    // A save file whose player chose borderless display, 1280 x 720 and English.
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->InitSystemData();
    SystemData record = *save->GetSystemData();
    SetRecordWord(record, SaveOption::kDisplayMode, 1);
    SetRecordWord(record, SaveOption::kResolution, 2);
    SetRecordWord(record, SaveOption::kLanguage, 1);
    QX_CRandom::GetInstance()->Init(4);
    SetCheckSum16(&record, SystemData::kSize);
    fs::create_directories(SaveFolder());
    {
        std::ofstream out(SaveFolder() / "save.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(&record), SystemData::kSize);
    }

    EXPECT_EQ(Wait(Start(30)), 0);
    const std::string ini = ReadText(SaveFolder() / "configs.ini");
    EXPECT_NE(ini.find("iDisplayMode=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("iDisplayResolution=0"), std::string::npos) << ini;
    EXPECT_NE(ini.find("sLanguage=english"), std::string::npos) << ini;
    EXPECT_NE(Stderr().find("configs.ini was missing"), std::string::npos) << Stderr();
}

TEST_F(GameBinary, AFailedStartUpStepIsReportedAndEndsWithAnErrorCode)
{
    // A display that cannot be opened makes the window step fail.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const int code = Wait(Start(3, /*headless=*/false));
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(code, 2);
    EXPECT_NE(AssertLog().find("InitApplication"), std::string::npos) << AssertLog();
}

TEST_F(GameBinary, SecondStartHandsOverAndEndsWithZero)
{
    pid_t first = Start(100000);
    // Wait (bounded) for the first instance to take the lock.
    for (int i = 0; i < 500 && !LockHeld(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(LockHeld());
    EXPECT_EQ(Wait(Start(100000)), 0);
    kill(first, SIGKILL);
    Wait(first);
}

} // namespace
