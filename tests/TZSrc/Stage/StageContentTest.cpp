// The stages of the test content set: every stage the five game types load with their
// default options loads through the background manager from the files the manifest puts
// in place (model, images, collision mesh, layout, definitions, object packs), with its
// model bound, its mesh built, its back objects placed and its layout read whole.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/Object3DTestSupport.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/BasketGimmickKinds.h"
#include "TZSrc/Stage/GimmickPatternManager.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/WeatherManager.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"
#include "TZSrc/Stage/game_StageObjectGmkTank.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/RunStageObjectKinds.h"
#include "TZSrc/Stage/StageObjectNames.h"
#include "TZSrc/Stage/StageGimmickKinds.h"
#include "TZSrc/Stage/game_StageObjectTitleAirship.h"
#include "TZSrc/Stage/game_StageObjectShowTex.h"
#include "TZSrc/Stage/game_StageObjectGimmick.h"
#include "TZSrc/Stage/game_BGMain.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "StageContentSupport.h"
#include "TZSrc/Stage/game_StageObjectLane.h"
#include "TZSrc/Stage/game_StageObjectObstacle.h"
#include "TZSrc/Stage/game_StageObjectRunMarker.h"
#include "content/ContentFolderWriter.h"
#include "content/StageContent.h"
#include "support/CharacterRig.h"
#include "support/FakeItems.h"
#include "support/ReportFolder.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

using stage_test::StageList;

class StageContentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(content_.Prepare()); }
    void TearDown() override { content_.Restore(); }
    // The stage `id` of the game type loaded as a match's first load (its files from buffer
    // `base` on), the manager installed as the hub's background (the test puts the saved one
    // back).
    void LoadStage(const StageList& list, game_3DObjectResourceManager& resources, gameBGManager& manager)
    {
        ASSERT_NO_FATAL_FAILURE(content_.FillList(list));
        // The stage objects' own meshes (the race's trampoline and stairs, the court's goals).
        ASSERT_TRUE(content_.Fill(game_StageObject::kOwnMeshSlot, "data/bg/col/stage_object.pac"));
        content_.AddModels(resources, list.base);
        game_MainGameCommon::GetInstance()->SetBGManager(&manager);
        manager.SetResourceManager(&resources);
        manager.Init();
        GameState* state = GetGameState();
        state->match.stageId = list.ids[0];
        state->match.stageIndex = 0;
        state->match.nextStageIndex = 0;
        manager.Load(gameBGManager::kLoadFirst);
        ASSERT_FALSE(QX_HadFatalReport()) << content_.ReportLog();
    }
    // The ball court (stage 18).
    void LoadCourt(game_3DObjectResourceManager& resources, gameBGManager& manager)
    {
        LoadStage(StageList{"basket", kGameTypeBasket, {18}, 214}, resources, manager);
    }
    // The first race stage (stage 1).
    void LoadRace(game_3DObjectResourceManager& resources, gameBGManager& manager)
    {
        LoadStage(StageList{"run", kGameTypeRun, {1}, 164}, resources, manager);
    }

    stage_test::StageContent content_;
};

// The stage objects of the manager that are of the type id `kind` (by its category).
std::vector<game_StageObject*> ObjectsOfKind(game_StageObjectManager* objects, int32_t kind)
{
    std::vector<game_StageObject*> found;
    for (int32_t slot = 0; slot < objects->GetObjectCount(); ++slot) {
        game_StageObject* object = objects->GetObject(slot);
        if (object != nullptr && object->GetCategory() == game_StageObjectManager::GetKindCategory(kind))
            found.push_back(object);
    }
    return found;
}

// The index of `name` in the stage's 2D name list (the sprite sets), or -1.
int32_t SpriteSetIndex(const gameBGManager& manager, const char* name)
{
    const std::vector<std::string>& names = manager.Get2DObjectNames();
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int32_t>(at - names.begin());
}

}  // namespace

TEST_F(StageContentTest, EveryStageOfTheDefaultListsLoads)
{
    const StageList lists[] = {
        {"run", kGameTypeRun, {1, 2, 3, 4, 5, 6}, 164},
        {"dodge", kGameTypeRedorore, {26, 28}, 164},
        {"basket", kGameTypeBasket, {18}, 214},
        {"didaz", kGameTypeDidaz, {24}, 164},
        {"kivtan", kGameTypeKivtan, {32}, 164},
    };
    for (const StageList& list : lists) {
        SCOPED_TRACE(list.name);
        object3d_test::ResourceTables tables;
        game_MainGameCommon::GetInstance()->SetGameType(list.type);
        GameState* state = GetGameState();
        ASSERT_NO_FATAL_FAILURE(content_.FillList(list));
        game_3DObjectResourceManager resources;
        for (size_t k = 0; k < list.ids.size(); ++k)
            content_.AddModels(resources, list.base + 10u * static_cast<uint32_t>(k));

        gameBGManager manager;
        manager.SetResourceManager(&resources);
        manager.Init();
        for (size_t k = 0; k < list.ids.size(); ++k) {
            const int32_t id = list.ids[k];
            SCOPED_TRACE(GetBGDataTable()[id].name[0]);
            state->match.stageId = id;
            state->match.stageIndex = static_cast<int32_t>(k);
            state->match.nextStageIndex = static_cast<int32_t>(k);
            if (k == 0) {
                manager.Load(gameBGManager::kLoadFirst);
            } else {
                // The section's 2D pack arrives in the slot the load turns to.
                manager.ReleaseStage();
                const uint32_t next = manager.GetCurrent2DPackSlot() == gameBGManager::kSlot2DMode
                                          ? gameBGManager::kSlot2DMode + 1
                                          : gameBGManager::kSlot2DMode;
                ASSERT_TRUE(content_.Fill(next, gameBGManager::MakeObjectPackPath(list.type, static_cast<int32_t>(k), false)));
                manager.Load(gameBGManager::kLoadSection);
            }
            ASSERT_FALSE(QX_HadFatalReport()) << content_.ReportLog();
            game_BGDebug* background = manager.GetStageCollision();
            ASSERT_NE(background, nullptr);
            ASSERT_NE(background->GetModelObject(), nullptr);
            EXPECT_TRUE(background->GetModelObject()->IsCreated());   // stage 6 with stage 1's model
            ASSERT_NE(background->GetCollisionMesh(), nullptr);
            EXPECT_GT(background->GetCollisionMesh()->triangleCount, 0);
            // Only the races' grounds carry the race's step, blocks and floor strips: on the
            // courts and at the eating race's table a speed strip held the runner of seat 1
            // in a boost it had no action for, and the step made runners climb.
            if (list.type != kGameTypeRun && list.type != kGameTypeKivtan) {
                const std::vector<uint8_t>& kinds = background->GetCollisionMesh()->attributes;
                EXPECT_EQ(std::count_if(kinds.begin(), kinds.end(), [](uint8_t a) { return a >= 2 && a <= 9; }), 0);
            }
            EXPECT_GT(manager.GetBackObjectManager()->GetObjectCount(), 0);
            manager.Update();
            manager.Draw();
        }
        // A definition whose resource is in no pack is dropped; the props' are kept.
        EXPECT_EQ(manager.FindDefinitionId("missing_prop"), -1);
        EXPECT_GE(manager.FindDefinitionId("tree"), 0);
        EXPECT_GE(manager.FindDefinitionId("flag_red"), 0);
        manager.Release();
        // Every model, motion and event of the packs was accepted.
        EXPECT_EQ(content_.ReportLog(), "");
        content_.FreeSlots();
    }
}

