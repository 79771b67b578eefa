// The story's effects: the pool of 32, the camera pair an initializer leaves, following a
// story character (and what is left when it goes) and the repeat handed to a called effect.
#include "AdvStageTestSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "../Scene/Debug/ReportSandbox.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Adv/AdvCharacter.h"
#include "TZSrc/Adv/AdvCharacterManager.h"
#include "TZSrc/Adv/AdvEffectObject.h"
#include "TZSrc/Scene/Effect/EffectObjectBase.h"
#include "support/SourcePaths.h"

using namespace adv_stage_test;
using Scene::Adv::AdvCharacter;
using Scene::Adv::AdvEffectObject;
using Scene::Adv::AdvEffectObjectInitializer;
using Scene::Adv::AdvEffectObjectManager;
using Scene::Common::Object::Effect::EffectEntry;
using Scene::Common::Object::Effect::kEffectLoop;

namespace {

using nlohmann::json;

constexpr uint32_t kEffectTableSlot = kFirstTestSlot + 30;

// Builds the table the tests play from. "long" and "note" last 1000 frames, so they don't end by
// themselves in the few updates made here. "ring" shows "a" for two frames, calls "note", then
// shows "a" for two more.
std::string EffectTable()
{
    const auto frame = [](const char* image, int frames) { return json{{"Image", image}, {"Frame", frames}}; };
    const auto effect = [](const char* name, const json& frames) {
        return json{{"EffectName", name}, {"PaletteID", 1}, {"AnimData", frames}};
    };
    return json{{"PaletteItemOffset", 10},
                {"EffectList",
                 json::array({effect("long", json::array({frame("a", 1000)})),
                              // Two frames, then the call, then two more.
                              effect("ring", json::array({frame("a", 2), {{"Image", "note"}, {"Frame", 0}, {"Effect", true}},
                                                          frame("a", 2)})),
                              effect("note", json::array({frame("a", 1000)}))})}}
        .dump();
}

std::string EffectTestActions()
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/adv/character/default_anim_adv.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AdvEffectObjectTest : public ::testing::Test {
protected:
    // effects is never handed characters directly in this fixture; the scene reference is what
    // links the two, so both are published there before anything plays.
    void SetUp() override
    {
        ref->effectManager = &effects;
        ref->characterManager = &characters;
        registry.Finalize();
        ASSERT_EQ(effects.Init(), 1);
        ASSERT_TRUE(effects.AddEffectResourceWithList(int32_t(kEffectTableSlot), &registry));
    }
    void TearDown() override
    {
        effects.Release();
        characters.Release();
    }
    // Puts a character on the stage by the manager's full sequence: Init, common actions,
    // registration, creation under the handle, then the warp. It uses EXPECT because gtest's
    // ASSERT macros return without a value and can't stand in a function that returns a pointer.
    // The result is null if the handle isn't found, so callers check it.
    AdvCharacter* Character(const char* handle, float x, float y, float z)
    {
        characters.Init();
        const std::string common = EffectTestActions();
        characters.LoadCommonActions(common.data(), common.size());
        EXPECT_TRUE(characters.RegisterCharacter({0, -1, -1, -1}));
        EXPECT_TRUE(characters.CreateCharacter(0, handle));
        AdvCharacter* c = characters.FindCharacter(handle);
        const float at[3] = {x, y, z};
        if (c != nullptr)
            c->Warp(at);
        return c;
    }
    // Returns null when CreateEffect gives no entry, as it does for a full pool or an unknown
    // name. The cast relies on this manager filling its entries from its pool of AdvEffectObject.
    // The tag is the handle FinishEffect later ends the effect by.
    AdvEffectObject* Play(const char* name, AdvEffectObjectInitializer& init, const char* tag = "t")
    {
        const EffectEntry* entry = effects.CreateEffect(name, &init, tag);
        return entry != nullptr ? static_cast<AdvEffectObject*>(entry->effect) : nullptr;
    }

    report_test::ReportSandbox reports;
    SceneReferenceGuard ref;
    SlotFile table{kEffectTableSlot, EffectTable()};
    TextureHandleList registry;
    AdvEffectObjectManager effects;
    Scene::Adv::AdvCharacterManager characters;
};

TEST_F(AdvEffectObjectTest, ThePoolHoldsThirtyTwoAndTakesAnEndedOneBack)
{
    AdvEffectObjectInitializer init;
    std::vector<AdvEffectObject*> played;
    for (int i = 0; i < AdvEffectObjectManager::kPoolSize; ++i) {
        played.push_back(Play("long", init));
        ASSERT_NE(played.back(), nullptr) << i;
    }
    EXPECT_EQ(effects.GetFreeCount(), 0);
    EXPECT_EQ(Play("long", init), nullptr) << "a 33rd is not played";
    EXPECT_EQ(effects.GetActive().size(), 32u);
    // Each from the pool, each once.
    std::sort(played.begin(), played.end());
    // Sorting by address puts equal pointers side by side, so finding no adjacent pair proves 32
    // different objects. It also loses the order of play, which is why the oldest effect is taken
    // from GetActive() below.
    EXPECT_EQ(std::adjacent_find(played.begin(), played.end()), played.end());

    // The first of that handle ends; its object is the next one played.
    AdvEffectObject* first = static_cast<AdvEffectObject*>(effects.GetActive().front().effect);
    // All 32 carry the tag "t", yet one call ends one effect: the free count goes from 0 to 1, and
    // the next play has to get that very object.
    effects.FinishEffect("t");
    EXPECT_EQ(effects.GetFreeCount(), 1);
    EXPECT_EQ(Play("long", init), first);
    EXPECT_EQ(Play("long", init), nullptr);
    EXPECT_EQ(effects.GetFreeCount(), 0);
    effects.StopAll();
    EXPECT_EQ(effects.GetFreeCount(), 32);
    EXPECT_EQ(Play("nothing", init), nullptr) << "no animation of that name";
    EXPECT_EQ(effects.GetFreeCount(), 32) << "takes no object";
    effects.Release();
    EXPECT_EQ(effects.GetFreeCount(), 0);
    ASSERT_EQ(effects.Init(), 1);
    EXPECT_EQ(effects.GetFreeCount(), 32);
    EXPECT_TRUE(effects.GetActive().empty());
}

TEST_F(AdvEffectObjectTest, AMissingCameraHandleIsFilledAndBothAreSet)
{
    struct Case {
        int32_t camera, scaleCamera, wantCamera, wantScale;
    };
    // A handle of -1 becomes 0 for the camera and 1 for the scale camera, independently of the
    // other: {-1, 5} gives 0 and 5, {3, -1} gives 3 and 1. Handles already given are kept.
    const Case cases[] = {{-1, 5, 0, 5}, {3, -1, 3, 1}, {3, 5, 3, 5}, {-1, -1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.camera) + ", " + std::to_string(c.scaleCamera));
        AdvEffectObjectInitializer init;
        init.camera = c.camera;
        init.scaleCamera = c.scaleCamera;
        AdvEffectObject* e = Play("long", init);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetDrawer().GetCamera(), c.wantCamera);
        EXPECT_EQ(e->GetDrawer().GetScaleCamera(), c.wantScale);
        EXPECT_EQ(e->GetDrawer().GetLayer(), uint32_t(AdvEffectObject::kLayer));
    }
}

