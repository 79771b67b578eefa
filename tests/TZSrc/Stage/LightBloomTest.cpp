// The stage's glow: its settings from the stage file and the model's draw parameters (with
// their clamps), the pass's blur weights and commands for each combination of levels, and
// the background manager drawing it in every game type but the survival run.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QXLib/Event/TZ_CEventInstance.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Render/QX_CRenderStream.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/LightBloomPass.h"
#include "TZSrc/Stage/LightBloomSettings.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_BGMain.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "support/ReportFolder.h"

using nlohmann::json;

namespace {

// Applies the document on top of `start`, which is taken by value, so the caller's settings stay
// as they were. Tests use this to chain one document after another. Text that is not JSON throws
// from the parse, before any setting is touched.
LightBloomSettings Read(const std::string& text, LightBloomSettings start = {})
{
    start.Read(json::parse(text));
    return start;
}

// Splices `flags`, the text of a JSON array such as "[1, 0, 0, 0]", into a document whose other
// values are fixed: threshold 0.6, weight 1.5, power 128. Plans built here therefore differ only
// through their level flags.
LightBloomPlan Plan(const std::string& flags)
{
    const LightBloomSettings s =
        Read(R"({"LightBloom": {"LightBloomTexLvFlag": )" + flags +
             R"(, "LBloomThresholdx1000": 600, "LBloomWeightx100": 150, "LBloomPower": 128}})");
    LightBloomPlan plan;
    PlanLightBloom(s, &plan);
    return plan;
}

// The first command of the plan drawing with `shader`.
const LightBloomCommand& WithShader(const LightBloomPlan& plan, int32_t shader)
{
    for (int32_t i = 0; i < plan.count; ++i)
        if (plan.commands[i].shader == shader)
            return plan.commands[i];
    // The failure is not fatal and a reference has to be returned, so a plan without the shader
    // hands back its first command. Checks made on the result after this message say nothing about
    // the shader looked for.
    ADD_FAILURE() << "no command with shader " << shader;
    return plan.commands[0];
}

// The composite is drawn by a different shader for one result than for two, so the lookup has to
// follow the plan's own `composited` before it can find the command.
const LightBloomCommand& Composite(const LightBloomPlan& plan)
{
    return WithShader(plan, plan.composited == 1 ? LightBloomPlan::kShaderAddOne : LightBloomPlan::kShaderAddTwo);
}

}  // namespace

TEST(LightBloomSettings, TheStageFileClampsEachValueIntoItsRange)
{
    // Each value lies above its range once scaled: 1500 / 1000 = 1.5 becomes 1, 900 / 100 = 9
    // becomes 5, and the power, which is not scaled, goes from 300 to 255.
    const LightBloomSettings high =
        Read(R"({"LightBloom": {"LBloomThresholdx1000": 1500, "LBloomWeightx100": 900, "LBloomPower": 300}})");
    EXPECT_FLOAT_EQ(high.GetThreshold(), 1.0f);
    EXPECT_FLOAT_EQ(high.GetWeight(), 5.0f);
    EXPECT_EQ(high.GetPower(), 255);
    const LightBloomSettings low =
        Read(R"({"LightBloom": {"LBloomThresholdx1000": -5, "LBloomWeightx100": -20, "LBloomPower": -1}})");
    EXPECT_FLOAT_EQ(low.GetThreshold(), 0.0f);
    EXPECT_FLOAT_EQ(low.GetWeight(), 0.0f);
    EXPECT_EQ(low.GetPower(), 0);
    // Values inside the ranges are only scaled: 250 / 1000 = 0.25 and 150 / 100 = 1.5, with the
    // power kept as 64.
    const LightBloomSettings mid =
        Read(R"({"LightBloom": {"LBloomThresholdx1000": 250, "LBloomWeightx100": 150, "LBloomPower": 64}})");
    EXPECT_FLOAT_EQ(mid.GetThreshold(), 0.25f);
    EXPECT_FLOAT_EQ(mid.GetWeight(), 1.5f);
    EXPECT_EQ(mid.GetPower(), 64);
}