TEST_F(StageContentTest, CollisionMeshHoldsEverySurface)
{
    // The ball courts leave the race's obstacles out; the basketball court has its lines.
    const struct {
        bool court, obstacles;
    } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("court lines ") + (c.court ? "on" : "off") + ", race obstacles " +
                     (c.obstacles ? "on" : "off"));
        const std::vector<uint8_t> file = content_tools::WriteStageCollision(24.0f, c.court, c.obstacles);
        CollisionMesh mesh;
        std::string error;
        ASSERT_TRUE(BuildCollisionMesh(file.data(), file.size(), &mesh, &error)) << error;
        std::map<int, int> surfaces;
        for (uint8_t attribute : mesh.attributes)
            ++surfaces[attribute];
        const int race = c.obstacles ? 1 : 0;
        EXPECT_EQ(surfaces[0], 2 + 4 * race);  // the floor, the step's and the block's tops
        EXPECT_EQ(surfaces[1], 8);             // four walls
        EXPECT_EQ(surfaces[2], 2 * race);      // the short plain wall
        EXPECT_EQ(surfaces[3], 4 * race);      // the step's two walls
        EXPECT_EQ(surfaces[4], 4 * race);      // the block's two high step walls
        EXPECT_EQ(surfaces[6], 2 * race);      // the speed strip
        for (int kind : {5, 7, 8, 9})
            EXPECT_EQ(surfaces[kind], 2 * race) << "floor kind " << kind;
        for (int line : {10, 11, 12, 13})
            EXPECT_EQ(surfaces[line], c.court ? 2 : 0) << "court line " << line;
        // The walls around the floor face its middle: whoever walks or runs into them from
        // the floor meets their front. The floor reaches past them, so the bounds do too.
        for (size_t t = 0; t < mesh.attributes.size(); ++t) {
            if (mesh.attributes[t] != 1)
                continue;
            const plat::math::Vec3& corner = mesh.vertices[size_t(mesh.triangles[t * 3])];
            const plat::math::Vec3& n = mesh.normals[t];
            EXPECT_LT(n.x * corner.x + n.z * corner.z, 0.0f) << "wall triangle " << t << " faces out";
        }
        EXPECT_GT(mesh.boundsMax.x, 24.0f);
        EXPECT_LT(mesh.boundsMin.z, -24.0f);
    }
}

// The basketball court is longer than deep and off the origin: its walls stand round it as
// high as asked, face its middle, and the floor and the bounds reach a unit past them; the
// court lines lie across its middle, along it and halfway to each end.
TEST_F(StageContentTest, CollisionMeshWallsACourtOfItsOwn)
{
    const content_tools::StageBounds court{-1.3f, 33.3f, -4.5f, 7.0f, 16.0f, {}};
    const std::vector<uint8_t> file = content_tools::WriteStageCollision(court, true, false);
    CollisionMesh mesh;
    std::string error;
    ASSERT_TRUE(BuildCollisionMesh(file.data(), file.size(), &mesh, &error)) << error;
    const float cx = 16.0f, cz = 1.25f;
    float wallTop = 0.0f;
    std::map<int, float> lineX;
    for (size_t t = 0; t < mesh.attributes.size(); ++t) {
        const uint8_t attribute = mesh.attributes[t];
        const plat::math::Vec3& corner = mesh.vertices[size_t(mesh.triangles[t * 3])];
        if (attribute == 1) {
            const plat::math::Vec3& n = mesh.normals[t];
            EXPECT_LT(n.x * (corner.x - cx) + n.z * (corner.z - cz), 0.0f) << "wall triangle " << t << " faces out";
            for (int k = 0; k < 3; ++k)
                wallTop = std::max(wallTop, mesh.vertices[size_t(mesh.triangles[t * 3 + k])].y);
        }
        if (attribute == 10 || attribute == 12 || attribute == 13)
            lineX[attribute] = corner.x + 0.1f;  // the strip's first corner is its -x edge
    }
    EXPECT_FLOAT_EQ(wallTop, 16.0f);
    EXPECT_NEAR(lineX[10], cx, 1e-4f);
    EXPECT_NEAR(lineX[12], cx - 34.6f / 4.0f, 1e-4f);
    EXPECT_NEAR(lineX[13], cx + 34.6f / 4.0f, 1e-4f);
    EXPECT_GT(mesh.boundsMax.x, 33.3f + 0.5f);
    EXPECT_LT(mesh.boundsMin.x, -1.3f - 0.5f);
    EXPECT_GT(mesh.boundsMax.z, 7.0f + 0.5f);
    EXPECT_LT(mesh.boundsMin.z, -4.5f - 0.5f);
}

