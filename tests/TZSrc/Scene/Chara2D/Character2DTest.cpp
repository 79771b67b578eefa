/*
 * Runs a 2D character frame by frame through short JSON action lists and checks the command,
 * image, attributes, palette and position it ends on. The helpers build the entries, and Start
 * loads them, hooks them to the provider and sets the character up on a table row whose code it
 * then uses as image name prefix. From there a test starts or queues an action and calls Update
 * once per frame, so the number of Update calls is part of what is checked. The character table is
 * shared with other code, so the fixture changes two of its rows and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/CharacterTestSupport.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Chara2D/Character2DBase.h"
#include "TZSrc/Scene/Chara2D/TitleCharacterActionProvider.h"
#include "TZSrc/Scene/Debug/ReportSandbox.h"
#include "TZSrc/Scene/Draw/CharacterDrawer.h"

namespace {

using namespace Scene::Common::Object::Character;
using Scene::Common::ResourceManagement::ITextureHandleProvider;
using Scene::Common::ResourceManagement::TextureRef;
using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

// The frames are updates spent on the command: Nop(1) holds for one update and is passed in the
// next.
json Nop(int frames) { return {{"Action", "Nop"}, {"Frame", frames}}; }
json Cell(const std::string& image, int frames)
{
    // The six coordinates all differ, so a single component shows which position it came from:
    // A[2] is 3, B[0] is 4.
    return {{"Action", "CellBegin"}, {"Image", image}, {"Frame", frames}, {"ItemPos", {1, 2, 3}}, {"ItemPos2", {4, 5, 6}}};
}
// The target may also be "KeepAction", which goes on with the same list; a name that no entry has
// leaves the character without an action.
json Change(const std::string& next) { return {{"Action", "ActionChange"}, {"NextAction", next}}; }
json Attribute(const char* kind, const std::string& name) { return {{"Action", kind}, {"Attribute", name}}; }
// The init list runs when the action starts, the finalize list when another action replaces it.
// The entry is taken by value, so the caller's copy stays as it was.
json WithInit(json entry, const json& init, const json& fin)
{
    entry["InitActionList"] = init;
    entry["FinalizeActionList"] = fin;
    return entry;
}

// Cells by name; every name asked for is kept.
class Textures : public ITextureHandleProvider {
public:
    // Unknown names are recorded too and get a default reference, so a test can check lookups that
    // found nothing.
    TextureRef GetTextureHandle(const char* name) const override
    {
        asked.push_back(name);
        auto it = names.find(name);
        return it == names.end() ? TextureRef{} : it->second;
    }
    // The fixed 40 and the passed index come back as a pair, so palette 3 must reach the drawer as
    // handle 40, index 3.
    TextureRef GetHandleByIndex(int32_t index) const override { return {40, index}; }
    std::map<std::string, TextureRef> names;
    mutable std::vector<std::string> asked;
};

// A character that counts its hooks.
class Probe : public Character2DBase {
public:
    int setups = 0, updates = 0, draws = 0, releases = 0;

protected:
    void OnSetup() override { ++setups; }
    void OnUpdate() override { ++updates; }
    void OnDraw() override { ++draws; }
    void OnRelease() override { ++releases; }
};

// The row after this one is used as well, as the character without a code, so both must exist in
// the table.
constexpr int32_t kRow = 5;

class Character2DTest : public chara_test::CharacterDataTest {
protected:
    void SetUp() override
    {
        CharacterDataTest::SetUp();
        saved_ = GetCharaDataTable()->records[kRow];
        // The code goes in front of image names: the cell "walk" is looked up as "tstwalk".
        std::strcpy(GetCharaDataTable()->records[kRow].code, "tst");
        saved2_ = GetCharaDataTable()->records[kRow + 1];
        std::memset(GetCharaDataTable()->records[kRow + 1].code, 0, 32);
    }
    void TearDown() override
    {
        GetCharaDataTable()->records[kRow] = saved_;
        GetCharaDataTable()->records[kRow + 1] = saved2_;
        CharacterDataTest::TearDown();
    }
    // Loads the entries and sets the character up on them.
    void Start(const json& entries)
    {
        // Kept in a member declared before actions_, so the text outlives the actions loaded from
        // it.
        text_ = Document(entries);
        actions_.Load(text_.c_str(), nullptr, nullptr, nullptr, nullptr);
        // A failure here returns from Start only; the calling test goes on.
        ASSERT_TRUE(actions_.IsLoaded());
        provider_.SetManagers(&actions_, nullptr);
        chara_.Setup(kRow, &textures_, &provider_);
    }
    // A character without an action gives "(none)", so the tests can compare strings without
    // handling null.
    const char* Current() { return chara_.GetPlayer().GetCurrent() ? chara_.GetPlayer().GetCurrent()->name : "(none)"; }

    CharaRecord saved_{}, saved2_{};
    std::string text_;
    gameCharacterActionManager actions_;
    TitleCharacterActionProvider provider_;
    Textures textures_;
    // Declared last and so destroyed first, while the provider and textures it was given still
    // exist.
    Probe chara_;
};

TEST_F(Character2DTest, CommandsWaitTheirFramesAndCellsShowTheCodedName)
{
    // The "l" image is left out on purpose: it is still asked for, and the drawer shows list 11 of
    // the plain name, not 12 of the "r" one.
    textures_.names = {{"tstwalk", {11, 0}}, {"tstwalkr", {12, 0}}};
    Start(json::array({Entry("walk", json::array({Cell("walk", 2), Nop(1)}))}));
    chara_.PlayAction("walk");
    chara_.Update();
    EXPECT_EQ(textures_.asked, (std::vector<std::string>{"tstwalk", "tstwalkl", "tstwalkr"}));
    EXPECT_EQ(chara_.GetDrawer()->GetTextureList(), 11);
    EXPECT_FLOAT_EQ(chara_.GetAttachmentA()[2], 3.0f);
    EXPECT_FLOAT_EQ(chara_.GetAttachmentB()[0], 4.0f);
    // Counters 0, 1 stay; 2 reaches the frames and the Nop runs in the same update.
    chara_.Update();
    EXPECT_EQ(chara_.GetPlayer().GetIndex(), 0u);
    chara_.Update();
    EXPECT_EQ(chara_.GetPlayer().GetIndex(), 1u);
    EXPECT_EQ(chara_.GetDrawer()->GetTextureList(), -1) << "a Nop hides the image";
    // The fourth update ends the one-frame Nop and the fifth finds nothing left to run. The action
    // stays current at index 2, and the update hook still runs each time.
    chara_.Update();
    chara_.Update();
    EXPECT_EQ(chara_.GetPlayer().GetIndex(), 2u) << "the end of a list that does not loop";
    EXPECT_STREQ(Current(), "walk");
    EXPECT_EQ(chara_.updates, 5);
}

TEST_F(Character2DTest, ACharacterWithoutACodeShowsNothing)
{
    // The bare name is registered, so a lookup without a prefix would find list 11 and fail the
    // checks below.
    textures_.names = {{"walk", {11, 0}}};
    Start(json::array({Entry("walk", json::array({Cell("walk", 2)}))}));
    chara_.SetCharacter(kRow + 1, &textures_);
    chara_.PlayAction("walk");
    chara_.Update();
    EXPECT_TRUE(textures_.asked.empty());
    EXPECT_EQ(chara_.GetDrawer()->GetTextureList(), -1);
}

TEST_F(Character2DTest, ActionChangesKeepStopOrSwitch)
{
    Start(json::array({Entry("keep", json::array({Change("KeepAction"), Nop(5)})),
                       Entry("lost", json::array({Change("nowhere"), Nop(5)})),
                       Entry("go", json::array({Change("target")})), Entry("target", json::array({Nop(5)})),
                       Entry("when", json::array({{{"Action", "ActionChange"}, {"NextAction", "target"},
                                                   {"Condition", "Air"}, {"Comp", "NE"}},
                                                  Nop(5)}))}));
    // The index is the command reached after one update. The five-frame Nops hold the character
    // there, so 1 means the list went on past the change and 0 that a new action began or none is
    // left.
    struct Case {
        const char* play;
        uint32_t attributes;
        const char* after;
        uint32_t index;
    } cases[] = {
        {"keep", 0, "keep", 1},
        {"lost", 0, "(none)", 0},
        {"go", 0, "target", 0},
        {"when", 0, "target", 0},                   // Air not set: "NE" passes
        {"when", kAttributeAir, "when", 1},         // Air set: the test fails, next command
    };
    for (const Case& c : cases) {
        chara_.PlayAction(c.play);
        // Bits left by the case before would decide the condition, so they are cleared first. The
        // condition is tested when the command runs, so setting them after PlayAction is early
        // enough.
        chara_.ClearAttribute(~0u);
        chara_.SetAttribute(c.attributes);
        chara_.Update();
        EXPECT_STREQ(Current(), c.after) << c.play << " with " << c.attributes;
        EXPECT_EQ(chara_.GetPlayer().GetIndex(), c.index) << c.play;
    }
}

TEST_F(Character2DTest, TestAttributeModes)
{
    // Mode 0 passes if at least one bit of the mask is set, mode 1 if none is; 2 and -1 pass
    // whatever the bits. With 0x2 set and mask 0x3, mode 0 is true and mode 1 false. The character
    // is not set up here, as attributes do not need it.
    struct Case {
        uint32_t set, mask;
        int32_t mode;
        bool expected;
    } cases[] = {
        {0x1, 0x3, 0, true}, {0x2, 0x3, 0, true}, {0x0, 0x3, 0, false},
        {0x1, 0x3, 1, false}, {0x2, 0x3, 1, false}, {0x0, 0x3, 1, true},
        {0x0, 0x3, 2, true}, {0x3, 0x3, -1, true},
    };
    for (const Case& c : cases) {
        chara_.ClearAttribute(~0u);
        chara_.SetAttribute(c.set);
        EXPECT_EQ(chara_.TestAttribute(c.mask, c.mode), c.expected) << c.set << " " << c.mask << " " << c.mode;
    }
}

TEST_F(Character2DTest, StartingAnActionFinalizesInitializesAndClearsLoop)
{
    Start(json::array({WithInit(Entry("a", json::array({Nop(9)})), json::array({Attribute("EnableAttribute", "Ground")}),
                                json::array({Attribute("EnableAttribute", "Air")})),
                       Entry("b", json::array({Nop(9)}))}));
    chara_.SetAttribute(kAttributeAnimLoop);
    // The lists run inside PlayAction, so the attributes can be checked without an update.
    chara_.PlayAction("a");
    EXPECT_EQ(chara_.GetAttributes(), kAttributeGround) << "AnimLoop cleared, init list run";
    // This only queues "b"; the PlayAction below starts it at once and empties the queue.
    chara_.SetNextAction("b");
    EXPECT_NE(chara_.GetPlayer().GetQueued(), nullptr);
    chara_.PlayAction("b");
    EXPECT_EQ(chara_.GetAttributes(), kAttributeGround | kAttributeAir) << "a's finalize list ran";
    EXPECT_EQ(chara_.GetPlayer().GetQueued(), nullptr);
    EXPECT_TRUE(chara_.HasAction("b"));
    EXPECT_FALSE(chara_.HasAction("c"));
}

TEST_F(Character2DTest, LoopsRestartAndAQueuedActionFollowsInTheSameUpdate)
{
    // The list must switch AnimLoop on itself, because starting an action clears it.
    const json loopOn = Attribute("EnableAttribute", "AnimLoop");
    Start(json::array({Entry("loop", json::array({loopOn, Nop(1)})), Entry("next", json::array({Nop(3)})),
                       Entry("empty", json::array())}));
    chara_.PlayAction("loop");
    chara_.Update();   // AnimLoop on, Nop counter 0
    chara_.Update();   // Nop done: back to the start, AnimLoop again, Nop counter 0
    EXPECT_STREQ(Current(), "loop");
    EXPECT_EQ(chara_.GetPlayer().GetIndex(), 1u);
    EXPECT_EQ(chara_.GetPlayer().GetElapsed(), 1);
    chara_.SetNextAction("next");
    chara_.Update();
    EXPECT_STREQ(Current(), "next") << "the queue wins over the loop";
    EXPECT_EQ(chara_.GetPlayer().GetCounter(), 1) << "and its first command ran in the same update";

    chara_.PlayAction("empty");
    // Set after PlayAction, which would clear it. A looping list with no commands has nothing to
    // wait on, yet the update must return.
    chara_.SetAttribute(kAttributeAnimLoop);
    chara_.Update();
    EXPECT_EQ(chara_.GetPlayer().GetIndex(), 0u);
    EXPECT_STREQ(Current(), "empty");
}

TEST_F(Character2DTest, ActionsThatNeverWaitReturnWithOneLogLine)
{
    report_test::ReportSandbox sandbox;
    // None of these commands takes a frame: "spin" loops over two attribute changes, and "ping"
    // and "pong" keep starting each other, so one update could go round without end.
    const json loopOn = Attribute("EnableAttribute", "AnimLoop");
    Start(json::array({Entry("spin", json::array({loopOn, Attribute("DisableAttribute", "Air")})),
                       Entry("ping", json::array({Change("pong")})), Entry("pong", json::array({Change("ping")}))}));
    // For the pair the log may name either action, so only the opening quote and the shared first
    // letter are looked for.
    struct Case {
        const char* play;
        const char* named;
    } cases[] = {{"spin", "\"spin\""}, {"ping", "\"p"}};
    for (const Case& c : cases) {
        // A fresh setup keeps one case's state out of the next. Only log text added after this
        // point is counted, and three updates must add one line in total, not one each.
        chara_.Release();
        chara_.Setup(kRow, &textures_, &provider_);
        const std::string before = sandbox.Log();
        chara_.PlayAction(c.play);
        for (int frame = 0; frame < 3; ++frame)
            chara_.Update();   // returns: that is the test
        const std::string added = sandbox.Log().substr(before.size());
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << c.play << ": " << added;
        EXPECT_NE(added.find(c.named), std::string::npos) << added;
    }
}

TEST_F(Character2DTest, FallingFollowsTheAttributesGravityAndComesBackAtTheTop)
{
    // No action is needed to fall. The step grows by the same amount each frame, -0.1637 and then
    // -0.3273, and the velocity after both is their sum, -0.491.
    Start(json::array());
    chara_.Update();
    EXPECT_FLOAT_EQ(chara_.GetLastFallStep(), -0.16366667f);
    EXPECT_FLOAT_EQ(chara_.GetPosition()[1], -0.16366667f);
    chara_.Update();
    EXPECT_FLOAT_EQ(chara_.GetLastFallStep(), -0.3273333f);
    EXPECT_NEAR(chara_.GetVelocity()[1], -0.4910000f, 1e-6f);

    // Air cuts the step to a hundredth and Ground to a half; with both set Air wins. The scale
    // multiplies the result, so 0 stops the fall.
    struct Case {
        uint32_t attributes;
        float scale, step;
    } cases[] = {{kAttributeAir, 1, -0.0016366666f},
                 {kAttributeGround, 1, -0.08183333f},
                 {kAttributeAir | kAttributeGround, 1, -0.0016366666f},
                 {0, 0.5f, -0.16366667f * 0.5f},
                 {0, 0, 0}};
    for (const Case& c : cases) {
        const float zero[3] = {0, 0, 0};
        chara_.SetPosition(zero);
        // The step builds up from frame to frame, so each case must start from rest to show its
        // first step.
        chara_.StopFalling();
        chara_.ClearAttribute(~0u);
        chara_.SetAttribute(c.attributes);
        chara_.SetGravityScale(c.scale);
        chara_.Update();
        EXPECT_FLOAT_EQ(chara_.GetLastFallStep(), c.step) << c.attributes << " " << c.scale;
    }

    chara_.ClearAttribute(~0u);
    // The last case left the scale at 0, which would keep the character from falling past the
    // bottom.
    chara_.SetGravityScale(1);
    // One step from -9.9 leads to about -10.06, past the lower end: the character reappears at
    // height 10 at rest, with x unchanged.
    const float low[3] = {2, -9.9f, 4};
    chara_.SetPosition(low);
    chara_.Update();
    EXPECT_FLOAT_EQ(chara_.GetPosition()[1], 10.0f);
    EXPECT_FLOAT_EQ(chara_.GetPosition()[0], 2.0f);
    EXPECT_FLOAT_EQ(chara_.GetVelocity()[1], 0.0f);
    EXPECT_FLOAT_EQ(chara_.GetLastFallStep(), 0.0f);
}

TEST_F(Character2DTest, NothingHappensBeforeSetupAndReleaseEmptiesTheCharacter)
{
    // Without Setup, Update neither calls the hook nor lets the character fall.
    Probe idle;
    idle.Update();
    idle.Draw();
    EXPECT_EQ(idle.updates + idle.draws, 0);
    EXPECT_FLOAT_EQ(idle.GetPosition()[1], 0.0f);

    Start(json::array({Entry("walk", json::array({Nop(3)}))}));
    EXPECT_EQ(chara_.setups, 1);
    chara_.PlayAction("walk");
    chara_.Release();
    EXPECT_EQ(chara_.releases, 1);
    EXPECT_EQ(chara_.GetDrawer(), nullptr);
    EXPECT_EQ(chara_.GetPlayer().GetCurrent(), nullptr);
    EXPECT_FALSE(chara_.IsSetUp());
    // The fixture still owns the loaded actions, so the same provider serves a second setup.
    chara_.Setup(kRow, &textures_, &provider_);
    chara_.PlayAction("walk");
    EXPECT_STREQ(Current(), "walk");
}

TEST_F(Character2DTest, PaletteChangesReachTheDrawer)
{
    Start(json::array({Entry("tint", json::array({{{"Action", "PaletteChange"}, {"Palette", 3}}, Nop(1)}))}));
    chara_.PlayAction("tint");
    chara_.Update();
    EXPECT_EQ(chara_.GetDrawer()->GetPaletteHandle(), 40);
    EXPECT_EQ(chara_.GetDrawer()->GetPaletteIndex(), 3);
}

} // namespace
