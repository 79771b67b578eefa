// The local match menu in the real game binary, headless on the test content set, reached
// from the main menu as a player would: down onto the local match and decide. One run picks
// Custom, raises Run's laps, adds Basket as the second event and fixes the series: stderr
// shows the series written and team select (scene 10) loading. Another
// backs out to the main menu. Under FERROLUNE_SEED the custom page's random fill repeats.
// A player who was here before (both tutorials seen); the scene switch opens the main menu
// (or the local match menu) straight after the start-up.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;
constexpr const char* kMenuOpened = "localmatch: menu on page 0";

using game_binary::PadAnswers;

class LocalMatchMenuBinary : public game_binary::ScriptedGameBinary {
protected:
    void PrepareSave()
    {
        fs::remove_all(dir_ / "xdg");
        WriteSaveFile([](SystemData& r) {
            r.profile.changeTime = 1700000000;
            r.agreementLevel = 100;
            r.flagWord |= 2048 | 16;   // the main menu's and the local match's tutorials seen
            const char16_t name[] = u"Tester";
            auto* field = reinterpret_cast<uint8_t*>(&r) + CSaveDataManager::kProfileSection;
            for (size_t i = 0; i < 6; ++i) {
                field[2 * i] = uint8_t(name[i]);
                field[2 * i + 1] = 0;
            }
        });
        keepSave = true;
    }

    // The start-up's answers up to `quiet`, then a line every frame up to `until`: the
    // presses where given (held for that one frame), nothing pressed otherwise, so that the
    // frame of every note is known exactly.
    static std::string Script(int quiet, int until, const std::map<int, std::string>& presses)
    {
        std::string script = PadAnswers(quiet);
        for (int frame = quiet; frame < until; ++frame) {
            const auto it = presses.find(frame);
            script += std::to_string(frame) + " 0" + (it == presses.end() ? "" : " " + it->second) + "\n";
        }
        return script;
    }

    // Runs until the local match menu has opened from the main menu (down, decide); false
    // when the hand-over or the menus came on other frames than in `frames`. On success the
    // frames of the hand-over, the main menu's input and the local menu's opening are known.
    struct Frames {
        int handOver = -1, mainMenu = -1, localMenu = -1;
    };
    bool Reach(Frames& f, const std::map<int, std::string>& laterPresses, int until)
    {
        const int quiet = f.handOver + 20;
        std::map<int, std::string> presses = laterPresses;
        presses[f.mainMenu + 30] = "down";
        presses[f.mainMenu + 45] = "a";
        PrepareSave();
        EXPECT_EQ(Run(Script(quiet, until, presses), until + 10, {{"FERROLUNE_SCENE", "7"}}), 0);
        return FrameBefore(kHandOver) == f.handOver && FrameBefore("mainmenu: input") == f.mainMenu;
    }
    // First runs find the frames: the hand-over (answers every 20 frames), the main menu's
    // input (a line every frame after the answers) and the local menu's opening.
    Frames FindFrames()
    {
        Frames f;
        PrepareSave();
        EXPECT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
        f.handOver = FrameBefore(kHandOver);
        EXPECT_GT(f.handOver, 0) << Stderr();
        PrepareSave();
        EXPECT_EQ(Run(Script(f.handOver + 20, f.handOver + 400, {}), f.handOver + 400, {{"FERROLUNE_SCENE", "7"}}), 0);
        f.mainMenu = FrameBefore("mainmenu: input");
        if (FrameBefore(kHandOver) != f.handOver || f.mainMenu <= f.handOver)
            return f;
        if (Reach(f, {}, f.mainMenu + 300))
            f.localMenu = FrameBefore(kMenuOpened);
        return f;
    }

    // The frame the menu opened on with FERROLUNE_SCENE=8, after the start-up's answers.
    bool FindDirectFrames(int& handOver, int& opened)
    {
        PrepareSave();
        EXPECT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "8"}}), 0);
        handOver = FrameBefore(kHandOver);
        // Answered for 1500 frames, the game walks on past the menu into the scenes after it;
        // what they log is theirs, and the runs below check the menu's own log.
        fs::remove(dir_ / "assert.txt");
        PrepareSave();
        EXPECT_EQ(Run(Script(handOver + 20, handOver + 200, {}), handOver + 200, {{"FERROLUNE_SCENE", "8"}}), 0);
        opened = FrameBefore(kMenuOpened);
        return FrameBefore(kHandOver) == handOver && opened > handOver;
    }
};

