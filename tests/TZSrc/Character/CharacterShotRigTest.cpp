// Special-shot steps that look at the other players, on the character rig's four made-up
// characters in a dodgeball match: the thunder strikes only characters with guts left, and
// a shot armed while its shooter is being hit strikes nobody.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

constexpr int32_t kThunder = 2;

RigSetup Dodgeball()
{
    RigSetup setup;
    setup.gameType = kGameTypeRedorore;
    return setup;
}

int32_t CountStarting(const std::vector<std::string>& lines, const std::string& start)
{
    return static_cast<int32_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.compare(0, start.size(), start) == 0;
    }));
}

int32_t CountContaining(const std::vector<std::string>& lines, const std::string& part)
{
    return static_cast<int32_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

TEST(CharacterShotRig, AThunderWhoseOtherCharactersAllHaveNoGutsSpawnsNothing)
{
    CharacterRig rig(Dodgeball());
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    rig.Run(2);
    for (int32_t player = 1; player < 4; ++player)
        rig.Character(player)->GetWork()->guts = 0;
    rig.effects.lines.clear();
    rig.Character(0)->GetLogic()->StartShot(kThunder);
    EXPECT_TRUE(rig.effects.lines.empty()) << rig.effects.lines.front();

    // One target left with guts: one strike, armed, and its bolt.
    rig.Character(2)->GetWork()->guts = 5000;
    rig.Character(0)->GetLogic()->StartShot(kThunder);
    EXPECT_EQ(CountStarting(rig.effects.lines, "play spshoot_5F"), 1);
    EXPECT_EQ(CountContaining(rig.effects.lines, "_thunder"), 1);
    EXPECT_EQ(CountStarting(rig.effects.lines, "shape hit"), 1);
}

TEST(CharacterShotRig, EveryOtherCharacterWithGutsTakesAStrikeButTheShooterNone)
{
    CharacterRig rig(Dodgeball());
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    rig.Run(2);
    for (int32_t player = 0; player < 4; ++player)
        ASSERT_GT(rig.Character(player)->GetStamina(), 0);
    rig.effects.lines.clear();
    rig.Character(1)->GetLogic()->StartShot(kThunder);
    EXPECT_EQ(CountStarting(rig.effects.lines, "play spshoot_5F"), 3);
    EXPECT_EQ(CountContaining(rig.effects.lines, "_thunder"), 3);
}

// A shot reads the marker or item its effects stand on into an array of its own, which ends
// with the call; an effect handed that array to follow read it after it was gone, so what the
// effect struck depended on what the stack held. An effect on the followed-point attach kind
// is placed on the point and handed nothing to follow.
TEST(CharacterShotRig, AShotsEffectIsPlacedOnItsPointAndHandedNothingToFollow)
{
    CharacterRig rig(Dodgeball());
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    rig.Run(2);
    constexpr int32_t kFollowedPoint = 13;
    for (const int32_t layer : {0, 4, kFollowedPoint}) {
        rig.effects.lines.clear();
        rig.effects.followed.clear();
        const float at[3] = {1.0f, 0.5f, -2.0f};
        EXPECT_NE(rig.Character(0)->GetLogic()->PlayShotEffect("spshoot_5F", at, 0, layer), nullptr);
        ASSERT_EQ(rig.effects.lines.size(), 1u) << "layer " << layer;
        EXPECT_EQ(rig.effects.lines[0], "play spshoot_5F") << "layer " << layer;
        EXPECT_TRUE(rig.effects.followed.empty()) << "layer " << layer;
    }
}

// Arms a shot effect of player 0 while it is in `action`; the struck marks left on its hit.
uint32_t StruckMarksArmedIn(CharacterRig& rig, uint16_t action)
{
    gameCharacter& shooter = *rig.Character(0);
    shooter.SetAction(action);
    EXPECT_EQ(shooter.GetWork()->action, action);
    const float at[3] = {0.0f, 0.25f, 0.0f};
    EffectObjectBase* effect = shooter.GetLogic()->PlayShotEffect("spshoot_5F", at, 0, 0);
    EXPECT_NE(effect, nullptr);
    shooter.GetLogic()->ArmShotHit(kThunder, effect, nullptr, nullptr, 0);
    const int index = rig.effects.Index(effect);
    return index >= 0 ? rig.effects.hits[index].flags : 0xffffffffu;
}

uint32_t Mark(int32_t player) { return 1u << (EffectHandle::kStruckMarkBit + player); }

TEST(CharacterShotRig, AShotArmedWhileItsShooterIsHitStrikesNobodyButOneArmedIn81Does)
{
    {
        CharacterRig rig(Dodgeball());
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        rig.StandBeforeTheStart();
        rig.Run(2);
        EXPECT_EQ(StruckMarksArmedIn(rig, 70), Mark(1) | Mark(2) | Mark(3))
            << "every other present player is marked as struck already: the shot hits nobody";
        EXPECT_EQ(StruckMarksArmedIn(rig, 81), 0u) << "outside 62..80 the shot hits normally";
    }
    {
        // A player who takes no part is not marked.
        RigSetup setup = Dodgeball();
        setup.codes[3] = "";
        CharacterRig rig(setup);
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        rig.StandBeforeTheStart();
        rig.Run(2);
        EXPECT_EQ(StruckMarksArmedIn(rig, 70), Mark(1) | Mark(2));
    }
}

}  // namespace