// A court line along an axis other than x or z is refused by name, not drawn across x.
TEST(StageSources, ACourtLineOnAnUnknownAxisEndsTheWriteNamingTheStage)
{
    namespace fs = std::filesystem;
    test_support::TempDir sources, out;
    fs::copy(fs::path(test_support::SourceDir()) / "content/test/src/stage", sources.Path() / "stage",
             fs::copy_options::recursive);
    const fs::path list = sources.Path() / "stage" / "stages.json";
    std::ifstream in(list);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string line = "[11, \"z\", 0]";
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, line.size(), "[11, \"y\", 0]");
    std::ofstream(list) << text;
    std::string error;
    EXPECT_FALSE(content_tools::WriteStageSources(out.Str(), sources.Str(), &error));
    EXPECT_NE(error.find("stage \"Basket_01_Stage\": a court line's axis is \"y\""), std::string::npos) << error;
}

// The race's first stage as a match sees it (the manager in the hub): the sprites play their
// own action lists over their images and palette, the models are bound by "obj_<name>", the
// lamp has its hit model, and the coin box, start gate and hurdle gate stand on the course.
TEST_F(StageContentTest, TheRaceStageBringsItsSpritesAndModels)
{
    object3d_test::ResourceTables tables;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetGameType(kGameTypeRun);
    GameState* state = GetGameState();
    content_.FillStage(1, 164);
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlotDefinitions, "data/bg/bg_objectsetting.json"));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot2DAll, "data/object2D/ObjAll.pac"));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot3DAll, "data/object3D/ObjAll.pac"));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot3DImages, "data/object3D/AllImg.pac"));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot3DMode, gameBGManager::MakeObjectPackPath(kGameTypeRun, 0, true)));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot2DMode, gameBGManager::MakeObjectPackPath(kGameTypeRun, 0, false)));
    game_3DObjectResourceManager resources;
    content_.AddModels(resources, 164);
    gameBGManager manager;
    manager.SetResourceManager(&resources);
    manager.Init();
    // The hub holds the manager only for this test, whichever way it ends.
    struct HubScope {
        game_MainGameCommon* hub;
        ~HubScope() { hub->SetBGManager(nullptr); }
    } scope{hub};
    hub->SetBGManager(&manager);
    state->match.stageId = 1;
    state->match.stageIndex = 0;
    state->match.nextStageIndex = 0;
    manager.Load(gameBGManager::kLoadFirst);
    EXPECT_FALSE(QX_HadFatalReport()) << content_.ReportLog();

    const BackObject2DResource* flag = manager.Get2DResources()->FindByName("flag_red");
    ASSERT_NE(flag, nullptr);
    ASSERT_EQ(flag->actionLists.size(), 3u);   // the notes after "ZZZ" are no list
    EXPECT_STREQ(flag->actionLists[1]->name, "wave");
    EXPECT_EQ(flag->actionLists[1]->loop, 2u);
    EXPECT_EQ(flag->actionLists[1]->entries.size(), 4u);   // image, effect, sound, image; the "OLD" sound none
    EXPECT_EQ(flag->actionLists[2]->deleteAtEnd, 1);
    int32_t index = 0;
    EXPECT_NE(flag->textures->GetTextureHandle("flag_red_b.hip", &index), 0);
    const BackObject2DResource* crowd = manager.Get2DResources()->FindByName("crowd_run1");
    ASSERT_NE(crowd, nullptr);
    EXPECT_STREQ(crowd->actionLists[1]->name, "hit");   // the generated lists
    EXPECT_STREQ(crowd->actionLists[1]->nextAction, "normal");

    game_BackObjectManager* objects = manager.GetBackObjectManager();
    const auto find = [&](const char* name) {
        return objects->FindIf([name](const game_BackObject& object) {
            return object.GetDefinition() != nullptr && std::strcmp(object.GetDefinition()->objectName, name) == 0;
        });
    };
    game_BackObject* sprite = find("flag_red");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsDrawable());
    EXPECT_NE(sprite->GetImageHandle(), -1);
    EXPECT_NE(sprite->GetImageHandle(), 0);
    EXPECT_STREQ(sprite->GetCurrentEntry()->name, "flag_red_a.hip");
    for (const char* name : {"tree", "lamp", "coin_box", "start_gate", "hurdle_prop"}) {
        game_BackObject* model = find(name);
        ASSERT_NE(model, nullptr) << name;
        ASSERT_NE(model->GetModel(), nullptr) << name;
        EXPECT_TRUE(model->GetModel()->IsCreated()) << name;
    }
    const Object3DControl* lamp = find("lamp")->Get3DControl();
    ASSERT_NE(lamp->hitModel, nullptr);
    EXPECT_TRUE(lamp->hitModel->IsCreated());
    // The tree loops its own motion from the start.
    const Object3DControl* tree = find("tree")->Get3DControl();
    EXPECT_GT(tree->motionFrameCount, 1);
    EXPECT_TRUE(tree->Has(ObjectCommonControl::kMotionPlaying | ObjectCommonControl::kMotionLoops));
    manager.Release();
    EXPECT_EQ(content_.ReportLog(), "");
}

