// The public operations other subsystems reach a character by: the computed figures, the
// game-type tests, the bounds of the memory words and the hit history's event bits.
#include "CharacterMoveFixture.h"
#include "TZSrc/Item/PlayerHitHistory.h"

namespace {

class CharacterPublicTest : public chara_test::CharacterMoveTest {};

TEST_F(CharacterPublicTest, TheGutsRateNeverPassesOne)
{
    Make();
    const int32_t max = character_.GetMaxGuts();
    ASSERT_EQ(max, 80 * 1000 + 30000);
    Work().guts = max + 5000;  // a recovery pushed past the stored maximum
    EXPECT_EQ(character_.GetStaminaRate(), 1.0f);
    EXPECT_EQ(character_.GetGutsPerMille(), 1000);
    EXPECT_EQ(character_.GetStamina(), max);
    Work().guts = -10;
    EXPECT_EQ(character_.GetStaminaRate(), 0.0f);
    Work().guts = max / 4;
    EXPECT_EQ(character_.GetGutsPerMille(), 250);
}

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
    SetPlayerHitHistory(&history);
    ASSERT_TRUE(history.GetRecord(0)->eventBits.empty());
    EXPECT_TRUE(character_.SetEventBit(3));
    EXPECT_EQ(history.GetRecord(0)->eventBits, std::vector<uint64_t>{0x8u});
    EXPECT_TRUE(character_.SetEventBit(130));
    ASSERT_EQ(history.GetRecord(0)->eventBits.size(), 3u);
    EXPECT_EQ(history.GetRecord(0)->eventBits[0], 0x8u) << "a bit past the list is not folded into the last word";
    EXPECT_EQ(history.GetRecord(0)->eventBits[2], uint64_t{1} << 2);
    EXPECT_TRUE(history.TestEventBit(0, 130));
    EXPECT_FALSE(history.TestEventBit(0, 66));
    EXPECT_FALSE(character_.SetEventBit(-1));
    EXPECT_FALSE(character_.SetEventBit(PlayerHitHistory::kMaxEventBits));
    EXPECT_FALSE(history.SetEventBit(4, 0)) << "players above 3";
    EXPECT_EQ(history.GetRecord(1)->eventBits.size(), 0u);
    SetPlayerHitHistory(nullptr);
}

TEST_F(CharacterPublicTest, WithoutAStateRecordGettersAnswerTheirNeutralValues)
{
    gameCharacter empty;
    EXPECT_EQ(empty.GetPosition(), nullptr);
    EXPECT_EQ(empty.GetVelocity(), nullptr);
    EXPECT_EQ(empty.GetActionTimer(), 0xffff);
    EXPECT_EQ(empty.GetHoldItemID(), -1);
    EXPECT_EQ(empty.GetSecondItemID(), -1);
    EXPECT_EQ(empty.FindBuff(2), nullptr);
    EXPECT_EQ(empty.GetBuffFramesLeft(2), -1);
    EXPECT_EQ(empty.GetStaminaRate(), 0.0f);
    EXPECT_FALSE(empty.IsLaunchMarkerSet());
    EXPECT_FALSE(empty.SetEventBit(0));
    empty.SetPosition(CharacterVec3{1, 2, 3});
    empty.AddBuff(2, 10, 0, 0, 0);
    empty.ApplyItemEffect(6);
    empty.ClearBuffs();
    EXPECT_FALSE(empty.ApplyDamage(10));
}

TEST_F(CharacterPublicTest, MemoryWordsRefuseIndicesOutsideTheirTables)
{
    Make();
    for (int32_t i : {-1, 8, 100})
        character_.SetAiWord(i, 7);
    character_.SetAiWord(7, 0x12345);
    EXPECT_EQ(character_.GetAiWord(7), 0x2345) << "16-bit words";
    EXPECT_EQ(character_.GetAiWord(8), 0);
    character_.SetAiByte(4, 300);
    EXPECT_EQ(character_.GetAiByte(4), 44);
    EXPECT_EQ(character_.GetAiByte(5), 0);
    character_.SetAiInt(3, 9);
    EXPECT_EQ(character_.GetAiInt(3), 0);
    character_.SetAiFlag(0, true);
    EXPECT_EQ(Work().controlFlags & 1u, 0u) << "bit 0 is the keys-from-elsewhere flag";
    character_.SetAiFlag(7, true);
    EXPECT_TRUE(character_.GetAiFlag(7));
    character_.SetAiFlag(7, false);
    EXPECT_FALSE(character_.GetAiFlag(7));
}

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
    const float behind[3] = {-1.0f, 0.0f, 1.0f};
    character_.TurnToward(behind, 1);
    EXPECT_NEAR(Work().rotation.y, 135.0f, 1e-4f);
    EXPECT_FALSE(character_.IsFlipped());
}

TEST_F(CharacterPublicTest, GameTypeTestsAnswerOnlyInTheirGame)
{
    Make();
    Work().status |= kStatusHolding | kStatusOutOfPlay;
    chara_test::GameTypeScope type(kGameTypeRun);
    EXPECT_TRUE(character_.IsHoldingInRun());
    EXPECT_FALSE(character_.IsHoldingInBasket());
    EXPECT_TRUE(character_.IsRunOutOfPlay());
    EXPECT_EQ(character_.GetBasketZone(), 0);
    type.Set(kGameTypeBasket);
    EXPECT_TRUE(character_.IsHoldingInBasket());
    EXPECT_FALSE(character_.IsRunOutOfPlay());
    EXPECT_EQ(character_.GetBasketZone(), 2);
    EXPECT_TRUE(character_.IsBasketShotAction(125));
    EXPECT_FALSE(character_.IsBasketShotAction(127));
}

}  // namespace
