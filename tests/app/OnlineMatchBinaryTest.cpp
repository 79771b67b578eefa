// The online match menu in the real game binary, headless on the test content set and the
// "local" back end: a registered player on the main menu decides the online match entry, the
// online flow goes online and the menu opens on its top page; the player goes to the room
// page, opens the create-room window, types a room name into its name row through the input
// script's text line and creates the room. The menu's requests (7 room match, 30 create a room,
// 64 the typed name's check, 1 create it) reach the flow in that order and the scene asks for
// the team select.
#include <cstdlib>
#include <set>

#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "platform/gpu/Gpu.h"

namespace {

namespace fs = std::filesystem;

using game_binary::OnlineEntryScript;

// The main menu's tutorial and the online match menu's seen.
constexpr int32_t kOnlineTutorialSeen = 32;

class OnlineMatchBinary : public game_binary::ScriptedGameBinary {
protected:
    using Env = std::vector<std::pair<std::string, std::string>>;
    // The movie's rectangle in a quarter picture (682.667 x 384 UI units centred on (820, 390)):
    // the movie plays on its decode thread's time, not the frame count, so its own pixels are
    // only checked to show a picture and are left out of the comparison.
    static constexpr uint32_t kMovieX0 = 176, kMovieX1 = 440, kMovieY0 = 70, kMovieY1 = 222;
    // The picture at a quarter of its size against the reviewed reference of its name.
    void ExpectPicture(const fs::path& shot, bool withMovie = false) const
    {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << shot << "\n" << Log();
        ASSERT_EQ(image.width, 1920u);
        plat::gpu::Image quarter = test_support::QuarterImage(image);
        if (withMovie) {
            std::set<uint32_t> colours;
            for (uint32_t y = kMovieY0 + 8; y < kMovieY1 - 8; y += 4)
                for (uint32_t x = kMovieX0 + 8; x < kMovieX1 - 8; x += 4)
                    colours.insert(quarter.Pixel(x, y));
            EXPECT_GE(colours.size(), 3u) << "the movie shows a picture";
            for (uint32_t y = kMovieY0; y < kMovieY1; ++y)
                for (uint32_t x = kMovieX0; x < kMovieX1; ++x)
                    quarter.SetPixel(x, y, 0xFF000000u);
        }
        const fs::path reference = fs::path(test_support::SourceDir()) / "tests/app/reference" / shot.filename();
        EXPECT_TRUE(test_support::MatchesReference(quarter, reference, 6)) << shot;
    }
    // The entry script's popup answers, then, once the menu has opened, `lines` (each "+N ...").
    static std::string MenuScript(const std::string& lines)
    {
        return OnlineEntryScript() + "wait onlinematch: menu on page 0\n" + lines;
    }
    // The run's stderr without the pads' button lines (a failure's context).
    std::string Log() const
    {
        std::string out;
        const std::string err = Stderr();
        size_t at = 0;
        while (at < err.size()) {
            size_t end = err.find('\n', at);
            if (end == std::string::npos)
                end = err.size();
            const std::string line = err.substr(at, end - at);
            if (line.rfind("pad ", 0) != 0)
                out += line + "\n";
            at = end + 1;
        }
        return out.size() > 8000 ? out.substr(out.size() - 8000) : out;
    }
};

TEST_F(OnlineMatchBinary, FromTheMainMenuARoomIsCreatedWithATypedName)
{
    PrepareSave(true, kOnlineTutorialSeen);
    const std::string script = MenuScript(
        // Room match (down, decide); then create a room.
        "+40 0 down\n+43 0\n+50 0 a\n+53 0\n"
        "+150 0 a\n+153 0\n"
        // The window's name row: decide opens the text entry, the name is typed, A takes it.
        "+230 0 a\n+233 0\n"
        "+260 text Gamma Room\n"
        "+270 0 a\n+273 0\n"
        // Once the typed name went to the flow's check (after the banned-word check on the
        // window's worker thread, which takes its own time while unpaced frames run on), create
        // at once (the OK button's start key).
        "wait onlinematch: request 64\n"
        "+60 0 start\n+63 0\n");
    // Past the menu the room runs paced: the run ends once the team select has loaded.
    stopAtNote = "teamselect: archives loaded";
    ASSERT_EQ(Run(script, 3000, {{"FERROLUNE_SCENE", "7"}, {"FERROLUNE_ONLINE", "local"}}), 0) << Log();
    ExpectInOrder({"online: flow 1", "onlinematch: menu on page 0", "onlinematch: request 7",
                   "onlinematch: request 30", "onlinematch: request 64", "onlinematch: request 1"});
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    // A created room goes on to the team select with the room flow running.
    ExpectInOrder({"onlinematch: request 1", "online: flow 8", "onlinematch: scene 10 requested (match kind 3)"});
}

// The room page's other roads: the create-room window cancelled (B) goes back to the room page;
// the search window's OK (the at-once key) searches, and with no room on the back end the menu
// shows its empty result list, from which B goes back to the search window.
TEST_F(OnlineMatchBinary, ACancelledWindowGoesBackAndASearchShowsItsResultList)
{
    PrepareSave(true, kOnlineTutorialSeen);
    const std::string script = MenuScript(
        "+40 0 down\n+43 0\n+50 0 a\n+53 0\n"
        "+150 0 a\n+153 0\n"        // create a room
        "+230 0 b\n+233 0\n"        // cancelled
        "+330 0 down\n+333 0\n+340 0 a\n+343 0\n"   // search rooms
        "+430 0 start\n+433 0\n"    // search at once
        "+630 0 b\n+633 0\n");      // back from the list
    ASSERT_EQ(Run(script, 1600, {{"FERROLUNE_SCENE", "7"}, {"FERROLUNE_ONLINE", "local"}}), 0) << Log();
    // The windows count as closed once their buttons' clips have ended: the cancelled window
    // hands back to the room page.
    ExpectInOrder({"onlinematch: menu on page 0", "onlinematch: request 7", "onlinematch: page 3",
                   "onlinematch: request 30", "onlinematch: page 4", "onlinematch: request 2", "onlinematch: page 7",
                   "onlinematch: page 3", "onlinematch: request 31", "onlinematch: page 5", "onlinematch: request 1",
                   "onlinematch: page 10", "onlinematch: page 14", "onlinematch: request 2", "onlinematch: page 5"});
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// Pictures of the menu drawn by the real binary (SDL's off-screen driver, llvmpipe) against
// reviewed references: the top page, the one-event game page with its movie, the room page,
// the create-room window over the scene, the (empty) result list of a search, and on a first
// visit the tutorial.
TEST_F(OnlineMatchBinary, PicturesOfThePagesTheWindowTheResultListAndTheTutorial)
{
    const std::vector<std::pair<int, const char*>> shots = {
        {30, "onlinematch-top"}, {200, "onlinematch-game-movie"}, {400, "onlinematch-room"},
        {470, "onlinematch-create-window"}, {720, "onlinematch-results"}};
    std::string pictures;
    for (const auto& [at, name] : shots)
        pictures += (pictures.empty() ? "w" : ",w") + std::to_string(at) + ":" +
                    (test_support::ArtifactFolder() / (std::string(name) + ".png")).string();
    const std::string road = MenuScript(
        "+40 0 a\n+43 0\n"                              // quick match
        "+100 0 down\n+103 0\n+110 0 a\n+113 0\n"       // one event: the game page
        "+210 0 b\n+213 0\n+260 0 b\n+263 0\n"          // back to the top page
        "+320 0 down\n+323 0\n+330 0 a\n+333 0\n"       // room match
        "+410 0 a\n+413 0\n"                            // the create-room window
        "+480 0 b\n+483 0\n"                            // cancelled
        "+540 0 down\n+543 0\n+550 0 a\n+553 0\n"       // the search window
        "+620 0 start\n+623 0\n");                      // search at once
    PrepareSave(true, kOnlineTutorialSeen);
    const Env drawn = {{"FERROLUNE_SCENE", "7"}, {"FERROLUNE_ONLINE", "local"}, {"SDL_VIDEODRIVER", "offscreen"},
                       {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"}, {"FERROLUNE_SCREENSHOT", pictures}};
    ASSERT_EQ(Run(road, 1600, drawn, /*headless=*/false), 0) << Log();
    ExpectInOrder({"onlinematch: page 2", "onlinematch: page 3", "onlinematch: page 4", "onlinematch: page 5",
                   "onlinematch: page 14"});
    for (const auto& [at, name] : shots)
        ExpectPicture(test_support::ArtifactFolder() / (std::string(name) + ".png"),
                      std::string(name) == "onlinematch-game-movie");

    // A first visit: the tutorial's page over the menu.
    PrepareSave(true);
    const fs::path tutorial = test_support::ArtifactFolder() / "onlinematch-tutorial.png";
    Env first = drawn;
    first.back().second = "w60:" + tutorial.string();
    ASSERT_EQ(Run(MenuScript(""), 900, first, /*headless=*/false), 0) << Log();
    ExpectPicture(tutorial);
}

} // namespace
