// Effects on an eating-race dish (attach kind 11): the attach id names the dish, the position
// is the offset from it, and the effect moves with the dish (a combo's dishes on their stack).
#include <gtest/gtest.h>

#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Effect/EffectState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// The eating race's manager with one dish of its own, id 7.
class OneDish : public game_DidazInherentManager {
public:
    bool GetDishPosition(int32_t dishId, float out[3]) const override
    {
        if (dishId != 7)
            return false;
        out[0] = at[0], out[1] = at[1], out[2] = at[2];
        return true;
    }
    float at[3] = {2.0f, 0.3f, -1.0f};
};

struct DishEffect {
    DishEffect(int32_t dishId, float x, float y, float z)
    {
        state.attachKind = kAttachDish;
        state.attachIndex = 0;
        state.attachId = dishId;
        state.position[0] = x, state.position[1] = y, state.position[2] = z;
        effect.Bind(&state, nullptr);
    }
    ~DishEffect() { effect.Bind(nullptr, nullptr); }
    EffectState state{};
    game_EffectObject effect;
};

class EffectDish : public ::testing::Test {
protected:
    void SetUp() override { game_MainGameCommon::GetInstance()->SetDidazManager(&manager); }
    void TearDown() override { game_MainGameCommon::GetInstance()->SetDidazManager(nullptr); }
    OneDish manager;
};

TEST_F(EffectDish, AnEffectOnADishFollowsTheDish)
{
    DishEffect on(7, 0.0f, 0.5f, 0.0f);
    float p[3] = {};
    on.effect.GetPosition(p, true);
    EXPECT_FLOAT_EQ(p[0], 2.0f);
    EXPECT_FLOAT_EQ(p[1], 0.8f);
    EXPECT_FLOAT_EQ(p[2], -1.0f);
    manager.at[0] = 4.5f;  // the dish moved along its stack
    on.effect.GetPosition(p, true);
    EXPECT_FLOAT_EQ(p[0], 4.5f);

    float found[3] = {};
    EXPECT_TRUE(EffectDishPosition(7, found));
    EXPECT_FALSE(EffectDishPosition(8, found));
}

TEST_F(EffectDish, WithoutItsDishTheEffectKeepsItsPlainPosition)
{
    const struct {
        const char* what;
        bool manager;
        int32_t dish;
    } cases[] = {{"a dish id no dish has", true, 8}, {"no eating race", false, 7}};
    for (const auto& c : cases) {
        game_MainGameCommon::GetInstance()->SetDidazManager(c.manager ? &manager : nullptr);
        DishEffect on(c.dish, 0.25f, 0.5f, 0.0f);
        float p[3] = {};
        on.effect.GetPosition(p, true);
        EXPECT_FLOAT_EQ(p[0], 0.25f) << c.what;
        EXPECT_FLOAT_EQ(p[1], 0.5f) << c.what;
    }
}

} // namespace
