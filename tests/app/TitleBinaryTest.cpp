// The title in the real game binary, headless on the test content set with a fresh save
// folder: the start-up's notices answered, the maker's logo, the title screen, decide, both
// agreements scrolled and agreed and the main menu opened; the exit question answered yes
// ends the run with exit code 0; the keyboard alone reaches the agreements; and scene 2
// shows the caution notice before the title's logo.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;

using game_binary::Cycle;
using game_binary::PadAnswers;

class TitleBinary : public game_binary::ScriptedGameBinary {
protected:
    // The frame the hand-over happened on in a run that only answers the start-up.
    int HandOverFrame()
    {
        EXPECT_EQ(Run(PadAnswers(3000), 3000), 0);
        return FrameBefore(kHandOver);
    }
};

TEST_F(TitleBinary, FromTheStartUpThroughTheAgreementsToTheMainMenuRequest)
{
    // After the answers: every 40 frames A (decide at the prompt), then down held for the
    // documents' scroll views and start (agree) once the documents show.
    const std::string script =
        PadAnswers(20000) + Cycle(23, 20000, 40, {{0, "0 down"}, {14, "0"}, {16, "0 start"}, {19, "0"}});
    // The run ends soon after the main menu opens (on frame 623 or so): the presses would
    // lead on through the local match menu into a match, which is not this test's road.
    ASSERT_EQ(Run(script, 700), 0);
    ExpectInOrder({"startup: save sequence: notice SVSQ_AskNewDataCreate", kHandOver, "title: archives loaded",
                   "title: the logo ended", "title: title screen", "title: decide pressed", "title: the agreements",
                   "title: agreed", "title: finished", "mainmenu: main menu"});
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

TEST_F(TitleBinary, CancelAtThePromptThenYesEndsTheRunWithExitCodeZero)
{
    // The answers stop soon after the hand-over, before the title's prompt; then B opens the
    // exit question, left goes to "yes" and A takes it. The hand-over frame comes from a run
    // that only answers; a run whose hand-over comes later is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int handOver = HandOverFrame();
        ASSERT_GT(handOver, 0) << Stderr();
        const int quiet = handOver + 20, ask = handOver + 1500;
        const std::string script = PadAnswers(quiet) + std::to_string(ask) + " 0 b\n" + std::to_string(ask + 3) +
                                   " 0\n" + std::to_string(ask + 40) + " 0 left\n" + std::to_string(ask + 43) +
                                   " 0\n" + std::to_string(ask + 60) + " 0 a\n" + std::to_string(ask + 63) + " 0\n";
        const int code = Run(script, ask + 400);
        const int taken = FrameBefore(kHandOver);
        if (taken < 0 || taken > quiet)
            continue;
        EXPECT_EQ(code, 0);
        ExpectInOrder({kHandOver, "title: title screen", "title: exit asked", "title: quit"});
        const std::string err = Stderr();
        EXPECT_EQ(err.find("title: decide pressed"), std::string::npos) << err;
        // The quit ends the frame loop before the budget does.
        const size_t ended = err.find("frame loop ended after ");
        ASSERT_NE(ended, std::string::npos) << err;
        EXPECT_LT(std::atoi(err.c_str() + ended + 23), ask + 399) << "the run ran to its budget";
        return;
    }
    FAIL() << "the hand-over never came in time:\n" << Stderr();
}

TEST_F(TitleBinary, TheKeyboardAloneReachesTheAgreements)
{
    // The keyboard's menu keys: D is right, L decides.
    const std::string script = Cycle(20, 3000, 20, {{0, "key d"}, {3, "key"}, {6, "key l"}, {9, "key"}});
    ASSERT_EQ(Run(script, 3000), 0);
    ExpectInOrder({kHandOver, "title: title screen", "title: decide pressed", "title: the agreements"});
}

TEST_F(TitleBinary, SceneTwoShowsTheCautionThenTheLogo)
{
    ASSERT_EQ(Run(PadAnswers(20000), 2500, {{"FERROLUNE_SCENE", "2"}}), 0);
    ExpectInOrder({kHandOver, "caution: notice shown", "caution: the title follows at the logo",
                   "title: archives loaded", "title: the logo ended"});
}

// The frame a title note gave on stderr ("title: title screen (frame 612)"), -1 when none.
int NoteFrame(const std::string& err, const std::string& note)
{
    const size_t at = err.find(note + " (frame ");
    return at == std::string::npos ? -1 : std::atoi(err.c_str() + at + note.size() + 8);
}

