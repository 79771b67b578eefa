// The story data file read from file buffer slot 2912: the records of each list with their
// conversions, the members a list reads or leaves alone, the files refused whole (one fatal
// report naming file, list, element and member, nothing kept) and the unknown names written
// once per load to the report log.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "StoryDataFixture.h"

namespace {

using namespace Scene::AdvMenu;
using story_test::json;
namespace st = story_test;

class StoryDataReadTest : public st::StoryDataFixture {};

TEST_F(StoryDataReadTest, EveryListIsReadIntoItsRecords)
{
    // OneScenario() leaves four lists empty, the other three sports and the extra team names. With
    // the elements added below, each list has at least one record.
    json root = st::OneScenario({"STORY_CHAPTER_COSMOS_01"});
    root["BasketCustomDataList"].push_back(st::Basket("C_Basket"));
    root["DodgeCustomDataList"].push_back(st::Dodge("C_Dodge"));
    root["DidazCustomDataList"].push_back(st::Didaz("C_Didaz"));
    root["ExtraTeamNameList"].push_back(st::Extra("X_Gale", "GALE", "TN_Gale"));
    ASSERT_TRUE(Load(root));
    StoryDataStore& s = Store();
    ASSERT_EQ(s.scenarios.size(), 1u);
    const ScenarioData& scenario = *s.scenarios[0];
    EXPECT_EQ(scenario.chapterListKey, "A");
    EXPECT_EQ(scenario.teamMemberKey, "P_Own");
    EXPECT_EQ(scenario.titleBgImage, "title_bg.hip");
    EXPECT_EQ(scenario.summaryBeltImage, "belt.hip");
    // "FF8000" and "0x102030" both read as hexadecimal, so the prefix is optional.
    EXPECT_EQ(scenario.scenarioColor, 0x00FF8000);
    EXPECT_EQ(scenario.scenarioBgColor, 0x00102030);

    ASSERT_EQ(s.chapterData.size(), 1u);
    EXPECT_EQ(s.chapterData[0]->screenShotImage, "STORY_CHAPTER_COSMOS_01_Shot.hip");
    EXPECT_EQ(s.chapterData[0]->chapterMovie, "STORY_CHAPTER_COSMOS_01_Movie") << "no suffix added";
    EXPECT_EQ(s.chapterData[0]->customDataId, "G_Run");

    ASSERT_EQ(s.holdPatterns.size(), 2u);
    // "Member1" to "Member5" become 0 to 4, so "Random" needs a value outside that range.
    const int32_t rival[5] = {4, MemberHoldPattern::kSlotRandom, 1, 0, 2};
    for (int32_t n = 0; n < 5; ++n)
        EXPECT_EQ(s.holdPatterns[1]->slots[n], rival[n]) << n;

    // The four sports fill one list, race first; unnamed words stay -1.
    ASSERT_EQ(s.customData.size(), 4u);
    // Words follow the order of the members in the makers. The time limits 2MIN, 3MIN and 10MIN
    // come out as 1, 2 and 9, and a flag takes one word as 0 or 1.
    const int32_t words[4][10] = {
        {2, 1, 1, 0, 0, -1, -1, -1, -1, -1},   // race: lap 3, 150cc, items, no coins, stage "True" inverted
        {2, 4, 1, 0, 1, 3, -1, -1, -1, -1},    // basketball: 3 min, 500, stage PRACTICE_2
        {1, 2, 1, 0, 3, 1, -1, -1, -1, -1},    // dodgeball: EVERY 1, LAST 0, ONEPUN, stage "False" inverted
        {9, 10, 2, 3, 0, -1, -1, -1, -1, -1},  // eating race
    };
    // This is the order in which the sports are read, not that of the game types, where dodgeball
    // is 2 and basketball 3.
    const char* keys[4] = {"C_Run", "C_Basket", "C_Dodge", "C_Didaz"};
    for (int32_t sport = 0; sport < 4; ++sport) {
        EXPECT_EQ(s.customData[size_t(sport)]->key, keys[sport]);
        for (int32_t w = 0; w < 10; ++w)
            EXPECT_EQ(s.customData[size_t(sport)]->words[w], words[sport][w]) << keys[sport] << " word " << w;
    }
    ASSERT_EQ(s.cpuLevels.size(), 1u);
    EXPECT_EQ(s.cpuLevels[0]->cpuLevel, 2);
    ASSERT_EQ(s.rewordResources.size(), 3u);
    EXPECT_EQ(s.rewordResources[2]->tp, 700);
    EXPECT_EQ(s.rewordResources[2]->follower, 70);
    ASSERT_EQ(s.extraTeamNames.size(), 1u);
    EXPECT_EQ(s.extraTeamNames[0]->charaId, 6);
    EXPECT_EQ(s.extraTeamNames[0]->teamNameId, "TN_Gale");
    EXPECT_EQ(reports.Log(), "") << "nothing unknown, nothing missing";
}

TEST_F(StoryDataReadTest, AnEmptyKeyEndsItsListAndWhatFollowsIsNotLookedAt)
{
    json root = st::EmptyFile();
    root["RewordItemList"].push_back(st::Item("I_1", "ScoutTicket", "1"));
    root["RewordItemList"].push_back(st::Item("", "ScoutTicket", "2"));
    root["RewordItemList"].push_back(st::Item("I_3", "ScoutTicket", "3"));
    root["RewordItemList"].push_back(7);   // no object, but never reached
    // Only null passes as an empty list; a string in the same place gets the file refused.
    root["CPULevelPatternList"] = nullptr;   // null: an empty list
    ASSERT_TRUE(Load(root));
    // "I_3" is a valid element, yet it is dropped because it stands behind the empty key. The
    // number after it would have been refused as no object had the reader got that far.
    ASSERT_EQ(Store().rewordItems.size(), 1u);
    EXPECT_EQ(Store().rewordItems[0]->key, "I_1");
    EXPECT_TRUE(Store().cpuLevels.empty());
}

TEST_F(StoryDataReadTest, ListsCloseUpAroundEmptyValues)
{
    json root = st::EmptyFile();
    // Besides the gap in the middle, ChapterList() writes four empty keys at the end. Two keys
    // remain, so an index into chapterKeys is not the number in "ChapterN": index 1 holds what was
    // "Chapter3".
    root["ChapterList"].push_back(st::ChapterList("L", {"STORY_CHAPTER_COSMOS_01", "", "STORY_CHAPTER_COSMOS_03"}));
    root["TeamMemberPatternList"].push_back(st::Team("P", {"ASH", "", "CEDAR", "DAWN", "ELM"}));
    root["EnemyTeamDataList"].push_back(st::Enemy("E", {"K1", "", "K3"}, {"H1", "", "H3"}));
    ASSERT_TRUE(Load(root));
    const ChapterListData& list = *Store().chapterLists[0];
    EXPECT_EQ(list.chapterKeys, (std::vector<std::string>{"STORY_CHAPTER_COSMOS_01", "STORY_CHAPTER_COSMOS_03"}));
    EXPECT_EQ(list.count, 2);
    const TeamMemberPattern& team = *Store().teamPatterns[0];
    // Unlike the chapter keys, team members keep their five places. The empty slot reads as 0, the
    // same number as "ASH", so only emptyMembers tells the two apart, and count is 4 while the
    // array still has five entries.
    const int32_t members[5] = {0, 0, 2, 3, 4};
    for (int32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(team.members[n], members[n]) << n;
        EXPECT_EQ(team.emptyMembers[n], n == 1) << n;
    }
    EXPECT_EQ(team.count, 4);
    // "HoldPatternKey2" is absent from the element: it is not read.
    const EnemyTeamData& enemy = *Store().enemyTeams[0];
    // Pattern and hold keys close up together, so index 1 of both belongs to what was the third
    // pattern. If only one of them closed up, a team would get another team's hold pattern.
    EXPECT_EQ(enemy.patternKeys, (std::vector<std::string>{"K1", "K3"}));
    EXPECT_EQ(enemy.holdKeys, (std::vector<std::string>{"H1", "H3"}));
    EXPECT_EQ(enemy.count, 2);
}

TEST_F(StoryDataReadTest, TheSportsGroupSetsTheGameTypeAndTheKeysRead)
{
    // `stored` is the group name the record ends up with: the given one for the four known sports,
    // a common fallback for everything else, including empty text and a known name in another
    // case. The fallback shares game type 3 with basketball, so allEvents is needed to tell them
    // apart.
    struct Case {
        const char* group;
        const char* stored;
        int32_t gameType, allEvents;
    } const cases[] = {
        {"Story_GameSelect_Run", "Story_GameSelect_Run", 1, 0},
        {"Story_GameSelect_Dodge", "Story_GameSelect_Dodge", 2, 0},
        {"Story_GameSelect_Basket", "Story_GameSelect_Basket", 3, 0},
        {"Story_GameSelect_Didaz", "Story_GameSelect_Didaz", 4, 0},
        {"", "LM_EventSelect_All", 3, 1},
        {"Story_GameSelect_Kivtan", "LM_EventSelect_All", 3, 1},
        {"story_gameselect_run", "LM_EventSelect_All", 3, 1},
    };
    for (const Case& c : cases) {
        json root = st::EmptyFile();
        json group = st::Group("G", c.group, {"D1"});
        // The fallback group reads all four keys, so the missing three are supplied. In a single
        // sport's group the number would be refused as no string if it were read, so the load
        // succeeding proves that it is left alone.
        if (c.allEvents != 0)
            for (const char* more : {"CustomData2", "CustomData3", "CustomData4"})
                group[more] = std::string(more) + "_key";
        else
            group["CustomData2"] = 5;   // a single sport's group reads "CustomData1" only
        root["CustomGroupList"].push_back(group);
        ASSERT_TRUE(Load(root)) << c.group << reports.Log();
        const CustomGroupData& g = *Store().customGroups[0];
        EXPECT_EQ(g.sportsGroup, c.stored) << c.group;
        EXPECT_EQ(g.gameType, c.gameType) << c.group;
        EXPECT_EQ(g.allEvents, c.allEvents) << c.group;
        EXPECT_EQ(g.customDataKeys[0], "D1") << c.group;
        // A key that is not read stays empty in the record.
        EXPECT_EQ(g.customDataKeys[3], c.allEvents ? "CustomData4_key" : "") << c.group;
    }
}

TEST_F(StoryDataReadTest, ValuesConvertAsTheirMembersSay)
{
    // `what` picks the member that receives `value`. Flags compare with "True" exactly, case
    // included, so "TRUE" counts as not true and inverts to 1. Numbers take leading blanks, a sign
    // and the digits up to the first other character: "12abc" is 12, and in base 16 " -10" is -16
    // and "12zz" is 0x12. A decimal that is too large stops at INT_MAX.
    struct Case {
        const char* what;
        const char* value;
        int32_t expected;
    } const cases[] = {
        {"flag", "True", 1},        {"flag", "true", 0},          {"flag", "", 0},
        {"inverted", "True", 0},    {"inverted", "False", 1},     {"inverted", "TRUE", 1},
        {"decimal", "12abc", 12},   {"decimal", "abc", 0},        {"decimal", "  -7", -7},
        {"decimal", "99999999999", INT_MAX},
        {"colour", "FF8000", 0x00FF8000}, {"colour", "0x7FFFFFFF", INT_MAX}, {"colour", " -10", -16},
        {"colour", "12zz", 0x12},
        {"hold", "Member1", 0},     {"hold", "Member5", 4},       {"hold", "Random", 10},
        {"hold", "member1", -1},    {"hold", "", -1},
        {"chara", "", kCharaIdAll}, {"chara", "CHRID_BAY", 1},    {"chara", "CHRID_NOBODY", 0},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        json root = st::EmptyFile();
        // Members not under test keep values the reader accepts, because one refused member would
        // discard the whole file.
        json run = st::Run("C");
        if (what == "flag")
            run["IsEnableItem"] = c.value;
        if (what == "inverted")
            run["StagePattern"] = c.value;
        root["RunCustomDataList"].push_back(run);
        root["RewordItemList"].push_back(st::Item("I", "x", what == "decimal" ? c.value : "0"));
        json scenario = st::Scenario("L", "P");
        if (what == "colour")
            scenario["ScenarioColor"] = c.value;
        root["ScenarioDataList"].push_back(scenario);
        // Only the first slot is given; Hold() writes the other four as empty text, which reads as
        // -1.
        root["MemberHoldPatternList"].push_back(st::Hold("H", {what == "hold" ? c.value : ""}));
        json list = st::ChapterList("L", {});
        // No name means kCharaIdAll, whereas an unknown name reads as 0, the number of "ASH".
        list["RewordCharaID"] = what == "chara" ? c.value : "";
        root["ChapterList"].push_back(list);
        ASSERT_TRUE(Load(root)) << c.what << " " << c.value << reports.Log();
        const StoryDataStore& s = Store();
        // words[2] is "IsEnableItem" and words[4] is "StagePattern" of the race. The last branch
        // takes whatever is left, so a new kind of case needs its own branch or it is compared
        // with rewordCharaId.
        const int32_t got = what == "flag"       ? s.customData[0]->words[2]
                            : what == "inverted" ? s.customData[0]->words[4]
                            : what == "decimal"  ? s.rewordItems[0]->itemAmount
                            : what == "colour"   ? s.scenarios[0]->scenarioColor
                            : what == "hold"     ? s.holdPatterns[0]->slots[0]
                                                 : s.chapterLists[0]->rewordCharaId;
        EXPECT_EQ(got, c.expected) << c.what << " \"" << c.value << "\"";
    }
}

// Each broken file: the fatal report names the file, where the reader was and what is
// wrong; nothing of the file stays, not even the lists read before the fault.
TEST_F(StoryDataReadTest, ABrokenFileIsRefusedWholeWithOneFatalReport)
{
    // `text` owns its characters because the edited files are temporary strings; a plain pointer
    // would dangle by the time the loop runs. `report` is only a part of the expected line.
    struct Case {
        const char* what;
        std::string text;
        const char* report;
    };
    // Each edited case is a file that loads except for one change, so the report can only come
    // from that change.
    auto edited = [](auto edit) {
        json root = st::OneScenario({"STORY_CHAPTER_COSMOS_01"});
        edit(root);
        return root.dump();
    };
    // Reports count elements from 1, so index 1 of the resources is "element 2". Colours are
    // stricter than decimals: text without digits is refused instead of reading as 0, and so is a
    // value above 7FFFFFFF, which itself still loads, instead of being cut down to the limit.
    const Case cases[] = {
        {"no JSON", "{\"ScenarioDataList\": [", "refused: is no JSON"},
        {"a comment", "// story\n" + st::EmptyFile().dump(), "refused: is no JSON"},
        {"nothing", "", "refused: holds nothing"},
        {"no root object", "[]", "refused: has no root object"},
        {"a list missing", edited([](json& r) { r.erase("DidazCustomDataList"); }),
         "\"DidazCustomDataList\": is missing"},
        {"a list of another kind", edited([](json& r) { r["ExtraTeamNameList"] = "none"; }),
         "\"ExtraTeamNameList\": is no list"},
        {"an element no object", edited([](json& r) { r["RewordResourceList"][1] = "R"; }),
         "\"RewordResourceList\" element 2: is no object"},
        {"a member missing", edited([](json& r) { r["ChapterList"][0].erase("Chapter6"); }),
         "\"ChapterList\" element 1: \"Chapter6\" is missing"},
        {"a member no string", edited([](json& r) { r["RewordResourceList"][0]["TP"] = 100; }),
         "\"RewordResourceList\" element 1: \"TP\" is no string"},
        {"a key no string", edited([](json& r) { r["CPULevelPatternList"][0]["CPULevelPatternKey"] = nullptr; }),
         "\"CPULevelPatternList\" element 1: \"CPULevelPatternKey\" is no string"},
        {"a hex colour without digits", edited([](json& r) { r["ScenarioDataList"][0]["ScenarioBGColor"] = "zz"; }),
         "\"ScenarioDataList\" element 1: \"ScenarioBGColor\" \"zz\" has no hexadecimal digits"},
        {"an empty hex colour", edited([](json& r) { r["ScenarioDataList"][0]["ScenarioColor"] = ""; }),
         "\"ScenarioColor\" \"\" has no hexadecimal digits"},
        {"a hex colour of eight digits from 8", edited([](json& r) { r["ScenarioDataList"][0]["ScenarioColor"] = "80000000"; }),
         "\"ScenarioColor\" \"80000000\" is beyond 7FFFFFFF"},
        {"a hex colour far beyond", edited([](json& r) { r["ScenarioDataList"][0]["ScenarioColor"] = "FFFFFFFFFFFFFFFFFF"; }),
         "\"ScenarioColor\" \"FFFFFFFFFFFFFFFFFF\" is beyond 7FFFFFFF"},
    };
    for (const Case& c : cases) {
        // Sets the fatal count back to zero, without which it would grow from case to case and the
        // comparison with 1 would hold only for the first. It has to come before Load(), which
        // measures the change.
        QX_ResetReportLogForTests();
        EXPECT_FALSE(Load(c.text)) << c.what;
        EXPECT_EQ(QX_FatalReportCount(), 1) << c.what;
        const std::string log = reports.Log();
        EXPECT_NE(log.find("Story data \"file buffer slot 2912\" refused: "), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find(c.report), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(stderrText.find(c.report), std::string::npos) << c.what << " is said on stderr";
        // The store object is still there after a refusal, only without records, so it may be
        // dereferenced.
        const StoryDataStore& s = Store();
        EXPECT_TRUE(s.scenarios.empty() && s.chapterLists.empty() && s.chapterData.empty() && s.teamPatterns.empty() &&
                    s.rewordResources.empty() && s.entries.empty())
            << c.what;
    }
}

TEST_F(StoryDataReadTest, TheReportNamesTheFileTheSlotWasFilledFrom)
{
    // The slot is filled by hand because the fixture's Load() allocates it itself and leaves no
    // place for NoteSource(), which takes the buffer's address and so has to follow Alloc().
    // Without a noted source the report says "file buffer slot 2912" instead.
    FileBufferTable& files = FileBufferTable::GetInstance();
    const std::string text = "[1]";
    files.Alloc(kStoryDataSlot, int32_t(text.size()));
    std::copy(text.begin(), text.end(), files.GetBuffer(kStoryDataSlot));
    files.NoteSource(files.GetBuffer(kStoryDataSlot), kStoryDataPath);
    manager.Create();
    testing::internal::CaptureStderr();
    manager.Load();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(reports.Log().find("Story data \"adv/ui/advmenu/advmenu_storydata.json\" refused: has no root object"),
              std::string::npos)
        << reports.Log();
    EXPECT_EQ(manager.GetScenarioCount(), 0);
}

TEST_F(StoryDataReadTest, UnknownNamesAreWrittenOncePerLoadWithTheirListAndMember)
{
    json root = st::EmptyFile();
    // "NOBODY" stands in "Member2" of the first team and in "Member1" of the second; the one line
    // written names the place met first.
    root["TeamMemberPatternList"].push_back(st::Team("P1", {"ASH", "NOBODY"}));
    root["TeamMemberPatternList"].push_back(st::Team("P2", {"NOBODY"}));
    json run = st::Run("C", "GAME_RUN_RAP_10");
    root["RunCustomDataList"].push_back(run);
    root["CPULevelPatternList"].push_back(st::Cpu("CPU", "CPU_LEVEL_HARD"));
    root["ChapterList"].push_back(st::ChapterList("L", {"STORY_CHAPTER_TULIP_01"}));
    const size_t charaCount = GetRuleOptionTable(RuleOptionTable::CharaId).GetCount();
    for (int load = 0; load < 2; ++load) {
        // The second round loads the same file again. If the memory of names already reported
        // outlived a load, its lines would be missing there.
        QX_ResetReportLogForTests();
        ASSERT_TRUE(Load(root));
        const std::string log = reports.Log();
        const char* lines[] = {
            "\"TeamMemberPatternList\" \"Member2\": \"CHRID_NOBODY\" is no CHRID_ name; it reads as 0",
            "\"RunCustomDataList\" \"Rap\": \"GAME_RUN_RAP_10\" is no GAME_RUN_RAP_ name",
            "\"CPULevelPatternList\" \"CPULevel\": \"CPU_LEVEL_HARD\" is no CPU_LEVEL_ name",
            "\"ChapterList\" \"Chapter1\": \"STORY_CHAPTER_TULIP_01\" is no STORY_CHAPTER_ name",
        };
        for (const char* line : lines)
            EXPECT_NE(log.find(line), std::string::npos) << "load " << load << ": " << line << "\n" << log;
        // The first and last positions being equal means that the name occurs once; the loop above
        // has already shown that it occurs at all.
        EXPECT_EQ(log.find("CHRID_NOBODY"), log.rfind("CHRID_NOBODY")) << "once per load";
        EXPECT_EQ(Store().teamPatterns[1]->members[0], 0);
        // An unknown option reads as 0, not as the -1 of words a sport does not use, and it does
        // not make the load fail.
        EXPECT_EQ(Store().customData[0]->words[0], 0);
        EXPECT_EQ(QX_FatalReportCount(), 0);
    }
    EXPECT_EQ(GetRuleOptionTable(RuleOptionTable::CharaId).GetCount(), charaCount) << "no table grows";
}

TEST_F(StoryDataReadTest, ClearEmptiesTheStoreAndItLoadsAgain)
{
    const json root = st::OneScenario({"STORY_CHAPTER_COSMOS_01"});
    ASSERT_TRUE(Load(root));
    // The blank pattern is made by loading, not read from the file, and its slots are -1 like
    // those read from empty text.
    ASSERT_NE(Store().blankHoldPattern, nullptr);
    EXPECT_EQ(Store().blankHoldPattern->slots[4], -1);
    // Clear() drops the records but keeps the store object, so Store() may still be used. After
    // Destroy() there is no store and GetStore() returns null.
    manager.Clear();
    const StoryDataStore& s = Store();
    EXPECT_TRUE(s.entries.empty() && s.scenarios.empty() && s.chapterData.empty() && s.customData.empty() &&
                s.extraTeamNames.empty());
    EXPECT_EQ(s.blankHoldPattern, nullptr);
    EXPECT_EQ(manager.GetScenarioEntry(0), nullptr);
    // No refill is needed: the slot still holds the text, since neither reading nor Clear() uses
    // it up.
    manager.Load();
    EXPECT_EQ(manager.GetScenarioCount(), 1);
    manager.Destroy();
    EXPECT_EQ(manager.GetStore(), nullptr);
    // Destroying twice has to work, because the fixture's Load() and TearDown() call Destroy()
    // without knowing whether a store exists.
    manager.Destroy();
    manager.Load();   // no store: nothing happens
    EXPECT_EQ(manager.GetScenarioCount(), 0);
}

} // namespace