TEST(LightBloomSettings, LevelFlagsTurnLevelsOnAndOffAndMissingKeysKeepTheirValues)
{
    const LightBloomSettings start = Read(R"({"LightBloom": {"LightBloomTexLvFlag": [0, 1, 1, 0],
        "LBloomThresholdx1000": 400, "LBloomWeightx100": 200, "LBloomPower": 10}})");
    // Array element i sets bit i, so [0, 1, 1, 0] gives 2 + 4 = 6.
    EXPECT_EQ(start.GetLevelFlags(), 0x6);
    EXPECT_FALSE(start.IsLevel0On());
    EXPECT_TRUE(start.IsLevel1On());
    EXPECT_TRUE(start.IsLevel2On());
    EXPECT_FALSE(start.IsLevel3On());
    // The array replaces the earlier flags instead of adding to them: level 1 was on in `start`
    // and goes off here. Any element other than 0 turns its level on, so the 5 sets bit 2 and the
    // result is 1 + 4 = 5.
    const LightBloomSettings next = Read(R"({"LightBloom": {"LightBloomTexLvFlag": [1, 0, 5, 0]}})", start);
    EXPECT_EQ(next.GetLevelFlags(), 0x5);
    EXPECT_FLOAT_EQ(next.GetThreshold(), 0.4f);
    EXPECT_FLOAT_EQ(next.GetWeight(), 2.0f);
    EXPECT_EQ(next.GetPower(), 10);
    // A document without the object, or not an object at all, changes nothing.
    for (const char* text : {R"({"Other": 1})", "[1, 2]", R"({"LightBloom": 3})"}) {
        const LightBloomSettings same = Read(text, start);
        EXPECT_EQ(same.GetLevelFlags(), 0x6) << text;
        EXPECT_EQ(same.GetPower(), 10) << text;
    }
    // A value of the wrong type inside the object is not skipped like a missing key; the JSON
    // library's exception reaches the caller.
    EXPECT_THROW(Read(R"({"LightBloom": {"LBloomPower": "bright"}})"), json::type_error);
}

TEST(LightBloomSettings, TheModelsDrawParametersGiveTheStartingValues)
{
    TZ_EventTarget source;
    // The level flags sit four bits up in the word: 0x30 >> 4 = 3.
    source.flags = 0x30;   // levels 0 and 1
    // The position's three numbers are the threshold, the weight and the power, in that order. The
    // power is a fraction of full strength, so the 1.0 below becomes 255.
    source.position[0] = 0.5f;
    source.position[1] = 3.0f;
    source.position[2] = 1.0f;
    LightBloomSettings s;
    s.CopyFrom(&source);
    EXPECT_EQ(s.GetLevelFlags(), 0x3);
    EXPECT_FLOAT_EQ(s.GetThreshold(), 0.5f);
    EXPECT_FLOAT_EQ(s.GetWeight(), 3.0f);
    EXPECT_EQ(s.GetPower(), 255);
    source.flags = 0x8F;   // only the high half counts: level 3
    source.position[0] = 7.0f;
    // Half power is 0.5 x 255 = 127.5 and has to come out as 128; cutting the fraction off would
    // give 127.
    source.position[2] = 0.5f;
    s.CopyFrom(&source);
    EXPECT_EQ(s.GetLevelFlags(), 0x8);
    EXPECT_FLOAT_EQ(s.GetThreshold(), 1.0f);
    EXPECT_EQ(s.GetPower(), 128);
    // A null source leaves the values of the previous copy in place.
    s.CopyFrom(nullptr);
    EXPECT_EQ(s.GetLevelFlags(), 0x8);
}

