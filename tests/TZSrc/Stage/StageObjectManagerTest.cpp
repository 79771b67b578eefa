// Stage objects, their manager and lane lists, the back-object manager and the object
// group table, and the stage build from a layout with made-up kinds.
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {

std::vector<std::string>* g_log = nullptr;

// A made-up kind: logs its slots, dies when told.
class TestKind : public game_DynamicStageObject {
public:
    explicit TestKind(int32_t argument) : argument_(argument) {}
    void Init() override { Log("init"); }
    void Update() override
    {
        ++updates;
        if (dieAt > 0 && updates == dieAt)
            Kill();
    }
    void OnRelease() override { Log("release"); }
    int32_t argument_;
    int32_t updates = 0;
    int32_t dieAt = 0;

private:
    void Log(const char* what)
    {
        if (g_log != nullptr)
            g_log->push_back(std::string(what) + " " + std::to_string(GetHandle()));
    }
};

game_StageObject* MakeTestKind(int32_t argument) { return new TestKind(argument); }

// Registers the test kind for a few type ids and takes them back afterwards.
class StageObjectFixture : public ::testing::Test {
protected:
    static constexpr int32_t kKinds[] = {0, 2, 4, 5, 8, 9, 11, 14, 17, 27, 64};
    void SetUp() override
    {
        for (int32_t kind : kKinds)
            game_StageObjectManager::RegisterKind(kind, MakeTestKind);
        g_log = &log;
    }
    void TearDown() override
    {
        for (int32_t kind : kKinds)
            game_StageObjectManager::RegisterKind(kind, nullptr);
        g_log = nullptr;
        game_MainGameCommon::GetInstance()->SetGameType(savedType);
    }
    std::vector<std::string> log;
    int32_t savedType = game_MainGameCommon::GetInstance()->GetMatchGameType();
};

}  // namespace

TEST_F(StageObjectFixture, FactoryWritesCategoryHandleAndDefaults)
{
    game_StageObjectManager manager;
    game_StageObject* first = manager.CreateObject(17, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCategory(), 17);
    EXPECT_EQ(static_cast<TestKind*>(first)->argument_, 1);   // the second cart
    EXPECT_EQ(first->GetHandle(), 0x10000);
    EXPECT_EQ(first->GetAlpha(), 255);
    game_StageObject* second = manager.CreateObject(0x100 + 4, nullptr);   // only the low byte counts
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetCategory(), 2);
    EXPECT_EQ(second->GetHandle(), 0x10001);
    EXPECT_EQ(manager.CreateObject(64, nullptr), nullptr);   // a name without a kind
    EXPECT_EQ(manager.CreateObject(3, nullptr), nullptr);    // a kind not built
    EXPECT_EQ(manager.CreateObject(72, nullptr), nullptr);
    delete first;
    delete second;
    // Handles are never reused, also across removals.
    game_StageObject* third = manager.CreateObject(2, nullptr);
    EXPECT_EQ(third->GetHandle(), 0x10002);
    manager.AddObject(third, false, true);
    manager.RemoveObject(third);
    const std::array<float, 3> at = {1, 2, 3};
    game_StageObject* placed = manager.CreateObjectAt(2, nullptr, at.data());
    EXPECT_EQ(placed->GetHandle(), 0x10003);
    EXPECT_FLOAT_EQ(placed->GetPositionConst()[2], 3.0f);
    EXPECT_FLOAT_EQ(placed->GetScale()[0], 1.0f);
    delete placed;
}

TEST_F(StageObjectFixture, SlotsListingAndRefusal)
{
    game_StageObjectManager manager(4);
    std::vector<game_StageObject*> objects;
    for (int32_t kind : {2, 27, 5, 4})
        objects.push_back(manager.CreateObject(kind, nullptr));
    for (game_StageObject* object : objects)
        EXPECT_EQ(manager.AddObject(object, false, false), 0);
    game_StageObject* extra = manager.CreateObject(2, nullptr);
    EXPECT_EQ(manager.AddObject(extra, false, false), 1);   // every slot used
    delete extra;
    manager.RebuildList();
    // Lane effects and lane guides are never listed.
    EXPECT_EQ(manager.GetListedCount(), 2);
    EXPECT_EQ(manager.GetObjectByID(0), objects[0]);
    EXPECT_EQ(manager.GetObjectByID(1), objects[3]);
    EXPECT_EQ(manager.GetObjectByID(2), nullptr);
    EXPECT_EQ(manager.FindByHandle(objects[1]->GetHandle()), nullptr);
    EXPECT_EQ(manager.FindByHandle(objects[3]->GetHandle()), objects[3]);
    // After removing the object in slot 1 the next addition fills slot 1 again.
    manager.RemoveObject(objects[1]);
    EXPECT_EQ(manager.GetObject(1), nullptr);
    game_StageObject* refill = manager.CreateObject(8, nullptr);
    EXPECT_EQ(manager.AddObject(refill, true, true), 0);
    EXPECT_EQ(manager.GetObject(1), refill);
    EXPECT_EQ(log.back(), "init " + std::to_string(refill->GetHandle()));
    manager.Destroy();
}

