// The per-frame update of a match character on the fakes: buffs and debuffs ticking, the
// freeze, the drop back from below, key events, the catch-up check, hit flags, the
// regeneration and gauge, the partner and survival variants.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TZSrc/Character/BuffIds.h"
#include "support/CharacterFakes.h"
#include "CharacterTestSupport.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"

namespace {

using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

json Nop(int frames) { return {{"Action", "Nop"}, {"Frame", frames}}; }
// The comparison is written only together with a condition; without one, comp is ignored and the
// event depends on its key alone.
json KeyEvent(const char* key, int action, const char* condition = nullptr, const char* comp = "EQ")
{
    json command = {{"Action", "SetAction"}, {"Key", key}, {"SetAction", GetActionName(action)}};
    if (condition != nullptr) {
        command["Condition"] = condition;
        command["Comp"] = comp;
    }
    return command;
}
// Every action the tests reach waits long, so a change stays where it was set.
json Waiting(int32_t number) { return Entry(GetActionName(number), json::array({Nop(500)})); }

// A character of the test's own document on player `player` of a match with players 0..3.
class CharacterUpdateTest : public chara_test::CharacterMatchTest {
protected:
    // The record gets its code here because MakeOn passes the record's address to Initialise.
    void SetUp() override
    {
        chara_test::CharacterMatchTest::SetUp();
        std::strcpy(record_.code, "amber");
    }
    // Actions that wait, then the given entries (the last entry of a name wins).
    void Make(const json& extra = json::array(), uint32_t player = 0, int32_t partner = 0)
    {
        MakeOn(character_, extra, player, partner);
    }
    // Builds a character from a generated document. The extra entries are appended after the
    // waiting ones, so an extra entry replaces the waiting one of the same name.
    void MakeOn(gameCharacter& character, const json& extra = json::array(), uint32_t player = 0, int32_t partner = 0)
    {
        json entries = json::array();
        for (int32_t n : {0, 1, 2, 10, 13, 17, 25, 63, 64, 65, 67, 68, 69, 71, 75, 76, 77, 78, 82, 91, 92, 106, 108, 183, 240})
            entries.push_back(Waiting(n));
        for (const json& entry : extra)
            entries.push_back(entry);
        // The text is kept in the fixture because the documents hold only a pointer to it. The
        // next MakeOn replaces it.
        text_ = Document(entries, json{{"Speed", 80}, {"Stamina", 50}, {"Power", 80}, {"Konjo", 80},
                                       {"Kashikosa", 80}, {"DBG_CharacterType", {0, 0, 0, 0}},
                                       {"RunSkill", "x"}, {"BasketSkill", "x"}, {"ServerSkill", "None"},
                                       {"EaterSkill", "None"}});
        MatchCharacterDocuments documents;
        documents.character = text_.c_str();
        // A failing ASSERT returns from this helper only; the calling test would carry on with a
        // character that isn't initialised.
        ASSERT_TRUE(character.Initialise(&record_, player, documents, nullptr, 0, partner));
    }
    CharacterWork& Work() { return *character_.GetWork(); }
    gameCharacterData& Data() { return *character_.GetData(); }
    // The match before its start (the introduction): a race in play would send the stand
    // into the run.
    void BeforeTheStart() { hub_.sequence.subPhase = kSubIntroduction; }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            character_.Update();
    }

    // Declared before character_, so the fakes are destroyed after it and still exist while its
    // destructor runs.
    chara_test::HubScope hub_;
    gameCharacter character_;
    CharaRecord record_{};
    std::string text_;
};

