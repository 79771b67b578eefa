// Effects on a player's second character (attach kind 10): the eating race's eaters of the
// character rig carry them; other game types have no second character.
#include <gtest/gtest.h>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Effect/EffectState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

// An effect state attached to player `index` by `kind`, at an offset from it.
struct AttachedEffect {
    AttachedEffect(int32_t kind, int32_t index, float x, float y, float z)
    {
        state.attachKind = static_cast<uint8_t>(kind);
        state.attachIndex = index;
        state.position[0] = x, state.position[1] = y, state.position[2] = z;
        effect.Bind(&state, nullptr);
    }
    ~AttachedEffect() { effect.Bind(nullptr, nullptr); }
    EffectState state{};
    game_EffectObject effect;
};

TEST(EffectSecondCharacter, AnEffectOnAPlayersEaterStandsAtTheEaterPlusItsOffset)
{
    RigSetup setup;
    setup.gameType = kGameTypeDidaz;
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    gameCharacter* eater = rig.Manager().GetSecondCharacter(1);
    ASSERT_NE(eater, nullptr);
    EXPECT_EQ(eater, rig.Partner(1));
    EXPECT_NE(eater, rig.Character(1)) << "the eater, not the runner";
    eater->SetPosition(CharacterVec3{3.0f, 0.5f, -2.0f});

    AttachedEffect on(kAttachSecondCharacter, 1, 0.25f, 1.0f, 0.0f);
    float at[3] = {};
    on.effect.GetPosition(at, true);
    EXPECT_FLOAT_EQ(at[0], 3.25f);
    EXPECT_FLOAT_EQ(at[1], 1.5f);
    EXPECT_FLOAT_EQ(at[2], -2.0f);

    // An index past the four players keeps the plain position.
    AttachedEffect past(kAttachSecondCharacter, 4, 0.25f, 1.0f, 0.0f);
    past.effect.GetPosition(at, true);
    EXPECT_FLOAT_EQ(at[0], 0.25f);
    EXPECT_FLOAT_EQ(at[1], 1.0f);
}

TEST(EffectSecondCharacter, OutsideTheEatingRaceThereIsNoSecondCharacter)
{
    CharacterRig rig;
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    EXPECT_EQ(rig.Manager().GetSecondCharacter(0), nullptr);
    AttachedEffect on(kAttachSecondCharacter, 0, 0.5f, 0.0f, 0.0f);
    float at[3] = {};
    on.effect.GetPosition(at, true);
    EXPECT_FLOAT_EQ(at[0], 0.5f) << "the plain position";
}

} // namespace
