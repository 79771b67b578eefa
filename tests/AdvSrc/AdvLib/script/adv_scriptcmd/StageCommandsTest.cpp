// The camera, character and stage command bodies over a recording stage: what each asks of
// the stage, the defaults that stand for left-out arguments, and what they report.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/AdvCommandReport.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd_stage.h"

namespace {

using advlib::AdvScriptArg;
using advlib::AdvStageCharacter;

// The report sink is a plain function that carries no state, so the texts it receives are gathered
// in a global. SetUp and TearDown clear it to keep tests apart.
std::vector<std::string> g_reports;
void Record(const char* text) { g_reports.push_back(text); }

// Commands are logged as short texts in call order. The values a text leaves out are kept in
// fields, which start at -1 or null so that a value never set can be told from a real one.
struct FakeCamera final : advlib::AdvStageCamera {
    std::vector<std::string> calls;
    // The pointer itself is kept, not the three numbers, so a test can check that the camera was
    // handed the character's own position.
    const float* followed = nullptr;
    int32_t easeKind = -1;
    float easeGain = -1, speed = -1, amplitude[3] = {};
    void MoveTo(int32_t frames, const float p[3]) override
    {
        // Only x is logged, cut to a whole number. Points that differ just in y or z look the same
        // here.
        calls.push_back("move " + std::to_string(frames) + " " + std::to_string(int(p[0])));
    }
    void Follow(int32_t frames, const float* p) override
    {
        calls.push_back("follow " + std::to_string(frames));
        followed = p;
    }
    void SetEasing(int32_t kind, float gain) override
    {
        easeKind = kind;
        easeGain = gain;
    }
    void ZoomTo(int32_t frames, float fov) override
    {
        calls.push_back("zoom " + std::to_string(frames) + " " + std::to_string(int(fov)));
    }
    void StartRandomShake(int32_t frames, const float a[3]) override
    {
        calls.push_back("random " + std::to_string(frames));
        // The size comes from the member array. The parameter is only a pointer, and its size
        // would be wrong.
        std::memcpy(amplitude, a, sizeof amplitude);
    }
    void StartSineShake(int32_t frames, const float a[3], float s) override
    {
        calls.push_back("sine " + std::to_string(frames));
        std::memcpy(amplitude, a, sizeof amplitude);
        speed = s;
    }
};

// Stands in for a character and logs what it is asked to do. Warp, the slot setters, the facing
// and the fixed direction change fields without an entry in calls, so tests check those fields
// directly.
struct FakeCharacter final : AdvStageCharacter {
    float position[3] = {0, 0, 0};
    std::vector<std::string> calls;
    // The order is that of the slot indices: 0 newtral, 1 falling, 2 landing, 3 default_move, 4
    // default_jump. A walk thus falls back on 101C and a throw on 131C.
    std::string slots[kSlotCount] = {"100C", "133C", "134C", "101C", "131C"};
    bool fixed = false;
    int facing = -1;
    int32_t waypoints = -1;
    float speed = -1;
    bool ownSpeed = false;
    std::string arrival;
    const float* GetCharacterPosition() override { return position; }
    void Warp(const float p[3]) override { std::memcpy(position, p, sizeof position); }
    void PlayAction(const char* name) override { calls.push_back(std::string("play ") + name); }
    const char* GetActionName(int32_t slot) const override
    {
        // An empty string here means that the slot has no action, which callers see as null.
        // SetActionName does the reverse and stores null as an empty string.
        return slots[slot].empty() ? nullptr : slots[slot].c_str();
    }
    void SetActionName(int32_t slot, const char* name) override { slots[slot] = name != nullptr ? name : ""; }
    // The marker word lets a test tell a reset from a slot that was set or emptied.
    void ResetActionName(int32_t slot) override { slots[slot] = "reset"; }
    void SetFixDirection(bool on) override { fixed = on; }
    void SetFacing(uint8_t f) override { facing = f; }
    void SetShadowVisible(bool on) override { calls.push_back(on ? "shadow on" : "shadow off"); }
    void AttachProp(advlib::AdvStageProp*) override { calls.push_back("hold"); }
    void DetachProp() override { calls.push_back("release"); }
    // The points are not kept, only their number. The arrival name goes straight into a string, so
    // it must not be null.
    void StartStraightMove(const float (*)[3], int32_t count, bool own, float s, const char* a) override
    {
        calls.push_back("straight");
        waypoints = count;
        ownSpeed = own;
        speed = s;
        arrival = a;
    }
    void StartThrow(const float target[3], int32_t frames) override
    {
        calls.push_back("throw " + std::to_string(frames) + " " + std::to_string(int(target[0])));
    }
    void PlaceAt(const float p[3]) override
    {
        calls.push_back("place " + std::to_string(int(p[0])));
        std::memcpy(position, p, sizeof position);
    }
};

// Map nodes do not move, so a pointer to one character stays good when another is added.
struct FakeStage : advlib::AdvStage {
    FakeCamera camera;
    std::map<std::string, FakeCharacter> characters;
    std::vector<std::string> calls;
    bool created = true;
    advlib::AdvStageCamera* GetCamera() override { return &camera; }
    AdvStageCharacter* FindCharacter(const char* handle) override
    {
        // A lookup with find leaves the map as it is. The [] operator would create the missing
        // character and hide the very case the tests need.
        auto found = characters.find(handle);
        return found != characters.end() ? &found->second : nullptr;
    }
    // The request is logged and answered with the preset result, but no character is added even
    // when that result is true.
    bool CreateCharacter(const char* code, const char* handle) override
    {
        calls.push_back(std::string("create ") + code + " " + handle);
        return created;
    }
    int32_t GetCharacterCount() override { return int32_t(characters.size()); }
    // Characters come in the order of their handles, and index must be below the count, as nothing
    // checks it.
    AdvStageCharacter* GetCharacter(int32_t index) override
    {
        auto it = characters.begin();
        std::advance(it, index);
        return &it->second;
    }
    // No prop is ever found, so commands that need one always take their not-found path.
    advlib::AdvStageProp* FindStageObject(const char*) override { return nullptr; }
    void SetStagePlacement(const char* placement) override { calls.push_back(std::string("placement ") + placement); }
    void ChangeBackground(const char* name) override { calls.push_back(std::string("bg ") + name); }
};

// An argument as the decoder gives it: a string (integer view 0) or a number (its string
// view "dummy", as string 0 of our compiled files).
AdvScriptArg S(const char* text) { return {0, text, 0.0f}; }
AdvScriptArg I(int32_t value) { return {value, "dummy", float(value)}; }
// The integer view is cut toward zero: 30.9 is seen as 30 by a command that reads it as an
// integer.
AdvScriptArg F(float value) { return {int32_t(value), "dummy", value}; }

// Each test gets its own stage with one character, "hero". The stage and the report sink are set
// globally, so TearDown must take both back before the fixture and its stage are destroyed.
class StageCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_reports.clear();
        advlib::SetScriptCommandReportSink(Record);
        advlib::SetAdvStage(&stage);
        // Naming the key is enough to create the character with its default slots.
        stage.characters["hero"];
    }
    void TearDown() override
    {
        advlib::SetAdvStage(nullptr);
        advlib::SetScriptCommandReportSink(nullptr);
        g_reports.clear();
    }
    bool Run(int32_t id, std::vector<AdvScriptArg> given)
    {
        // Arguments that are not given keep the default of AdvScriptArg. The list must not be
        // longer than the array, since the copy has no bound of its own.
        AdvScriptArg args[advlib::kScriptArgCount];
        for (size_t i = 0; i < given.size(); ++i)
            args[i] = given[i];
        return advlib::RunStageCommand(id, args);
    }
    FakeCharacter& Hero() { return stage.characters["hero"]; }

    FakeStage stage;
};