TEST_F(StageObjectFixture, UpdateReleasesTheDeadInTheSamePass)
{
    game_StageObjectManager manager;
    auto* a = static_cast<TestKind*>(manager.CreateObject(2, nullptr));
    auto* b = static_cast<TestKind*>(manager.CreateObject(4, nullptr));
    b->dieAt = 2;
    manager.AddObject(a, false, false);
    manager.AddObject(b, false, false);
    const int32_t handleB = b->GetHandle();
    manager.Update();
    EXPECT_EQ(manager.GetListedCount(), 2);
    manager.Update();
    EXPECT_EQ(manager.GetObject(1), nullptr);
    EXPECT_EQ(manager.GetListedCount(), 1);
    EXPECT_EQ(log.back(), "release " + std::to_string(handleB));
    EXPECT_EQ(a->GetFrameCount(), 2);
    manager.Destroy();
}

TEST_F(StageObjectFixture, BlinkingKillTimerAndGlowPulse)
{
    game_StageObjectManager manager;
    game_StageObject* object = manager.CreateObject(2, nullptr);
    manager.AddObject(object, false, false);
    object->BlinkAndKill();
    std::vector<int32_t> toggles;
    int32_t updates = 0;
    while (manager.GetObject(0) != nullptr) {
        const int32_t timer = object->GetTimer();
        const bool before = object->IsObjectActive();
        manager.Update();
        ++updates;
        if (manager.GetObject(0) != nullptr && object->IsObjectActive() != before)
            toggles.push_back(timer);
        ASSERT_LT(updates, 200);
    }
    EXPECT_EQ(updates, 81);
    const std::vector<int32_t> expected = {80, 72, 64, 56, 48, 40, 32, 24, 16, 8};
    EXPECT_EQ(toggles, expected);   // and 0, on the update that ends it

    game_StageObject* glowing = manager.CreateObject(2, nullptr);
    manager.AddObject(glowing, false, false);
    glowing->SetGlow(1);
    const struct {
        int32_t frame;
        uint32_t colour;
    } pulse[] = {{9, 0}, {10, 0}, {25, (240u << 16) | (192u << 8)}, {26, (255u << 16) | (204u << 8)}, {47, (3u << 16) | (2u << 8)}, {48, 0}};
    int32_t frame = 0;
    for (const auto& p : pulse) {
        while (frame <= p.frame) {
            glowing->StepUpdate();
            ++frame;
        }
        EXPECT_EQ(glowing->GetAddColour(), p.colour) << "frame " << p.frame;
    }
    manager.Destroy();
}

TEST_F(StageObjectFixture, DynamicTurnAndBreakableRing)
{
    TestKind object(0);
    const float a[3] = {1, 0, 0}, b[3] = {2, 0, 0}, boxA[3] = {1, 1, 1}, boxB[3] = {3, 3, 3};
    object.SetPlacementA(a);
    object.SetPlacementB(b);
    object.SetBoxA(boxA);
    object.SetBoxB(boxB);
    object.SetMirror(1);
    object.Turn();
    EXPECT_FLOAT_EQ(object.GetPositionConst()[0], 2.0f);
    EXPECT_FLOAT_EQ(object.GetCollisionSize()[0], 3.0f);
    EXPECT_FLOAT_EQ(object.GetScale()[0], -1.0f);
    EXPECT_FALSE(object.IsPlacementB());
    object.Turn();
    EXPECT_FLOAT_EQ(object.GetPositionConst()[0], 1.0f);
    EXPECT_EQ(object.GetShapeKind(), game_StageObject::kShapeBox);

    game_BreakableStageObject breakable;
    breakable.SetHitPoints(50);
    for (int32_t id = 1; id <= 9; ++id)
        breakable.Damage(0, 5, 0, id, 0);
    EXPECT_FALSE(breakable.WasHitBy(1));   // a ninth id pushes the oldest out
    EXPECT_TRUE(breakable.WasHitBy(2));
    EXPECT_TRUE(breakable.WasHitBy(9));
    EXPECT_EQ(breakable.GetHitPoints(), 5);
    breakable.Damage(0, 99, 0, 0, 0);
    EXPECT_TRUE(breakable.IsDestroyed());
    EXPECT_FALSE(breakable.IsNotBroken());
    EXPECT_EQ(breakable.GetMaxHitPoints(), 50);
}

