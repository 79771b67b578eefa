// The test content's basketball court (content/test/src/stage/layout_basket.json) built as the
// stage builder builds it: goals of the three levels in the goal row of the object group table,
// each turning between its two ends, and a back board for each in the row turned with them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageLayout.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"

namespace {

std::string ReadSource(const char* path)
{
    std::ifstream in(std::string(FERROLUNE_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BasketCourtLayout, GoalsOfTheThreeLevelsWithTheirBoards)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const int32_t savedType = hub->GetMatchGameType();
    hub->SetGameType(kGameTypeBasket);
    RegisterBasketStageObjectKinds();
    {
        const std::string text = ReadSource("content/test/src/stage/layout_basket.json");
        ASSERT_FALSE(text.empty());
        StageObjectSet set;
        set.Init(kGameTypeBasket);
        StageBuildContext context;
        context.gameType = kGameTypeBasket;
        set.BuildFrom(text.data(), text.size(), context, {}, {});
        ObjectGroupTable* groups = set.GetObjectGroupTable();
        ASSERT_NE(groups, nullptr);
        ASSERT_EQ(groups->GetCount(game_GameRuleBasket::kGroupGoals), 3);
        int32_t levels = 0;
        for (int32_t i = 0; i < 3; ++i) {
            auto* goal = dynamic_cast<game_StageObjectBasketGoal*>(groups->Get(game_GameRuleBasket::kGroupGoals, i));
            ASSERT_NE(goal, nullptr) << "goal " << i;
            levels |= 1 << goal->GetGoalKind();
            const float x = goal->GetPositionConst()[0];
            goal->Turn();
            EXPECT_GT(goal->GetPositionConst()[0], x + 25.0f) << "goal " << i << " turns to the other end";
        }
        EXPECT_EQ(levels, 7) << "a goal of each level";
        EXPECT_EQ(groups->GetCount(game_GameRuleBasket::kGroupTurned), 3);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_NE(dynamic_cast<game_StageObjectBasketGoalBack*>(groups->Get(game_GameRuleBasket::kGroupTurned, i)),
                      nullptr)
                << "board " << i;
        set.Release();
    }
    UnregisterBasketStageObjectKinds();
    hub->SetGameType(savedType);
}

}  // namespace
