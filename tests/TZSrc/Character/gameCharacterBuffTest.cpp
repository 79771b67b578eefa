// Buffs and debuffs: refreshing, feedback, full lists, removal with its clean-up, clearing;
// damage, the recovery with invincibility and the item effects.
#include <algorithm>

#include "CharacterMoveFixture.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

class CharacterBuffTest : public chara_test::CharacterMoveTest {
protected:
    // Counts equal lines in a log, because these tests care whether feedback came once or twice
    // and not merely that it came. The cast to int avoids comparing signed with unsigned numbers
    // in the checks.
    int Count(const std::vector<std::string>& lines, const std::string& line)
    {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(CharacterBuffTest, ARefreshNeverShortensAndGivesNoFeedback)
{
    Make();
    Logic().AddBuff(kBuffSpeedShoes, 300, 5, 6, 0);
    EXPECT_EQ(Count(hub_.sound.lines, "se 25"), 1);
    EXPECT_EQ(Count(hub_.effects.lines, "play buff_a"), 1) << "facing right: not mirrored";
    EXPECT_EQ(Count(hub_.effects.lines, "play buff_b"), 1);
    Frames(50);
    // The pointer is kept across the two refreshes below, so the checks also show that a refresh
    // changes the existing entry in place and does not add a second one.
    const CharacterBuffEntry* entry = Data().FindBuff(kBuffSpeedShoes);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->remaining, 250);
    hub_.sound.lines.clear();
    hub_.effects.lines.clear();
    // 100 is less than the 250 frames left, so the time stays, while elapsed and fresh start over.
    // The later 400 is more than 250 and replaces both the remaining time and the duration.
    Logic().AddBuff(kBuffSpeedShoes, 100, 9, 9, 1);
    EXPECT_EQ(entry->remaining, 250);
    EXPECT_EQ(entry->duration, 300);
    EXPECT_EQ(entry->elapsed, 0);
    EXPECT_EQ(entry->fresh, 1);
    EXPECT_EQ(entry->value, 5) << "value, extra and the endless flag of a refresh are ignored";
    EXPECT_TRUE(hub_.sound.lines.empty());
    EXPECT_TRUE(hub_.effects.lines.empty());
    Logic().AddBuff(kBuffSpeedShoes, 400, 0, 0, 0);
    EXPECT_EQ(entry->remaining, 400);
    EXPECT_EQ(entry->duration, 400);
}

TEST_F(CharacterBuffTest, ASeventeenthKindIsIgnoredAndKindsOutsideTheTableRefused)
{
    Make();
    // The list holds 16 kinds. Kind 17 stands in for 12, so the loop still adds 16 different ones
    // and fills the list exactly.
    for (int32_t kind = 1; kind <= 16; ++kind)
        Logic().AddBuff(kind == 12 ? 17 : kind, 100, 0, 0, 0);  // no audience show here
    ASSERT_EQ(Data().CountBuffs(), 16);
    hub_.sound.lines.clear();
    Logic().AddBuff(kBuffAutoCatchGlove, 100, 0, 0, 0);
    EXPECT_FALSE(Data().HasBuff(kBuffAutoCatchGlove));
    EXPECT_TRUE(hub_.sound.lines.empty()) << "an ignored kind gives no feedback";
    // The list is emptied first. Otherwise the kinds below could be turned away because it is
    // full, and the test would not show that they are refused for their number.
    character_.ClearBuffs();
    for (int32_t kind : {0, -1, 31, 287})
        Logic().AddBuff(kind, 10, 0, 0, 0);
    EXPECT_EQ(Data().CountBuffs(), 0);
    for (int32_t kind : {0, 27, 283})
        Logic().AddDebuff(kind, 10, 0, 0);
    EXPECT_EQ(Data().CountDebuffs(), 0);
}

TEST_F(CharacterBuffTest, ClearBuffsRemovesEveryActiveKindWithItsCleanUp)
{
    Make();
    Logic().AddBuff(kBuffSpeedShoes, 100, 0, 0, 0);    // shown: colour overlay reset
    Logic().AddBuff(kBuffInvincible, 100, 0, 0, 0);   // invincibility: visible again
    Logic().AddBuff(kBuffRainbowTint, 100, 0, 0, 0);   // colour cycle: tint reset
    // These values are spoilt by hand after the buffs were added. Finding them restored afterwards
    // can then only be the work of the clean-up that ClearBuffs runs for the kinds it removes.
    Logic().enabled = 0;
    Work().tintColour = 0xff112233u;
    Work().addColour = 0x00202020u;
    Logic().flashState = 2;
    character_.ClearBuffs();
    EXPECT_EQ(Data().CountBuffs(), 0);
    EXPECT_EQ(Logic().enabled, 1);
    EXPECT_EQ(Work().tintColour, 0xffffffffu);
    EXPECT_EQ(Work().addColour, 0u);
    EXPECT_EQ(Logic().flashState, 0);
}

TEST_F(CharacterBuffTest, DebuffsGiveTheirFeedbackAndFifteenKnocksIntoActionTwo)
{
    Make();
    Logic().AddDebuff(kDebuffKnockToRun, 100, 0, 0);
    EXPECT_EQ(Work().action, 2);
    EXPECT_EQ(Count(hub_.effects.lines, "play debuff_b"), 1);
    Logic().AddDebuff(kDebuffMud, 100, 0, 0);
    EXPECT_EQ(Count(hub_.sound.lines, "live 5010"), 1);
    Logic().AddDebuff(kDebuffStun, 100, 0, 0);
    EXPECT_NE(Work().effectHandles[14], nullptr);
    Logic().RemoveDebuff(kDebuffStun);
    EXPECT_EQ(Work().effectHandles[14], nullptr);
    // Debuff kinds are queued as kind + 31, so 16, 3 and 15 appear as 47, 34 and 46. The stun was
    // already removed above, yet its icon is still first: removing a condition does not take its
    // announcement back.
    EXPECT_EQ(Logic().iconQueue[0], 16 + 31) << "the newest announced condition first";
    EXPECT_EQ(Logic().iconQueue[1], 3 + 31);
    EXPECT_EQ(Logic().iconQueue[2], 15 + 31);
}

TEST_F(CharacterBuffTest, AnEndlessBuffOutlivesAnyNumberOfFramesUntilRemoved)
{
    Make();
    // Both buffs ask for 3 frames and differ in the last argument, the endless flag. The glove is
    // gone after 4 frames, while the shield's counter still stands at 0x7fff after 2004 and does
    // not count down.
    Logic().AddBuff(kBuffShield, 3, 0, 0, 1);
    Logic().AddBuff(kBuffPowerGlove, 3, 0, 0, 0);
    Frames(4);
    EXPECT_FALSE(Data().HasBuff(kBuffPowerGlove));
    Frames(2000);
    ASSERT_TRUE(Data().HasBuff(kBuffShield));
    EXPECT_EQ(Data().FindBuff(kBuffShield)->remaining, 0x7fff);
    Logic().RemoveBuff(kBuffShield);
    EXPECT_FALSE(Data().HasBuff(kBuffShield));
}

TEST_F(CharacterBuffTest, ExpiringBuffsRunTheirRemoval)
{
    Make();
    Logic().AddBuff(kBuffInvincible, 2, 0, 0, 0);
    Frames(1);
    // One of the two frames has passed and the character is put in the hidden half of a blink.
    // Expiry has to run the same clean-up as an explicit removal, or it would stay invisible.
    Logic().enabled = 0;  // in the middle of a blink
    Frames(2);
    EXPECT_FALSE(Data().HasBuff(kBuffInvincible));
    EXPECT_EQ(Logic().enabled, 1) << "the blink ends visible";
}

TEST_F(CharacterBuffTest, DamageKnocksOutOnceAndCountsNothingWhileSwitchedOff)
{
    Make();
    PlayerHitHistory history;
    SetPlayerHitHistory(&history);
    const int32_t max = character_.GetMaxGuts();
    Work().guts = 10;
    EXPECT_FALSE(Logic().ApplyDamage(9));
    EXPECT_EQ(Work().guts, 1);
    game_MainGameCommon::GetInstance()->SetDamageOff(true);
    EXPECT_FALSE(Logic().ApplyDamage(50));
    EXPECT_EQ(Work().guts, 1);
    game_MainGameCommon::GetInstance()->SetDamageOff(false);
    // The bit is tested before the final blow too, so the later check proves that reaching 0 set
    // it and not the earlier damage. ApplyDamage returns true for that one blow alone.
    EXPECT_FALSE(history.TestEventBit(0, 0));
    EXPECT_TRUE(Logic().ApplyDamage(5));
    EXPECT_EQ(Work().guts, 0);
    EXPECT_TRUE(history.TestEventBit(0, 0)) << "falling to 0 records event 0";
    EXPECT_FALSE(Logic().ApplyDamage(5)) << "already out";
    // A negative amount heals. Twice the maximum from 0 would overshoot, so the result is held at
    // the maximum.
    EXPECT_FALSE(Logic().ApplyDamage(-2 * max));
    EXPECT_EQ(Work().guts, max) << "healing stops at the maximum";
    // The history is a local object registered globally, so it is withdrawn before it goes out of
    // scope.
    SetPlayerHitHistory(nullptr);
}

TEST_F(CharacterBuffTest, TheDodgeballShowsTheDamageNumber)
{
    Make();
    chara_test::GameTypeScope dodge(kGameTypeRedorore);
    Logic().ApplyDamage(1234);
    const chara_test::FakeEventItem* number = hub_.events.Find(kEventItemDamageNumber, 0);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->shownValue, 1234);
    // Out of guts: the out banner names its player.
    Work().guts = 0;
    Logic().Regenerate();
    const chara_test::FakeEventItem* banner = hub_.events.Find(kEventItemOut, 0);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->param, 0);
}

