// The out-game back objects: confetti on the title and the result screen, the firework's
// animations, the start delay, facing, animations that end the object, and the manager.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/OutGameBG/OutGameObjectSet.h"
#include "TZSrc/Scene/OutGameBG/gameOutGameBGManager.h"
#include "TZSrc/Scene/OutGameBG/game_OutGameBackObject.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "content/PackageWriter.h"

namespace {
using Def = BackObjectDefinition;

// Fixture that owns the manager, the definitions and the resource names. A test fills a
// definition, calls Add, steps with objects().Update() and reads the object back.
class OutGameBackObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.Init();
        // A seeded stream 0: the confetti's and the firework's first phases.
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        // The stream count has to be read before this call, which leaves a single stream. Seeding
        // it with a fixed number makes the random first phases the same on every run.
        QX_CRandom::GetInstance()->Init(1);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 66);
    }
    // Release runs here, while the definitions that the objects were given still exist. As members
    // they are destroyed before the manager, because they are declared after it.
    void TearDown() override
    {
        manager.Release();
        QX_CRandom::GetInstance()->Init(streams_);
        GetGameState()->sceneId = savedScene_;
    }
    // The returned reference stays good for the whole test: the vector may grow and move its
    // pointers, but each definition keeps its own address. Objects are given that address, so set
    // the fields that matter at creation before calling Add.
    Def& Definition(uint32_t flags, const char* name = "prop")
    {
        definitions.push_back(std::make_unique<Def>());
        Def& d = *definitions.back();
        d.flags = flags;
        std::snprintf(d.objectName, sizeof d.objectName, "%s", name);
        return d;
    }
    // A 2D resource of that name with the action lists; its resource index.
    int32_t Sprite(const std::string& name, const std::string& anim)
    {
        // The name must be in the list before LoadResource receives it, and the result is its
        // place there: with "a" and "b" already listed, "c" gives 2.
        names.push_back(name);
        std::vector<uint8_t> package;
        std::string error;
        content_tools::PackageEntry entry{"obj_" + name + "_anim.json", std::vector<uint8_t>(anim.begin(), anim.end())};
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(content_tools::BuildPackage({entry}, content_tools::PackageOptions(), package, &error)) << error;
        manager.Get2DResources()->LoadResource(names, name, package.data(), static_cast<uint32_t>(package.size()), false);
        return static_cast<int32_t>(names.size()) - 1;
    }
    // The manager is handed the raw pointer and nothing here deletes it. Do not use the result
    // after DeleteAll, or after an Update that may have ended the object.
    game_OutGameBackObject* Add(const Def& d, float y = 0.0f)
    {
        const float position[3] = {0.0f, y, 0.0f}, zero[3] = {}, one[3] = {1.0f, 1.0f, 1.0f};
        auto* object = new game_OutGameBackObject(false, &d, position, zero, one, nullptr, &manager);
        objects().Add(object);
        return object;
    }
    game_OutGameBackObjectManager& objects() { return *manager.GetBackObjectManager(); }
    // Steps until the confetti restarts (its effect counter back at 0 before the step); the
    // frames it took, or -1 when it never does within 81.
    int32_t UntilRestart(game_OutGameBackObject* object)
    {
        // The result counts the steps before the restarting one, which has also been run on
        // return. A counter of 0 on entry therefore gives 0 after one Update, and the caller sees
        // the restart's position and speed before any further movement.
        for (int32_t f = 0; f <= 81; ++f) {
            const bool restart = object->GetEffectCounter() == 0.0f;
            objects().Update();
            if (restart)
                return f;
        }
        return -1;
    }
    gameOutGameBGManager manager;
    std::vector<std::unique_ptr<Def>> definitions;
    std::vector<std::string> names;

private:
    int32_t streams_ = 0;
    int32_t savedScene_ = GetGameState()->sceneId;
};

}  // namespace