TEST_F(StageObjectFixture, LaneListsKeepReferences)
{
    game_StageObjectManager manager;
    game_LaneEffectStageObjectManager effects;
    game_RunAILaneGuideStageObjectManager guides;
    game_StageObject* effect = manager.CreateObject(27, nullptr);
    game_StageObject* guide = manager.CreateObject(5, nullptr);
    manager.AddObject(effect, false, false);
    manager.AddObject(guide, false, false);
    effects.AddLaneEffect(effect);
    EXPECT_FALSE(effect->IsObjectActive());   // hidden until its lane shows
    guides.AddGuide(guide);
    EXPECT_EQ(guides.GetGuide(0), guide);
    EXPECT_THROW(guides.GetGuide(1), std::out_of_range);
    EXPECT_EQ(guides.FindGuideByHandle(guide->GetHandle()), guide);
    EXPECT_EQ(guides.FindGuideByHandle(0), nullptr);
    manager.Destroy();
}

namespace {

std::vector<int32_t>* g_deleted = nullptr;

class TestBackObject : public game_BackObject {
public:
    using game_BackObject::game_BackObject;
    ~TestBackObject() override
    {
        if (g_deleted != nullptr)
            g_deleted->push_back(GetId());
    }
    void Update() override
    {
        if (updated != nullptr)
            updated->push_back(GetId());
    }
    bool IsDeleteRequested() const override { return deleteMe; }
    bool HitTest(const float point[3], const float[3]) const override { return point[0] > 0.0f; }
    bool deleteMe = false;
    std::vector<int32_t>* updated = nullptr;
};

BackObjectDefinition FloatingDefinition()
{
    BackObjectDefinition definition;
    definition.flags = BackObjectDefinition::kFlagFloatWater;
    return definition;
}

}  // namespace

TEST(BackObjectManager, IdsRemovalAndPlatforms)
{
    std::vector<int32_t> deleted, updated;
    g_deleted = &deleted;
    game_BackObjectManager manager;
    std::vector<TestBackObject*> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(new TestBackObject(game_BackObject::Placement{}));
        objects.back()->updated = &updated;
        manager.AddObject(objects.back());
    }
    EXPECT_EQ(objects[0]->GetId(), 0x20000);
    objects[2]->deleteMe = true;
    manager.Update();
    // D moved into C's place and was updated in the same frame.
    EXPECT_EQ(updated, (std::vector<int32_t>{0x20000, 0x20001, 0x20002, 0x20003}));
    ASSERT_EQ(manager.GetObjectCount(), 3);
    EXPECT_EQ(manager.GetObject(2), objects[3]);
    EXPECT_EQ(deleted, std::vector<int32_t>{0x20002});
    EXPECT_EQ(manager.FindById(0x20003), objects[3]);
    EXPECT_EQ(manager.FindById(0x20002), nullptr);
    manager.ClearAll();
    auto* again = new TestBackObject(game_BackObject::Placement{});
    manager.AddObject(again);
    EXPECT_EQ(again->GetId(), 0x20004);   // ids go on after ClearAll

    // Floating platforms: eight slots; the ninth is not registered.
    manager.ClearAll();
    const BackObjectDefinition floating = FloatingDefinition();
    game_BackObject::Placement placement;
    placement.definition = &floating;
    placement.position[1] = 2.0f;
    std::vector<TestBackObject*> rafts;
    for (int i = 0; i < 9; ++i) {
        rafts.push_back(new TestBackObject(placement));
        manager.AddObject(rafts.back());
    }
    manager.Update();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(manager.GetPlatform(i), rafts[static_cast<size_t>(i)]);
    const float above[3] = {1.0f, 0.5f, 0.0f};
    EXPECT_FLOAT_EQ(manager.GetPlatformHeight(above), 2.0f - 0.5f + 0.1f);
    const float beside[3] = {-1.0f, 0.5f, 0.0f};
    EXPECT_FLOAT_EQ(manager.GetPlatformHeight(beside), 0.0f);
    manager.RemoveAt(0);
    EXPECT_EQ(manager.GetPlatform(0), nullptr);
    EXPECT_EQ(manager.FindIf([](const game_BackObject&) { return false; }), nullptr);
    g_deleted = nullptr;
}

TEST_F(StageObjectFixture, ObjectGroupTableRows)
{
    ObjectGroupTable* table = ObjectGroupTable::Create();
    TestKind goal(0), spot(0);
    table->Add(ObjectGroupTable::kBasketGoal, &goal);
    table->Add(ObjectGroupTable::kBasketGoal, &spot);
    table->Add(7, &spot);   // no such row
    EXPECT_EQ(table->GetCount(ObjectGroupTable::kBasketGoal), 2);
    EXPECT_EQ(table->Get(ObjectGroupTable::kBasketGoal, 1), &spot);
    EXPECT_EQ(table->Get(ObjectGroupTable::kBasketGoal, 2), nullptr);   // index equal to the size
    table->ForEachHide(ObjectGroupTable::kBasketGoal);
    EXPECT_FALSE(goal.IsObjectActive());
    table->ForEachRestart(ObjectGroupTable::kBasketGoal, 1);
    EXPECT_TRUE(spot.IsObjectActive());
    ObjectGroupTable::Destroy(table);
}