TEST_F(LocalMatchMenuBinary, CustomWithMoreLapsAndBasketLeavesForTeamSelectWithTheSeries)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        Frames f = FindFrames();
        if (f.localMenu < 0)
            continue;
        const int l = f.localMenu;
        // Custom (down, down, decide); on its page slot 0: edit, into the rules, laps +1,
        // keep; slot 1: edit, the empty entry on to Run and to Basket, keep; start.
        const std::map<int, std::string> presses = {
            {l + 60, "down"},   {l + 70, "down"},   {l + 80, "a"},      {l + 140, "a"},     {l + 150, "down"},
            {l + 160, "right"}, {l + 170, "a"},     {l + 180, "down"},  {l + 190, "a"},     {l + 200, "right"},
            {l + 210, "right"}, {l + 220, "a"},     {l + 230, "start"},
        };
        if (!Reach(f, presses, l + 300) || FrameBefore(kMenuOpened) != l)
            continue;
        ExpectInOrder({"mainmenu: scene 8 requested", "localmatch: archives loaded", kMenuOpened,
                       "localmatch: series 3: 1 (1 0 1 1 0) 3 (2 2 1 1 1 0)", "localmatch: scene 10 requested",
                       "teamselect: archives loaded"});
        // Thirty frames from the start press to the request.
        EXPECT_EQ(FrameBefore("localmatch: series 3"), l + 230 + 30) << Stderr();
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the menus came on other frames in every second run";
}

TEST_F(LocalMatchMenuBinary, BackOnTheEventPageReturnsToTheMainMenu)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        Frames f = FindFrames();
        if (f.localMenu < 0)
            continue;
        const int l = f.localMenu;
        if (!Reach(f, {{l + 60, "b"}}, l + 260) || FrameBefore(kMenuOpened) != l)
            continue;
        ExpectInOrder({kMenuOpened, "localmatch: scene 7 requested", "mainmenu: archives loaded", "mainmenu: main menu",
                       "mainmenu: input"});
        EXPECT_EQ(Stderr().find("localmatch: series"), std::string::npos) << "nothing written";
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the menus came on other frames in every second run";
}

// FERROLUNE_SEED seeds the stream the random fill draws on: the same seed fills the same
// series again, and seeds that draw a short series show two and three events as well as four.
TEST_F(LocalMatchMenuBinary, TheRandomFillOfTheCustomPageFollowsTheSeed)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, l = 0;
        if (!FindDirectFrames(handOver, l))
            continue;
        // Custom (down, down, decide), the random fill, start.
        const std::string script =
            Script(handOver + 20, l + 230, {{l + 60, "down"}, {l + 70, "down"}, {l + 80, "a"}, {l + 140, "x"}, {l + 160, "start"}});
        auto series = [&](const char* seed) {
            PrepareSave();
            EXPECT_EQ(Run(script, l + 230, {{"FERROLUNE_SCENE", "8"}, {"FERROLUNE_SEED", seed}}), 0);
            if (FrameBefore(kHandOver) != handOver || FrameBefore(kMenuOpened) != l)
                return std::string();
            const std::string err = Stderr();
            const size_t at = err.find("localmatch: series 3:");
            return at == std::string::npos ? std::string("(none)") : err.substr(at, err.find('\n', at) - at);
        };
        // The number of events in a series line: one game type and its rule list each.
        auto events = [](const std::string& line) { return int(std::count(line.begin(), line.end(), '(')); };
        const std::string first = series("1");
        if (first.empty())
            continue;
        const std::string again = series("1");
        const std::string two = series("99");
        const std::string three = series("5");
        if (again.empty() || two.empty() || three.empty())
            continue;
        EXPECT_EQ(again, first) << "the same seed, the same series";
        EXPECT_EQ(events(first), 4) << first;
        EXPECT_EQ(events(two), 2) << two;
        EXPECT_EQ(events(three), 3) << three;
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the menu came on other frames in every second run";
}