TEST_F(StageContentTest, TheRaceStagesPlaceTheRaceObjects)
{
    RegisterRunStageObjectKinds();
    object3d_test::ResourceTables tables;
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
    GameState* state = GetGameState();
    content_.FillStage(1, 164);
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlotDefinitions, "data/bg/bg_objectsetting.json"));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot2DAll, "data/object2D/ObjAll.pac"));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot3DAll, "data/object3D/ObjAll.pac"));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot3DImages, "data/object3D/AllImg.pac"));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot3DMode, gameBGManager::MakeObjectPackPath(kGameTypeRun, 0, true)));
    ASSERT_TRUE(content_.Fill(gameBGManager::kSlot2DMode, gameBGManager::MakeObjectPackPath(kGameTypeRun, 0, false)));
    ASSERT_TRUE(content_.Fill(game_StageObject::kOwnMeshSlot, "data/bg/col/stage_object.pac"));
    game_3DObjectResourceManager resources;
    content_.AddModels(resources, 164);
    // Items (rule value 6) and coins (7) on.
    const int32_t savedEvent = state->currentEvent;
    state->currentEvent = 0;
    const int32_t savedItems = state->eventRules[0].rules[0][6], savedCoins = state->eventRules[0].rules[0][7];
    state->eventRules[0].rules[0][6] = state->eventRules[0].rules[0][7] = 1;
    gameBGManager manager;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    gameBGManager* savedBackground = hub->GetBGManager();
    hub->SetBGManager(&manager);
    manager.SetResourceManager(&resources);
    manager.Init();
    state->match.stageId = 1;
    state->match.stageIndex = 0;
    state->match.nextStageIndex = 0;
    manager.Load(gameBGManager::kLoadFirst);
    state->eventRules[0].rules[0][6] = savedItems;
    state->eventRules[0].rules[0][7] = savedCoins;
    state->currentEvent = savedEvent;
    ASSERT_FALSE(QX_HadFatalReport()) << content_.ReportLog();
    std::map<int32_t, int32_t> categories;
    const game_StageObjectManager* objects = manager.GetStageObjectManager();
    ASSERT_NE(objects, nullptr);
    const game_StageObject* trampoline = nullptr;
    for (int32_t slot = 0; slot < objects->GetObjectCount(); ++slot) {
        const game_StageObject* object = objects->GetObject(slot);
        if (object == nullptr)
            continue;
        categories[object->GetCategory()] += 1;
        // The goal line and the perfect-line markers come from the stage's definitions.
        if (auto* point = dynamic_cast<const game_StageObjectCheckPoint*>(object)) {
            EXPECT_NE(manager.GetBackObjectManager()->FindById(point->GetLineHandle()), nullptr);
        }
        if (auto* knockable = dynamic_cast<const game_StageObjectKnockable*>(object)) {
            EXPECT_NE(manager.GetBackObjectManager()->FindById(knockable->GetMarkerHandle()), nullptr);
        }
        if (object->GetCategory() == game_StageObjectManager::GetKindCategory(kStageTrampoline))
            trampoline = object;
    }
    for (int32_t kind : {kStageCheckPoint, kStageItemBox, kStageHurdle, kStageCone, kStageStone, kStageCoinIron,
                         kStageCoinRainbow, kStageCoinScatter, kStageSpeedFloor, kStageStaminaHeal, kStageSlimeFloor,
                         kStageTrampoline, kStageStairs}) {
        EXPECT_GT(categories[game_StageObjectManager::GetKindCategory(kind)], 0) << GetStageObjectName(kind);
    }
    ASSERT_NE(trampoline, nullptr);
    EXPECT_NE(trampoline->GetOwnMesh(), nullptr) << "the trampoline's own mesh is in the stage-object pack";
    EXPECT_GE(manager.GetRunAILaneGuideManager()->GetCount(), 4);
    auto* second = dynamic_cast<game_StageObjectLaneGuide*>(manager.GetRunAILaneGuideManager()->GetGuide(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSuccessor(0), manager.GetRunAILaneGuideManager()->GetGuide(0));
    // A few frames of the stage: the spray throws its coins, nothing breaks.
    for (int32_t frame = 0; frame < 5; ++frame)
        manager.Update();
    manager.Release();
    hub->SetBGManager(savedBackground);
    UnregisterRunStageObjectKinds();
}