TEST_F(StageObjectFixture, BuildCreatesKindsThatExistAndFillsTheLists)
{
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeBasket);
    StageObjectSet set;
    set.Init(kGameTypeBasket);
    ASSERT_NE(set.GetObjectGroupTable(), nullptr);
    BackObjectDefinition flag;
    std::snprintf(flag.objectName, sizeof flag.objectName, "flag");
    const std::vector<BackObjectDefinition> d2 = {flag};
    const std::string text = R"({
        "BackObject": [{"Object": "flag", "Position": [1, 0, 0]}, {"Object": "flag", "Position": [2, 0, 0]}],
        "StageObject": [
            {"Object": "Hurdle", "Position": [1, 0, 0], "CollisionType": "Sphere", "ObjectSize": 0.5, "FodName": "hurdle_col"},
            {"Object": "ColorCone", "Position": [2, 0, 0]},
            {"Object": "spotlight_up001", "Position": [3, 0, 0]},
            {"Object": "BasketGoal", "Position": [4, 0, 0], "CollisionType": "Box", "ObjectSize": [1, 2, 3],
             "Dynamics": "BasketGoal", "SubPosition": [5, 0, 0], "ObjectSizeSub": [2, 2, 2]}],
        "LaneGuideObject": [{"Object": "LaneGuide", "Position": [0, 0, 0]}],
        "LaneEffectObject": [{"Object": "LaneEffect", "Position1": [0, 0, 0], "Position2": [10, 1, 0]}]})";
    StageBuildContext context;
    context.gameType = kGameTypeBasket;
    set.BuildFrom(text.data(), text.size(), context, d2, {});
    game_StageObjectManager* objects = set.GetStageObjectManager();
    EXPECT_EQ(set.GetBackObjectManager()->GetObjectCount(), 2);
    EXPECT_EQ(set.GetBackObjectManager()->GetObject(1)->GetId(), 0x20001);
    // Hurdle, basket goal, one lane guide and eight lane-effect pieces; the cone and the
    // spotlight have no kind and are skipped.
    int32_t used = 0;
    for (uint32_t i = 0; i < objects->GetCapacity(); ++i)
        used += objects->GetObject(static_cast<int32_t>(i)) != nullptr ? 1 : 0;
    EXPECT_EQ(used, 11);
    EXPECT_EQ(objects->GetListedCount(), 2);
    game_StageObject* hurdle = objects->GetObject(0);
    EXPECT_FLOAT_EQ(hurdle->GetRadius(), 0.5f);
    EXPECT_STREQ(hurdle->GetMeshName(), "hurdle_col");
    auto* goal = static_cast<TestKind*>(objects->GetObject(1));
    EXPECT_EQ(set.GetObjectGroupTable()->Get(ObjectGroupTable::kBasketGoal, 0), goal);
    goal->Turn();   // to placement B with its own box
    EXPECT_FLOAT_EQ(goal->GetPositionConst()[0], 5.0f);
    EXPECT_FLOAT_EQ(goal->GetCollisionSize()[1], 2.0f);
    EXPECT_EQ(set.GetLaneGuideManager()->GetCount(), 1);
    EXPECT_EQ(set.GetLaneEffectManager()->GetList().size(), 8u);
    EXPECT_EQ(set.GetLaneEffectManager()->GetList()[0]->GetAlpha(), 0);

    set.ReleaseObjects();
    EXPECT_EQ(set.GetBackObjectManager()->GetObjectCount(), 0);
    EXPECT_EQ(set.GetObjectGroupTable()->GetCount(ObjectGroupTable::kBasketGoal), 0);
    EXPECT_TRUE(set.GetLaneEffectManager()->GetList().empty());
    EXPECT_EQ(objects->GetObject(0), nullptr);
}

TEST(StageObjectSet, LayoutSlotsOfStageIndices)
{
    EXPECT_EQ(StageObjectSet::LayoutSlot(0, kGameTypeRun, false), 168u);
    EXPECT_EQ(StageObjectSet::LayoutSlot(5, kGameTypeRun, false), 218u);
    EXPECT_EQ(StageObjectSet::LayoutSlot(0, kGameTypeBasket, false), 218u);
    EXPECT_EQ(StageObjectSet::LayoutSlot(2, kGameTypeBasket, true), 168u);
    // An index no stage list holds finds no slot (never another owner's).
    EXPECT_EQ(StageObjectSet::LayoutSlot(6, kGameTypeRun, false), 0u);
    EXPECT_EQ(StageObjectSet::LayoutSlot(-1, kGameTypeRun, false), 0u);
}
