// The shared and race actions, the show steps and the skill actions of one character on the
// fakes: run switches, the cannon, the catch-up flight's speeds, the ball clock, skill firing
// frames, the five-way shot's fan and the splash.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "CharacterReactionFixture.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"

namespace {

using chara_test::CharacterReactionTest;
using chara_test::GameTypeScope;
using nlohmann::json;

// Adds a skill table and hand-driven action frames to the reaction fixture. Skills fills skills_
// and hands its address to the shared game object, At runs one frame of the current action at a
// chosen timer, and Count searches the logs the fakes keep.
class CharacterRacePlayTest : public CharacterReactionTest {
protected:
    void TearDown() override
    {
        // skills_ dies with the fixture while the shared game object lives on, so its pointer is
        // taken back before the base class tears down the rest. Clearing the leader also covers a
        // test that returned before clearing it itself.
        game_MainGameCommon::GetInstance()->SetSkillManager(nullptr);
        game_MainGameCommon::GetInstance()->SetLeadingCharacter(nullptr);
        CharacterReactionTest::TearDown();
    }

    // A skill table of one game type where every skill has these frames.
    void Skills(int32_t type, int32_t startFrame, int32_t attackStart, int32_t data16, int32_t data8)
    {
        // The tests pick a skill by its place in these lists: runSkill 3 goes with
        // RunSkill_Splash, runSkill 7 with RunSkill_BackTornado and basketSkill 5 with
        // BasketSkill_FiveWayShot. Keep the order when a name is added.
        static const char* const kRun[] = {"RunSkill_SpeedRob", "RunSkill_PieShot", "RunSkill_StaminaCut",
                                           "RunSkill_Splash", "RunSkill_Nebaneba", "RunSkill_LaserSpeedRob",
                                           "RunSkill_LaserStaminaCut", "RunSkill_BackTornado"};
        static const char* const kBasket[] = {"BasketSkill_ShockWave", "BasketSkill_StunDash",
                                              "BasketSkill_DivingAttack", "BasketSkill_BombThrow",
                                              "BasketSkill_Barrier", "BasketSkill_FiveWayShot"};
        json file = json::array();
        const bool run = type == kGameTypeRun;
        // A type other than the race gets the basketball names. The 8 and 6 are the lengths of the
        // two arrays and have to change with them.
        for (const char* name : run ? std::vector<const char*>(kRun, kRun + 8)
                                    : std::vector<const char*>(kBasket, kBasket + 6)) {
            // The JSON library turns a braced list of pairs that each begin with a string into an
            // object, so one push adds one skill record to the array.
            file.push_back({{"SkillName", name}, {"SkillType", "Attack"}, {"CoolTime", 20},
                            {"StartFrame", startFrame}, {"AttackStartFrame", attackStart}, {"AttackFrame", 30},
                            {"AttackLevel", 1}, {"PersistenceFrame", 180}, {"ColSize", 1000},
                            {"Magnification", 150}, {"Data16", data16}, {"Data8", data8}});
        }
        // The reader is given the JSON text itself, not a path. The dumped string is a temporary
        // that lives until this call returns.
        skills_.ReadSkillFile(file.dump().c_str(), type);
        game_MainGameCommon::GetInstance()->SetSkillManager(&skills_);
    }
    // Runs the current action's behaviour at a given action timer.
    void At(uint16_t timer)
    {
        // The timer is overwritten before the dispatch, so a test can skip or repeat frames at
        // will. If a dispatch changes the action, the next At still imposes its own timer on the
        // new action, which is why loops that care check the action first.
        Work().actionTimer = timer;
        character_.DispatchAction();
    }
    // Lines that start with `line` (an effect's line may go on with " mirrored").
    int32_t Count(const std::vector<std::string>& lines, const std::string& line) const
    {
        // A prefix match: a logged line shorter than the wanted text does not count, while a
        // longer name with the same beginning does. Choose the text long enough to tell similar
        // effects apart.
        return static_cast<int32_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.compare(0, line.size(), line) == 0;
        }));
    }

    game_SkillManager skills_;
};

