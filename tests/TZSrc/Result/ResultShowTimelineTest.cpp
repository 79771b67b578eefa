// The final result's show timeline against a stage that only records: the path through the
// standings for every shape of ties, who is lit and which rows go up, the awards' own paths,
// the waits (held while the commentator talks, ended by the advance key) and the drum loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TZSrc/Result/ResultShowTimeline.h"
#include "support/ResultShowRecorder.h"

namespace {

using T = ResultShowTimeline;
using test_support::RecordingStage;
using V = std::vector<int32_t>;

// Only slot 0 won (by member 0 of every side): the awards are short and alike.
void OnlyFirstSlot(ResultAwards::Table awards)
{
    // The parameter is a pointer to the caller's array, so these writes land in it. Every entry is
    // set, winner or not, because callers hand over a table they have not initialised.
    for (int32_t slot = 0; slot < ResultAwards::kSlots; ++slot)
        for (int32_t side = 0; side < ResultAwards::kSides; ++side)
            awards[slot][side] = slot == 0 ? 0 : ResultAwards::kNone;
}

// Sides are tied by giving them the same rank, the best of the places they share: ranks 0, 0, 2, 3
// make count 2, 0, 1, 1. The ranks must already agree with the scores; nothing here derives one
// from the other.
ResultRanking Ranking(const int32_t ranks[4], const int32_t scores[4])
{
    ResultRanking ranking;
    for (int32_t side = 0; side < 4; ++side) {
        ranking.sides[side].rank = ranks[side];
        ranking.sides[side].score = scores[side];
        ++ranking.count[ranks[side]];
    }
    return ranking;
}

class ResultShowTimelineTest : public ::testing::Test {
protected:
    // Runs the show to its end with an idle commentator; the parts it passed through in
    // order, each once per visit; the frames it took in `frames`.
    V Run(const ResultAwards::Table awards, const ResultRanking& ranking, int32_t* frames = nullptr)
    {
        // The part found after Start opens the list; from then on a part is added when an Update
        // leaves it different from the last one listed. The Update that ends the show is neither
        // counted nor looked at, so frames is the zero-based number of that Update. Reaching the
        // cap leaves the loop just as an ending does, and IsOver has to tell the two apart.
        show_.Start(stage_, awards, ranking);
        V parts{show_.part};
        int32_t frame = 0;
        for (; frame < 100000 && !show_.Update(stage_, true); ++frame)
            if (show_.part != parts.back())
                parts.push_back(show_.part);
        if (frames)
            *frames = frame;
        return parts;
    }
    RecordingStage stage_;
    T show_;
};

TEST_F(ResultShowTimelineTest, EveryShapeOfTiesTakesItsPathAndLightsItsSides)
{
    // The bottom of the ranking picks the part after 2: a side alone in last place leads to 3, two
    // tied for third to 14, three behind one winner to 12 and all four tied to 9. Table entries
    // read place:side=score with the place counted from 1, so 1:2=400 is side 2 first with 400,
    // and tied sides share a place. Spots name the sides in the order they are lit; three tied
    // first are lit twice.
    const struct Case {
        const char* name;
        int32_t ranks[4];
        int32_t scores[4];
        V parts;   // after the awards
        V cues;    // from the standings' first line
        std::vector<std::string> spots;
        std::string table;   // the last rows: the standings table
    } cases[] = {
        {"ranks 3, 2, 0, 1",
         {3, 2, 0, 1},
         {100, 200, 400, 300},
         {2, 3, 4, 5, 6, 7, 8},
         {9041, 9042, 9043, 9044, 9058, 9059, 9045, 9046, 9047, 9048, 9058, 9059, 9049, 9050, 9051, 9052, 9053,
          9058, 9060, 9054, 9055, 9056, 9057, 9061, 9062, 9063, 9064},
         {"0", "1", "big 2", "3"},
         "1:2=400 2:3=300 3:1=200 4:0=100"},
        {"two tied first",
         {0, 0, 2, 3},
         {500, 500, 300, 100},
         {2, 3, 4, 11, 7, 8},
         {9041, 9042, 9043, 9044, 9058, 9059, 9045, 9046, 9047, 9048, 9058, 9059, 9049, 9050, 9051, 9052, 9053,
          9058, 9060, 9072, 9073, 9074, 9061, 9062, 9063, 9064},
         {"3", "2", "0", "1"},
         "1:0=500 1:1=500 3:2=300 4:3=100"},
        {"three tied first",
         {0, 3, 0, 0},
         {300, 100, 300, 300},
         {2, 3, 10, 7, 8},
         {9041, 9042, 9043, 9044, 9058, 9059, 9045, 9046, 9047, 9048, 9058, 9059, 9065, 9066, 9069, 9070, 9071,
          9071, 9061, 9062, 9063, 9064},
         {"1", "0", "2", "3", "0", "2", "3"},
         "1:0=300 1:2=300 1:3=300 4:1=100"},
        {"four tied",
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {2, 9, 7, 8},
         {9041, 9042, 9043, 9044, 9058, 9059, 9065, 9066, 9067, 9068, 9061, 9062, 9063, 9064},
         {"0", "1", "2", "3"},
         "1:0=0 1:1=0 1:2=0 1:3=0"},
        {"two tied second",
         {1, 0, 3, 1},
         {300, 400, 100, 300},
         {2, 3, 13, 7, 8},
         {9041, 9042, 9043, 9044, 9058, 9059, 9045, 9046, 9047, 9048, 9058, 9059, 9080, 9081, 9079, 9059, 9054,
          9061, 9062, 9063, 9064},
         {"2", "0", "3", "big 1"},
         "1:1=400 2:0=300 2:3=300 4:2=100"},
        {"two tied third after one winner",
         {2, 0, 1, 2},
         {200, 400, 300, 200},
         {2, 14, 5, 6, 7, 8},
         {9041, 9042, 9043, 9044, 9058, 9059, 9075, 9076, 9050, 9051, 9052, 9053, 9058, 9060, 9054, 9055, 9056,
          9057, 9061, 9062, 9063, 9064},
         {"0", "3", "big 1", "2"},
         "1:1=400 2:2=300 3:0=200 3:3=200"},
        {"two tied third after two winners",
         {0, 2, 2, 0},
         {400, 200, 200, 400},
         {2, 14, 11, 7, 8},
         {9041, 9042, 9043, 9044, 9058, 9059, 9075, 9076, 9050, 9051, 9052, 9053, 9058, 9060, 9072, 9073, 9074,
          9061, 9062, 9063, 9064},
         {"1", "2", "0", "3"},
         "1:0=400 1:3=400 3:1=200 3:2=200"},
        {"one first and three second",
         {1, 1, 0, 1},
         {200, 200, 500, 200},
         {2, 12, 7, 8},
         {9041, 9042, 9043, 9044, 9058, 9059, 9077, 9078, 9079, 9060, 9054, 9061, 9062, 9063, 9064},
         {"0", "1", "3", "big 2"},
         "1:2=500 2:0=200 2:1=200 2:3=200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is replaced for each case, but show_ is carried over, so Start must clear
        // whatever the last run left in it.
        stage_ = RecordingStage();
        ResultAwards::Table awards;
        OnlyFirstSlot(awards);
        const V parts = Run(awards, Ranking(c.ranks, c.scores));
        // Part 2 opens the standings; cutting there drops the award parts before it.
        const auto standings = std::find(parts.begin(), parts.end(), 2);
        EXPECT_EQ(V(standings, parts.end()), c.parts);
        EXPECT_EQ(stage_.CuesFrom(9041), c.cues);
        EXPECT_EQ(stage_.spots, c.spots) << "the sides lit, in order (big: the big spotlight)";
        ASSERT_FALSE(stage_.rows.empty());
        EXPECT_EQ(stage_.rows.back(), c.table);
        EXPECT_EQ(stage_.widened, 1) << "the coloured lights widen once, for the standings";
        EXPECT_EQ(stage_.celebration, 0) << "the celebration ends before the table";
        EXPECT_GE(stage_.jingles, 1);
        // Also rules out a run that was stopped by the cap in Run.
        EXPECT_TRUE(show_.IsOver());
        EXPECT_EQ(show_.drum, 0) << "no drum rolls on after the show";
    }
}

TEST_F(ResultShowTimelineTest, TheWinnersRevealShowsTheirScoreBigAndCelebrates)
{
    // No ties here: side 2 wins, side 3 is second, side 1 third and side 0 last.
    const int32_t ranks[4] = {3, 2, 0, 1}, scores[4] = {100, 200, 400, 300};
    ResultAwards::Table awards;
    OnlyFirstSlot(awards);
    Run(awards, Ranking(ranks, scores));
    // The second side's 300 is not among the points; it goes up as a row instead.
    EXPECT_EQ(stage_.points, (std::vector<std::string>{"100", "200", "big 400"}));
    // The fourth place, the third, the winner, the second, the table.
    ASSERT_GE(stage_.rows.size(), 5u);
    // The award's rows come before these, so only the last five belong to the standings. The
    // winner's row goes up before the second's.
    const std::vector<std::string> last(stage_.rows.end() - 5, stage_.rows.end());
    EXPECT_EQ(last, (std::vector<std::string>{"4:0=100", "3:1=200", "1:2=400", "2:3=300", "1:2=400 2:3=300 3:1=200 4:0=100"}));
    EXPECT_NE(std::find(stage_.trace.begin(), stage_.trace.end(), "stage set 2"), stage_.trace.end())
        << "the winners' stage set";
    EXPECT_NE(std::find(stage_.trace.begin(), stage_.trace.end(), "side 2 005A"), stage_.trace.end());
    EXPECT_NE(std::find(stage_.trace.begin(), stage_.trace.end(), "side 3 011A"), stage_.trace.end())
        << "the second side reacts to the winners";
}

TEST_F(ResultShowTimelineTest, AwardsPlayInSlotOrderAndTheBestWinnerTakesTheLongPath)
{
    ResultAwards::Table awards;
    // The helper rewrites the whole table, so the extra winners have to go in after it.
    OnlyFirstSlot(awards);
    awards[8][1] = 2;   // the repeated last place, side 1's member 2
    awards[9][3] = 4;   // the best winner, side 3's member 4
    awards[9][0] = 1;
    const int32_t ranks[4] = {0, 0, 0, 0}, scores[4] = {};
    Run(awards, Ranking(ranks, scores));
    // Cut at the standings' first line. Slots 1 to 7 have no winner and give no line. Each award
    // speaks its own lines, then 9037, which all three share, then a closing line of its own:
    // 9038, 9039 or 9040.
    const V cues(stage_.cues.begin(), std::find(stage_.cues.begin(), stage_.cues.end(), 9041));
    EXPECT_EQ(cues, (V{9000, 9001, 9002, 9003, 9004, 9005,        // intro
                       9006, 9007, 9008, 9037, 9038,              // slot 0
                       9030, 9031, 9032, 9037, 9039,              // slot 8
                       9033, 9034, 9035, 9036, 9037, 9040}));     // slot 9
    EXPECT_EQ(stage_.titles,
              (std::vector<std::string>{"Report_PersonText.hip", "Report_PersonText_05.hip", "Report_PersonText_02.hip",
                                        "Report_PersonText_01.hip", "Report_TeamText.hip"}));
    // Award rows: each winner with the slot's points.
    EXPECT_NE(std::find(stage_.rows.begin(), stage_.rows.end(), "0.0+20 1.0+20 2.0+20 3.0+20"), stage_.rows.end());
    // An entry reads side.member+points: side 1's member 2 gets 5 for slot 8. Where several win
    // they go by side, so 0.1 stands before 3.4 although the table was given side 3 first.
    EXPECT_NE(std::find(stage_.rows.begin(), stage_.rows.end(), "1.2+5"), stage_.rows.end());
    EXPECT_NE(std::find(stage_.rows.begin(), stage_.rows.end(), "0.1+100 3.4+100"), stage_.rows.end());
    const auto has = [&](const std::string& s) {
        return std::find(stage_.trace.begin(), stage_.trace.end(), s) != stage_.trace.end();
    };
    // The trace names a winner by side.member too. Slot 8's winner is given 002A, slot 9's 005A.
    EXPECT_TRUE(has("award spot 1.2") && has("confetti 1.2") && has("member 1.2 002A"));
    EXPECT_TRUE(has("award spot 3.4") && has("confetti 3.4") && has("member 3.4 005A"));
    EXPECT_TRUE(has("member 3.4 005A_stop") && has("member 0.1 005A_stop")) << "the best winners' closing pose";
}

TEST_F(ResultShowTimelineTest, WaitsCountOnlyWhileTheCommentatorIsIdle)
{
    ResultAwards::Table awards;
    OnlyFirstSlot(awards);
    const int32_t ranks[4] = {0, 0, 0, 0}, scores[4] = {};
    show_.Start(stage_, awards, Ranking(ranks, scores));
    // One line per Update, 9000 to 9005, with no wait between them.
    for (int32_t i = 0; i < 6; ++i)
        show_.Update(stage_, true);
    EXPECT_EQ(stage_.cues.size(), 6u);
    show_.Update(stage_, true);   // the intro's last step: a wait of 10 frames
    EXPECT_EQ(show_.part, 1);
    EXPECT_EQ(show_.awardSlot, 0) << "slot 0 always has a winner";
    EXPECT_EQ(show_.waitTarget, 10);
    // Fifty frames with the commentator talking must not count at all; a wait that ran on would
    // have been over after ten.
    for (int32_t i = 0; i < 50; ++i)
        show_.Update(stage_, false);
    EXPECT_EQ(show_.waitCounter, 0) << "a talking commentator holds the wait";
    // Ten idle frames fill the wait without a new line; the step behind it runs on the eleventh.
    for (int32_t i = 0; i < 10; ++i)
        show_.Update(stage_, true);
    EXPECT_EQ(stage_.cues.size(), 6u);
    show_.Update(stage_, true);
    EXPECT_EQ(stage_.cues.back(), 9006) << "the award's first line after 10 idle frames";

    // The drum-in's wait of 120 ends at once with the advance key.
    show_.Update(stage_, true);
    // These calls run through 9007 and 9008 and reach the drum-in, which starts the roll and sets
    // its wait.
    show_.Update(stage_, true);
    show_.Update(stage_, true);
    EXPECT_EQ(show_.drum, 1);
    EXPECT_EQ(show_.waitTarget, 120);
    // Called straight after the wait was set, so all 120 frames are passed over; the line behind
    // it comes with the next Update.
    show_.EndWait();
    show_.Update(stage_, true);
    EXPECT_EQ(stage_.cues.back(), 9037);
}

TEST_F(ResultShowTimelineTest, TheDrumLoopRepeatsEvery115FramesWhileItRolls)
{
    // The loop is driven here without Start: setting drum is enough to make it roll.
    show_.drum = 1;
    V frames;
    for (int32_t frame = 0; frame < 400; ++frame) {
        // Emptied each frame, so a 71 found below was played on this very frame.
        stage_.sounds.clear();
        show_.UpdateDrum(stage_);
        if (!stage_.sounds.empty() && stage_.sounds[0] == 71)
            frames.push_back(frame);
    }
    // The first comes on frame 1, the others 115 apart: 1 + 3 * 115 = 346. The next would fall on
    // 461, past the 400 frames run here.
    EXPECT_EQ(frames, (V{1, 116, 231, 346}));
    show_.StopDrum();
    // Drops whatever was recorded up to the stop, so only the 200 frames after it are judged.
    stage_.sounds.clear();
    for (int32_t frame = 0; frame < 200; ++frame)
        show_.UpdateDrum(stage_);
    EXPECT_TRUE(stage_.sounds.empty());
}


TEST_F(ResultShowTimelineTest, EveryShapeOfTiesBeginsItsPartsOnTheirFramesWithTheirSounds)
{
    // With an idle commentator a step takes one frame and its wait: the frame each part
    // begins on ("part@frame", from the standings intro on) pins every part's steps and
    // waits; the sounds pin the drum, the reveals and the cheers (negative: stopped).
    const struct Case {
        // The awards are the same in every case, so part 2 begins on frame 384 and the part after
        // it on 397 throughout; the ties make a difference only from there on.
        const char* name;
        int32_t ranks[4];
        int32_t scores[4];
        // For example, 3@397 means that the Update numbered 397, counting from zero, left the show
        // in part 3.
        std::vector<std::string> parts;
        // In each case this is one frame after part 8 begins: 1360 and 1361 in the first.
        int32_t over;   // the frame the show ends on
        // 70 and -71 stand here with no 71 between them, because the loop's own sound comes from
        // UpdateDrum, which this test does not call. 73 falls once in every case, after the last
        // 72.
        V sounds;
    } cases[] = {
        {"ranks 3, 2, 0, 1",
         {3, 2, 0, 1},
         {100, 200, 400, 300},
         {"2@384", "3@397", "4@645", "5@1013", "6@1201", "7@1265", "8@1360"},
         1361,
         {70, -71, 72, 41, 70, -71, 72, 41, 70, -71, 72, 41, 70, -71, 73, 41, 41, 41}},
        {"two tied first",
         {0, 0, 2, 3},
         {500, 500, 300, 100},
         {"2@384", "3@397", "4@645", "11@1013", "7@1264", "8@1389"},
         1390,
         {70, -71, 72, 41, 70, -71, 72, 41, 70, -71, 72, 41, 70, -71, 73, 41, 41}},
        {"three tied first",
         {0, 3, 0, 0},
         {300, 100, 300, 300},
         {"2@384", "3@397", "10@645", "7@1017", "8@1142"},
         1143,
         {70, -71, 72, 41, 70, -71, 72, 41, 70, -71, 73, 41, 41, 41}},
        {"four tied",
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {"2@384", "9@397", "7@587", "8@651"},
         652,
         {70, -71, 72, 41, 70, -71, 72, 41, 73, 41}},
        {"two tied second",
         {1, 0, 3, 1},
         {300, 400, 100, 300},
         {"2@384", "3@397", "13@645", "7@1137", "8@1262"},
         1263,
         {70, -71, 72, 41, 70, -71, 72, 41, 70, -71, 72, 41, 73, 41, 41}},
        {"two tied third after one winner",
         {2, 0, 1, 2},
         {200, 400, 300, 200},
         {"2@384", "14@397", "5@646", "6@834", "7@898", "8@993"},
         994,
         {70, -71, 72, 41, 70, -71, 72, 41, 70, -71, 73, 41, 41, 41}},
        {"two tied third after two winners",
         {0, 2, 2, 0},
         {400, 200, 200, 400},
         {"2@384", "14@397", "11@646", "7@897", "8@1022"},
         1023,
         {70, -71, 72, 41, 70, -71, 72, 41, 70, -71, 73, 41, 41}},
        {"one first and three second",
         {1, 1, 0, 1},
         {200, 200, 500, 200},
         {"2@384", "12@397", "7@770", "8@895"},
         896,
         {70, -71, 72, 41, 70, -71, 73, 41, 41, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage_ = RecordingStage();
        ResultAwards::Table awards;
        OnlyFirstSlot(awards);
        show_.Start(stage_, awards, Ranking(c.ranks, c.scores));
        std::vector<std::string> parts;
        int32_t frame = 0;
        for (; frame < 100000; ++frame) {
            // Kept to tell whether this Update changes the part. The break below comes before the
            // recording and skips the loop's increment, so frame stays the number of the ending
            // Update, which is what over holds.
            const int32_t before = show_.part;
            if (show_.Update(stage_, true))
                break;
            // The move to part 1, the awards, is left out, so the list opens with the standings'
            // intro.
            if (show_.part != before && show_.part >= 2)
                parts.push_back(std::to_string(show_.part) + "@" + std::to_string(frame));
        }
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(frame, c.over);
        EXPECT_EQ(stage_.sounds, c.sounds);
    }
}

} // namespace
