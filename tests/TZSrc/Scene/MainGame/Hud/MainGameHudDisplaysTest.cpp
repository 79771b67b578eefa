// The HUD's progress, gauge and eating-race commands on a made-up match: a rig of four
// characters, a sequence whose counters each test sets, and every image name the commands
// can build registered under its own index, so a test reads back the name an object shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ScriptedRule.h"
#include "TZSrc/Character/BuffIds.h"
#include "support/CharacterRig.h"
#include "support/HudCommand.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Survival/SurvivalHudServices.h"

namespace {

// Stands in for the match sequence. The three overridden getters return plain fields, so a test
// moves the lap, the lap count or the clock style by assignment. Sub-phase and court side come
// from the fake base and are set the same way.
class HudSequence : public chara_test::FakeSequence {
public:
    // Hands out the shared state by reference, so a counter written through it is what the next
    // command reads. Nothing advances between two runs unless the test writes it.
    MainGameSequenceState& S() { return *state; }
    // The round number is the zero-based lap: with three laps, 0 is the first and 2 the final one.
    int32_t GetRoundNo() const override { return lap; }
    int32_t GetLapCount() const override { return laps; }
    int32_t GetClockStyle() const override { return clockStyle; }

    int32_t lap = 0;
    int32_t laps = 1;
    int32_t clockStyle = 0;
};

// A background whose weather can change between two runs of the same command. SetUp does not
// install it; a test that needs it puts it in the hub, and TearDown puts the saved background
// back.
class WeatherBG : public gameBGManager {
public:
    int32_t GetWeatherKind() const override { return weather; }
    int32_t weather = 0;
};

// The survival controller reduced to a list of slot kinds and one progress value. GetSlotKind
// indexes the list directly, so the slot must already have been checked against GetSlotCount.
class FakeSurvivalUi : public game_KivtanETCController {
public:
    int32_t GetSlotCount() const override { return static_cast<int32_t>(kinds.size()); }
    int32_t GetSlotKind(int32_t slot) const override { return kinds[static_cast<size_t>(slot)]; }
    // The sum is held to 0..1 here, so an amount of 2.0 on top of 0.3 leaves exactly 1.0.
    void AddProgress(float amount) override { progress = std::min(1.0f, std::max(0.0f, progress + amount)); }
    float GetProgress() const override { return progress; }
    std::vector<int32_t> kinds;
    float progress = 0.0f;
};

// Every image the commands under test can show.
std::vector<std::string> ImageNames()
{
    // The position in this list decides the image number: SetUp registers entry i as i + 1. One
    // test names a number outright, 48 for Skill_Unknown.hip, which is the 48th entry, so
    // inserting a name before it makes the two disagree.
    std::vector<std::string> n = {"UI_CD_Go.hip", "UI_CD_1.hip", "UI_CD_2.hip", "UI_CD_3.hip", "font_timeup.hip",
                                  "font_gameset.hip", "num_time.hip", "UI_RP_Start.hip", "UI_RP_Goal.hip",
                                  "UI_NdLap.hip", "UI_RdLap.hip", "UI_ThLap.hip", "UI_FinalLap.hip",
                                  "UI_RacePeriodIcon.hip", "UI_RacePeriodIcon_Passed.hip", "UI_BallBase.hip",
                                  "UI_BasketBall.hip", "UI_BasketBall_n.hip", "UI_Bak_Start.hip", "UI_Bak_Goal.hip",
                                  "weather_wind_l.hip", "weather_wind_r.hip", "weather_thunder.hip",
                                  "weather_obstacle_l.hip", "weather_obstacle_r.hip", "gmk_banana_icon.hip",
                                  "gmk_coin_rainbow_icon.hip", "gmk_banana00.hip", "gmk_coin_rainbow00.hip",
                                  "UI_Dodge_FastForward_On_00.hip", "UI_Dodge_FastForward_On_01.hip",
                                  "UI_Dodge_FastForward_Off.hip", "Survival_TresureCarrot_01.hip",
                                  "Survival_WeaponIcon_01.hip", "Survival_WeaponIcon_12.hip",
                                  "Survival_TresureClock_01.hip", "Survival_TresureClock_02.hip",
                                  "UI_Debuff_Ufo.hip", "UI_Debuff_none.hip", "UI_Buff_RunSmallDash.hip",
                                  "UI_Buff_SkillMax_3.hip", "UI_MugenIcon00.hip", "UI_JammingIcon02.hip",
                                  "UI_FullrangeJammingIcon01.hip", "UI_ShootGauge_Short_Base.hip",
                                  "UI_ShootGauge_Middle_Base.hip", "UI_ShootGauge_Long_Base.hip", "Skill_Unknown.hip",
                                  "RunSkill_SpeedRob.hip", "Eater_SpeedNun_g.hip", "Eater_SpeedNun_m.hip",
                                  "Eater_SpeedNun_n.hip", "Eater_Speed.hip", "UI_DidazIcon_Eater.hip",
                                  "UI_DidazIcon_Server.hip", "UI_DidazPutLaneGuideBack_1P.hip",
                                  "UI_DidazPutLaneGuideBack_3P.hip", "UI_BallIcon00.hip", "Live0_Woman.hip"};
    // Three digit families, one image per digit 0 to 9, for the commands that build a name from a
    // computed digit.
    for (int i = 0; i < 10; ++i) {
        n.push_back("TimeLeft_" + std::to_string(i) + ".hip");
        n.push_back("UI_Run_Board_Time" + std::to_string(i) + ".hip");
        n.push_back("font_" + std::to_string(i) + ".hip");
    }
    // The lap images run from the second to the ninth; the first lap is shown by UI_RP_Start.hip,
    // and a tenth has no entry.
    for (const char* lap : {"2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"})
        n.push_back(std::string("UI_RP_") + lap + "Lap.hip");
    return n;
}

// Common ground for the HUD tests: one object, made current in the body, on which a command is run
// and whose fields are then read back. The rig is the first member, so it is built before the
// object and body and destroyed after them.
class HudDisplayTest : public ::testing::Test {
protected:
    // The game type has to be known when the rig is built, so a derived fixture passes it up here
    // instead of changing it in SetUp.
    explicit HudDisplayTest(int32_t gameType = kGameTypeRun) : rig(Setup(gameType)) {}
    // Static because it runs in the constructor's initializer list, before the fixture has any
    // members to use.
    static chara_rig::RigSetup Setup(int32_t gameType)
    {
        chara_rig::RigSetup s;
        s.gameType = gameType;
        return s;
    }
    void SetUp() override
    {
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        hub = game_MainGameCommon::GetInstance();
        // Both managers are remembered before anything is replaced. The background is saved too,
        // although only the sequence is swapped here, because a test may install its own.
        savedSequence = hub->GetSequenceManager();
        savedBG = hub->GetBGManager();
        hub->SetSequenceManager(&sequence);
        names = ImageNames();
        // Numbers start at 1 because image 0 stands for the empty image; Image() takes the one off
        // again.
        for (size_t i = 0; i < names.size(); ++i)
            GAME_CETCManager::GetInstance().RegistTexture(names[i].c_str(), 1, static_cast<int32_t>(i) + 1, -1, 0);
        object.Reset();
        // The commands work on the body's current object, so this has to be set before the first
        // Run.
        body.current = &object;
    }
    void TearDown() override
    {
        body.current = nullptr;
        // A rig that could not be built stopped SetUp before it took the hub: nothing to put back.
        if (hub == nullptr)
            return;
        hub->SetSequenceManager(savedSequence);
        hub->SetBGManager(savedBG);
        // These pointers live in a singleton and may point at a test's local variables, so they
        // are cleared before the next test can read them.
        MainGameHud::GetInstance().kivtanUi = nullptr;
        MainGameHud::GetInstance().matchPointer = nullptr;
        GAME_CETCManager::GetInstance().ReleaseSceneData();
    }
    // Runs one HUD command by number on the current object, with its operands in order. The result
    // of interest is normally what the command leaves in the object, not the return value.
    int32_t Run(int32_t opcode, std::initializer_list<int32_t> ops = {}) { return RunHudCommand(body, opcode, ops); }
    // The name of the image the object shows ("" for the empty image).
    std::string Image() const
    {
        if (object.textures[0].handle == -1 || object.textures[0].image == 0)
            return "";
        const int32_t i = object.textures[0].image - 1;
        // A number outside the list reads as "?", which matches no expected name, so the
        // comparison fails instead of indexing past the end.
        return i >= 0 && i < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(i)] : "?";
    }
    // Plants a known image before a run. Afterwards the planted name means the command left the
    // image alone, and an empty name means it cleared it.
    void SetImage(const char* name) { object.SetImage(0, name); }

