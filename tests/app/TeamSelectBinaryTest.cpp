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
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"

#include <fstream>
#include <map>
#include <sstream>
#include <sstream>

#include "scene/ScriptCompiler.h"
#include "scene/ScriptWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHandOver = "startup: hand-over to the scene controller and the title scene";
constexpr const char* kMenuOpened = "localmatch: menu on page 0";
constexpr const char* kBuilt = "teamselect: screen built";
// The save's flag-word bit of the local match menu's tutorial: seen, so that the menu takes
// the first decide.
constexpr int32_t kLocalMatchTutorialSeen = 16;

using game_binary::PadAnswers;

class TeamSelectBinary : public game_binary::ScriptedGameBinary {
protected:
    // The start-up's answers up to `quiet`, then a line every frame up to `until`: the
    // presses where given (held for that one frame), nothing pressed otherwise.
    static std::string Script(int quiet, int until, const std::map<int, std::string>& presses)
    {
        std::string script = PadAnswers(quiet);
        for (int frame = quiet; frame < until; ++frame) {
            const auto it = presses.find(frame);
            script += std::to_string(frame) + " 0" + (it == presses.end() ? "" : " " + it->second) + "\n";
        }
        return script;
    }
    // The frames a road's runs share: the hand-over, the local match menu's opening (-1 when
    // the road starts at the team select) and the team select's build.
    struct Frames {
        int handOver = -1, menu = -1, built = -1;
        // -1: an all-events series; else a One series of the game that many places down the
        // game page (run, basket, dodgeball, eating race).
        int gameDowns = -1;
        // The local match menu's decide, which leads to the team select.
        std::map<int, std::string> Entry() const
        {
            if (menu < 0)
                return {};
            if (gameDowns < 0)
                return {{menu + 60, "a"}};
            std::map<int, std::string> keys = {{menu + 60, "down"}, {menu + 70, "a"}, {menu + 150, "a"}};
            for (int i = 0; i < gameDowns; ++i)
                keys[menu + 110 + 10 * i] = "down";
            return keys;
        }
    };
    // First runs find the frames, starting at `scene` (8 or 10); false when a run did not
    // show them or a later run moved the hand-over.
    bool FindFrames(int scene, Frames& f)
    {
        const std::vector<std::pair<std::string, std::string>> env = {{"FERROLUNE_SCENE", std::to_string(scene)}};
        PrepareSave(false, kLocalMatchTutorialSeen);
        EXPECT_EQ(Run(PadAnswers(3000), 1500, env), 0);
        f.handOver = FrameBefore(kHandOver);
        if (f.handOver <= 0)
            return false;
        if (scene == 8) {
            PrepareSave(false, kLocalMatchTutorialSeen);
            EXPECT_EQ(Run(Script(f.handOver + 20, f.handOver + 200, {}), f.handOver + 200, env), 0);
            f.menu = FrameBefore(kMenuOpened);
            if (FrameBefore(kHandOver) != f.handOver || f.menu <= f.handOver)
                return false;
        }
        const int from = f.menu < 0 ? f.handOver : f.menu;
        PrepareSave(false, kLocalMatchTutorialSeen);
        EXPECT_EQ(Run(Script(f.handOver + 20, from + 300, f.Entry()), from + 300, env), 0);
        f.built = FrameBefore(kBuilt);
        return FrameBefore(kHandOver) == f.handOver && (f.menu < 0 || FrameBefore(kMenuOpened) == f.menu) &&
               f.built > from;
    }
    // The run with the road's entry and the presses at frames after the build; false when
    // the screens came on other frames.
    bool RunFrom(int scene, const Frames& f, const std::map<int, std::string>& presses, int until,
                 std::vector<std::pair<std::string, std::string>> env = {}, bool headless = true)
    {
        env.emplace_back("FERROLUNE_SCENE", std::to_string(scene));
        std::map<int, std::string> all = f.Entry();
        all.insert(presses.begin(), presses.end());
        // The finding runs press on past the screen (into the eyecatch, which a direct start
        // gives no event): only this run's reports count.
        fs::remove(dir_ / "assert.txt");
        PrepareSave(false, kLocalMatchTutorialSeen);
        EXPECT_EQ(Run(Script(f.handOver + 20, until, all), until + 10, env, headless), 0) << Stderr();
        return FrameBefore(kHandOver) == f.handOver && (f.menu < 0 || FrameBefore(kMenuOpened) == f.menu) &&
               FrameBefore(kBuilt) == f.built;
    }
    // Ten frames apart from `first`: pad 0 joins and takes its team, then sets up the three
    // computer teams, each a team and a grade (the menu opens on Normal; Crazy is on top).
    static std::map<int, std::string> Presses(int first, const std::vector<std::string>& keys)
    {
        std::map<int, std::string> presses;
        for (size_t i = 0; i < keys.size(); ++i)
            presses[first + 10 * int(i)] = keys[i];
        return presses;
    }
    // The lines of stderr that name a requested scene or a member pick, in order.
    std::string ScenesAndPicks() const
    {
        std::istringstream in(Stderr());
        std::string line, out;
        while (std::getline(in, line))
            if (line.find("requested") != std::string::npos || line.find("picked character") != std::string::npos)
                out += line + "\n";
        return out;
    }
    static inline const std::vector<std::string> kWeakStrongCrazy = {"a", "a", "a", "down", "a", "a",
                                                                     "up", "a", "a", "up", "up", "a"};
};

TEST_F(TeamSelectBinary, FromTheLocalMatchMenuFourTeamsDecidedLeadThroughTheMemberSelectionToTheMatch)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        Frames f;
        if (!FindFrames(8, f))
            continue;
        const int first = f.built + 60;
        const int last = first + 10 * int(kWeakStrongCrazy.size() - 1);
        // After the teams, A every 20 frames: it skips the eyecatch's movie, turns the run's
        // tutorial pages and closes them, and decides pad 0's member; the computers pick by
        // their grades on the seeded stream.
        std::map<int, std::string> presses = Presses(first, kWeakStrongCrazy);
        for (int frame = last + 120; frame < last + 1300; frame += 20)
            presses[frame] = "a";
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
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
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
// game page. A first run, long enough for the game's default time (the basket and eating
// race matches play out their clocks, some 13 000 and 11 000 frames), finds the frame the
// menu opens at; the road's runs stop pressing A there.
TEST_F(TeamSelectBinary, AOneSeriesOfEachGameRunsToItsResultMenuAndBackToTheLocalMatchMenu)
{
    struct Game {
        int type, downs, frames;
    };
    for (const Game game : {Game{1, 0, 4000}, Game{2, 2, 4000}, Game{3, 1, 16000}, Game{4, 3, 14000}}) {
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
            const std::string series = "localmatch: series 1: " + std::to_string(game.type) + " (";
            ExpectInOrder({kMenuOpened, series, "localmatch: scene 10 requested", "teamselect: teams decided",
                           "teamselect: team 1: computer, grade 0", "teamselect: team 2: computer, grade 2",
                           "teamselect: team 3: computer, grade 3", "teamselect: scene 21 requested",
                           "eyecatch: scene 17 requested", "charselect: player 3 picked character",
                           "charselect: scene 1 requested", "match: result menu open", "match: result menu choice 2",
                           "match: scene 8 requested", "localmatch: archives loaded", "localmatch: menu on page 1"});
            EXPECT_EQ(Stderr().find("match: result menu choice 0"), std::string::npos) << ScenesAndPicks();
            EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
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
    std::ifstream in(std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src/scene/teamselect.fls");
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
    const fs::path references = fs::path(FERROLUNE_SOURCE_DIR) / "tests/app/reference";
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
