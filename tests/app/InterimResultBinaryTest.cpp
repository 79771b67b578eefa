// The interim result (scene 24) in the real game binary, headless on the test content set:
// after the second event of a series of four played from a match file, and
// started directly: a zeroed series is a four-way tie, whose lines play to the end and hand
// over to the eyecatch (21); a skip key jumps to the closing line. The same start on SDL's
// off-screen driver pictures the screen after a skip against a reviewed reference.
#include "app/ResultSceneBinary.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::PadAnswers;

constexpr const char* kStart = "interim: archives loaded";

class InterimResultBinary : public game_binary::ResultSceneBinary {
protected:
    int RunInterim(int frames, const std::string& extra = {}, std::vector<std::pair<std::string, std::string>> env = {},
                   bool headless = true)
    {
        return RunScene("24", frames, extra, std::move(env), headless);
    }
    // The notes the flow writes, in order.
    std::vector<std::string> Trace() const { return Notes("interim: "); }
};

TEST_F(InterimResultBinary, AZeroedSeriesIsAFourWayTieThatLeadsToTheEyecatch)
{
    ASSERT_EQ(RunInterim(1400), 0) << Stderr();
    const std::vector<std::string> expected = {
        kStart, "interim: standings 0 0 0 0 (ranks 0 0 0 0)", "interim: line 8000", "interim: line 8001",
        "interim: line 8002", "interim: line 8011", "interim: line 8009", "interim: line 8010",
        "interim: scene 21 requested"};
    EXPECT_EQ(Trace(), expected) << Stderr();
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    // Twice the same.
    const std::vector<std::string> first = Trace();
    ASSERT_EQ(RunInterim(1400), 0);
    EXPECT_EQ(Trace(), first);
}

TEST_F(InterimResultBinary, TheSkipKeyJumpsToTheClosingLine)
{
    ASSERT_EQ(RunInterim(1400), 0);
    const int start = FrameBefore(kStart);
    ASSERT_GT(start, 0) << Stderr();
    const std::string skip = std::to_string(start + 60) + " 0 y\n" + std::to_string(start + 63) + " 0\n";
    ASSERT_EQ(RunInterim(start + 400, skip), 0);
    ASSERT_EQ(FrameBefore(kStart), start) << "the start-up took another number of frames";
    const std::vector<std::string> expected = {kStart,
                                               "interim: standings 0 0 0 0 (ranks 0 0 0 0)",
                                               "interim: line 8000",
                                               "interim: skip",
                                               "interim: line 8010",
                                               "interim: scene 21 requested"};
    EXPECT_EQ(Trace(), expected) << Stderr();
    EXPECT_LT(FrameBefore("interim: scene 21 requested"), start + 400);
}

// After the skip: the four tied panels, the commentator's face and the closing line being
// typed, the skip guide gone; at a quarter of its size against
// tests/app/reference/interim-skipped.png.
TEST_F(InterimResultBinary, PictureAfterASkip)
{
    const fs::path shot = test_support::ArtifactFolder() / "interim-skipped.png";
    const fs::path reference = fs::path(test_support::SourceDir()) / "tests/app/reference/interim-skipped.png";
    ASSERT_EQ(RunInterim(1400), 0);
    const int start = FrameBefore(kStart);
    ASSERT_GT(start, 0) << Stderr();
    const std::string skip = std::to_string(start + 40) + " 0 y\n" + std::to_string(start + 43) + " 0\n";
    ASSERT_EQ(RunInterim(start + 70, skip,
                         {{"SDL_VIDEODRIVER", "offscreen"},
                          {"SDL_AUDIODRIVER", "dummy"},
                          {"FERROLUNE_SCREENSHOT", std::to_string(start + 65) + ":" + shot.string()}},
                         /*headless=*/false),
              0)
        << Stderr();
    ASSERT_EQ(FrameBefore(kStart), start) << "the start-up took another number of frames";
    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
    ASSERT_EQ(image.width, 1920u);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), reference, 6));
}

} // namespace

namespace {

// The second event of a series of four (Redorore), played from a match file by computers
// beside an idle person, ends in the interim result with that event's standings, which hands
// over to the eyecatch of the next event; a skip key jumps to the closing line. A quiet match
// line every frame tells the match frame the interim came on.
class InterimAfterAnEvent : public InterimResultBinary {
protected:
    static constexpr int kFrames = 9000;
    int RunEvent(const std::string& extra = {})
    {
        const fs::path match = dir_ / "event2.json";
        std::ofstream(match) << R"({"type": "Redorore", "rules": [0, 0], "series": 2, "event": 1,
            "players": [{"character": "amber", "pad": 0}], "computers": true, "computerGrade": 2})";
        std::string script = PadAnswers(300);
        for (int frame = 1; frame < kFrames; ++frame)
            script += "m" + std::to_string(frame) + " 0\n";
        return Run(script + extra, kFrames, {{"FERROLUNE_MATCH", match.string()}, {"FERROLUNE_SEED", "2"}});
    }
};

TEST_F(InterimAfterAnEvent, ShowsTheEventsStandingsAndLeadsToTheEyecatchTheSameTwice)
{
    // The computers' throws find their marks: the round ends with the four sides placed
    // apart, the person's side (idle) last, and the lines go through every place.
    const std::string standings = "interim: standings 100 200 400 300 (ranks 3 2 0 1)";
    ASSERT_EQ(RunEvent(), 0) << Stderr();
    const std::vector<std::string> expected = {kStart,
                                               standings,
                                               "interim: line 8000",
                                               "interim: line 8001",
                                               "interim: line 8002",
                                               "interim: line 8003",
                                               "interim: line 8004",
                                               "interim: line 8005",
                                               "interim: line 8006",
                                               "interim: line 8007",
                                               "interim: line 8008",
                                               "interim: line 8009",
                                               "interim: line 8010",
                                               "interim: scene 21 requested"};
    EXPECT_EQ(Trace(), expected) << Stderr();
    // The eyecatch takes over.
    EXPECT_EQ(Stderr().find("scene 21 (SCENE_CEyecatch) is not built yet"), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("eyecatch: archives loaded"), std::string::npos) << Stderr();
    // The match's layouts went with it: the report's objects find their own.
    EXPECT_EQ(Stderr().find("Sprite layout refused"), std::string::npos) << Stderr();
    const int start = MatchFrameBefore(kStart);
    ASSERT_GT(start, 0) << Stderr();
    ASSERT_EQ(RunEvent(), 0);
    EXPECT_EQ(Trace(), expected) << "a second run";

    const std::string skip = "m" + std::to_string(start + 60) + " 0 y\nm" + std::to_string(start + 63) + " 0\n";
    ASSERT_EQ(RunEvent(skip), 0);
    ASSERT_EQ(MatchFrameBefore(kStart), start) << "the match took another number of frames";
    const std::vector<std::string> skipped = {kStart,
                                              standings,
                                              "interim: line 8000",
                                              "interim: skip",
                                              "interim: line 8010",
                                              "interim: scene 21 requested"};
    EXPECT_EQ(Trace(), skipped) << Stderr();
}

} // namespace
