// The eating race's computer players: the rule files, the points of an entry and the mode
// choice (on the character rig for the characters' levels).
#include <gtest/gtest.h>

#include <set>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/AITestSupport.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Didaz.h"
#include "support/CharacterRig.h"

using ai_test::AIPackageScope;

namespace {

TEST(DidazRuleFiles, ReadsModePointsInterruptsAndGuardParams)
{
    AIPackageScope package(
        {{"Ogui_ModePoint.json",
          "[{\"ListType\": \"Dish\", \"Situation1\": \"Distance\", \"Situation2\": \"IHaveTwo\","
          " \"Situation3\": \"Nothing\", \"Situation4\": \"\", \"PointMin\": \"10\", \"PointMax\": \"50\","
          " \"PointType\": \"Linear\", \"AILevel\": \"G2\"},"
          " {\"Situation1\": \"Distance\"},"
          " {\"ListType\": \"Dance\"},"
          " 7,"
          " {\"ListType\": \"Wait\", \"Situation1\": \"FreeMyHand\", \"Situation2\": \"\", \"Situation3\": \"\","
          " \"Situation4\": \"\", \"PointLimit\": \"0\", \"PointType\": \"Other\", \"AILevel\": \"all\"}]"
          "\r\n\r\nnotes"},
         {"Ogui_Interrupt.json", "[{\"ListType\": \"Serve\", \"BiasType\": \"Plus\"},"
                                 " {\"ListType\": \"Drop\", \"BiasType\": \"Minus\"}, {\"BiasType\": \"Plus\"}]"},
         {"Ogui_GuardParam.json", "[{\"ParamName\": \"GuardContinue\", \"Value\": \"2.5\"},"
                                  " {\"ParamName\": \"Unknown\", \"Value\": \"7\"},"
                                  " {\"ParamName\": \"GuardContinue\", \"Value\": \"9\"}]ZZZ"}});
    game_AIRule_Didaz rule;
    rule.LoadRuleData();
    const auto& m = rule.GetParams().modePoints;
    ASSERT_EQ(m.size(), 2u) << "no ListType, an unknown one and a non-object are ignored";
    EXPECT_EQ(m[0].listType, kDidazModeDish);
    EXPECT_EQ(m[0].situation[0], kDidazDistance);
    EXPECT_EQ(m[0].situation[1], kDidazIHaveTwo);
    EXPECT_EQ(m[0].situation[2], kDidazNoSituation);
    EXPECT_EQ(m[0].pointMax, 50);
    EXPECT_EQ(m[0].pointLimit, -1);
    EXPECT_EQ(m[0].pointType, kDidazLinear);
    EXPECT_EQ(m[0].aiLevel, 2);
    EXPECT_EQ(m[1].pointLimit, 0);
    EXPECT_EQ(m[1].pointType, kDidazEqual) << "an unknown point type is Equal";
    EXPECT_EQ(m[1].aiLevel, -1) << "an unknown level is every level";
    const auto& i = rule.GetParams().interrupts;
    ASSERT_EQ(i.size(), 2u);
    EXPECT_EQ(i[0].listType, kDidazModeServe);
    EXPECT_EQ(i[0].plus, 1);
    EXPECT_EQ(i[1].plus, 0);
    ASSERT_EQ(rule.GetParams().guardParams.size(), 3u);
    EXPECT_FLOAT_EQ(rule.GetGuardParam(kDidazGuardContinue), 2.5f) << "the first of a name";
    EXPECT_FLOAT_EQ(rule.GetGuardParam(kDidazReaction), 7.0f) << "an unknown name stores Reaction";
    EXPECT_FLOAT_EQ(rule.GetGuardParam(kDidazJumpStart), 0.0f);
}

TEST(DidazRuleFiles, MalformedFilesRaiseNamingTheFile)
{
    const struct {
        const char* file;
        std::string text;
    } cases[] = {
        {"Ogui_GuardParam.json", "[{\"ParamName\": \"Reaction\", \"Value\": \"2,5\"}]"},
        {"Ogui_GuardParam.json", "[{\"ParamName\": \"Reaction\", \"Value\": 2.5}]"},
        {"Ogui_GuardParam.json", "[{\"Value\": \"2\"}]"},
        {"Ogui_ModePoint.json", "[{\"ListType\": \"Dish\", \"Situation1\": \"Distance\"}]"},
        {"Ogui_ModePoint.json", "[{\"ListType\": \"Dish\", \"Situation1\": \"Distance\", \"Situation2\": \"\","
                                " \"Situation3\": \"\", \"Situation4\": \"\", \"PointType\": \"Equal\","
                                " \"AILevel\": \"OP\", \"PointMin\": \"99999999999\"}]"},
        {"Ogui_Interrupt.json", "[{\"ListType\": \"Dish\"}]"},
    };
    for (const auto& c : cases) {
        AIPackageScope package({{c.file, c.text}});
        game_AIRule_Didaz rule;
        try {
            rule.LoadRuleData();
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const AIDataError& error) {
            EXPECT_EQ(error.file, c.file) << error.what;
        }
    }
}

DidazModePoint Entry(int32_t type, int32_t first, int32_t min, int32_t max = 0, int32_t limit = -1)
{
    DidazModePoint e;
    e.pointType = type;
    e.situation[0] = first;
    e.pointMin = min;
    e.pointMax = max;
    e.pointLimit = limit;
    return e;
}

TEST(DidazRuleScores, PointsOfAnEntry)
{
    const DidazModePoint linear = Entry(kDidazLinear, kDidazDistance, 10, 50);
    // Distance values: 0 at the dish, 50 at 7.0, 100 at 14.0 or farther.
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(linear, 0), 50);
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(linear, 50), 30);
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(linear, 100), 10);
    for (int32_t type : {kDidazEqual, kDidazLinear, kDidazXDish, kDidazXCombo})
        EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(type, kDidazIHaveOne, 9, 9), 1), 0) << type;
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazEqual, kDidazFreeMyHand, 9), 1), 9);
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazEqual, kDidazFreeMyHand, 9), 0), 0);
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazXDish, kDidazFieldDishCount, 3), 4), 12);
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazXCombo, kDidazComboCount, 3), 2), 6);
    // A limit of 0 caps positive points and keeps negative ones.
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazXDish, kDidazFieldDishCount, 3, 0, 0), 4), 0);
    EXPECT_EQ(game_AIRule_Didaz::ScoreEntry(Entry(kDidazXDish, kDidazFieldDishCount, -3, 0, 0), 4), -12);
}

