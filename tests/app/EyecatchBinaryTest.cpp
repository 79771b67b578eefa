// The eyecatch (scene 21) in the real game binary, headless on the test content set: a Run
// series set up by a match file, started on the eyecatch. Left alone the event's movie
// plays to its end (or to 60 frames before its length) and the character select (17) is
// asked for; a skip key (Y) during the
// movie ends it at once. Off-screen, a picture taken while the movie plays shows it and the
// footer bar with the pulsing skip hint; the inside of the bar with the hint is compared at
// a quarter of its size with tests/app/reference/eyecatch-footer.png. The member selection
// (17) and the ready-for-race scene (26), started straight from the start-up, fade in over
// its cover: pictures of both.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;

using game_binary::PadAnswers;

class EyecatchBinary : public game_binary::ScriptedGameBinary {
protected:
    std::vector<std::pair<std::string, std::string>> Env(std::vector<std::pair<std::string, std::string>> more = {})
    {
        const std::string match = test_support::SourceDir() + "/content/test/matches/run-four-pads-series.json";
        more.emplace_back("FERROLUNE_MATCH", match);
        more.emplace_back("FERROLUNE_SCENE", "21");
        more.emplace_back("FERROLUNE_TRACE_STARTUP", "1");
        return more;
    }
    // The start-up's answers up to the hand-over, then a quiet line every frame up to
    // `until`, with Y held on `skip` (none when -1).
    static std::string Script(int handOver, int until, int skip = -1)
    {
        std::string script = PadAnswers(handOver - 10);
        for (int frame = handOver - 10; frame < until; ++frame)
            script += std::to_string(frame) + " 0" + (frame == skip ? " y" : "") + "\n";
        return script;
    }
    int FindHandOver()
    {
        PrepareSave(true);
        EXPECT_EQ(Run(PadAnswers(600), 400, Env()), 0);
        const int handOver = FrameBefore(kHandOver);
        EXPECT_GT(handOver, 0) << Stderr();
        return handOver;
    }
};

TEST_F(EyecatchBinary, TheMoviePlaysToItsEndAndTheCharacterSelectIsAskedFor)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int handOver = FindHandOver();
        PrepareSave(true);
        ASSERT_EQ(Run(Script(handOver, handOver + 1500), handOver + 1500, Env()), 0);
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ExpectInOrder({"eyecatch: archives loaded", "eyecatch: movie \"Eyecatching_Daishougai_JPN\"",
                       "eyecatch: player state 1 at frame 0", "eyecatch: player state 2 at frame 0",
                       "eyecatch: player state 4 at frame", "eyecatch: scene 17 requested"});
        // The clip ends it (its six seconds pass on the wall clock, however fast the unpaced
        // run goes), or the length does, 60 frames before its end.
        const std::string err = Stderr();
        const size_t at = err.find("eyecatch: player state 4 at frame ");
        ASSERT_NE(at, std::string::npos);
        const int frame = std::atoi(err.c_str() + at + 34);
        EXPECT_GT(frame, 1) << err.substr(at, 60);
        EXPECT_LE(frame, 1380 - 59) << err.substr(at, 60);
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the hand-over came on another frame in every second run";
}

TEST_F(EyecatchBinary, ASkipEndsTheMovieAndAPictureShowsTheMovieTheBarAndTheHint)
{
    const fs::path shot = test_support::ArtifactFolder() / "eyecatch.png";
    const fs::path reference = fs::path(test_support::SourceDir()) / "tests/app/reference/eyecatch-footer.png";
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int handOver = FindHandOver();
        PrepareSave(true);
        ASSERT_EQ(Run(Script(handOver, handOver + 300), handOver + 300, Env()), 0);
        const int playing = FrameBefore("eyecatch: player state 2");
        if (FrameBefore(kHandOver) != handOver || playing < 0)
            continue;
        const int picture = playing + 30, skip = playing + 40;
        PrepareSave(true);
        ASSERT_EQ(Run(Script(handOver, skip + 120, skip), skip + 120,
                      Env({{"SDL_VIDEODRIVER", "offscreen"},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"FERROLUNE_SCREENSHOT", std::to_string(picture) + ":" + shot.string()},
                           // The clip's six seconds pass on the wall clock: the frames up
                           // to the skip are not drawn but for the last few before the
                           // picture, so that a busy machine's slow drawing cannot end the
                           // clip before the skip.
                           {"FERROLUNE_DRAW_ONLY_PICTURES", "3"}}),
                      /*headless=*/false),
                  0)
            << Stderr();
        if (FrameBefore(kHandOver) != handOver || FrameBefore("eyecatch: player state 2") != playing)
            continue;
        EXPECT_EQ(FrameBefore("eyecatch: player state 4"), skip) << Stderr();
        ExpectInOrder({"eyecatch: player state 4 at frame", "eyecatch: scene 17 requested"});
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        ASSERT_EQ(image.width, 1920u);
        // The movie fills the screen: its middle is not the cleared black.
        const uint32_t middle = image.Pixel(960, 540);
        EXPECT_NE(middle & 0xFFFFFFu, 0u);
        EXPECT_TRUE(test_support::MatchesReference(
            test_support::QuarterImage(test_support::CropImage(image, 1464, 28, 420, 56)), reference, 6));
        return;
    }
    FAIL() << "the hand-over or the movie's start came on another frame in every second run";
}

