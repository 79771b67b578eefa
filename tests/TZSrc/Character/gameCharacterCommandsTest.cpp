// The character's small commands (status, coins, gauges, scores, effect slots, court
// markers, the idle actions) and its life-cycle operations around play: the round-start
// reset, the result voice, the shadow height and the basketball jump plan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "TZSrc/Character/BuffIds.h"
#include "support/CharacterFakes.h"
#include "CharacterTestSupport.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"

namespace {

using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

// Builds an action entry whose list is a single Nop of 500 frames, so the action stands still
// while a test looks at it. The entry is named through GetActionName, which lets the tests speak
// of actions by number although the document is keyed by name.
json Waiting(int32_t number)
{
    return Entry(GetActionName(number), json::array({{{"Action", "Nop"}, {"Frame", 500}}}));
}

// Each test calls Make, which initialises character_ from record_ and text_. Work() and Data()
// dereference pointers that the character hands out, so they may be used only after that. Tests
// that depend on the game type mostly set it before Make.
class CharacterCommandTest : public chara_test::CharacterMatchTest {
protected:
    // The base fixture is set up first, then the document is built from idle entries. The list has
    // to hold the actions that the tests land on, among them 0, 1, 54, 55, 108 and 183.
    void SetUp() override
    {
        chara_test::CharacterMatchTest::SetUp();
        std::strcpy(record_.code, "amber");
        json entries = json::array();
        for (int32_t n : {0, 1, 2, 13, 54, 55, 82, 106, 108, 183})
            entries.push_back(Waiting(n));
        text_ = Document(entries);
    }
    // The documents struct carries a raw pointer into text_, so text_ must stay unchanged during
    // the call. The ASSERT leaves only this helper when initialisation fails; the calling test
    // runs on.
    void MakeOn(gameCharacter& character, uint32_t player = 0)
    {
        MatchCharacterDocuments documents;
        documents.character = text_.c_str();
        ASSERT_TRUE(character.Initialise(&record_, player, documents, nullptr, 0, 0));
    }
    void Make(uint32_t player = 0) { MakeOn(character_, player); }
    CharacterWork& Work() { return *character_.GetWork(); }
    gameCharacterData& Data() { return *character_.GetData(); }

