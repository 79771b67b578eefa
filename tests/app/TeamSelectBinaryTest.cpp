// The team select in the real game binary, headless on the test content set. The road runs
// from the local match menu (FERROLUNE_SCENE=8, opened straight after the start-up): decide on
// its event page leads here. One run has pad 0 join, take its team and set up the three
// computer teams as Weak, Strong and Crazy: stderr shows the teams decided with their
// records and, a 60-frame pause and a 30-frame fade later, the eyecatch (scene 21) asked
// for; pressed on, the member selection (17) shows the run's tutorial, every player picks
// and the match (1) is asked for. A One series of each game runs on through the match to
// its result menu and back to the local match menu. Another backs out through the return
// prompt to the local match menu. A
// picture on SDL's off-screen driver (the scene switch opens the screen directly) shows pad
// 0's team decided and the first computer team's grade menu, against a reviewed reference.
#include "app/TeamSelectRoad.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <fstream>
#include <map>
#include <sstream>

#include "scene/ScriptCompiler.h"
#include "scene/ScriptWriter.h"

namespace {

namespace fs = std::filesystem;

class TeamSelectBinary : public game_binary::TeamSelectRoad {};

TEST_F(TeamSelectBinary, FromTheLocalMatchMenuFourTeamsDecidedLeadThroughTheMemberSelectionToTheMatch)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        Frames f;
        if (!FindFrames(8, f))
            continue;
        int last = 0;
        const std::map<int, std::string> presses = TeamsThenOnToTheMatch(f, last);
        if (!RunFrom(8, f, presses, last + 1400, {{"FERROLUNE_SEED", "21"}}))
            continue;
        ExpectInOrder({kMenuOpened, "localmatch: scene 10 requested", "teamselect: archives loaded", kBuilt,
                       "teamselect: teams decided", "teamselect: team 0: person, grade 1, built-in team, members",
                       "teamselect: team 1: computer, grade 0, built-in team, members",
                       "teamselect: team 2: computer, grade 2, built-in team, members",
                       "teamselect: team 3: computer, grade 3, built-in team, members",
                       "teamselect: scene 21 requested", "eyecatch: archives loaded", "eyecatch: scene 17 requested",
                       "charselect: archives loaded", "charselect: screen built (flow state 3)",
                       "charselect: flow state 0", "charselect: flow state 4", "charselect: flow state 8",
                       "charselect: scene 1 requested"});
        EXPECT_EQ(FrameBefore("teamselect: teams decided"), last) << Stderr();
        // A frame to the pause, its 60 frames, the 30 frames of the fade, then the exit.
        EXPECT_EQ(FrameBefore("teamselect: scene 21 requested"), last + 92) << Stderr();
        for (const char* pick : {"charselect: player 0 picked character", "charselect: player 1 picked character",
                                 "charselect: player 2 picked character", "charselect: player 3 picked character"})
            EXPECT_NE(Stderr().find(pick), std::string::npos) << pick << "\n" << Stderr();
        // The match has started: its characters' load notes aside, nothing was reported.
        EXPECT_EQ(ScreensAssertLog(), "");
        // The same seed again: the same scenes and picks.
        const std::string trace = ScenesAndPicks();
        if (!RunFrom(8, f, presses, last + 1400, {{"FERROLUNE_SEED", "21"}}))
            continue;
        EXPECT_EQ(ScenesAndPicks(), trace);
        return;
    }
    FAIL() << "the screens came on other frames in every second run";
}

// A One series of each game: down onto One and decide, the game that many places down the
// game page, the same four teams, then A every 20 frames through the eyecatch, the member
// selection and the match (the computers play it out) until the match's result menu opens;
// there two down to the series format and decide lead back to the local match menu, on its
// event page (the battle format opens it afresh, as the main menu does). A first run, long enough for the match (the run race takes some 4 300 frames,
// the basket under 40 000 with these seeded computers, the dodgeball some 25 000 and the
// eating race some 12 000), finds the frame the menu opens
// at; the road's runs stop pressing A there.
TEST_F(TeamSelectBinary, AOneSeriesOfEachGameRunsToItsResultMenuAndBackToTheLocalMatchMenu)
{
    struct Game {
        int type, downs, frames;
    };
    for (const Game game : {Game{1, 0, 6000}, Game{2, 2, 27000}, Game{3, 1, 40000}, Game{4, 3, 14000}}) {
        SCOPED_TRACE("game type " + std::to_string(game.type));
        bool done = false;
        for (int attempt = 0; attempt < 3 && !done; ++attempt) {
            Frames f;
            f.gameDowns = game.downs;
            if (!FindFrames(8, f))
                continue;
            const int first = f.built + 60;
            const int last = first + 10 * int(kWeakStrongCrazy.size() - 1);
            const auto pressesUntil = [&](int end) {
                std::map<int, std::string> presses = Presses(first, kWeakStrongCrazy);
                for (int frame = last + 120; frame < end; frame += 20)
                    presses[frame] = "a";
                return presses;
            };
            const std::vector<std::pair<std::string, std::string>> seed = {{"FERROLUNE_SEED", "21"}};
            const std::string series = "localmatch: series 1: " + std::to_string(game.type) + " (";
            const std::vector<std::string> toTheMatch = {
                kMenuOpened, series, "localmatch: scene 10 requested", "teamselect: teams decided",
                "teamselect: team 1: computer, grade 0", "teamselect: team 2: computer, grade 2",
                "teamselect: team 3: computer, grade 3", "teamselect: scene 21 requested",
                "eyecatch: scene 17 requested", "charselect: player 3 picked character",
                "charselect: scene 1 requested"};
            if (!RunFrom(8, f, pressesUntil(last + game.frames), last + game.frames, seed))
                continue;
            const int menu = FrameBefore("match: result menu open");
            ASSERT_GT(menu, last) << "the match never reached its result menu\n" << ScenesAndPicks();
            std::map<int, std::string> presses = pressesUntil(menu);
            presses[menu + 60] = "down";
            presses[menu + 70] = "down";
            presses[menu + 80] = "a";
            const int until = menu + 260;
            if (!RunFrom(8, f, presses, until, seed) || FrameBefore("match: result menu open") != menu)
                continue;
            std::vector<std::string> road = toTheMatch;
            road.insert(road.end(), {"match: result menu open", "match: result menu choice 2", "match: scene 8 requested",
                                     "localmatch: archives loaded", "localmatch: menu on page 0"});
            ExpectInOrder(road);
            EXPECT_EQ(Stderr().find("match: result menu choice 0"), std::string::npos) << ScenesAndPicks();
            EXPECT_EQ(ScreensAssertLog(), "");
            // The same seed again: the same scenes and picks.
            const std::string trace = ScenesAndPicks();
            if (!RunFrom(8, f, presses, until, seed) || FrameBefore("match: result menu open") != menu)
                continue;
            EXPECT_EQ(ScenesAndPicks(), trace);
            done = true;
        }
        EXPECT_TRUE(done) << "the screens came on other frames in every run";
    }
}

