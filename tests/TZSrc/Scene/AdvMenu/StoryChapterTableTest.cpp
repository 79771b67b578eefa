// The story menu's table built from the story data and the save record: which chapters a
// scenario lists and its progress and texts, the teams of a chapter with their hold slots
// and team names, rewards, rule words and the CPU level, the prologue, and the references
// that lead nowhere (the scenario's chapters end there, with one continue report).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryDataFixture.h"

namespace {

using namespace Scene::AdvMenu;
using story_test::json;
namespace st = story_test;

// Their chapter ids are 0, 1 and 2, the ids the tests below pass to Clear. A test that lists fewer
// than all three takes them from the front.
const std::vector<std::string> kCosmos = {"STORY_CHAPTER_COSMOS_01", "STORY_CHAPTER_COSMOS_02",
                                          "STORY_CHAPTER_COSMOS_03"};

// Each test writes story data as JSON, sets clear levels where it needs them, calls Load, and then
// reads the entries the manager built. The levels have to be in the save record before Load, since
// the table is built from both. Unless a test says otherwise, no chapter is cleared.
class StoryChapterTableTest : public st::StoryDataFixture {
protected:
    // Non-fatal lookup by entry index. ASSERT_NE cannot be used in a function that returns a
    // value, so a missing entry is recorded as a failure and the caller gets a blank one instead
    // of a null dereference. The blank is static because a reference to it is returned.
    const StoryScenarioEntry& Entry(int32_t n)
    {
        const StoryScenarioEntry* entry = manager.GetScenarioEntry(n);
        EXPECT_NE(entry, nullptr) << n;
        static const StoryScenarioEntry none;
        return entry ? *entry : none;
    }
    // The first chapter record of scenario 0 from a file edited by the step.
    template <class Edit>
    StoryChapterRecord FirstChapter(Edit edit)
    {
        json root = st::OneScenario({kCosmos[0]});
        edit(root);
        EXPECT_TRUE(Load(root)) << reports.Log();
        const StoryScenarioEntry& entry = Entry(0);
        EXPECT_EQ(entry.chapters.size(), 1u) << reports.Log();
        return entry.chapters.empty() ? StoryChapterRecord() : entry.chapters[0];
    }
};

// Two chapters per scenario are needed here: with one, a table that ignored the lock would look
// the same as one that keeps it.
TEST_F(StoryChapterTableTest, AFreshSaveListsTheFirstChapterOfEachScenario)
{
    json root = st::EmptyFile();
    const char* flowers[4] = {"COSMOS", "FREESIA", "ROSE", "LILY"};
    for (const char* flower : flowers) {
        const std::string a = std::string("STORY_CHAPTER_") + flower + "_01", b = std::string("STORY_CHAPTER_") + flower + "_02";
        root["ScenarioDataList"].push_back(st::Scenario(flower, "P_Own", flower));
        root["ChapterList"].push_back(st::ChapterList(flower, {a, b}));
        root["ChapterDataList"].push_back(st::Chapter(a));
        root["ChapterDataList"].push_back(st::Chapter(b));
    }
    // The scenarios above are built by hand, so the lists their teams and chapters refer to are
    // borrowed from the one-scenario file. Without them the chapters' references would lead
    // nowhere and each scenario would list none.
    const json one = st::OneScenario({});
    for (const char* list : {"EnemyTeamDataList", "TeamMemberPatternList", "MemberHoldPatternList", "RewordItemList",
                             "RewordResourceList", "CustomGroupList", "RunCustomDataList", "CPULevelPatternList"})
        root[list] = one[list];
    ASSERT_TRUE(Load(root));
    ASSERT_EQ(manager.GetScenarioCount(), 4);
    for (int32_t n = 0; n < 4; ++n) {
        const StoryScenarioEntry& e = Entry(n);
        const std::string first = std::string("STORY_CHAPTER_") + flowers[n] + "_01";
        EXPECT_EQ(e.titleTextId, flowers[n]);
        EXPECT_EQ(e.chapterCount, 1) << flowers[n];
        EXPECT_EQ(e.progress, 0) << flowers[n] << ": the second chapter is locked";
        EXPECT_EQ(e.outlineTextId, first + "_Outline");
        EXPECT_EQ(e.chapterMovie, first + "_Movie");
        EXPECT_EQ(e.screenShotImage, first + "_Shot.hip");
        ASSERT_EQ(e.chapters.size(), 1u);
        // The id does not come from the position in ChapterDataList, where scenario 1's first
        // chapter is record 2. Ids are spaced seven to a scenario, so the first chapters have 0,
        // 7, 14 and 21.
        EXPECT_EQ(e.chapters[0].chapterId, n * 7);
        EXPECT_EQ(e.chapters[0].chapterNumber, 1);
        EXPECT_EQ(e.chapters[0].clearLevel, 0);
        EXPECT_EQ(e.teamMembers[4], 4);
        // The scenarios here name no reward character, and that reads as kCharaIdAll rather than
        // 0, which is a real character's id.
        EXPECT_EQ(e.rewordCharaId, kCharaIdAll);
        EXPECT_EQ(e.scenarioColor, 0x00FF8000);
    }
}

TEST_F(StoryChapterTableTest, ProgressAndTextsFollowTheClearLevels)
{
    // Progress is the lowest clear level of the list, but only once all its chapters are listed; a
    // list cut short by a locked chapter gives 0. A chapter opens when the one before it has level
    // 1 or more, so {2, 1, 2} still lists three records and gives 1, while {2, 0, 0} lists two:
    // the uncleared second chapter and nothing after it. With progress 0 the outline and movie are
    // those of the last record, the chapter to play next; otherwise they go back to the first.
    struct Case {
        const char* what;
        int32_t levels[3];   // clear level of chapters 0, 1 and 2
        int32_t records, progress;
        int32_t shown;   // whose outline and movie: 0 the first chapter, else the last record's
    } const cases[] = {
        {"all cleared to 2", {2, 2, 2}, 3, 2, 0},
        {"all cleared to 1", {2, 1, 2}, 3, 1, 0},
        {"the last at level 0", {2, 2, 0}, 3, 0, 2},
        {"the third locked", {2, 0, 0}, 2, 0, 1},
    };
    for (const Case& c : cases) {
        // The save manager is a single shared instance, so it is reset for each case; otherwise
        // levels from the case before could remain.
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        for (int32_t id = 0; id < 3; ++id)
            Clear(id, c.levels[id]);
        ASSERT_TRUE(Load(st::OneScenario(kCosmos)));
        const StoryScenarioEntry& e = Entry(0);
        EXPECT_EQ(e.chapterCount, c.records) << c.what;
        EXPECT_EQ(e.progress, c.progress) << c.what;
        EXPECT_EQ(e.outlineTextId, kCosmos[size_t(c.shown)] + "_Outline") << c.what;
        EXPECT_EQ(e.chapterMovie, kCosmos[size_t(c.shown)] + "_Movie") << c.what;
        // The picture does not follow the outline and movie. With all three chapters cleared to 2
        // the outline is chapter 1's, but the picture is still chapter 3's.
        EXPECT_EQ(e.screenShotImage, kCosmos[size_t(c.records - 1)] + "_Shot.hip") << c.what << ": the last record's";
        for (int32_t n = 0; n < c.records; ++n) {
            EXPECT_EQ(e.chapters[size_t(n)].clearLevel, c.levels[n]) << c.what;
            EXPECT_EQ(e.chapters[size_t(n)].chapterNumber, n + 1) << c.what;
        }
    }
}

// The empty scenario comes second on purpose: the one before it has a chapter with a picture and
// texts, so anything carried over from it would show up in this entry.
TEST_F(StoryChapterTableTest, AnEmptyChapterListGivesProgressThreeAndNoTexts)
{
    json root = st::OneScenario({kCosmos[0]});
    root["ScenarioDataList"].push_back(st::Scenario("Empty", "P_Own"));
    root["ChapterList"].push_back(st::ChapterList("Empty", {}, "CHRID_DAWN"));
    ASSERT_TRUE(Load(root));
    const StoryScenarioEntry& e = Entry(1);
    // No chapter gives a clear level to take the lowest of, so the result is 3, above the 0 to 2
    // that the cleared and uncleared lists give.
    EXPECT_EQ(e.progress, 3);
    EXPECT_EQ(e.chapterCount, 0);
    EXPECT_EQ(e.outlineTextId, "");
    EXPECT_EQ(e.chapterMovie, "");
    EXPECT_EQ(e.screenShotImage, "") << "not the previous scenario's picture";
    // The list names CHRID_DAWN, and DAWN is character record 3. The reward character is set even
    // though the list has no chapters.
    EXPECT_EQ(e.rewordCharaId, 3);
}

// Loads the unedited file, so these are the default values that the edits in the later tests
// depart from. Characters are numbered in name order: ASH is 0, BAY 1, and so on to JADE at 9.
TEST_F(StoryChapterTableTest, OneEnemyTeamFieldsItsFiveMembers)
{
    const StoryChapterRecord r = FirstChapter([](json&) {});
    EXPECT_EQ(r.enemyTeamCount, 1);
    const int32_t own[5] = {0, 1, 2, 3, 4}, enemy[5] = {5, 6, 7, 8, 9};
    for (int32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(r.ownMembers[n], own[n]);
        EXPECT_EQ(r.enemyMembers[n], enemy[n]);
    }
    // With a single enemy team, all five members fit in enemyMembers and the extra array stays at
    // 0. It is filled only when there are several enemy teams.
    for (int32_t extra : r.extraEnemyMembers)
        EXPECT_EQ(extra, 0);
    EXPECT_EQ(r.ownMemberCount, 5);
    EXPECT_EQ(r.enemyMemberCounts[0], 5);
    EXPECT_EQ(r.enemyMemberCounts[1], 0);
    // Index 0 is the player's team and the enemies follow from 1. holdSlots, eaterSlots and
    // mainSlots use the same index, but enemyMemberCounts counts enemy teams only, so enemy team 1
    // is index 0 there.
    EXPECT_EQ(r.teamNames[0], "P_Own_Name");
    EXPECT_EQ(r.teamNames[1], "P_Rival_Name");
    EXPECT_EQ(r.teamNames[2], "");
    // Hold patterns: the player's names members 1 to 5, the rival's (5, random, 2, 1) eater 3.
    const int32_t rivalHold[4] = {4, MemberHoldPattern::kSlotRandom, 1, 0};
    // The data counts members from 1 and the record from 0, so 5 becomes slot 4 and eater 3
    // becomes slot 2. The random mark is kept as its own constant and is not shifted.
    for (int32_t g = 0; g < 4; ++g) {
        EXPECT_EQ(r.holdSlots[0][g], g);
        EXPECT_EQ(r.holdSlots[1][g], rivalHold[g]);
        EXPECT_EQ(r.holdSlots[2][g], 0) << "an absent team's slots hold 0";
    }
    EXPECT_EQ(r.eaterSlots[0], 4);
    EXPECT_EQ(r.eaterSlots[1], 2);
    EXPECT_EQ(r.mainSlots[0], 0) << "a single sport: game 1's slot";
    EXPECT_EQ(r.mainSlots[1], 4);
    EXPECT_EQ(r.chapterTitleId, kCosmos[0] + "_Title");
    EXPECT_EQ(r.sportsGroup, "Story_GameSelect_Run");
    EXPECT_EQ(r.gameType, 1);
}

// With several enemy teams the layout changes: enemyMembers holds the first member of each team
// instead of one team's five, and the rest are packed into extraEnemyMembers in team order.
TEST_F(StoryChapterTableTest, ThreeEnemyTeamsPackTheirFurtherMembers)
{
    const StoryChapterRecord r = FirstChapter([](json& root) {
        root["EnemyTeamDataList"][0] = st::Enemy("E_One", {"T1", "T2", "T3"}, {"H_Rival", "", "H_Own"});
        root["TeamMemberPatternList"].push_back(st::Team("T1", {"ASH", "BAY", "CEDAR"}, "N1"));
        root["TeamMemberPatternList"].push_back(st::Team("T2", {"DAWN", "ELM", "FIR"}, "N2"));
        root["TeamMemberPatternList"].push_back(st::Team("T3", {"GALE", "HAZE", "IVY"}, "N3"));
    });
    EXPECT_EQ(r.enemyTeamCount, 3);
    // T1 starts with ASH (0), T2 with DAWN (3) and T3 with GALE (6); the two places left over stay
    // 0.
    const int32_t enemy[5] = {0, 3, 6, 0, 0};
    for (int32_t n = 0; n < 5; ++n)
        EXPECT_EQ(r.enemyMembers[n], enemy[n]) << n;
    // Twelve places are room for three teams with four further members each. There is no fixed
    // stride: T2's ELM (4) follows directly after T1's CEDAR (2). To find where a team starts, add
    // up the member counts less one of the teams before it; T3 starts at 2 + 2 = 4. The zeros
    // after that are padding, not ASH.
    const int32_t extra[12] = {1, 2, 4, 5, 7, 8, 0, 0, 0, 0, 0, 0};
    for (int32_t n = 0; n < 12; ++n)
        EXPECT_EQ(r.extraEnemyMembers[n], extra[n]) << n;
    for (int32_t t = 0; t < 3; ++t) {
        EXPECT_EQ(r.enemyMemberCounts[t], 3);
        EXPECT_EQ(r.teamNames[t + 1], "N" + std::to_string(t + 1));
    }
    EXPECT_EQ(r.holdSlots[1][0], 4);
    // -1 marks a team that is present but has no hold pattern, while a team that is absent has 0,
    // which is also a valid slot. The team count is needed to tell a real 0 from an absent team's.
    EXPECT_EQ(r.holdSlots[2][0], -1) << "no hold pattern: the blank one";
    EXPECT_EQ(r.eaterSlots[2], -1);
    EXPECT_EQ(r.holdSlots[3][3], 3);
    // Four teams at CPU level 2: 100 x 4 / 4 x 1.25 = 125 -> 130; 30 -> 37.5 -> 40.
    EXPECT_EQ(r.constantTp, 130);
    // The multiplier depends on the number of teams as well as the level: level 2 gives 1.25 with
    // four teams here, but 1.15 with two teams in RewardsCpuLevelAndRuleWords.
    EXPECT_EQ(r.constantFollower, 40);
}

TEST_F(StoryChapterTableTest, SeveralEnemyTeamsPackOnlyTheirNonEmptyMembers)
{
    // Team 1 (empty first slot, three members) and team 2 (empty second slot, four): the
    // empty slots read 0, which would field record 0 and leave the last member out.
    const StoryChapterRecord r = FirstChapter([](json& root) {
        root["EnemyTeamDataList"][0] = st::Enemy("E_One", {"T1", "T2"}, {});
        root["TeamMemberPatternList"].push_back(st::Team("T1", {"", "BAY", "CEDAR", "DAWN"}));
        root["TeamMemberPatternList"].push_back(st::Team("T2", {"ELM", "", "GALE", "HAZE", "IVY"}));
    });
    // Counts cover filled slots only. Since the packed members are split by these counts, counting
    // an empty slot would shift the members of the teams after it.
    EXPECT_EQ(r.enemyMemberCounts[0], 3);
    EXPECT_EQ(r.enemyMemberCounts[1], 4);
    // The first filled slot leads the team: T1's empty first slot is passed over and BAY (1) takes
    // its place.
    EXPECT_EQ(r.enemyMembers[0], 1);
    EXPECT_EQ(r.enemyMembers[1], 4);
    // T1 leaves CEDAR and DAWN (2, 3), T2 leaves GALE, HAZE and IVY (6, 7, 8). That is 2 + 3 = 5
    // members, so the sixth place is still 0.
    const int32_t extra[6] = {2, 3, 6, 7, 8, 0};
    for (int32_t n = 0; n < 6; ++n)
        EXPECT_EQ(r.extraEnemyMembers[n], extra[n]) << n;
}

TEST_F(StoryChapterTableTest, AOneMemberEnemyTeamAddsNoFurtherMembers)
{
    const StoryChapterRecord r = FirstChapter([](json& root) {
        root["EnemyTeamDataList"][0] = st::Enemy("E_One", {"T1", "T2"}, {});
        root["TeamMemberPatternList"].push_back(st::Team("T1", {"ASH"}));
        root["TeamMemberPatternList"].push_back(st::Team("T2", {"DAWN", "ELM"}));
    });
    EXPECT_EQ(r.enemyMembers[0], 0);
    EXPECT_EQ(r.enemyMembers[1], 3);
    // T1 has 1 - 1 = 0 further members and takes up no place, so T2's ELM (4) lands at index 0.
    EXPECT_EQ(r.extraEnemyMembers[0], 4) << "team 2's second member comes first";
    EXPECT_EQ(r.extraEnemyMembers[1], 0);
    EXPECT_EQ(r.enemyMemberCounts[0], 1);
}

TEST_F(StoryChapterTableTest, RewardsCpuLevelAndRuleWords)
{
    // Two teams at level 2 (STRONG): 100 x 2 / 4 x 1.15 = 57.5 -> 60; 30 -> 17.25 -> 20.
    StoryChapterRecord r = FirstChapter([](json&) {});
    EXPECT_EQ(r.cpuLevel, 2);
    EXPECT_EQ(r.constantTp, 60);
    EXPECT_EQ(r.constantFollower, 20);
    EXPECT_EQ(r.sportsFirstTp, 500);
    EXPECT_EQ(r.sportsFirstFollower, 50);
    EXPECT_EQ(r.storyFirstTp, 700);
    EXPECT_EQ(r.storyFirstFollower, 70);
    EXPECT_EQ(r.scoutTicketReward, 1);
    EXPECT_EQ(r.rewordItemAmount, 3);
    EXPECT_EQ(r.customRules[0][0], 2);
    EXPECT_EQ(r.customRules[0][5], -1);
    EXPECT_EQ(r.customRules[1][0], 0) << "a single sport fills game 1 only";

    // A missing CPU level pattern does not end the chapter list, unlike the references in
    // AChapterWhoseReferencesLeadNowhereEndsTheList; the record is kept and level 1 is used. The
    // reward rounds to 60 at either level, so it is the cpuLevel check that shows the change. An
    // all-lower-case item ID does not count as a scout ticket.
    r = FirstChapter([](json& root) {
        root["EnemyTeamDataList"][0]["CPULevelPatternKey"] = "CPU_Nowhere";
        root["RewordItemList"][0]["ItemID"] = "scoutticket";
    });
    EXPECT_EQ(r.cpuLevel, 1) << "no CPU level pattern";
    EXPECT_EQ(r.constantTp, 60) << "100 x 2 / 4 x 1.1 = 55 -> 60";
    EXPECT_EQ(r.scoutTicketReward, 0);
    EXPECT_EQ(r.rewordItemAmount, 3) << "the amount is still copied";

    // An item key that names nothing is tolerated too: the chapter stays and both item fields are
    // 0. The three TP and follower rewards are stricter and end the list.
    r = FirstChapter([](json& root) { root["ChapterDataList"][0]["RewordItemKey"] = "I_None"; });
    EXPECT_EQ(r.scoutTicketReward, 0);
    EXPECT_EQ(r.rewordItemAmount, 0);
}

// Rule rows are filled by position in the group: C_Run goes to row 0 and C_Dodge to row 1. C_None
// has no record, so filling stops there.
TEST_F(StoryChapterTableTest, AllEventsRulesStopAtTheFirstKeyNamingNoData)
{
    const StoryChapterRecord r = FirstChapter([](json& root) {
        root["CustomGroupList"][0] = st::Group("G_Run", "LM_EventSelect_All", {"C_Run", "C_Dodge", "C_None", "C_Didaz"});
        root["DodgeCustomDataList"].push_back(st::Dodge("C_Dodge"));
        // C_Didaz does have a record. That makes the zeros in row 3 proof that the keys after the
        // missing one are not read, rather than that their data was not found.
        root["DidazCustomDataList"].push_back(st::Didaz("C_Didaz"));
    });
    EXPECT_EQ(r.allEvents, 1);
    EXPECT_EQ(r.gameType, 3);
    EXPECT_EQ(r.customRules[0][0], 2);
    EXPECT_EQ(r.customRules[1][1], 2) << "the dodgeball rounds";
    for (int32_t game = 2; game < 4; ++game)
        for (int32_t w = 0; w < 10; ++w)
            EXPECT_EQ(r.customRules[game][w], 0) << "game " << game + 1;
    // From the default hold patterns, {0, 1, 2, 3} for the player and {4, random, 1, 0} for the
    // rival, index 2 gives 2 and 1. A single sport takes index 0 instead.
    EXPECT_EQ(r.mainSlots[0], 2) << "all events: game 3's slot";
    EXPECT_EQ(r.mainSlots[1], 1);
}

TEST_F(StoryChapterTableTest, ExtraTeamNamesComeFromMembersAndNeverFromEmptySlots)
{
    // Record 0 ("ASH") is the player's first member and the id an empty slot reads as.
    StoryChapterRecord r = FirstChapter([](json& root) {
        // The rival's two empty slots read as 0, which is ASH's id, and ASH has an extra name. If
        // ids were compared without checking for empty slots, the rival would bring TN_Ash twice
        // and the size below would be 4 instead of 2.
        root["TeamMemberPatternList"][1] = st::Team("P_Rival", {"FIR", "", "HAZE", "", "JADE"});
        root["ExtraTeamNameList"].push_back(st::Extra("X_Ash", "ASH", "TN_Ash"));
        root["ExtraTeamNameList"].push_back(st::Extra("X_Jade", "JADE", "TN_Jade"));
        root["ExtraTeamNameList"].push_back(st::Extra("X_Jade2", "JADE", "TN_Second"));
    });
    ASSERT_EQ(r.extraTeamNames.size(), 2u);
    EXPECT_EQ(r.extraTeamNames[0].team, 0);
    EXPECT_EQ(r.extraTeamNames[0].slot, 0);
    EXPECT_EQ(r.extraTeamNames[0].teamNameId, "TN_Ash");
    EXPECT_EQ(r.extraTeamNames[1].team, 1);
    EXPECT_EQ(r.extraTeamNames[1].slot, 4);
    EXPECT_EQ(r.extraTeamNames[1].teamNameId, "TN_Jade") << "the first matching name";
    EXPECT_TRUE(r.emptyMembers[1][1] && r.emptyMembers[1][3] && !r.emptyMembers[1][0] && !r.emptyMembers[0][1]);
    // A single enemy team keeps its slot positions and is not packed, so the empty second slot
    // stays in place with id 0. Only emptyMembers tells it apart from ASH.
    EXPECT_EQ(r.enemyMembers[1], 0);

    // Seven members with names: five are kept, the others reported.
    r = FirstChapter([](json& root) {
        // The player's team is searched first, then the enemy, each in slot order. ASH, BAY, CEDAR
        // and DAWN take four places and FIR, the rival's first member, the fifth. GALE and HAZE
        // are then over the limit.
        for (const char* code : {"ASH", "BAY", "CEDAR", "DAWN", "FIR", "GALE", "HAZE"})
            root["ExtraTeamNameList"].push_back(st::Extra(std::string("X_") + code, code, std::string("TN_") + code));
    });
    ASSERT_EQ(r.extraTeamNames.size(), 5u);
    EXPECT_EQ(r.extraTeamNames[4].team, 1);
    EXPECT_EQ(r.extraTeamNames[4].teamNameId, "TN_FIR");
    const std::string log = reports.Log();
    // The report counts members from 1, so GALE in slot 1 is "member 2". The team number matches
    // the record's team field.
    EXPECT_NE(log.find("team 1 member 2 brings team name \"TN_GALE\" beyond the five"), std::string::npos) << log;
    EXPECT_NE(log.find("\"TN_HAZE\" beyond the five"), std::string::npos) << log;
}

TEST_F(StoryChapterTableTest, TheLaterPrologueScenarioIsTheLastEntry)
{
    json root = st::OneScenario({kCosmos[0]});
    // The early prologue goes to the front of the file, where it would be entry 0 if it were kept.
    // Three scenario records give two entries: the ordinary scenario, then the later prologue.
    root["ScenarioDataList"].insert(root["ScenarioDataList"].begin(), st::Scenario(kPrologueKey, "", "Early"));
    root["ScenarioDataList"].push_back(st::Scenario(kPrologueKey, "", "Late"));
    root["ChapterList"].push_back(st::ChapterList(kPrologueKey, {"PROLOGUE"}));
    // This chapter names no team, enemy or reward. An ordinary chapter like that would be
    // reported, but the prologue only takes its texts, movie and picture from the record.
    root["ChapterDataList"].push_back(st::Chapter("PROLOGUE", "", "", ""));
    ASSERT_TRUE(Load(root));
    ASSERT_EQ(manager.GetScenarioCount(), 2);
    EXPECT_EQ(Entry(0).titleTextId, "ST_Title");
    const StoryScenarioEntry& p = Entry(1);
    EXPECT_EQ(p.titleTextId, "Late");
    EXPECT_EQ(p.outlineTextId, "PROLOGUE_Outline");
    EXPECT_EQ(p.chapterMovie, "PROLOGUE_Movie");
    EXPECT_EQ(p.screenShotImage, "PROLOGUE_Shot.hip");
    EXPECT_EQ(p.chapterCount, 1);
    // For the prologue, chapterCount is 1 while chapters is empty. Code that loops up to
    // chapterCount and indexes chapters must handle this entry separately.
    EXPECT_TRUE(p.chapters.empty());
    // The prologue's progress is 2 whatever the save record holds; nothing is cleared in this
    // test.
    EXPECT_EQ(p.progress, 2);
    for (int32_t member : p.teamMembers)
        EXPECT_EQ(member, kCharaIdAll);
    EXPECT_EQ(p.rewordCharaId, kCharaIdAll);
    EXPECT_EQ(reports.Log(), "") << "the prologue's chapter key is no chapter table name, and need not be";
}

// A chapter that names a record the file lacks ends its scenario's chapters there, as a
// locked chapter does: the chapters before it stay, one continue report names the key.
TEST_F(StoryChapterTableTest, AChapterWhoseReferencesLeadNowhereEndsTheList)
{
    // Each case overwrites one member of the second chapter's record and expects part of the
    // report. Renaming ChapterDataListKey to "Other" makes the record itself impossible to find
    // under the name in the chapter list.
    struct Case {
        const char* member;
        const char* value;
        const char* report;
    } const cases[] = {
        {"ChapterDataListKey", "Other", "chapter data \"STORY_CHAPTER_COSMOS_02\" is not in the file"},
        {"TeamMemberPatternKey", "P_None", "team pattern \"P_None\" is not in the file"},
        {"EnemyMemberDataKey", "E_None", "enemy data \"E_None\" is not in the file"},
        {"EnemyMemberDataKey", "E_Empty", "enemy data \"E_Empty\" names no team"},
        {"EnemyMemberDataKey", "E_Lost", "enemy team pattern \"P_Lost\" is not in the file"},
        {"SportsConstantReward", "R_None", "reward \"R_None\" is not in the file"},
        {"SportsFirstReward", "R_None", "reward \"R_None\" is not in the file"},
        {"StoryFirstReward", "R_None", "reward \"R_None\" is not in the file"},
        {"CustomDataID", "G_None", "custom group \"G_None\" is not in the file"},
    };
    for (const Case& c : cases) {
        // Both resets are needed in each pass: the check at the end counts the reports of this
        // case alone, and the clear levels should be only those set next.
        QX_ResetReportLogForTests();
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        // With chapters 1 and 2 cleared, all three would be listed if the references resolved. A
        // count of 1 therefore shows that the bad chapter is left out and that the good third one
        // is not taken up after it.
        Clear(0, 2);
        Clear(1, 2);
        json root = st::OneScenario(kCosmos);
        root["ChapterDataList"][1][c.member] = c.value;
        root["EnemyTeamDataList"].push_back(st::Enemy("E_Empty", {}, {}));
        // The first team of E_Lost resolves and the second does not: one missing enemy team is
        // enough to end the list.
        root["EnemyTeamDataList"].push_back(st::Enemy("E_Lost", {"P_Rival", "P_Lost"}, {}));
        ASSERT_TRUE(Load(root)) << c.member;
        const StoryScenarioEntry& e = Entry(0);
        EXPECT_EQ(e.chapterCount, 1) << c.member << " " << c.value;
        // The only listed chapter is cleared to 2, yet progress is 0, because the list was cut
        // short before its end.
        EXPECT_EQ(e.progress, 0) << c.member << " " << c.value;
        EXPECT_EQ(e.outlineTextId, kCosmos[0] + "_Outline") << c.member << " " << c.value;
        const std::string log = reports.Log();
        EXPECT_NE(log.find("chapter \"STORY_CHAPTER_COSMOS_02\": "), std::string::npos) << log;
        EXPECT_NE(log.find(c.report), std::string::npos) << c.member << ": " << log;
        // The first and last places where the prefix occurs are the same, so it is there no more
        // than once. The searches above already rule out an empty log.
        EXPECT_EQ(log.find("Story data"), log.rfind("Story data")) << "one report: " << log;
    }
}

// A scenario keeps its entry even when its references fail, so the indexes of the entries after it
// do not move. A missing chapter list reads like an empty one, with progress 3, and a missing team
// fills the members with kCharaIdAll.
TEST_F(StoryChapterTableTest, AScenarioOrPrologueWhoseReferencesLeadNowhereShowsNothing)
{
    json root = st::OneScenario({kCosmos[0]});
    root["ScenarioDataList"][0]["ChapterListKey"] = "L_None";
    root["ScenarioDataList"][0]["TeamMemberKey"] = "P_None";
    root["ScenarioDataList"].push_back(st::Scenario(kPrologueKey, ""));
    ASSERT_TRUE(Load(root));
    const StoryScenarioEntry& e = Entry(0);
    EXPECT_EQ(e.chapterCount, 0);
    EXPECT_EQ(e.progress, 3);
    for (int32_t member : e.teamMembers)
        EXPECT_EQ(member, kCharaIdAll) << "no team";
    const StoryScenarioEntry& p = Entry(1);
    EXPECT_EQ(p.outlineTextId, "");
    EXPECT_EQ(p.progress, 2);
    std::string log = reports.Log();
    EXPECT_NE(log.find("chapter list \"L_None\" is not in the file; the scenario has no chapters"), std::string::npos) << log;
    EXPECT_NE(log.find("team pattern \"P_None\" is not in the file; the scenario shows no team"), std::string::npos) << log;
    EXPECT_NE(log.find("the prologue's chapter list \"Chapter_Prologue\" is not in the file"), std::string::npos) << log;

    // Second step on the same file: the prologue's chapter list now exists, but the chapter it
    // names has no data, so the failure moves one reference further. The log is cleared so that
    // only the new report can match.
    QX_ResetReportLogForTests();
    root["ChapterList"].push_back(st::ChapterList(kPrologueKey, {"PROLOGUE"}));
    ASSERT_TRUE(Load(root));
    log = reports.Log();
    EXPECT_NE(log.find("the prologue's chapter \"PROLOGUE\" has no chapter data"), std::string::npos) << log;
    // The entry is looked up again, since the second Load built the table anew and p was taken
    // from the earlier one.
    EXPECT_EQ(Entry(1).screenShotImage, "");
}

} // namespace
