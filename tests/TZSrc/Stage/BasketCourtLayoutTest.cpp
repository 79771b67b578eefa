// The test content's basketball court (content/test/src/stage/layout_basket.json) built as the
// stage builder builds it: goals of the three levels in the goal row of the object group table,
// each turning between its two ends, and a back board for each in the row turned with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "support/SourcePaths.h"

namespace {

std::string ReadSource(const char* path)
{
    std::ifstream in(test_support::SourceDir() + "/" + path);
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
        // The match starts on side 1, whose ball comes in at the low end and which attacks
        // toward +x: every goal stands first at the high end, past the court's middle, and
        // the first throw-in turns it to the low end. At each end the goals stand far enough
        // apart in x that a ball dropping out of one (from within the rim, 0.26 of its
        // centre) meets no other's box on its way down.
        game_GameRuleBasket rule;
        const float middle = (rule.GetFieldMinX() + rule.GetFieldMaxX()) * 0.5f;
        int32_t levels = 0;
        float ends[2][3] = {};
        float width = 0.0f;
        for (int32_t i = 0; i < 3; ++i) {
            auto* goal = dynamic_cast<game_StageObjectBasketGoal*>(groups->Get(game_GameRuleBasket::kGroupGoals, i));
            ASSERT_NE(goal, nullptr) << "goal " << i;
            levels |= 1 << goal->GetGoalKind();
            ends[0][i] = goal->GetPositionConst()[0];
            width = std::max(width, goal->GetCollisionSize()[0]);
            EXPECT_GT(ends[0][i], middle + 10.0f) << "goal " << i << " starts at the end side 1 attacks";
            goal->Turn();
            ends[1][i] = goal->GetPositionConst()[0];
            EXPECT_LT(ends[1][i], middle - 10.0f) << "goal " << i << " turns to the other end";
        }
        EXPECT_EQ(levels, 7) << "a goal of each level";
        const float apart = 0.5f * (width + 0.6f) + 0.26f;  // the goal's box, a ball's, the rim
        for (const auto& end : ends)
            for (int32_t i = 0; i < 3; ++i)
                for (int32_t j = i + 1; j < 3; ++j)
                    EXPECT_GT(std::fabs(end[i] - end[j]), apart) << "goals " << i << " and " << j << " at x " << end[i];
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