// The frames of the title's notes a picture depends on: the archives, the stage built, the
// title screen. Every step after them counts frames (the score too, but
// for its loop of four minutes), so two runs whose notes came on the same frames draw the
// same pictures; a run whose loads ended later (the frame budget stops waiting for good
// once a read or save takes over 30 s) does not.
std::vector<int> PictureNoteFrames(const std::string& err)
{
    std::vector<int> frames;
    for (const char* note : {"archives loaded", "the stage is built", "title screen"})
        frames.push_back(NoteFrame(err, std::string("title: ") + note));
    return frames;
}

// Pictures on SDL's off-screen driver, seeded: the maker's logo, the title screen at its
// prompt and the caution notice, each at a quarter of its size against the reviewed
// references in tests/app/reference. The answers stop after the hand-over, so nothing is
// pressed on the title; the frames come from a first run, which a second run of the same
// hand-over repeats: a second run whose notes came on other frames is tried again.
TEST_F(TitleBinary, PicturesOfTheMakersLogoTheTitleAndTheCaution)
{
    const std::vector<std::pair<std::string, std::string>> offscreen = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"}};
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    int attempt = 0;
    for (; attempt < 3; ++attempt) {
        const int handOver = HandOverFrame();
        ASSERT_GT(handOver, 0) << Stderr();
        const int quiet = handOver + 20;
        ASSERT_EQ(Run(PadAnswers(quiet), quiet + 900), 0);
        const std::vector<int> notes = PictureNoteFrames(Stderr());
        for (int frame : notes)
            ASSERT_GT(frame, 0) << Stderr();
        const int loaded = notes.front(), title = notes.back();
        ASSERT_GT(title, loaded) << Stderr();
        const fs::path logo = test_support::ArtifactFolder() / "title-maker-logo.png";
        const fs::path screen = test_support::ArtifactFolder() / "title-screen.png";
        auto env = offscreen;
        env.emplace_back("FERROLUNE_SCREENSHOT", std::to_string(loaded + 60) + ":" + logo.string() + "," +
                                                     std::to_string(title + 150) + ":" + screen.string());
        ASSERT_EQ(Run(PadAnswers(quiet), title + 200, env, /*headless=*/false), 0) << Stderr();
        if (PictureNoteFrames(Stderr()) != notes) {
            std::fprintf(stderr, "the picture run's title notes came on other frames; tried again\n");
            continue;
        }
        for (const auto& [shot, name] : {std::pair{logo, "title-maker-logo.png"}, std::pair{screen, "title-screen.png"}}) {
            plat::gpu::Image image;
            ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << name << "\n" << Stderr();
            ASSERT_EQ(image.width, 1920u);
            EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / name, 6)) << name;
        }
        break;
    }
    ASSERT_LT(attempt, 3) << "the title's notes came on other frames in every second run";
    // The caution: scene 2 from the hand-over, pictured 100 frames in. A drawn run reaches the
    // hand-over on another frame than a headless one (the frames go at another pace while the
    // files load), so its frame comes from a first drawn run, which the picture run repeats.
    const fs::path caution = test_support::ArtifactFolder() / "title-caution.png";
    auto env = offscreen;
    env.emplace_back("FERROLUNE_SCENE", "2");
    for (attempt = 0; attempt < 3; ++attempt) {
        // The answers go on 20 frames past the headless hand-over; a drawn run that has not
        // handed over by then is tried again.
        const int answered = HandOverFrame() + 20;
        ASSERT_GT(answered, 20) << Stderr();
        ASSERT_EQ(Run(PadAnswers(answered), answered + 10, env, /*headless=*/false), 0) << Stderr();
        const int handOver = FrameBefore(kHandOver);
        if (handOver < 0)
            continue;
        auto shot = env;
        shot.emplace_back("FERROLUNE_SCREENSHOT", std::to_string(handOver + 100) + ":" + caution.string());
        ASSERT_EQ(Run(PadAnswers(handOver + 20), handOver + 150, shot, /*headless=*/false), 0) << Stderr();
        if (FrameBefore(kHandOver) != handOver)
            continue;
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(caution.string(), image)) << Stderr();
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / "title-caution.png", 6));
        return;
    }
    FAIL() << "the drawn hand-over came on another frame in every second run";
}

} // namespace