TEST_F(CharacterBuffTest, TheSurvivalRunShowsItsDamageAndTellsTheRun)
{
    Make();
    struct Run : game_KivtanInherentManager {
        bool IsAlternateMovement(int32_t) const override { return false; }
        void NotifyOutOfPlay(int32_t) override {}
        // Player and amount are packed into one number so that one comparison checks both: player
        // 0 with 700 gives 700, while player 1 would give 100700.
        void NotifyDamage(int32_t player, int32_t amount) override { told.push_back(player * 100000 + amount); }
        bool GetEquipmentEffect(int32_t, int32_t, int32_t*, int32_t*) const override { return false; }
        int32_t GetWordAt(int32_t) const override { return 0; }
        bool IsCourseScrolling() const override { return true; }
        void HoldCourse(int32_t) override {}
        std::vector<int32_t> told;
    } run;
    game_MainGameCommon::GetInstance()->SetKivtanManager(&run);
    chara_test::GameTypeScope kivtan(kGameTypeKivtan);
    Work().guts = 5000;
    Logic().ApplyDamage(700);
    const chara_test::FakeEventItem* text = hub_.events.Find(16, 0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->texts, std::vector<int32_t>{6 * 1000 + 700}) << "a damage-taken text";
    EXPECT_EQ(run.told, std::vector<int32_t>{700});
    EXPECT_EQ(Count(hub_.hud.lines, "run damage 0 700"), 1);
    Logic().ApplyDamage(0);
    EXPECT_EQ(run.told.size(), 1u) << "no damage, nobody told";
    // `run` is local to this test and the match object is not, so the pointer must not stay
    // behind.
    game_MainGameCommon::GetInstance()->SetKivtanManager(nullptr);
}

