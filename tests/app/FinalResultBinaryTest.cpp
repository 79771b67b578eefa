// The final result (scene 23) in the real game binary, headless on the test content set,
// started directly: a zeroed series gives every side the stamina award (member 0, 20 points)
// and a four-way tie; a skip key hands the show over to the report, the advance key leaves
// it, the reward's popup and the result menu answered by the pad lead on to the local match menu (8). The same start on
// SDL's off-screen driver pictures the stage during the award, the winners' celebration and the report. A whole All
// series, from the local match menu through the four events back to it, ends here too.
#include "app/ResultSceneBinary.h"
#include "app/TeamSelectRoad.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <array>
#include <cstdio>
#include <cstring>


namespace {

namespace fs = std::filesystem;


constexpr const char* kStart = "result: files loaded";

class FinalResultBinary : public game_binary::ResultSceneBinary {
protected:
    int RunResult(int frames, const std::string& extra = {}, std::vector<std::pair<std::string, std::string>> env = {},
                  bool headless = true)
    {
        return RunScene("23", frames, extra, std::move(env), headless);
    }
    std::vector<std::string> Trace() const { return Notes("result: "); }
};

TEST_F(FinalResultBinary, ASkippedShowHandsOverToTheReportAndLeavesForTheLocalMatchMenu)
{
    ASSERT_EQ(RunResult(700), 0) << Stderr();
    const int start = FrameBefore(kStart);
    ASSERT_GT(start, 0) << Stderr();
    // The skip after the intro's first line; the report's 50 + 105 frames, then advance;
    // the reward's popup (open and ready 100 frames on) taken with the same key; on the
    // result menu two down to match select.
    const int report = start + 40 + 170;
    const std::string keys = Press(start + 40, "y") + Press(report, "a") + Press(report + 100, "a") +
                             Press(report + 160, "down") + Press(report + 170, "down") + Press(report + 180, "a");
    const int frames = report + 260;
    ASSERT_EQ(RunResult(frames, keys), 0) << Stderr();
    ASSERT_EQ(FrameBefore(kStart), start) << "the start-up took another number of frames";
    // A zeroed series: every side's first member takes the stamina award, nobody another.
    const std::vector<std::string> expected = {kStart,
                                               "result: award 0 to members 0 0 0 0",
                                               "result: award 1 to members -1 -1 -1 -1",
                                               "result: award 2 to members -1 -1 -1 -1",
                                               "result: award 3 to members -1 -1 -1 -1",
                                               "result: award 4 to members -1 -1 -1 -1",
                                               "result: award 5 to members -1 -1 -1 -1",
                                               "result: award 6 to members -1 -1 -1 -1",
                                               "result: award 7 to members -1 -1 -1 -1",
                                               "result: award 8 to members -1 -1 -1 -1",
                                               "result: award 9 to members -1 -1 -1 -1",
                                               "result: standings 20 20 20 20 (ranks 0 0 0 0)",
                                               "result: line 9000",
                                               "result: show skipped",
                                               "result: report left",
                                               "result: rewards and menu",
                                               "result: menu open",
                                               "result: menu choice 2",
                                               "result: scene 8 requested"};
    EXPECT_EQ(Trace(), expected) << Stderr();
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    // The out-game background runs the test content's background event.
    ExpectInOrder({kStart, "event: background event BGStart started (instance 0)",
                   "event: background event BGStart ended"});
    // Twice the same.
    const std::vector<std::string> first = Trace();
    ASSERT_EQ(RunResult(frames, keys), 0);
    EXPECT_EQ(Trace(), first);
}

// On SDL's off-screen driver, with the four characters of a match file on the stage: the
// first award's reveal (the winners lit under their spotlights with confetti, the award
// rows on the monitor, stage set 1 and floor set B), the standings' winners celebrated (the
// big spotlight, confetti, stage set 2 with the rainbow monitor on) and, after a skip, the
// report with its four panels and its guide; at a quarter of their size against
// tests/app/reference/final-award.png, final-winners.png and final-report.png. Headless runs
// with the advance key every 6 frames find the frame of the award's last line before the
// reveal, then (pausing over the award's picture) the key that brings the celebration; the
// picture run presses up to each and no further.
TEST_F(FinalResultBinary, PicturesOfTheFirstAwardTheWinnersAndTheReport)
{
    const fs::path match = dir_ / "final.json";
    std::ofstream(match) << R"({"type": "Run", "series": 2, "event": 3, "players": [{"character": "amber", "pad": 0},
        {"character": "basil"}, {"character": "cobalt"}, {"character": "dune"}], "computers": true, "computerGrade": 2})";
    const auto advance = [](int from, int end) {
        std::string keys;
        for (int frame = from; frame < end; frame += 6)
            keys += Press(frame, "a");
        return keys;
    };
    const std::vector<std::pair<std::string, std::string>> matchFile = {{"FERROLUNE_MATCH", match.string()}};
    ASSERT_EQ(RunResult(700, advance(303, 700), matchFile), 0) << Stderr();
    const int start = FrameBefore(kStart);
    const int line = FrameBefore("result: line 9037");
    ASSERT_GT(start, 0) << Stderr();
    ASSERT_GT(line, 303) << Stderr();
    // Two presses after the line (shown whole, ended) start the reveal and its wait.
    const int reveal = line + 13;
    const int awardFrame = reveal + 45;
    // The keys again from after the award's picture: the first line of the winners'
    // celebration (whichever path the standings take) comes after the key before it.
    const int resume = reveal + 50;
    ASSERT_EQ(RunResult(4000, advance(303, reveal) + advance(resume, 4000), matchFile), 0) << Stderr();
    ASSERT_EQ(FrameBefore(kStart), start) << "the start-up took another number of frames";
    int cheer = -1;
    for (const char* cue : {"result: line 9054", "result: line 9067", "result: line 9069", "result: line 9072"}) {
        const int at = FrameBefore(cue);
        if (at > resume && (cheer < 0 || at < cheer))
            cheer = at;
    }
    ASSERT_GT(cheer, resume) << Stderr();
    const int winnersFrame = cheer + 40, skip = cheer + 60, reportFrame = skip + 165;
    const fs::path award = test_support::ArtifactFolder() / "final-award.png";
    const fs::path winners = test_support::ArtifactFolder() / "final-winners.png";
    const fs::path report = test_support::ArtifactFolder() / "final-report.png";
    const std::string shots = std::to_string(awardFrame) + ":" + award.string() + "," + std::to_string(winnersFrame) +
                              ":" + winners.string() + "," + std::to_string(reportFrame) + ":" + report.string();
    ASSERT_EQ(RunResult(reportFrame + 5, advance(303, reveal) + advance(resume, cheer + 1) + Press(skip, "y"),
                        {{"FERROLUNE_MATCH", match.string()},
                         {"SDL_VIDEODRIVER", "offscreen"},
                         {"SDL_AUDIODRIVER", "dummy"},
                         {"FERROLUNE_SCREENSHOT", shots}},
                        /*headless=*/false),
              0)
        << Stderr();
    ASSERT_EQ(FrameBefore(kStart), start) << "the start-up took another number of frames";
    ASSERT_EQ(FrameBefore("result: show skipped"), skip) << Stderr();
    for (const auto& [shot, name] : {std::pair{award, "final-award.png"}, std::pair{winners, "final-winners.png"},
                                     std::pair{report, "final-report.png"}}) {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        ASSERT_EQ(image.width, 1920u);
        const fs::path reference = fs::path(test_support::SourceDir()) / "tests/app/reference" / name;
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), reference, 6))
            << name;
    }
}

} // namespace


