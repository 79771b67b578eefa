// Starts the game binary headless on the test content set, as CI, a player's second start
// and a broken installation would.
#include "app/GameBinaryFixture.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "content/ClubRoomContent.h"
#include "content/RosterContent.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using game_binary::GameBinary;
using game_binary::ReadText;
using game_binary::StoredFile;
using game_binary::kHandOver;

// A player's own settings: borderless at 1280 x 720 (record resolution choice 2), the
// up arrow for "up" and Space for "dash" in battle, Space for "A" in the menus.
constexpr uint8_t kUpArrow = 95, kSpace = 66;
std::function<void(SystemData&)> PlayersChoice(bool english = false)
{
    return [english](SystemData& r) {
        SetRecordWord(r, SaveOption::kDisplayMode, 1);
        SetRecordWord(r, SaveOption::kResolution, 2);
        if (english)
            SetRecordWord(r, SaveOption::kLanguage, 1);
        r.actionKeySet[0] = kUpArrow;
        r.actionKeySet[4] = kSpace;
        r.menuKeySet[5] = kSpace;
    };
}

TEST_F(GameBinary, StartUpReachesTheHandOverAndTheFrameLoopRunsOnToItsBudget)
{
    EXPECT_EQ(Wait(StartAnswered()), 0);
    const std::string err = Stderr();
    // Every step in its order, then the hand-over.
    size_t at = 0;
    for (const char* step : {"engine main", "application window made", "renderer made", "frame loop",
                             "archives requested", "archives loaded", "InitSound", "InitParticle", "InitFade",
                             "InitSystemFont", "InitGameSystem", "hand-over"}) {
        const size_t next = err.find(std::string("startup: ") + step, at);
        ASSERT_NE(next, std::string::npos) << step << "\n" << err;
        at = next;
    }
    // The loop went on after the hand-over until the frame budget closed the window.
    const std::string ended = "startup: frame loop ended after ";
    const size_t end = err.find(ended);
    ASSERT_NE(end, std::string::npos) << err;
    EXPECT_GE(std::strtol(err.c_str() + end + ended.size(), nullptr, 10), kBootFrames) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// The boot's save sequence on an empty save folder: the checking popup, the notice that a
// new file is made (answered OK), the saving indicator, then save.dat. The next run loads
// it without a question; a damaged one brings the broken-data question. Without a press
// the start-up stays at the notice.
TEST_F(GameBinary, TheBootMakesTheSaveFileLoadsItNextTimeAndAsksAboutADamagedOne)
{
    EXPECT_EQ(Wait(StartAnswered()), 0);
    std::string err = Stderr();
    size_t at = 0;
    for (const char* line : {"startup: save sequence: wait SVSQ_Checking", "startup: save sequence: notice SVSQ_AskNewDataCreate",
                             "startup: save sequence: saving", "startup: save sequence: saved", kHandOver}) {
        const size_t next = err.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << "\n" << err;
        at = next;
    }
    ASSERT_EQ(fs::file_size(SaveFolder() / "save.dat"), uintmax_t(SystemData::kSize));
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();

    fs::remove(dir_ / "stderr.txt");
    EXPECT_EQ(Wait(StartAnswered()), 0);
    err = Stderr();
    EXPECT_NE(err.find("startup: save sequence: loaded"), std::string::npos) << err;
    EXPECT_EQ(err.find("startup: save sequence: notice"), std::string::npos) << err;
    EXPECT_EQ(err.find("startup: save sequence: yesno"), std::string::npos) << err;
    EXPECT_NE(err.find(kHandOver), std::string::npos) << err;

    {
        std::fstream save(SaveFolder() / "save.dat", std::ios::binary | std::ios::in | std::ios::out);
        save.seekp(SystemData::kSize / 2);
        save << std::string(64, '\x5a');
    }
    fs::remove(dir_ / "stderr.txt");
    EXPECT_EQ(Wait(StartAnswered()), 0);
    EXPECT_NE(Stderr().find("startup: save sequence: yesno SVSQ_DataIsBroken"), std::string::npos) << Stderr();

    // Nobody presses: the notice stays and nothing is handed over.
    fs::remove_all(SaveFolder());
    fs::remove(dir_ / "stderr.txt");
    env_.clear();
    EXPECT_EQ(Wait(Start(240)), 0);
    err = Stderr();
    EXPECT_NE(err.find("startup: save sequence: notice SVSQ_AskNewDataCreate"), std::string::npos) << err;
    EXPECT_EQ(err.find(kHandOver), std::string::npos) << err;
}

// The real scene controller runs after the hand-over, the static roots come from the test
// set's static script, and the title scene loads its archives.
TEST_F(GameBinary, TheSceneControllerTakesOverAfterTheStaticRootsAreCreated)
{
    EXPECT_EQ(Wait(StartAnswered()), 0);
    const std::string err = Stderr();
    size_t at = 0;
    for (const char* line : {"startup: static object NowLoadingMain created", "startup: static object AutoSaveMain created",
                             "startup: static object NetAccessMain created",
                             "startup: static object StaticEternalObjectMain created", "startup: InitGameSystem",
                             kHandOver, "startup: the scene controller takes over"}) {
        const size_t next = err.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << "\n" << err;
        at = next;
    }
    EXPECT_NE(err.find("title: archives loaded", err.find(kHandOver)), std::string::npos) << err;
    EXPECT_EQ(err.find("is not built yet", err.find("is not built yet") + 1), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// FERROLUNE_SCENE asks for its scene instead of the title; unbuilt scenes are named.
TEST_F(GameBinary, TheSceneSwitchRequestsItsSceneInsteadOfTheTitle)
{
    const struct {
        const char* id;
        const char* named;
    } cases[] = {{"7", "mainmenu: main menu"},
                 {"27", "clubroom: room 0 entered"}};
    for (const auto& c : cases) {
        fs::remove(dir_ / "stderr.txt");
        env_.clear();
        setenv("FERROLUNE_SCENE", c.id, 1);
        const int code = Wait(StartAnswered());
        unsetenv("FERROLUNE_SCENE");
        EXPECT_EQ(code, 0);
        const std::string err = Stderr();
        const size_t handOver = err.find(kHandOver);
        ASSERT_NE(handOver, std::string::npos) << err;
        // Requested through the next-scene word: named by the controller after the hand-over.
        EXPECT_NE(err.find(c.named, handOver), std::string::npos) << err;
        // And nothing else is named: no title besides the requested scene.
        const size_t first = err.find("is not built yet");
        EXPECT_EQ(err.find("is not built yet", first + 1), std::string::npos) << err;
    }
}

// Every subsystem's start-up step is connected: with unset hooks made fatal the start-up
// still reaches the hand-over, and nothing is reported as unconnected.
TEST_F(GameBinary, WithEveryStartUpHookRequiredStartUpReachesTheHandOver)
{
    setenv("FERROLUNE_REQUIRE_HOOKS", "1", 1);
    const int code = Wait(StartAnswered());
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
    [](const ::testing::TestParamInfo<SharedFile>& testInfo) {
        std::string name = fs::path(testInfo.param.path).stem().string();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// An archive that is a FIFO or a folder is refused at once, by name and slot, as
// unreadable; nothing waits on it. (The hang guard is far above the start-up's own time.)
TEST_F(GameBinary, AnArchiveThatIsNoRegularFileEndsTheStartUpByNameAndSlot)
{
    const fs::path stored = StoredFile(dir_ / "content", "data/sound/BGM/bgm003.pac");
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(stored);
        if (std::string(kind) == "fifo")
            ASSERT_EQ(mkfifo(stored.c_str(), 0600), 0);
        else
            fs::create_directory(stored);
        fs::remove(dir_ / "stderr.txt");
        EXPECT_EQ(WaitOrKill(Start(200), 60), 2);
        const std::string log = AssertLog();
        EXPECT_NE(log.find("\"data/sound/BGM/bgm003.pac\" (file buffer slot 8) is unreadable"), std::string::npos)
            << log;
        EXPECT_EQ(log.find("missing"), std::string::npos) << log;
        EXPECT_EQ(Stderr().find(kHandOver), std::string::npos);
    }
}

// A sound package that is a whole package but holds a damaged sound bank ends the start-up
// as a damaged archive does: the report names the file, its slot and the bad entry, the
// exit code says so, and nothing waits for an answer or names the build folder.
TEST_F(GameBinary, ADamagedSoundBankEndsTheStartUpByFileAndSlot)
{
    const fs::path sources = content_.string() + ".sources";
    std::vector<uint8_t> soundBank = ReadBytes(sources / "gen/sound/se00.xsb");
    const std::vector<uint8_t> waveBank = ReadBytes(sources / "gen/sound/se00.xwb");
    ASSERT_GT(soundBank.size(), 16u);
    soundBank.resize(soundBank.size() / 2);   // cut off in the middle
    ReplaceStoredPackage("data/sound/SE/se00.pac", {{"se00.xsb", soundBank}, {"se00.xwb", waveBank}});

    EXPECT_EQ(WaitOrKill(Start(200), 60), 2);
    const std::string log = AssertLog();
    EXPECT_NE(log.find("\"data/sound/SE/se00.pac\" (file buffer slot 4) is broken: entry 0 is not a sound bank"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("InitSound"), std::string::npos) << log;
    const std::string err = Stderr();
    EXPECT_EQ(err.find("Assertion failed"), std::string::npos) << err;
    EXPECT_EQ(err.find(test_support::SourceDir()), std::string::npos) << err;
    EXPECT_EQ(log.find(test_support::SourceDir()), std::string::npos) << log;
    EXPECT_EQ(err.find(kHandOver), std::string::npos);
}

// The same for the common particle bank: a package whose records are damaged.
TEST_F(GameBinary, ADamagedCommonParticleBankEndsTheStartUpByFileAndSlot)
{
    ReplaceStoredPackage("data/particle/particle_dat_e0.pac",
                         {{"a.dat", std::vector<uint8_t>(64, 0x5a)}, {"b.dat", std::vector<uint8_t>(64, 0x5a)},
                          {"c.dat", std::vector<uint8_t>(64, 0x5a)}});
    EXPECT_EQ(WaitOrKill(Start(200), 60), 2);
    const std::string log = AssertLog();
    EXPECT_NE(log.find("\"data/particle/particle_dat_e0.pac\" (file buffer slot 12) is broken: "), std::string::npos)
        << log;
    EXPECT_NE(log.find("InitParticle"), std::string::npos) << log;
    EXPECT_EQ(Stderr().find("\"Continue\""), std::string::npos) << Stderr();
    EXPECT_EQ(Stderr().find(kHandOver), std::string::npos);
}

// The save job's size rule holds at start too: one byte more than a record is no save
// file. The game starts with the defaults and says why; the file is written again only
// once the player has answered the broken-data question with OK.
TEST_F(GameBinary, ASaveFileOfAnotherSizeStartsWithDefaultsAndIsReplacedOnlyAfterAnOk)
{
    WriteSaveFile(PlayersChoice());
    std::ofstream(SaveFolder() / "save.dat", std::ios::binary | std::ios::app) << '\0';
    EXPECT_EQ(Wait(StartAnswered()), 0);
    const std::string err = Stderr();
    EXPECT_NE(err.find("save.dat is larger than a save file"), std::string::npos) << err;
    EXPECT_NE(err.find("default settings"), std::string::npos) << err;
    EXPECT_NE(err.find("startup: in force: window windowed"), std::string::npos) << err;
    ASSERT_NE(err.find("startup: save sequence: yesno SVSQ_DataIsBroken"), std::string::npos) << err;
    EXPECT_NE(err.find(kHandOver), std::string::npos) << err;
    // The script's presses may meet the question with the cursor on either button: after
    // an OK the file is a whole record, else it is kept as it was.
    EXPECT_EQ(fs::file_size(SaveFolder() / "save.dat"), uintmax_t(SystemData::kSize) + (AnsweredOk(err) ? 0 : 1));
}

// A save file that is a folder or a FIFO is named as such, and nothing waits on it.
TEST_F(GameBinary, ASaveFileThatIsNoRegularFileIsNamedAsSuch)
{
    fs::create_directories(SaveFolder());
    const fs::path save = SaveFolder() / "save.dat";
    const struct {
        const char* kind;
        const char* says;
    } cases[] = {{"fifo", "save.dat is unreadable: it is not a regular file"},
                 {"folder", "save.dat is unreadable: it is a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(save);
        if (std::string(c.kind) == "fifo")
            ASSERT_EQ(mkfifo(save.c_str(), 0600), 0);
        else
            fs::create_directory(save);
        fs::remove(dir_ / "stderr.txt");
        EXPECT_EQ(WaitOrKill(Start(10), 60), 0);
        EXPECT_NE(Stderr().find(c.says), std::string::npos) << Stderr();
    }
}

// A configs.ini far above any settings file is refused with a message; the save file's
// settings stand and neither file changes.
TEST_F(GameBinary, AnOversizedConfigurationIsRefusedAndLeftAlone)
{
    WriteSaveFile(PlayersChoice());
    const std::string huge = "[GraphicsOption]\niDisplayMode=0\n" + std::string(size_t(4) << 20, ';');
    std::ofstream(SaveFolder() / "configs.ini", std::ios::binary) << huge;
    EXPECT_EQ(Wait(StartAnswered()), 0);
    const std::string err = Stderr();
    EXPECT_NE(err.find("configs.ini\" is larger than"), std::string::npos) << err.substr(0, 4000);
    EXPECT_NE(err.find("startup: in force: window borderless 1280 x 720"), std::string::npos) << err.substr(0, 4000);
    EXPECT_EQ(fs::file_size(SaveFolder() / "configs.ini"), huge.size());
    // The start-up's save writes save.dat again with the settings it loaded.
    EXPECT_EQ(SavedWord(SaveOption::kDisplayMode), 1);
    EXPECT_EQ(SavedWord(SaveOption::kResolution), 2);
}

// The consumer layer's start-up data in the configured language: the resident image set and
// the text tables with their glyph sets.
class GameBinaryLanguage : public GameBinary {
protected:
    // configs.ini choosing Japanese, so that the Japanese files are the ones read.
    void ChooseJapanese()
    {
        fs::create_directories(SaveFolder());
        std::ofstream(SaveFolder() / "configs.ini") << "[SystemOption]\nsLanguage=japanese\n";
    }
};

// The ids of a text table source ("id" line, text line; blank and '#' lines aside).
int32_t CountTextIds(const std::string& path)
{
    std::ifstream in(path);
    int32_t lines = 0;
    for (std::string line; std::getline(in, line);)
        lines += !line.empty() && line[0] != '#';
    return lines / 2;
}

TEST_F(GameBinaryLanguage, StartUpLoadsTheConfiguredLanguagesImagesAndTexts)
{
    ChooseJapanese();
    EXPECT_EQ(Wait(StartAnswered()), 0);
    const std::string err = Stderr();
    // 78 common images (32 of them the older menus', 3 the move list's scroll bar, 3 the
    // list windows' row cells and check box, 1 the history rows' versus mark, 14 the player
    // information window's bars, card bases and tab bar, 6 the club room's edit menus' item
    // frames, windows and bar), the
    // language's cursor bar and bitmap font, and its text table: the source's ids, the
    // set-up screens' skill texts and the club-room characters' lines (every pattern is in
    // the language) the content tool adds to every language, and the texts of the
    // language's own files.
    const std::string skills = content_tools::SkillTextSource([](const std::string&) { return std::string(); });
    const std::string lines = content_tools::ClubRoomLineSource([](const std::string&) { return std::string("line"); });
    int32_t texts = CountTextIds(test_support::SourceDir() + "/content/test/src/localize/jpn.txt") +
                    int32_t(std::count(skills.begin(), skills.end(), '\n') / 2) +
                    int32_t(std::count(lines.begin(), lines.end(), '\n') / 2);
    // The texts kept in files of their own follow the language's list.
    std::error_code ec;
    for (const auto& part :
         std::filesystem::directory_iterator(test_support::SourceDir() + "/content/test/src/localize/jpn", ec))
        if (part.path().extension() == ".txt")
            texts += CountTextIds(part.path().string());
    EXPECT_GE(texts, 20);
    EXPECT_NE(err.find("startup: resident images 79 (data/gr/gr_johchu_cmn.pac) + 2 (data/gr/gr_johchu_jpn.pac), texts " +
                       std::to_string(texts)),
              std::string::npos)
        << err;
    EXPECT_EQ(Stdout(), "") << "the game says what it loads on stderr, named";
    EXPECT_NE(err.find(kHandOver), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

class GameBinaryStartupData : public GameBinaryLanguage, public ::testing::WithParamInterface<SharedFile> {};

TEST_P(GameBinaryStartupData, AMissingFileOfTheLanguageEndsTheStartUpNamingIt)
{
    const SharedFile f = GetParam();
    ChooseJapanese();
    const fs::path stored = StoredFile(dir_ / "content", f.path);
    ASSERT_TRUE(fs::exists(stored));
    fs::remove(stored);
    EXPECT_EQ(Wait(Start(200)), 2);
    const std::string log = AssertLog();
    EXPECT_NE(log.find(std::string("\"") + f.path + "\" (" + f.slot + ") is missing"), std::string::npos) << log;
    EXPECT_EQ(Stderr().find(kHandOver), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFile, GameBinaryStartupData,
    ::testing::Values(SharedFile{"data/gr/gr_johchu_cmn.pac", "file buffer slot 9"},
                      SharedFile{"data/gr/gr_johchu_jpn.pac", "file buffer slot 10"},
                      SharedFile{"data/localize/jpn_idlist.txt", "localized texts"},
                      SharedFile{"data/localize/jpn_glyph_0.hip", "glyph set 0"},
                      SharedFile{"data/localize/jpn_glyph_0.abc", "glyph set 0"},
                      SharedFile{"data/localize/jpn_glyph_1.hip", "glyph set 1"},
                      SharedFile{"data/localize/jpn_glyph_1.abc", "glyph set 1"}),
    [](const ::testing::TestParamInfo<SharedFile>& testInfo) {
        std::string name = fs::path(testInfo.param.path).filename().string();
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
    const std::string damaged = ReadText(SaveFolder() / "save.dat");
    EXPECT_EQ(Wait(StartAnswered()), 0);
    const std::string err = Stderr();
    EXPECT_NE(err.find("save.dat is damaged"), std::string::npos) << err;
    EXPECT_NE(err.find("default settings"), std::string::npos) << err;
    EXPECT_NE(err.find(kHandOver), std::string::npos) << err;
    // configs.ini is left as it was; save.dat is written over only when the broken-data
    // question was answered OK.
    EXPECT_NE(ReadText(SaveFolder() / "configs.ini").find("garbage"), std::string::npos);
    ASSERT_NE(err.find("startup: save sequence: yesno SVSQ_DataIsBroken"), std::string::npos) << err;
    EXPECT_EQ(ReadText(SaveFolder() / "save.dat") == damaged, !AnsweredOk(err));
}

TEST_F(GameBinary, AMissingConfigurationIsWrittenFromTheSaveFile)
{
    // A save file whose player chose borderless display, 1280 x 720 and English.
    WriteSaveFile(PlayersChoice(/*english=*/true));

    EXPECT_EQ(Wait(Start(30)), 0);
    const std::string ini = ReadText(SaveFolder() / "configs.ini");
    EXPECT_NE(ini.find("iDisplayMode=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("iDisplayResolution=0"), std::string::npos) << ini;
    EXPECT_NE(ini.find("sLanguage=english"), std::string::npos) << ini;
    EXPECT_NE(Stderr().find("configs.ini was missing"), std::string::npos) << Stderr();
}

// The saved settings are those of the running game: still in force at the last frame,
// after the start-up's completion applied the record. Key controller bits: the action
// set's position 0 drives bit 0 and position 4 bit 12; the menu set's position 5 bit 13.
TEST_F(GameBinary, TheSaveFilesSettingsAreInForceAtTheLastFrame)
{
    WriteSaveFile(PlayersChoice());
    EXPECT_EQ(Wait(StartAnswered()), 0);
    const std::string err = Stderr();
    EXPECT_NE(err.find("startup: in force: window borderless 1280 x 720"), std::string::npos) << err;
    const std::vector<int> action = KeysInForce("action"), menu = KeysInForce("menu");
    ASSERT_EQ(action.size(), 26u) << err;
    ASSERT_EQ(menu.size(), 26u) << err;
    EXPECT_EQ(action[0], kUpArrow);
    EXPECT_EQ(action[12], kSpace);
    EXPECT_EQ(menu[13], kSpace);
}

// configs.ini, edited by hand, wins over the save file, and what it says is in force.
TEST_F(GameBinary, AnOverridingConfigurationIsInForceAtTheLastFrame)
{
    WriteSaveFile(PlayersChoice());
    fs::create_directories(SaveFolder());
    // Every entry of a whole file: windowed, 1600 x 900 (file value 1), "w" for "up" in
    // battle, "x" for "dash", "c" for the menus' "A".
    std::string ini = "[SystemOption]\nsLanguage=japanese\n[GraphicsOption]\niDisplayMode=0\n"
                      "iDisplayResolution=1\niVSyncMode=0\niAntiAlias=0\n[KeyboardActionKeys]\n";
    for (const char* line : {"sUp=w", "sDown=s", "sLeft=a", "sRight=d", "sBlocking=l", "sJumping=k", "sItems=j",
                             "sDashing=x", "sSkills=e", "sMuncherSkills=q", "sPause=backspace"})
        ini += std::string(line) + "\n";
    ini += "[KeyboardMenuKeys]\n";
    for (const char* line : {"sUp=w", "sDown=s", "sLeft=a", "sRight=d", "sA=c", "sB=k", "sY=i", "sX=l", "sLB=q",
                             "sRB=e", "sLT=z", "sRT=c", "sRS_Up=up", "sRS_Down=down", "sStart=backspace"})
        ini += std::string(line) + "\n";
    std::ofstream(SaveFolder() / "configs.ini") << ini;

    EXPECT_EQ(Wait(StartAnswered()), 0);
    const std::string err = Stderr();
    EXPECT_NE(err.find("startup: in force: window windowed 1600 x 900"), std::string::npos) << err;
    const std::vector<int> action = KeysInForce("action"), menu = KeysInForce("menu");
    ASSERT_EQ(action.size(), 26u) << err;
    ASSERT_EQ(menu.size(), 26u) << err;
    EXPECT_EQ(action[0], 'w' - 'a');
    EXPECT_EQ(action[12], 'x' - 'a');
    EXPECT_EQ(menu[13], 'c' - 'a');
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

// A script's presses reach the pads from their frames on, and the input debug print shows
// both the script's lines and the words the controllers made of them.
TEST_F(GameBinary, AnInputScriptsPressesShowInTheInputDebugOutput)
{
    {
        std::ofstream script(dir_ / "presses.txt");
        script << "# pad 0 presses A for three frames, pad 2 holds B\n5 0 a\n8 0\n10 2 b\n";
    }
    env_ = {{"FERROLUNE_INPUT_SCRIPT", (dir_ / "presses.txt").string()}, {"FERROLUNE_INPUT_DEBUG", "1"}};
    ASSERT_EQ(Wait(Start(20)), 0) << Stderr();
    const std::string err = Stderr();
    size_t at = 0;
    for (const char* line : {"input script: frame 5: 5 0 a\n",
                             "pad 0: battle 0x0008000 option 0x0002000 keyboard action 0x0000000 menu 0x0000000\n",
                             "input script: frame 8: 8 0\n",
                             "pad 0: battle 0x0000000 option 0x0000000 keyboard action 0x0000000 menu 0x0000000\n",
                             "input script: frame 10: 10 2 b\n", "pad 2: battle 0x0004000 option 0x0008000\n"}) {
        const size_t next = err.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << "\n" << err;
        at = next;
    }
}

TEST_F(GameBinary, MalformedTestSwitchesEndTheRunBeforeItStarts)
{
    {
        std::ofstream script(dir_ / "bad.txt");
        script << "5 0 a\n6 0 jump\n";
    }
    struct Case {
        std::vector<std::pair<std::string, std::string>> env;
        bool headless;
        std::string said;
    };
    const Case cases[] = {
        {{{"FERROLUNE_INPUT_SCRIPT", (dir_ / "bad.txt").string()}}, true,
         "FERROLUNE_INPUT_SCRIPT: " + (dir_ / "bad.txt").string() + ": line 2: \"jump\" is no pad button"},
        {{{"FERROLUNE_INPUT_SCRIPT", (dir_ / "none.txt").string()}}, true, "none.txt is missing"},
        // A value the game would replace by a default or misreport is named with its switch.
        {{{"FERROLUNE_FRAMES", "abc"}}, true, "FERROLUNE_FRAMES must be a count of frames 1 or more, not \"abc\""},
        {{{"FERROLUNE_FRAMES", "0"}}, true, "FERROLUNE_FRAMES must be a count of frames 1 or more, not \"0\""},
        {{{"FERROLUNE_FRAME_STATS", "-3"}}, true, "FERROLUNE_FRAME_STATS must be a count of frames 0 or more"},
        {{{"FERROLUNE_FRAME_STATS", "10,0"}}, true, "a window of frames 1 or more, not \"10,0\""},
        {{{"FERROLUNE_FRAME_STATS", "10,x"}}, true, "a window of frames 1 or more, not \"10,x\""},
        {{{"FERROLUNE_SCENE", "999"}}, true, "FERROLUNE_SCENE must be the id of a scene (1 to 35) or 32 (the debug menus), not \"999\""},
        {{{"FERROLUNE_SCENE", "0"}}, true, "FERROLUNE_SCENE must be the id of a scene"},
        {{{"FERROLUNE_SCENE", "title"}}, true, "FERROLUNE_SCENE must be the id of a scene"},
        {{{"FERROLUNE_LAN_PORT", "70000"}}, true, "FERROLUNE_LAN_PORT must be a port 1..65535, not \"70000\""},
        {{{"FERROLUNE_LAN_GROUP", "10.0.0.1"}}, true, "FERROLUNE_LAN_GROUP must be an IPv4 multicast address"},
        {{{"FERROLUNE_LAN_TTL", "300"}}, true, "FERROLUNE_LAN_TTL must be a hop limit 0..255, not \"300\""},
        {{{"FERROLUNE_ONLINE", "nonsense"}}, true, "FERROLUNE_ONLINE must be local, test, lan or server, not \"nonsense\""},
        {{{"FERROLUNE_SCREENSHOT", "10"}}, false, "FERROLUNE_SCREENSHOT must be FRAME:FILE"},
        {{{"FERROLUNE_SCREENSHOT", "0:x.png"}}, false, "FERROLUNE_SCREENSHOT must be FRAME:FILE"},
        {{{"FERROLUNE_SCREENSHOT", "5x:x.png"}}, false, "FERROLUNE_SCREENSHOT must be FRAME:FILE"},
        {{{"FERROLUNE_SCREENSHOT", "5:"}}, false, "FERROLUNE_SCREENSHOT must be FRAME:FILE"},
        {{{"FERROLUNE_SCREENSHOT", "5:x.png"}}, true, "FERROLUNE_SCREENSHOT needs an OpenGL back end"},
        {{{"FERROLUNE_SCREENSHOT", "w5:x.png"}}, false,
         "FERROLUNE_SCREENSHOT \"w5:x.png\" counts from a wait line, but FERROLUNE_INPUT_SCRIPT has none"},
        {{{"FERROLUNE_MOVIE_CLOCK", "wall"}}, true, "FERROLUNE_MOVIE_CLOCK must be \"frames\", not \"wall\""},
        {{{"FERROLUNE_DRAW_ONLY_PICTURES", "-1"}}, true, "FERROLUNE_DRAW_ONLY_PICTURES must be a count of frames"},
        {{{"FERROLUNE_DRAW_ONLY_PICTURES", "3 frames"}}, true, "FERROLUNE_DRAW_ONLY_PICTURES must be a count of frames"},
    };
    for (const Case& c : cases) {
        env_ = c.env;
        fs::remove(dir_ / "stderr.txt");
        EXPECT_EQ(Wait(Start(5, c.headless)), 4) << c.said;
        EXPECT_NE(Stderr().find(c.said), std::string::npos) << c.said << "\n" << Stderr();
        EXPECT_EQ(Stderr().find("startup: engine main"), std::string::npos) << "nothing started: " << c.said;
    }
}

// The real window and OpenGL device on Mesa's off-screen driver: the picture of the frame
// asked for is written whole, at the internal resolution.
TEST_F(GameBinary, AnOffScreenRunWritesTheScreenshotOfItsFrame)
{
    const fs::path shot = dir_ / "shot.png";
    env_ = {{"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"FERROLUNE_SCREENSHOT", "12:" + shot.string()}};
    ASSERT_EQ(Wait(Start(20, /*headless=*/false)), 0) << Stderr();
    EXPECT_NE(Stderr().find("ferrolune: screenshot of frame 12 written to " + shot.string()), std::string::npos)
        << Stderr();
    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
    EXPECT_EQ(image.width, 1920u);
    EXPECT_EQ(image.height, 1080u);
    for (size_t i = 3; i < image.bgra.size(); i += 4)
        ASSERT_EQ(image.bgra[i], 255) << "a screenshot is opaque";
}

// The start-up's first notice on an empty save folder, as the off-screen run shows it: the
// window's plate (the test content's "Common_PopBg_00.hip", stretched round the message)
// centred on the screen, the message in the popup text colour on it and the button row
// below the message. No one answers, so the notice is still up at the screenshot.
TEST_F(GameBinary, TheNewDataNoticeShowsItsMessageOnItsPlateAboveTheButton)
{
    const fs::path shot = dir_ / "notice.png";
    env_ = {{"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"FERROLUNE_SCREENSHOT", "300:" + shot.string()}};
    ASSERT_EQ(Wait(Start(302, /*headless=*/false)), 0) << Stderr();
    ASSERT_NE(Stderr().find("startup: save sequence: notice SVSQ_AskNewDataCreate"), std::string::npos) << Stderr();
    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
    const auto near = [&](uint32_t x, uint32_t y, uint32_t colour) {
        const uint32_t p = image.Pixel(x, y);
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int32_t((p >> shift) & 0xFF) - int32_t((colour >> shift) & 0xFF)) > 8)
                return false;
        return true;
    };
    const auto count = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t colour) {
        int32_t n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                n += near(x, y, colour);
        return n;
    };
    constexpr uint32_t kFill = 0xFFF4ECD8u, kText = 0xFF794016u;
    // The plate is at least 576 x 432 target pixels round the centre (960, 576): its fill
    // between the top rim and the message, and on both sides of the button row.
    EXPECT_EQ(count(860, 380, 1060, 400, kFill), 200 * 20);
    EXPECT_EQ(count(700, 660, 740, 680, kFill), 40 * 20);
    EXPECT_EQ(count(1180, 660, 1220, 680, kFill), 40 * 20);
    EXPECT_FALSE(near(960, 340, kFill)) << "the plate ends above its base size";
    // The message's row (63 to 93 units below the plate's top): glyphs in the popup colour
    // with nothing but the plate round them.
    const int32_t glyphs = count(500, 455, 1420, 500, kText);
    EXPECT_GT(glyphs, 1000);
    EXPECT_EQ(count(960, 600, 961, 640, kFill), 0) << "the button sits below the message";

    // The same frame pictured by a run that draws every frame: the frames left undrawn
    // before a picture change nothing in it (the popup's fade-in counts frames, not draws).
    const fs::path everyFrame = dir_ / "notice-every-frame.png";
    env_ = {{"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"FERROLUNE_SCREENSHOT", "300:" + everyFrame.string()},
            {"FERROLUNE_DRAW_ONLY_PICTURES", ""}};
    fs::remove(dir_ / "stderr.txt");
    ASSERT_EQ(Wait(Start(302, /*headless=*/false)), 0) << Stderr();
    plat::gpu::Image full;
    ASSERT_TRUE(plat::gpu::ReadPng(everyFrame.string(), full)) << Stderr();
    EXPECT_TRUE(test_support::ImagesMatch(image, full, 0));
}

} // namespace