TEST_F(StageContentTest, TheBallCourtPlacesItsGimmicksPatternsAndWeather)
{
    RegisterRunStageObjectKinds();
    RegisterBasketGimmickKinds();
    object3d_test::ResourceTables tables;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetGameType(kGameTypeBasket);
    game_3DObjectResourceManager resources;
    gameBGManager manager;
    gameBGManager* savedBackground = hub->GetBGManager();
    ASSERT_NO_FATAL_FAILURE(LoadCourt(resources, manager));

    // The weather file of the ball game's mode data: five records; the lottery applies from
    // the first reload on.
    std::vector<uint8_t> weatherText;
    std::string error;
    ASSERT_TRUE(content_tools::ReadWholeFile(test_support::SourceDir() +
                                                 "/content/test/src/MainGameData/WeatherData.json",
                                             weatherText, &error))
        << error;
    weatherText.push_back(0);
    manager.LoadWeatherParams(reinterpret_cast<const char*>(weatherText.data()));
    WeatherManager* weather = manager.GetStageObjectSet()->GetWeatherManager();
    ASSERT_EQ(weather->GetParams().size(), 5u);
    EXPECT_EQ(weather->FindParam(kWeatherThunder)->DefaultPer, 0) << "not yet: the first build came before";
    manager.ReleaseStage();
    manager.Load(gameBGManager::kLoadSection);
    ASSERT_FALSE(QX_HadFatalReport()) << content_.ReportLog();
    int32_t chances = 0;
    for (int32_t type = kWeatherWind; type <= kWeatherTailwind; ++type) {
        ASSERT_NE(weather->FindParam(type), nullptr) << type;
        chances += weather->FindParam(type)->DefaultPer;
    }
    EXPECT_GT(chances, 0);

    // The court's objects: dunk areas of the three kinds, push hands and a shoot tank with
    // its body.
    std::map<int32_t, int32_t> categories;
    std::vector<int32_t> areaKinds;
    const game_StageObjectGmkTank* tank = nullptr;
    const game_StageObjectManager* objects = manager.GetStageObjectManager();
    for (int32_t slot = 0; slot < objects->GetObjectCount(); ++slot) {
        const game_StageObject* object = objects->GetObject(slot);
        if (object == nullptr)
            continue;
        categories[object->GetCategory()] += 1;
        if (auto* dunk = dynamic_cast<const game_StageObjectDunkArea*>(object))
            areaKinds.push_back(dunk->GetAreaKind());
        if (auto* found = dynamic_cast<const game_StageObjectGmkTank*>(object))
            tank = found;
    }
    std::sort(areaKinds.begin(), areaKinds.end());
    EXPECT_EQ(areaKinds, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(categories[game_StageObjectManager::GetKindCategory(kStagePushHand)], 2);
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(tank->GetBody(), nullptr) << "\"Bsk_ShootTank\" is among the court's 2D definitions";
    EXPECT_EQ(tank->GetState(), game_StageObjectGmkTank::kStateWait);

    // The patterns: two groups, a mirrored entry and one kept on clearing.
    GimmickPatternManager* patterns = manager.GetStageObjectSet()->GetGimmickPatternManager();
    ASSERT_EQ(patterns->GetPatterns().size(), 3u);
    EXPECT_EQ(patterns->GetPatternSets().size(), 1u);
    uint16_t id = 0;
    ASSERT_EQ(patterns->PickPattern(60, 0, &id, 0, 0), 1);
    EXPECT_EQ(id, 2);
    ASSERT_EQ(patterns->PickPattern(60, 1, &id, 0, 0), 1);
    EXPECT_EQ(id, 3);
    patterns->SpawnPattern(2);
    EXPECT_EQ(patterns->GetStageObjectCount(), 1);
    EXPECT_EQ(patterns->GetBackObjectCount(), 1);
    EXPECT_GE(patterns->GetBackObjectId(0), 0x20000) << "the bench is a 3D definition of the court";
    patterns->SpawnPattern(3);
    EXPECT_EQ(patterns->GetStageObjectCount(), 1) << "the kept pattern is not recorded";
    patterns->ClearSpawned(1);
    for (int32_t frame = 0; frame < 5; ++frame)
        manager.Update();
    manager.Release();
    hub->SetBGManager(savedBackground);
    UnregisterBasketGimmickKinds();
    UnregisterRunStageObjectKinds();
}

// The court's own models and sprites: each goal and back board binds a model, a goal plays
// its ring and score motions, the hay roll's hole its scaling one, and the UFO finds its
// sprite set among the court's 2D objects.
TEST_F(StageContentTest, TheBallCourtsGoalsBoardsHoleAndUfoFindTheirModelsAndSprites)
{
    RegisterRunStageObjectKinds();
    RegisterBasketGimmickKinds();
    RegisterBasketStageObjectKinds();
    object3d_test::ResourceTables tables;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetGameType(kGameTypeBasket);
    game_3DObjectResourceManager resources;
    gameBGManager manager;
    gameBGManager* savedBackground = hub->GetBGManager();
    ASSERT_NO_FATAL_FAILURE(LoadCourt(resources, manager));

    int32_t goals = 0, boards = 0;
    game_StageObjectManager* objects = manager.GetStageObjectManager();
    for (int32_t slot = 0; slot < objects->GetObjectCount(); ++slot) {
        game_StageObject* object = objects->GetObject(slot);
        if (dynamic_cast<game_StageObjectBasketGoal*>(object) != nullptr) {
            ++goals;
            ASSERT_NE(object->GetModel(), nullptr);
            EXPECT_TRUE(object->GetModel()->IsCreated()) << "\"obj_basketgoal\"";
            object->SetMotion("goalRing", 1);
            EXPECT_EQ(object->GetMotionLength(), 20);
            object->SetMotion("goal", 1);
            EXPECT_EQ(object->GetMotionLength(), 30);
        } else if (dynamic_cast<game_StageObjectBasketGoalBack*>(object) != nullptr) {
            ++boards;
            ASSERT_NE(object->GetModel(), nullptr);
            EXPECT_TRUE(object->GetModel()->IsCreated()) << "\"obj_basketgoalback\"";
        }
    }
    EXPECT_EQ(goals, 3);
    EXPECT_EQ(boards, 3);

    StageObjectSet* set = manager.GetStageObjectSet();
    const float at[3] = {8.0f, 0.0f, 1.0f}, zero[3] = {}, one[3] = {1.0f, 1.0f, 1.0f};
    game_StageObject* hole = set->SpawnStageObject(kStageHayRollHole, at, zero, one);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetMotionLength(), 40) << "\"holescale\"";

    const std::vector<std::string>& names = manager.Get2DObjectNames();
    const auto ufoName = std::find(names.begin(), names.end(), "Ufo");
    ASSERT_NE(ufoName, names.end());
    game_StageObject* ufo = set->SpawnStageObject(kStageUfo, at, zero, one);
    ASSERT_NE(ufo, nullptr);
    EXPECT_EQ(ufo->GetData()->AnimSet, ufoName - names.begin());

    manager.Release();
    hub->SetBGManager(savedBackground);
    UnregisterBasketStageObjectKinds();
    UnregisterBasketGimmickKinds();
    UnregisterRunStageObjectKinds();
}

namespace {
// The rig's sequence with the ball game's ball (owned by player 0) and its side.
class TankSequence : public chara_rig::RigSequence {
public:
    bool GetBasketFlag() const override { return true; }
    gameItem* GetBasketBall() override { return &ball; }
    chara_test::FakeItem ball;
};
}  // namespace

