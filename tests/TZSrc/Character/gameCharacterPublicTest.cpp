// The public operations other subsystems reach a character by: the computed figures, the
// game-type tests, the bounds of the memory words and the hit history's event bits.
#include <cstring>

#include "CharacterMoveFixture.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"

namespace {

// Calls the character's public methods directly, with inputs written into the work, logic and
// parameter records, and checks the returned value or the record afterwards; no action frame is
// dispatched. Make gives the fixture's character its state record, while a bare gameCharacter
// serves as the case without one. Some answers also depend on state outside the character, namely
// the game type, the held keys and the installed hit history, so a test sets these up before it
// asks.
class CharacterPublicTest : public chara_test::CharacterMoveTest {};

TEST_F(CharacterPublicTest, TheGutsRateNeverPassesOne)
{
    Make();
    const int32_t max = character_.GetMaxGuts();
    // 110000 for this character, the base for the figures below.
    ASSERT_EQ(max, 80 * 1000 + 30000);
    // The stored guts may lie outside 0 to the maximum; the getters limit what they report. 115000
    // still reads as rate 1 and 1000 per mille, and -10 reads as 0.
    Work().guts = max + 5000;  // a recovery pushed past the stored maximum
    EXPECT_EQ(character_.GetStaminaRate(), 1.0f);
    EXPECT_EQ(character_.GetGutsPerMille(), 1000);
    EXPECT_EQ(character_.GetStamina(), max);
    Work().guts = -10;
    EXPECT_EQ(character_.GetStaminaRate(), 0.0f);
    // 27500 of 110000 is 250 per mille.
    Work().guts = max / 4;
    EXPECT_EQ(character_.GetGutsPerMille(), 250);
}

// The expected ratings fit 65 + 1.5 * (stamina - 60), with stamina held to 60..160 and the
// fraction dropped. Stamina 100 gives 65 + 60 = 125, 61 gives 66.5 and so 66, and anything from
// 160 up stays at 215.
TEST_F(CharacterPublicTest, TheShotPowerRatingFollowsStamina)
{
    const struct {
        int32_t stamina;
        int32_t rating;
    } cases[] = {{200, 215}, {160, 215}, {100, 125}, {61, 66}, {60, 65}, {59, 65}, {0, 65}};
    Make();
    for (const auto& c : cases) {
        Params().stamina = static_cast<uint32_t>(c.stamina);
        EXPECT_EQ(character_.GetShotPowerRating(), c.rating) << c.stamina;
    }
}

// The band runs from -101 to -99 with both ends outside it, so -100.5 counts as unset and exactly
// -99 or -101 as set. A new value meant to read as set must stay out of the open band.
TEST_F(CharacterPublicTest, TheLaunchMarkerIsUnsetOnlyStrictlyInsideItsBand)
{
    Make();
    const struct {
        float marker;
        bool set;
    } cases[] = {{-100.0f, false}, {-98.0f, true}, {-99.0f, true}, {-101.0f, true}, {-100.5f, false}, {3.0f, true}};
    for (const auto& c : cases) {
        Logic().launchMarker = c.marker;
        EXPECT_EQ(character_.IsLaunchMarkerSet(), c.set) << c.marker;
    }
    // Four different values, so a swapped or repeated element would show. The second one is the
    // launch marker, which the last check reads from the logic record.
    const float record[4] = {1.5f, -7.0f, 2.5f, -3.25f};
    character_.SetLaunchRecord(record);
    float back[4] = {};
    character_.GetLaunchRecord(back);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back[i], record[i]) << i;
    EXPECT_EQ(Logic().launchMarker, -7.0f);
}