TEST_F(CharacterUpdateTest, EndlessBuffsStayAndSpentOnesGoAtOnce)
{
    Make();
    // The last argument marks the buff as endless: its 5 frames don't count, and after more than
    // 500 updates it still reads 0x7fff.
    Data().AddBuffEntry(kBuffSlipstream, 5, 0, 0, 1);    // endless
    Data().AddBuffEntry(kBuffGuardSuccess, 3, 0, 0, 0);
    Data().AddBuffEntry(kBuffRunPace, 0, 0, 0, 0);    // met with 0 frames left
    // The first update takes the guard buff from 3 to 2 and removes the one that came in with 0.
    // The update that brings a buff to 0 also removes it, so 3 frames last three updates.
    Frames(1);
    EXPECT_FALSE(Data().HasBuff(kBuffRunPace));
    ASSERT_TRUE(Data().HasBuff(kBuffGuardSuccess));
    EXPECT_EQ(Data().FindBuff(kBuffGuardSuccess)->remaining, 2);
    Frames(2);
    EXPECT_FALSE(Data().HasBuff(kBuffGuardSuccess));
    Frames(500);
    ASSERT_TRUE(Data().HasBuff(kBuffSlipstream));
    EXPECT_EQ(Data().FindBuff(kBuffSlipstream)->remaining, 0x7fff);
}

TEST_F(CharacterUpdateTest, AFreezeOfNFramesHoldsNMinusOneFrames)
{
    Make();
    BeforeTheStart();
    // The count drops before the freeze is checked: 4 becomes 3, 2 and 1 while the action waits,
    // and the fourth update reaches 0 and already advances the timer.
    Work().hitStopFrames = 4;
    const uint16_t timer = Work().actionTimer;
    Frames(3);
    EXPECT_EQ(Work().actionTimer, timer) << "the action waits while frozen";
    EXPECT_EQ(Work().hitStopFrames, 1);
    Frames(1);
    EXPECT_EQ(Work().actionTimer, timer + 1);
    EXPECT_EQ(Work().hitStopFrames, 0);
}

TEST_F(CharacterUpdateTest, AFrozenCharacterOnlyTicksItsWobbleAndGreyDebuffs)
{
    Make();
    // The hold comes from the sequence here, not from hit-stop frames. The stagger still loses a
    // frame per update, the mud keeps its 10, and the struck mark is cleared all the same.
    hub_.sequence.running = 1;  // the sequence holds everyone
    Data().AddDebuffEntry(kDebuffStagger, 10, 10, 0);
    Data().AddDebuffEntry(kDebuffMud, 10, 0, 0);
    Work().status |= kStatusBallStruck;
    Frames(2);
    EXPECT_EQ(Data().FindDebuff(kDebuffStagger)->remaining, 8);
    EXPECT_EQ(Data().FindDebuff(kDebuffMud)->remaining, 10);
    EXPECT_EQ(Work().status & kStatusBallStruck, 0u);
}

TEST_F(CharacterUpdateTest, FallingBelowTheFloorDropsBackInFromAboveInTheSameUpdate)
{
    Make();
    // One step of -0.1 takes the height from -10.4 to about -10.5, low enough for the drop within
    // this single update.
    Work().position.y = -10.4f;
    Work().velocity.y = -0.1f;
    Frames(1);
    EXPECT_FLOAT_EQ(Work().position.y, 10.0f);
    // The previous position has to move along; otherwise the two would lie some 20 units apart and
    // look like one huge step.
    EXPECT_FLOAT_EQ(Work().previousPosition.y, 10.0f);
}

TEST_F(CharacterUpdateTest, TheFirstKeyEventWhoseConditionHoldsChangesTheAction)
{
    // Entry one needs the Air attribute, entry two is plain; both keys hold.
    Make(json::array({Entry("100", json::array({KeyEvent("Key5A", 17, "Air"), KeyEvent("Key5A", 13), Nop(500)}))}));
    BeforeTheStart();
    // With each input reported as held, only the conditions, the block and the vetoes decide
    // whether an event fires.
    GetCharacterSteps().testInput = [](gameCharacter&, uint32_t) { return true; };
    ASSERT_EQ(Work().keyEventCount, 2);
    Frames(2);
    EXPECT_EQ(Work().action, 0) << "no key event on the action's first two frames";
    Frames(1);
    EXPECT_EQ(Work().action, 13);
}