namespace {

// A whole All series in the real binary, seeded, from the local match menu: its decide, the
// team select with pad 0's team and three computer teams (Weak, Strong, Crazy), then for
// each of the four events (Basket, Redorore, Didaz, Run) the eyecatch, the member selection
// and the match played by the computers beside pad 0's member; the interim result after the
// second event, skipped to its closing line, the final result after the fourth, whose show
// is skipped to the report after the first award, the reward's popup and the result menu's
// match select lead back to the local match menu. Every frame from the first match's start
// on is a match line (A every 20 frames), so that the frame each note came on is known and
// a later run follows an earlier one frame for frame. A first run stops at the interim (the
// frame of its skip), a second one, headless, finds every screen's frames, a third one on
// SDL's off-screen driver takes a picture of every screen on the way; the second and third
// runs have the same screens, picks, standings and lines.
class FinalResultBinaryRoad : public game_binary::TeamSelectRoad {
protected:
    static constexpr const char* kSeed = "3";
    static constexpr const char* kInterimStart = "interim: archives loaded";
    static constexpr const char* kResultStart = "result: files loaded";
    // The match frames the finding runs play: the series ends well before.
    static constexpr int kFindFrames = 62000;
    // Match lines up to `until`: A for one frame every 20 frames before `pressUntil`, the
    // `presses` where given, nothing pressed otherwise.
    static std::string MatchLines(int until, int pressUntil, const std::map<int, std::string>& presses = {})
    {
        std::string out;
        for (int frame = 1; frame < until; ++frame) {
            const auto it = presses.find(frame);
            const char* keys = it != presses.end() ? it->second.c_str() : frame < pressUntil && frame % 20 == 1 ? "a" : "";
            out += "m" + std::to_string(frame) + " 0" + (*keys ? std::string(" ") + keys : "") + "\n";
        }
        return out;
    }
    // The road's notes up to the first line holding `last` (included; the end of stderr when absent): the series, the
    // teams, each screen's load and its scene request, the member picks, the standings and the interim's lines.
    std::vector<std::string> Road(const char* last = nullptr) const
    {
        std::vector<std::string> out;
        std::istringstream in(Stderr());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("input script:", 0) == 0 || line.rfind("pad ", 0) == 0 || line.rfind("startup:", 0) == 0)
                continue;
            for (const char* mark : {"requested", "archives loaded", "files loaded", "picked character", "standings",
                                     "localmatch: series", "teamselect: team", "interim: line", "interim: skip",
                                     "result: award", "fatigue"})
                if (line.find(mark) != std::string::npos) {
                    out.push_back(line);
                    break;
                }
            if (last != nullptr && line.find(last) != std::string::npos)
                break;
        }
        return out;
    }
    // The road's screens in order: each screen's load and the scene it asks for.
    static std::vector<std::string> Screens(const std::vector<std::string>& road)
    {
        std::vector<std::string> out;
        for (const std::string& line : road)
            if (line.find("requested") != std::string::npos || line.find("loaded") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // The lines from the first one holding `from` up to the first later one holding `to`.
    static std::vector<std::string> Between(const std::vector<std::string>& road, const char* from, const char* to)
    {
        std::vector<std::string> out;
        for (const std::string& line : road) {
            if (out.empty() && line.find(from) == std::string::npos)
                continue;
            out.push_back(line);
            if (out.size() > 1 && line.find(to) != std::string::npos)
                break;
        }
        return out;
    }
    // A picture frame as FERROLUNE_SCREENSHOT takes it: a loop frame before the first match,
    // a match frame ("mN") from its start on.
    struct Shot {
        std::string name;
        int frame = -1;
        bool match = false;
        // The loop frame of the same script line.
        int loop = -1;
        // An eyecatch's movie goes by the wall clock: only its footer with the skip hint is
        // compared, and that the movie fills the screen.
        bool movie = false;
        std::string Spec() const { return (match ? "m" : "") + std::to_string(frame); }
    };
    // Where each appearance of `note` came: the loop frame and, from the first match on, the
    // match frame of the script line taken last before it.
    std::vector<Shot> Appearances(const std::string& note) const
    {
        std::vector<Shot> out;
        std::istringstream in(Stderr());
        const std::string head = "input script: frame ";
        int loopFrame = -1, matchFrame = -1;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(head, 0) == 0) {
                loopFrame = std::atoi(line.c_str() + head.size());
                const size_t m = line.find(": m");
                matchFrame = m == std::string::npos ? -1 : std::atoi(line.c_str() + m + 3);
            } else if (line.find(note) != std::string::npos) {
                out.push_back(matchFrame >= 0 ? Shot{"", matchFrame, true, loopFrame} : Shot{"", loopFrame, false, loopFrame});
            }
        }
        return out;
    }
};