TEST(LightBloomPass, BlurWeightsAreANormalisedGaussianThatFallsOffSteeplyAtWeightZero)
{
    LightBloomSettings sharp = Read(R"({"LightBloom": {"LBloomWeightx100": 0}})");
    LightBloomPlan plan;
    PlanLightBloom(sharp, &plan);
    // At weight 0 the divisor is 0 x 20 + 0.1 = 0.1. The first two samples lie at distances 1 and
    // 3, so their ratio is exp(-0.5 x (9 - 1) / 0.1) = exp(-40). The tolerance is relative because
    // a fixed one such as 1e-6 would also accept a second weight of zero.
    EXPECT_NEAR(plan.weights[1] / plan.weights[0], std::exp(-40.0), std::exp(-40.0) * 1e-3);
    // The four weights together make one half, and here the other three are too small to matter,
    // so the first one holds it all.
    EXPECT_NEAR(plan.weights[0], 0.5f, 1e-6f);
    const LightBloomSettings wide = Read(R"({"LightBloom": {"LBloomWeightx100": 150}})");
    PlanLightBloom(wide, &plan);
    // For weight 1.5 the divisor is 30.1. The samples at distances 1, 3, 5 and 7 then give about
    // 0.98, 0.86, 0.66 and 0.44, a sum near 2.95. Divided by twice that sum, the first weight is
    // about 0.167 and the last about 0.075.
    const float s = 1.5f * 20.0f + 0.1f;
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i)
        sum += std::exp(-0.5f * float((2 * i + 1) * (2 * i + 1)) / s);
    for (int i = 0; i < 4; ++i) {
        const float x = float(2 * i + 1);
        EXPECT_NEAR(plan.weights[i], std::exp(-0.5f * x * x / s) / (2.0f * sum), 1e-6f) << i;
    }
    // The shaders' matrix: weight i in element 4i, nothing elsewhere.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(plan.blurTable[i], i % 4 == 0 ? plan.weights[i / 4] : 0.0f) << i;
}

TEST(LightBloomPass, LevelFlagsChooseOneOrTwoResultsAndTheSourceRectanglesWord)
{
    const struct {
        const char* flags;
        // How many blurred results the composite adds. It is two when level 1 is on or when no
        // level is on, and one otherwise.
        int32_t composited;
        uint32_t rectBlend;
    } cases[] = {
        {"[1, 0, 0, 0]", 1, 2},
        {"[0, 0, 0, 0]", 2, 4},   // nothing on: level 1 taken as on
        {"[0, 1, 0, 0]", 2, 2},
        {"[1, 1, 1, 1]", 2, 2},
        {"[0, 0, 1, 0]", 1, 2},   // levels 2 and 3 add nothing
    };
    for (const auto& c : cases) {
        const LightBloomPlan plan = Plan(c.flags);
        EXPECT_EQ(plan.composited, c.composited) << c.flags;
        EXPECT_EQ(plan.rectBlend, c.rectBlend) << c.flags;
        const LightBloomCommand& add = Composite(plan);
        EXPECT_EQ(add.kind, LightBloomCommand::kSprite) << c.flags;
        EXPECT_EQ(add.layer, LightBloomPlan::kLayerComposite) << c.flags;
        EXPECT_EQ(add.shader, c.composited == 1 ? LightBloomPlan::kShaderAddOne : LightBloomPlan::kShaderAddTwo);
        EXPECT_EQ(add.blend, 2u) << c.flags << ": added over the screen";
        EXPECT_EQ(add.source, 6) << c.flags;
        // With one result there is no second source and the field holds -1; with two, the second
        // comes from slot 7.
        EXPECT_EQ(add.source2, c.composited == 1 ? -1 : 7) << c.flags;
        EXPECT_EQ(add.colour, 0x80FFFFFFu) << c.flags;   // power 128 in the alpha
        // The last corner lies a little past 1280 x 720, and these checks do notice it:
        // EXPECT_FLOAT_EQ accepts four steps of float precision, while 1280.0006 is five steps
        // above 1280 and 720.0004 is seven above 720.
        EXPECT_FLOAT_EQ(add.corners[6], 1280.0006f);
        EXPECT_FLOAT_EQ(add.corners[7], 720.0004f);
    }
}

