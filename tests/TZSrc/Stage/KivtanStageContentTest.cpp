// The survival stage (id 32) of the test content set with its object packs, and the survival
// rule's course built on it: every scenery, pick-up, obstacle, robot and boss sprite the
// course asks for by name is in the stage's 2D object list (made by our content tools).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_GameRuleKivtan.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/Object3DTestSupport.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObjectKivtanBG.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Stage/game_StageObjectKivtanItem.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "StageContentSupport.h"
#include "support/KivtanFakes.h"

namespace {

using kivtan_test::Place;

// One long segment holds a placement of every kind, and the course builder turns it into stage
// objects while the real object list is loaded. The test then reads the built objects back and
// checks the list index each one got.
TEST(KivtanStageContent, TheCourseFindsEverySpriteItNames)
{
    stage_test::StageContent content;
    ASSERT_TRUE(content.Prepare());
    object3d_test::ResourceTables tables;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetGameType(kGameTypeKivtan);
    ASSERT_NO_FATAL_FAILURE(content.FillList({"kivtan", kGameTypeKivtan, {32}, 164}));
    game_3DObjectResourceManager resources;
    content.AddModels(resources, 164);
    gameBGManager manager;
    manager.SetResourceManager(&resources);
    manager.Init();
    kivtan_test::FakeRun run;
    // Each pair is an equipment id and its rarity. A pick-up of level n draws from rarity n - 1,
    // so levels 1, 2 and 3 find one here and level 4 finds none.
    run.equipment = {{301, 0}, {302, 1}, {303, 2}};
    // Declared after the manager and the run, so it is destroyed before them. An early return from
    // a failed ASSERT also clears the hub's pointers while both objects still exist.
    struct HubScope {
        game_MainGameCommon* hub;
        ~HubScope()
        {
            hub->SetBGManager(nullptr);
            hub->SetKivtanManager(nullptr);
            UnregisterKivtanStageObjectKinds();
        }
    } scope{hub};
    hub->SetBGManager(&manager);
    hub->SetKivtanManager(&run);
    RegisterKivtanStageObjectKinds();
    GameState* state = GetGameState();
    state->match.stageId = 32;
    state->match.stageIndex = 0;
    state->match.nextStageIndex = 0;
    manager.Load(gameBGManager::kLoadFirst);
    ASSERT_FALSE(QX_HadFatalReport()) << content.ReportLog();

    // Every kind, and the variants and levels that change the sprite's name.
    kivtan_test::Segment segment;
    float x = 10.0f;
    // The characters from '1' to '?' are 15 consecutive codes, giving 45 placements. Variants 1, 7
    // and 12 fall one in each sprite band: up to 4, 5 to 10, and 11 upwards.
    for (char kind = '1'; kind <= '?'; ++kind) {
        for (int32_t variant : {1, 7, 12})
            segment.placements.push_back(Place(x += 2.0f, kind, variant));
    }
    // Seven kinds at four levels add 28 placements, 73 in all. Steps of 2 from x = 10 put the last
    // one at 156.
    for (char kind : {'-', 'c', 'k', 'x', 'q', 's', 't'}) {
        for (int32_t level : {1, 2, 3, 4})
            segment.placements.push_back(Place(x += 2.0f, kind, level));
    }
    run.plan = {segment};
    game_GameRuleKivtan rule;
    rule.Initialize();
    rule.End();

    game_StageObjectManager* objects = manager.GetStageObjectManager();
    ASSERT_NE(objects, nullptr);
    int32_t checked = 0;
    for (uint32_t i = 0; i < objects->GetCapacity(); ++i) {
        const game_StageObject* object = objects->GetObject(static_cast<int32_t>(i));
        // Empty slots and dead objects carry nothing to check. The floor is passed over too, since
        // it goes by an image name instead of a sprite name.
        if (object == nullptr || object->IsObjectDead() || dynamic_cast<const game_StageObjectKivtanBGFloor*>(object))
            continue;
        std::string name = "(scenery)";
        if (const auto* enemy = dynamic_cast<const game_StageObjectEnemy*>(object))
            name = enemy->GetSpriteName();
        else if (const auto* item = dynamic_cast<const game_StageObjectKivtanItem*>(object))
            name = item->GetSpriteName();
        else if (const auto* view = dynamic_cast<const game_StageObjectKivtanBGView*>(object))
            name = view->GetSpriteName();
        // Index 0 is a valid entry, so only a negative one fails; the name serves the failure
        // message alone.
        EXPECT_GE(object->GetData()->AnimSet, 0) << name;
        ++checked;
    }
    // Guards against a pass with hardly any objects built. The bound stays below the 73
    // placements.
    EXPECT_GT(checked, 60);
    rule.End();  // released back to the segment's mark
    manager.Release();
    content.Restore();
}

}  // namespace