TEST_F(CharacterUpdateTest, KeyEventsWaitForTheBlockAndTheirVetoes)
{
    Make(json::array({Entry("100", json::array({KeyEvent("Key5A", 10), Nop(500)}))}));
    BeforeTheStart();
    GetCharacterSteps().testInput = [](gameCharacter&, uint32_t) { return true; };
    // The dash needs 20000, so a stamina of 0 vetoes it. Three updates are run so that the rule
    // about the action's first two frames can't be what holds it back.
    Data().GetParams()->attackDashNeedStamina = 20000;
    Work().stamina = 0;  // a dash costs stamina outside basketball
    Frames(3);
    EXPECT_EQ(Work().action, 0);
    Work().stamina = 80000;
    // Stamina is now sufficient, which leaves the block as the only thing in the way.
    Work().keyEventBlock = 0;
    Frames(1);
    EXPECT_EQ(Work().action, 0) << "a block other than 255 holds the events";
    Work().keyEventBlock = 255;
    Frames(1);
    EXPECT_EQ(Work().action, 10);
    // The dash is paid in the update that starts it: 80000 - 20000 leaves 60000.
    EXPECT_EQ(Work().stamina, 80000 - static_cast<int32_t>(Data().GetParams()->attackDashNeedStamina));
}

TEST_F(CharacterUpdateTest, ARunnerFarBehindTheLeaderFliesToCatchUp)
{
    const struct {
        float behind;
        int frames;  // updates until the flight starts
    } cases[] = {{30.0f, 1}, {25.0f, 45}, {20.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behind);
        // A new pair for each distance, so no waiting count, cooldown or debuff carries over from
        // the case before.
        gameCharacter leader, runner;
        MakeOn(leader, json::array(), 1);
        MakeOn(runner, json::array(), 0);
        game_MainGameCommon::GetInstance()->SetLeadingCharacter(&leader);
        runner.GetWork()->coins = 25;
        int flewAfter = 0;
        for (int frame = 1; frame <= 60 && flewAfter == 0; ++frame) {
            // The distance is set again before each check. Calling the check directly instead of
            // the full update keeps other steps from moving the runner.
            runner.GetWork()->position.x = -c.behind;
            runner.GetLogic()->CatchUpCheck();
            if (runner.GetWork()->action == 13)
                flewAfter = frame;
        }
        EXPECT_EQ(flewAfter, c.frames);
        if (c.frames != 0) {
            EXPECT_TRUE(runner.GetData()->HasDebuff(kDebuffOutOfPlay));
            EXPECT_EQ(runner.GetWork()->coins, 5) << "a flight costs 20 coins";
            EXPECT_EQ(runner.GetWork()->catchUpCooldown, 60);
        }
        // The leader is local to this loop pass, so the shared pointer has to be cleared before it
        // is destroyed.
        game_MainGameCommon::GetInstance()->SetLeadingCharacter(nullptr);
    }
}

TEST_F(CharacterUpdateTest, HitFlagsPickTheReactionByGameTypeAndLevel)
{
    const struct {
        int32_t type;
        bool airborne;
        uint16_t level;
        uint16_t action;
    } cases[] = {
        {kGameTypeRun, false, 3, 67},       {kGameTypeRun, true, 3, 68},
        {kGameTypeRedorore, false, 1, 63},  {kGameTypeRedorore, false, 2, 64},
        {kGameTypeRedorore, false, 4, 68},  {kGameTypeRedorore, false, 5, 69},
        {kGameTypeRedorore, false, 6, 71},  {kGameTypeRedorore, true, 4, 68},
        {kGameTypeRedorore, true, 7, 71},   {kGameTypeDidaz, false, 1, 64},
        {kGameTypeDidaz, false, 2, 67},     {kGameTypeBasket, false, 2, 64},
        {kGameTypeBasket, false, 3, 71},    {kGameTypeBasket, false, 5, 65},
        {kGameTypeBasket, false, 6, 0},     // level 6 keeps the action
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level << (c.airborne ? " air" : ""));
        // The type is set before the character is built, so both its setup and its reaction belong
        // to the case's game type.
        gameType.Set(c.type);
        gameCharacter character;
        MakeOn(character);
        CharacterWork& work = *character.GetWork();
        work.action = 0;
        work.status = (work.status & ~kStatusAirborne) | (c.airborne ? kStatusAirborne : 0u) | kStatusHitReaction;
        work.lastHitLevel = c.level;
        // The counter is shared and runs on from case to case, so only its change is compared.
        const int32_t hits = game_MainGameCommon::GetInstance()->GetHitCounter();
        character.GetLogic()->ApplyHitFlags();
        EXPECT_EQ(work.action, c.action);
        EXPECT_EQ(work.status & kStatusHitReaction, 0u);
        EXPECT_EQ(game_MainGameCommon::GetInstance()->GetHitCounter(), hits + 1);
        // Only Redorore keeps the level after the reaction; in the other types it goes back to 0.
        // The flag is cleared and the hit counted even where the action stays the same.
        EXPECT_EQ(work.lastHitLevel, c.type == kGameTypeRedorore ? c.level : 0);
        if (c.type == kGameTypeRedorore && !c.airborne) {
            EXPECT_LT(work.speed, -0.05f + 1e-6f) << "knocked back";
        }
    }
}