    chara_rig::CharacterRig rig;
    game_MainGameCommon* hub = nullptr;
    MainGameSequenceManager* savedSequence = nullptr;
    gameBGManager* savedBG = nullptr;
    HudSequence sequence;
    MainGame_CBase body;
    GAME_CETCObjParam object;
    std::vector<std::string> names;
};

// ---- Match progress ---------------------------------------------------------------------------

TEST_F(HudDisplayTest, StartCountdownImages)
{
    // The digits change every 60 counts: 3 holds from 187 down to 128, 2 from 127 to 68, and 1
    // starts at 67. Both edges of the first two windows are tried. Go shows at -60 and -69, while
    // 188 and above is too early for any image.
    const struct {
        int16_t counter;
        const char* image;
    } cases[] = {{187, "UI_CD_3.hip"}, {128, "UI_CD_3.hip"}, {127, "UI_CD_2.hip"}, {68, "UI_CD_2.hip"}, {67, "UI_CD_1.hip"},
                 {9, "UI_CD_1.hip"},   {-60, "UI_CD_Go.hip"}, {-69, "UI_CD_Go.hip"}, {188, ""}, {248, ""}};
    for (const auto& c : cases) {
        SetImage("UI_RP_Start.hip");
        sequence.S().countdown = c.counter;
        Run(10308);
        EXPECT_EQ(Image(), c.image) << "counter " << c.counter;
    }
}

// The counts lie 60 apart: 8 is count 1, and 8 + 4 * 60 = 248 is count 5. Count 6 is beyond the
// digits and clears the image. At count 0 parameter word 1 chooses the text, 0 for time up and 1
// for game set, and the pivot moves from 128 to 512.
TEST_F(HudDisplayTest, FinalCountImages)
{
    sequence.S().endCountdown = 8;  // count 1
    Run(10309);
    EXPECT_EQ(Image(), "font_1.hip");
    EXPECT_FLOAT_EQ(object.pivot[0], 128.0f);
    sequence.S().endCountdown = 248;  // count 5
    Run(10309);
    EXPECT_EQ(Image(), "font_5.hip");
    sequence.S().endCountdown = 308;  // count 6
    Run(10309);
    EXPECT_EQ(Image(), "");
    sequence.S().endCountdown = -60;  // count 0
    object.paramWords[1] = 0;
    Run(10309);
    EXPECT_EQ(Image(), "font_timeup.hip");
    EXPECT_FLOAT_EQ(object.rotationZ, 5.0f);
    EXPECT_FLOAT_EQ(object.pivot[0], 512.0f);
    object.paramWords[1] = 1;
    Run(10309);
    EXPECT_EQ(Image(), "font_gameset.hip");
    // Any other word leaves the object as it is.
    object.paramWords[1] = 2;
    Run(10309);
    EXPECT_EQ(Image(), "font_gameset.hip");
}

// A basket match whose scripted rule sets a limit of 7200 frames, two minutes at 60 frames a
// second. The clock tests choose the time left by writing the frames already played.
class HudClockTest : public HudDisplayTest {
protected:
    HudClockTest() : HudDisplayTest(kGameTypeBasket) {}
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only returns from that function. This check stops
        // the derived one as well, before it uses what the base did not prepare.
        ASSERT_NO_FATAL_FAILURE(HudDisplayTest::SetUp());
        script.timeLimit = 7200;
        sequence.S().rule = new sequence_test::ScriptedRule(script, log);
    }
    // Puts the clock's digit bytes together as text: bytes 0 and 1 are the minutes, 3 and 4 the
    // seconds. Byte 5, the extra-time mark, is checked separately.
    std::string Shown() const
    {
        return std::to_string(object.paramBytes[0]) + std::to_string(object.paramBytes[1]) + ":" +
               std::to_string(object.paramBytes[3]) + std::to_string(object.paramBytes[4]);
    }
    std::vector<std::string> log;
    sequence_test::RuleScript script;
};

// A part of a second counts as a whole one. With 3599 frames left, 59.98 seconds, the clock still
// shows 01:00; 3601 frames left give 01:01. It therefore reaches 00:00 only when no frame remains.
TEST_F(HudClockTest, SecondsAreRoundedUp)
{
    sequence.S().playFrames = 7200 - 3599;
    Run(10441);
    EXPECT_EQ(Shown(), "01:00");
    EXPECT_EQ(object.paramBytes[5], 0);
    sequence.S().playFrames = 7200 - 3600;
    Run(10441);
    EXPECT_EQ(Shown(), "01:00");
    sequence.S().playFrames = 7200 - 3601;
    Run(10441);
    EXPECT_EQ(Shown(), "01:01");
    sequence.S().playFrames = 0;
    Run(10441);
    EXPECT_EQ(Shown(), "02:00");
    sequence.S().playFrames = 7200;
    Run(10441);
    EXPECT_EQ(Shown(), "00:00");
}

// Past the 7200 limit the clock counts down the extra 600 frames: at 7300, 100 are used and 500
// remain, 8.33 seconds, shown as 9 with byte 5 set. At 7000 the 200 frames of normal time left
// give 4 seconds and byte 5 is clear.
TEST_F(HudClockTest, ExtraTimeRunsOnFromTheLimit)
{
    sequence.S().limitFrames = 600;
    sequence.S().playFrames = 7300;
    Run(10441);
    EXPECT_EQ(Shown(), "00:09");
    EXPECT_EQ(object.paramBytes[5], 1);
    // Before the limit the extra time is not counted.
    sequence.S().playFrames = 7000;
    Run(10441);
    EXPECT_EQ(Shown(), "00:04");
    EXPECT_EQ(object.paramBytes[5], 0);
}

// In sub-phase 1 the clock shows a fixed 00:30, although the rule's limit is two minutes.
TEST_F(HudClockTest, TheOpeningShowsThirtySeconds)
{
    sequence.subPhase = 1;
    Run(10441);
    EXPECT_EQ(Shown(), "00:30");
}

