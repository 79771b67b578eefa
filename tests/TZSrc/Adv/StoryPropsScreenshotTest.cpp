// The story props on OpenGL (llvmpipe) in process: the test content set's object settings,
// shared 3D images, props' packs, "room_props" placement and emote effect, read as the scene
// player's loaders leave them, on the test room with a test character. The room with the
// crate, the lanterns with their shadows and the post; the character carrying the crate; an
// emote following the walking character; against reviewed references (tests/TZSrc/Adv/reference).
#include "StoryStageScreenshotSuite.h"

#include <cstdio>

#include "TZSrc/Scene/Effect/EffectObjectBase.h"

using namespace adv_stage_test;
using Scene::Adv::AdvCharacter;

namespace {

// After the room's and the characters' slots.
constexpr uint32_t kPropSlots = kFirstTestSlot + 70;

class StoryPropsScreenshot : public StoryStageScreenshotSuite {
protected:
    void LoadProps() override
    {
        objects.SetResourceManager(&resources);
        const std::vector<uint8_t> settings = menutest::Content().Read("data/adv/stageobject/adv_obj_setting.json");
        ASSERT_FALSE(settings.empty());
        objects.ReadSettings(reinterpret_cast<const char*>(settings.data()), settings.size());
        // The manager keeps pointers into the shared images: they live as long as the test.
        shared = menutest::Content().Read("data/object3D/AllImg.pac");
        ASSERT_FALSE(shared.empty());
        objects.ReadSharedImages(shared.data(), shared.size());
        objects.AddPlacement("room_props", Slot("data/adv/stageobject/room_props.json"));
        ASSERT_TRUE(objects.IsPlacementLoaded("room_props"));
        std::vector<Scene::Adv::AdvStageObjectSetting> models, sprites;
        objects.GetNeededModels(&models);
        objects.GetNeededSprites(&sprites);
        ASSERT_EQ(models.size(), 2u) << "the shadow and the crate";
        ASSERT_EQ(sprites.size(), 3u);
        for (const auto& s : models)
            objects.RegisterModel(s.name, Slot("data/" + std::string(s.path)));
        for (const auto& s : sprites)
            objects.RegisterSprite(s.name, Slot("data/" + std::string(s.path)));
        ASSERT_TRUE(objects.RegisterResources());
        ASSERT_EQ(effects.Init(), 1);
        const int32_t table = Slot("data/adv/effect/emote/anim.json");
        const int32_t images = Slot("data/adv/effect/emote/emote_img.pac");
        ASSERT_TRUE(effects.AddEffectResource(table, images, Slot("data/adv/effect/emote/emote_pal.pac")));
    }
    // The content file in a slot of its own.
    int32_t Slot(const std::string& path)
    {
        const std::vector<uint8_t> bytes = menutest::Content().Read(path);
        EXPECT_FALSE(bytes.empty()) << path;
        propFiles.push_back(std::make_unique<SlotFile>(kPropSlots + uint32_t(propFiles.size()), bytes));
        return propFiles.back()->Slot();
    }
    // The camera on the middle of the room, as the props scene sees it.
    void Stage()
    {
        objects.SetStage("room_props");
        const float middle[3] = {0.5f, 0.0f, 0.0f};
        Camera().MoveTo(0, middle);
    }

    std::vector<uint8_t> shared;
    std::vector<std::unique_ptr<SlotFile>> propFiles;
};

TEST_F(StoryPropsScreenshot, TheRoomWithBothKindsOfPropAndTheirShadows)
{
    Stage();
    ASSERT_EQ(objects.GetObjects().size(), 4u);
    ASSERT_NE(Create(0, "hero", -3.0f, -1.0f), nullptr);
    Frames(3);
    // Each prop stands on the floor or the step.
    EXPECT_NEAR(objects.FindObject("crate")->GetPropPosition()[1], 0.0f, 0.02f);
    EXPECT_NEAR(objects.FindObject("post")->GetPropPosition()[1], content_tools::StoryRoomGeometry::kStepHeight, 0.02f);
    const plat::gpu::Image image = test_support::QuarterImage(Frame());
    EXPECT_TRUE(test_support::MatchesReference(image, kScreenshotReferences / "props-stage.png", 6));
    // Without the shadows the picture is another one.
    objects.FindObject("lantern")->SetShadowEnabled(false);
    objects.FindObject("lamp_back")->SetShadowEnabled(false);
    EXPECT_FALSE(test_support::ImagesMatch(test_support::QuarterImage(Frame()), image, 6)) << "the shadows draw";
}

TEST_F(StoryPropsScreenshot, ACharacterCarryingTheCrate)
{
    Stage();
    AdvCharacter* hero = Create(0, "hero", -2.3f, -1.5f);
    ASSERT_NE(hero, nullptr);
    Frames(2);
    Scene::Adv::AdvStageObjectEntry* crate = objects.FindObject("crate");
    ASSERT_NE(crate, nullptr);
    hero->AttachProp(crate);
    const float to[1][3] = {{0.0f, 0.0f, -1.5f}};
    hero->StartStraightMove(to, 1, true, 0.0f, "100C");
    Frames(20);
    float hold[3];
    hero->GetHoldPoint(hold);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(crate->GetPropPosition()[i], hold[i], 0.2f) << i;
    EXPECT_GT(crate->GetPropPosition()[1], 0.3f) << "held up";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(Frame()), kScreenshotReferences / "props-carry.png", 6));
}

TEST_F(StoryPropsScreenshot, AnEmoteOverAWalkingCharacter)
{
    Stage();
    AdvCharacter* hero = Create(0, "hero", -1.0f, -1.5f);
    ASSERT_NE(hero, nullptr);
    Frames(2);
    Scene::Adv::AdvEffectObjectInitializer init;
    std::snprintf(init.follow, sizeof init.follow, "hero");
    init.followOffset[1] = 1.8f;
    init.repeat = 1;
    std::snprintf(init.callParam, sizeof init.callParam, "ring");
    ASSERT_NE(effects.CreateEffect("emote_ring", &init, "ring"), nullptr);
    const float to[1][3] = {{2.5f, 0.0f, -1.5f}};
    hero->StartStraightMove(to, 1, true, 0.0f, "100C");
    Frames(12);
    ASSERT_FALSE(effects.GetActive().empty());
    const float* at = effects.GetActive().front().effect->GetPosition();
    EXPECT_GT(hero->GetCharacterPosition()[0], -1.0f) << "walking";
    EXPECT_FLOAT_EQ(at[0], hero->GetCharacterPosition()[0]);
    EXPECT_FLOAT_EQ(at[1], hero->GetCharacterPosition()[1] + 1.8f);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(Frame()), kScreenshotReferences / "props-emote.png", 6));
}

} // namespace