TEST_F(OutGameBackObjects, ConfettiRestartsByScreen)
{
    // Only the title together with an effect name starts at 6 with no speed. The third row drops
    // the effect and the first and last change the scene, and each of these gives -5 and 0.95.
    const struct {
        int32_t scene;
        bool effect;
        float height, speed;
    } cases[] = {
        {game_OutGameBackObject::kSceneResult, true, -5.0f, 0.95f},
        {game_OutGameBackObject::kSceneTitle, true, 6.0f, 0.0f},   // from the top, without a lift
        {game_OutGameBackObject::kSceneTitle, false, -5.0f, 0.95f},
        {7, true, -5.0f, 0.95f},
    };
    for (const auto& c : cases) {
        GetGameState()->sceneId = c.scene;
        Def& d = Definition(Def::kFlagIsConfettiAction);
        if (c.effect)
            std::snprintf(d.normalEffect, sizeof d.normalEffect, "confetti_fall");
        // The starting height 2 matches neither expected height, so the position check passes only
        // if the restart has set it.
        game_OutGameBackObject* confetti = Add(d, 2.0f);
        // The first phase is random within 0 to 80, which is why the 82 steps of UntilRestart are
        // enough to meet a restart.
        EXPECT_GE(confetti->GetEffectCounter(), 0.0f);
        EXPECT_LE(confetti->GetEffectCounter(), 80.0f);
        ASSERT_GE(UntilRestart(confetti), 0) << c.scene;
        EXPECT_FLOAT_EQ(confetti->GetPosition()[1], c.height) << c.scene << " " << c.effect;
        EXPECT_FLOAT_EQ(confetti->GetVelocity()[1], c.speed) << c.scene << " " << c.effect;
        // No effect manager lets it: no effect.
        EXPECT_EQ(confetti->GetEffectHandle(), -1);
        // With scale 1 it falls for 80 frames, then restarts.
        EXPECT_EQ(UntilRestart(confetti), 79) << c.scene;
        // Clears the list so that the next case steps its own confetti alone.
        objects().DeleteAll();
    }
}

TEST_F(OutGameBackObjects, ConfettiFallsSlowingItsLift)
{
    GetGameState()->sceneId = game_OutGameBackObject::kSceneResult;
    game_OutGameBackObject* confetti = Add(Definition(Def::kFlagIsConfettiAction));
    ASSERT_GE(UntilRestart(confetti), 0);
    // The step moves by the old speed and slows it afterwards: -5 + 0.95 = -4.05, then 0.95 -
    // 0.0475 = 0.9025.
    objects().Update();
    EXPECT_FLOAT_EQ(confetti->GetPosition()[1], -5.0f + 0.95f);
    EXPECT_FLOAT_EQ(confetti->GetVelocity()[1], 0.95f - 0.0475f);
    // With this loop 41 steps have passed since the restart, still short of the next one at 80.
    // Unlimited slowing would give 0.95 - 41 * 0.0475 = -0.9975, so the expected -0.1 shows that
    // the falling speed has a floor, reached on step 23.
    for (int32_t f = 0; f < 40; ++f)
        objects().Update();
    EXPECT_FLOAT_EQ(confetti->GetVelocity()[1], -0.1f);   // past the top it drifts down
}

TEST_F(OutGameBackObjects, StartDelayCountsTheObjectsAndTheResource)
{
    // Two names put in first make the next resource index 2 instead of 0, so that the index can
    // have an effect on the delay.
    names = {"a", "b"};
    const int32_t resource = Sprite("c", R"({"ObjList": [{"Name": "normal", "Loop": "TRUE",
        "AnimData": [{"Image": "c_a", "Frame": 99}]}]})");
    ASSERT_EQ(resource, 2);
    Def& plain = Definition(0);
    for (int32_t i = 0; i < 3; ++i)
        Add(plain);
    Def& delayed = Definition(Def::kFlagStartDelay);
    // Set before Add, since both counters are checked without an Update in between.
    delayed.resourceIndex = resource;
    game_OutGameBackObject* fourth = Add(delayed);
    EXPECT_EQ(fourth->GetFrameCounter(), 34);
    EXPECT_FLOAT_EQ(fourth->GetEffectCounter(), 34.0f);
}

TEST_F(OutGameBackObjects, FacingByTheFirstDirection)
{
    const struct {
        float direction;
        // Left is what lies strictly between 90 and 270: 91 and 180 face left, while the edges 90
        // and 270 still face right.
        bool right;
    } cases[] = {{180.0f, false}, {0.0f, true}, {300.0f, true}, {91.0f, false}, {90.0f, true}, {270.0f, true}};
    for (const auto& c : cases) {
        Def& d = Definition(0);
        d.firstDirection = c.direction;
        EXPECT_EQ(Add(d)->FacesRight(), c.right) << c.direction;
    }
}