TEST(LightBloomPass, TheCommandsCopyCutBlurTwiceAndRestore)
{
    const LightBloomPlan plan = Plan("[1, 1, 0, 0]");
    using C = LightBloomCommand;
    constexpr uint32_t kByDepth = QX_INSERT_BY_DEPTH;
    // The picture's way through the slots: the screen is copied to 4 and the bright pass writes 4
    // into 6. If anything was bright, 6 is blurred through 4 back into 6, then that result through
    // 5 into 7. The composite adds 6 and 7 to the screen, or, with nothing bright, a rectangle
    // takes its place. The order matters because slots 4 and 6 are each read and later
    // overwritten.
    const struct {
        C::Kind kind;
        uint32_t layer, insert;
        int32_t target, shader, source;
    } expected[] = {
        {C::kCopyScreen, 24, QX_INSERT_FRONT, 4, -1, -1},
        {C::kSetTarget, 25, QX_INSERT_FRONT, 4, -1, -1},
        {C::kResetTarget, 26, QX_INSERT_TAIL, -1, -1, -1},
        {C::kRect, 25, 0, -1, -1, -1},
        {C::kClearDepth, 26, QX_INSERT_FRONT, -1, -1, -1},
        {C::kSetTarget, 27, QX_INSERT_FRONT, 6, -1, -1},
        {C::kClearColour, 27, 0, -1, -1, -1},
        {C::kClearDepth, 27, 0, -1, -1, -1},
        {C::kBeginCount, 27, 0, 0, -1, -1},
        {C::kSprite, 27, 0, -1, 47, 4},
        {C::kEndCount, 27, 0, -1, -1, -1},
        {C::kIfAny, 27, 0, 0, -1, -1},
        {C::kSetTarget, 27, 0, 4, -1, -1},
        {C::kClearDepth, 27, 0, -1, -1, -1},
        {C::kBatch, 27, 0, -1, 48, 6},
        {C::kSetTarget, 27, 0, 6, -1, -1},
        {C::kClearDepth, 27, 0, -1, -1, -1},
        {C::kBatch, 27, 0, -1, 49, 4},
        {C::kSetTarget, 27, 0, 5, -1, -1},
        {C::kClearDepth, 27, 0, -1, -1, -1},
        {C::kBatch, 27, 0, -1, 48, 6},
        {C::kSetTarget, 27, 0, 7, -1, -1},
        {C::kClearDepth, 27, 0, -1, -1, -1},
        {C::kBatch, 27, 0, -1, 49, 5},
        {C::kEndIf, 27, 0, -1, -1, -1},
        {C::kResetTarget, 27, QX_INSERT_TAIL, -1, -1, -1},
        {C::kIfAny, 29, kByDepth, 0, -1, -1},
        {C::kSprite, 29, 0, -1, 58, 6},
        {C::kEndIf, 29, kByDepth, 0, -1, -1},
        {C::kIfNone, 29, kByDepth, 0, -1, -1},
        {C::kRect, 29, 0, -1, -1, -1},
        {C::kEndIf, 29, kByDepth, 0, -1, -1},
    };
    // Fatal on purpose: the loop below indexes `expected` up to the plan's count, and the checks
    // after it use fixed positions up to 30.
    ASSERT_EQ(plan.count, int32_t(std::size(expected)));
    int32_t quads = 0;
    for (int32_t i = 0; i < plan.count; ++i) {
        const C& c = plan.commands[i];
        const auto& e = expected[i];
        EXPECT_EQ(c.kind, e.kind) << i;
        EXPECT_EQ(c.layer, e.layer) << i;
        EXPECT_EQ(c.insert, e.insert) << i;
        EXPECT_EQ(c.target, e.target) << i;
        EXPECT_EQ(c.shader, e.shader) << i;
        EXPECT_EQ(c.source, e.source) << i;
        // The quad has the same corners for each target, also for slots 5 and 7, which the
        // screenshot test creates at only 384 x 192.
        if (c.layer == LightBloomPlan::kLayerBlur && (c.kind == C::kSprite || c.kind == C::kBatch)) {
            ++quads;
            EXPECT_FLOAT_EQ(c.corners[6], 768.0f) << i;
            EXPECT_FLOAT_EQ(c.corners[7], 384.0f) << i;
            EXPECT_FLOAT_EQ(c.uv[7], -1.0f) << i;
        }
        if (c.kind == C::kSprite || c.kind == C::kBatch) {
            EXPECT_TRUE(c.flags & QX_SPRITE_NO_DEPTH) << i << ": no depth, or later sprites would hide";
        }
        // Only neighbours that both use the plain insert mode are compared, because commands put
        // at the front or the tail are not placed by their depth. Each depth must be strictly
        // smaller than the one before; two equal depths would leave the order of a target switch
        // and its draw open.
        if (c.layer == LightBloomPlan::kLayerBlur && c.insert == 0 && i > 0 && plan.commands[i - 1].insert == 0 &&
            plan.commands[i - 1].layer == c.layer) {
            EXPECT_LT(c.depth, plan.commands[i - 1].depth) << i << ": the layer's depth sort keeps the order";
            EXPECT_GT(c.depth, 0.0f) << i;
        }
        if (c.layer == LightBloomPlan::kLayerComposite) {
            // Every node of the composite's layer has the sprite's keys: nothing the layer
            // holds besides sorts in between.
            EXPECT_EQ(c.depth, 0.0f) << i;
            EXPECT_EQ(c.blend, 2u) << i;
        }
    }
    // One bright pass and two draws for each of the two blurs.
    EXPECT_EQ(quads, 5);
    // The source rectangle: the whole screen in opaque black, filled without depth.
    const C& rect = plan.commands[3];
    EXPECT_EQ(rect.colour, 0xFF000000u);
    EXPECT_EQ(rect.blend, 2u);
    EXPECT_EQ(rect.flags, 13u);
    // A rectangle keeps its far edge in elements 2 and 3, where a sprite has its last corner in 6
    // and 7.
    EXPECT_FLOAT_EQ(rect.corners[2], 1280.0f);
    EXPECT_FLOAT_EQ(rect.corners[3], 720.0f);
    // The bright pass's target is cleared to opaque black (what the pass writes where
    // nothing is bright); the pass takes the target size and the threshold, and discards.
    EXPECT_EQ(plan.commands[6].colour, 0xFF000000u);
    // This sprite stands between kBeginCount and kEndCount. The discard switched on by params[3]
    // keeps dark pixels out of the count; if they were written as black instead, something would
    // be counted on every frame and the blurs would never be skipped.
    const C& bright = plan.commands[9];
    EXPECT_FLOAT_EQ(bright.params[0], 768.0f);
    EXPECT_FLOAT_EQ(bright.params[1], 384.0f);
    EXPECT_FLOAT_EQ(bright.params[2], 0.6f);
    EXPECT_GT(bright.params[3], 0.0f) << "discards below the threshold";
    EXPECT_EQ(bright.blend, 0u) << "replaces the target's pixels, sorted with the switches";
    EXPECT_EQ(plan.commands[27].flags, uint32_t(QX_SPRITE_NO_DEPTH | QX_SPRITE_PALETTE))
        << "the second result as the second binding";
    // Nothing bright: the composite's alpha over the composite's pixels, adding no colour.
    const C& alpha = plan.commands[30];
    // The same alpha as the composite's 0x80FFFFFF, from power 128, but with black as the colour.
    EXPECT_EQ(alpha.colour, 0x80000000u);
    EXPECT_EQ(alpha.flags, 13u | QX_RECT_LESS | QX_RECT_ALPHA_ONLY)
        << "placed by depth, as the composite, and left out where nothing reads the alpha";
    EXPECT_FLOAT_EQ(alpha.corners[0], 0.0f);
    EXPECT_FLOAT_EQ(alpha.corners[1], 0.0f);
    // The far edge repeats the composite's slight overshoot, so that both cover the same pixels.
    EXPECT_FLOAT_EQ(alpha.corners[2], 1280.0006f);
    EXPECT_FLOAT_EQ(alpha.corners[3], 720.0004f);
}

