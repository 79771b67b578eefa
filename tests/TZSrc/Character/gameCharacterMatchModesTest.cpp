// What the characters ask of and give to the eating race's manager and the basketball: the
// partner's table actions, the fever sparkle and the floating stage, the fast flag, server
// skill 4's sparks, dishes let go, the ball's hand state, glow, activation and drop, the aim
// and the jump towards a point; and the manager's ball and sequence queries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TZSrc/Character/BuffIds.h"
#include "support/CharacterFakes.h"
#include "CharacterTestSupport.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"
#include "TZSrc/Stage/StageServices.h"
#include "support/FakeItems.h"

namespace {

using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

json Nop(int frames) { return {{"Action", "Nop"}, {"Frame", frames}}; }
json Waiting(int32_t number) { return Entry(GetActionName(number), json::array({Nop(500)})); }

class FloatingStage : public gameBGManager {
public:
    int32_t GetWeatherKind() const override { return 0; }
    void GetWind(float out[3]) const override { out[0] = out[1] = out[2] = 0.0f; }
    int32_t GetGroundKind() const override { return 0; }
    void SetStageDarkening(bool) override {}
    int32_t GetBackgroundObjectKind() const override { return kind; }
    int32_t kind = 14;
};

class MatchModesTest : public chara_test::CharacterMatchTest {
protected:
    void SetUp() override
    {
        chara_test::CharacterMatchTest::SetUp();
        std::strcpy(record_.code, "amber");
    }
    void TearDown() override
    {
        game_MainGameCommon::GetInstance()->SetBGManager(nullptr);
        chara_test::CharacterMatchTest::TearDown();
    }
    // Every action the tests reach waits long; the eating race's table actions included.
    void Make(int32_t type, uint32_t player = 0, int32_t partner = 0, const char* serverSkill = "None")
    {
        gameType.Set(type);
        json entries = json::array();
        for (int32_t n : {0, 1, 2, 54, 64, 115, 116, 135, 216, 217, 220, 221, 222, 223, 225, 227, 228, 229})
            entries.push_back(Waiting(n));
        text_ = Document(entries, json{{"Speed", 80}, {"Stamina", 50}, {"Power", 80}, {"Konjo", 80},
                                       {"Kashikosa", 80}, {"DBG_CharacterType", {0, 0, 0, 0}},
                                       {"RunSkill", "x"}, {"BasketSkill", "x"}, {"ServerSkill", serverSkill},
                                       {"EaterSkill", "None"}});
        MatchCharacterDocuments documents;
        documents.character = text_.c_str();
        ASSERT_TRUE(character_.Initialise(&record_, player, documents, nullptr, 0, partner));
    }
    CharacterWork& Work() { return *character_.GetWork(); }
    int32_t Count(const std::string& line) const
    {
        int32_t n = 0;
        for (const std::string& l : hub_.effects.lines)
            n += l == line ? 1 : 0;
        return n;
    }