// The command numbers as the dispatcher takes them.
constexpr int32_t kBgModel = 26, kStageObject = 28, kMoveStageObject = 29, kCreate = 39, kFlag = 40,
                  kEventAction = 41, kResetEventAction = 42, kWarp = 43, kAnim = 44, kMove = 45, kMoveEx = 46,
                  kFace = 47, kHold = 48, kShadow = 50, kLookatPosition = 55, kLookatCharacter = 56, kZoom = 57,
                  kShake = 58;

TEST_F(StageCommandsTest, OnlyTheCameraCharacterAndStageCommandsAreRunHere)
{
    // These numbers include the nearest neighbours of the three handled ranges, such as 25 and 33
    // around 26 to 32, and 54 and 59 around 55 to 58.
    for (int32_t id : {0, 8, 15, 25, 33, 38, 51, 54, 59, 68})
        EXPECT_FALSE(Run(id, {})) << id;
    // The edges of the ranges are claimed even though no character is called "nobody". The result
    // says whose command it is, not whether it worked.
    for (int32_t id : {26, 32, 39, 50, 55, 58})
        EXPECT_TRUE(Run(id, {S("nobody")})) << id;
    // The loop above has already logged a background change, so the list is emptied before it can
    // show that nothing happens without a stage.
    stage.calls.clear();
    advlib::SetAdvStage(nullptr);
    EXPECT_TRUE(Run(kBgModel, {S("room")})) << "no stage: nothing, but the command is still this file's";
    EXPECT_TRUE(stage.calls.empty());
}