// Uses Update instead of At, because the buff has to age by itself. Sixty updates cover the wait,
// the fast run and the end of a buff given 40 frames.
TEST_F(CharacterRacePlayTest, ARunnerOnASpeedFloorSwitchesToTheFastRunAndBack)
{
    character_.SetAction(2);
    character_.AddBuff(kBuffSpeedFloor, 40, 0, 0, 0);
    std::vector<uint16_t> actions;
    for (int32_t f = 0; f < 60; ++f) {
        character_.Update();
        actions.push_back(Work().action);
    }
    const auto fast = std::find(actions.begin(), actions.end(), uint16_t{5});
    ASSERT_NE(fast, actions.end()) << "2 -> 5 once the buff is older than 15 frames";
    // The list holds the action after each update, so index 15 is the state after the sixteenth
    // one. An earlier switch fails here; a somewhat later one is accepted.
    EXPECT_GE(fast - actions.begin(), 15);
    EXPECT_EQ(actions.back(), 2) << "back to 2 when the buff ends";
    EXPECT_FALSE(character_.HasBuff(kBuffSpeedFloor));
}

// Timers 0 to 30 keep the character hidden, which makes 31 frames, and timer 31 switches to action
// 30. The limit of 40 ends the loop even if the switch does not come.
TEST_F(CharacterRacePlayTest, TheCannonHidesForThirtyOneFramesAndFiresAtItsStoredSpeed)
{
    character_.SetAction(29);
    int32_t hidden = 0;
    for (uint16_t t = 0; t < 40 && Work().action == 29; ++t) {
        At(t);
        // Asked again after the dispatch, because the frame that fires the cannon changes the
        // action inside At. That frame is already visible and must not be counted as hidden.
        if (Work().action == 29) {
            EXPECT_EQ(character_.IsVisible(), 0) << t;
            ++hidden;
        }
    }
    EXPECT_EQ(hidden, 31);
    EXPECT_EQ(Work().action, 30);
    EXPECT_EQ(character_.IsVisible(), 1);
    EXPECT_FLOAT_EQ(Work().speed, 0.282f);
    EXPECT_TRUE(Logged(hub_.sound.lines, "se 44"));
}