namespace {

// The hook is a free function without an object to write to, so it reaches the running test's
// vector through this pointer. Record does not check it: it has to be set for as long as the hook
// is installed.
std::vector<LightBloomPlan>* g_drawn = nullptr;
void Record(const LightBloomPlan& plan) { g_drawn->push_back(plan); }

// Catches the plans that would be drawn, and puts back the global state the test changes: the
// hook, the file buffers, the game type, the match words and the stage object manager.
class BloomBackground : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_drawn = &drawn;
        SetLightBloomHook(&Record);
    }
    void TearDown() override
    {
        // The hook goes first, so that Record cannot run once the pointer is null.
        SetLightBloomHook(nullptr);
        g_drawn = nullptr;
        for (uint32_t slot : slots_)
            FileBufferTable::GetInstance().Free(slot);
        game_MainGameCommon::GetInstance()->SetGameType(savedType_);
        GetGameState()->match = savedMatch_;
        SetStageObjectManager(savedObjects_);
    }
    // Puts `text` into a file buffer as if the file had been loaded. The buffer is exactly as long
    // as the text, with no terminator, and the slot is remembered so that TearDown can free it.
    void Fill(uint32_t slot, const std::string& text)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Alloc(slot, static_cast<int32_t>(text.size()));
        std::memcpy(buffers.GetBuffer(slot), text.data(), text.size());
        slots_.push_back(slot);
    }
    std::vector<LightBloomPlan> drawn;
    test_support::ReportFolder report;