TEST_F(CharacterBuffTest, ItemEffectsBecomeBuffsAndGauges)
{
    Make();
    Params().runKAIJUBuffFrame = 240;
    Params().basketAttackStealStamina = 1000;
    Params().basketMutekiFrame = 54;
    const int32_t maxStamina = character_.GetMaxStamina();
    // Starting 5000 below the maximum leaves room for the 1000 the effect gives, so the gain is
    // not cut off at the top.
    Work().stamina = maxStamina - 5000;
    character_.ApplyItemEffect(0x105);  // only the low byte counts
    EXPECT_EQ(Work().stamina, maxStamina - 4000);
    EXPECT_EQ(character_.GetBuffFramesLeft(21), 54);
    EXPECT_EQ(character_.GetBuffFramesLeft(1), 300);
    character_.ApplyItemEffect(9);
    EXPECT_EQ(character_.GetBuffFramesLeft(10), 240);
    EXPECT_EQ(Work().action, 82);
    character_.ApplyItemEffect(18);
    EXPECT_EQ(Count(hub_.sound.lines, "voice 0 053"), 1);
    EXPECT_EQ(character_.GetBuffFramesLeft(9), 60);
    character_.ApplyItemEffect(22);
    EXPECT_EQ(Work().itemCounter, 1);
    character_.ApplyItemEffect(99);
    // An unknown effect such as 99 adds nothing. The four buffs are 21 and 1 from effect 5, 10
    // from effect 9 and 9 from effect 18.
    EXPECT_EQ(Data().CountBuffs(), 4);
}

TEST_F(CharacterBuffTest, TheGaugeItemFillsTheSpecialGaugeOnceAndAnnouncesAFullSkillGauge)
{
    chara_test::GameTypeScope dodge(kGameTypeRedorore);
    Make();
    character_.ApplyItemEffect(19);
    EXPECT_EQ(Work().specialGauge, gameCharacterData::kSpecialGaugeMax);
    EXPECT_EQ(hub_.hud.lines, std::vector<std::string>{"mark 0 on"});
    character_.ApplyItemEffect(19);
    EXPECT_EQ(hub_.hud.lines.size(), 1u) << "a full special gauge takes nothing more";
    dodge.Set(kGameTypeBasket);
    // The skill gauge is full before the item is used, and still a second line is logged. In
    // basketball the announcement thus does not depend on the gauge having just filled up, unlike
    // the special gauge above.
    Work().gauge = Data().GetGaugeCapacity();  // already full
    character_.ApplyItemEffect(19);
    EXPECT_EQ(hub_.hud.lines.size(), 2u);
}

}  // namespace