TEST_F(CharacterRacePlayTest, TheCatchUpFlightHoldsItsSpeedToTheLeader)
{
    gameCharacter leader;
    MatchCharacterDocuments documents;
    documents.character = text_.c_str();
    ASSERT_TRUE(leader.Initialise(&record_, 1, documents, nullptr, 0, 0));
    leader.GetWork()->position.x = 100.0f;
    game_MainGameCommon::GetInstance()->SetLeadingCharacter(&leader);
    struct Case {
        float leaderSpeed, speed, low, high;
    };
    // The cases come in pairs with the same leader speed, one starting above the allowed band and
    // one below. With the leader at 0.05, a flight at 0.5 has to slow to at most 0.2 and one at
    // 0.01 has to rise to at least 0.15. With the leader at 0.3 the band shrinks to the single
    // value 0.375.
    const Case cases[] = {
        {0.05f, 0.5f, 0.15f, 0.2f},     // L 0.125: at least 0.15, at most 0.2
        {0.05f, 0.01f, 0.15f, 0.2f},
        {0.3f, 0.01f, 0.375f, 0.375f},  // L 0.375 both ways
        {0.3f, 0.9f, 0.375f, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Fresh();
        // The debuff is given 600 frames, far more than the few dispatches here, so when it is
        // gone at the end of the test the cause is the nearby leader and not its running out.
        character_.AddDebuff(kDebuffOutOfPlay, 600, 0, 0);
        character_.SetAction(13);
        leader.GetWork()->speed = c.leaderSpeed;
        Work().speed = c.speed;
        At(5);
        // The small margin absorbs float rounding, which matters where low and high are the same
        // number.
        EXPECT_GE(Work().speed, c.low - 1e-6f);
        EXPECT_LE(Work().speed, c.high + 1e-6f);
        EXPECT_TRUE(Work().status & kStatusAirborne);
        EXPECT_EQ(Work().action, 13);
    }
    // The leader close ahead ends the flight.
    leader.GetWork()->position.x = Work().position.x + 5.0f;
    // There is no Fresh since the last case, so this goes on with the flight of that case, now
    // with the leader 5 units ahead in x.
    At(6);
    EXPECT_FALSE(character_.HasDebuff(kDebuffOutOfPlay));
    EXPECT_EQ(Work().action, 22);
    EXPECT_TRUE(character_.HasBuff(kBuffInvincible));
    // leader is a local and is destroyed when the body ends, before TearDown runs, so the shared
    // pointer has to be cleared here.
    game_MainGameCommon::GetInstance()->SetLeadingCharacter(nullptr);
}

TEST_F(CharacterRacePlayTest, AnAimingHolderNeverViolatesTheBallClock)
{
    // The game type is set before Fresh, so whatever Fresh prepares is prepared under the
    // dodgeball rules. The other tests that change the type keep the same order.
    GameTypeScope type(kGameTypeRedorore);
    Fresh();
    items_.Add(7, 11);
    Logic().TakeItem(0, 7, 0);
    ASSERT_TRUE(Work().status & kStatusHolding);
    // The clock step is taken from the step table and called directly, so the 400 calls below
    // advance the clock without running the action's own behaviour.
    const auto clock = GetCharacterSteps().ballClock;
    ASSERT_NE(clock, nullptr);
    character_.SetAction(46);
    // One frame left is the tightest start: an ordinary holder would lose the ball at once. Under
    // action 46 the clock is topped up to 300 instead and still reads 300 after 400 calls.
    Work().ballClock = 1;
    for (int32_t f = 0; f < 400; ++f)
        clock(character_);
    EXPECT_EQ(Work().ballClock, 300);
    EXPECT_EQ(Work().heldItemHandle, 7);
    character_.SetAction(0);
    // Outside the aim the clock counts down: from 2 the first call leaves the ball in hand and the
    // second one takes it away.
    Work().ballClock = 2;
    clock(character_);
    EXPECT_EQ(Work().heldItemHandle, 7);
    clock(character_);
    EXPECT_EQ(Work().heldItemHandle, -1) << "the clock ran out";
    EXPECT_TRUE(Logged(items_.lines, "launch 7 28 frames 0"));
}

// Both passes run timers 0 to 5, so each start frame is reached. Start frame 3 plays the effect
// once, while start frame 1 plays it zero times although the timer does pass 1.
TEST_F(CharacterRacePlayTest, ARunSkillFiresOnItsStartFrameButNeverOnFrameOne)
{
    for (int32_t start : {1, 3}) {
        SCOPED_TRACE(start);
        Fresh();
        Skills(kGameTypeRun, start, 0, 0, 0);
        Params().runSkill = 0;
        character_.SetAction(56);
        // Emptied after SetAction, so effects logged while the action was being set do not enter
        // the count.
        hub_.effects.lines.clear();
        for (uint16_t t = 0; t < 6; ++t)
            At(t);
        EXPECT_EQ(Count(hub_.effects.lines, "play Debuf1"), start == 1 ? 0 : 1);
    }
    EXPECT_TRUE(Logged(hub_.sound.lines, "live 6050"));
    EXPECT_TRUE(Logged(hub_.sound.lines, "voice 0 055"));
}

TEST_F(CharacterRacePlayTest, ASkillHoldsTheMatchOnlyWhenThePlayerAsksForSkillPauses)
{
    SystemData& save = *GetSystemData();
    // The option sits in the shared save data, so the old value is kept and written back at the
    // end. The checks in between are EXPECTs, which do not leave the body, so a failed one cannot
    // skip the restore.
    const int32_t saved = GetRecordWord(save, SaveOption::kSkillPause);
    for (const int32_t word : {0, 1}) {
        SCOPED_TRACE(word);
        SetRecordWord(save, SaveOption::kSkillPause, word);
        Fresh();
        Skills(kGameTypeRun, 3, 0, 0, 0);
        Params().runSkill = 0;
        hub_.sequence.skillPauses.clear();
        // A non-zero marker: with the option on, the skill has to reset it to 0, and with the
        // option off the 2 has to survive untouched.
        Work().spotlight = 2;
        character_.SetAction(56);
        // Frame 1 comes before the start frame of 3, so the pause is requested ahead of the
        // skill's firing.
        At(1);
        EXPECT_EQ(hub_.sequence.skillPauses, word != 0 ? std::vector<int32_t>{50} : std::vector<int32_t>{});
        EXPECT_EQ(Work().skillPause, word);
        EXPECT_EQ(Work().spotlight, word != 0 ? 0 : 2);
    }
    SetRecordWord(save, SaveOption::kSkillPause, saved);
}

TEST_F(CharacterRacePlayTest, TheWhirlwindStrikesTheOthersAgainEveryFrame)
{
    Skills(kGameTypeRun, 3, 0, 0, 0);
    Params().runSkill = 7;
    const auto step = GetCharacterSteps().runSkillEffect;
    ASSERT_NE(step, nullptr);
    // The address of fake handle 5 fills the skill slot, and the same index 5 selects the hit
    // record whose flags are set and read below.
    Work().effectHandles[12] = reinterpret_cast<EffectObjectBase*>(&hub_.effects.handles[5]);
    uint32_t all = 0;
    for (int32_t p = 0; p < 4; ++p)
        all |= 1u << (EffectHandle::kStruckMarkBit + p);
    hub_.effects.hits[5].flags = all | 1u;
    // Before the step the marks of players 0 to 3 are set along with bit 0, a flag that has
    // nothing to do with them. The step must clear the marks of players 1 to 3, so that they can
    // be struck again, and leave the other two bits alone.
    Work().skillFrames = 6;
    step(character_);
    EXPECT_EQ(hub_.effects.hits[5].flags, (1u << EffectHandle::kStruckMarkBit) | 1u)
        << "only the whirlwind's own player and the other flags stay";
    EXPECT_EQ(Count(hub_.effects.lines, "play tornado_ptc1"), 1);
    // Past its duration the effect is let go.
    Work().skillFrames = 31;
    // 31 is one more than the AttackFrame of 30 that Skills writes. Letting go means both that the
    // slot becomes null and that the frame counter returns to 0.
    step(character_);
    EXPECT_EQ(Work().effectHandles[12], nullptr);
    EXPECT_EQ(Work().skillFrames, 0);
}

TEST_F(CharacterRacePlayTest, ADaraFieldHitsFromFrame29EndsWhenItStrikesAndFadesOut)
{
    GameTypeScope type(kGameTypeDidaz);
    Fresh();
    Params().serverSkill = 4;
    const auto step = GetCharacterSteps().serverSkillEffect;
    ASSERT_NE(step, nullptr);
    Logic().ShowServerSkillField();
    EXPECT_TRUE(Logged(hub_.effects.lines, "play ssk_dara3D"));
    EXPECT_TRUE(Logged(hub_.effects.lines, "play ssk_dara3De"));
    EXPECT_TRUE(Logged(hub_.sound.lines, "se 153"));
    CharacterServerSkillRecord& field = Work().serverSkillRecords[0];
    ASSERT_NE(field.effects[0], nullptr);
    // Slot 12 mirrors the field's first effect for as long as a field exists, and it is the same
    // slot the whirlwind test uses for its own effect.
    EXPECT_EQ(Work().effectHandles[12], field.effects[0]) << "the skill slot is in use";
    hub_.effects.lines.clear();
    // Twenty-eight steps must pass without a hit line. The step after them is the 29th, where the
    // hit is switched on.
    for (int32_t f = 0; f < 28; ++f)
        step(character_);
    EXPECT_EQ(Count(hub_.effects.lines, "hit "), 0);
    step(character_);
    // Compares the complete log, so an additional effect line on this frame, or the two in another
    // order, fails.
    EXPECT_EQ(hub_.effects.lines, (std::vector<std::string>{"hit mode 2 frames 420 tag 4", "draw 0 0"}));
    // A struck player ends the field: its fade starts on the next frame with the end effect.
    const int index = hub_.effects.Index(field.effects[0]);
    // Marks are one bit per player counted from kStruckMarkBit, so this sets the mark of player 2
    // on the field's own hit record.
    hub_.effects.hits[index].flags |= 1u << (EffectHandle::kStruckMarkBit + 2);
    step(character_);
    // About thirty steps have run, so the timer has jumped ahead. A strike moves the field
    // straight to 420, the point where fading begins, and the next step starts the end effect.
    EXPECT_EQ(field.timer, 420);
    hub_.effects.lines.clear();
    step(character_);
    EXPECT_TRUE(Logged(hub_.effects.lines, "play ssk_dara_end"));
    EXPECT_NE(field.effects[2], nullptr);
    // The step that played the end effect was the first of the fade and these are 58 more, which
    // makes 59 with the effect still held. The next one, the 60th, releases it.
    for (int32_t t = 2; t < 60; ++t)
        step(character_);
    EXPECT_NE(field.effects[0], nullptr) << "59 frames of fading";
    hub_.effects.lines.clear();
    step(character_);
    // Three stops: the two effects played when the field was shown and the end effect added by the
    // fade.
    EXPECT_EQ(Count(hub_.effects.lines, "stop"), 3);
    EXPECT_EQ(field.effects[0], nullptr);
    EXPECT_EQ(Work().effectHandles[12], nullptr) << "no field left: the slot is free";
}

TEST_F(CharacterRacePlayTest, ANewDaraFieldHandsTheOldestToTheMainRecordToFadeOut)
{
    GameTypeScope type(kGameTypeDidaz);
    Fresh();
    Params().serverSkill = 4;
    const auto step = GetCharacterSteps().serverSkillEffect;
    Logic().ShowServerSkillField();
    // A hundred steps leave the first field well advanced, so a timer of 0 after the second call
    // shows that record 0 was really started over.
    for (int32_t f = 0; f < 100; ++f)
        step(character_);
    EffectObjectBase* first = Work().serverSkillRecords[0].effects[0];
    Logic().ShowServerSkillField();
    // The last record of the array takes over the replaced field. Its effect pointer is moved
    // rather than played again, and its timer is set to 420 so that the fade begins on the next
    // step.
    const CharacterServerSkillRecord& main = Work().serverSkillRecords[CharacterWork::kServerSkillRecords - 1];
    EXPECT_EQ(main.effects[0], first);
    EXPECT_EQ(main.timer, 420);
    EXPECT_NE(Work().serverSkillRecords[0].effects[0], first);
    EXPECT_EQ(Work().serverSkillRecords[0].timer, 0);
    EXPECT_EQ(Work().effectHandles[12], Work().serverSkillRecords[0].effects[0]);
    hub_.effects.lines.clear();
    // A single step advances both records: the old field starts its fade while the new one counts
    // its first frame.
    step(character_);
    EXPECT_TRUE(Logged(hub_.effects.lines, "play ssk_dara_end")) << "the old field fades out";
    EXPECT_EQ(Work().serverSkillRecords[0].timer, 1);
}

TEST_F(CharacterRacePlayTest, TheFiveWayShotFansOutFromTheFacing)
{
    GameTypeScope type(kGameTypeBasket);
    Fresh();
    // The expected fan fits the 60 and 5 given here: five shots over a spread of 60 leave four
    // gaps of 60 / 4 = 15, running from -30 to 30 with the middle shot at 0.
    Skills(kGameTypeBasket, 3, 0, 60, 5);
    Params().basketSkill = 5;
    Work().status |= kStatusFacesRight;
    character_.SetAction(56);
    // Timers 0 to 4 pass the start frame of 3 and go one beyond it. The log must still hold
    // exactly five shots, so a second volley would show.
    for (uint16_t t = 0; t < 5; ++t)
        At(t);
    EXPECT_EQ(objects_.lines, (std::vector<std::string>{"shot -30", "shot -15", "shot 0", "shot 15", "shot 30"}));
    EXPECT_TRUE(Logged(hub_.sound.lines, "se 143"));
}

TEST_F(CharacterRacePlayTest, TheSplashSpawnsThreeTimesAndOnlyTheFirstHits)
{
    Skills(kGameTypeRun, 3, 10, 4, 0);
    Params().runSkill = 3;
    character_.SetAction(61);
    hub_.effects.lines.clear();
    // Thirty frames leave room beyond the attack start of 10 for the three spawns, and a fourth
    // within that time would break the count.
    for (uint16_t t = 0; t < 30; ++t)
        At(t);
    EXPECT_EQ(Count(hub_.effects.lines, "play splash_f"), 3);
    // Three effects but one hit line, so the later two splashes do not strike. The 30 frames equal
    // the AttackFrame in the table.
    EXPECT_EQ(Count(hub_.effects.lines, "hit mode 0 frames 30 tag 3"), 1);
    EXPECT_EQ(Count(hub_.effects.lines, "play splash_Chara"), 1);
}

TEST_F(CharacterRacePlayTest, AnEatingRaceSkillUsesUpBuff29)
{
    GameTypeScope type(kGameTypeDidaz);
    Fresh();
    Params().serverSkill = 1;
    character_.AddBuff(kBuffSkillBoost, 0x7fff, 0, 0, 1);
    // The skill takes this buff away by use, and here its duration is the number of uses left.
    // Setting it to 1 makes the next use the last. The buff has just been added, so the search
    // finds it.
    character_.FindBuff(kBuffSkillBoost)->duration = 1;
    character_.SetAction(218);
    At(0);
    EXPECT_FALSE(character_.HasBuff(kBuffSkillBoost)) << "its last use";
    // The timer goes from 0 straight to 2: the boost is spent on frame 0 and the speed-up comes
    // separately on frame 2.
    At(2);
    EXPECT_TRUE(character_.HasBuff(kBuffEatSpeedUp)) << "the speed-up skill fired on frame 2";
    EXPECT_TRUE(Logged(hub_.sound.lines, "voice 0 446"));
}

TEST_F(CharacterRacePlayTest, ItemActionsDropLobAndTossTheHeldItem)
{
    struct Case {
        int32_t type;
        uint16_t action;
        bool usable;
        uint16_t frame;       // when it leaves the hand
        const char* launch;   // the item's launch line
    };
    const Case cases[] = {
        {kGameTypeRun, 50, true, 6, "launch 5 3 frames 1200"},      // the race drops a usable item early
        {kGameTypeDidaz, 50, true, 10, "launch 5 3 frames 1200"},   // elsewhere on frame 10
        {kGameTypeDidaz, 50, false, 10, "launch 5 3 frames 90"},    // any other item is thrown
        {kGameTypeRun, 46, true, 15, "launch 5 3 frames 1200"},     // the lob
        {kGameTypeRun, 46, false, 15, "launch 5 3 frames 90"},      // the toss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " action " + std::to_string(c.action));
        // Built inside the loop, so the scope of one case ends before the next case sets its own
        // type.
        GameTypeScope type(c.type);
        Fresh();
        // Each case adds item 5 again, so the items and log lines of the case before must be gone
        // or an old launch line could satisfy the check.
        items_.items.clear();
        items_.lines.clear();
        items_.Add(5, 3).usable = c.usable;
        Logic().TakeItem(0, 5, 1);
        ASSERT_EQ(Work().heldItemHandle, 5);
        character_.SetAction(c.action);
        // Stops one frame short of the release. In the race's action 50 the item stays in hand for
        // timers 0 to 5, and the separate call with 6 lets it go.
        for (uint16_t t = 0; t < c.frame; ++t)
            At(t);
        EXPECT_EQ(Work().heldItemHandle, 5) << "still in hand before its frame";
        At(c.frame);
        EXPECT_EQ(Work().heldItemHandle, -1);
        EXPECT_TRUE(Logged(items_.lines, c.launch));
    }
}

TEST_F(CharacterRacePlayTest, AnItemThatVanishedBeforeItsActionIsOnlyForgotten)
{
    items_.Add(5, 3);
    Logic().TakeItem(0, 5, 1);
    items_.Remove(5);
    items_.lines.clear();
    character_.SetAction(50);
    // Timers up to 12 pass both release frames known for action 50, 6 and 10, so the launch code
    // gets its chance with an id that no longer names an item.
    for (uint16_t t = 0; t <= 12; ++t)
        At(t);
    EXPECT_TRUE(items_.lines.empty());
    EXPECT_EQ(Work().heldItemHandle, -1);
    Work().touchedItemId = 5;
    character_.SetAction(4);
    At(0);
    EXPECT_EQ(Work().touchedItemId, -1) << "the pick-up of a vanished item clears the touch";
}

TEST_F(CharacterRacePlayTest, TheRaceStandStartsTheRunOnlyOnceTheMatchIsInPlay)
{
    GameTypeScope race(kGameTypeRun);
    hub_.sequence.subPhase = kSubIntroduction;
    character_.SetAction(kActionStand);
    // Each value is set to something the stand has to undo: the gravity scale must return to 1 and
    // the vertical speed and the y velocity to 0. Left at their usual values they would prove
    // nothing.
    Work().velocity = CharacterVec3{0.1f, 0.2f, 0.3f};
    Work().verticalSpeed = -0.05f;
    Work().gravityScale = 0.0f;
    At(5);
    EXPECT_EQ(Work().action, kActionStand) << "before the start it stands";
    EXPECT_EQ(Work().gravityScale, 1.0f) << "on whatever the stage contact gives it";
    EXPECT_EQ(Work().verticalSpeed, 0.0f);
    EXPECT_EQ(Work().velocity.y, 0.0f);
    // The same character goes on standing, with the match now in play, and its next dispatch
    // starts the run.
    hub_.sequence.subPhase = kSubPlay;
    At(6);
    EXPECT_EQ(Work().action, 2) << "in play the race's stand runs";
    character_.SetAction(115);
    At(2);
    EXPECT_EQ(Work().action, 2) << "115 stands as 0 outside basketball";
}

TEST_F(CharacterRacePlayTest, TheStandTakesTheWobbleBeforeAnythingElse)
{
    for (int32_t type : {kGameTypeRun, kGameTypeRedorore, kGameTypeDidaz}) {
        SCOPED_TRACE(type);
        GameTypeScope scope(type);
        Fresh();
        character_.SetAction(kActionStand);
        // Added after SetAction, so it is the stand's own dispatch that finds the debuff and
        // switches to 13, the catch-up flight's action.
        Data().AddDebuffEntry(kDebuffOutOfPlay, 100, 0, 0);
        At(3);
        EXPECT_EQ(Work().action, 13);
    }
}

TEST_F(CharacterRacePlayTest, TheDodgeballStandSendsAFastOrOutCharacterToItsPoseWithTheBallClockAtZero)
{
    GameTypeScope dodge(kGameTypeRedorore);
    struct Case {
        uint32_t status;
        uint16_t action;
    };
    for (const Case& c : {Case{kStatusFastRun, 106}, Case{kStatusOutOfPlay, 108}, Case{0u, 0}}) {
        SCOPED_TRACE(c.action);
        Fresh();
        character_.SetAction(kActionStand);
        Work().status |= c.status;
        // 77 is a marker. The two cases that leave the stand must zero it, and the third, with no
        // flag set, shows that plain standing leaves it alone.
        Work().ballClock = 77;
        At(4);
        EXPECT_EQ(Work().action, c.action);
        EXPECT_EQ(Work().ballClock, c.status != 0 ? 0 : 77);
    }
}

TEST_F(CharacterRacePlayTest, TheStartPoseStandsButGoesNoFurtherThanTheStandsFirstSteps)
{
    {
        GameTypeScope dodge(kGameTypeRedorore);
        character_.SetAction(91);
        Work().status |= kStatusFastRun;
        Work().gravityScale = 0.0f;
        // The fast-run flag would send action 0 to 106 here. Action 91 has to ignore it and still
        // restore the gravity scale, which shows how far the shared steps go.
        At(4);
        EXPECT_EQ(Work().action, 91) << "the dodgeball's steps of the stand wait in 88..91";
        EXPECT_EQ(Work().gravityScale, 1.0f) << "but it stands";
    }
    {
        GameTypeScope race(kGameTypeRun);
        Fresh();
        character_.SetAction(91);
        Work().status |= kStatusHolding;
        At(1);
        EXPECT_EQ(Work().action, 2) << "a race in play starts from the start pose too";
        EXPECT_EQ(Work().status & kStatusHolding, 0u) << "what it held is dropped first";
        EXPECT_TRUE(Data().HasDebuff(kDebuffRunAction));
    }
    {
        GameTypeScope basket(kGameTypeBasket);
        Fresh();
        character_.SetAction(91);
        // The two timers sit on either side of the limit: 29 still poses, 30 goes over to the
        // stand.
        At(29);
        EXPECT_EQ(Work().action, 91);
        At(30);
        EXPECT_EQ(Work().action, kActionStand) << "the basketball's start pose lasts 30 frames";
    }
}

TEST_F(CharacterRacePlayTest, TheBasketballStandRunsOnActionZeroToo)
{
    GameTypeScope basket(kGameTypeBasket);
    character_.SetAction(kActionStand);
    Work().gravityScale = 0.0f;
    At(5);
    EXPECT_EQ(Work().action, kActionStand) << "no run in basketball";
    EXPECT_EQ(Work().gravityScale, 1.0f);
    // The flag is added only after the plain stand was checked, so the change to 106 can be put
    // down to it.
    Work().status |= kStatusThrowBlock;
    At(6);
    EXPECT_EQ(Work().action, 106) << "the basketball stand's own end";
}

}  // namespace
