// The ball games on the character rig with the test content's characters: a basketball
// match (a charged jump shot, a pass, a steal, a dash charge and a dunk) and a dodgeball
// match (held throws, a catch, and every special-shot kind from its start to the landing
// on its start point, each kind's numbers read from the content's shot document). Scripted
// pads and frame hooks play the rules; the match's ball services are a logging fake whose
// lines join the trace. Two runs trace the same bytes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BallGameFakes.h"
#include "CharacterTestSupport.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/DodgeShotData.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"
#include "support/FakeItems.h"

namespace {

using chara_rig::CharacterRig;

bool Has(const std::string& trace, const std::string& part) { return trace.find(part) != std::string::npos; }

int32_t CountOf(const std::string& trace, const std::string& part)
{
    int32_t n = 0;
    for (size_t at = trace.find(part); at != std::string::npos; at = trace.find(part, at + 1))
        ++n;
    return n;
}

// The match options the ball games read, as a match at normal speed and damage sets them.
class OptionsScope {
public:
    OptionsScope()
    {
        GameState* state = GetGameState();
        saved_[0] = state->speedOption, saved_[1] = state->damageOption, saved_[2] = state->stageNo;
        state->speedOption = GameState::kSpeedNormal;
        state->damageOption = 1;
        state->stageNo = 0;
    }
    ~OptionsScope()
    {
        GameState* state = GetGameState();
        state->speedOption = saved_[0], state->damageOption = saved_[1], state->stageNo = saved_[2];
    }

private:
    int32_t saved_[3];
};

// ---- Basketball ----------------------------------------------------------------------------

constexpr int32_t kBasketFrames = 420;
constexpr int32_t kStealFrame = 160;
constexpr int32_t kDunkPress = 220;

// Pad 0 holds A into a jump shot and lets go inside the timing window; pad 2 holds left
// (towards the goal at -x) and presses A for the dash charge.
const char* const kBasketScript =
    "30 0 a\n48 0\n"
    "220 2 left a\n224 2 left\n260 2\n";

// What the shooter's jump shot did: its highest point in the jump shot and its release, and
// whether it came down onto the court again and left the shot's actions.
struct JumpShotFlight {
    float peak = 0.0f;
    bool landed = false;
};

// The rig of a basketball match with the test content's characters.
chara_rig::RigSetup BasketSetup()
{
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeBasket;
    return setup;
}

std::string BasketMatch(JumpShotFlight* flight = nullptr)
{
    OptionsScope options;
    CharacterRig rig(BasketSetup());
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    chara_test::FakeBallGame balls;
    balls.sink = &rig.sound.lines;
    balls.goal.position[0] = -10.0f;
    balls.goal.position[1] = 3.0f;
    balls.rim[0] = -10.0f;
    balls.rim[1] = 3.0f;
    chara_test::FakeItem& ball = rig.items.Add(50, item_basketball);
    rig.sequence.ball = &ball;
    EXPECT_TRUE(rig.SetInputScript(kBasketScript)) << rig.Error();
    rig.AddFloorContact();
    rig.AddFrameHook([&ball, flight](CharacterRig& r, int32_t frame) {
        static const float kStarts[4][2] = {{0.0f, 0.0f}, {2.0f, 1.0f}, {3.0f, -1.0f}, {6.0f, 0.0f}};
        for (int32_t p = 0; p < 4; ++p) {
            gameCharacter* c = r.Character(p);
            if (c == nullptr || c->GetWork() == nullptr)
                continue;
            if (frame == 1) {
                c->GetWork()->position = CharacterVec3{kStarts[p][0], 0.0f, kStarts[p][1]};
                c->SetAction(115);
            }
        }
        gameCharacter* shooter = r.Character(0);
        gameCharacter* passer = r.Character(1);
        gameCharacter* thief = r.Character(2);
        if (frame == 5)
            shooter->GetLogic()->TakeBasketBall(ball.id);
        // The shot is in the air; player 1 picks the rebound up and passes.
        if (frame == 120) {
            ball.holder = -1;
            passer->GetLogic()->TakeBasketBall(ball.id);
        }
        if (frame == 140)
            passer->SetAction(117);
        // Player 2 steals from player 1 (a tackle's collision reaction).
        if (frame == kStealFrame)
            passer->OnBallStolen(*thief);
        // The thief stands at the goal's range edge, in the outer zone.
        if (frame == kDunkPress - 5)
            thief->GetWork()->status |= kStatusOutOfPlay;
        // The spring jump reaches the rim: the goal contact starts the dunk.
        if (thief->GetActionNo() == 140 && thief->GetActionTimer() == 20)
            thief->SetAction(141);
        if (flight != nullptr && frame < 120) {
            const uint16_t action = shooter->GetActionNo();
            if (action >= 127 && action <= 132)
                flight->peak = std::max(flight->peak, shooter->GetWork()->position.y);
            const CharacterWork& w = *shooter->GetWork();
            const bool down = w.position.y < 0.01f && !(w.status & kStatusAirborne);
            flight->landed = flight->landed || (flight->peak > 0.0f && down && (action < 127 || action > 132));
        }
    });
    rig.AddTraceField([](const gameCharacter& c, std::string& line) {
        line += " zone " + std::to_string(c.GetBasketZone());
        line += c.IsStatus(kStatusHolding) ? " holding" : "";
    });
    rig.Run(kBasketFrames);
    return rig.Trace();
}

class BallGameScenario : public chara_test::CharacterDataTest {};

TEST_F(BallGameScenario, BasketShowsAChargedJumpShotAPassAStealAndADunkAndRepeatsExactly)
{
    JumpShotFlight flight;
    const std::string first = BasketMatch(&flight);
    ASSERT_FALSE(first.empty());
    // The jump shot leaves the ground as a jump does (airborne, under the air's gravity): it
    // rises a little over the rim's height and lands again. Under the ground's gravity its
    // rise went about 300 high and the shooter fell through the court.
    EXPECT_GT(flight.peak, 1.0f);
    EXPECT_LT(flight.peak, 4.0f);
    EXPECT_TRUE(flight.landed) << "the shooter lands after the release";
    // The charged jump shot: the shot set, the jump shot, the quick release and its launch.
    EXPECT_TRUE(Has(first, " main 0 act 121 ")) << "the shot set";
    EXPECT_TRUE(Has(first, " main 0 act 127 ")) << "the jump shot";
    EXPECT_TRUE(Has(first, " main 0 act 131 ")) << "the release";
    EXPECT_TRUE(Has(first, "sound ball launch frames")) << "the ball flies";
    EXPECT_TRUE(Has(first, "sound live 5220")) << "released inside the window: a perfect shot";
    EXPECT_TRUE(Has(first, "sound se 33"));
    // The pass and the steal.
    EXPECT_TRUE(Has(first, " main 1 act 117 ")) << "the pass";
    EXPECT_TRUE(Has(first, std::to_string(kStealFrame) + " sound live 5290")) << "the steal";
    // The dash charge, the spring jump and the dunk on the rim.
    EXPECT_TRUE(Has(first, " main 2 act 138 ")) << "the dash charge";
    EXPECT_TRUE(Has(first, " main 2 act 140 ")) << "the spring jump";
    EXPECT_TRUE(Has(first, " main 2 act 141 ")) << "the dunk";
    EXPECT_TRUE(Has(first, "sound ball net"));
    EXPECT_TRUE(Has(first, "sound voice 2 205"));
    EXPECT_EQ(first, BasketMatch());
}

// The test content's keys in the stands and the basketball run follow the bindings' roles:
// the jumping key (the rig's Y, "KeyD") jumps, the skills key (LB, "KeyE") fires the skill,
// and the items key (B, "KeyB") with empty hands does nothing; with the ball in range the
// shot key (A, "KeyA") shoots, where empty hands dash. Player i of a rig plays case i: it
// starts in the case's action on frame 1 (with the ball when the case says), holds the
// case's direction and presses on frame 10.
struct KeyCase {
    const char* name;
    uint16_t start;
    const char* keys;      // held on frames 10 and 11, with the direction
    bool skillReady;       // the skill gauge full ("UseSkillOK" once announced)
    uint16_t expected;     // the action the press leads to; `start` when none
    bool holdsBall = false;  // a basketball of its own in hand, the goal within range
};

const char* HeldDirection(const KeyCase& c) { return c.start == kActionRun ? "left" : ""; }

// Each case's player's actions on frames 10 to 24 (at most four cases).
std::vector<std::vector<uint16_t>> ActionsAfterPress(int32_t gameType, const std::vector<KeyCase>& cases)
{
    OptionsScope options;
    chara_rig::RigSetup setup;
    setup.gameType = gameType;
    CharacterRig rig(setup);
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    chara_test::FakeBallGame balls;
    // The skills of the game type, as the match loader reads them: their cool time is the
    // gauge's capacity.
    game_SkillManager skills;
    const std::string table =
        chara_test::ReadSource(gameType == kGameTypeBasket ? "SkillData/BasketSkillData.json" : "SkillData/RunSkillData.json");
    skills.ReadSkillFile(table.c_str(), gameType);
    struct SkillScope {
        explicit SkillScope(game_SkillManager* s) { game_MainGameCommon::GetInstance()->SetSkillManager(s); }
        ~SkillScope() { game_MainGameCommon::GetInstance()->SetSkillManager(nullptr); }
    } scope(&skills);
    std::string script;
    for (const int32_t frame : {1, 10, 12}) {
        for (size_t i = 0; i < cases.size(); ++i)
            script += std::to_string(frame) + " " + std::to_string(i) + " " + HeldDirection(cases[i]) +
                      (frame == 10 ? std::string(" ") + cases[i].keys : "") + "\n";
    }
    EXPECT_TRUE(rig.SetInputScript(script)) << rig.Error();
    if (gameType == kGameTypeRun)
        rig.StandBeforeTheStart();
    else
        rig.AddFloorContact();
    std::vector<std::vector<uint16_t>> actions(cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        rig.items.Add(50 + static_cast<int32_t>(i), item_basketball);
    rig.AddFrameHook([&cases](CharacterRig& r, int32_t frame) {
        for (size_t i = 0; i < cases.size(); ++i) {
            gameCharacter* player = r.Character(static_cast<int32_t>(i));
            if (frame == 1 && cases[i].holdsBall)
                player->GetLogic()->TakeBasketBall(50 + static_cast<int32_t>(i));
            if (frame == 1)
                player->SetAction(cases[i].start);
            // A full gauge: the character's update announces it (the skill may be used).
            if (cases[i].skillReady)
                player->GetWork()->gauge = player->GetData()->GetGaugeCapacity();
        }
    });
    rig.AddContactHook([&actions](CharacterRig& r, int32_t frame) {
        for (size_t i = 0; frame >= 10 && frame < 25 && i < actions.size(); ++i)
            actions[i].push_back(r.Character(static_cast<int32_t>(i))->GetActionNo());
    });
    rig.Run(25);
    return actions;
}

void ExpectPressesLeadTo(int32_t gameType, const std::vector<KeyCase>& cases)
{
    const std::vector<std::vector<uint16_t>> played = ActionsAfterPress(gameType, cases);
    ASSERT_EQ(played.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const KeyCase& c = cases[i];
        const std::vector<uint16_t>& actions = played[i];
        std::string listed;
        for (const uint16_t a : actions)
            listed += " " + std::to_string(a);
        SCOPED_TRACE(std::string(c.name) + ", actions" + listed);
        ASSERT_FALSE(actions.empty());
        const auto has = [&actions](uint16_t a) { return std::find(actions.begin(), actions.end(), a) != actions.end(); };
        if (c.expected == c.start)
            EXPECT_EQ(std::count(actions.begin(), actions.end(), c.start), static_cast<ptrdiff_t>(actions.size()))
                << "the press changes nothing";
        else
            EXPECT_TRUE(has(c.expected)) << "the press leads to " << c.expected;
        EXPECT_FALSE(has(c.expected == kActionSkill ? kActionJump : kActionSkill));
    }
}

TEST_F(BallGameScenario, TheStandsAndTheBasketRunJumpOnTheJumpingKeyAndUseTheSkillOnTheSkillsKey)
{
    ExpectPressesLeadTo(kGameTypeRun, {
        {"race stand, jumping key", kActionStand, "y", false, kActionJump},
        {"race stand, items key", kActionStand, "b", false, kActionStand},
    });
    ExpectPressesLeadTo(kGameTypeBasket, {
        {"basket stand, jumping key", kActionStand, "y", false, kActionJump},
        {"basket stand, items key", kActionStand, "b", false, kActionStand},
        {"basket run, items key", kActionRun, "b", false, kActionRun},
        {"basket run, skills key, skill ready", kActionRun, "lb", true, kActionSkill},
    });
    ExpectPressesLeadTo(kGameTypeBasket, {
        {"basket run, jumping key", kActionRun, "y", false, kActionJump},
        {"basket run, jumping key, skill ready", kActionRun, "y", true, kActionJump},
        {"basket run, shot key, empty hands", kActionRun, "a", false, kActionDash},
        {"basket run, shot key, the ball in range", kActionRun, "a", false, kActionBasketShotSet, true},
    });
    ExpectPressesLeadTo(kGameTypeBasket, {
        {"basket stand, shot key, empty hands", kActionStand, "a", false, kActionDash},
        {"basket stand, shot key, the ball in range", kActionStand, "a", false, kActionBasketShotSet, true},
    });
}

// ---- Dodgeball ------------------------------------------------------------------------------

constexpr int32_t kThrowFrames = 200;
constexpr int32_t kKindFrames = 700;

const char* const kKindNames[10] = {"Exshot_LaserBeam", "Exshot_Meteor",     "Exshot_Thunder",  "Exshot_Tornado",
                                    "Exshot_Slide",     "Exshot_Rotate",     "Exshot_Reflection", "Exshot_Vertical",
                                    "Exshot_Pocket",    "Exshot_Cranegame"};
constexpr uint16_t kFirstActions[10] = {195, 199, 201, 203, 204, 206, 208, 209, 211, 213};

// Pad 0 holds A for a held throw; pad 1 holds A (the catch stance) when a ball comes.
const char* const kDodgeScript =
    "20 0 a\n60 0\n"
    "100 1 a\n140 1\n";

std::string DodgeMatch()
{
    OptionsScope options;
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeRedorore;
    CharacterRig rig(setup);
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    chara_test::FakeBallGame balls;
    balls.sink = &rig.sound.lines;
    balls.aimTarget = 1;
    balls.aimKnown = true;
    const nlohmann::json shots = nlohmann::json::parse(chara_test::ReadSource("char/dodge_sp_shot_anim.json"));
    chara_test::FakeItem& ball = rig.items.Add(60, 27);
    EXPECT_TRUE(rig.SetInputScript(kDodgeScript)) << rig.Error();
    rig.AddFloorContact();
    rig.AddFrameHook([&ball, &shots](CharacterRig& r, int32_t frame) {
        gameCharacter* thrower = r.Character(0);
        gameCharacter* catcher = r.Character(1);
        if (frame == 1) {
            static const float kStarts[4][2] = {{-4.0f, 0.5f}, {4.0f, 0.0f}, {5.0f, -2.0f}, {-5.0f, 2.0f}};
            for (int32_t p = 0; p < 4; ++p) {
                if (gameCharacter* c = r.Character(p))
                    c->GetWork()->position = CharacterVec3{kStarts[p][0], 0.0f, kStarts[p][1]};
            }
            thrower->GetLogic()->TakeItem(0, ball.id, 0);
            thrower->GetWork()->ballClock = 10000;   // the rule's clock is not what is shown here
        }
        if (frame == 21)
            thrower->SetAction(46);
        // A ball moving towards +x reaches player 1, who faces it holding the catch button.
        if (frame == 110) {
            catcher->GetWork()->status &= ~kStatusFacesRight;
            if (catcher->GetLogic()->UpdateGuardStance())
                catcher->GetLogic()->EnterGuardStance();
            const float direction[3] = {1.0f, 0.0f, 0.0f};
            const int32_t result = catcher->TakeBallHit(1000, 1, 2, 27, 0, false, direction);
            r.sound.lines.push_back("ball catch result " + std::to_string(result));
        }
        // Every special-shot kind in turn, each on its own record of the content.
        const int32_t since = frame - kThrowFrames;
        if (since >= 0 && since % kKindFrames == 0 && since / kKindFrames < 10) {
            const int32_t kind = since / kKindFrames;
            CharacterParams& params = *thrower->GetData()->GetParams();
            params.dodgeSpShot = static_cast<uint8_t>(kind);
            ReadDodgeSpecialShot(shots.at(kKindNames[kind]), params);
            ball.holder = -1;
            thrower->GetLogic()->ReleaseHold();
            thrower->GetLogic()->TakeItem(0, ball.id, 0);
            thrower->GetWork()->ballClock = 10000;
            thrower->GetWork()->position = CharacterVec3{-4.0f, 0.0f, 0.5f};
            thrower->SetAction(192);
        }
    });
    rig.AddTraceField([](const gameCharacter& c, std::string& line) {
        const CharacterSpecialShotWork& s = c.GetWork()->specialShot;
        line += " shots " + std::to_string(s.shotCounter) + " cursor " + std::to_string(s.cursorAngle);
    });
    rig.Run(kThrowFrames + 10 * kKindFrames);
    return rig.Trace();
}

// The scorer of a basket (the goal gives it status bit 30, "GoalEmote") cheers in the
// content's "730" and comes back to the stand, the bit cleared, so that play goes on; the
// others never cheer. The result poses the ranks take (706 .. 708 like 703) wait on their
// frames instead of looping without one.
TEST_F(BallGameScenario, ABasketScorerCheersOnceAndTheResultPosesWait)
{
    OptionsScope options;
    CharacterRig rig(BasketSetup());
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    chara_test::FakeBallGame balls;
    rig.AddFloorContact();
    constexpr uint32_t kGoalEmote = 1u << 30, kAnimLoop = 1u << 5;
    int32_t cheered = 0, cheeringOthers = 0, lastCheer = 0;
    rig.AddFrameHook([&](CharacterRig& r, int32_t frame) {
        if (frame == 1) {
            for (int32_t p = 0; p < 4; ++p)
                if (gameCharacter* c = r.Character(p))
                    c->SetAction(115);
        }
        if (frame == 10)
            r.Character(0)->SetStatus(kGoalEmote);
        for (int32_t p = 0; p < 4; ++p) {
            const gameCharacter* c = r.Character(p);
            if (c == nullptr || c->GetWork()->action != 106)
                continue;
            if (p == 0)
                ++cheered, lastCheer = frame;
            else
                ++cheeringOthers;
        }
    });
    rig.Run(200);
    const CharacterWork& scorer = *rig.Character(0)->GetWork();
    EXPECT_GT(cheered, 20) << "the scorer cheered";
    EXPECT_LT(lastCheer, 100) << "and stopped";
    EXPECT_EQ(cheeringOthers, 0);
    EXPECT_EQ(scorer.status & kGoalEmote, 0u);
    EXPECT_EQ(scorer.action, 115) << "back to the stand";
    EXPECT_EQ(rig.Character(0)->GetLogic()->walkOverrunLogged, 0);
    for (const uint16_t pose : {98, 100, 102, 104}) {
        SCOPED_TRACE(pose);
        gameCharacter* c = rig.Character(1);
        c->GetWork()->status |= kAnimLoop;  // as an earlier looping action may leave it
        c->SetAction(pose);
        rig.Run(60);
        EXPECT_EQ(c->GetWork()->action, pose + 1) << "the pose holds";
        EXPECT_EQ(c->GetLogic()->walkOverrunLogged, 0);
    }
}

TEST_F(BallGameScenario, RedororeShowsThrowsACatchAndEveryKindAndRepeatsExactly)
{
    const std::string first = DodgeMatch();
    ASSERT_FALSE(first.empty());
    // The held throw and the aimed throw that follows it.
    EXPECT_TRUE(Has(first, " main 0 act 46 "));
    EXPECT_TRUE(Has(first, " main 0 act 184 "));
    EXPECT_TRUE(Has(first, "sound ball throw 60 shot ")) << "the held ball thrown at player 1";
    EXPECT_TRUE(Has(first, "sound ball catch result 0")) << "caught";
    // Each kind: its first action, the leap back and the landing on the start point.
    for (int32_t kind = 0; kind < 10; ++kind) {
        SCOPED_TRACE(kKindNames[kind]);
        EXPECT_TRUE(Has(first, " main 0 act " + std::to_string(kFirstActions[kind]) + " "));
    }
    EXPECT_EQ(CountOf(first, "sound ball special began 0"), 10);
    EXPECT_EQ(CountOf(first, "sound ball special ended 0"), 10);
    EXPECT_TRUE(Has(first, " main 0 act 205 ")) << "the Slide floor";
    EXPECT_TRUE(Has(first, " main 0 act 197 ") || Has(first, " main 0 act 200 ")) << "a follow-up shot";
    EXPECT_EQ(first, DodgeMatch());
}

}  // namespace