TEST_F(CharacterUpdateTest, TheSkillGaugeFillsToItsCapacityAndAnnouncesOnce)
{
    gameType.Set(kGameTypeDidaz);
    Make();
    const int32_t capacity = Data().GetGaugeCapacity();
    ASSERT_EQ(capacity, 1500000);
    // Starting 500 short, a single update gains at least that much and has to be cut at the
    // capacity.
    Work().gauge = capacity - 500;
    Frames(1);
    EXPECT_EQ(Work().gauge, capacity);
    EXPECT_NE(Work().status & kStatusGaugeAnnounced, 0u);
    Frames(3);
    EXPECT_EQ(Work().gauge, capacity);
    int announced = 0;
    // The log covers all four updates, so one matching line shows that a gauge that stays full
    // doesn't speak again.
    for (const std::string& line : hub_.sound.lines)
        announced += line == "voice 0 031" ? 1 : 0;
    EXPECT_EQ(announced, 1);
    // The update that fills the gauge isn't counted, only the three after it.
    EXPECT_EQ(Work().gaugeFullFrames, 3);
}

TEST_F(CharacterUpdateTest, StaminaRecoversAfterItsCooldownAndNeverPassesTheMaximum)
{
    Make();
    // With a stamina stat of 50 this comes to 30000 + 50000 = 80000.
    const int32_t max = 30000 + 1000 * static_cast<int32_t>(Data().GetParams()->stamina);
    Work().stamina = 1000;
    // Two updates use up the cooldown without any recovery; the third adds 50 * 4 + 140 = 340 and
    // gives 1340.
    Work().staminaCooldown = 2;
    Frames(2);
    EXPECT_EQ(Work().stamina, 1000);
    Frames(1);
    EXPECT_EQ(Work().stamina, 1000 + 50 * 4 + 140);
    // The drink fills the rest within one update, so the result has to stop exactly at the
    // maximum.
    Data().AddBuffEntry(kBuffStaminaDrink, 100, 0, 0, 0);
    Frames(1);
    EXPECT_EQ(Work().stamina, max);
}

TEST_F(CharacterUpdateTest, ATiredRunnerSweatsUntilItsStaminaComesBack)
{
    Make();
    Data().GetParams()->attackDashNeedStamina = 20000;
    Work().stamina = 0;
    // The cooldown keeps the stamina from recovering, so the runner stays below the 20000 a dash
    // needs and gets the debuff. At 80000 the next update takes it off.
    Work().staminaCooldown = 100;
    Frames(1);
    EXPECT_TRUE(Data().HasDebuff(kDebuffTired));
    Work().stamina = 80000;
    Frames(1);
    EXPECT_FALSE(Data().HasDebuff(kDebuffTired));
}

TEST_F(CharacterUpdateTest, DebuffsHoldTheirActionsAndLeaveWhenTheRunnerIsOut)
{
    Make();
    Data().AddDebuffEntry(kDebuffPenguin, 100, 0, 0);
    Frames(1);
    EXPECT_EQ(Work().action, 75);
    // The debuff still had most of its 100 frames left, so its removal comes from the status bit
    // and not from running out.
    Work().status |= kStatusOutOfPlay;
    Frames(1);
    EXPECT_FALSE(Data().HasDebuff(kDebuffPenguin));
}