TEST_F(AdvEffectObjectTest, AFollowerKeepsToItsCharacterAndStaysWhereItWasWhenItGoes)
{
    AdvCharacter* hero = Character("hero", 1.0f, 0.0f, 2.0f);
    ASSERT_NE(hero, nullptr);
    AdvEffectObjectInitializer init;
    std::strcpy(init.follow, "hero");
    init.followOffset[1] = 1.5f;
    AdvEffectObject* e = Play("long", init);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsFollowing());
    EXPECT_TRUE(e->HasFlags(AdvEffectObject::kFlagFollow));
    EXPECT_STREQ(e->GetFollowHandle(), "hero");

    const float moved[3] = {-2.0f, 0.0f, 3.0f};
    hero->Warp(moved);
    // The warp moves the character alone; the effect takes up the new place in this update. For a
    // hero standing at (-2, 0, 3) the offset of 1.5 upwards puts it at (-2, 1.5, 3).
    effects.Update();
    const float* p = hero->GetCharacterPosition();
    EXPECT_FLOAT_EQ(e->GetPosition()[0], p[0]);
    EXPECT_FLOAT_EQ(e->GetPosition()[1], p[1] + 1.5f);
    EXPECT_FLOAT_EQ(e->GetPosition()[2], p[2]);
    const float was[3] = {e->GetPosition()[0], e->GetPosition()[1], e->GetPosition()[2]};

    // hero isn't touched after this call. The effect has to notice the loss in Update: it drops
    // the handle and keeps its last position.
    characters.RemoveAllCharacters();
    effects.Update();
    effects.Update();
    EXPECT_FALSE(e->IsFollowing());
    EXPECT_STREQ(e->GetFollowHandle(), "");
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(e->GetPosition()[i], was[i]) << i;

    // A handle past its field is cut to 31 characters; a reused object follows nothing.
    AdvEffectObject probe;
    const float none[3] = {0, 0, 0};
    probe.SetFollow(std::string(40, 'h').c_str(), none);
    EXPECT_EQ(std::string(probe.GetFollowHandle()), std::string(31, 'h'));
    effects.FinishEffect("t");
    AdvEffectObjectInitializer plain;
    // 31 other objects are free as well, so getting e again shows that the pool hands out the most
    // recently returned one first.
    AdvEffectObject* again = Play("long", plain);
    ASSERT_EQ(again, e) << "the last one handed back";
    EXPECT_FALSE(again->IsFollowing());
}