TEST_F(OutGameBackObjects, AnAnimationWithTheEndFlagRemovesTheObjectOnItsFrame)
{
    Def& d = Definition(0);
    d.resourceIndex = Sprite("pop", R"({"ObjList": [{"Name": "normal", "Loop": "1",
        "AnimData": [{"Image": "pop_a", "Frame": 1}], "IsDeleteByEndAnim": 1}]})");
    Def& keep = Definition(0, "keep");
    keep.resourceIndex = d.resourceIndex;
    // Two objects ending on the same lists also check that removing one does not make the manager
    // pass over the other.
    game_OutGameBackObject* other = Add(keep);   // the same lists: ends as well
    Add(d);
    int32_t frames = 0;
    // The limit of 20 keeps the test from hanging if an animation never ends; the last check then
    // fails.
    while (objects().GetObjectCount() > 0 && frames < 20) {
        objects().Update();
        ++frames;
        // An object that finishes must leave the list within the same Update, so none may be seen
        // finished between steps.
        for (int32_t i = 0; i < objects().GetObjectCount(); ++i)
            EXPECT_FALSE(objects().GetObject(i)->IsFinished()) << "a finished object stays listed";
    }
    EXPECT_EQ(objects().GetObjectCount(), 0);
    EXPECT_LT(frames, 20);
    (void)other;
}

TEST_F(OutGameBackObjects, FireworkSwitchesBetweenNormalAndItsHitAction)
{
    Def& d = Definition(Def::kFlagDidazFirework);
    d.normalEffectMaxFrame = 4;
    d.resourceIndex = Sprite("fw", R"({"ObjList": [
        {"Name": "normal", "Loop": "TRUE", "AnimData": [{"Image": "fw_a", "Frame": 9}]},
        {"Name": "burst", "Loop": "TRUE", "AnimData": [{"Image": "fw_b", "Frame": 9}]},
        {"Name": "hit", "Loop": "TRUE", "AnimData": [{"Image": "fw_c", "Frame": 9}]}]})");
    game_OutGameBackObject* plain = Add(d);
    Def& named = Definition(Def::kFlagDidazFirework);
    // Copies every field, including the resource index and the frame limit, so the hit action's
    // name has to be written after it.
    named = d;
    std::snprintf(named.hitAction1.name, sizeof named.hitAction1.name, "burst");
    game_OutGameBackObject* burst = Add(named);
    std::vector<std::string> seenPlain, seenBurst;
    // Ten steps against a limit of 4 frames leave time for both animations to appear. Names are
    // collected on each step, so the checks do not depend on the exact frame of a switch.
    for (int32_t f = 0; f < 10; ++f) {
        objects().Update();
        seenPlain.push_back(plain->GetAnimationName());
        seenBurst.push_back(burst->GetAnimationName());
    }
    // An empty hit action stands for "hit".
    EXPECT_NE(std::find(seenPlain.begin(), seenPlain.end(), "hit"), seenPlain.end());
    EXPECT_NE(std::find(seenPlain.begin(), seenPlain.end(), "normal"), seenPlain.end());
    EXPECT_NE(std::find(seenBurst.begin(), seenBurst.end(), "burst"), seenBurst.end());
    // The lists do contain "hit", so its absence shows that a named action replaces the default.
    EXPECT_EQ(std::find(seenBurst.begin(), seenBurst.end(), "hit"), seenBurst.end());
    EXPECT_LT(plain->GetEffectCounter(), 4.0f);
}

TEST_F(OutGameBackObjects, ManagerFindsDeletesAndCountsSerials)
{
    Def& a = Definition(0, "a");
    Def& b = Definition(0, "b");
    Add(a);
    game_OutGameBackObject* second = Add(b);
    EXPECT_EQ(second->GetSerial(), game_OutGameBackObjectManager::kFirstSerial + 1);
    EXPECT_EQ(objects().FindIf([](const game_OutGameBackObject& o) { return o.GetDefinition()->objectName[0] == 'b'; }),
              second);
    EXPECT_EQ(objects().FindIf([](const game_OutGameBackObject&) { return false; }), nullptr);
    // Two objects hold the indices 0 and 1, so 2 is the first index past the end and gives null.
    EXPECT_EQ(objects().GetObject(2), nullptr);
    // From here on the second object's pointer must not be used. Emptying the list leaves the
    // serial count running, so the next object gets the first serial plus 2.
    objects().DeleteAll();
    EXPECT_EQ(objects().GetObjectCount(), 0);
    // Serials are never reused.
    EXPECT_EQ(Add(a)->GetSerial(), game_OutGameBackObjectManager::kFirstSerial + 2);
}