TEST_F(TeamSelectBinary, BackThroughTheReturnPromptOpensTheLocalMatchMenu)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        Frames f;
        if (!FindFrames(8, f))
            continue;
        // Back opens the prompt; right moves its cursor onto Yes, decide answers.
        const int b = f.built;
        if (!RunFrom(8, f, {{b + 60, "b"}, {b + 90, "right"}, {b + 100, "a"}}, b + 220))
            continue;
        ExpectInOrder({kBuilt, "teamselect: scene 8 requested", "localmatch: archives loaded", kMenuOpened});
        EXPECT_EQ(Stderr().find("teamselect: teams decided"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the screens came on other frames in every second run";
}

// The scene's archives broken: the object archive without its scene script or without its
// layouts, the image archive without its image package. Each is said with its path and
// entry, the screen is not built, and the scene's return shows the broken-file error before
// the title comes back.
TEST_F(TeamSelectBinary, AnArchiveWithoutItsScriptLayoutsOrImagesReturnsWithTheFileError)
{
    const std::vector<uint8_t> filler = {'x'};
    std::ifstream in(test_support::SourceDir() + "/content/test/src/scene/teamselect.fls");
    std::stringstream text;
    text << in.rdbuf();
    scene_tools::Script script;
    std::string why;
    ASSERT_TRUE(scene_tools::CompileScript(text.str(), "teamselect.fls", script, &why)) << why;
    const struct {
        const char* path;
        std::vector<content_tools::PackageEntry> entries;
        const char* said;
    } cases[] = {
        {"data/ETC/teamselect_obj.pac", {{"readme.txt", filler}},
         "data/ETC/teamselect_obj.pac: Script.bin: the archive holds no scene script"},
        {"data/ETC/teamselect_obj.pac", {{"Script.bin", scene_tools::WriteScript(script)}},
         "data/ETC/teamselect_obj.pac: coldata.pac: the archive holds no layouts"},
        {"data/ETC/teamselect_simg.pac", {{"readme.txt", filler}},
         "data/ETC/teamselect_simg.pac: fhd_ads.pac: the archive holds no images"},
    };
    for (const auto& c : cases) {
        const fs::path stored = game_binary::StoredFile(dir_ / "content", c.path);
        const fs::path kept = dir_ / "kept.pac";
        ASSERT_TRUE(fs::copy_file(stored, kept, fs::copy_options::overwrite_existing)) << stored;
        ReplaceStoredPackage(c.path, c.entries);
        PrepareSave(false);
        env_ = {{"FERROLUNE_SCENE", "10"}};
        EXPECT_EQ(Wait(StartAnswered()), 0);
        const std::string err = Stderr();
        ExpectInOrder({kHandOver, c.said, "startup: scene return: NTER_FileBreakErr shown",
                       "startup: scene return: NTER_FileBreakErr confirmed", "title: archives loaded"});
        EXPECT_EQ(err.find(kBuilt), std::string::npos) << c.path;
        ASSERT_TRUE(fs::copy_file(kept, stored, fs::copy_options::overwrite_existing)) << stored;
        fs::remove(dir_ / "stderr.txt");
    }
}

TEST_F(TeamSelectBinary, PictureOfPadZerosTeamAndAComputerTeamsGrades)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    // In the test's own folder, which goes with the test; a mismatch leaves its picture in the
    // artifact folder.
    const fs::path shot = dir_ / "teamselect-grades.png";
    for (int attempt = 0; attempt < 3; ++attempt) {
        Frames f;
        if (!FindFrames(10, f))
            continue;
        // Pad 0 joins and takes its team, the first computer team's team opens its grades.
        const int first = f.built + 60;
        const std::map<int, std::string> presses = Presses(first, {"a", "a", "a"});
        const int at = first + 50;
        const std::vector<std::pair<std::string, std::string>> env = {
            {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
            {"FERROLUNE_SCREENSHOT", std::to_string(at) + ":" + shot.string()}};
        if (!RunFrom(10, f, presses, at + 2, env, false))
            continue;
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << shot;
        if (image.width == 1920u)
            image = test_support::QuarterImage(image);
        EXPECT_TRUE(test_support::MatchesReference(image, references / "teamselect-grades.png", 6));
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the screen was built on other frames in every second run";
}

} // namespace
