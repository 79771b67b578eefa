// The eating race's stage objects on the character rig: carts planning and throwing, foot
// panels under seated players, the monitors' pictures. Objects are made directly and stepped
// by hand; random rolls come from the rig's seeded stream 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDish.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageLayout.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObjectDidaz.h"
#include "support/CharacterRig.h"
#include "support/SourcePaths.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

// The status bit the foot panel test sets and clears by hand to seat a character and unseat it
// again.
constexpr uint32_t kSeated = 0x8000000u;

// The game type has to be in the setup before the rig is built, because the fixture hands this
// value straight to the rig's constructor.
RigSetup DidazSetup()
{
    RigSetup setup;
    setup.gameType = kGameTypeDidaz;
    return setup;
}

// The rig is declared before the cart and the dishes, so it is constructed first and destroyed
// last; both can rely on its services for their whole life.
class DidazStageObjects : public ::testing::Test {
protected:
    DidazStageObjects() : rig_(DidazSetup()) {}
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // half-built rig.
        ASSERT_TRUE(rig_.Ok()) << rig_.Error();
        cart_.Init();
        for (DidazDish& d : dishes_)
            d.Create();
    }
    // n dishes loaded onto the cart.
    void Load(int32_t n)
    {
        const float at[3] = {};
        for (int32_t i = 0; i < n; ++i) {
            // Dishes go on in index order and each takes the next slot, so dishes_[n - 1] ends up
            // on top and is the first to be thrown.
            dishes_[i].Init(6, 1, at, nullptr, i + 1);
            // The assertion leaves only this helper when it fails; the calling test goes on with
            // fewer dishes and fails at its own checks.
            ASSERT_TRUE(cart_.AddDish(&dishes_[i]));
        }
    }
    // Works the seats back from the planned drop points. It fills share with the number of dishes
    // for each seat and returns a mask in which bit s stands for seat s.
    int32_t Served(int32_t share[4])
    {
        // The seat of each planned drop: x in [3s - 6, 3s - 3) before the jitter, which
        // stays within half a unit.
        int32_t seats = 0;
        for (int32_t s = 0; s < 4; ++s)
            share[s] = 0;
        for (int32_t slot = 0; slot < cart_.dishCount; ++slot) {
            // Each seat is 3 units wide and seat 0 begins at x = -6. A drop at 1.5 gives 7.5 / 3 =
            // 2.5, which is seat 2. The small addend keeps a drop that rounding left just under a
            // boundary in the seat it belongs to.
            const int32_t s = static_cast<int32_t>(std::floor((cart_.dropX[slot] + 6.0f) / 3.0f + 0.0001f));
            // A drop outside the four seats is counted nowhere, so it shows up as shares that add
            // up to less than dishCount.
            if (s >= 0 && s < 4) {
                ++share[s];
                seats |= 1 << s;
            }
        }
        return seats;
    }

    CharacterRig rig_;
    game_StageObjectFoodCart cart_{0};
    DidazDish dishes_[13];
};

TEST_F(DidazStageObjects, AdjacentSeatsAreOneRunSpreadEvenly)
{
    Load(6);
    // The run's mask counts seats from the high end: bit 3 is seat 0 and bit 2 is seat 1. That is
    // the reverse of the mask Served returns, so the two must not be compared directly.
    cart_.StartRun(0x0c, 0);  // seats 0 and 1
    EXPECT_EQ(cart_.dishCount, 6);
    EXPECT_EQ(cart_.currentSlot, 5);
    EXPECT_FLOAT_EQ(cart_.cartPosition[0], -16.0f);
    // Six dishes over two seats of 3 units leave seven equal gaps, one of them at each end, so the
    // spacing is 6 / 7, about 0.857.
    const float step = 6.0f / 7.0f;
    for (int32_t slot = 0; slot + 1 < 6; ++slot)
        EXPECT_NEAR(cart_.dropX[slot] - cart_.dropX[slot + 1], step, 1e-5f) << "the top dish is thrown first";
    // One random offset is shared by the whole run, since the spacing above stays exact. It is
    // recovered here from the last slot, whose place without jitter is about -5.143, and must then
    // explain slot 0 as well.
    const float jitter = cart_.dropX[5] - (-6.0f + step);
    EXPECT_LE(std::fabs(jitter), 0.5f);
    EXPECT_NEAR(cart_.dropX[0], -6.0f + 6.0f * step + jitter, 1e-5f);
}