TEST_F(StageContentTest, TheShootTankTakesTheBallDrivesAimsAndShoots)
{
    RegisterRunStageObjectKinds();
    RegisterBasketGimmickKinds();
    object3d_test::ResourceTables tables;
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeBasket;
    chara_rig::CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetGameType(kGameTypeBasket);
    TankSequence sequence;
    sequence.ball.kind = item_basketball;
    sequence.ball.holder = 0;
    hub->SetSequenceManager(&sequence);
    game_3DObjectResourceManager resources;
    gameBGManager manager;
    gameBGManager* savedBackground = hub->GetBGManager();
    ASSERT_NO_FATAL_FAILURE(LoadCourt(resources, manager));
    game_StageObjectGmkTank* tank = nullptr;
    game_StageObjectManager* objects = manager.GetStageObjectManager();
    for (int32_t slot = 0; slot < objects->GetObjectCount() && tank == nullptr; ++slot)
        tank = dynamic_cast<game_StageObjectGmkTank*>(objects->GetObject(slot));
    ASSERT_NE(tank, nullptr);
    const int32_t handle = tank->GetHandle();
    ASSERT_NE(tank->GetBody(), nullptr);
    const int32_t body = tank->GetBody()->GetId();

    rig.Character(0)->SetStatus(kStatusHolding);
    tank->TryTouch(0);
    EXPECT_FALSE(rig.Character(0)->IsStatus(kStatusHolding)) << "the tank has the ball now";
    EXPECT_EQ(sequence.ball.active, 0);
    EXPECT_EQ(tank->GetState(), game_StageObjectGmkTank::kStatePassNormal);
    tank->TryTouch(1);
    EXPECT_EQ(tank->GetState(), game_StageObjectGmkTank::kStatePassNormal) << "a second touch changes nothing";

    // Frame by frame: the states it passes through, its aims, and its end.
    std::vector<int32_t> states;
    int32_t aims = 0;
    bool shot = false;
    for (int32_t frame = 0; frame < 3000; ++frame) {
        manager.Update();
        const game_StageObject* still = objects->FindByHandle(handle);
        if (still == nullptr || still->IsObjectDead()) {
            shot = true;
            break;
        }
        const int32_t now = tank->GetState();
        if (states.empty() || states.back() != now)
            states.push_back(now);
        aims = tank->GetRecord().aimCount;
    }
    ASSERT_TRUE(shot) << "the tank shot and went";
    ASSERT_GE(states.size(), 6u);
    EXPECT_EQ(states[0], game_StageObjectGmkTank::kStatePassNormal);
    EXPECT_EQ(states[1], game_StageObjectGmkTank::kStateChangeNormal) << "the data's follow-on";
    EXPECT_EQ(states[2], game_StageObjectGmkTank::kStateChanged) << "switched after the shake";
    EXPECT_EQ(states[3], game_StageObjectGmkTank::kStateTurn);
    EXPECT_EQ(states[4], game_StageObjectGmkTank::kStateForward);
    EXPECT_EQ(states[5], game_StageObjectGmkTank::kStateAim);
    EXPECT_EQ(states.back(), game_StageObjectGmkTank::kStateShoot);
    EXPECT_GE(aims, 1);
    EXPECT_LE(aims, game_StageObjectGmkTank::kMaxAims) << "the fifth aim always fires";
    EXPECT_EQ(sequence.ball.active, 1) << "the ball is back in play";
    // The body drives out on its own data and is gone at the end of "st_out".
    for (int32_t frame = 0; frame < 200 && manager.GetBackObjectManager()->FindById(body) != nullptr; ++frame)
        manager.Update();
    EXPECT_EQ(manager.GetBackObjectManager()->FindById(body), nullptr);
    manager.Release();
    hub->SetBGManager(savedBackground);
    hub->SetSequenceManager(&rig.sequence);
    UnregisterBasketGimmickKinds();
    UnregisterRunStageObjectKinds();
}

// The race stage's monitor shows the capture picture (a visible marker for the follow view)
// and its wide mirror the mirror picture (the region view's object); a cannon and two carrots
// stand beside the lanes and the airship drifts across the sky.
TEST_F(StageContentTest, TheRaceStageBringsItsMonitorMirrorCannonCarrotsAndAirship)
{
    RegisterRunStageObjectKinds();
    RegisterStageGimmickKinds();
    object3d_test::ResourceTables tables;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetGameType(kGameTypeRun);
    game_3DObjectResourceManager resources;
    gameBGManager manager;
    gameBGManager* savedBackground = hub->GetBGManager();
    ASSERT_NO_FATAL_FAILURE(LoadRace(resources, manager));

    game_BackObjectManager* backs = manager.GetBackObjectManager();
    const auto find = [&](const char* name) {
        return backs->FindIf([name](const game_BackObject& object) {
            return object.GetDefinition() != nullptr && std::strcmp(object.GetDefinition()->objectName, name) == 0;
        });
    };
    game_BackObject* monitor = find("monitor");
    game_BackObject* mirror = find("studio_mirror");
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(mirror, nullptr);
    ASSERT_NE(monitor->GetModel(), nullptr);
    ASSERT_NE(mirror->GetModel(), nullptr);
    EXPECT_EQ(monitor->GetModel()->GetMarkerWord(), 1) << "its material names \"capture\"";
    EXPECT_EQ(monitor->GetModel()->GetOwner(), 0);
    EXPECT_EQ(mirror->GetModel()->GetOwner(), 1) << "its material names \"mirror_studio\"";
    EXPECT_EQ(mirror->GetModel()->GetMarkerWord(), 0);

    game_StageObjectManager* objects = manager.GetStageObjectManager();
    const std::vector<game_StageObject*> cannons = ObjectsOfKind(objects, kStageCannon);
    ASSERT_EQ(cannons.size(), 1u);
    ASSERT_NE(cannons[0]->GetModel(), nullptr);
    EXPECT_TRUE(cannons[0]->GetModel()->IsCreated()) << "\"obj_cannon01\"";
    cannons[0]->SetMotion("b_cannon001", 0);
    EXPECT_EQ(cannons[0]->GetMotionLength(), 30);
    const std::vector<game_StageObject*> carrots = ObjectsOfKind(objects, kStageCarrot);
    ASSERT_EQ(carrots.size(), 2u);
    ASSERT_NE(SpriteSetIndex(manager, "Carrot"), -1);
    for (const game_StageObject* carrot : carrots)
        EXPECT_EQ(carrot->GetData()->AnimSet, SpriteSetIndex(manager, "Carrot"));
    // The airship shares its category with the race's lane arrows, registered here too: the
    // airships are the objects of the airship class.
    std::vector<game_StageObject*> airships = ObjectsOfKind(objects, kStageTitleAirship);
    std::erase_if(airships, [](game_StageObject* o) { return dynamic_cast<game_StageObjectTitleAirship*>(o) == nullptr; });
    ASSERT_EQ(airships.size(), 1u);
    ASSERT_NE(airships[0]->GetModel(), nullptr);
    EXPECT_TRUE(airships[0]->GetModel()->IsCreated()) << "\"obj_airship_title\"";
    const float startX = airships[0]->GetPositionConst()[0];
    for (int32_t frame = 0; frame < 20; ++frame)
        manager.Update();
    EXPECT_NEAR(airships[0]->GetPositionConst()[0], startX + 20 * 0.05f, 1e-4f) << "the placed scale x is its speed";
    manager.Release();
    hub->SetBGManager(savedBackground);
    UnregisterStageGimmickKinds();
    UnregisterRunStageObjectKinds();
}