// Minutes are rounded down, unlike the clock's seconds. After 3602 frames 3598 remain, two short
// of a minute, so the image is 0 where the clock would show 01:00.
TEST_F(HudClockTest, TimeLeftInWholeMinutes)
{
    sequence.S().playFrames = 0;
    Run(10307);
    EXPECT_EQ(Image(), "TimeLeft_2.hip");
    sequence.S().playFrames = 3602;
    Run(10307);
    EXPECT_EQ(Image(), "TimeLeft_0.hip");
}

// The digit sheet has 64-unit cells, four to a row. Word 3 = 2 picks cell 10, and 10 = 2 * 4 + 2
// gives source 128, 128. Word 3 = 5 has no cell; the entry count is cleared before that run so the
// earlier entry cannot be mistaken for a new one.
TEST_F(HudDisplayTest, ClockSeparatorsAndDigitCells)
{
    object.paramWords[3] = 2;
    Run(10463);
    EXPECT_EQ(Image(), "num_time.hip");
    ASSERT_EQ(object.entryCount, 1);
    EXPECT_FLOAT_EQ(object.entries[0].source[0], 64.0f * 2);  // cell 10: column 2, row 2
    EXPECT_FLOAT_EQ(object.entries[0].source[1], 64.0f * 2);
    EXPECT_FLOAT_EQ(object.entries[0].geometry[2], 0.666667f * 64.0f);
    object.paramWords[3] = 5;
    object.entryCount = 0;
    Run(10463);
    EXPECT_EQ(object.entryCount, 0);
}

TEST_F(HudDisplayTest, RunBoardTimeDigits)
{
    // 4530 frames are 75.5 seconds, or 1:15.500. Places 0 and 1 are the minutes, 2 and 3 the
    // seconds, 4 to 6 the thousandths, which reads 0115500.
    sequence.S().playFrames = 4530;
    std::string shown;
    for (int32_t place = 0; place <= 6; ++place) {
        Run(10462, {place});
        const std::string image = Image();
        // The prefix is 17 characters long, so the digit sits at index 17. The assertion has to
        // come first, because substr throws when the name is shorter than that.
        ASSERT_EQ(image.rfind("UI_Run_Board_Time", 0), 0u) << image;
        shown += image.substr(17, 1);
    }
    EXPECT_EQ(shown, "0115500");
    // A place outside 0..6 leaves the image.
    Run(10462, {7});
    EXPECT_EQ(Image(), "UI_Run_Board_Time0.hip");
}

// 10329 names the current lap and 10330 the next one, so lap 0 gives Start and 2nd, and on the
// final lap the next one is Goal. 10424 takes the label in two parts: operand 0 the number,
// operand 1 its ending. On the final lap part 0 becomes the whole text and part 1 is cleared.
TEST_F(HudDisplayTest, LapImages)
{
    sequence.laps = 3;
    sequence.lap = 0;
    Run(10329);
    EXPECT_EQ(Image(), "UI_RP_Start.hip");
    Run(10330);
    EXPECT_EQ(Image(), "UI_RP_2ndLap.hip");
    sequence.lap = 1;
    Run(10329);
    EXPECT_EQ(Image(), "UI_RP_2ndLap.hip");
    Run(10424, {1});
    EXPECT_EQ(Image(), "UI_NdLap.hip");
    Run(10424, {0});
    EXPECT_EQ(Image(), "TimeLeft_2.hip");
    sequence.lap = 2;  // the final lap
    Run(10330);
    EXPECT_EQ(Image(), "UI_RP_Goal.hip");
    Run(10424, {0});
    EXPECT_EQ(Image(), "UI_FinalLap.hip");
    EXPECT_FLOAT_EQ(object.pivot[0], 412.0f);
    Run(10424, {1});
    EXPECT_EQ(Image(), "");
    sequence.laps = 20;
    sequence.lap = 9;
    Run(10329);
    EXPECT_EQ(Image(), "");
}

// On lap 1 of 3 the track has four sections, with icons at 253, 407 and 561 for words 250, 500 and
// 750. Words written for five sections are mapped onto these, 200 to 250 and 400 to 500, with 600
// and 800 both ending at 750. On lap 0 the five sections stay, 123 apart.
TEST_F(HudDisplayTest, RacePeriodsOnFourAndFiveSections)
{
    sequence.laps = 3;
    sequence.lap = 1;
    const struct {
        int32_t word;
        float x;
        int32_t remapped;
    } four[] = {{250, 253.0f, 250}, {500, 407.0f, 500}, {750, 561.0f, 750}, {200, 253.0f, 250},
                {400, 407.0f, 500}, {600, 561.0f, 750}, {800, 561.0f, 750}};
    for (const auto& c : four) {
        object.position[0] = 0.0f;
        // The command writes the mapped word back into the object, so the word has to be loaded
        // again for each case.
        object.paramWords[0] = c.word;
        Run(10442, {100, 0, 0});
        EXPECT_FLOAT_EQ(object.position[0], c.x) << "word " << c.word;
        EXPECT_EQ(object.paramWords[0], c.remapped);
    }
    sequence.lap = 0;
    for (int32_t k = 1; k <= 4; ++k) {
        object.paramWords[0] = 200 * k;
        Run(10442, {100, 0, 0});
        EXPECT_FLOAT_EQ(object.position[0], 100.0f + 123.0f * k) << "k " << k;
    }
    // Thousandths: the x and the step are divided by 1000.
    object.paramWords[0] = 200;
    Run(10442, {100000, 0, 1});
    EXPECT_FLOAT_EQ(object.position[0], 100.0f + 0.123f);
}

TEST_F(HudDisplayTest, RacePeriodIconPassesAtItsShare)
{
    object.paramWords[0] = 400;
    body.gauges[0][MainGame_CBase::kProgressSlot] = 0.399f;
    Run(10328);
    EXPECT_EQ(Image(), "UI_RacePeriodIcon.hip");
    body.gauges[0][MainGame_CBase::kProgressSlot] = 0.4f;
    Run(10328);
    EXPECT_EQ(Image(), "UI_RacePeriodIcon_Passed.hip");
    body.gauges[0][MainGame_CBase::kProgressSlot] = 7.0f;
    Run(10328);
    EXPECT_EQ(Image(), "UI_RacePeriodIcon_Passed.hip");
}

TEST_F(HudDisplayTest, LapMarkers)
{
    sequence.laps = 3;
    object.paramWords[0] = 1;
    Run(10350);
    EXPECT_FLOAT_EQ(object.position[1], 265.0f);
    // The row is centred by its width, 237 = 3 laps * 79, and marker 1 stands one step of 79 in:
    // 849 + 64 + 79 - 15 = 977. With three laps the markers are 0 to 2, which is why word 3 below
    // is refused.
    EXPECT_FLOAT_EQ(object.position[0], (1935.0f - 237.0f) * 0.5f + 64.0f + 79.0f - 15.0f);
    Run(10351);
    EXPECT_EQ(Image(), "UI_BallBase.hip");
    object.paramWords[1] = 9;  // no player: the ball
    Run(10352);
    EXPECT_EQ(Image(), "UI_BasketBall.hip");
    EXPECT_FLOAT_EQ(object.scale[0], 1.5f);
    // A marker past the lap count is left alone.
    object.position[0] = 5.0f;
    object.paramWords[0] = 3;
    Run(10350);
    EXPECT_FLOAT_EQ(object.position[0], 5.0f);
}

