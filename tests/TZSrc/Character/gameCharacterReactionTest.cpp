// Hit, guard, ball and contact reactions of one character on the fakes: what counts, what is
// guarded or caught, the damage, hit-stop and bookkeeping a blow or a contact leaves.
#include <algorithm>
#include <new>
#include <cstring>
#include <string>
#include <vector>

#include "CharacterReactionFixture.h"
#include "TZSrc/Character/BuffIds.h"

namespace {

using chara_test::CharacterReactionTest;
using chara_test::GameTypeScope;

TEST_F(CharacterReactionTest, HitStopFollowsDamageAndLevelAndIsClamped)
{
    // Expected result of one blow. In the race the frames are the damage divided by a number that
    // depends on the level, in whole numbers: 399 / 400 gives 0, and 100,000 / 200 gives 500,
    // which is cut to 120. In dodgeball the level alone picks the frames.
    struct Case {
        int32_t type;
        uint32_t damage;
        uint16_t level;
        uint16_t frames;
    };
    const Case cases[] = {
        {kGameTypeRun, 2000, 0, 5},       // 2,000 / 400
        {kGameTypeRun, 100000, 5, 120},   // 500 frames, clamped
        {kGameTypeRun, 1000, 9, 5},       // a level past 5 counts as 5: 1,000 / 200
        {kGameTypeRun, 399, 0, 0},        // no hit-stop, no debuff
        {kGameTypeRedorore, 1, 2, 12},    // the dodgeball table by level
        {kGameTypeRedorore, 1, 40, 15},   // its last row for every higher level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.damage) + " level " + std::to_string(c.level));
        GameTypeScope type(c.type);
        Fresh();
        // 0 means the blow landed. A guarded or deflected one returns 1, as the guard and shield
        // tests show.
        EXPECT_EQ(Tackle(c.damage, c.level), 0);
        EXPECT_EQ(Work().hitStopFrames, c.frames);
        // Debuff 5 lasts as long as the hit-stop. With no hit-stop it is not added at all, and
        // asking for its remaining frames gives -1.
        EXPECT_EQ(character_.GetDebuffFramesLeft(5), c.frames > 0 ? c.frames : -1);
        EXPECT_TRUE(Work().status & kStatusHitReaction);
        // The level is stored as it came, 9 or 40, although the calculation treats it as the
        // highest one it knows.
        EXPECT_EQ(Work().lastHitLevel, c.level);
    }
}

TEST_F(CharacterReactionTest, AReelingCharacterTakesOneBlowPerAttacker)
{
    const int32_t guts = Work().guts;
    EXPECT_EQ(Tackle(2000, 0, 1), 0);
    EXPECT_EQ(Work().guts, guts - 2000);
    EXPECT_TRUE(character_.WasHitBy(1));
    // The hit-stop is ended by hand, so what refuses the next blows is the reeling state and not a
    // pause still running.
    Work().hitStopFrames = 0;
    // The result is 0 even though no guts are lost, so a 0 from a tackle does not by itself prove
    // that damage was done.
    EXPECT_EQ(Tackle(2000, 0, 1), 0);
    EXPECT_EQ(Tackle(2000, 0, 2), 0);
    EXPECT_EQ(Work().guts, guts - 2000) << "no second blow while reeling";
    EXPECT_TRUE(character_.WasHitBy(2)) << "the second attacker is flagged all the same";
}

TEST_F(CharacterReactionTest, AttackerIndicesOfFourOrMoreAreNoPlayer)
{
    // 4 is the first index past the four players. As offsets, 4 and 7 would still fall inside the
    // eight flag bytes checked below, and 9 and 0xffffffff would fall outside, so both kinds of
    // stray write are tried.
    for (uint32_t attacker : {4u, 7u, 9u, 0xffffffffu}) {
        SCOPED_TRACE(attacker);
        Fresh();
        EXPECT_EQ(Tackle(2000, 0, attacker), 0);
        const uint8_t* flags = Work().actionScratch + 8;
        EXPECT_TRUE(std::all_of(flags, flags + 8, [](uint8_t b) { return b == 0; }));
        EXPECT_FALSE(character_.WasHitBy(attacker));
        // The same index arrives by the second route, the report of a landed tackle, which has to
        // refuse it as well and leave the flag bytes at zero.
        character_.OnTackleLanded(0, attacker);
        EXPECT_TRUE(std::all_of(flags, flags + 8, [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(Work().hitStopFrames, 8) << "no player flagged: the full hit-stop";
    }
}

TEST_F(CharacterReactionTest, Buff27AbsorbsExactlyOneTackleOrBall)
{
    const int32_t guts = Work().guts;
    character_.AddBuff(kBuffShield, 0x7fff, 0, 0, 1);
    EXPECT_EQ(Tackle(), 1) << "deflected";
    EXPECT_FALSE(character_.HasBuff(kBuffShield));
    EXPECT_EQ(Work().guts, guts);
    EXPECT_EQ(Tackle(), 0);
    EXPECT_EQ(Work().guts, guts - 2000);

    GameTypeScope type(kGameTypeRedorore);
    Fresh();
    character_.AddBuff(kBuffShield, 0x7fff, 0, 0, 1);
    // A ball hit has three results: -1 for a deflected ball, 0 for a caught one and 1 for one that
    // strikes. The shield turns the first ball away and is gone, so the identical second ball
    // strikes.
    EXPECT_EQ(character_.TakeBallHit(3000, 1, 2, 11, 1, false, nullptr), -1);
    EXPECT_FALSE(character_.HasBuff(kBuffShield));
    EXPECT_EQ(character_.TakeBallHit(3000, 1, 2, 11, 1, false, nullptr), 1);
}

TEST_F(CharacterReactionTest, InBasketAnInvincibleTargetReachesTheGuardChecks)
{
    GameTypeScope type(kGameTypeBasket);
    Fresh();
    Work().status |= kStatusInvincible;
    EXPECT_EQ(Tackle(), 0) << "no deflection in basketball: the blow lands";
    EXPECT_TRUE(Work().status & kStatusHitReaction);

    Fresh();
    Work().status |= kStatusInvincible;
    character_.AddBuff(kBuffGuard, 60, 0, 0, 0);
    EXPECT_EQ(Tackle(), 1) << "the guard buff guards it";
    // The test set only the status bit, so the invincibility buff found here was granted by the
    // guard.
    EXPECT_TRUE(character_.HasBuff(kBuffInvincible));
    EXPECT_TRUE(Logged(hub_.camera.lines, "jolt 24 0.05"));
}

TEST_F(CharacterReactionTest, TheGuardStanceGuardsATackleInTheRace)
{
    // The stance is read from this status bit. No action is set, so the guard does not depend on
    // the character being in a particular one.
    Work().status |= kStatusGuardDash;
    const int32_t guts = Work().guts;
    EXPECT_EQ(Tackle(2000, 0, 1), 1);
    EXPECT_EQ(Work().guts, guts);
    EXPECT_TRUE(character_.HasBuff(kBuffGuardSuccess));
    EXPECT_TRUE(character_.HasBuff(kBuffAfterimage));
    EXPECT_TRUE(character_.HasDebuff(kDebuffHitTint));
    EXPECT_TRUE(Logged(hub_.sound.lines, "voice 0 010"));
    EXPECT_TRUE(Logged(hub_.sound.lines, "live 5100"));
    EXPECT_TRUE(Logged(hub_.effects.lines, "play ct_guard"));
    // A guard-piercing blow goes through the stance.
    Fresh();
    Work().status |= kStatusGuardDash;
    EXPECT_EQ(character_.TakeHit(2000, 0, true, 0.0f, 1, true, true, true, true), 0);
    // Compared with the guts noted before Fresh, which works because a fresh character starts with
    // the same amount. Other tests here rely on this too.
    EXPECT_EQ(Work().guts, guts - 2000);
}

TEST_F(CharacterReactionTest, ABallFromBehindIsNeverCaughtEvenInTheStance)
{
    GameTypeScope type(kGameTypeRedorore);
    Fresh();
    Work().status |= kStatusGuardDash;
    // Clearing the bit makes the character face left. The two halves of the test differ only in
    // the third argument of TakeBallHit: with this facing, 0 comes from behind and 2 from the
    // front.
    Work().status &= ~kStatusFacesRight;
    EXPECT_EQ(character_.TakeBallHit(3000, 1, 0, 11, 1, false, nullptr), 1);
    EXPECT_NE(Work().action, 9);
    EXPECT_TRUE(Work().status & kStatusBallStruck);

    Fresh();
    Work().status |= kStatusGuardDash;
    Work().status &= ~kStatusFacesRight;
    EXPECT_EQ(character_.TakeBallHit(3000, 1, 2, 11, 1, false, nullptr), 0) << "from the front it is caught";
    EXPECT_EQ(Work().action, 9);
    // A catch starts the ball clock at its full 300 frames.
    EXPECT_EQ(Work().ballClock, 300);
}

TEST_F(CharacterReactionTest, AJustCatchOnlyStraightAfterTheStanceAction)
{
    GameTypeScope type(kGameTypeRedorore);
    // Has to equal the wisdom of the character the fixture builds, because the expected gauge is
    // worked out from it.
    const int32_t wisdom = 80;
    struct Case {
        uint16_t before;
        uint16_t level;
        int32_t gauge;
    };
    // A catch straight out of action 7 fills the gauge by 1,000 x 80 + 50,000 = 130,000, and a
    // level 3 ball gives half as much again, 195,000. From any other action tried here the ball is
    // caught too, but the gauge stays at 0.
    const Case cases[] = {
        {7, 1, 1000 * wisdom + 50000},
        {7, 3, static_cast<int32_t>(static_cast<float>(1000 * wisdom + 50000) * 1.5f)},
        {0, 1, 0},
        {2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " level " + std::to_string(c.level));
        Fresh();
        character_.SetAction(c.before);
        // The flags are set after SetAction, so nothing the action change does to the status can
        // undo them.
        Work().status |= kStatusGuardDash;
        Work().status &= ~kStatusFacesRight;  // facing the ball (it moves toward +x)
        Work().speed = 0.1f;
        hub_.sound.lines.clear();
        EXPECT_EQ(character_.TakeBallHit(3000, c.level, 2, 11, 1, false, nullptr), 0);
        EXPECT_EQ(Work().action, 9);
        EXPECT_EQ(Work().specialGauge, c.gauge);
        EXPECT_TRUE(Logged(hub_.sound.lines, c.gauge > 0 ? "se 34" : "se 32"));
    }
}

TEST_F(CharacterReactionTest, ACoinBallSpillsOnlyWithADirection)
{
    Work().coins = 20;
    const float direction[3] = {-1.0f, 0.0f, 0.0f};
    // Without a direction the ball still strikes and returns 1, but no coins leave the character.
    EXPECT_EQ(character_.TakeBallHit(10, 1, 1, 31, 1, true, nullptr), 1);
    EXPECT_TRUE(objects_.lines.empty());
    EXPECT_EQ(Work().coins, 20);
    Fresh();
    Work().coins = 4;
    EXPECT_EQ(character_.TakeBallHit(10, 1, 1, 31, 1, true, direction), 1);
    ASSERT_EQ(objects_.lines.size(), 1u);
    EXPECT_EQ(objects_.lines[0], "coins 4 heading 0") << "capped by the coins held";
    EXPECT_EQ(Work().coins, 0);
    // 31 is the kind passed as the fourth argument, so the history keeps what struck the player
    // last.
    EXPECT_EQ(history_.GetRecord(0)->lastHitKind, 31);
}

TEST_F(CharacterReactionTest, AHitDropsTheHeldBallAndAVanishedBallIsOnlyForgotten)
{
    GameTypeScope type(kGameTypeRedorore);
    Fresh();
    items_.Add(7, 11);
    // The handle and the holding flag are set together by hand, and the drop has to clear both.
    // One left behind would describe a character holding nothing.
    Work().heldItemHandle = 7;
    Work().status |= kStatusHolding;
    EXPECT_EQ(character_.TakeBallHit(3000, 1, 2, 11, 1, true, nullptr), 1);
    EXPECT_TRUE(Logged(items_.lines, "launch 7 27 frames 0"));
    EXPECT_EQ(Work().heldItemHandle, -1);
    EXPECT_FALSE(Work().status & kStatusHolding);

    Fresh();
    items_.Add(8, 11);
    items_.Remove(8);
    items_.lines.clear();
    // Neither handle names an item now: 8 was removed above and 9 was not added here. Both must be
    // reset to -1 without a launch.
    Work().heldItemHandle = 8;
    Work().secondItemHandle = 9;
    character_.DropBallOnHit();
    EXPECT_TRUE(items_.lines.empty()) << "nothing read through an id that names nothing";
    EXPECT_EQ(Work().heldItemHandle, -1);
    EXPECT_EQ(Work().secondItemHandle, -1);
}

// ---- Contacts -------------------------------------------------------------------------------

TEST_F(CharacterReactionTest, StaminaLossCountsAndBuff28KeepsIt)
{
    Work().stamina = 30000;
    Logic().SetStamina(5000);
    EXPECT_EQ(Work().stamina, 5000);
    // The counter adds up what was lost: 30,000 - 5,000 = 25,000.
    EXPECT_EQ(Counter(5), 25000);
    character_.AddBuff(kBuffRainbowTint, 60, 0, 0, 0);
    // While the buff lasts the whole loss is refused, so neither the stamina nor the counter
    // moves.
    Logic().SetStamina(0);
    EXPECT_EQ(Work().stamina, 5000);
    EXPECT_EQ(Counter(5), 25000);
    character_.RemoveBuff(kBuffRainbowTint);
    // A negative value is cut to 0, and it is reaching 0 that records the event and plays the
    // sound.
    Logic().SetStamina(-10);
    EXPECT_EQ(Work().stamina, 0);
    EXPECT_TRUE(history_.TestEventBit(0, 1)) << "running out is recorded";
    EXPECT_TRUE(Logged(hub_.sound.lines, "live 5000"));
}

TEST_F(CharacterReactionTest, AWallStumblesARunnerAndCostsStamina)
{
    Work().stamina = 50000;
    Work().speed = 0.1f;
    const float p[3] = {1.0f, 0.0f, 0.0f};
    character_.OnWallContact(p, 3.0f);
    EXPECT_EQ(Work().action, 42);
    // The stumble keeps 85 percent of the speed, 0.1 x 0.85 = 0.085, and the contact also moves
    // the character to the given point.
    EXPECT_FLOAT_EQ(Work().speed, 0.085f);
    EXPECT_EQ(Work().stamina, 20000);
    EXPECT_EQ(Counter(5), 30000);
    EXPECT_FLOAT_EQ(Work().position.x, 1.0f);
}

TEST_F(CharacterReactionTest, ASurfaceSoundsOnlyWhenItChanges)
{
    const float p[3] = {0.0f, 0.0f, 0.0f};
    // Landing on another surface first makes the step to surface 3 a real change. The log is then
    // emptied so that it holds only what that change plays.
    character_.OnLandSurface4(p);
    hub_.sound.lines.clear();
    character_.OnLandSurface3(p);
    EXPECT_EQ(hub_.sound.lines, std::vector<std::string>{"se 17"});
    character_.OnLandSurface3(p);
    EXPECT_EQ(hub_.sound.lines, std::vector<std::string>{"se 17"}) << "the same surface again is silent";
    EXPECT_TRUE(Work().status & kStatusGrounded);
}

TEST_F(CharacterReactionTest, ALandingFromTheAirLandsAndStandingOnlyKeepsTheFeetDown)
{
    Work().status |= kStatusAirborne;
    Work().velocity.y = -0.2f;
    const float p[3] = {2.0f, 0.0f, 0.5f};
    character_.OnLand(p);
    EXPECT_EQ(Work().action, 86) << "the landing action";
    EXPECT_TRUE(Work().status & kStatusGrounded);
    EXPECT_FLOAT_EQ(Work().position.z, 0.5f);
    // The landing action's own attributes take the character out of the air.
    Work().status &= ~kStatusAirborne;
    // The same downward speed again, but out of the air: the fall is stopped and the running
    // action stays, where the airborne case went to 86.
    character_.SetAction(2);
    Work().velocity.y = -0.2f;
    Work().actionTimer = 5;
    character_.OnLand(p);
    EXPECT_EQ(Work().action, 2);
    EXPECT_EQ(Work().velocity.y, 0.0f) << "a standing character stops falling";
}

TEST_F(CharacterReactionTest, TheSurvivalHazardDoesNothingOnceTimeIsUp)
{
    // A minimal manager of the survival run whose answers are fixed, apart from the remaining
    // time, so the time is the one thing that decides between the two hazard calls.
    struct Run : game_KivtanInherentManager {
        bool IsAlternateMovement(int32_t) const override { return false; }
        void NotifyOutOfPlay(int32_t) override {}
        void NotifyDamage(int32_t, int32_t) override {}
        bool GetEquipmentEffect(int32_t, int32_t, int32_t*, int32_t*) const override { return false; }
        int32_t GetWordAt(int32_t) const override { return 0; }
        bool IsCourseScrolling() const override { return false; }
        void HoldCourse(int32_t) override {}
        int32_t GetRemainingTime() const override { return left; }
        int32_t left = 0;
    } run;
    // run is a local, so the shared pointer to it is cleared again at the end of the test.
    game_MainGameCommon::GetInstance()->SetKivtanManager(&run);
    GameTypeScope type(kGameTypeKivtan);
    Fresh();
    const int32_t guts = Work().guts;
    character_.OnKivtanHazard(2, 0, 50);
    EXPECT_EQ(Work().guts, guts);
    EXPECT_NE(Work().action, 68);
    // With time left the identical call costs its 50 guts and forces action 68.
    run.left = 60;
    character_.OnKivtanHazard(2, 0, 50);
    EXPECT_EQ(Work().guts, guts - 50);
    EXPECT_EQ(Work().action, 68);
    game_MainGameCommon::GetInstance()->SetKivtanManager(nullptr);
}

TEST_F(CharacterReactionTest, StageObject44AsksForItsResultCueOnlyInTheSurvivalRun)
{
    for (const int32_t type : {kGameTypeKivtan, kGameTypeRun}) {
        SCOPED_TRACE(type);
        GameTypeScope scope(type);
        Fresh();
        hub_.sequence.resultCues.clear();
        // The touch returns false in both modes, so the caller cannot tell them apart by the
        // result. The difference lies in the recorded cue.
        EXPECT_FALSE(character_.OnStageObjectTouch(44));
        const std::vector<int32_t> expected = type == kGameTypeKivtan ? std::vector<int32_t>{82} : std::vector<int32_t>{};
        EXPECT_EQ(hub_.sequence.resultCues, expected);
    }
}

TEST_F(CharacterReactionTest, ATripInTheStanceIsAGuardedStumble)
{
    Work().status |= kStatusGuardDash;
    Work().guardPressCount = 2;
    const int32_t guts = Work().guts;
    // The stance turns the trip into stumble 33, with a dash boost and no loss of guts. Without it
    // the same call ends in action 68 and costs 5,500.
    character_.Trip(2);
    EXPECT_EQ(Work().action, 33);
    EXPECT_TRUE(character_.HasBuff(kBuffDashBoost));
    EXPECT_EQ(Work().guts, guts);
    Fresh();
    character_.Trip(2);
    EXPECT_EQ(Work().action, 68);
    EXPECT_EQ(Work().guts, guts - 5500);
    EXPECT_TRUE(Logged(hub_.sound.lines, "live 5180"));
}

}  // namespace
