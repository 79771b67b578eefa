/*
 * Checks how the race's computer players see lanes, reuse segment tests, choose a lane and read
 * their rule files. The geometry tests feed a RunLaneTracker a runner position without a guide and
 * then ask it about points around that runner. The cache tests install a counting function through
 * SetRunSegmentTest, so a cached answer shows as a count that stands still. The file tests put
 * JSON into an AIPackageScope, call LoadRuleData on a fresh rule and compare what GetParams()
 * holds, or expect an AIDataError that names the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/AI/AITestSupport.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"

using ai_test::AIPackageScope;

namespace {

TEST(RunLaneModel, LaneOffsets)
{
    // Lanes are 1.25 apart and centred on the line, (k - (n - 1) / 2) * 1.25: lane 0 of 4 gives
    // -1.5 * 1.25 = -1.875.
    const float four[] = {-1.875f, -0.625f, 0.625f, 1.875f};
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(RunLaneOffset(k, 4), four[k]) << k;
    const float three[] = {-1.25f, 0.0f, 1.25f};
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(RunLaneOffset(k, 3), three[k]) << k;
}

TEST(RunLaneModel, TrackerWithoutGuideFollowsTheDefaultLine)
{
    RunLaneTracker tracker;
    const float runner[3] = {10.0f, 0.0f, 3.0f};
    // With no guide the line starts at the world's origin and runs along +x, and Update answers
    // false. The runner's z of 3 is dropped, so the tracker's origin is the point on the line
    // beside the runner.
    EXPECT_FALSE(tracker.Update(nullptr, 0, runner));
    const float origin[3] = {10.0f, 0.0f, 0.0f}, forward[3] = {1.0f, 0.0f, 0.0f}, side[3] = {0.0f, 0.0f, 1.0f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(tracker.origin[k], origin[k]);
        EXPECT_FLOAT_EQ(tracker.forward[k], forward[k]);
        EXPECT_FLOAT_EQ(tracker.side[k], side[k]);
    }
    // Behind the line's start the origin is its start.
    const float behind[3] = {-4.0f, 0.0f, 0.0f};
    tracker.Update(nullptr, 0, behind);
    EXPECT_FLOAT_EQ(tracker.origin[0], 0.0f);
}

TEST(RunLaneModel, InLaneAheadCells)
{
    RunLaneTracker tracker;
    const float runner[3] = {10.0f, 0.0f, 3.0f};
    tracker.Update(nullptr, 0, runner);
    const struct {
        float x, z, lateral, reach;
        bool in;
        const char* what;
    } cases[] = {
        {12.0f, 1.9f, 1.875f, 5.0f, true, "a = 1.9, f = 2"},
        {12.0f, 2.5f, 1.875f, 5.0f, false, "exactly L + 0.625 is outside"},
        {12.0f, 1.25f, 1.875f, 5.0f, true, "exactly L - 0.625 is inside"},
        {12.0f, -0.6f, -0.625f, 5.0f, true, "the other side of the line"},
        {20.0f, 1.9f, 1.875f, 100.0f, false, "10 ahead in x is never in the lane"},
        {9.0f, 1.9f, 1.875f, 100.0f, false, "1 behind is never in the lane"},
        {16.0f, 1.9f, 1.875f, 5.0f, false, "beyond the reach"},
        {15.0f, 1.9f, 1.875f, 5.0f, true, "at the reach"},
    };
    // The forward distance counts from the runner's x of 10. The lateral window runs from L -
    // 0.625 up to but not including L + 0.625, so neighbouring lanes do not share a border: z =
    // 1.25 belongs to the lane at 1.875 and not to the one at 0.625.
    for (const auto& c : cases) {
        const float point[3] = {c.x, 0.0f, c.z};
        EXPECT_EQ(tracker.InLaneAhead(point, c.lateral, c.reach), c.in) << c.what;
    }
}

int32_t g_tests = 0;
int32_t CountingTest(const float*, const float*, float* hit)
{
    ++g_tests;
    if (hit != nullptr)
        hit[0] = 42.0f;
    return 0x40;
}

struct SegmentTestScope {
    SegmentTestScope()
    {
        g_tests = 0;
        SetRunSegmentTest(CountingTest);
    }
    // The installed function outlasts the test body, so it is taken out again here; otherwise
    // later tests would go through the counter too.
    ~SegmentTestScope() { SetRunSegmentTest(nullptr); }
};

TEST(RunSegmentCache, NearTestsAreAnsweredFromTheCache)
{
    SegmentTestScope scope;
    RunSegmentCache cache;
    const float from[3] = {0.0f, 0.0f, 0.0f}, to[3] = {5.0f, 0.0f, 0.0f};
    float hit[3] = {};
    EXPECT_EQ(cache.Test(from, to, hit), 0x40);
    EXPECT_EQ(hit[0], 42.0f);
    // The ends lie about 0.42 and exactly 0.5 from the stored ones, so the stored code 0x40
    // answers. The limit falls between 0.5 and 0.6, and one end beyond it is enough for a new
    // test.
    const float nearFrom[3] = {0.3f, 0.0f, 0.3f}, nearTo[3] = {5.5f, 0.0f, 0.0f};
    float again[3] = {-1.0f, -1.0f, -1.0f};
    EXPECT_EQ(cache.Test(nearFrom, nearTo, again), 0x40);
    EXPECT_EQ(g_tests, 1);
    EXPECT_EQ(again[0], -1.0f) << "a cached answer leaves the hit point alone";
    const float farTo[3] = {5.6f, 0.0f, 0.0f};
    cache.Test(from, farTo, nullptr);
    EXPECT_EQ(g_tests, 2) << "0.6 away is a new test";
    cache.Invalidate();
    cache.Test(from, to, nullptr);
    EXPECT_EQ(g_tests, 3) << "the ready positions forget the cache";
}

TEST(RunSegmentCache, TheWriteIndexWrapsAfterSixtyFourTests)
{
    SegmentTestScope scope;
    RunSegmentCache cache;
    // The starts are 2 apart, too far for the cache to match, so each call stores an entry of its
    // own. The index returns to 0 after 64 whatever kEntries is, and entries from 64 on stay
    // unused.
    for (int32_t i = 0; i < 64; ++i) {
        const float from[3] = {static_cast<float>(i) * 2.0f, 0.0f, 0.0f}, to[3] = {0.0f, 9.0f, 0.0f};
        cache.Test(from, to, nullptr);
    }
    EXPECT_EQ(cache.writeIndex, 0);
    for (int32_t i = 64; i < RunSegmentCache::kEntries; ++i)
        EXPECT_EQ(cache.entries[static_cast<size_t>(i)].valid, 0) << i;
    const float from[3] = {500.0f, 0.0f, 0.0f}, to[3] = {0.0f, 9.0f, 0.0f};
    cache.Test(from, to, nullptr);
    EXPECT_EQ(cache.entries[0].from[0], 500.0f) << "entry 0 is overwritten";
    EXPECT_EQ(cache.writeIndex, 1);
    cache.Clear();
    EXPECT_EQ(cache.writeIndex, 0);
    EXPECT_EQ(cache.entries[1].valid, 0);
}

TEST(RunRuleFiles, AreaBoundsInCells)
{
    // The fields are XMIN, XMAX, ZMIN, ZMAX and the check bit. Z bounds of 0 mean the one cell
    // around the line, 0.625 to each side with both edges inside, unlike InLaneAhead, whose upper
    // edge is outside.
    const RunCheckArea lane{kAIAreaOpen, kAIAreaOpen, 0, 0, 0};
    const struct {
        float z;
        bool in;
    } zs[] = {{-0.625f, true}, {0.625f, true}, {0.63f, false}, {-0.63f, false}};
    for (const auto& c : zs) {
        const float rel[3] = {0.0f, 0.0f, c.z};
        EXPECT_EQ(AreaContains(lane, rel), c.in) << c.z;
    }
    // X bounds are no world units either: XMAX 10 takes in 5.0 and refuses 6.0. XMIN 0 refuses
    // -0.5, an offset the cell around z = 0 would take in, so the two axes cannot share one
    // conversion.
    const RunCheckArea ahead{0, 10, kAIAreaOpen, kAIAreaOpen, 0};
    const float in[3] = {5.0f, 0.0f, 0.0f}, edge[3] = {6.0f, 0.0f, 0.0f}, behind[3] = {-0.5f, 0.0f, 0.0f};
    EXPECT_TRUE(AreaContains(ahead, in));
    EXPECT_FALSE(AreaContains(ahead, edge));
    EXPECT_FALSE(AreaContains(ahead, behind));
}

TEST(RunRuleFiles, LaneChoice)
{
    const struct {
        int32_t points[4];
        int32_t threshold, lane, lanePoints;
        int32_t expectLane, expectPoints;
        const char* what;
    } cases[] = {
        {{5, 5, 5, 5}, 0, 3, 0, 3, 0, "all equal: no change"},
        {{5, 3, 3, 3}, 0, 3, 0, 0, 5, "lane 0 is the choice"},
        {{5, 7, 7, 2}, 0, 3, 0, 1, 7, "the lowest of the best"},
        {{5, 5, 8, 5}, 2, 0, 5, 2, 8, "a gain of 3 passes a threshold of 2"},
        {{5, 5, 6, 5}, 2, 0, 5, 0, 6, "a gain of 1 does not, the points follow"},
    };
    for (const auto& c : cases) {
        int32_t lane = c.lane, lanePoints = c.lanePoints;
        // lane and lanePoints go in as the present choice and come back as the new one. A change
        // needs a gain above the threshold: 8 - 5 = 3 passes 2, while 6 - 5 = 1 keeps lane 0 yet
        // raises the points to 6. With all lanes equal neither value is touched, so the points
        // stay 0 instead of becoming 5.
        RunChooseLane(c.points, 4, c.threshold, &lane, &lanePoints);
        EXPECT_EQ(lane, c.expectLane) << c.what;
        EXPECT_EQ(lanePoints, c.expectPoints) << c.what;
    }
}

TEST(RunRuleFiles, LaneAcrossStaysOnTheCourse)
{
    // The lane is mirrored as n - 1 - lane: 1 of 4 becomes 2, and the middle one of 3 maps to
    // itself. Lane 6 of 4 would give -3 and is held to 0.
    EXPECT_EQ(game_AIRule_Run::LaneAcross(0, 4), 3);
    EXPECT_EQ(game_AIRule_Run::LaneAcross(1, 4), 2);
    EXPECT_EQ(game_AIRule_Run::LaneAcross(3, 4), 0);
    EXPECT_EQ(game_AIRule_Run::LaneAcross(1, 3), 1);
    EXPECT_EQ(game_AIRule_Run::LaneAcross(6, 4), 0);
}

// Builds a Skill rule from a fixed set of fields and appends more. A key repeated in more wins
// over the first one, which is how AttackFields turns Continue from False to True.
std::string Attack(const std::string& more)
{
    return "{\"Type\": \"AND\", \"Action\": \"Skill\", \"Interruptable\": \"False\", \"Continue\": \"False\"" +
           (more.empty() ? std::string() : ", " + more) + "}";
}

TEST(RunRuleFiles, AttacksSortByGroupKeepingFileOrder)
{
    // A rule without GroupID gets group -1 and so sorts ahead of groups 2 and 3. The run of 40
    // equal keys can expose an unstable sort, which may leave a short run in order by chance.
    std::string text = "[" + Attack("\"GroupID\": \"3\", \"MoveFrame\": \"100\"") + "," + Attack("\"MoveFrame\": \"101\"");
    // Many rules of one group keep their file order too.
    for (int32_t i = 0; i < 40; ++i)
        text += "," + Attack("\"GroupID\": \"2\", \"MoveFrame\": \"" + std::to_string(i) + "\"");
    text += "]";
    AIPackageScope package({{"Run_Attack.json", text}});
    game_AIRule_Run rule;
    rule.LoadRuleData();
    const auto& attacks = rule.GetParams().attacks;
    ASSERT_EQ(attacks.size(), 42u);
    EXPECT_EQ(attacks[0].groupId, -1);
    EXPECT_EQ(attacks[0].moveFrame, 101);
    for (int32_t i = 0; i < 40; ++i)
        EXPECT_EQ(attacks[static_cast<size_t>(i + 1)].moveFrame, i);
    EXPECT_EQ(attacks[41].groupId, 3);
    // Loading also sizes each cooldown list to one slot per attack.
    for (const auto& cooldowns : rule.GetParams().cooldowns)
        EXPECT_EQ(cooldowns.size(), 42u);
}

TEST(RunRuleFiles, AttackFields)
{
    // The third rule leaves out Interruptable and Continue and still loads, while a Skill rule
    // without Continue raises in MalformedFilesRaiseNamingTheFile.
    const std::string text =
        "[" + Attack("\"MoveFrame\": \"20\", \"Continue\": \"True\", \"Interval\": \"30\", \"Level4\": \"300\"") + "," +
        Attack("\"MoveFrame\": \"20\", \"Continue\": \"12\"") + "," +
        "{\"Type\": \"OR\", \"Action\": \"Jump\", \"ChoiceCheck1\": \"CharaSearch\", \"XMAXCheck1\": \"10\","
        " \"Setting0Check1\": \"Setting_TargetChara_Offence\", \"Setting1Check1\": \"Nothing\"}]";
    AIPackageScope package({{"Run_Attack.json", text}});
    game_AIRule_Run rule;
    rule.LoadRuleData();
    const auto& a = rule.GetParams().attacks;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].continueFlag, 1);
    EXPECT_EQ(a[0].continueFrame, 20) << "True repeats for MoveFrame frames";
    EXPECT_EQ(a[0].interval, 30);
    EXPECT_EQ(a[0].action, 9);
    // Weights are kept in eight bits, so 300 becomes 44.
    EXPECT_EQ(a[0].weights[3], 300 & 0xFF);
    EXPECT_EQ(a[1].continueFlag, 1);
    EXPECT_EQ(a[1].continueFrame, 12);
    EXPECT_EQ(a[1].interval, 100) << "not given";
    // "Jump" is no race command: the rule stays with its defaults and is never chosen.
    EXPECT_EQ(a[2].combine, 1);
    EXPECT_EQ(a[2].action, 0);
    EXPECT_EQ(a[2].weights[0] + a[2].weights[3], 0);
    // CharaSearch sets bit 18 and the Offence setting bit 15; "Nothing" adds no bit and raises no
    // error. The area carries bit 18 as well, which ties its bounds to CharaSearch.
    EXPECT_EQ(a[2].checks, (uint64_t{1} << 18) | (uint64_t{1} << 15));
    ASSERT_EQ(a[2].areas.size(), 1u);
    EXPECT_EQ(a[2].areas[0].XMAX, 10);
    EXPECT_EQ(a[2].areas[0].XMIN, kAIAreaOpen);
    EXPECT_EQ(a[2].areas[0].checkBit, 1 << 18);
}

TEST(RunRuleFiles, ReactionsAndMoves)
{
    AIPackageScope package(
        {{"Run_Reaction.json", "[{\"Situation\": \"Boost\", \"Action\": \"OffensiveDash\", \"Level1\": \"40\"},"
                               "{\"Situation\": \"Nowhere\", \"Action\": \"JumpFront\"},"
                               "{\"Situation\": \"Dirt\", \"Action\": \"Fly\", \"ContinueFrame\": \"7\"}]\r\n\r\nnotes"},
         {"Run_Move.json", "{\"b\": {\"ChoiceCheck0\": \"WallInLane\", \"Level2\": \"-4\"},"
                           " \"a\": {\"ChoiceCheck1\": \"Unknown\", \"ChoiceCheck2\": \"GimmickSearch\","
                           " \"Setting0Check2\": \"Setting_TargetGimmick_ItemBox\", \"ZMINCheck2\": \"0\","
                           " \"ZMAXCheck2\": \"0\", \"Level4\": \"9\"}}"}});
    game_AIRule_Run rule;
    rule.LoadRuleData();
    const auto& r = rule.GetParams().reactions;
    ASSERT_EQ(r.size(), 2u) << "an unknown situation is ignored";
    EXPECT_EQ(r[0].situation, kRunBoost);
    EXPECT_EQ(r[0].action, 2);
    EXPECT_EQ(r[0].weights[0], 40);
    EXPECT_EQ(r[0].continueFrame, 1);
    EXPECT_EQ(r[1].action, 0) << "an unknown action leaves code 0";
    EXPECT_EQ(r[1].continueFrame, 7);
    const auto& m = rule.GetParams().moves;
    ASSERT_EQ(m.size(), 2u);
    // An object's values come in key order: "a" first.
    EXPECT_EQ(m[0].checks, (uint64_t{1} << 17) | (uint64_t{1} << 14));
    EXPECT_EQ(m[0].points[3], 9);
    ASSERT_EQ(m[0].areas.size(), 1u);
    // A bound given as 0 is a real bound and differs from one left out, which would be
    // kAIAreaOpen.
    EXPECT_EQ(m[0].areas[0].ZMIN, 0);
    EXPECT_EQ(m[1].checks, uint64_t{1} << 6);
    EXPECT_EQ(m[1].points[1], -4);
    EXPECT_TRUE(m[1].areas.empty());
}

TEST(RunRuleFiles, MalformedFilesRaiseNamingTheFile)
{
    // In order: no Situation, a level as a number instead of a text, a check as a number, no Type,
    // no Continue, and text that is no JSON. An absent Situation raises, although an unknown one
    // only drops its entry.
    const struct {
        const char* file;
        std::string text;
    } cases[] = {
        {"Run_Reaction.json", "[{\"Action\": \"JumpFront\"}]"},
        {"Run_Reaction.json", "[{\"Situation\": \"Dirt\", \"Action\": \"JumpFront\", \"Level1\": 5}]"},
        {"Run_Move.json", "[{\"ChoiceCheck0\": 3}]"},
        {"Run_Attack.json", "[{\"Action\": \"Skill\"}]"},
        {"Run_Attack.json", "[{\"Type\": \"AND\", \"Action\": \"Skill\", \"Interruptable\": \"True\"}]"},
        {"Run_Attack.json", "not json"},
    };
    for (const auto& c : cases) {
        // The package holds just the one file. Missing files are no error, so an error here can
        // only come from the named one.
        AIPackageScope package({{c.file, c.text}});
        game_AIRule_Run rule;
        try {
            rule.LoadRuleData();
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const AIDataError& error) {
            EXPECT_EQ(error.file, c.file) << error.what;
        }
    }
}

TEST(RunRuleFiles, MissingFilesLeaveEmptyRules)
{
    AIPackageScope package({{"Param.json", "[]"}});
    game_AIRule_Run rule;
    rule.LoadRuleData();
    EXPECT_TRUE(rule.GetParams().reactions.empty());
    EXPECT_TRUE(rule.GetParams().moves.empty());
    EXPECT_TRUE(rule.GetParams().attacks.empty());
}

}  // namespace
