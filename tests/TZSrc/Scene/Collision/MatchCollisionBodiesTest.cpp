// The running match's bodies (MatchCollisionBodies) between the match's own collision
// manager and the real pieces on either side: the match rig's characters, its effect pool
// and the item pool. Each case strikes one real body with one real hit and reads what the
// character itself did about it.
#include <gtest/gtest.h>

#include <memory>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Character/CharacterTestSupport.h"
#include "support/CharacterRig.h"

namespace {

// An effect of the test content's table that plays for 120 frames.
constexpr const char* kLongEffect = "anchor_center";

class MatchCollisionBodies : public ::testing::Test {
public:
    void Start(int32_t gameType)
    {
        chara_rig::RigSetup setup;
        setup.gameType = gameType;
        setup.matchFrame = true;
        setup.realEffects = true;
        rig_ = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig_->Ok()) << rig_->Error();
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        effects_ = hub->GetEffectManager();
        ASSERT_NE(effects_, nullptr);
        // The match's skill tables, as its loader reads them.
        if (game_SkillManager* skills = hub->GetSkillManager()) {
            if (gameType == kGameTypeRun || gameType == kGameTypeBasket) {
                const std::string table = chara_test::ReadSource(gameType == kGameTypeRun ? "SkillData/RunSkillData.json"
                                                                                          : "SkillData/BasketSkillData.json");
                skills->ReadSkillFile(table.c_str(), gameType);
            }
        }
        collision_.SetManagers(&rig_->Manager(), nullptr, nullptr, effects_);
        // Player 0 strikes player 1, who stands alone at the origin.
        Place(0, -6.0f);
        Place(1, 0.0f);
        Place(2, 20.0f);
        Place(3, 40.0f);
    }
    void TearDown() override { rig_.reset(); }

    void Place(int32_t player, float x)
    {
        if (gameCharacter* c = rig_->Character(player)) {
            CharacterWork* w = c->GetWork();
            w->position = w->previousPosition = CharacterVec3{x, 0.0f, 0.0f};
        }
    }
    // A real effect of the pool standing on player 1, owned by player 0.
    EffectObjectBase* EffectOnTarget()
    {
        const float at[3] = {0.0f, 0.5f, 0.0f};
        return PlayEffect(kLongEffect, at, 0, 0, 0, 0, 0, 1.0f, 0);
    }
    int32_t Guts(int32_t player) const { return rig_->Character(player)->GetWork()->guts; }
    bool StruckMarkSet(EffectObjectBase* effect, int32_t player) const
    {
        EffectHandle* hit = effects_->FindHitEffectOf(effect);
        return hit != nullptr && (hit->GetFlags() & (1u << (EffectHandle::kStruckMarkBit + player))) != 0;
    }

    std::unique_ptr<chara_rig::CharacterRig> rig_;
    game_EffectManager* effects_ = nullptr;
    gameCollisionManager collision_;
};

// A skill's hit volume (the character tags its skill effect with its skill number) strikes
// the other player with the owner's skill damage: the race's, the ball game's and the
// eating race's skill hits each reach the victim's own reaction.
TEST_F(MatchCollisionBodies, ASkillEffectStrikesTheOtherPlayerWithItsOwnersSkillDamage)
{
    struct Case {
        int32_t gameType;
        int32_t skill;
        const char* name;
    };
    for (const Case c : {Case{kGameTypeRun, 0, "the race"}, Case{kGameTypeBasket, 1, "the ball game"},
                         Case{kGameTypeDidaz, 5, "the eating race"}}) {
        SCOPED_TRACE(c.name);
        Start(c.gameType);
        ASSERT_FALSE(HasFatalFailure());
        const gameCharacter* owner = rig_->Character(0);
        int32_t damage = 1;  // the eating race's skill 5 strikes for 1
        if (c.gameType == kGameTypeRun)
            damage = int32_t(owner->GetRunSkillDamage(uint8_t(c.skill)));
        else if (c.gameType == kGameTypeBasket)
            damage = int32_t(owner->GetBasketSkillDamage(uint8_t(c.skill)));
        ASSERT_GT(damage, 0) << "the test content's skill tables give the skill a strength";
        EffectObjectBase* effect = EffectOnTarget();
        ASSERT_NE(effect, nullptr);
        const float size[3] = {1.0f, 1.0f, 1.0f};
        effects_->ActivateEffectHit(effect, 2, size, 30, c.skill, 0);
        const int32_t before = Guts(1);
        collision_.CollideEffectsCharacters();
        EXPECT_EQ(Guts(1), before - damage) << "the victim's own skill reaction took the damage";
        EXPECT_TRUE(StruckMarkSet(effect, 1));
        EXPECT_EQ(Guts(0), rig_->Character(0)->GetWork()->guts) << "the owner is never struck";
        collision_.CollideEffectsCharacters();
        EXPECT_EQ(Guts(1), before - damage) << "struck once";
        rig_.reset();
    }
}

// A dodgeball special shot's hit volume on player 1 (shot kind 0, thrown with a normal ball)
// carrying the damage and attack level the shot stores in the effect.
EffectObjectBase* ArmShot(MatchCollisionBodies& t, int32_t damage, int32_t level)
{
    EffectObjectBase* effect = t.EffectOnTarget();
    if (effect == nullptr)
        return nullptr;
    const float size[3] = {1.0f, 1.0f, 1.0f};
    t.effects_->ActivateShapedEffectHit(effect, 2, size, 30, 0, 11, nullptr);
    SetEffectDrawParam(effect, damage, level, 0);
    return effect;
}

// A special shot's hit volume strikes as the ball it was thrown with: the victim takes the
// damage the shot stored in its effect as a ball hit of that ball; a shot stronger than the
// victim knocks it out of the round.
TEST_F(MatchCollisionBodies, AShotEffectStrikesAsItsBallWithTheDamageTheShotStored)
{
    Start(kGameTypeRedorore);
    ASSERT_FALSE(HasFatalFailure());
    constexpr int32_t kDamage = 700, kLevel = 3;
    EffectObjectBase* effect = ArmShot(*this, kDamage, kLevel);
    ASSERT_NE(effect, nullptr);
    const int32_t before = Guts(1);
    collision_.CollideEffectsCharacters();
    EXPECT_EQ(Guts(1), before - kDamage);
    EXPECT_EQ(rig_->Character(1)->GetWork()->lastHitLevel, kLevel);
    EXPECT_TRUE(StruckMarkSet(effect, 1));

    // A fresh victim (the first hit's reaction still runs on this one).
    rig_.reset();
    Start(kGameTypeRedorore);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ArmShot(*this, Guts(1) + 1, 5), nullptr);
    collision_.CollideEffectsCharacters();
    EXPECT_LE(Guts(1), 0) << "knocked out";
}

} // namespace