private:
    std::vector<uint32_t> slots_;
    // These initialisers run when the fixture is constructed, before SetUp and the test body, so
    // they hold the values from before the test.
    int32_t savedType_ = game_MainGameCommon::GetInstance()->GetMatchGameType();
    GameMatchWords savedMatch_ = GetGameState()->match;
    game_StageObjectManager* savedObjects_ = GetStageObjectManager();
};

}  // namespace

TEST_F(BloomBackground, TheStageFilesSettingsGlowInEveryGameTypeButTheSurvivalRun)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    GetGameState()->match.stageId = 3;
    // Both indices name stage 1, the one whose settings file is filled in below.
    GetGameState()->match.stageIndex = 1;
    GetGameState()->match.nextStageIndex = 1;
    Fill(game_BGMain::StageJsonSlot(1),
         R"({"LightBloom": {"LightBloomTexLvFlag": [1, 0, 0, 0], "LBloomThresholdx1000": 700, "LBloomPower": 40}})");
    gameBGManager manager;
    manager.Init();
    manager.Load(gameBGManager::kLoadFirst);
    manager.Draw();
    // Fatal, since the next checks read the first plan.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].composited, 1);
    EXPECT_FLOAT_EQ(WithShader(drawn[0], LightBloomPlan::kShaderBrightPass).params[2], 0.7f);
    // Power 40 is 0x28, carried in the colour's alpha.
    EXPECT_EQ(Composite(drawn[0]).colour, 0x28FFFFFFu);
    // One more plan for each of these three types, on top of the first: 1 + 3 = 4.
    for (int32_t type : {kGameTypeRedorore, kGameTypeBasket, kGameTypeDidaz}) {
        game_MainGameCommon::GetInstance()->SetGameType(type);
        manager.Draw();
    }
    EXPECT_EQ(drawn.size(), 4u);
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeKivtan);
    // The count stays at 4, so this type adds no plan although the stage's settings are still
    // loaded.
    manager.Draw();
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_FALSE(QX_HadFatalReport());
    // Released with the stage: nothing to draw from.
    manager.ReleaseStage();
    // Back to a type that glowed above. Otherwise the type alone could explain why nothing is
    // drawn, and the release would not be tested.
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    manager.DrawLightBloom();
    EXPECT_EQ(drawn.size(), 4u);
    manager.Release();
}