TEST_F(DidazStageObjects, SeparateSeatsAreTwoRuns)
{
    Load(4);
    // 0x0a has bits 3 and 1 set, which are seats 0 and 2 in the run's order. Served reports the
    // same seats as 0x5.
    cart_.StartRun(0x0a, 1);  // seats 0 and 2
    // The second argument picks the starting point: 1 begins at -8, where 0 begins at -16.
    EXPECT_FLOAT_EQ(cart_.cartPosition[0], -8.0f) << "near start";
    int32_t share[4];
    EXPECT_EQ(Served(share), 0x5);
    EXPECT_EQ(share[0], 2);
    EXPECT_EQ(share[2], 2);
    EXPECT_EQ(game_StageObjectFoodCart::ServedSeats(15), 0xf);
}

TEST_F(DidazStageObjects, TheLastPlacesShareTheDishesWithARandomExtra)
{
    GameState* state = GetGameState();
    // The game state is reached through a global accessor, so the four values are kept here and
    // put back at the end of the test.
    int32_t saved[4];
    for (int32_t i = 0; i < 4; ++i) {
        saved[i] = state->matchPlayers[i].localPerson;
        state->matchPlayers[i].localPerson = 0;
    }
    // Seats 2 and 3 tie for the worst rank. Pattern 16 therefore serves those two (0xc), and
    // pattern 17 adds seat 1 and leaves out just the leader (0xe).
    const int32_t ranks[4] = {0, 1, 2, 2};
    for (int32_t i = 0; i < 4; ++i)
        rig_.Character(i)->SetRank(ranks[i]);
    EXPECT_EQ(game_StageObjectFoodCart::ServedSeats(16), 0xc);
    EXPECT_EQ(game_StageObjectFoodCart::ServedSeats(17), 0xe);
    Load(5);
    cart_.StartRun(16, 0);
    int32_t share[4];
    EXPECT_EQ(Served(share), 0xc);
    EXPECT_EQ(share[2] + share[3], 5);
    // Five dishes over two seats give two each and one left over. Which seat gets the extra is a
    // random roll, so both outcomes are accepted.
    EXPECT_TRUE((share[2] == 3 && share[3] == 2) || (share[2] == 2 && share[3] == 3));
    for (int32_t i = 0; i < 4; ++i)
        state->matchPlayers[i].localPerson = saved[i];
}

TEST_F(DidazStageObjects, ACartThrowsItsTopDishAtItsDropPoint)
{
    Load(2);
    cart_.StartRun(0x0f, 0);
    // Emptied after the start of the run, so that the count at the end covers the throw alone.
    rig_.sound.lines.clear();
    int32_t frames = 0;
    // The loop ends on the frame the top dish leaves the cart. A full crossing takes about 320
    // frames, so the limit of 400 is reached only when no throw happens.
    while (dishes_[1].GetState() == DidazDish::kStateCart && frames < 400) {
        cart_.Update();
        ++frames;
    }
    ASSERT_EQ(dishes_[1].GetState(), DidazDish::kStateFree);
    EXPECT_GT(dishes_[1].GetVelocity()[1], 0.0f);
    EXPECT_GT(dishes_[1].GetVelocity()[2], 0.0f) << "toward the seats";
    EXPECT_FLOAT_EQ(dishes_[1].GetVelocity()[1], dishes_[1].GetVelocity()[2]) << "at 45 degrees";
    EXPECT_EQ(dishes_[0].GetState(), DidazDish::kStateCart);
    // Throwing slot 1 moves the cart on to slot 0, whose dish is still aboard.
    EXPECT_EQ(cart_.currentSlot, 0);
    EXPECT_EQ(std::count(rig_.sound.lines.begin(), rig_.sound.lines.end(), "se 28"), 1);
}

TEST_F(DidazStageObjects, AnEmptyCartRollsAcrossAndStops)
{
    cart_.StartRun(0x0f, 0);
    int32_t frames = 0;
    while (cart_.running != 0 && frames < 1000) {
        cart_.Update();
        ++frames;
    }
    EXPECT_EQ(cart_.running, 0);
    // The cart goes from -16 to 16. The tolerance of one frame allows for rounding that builds up
    // when 0.1 is added several hundred times.
    EXPECT_NEAR(frames, 320, 1) << "32 units at 0.1 a frame";
    EXPECT_GE(cart_.cartPosition[0], 16.0f);
}