class DidazRuleRigTest : public testing::Test {
protected:
    void SetUp() override
    {
        chara_rig::RigSetup setup;
        setup.gameType = kGameTypeDidaz;
        setup.remote[0] = true;
        rig = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        GetGameState()->matchPlayers[0].computerGrade = 3;
        rule.Reset();
    }
    gameCharacter* C(int32_t p) { return rig->Character(p); }
    std::unique_ptr<chara_rig::CharacterRig> rig;
    game_AIRule_Didaz rule;
};

TEST_F(DidazRuleRigTest, WithoutModePointsEveryPlanWaits)
{
    rule.Plan(C(0));
    EXPECT_EQ(C(0)->GetAiByte(2), kDidazModeWait);
    EXPECT_EQ(C(0)->GetAiWord(0), 1) << "executing";
}

TEST_F(DidazRuleRigTest, EqualBestModesAtTheTopLevelAreBothCandidates)
{
    DidazScoreBoard& b = rule.GetBoard(0);
    std::set<int32_t> chosen;
    for (int32_t i = 0; i < 60; ++i) {
        rule.ClearScores(0);
        b.points[kDidazModeDrop][0] = 7;
        b.points[kDidazModeServeTotal][0] = 7;
        b.points[kDidazModeWait][0] = 6;
        chosen.insert(rule.ChooseMode(C(0)));
    }
    EXPECT_EQ(chosen, (std::set<int32_t>{kDidazModeDrop, kDidazModeServeTotal})) << "one point less is never chosen";
}

TEST_F(DidazRuleRigTest, AForcedReplanPushesWaitDown)
{
    rule.ClearScores(0);
    C(0)->SetAiByte(1, -7);
    rule.GetBoard(0).points[kDidazModeWait][0] = 5;
    rule.GetBoard(0).points[kDidazModeDrop][0] = 1;
    EXPECT_EQ(rule.ChooseMode(C(0)), kDidazModeDrop);
    rule.ClearScores(0);
    rule.GetBoard(0).points[kDidazModeWait][0] = 5;
    EXPECT_EQ(rule.ChooseMode(C(0)), kDidazModeWait) << "no candidate left: Wait";
}

}  // namespace
