/*
 * Checks the parts of the computer players that do not depend on one game: direction and button
 * words, the cleaning and reading of Param.json, and the manager's choice of rule. Most tests walk
 * a table of cases. The file tests put a package into the match's AI slot for one scope, and
 * LoadParam reads it from there, so the package has to exist before the load. Bad data leaves a
 * rule as an AIDataError, which the manager turns into a fatal report. The AI slot, the hub's game
 * type and the report log are shared by the whole process, so each is put back after use.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/Scene/MainGame/AI/AITestSupport.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Basket.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Didaz.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Dodge.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Run.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using ai_test::AIPackageScope;

namespace {

// Directions follow a number pad: 5 is the centre, +x is 6 and +z is 8. With a dead zone of 0.2, a
// z of 0.1 beside a full x is ignored and gives 6, while 0.3 counts and makes a diagonal, 7.
TEST(AIDirections, DirectionFromVectorCases)
{
    const struct {
        float x, z;
        int32_t expected;
    } cases[] = {
        {0.1f, 0.15f, 5},   // inside the dead zone
        {1.0f, 1.0f, 9},    {1.0f, 0.1f, 6}, {-1.0f, 0.3f, 7}, {0.0f, -1.0f, 2},
        {1.0f, -1.0f, 3},   {-1.0f, -1.0f, 1}, {-1.0f, 0.0f, 4}, {0.0f, 1.0f, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectionFromVector(c.x, 0.0f, c.z, 0.2f), c.expected) << c.x << ", " << c.z;
}

TEST(AIDirections, MergeInputWordCases)
{
    // The low four bits are the direction, the rest are buttons. Without strict the new direction
    // moves the old one a step per axis: 2 with 7 goes left to 1, then up to 4. In the button case
    // 0x10 and 0x40 join to 0x50, and the neutral 5 leaves the 6, so 0x56 results.
    const struct {
        uint16_t word, newWord;
        bool strict;
        uint16_t expected;
        const char* what;
    } cases[] = {
        {2, 7, false, 4, "down with up-left: left first, then up"},
        {4, 6, false, 5, "left with right cancels"},
        {5, 3, false, 3, "neutral takes the new direction"},
        {6, 0, false, 6, "no new direction keeps the old one"},
        {2, 4, true, 1, "strict: down with left turns down-left"},
        {3, 8, true, 3, "strict: a diagonal stays"},
        {6, 8, true, 9, "strict: right with up turns up-right"},
        {0x16, 0x45, true, 0x56, "buttons of both, neutral keeps the direction"},
        {0, 0x47, true, 0x47, "no old direction takes the new word"},
    };
    for (const auto& c : cases) {
        // MergeInputWord writes its result into the first word, so the constant table entry is
        // copied first.
        uint16_t word = c.word;
        MergeInputWord(&word, c.newWord, c.strict);
        EXPECT_EQ(word, c.expected) << c.what;
    }
}

TEST(AIDirections, CommandTableAndRows)
{
    EXPECT_EQ(AICommandToButtons(0), 0);
    EXPECT_EQ(AICommandToButtons(1), 0);
    EXPECT_EQ(AICommandToButtons(2), 0x10);
    EXPECT_EQ(AICommandToButtons(6), 0x26);   // the throw button with direction 6
    // The last filled entry is 37; a number past the end or below 0 gives 0. Commands 0 and 1 give
    // 0 as well, so a caller cannot tell an unknown command from one without buttons.
    EXPECT_EQ(AICommandToButtons(36), 0x200);
    EXPECT_EQ(AICommandToButtons(37), 0x20);
    EXPECT_EQ(AICommandToButtons(38), 0);
    EXPECT_EQ(AICommandToButtons(-1), 0);
    EXPECT_STREQ(AICommandName(12), "StartDash");
    EXPECT_STREQ(AICommandName(28), "MoveNone");
    EXPECT_TRUE(IsDownDirection(3));
    EXPECT_FALSE(IsDownDirection(4));
    EXPECT_TRUE(IsRightDirection(9));
    // 0 means no direction, yet it divides by 3 just as 3, 6 and 9 do, so a plain remainder test
    // would wrongly take it for right.
    EXPECT_FALSE(IsRightDirection(0));
    const float left[3] = {-0.5f, 0.0f, 0.0f};
    const float tiny[3] = {0.005f, 0.0f, 0.0f};
    EXPECT_EQ(AxisToDirection(left, true), 4);
    // An axis without a push gives 0 here, not the 5 that DirectionFromVector returns.
    EXPECT_EQ(AxisToDirection(left, false), 0);
    EXPECT_EQ(AxisToDirection(tiny, false), 0);
    EXPECT_EQ(ClampFloat(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(MinFloat(2.0f, 3.0f), 2.0f);
    EXPECT_EQ(MaxFloat(2.0f, 3.0f), 3.0f);
}

TEST(AIJsonText, TrimCutsNotesAfterMarkerAndBlankLine)
{
    // The text is cut in place at the marker or at the blank line. The fifth case has both and
    // shrinks to its first character, the least that can remain, since a marker at the very start
    // is not looked for.
    const struct {
        std::string in, out;
    } cases[] = {
        {"[1]ZZZ notes", "[1]"},
        {"ZZZ[1]", "ZZZ[1]"},   // searched from the second character
        {"[1]\r\n\r\nnotes", "[1]"},
        {"[1]\n\nnotes", "[1]\n\nnotes"},   // only CR LF CR LF is a blank line
        {"[\r\n\r\nZZZ", "["},
        {"\r\n\r\n", "\r\n\r\n"},   // four characters are left alone
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        TrimAIJsonText(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(AIJsonText, StringToIntChecked)
{
    // Text with a character that cannot belong to a whole number counts as not given, which lets
    // the caller use its default. A lone minus sign passes that test and fails in the conversion
    // itself, so it raises instead.
    EXPECT_EQ(StringToIntChecked(""), kAIIntNotGiven);
    EXPECT_EQ(StringToIntChecked("1.5"), kAIIntNotGiven);
    EXPECT_EQ(StringToIntChecked("12a"), kAIIntNotGiven);
    EXPECT_EQ(StringToIntChecked("-3"), -3);
    EXPECT_EQ(StringToIntChecked("300"), 300);
    try {
        StringToIntChecked("-");
        FAIL() << "no digits must raise";
    } catch (const std::invalid_argument& e) {
        // The exact wording matters, because it is passed on in the AIDataError that names the
        // file.
        EXPECT_STREQ(e.what(), "invalid stoi argument");
    }
    try {
        // The value is far above 2147483647, the largest a 32-bit int holds.
        StringToIntChecked("99999999999");
        FAIL() << "out of range must raise";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "stoi argument out of range");
    }
}

// `more` is ready-made JSON pairs without the leading comma. Numbers have to be written as quoted
// text, since a bare number is refused with a type error.
std::string Entry(const std::string& level, const std::string& more)
{
    return "{\"Level\": \"" + level + "\"" + (more.empty() ? "" : ", " + more) + "}";
}

TEST(AIParamFile, ReadsFourLevelsInOrder)
{
    const std::string text = "[" + Entry("OP", "\"ReactionXMIN\": \"-3\", \"ReactionPer\": \"300\"") + "," +
                             Entry("G3", "\"ReactionPer\": \"\", \"ChoiceThreshold\": \"7\"") + "," +
                             Entry("G2", "\"ReactionPer\": \"1.5\", \"ReturnSelectFrame\": \"70000\"") + "," +
                             Entry("G1", "\"MoveXMAX\": \"12\", \"StaminaActionCheckPer\": \"100\"") + "]";
    AIPackageScope package({{"Param.json", text}});
    ASSERT_TRUE(package.ok);
    game_AIRule_Base rule;
    // The Attack area is filled before the load, so that an untouched area can be told from one
    // that was reset.
    rule.GetLevelParam(0)->areas[kAIAreaAttack] = AIAreaParam{1, 2, 3, 4, 0};
    rule.LoadParam();
    const AILevelParam& op = *rule.GetLevelParam(0);
    // A single Reaction key is enough to rewrite the whole area: the three sides not named become
    // open.
    EXPECT_EQ(op.areas[kAIAreaReaction].XMIN, -3);
    EXPECT_EQ(op.areas[kAIAreaReaction].XMAX, kAIAreaOpen);
    EXPECT_EQ(op.areas[kAIAreaReaction].ZMIN, kAIAreaOpen);
    EXPECT_EQ(op.areas[kAIAreaReaction].ZMAX, kAIAreaOpen);
    EXPECT_EQ(op.areas[kAIAreaAttack].XMAX, 2) << "an entry without Attack keys leaves the area as it was";
    // 300 - 256 = 44. In the same way the 16-bit ReturnSelectFrame keeps 70000 - 65536 = 4464.
    EXPECT_EQ(op.ReactionPer, 44) << "300 kept in eight bits";
    EXPECT_EQ(rule.GetLevelParam(1)->ReactionPer, 100) << "an empty text counts as not given";
    EXPECT_EQ(rule.GetLevelParam(1)->ChoiceThreshold, 7);
    EXPECT_EQ(rule.GetLevelParam(2)->ReactionPer, 100) << "1.5 counts as not given";
    EXPECT_EQ(rule.GetLevelParam(2)->ReturnSelectFrame, 70000 & 0xFFFF);
    EXPECT_EQ(rule.GetLevelParam(3)->ReactionPer, 100) << "missing gives 100";
    EXPECT_EQ(rule.GetLevelParam(3)->areas[kAIAreaMove].XMAX, 12);
    EXPECT_EQ(rule.GetLevelParam(3)->areas[kAIAreaMove].XMIN, kAIAreaOpen);
    EXPECT_EQ(rule.GetLevelParam(3)->StaminaActionCheckPer, 100);
    // Levels outside 0..3 are held to the nearest.
    EXPECT_EQ(rule.GetLevelParam(7), rule.GetLevelParam(3));
    // These compare addresses: a level out of range gives the very same record as the nearest one,
    // so writing through it changes that level.
    EXPECT_EQ(rule.GetLevelParam(-2), rule.GetLevelParam(0));
}

TEST(AIParamFile, NotesAfterBlankLineAndMarkerAreIgnored)
{
    // The notes hold an open brace and are not JSON, so the load can succeed only if they are cut
    // off before parsing.
    AIPackageScope package({{"Param.json", "[" + Entry("OP", "\"ReactionFrame\": \"30\"") +
                                               "]\r\n\r\nnotes { not json\r\nZZZ more"}});
    game_AIRule_Base rule;
    rule.LoadParam();
    EXPECT_EQ(rule.GetLevelParam(0)->ReactionFrame, 30);
}

TEST(AIParamFile, FifthEntryIsIgnored)
{
    std::string text = "[";
    // Six entries carry 10 to 15. The first four fill the levels, and the two left over share one
    // warning.
    for (int i = 0; i < 6; ++i)
        text += (i ? "," : "") + Entry("L", "\"ReactionFrame\": \"" + std::to_string(10 + i) + "\"");
    text += "]";
    AIPackageScope package({{"Param.json", text}});
    game_AIRule_Base rule;
    testing::internal::CaptureStderr();
    rule.LoadParam();
    const std::string said = testing::internal::GetCapturedStderr();
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(rule.GetLevelParam(k)->ReactionFrame, 10 + k);
    EXPECT_NE(said.find("more than 4 entries"), std::string::npos) << said;
    // The first and the last place the message is found are the same, so it appears once.
    EXPECT_EQ(said.find("more than 4 entries"), said.rfind("more than 4 entries")) << "said once";
}

TEST(AIParamFile, MissingFileOrPackageKeepsDefaults)
{
    {
        // The package's first entry is another file: a missing name is absent, not entry 0.
        AIPackageScope package({{"Other.json", "[" + Entry("OP", "\"ReactionFrame\": \"9\"") + "]"}});
        game_AIRule_Base rule;
        rule.LoadParam();
        EXPECT_EQ(rule.GetLevelParam(0)->ReactionFrame, 0);
        EXPECT_EQ(rule.GetLevelParam(0)->ReactionPer, 100);
    }
    // The scope above has ended and emptied the slot, so this load finds no package and has to
    // return quietly with the defaults.
    game_AIRule_Base rule;
    rule.LoadParam();   // no package at all
    EXPECT_EQ(rule.GetLevelParam(0)->ReactionPer, 100);
}

TEST(AIParamFile, MalformedFilesRaiseNamingTheFile)
{
    // The faults arise at different stages: parsing, a missing or wrongly typed key, and turning
    // text into a number. Each must reach the caller as the same AIDataError with the file's name
    // and the cause in its text.
    const struct {
        std::string text;
        const char* part;
    } cases[] = {
        {"[{\"Level\": \"OP\",]", "parse error"},
        {"[{\"ReactionFrame\": \"3\"}]", "Level"},
        {"[{\"Level\": 3}]", "type_error"},
        {"[{\"Level\": \"OP\", \"ReactionPer\": 40}]", "type_error"},
        {"[{\"Level\": \"OP\", \"ReactionPer\": \"99999999999\"}]", "stoi argument out of range"},
        {"[{\"Level\": \"OP\", \"ReactionPer\": \"-\"}]", "invalid stoi argument"},
        {"[3]", "type_error"},
    };
    for (const auto& c : cases) {
        AIPackageScope package({{"Param.json", c.text}});
        game_AIRule_Base rule;
        try {
            rule.LoadParam();
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const AIDataError& error) {
            EXPECT_EQ(error.file, "Param.json");
            EXPECT_NE(error.what.find(c.part), std::string::npos) << c.text << ": " << error.what;
        }
    }
}

// The game type sits on the hub singleton, so the fixture saves it and puts it back. The report
// log is cleared too, or a fatal report raised here would still show in later tests.
class AIManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedType = game_MainGameCommon::GetInstance()->GetMatchGameType();
        game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    }
    void TearDown() override
    {
        game_MainGameCommon::GetInstance()->SetGameType(savedType);
        QX_ResetReportLogForTests();
    }
    int32_t savedType = 0;
};

TEST_F(AIManagerTest, RuleByGameType)
{
    const struct {
        int32_t type;
        bool (*is)(game_AIRule_Base*);
    } cases[] = {
        {kGameTypeRun, [](game_AIRule_Base* r) { return dynamic_cast<game_AIRule_Run*>(r) != nullptr; }},
        {kGameTypeKivtan, [](game_AIRule_Base* r) { return dynamic_cast<game_AIRule_Run*>(r) != nullptr; }},
        {kGameTypeRedorore, [](game_AIRule_Base* r) { return dynamic_cast<game_AIRule_Dodge*>(r) != nullptr; }},
        {kGameTypeBasket, [](game_AIRule_Base* r) { return dynamic_cast<game_AIRule_Basket*>(r) != nullptr; }},
        {kGameTypeDidaz, [](game_AIRule_Base* r) { return dynamic_cast<game_AIRule_Didaz*>(r) != nullptr; }},
    };
    for (const auto& c : cases) {
        // The type has to be set before the manager is made, since the rule is already there
        // before Init. Two types share the race's rule.
        game_MainGameCommon::GetInstance()->SetGameType(c.type);
        game_AIManager manager;
        EXPECT_TRUE(c.is(manager.GetRule())) << c.type;
        EXPECT_EQ(manager.Init(), 1);
        EXPECT_EQ(manager.Update(), 1);
        // No package is loaded here, so LoadData must cope with an empty slot; after Release the
        // rule pointer is null.
        manager.LoadData();
        manager.ClearRunTable();
        EXPECT_EQ(manager.Release(), 1);
        EXPECT_EQ(manager.GetRule(), nullptr);
    }
}

TEST_F(AIManagerTest, MalformedFileEndsTheMatchStartThroughTheFatalReporter)
{
    QX_ResetReportLogForTests();
    AIPackageScope package({{"Param.json", "[{\"Level\": 1}]"}});
    game_AIManager manager;
    testing::internal::CaptureStderr();
    // LoadData must not let the AIDataError out, as an exception here would fail the test. The
    // report has to name both the file and the package that the fixture's race type uses.
    manager.LoadData();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_NE(said.find("Param.json"), std::string::npos) << said;
    EXPECT_NE(said.find("AI/Run.pac"), std::string::npos) << said;
}

TEST_F(AIManagerTest, DebugNames)
{
    char buffer[32];
    // The buffer is filled with 'x' first, so a zero found later was written by the call. The base
    // text is 26 characters long, yet byte 31 is 0 too: the whole 32 bytes are written, and
    // callers must supply that many.
    std::memset(buffer, 'x', sizeof buffer);
    game_AIRule_Base base;
    EXPECT_STREQ(base.GetDebugName(buffer), "base class. need override.");
    EXPECT_EQ(buffer[31], 0);
    game_AIRule_Run run;
    game_AIRule_Basket basket;
    game_AIRule_Dodge dodge;
    for (game_AIRule_Base* rule : {static_cast<game_AIRule_Base*>(&run), static_cast<game_AIRule_Base*>(&basket),
                                   static_cast<game_AIRule_Base*>(&dodge)}) {
        std::memset(buffer, 'x', sizeof buffer);
        rule->GetDebugName(buffer);
        for (char ch : buffer)
            EXPECT_EQ(ch, 0);
    }
}

}  // namespace