TEST_F(AdvEffectObjectTest, ARepeatingEffectHandsItsRepeatToTheEffectItCalls)
{
    AdvCharacter* hero = Character("hero", 0.5f, 0.0f, 0.0f);
    ASSERT_NE(hero, nullptr);
    AdvEffectObjectInitializer init;
    // These settings must turn up on "note" as well, though no initializer is filled for it here:
    // the repeat, scale, facing, follow handle with its offset, and call parameter.
    init.repeat = 1;
    init.useScale = 1;
    init.scale = 2.0f;
    init.facing = 1;
    std::strcpy(init.follow, "hero");
    init.followOffset[1] = 2.0f;
    std::strcpy(init.callParam, "ring");
    AdvEffectObject* ring = Play("ring", init, "ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->HasFlags(kEffectLoop));
    // The call comes after two frames of "ring". The loop allows up to three updates and stops
    // once a second effect exists. Pending effects count too, since a called one may wait there
    // until the next update makes it active.
    for (int i = 0; i < 3 && effects.GetActive().size() + effects.GetPending().size() < 2; ++i)
        effects.Update();
    ASSERT_EQ(effects.GetActive().size() + effects.GetPending().size(), 2u);
    effects.Update();
    ASSERT_EQ(effects.GetActive().size(), 2u);
    AdvEffectObject* note = nullptr;
    for (const EffectEntry& entry : effects.GetActive())
        if (entry.effect != ring)
            note = static_cast<AdvEffectObject*>(entry.effect);
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(ring->HasFlags(kEffectLoop)) << "the caller stops repeating";
    EXPECT_TRUE(note->HasFlags(kEffectLoop)) << "the called one repeats";
    EXPECT_STREQ(note->GetFollowHandle(), "hero");
    EXPECT_FLOAT_EQ(note->GetFollowOffset()[1], 2.0f);
    EXPECT_FLOAT_EQ(note->GetScale(), 2.0f);
    EXPECT_EQ(note->GetFacing(), 1);
    EXPECT_STREQ(note->GetCallParam(), "ring");
    EXPECT_FLOAT_EQ(note->GetPosition()[1], hero->GetCharacterPosition()[1] + 2.0f);

    // The caller ends; the called one goes on and goes by the handle.
    for (int i = 0; i < 5; ++i)
        effects.Update();
    // Five updates outlast the two frames "ring" has left. Had it kept its loop flag, it would
    // have started over and still be active.
    ASSERT_EQ(effects.GetActive().size(), 1u);
    EXPECT_EQ(effects.GetActive()[0].effect, note);
    // The remaining effect is named "note" in the table but ends by "ring", the handle it got
    // through the call.
    effects.FinishEffect("ring");
    EXPECT_TRUE(effects.GetActive().empty());
    EXPECT_EQ(effects.GetFreeCount(), 32);
}

} // namespace
