// The survival hub in the real game binary, headless on the test content set: a returning
// player whose save has unlocked the survival mode decides the main menu's survival entry,
// the hub loads and opens its title (the survival tutorial already seen), the script backs
// out of the title and the main menu comes back. Off-screen, the title after its opening, the
// tutorial's first page over it, the course select, a story page and the ranking are pictured.
#include "app/MatchFileRun.h"
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <cstring>

#include "TZSrc/Save/CSaveDataManager.h"

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;
using game_binary::PadAnswers;

constexpr int32_t kSurvivalTutorialSeen = 4096;

class SurvivalHubBinary : public game_binary::ScriptedGameBinary {
protected:
    void PrepareSurvivalSave(bool tutorialSeen)
    {
        PrepareSave(true, tutorialSeen ? kSurvivalTutorialSeen : 0, [](SystemData& r) {
            auto* words = reinterpret_cast<uint8_t*>(&r);
            const int32_t one = 1;
            std::memcpy(words + CSaveDataManager::kSurvivalUnlockedWord, &one, sizeof one);
        });
    }
    // Down three times onto the survival entry, then A.
    static std::string SurvivalEntryPresses(int from)
    {
        std::string script;
        for (int i = 0; i < 3; ++i)
            script += std::to_string(from + 12 * i) + " 0 down\n" + std::to_string(from + 12 * i + 3) + " 0\n";
        script += std::to_string(from + 50) + " 0 a\n" + std::to_string(from + 53) + " 0\n";
        return script;
    }
};

TEST_F(SurvivalHubBinary, TheMenusSurvivalEntryOpensTheHubAndBackReturnsToTheMenu)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        PrepareSurvivalSave(true);
        ASSERT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
        const int handOver = FrameBefore(kHandOver);
        const int input = FrameBefore("mainmenu: input");
        ASSERT_GT(handOver, 0) << Stderr();
        ASSERT_GT(input, handOver) << Stderr();
        // The title's opening runs 70 frames after the hub has loaded; back well after it.
        const int back = input + 40 + 50 + 400;
        const std::string script = PadAnswers(handOver + 20) + SurvivalEntryPresses(input + 40) +
                                   std::to_string(back) + " 0 b\n" + std::to_string(back + 3) + " 0\n";
        PrepareSurvivalSave(true);
        ASSERT_EQ(Run(script, back + 600, {{"FERROLUNE_SCENE", "7"}}), 0);
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ExpectInOrder({"mainmenu: input", "mainmenu: scene 16 requested", "survival: sub-scene 0",
                       "survival: hub loaded", "survival: exit code 2", "mainmenu: input"});
        const std::string err = Stderr();
        EXPECT_EQ(err.find("scene 16 (SCENE_CSurvival) is not built yet"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the hand-over came on another frame in every second run";
}

// The seeded survival match file played by the test content's run script
// (content/test/scripts/kivtan-run.txt): the run is paused and continued, plays to its time's
// end, its result popup opens, is decided and reports itself finished, and the match scene
// hands over to the hub, which opens a screen.
class SurvivalRunToHub : public game_binary::MatchFileRunner {};

TEST_F(SurvivalRunToHub, TheRunEndsInTheHub)
{
    env_ = {{"FERROLUNE_MATCH", ExampleMatch("kivtan-one-runner.json")},
            {"FERROLUNE_SEED", "7"},
            {"FERROLUNE_INPUT_SCRIPT",
             (fs::path(test_support::SourceDir()) / "content/test/scripts/kivtan-run.txt").string()}};
    ASSERT_EQ(WaitOrKill(Start(24000), 600), 0) << Stderr();
    const std::string err = Stderr();
    EXPECT_EQ(err.find("scene 16 (SCENE_CSurvival) is not built yet"), std::string::npos) << err;
    const size_t result = err.find("survival run: result game over, distance ");
    ASSERT_NE(result, std::string::npos) << err;
    const size_t finished = err.find("survival run: result finished", result);
    ASSERT_NE(finished, std::string::npos) << err;
    const size_t loaded = err.find("survival: hub loaded", finished);
    ASSERT_NE(loaded, std::string::npos) << err;
    const size_t entered = err.find("survival: sub-scene ");
    EXPECT_LT(entered, loaded) << err;
}

// Pictures on SDL's off-screen driver, seeded, each at a quarter of its size against the
// reviewed references in tests/app/reference: the title after its opening (the tutorial
// seen) and the tutorial's first page over it (not seen). The frames come from a first run,
// which a second run of the same hand-over repeats.
TEST_F(SurvivalHubBinary, PicturesOfTheTitleAfterItsOpeningAndOfTheTutorialOverIt)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    bool pictured[2] = {false, false};
    for (int attempt = 0; attempt < 4 && !(pictured[0] && pictured[1]); ++attempt) {
        for (int seen = 0; seen < 2; ++seen) {
            if (pictured[seen])
                continue;
            PrepareSurvivalSave(seen == 1);
            ASSERT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
            const int handOver = FrameBefore(kHandOver);
            const int input = FrameBefore("mainmenu: input");
            ASSERT_GT(input, handOver) << Stderr();
            PrepareSurvivalSave(seen == 1);
            ASSERT_EQ(Run(PadAnswers(handOver + 20) + SurvivalEntryPresses(input + 40), input + 500,
                          {{"FERROLUNE_SCENE", "7"}}),
                      0);
            const int loaded = FrameBefore("survival: hub loaded");
            ASSERT_GT(loaded, input) << Stderr();
            const std::string name = seen ? "survival-title.png" : "survival-tutorial.png";
            const fs::path shot = test_support::ArtifactFolder() / name;
            PrepareSurvivalSave(seen == 1);
            ASSERT_EQ(Run(PadAnswers(handOver + 20) + SurvivalEntryPresses(input + 40), loaded + 190,
                          {{"SDL_VIDEODRIVER", "offscreen"},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"FERROLUNE_SEED", "5"},
                           {"FERROLUNE_SCENE", "7"},
                           {"FERROLUNE_SCREENSHOT", std::to_string(loaded + 160) + ":" + shot.string()}},
                          /*headless=*/false),
                      0)
                << Stderr();
            if (FrameBefore(kHandOver) != handOver || FrameBefore("survival: hub loaded") != loaded)
                continue;
            plat::gpu::Image image;
            ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << name << "\n" << Stderr();
            ASSERT_EQ(image.width, 1920u);
            EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / name, 6)) << name;
            pictured[seen] = true;
        }
    }
    EXPECT_TRUE(pictured[0] && pictured[1]) << "the hub came on another frame in every second run";
}