TEST_F(FinalResultBinaryRoad, AnAllSeriesRunsFromTheLocalMatchMenuThroughFourEventsBackToIt)
{
    std::string gaveUp;
    for (int attempt = 0; attempt < 3; ++attempt, gaveUp += lastMismatch + "\n") {
        Frames f;
        if (!FindFrames(8, f))
            continue;
        // The first match's start drops the plain lines left.
        int last = 0;
        const std::map<int, std::string> presses = TeamsThenOnToTheMatch(f, last);
        const int budget = last + 1400 + kFindFrames;
        const std::vector<std::pair<std::string, std::string>> seeded = {{"FERROLUNE_SEED", kSeed}};

        // Up to the interim: the skip comes a little after it shows, between two presses of A.
        stopAtNote = kInterimStart;
        const bool reached = RunFrom(8, f, presses, budget, seeded, true, MatchLines(kFindFrames, kFindFrames));
        stopAtNote.clear();
        if (!reached)
            continue;
        lastMismatch.clear();
        const int interim = MatchFrameBefore(kInterimStart);
        ASSERT_GT(interim, 0) << "the road stops after:\n" << testing::PrintToString(Road());
        const std::vector<std::string> toInterim = Road(kInterimStart);
        const int skip = interim + 60 - interim % 20 + 11;
        const std::map<int, std::string> interimSkip = {{skip, "y"}};

        // The whole road with the skip: the frames of every screen.
        if (!RunFrom(8, f, presses, budget, seeded, true, MatchLines(kFindFrames, kFindFrames, interimSkip)))
            continue;
        const int start = MatchFrameBefore(kResultStart);
        const std::vector<std::string> road = Road("result: standings");
        ASSERT_GT(start, 0) << "the road stops after:\n" << testing::PrintToString(Road());
        EXPECT_EQ(Road(kInterimStart), toInterim) << "the same seed, the same road up to the interim";
        const std::vector<std::string> screens = {
            "localmatch: archives loaded",
            "localmatch: scene 10 requested",
            "teamselect: archives loaded",
            "teamselect: scene 21 requested",
            // Event 1, Basket.
            "eyecatch: archives loaded",
            "eyecatch: scene 17 requested",
            "charselect: archives loaded",
            "charselect: scene 1 requested",
            // Event 2, Redorore.
            "eyecatch: archives loaded",
            "eyecatch: scene 17 requested",
            "charselect: archives loaded",
            "charselect: scene 1 requested",
            kInterimStart,
            "interim: scene 21 requested",
            // Event 3, Didaz.
            "eyecatch: archives loaded",
            "eyecatch: scene 17 requested",
            "charselect: archives loaded",
            "charselect: scene 1 requested",
            // Event 4, Run.
            "eyecatch: archives loaded",
            "eyecatch: scene 17 requested",
            "charselect: archives loaded",
            "charselect: scene 1 requested",
            kResultStart,
        };
        EXPECT_EQ(Screens(road), screens) << Stderr().substr(0, 4000);
        ExpectInOrder({"localmatch: series 2: 3 (", ") 2 (", ") 4 (", ") 1 ("});
        // The skip jumps from the lines of the standings to the closing one, which hands over
        // to the eyecatch of the third event.
        const std::vector<std::string> lines = Between(road, "interim: standings", "eyecatch: archives loaded");
        ASSERT_GE(lines.size(), 6u) << testing::PrintToString(road);
        EXPECT_EQ(lines[1], "interim: line 8000");
        const std::vector<std::string> closing(lines.end() - 4, lines.end());
        EXPECT_EQ(closing, (std::vector<std::string>{"interim: skip", "interim: line 8010", "interim: scene 21 requested",
                                                     "eyecatch: archives loaded"}));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "interim: skip"), 1);
        EXPECT_NE(Stderr().find("eyecatch: movie \"Eyecatching_Didaz_JPN\"", Stderr().find("interim: skip")),
                  std::string::npos);
        // Every side placed in every event played (100 to 400 points each): two events on the
        // interim result, four and the awards on the final one.
        const auto scores = [&](const char* prefix) {
            std::array<int, 4> s = {-1, -1, -1, -1};
            for (const std::string& line : road)
                if (line.rfind(prefix, 0) == 0)
                    std::sscanf(line.c_str() + std::strlen(prefix), "%d %d %d %d", &s[0], &s[1], &s[2], &s[3]);
            return s;
        };
        for (int side : scores("interim: standings "))
            EXPECT_TRUE(side >= 200 && side <= 800) << side << "\n" << testing::PrintToString(road);
        for (int side : scores("result: standings "))
            EXPECT_GE(side, 400) << testing::PrintToString(road);
        // Each event's member selection: the members come rested to the first and tired by
        // the events they played to the later ones.
        std::vector<std::string> fatigue;
        for (const std::string& line : road)
            if (line.find(" fatigue ") != std::string::npos)
                fatigue.push_back(line.substr(line.find(" fatigue ")));
        ASSERT_EQ(fatigue.size(), 16u) << testing::PrintToString(road);
        for (size_t i = 0; i < fatigue.size(); ++i) {
            const bool rested = fatigue[i] == " fatigue 0 0 0 0 0";
            if (i < 4) {
                EXPECT_TRUE(rested) << i << fatigue[i];
            } else if (i % 4 == 0) {
                EXPECT_TRUE(fatigue[i] != " fatigue 0 0 0 0 0" || fatigue[i + 1] != " fatigue 0 0 0 0 0" ||
                            fatigue[i + 2] != " fatigue 0 0 0 0 0" || fatigue[i + 3] != " fatigue 0 0 0 0 0")
                    << "nobody tired before event " << i / 4 + 1;
            }
        }
        // The reward is the match formula's for the series of all four at the place the
        // points gave the pad's team (side 0; the others are computers): every grade switch is
        // left on, so the multiplier is 1 and the amounts are the row's own.
        {
            int ranks[4] = {-1, -1, -1, -1};
            const size_t at = Stderr().find("result: standings ");
            ASSERT_NE(at, std::string::npos);
            const size_t open = Stderr().find("(ranks ", at);
            ASSERT_EQ(std::sscanf(Stderr().c_str() + open, "(ranks %d %d %d %d)", &ranks[0], &ranks[1], &ranks[2],
                                  &ranks[3]),
                      4);
            ASSERT_TRUE(ranks[0] >= 0 && ranks[0] < 4) << ranks[0];
            constexpr int kMoney[4] = {3800, 2700, 1600, 800}, kFans[4] = {1950, 1350, 850, 450};
            const std::string paid = "reward: place " + std::to_string(ranks[0]) + " online 0 money " +
                                     std::to_string(kMoney[ranks[0]]) + " fans " + std::to_string(kFans[ranks[0]]);
            EXPECT_NE(Stderr().find(paid, at), std::string::npos) << paid << "\n" << Stderr().substr(at, 600);
        }
        // The final result gives its ten awards (and the trace the runs compare holds them).
        EXPECT_EQ(std::count_if(road.begin(), road.end(),
                                [](const std::string& line) { return line.rfind("result: award ", 0) == 0; }),
                  10)
            << testing::PrintToString(road);
        EXPECT_EQ(ScreensAssertLog(), "");

        // The pictures: each screen a little after it came or before it asked for the next.
        const auto at = [&](const char* note, size_t nth, int offset) {
            const std::vector<Shot> all = Appearances(note);
            EXPECT_GT(all.size(), nth) << note;
            Shot shot = all.size() > nth ? all[nth] : Shot{};
            shot.frame += offset;
            return shot;
        };
        std::vector<Shot> shots;
        const auto add = [&](std::string name, Shot shot) {
            shot.name = "road-" + name + ".png";
            shots.push_back(shot);
        };
        add("localmatch", Shot{"", f.menu + 55, false});
        add("teamselect", Shot{"", last - 1, false});
        const char* const events[4] = {"basket", "redorore", "didaz", "run"};
        // The screen after each event's match: its note and which appearance of it.
        const std::pair<const char*, size_t> next[4] = {
            {"eyecatch: archives loaded", 1}, {kInterimStart, 0}, {"eyecatch: archives loaded", 3}, {kResultStart, 0}};
        for (size_t e = 0; e < 4; ++e) {
            const std::string event = events[e];
            Shot eyecatch = at("eyecatch: player state 2 at", e, 6);
            eyecatch.movie = true;
            add(event + "-eyecatch", eyecatch);
            add(event + "-members", at("charselect: player 3 picked character", e, 20));
            add(event + "-play", at("charselect: scene 1 requested", e, 900));
            add(event + "-result", at(next[e].first, next[e].second, -60));
        }
        add("interim", Shot{"", skip + 25, true});
        // The final result: A every 20 frames until the first award's line before its reveal,
        // two presses (shown whole, ended) start the reveal; the skip during its wait, the
        // report's advance, the reward's popup taken with the same key and, on the result
        // menu, two down to match select.
        const int line = at("result: line 9037", 0, 0).frame;
        const int reveal = line + 13, finalSkip = reveal + 70, report = finalSkip + 170;
        add("final-award", Shot{"", reveal + 45, true});
        add("final-report", Shot{"", finalSkip + 165, true});
        add("reward", Shot{"", report + 95, true});
        add("result-menu", Shot{"", report + 176, true});
        const int back = report + 180 + 300;
        // The run's budget is counted in loop frames, which run ahead of the match's.
        const Shot result = at(kResultStart, 0, 0);
        const int budgetToBack = back + 10 + result.loop - result.frame;
        add("localmatch-again", Shot{"", back, true});
        std::map<int, std::string> keys = interimSkip;
        keys.insert({{line + 6, "a"},
                     {line + 12, "a"},
                     {finalSkip, "y"},
                     {report, "a"},
                     {report + 100, "a"},
                     {report + 160, "down"},
                     {report + 170, "down"},
                     {report + 180, "a"}});
        std::string spec;
        for (const Shot& shot : shots)
            spec += (spec.empty() ? "" : ",") + shot.Spec() + ":" + (test_support::ArtifactFolder() / shot.name).string();
        std::vector<std::pair<std::string, std::string>> drawn = seeded;
        // No screen on the road carries drawn state over more than a frame: three frames drawn
        // before each picture give the pictures of thirty in a fraction of the time.
        drawn.insert(drawn.end(), {{"SDL_VIDEODRIVER", "offscreen"},
                                   {"SDL_AUDIODRIVER", "dummy"},
                                   {"FERROLUNE_SCREENSHOT", spec},
                                   {"FERROLUNE_DRAW_ONLY_PICTURES", "3"}});
        if (!RunFrom(8, f, presses, budgetToBack, drawn, false, MatchLines(back + 10, line + 1, keys)))
            continue;
        ASSERT_EQ(MatchFrameBefore(kResultStart), start) << "the series took another number of frames";
        EXPECT_EQ(Road("result: standings"), road) << "the same seed, the same picks, lines and standings";
        ExpectInOrder({kResultStart, "result: line 9037", "result: show skipped", "result: report left",
                       "result: rewards and menu", "result: menu choice 2", "result: scene 8 requested",
                       "localmatch: archives loaded", kMenuOpened});
        EXPECT_EQ(Stderr().find("result: line 9038"), std::string::npos) << "the reveal's wait ran until the skip";
        const std::vector<Shot> opened = Appearances(kMenuOpened);
        ASSERT_FALSE(opened.empty());
        EXPECT_LT(opened.back().frame, back) << "the local match menu opened after its picture";
        EXPECT_EQ(ScreensAssertLog(), "");
        for (const Shot& shot : shots) {
            plat::gpu::Image image;
            ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / shot.name).string(), image)) << shot.name;
            ASSERT_EQ(image.width, 1920u);
            if (shot.movie) {
                EXPECT_NE(image.Pixel(960, 540) & 0xFFFFFFu, 0u) << shot.name << ": no movie";
            }
            EXPECT_TRUE(test_support::MatchesReference(
                test_support::QuarterImage(shot.movie ? test_support::CropImage(image, 1464, 28, 420, 56) : image),
                fs::path(test_support::SourceDir()) / "tests/app/reference" / shot.name, 6))
                << shot.name << " at " << shot.Spec();
        }
        return;
    }
    FAIL() << "the screens came on other frames in every later run:\n" << gaveUp;
}

} // namespace
