// A race of the four made-up characters on the character rig: 1,200 frames of scripted pads,
// the race rule's leader and a scripted collision manager (the floor, a tackle) with the
// content set's documents and skill table. The trace shows the tackle's hit-stop, a full
// gauge and a fired skill, a slipstream and a catch-up flight; two runs trace the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/GameState.h"
#include "support/CharacterRig.h"

namespace {

constexpr int32_t kFrames = 1200;
constexpr int32_t kTackleFrame = 200;
constexpr int32_t kFallBackFrame = 500;

// Pad 0 fires its skill (LB) twice; pad 3 holds the guard (X) for a while.
const char* const kScript =
    "1 0 right\n1 1 right\n1 2 right\n1 3 right\n"
    "150 0 right lb\n152 0 right\n"
    "700 0 right lb\n702 0 right\n"
    "800 3 right x\n840 3 right\n";

// The collision manager's tackle: the attacker's damage, level 0, its speed as the push.
void Tackle(gameCharacter& attacker, gameCharacter& target)
{
    const CharacterWork& a = *attacker.GetWork();
    const int32_t result = target.TakeHit(attacker.GetTackleDamage(), 0, a.velocity.x >= 0.0f, a.speed,
                                          attacker.GetPlayerIndex(), true, true, attacker.HasBuff(kBuffMonster), true);
    if (result == 0) {
        target.OnTackled(attacker.GetPlayerIndex());
        attacker.OnTackleLanded(0, target.GetPlayerIndex());
    } else {
        attacker.RecoilFromGuard();
    }
}

std::string RaceOnRig();

std::string Race()
{
    // The match options the race reads, as a match at normal speed and damage sets them.
    GameState* state = GetGameState();
    const int32_t saved[3] = {state->speedOption, state->damageOption, state->stageNo};
    state->speedOption = GameState::kSpeedNormal;
    state->damageOption = 1;
    state->stageNo = 0;
    std::string trace = RaceOnRig();
    state->speedOption = saved[0];
    state->damageOption = saved[1];
    state->stageNo = saved[2];
    return trace;
}

std::string RaceOnRig()
{
    chara_rig::CharacterRig rig;
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    game_SkillManager skills;
    const std::string table = chara_test::ReadSource("SkillData/RunSkillData.json");
    skills.ReadSkillFile(table.c_str(), kGameTypeRun);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetSkillManager(&skills);
    EXPECT_TRUE(rig.SetInputScript(kScript)) << rig.Error();
    // The race rule: the leading runner, and a runner put back behind the field once.
    rig.AddFrameHook([hub](chara_rig::CharacterRig& r, int32_t frame) {
        const gameCharacter* leader = nullptr;
        for (int32_t p = 0; p < 4; ++p) {
            const gameCharacter* c = r.Character(p);
            if (c != nullptr && c->GetWork() != nullptr &&
                (leader == nullptr || c->GetWork()->position.x > leader->GetWork()->position.x))
                leader = c;
        }
        hub->SetLeadingCharacter(leader);
        // Runner 1 moves up into runner 0's lane behind it.
        if ((frame == 300 || frame == 420) && r.Character(1) != nullptr)
            r.Character(1)->GetLogic()->LaneChange(true, false, true);
        if (frame == kFallBackFrame) {
            if (gameCharacter* last = r.Character(3))
                last->GetWork()->position.x -= 40.0f;
        }
    });
    // The collision manager: the flat floor under every runner, and one tackle.
    rig.AddContactHook([](chara_rig::CharacterRig& r, int32_t frame) {
        for (int32_t p = 0; p < 4; ++p) {
            gameCharacter* c = r.Character(p);
            CharacterWork* w = c != nullptr ? c->GetWork() : nullptr;
            if (w == nullptr || w->position.y > 0.0f)
                continue;
            const float floor[3] = {w->position.x, 0.0f, w->position.z};
            c->AddContactFlags(1);
            c->OnLand(floor);
        }
        if (frame == kTackleFrame && r.Character(0) != nullptr && r.Character(1) != nullptr)
            Tackle(*r.Character(1), *r.Character(0));
    });
    rig.AddTraceField([](const gameCharacter& c, std::string& line) {
        const CharacterWork& w = *c.GetWork();
        line += " gauge " + std::to_string(w.gauge) + " hitstop " + std::to_string(w.hitStopFrames) + " slip " +
                std::to_string(w.slipCounter) + " lane " + std::to_string(w.entryOrdinal);
        for (int32_t kind : {3, 7, 21})
            line += c.HasBuff(kind) ? " buff" + std::to_string(kind) : "";
        line += c.HasDebuff(kDebuffOutOfPlay) ? " flight" : "";
    });
    rig.Run(kFrames);
    hub->SetSkillManager(nullptr);
    hub->SetLeadingCharacter(nullptr);
    return rig.Trace();
}

std::vector<std::string> Lines(const std::string& trace, const std::string& part)
{
    std::vector<std::string> found;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    }
    return found;
}

bool Has(const std::string& trace, const std::string& part) { return trace.find(part) != std::string::npos; }

class CharacterRaceScenario : public chara_test::CharacterDataTest {};

TEST_F(CharacterRaceScenario, ARaceShowsTackleSkillSlipstreamAndCatchUpAndRepeatsExactly)
{
    const std::string first = Race();
    ASSERT_FALSE(first.empty());
    // The tackle: player 0 reels with hit-stop from player 1's blow.
    const std::string tackle = std::to_string(kTackleFrame) + " main 0 ";
    const auto hit = Lines(first, tackle);
    ASSERT_FALSE(hit.empty());
    EXPECT_TRUE(Has(hit[0], "hitstop ")) << hit[0];
    EXPECT_FALSE(Has(hit[0], "hitstop 0 ")) << hit[0];
    EXPECT_TRUE(Has(first, std::to_string(kTackleFrame) + " sound voice 0 007"));
    EXPECT_TRUE(Has(first, std::to_string(kTackleFrame) + " camera shake 32 0.025"));
    // A full gauge and the skill it fires.
    EXPECT_FALSE(Lines(first, "sound se 8").empty()) << "the gauge filled";
    EXPECT_FALSE(Lines(first, "sound voice 0 055").empty()) << "the skill fired";
    EXPECT_FALSE(Lines(first, "effect play Debuf1").empty()) << "its effect";
    EXPECT_FALSE(Lines(first, "sound live 6050").empty());
    // Runner 1 follows runner 0 in its lane: the slipstream buff, and the live cue once the
    // following counter reaches twice the wait less one.
    EXPECT_FALSE(Lines(first, " buff3").empty()) << "a slipstream";
    EXPECT_FALSE(Lines(first, "sound live 5110").empty()) << "the slipstream's cue";
    // The catch-up flight of the runner put back, and its end once the field is near.
    const auto flight = Lines(first, "main 3 act 13 ");
    EXPECT_FALSE(flight.empty()) << "the catch-up flight";
    const auto last = Lines(first, std::to_string(kFrames) + " main 3 ");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_FALSE(Has(last[0], " flight")) << "it ended: " << last[0];
    // Two runs trace the same bytes.
    EXPECT_EQ(first, Race());
}

}  // namespace