// Outside basket the side flag plays no part, and the objects keep a positive x scale. In basket a
// false flag mirrors them with a negative x scale and swaps the images, so 10356 shows Start
// instead of Goal.
TEST_F(HudDisplayTest, CourtSidesOutsideBasketAreTheFirst)
{
    Run(10354);
    EXPECT_FLOAT_EQ(object.scale[0], 1.0f);
    Run(10355);
    EXPECT_EQ(Image(), "UI_Bak_Start.hip");
    Run(10356);
    EXPECT_EQ(Image(), "UI_Bak_Goal.hip");
    EXPECT_FLOAT_EQ(object.scale[0], 0.85f);
    hub->SetGameType(kGameTypeBasket);
    sequence.sideFlag = false;
    Run(10354);
    EXPECT_FLOAT_EQ(object.scale[0], -1.0f);
    Run(10356);
    EXPECT_EQ(Image(), "UI_Bak_Start.hip");
    EXPECT_FLOAT_EQ(object.scale[0], -0.85f);
    hub->SetGameType(kGameTypeRun);
}

// The height depends on the game type, 480 for a run and 75 for redorore. In redorore the opening
// sub-phase lowers it to 120.
TEST_F(HudDisplayTest, CenterTopByTypeAndOpening)
{
    Run(10380);
    EXPECT_FLOAT_EQ(object.position[0], 960.0f);
    EXPECT_FLOAT_EQ(object.position[1], 480.0f);
    hub->SetGameType(kGameTypeRedorore);
    Run(10380);
    EXPECT_FLOAT_EQ(object.position[1], 75.0f);
    sequence.subPhase = 1;
    Run(10380);
    EXPECT_FLOAT_EQ(object.position[1], 120.0f);
    hub->SetGameType(kGameTypeRun);
}

TEST_F(HudDisplayTest, WeatherIsNotReloadedWhileItStays)
{
    // Word 1 of the object remembers the weather last handled, and a new image is set only when
    // the two differ. An unknown kind such as 9 clears the image but is still remembered, so the
    // check at the end, outside play, expects 9 and not 2.
    WeatherBG background;
    hub->SetBGManager(&background);
    background.weather = 1;
    Run(10460);
    EXPECT_EQ(Image(), "weather_wind_l.hip");
    EXPECT_EQ(object.paramWords[1], 1);
    // The same weather: the image is not set again (a changed image stays).
    SetImage("UI_RP_Start.hip");
    Run(10460);
    EXPECT_EQ(Image(), "UI_RP_Start.hip");
    background.weather = 4;
    Run(10460);
    EXPECT_EQ(Image(), "weather_wind_r.hip");
    background.weather = 3;
    Run(10460);
    EXPECT_EQ(Image(), "weather_obstacle_l.hip");
    background.weather = 9;
    Run(10460);
    EXPECT_EQ(Image(), "");
    // Outside play nothing changes.
    sequence.subPhase = 4;
    background.weather = 2;
    Run(10460);
    EXPECT_EQ(object.paramWords[1], 9);
}

// Kinds 0 to 7 have images; 10420 shows the icon and 10421 the large picture of the same kind. The
// kind is read as an unsigned byte, so -1 becomes 255 and falls above the range instead of
// indexing before the table.
TEST_F(HudDisplayTest, GimmickKindsAboveSevenHaveNoImage)
{
    object.paramWords[0] = 0;
    Run(10420);
    EXPECT_EQ(Image(), "gmk_banana_icon.hip");
    object.paramWords[0] = 7;
    Run(10421);
    EXPECT_EQ(Image(), "gmk_coin_rainbow00.hip");
    object.paramWords[0] = 8;
    Run(10420);
    EXPECT_EQ(Image(), "");
    // Kind 7 puts an image back first; without it the empty result for -1 could be left over from
    // kind 8.
    object.paramWords[0] = 7;
    Run(10420);
    object.paramWords[0] = -1;  // byte 255
    Run(10421);
    EXPECT_EQ(Image(), "");
}

// The live image is the commentator's portrait the live commentary names (its rest picture
// between lines); without a live commentary the object keeps its image.
TEST_F(HudDisplayTest, LiveImageIsTheCommentatorsPortrait)
{
    game_LiveManagerRemake* saved = hub->GetLiveManager();
    // Puts the hub's live manager back however the test ends. The fixture's TearDown restores only
    // the sequence and the background.
    struct Restore {
        game_MainGameCommon* hub;
        game_LiveManagerRemake* live;
        ~Restore() { hub->SetLiveManager(live); }
    } restore{hub, saved};
    game_LiveManagerRemake live;
    hub->SetLiveManager(&live);
    SetImage("UI_BallIcon00.hip");
    Run(10305);
    EXPECT_EQ(Image(), "Live0_Woman.hip");
    hub->SetLiveManager(nullptr);
    SetImage("UI_BallIcon00.hip");
    Run(10305);
    EXPECT_EQ(Image(), "UI_BallIcon00.hip");
}

// Without a match record the icon is cleared. With one, its first number chooses the picture, and
// 2 gives the second On picture. The record is a local array, so the pointer must not outlive the
// test; TearDown clears it.
TEST_F(HudDisplayTest, FastForwardIconFollowsTheRecord)
{
    Run(10473);
    EXPECT_EQ(Image(), "");
    const int32_t record[1] = {2};
    MainGameHud::GetInstance().matchPointer = record;
    Run(10473);
    EXPECT_EQ(Image(), "UI_Dodge_FastForward_On_01.hip");
}

TEST_F(HudDisplayTest, SurvivalSlotsAndProgress)
{
    FakeSurvivalUi ui;
    // One slot for each edge of the kind ranges. 1 and 12 show the weapon icon of their own
    // number, 0 and 13 share the carrot, 14 and 15 are the two clocks, and 16 has no image and
    // clears the object. Slots 7 and -1 lie outside the list and leave the image alone.
    ui.kinds = {0, 1, 12, 13, 14, 15, 16};
    // Without the controller nothing changes.
    SetImage("UI_RP_Start.hip");
    Run(10447, {0});
    EXPECT_EQ(Image(), "UI_RP_Start.hip");
    MainGameHud::GetInstance().kivtanUi = &ui;
    const char* expected[] = {"Survival_TresureCarrot_01.hip", "Survival_WeaponIcon_01.hip",
                              "Survival_WeaponIcon_12.hip",    "Survival_TresureCarrot_01.hip",
                              "Survival_TresureClock_01.hip",  "Survival_TresureClock_02.hip", ""};
    for (int32_t slot = 0; slot < 7; ++slot) {
        Run(10447, {slot});
        EXPECT_EQ(Image(), expected[slot]) << "slot " << slot;
    }
    SetImage("UI_RP_Start.hip");
    Run(10447, {7});
    Run(10447, {-1});
    EXPECT_EQ(Image(), "UI_RP_Start.hip");
    // The operand is a percentage: 30 adds 0.3, and 200 adds 2.0, which the controller holds at 1.
    Run(10448, {30});
    EXPECT_FLOAT_EQ(ui.GetProgress(), 0.3f);
    Run(10448, {200});
    EXPECT_FLOAT_EQ(ui.GetProgress(), 1.0f);
}