TEST_F(StageCommandsTest, FacingWordsInAnyCaseAndOtherWordsReported)
{
    // "rightward" shows that the whole word is compared and not just its beginning. An empty word
    // is reported like any other unknown one.
    struct Case {
        const char* word;
        int facing;   // -1: reported, unchanged
    } cases[] = {{"right", 1}, {"RIGHT", 1}, {"R", 1}, {"r", 1}, {"Left", 0}, {"L", 0}, {"rightward", -1},
                 {"up", -1}, {"", -1}, {"rightxxxxxxxxxxxxx", -1}};
    for (const Case& c : cases) {
        g_reports.clear();
        // -1 is neither left nor right, so a facing left untouched can be told from one that was
        // set.
        Hero().facing = -1;
        Run(kFace, {S("hero"), S(c.word)});
        EXPECT_EQ(Hero().facing, c.facing) << c.word;
        if (c.facing < 0) {
            ASSERT_EQ(g_reports.size(), 1u) << c.word;
            EXPECT_EQ(g_reports[0], std::string("Error: face_character(\"hero\", \"") + c.word + "\")\nInvalid argument.");
        } else {
            EXPECT_TRUE(g_reports.empty()) << c.word;
        }
    }
}

TEST_F(StageCommandsTest, OnlyTrueSetsTheKeptDirection)
{
    struct Case {
        const char* flag;
        const char* value;
        bool fixed;
    } cases[] = {{"fix_direction", "true", true}, {"fix_direction", "false", false}, {"fix_direction", "1", false},
                 {"fix_direction", "TRUE", false}};
    for (const Case& c : cases) {
        // Starting from the opposite value means that a command that did nothing would fail every
        // case, including those that expect false.
        Hero().fixed = !c.fixed;
        Run(kFlag, {S("hero"), S(c.flag), S(c.value)});
        EXPECT_EQ(Hero().fixed, c.fixed) << c.value;
    }
    Hero().fixed = true;
    Run(kFlag, {S("hero"), S("other_flag"), S("false")});
    EXPECT_TRUE(Hero().fixed) << "another flag changes nothing";
}

TEST_F(StageCommandsTest, MissingHandlesAndFailedCreationsAreReported)
{
    Run(kWarp, {S("ghost"), F(1), F(2), F(3)});
    // A missing character stops the command before the camera is asked to follow, so the call list
    // below is still empty.
    Run(kLookatCharacter, {I(10), S("ghost"), S("sigmoid")});
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_NE(g_reports[0].find("Not found character. handleName[ghost]"), std::string::npos) << g_reports[0];
    EXPECT_TRUE(stage.camera.calls.empty());
    stage.created = false;
    Run(kCreate, {S("amber"), S("hero2")});
    ASSERT_EQ(g_reports.size(), 3u);
    EXPECT_EQ(g_reports[2], "Failed to create character. characterName[amber], handleName[hero2]");
    // Here the character exists and only the prop is missing, so the report names the prop.
    Run(kHold, {S("hero"), S("cup")});
    ASSERT_EQ(g_reports.size(), 4u);
    EXPECT_EQ(g_reports[3], "Error: hold_stageobject(\"hero\", \"cup\")\n Not found stageobject[cup].");
    Run(kMoveStageObject, {S("cup"), I(10), S("straight"), S("(1,0,0)")});
    ASSERT_EQ(g_reports.size(), 5u);
    EXPECT_NE(g_reports[4].find("Not found stageobject. handleName[cup]"), std::string::npos) << g_reports[4];
}

