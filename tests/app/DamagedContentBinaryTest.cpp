// The game binary on content folders with one damaged file each, tried as a new player would:
// every damaged file ends the run (or is skipped) by its name, never with a crash, a hang or
// a flood of reports. Also the readers of the run's own switches: a match file or input
// script that is no regular file is refused at once.
#include "app/ScriptedBinaryRun.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/PackageWriter.h"
#include "content/TestContent.h"
#include "scene/ScriptCompiler.h"
#include "scene/ScriptWriter.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using game_binary::PadAnswers;
using game_binary::StoredFile;

using game_binary::kHandOver;

// The frames a scene started on damaged content may take to say so: its archives load on
// a worker while headless frames run unpaced, so on a busy machine the error comes many
// frames after it would on an idle one. The game ends through the error well before.
constexpr int kSceneErrorFrames = 3000;

class DamagedContentBinary : public game_binary::ScriptedGameBinary {
protected:
    // The stored file of a logical path, cut to half its size (the scrambling is per byte:
    // what is left reads as the file's first half).
    void CutInHalf(const std::string& logicalPath)
    {
        const fs::path stored = StoredFile(dir_ / "content", logicalPath);
        ASSERT_TRUE(fs::exists(stored)) << logicalPath;
        fs::resize_file(stored, fs::file_size(stored) / 2);
    }
    // A match from the example file, headless, the start-up's questions answered: its exit code.
    int RunMatch(const char* example)
    {
        fs::remove(dir_ / "stderr.txt");
        env_ = {{"FERROLUNE_MATCH", (fs::path(test_support::SourceDir()) / "content/test/matches" / example).string()},
                {"FERROLUNE_SEED", "7"}};
        AnswerWithOk();
        return WaitOrKill(Start(kBootFrames), 600);
    }
    fs::path Sources() const { return content_.string() + ".sources"; }
};