// ---- Gauges -------------------------------------------------------------------------------------

class HudGaugeTest : public HudDisplayTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HudDisplayTest::SetUp());
        object.id = 40;
        object.pivot[0] = 100.0f;
        object.pivot[1] = 20.0f;
        HudAnchor a;
        a.id = 40;
        a.x = 500.0f;
        a.y = 300.0f;
        a.offsetX = 7.0f;
        a.offsetY = 3.0f;
        a.scaleX = 2.0f;
        a.scaleY = 0.5f;
        body.GetAnchors().push_back(a);
        object.paramWords[0] = 1;
    }
    // Writes player 1's slot 5, the pair that the operands 1, 5 name in the gauge runs.
    void Gauge(float value) { body.gauges[1][5] = value; }
};

TEST_F(HudGaugeTest, EveryKindFromTheAnchor)
{
    Gauge(0.25f);
    // g is the plain gauge. q is the same gauge in ninths: 0.25 * 9 = 2.25 becomes 2, so 2/9.
    const float g = 0.25f, q = 2.0f / 9.0f;
    // Gauges shrink by scale, and most also move by pivot * anchor scale * missing share so that
    // one edge stays in place. Kind 5 at 0.25 has x = 7 + 500 - 150 = 357 and scale 0.5. Its left
    // edge is 357 - 50 = 307, the same as when full, 507 - 200. A position of 0 or a scale of 1 in
    // the table means that field is not written.
    struct Case {
        int32_t kind;
        float x, y, sx, sy, ox, oy;
    } const cases[] = {
        {0, 500 + (1 - g) * 100 * 2, 0, g * 2, 1, 0, 0},
        {1, 500 + (1 - q) * 100 * 2, 0, q * 2, 1, 0, 0},
        {2, 0, 300 + (1 - g) * 20 * 0.5f, 1, g * 0.5f, 0, 0},
        {3, 0, 300 + (g - 1) * 20 * 0.5f, 1, g * 0.5f, 0, 0},
        {4, 500 - 2 * 100 * (1 - 0.98f * g), 0, 0.98f * g * 2, 1, 0, 0},
        {5, 7 + 500 + (g - 1) * 100 * 2, 0, g * 2, 1, 0, 0},
        {6, 500 + (q - 1) * 100 * 2, 0, q * 2, 1, 0, 0},
        {7, 0, 0, g * 2, g * 0.5f, 0, 0},
        {8, 0, 0, g * 2, 1, 0, 0},
        {9, 0, 0, q * 2, 1, 0, 0},
        {10, 0, 0, g * 2, 1, 7 + (g - 1) * 100, 0},
        {11, 0, 300 + (1 - g) * 20 * 0.5f, 1, g * 0.5f, 0, 0},
        {12, 7 + 500 + (g - 1) * 100 * 2, 0, g * 2, 1, 0, 0},
        {13, 0, 0, 1, g * 0.5f, 0, 3 + (1 - g) * 20 * 0.5f},
    };
    for (const Case& c : cases) {
        // Reset before every kind, because a kind writes only some of these fields and the rest
        // must not carry over from the case before.
        object.position[0] = object.position[1] = 0.0f;
        object.offset[0] = object.offset[1] = 0.0f;
        object.scale[0] = object.scale[1] = 1.0f;
        Run(10313, {1, 5, c.kind});
        EXPECT_NEAR(object.position[0], c.x, 1e-3f) << "kind " << c.kind;
        EXPECT_NEAR(object.position[1], c.y, 1e-3f) << "kind " << c.kind;
        EXPECT_NEAR(object.scale[0], c.sx, 1e-5f) << "kind " << c.kind;
        EXPECT_NEAR(object.scale[1], c.sy, 1e-5f) << "kind " << c.kind;
        EXPECT_NEAR(object.offset[0], c.ox, 1e-3f) << "kind " << c.kind;
        EXPECT_NEAR(object.offset[1], c.oy, 1e-3f) << "kind " << c.kind;
    }
}

// The cut gauges take the empty share off the texture in texels (thousandths of its size);
// the scrolling windows move by thousandths of the texture.
TEST_F(HudGaugeTest, TextureWindowsAreThousandthsOfTheTexture)
{
    // Width and height differ so that a margin worked out from the wrong side gives a wrong
    // number. The margins are ordered left, right, top, bottom.
    object.textures[0].width = 100;
    object.textures[0].height = 64;
    Gauge(0.25f);
    Run(10313, {1, 5, 11});
    EXPECT_NE(object.flags & GAME_CETCObjParam::kFlagSourceMargins, 0u);
    EXPECT_FLOAT_EQ(object.sourceMargins[2], 0.75f * 64.0f);  // top
    EXPECT_FLOAT_EQ(object.sourceMargins[0], 0.0f);
    Run(10313, {1, 5, 12});
    EXPECT_FLOAT_EQ(object.sourceMargins[0], 0.75f * 100.0f);  // left
    EXPECT_FLOAT_EQ(object.sourceMargins[2], 0.0f);
    // Speed 5 over 10 frames: the window's top and bottom 50 thousandths further down.
    object.frameCounter = 10;
    Run(10417, {5});
    EXPECT_NEAR(object.sourceMargins[2], 0.05f * 64.0f, 1e-4f);
    EXPECT_NEAR(object.sourceMargins[3], 0.05f * 64.0f, 1e-4f);
    EXPECT_FLOAT_EQ(object.sourceMargins[0], 0.0f);
    EXPECT_FLOAT_EQ(object.sourceMargins[1], 0.0f);
    // The stamina invincibility's stripes: two widths to the left a frame.
    rig.Character(1)->AddBuff(kBuffStaminaDrink, 600, 0, 0, 0);
    // Three frames at two widths each give -6 * 100. Both side margins move by the same amount, so
    // the window slides without changing its width.
    object.frameCounter = 3;
    Run(10450);
    EXPECT_FLOAT_EQ(object.sourceMargins[0], -6.0f * 100.0f);
    EXPECT_FLOAT_EQ(object.sourceMargins[1], -6.0f * 100.0f);
    EXPECT_FLOAT_EQ(object.sourceMargins[2], 0.0f);
}