// Started on a Run series with the event's tutorial seen, the member selection fades in over
// the start-up's cover: its picture shows the four panels (pad 0, whose start-up answers go on,
// has decided; three computers at Strong pick in turn). The ready-for-race scene (26) started the same way fades in too: its plate on
// black, no white cover left. Each run takes pictures on a few frames (loading takes its own
// time) and the first one 40 frames after the scene's note is judged. The pictures go into the
// test's own folder, which goes with the test.
TEST_F(EyecatchBinary, TheMemberSelectionAndTheReadyForRaceSceneFadeIn)
{
    // The save's flag-word bit of the run's tutorial topic: seen, so no pages come first.
    constexpr int32_t kRunTopicSeen = 1;
    const std::string match = test_support::SourceDir() + "/content/test/matches/run-keyboard-computers.json";
    const std::vector<int> frames = {280, 360, 440};
    // The picture taken at least 40 frames after `note` (an empty image when none was).
    auto picture = [&](const std::string& scene, const std::string& name, const char* note) {
        std::vector<std::pair<std::string, std::string>> env = {
            {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SCENE", scene},
            {"FERROLUNE_SEED", "11"},         {"FERROLUNE_TRACE_STARTUP", "1"}};
        if (scene == "17")
            env.emplace_back("FERROLUNE_MATCH", match);
        std::string shots;
        for (const int f : frames)
            shots += (shots.empty() ? "" : ",") + std::to_string(f) + ":" +
                     (dir_ / (name + "-" + std::to_string(f) + ".png")).string();
        env.emplace_back("FERROLUNE_SCREENSHOT", shots);
        PrepareSave(true, scene == "17" ? kRunTopicSeen : 0);
        EXPECT_EQ(Run(PadAnswers(600), frames.back() + 1, env, /*headless=*/false), 0);
        const int at = FrameBefore(note);
        plat::gpu::Image image;
        for (const int f : frames)
            if (at > 0 && f >= at + 40) {
                EXPECT_TRUE(plat::gpu::ReadPng(
                    (dir_ / (name + "-" + std::to_string(f) + ".png")).string(), image))
                    << Stderr();
                break;
            }
        EXPECT_EQ(image.width, 1920u) << note << " came too late: " << at << "\n" << Stderr();
        return image;
    };

    const plat::gpu::Image members = picture("17", "member-selection", "charselect: screen built");
    ExpectInOrder({"charselect: archives loaded", "charselect: screen built (flow state 0)", "charselect: flow state 4"});
    if (members.width == 1920u) {
        // No white cover: the panels' plates stand in the four quarters.
        for (const auto& [x, y] : {std::pair{480u, 300u}, {1440u, 300u}, {480u, 760u}, {1440u, 760u}})
            EXPECT_NE(members.Pixel(x, y) & 0xFFFFFFu, 0xFFFFFFu) << x << ", " << y;
    }

    const plat::gpu::Image ready = picture("26", "ready-for-race", "readyforrace: archives loaded");
    if (ready.width == 1920u) {
        // The plate at (32, 64) of the 1280 x 720 space; the rest of the screen is black.
        EXPECT_NE(ready.Pixel(100, 130) & 0xFFFFFFu, 0u);
        EXPECT_EQ(ready.Pixel(960, 540) & 0xFFFFFFu, 0u);
    }
}

} // namespace