TEST_F(CharacterUpdateTest, AStaminaLockEmptiesStaminaEveryFrame)
{
    Make();
    // A cooldown length is set so that the check below has something above zero to find once the
    // lock has emptied the stamina.
    Data().GetParams()->useStaminaCoolFrame = 30;
    Work().stamina = 40000;
    Data().AddDebuffEntry(kDebuffRunSkillVoice, 3, 0, 0);
    Frames(1);
    EXPECT_EQ(Work().stamina, 0);
    EXPECT_GT(Work().staminaCooldown, 0);
}

TEST_F(CharacterUpdateTest, TheIconQueueMovesOnWhenItsHeadEnds)
{
    Make();
    CharacterLogic& logic = *character_.GetLogic();
    Data().AddBuffEntry(kBuffSpeedShoes, 1, 0, 0, 0);
    Data().AddDebuffEntry(kDebuffRunSkillSlow, 100, 0, 0);
    logic.iconQueue[0] = 2;
    // Buffs and debuffs share one queue: a buff is stored by its number, a debuff with 31 added.
    // -1 marks an empty place.
    logic.iconQueue[1] = 31 + 9;
    // The buff has one frame left. Two updates are enough for it to end and for the debuff behind
    // it to move to the head.
    Frames(2);
    EXPECT_EQ(logic.iconQueue[0], 31 + 9);
    EXPECT_EQ(logic.iconQueue[1], -1);
}

TEST_F(CharacterUpdateTest, AnActionRequestAndThePlayStartFollowTheSequence)
{
    Make();
    // The request names player 0, the player Make uses by default. Taking it sets the requested
    // action back to -1, so it can't start again in the next update.
    hub_.sequence.requestPlayer = 0;
    hub_.sequence.requestedAction = 17;
    Frames(1);
    EXPECT_EQ(Work().action, 17);
    EXPECT_EQ(hub_.sequence.requestedAction, -1) << "a request is taken once";
    // On the play phase's first frame a runner waiting in 91 with a full start falls (63),
    // with half its stamina.
    character_.SetAction(91);
    Work().status |= kStatusGaugeFull;
    // The start is recognised by frame 0 of sub-phase 5, so both are set before the update. With a
    // stat of 50 the stamina becomes 80000 / 2 = 40000.
    hub_.sequence.phaseFrame = 0;
    hub_.sequence.subPhase = 5;
    Data().GetParams()->useStaminaCoolFrame = 30;
    Frames(1);
    EXPECT_EQ(Work().action, 63);
    EXPECT_EQ(Work().stamina, (static_cast<int32_t>(Data().GetParams()->stamina) * 1000 + 30000) / 2);
}

TEST_F(CharacterUpdateTest, FadesLoseTheirAlphaOverTheirLength)
{
    Make();
    CharacterFadeSlot& fade = Work().fadeSlots[3];
    fade.length = 4;
    fade.startAlpha = 200;
    // Each call shows the alpha for the frames still left and then counts one down: 200, then 200
    // * 3 / 4 = 150, then 100. The fourth call ends the fade, so it gives 0 and not 50.
    const uint8_t expected[] = {200, 150, 100, 0};
    for (uint8_t alpha : expected) {
        character_.GetLogic()->UpdateFades();
        EXPECT_EQ(fade.alpha, alpha);
    }
    EXPECT_EQ(fade.length, 0);
}

TEST_F(CharacterUpdateTest, APartnerRunsItsOwnShorterUpdate)
{
    gameType.Set(kGameTypeDidaz);
    // Player 1 with the partner argument set. The drop back from below also works in this update,
    // but the frame counter and the pad reads stay at 0.
    Make(json::array(), 1, 1);
    Work().gauge = 10000;
    Work().position.y = -12.0f;
    Frames(1);
    EXPECT_NE(Work().status & kStatusOutOfPlay, 0u);
    EXPECT_FLOAT_EQ(Work().position.y, 10.0f);
    EXPECT_EQ(character_.GetLogic()->frameCount, 0) << "only the full update counts frames";
    EXPECT_EQ(hub_.keys.reads[1], 0) << "a partner reads no pad";
}

}  // namespace