// A gate as the test content defines it: a box of 1 x 3 x 1 that reacts again and again.
BackObjectDefinition GateDefinition(const char* name, int32_t index)
{
    BackObjectDefinition d;
    // The bounded copy cuts a name that is too long and still ends it with a zero.
    std::snprintf(d.objectName, sizeof d.objectName, "%s", name);
    d.index = index;
    d.gameTypes = {static_cast<uint8_t>(kGameTypeDidaz)};
    d.collisionKind = BackObjectDefinition::kCollisionBox;
    d.collisionWords = BackObjectDefinition::kWordRepeat;
    d.boxSize[0] = 1.0f, d.boxSize[1] = 3.0f, d.boxSize[2] = 1.0f;
    return d;
}

// A running cart meets the entry gate and then the exit gate: each reacts once (its hit is
// triggered) with sound 76, whatever frames the cart spends inside it.
TEST_F(DidazStageObjects, ACartPassingItsGatesTriggersEachOnceWithItsSound)
{
    // The placements point at these definitions instead of copying them, so they are declared
    // before the manager and outlive it.
    const BackObjectDefinition in = GateDefinition("ooguigate_in", 30), out = GateDefinition("ooguigate_out", 31);
    game_BackObjectManager objects;
    auto place = [&](const BackObjectDefinition& d, float x) {
        BackObjectPlacement p;
        p.definition = &d;
        p.position[0] = x, p.position[2] = -3.5f;
        game_BackObject* object = game_BackObject::Create(p, nullptr);
        objects.AddObject(object);
        return object;
    };
    game_BackObject* entry = place(in, -7.1f);
    game_BackObject* exit = place(out, 7.1f);
    cart_.SetGates(entry, exit);
    // The gates are set before the run starts, so the cart knows them from its first frame.
    cart_.StartRun(0x0f, 0);
    rig_.sound.lines.clear();
    int32_t frames = 0, entryFrame = -1, exitFrame = -1;
    while (cart_.running != 0 && frames < 1000) {
        cart_.Update();
        ++frames;
        // Keeps the first frame on which the flag is seen; later frames inside the same gate don't
        // move it.
        if (entryFrame < 0 && cart_.gatePassedA != 0)
            entryFrame = frames;
        if (exitFrame < 0 && cart_.gatePassedB != 0)
            exitFrame = frames;
    }
    ASSERT_GT(entryFrame, 0) << "the entry gate reacted";
    ASSERT_GT(exitFrame, entryFrame) << "then the exit gate";
    // Each reacts as the cart reaches its box (1 wide), before the cart is past the gate's centre.
    const float entryX = -16.0f + 0.1f * static_cast<float>(entryFrame);
    // The position is worked out from the frame number, for example frame 80 gives -16 + 8 = -8.
    // The entry window thus accepts frames 79 to 88.
    const float exitX = -16.0f + 0.1f * static_cast<float>(exitFrame);
    EXPECT_TRUE(entryX > -8.2f && entryX < -7.1f) << entryX;
    EXPECT_TRUE(exitX > 6.0f && exitX < 7.1f) << exitX;
    // The test steps the cart and never the manager, so the countdown can be read as the hit left
    // it.
    EXPECT_EQ(entry->GetControl()->hitCountdown, 1) << "the entry gate's hit is triggered";
    EXPECT_EQ(exit->GetControl()->hitCountdown, 1);
    EXPECT_EQ(std::count(rig_.sound.lines.begin(), rig_.sound.lines.end(), "se 76"), 2);
    objects.ClearAll();
}

// The eating race's manager makes each gate as one more back object from the stage's first
// placement of its definition, wherever it asks it to stand; a definition the stage does not
// place makes nothing.
TEST_F(DidazStageObjects, AStagePlacementMakesOneMoreBackObjectWhereAsked)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/stage/layout_didaz.json");
    std::ostringstream text;
    text << in.rdbuf();
    // A file that can't be opened reads as empty text, so a wrong path stops the test here and not
    // in the parser.
    ASSERT_FALSE(text.str().empty());
    const std::vector<BackObjectDefinition> definitions = {GateDefinition("ooguigate_in", 30),
                                                           GateDefinition("ooguigate_out", 31)};
    StageObjectSet set;
    set.Init(kGameTypeDidaz);
    StageBuildContext context;
    context.gameType = kGameTypeDidaz;
    set.BuildFrom(text.str().data(), text.str().size(), context, definitions, {});
    game_BackObjectManager* objects = set.GetBackObjectManager();
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->GetObjectCount(), 2) << "the layout places both gates";
    const float at[3] = {-7.1f, 0.0f, -3.5f}, rotation[3] = {}, scale[3] = {1.0f, 1.0f, 1.0f};
    // The first argument is the index of the definition, 30 for the entry gate, and not the id of
    // an object already placed.
    const int32_t id = set.SpawnFromPlacement(30, at, rotation, scale, 0);
    ASSERT_GE(id, game_BackObjectManager::kFirstId);
    EXPECT_EQ(objects->GetObjectCount(), 3);
    const game_BackObject* gate = objects->FindById(id);
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(gate->GetDrawPosition()[0], -7.1f);
    EXPECT_FLOAT_EQ(gate->GetDrawPosition()[2], -3.5f);
    // The gate is 1 deep around z = -3.5 and so covers -4 to -3; the cart's centre at -3.64 lies
    // inside it.
    const float body[3] = {1.0f, 1.0f, 1.0f}, cart[3] = {-7.1f, 0.0f, -3.64f};
    EXPECT_TRUE(gate->HitTest(cart, body)) << "a cart in the gate meets it";
    EXPECT_EQ(set.SpawnFromPlacement(99, at, rotation, scale, 0), -1) << "no placement of that definition";
    EXPECT_EQ(objects->GetObjectCount(), 3);
    set.Release();
}

