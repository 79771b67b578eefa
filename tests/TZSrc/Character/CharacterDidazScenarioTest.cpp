// An eating race of the four made-up characters and their partners on the character rig: a
// scripted table (the eating race's manager fake with its food) hands dishes to the players,
// they put one down and hand both over, one eats with its skill, and the partners serve at
// the table by their players' eating states. The trace and the manager's log show each
// step; two runs give the same bytes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "support/CharacterRig.h"

namespace {

constexpr int32_t kFrames = 280;

struct Touch {
    int32_t frame;
    int32_t player;
    int32_t food;      // 0: no touch
    uint16_t action;
};

// The table's script: two takes and a put-down by player 0, two takes and the hand-over of
// both by player 1, the eating skill of player 2, a take by player 3 (whose pad then puts the
// dish down: kPads).
const Touch kScript[] = {
    {10, 0, 11, 214}, {40, 0, 12, 214}, {70, 0, 0, 215},
    {100, 1, 21, 214}, {120, 1, 22, 214}, {150, 1, 0, 216},
    {200, 2, 0, 225},
    {210, 3, 31, 214},
    {250, 3, 32, 0}, {265, 3, 33, 0},
};
// Player 3's pad: B (the computers' put-down button) with the dish in hand; then, touching a
// dish, Y (the jump key, which takes nothing: a computer's guard jump beside a dish took it)
// and X (the take key).
constexpr const char* kPads = "240 3 b\n243 3\n250 3 y\n253 3\n265 3 x\n268 3\n";

std::string Race(std::string* eating)
{
    GameState* state = GetGameState();
    const int32_t saved[2] = {state->speedOption, state->damageOption};
    state->speedOption = GameState::kSpeedNormal;
    state->damageOption = 1;
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeDidaz;
    std::string trace;
    {
        chara_rig::CharacterRig rig(setup);
        EXPECT_TRUE(rig.Ok()) << rig.Error();
        rig.didaz.food = true;
        rig.didaz.held[1][0] = 21;
        rig.didaz.held[1][1] = 22;
        rig.didaz.state[0] = kDidazEating;
        rig.didaz.state[1] = kDidazWaiting;
        rig.didaz.state[2] = kDidazHolding;
        rig.didaz.eaten[1] = 1;
        rig.sequence.tableState = 2;
        rig.AddFrameHook([](chara_rig::CharacterRig& r, int32_t frame) {
            for (const Touch& t : kScript) {
                gameCharacter* c = t.frame == frame ? r.Character(t.player) : nullptr;
                if (c == nullptr)
                    continue;
                if (t.food != 0)
                    c->SetFoodTouch(t.food);
                c->SetAction(t.action);
            }
        });
        rig.AddTraceField([](const gameCharacter& c, std::string& line) {
            const CharacterWork& w = *c.GetWork();
            line += " dishes " + std::to_string(w.carriedDishIds[0]) + " " + std::to_string(w.carriedDishIds[1]);
        });
        EXPECT_TRUE(rig.SetInputScript(kPads)) << rig.Error();
        rig.Run(kFrames);
        trace = rig.Trace();
        *eating = "";
        for (const std::string& line : rig.didaz.lines)
            *eating += line + "\n";
    }
    state->speedOption = saved[0];
    state->damageOption = saved[1];
    return trace;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CharacterDidazScenario : public chara_test::CharacterDataTest {};

TEST_F(CharacterDidazScenario, DishesAreTakenPutDownAndHandedOverWithThePartnersServing)
{
    std::string eating;
    const std::string trace = Race(&eating);
    ASSERT_FALSE(trace.empty());
    // Player 0 takes into the first hand (and speaks), then the second (silent), and puts the
    // second dish down towards the table.
    EXPECT_TRUE(Has(trace, "10 main 0 act 214 ")) << "the take";
    EXPECT_TRUE(Has(eating, "hand over 0 11 0\n"));
    EXPECT_TRUE(Has(eating, "hand over 0 12 1\n"));
    EXPECT_TRUE(Has(trace, "10 sound voice 0 430"));
    EXPECT_FALSE(Has(trace, "40 sound voice 0 430"));
    EXPECT_TRUE(Has(trace, "70 main 0 act 215 "));
    EXPECT_TRUE(Has(eating, "place 12 at "));
    EXPECT_TRUE(Has(trace, "70 sound se 28"));
    // Player 1 hands both over: the dish step ten frames on, with both dishes.
    EXPECT_TRUE(Has(trace, "150 main 1 act 216 "));
    EXPECT_TRUE(Has(eating, "dish step 1 1\n"));
    EXPECT_TRUE(Has(trace, "sound voice 1 434"));
    // Player 3's pad puts its dish down: the stand answers B with a dish in hand.
    EXPECT_TRUE(Has(trace, "210 main 3 act 214 "));
    EXPECT_TRUE(Has(eating, "place 31 at ")) << eating;
    EXPECT_FALSE(Has(eating, "hand over 3 32 ")) << eating;
    EXPECT_TRUE(Has(eating, "hand over 3 33 ")) << eating;
    // Player 2's eating skill.
    EXPECT_TRUE(Has(trace, "200 main 2 act 225 "));
    EXPECT_TRUE(Has(trace, "sound voice 2 445"));
    // The partners serve by their players' states: 0 eats (913), 1 waits and laughs (912),
    // 2 holds (914).
    EXPECT_TRUE(Has(trace, " partner 0 act 222 "));
    EXPECT_TRUE(Has(trace, " partner 1 act 221 "));
    EXPECT_TRUE(Has(trace, " partner 2 act 223 "));
    EXPECT_TRUE(Has(trace, "sound voice 1 417"));
    EXPECT_TRUE(Has(eating, "dish step 0 0\n"));
    // Two runs give the same bytes.
    std::string again;
    EXPECT_EQ(trace, Race(&again));
    EXPECT_EQ(eating, again);
}

}  // namespace