// The court's first gimmick pattern brings a belt conveyor, which plays its "BeltConveyor"
// pictures, and a secret panel. (No event table here: their squares are the rig tests'.)
TEST_F(StageContentTest, TheCourtsPatternBringsABeltAndASecretPanel)
{
    RegisterRunStageObjectKinds();
    RegisterBasketGimmickKinds();
    RegisterStageGimmickKinds();
    object3d_test::ResourceTables tables;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetGameType(kGameTypeBasket);
    game_3DObjectResourceManager resources;
    gameBGManager manager;
    gameBGManager* savedBackground = hub->GetBGManager();
    ASSERT_NO_FATAL_FAILURE(LoadCourt(resources, manager));

    GimmickPatternManager* patterns = manager.GetStageObjectSet()->GetGimmickPatternManager();
    patterns->SpawnPattern(1);
    game_StageObjectManager* objects = manager.GetStageObjectManager();
    const std::vector<game_StageObject*> belts = ObjectsOfKind(objects, kStageBeltConveyor);
    const std::vector<game_StageObject*> panels = ObjectsOfKind(objects, kStageGimmickSecret);
    ASSERT_EQ(belts.size(), 1u);
    ASSERT_EQ(panels.size(), 1u);
    for (int32_t frame = 0; frame < 3; ++frame)
        manager.Update();
    auto* belt = dynamic_cast<game_StageObjectBeltConveyor*>(belts[0]);
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->GetSetIndex(), SpriteSetIndex(manager, "BeltConveyor"));
    EXPECT_STREQ(belt->GetFrameImage(), "BeltConveyor_a.hip");
    auto* panel = dynamic_cast<game_StageObjectGimmick*>(panels[0]);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetDelay(), 20);
    manager.Release();
    hub->SetBGManager(savedBackground);
    UnregisterStageGimmickKinds();
    UnregisterBasketGimmickKinds();
    UnregisterRunStageObjectKinds();
}

namespace {

// The texture of one of a sprite set's images, 0 when the stage has no such set or image.
int32_t SetImage(const gameBGManager& manager, const std::string& set, const char* frame)
{
    const BackObject2DResource* resource = manager.Get2DResources()->FindByName(set);
    int32_t index = 0;
    return resource != nullptr ? resource->textures->GetTextureHandle((set + frame).c_str(), &index) : 0;
}

}  // namespace

// The race's coins, item box and lane arrows draw their sets' pictures: from the stage's
// load on, each shows its set's first image, and each steps on
// through its list (a coin's spin shows its second image on its ninth frame and comes back
// round on its seventeenth). A runner's lane change lights its lane's arrows.
TEST_F(StageContentTest, TheRaceCoinsItemBoxAndLaneArrowsShowAndStepTheirSprites)
{
    RegisterRunStageObjectKinds();
    object3d_test::ResourceTables tables;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetGameType(kGameTypeRun);
    GameState* state = GetGameState();
    // Items (rule value 6), coins (7) and the lane arrows (option word 160) on.
    SystemData* system = GetSystemData();
    int32_t& laneOption = system->options[(4 * 160 - SystemData::kOptionBase) / 4];
    const int32_t savedLaneOption = laneOption;
    laneOption = 1;
    const int32_t savedEvent = state->currentEvent;
    const int32_t savedItems = state->eventRules[0].rules[0][6], savedCoins = state->eventRules[0].rules[0][7];
    state->currentEvent = 0;
    state->eventRules[0].rules[0][6] = state->eventRules[0].rules[0][7] = 1;
    game_3DObjectResourceManager resources;
    gameBGManager manager;
    gameBGManager* savedBackground = hub->GetBGManager();
    LoadRace(resources, manager);
    state->eventRules[0].rules[0][6] = savedItems;
    state->eventRules[0].rules[0][7] = savedCoins;
    state->currentEvent = savedEvent;
    laneOption = savedLaneOption;

    game_StageObjectManager* objects = manager.GetStageObjectManager();
    ASSERT_NE(objects, nullptr);
    const std::pair<int32_t, const char*> kinds[] = {{kStageCoinIron, "Coin_Iron"},     {kStageCoinGold, "Coin_Gold"},
                                                     {kStageCoinRainbow, "Coin_Rainbow"}, {kStageItemBox, "ItemBox"},
                                                     {kStageLaneEffect, "LaneEffect"}};
    for (const auto& [kind, set] : kinds) {
        const BackObject2DResource* resource = manager.Get2DResources()->FindByName(set);
        ASSERT_NE(resource, nullptr) << set;
        // Only the race's kinds are registered: the title airship, which shares the lane
        // arrows' category, comes with the gimmick kinds, so every object of it is an arrow.
        const std::vector<game_StageObject*> placed = ObjectsOfKind(objects, kind);
        ASSERT_FALSE(placed.empty()) << set;
        for (const game_StageObject* object : placed) {
            const StageObjectData* data = object->GetData();
            EXPECT_EQ(data->AnimSet, SpriteSetIndex(manager, set)) << set;
            EXPECT_EQ(data->SpriteHandles[0], SetImage(manager, set, "_a.hip")) << set;
            EXPECT_NE(data->SpriteHandles[0], -1) << set;
        }
    }
    const game_StageObject* coin = ObjectsOfKind(objects, kStageCoinIron)[0];
    const std::pair<int32_t, const char*> spin[] = {{8, "_a.hip"}, {1, "_b.hip"}, {7, "_b.hip"}, {1, "_a.hip"}};
    for (const auto& [frames, image] : spin) {
        for (int32_t frame = 0; frame < frames; ++frame)
            manager.Update();
        EXPECT_EQ(coin->GetData()->SpriteHandles[0], SetImage(manager, "Coin_Iron", image)) << image;
    }
    // A runner's lane change lights the arrows of its new lane and dims the others.
    const std::vector<game_StageObject*> arrows = ObjectsOfKind(objects, kStageLaneEffect);
    for (const int32_t lane : {1, 0}) {
        objects->SetRunnerLane(2, lane);
        for (const game_StageObject* object : arrows) {
            const auto* arrow = dynamic_cast<const game_StageObjectLaneEffect*>(object);
            ASSERT_NE(arrow, nullptr);
            EXPECT_EQ(arrow->IsLit(), arrow->GetLane() == lane) << "lane " << lane << ", arrow of " << arrow->GetLane();
        }
    }
    manager.Release();
    hub->SetBGManager(savedBackground);
    UnregisterRunStageObjectKinds();
}