TEST_F(CharacterPublicTest, EventBitsGrowTheListPastItsEndAndFromEmpty)
{
    Make();
    EXPECT_FALSE(character_.SetEventBit(3)) << "no history installed";
    PlayerHitHistory history;
    // The history is a local object and is installed by pointer, so it has to be uninstalled
    // before this function ends.
    SetPlayerHitHistory(&history);
    ASSERT_TRUE(history.GetRecord(0)->eventBits.empty());
    EXPECT_TRUE(character_.SetEventBit(3));
    // Bit 3 of the first 64-bit word is 0x8.
    EXPECT_EQ(history.GetRecord(0)->eventBits, std::vector<uint64_t>{0x8u});
    // 130 is 2 * 64 + 2, so it belongs in word 2 at bit 2, and the list grows to three words.
    EXPECT_TRUE(character_.SetEventBit(130));
    ASSERT_EQ(history.GetRecord(0)->eventBits.size(), 3u);
    EXPECT_EQ(history.GetRecord(0)->eventBits[0], 0x8u) << "a bit past the list is not folded into the last word";
    EXPECT_EQ(history.GetRecord(0)->eventBits[2], uint64_t{1} << 2);
    EXPECT_TRUE(history.TestEventBit(0, 130));
    // Bit 66 has the same place within word 1 that 130 has within word 2. It must read clear, as
    // the word in between was only added by the growth.
    EXPECT_FALSE(history.TestEventBit(0, 66));
    EXPECT_FALSE(character_.SetEventBit(-1));
    // The limit itself is already out of range; valid bits run from 0 to kMaxEventBits - 1.
    EXPECT_FALSE(character_.SetEventBit(PlayerHitHistory::kMaxEventBits));
    EXPECT_FALSE(history.SetEventBit(4, 0)) << "players above 3";
    // The character writes to record 0 only, so the next player's list is still empty.
    EXPECT_EQ(history.GetRecord(1)->eventBits.size(), 0u);
    SetPlayerHitHistory(nullptr);
}

// The match's item manager installs the match's hit history from its set-up to its release:
// the characters record their events into it, and none after the match.
TEST_F(CharacterPublicTest, TheItemManagerInstallsTheMatchsHitHistoryWhileItRuns)
{
    Make();
    {
        // Lives in an inner block so that its destructor runs before the last check.
        game_ItemManager items;
        ASSERT_EQ(items.Init(), 1);
        ASSERT_NE(GetPlayerHitHistory(), nullptr);
        EXPECT_TRUE(character_.SetEventBit(3));
        EXPECT_TRUE(GetPlayerHitHistory()->TestEventBit(0, 3));
        items.Release();
        EXPECT_EQ(GetPlayerHitHistory(), nullptr);
        EXPECT_FALSE(character_.SetEventBit(4));
        // Started a second time and deliberately not released: the null pointer expected after the
        // block then has to come from the destructor.
        ASSERT_EQ(items.Init(), 1);
        EXPECT_FALSE(GetPlayerHitHistory()->TestEventBit(0, 3)) << "a new match starts with an empty history";
    }
    EXPECT_EQ(GetPlayerHitHistory(), nullptr) << "a manager gone takes its history with it";
}

TEST_F(CharacterPublicTest, WithoutAStateRecordGettersAnswerTheirNeutralValues)
{
    // Never initialised, so it has no state record. Pointers answer null, the timer 0xffff, item
    // numbers and frames left -1, and tests false.
    gameCharacter empty;
    EXPECT_EQ(empty.GetPosition(), nullptr);
    EXPECT_EQ(empty.GetVelocity(), nullptr);
    EXPECT_EQ(empty.GetActionTimer(), 0xffff);
    EXPECT_EQ(empty.GetHoldItemID(), -1);
    EXPECT_EQ(empty.GetSecondItemID(), -1);
    EXPECT_EQ(empty.FindBuff(kBuffSpeedShoes), nullptr);
    EXPECT_EQ(empty.GetBuffFramesLeft(2), -1);
    EXPECT_EQ(empty.GetStaminaRate(), 0.0f);
    EXPECT_FALSE(empty.IsLaunchMarkerSet());
    EXPECT_FALSE(empty.SetEventBit(0));
    // These calls return nothing to check; the test passes if they come back without touching the
    // absent record.
    empty.SetPosition(CharacterVec3{1, 2, 3});
    empty.AddBuff(kBuffSpeedShoes, 10, 0, 0, 0);
    empty.ApplyItemEffect(6);
    empty.ClearBuffs();
    EXPECT_FALSE(empty.ApplyDamage(10));
}