// Pictures on SDL's off-screen driver, seeded, each at a quarter of its size against the
// reviewed references in tests/app/reference: the event page, the game page with a frame of
// its movie (the movie's own pixels are left out: it plays on the decode thread's time, not
// on frames) and the custom page editing slot 0's laps. The scene switch opens the menu
// straight after the start-up; a headless run finds the frames, which the off-screen run of
// the same hand-over repeats.
class LocalMatchMenuBinaryPictures : public LocalMatchMenuBinary {
protected:
    static plat::gpu::Image Quarter(const fs::path& shot)
    {
        plat::gpu::Image image;
        EXPECT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << shot;
        return image.width == 1920u ? test_support::QuarterImage(image) : image;
    }
};

// The movie's rectangle in a quarter picture (682.667 x 384 UI units centred on (820, 390)),
// with a margin for its filtered edges.
constexpr uint32_t kMovieX0 = 176, kMovieX1 = 440, kMovieY0 = 70, kMovieY1 = 222;

TEST_F(LocalMatchMenuBinaryPictures, TheEventPageTheGamePageWithItsMovieAndTheCustomPageEditing)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    const fs::path event = test_support::ArtifactFolder() / "localmatch-event.png";
    const fs::path game = test_support::ArtifactFolder() / "localmatch-game.png";
    const fs::path custom = test_support::ArtifactFolder() / "localmatch-custom.png";
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, l = 0;
        if (!FindDirectFrames(handOver, l))
            continue;
        const std::vector<std::pair<std::string, std::string>> offscreen = {
            {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
            {"FERROLUNE_SCENE", "8"}};
        // The event page, then One: the game page with Run's movie.
        auto env = offscreen;
        env.emplace_back("FERROLUNE_SCREENSHOT",
                         std::to_string(l + 55) + ":" + event.string() + "," + std::to_string(l + 150) + ":" + game.string());
        PrepareSave();
        ASSERT_EQ(Run(Script(handOver + 20, l + 152, {{l + 60, "down"}, {l + 70, "a"}}), l + 152, env, false), 0)
            << Stderr();
        if (FrameBefore(kHandOver) != handOver || FrameBefore(kMenuOpened) != l)
            continue;
        // Custom: slot 0 edited, its laps one up, the row's arrow settled again.
        env = offscreen;
        env.emplace_back("FERROLUNE_SCREENSHOT", std::to_string(l + 200) + ":" + custom.string());
        PrepareSave();
        ASSERT_EQ(Run(Script(handOver + 20, l + 202,
                             {{l + 60, "down"}, {l + 70, "down"}, {l + 80, "a"}, {l + 140, "a"}, {l + 150, "down"},
                              {l + 160, "right"}}),
                      l + 202, env, false),
                  0)
            << Stderr();
        if (FrameBefore(kHandOver) != handOver || FrameBefore(kMenuOpened) != l)
            continue;
        plat::gpu::Image gameQuarter = Quarter(game);
        // A frame of the movie shows in its rectangle (not the frame's plain plate).
        std::set<uint32_t> colours;
        for (uint32_t y = kMovieY0 + 8; y < kMovieY1 - 8; y += 4)
            for (uint32_t x = kMovieX0 + 8; x < kMovieX1 - 8; x += 4)
                colours.insert(gameQuarter.Pixel(x, y));
        EXPECT_GE(colours.size(), 3u) << "the movie shows a picture";
        for (uint32_t y = kMovieY0; y < kMovieY1; ++y)
            for (uint32_t x = kMovieX0; x < kMovieX1; ++x)
                gameQuarter.SetPixel(x, y, 0xFF000000u);
        EXPECT_TRUE(test_support::MatchesReference(Quarter(event), references / "localmatch-event.png", 6));
        EXPECT_TRUE(test_support::MatchesReference(gameQuarter, references / "localmatch-game.png", 6));
        EXPECT_TRUE(test_support::MatchesReference(Quarter(custom), references / "localmatch-custom.png", 6));
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the menu came on another frame in every second run";
}

} // namespace