TEST_F(StageCommandsTest, AWalkTakesTheSlotActionsForLeftOutOnes)
{
    // "dummy" stands for a left-out action. The start action comes from slot 3, 101C, and the
    // arrival action from slot 0, 100C.
    Run(kMove, {S("hero"), S("(1,0,0)(2,0,0)"), S("dummy"), S("dummy")});
    EXPECT_EQ(Hero().calls, (std::vector<std::string>{"play 101C", "straight"}));
    EXPECT_EQ(Hero().waypoints, 2);
    // This command takes no frame count, so the character walks at its own speed.
    EXPECT_TRUE(Hero().ownSpeed);
    EXPECT_EQ(Hero().arrival, "100C");
    Hero().calls.clear();
    // With the slot empty GetActionName gives null, and the walk starts without a play call. The
    // arrival action was named, so it is used as given.
    Hero().slots[AdvStageCharacter::kSlotMove].clear();
    Run(kMove, {S("hero"), S("(1,0,0)"), S("dummy"), S("wave")});
    EXPECT_EQ(Hero().calls, (std::vector<std::string>{"straight"})) << "an empty slot plays nothing";
    EXPECT_EQ(Hero().arrival, "wave");
}

TEST_F(StageCommandsTest, AStraightMoveGoesAtItsPathLengthOverItsFrames)
{
    // The path starts where the character stands: 3 from x = 1 to 4, then 4 along z, together 7.
    // Over 10 frames that is 0.7 a frame; leaving out the first leg would give 0.4.
    Hero().position[0] = 1;
    Run(kMoveEx, {S("hero"), I(10), S("straight"), S("(4,0,0)(4,0,4)"), S("run"), S("dummy")});
    EXPECT_EQ(Hero().calls, (std::vector<std::string>{"play run", "straight"}));
    EXPECT_FALSE(Hero().ownSpeed);
    EXPECT_FLOAT_EQ(Hero().speed, 0.7f);
    EXPECT_EQ(Hero().arrival, "100C");
}

TEST_F(StageCommandsTest, NoFramesPutsTheCharacterOnTheLastPointAndEndsItsMove)
{
    // With no frames there is no speed to work out, so neither an action nor a walk starts. The
    // single "place 5" shows that the first point is passed over, and a negative count is treated
    // like zero.
    for (int32_t frames : {0, -3}) {
        Hero().calls.clear();
        Run(kMoveEx, {S("hero"), I(frames), S("straight"), S("(1,0,0)(5,0,0)"), S("dummy"), S("dummy")});
        EXPECT_EQ(Hero().calls, (std::vector<std::string>{"place 5"})) << frames;
    }
}

TEST_F(StageCommandsTest, AThrowPlaysTheJumpSlotForALeftOutActionAndAimsAtTheFirstPoint)
{
    // Only the first point is the target. The second point and the arrival word leave no trace in
    // the recorded calls.
    Run(kMoveEx, {S("hero"), I(30), S("projectile"), S("(6,3,0)(9,9,9)"), S("dummy"), S("land")});
    EXPECT_EQ(Hero().calls, (std::vector<std::string>{"play 131C", "throw 30 6"}));
    Hero().calls.clear();
    Run(kMoveEx, {S("hero"), I(30), S("fly"), S("(6,3,0)"), S("dummy"), S("dummy")});
    EXPECT_TRUE(Hero().calls.empty()) << "another mode: nothing";
}

TEST_F(StageCommandsTest, AnEmptyPointListIsReportedAndDoesNothing)
{
    // Zero frames would normally place the character on the last point. With no point read from
    // the text there is none, so the command reports its arguments and stops.
    Run(kMoveEx, {S("hero"), I(0), S("straight"), S("nothing here"), S("dummy"), S("dummy")});
    EXPECT_TRUE(Hero().calls.empty());
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0],
              "move_character_ex(hero, 0, straight, nothing here, dummy, dummy); vectorText is invalid format.");
}

TEST_F(StageCommandsTest, PointsPastFourAreReportedAndLeftOut)
{
    // Six points are given and four are used, while the report states the number given.
    Run(kMove, {S("hero"), S("(1,0,0)(2,0,0)(3,0,0)(4,0,0)(5,0,0)(6,0,0)"), S("dummy"), S("dummy")});
    EXPECT_EQ(Hero().waypoints, 4);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find("6 points given"), std::string::npos) << g_reports[0];
    g_reports.clear();
    // The cut to four comes before the last point is chosen, so the character lands on 4 and not
    // on 5.
    Run(kMoveEx, {S("hero"), I(0), S("straight"), S("(1,0,0)(2,0,0)(3,0,0)(4,0,0)(5,0,0)"), S("dummy"), S("dummy")});
    EXPECT_EQ(Hero().calls.back(), "place 4") << "the last point of the move it makes";
}