    chara_test::HubScope hub_;
    gameCharacter character_;
    CharaRecord record_{};
    std::string text_;
};

TEST_F(MatchModesTest, APartnerAtTheServingTableTakesTheActionOfItsPlayersEatingState)
{
    struct Case {
        int32_t state;
        int32_t fever;
        uint16_t start;
        uint16_t expected;
    };
    const Case cases[] = {
        {kDidazWaiting, -1, 0, 221}, {kDidazEating, -1, 0, 222},  {kDidazHolding, -1, 0, 223},
        {kDidazWaiting, 3, 0, 227},  {kDidazEating, 0, 221, 228}, {kDidazHolding, 12, 222, 229},
        // The laugh and the eating skill keep their own action.
        {kDidazEating, -1, 220, 220}, {kDidazHolding, 4, 225, 225},
    };
    Make(kGameTypeDidaz, 1, 1);
    hub_.sequence.tableState = 2;
    for (const Case& c : cases) {
        character_.SetAction(c.start);
        hub_.didaz.state[1] = c.state;
        hub_.didaz.fever[1] = c.fever;
        character_.Update();
        EXPECT_EQ(Work().action, c.expected) << c.state << " " << c.fever << " from " << c.start;
    }
    // Another table state, or no manager: the partner stays where it is.
    character_.SetAction(0);
    hub_.sequence.tableState = 1;
    character_.Update();
    EXPECT_EQ(Work().action, 0);
    hub_.sequence.tableState = 2;
    game_MainGameCommon::GetInstance()->SetDidazManager(nullptr);
    Work().gauge = 10000;
    character_.Update();
    EXPECT_EQ(Work().action, 0);
    EXPECT_EQ(Work().status & kStatusOutOfPlay, 0u) << "the whole step waits for the manager";
}

TEST_F(MatchModesTest, AFeverSparklesOnEveryTenthFrameAndAFloatingStageHoldsThePartnerLow)
{
    Make(kGameTypeDidaz, 2, 1);
    FloatingStage stage;
    game_MainGameCommon::GetInstance()->SetBGManager(&stage);
    for (int32_t frame : {0, 1, 9, 10, 20, 25})
        hub_.didaz.fever[2] = frame, character_.Update();
    EXPECT_EQ(Count("play amber_es_fever"), 3);
    EXPECT_FLOAT_EQ(Work().position.y, 0.02f - 0.25f);
    EXPECT_FLOAT_EQ(character_.GetLogic()->glowAngle, -2.0f);
}

// The partner's skill gauge full in play shows its player's skill guide on the HUD; below
// full the guide goes.
TEST_F(MatchModesTest, AFullEaterGaugeShowsThePlayersSkillGuide)
{
    Make(kGameTypeDidaz, 3, 1);
    Work().gauge = 10000;
    character_.Update();
    EXPECT_TRUE(hub_.hud.eaterGuide[3]);
    Work().gauge = 9000;
    character_.Update();
    EXPECT_FALSE(hub_.hud.eaterGuide[3]);
}

TEST_F(MatchModesTest, TheEatersFastRunFollowsTheManagersFlag)
{
    Make(kGameTypeDidaz);
    hub_.didaz.fast[0] = true;
    character_.Update();
    EXPECT_NE(Work().status & kStatusFastRun, 0u);
    hub_.didaz.fast[0] = false;
    character_.Update();
    EXPECT_EQ(Work().status & kStatusFastRun, 0u);
}

TEST_F(MatchModesTest, ServerSkillFourSparksAtEachTimedRecordEveryTenthFrame)
{
    Make(kGameTypeDidaz, 0, 0, "Debuf");
    ASSERT_EQ(character_.GetData()->GetParams()->serverSkill, 4);
    EffectObjectBase* first = hub_.effects.PlayEffect({"dara", nullptr});
    EffectObjectBase* second = hub_.effects.PlayEffect({"dara", nullptr});
    hub_.effects.lines.clear();
    CharacterServerSkillRecord* records = Work().serverSkillRecords;
    records[0] = {10, {first, nullptr, nullptr}};
    records[3] = {40, {second, nullptr, nullptr}};
    records[1] = {20, {nullptr, nullptr, nullptr}};  // no effect: nothing to spark at
    records[4] = {30, {first, nullptr, nullptr}};    // the main record shows none
    character_.Update();
    EXPECT_EQ(Count("play ssk_daraPtc"), 2);
    records[0].timer = 11;
    records[3].timer = 0;
    hub_.effects.lines.clear();
    character_.Update();
    EXPECT_EQ(Count("play ssk_daraPtc"), 0);
}

TEST_F(MatchModesTest, OtherServerSkillsShowNoSparks)
{
    Make(kGameTypeDidaz, 0, 0, "Shock");
    Work().serverSkillRecords[0] = {10, {hub_.effects.PlayEffect({"dara", nullptr}), nullptr, nullptr}};
    character_.Update();
    EXPECT_EQ(Count("play ssk_daraPtc"), 0);
}

TEST_F(MatchModesTest, LeavingTheDishActionsReleasesThePlayersDishes)
{
    Make(kGameTypeDidaz, 3);
    for (uint16_t action : {216, 217, 215}) {
        character_.SetAction(action);
        character_.SetAction(0);
    }
    EXPECT_EQ(hub_.didaz.released, (std::vector<int32_t>{3, 3}));
}

TEST_F(MatchModesTest, TheBasketballHolderKeepsItsBallInStep)
{
    Make(kGameTypeBasket);
    chara_test::FakeItem ball;
    ball.effect = hub_.effects.PlayEffect({"glow", nullptr});
    hub_.sequence.ball = &ball;
    bool dropped = false;
    static bool* droppedAt = nullptr;
    droppedAt = &dropped;
    GetCharacterSteps().dropBasketBall = [](gameCharacter&) { *droppedAt = true; };
    Work().status |= kStatusHolding;
    Work().status &= ~kStatusFacesRight;

    // A dribble that ends puts the ball in the hand on the holder's side.
    character_.SetAction(115);
    character_.SetAction(0);
    EXPECT_EQ(ball.handState, 1);
    EXPECT_EQ(ball.handRight, 0);
    // A shot that ends takes the glow's draw words off and tells the sequence.
    hub_.effects.lines.clear();
    character_.SetAction(135);
    character_.SetAction(0);
    EXPECT_EQ(Count("draw 0 0"), 1);
    EXPECT_EQ(hub_.sequence.shotEnds, std::vector<int32_t>{0});
    // The magic hand's end makes the ball active and gives the invincibility.
    character_.GetData()->GetParams()->basketMutekiFrame = 30;
    character_.SetAction(54);
    character_.SetAction(0);
    EXPECT_EQ(ball.active, 1);
    EXPECT_TRUE(character_.GetData()->HasBuff(kBuffInvincible));
    // A hit lets the ball go; without the ball nothing is dropped.
    character_.SetAction(64);
    EXPECT_TRUE(dropped);
    dropped = false;
    Work().status &= ~kStatusHolding;
    character_.SetAction(64);
    EXPECT_FALSE(dropped);
}

TEST_F(MatchModesTest, OutsideBasketballTheBallHooksStayQuiet)
{
    Make(kGameTypeRun);
    chara_test::FakeItem ball;
    hub_.sequence.ball = &ball;
    Work().status |= kStatusHolding;
    character_.SetAction(116);
    character_.SetAction(54);
    character_.SetAction(0);
    EXPECT_EQ(ball.handState, -1);
    EXPECT_EQ(ball.active, 0);
}

TEST_F(MatchModesTest, AimingAndJumpingTowardsAPoint)
{
    Make(kGameTypeBasket);
    Work().position = {1.0f, 0.0f, 1.0f};
    const float point[3] = {1.0f, 0.0f, 3.0f};
    character_.AimAt(point);
    EXPECT_FLOAT_EQ(Work().aimHeading, 90.0f);
    hub_.sequence.goals[1][0] = 7.0f;
    hub_.sequence.goals[1][2] = -2.0f;
    character_.AimAtGoal(1);
    EXPECT_FLOAT_EQ(Work().aimTarget.x, 7.0f);
    EXPECT_FLOAT_EQ(Work().aimTarget.z, -2.0f);

    // Up along (3, 4) at top speed 0.5: 0.4 per frame; facing the point behind.
    Work().topSpeed = 0.5f;
    const float above[3] = {-2.0f, 4.5f, 1.0f};
    character_.GetLogic()->JumpToward(above, 0.5f);
    EXPECT_FLOAT_EQ(Work().velocity.y, 0.4f);
    EXPECT_EQ(Work().status & kStatusFacesRight, 0u);
    EXPECT_FLOAT_EQ(Work().rotation.y, 180.0f);
    // A point on the character gives no rise.
    const float here[3] = {1.0f, 0.5f, 1.0f};
    character_.GetLogic()->JumpToward(here, 0.5f);
    EXPECT_FLOAT_EQ(Work().velocity.y, 0.0f);

    // The aim belongs to basketball.
    gameType.Set(kGameTypeRun);
    character_.AimAt(above);
    EXPECT_FLOAT_EQ(Work().aimHeading, 90.0f);
}

}  // namespace