TEST_F(CharacterPublicTest, NullPointersFromCallersAreRefused)
{
    Make();
    Work().rotation.y = 45.0f;
    character_.TurnToward(nullptr, 1);
    EXPECT_EQ(Work().rotation.y, 45.0f);
    EXPECT_FALSE(character_.GetScreenPosition(nullptr, 0.0f, 0.0f));
    // Starts at a value the method would not report, so the 80 proves a write although the other
    // four outputs are null.
    int32_t speed = -1;
    character_.GetStatuses(&speed, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(speed, 80) << "the outputs given are still written";
    character_.MakeBasketSkillName(nullptr);
    // Taken before both null calls, so the comparison shows that the refused set left the marker
    // alone.
    const float before = Logic().launchMarker;
    character_.SetLaunchRecord(nullptr);
    character_.GetLaunchRecord(nullptr);
    EXPECT_EQ(Logic().launchMarker, before);
    EXPECT_FALSE(character_.GetTechnique(1, nullptr, nullptr));
}

TEST_F(CharacterPublicTest, MemoryWordsRefuseIndicesOutsideTheirTables)
{
    Make();
    // The word table has indices 0 to 7. These writes fall on both sides of it and must be
    // dropped, not wrapped or clamped into a valid slot.
    for (int32_t i : {-1, 8, 100})
        character_.SetAiWord(i, 7);
    character_.SetAiWord(7, 0x12345);
    EXPECT_EQ(character_.GetAiWord(7), 0x2345) << "16-bit words";
    EXPECT_EQ(character_.GetAiWord(8), 0);
    // Bytes keep the low 8 bits: 300 - 256 = 44. Index 4 is the last valid one.
    character_.SetAiByte(4, 300);
    EXPECT_EQ(character_.GetAiByte(4), 44);
    EXPECT_EQ(character_.GetAiByte(5), 0);
    character_.SetAiInt(3, 9);
    EXPECT_EQ(character_.GetAiInt(3), 0);
    // The flags share the control word with a bit that has another use, so index 0 is refused and
    // leaves that bit as it was.
    character_.SetAiFlag(0, true);
    EXPECT_EQ(Work().controlFlags & 1u, 0u) << "bit 0 is the keys-from-elsewhere flag";
    character_.SetAiFlag(7, true);
    EXPECT_TRUE(character_.GetAiFlag(7));
    character_.SetAiFlag(7, false);
    EXPECT_FALSE(character_.GetAiFlag(7));
}

// Facing is stored twice, as a status bit and as a heading: flipped goes with heading 0, not
// flipped with 180. Code that changes one must change the other.
TEST_F(CharacterPublicTest, FacingOperationsKeepTheFlagAndTheHeadingTogether)
{
    Make();
    character_.FaceLeft(180.0f);
    EXPECT_FALSE(character_.IsFlipped());
    character_.FlipFacing();
    EXPECT_TRUE(character_.IsFlipped());
    EXPECT_EQ(Work().rotation.y, 0.0f);
    character_.FlipFacing();
    EXPECT_EQ(Work().rotation.y, 180.0f);
    // One step along -x and one along +z. With +x as 0 and +z as 90 that is a heading of 135,
    // still on the left side, so the character stays unflipped.
    const float behind[3] = {-1.0f, 0.0f, 1.0f};
    character_.TurnToward(behind, 1);
    EXPECT_NEAR(Work().rotation.y, 135.0f, 1e-4f);
    EXPECT_FALSE(character_.IsFlipped());
}

TEST_F(CharacterPublicTest, GameTypeTestsAnswerOnlyInTheirGame)
{
    Make();
    // Both bits stay set for the whole test, so each change of answer below comes from the game
    // type alone.
    Work().status |= kStatusHolding | kStatusOutOfPlay;
    chara_test::GameTypeScope type(kGameTypeRun);
    EXPECT_TRUE(character_.IsHoldingInRun());
    EXPECT_FALSE(character_.IsHoldingInBasket());
    EXPECT_TRUE(character_.IsRunOutOfPlay());
    EXPECT_EQ(character_.GetBasketZone(), 0);
    // Switches the type inside the existing scope, so one scope covers both halves of the test.
    type.Set(kGameTypeBasket);
    EXPECT_TRUE(character_.IsHoldingInBasket());
    EXPECT_FALSE(character_.IsRunOutOfPlay());
    EXPECT_EQ(character_.GetBasketZone(), 2);
    EXPECT_TRUE(character_.IsBasketShotAction(125));
    EXPECT_FALSE(character_.IsBasketShotAction(127));
}

}  // namespace