// A match character whose action documents are there but do not parse ends the match's
// load by the document's name with exit code 2, as a missing file does; nothing of the match
// runs on with a character without data.
TEST_F(DamagedContentBinary, ACharacterDocumentThatDoesNotParseEndsTheMatchNamingIt)
{
    const struct {
        const char* file;
        const char* match;
        const char* named;
    } cases[] = {
        {"data/char/char_amber_anim.json", "run-four-pads.json", "char/char_amber_anim.json"},
        {"data/char/default_anim.json", "run-four-pads.json", "char/default_anim.json"},
        // Redorore reads its special shots from its mode-data pack; every other game type
        // reads this file.
        {"data/char/dodge_sp_shot_anim.json", "basket-short.json", "char/dodge_sp_shot_anim.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path stored = StoredFile(dir_ / "content", c.file);
        const std::vector<uint8_t> whole = ReadBytes(stored);
        CutInHalf(c.file);
        EXPECT_EQ(RunMatch(c.match), 2) << Stderr();
        const std::string log = AssertLog();
        EXPECT_NE(log.find("The match cannot load the character of player"), std::string::npos) << log;
        EXPECT_NE(log.find(c.named), std::string::npos) << log;
        EXPECT_EQ(Stderr().find("AddressSanitizer"), std::string::npos) << Stderr();
        std::ofstream(stored, std::ios::binary).write(reinterpret_cast<const char*>(whole.data()),
                                                      std::streamsize(whole.size()));
    }
}

// The static objects' scene script refused by the script table: the start-up ends with exit
// code 2 naming the archive and the entry, instead of waiting for ever on a notice nobody
// can draw.
TEST_F(DamagedContentBinary, ARefusedStaticSceneScriptEndsTheStartUpNamingArchiveAndEntry)
{
    std::vector<uint8_t> script = ReadBytes(Sources() / "gen/scene/static/Script.bin");
    ASSERT_GT(script.size(), 64u);
    script.resize(script.size() / 2);
    ReplaceStoredPackage("data/ETC/static_obj.pac",
                         {{"coldata.pac", ReadBytes(Sources() / "gen/scene/static/coldata.pac")}, {"Script.bin", script}});
    EXPECT_EQ(WaitOrKill(Start(2000), 120), 2);
    const std::string log = AssertLog();
    EXPECT_NE(log.find("\"data/ETC/static_obj.pac\" (file buffer slot 1) is broken: entry 1: the scene script is broken"),
              std::string::npos)
        << log;
    EXPECT_EQ(Stderr().find(kHandOver), std::string::npos);
}

// A static script that creates objects without a wait: the first fatal report (the object
// pool is used up) ends the frame, so "assert.txt" holds that one report, naming the
// archive, the entry of the script and the entry that asked, and the run ends with exit 2.
TEST_F(DamagedContentBinary, AScriptCreatingObjectsWithoutAWaitIsReportedOnce)
{
    std::string source;
    std::string why;
    ASSERT_TRUE(content_tools::ReadSceneSource(test_support::SourceDir() + "/content/test/src/scene/static.fls",
                                               &source, &why))
        << why;
    const std::string loading = "entry NowLoadingMain\n  SetLabel 0\n  Wait 60\n  GotoLabel 0\n";
    const size_t at = source.find(loading);
    ASSERT_NE(at, std::string::npos);
    source.replace(at, loading.size(), "entry NowLoadingMain\n  SetLabel 0\n  CreateObject @EternalPulse\n  GotoLabel 0\n");
    scene_tools::Script compiled;
    ASSERT_TRUE(scene_tools::CompileScript(source, "static.fls", compiled, &why)) << why;
    ReplaceStoredPackage("data/ETC/static_obj.pac", {{"coldata.pac", ReadBytes(Sources() / "gen/scene/static/coldata.pac")},
                                                     {"Script.bin", scene_tools::WriteScript(compiled)}});
    EXPECT_EQ(WaitOrKill(Start(2000), 120), 2);
    const std::string log = AssertLog();
    EXPECT_LT(log.size(), 4096u) << "no flood of reports";
    EXPECT_NE(log.find("data/ETC/static_obj.pac: entry 1, entry \"NowLoadingMain\" asked with all 768 objects in use"),
              std::string::npos)
        << log;
    size_t reports = 0;
    for (size_t p = log.find("CreateObjectByID"); p != std::string::npos; p = log.find("CreateObjectByID", p + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << log;
}

// A race stage's collision mesh that the reader refuses ends the match's load by its name
// (a stage without its mesh never counts a goal, so the race would never end).
TEST_F(DamagedContentBinary, ARefusedStageCollisionMeshEndsTheMatchNamingIt)
{
    const fs::path stored = StoredFile(dir_ / "content", "data/bg/col/bg_Run_01_Ground_col.fod");
    ASSERT_TRUE(fs::exists(stored));
    {
        std::fstream io(stored, std::ios::in | std::ios::out | std::ios::binary);
        const std::string junk(64, '\x5a');
        io.write(junk.data(), std::streamsize(junk.size()));
    }
    EXPECT_EQ(RunMatch("run-four-pads.json"), 2) << Stderr();
    const std::string log = AssertLog();
    EXPECT_NE(log.find("data/bg/col/bg_Run_01_Ground_col.fod: the stage collision mesh is refused: "), std::string::npos)
        << log;
}

// A broken tutorial image archive of the main menu: the failed load is reported once and the
// tutorial skipped; the visit reaches the menu's input instead of opening it again.
TEST_F(DamagedContentBinary, ABrokenTutorialArchiveIsReportedOnceAndTheTutorialSkipped)
{
    CutInHalf("data/ETC/tutorial_simg_scene/tutorial_simg_mainmenu.pac");
    PrepareSave(false);
    ASSERT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
    ExpectInOrder({kHandOver, "mainmenu: main menu", "mainmenu: tutorial", "mainmenu: input"});
    const std::string err = Stderr();
    EXPECT_EQ(err.find("mainmenu: tutorial"), err.rfind("mainmenu: tutorial")) << "opened once: " << err;
    const std::string log = AssertLog();
    const std::string named = "data/ETC/tutorial_simg_scene/tutorial_simg_mainmenu.pac: not a package";
    EXPECT_NE(log.find(named), std::string::npos) << log;
    EXPECT_EQ(log.find(named), log.rfind(named)) << "reported once: " << log;
}

// Readers that are handed an archive's entry as bytes name where the bytes came from: a
// damaged image of the title's image archive, a damaged DDS picture of the resident image
// archive and a damaged model of the race's first stage are each refused naming the archive
// and the entry.
TEST_F(DamagedContentBinary, InnerReadersNameTheArchiveAndEntryTheyRefuse)
{
    std::vector<uint8_t> images, pictures, stage;
    std::string error;
    ASSERT_TRUE(content_tools::BuildPackage({{"Title_Broken.hip", std::vector<uint8_t>(64, 0x5a)}},
                                            content_tools::PackageOptions(), images, &error))
        << error;
    ASSERT_TRUE(content_tools::BuildPackage({{"Broken.dds", std::vector<uint8_t>(64, 0x5a)}},
                                            content_tools::PackageOptions(), pictures, &error))
        << error;
    ReplaceStoredPackage("data/ETC/title_simg.pac", {{"fhd_ads.pac", images}});
    ReplaceStoredPackage("data/ETC/static_simg.pac",
                         {{"simg00.hip", ReadBytes(Sources() / "gen/images/simg00.hip")},
                          {"simg01.hip", ReadBytes(Sources() / "gen/images/simg01.hip")},
                          {"fullimg.pac", ReadBytes(Sources() / "gen/ui/fullimg.pac")},
                          {"fhd_ads.pac", ReadBytes(Sources() / "gen/ui/fhd_ads.pac")},
                          {"ddsimg.pac", pictures}});
    AnswerWithOk();
    WaitOrKill(Start(1500), 300);
    const std::string log = AssertLog();
    EXPECT_NE(log.find("(in data/ETC/title_simg.pac: fhd_ads.pac: Title_Broken.hip)"), std::string::npos) << log;
    EXPECT_NE(log.find("(in data/ETC/static_simg.pac: ddsimg.pac: Broken.dds)"), std::string::npos) << log;

    // The race stage's model pack with a model that is no model.
    ASSERT_TRUE(content_tools::BuildPackage({{"floor.mua", std::vector<uint8_t>(64, 0x5a)}},
                                            content_tools::PackageOptions(), stage, &error))
        << error;
    ReplaceStoredPackage("data/bg/stage/bg_Run_01_Ground.pac", {{"mdl.pac", stage}});
    RunMatch("run-four-pads.json");
    const std::string matchLog = AssertLog();
    EXPECT_NE(matchLog.find("Model refused"), std::string::npos) << matchLog;
    EXPECT_NE(matchLog.find("(in data/bg/stage/bg_Run_01_Ground.pac: mdl.pac: floor.mua)"), std::string::npos)
        << matchLog;
}

// The options' object archive without its scene script: scene 18 ends through the return
// sequence, naming the archive and the entry, and never builds its screen.
TEST_F(DamagedContentBinary, AnOptionsArchiveWithoutItsScriptEndsTheSceneNamingIt)
{
    ReplaceStoredPackage("data/ETC/option_obj.pac",
                         {{"coldata.pac", ReadBytes(Sources() / "gen/scene/option/coldata.pac")}});
    AnswerWithOk();
    env_.emplace_back("FERROLUNE_SCENE", "18");
    WaitOrKill(Start(kSceneErrorFrames), 300);
    const std::string err = Stderr();
    EXPECT_NE(err.find("data/ETC/option_obj.pac: Script.bin: the archive holds no scene script"), std::string::npos)
        << err;
    EXPECT_NE(err.find("NTER_FileBreakErr"), std::string::npos) << err;
    EXPECT_EQ(err.find("option: screen built"), std::string::npos) << err;
}

// The online match menu's archives without an entry they need (its script, its layouts, its
// images): scene 9 ends through the return sequence, naming the archive and the entry, and
// its menu never opens on another entry's data. Each case on a fresh copy of the content.
TEST_F(DamagedContentBinary, AnOnlineMatchArchiveWithoutAnEntryEndsTheSceneNamingIt)
{
    const fs::path gen = Sources() / "gen";
    const struct {
        const char* archive;
        std::vector<std::pair<std::string, std::string>> keep;   // entry, generated file
        const char* note;
    } cases[] = {
        {"data/ETC/onlinematch_obj.pac", {{"coldata.pac", "scene/onlinematch/coldata.pac"}},
         "data/ETC/onlinematch_obj.pac: Script.bin: the archive holds no scene script"},
        {"data/ETC/onlinematch_obj.pac", {{"Script.bin", "scene/onlinematch/Script.bin"}},
         "data/ETC/onlinematch_obj.pac: coldata.pac: the archive holds no layouts"},
        {"data/ETC/onlinematch_simg.pac", {{"ddsimg.pac", "onlinematch/onlinematch_simg_fhd_ads.pac"}},
         "data/ETC/onlinematch_simg.pac: fhd_ads.pac: the archive holds no images"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        FreshContent();
        std::vector<content_tools::PackageEntry> entries;
        for (const auto& [entry, file] : c.keep)
            entries.push_back({entry, ReadBytes(gen / file)});
        ReplaceStoredPackage(c.archive, entries);
        fs::remove(dir_ / "stderr.txt");
        env_ = {{"FERROLUNE_SCENE", "9"}};
        AnswerWithOk();
        WaitOrKill(Start(kSceneErrorFrames), 300);
        const std::string err = Stderr();
        EXPECT_NE(err.find(c.note), std::string::npos) << err;
        EXPECT_NE(err.find("NTER_FileBreakErr"), std::string::npos) << err;
        EXPECT_EQ(err.find("onlinematch: menu on page"), std::string::npos) << err;
    }
}

// The dummy main menu's archives (FERROLUNE_SCENE=34) missing or broken: the scene ends
// through the file-error path as other scenes do, naming the archive, and its menu never
// comes up. Each case on a fresh copy of the content.
TEST_F(DamagedContentBinary, AMissingOrBrokenDummyMenuArchiveEndsTheSceneThroughTheFileError)
{
    const struct {
        const char* path;
        bool cut;
    } cases[] = {
        {"data/ETC/dummymainmenu_obj.pac", true},
        {"data/ETC/dummymainmenu_obj.pac", false},
        {"data/ETC/dummymainmenu_simg.pac", true},
        {"data/ETC/dummymainmenu_simg.pac", false},
    };
    const fs::path content = dir_ / "content";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.cut ? " cut in half" : " missing"));
        FreshContent();
        if (c.cut)
            CutInHalf(c.path);
        else
            ASSERT_TRUE(fs::remove(StoredFile(content, c.path)));
        fs::remove(dir_ / "stderr.txt");
        fs::remove(dir_ / "assert.txt");
        env_ = {{"FERROLUNE_SCENE", "34"}};
        AnswerWithOk();
        WaitOrKill(Start(kSceneErrorFrames), 300);
        const std::string err = Stderr() + AssertLog();
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
        EXPECT_NE(err.find("NTER_File"), std::string::npos) << err;
        EXPECT_EQ(err.find("dummy menu: archives loaded"), std::string::npos) << err;
    }
}

// The dummy story menu's files (FERROLUNE_SCENE=35) missing: the scene ends through the
// file-error path naming the file, and its menu never comes up. A chapter list that is no
// JSON only leaves its team without chapters: the reader names it and the menu comes up.
TEST_F(DamagedContentBinary, AMissingDummyStoryMenuFileEndsTheSceneAndABrokenListOnlyEmptiesItsTeam)
{
    const fs::path content = dir_ / "content";
    // Scene 35 on a fresh copy of the content with one file removed or cut in half.
    const auto run = [&](const char* path, bool cut) {
        FreshContent();
        if (cut)
            CutInHalf(path);
        else
            EXPECT_TRUE(fs::remove(StoredFile(content, path)));
        fs::remove(dir_ / "stderr.txt");
        fs::remove(dir_ / "assert.txt");
        env_ = {{"FERROLUNE_SCENE", "35"}};
        AnswerWithOk();
        WaitOrKill(Start(kSceneErrorFrames), 300);
        return Stderr() + AssertLog();
    };
    for (const char* path :
         {"data/adv/ui/advmenu/advmenu_setting_EpisodeTeamC.json", "data/sound/BGM/BGM_04_PRT.pac"}) {
        SCOPED_TRACE(std::string(path) + " missing");
        const std::string err = run(path, false);
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_NE(err.find("NTER_File"), std::string::npos) << err;
        EXPECT_EQ(err.find("dummy story menu: archives loaded"), std::string::npos) << err;
    }
    const char* broken = "data/adv/ui/advmenu/advmenu_setting_EpisodeTeamB.json";
    const std::string err = run(broken, true);
    EXPECT_NE(err.find("dummy story menu: archives loaded"), std::string::npos) << err;
    EXPECT_NE(err.find(broken), std::string::npos) << err;
}

// A language's text list whose id is longer than an id may be: the fatal report names the
// content file, and neither it nor stderr names the folder the game was built in.
TEST_F(DamagedContentBinary, ATooLongTextIdNamesTheListAndNoBuildFolder)
{
    std::vector<uint8_t> list = ReadBytes(Sources() / "gen/localize/eng_idlist.txt");
    // After the byte-order mark: a line of 200 letters as the first id (UTF-16 little-endian).
    std::vector<uint8_t> longId;
    for (int i = 0; i < 200; ++i)
        longId.insert(longId.end(), {uint8_t('A'), 0});
    longId.insert(longId.end(), {uint8_t('\n'), 0, uint8_t('x'), 0, uint8_t('\n'), 0});
    list.insert(list.begin() + 2, longId.begin(), longId.end());
    ReplaceStoredFile("data/localize/eng_idlist.txt", list);
    EXPECT_EQ(WaitOrKill(Start(2000), 120), 2);
    const std::string log = AssertLog();
    EXPECT_NE(log.find("data/localize/eng_idlist.txt: Localize ID is too long"), std::string::npos) << log;
    EXPECT_EQ(log.find(test_support::SourceDir()), std::string::npos) << log;
    EXPECT_EQ(Stderr().find(test_support::SourceDir()), std::string::npos) << Stderr();
}

// FERROLUNE_MATCH and FERROLUNE_INPUT_SCRIPT read regular files only, and only up to a size:
// a device, a FIFO nobody writes or a folder is refused at once by name (the match file
// with exit code 2, the input script with 4), never read for ever or waited on.
TEST_F(DamagedContentBinary, AMatchFileOrInputScriptThatIsNoRegularFileIsRefusedAtOnce)
{
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    const fs::path large = dir_ / "large.txt";
    {
        std::ofstream touch(large);
    }
    fs::resize_file(large, (std::uintmax_t(16) << 20) + 1);
    const struct {
        const char* variable;
        fs::path path;
        int code;
        const char* said;
    } cases[] = {
        {"FERROLUNE_MATCH", "/dev/zero", 2, "is unreadable: it is not a regular file"},
        {"FERROLUNE_MATCH", fifo, 2, "is unreadable: it is not a regular file"},
        {"FERROLUNE_MATCH", dir_ / "folder", 2, "is unreadable: it is a folder"},
        {"FERROLUNE_MATCH", large, 2, "is larger than a match file may be"},
        {"FERROLUNE_INPUT_SCRIPT", "/dev/zero", 4, "is unreadable: it is not a regular file"},
        {"FERROLUNE_INPUT_SCRIPT", fifo, 4, "is unreadable: it is not a regular file"},
        {"FERROLUNE_INPUT_SCRIPT", large, 4, "is larger than an input script may be"},
        {"FERROLUNE_INPUT_SCRIPT", dir_ / "none.txt", 4, "is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.path.string());
        env_ = {{c.variable, c.path.string()}};
        fs::remove(dir_ / "stderr.txt");
        EXPECT_EQ(WaitOrKill(Start(5), 60), c.code);
        const std::string err = Stderr();
        EXPECT_NE(err.find(std::string(c.variable)), std::string::npos) << err;
        EXPECT_NE(err.find(c.path.string() + " " + c.said), std::string::npos) << err;
        EXPECT_EQ(err.find("startup: engine main"), std::string::npos) << "nothing started";
    }
}

} // namespace