// The gauge is rounded to the nearest ninth, but the ends are kept for the true ends: 0.05 * 9 =
// 0.45 is raised to 1, and 0.95 * 9 = 8.55 is held at 8. Only 0 shows empty, only 1 or more shows
// full.
TEST_F(HudGaugeTest, NineStepsNeverEmptyNorFullTooEarly)
{
    const struct {
        float g, q;
    } cases[] = {{0.0f, 0.0f}, {0.05f, 1.0f / 9.0f}, {0.5f, 5.0f / 9.0f}, {0.95f, 8.0f / 9.0f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
    for (const auto& c : cases) {
        Gauge(c.g);
        Run(10313, {1, 5, 9});
        EXPECT_NEAR(object.scale[0], c.q * 2.0f, 1e-5f) << "gauge " << c.g;
    }
}

TEST_F(HudGaugeTest, BadPlayersSlotsAndUnanchoredObjectsAreLeftAlone)
{
    Gauge(0.5f);
    // One value just outside each range: players are 0 to 3, with -1 for the owner, and slots are
    // 0 to 13. The object must keep its scale in each case.
    for (const auto& ops : {std::vector<int32_t>{4, 5, 0}, {-2, 5, 0}, {1, 14, 0}, {1, -1, 0}}) {
        object.scale[0] = 1.0f;
        Run(10313, {ops[0], ops[1], ops[2]});
        EXPECT_FLOAT_EQ(object.scale[0], 1.0f);
    }
    // No anchor carries id 41, so there is nothing to compute from and the object stays as it is.
    object.id = 41;
    Run(10313, {1, 5, 0});
    EXPECT_FLOAT_EQ(object.scale[0], 1.0f);
    // Player -1 is the object's own (word 0).
    object.id = 40;
    Run(10313, {-1, 5, 8});
    EXPECT_FLOAT_EQ(object.scale[0], 1.0f);
}

TEST_F(HudGaugeTest, ThresholdColours)
{
    // The kind is also the gauge slot that is read, and each kind has its own threshold. Operands
    // 1 to 3 are the colour below it and 4 to 6 the colour from it on, packed with red highest: 1,
    // 2, 3 become 0x010203. Kind 5 turns at 0.25 exactly, so 0.2499 still takes the first colour.
    struct Case {
        int32_t kind;
        float gauge;
        uint32_t colour;
    } const cases[] = {
        {2, 0.0f, 0x00040506u},   {2, -0.1f, 0x00010203u},  {9, 0.0f, 0x00040506u},  {13, 0.99f, 0x00010203u},
        {13, 1.0f, 0x00040506u},  {5, 0.25f, 0x00040506u},  {5, 0.2499f, 0x00010203u}, {10, 0.6875f, 0x00040506u},
        {10, 0.6f, 0x00010203u},  {3, 0.3f, 0x00040506u},
    };
    for (const Case& c : cases) {
        body.gauges[1][c.kind] = c.gauge;
        // Set to a value other than 0, so the check below proves that the command resets it.
        object.colorParam = 0.5f;
        Run(10321, {c.kind, 1, 2, 3, 4, 5, 6});
        EXPECT_EQ(object.colorFrom, c.colour) << "kind " << c.kind << " gauge " << c.gauge;
        EXPECT_FLOAT_EQ(object.colorParam, 0.0f);
    }
    // Kind 10 below its threshold with a negative first red: no colour.
    body.gauges[1][10] = 0.1f;
    Run(10321, {10, -1, 2, 3, 4, 5, 6});
    EXPECT_EQ(object.colorFrom, 0u);
    // A kind outside the slots changes nothing.
    object.colorFrom = 0x123456u;
    Run(10321, {14, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(object.colorFrom, 0x123456u);
}

TEST_F(HudGaugeTest, GaugeToXAndTheFullRegister)
{
    body.gauges[1][3] = 0.25f;
    // The first operand packs player and slot as player * 14 + slot, so 17 is player 1, slot 3.
    // The gauge then runs from the second operand to the third: 100 + 0.25 * 100 = 125. The packed
    // value 56 = 4 * 14 is the first beyond the last player.
    Run(10331, {1 * 14 + 3, 100, 200});
    EXPECT_FLOAT_EQ(object.position[0], 125.0f);
    object.position[0] = 9.0f;
    Run(10331, {56, 100, 200});
    EXPECT_FLOAT_EQ(object.position[0], 9.0f);
    // 10443 puts 1 in register 0 when slot 13 of the named player is full, and 0 otherwise; 0.99
    // is not rounded up.
    body.gauges[2][13] = 1.0f;
    Run(10443, {2});
    EXPECT_EQ(object.registers[0], 1);
    body.gauges[2][13] = 0.99f;
    Run(10443, {2});
    EXPECT_EQ(object.registers[0], 0);
}

TEST_F(HudGaugeTest, BuffAndDebuffIconsKeepToTheirTables)
{
    // Word 1 is the icon's index and word 2 the frames left; 200 is well above the last 60, so
    // blinking does not interfere. The two commands treat a bad index differently: debuff 27
    // clears the image, buff 31 leaves the previous one.
    object.paramWords[2] = 200;
    object.paramWords[1] = 26;
    Run(10317, {1, 1000});
    EXPECT_EQ(Image(), "UI_Debuff_Ufo.hip");
    object.paramWords[1] = 27;
    Run(10317, {1, 1000});
    EXPECT_EQ(Image(), "");
    object.paramWords[1] = 30;
    Run(10316, {1, 1000});
    EXPECT_EQ(Image(), "UI_Buff_RunSmallDash.hip");
    // Index 31 is refused although the table names it.
    object.paramWords[1] = 31;
    Run(10316, {1, 1000});
    EXPECT_EQ(Image(), "UI_Buff_RunSmallDash.hip");
}

TEST_F(HudGaugeTest, BuffPulseScalesBlinksAndEnds)
{
    object.scale[0] = object.scale[1] = 1.0f;
    object.paramWords[1] = 0;
    object.paramWords[2] = 55;  // in the last 60 frames, 55 mod 10 = 5: shown
    object.paramWords[3] = 1;
    object.scriptFlags[0] = 1;
    SetImage("UI_RP_Start.hip");
    // The second operand is the size in thousandths, so 500 halves the icon. The offsets follow
    // the size and the pivot: 1.95 * 0.5 * 100 + 4 = 101.5 across and -0.75 * 0.5 * 20 = -7.5 up
    // or down.
    Run(10317, {1, 500});
    EXPECT_FLOAT_EQ(object.scale[0], 0.5f);
    EXPECT_FLOAT_EQ(object.offset[0], 1.95f * 0.5f * 100.0f + 4.0f);
    EXPECT_FLOAT_EQ(object.offset[1], -0.75f * 0.5f * 20.0f);
    object.paramWords[2] = 54;  // blinks off
    object.paramWords[1] = 99;
    SetImage("UI_RP_Start.hip");
    Run(10317, {1, 1000});
    EXPECT_EQ(Image(), "");
    // With no frames left the command clears script flag 0, which was set to 1 at the start so
    // that the change can be seen.
    object.paramWords[2] = 0;
    Run(10317, {1, 1000});
    EXPECT_EQ(object.scriptFlags[0], 0);
}

// Word 4 chooses the icon family and the frame counter the picture within it. The counters are
// taken in mid-cycle, so a family whose pictures do not advance is noticed.
TEST_F(HudGaugeTest, StatusIconsCycleTheirFrames)
{
    object.paramWords[4] = 5;
    object.frameCounter = 37;
    Run(10385);
    EXPECT_EQ(Image(), "UI_MugenIcon00.hip");
    object.paramWords[4] = 1;
    object.frameCounter = 25;
    Run(10385);
    EXPECT_EQ(Image(), "UI_JammingIcon02.hip");
    object.paramWords[4] = 0;
    object.frameCounter = 50;
    Run(10385);
    EXPECT_EQ(Image(), "UI_FullrangeJammingIcon01.hip");
}

// With neither status bit the long base shows; 0x10000000 gives the middle one and 0x20000000 the
// short one. The test does not clear the first bit before setting the second, and takes both off
// at the end.
TEST_F(HudGaugeTest, ShootGaugeByShotState)
{
    gameCharacter* c = rig.Character(1);
    ASSERT_NE(c, nullptr);
    Run(10444);
    EXPECT_EQ(Image(), "UI_ShootGauge_Long_Base.hip");
    c->SetStatus(0x10000000);
    Run(10444);
    EXPECT_EQ(Image(), "UI_ShootGauge_Middle_Base.hip");
    c->SetStatus(0x20000000);
    Run(10444);
    EXPECT_EQ(Image(), "UI_ShootGauge_Short_Base.hip");
    c->ClearStatus(0x30000000);
}

TEST_F(HudGaugeTest, ASkillOutsideItsTableShowsTheUnknownIcon)
{
    Run(10303, {1});
    const std::string shown = Image();
    // The rig's characters name a race skill whose icon is registered, or none.
    EXPECT_TRUE(shown == "RunSkill_SpeedRob.hip" || shown == "Skill_Unknown.hip") << shown;
    // The characters were built for a run, so in a basket match their skill is looked up in a
    // different table. Just the unknown icon is registered again, so number 48 cannot come from
    // another image.
    hub->SetGameType(kGameTypeBasket);
    GAME_CETCManager::GetInstance().ReleaseSceneData();
    GAME_CETCManager::GetInstance().RegistTexture("Skill_Unknown.hip", 1, 48, -1, 0);
    Run(10303, {1});
    EXPECT_EQ(object.textures[0].image, 48);
    hub->SetGameType(kGameTypeRun);
}

// ---- The eating race ----------------------------------------------------------------------------

class HudDidazTest : public HudDisplayTest {
protected:
    HudDidazTest() : HudDisplayTest(kGameTypeDidaz) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HudDisplayTest::SetUp());
        // Available only after the base SetUp has fetched the hub, and expected to exist because
        // the rig was built for this game type.
        eating = hub->GetDidazManager();
        ASSERT_NE(eating, nullptr);
        object.paramWords[0] = 0;
    }
    void TearDown() override
    {
        // SetUp may have stopped before the manager was fetched, but the base TearDown must still
        // run.
        if (eating != nullptr) {
            for (int32_t p = 0; p < 4; ++p) {
                eating->hudSeats[p] = {};
                eating->hudServing[p] = {};
                eating->hudValue[p] = 0;
                eating->hudTableShown[p] = false;
            }
            eating->hudFinish = 0;
        }
        HudDisplayTest::TearDown();
    }
    // The digit whose cell the object shows (64-unit cells, four to a row).
    int32_t Digit() const
    {
        // Undoes the cell arithmetic: the column is x / 64 and the row y / 64. A source of 64, 64
        // gives 1 + 4 = 5.
        return static_cast<int32_t>(object.entries[0].source[0]) / 64 + 4 * (static_cast<int32_t>(object.entries[0].source[1]) / 64);
    }
    game_DidazInherentManager* eating = nullptr;
};

// The display rolls between the old speed, 47 - 5 = 42, and the new one. Word 7 says which digit
// the object is, 1 for tens and 2 for units. The command leaves the number of steps in word 3, the
// wait in word 1 and the current step in word 2.
TEST_F(HudDidazTest, SpeedFortySevenAfterAGainOfFive)
{
    eating->hudSeats[0].speed = 47;
    eating->hudSeats[0].gain = 5;
    object.paramWords[7] = 1;  // tens: 4 stays
    Run(10374);
    EXPECT_EQ(object.paramWords[3], 0);
    object.paramWords[7] = 2;  // units: five steps of no wait
    Run(10374);
    EXPECT_EQ(object.paramWords[3], 5);
    EXPECT_EQ(object.paramWords[1], 0);
    EXPECT_EQ(object.paramWords[2], 0);
    EXPECT_EQ(Image(), "Eater_SpeedNun_m.hip");  // the tier of 42
}

// The old speed is 63 - 17 = 46. The tens need two steps, 6 to 4. The units would need 17, so
// these are packed into five larger steps.
TEST_F(HudDidazTest, SpeedSixtyThreeAfterAGainOfSeventeen)
{
    eating->hudSeats[0].speed = 63;
    eating->hudSeats[0].gain = 17;
    object.paramWords[7] = 1;
    object.paramWords[5] = 1;
    Run(10374);
    EXPECT_EQ(object.paramWords[3], 2);
    EXPECT_EQ(object.paramWords[1], 3 * 6 / 3);
    EXPECT_EQ(Digit(), 6);
    EXPECT_EQ(Image(), "Eater_SpeedNun_g.hip");
    // The tens roll 6, 5, 4.
    for (int32_t k = 0; k <= 2; ++k) {
        object.paramWords[2] = k;
        Run(10375);
        EXPECT_EQ(Digit(), 6 - k) << "step " << k;
    }
    // The units walk back from 3 by 4, 4, 3, 3, 3.
    object.paramWords[7] = 2;
    // Digit() reads the first entry, so the count is cleared to let the units' cell take the place
    // of the tens'.
    object.entryCount = 0;
    Run(10374);
    EXPECT_EQ(object.paramWords[3], 5);
    // Each step is taken modulo 10: 3 - 4 gives 9, then 5, 2, 9 and 6. The five steps add up to 17
    // and end on the 6 of 46.
    const int32_t expected[] = {3, 9, 5, 2, 9, 6};
    for (int32_t k = 0; k <= 5; ++k) {
        object.paramWords[2] = k;
        Run(10375);
        EXPECT_EQ(Digit(), expected[k]) << "step " << k;
    }
    // Word 5 clear: the cell goes to the digit one step further.
    object.paramWords[5] = 0;
    object.paramWords[2] = 0;
    Run(10375);
    EXPECT_EQ(Digit(), 9);
    // Objects of another role are left alone.
    object.paramWords[7] = 3;
    object.paramWords[2] = 3;
    Run(10375);
    EXPECT_EQ(Digit(), 9);
}

// The seat's role decides which number is shown. Role 0 shows the speed, with the seat copied to
// word 4; role 1 shows only on objects whose word 6 is 2; role 5 uses the per-player value
// instead. The object starts hidden, so the first run also proves that it is brought back.
TEST_F(HudDidazTest, SeatDigitsByRole)
{
    eating->hudSeats[0].speed = 35;
    eating->hudSeats[0].role = 0;
    eating->hudSeats[0].seat = 4;
    object.paramWords[6] = 1;
    object.paramWords[7] = 2;
    object.flags |= GAME_CETCObjParam::kFlagHidden;
    object.scriptFlags[0] = 1;
    Run(10373);
    EXPECT_EQ(object.flags & GAME_CETCObjParam::kFlagHidden, 0u);
    EXPECT_EQ(object.scriptFlags[0], 0);
    EXPECT_EQ(object.paramWords[4], 4);
    EXPECT_EQ(Digit(), 5);
    EXPECT_EQ(Image(), "Eater_SpeedNun_m.hip");
    // Role 1 with word 6 other than 2: hidden, no digit.
    eating->hudSeats[0].role = 1;
    object.paramWords[6] = 1;
    Run(10373);
    EXPECT_NE(object.flags & GAME_CETCObjParam::kFlagHidden, 0u);
    // Another role shows the per-player value.
    eating->hudSeats[0].role = 5;
    eating->hudValue[0] = 51;
    object.paramWords[6] = 0;
    Run(10373);
    EXPECT_EQ(Digit(), 1);
    EXPECT_EQ(Image(), "Eater_SpeedNun_g.hip");
    // The end sub-phases hide it.
    sequence.subPhase = 9;
    object.flags = 0;
    Run(10373);
    EXPECT_NE(object.flags & GAME_CETCObjParam::kFlagHidden, 0u);
}

TEST_F(HudDidazTest, LayoutTablesAndLaneGuide)
{
    object.paramWords[0] = 2;
    // The column depends on how many live players the body counts for player 2 in this rig, so the
    // expected positions are looked up by it. The range is asserted first because the value
    // indexes the tables below.
    const int32_t d = body.CountLivePlayers(2);
    ASSERT_GE(d, 0);
    ASSERT_LE(d, 3);
    const float labelX[4] = {595, 835, 1085, 1325};
    const float laneX[4] = {400, 700, 1220, 1520};
    object.paramWords[7] = 0;
    Run(10372);
    EXPECT_EQ(Image(), "Eater_Speed.hip");
    EXPECT_FLOAT_EQ(object.position[0], labelX[d]);
    EXPECT_FLOAT_EQ(object.position[1], 252.0f);
    object.paramWords[7] = 2;
    Run(10372);
    EXPECT_FLOAT_EQ(object.position[0], labelX[d] + 71.0f);
    EXPECT_FLOAT_EQ(object.position[1], 248.0f);
    EXPECT_EQ(Image(), "Eater_SpeedNun_m.hip");
    object.paramWords[7] = 0;
    Run(10362);
    // Image names count players from 1, so player 2 has the 3P guide. The guide's base position is
    // also kept in words 5 and 6, the words from which the arrow commands take theirs.
    EXPECT_EQ(Image(), "UI_DidazPutLaneGuideBack_3P.hip");
    EXPECT_FLOAT_EQ(object.position[0], laneX[d]);
    EXPECT_EQ(object.paramWords[5], static_cast<int32_t>(laneX[d]));
    EXPECT_EQ(object.paramWords[6], 376);
    object.paramWords[7] = 3;
    Run(10362);
    // The last two columns are drawn 4 units further right for part 3. Its height is the base 376
    // plus 50.
    const float wide = d == 2 || d == 3 ? 4.0f : 0.0f;
    EXPECT_FLOAT_EQ(object.position[0], laneX[d] - 30.0f + wide);
    EXPECT_FLOAT_EQ(object.position[1], 426.0f);
}

// The arrows stand 28 to either side of the base x in word 5, 328 and 272 around 300, and note in
// word 7 which one they are, 2 or 3. Once the character has the 0x6000000 status the arrow moves
// onto the base itself.
TEST_F(HudDidazTest, ArrowsStepAsideUntilReady)
{
    object.paramWords[5] = 300;
    object.paramWords[6] = 200;
    Run(10366);
    EXPECT_EQ(object.paramWords[7], 2);
    EXPECT_FLOAT_EQ(object.position[0], 328.0f);
    EXPECT_FLOAT_EQ(object.position[1], 200.0f);
    EXPECT_FLOAT_EQ(object.scale[0], 0.87f);
    Run(10367);
    EXPECT_EQ(object.paramWords[7], 3);
    EXPECT_FLOAT_EQ(object.position[0], 272.0f);
    gameCharacter* c = rig.Character(0);
    ASSERT_NE(c, nullptr);
    c->SetStatus(0x6000000);
    Run(10366);
    EXPECT_FLOAT_EQ(object.position[0], 300.0f);
    c->ClearStatus(0x6000000);
}

// 10379 shows the object only when the seat differs from the one kept in word 5, and then stores
// it, so a second run with the same seat hides it. In 10370 the second serving value is a role,
// which must match word 7: role 0 asks for 1, role 1 for 2.
TEST_F(HudDidazTest, TableSeatsAndServingMarks)
{
    eating->hudSeats[0].role = 1;
    eating->hudSeats[0].seat = 3;
    object.paramWords[7] = 1;
    object.flags |= GAME_CETCObjParam::kFlagHidden;
    Run(10379);
    EXPECT_EQ(object.flags & GAME_CETCObjParam::kFlagHidden, 0u);
    EXPECT_EQ(object.paramWords[5], 3);
    Run(10379);  // unchanged seat: hidden
    EXPECT_NE(object.flags & GAME_CETCObjParam::kFlagHidden, 0u);
    object.flags = 0;
    object.paramWords[7] = 0;  // another word 7: nothing
    Run(10379);
    EXPECT_EQ(object.flags, 0u);
    eating->hudSeats[0].role = 7;
    Run(10379);
    EXPECT_NE(object.flags & GAME_CETCObjParam::kFlagHidden, 0u);

    eating->hudServing[0] = {5, 0};
    object.paramWords[7] = 1;
    object.scriptFlags[0] = 1;
    Run(10370);
    EXPECT_EQ(object.scriptFlags[0], 0);
    EXPECT_EQ(object.paramWords[4], 5);
    eating->hudServing[0] = {6, 1};
    object.scriptFlags[0] = 1;
    Run(10370);  // role 1 asks for word 7 = 2
    EXPECT_EQ(object.scriptFlags[0], 1);
    // Role and word 7 now match, so it is the finish mark that keeps the new value 6 out of word
    // 4.
    eating->hudFinish = 1;
    object.paramWords[7] = 2;
    Run(10370);
    EXPECT_EQ(object.paramWords[4], 5);
}

TEST_F(HudDidazTest, RepeatBySpeedAndTheServerIcon)
{
    // The slower the eater, the more often the script repeats: 10 times at 35, 20 at 20, 30 at 10
    // and 40 below that.
    const struct {
        int32_t v, n;
    } cases[] = {{35, 10}, {20, 20}, {10, 30}, {9, 40}};
    for (const auto& c : cases) {
        eating->hudValue[0] = c.v;
        object.loopCounters[0] = 0;
        int32_t loops = 0;
        // A hundred runs are more than the largest count, so the total also shows that the loop
        // does not start over once it is used up.
        for (int32_t i = 0; i < 100; ++i) {
            // Set to a known place before each run, so that a jump to label 0 can be told from
            // falling through.
            object.programCounter = 77;
            Run(10361);
            if (object.programCounter == object.labels[0])
                ++loops;
        }
        EXPECT_EQ(loops, c.n) << "value " << c.v;
    }
    object.paramWords[1] = 1;
    Run(10402, {0});
    EXPECT_EQ(Image(), "UI_DidazIcon_Eater.hip");
    object.paramWords[1] = 0;
    Run(10402, {0});
    EXPECT_EQ(Image(), "UI_DidazIcon_Server.hip");
}

// The frame still chooses a ball picture, but with no table to place it at the object is hidden.
TEST_F(HudDidazTest, BallIconWithoutATableIsHidden)
{
    object.frameCounter = 0;
    Run(10369);
    EXPECT_EQ(Image(), "UI_BallIcon00.hip");
    EXPECT_NE(object.flags & GAME_CETCObjParam::kFlagHidden, 0u);
}

TEST_F(HudDidazTest, ObjectsOfAbsentPlayersChangeNothing)
{
    // No character has index 9. The commands must notice this before using it as an index, and the
    // position of 1 shows that none of them moved the object.
    object.paramWords[0] = 9;
    object.position[0] = 1.0f;
    for (int32_t opcode : {10359, 10360, 10361, 10362, 10366, 10367, 10370, 10371, 10373, 10374, 10375, 10378, 10379}) {
        Run(opcode);
        EXPECT_FLOAT_EQ(object.position[0], 1.0f) << "opcode " << opcode;
    }
}

} // namespace