// Pictures of the road's screens on SDL's off-screen driver, seeded, each at a quarter of its
// size against the reviewed references in tests/app/reference, taken a fixed number of frames
// after the screen's note: the course select on course 0 with courses 1-4 locked, the first
// story page while it types, and the ranking of three stored runs.
TEST_F(SurvivalHubBinary, PicturesOfTheCourseSelectAStoryPageAndTheRanking)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    const std::string toTitle = PadAnswers(2000) + "wait survival: sub-scene 0\n";
    const std::string toTaxi = toTitle + "+100 0 a\n+103 0\nwait survival: sub-scene 7\n+2 0\n";
    struct Picture {
        const char* name;
        std::string script;
        int after;
        bool withRuns;
    } pictures[] = {
        {"survival-course-select.png", toTaxi, 60, false},
        {"survival-story.png", toTaxi + "+30 0 a\n+33 0\nwait survival: sub-scene 5\n+2 0\n", 14, false},
        {"survival-ranking.png",
         toTitle + "+100 0 down\n+103 0\n+115 0 down\n+118 0\n+130 0 a\n+133 0\nwait survival: sub-scene 4\n+2 0\n",
         40, true},
    };
    for (const Picture& p : pictures) {
        PrepareSave(true, kSurvivalTutorialSeen, [&p](SystemData& r) {
            auto* bytes = reinterpret_cast<uint8_t*>(&r);
            const int32_t one = 1;
            std::memcpy(bytes + CSaveDataManager::kSurvivalUnlockedWord, &one, sizeof one);
            if (!p.withRuns)
                return;
            // Three runs: (end time, play frames, distance), the worn equipment none.
            const int64_t runs[3][3] = {{1700000000, 5 * 3600 + 7 * 60, 1200},
                                        {1700086400, 216000, 3050},
                                        {1700172800, 2 * 3600, 860}};
            for (int32_t i = 0; i < 3; ++i) {
                uint8_t* record = bytes + 0x333E2 + 92 * i;
                std::memcpy(record, &runs[i][0], 8);
                const int32_t frames = int32_t(runs[i][1]), distance = int32_t(runs[i][2]);
                std::memcpy(record + 64, &frames, 4);
                std::memcpy(record + 68, &distance, 4);
                for (int32_t k = 0; k < 5; ++k) {
                    const uint32_t none = 65535;
                    std::memcpy(record + 72 + 4 * k, &none, 4);
                }
            }
        });
        const fs::path shot = test_support::ArtifactFolder() / p.name;
        fs::remove(shot);
        ASSERT_EQ(Run(p.script, 6000,
                      {{"SDL_VIDEODRIVER", "offscreen"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"TZ", "UTC"},
                       {"FERROLUNE_SEED", "5"},
                       {"FERROLUNE_SCENE", "16"},
                       {"FERROLUNE_SCREENSHOT", "w" + std::to_string(p.after) + ":" + shot.string()}},
                      /*headless=*/false),
                  0)
            << p.name << "\n" << Stderr();
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << p.name << "\n" << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / p.name, 6)) << p.name;
    }
}

} // namespace