// A stage object steps its set's lists by their own rules, with a set made by the content
// tool: a list with a next action goes on with list 3 whatever the name says, list 3 and a
// list without one hold their last entry, a list the set does not have steps nothing, an
// effect entry plays its effect, and ReInit reloads the picture of the current entry after
// the kind's set-up.
TEST_F(StageContentTest, AStageObjectStepsItsSetsListsAndReInitReloadsItsPicture)
{
    const std::string anim = R"({"ObjList": [
      {"Name": "once", "Loop": "FALSE", "AnimData": [{"Image": "probe_a", "Frame": 1}, {"Image": "probe_b", "Frame": 1}],
       "NextAction": "anything"},
      {"Name": "held", "Loop": "FALSE", "AnimData": [{"Image": "probe_b", "Frame": 1}]},
      {"Name": "round", "Loop": "TRUE", "AnimData": [{"Image": "probe_a", "Frame": 0}, {"Image": "probe_b", "Frame": 0}]},
      {"Name": "after", "Loop": "FALSE", "AnimData": [{"Image": "probe_a", "Frame": 0}], "NextAction": "once"},
      {"Name": "spark", "Loop": "TRUE", "AnimData": [{"Image": "probe_a", "Frame": 1},
       {"Effect": "probe_spark", "OfsPos": [1, 2, 3], "Scale": 2}]}]})";
    std::vector<uint8_t> pack;
    std::string error;
    ASSERT_TRUE(content_tools::WriteSpriteProp("probe", anim, pack, &error)) << error;
    object3d_test::ResourceTables tables;
    gameBGManager manager;
    std::vector<uint8_t> other;
    ASSERT_TRUE(content_tools::WriteSpriteProp("other", content_tools::DefaultSpritePropAnim("other"), other, &error));
    // The other set's lists come first, as the engine's own lists do in a match: texture
    // list 0 is no picture.
    const std::vector<std::string> names = {"other", "probe"};
    manager.Get2DResources()->LoadResource(names, "other", other.data(), static_cast<uint32_t>(other.size()), false);
    manager.Get2DResources()->LoadResource(names, "probe", pack.data(), static_cast<uint32_t>(pack.size()), false);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    gameBGManager* savedBackground = hub->GetBGManager();
    hub->SetBGManager(&manager);
    const BackObject2DResource* probe = manager.Get2DResources()->FindById(1);
    ASSERT_NE(probe, nullptr);
    int32_t index = 0;
    const int32_t a = probe->textures->GetTextureHandle("probe_a.hip", &index);
    const int32_t b = probe->textures->GetTextureHandle("probe_b.hip", &index);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    ASSERT_NE(a, b);

    struct Case {
        const char* what;
        int32_t list;
        int32_t steps;
        int32_t anim;
        int32_t image;
    };
    const Case cases[] = {
        {"the first list's second entry", 0, 3, 0, b},
        {"the next action turns to list 3", 0, 4, 3, b},
        {"list 3 shows its entry", 0, 5, 3, a},
        {"list 3 holds its last entry", 0, 40, 3, a},
        {"a list without a next action holds", 1, 40, 1, b},
        {"a looping list comes round", 2, 3, 2, a},
        {"a list past the set steps nothing", 7, 40, 7, -2},
    };
    for (const Case& c : cases) {
        game_StageObject object;
        object.SetAnimSetId(1);
        object.SetAnimSet();
        EXPECT_EQ(object.GetData()->SpriteHandles[0], a) << c.what;
        const int32_t before = object.GetData()->SpriteHandles[0];
        object.SetAnimNo(c.list);
        for (int32_t step = 0; step < c.steps; ++step)
            object.StepUpdate();
        EXPECT_EQ(object.GetAnimNo(), c.anim) << c.what;
        EXPECT_EQ(object.GetData()->SpriteHandles[0], c.image == -2 ? before : c.image) << c.what;
    }

    // An effect entry plays its effect at its first frame, at the object's point moved by the
    // entry's offset; the image entries around it keep the picture.
    {
        struct LoggedEffects : game_EffectManager {
            EffectObjectBase* SpawnEffect(const EffectSpawnRequest& request) override
            {
                played.push_back(std::string(request.name) + " " + std::to_string(request.position[0]) + " " +
                                 std::to_string(request.position[1]) + " " + std::to_string(request.position[2]));
                return nullptr;
            }
            std::vector<std::string> played;
        } effects;
        game_EffectManager* savedEffects = hub->GetEffectManager();
        hub->SetEffectManager(&effects);
        game_StageObject spark;
        spark.SetAnimSetId(1);
        spark.SetAnimSet();
        spark.SetAnimNo(4);
        spark.GetPosition()[0] = 5.0f;
        const float* at = spark.GetDrawPosition();
        const std::string expected = "probe_spark " + std::to_string(at[0] + 1.0f) + " " + std::to_string(at[1] + 2.0f) +
                                     " " + std::to_string(at[2] + 3.0f);
        for (int32_t step = 0; step < 6; ++step)
            spark.StepUpdate();
        EXPECT_EQ(effects.played, (std::vector<std::string>{expected, expected})) << "once a round of the list";
        EXPECT_EQ(spark.GetData()->SpriteHandles[0], a);
        hub->SetEffectManager(savedEffects);
    }

    // The kind's set-up picks the set and list; ReInit then loads that list's picture.
    struct HeldProbe : game_StageObject {
        void Init() override
        {
            SetAnimSetId(1);
            SetAnimNo(1);
        }
    } held;
    EXPECT_EQ(held.GetData()->SpriteHandles[0], -1);
    held.ReInit();
    EXPECT_EQ(held.GetData()->SpriteHandles[0], b);
    EXPECT_EQ(held.GetData()->SpriteAnims, &probe->actionLists);
    // A set the stage does not hold leaves the object without a picture (its model draws).
    game_StageObject missing;
    missing.SetAnimSetId(0);
    missing.ReInit();
    for (int32_t step = 0; step < 3; ++step)
        missing.StepUpdate();
    EXPECT_EQ(missing.GetData()->SpriteHandles[0], -1);
    hub->SetBGManager(savedBackground);
}