namespace {

TEST_F(CharacterPublicTest, SpecialShotMarksCountFromTheRecordsDelayAndAimFrames)
{
    Make();
    DodgeSpecialShotParams& shot = Params().dodgeSpecialShot;
    shot.firstShotStartDelayFrame = 10;
    shot.firstShotAimFrame = 30;  // the first shot ends at 40
    // A follow-up has no start delay: it starts at 0 and ends at 20.
    shot.secondShotAimFrame = 20; // a follow-up at 20
    const struct {
        bool first;
        uint16_t timer;
        bool fiveBeforeTheEnd, threePastTheStart, inTheWindow;  // window: from the start to 20 before the end
    } cases[] = {
        {true, 35, true, false, false},  {true, 13, false, true, true},  {true, 10, false, false, true},
        {true, 9, false, false, false},  {true, 20, false, false, true}, {true, 21, false, false, false},
        {false, 15, true, false, false}, {false, 3, false, true, false}, {false, 0, false, false, true},
    };
    // For the first shot, 5 before the end is 40 - 5 = 35, 3 past the start is 13, and the window
    // runs from 10 to 40 - 20 = 20 with both ends included. For a follow-up the same calls give
    // 15, 3 and a window of frame 0 alone.
    for (const auto& c : cases) {
        Work().actionTimer = c.timer;
        EXPECT_EQ(character_.IsAtFrame(c.first, 5), c.fiveBeforeTheEnd) << c.first << " " << c.timer;
        EXPECT_EQ(character_.IsAtFrameOffset(c.first, 3), c.threePastTheStart) << c.first << " " << c.timer;
        EXPECT_EQ(character_.IsInFrameWindow(c.first, 0, 20), c.inTheWindow) << c.first << " " << c.timer;
    }
    gameCharacter empty;
    EXPECT_FALSE(empty.IsInFrameWindow(true, 0, 0));
}

TEST_F(CharacterPublicTest, TheThrowsAimRecordIsReadOnlyInTheDodgeballThrows)
{
    Make({46, 184});
    // Copies the two integers into the raw scratch memory, with the slot number times 4 as the
    // byte offset.
    auto setRecord = [&](int32_t counter, int32_t target) {
        std::memcpy(Work().actionScratch + kScratchAimCounter * 4, &counter, 4);
        std::memcpy(Work().actionScratch + kScratchAimTarget * 4, &target, 4);
    };
    // Written once, before the first SetAction, and read back in action 46, so entering the action
    // leaves these slots in place.
    setRecord(45, 2);
    Work().status = kStatusHolding;
    {
        chara_test::GameTypeScope dodge(kGameTypeRedorore);
        character_.SetAction(46);
        EXPECT_EQ(character_.GetAimCounter(), 45);
        EXPECT_EQ(character_.GetAimTarget(), 2);
        // The two getters differ here: the target needs the holding bit, the counter does not.
        Work().status = 0;
        EXPECT_EQ(character_.GetAimCounter(), 45);
        EXPECT_EQ(character_.GetAimTarget(), -1) << "not holding";
        Work().status = kStatusHolding;
        character_.SetAction(0);
        EXPECT_EQ(character_.GetAimCounter(), 0) << "outside the throws";
        EXPECT_EQ(character_.GetAimTarget(), -1);
    }
    character_.SetAction(184);
    EXPECT_EQ(character_.GetAimCounter(), 0) << "outside the dodgeball";
    EXPECT_EQ(character_.GetAimTarget(), -1);
}

TEST_F(CharacterPublicTest, BankedCoinsCountInBasketballAndBankingSettlesThePendingBank)
{
    Make();
    chara_test::GameTypeScope basket(kGameTypeBasket);
    const int32_t banked = 5;
    // The banked coins live in the action's scratch memory and only basketball adds them in: 10 +
    // 5 = 15 there, 10 in the race.
    std::memcpy(Work().actionScratch + kScratchBankedCoins * 4, &banked, 4);
    Work().coins = 10;
    EXPECT_EQ(character_.GetCoinsWithBanked(), 15);
    {
        chara_test::GameTypeScope run(kGameTypeRun);
        EXPECT_EQ(character_.GetCoinsWithBanked(), 10);
    }
    // Banking moves the 5 into the score and empties the slot, so the combined figure stays at 15
    // and is not counted twice.
    character_.BankCoins();
    EXPECT_EQ(character_.GetScore(), 15);
    EXPECT_EQ(character_.GetCoinsWithBanked(), 15) << "the bank is empty";
    EXPECT_EQ(hub_.sequence.banksSettled, 0) << "no bank pending";
    hub_.sequence.bankPending = true;
    // With nothing left in the bank the score stays the same, but a pending bank is still settled,
    // once.
    character_.BankCoins();
    EXPECT_EQ(character_.GetScore(), 15);
    EXPECT_EQ(hub_.sequence.banksSettled, 1);
}

TEST_F(CharacterPublicTest, TheShotPatternStaysWithinTheRecordsPatterns)
{
    Make();
    const struct {
        int32_t i;
        uint8_t pattern, count;
        // The pattern is limited to count - 1, so 5 of 3 gives 2 and 9 of 6 gives 5. A count of 0
        // gives 0 and not -1, and index 2 answers 0 whatever the record holds.
        int32_t expected;
    } cases[] = {{0, 5, 3, 2}, {0, 1, 3, 1}, {0, 4, 0, 0}, {1, 2, 6, 2}, {1, 9, 6, 5}, {2, 1, 3, 0}};
    for (const auto& c : cases) {
        // The ground and air fields get the same value, so one table serves indices 0 and 1; the
        // test does not tell which field each index reads.
        Params().dodgeNormalSpShotPattern = Params().dodgeAirNormalSpShotPattern = c.pattern;
        Params().dodgeNormalShot[0].changeParamCount = Params().dodgeNormalShot[1].changeParamCount = c.count;
        EXPECT_EQ(character_.GetShotPattern(c.i), c.expected) << c.i << " " << int(c.pattern) << " " << int(c.count);
    }
}

TEST_F(CharacterPublicTest, TheAimMagnitudeIsTheShotsCursorSpeedWhileADirectionIsHeld)
{
    Make();
    Params().dodgeSpecialShot.moveSpeed = 0.3f;
    const struct {
        uint32_t held;
        // Two directions together still give 0.3, not a longer diagonal, and a button without a
        // direction gives 0.
        float magnitude;
    } cases[] = {{chara_test::kRight, 0.3f}, {chara_test::kUp | chara_test::kLeft, 0.3f}, {0, 0.0f},
                 {chara_test::kButton1, 0.0f}};
    for (const auto& c : cases) {
        Keys(c.held);
        EXPECT_EQ(character_.GetAimMagnitude(), c.magnitude) << c.held;
    }
}

}  // namespace