TEST_F(StageCommandsTest, ActionSlotsByNameAndUnknownNamesIgnored)
{
    // Emptying a slot is different from resetting it: "dummy" leaves it without an action, and the
    // reset command calls ResetActionName.
    Run(kEventAction, {S("hero"), S("landing"), S("dummy")});
    EXPECT_EQ(Hero().slots[AdvStageCharacter::kSlotLanding], "") << "dummy empties the slot";
    Run(kEventAction, {S("hero"), S("default_jump"), S("hop")});
    EXPECT_EQ(Hero().slots[AdvStageCharacter::kSlotJump], "hop");
    Run(kResetEventAction, {S("hero"), S("default_jump")});
    EXPECT_EQ(Hero().slots[AdvStageCharacter::kSlotJump], "reset");
    // Names are matched by exact case and in full, so "Landing" and "jump" find no slot. Both are
    // passed over without a report, unlike a wrong facing word.
    Run(kEventAction, {S("hero"), S("Landing"), S("x")});
    Run(kResetEventAction, {S("hero"), S("jump")});
    EXPECT_EQ(Hero().slots[AdvStageCharacter::kSlotLanding], "");
    EXPECT_TRUE(g_reports.empty());
    // The accepted spelling is "newtral"; "neutral" counts as unknown. Unknown names give 6, which
    // none of the five slot names has, and callers must test for it before they index.
    struct Case {
        const char* name;
        int32_t index;
    } cases[] = {{"newtral", 0}, {"falling", 1}, {"landing", 2}, {"default_move", 3}, {"default_jump", 4},
                 {"neutral", 6}, {"", 6}};
    for (const Case& c : cases)
        EXPECT_EQ(advlib::AdvActionSlotIndex(c.name), c.index) << c.name;
}

TEST_F(StageCommandsTest, CameraCommandsPassTheirFramesPointsAndEasing)
{
    // "sigmoid" gives easing kind 1 with a gain of 4. Another spelling falls back to kind 0 and
    // gain 0, and the move is still made, which is why "move 20 3" appears twice in the log.
    Run(kLookatPosition, {I(20), F(3), F(0), F(1), S("sigmoid")});
    EXPECT_EQ(stage.camera.easeKind, 1);
    EXPECT_EQ(stage.camera.easeGain, 4.0f);
    Run(kLookatPosition, {I(20), F(3), F(0), F(1), S("Sigmoid")});
    EXPECT_EQ(stage.camera.easeKind, 0) << "the spelling is exact";
    EXPECT_EQ(stage.camera.easeGain, 0.0f);
    Run(kLookatCharacter, {I(15), S("hero"), S("dummy")});
    // Comparing addresses shows that the camera gets the character's live position, so it can
    // follow later moves.
    EXPECT_EQ(stage.camera.followed, Hero().position);
    Run(kZoom, {I(12), F(30.0f)});
    Run(kShake, {S("sin"), I(40), F(0.4f), F(0.3f), F(30.9f)});
    EXPECT_EQ(stage.camera.speed, 30.0f) << "the speed truncated";
    // The command gives only two amplitudes, so the third axis stays still.
    EXPECT_EQ(stage.camera.amplitude[2], 0.0f);
    // The word is matched by exact case: "SIN" is not "sin" and starts the random shake.
    Run(kShake, {S("SIN"), I(8), F(1), F(1), F(5)});
    EXPECT_EQ(stage.camera.calls, (std::vector<std::string>{"move 20 3", "move 20 3", "follow 15", "zoom 12 30",
                                                            "sine 40", "random 8"}));
}

TEST_F(StageCommandsTest, TheStageCommandsReachTheBackgroundAndThePlacement)
{
    // Across these three commands the hero logs one release, and command 27 leaves no entry in
    // either list.
    Run(kBgModel, {S("room")});
    Run(27, {S("motion")});
    Run(kStageObject, {S("props")});
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"bg room", "placement props"}));
    EXPECT_EQ(Hero().calls, (std::vector<std::string>{"release"})) << "the carried prop is let go first";
    Run(kShadow, {S("hero"), S("true")});
    // Just as with the kept direction, "yes" is not "true", so the shadow is switched off and not
    // left as it was.
    Run(kShadow, {S("hero"), S("yes")});
    Run(kAnim, {S("hero"), S("200C")});
    EXPECT_EQ(Hero().calls, (std::vector<std::string>{"release", "shadow on", "shadow off", "play 200C"}));
}

} // namespace