    // Declared ahead of character_, so the fakes are constructed before the character and
    // destroyed after it.
    chara_test::HubScope hub_;
    gameCharacter character_;
    CharaRecord record_{};
    std::string text_;
};

TEST_F(CharacterCommandTest, ContactKindTakesTheFirstBitInItsOrder)
{
    Make();
    // Each row with two bits pits neighbours in the priority order against each other: 8 beats 11,
    // 11 beats 9, and 9 beats 10. Together they fix the order 8, 11, 9, 10 for kinds 1 to 4, with
    // 0 for no contact bit at all.
    const struct {
        uint32_t bits;
        int32_t kind;
    } cases[] = {
        {0, 0}, {1u << 8 | 1u << 11, 1}, {1u << 11 | 1u << 9, 2}, {1u << 9 | 1u << 10, 3}, {1u << 10, 4},
    };
    for (const auto& c : cases) {
        // Only the contact bits are replaced, so the bits of the previous row cannot win over the
        // ones under test and the rest of the status stays as it was.
        Work().status = (Work().status & ~kStatusContactBits) | c.bits;
        EXPECT_EQ(character_.GetLogic()->GetContactKind(), c.kind) << std::hex << c.bits;
    }
}

TEST_F(CharacterCommandTest, CoinsAreASigned16BitCountThatNeverGoesBelowZero)
{
    Make();
    // The sum is cut to 16 bits and then read as signed. 10 - 20 is -10 and becomes 0; 32767 + 1
    // is 0x8000, which reads as -32768 and also becomes 0; 65539 is 0x10003, whose low half is 3.
    const struct {
        uint16_t coins;
        int32_t add;
        uint16_t expected;
    } cases[] = {
        {10, -20, 0},        // a catch-up costs more than the runner holds
        {10, 5, 15},
        {32767, 1, 0},       // past the signed range reads negative: nothing left
        {0, 65536 + 3, 3},   // only the low 16 bits of the sum count
    };
    for (const auto& c : cases) {
        Work().coins = c.coins;
        character_.AddCoins(c.add);
        EXPECT_EQ(Work().coins, c.expected) << c.coins << " + " << c.add;
    }
}

TEST_F(CharacterCommandTest, TheEaterGaugeFillsOnlyInTheEatingRaceAndStopsAtTenThousand)
{
    Make();
    // The same call is made twice around the change of game type. The first leaves 9990 alone; the
    // second would give 10040 and is held at 10000.
    Work().gauge = 9990;
    character_.AddEaterGauge(50);
    EXPECT_EQ(Work().gauge, 9990);
    gameType.Set(kGameTypeDidaz);
    character_.AddEaterGauge(50);
    EXPECT_EQ(Work().gauge, 10000);
}

TEST_F(CharacterCommandTest, StatusCommandsSetTestAndClearBits)
{
    Make();
    character_.SetStatus(0x30u);
    EXPECT_TRUE(character_.IsStatus(0x10u));
    EXPECT_TRUE(character_.IsStatus(0x1000u | 0x20u)) << "any bit of the mask";
    character_.ClearStatus(0x10u);
    EXPECT_FALSE(character_.IsStatus(0x10u));
    // These two commands work on the zone mark, the same bit that UpdateTableZone and the
    // dodgeball restart write, so a change to its handling touches all of them.
    character_.SetOutOfRange();
    EXPECT_TRUE(character_.IsStatus(kStatusZoneMark));
    character_.ClearOutOfRange();
    EXPECT_FALSE(character_.IsStatus(kStatusZoneMark));
    gameCharacter empty;
    empty.SetStatus(1);  // no data: nothing, no crash
    EXPECT_FALSE(empty.IsStatus(1));
}

TEST_F(CharacterCommandTest, AThrowRequestPicksTheAirOrGroundThrow)
{
    Make();
    // Request 15 is split by the hop bit alone: 54 with it, 55 without it.
    Work().status |= kStatusAirHop;
    character_.SetThrowRequest(15);
    EXPECT_EQ(Work().action, 54);
    Work().status &= ~kStatusAirHop;
    character_.SetThrowRequest(15);
    EXPECT_EQ(Work().action, 55);
    // The action goes back to 0 first, because a request of 14 that did nothing could not be told
    // from one that chose 55 again.
    character_.SetAction(0);
    character_.SetThrowRequest(14);
    EXPECT_EQ(Work().action, 0);
}

TEST_F(CharacterCommandTest, TheStartHoldAndReleaseFollowInputCondition12)
{
    // A static local can be read by the lambda without a capture, so the hook stays captureless
    // while the test switches the input between calls.
    static bool held;
    GetCharacterSteps().testInput = [](gameCharacter&, uint32_t flags) { return flags == 12 && held; };
    Make();
    // Both bits are cleared to start from a known state. UpdateStartRelease uses the holding bit
    // as its memory: the first held call sets it, further held calls change nothing here, and the
    // first call without input clears it and sets the gauge bit.
    Work().status &= ~(kStatusHolding | kStatusGaugeFull);
    held = true;
    character_.UpdateStartRelease();
    EXPECT_TRUE(character_.IsStatus(kStatusHolding));
    character_.UpdateStartRelease();
    EXPECT_FALSE(character_.IsStatus(kStatusGaugeFull)) << "still held";
    held = false;
    character_.UpdateStartRelease();
    EXPECT_FALSE(character_.IsStatus(kStatusHolding));
    EXPECT_TRUE(character_.IsStatus(kStatusGaugeFull)) << "released: the start is ready";
    Work().status &= ~kStatusGaugeFull;
    // UpdateStartHold differs from the release variant: one call with the input held is enough to
    // set the gauge bit, with no release to wait for.
    held = true;
    character_.UpdateStartHold();
    EXPECT_TRUE(character_.IsStatus(kStatusGaugeFull));
}

TEST_F(CharacterCommandTest, TheTableZoneCountsOnlyInsideTheBoxWhileHopping)
{
    gameType.Set(kGameTypeDidaz);
    Make();
    // Corner and size span 1 to 3 on both x and z. The low edge is outside and the high edge
    // inside: (3, 3) counts, x = 1 does not, and z = 3.5 is past the end.
    const float corner[3] = {1.0f, 0.0f, 1.0f};
    const float size[3] = {2.0f, 0.0f, 2.0f};
    const struct {
        float x, z;
        bool inside;
    } cases[] = {{2.0f, 2.0f, true}, {3.0f, 3.0f, true}, {1.0f, 2.0f, false}, {2.0f, 3.5f, false}};
    // The rows share one character, so the third row, coming after two inside positions, also
    // proves that an earlier mark is taken away on leaving the box.
    for (const auto& c : cases) {
        Work().status |= kStatusAirHop;
        Work().position = CharacterVec3{c.x, 0.0f, c.z};
        character_.UpdateTableZone(corner, size);
        EXPECT_EQ(character_.IsStatus(kStatusZoneMark), c.inside) << c.x << "," << c.z;
    }
    // The point (2, 2) was inside in the first row, so here the missing hop bit alone keeps the
    // mark off.
    Work().status &= ~kStatusAirHop;
    Work().position = CharacterVec3{2.0f, 0.0f, 2.0f};
    character_.UpdateTableZone(corner, size);
    EXPECT_FALSE(character_.IsStatus(kStatusZoneMark));
}

TEST_F(CharacterCommandTest, EndingTheGuardDashKeepsItUnderItsBuffs)
{
    Make();
    CharacterLogic& logic = *character_.GetLogic();
    // Restores a running dash: the status bit, a press count that is not zero, and two occupied
    // effect slots. The recorded lines are emptied too, so the next check sees only the calls made
    // after this point.
    auto start = [&] {
        Work().status |= kStatusGuardDash;
        Work().guardPressCount = 3;
        Work().effectHandles[0] = reinterpret_cast<EffectObjectBase*>(&hub_.effects.handles[0]);
        Work().effectHandles[1] = reinterpret_cast<EffectObjectBase*>(&hub_.effects.handles[1]);
        hub_.effects.lines.clear();
    };
    start();
    Data().AddBuffEntry(kBuffAudience, 100, 0, 0, 0);
    logic.EndGuardDash();
    EXPECT_TRUE(character_.IsStatus(kStatusGuardDash)) << "buff 12 holds the dash";
    // The audience buff has to go before the guard buff is tried, as it would still hold the dash.
    // start() is not repeated because the first EndGuardDash left the dash bit standing.
    Data().RemoveBuffKind(kBuffAudience);
    Data().AddBuffEntry(kBuffGuard, 100, 0, 0, 0);
    logic.EndGuardDash();
    EXPECT_FALSE(character_.IsStatus(kStatusGuardDash));
    EXPECT_EQ(Work().guardPressCount, 0u);
    EXPECT_TRUE(hub_.effects.lines.empty()) << "buff 16 keeps the effects";
    Data().RemoveBuffKind(kBuffGuard);
    // With neither buff present the full ending runs: both effects are sent to closing animations,
    // and both slots are then emptied so that no handle to a finished effect is kept.
    start();
    logic.EndGuardDash();
    EXPECT_EQ(hub_.effects.lines, (std::vector<std::string>{"anim guarddash_end", "anim guarddash_back3"}));
    EXPECT_EQ(Work().effectHandles[0], nullptr);
    EXPECT_EQ(Work().effectHandles[1], nullptr);
}

TEST_F(CharacterCommandTest, SlotEffectsEndOrStopAndAreForgotten)
{
    Make();
    CharacterLogic& logic = *character_.GetLogic();
    // Slot numbers are offset by 35 in the handle array, so slot 0 is entry 35 and slot 1 is entry
    // 36. Without the range check, -1 and 3 would reach entries 34 and 38, which lie outside the
    // slots used here.
    Work().effectHandles[35] = reinterpret_cast<EffectObjectBase*>(&hub_.effects.handles[2]);
    Work().effectHandles[36] = reinterpret_cast<EffectObjectBase*>(&hub_.effects.handles[3]);
    logic.FinishSlotEffect(0, "end");
    logic.StopSlotEffect(1);
    logic.StopSlotEffect(3);   // past the slots: refused
    logic.StopSlotEffect(-1);
    EXPECT_EQ(hub_.effects.lines, (std::vector<std::string>{"anim end", "stop"}));
    EXPECT_EQ(Work().effectHandles[35], nullptr);
    EXPECT_EQ(Work().effectHandles[36], nullptr);
    const float point[3] = {1, 2, 3};
    character_.PlaySkillEffect("skill_fx", point, 7);
    EXPECT_NE(Work().effectHandles[12], nullptr);
    EXPECT_EQ(hub_.effects.lines.back(), "play skill_fx mirrored") << "mirrored while facing right";
}

TEST_F(CharacterCommandTest, TheCourtMarkersAreCreatedOutOfSight)
{
    gameType.Set(kGameTypeRedorore);
    // Player 2 is used so that the owner check can tell a player number that was passed on from a
    // default of 0.
    Make(2);
    character_.CreateShotGuide(1);
    character_.CreateTargetMarker(2);
    character_.CreateLineMarker(3);
    character_.CreateLineMarker(4);   // refused
    character_.CreateShotGuide(-1);   // refused
    // One shot guide, two target markers and five line markers make 8, and the two refused calls
    // add nothing. This is an ASSERT because the loop below indexes kinds by the event count and a
    // larger count would read past the array.
    ASSERT_EQ(hub_.events.count, 1 + 2 + 5);
    const int32_t kinds[] = {26, 33, 34, 50, 51, 52, 53, 54};
    for (int i = 0; i < hub_.events.count; ++i) {
        EXPECT_EQ(hub_.events.items[i].kind, kinds[i]);
        EXPECT_EQ(hub_.events.items[i].owner, 2);
        EXPECT_EQ(hub_.events.items[i].phase, 2);
    }
    EXPECT_EQ(hub_.events.items[0].attached, "SPShoot_Arrow01.hip");
}

TEST_F(CharacterCommandTest, BasketScoresNotifyTheSequenceOnTheirRules)
{
    gameType.Set(kGameTypeBasket);
    Make(1);
    // With a target of 5, a score of 2 is silent and 2 + 3 = 5 reaches it and sends a notice.
    // Later the target is raised to 100, so the second notice at 6 points can come only from the
    // decisive flag.
    hub_.sequence.targetScore = 5;
    character_.AddBasketScore(2);
    EXPECT_TRUE(hub_.sequence.scoreNotices.empty());
    character_.AddBasketScore(3);
    EXPECT_EQ(hub_.sequence.scoreNotices, std::vector<int32_t>{1});
    hub_.sequence.decisive = 1;
    hub_.sequence.targetScore = 100;
    character_.AddBasketScore(1);
    EXPECT_EQ(hub_.sequence.scoreNotices.size(), 2u);
    EXPECT_EQ(Work().score, 6);
}

TEST_F(CharacterCommandTest, DodgeIdleFollowsTheBallAndTheMatchEnd)
{
    gameType.Set(kGameTypeRedorore);
    Make();
    character_.SetAction(1);
    // SetAction itself redirects the idle action: asking for 1 while holding gives 183 at once.
    // The later changes of status and sequence phase are picked up by DispatchAction instead.
    Work().status |= kStatusHolding;
    character_.SetAction(1);
    EXPECT_EQ(Work().action, 183) << "holding the ball, idle is 183";
    Work().status &= ~kStatusHolding;
    character_.DispatchAction();
    EXPECT_EQ(Work().action, 1);
    Work().status |= kStatusOutOfPlay;
    character_.DispatchAction();
    EXPECT_EQ(Work().action, 108);
    character_.SetAction(1);
    Work().status &= ~kStatusOutOfPlay;
    hub_.sequence.subPhase = 8;
    character_.DispatchAction();
    EXPECT_EQ(Work().action, 0);
}

TEST_F(CharacterCommandTest, ARaceRestartPutsRunnersInTheirLanes)
{
    // The lanes fill up to 3, so with three runners the rank is shifted by 4 - 3 = 1 and players
    // 0, 2 and 3 get 1, 2 and 3. With four runners there is no shift. The -1 stands for the absent
    // player and is not read.
    const struct {
        std::initializer_list<int32_t> present;
        int32_t lanes[4];
    } cases[] = {
        {{0, 2, 3}, {1, -1, 2, 3}},
        {{0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        Players(c.present);
        for (int32_t player : c.present) {
            gameCharacter runner;
            MakeOn(runner, static_cast<uint32_t>(player));
            EXPECT_EQ(runner.GetWork()->entryOrdinal, c.lanes[player]) << "set-up, player " << player;
            // The runner is moved away from its start so that the restart has something to undo.
            // The height must drop from 3 to 0.02, while the target's x must equal the 40 set
            // here.
            runner.GetWork()->position = CharacterVec3{40.0f, 3.0f, 1.0f};
            runner.ResetToStart();
            EXPECT_EQ(runner.GetWork()->entryOrdinal, c.lanes[player]) << "restart, player " << player;
            EXPECT_FLOAT_EQ(runner.GetWork()->position.y, 0.02f);
            EXPECT_FLOAT_EQ(runner.GetWork()->targetPosition.x, 40.0f);
        }
    }
}

TEST_F(CharacterCommandTest, ARestartUsesThePreviousPlacingAndGivesADashStartAfterRoundZero)
{
    Make(1);
    Work().previousPlacing = 0;  // won the last round
    // A round other than 0 is what makes the restart hand out the dash-start buff checked below.
    // With placing 0 the expected ordinal is 4 - 0 - 1 = 3.
    hub_.sequence.round = 1;
    Data().AddBuffEntry(kBuffGuardSuccess, 100, 0, 0, 0);   // pausable: cleared in the race
    Data().AddBuffEntry(kBuffSpeedShoes, 100, 0, 0, 0);   // kept in the race
    Data().AddDebuffEntry(kDebuffMud, 100, 0, 0);
    Work().status |= kStatusOutOfPlay | kStatusGuardDash;
    character_.ResetToStart();
    EXPECT_EQ(Work().entryOrdinal, 4 - 0 - 1);
    EXPECT_FALSE(Data().HasBuff(kBuffGuardSuccess));
    EXPECT_TRUE(Data().HasBuff(kBuffSpeedShoes));
    EXPECT_EQ(Data().CountDebuffs(), 0);
    EXPECT_TRUE(Data().HasBuff(kBuffDashStart)) << "a restart after round 0 starts with a dash";
    // IsStatus answers true for any bit of its mask, so a false answer here proves that both bits
    // were cleared.
    EXPECT_FALSE(character_.IsStatus(kStatusOutOfPlay | kStatusGuardDash));
    EXPECT_TRUE(character_.IsStatus(kStatusAirHop));
}

TEST_F(CharacterCommandTest, ADodgeballRestartWhileHoldingTakesTheReserveBall)
{
    gameType.Set(kGameTypeRedorore);
    GetCharacterSteps().takeItem = [](gameCharacter& c, int32_t item, int32_t) {
        c.GetWork()->heldItemHandle = item;
        c.GetWork()->status |= kStatusHolding;
    };
    Make();
    // Bit 16 goes with the second item handle. The restart gives up ball 4, takes 9 from the
    // reserve, and must then clear the bit and set the reserve to -1, or the same ball would be
    // held twice.
    Work().status |= kStatusHolding | (1u << 16);
    Work().heldItemHandle = 4;
    Work().secondItemHandle = 9;
    character_.ResetToStart();
    EXPECT_EQ(Work().heldItemHandle, 9);
    EXPECT_TRUE(character_.IsStatus(kStatusHolding));
    EXPECT_FALSE(character_.IsStatus(1u << 16));
    EXPECT_EQ(Work().secondItemHandle, -1);
    EXPECT_TRUE(character_.IsStatus(kStatusZoneMark));
    EXPECT_EQ(Work().action, 0);
}

TEST_F(CharacterCommandTest, TheResultVoiceDependsOnTypeAndResult)
{
    gameCharacterManager manager(false);
    game_MainGameCommon::GetInstance()->SetCharacterManager(&manager);
    // The result is passed in through secondOrdinal. The menu state matters as well: the same run
    // result 0 picks from three lines in state 0 and gives only 027 in state 1. A null entry means
    // that no voice is expected.
    const struct {
        int32_t type;
        uint8_t result;
        int32_t menu;
        const char* voices;   // the lines one of which is played
    } cases[] = {
        {kGameTypeBasket, 2, 0, "voice 0 023|voice 0 024|voice 0 025"},
        {kGameTypeBasket, 0, 0, "voice 0 219|voice 0 220|voice 0 022"},
        {kGameTypeRun, 0, 0, "voice 0 134|voice 0 135|voice 0 022"},
        {kGameTypeRun, 0, 1, "voice 0 027"},
        {kGameTypeRedorore, 0, 1, "voice 0 331|voice 0 027"},
        {kGameTypeKivtan, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        gameType.Set(c.type);
        hub_.sequence.menuState = c.menu;
        hub_.sound.lines.clear();
        // A new character is made for each row, after the game type is set, so that no row
        // inherits state from the one before.
        gameCharacter character;
        MakeOn(character);
        character.GetWork()->secondOrdinal = c.result;
        character.GetLogic()->PlayResultVoice();
        if (c.voices == nullptr) {
            EXPECT_TRUE(hub_.sound.lines.empty());
        } else {
            ASSERT_EQ(hub_.sound.lines.size(), 1u);
            // The separators on both sides force a whole-line match; without them a shorter
            // recorded line could be found inside a longer choice.
            const std::string choices = std::string("|") + c.voices + "|";
            EXPECT_NE(choices.find("|" + hub_.sound.lines[0] + "|"), std::string::npos)
                << hub_.sound.lines[0] << " is not one of " << c.voices;
        }
    }
}

TEST_F(CharacterCommandTest, AShadowHighAboveTheDodgeballCourtVanishes)
{
    gameType.Set(kGameTypeRedorore);
    Make();
    float origin[3] = {0, 0, 0};
    hub_.events.CreateEventItem(kEventItemCharacterShadow, 0, origin, 0, 0);
    hub_.camera.scale = 100.0f / 720.0f;  // one unit up is the reference size: s = 1
    // At a height of 5 the drawn width is exactly 0. Back on the ground it is 1.5 again, so the
    // width is worked out anew on each call and a vanished shadow can return.
    Work().position = CharacterVec3{0.0f, 5.0f, 0.0f};
    character_.GetLogic()->UpdateShadowScale();
    EXPECT_FLOAT_EQ(hub_.events.items[0].drawX, 0.0f);
    Work().position.y = 0.0f;
    character_.GetLogic()->UpdateShadowScale();
    EXPECT_FLOAT_EQ(hub_.events.items[0].drawX, 1.5f);
}

TEST_F(CharacterCommandTest, ShadowHeightsFollowTheGround)
{
    gameType.Set(kGameTypeBasket);
    Make();
    float origin[3] = {0, 0, 0};
    hub_.events.CreateEventItem(kEventItemCharacterShadow, 0, origin, 0, 0)->SetAreaParam1(0);
    // The character shadow subtracts its own base height: 0.5 - 2.0 - 0.25 = -1.75. The other kind
    // ignores that and sits 0.05 higher than the plain difference: 0.5 - 2.0 + 0.05 = -1.45.
    hub_.events.items[0].baseHeight = 0.25f;
    hub_.events.CreateEventItem(kEventItemShadow, 0, origin, 0, 0);
    Work().position.y = 2.0f;
    character_.SetShadowHeight(0.5f);
    EXPECT_FLOAT_EQ(hub_.events.items[0].area1, 0.5f - 2.0f - 0.25f);
    EXPECT_FLOAT_EQ(hub_.events.items[1].area1, 0.5f - 2.0f + 0.05f);
}

TEST_F(CharacterCommandTest, ABasketJumpWithoutSpeedsKeepsThemAndPlansNoFrames)
{
    gameType.Set(kGameTypeBasket);
    Make();
    const float goal[3] = {6.0f, 3.0f, 0.0f};
    // Frames are distance over speed, so zero speeds would divide by zero. The plan must leave
    // both at 0 and not turn them into infinities, yet still face the goal and fit the arc, whose
    // apex is 3.0 + 0.5 = 3.5.
    Work().topSpeed = 0.0f;
    Work().velocity.y = 0.0f;
    character_.GetLogic()->PlanBasketJump(goal);
    EXPECT_EQ(Work().topSpeed, 0.0f);
    EXPECT_EQ(Work().velocity.y, 0.0f);
    EXPECT_TRUE(character_.IsStatus(kStatusFacesRight));
    ASSERT_EQ(hub_.collision.fits.size(), 1u);
    EXPECT_FLOAT_EQ(hub_.collision.fits[0][1], 3.5f) << "apex half a unit above the higher end";

    // With speeds: the slower axis sets the pace.
    Work().position = CharacterVec3{0.0f, 0.0f, 0.0f};
    // The horizontal way is 6.7 at 0.1 a frame, about 66 frames, while the vertical one needs far
    // fewer at 0.5. The horizontal axis therefore wins and the vertical speed is cut to 4.0 / 66,
    // about 0.061.
    Work().topSpeed = 0.1f;
    Work().velocity.y = 0.5f;
    character_.GetLogic()->PlanBasketJump(goal);
    const float distance = 6.0f + 0.7f;
    // The division has to be in double: 6.7f / 0.1f is just under 67 and truncates to 66, whereas
    // a single-precision quotient rounds up to 67 and would shift the expected speed.
    const int frames = static_cast<int>(static_cast<double>(distance) / static_cast<double>(0.1f));
    EXPECT_FLOAT_EQ(Work().velocity.y, (3.5f + 0.5f) / static_cast<float>(frames));
    EXPECT_FLOAT_EQ(Work().jumpCoefficients[0], -1.0f);
}

}  // namespace
