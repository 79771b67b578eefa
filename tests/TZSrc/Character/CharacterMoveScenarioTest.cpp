// A made-up character of the test content set moves in the character rig: a scripted pad
// runs it right, dashes, guards, jumps, air-dashes, lands on the rig's floor and changes
// lane, while a scripted rule adds and removes buffs through the public operations on given
// frames. Two runs trace the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;

// Pad 0 (amber): right all along, A at 20 (the dash), X 45..59 (the guard stance), Y at 70
// (the jump), A at 74 (the air dash), down at 140 (a lane change).
constexpr const char* kScript =
    "1 0 right\n"
    "20 0 right a\n"
    "22 0 right\n"
    "45 0 right x\n"
    "60 0 right\n"
    "70 0 right y\n"
    "72 0 right\n"
    "74 0 right a\n"
    "76 0 right\n"
    "140 0 right down\n"
    "142 0 right\n";

constexpr int32_t kFrames = 180;

// The rule's calls through the public operations.
void Rule(CharacterRig& rig, int32_t frame)
{
    gameCharacter& c = *rig.Character(0);
    if (frame == 10)
        c.AddBuff(kBuffSpeedShoes, 30, 0, 0, 0);
    if (frame == 15)
        c.AddBuff(kBuffShield, 1, 0, 0, 1);  // endless
    if (frame == 100)
        c.RemoveBuff(kBuffShield);
}

// The lane and the buffs with their frames left, after the rig's own fields.
void LaneAndBuffs(const gameCharacter& c, std::string& line)
{
    line += " lane " + std::to_string(c.GetWork()->entryOrdinal) + " buffs";
    for (int32_t kind = 1; kind <= 30; ++kind) {
        if (c.HasBuff(kind))
            line += " " + std::to_string(kind) + ":" + std::to_string(c.GetBuffFramesLeft(kind));
    }
}

struct Played {
    std::vector<CharacterWork> at;  // player 0's work after each frame (1 first)
    std::string trace;
    int32_t maxStamina = 0;
    int32_t dashCost = 0;
};

// Plays the scenario in a fresh rig of that game type.
Played Play(int32_t gameType, int32_t frames)
{
    chara_rig::RigSetup setup;
    setup.gameType = gameType;
    CharacterRig rig(setup);
    Played played;
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    EXPECT_TRUE(rig.SetInputScript(kScript)) << rig.Error();
    gameCharacter* amber = rig.Character(0);
    if (amber == nullptr || amber->GetWork() == nullptr) {
        ADD_FAILURE() << "amber did not load";
        return played;
    }
    rig.AddFloorContact();
    rig.AddFrameHook(Rule);
    rig.AddTraceField(LaneAndBuffs);
    played.maxStamina = amber->GetMaxStamina();
    played.dashCost = amber->GetDashCost();
    played.at.assign(static_cast<size_t>(frames) + 1, CharacterWork{});
    for (int32_t f = 1; f <= frames; ++f) {
        rig.Step();
        played.at[static_cast<size_t>(f)] = *amber->GetWork();
    }
    played.trace = rig.Trace();
    return played;
}

TEST(CharacterMoveScenario, APadRunsDashesGuardsJumpsLandsAndChangesLane)
{
    const Played p = Play(kGameTypeRun, kFrames);
    ASSERT_EQ(p.at.size(), static_cast<size_t>(kFrames) + 1);
    const std::vector<CharacterWork>& at = p.at;
    const int32_t max = p.maxStamina;
    EXPECT_EQ(at[10].action, 2);
    EXPECT_GT(at[19].position.x, at[10].position.x + 0.5f);
    EXPECT_EQ(at[19].stamina, max);
    EXPECT_EQ(at[20].action, 10) << "the dash";
    EXPECT_EQ(at[20].stamina, max - p.dashCost) << "the dash costs \"DBG_AttackDashNeedStamina\"";
    EXPECT_TRUE(at[50].status & kStatusGuardDash) << "the guard stance";
    EXPECT_LT(at[55].stamina, at[47].stamina) << "the stance drains stamina";
    EXPECT_FALSE(at[65].status & kStatusGuardDash);
    EXPECT_GT(at[72].position.y, 0.3f) << "the jump rises";
    EXPECT_EQ(at[75].action, 93) << "the air dash";
    int32_t landed = 0;
    for (int32_t f = 76; f < 130 && landed == 0; ++f) {
        if (at[static_cast<size_t>(f)].action == 87)
            landed = f;
    }
    ASSERT_NE(landed, 0) << "the landing";
    EXPECT_EQ(at[static_cast<size_t>(landed) + 10].action, 2);
    EXPECT_EQ(at[static_cast<size_t>(landed) + 10].position.y, 0.0f) << "on the rig's floor";
    EXPECT_EQ(at[139].entryOrdinal, 0);
    EXPECT_FLOAT_EQ(at[139].position.z, 1.88f);
    EXPECT_EQ(at[141].entryOrdinal, 1) << "the lane change";
    EXPECT_FLOAT_EQ(at[170].position.z, 0.63f);
}

TEST(CharacterMoveScenario, TheRulesBuffsExpireOnTheirFramesAndEndlessOnesStay)
{
    for (int32_t type : {kGameTypeRun, kGameTypeBasket}) {
        SCOPED_TRACE(type);
        const Played p = Play(type, 120);
        ASSERT_EQ(p.at.size(), 121u);
        auto has = [&](int32_t f, int32_t kind) {
            for (const CharacterBuffEntry& e : p.at[static_cast<size_t>(f)].buffList) {
                if (e.kind == kind)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(has(38, 2)) << "added on frame 10 for 30 frames";
        EXPECT_FALSE(has(39, 2));
        EXPECT_TRUE(has(99, 27));
        EXPECT_FALSE(has(100, 27));
    }
}

TEST(CharacterMoveScenario, TwoRunsTraceTheSameBytes)
{
    for (int32_t type : {kGameTypeRun, kGameTypeBasket}) {
        SCOPED_TRACE(type);
        const std::string first = Play(type, kFrames).trace;
        const std::string second = Play(type, kFrames).trace;
        EXPECT_FALSE(first.empty());
        EXPECT_NE(first.find(" lane "), std::string::npos) << "the scenario's fields are traced";
        EXPECT_TRUE(first == second) << "the second run differs";
    }
}

}  // namespace