TEST_F(DidazStageObjects, ARestartedCartDropsItsOldDishes)
{
    Load(3);
    cart_.StartRun(0x0f, 0);
    // The second start finds three dishes still aboard. They are invalidated, and the new run
    // begins with an empty cart.
    cart_.StartRun(0x0f, 0);
    EXPECT_FALSE(dishes_[0].IsValid());
    EXPECT_EQ(cart_.dishCount, 0);
}

TEST_F(DidazStageObjects, FootPanelsLightUnderSeatedPlayersButNotAtTheEnd)
{
    game_StageObjectFoodFootPanel panel(1);
    panel.Init();
    EXPECT_EQ(panel.GetShown(), "footpanel_empty.hip");
    // The player index counts from 0, so index 1 shows the 2P pictures.
    panel.SetPlayer(1);
    EXPECT_EQ(panel.GetShown(), "footpanel_2P_Off.hip");
    gameCharacter& c = *rig_.Character(1);
    c.SetStatus(kSeated);
    panel.Update();
    EXPECT_EQ(panel.GetShown(), "footpanel_2P_On.hip");
    // Sub-phase 10 stops a panel from lighting but doesn't put out a lit one. The order of the
    // next steps matters: the panel must go dark within this sub-phase before it can be shown that
    // it stays dark.
    rig_.sequence.subPhase = 10;
    panel.Update();
    EXPECT_EQ(panel.GetShown(), "footpanel_2P_On.hip") << "stays lit";
    c.ClearStatus(kSeated);
    panel.Update();
    EXPECT_EQ(panel.GetShown(), "footpanel_2P_Off.hip");
    c.SetStatus(kSeated);
    panel.Update();
    EXPECT_EQ(panel.GetShown(), "footpanel_2P_Off.hip") << "never lights in sub-phases 10 and 11";
    rig_.sequence.subPhase = 5;
    c.ClearStatus(kSeated);
}

// The panels' and monitors' squares stand on layer 15 and draw plainly, except the third top
// monitor's scan lines.
TEST_F(DidazStageObjects, PanelAndMonitorSquaresTakeTheirLayerAndDrawing)
{
    game_StageObjectFoodFootPanel panel(0);
    panel.Init();
    game_StageObjectFoodMonitor food;
    food.Init();
    game_StageObjectTopMonitor plain(0), scanning(2);
    plain.Init();
    scanning.Init();
    const int32_t square = 22;
    struct {
        const void* owner;
        int32_t drawMode;
    } cases[] = {{&panel, 0}, {&food, 0}, {&plain, 0}, {&scanning, 1}};
    for (const auto& c : cases) {
        // The lookup goes by owner as well as kind, because four objects have each registered a
        // square of the same kind.
        const chara_test::FakeEventItem* item = rig_.events.FindOf(square, c.owner);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->layer, 15);
        EXPECT_EQ(item->drawMode, c.drawMode);
    }
}

TEST_F(DidazStageObjects, MonitorPictures)
{
    EXPECT_STREQ(game_StageObjectFoodMonitor::TextureOf(0), "monitor_c.hip");
    EXPECT_STREQ(game_StageObjectFoodMonitor::TextureOf(14), "monitor_c_y_w_f.hip");
    // The numbering has gaps: 15 has no picture although 14 and 16 do, so a caller has to expect
    // null inside the range too.
    EXPECT_EQ(game_StageObjectFoodMonitor::TextureOf(15), nullptr);
    EXPECT_STREQ(game_StageObjectFoodMonitor::TextureOf(16), "monitor_attention.hip");
    EXPECT_EQ(game_StageObjectFoodMonitor::TextureOf(20), nullptr);
}

} // namespace
