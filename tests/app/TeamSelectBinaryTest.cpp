// The team select in the real game binary, headless on the test content set, opened by the
// scene switch straight after the start-up (FERROLUNE_SCENE=10). One run has pad 0 join,
// take its team and set up the three computer teams: stderr shows the teams decided and, a
// 60-frame pause and a 30-frame fade later, the eyecatch (scene 21, not built yet) asked
// for. Another backs out through the return prompt to the local match menu. A picture on
// SDL's off-screen driver shows pad 0's team decided and the first computer team's grade
// menu, against a reviewed reference.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"

#include <map>

namespace {

namespace fs = std::filesystem;

constexpr const char* kHandOver = "startup: hand-over to the scene controller and the title scene";
constexpr const char* kBuilt = "teamselect: screen built";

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
    // The frames of the hand-over and of the screen's build; false when a run did not show
    // them.
    bool FindFrames(int& handOver, int& built)
    {
        PrepareSave(false);
        EXPECT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "10"}}), 0);
        handOver = FrameBefore(kHandOver);
        if (handOver <= 0)
            return false;
        PrepareSave(false);
        EXPECT_EQ(Run(Script(handOver + 20, handOver + 300, {}), handOver + 300, {{"FERROLUNE_SCENE", "10"}}), 0);
        built = FrameBefore(kBuilt);
        return FrameBefore(kHandOver) == handOver && built > handOver;
    }
    // The run with the presses at frames after the build; false when the build came on
    // another frame.
    bool RunFrom(int handOver, int built, const std::map<int, std::string>& presses, int until,
                 std::vector<std::pair<std::string, std::string>> env = {}, bool headless = true)
    {
        env.emplace_back("FERROLUNE_SCENE", "10");
        PrepareSave(false);
        EXPECT_EQ(Run(Script(handOver + 20, until, presses), until + 10, env, headless), 0) << Stderr();
        return FrameBefore(kHandOver) == handOver && FrameBefore(kBuilt) == built;
    }
    // Pad 0 joins, takes its team and decides the three computer teams with their default
    // grade: eight presses ten frames apart from `first`.
    static std::map<int, std::string> DecideAll(int first)
    {
        std::map<int, std::string> presses;
        for (int i = 0; i < 8; ++i)
            presses[first + 10 * i] = "a";
        return presses;
    }
};

TEST_F(TeamSelectBinary, FourTeamsDecidedLeadToTheEyecatch)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, built = 0;
        if (!FindFrames(handOver, built))
            continue;
        const int first = built + 60;
        if (!RunFrom(handOver, built, DecideAll(first), built + 250))
            continue;
        ExpectInOrder({"teamselect: archives loaded", kBuilt, "teamselect: teams decided",
                       "teamselect: scene 21 requested", "scene 21 (SCENE_CEyecatch) is not built yet"});
        EXPECT_EQ(FrameBefore("teamselect: teams decided"), first + 70) << Stderr();
        // A frame to the pause, its 60 frames, the 30 frames of the fade, then the exit.
        EXPECT_EQ(FrameBefore("teamselect: scene 21 requested"), first + 70 + 92) << Stderr();
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the screen was built on other frames in every second run";
}

TEST_F(TeamSelectBinary, BackThroughTheReturnPromptOpensTheLocalMatchMenu)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, built = 0;
        if (!FindFrames(handOver, built))
            continue;
        // Back opens the prompt; right moves its cursor onto Yes, decide answers.
        const std::map<int, std::string> presses = {
            {built + 60, "b"}, {built + 90, "right"}, {built + 100, "a"}};
        if (!RunFrom(handOver, built, presses, built + 220))
            continue;
        ExpectInOrder({kBuilt, "teamselect: scene 8 requested", "localmatch: archives loaded",
                       "localmatch: menu on page 0"});
        EXPECT_EQ(Stderr().find("teamselect: teams decided"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the screen was built on other frames in every second run";
}

TEST_F(TeamSelectBinary, PictureOfPadZerosTeamAndAComputerTeamsGrades)
{
    const fs::path references = fs::path(FERROLUNE_SOURCE_DIR) / "tests/app/reference";
    const fs::path shot = test_support::ArtifactFolder() / "teamselect-grades.png";
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, built = 0;
        if (!FindFrames(handOver, built))
            continue;
        const int first = built + 60;
        std::map<int, std::string> presses = DecideAll(first);
        presses.erase(presses.find(first + 30), presses.end());
        const int at = first + 50;
        const std::vector<std::pair<std::string, std::string>> env = {
            {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
            {"FERROLUNE_SCREENSHOT", std::to_string(at) + ":" + shot.string()}};
        if (!RunFrom(handOver, built, presses, at + 2, env, false))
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
