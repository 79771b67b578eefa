// The story stage's props and effects: a stage of 20 props (ten crates and ten lanterns with
// their shadows) on the test room, twelve walking characters and 32 effects following them,
// updated with the props' ground tests and drawn into the recording device; set against the
// renderer's 10,000-sprite frame in the same run. Target: at most a fifth of the sprite frame
// ("ratio").
#include "SpriteFrame.h"

#include <memory>
#include <string>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "StoryStageBench.h"
#include "TZSrc/Adv/AdvEffectObject.h"
#include "TZSrc/Adv/AdvStageObjectManager.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"
#include "content/PackageWriter.h"
#include "content/StoryPropContent.h"

namespace {

using story_stage_bench::Fill;
using story_stage_bench::Handle;
using story_stage_bench::kCharacters;
using story_stage_bench::kFirstSlot;

// The props' packs and the effect table, after the room's slots.
constexpr uint32_t kPropSlot = kFirstSlot + 3;
constexpr int32_t kProps = 20;
// More effects than characters, so the characters are shared out in turn and some carry three
// effects.
constexpr int32_t kEffects = 32;

// The "Name" values are keys: the placements and the register calls in StartProps use the same
// "Shadow", "crate" and "lantern". The lantern's file names are also the entries StartEffects
// looks up inside its pack.
constexpr const char* kSettings = R"({
 "3DObject": [
  {"Name": "Shadow", "modelName": "tube", "pacFile": "adv/stageobject/adv_shadow.pac",
   "datFile": "adv_shadow_dat.pac", "imgFile": "adv_shadow_img.pac"},
  {"Name": "crate", "modelName": "adv_crate", "pacFile": "adv/stageobject/adv_crate.pac",
   "datFile": "adv_crate_dat.pac", "imgFile": "adv_crate_img.pac"}],
 "2DObject": [
  {"Name": "lantern", "pacFile": "adv/stageobject/adv_lantern.pac", "imgFile": "obj_lantern_img.pac",
   "palFile": "obj_lantern_pal.pac", "jsonFile": "obj_lantern_anim.json", "Shadow": {"BaseScale": 0.5}}]})";

// The effect: the lantern's first image; each one plays repeating.
constexpr const char* kEffectTable =
    R"({"PaletteItemOffset": 0, "EffectList": [{"EffectName": "glow", "PaletteID": 0,
        "AnimData": [{"Image": "lantern_a", "Frame": 600}]}]})";

// Returns the first pack of that name, or null if there is none. The pointer leads into the
// vector, so it holds only as long as the vector is left unchanged.
const std::vector<uint8_t>* PackNamed(const std::vector<content_tools::PackageEntry>& packs, const char* name)
{
    for (const content_tools::PackageEntry& p : packs)
        if (p.name == name)
            return &p.data;
    return nullptr;
}

// Member order matters, since members are destroyed in reverse: the stage outlives the prop and
// effect managers that use its resources, and the device lists go last of all.
struct Props {
    sprite_frame::DeviceTextureLists deviceLists;
    story_stage_bench::Stage stage;
    Scene::Adv::AdvStageObjectManager objects;
    Scene::Adv::AdvEffectObjectManager effects;
    TextureHandleList effectImages;
    std::vector<content_tools::PackageEntry> packs;
    std::vector<uint8_t> shared;

    // Builds the room, then the packs, then the props and the effects. Each step needs the one
    // before it, and the first failure ends the start with its reason in error.
    bool Start(std::string* error)
    {
        std::vector<content_tools::PackageEntry> images;
        // The comma expression stores the message and then yields false; the other failure returns
        // below work the same way.
        if (!stage.Start())
            return (*error = "the test room could not be built", false);
        // The chain stops at the first builder that fails, and that builder has written the error.
        // The shared package is made from the images, so it has to come last.
        if (!content_tools::BuildStoryPropPacks(&packs, error) ||
            !content_tools::BuildStoryPropSharedImages(&images, error) ||
            !content_tools::BuildPackage(images, content_tools::PackageOptions(), shared, error))
            return false;
        // The reference is a singleton that now holds the addresses of two members, so a Props
        // must stay where it was built and not be copied or moved.
        Scene::Adv::AdvSceneReference& ref = Scene::Adv::AdvSceneReference::GetInstance();
        ref.stageObjectManager = &objects;
        ref.effectManager = &effects;
        if (!StartProps(error) || !StartEffects(error))
            return false;
        // Each effect follows a character, above its head.
        for (int32_t i = 0; i < kEffects; ++i) {
            Scene::Adv::AdvEffectObjectInitializer init;
            // Cuts the handle to the size of the field and always ends it with a zero.
            std::snprintf(init.follow, sizeof init.follow, "%s", Handle(i % kCharacters).c_str());
            // Effects on the same character are stacked 0.1 apart. With twelve characters, effect
            // 25 follows character 1 at 1.5 + 0.2 = 1.7.
            init.followOffset[1] = 1.5f + 0.1f * float(i / kCharacters);
            init.repeat = 1;
            effects.CreateEffect("glow", &init, nullptr);
        }
        return true;
    }
    // Ten crates and ten lanterns in two rows, dropped from a little above the floor.
    bool StartProps(std::string* error)
    {
        // The managers are fed in order: resources, settings and shared images first, then the
        // placements, then the packs. Only SetStage at the end turns the placements into props.
        objects.SetResourceManager(&stage.resources);
        objects.ReadSettings(kSettings, std::strlen(kSettings));
        objects.ReadSharedImages(shared.data(), shared.size());
        std::string placement = R"({"StageObject": [)";
        for (int32_t i = 0; i < kProps; ++i) {
            // Odd props are lanterns at z = 2 and even ones crates at z = 1, with x going from -6
            // to 5.4 in steps of 0.6. Prop 3 is a lantern at (-4.2, 0.5, 2).
            const bool sprite = i % 2 == 1;
            placement += std::string(i == 0 ? "" : ",") + R"({"Name": "p)" + std::to_string(i) + R"(", "Resource": ")" +
                         (sprite ? "lantern" : "crate") + R"(", "Position": [)" + std::to_string(-6.0f + 0.6f * float(i)) +
                         ", 0.5, " + (sprite ? "2.0" : "1.0") + "]}";
        }
        placement += "]}";
        // The label "bench" is the one SetStage selects below; the two must agree.
        objects.AddPlacementText("bench", placement.data(), placement.size());
        // The order counts: the loop registers the first two entries as models and the third as a
        // sprite, and the index also picks the slot.
        const std::pair<const char*, const char*> loads[] = {
            {"Shadow", "adv_shadow.pac"}, {"crate", "adv_crate.pac"}, {"lantern", "adv_lantern.pac"}};
        for (uint32_t i = 0; i < std::size(loads); ++i) {
            const std::vector<uint8_t>* pack = PackNamed(packs, loads[i].second);
            if (pack == nullptr)
                return (*error = std::string("no pack ") + loads[i].second, false);
            // The pack must be in its slot before the register call, which is given only the slot
            // number.
            Fill(kPropSlot + i, *pack);
            if (i < 2)
                objects.RegisterModel(loads[i].first, int32_t(kPropSlot + i));
            else
                objects.RegisterSprite(loads[i].first, int32_t(kPropSlot + i));
        }
        if (!objects.RegisterResources())
            return (*error = "no model registered", false);
        objects.SetStage("bench");
        // The settings, packs and placements all have to agree for a prop to appear, so the count
        // shows whether any was dropped before timing starts.
        if (objects.GetObjects().size() != std::size_t(kProps))
            return (*error = "the stage holds " + std::to_string(objects.GetObjects().size()) + " props", false);
        return true;
    }
    // The effects draw the lantern's images.
    bool StartEffects(std::string* error)
    {
        QX_CPackage lantern;
        const std::vector<uint8_t>* pack = PackNamed(packs, "adv_lantern.pac");
        if (pack == nullptr || !lantern.Open(pack->data(), pack->size(), "adv_lantern.pac", nullptr))
            return (*error = "the lantern pack does not open", false);
        // Both results are tested before either index is used, so a missing entry ends the start
        // instead of reading at a meaningless index.
        const QX_CPackage::SearchResult img = lantern.SearchFile("obj_lantern_img.pac");
        const QX_CPackage::SearchResult pal = lantern.SearchFile("obj_lantern_pal.pac");
        if (!img.found || !pal.found)
            return (*error = "the lantern pack lacks its images", false);
        // Images and palettes go into the same list, the one handed to the effect manager below.
        // Both are read while the package is still open, as it is a local.
        Scene::Common::ResourceManagement::CreateTextureListFromPac(&effectImages, lantern.GetFileData(img.index),
                                                                    lantern.GetFileSize(img.index));
        Scene::Common::ResourceManagement::CreatePaletteListFromPac(&effectImages, lantern.GetFileData(pal.index),
                                                                    lantern.GetFileSize(pal.index));
        // Takes the fourth slot, after the three packs in slots 0 to 2 from kPropSlot. The text is
        // stored without its terminating zero.
        Fill(kPropSlot + 3, std::vector<uint8_t>(kEffectTable, kEffectTable + std::strlen(kEffectTable)));
        effects.Init();
        if (!effects.AddEffectResourceWithList(int32_t(kPropSlot + 3), &effectImages))
            return (*error = "the effect table was refused", false);
        return true;
    }
    // The stage's frame (the characters walking); every 90 frames each prop is lifted a
    // little, to fall and land again.
    void Frame()
    {
        // The lift starts from where the prop is now and keeps x and z, so it adds to the height
        // and the props have ground tests and falls to work through during the whole run. The new
        // position is built in a separate array before PlaceAt changes the prop.
        if (stage.frame % 90 == 0)
            for (const auto& [name, prop] : objects.GetObjects()) {
                const float* p = prop->GetPropPosition();
                const float up[3] = {p[0], p[1] + 0.5f, p[2]};
                prop->PlaceAt(up);
            }
        // The characters move first, so the effects updated afterwards follow this frame's
        // positions and not the last one's. Both managers are updated before either one draws.
        stage.Frame();
        objects.Update();
        effects.Update();
        objects.Draw();
        effects.Draw();
    }
    ~Props()
    {
        // effectImages is declared after effects and so is destroyed before it; releasing the
        // effects here lets them go while their images still exist. The slots are freed once both
        // managers are done with them.
        effects.Release();
        objects.Release();
        for (uint32_t s = kPropSlot; s < kPropSlot + 4; ++s)
            FileBufferTable::GetInstance().Free(s);
    }
};

void BM_StoryPropsAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state, sprite_frame::kSprites, 64))
        return;
    QX_CRenderController controller(sprites.renderer);
    // Declared after the sprite scene and the controller, so the props are torn down while the
    // renderer is still there.
    Props stage;
    std::string error;
    if (!stage.Start(&error)) {
        state.SkipWithError(("the props' stage could not be built: " + error).c_str());
        return;
    }
    sprite_frame::MeasureAgainstSpriteFrame(
        state, sprites, controller, [&] { stage.Frame(); }, "props_us", "ratio");
    // That the frame did its work: the props stand on the floor, every effect plays and
    // follows, and the frame draws.
    int32_t grounded = 0;
    // The first lift takes a prop from 0.5 to 1.0, so one that never fell stays above the limit.
    // One resting at height 0 and just lifted is at 0.5 and still counts, so the result does not
    // depend on where in the 90 frames the run stopped.
    for (const auto& [name, prop] : stage.objects.GetObjects())
        grounded += prop->GetPropPosition()[1] < 0.6f ? 1 : 0;
    int32_t following = 0;
    // The cast is unchecked and relies on this manager creating nothing but AdvEffectObject. A
    // full result equals kEffects.
    for (const auto& entry : stage.effects.GetActive())
        following += static_cast<Scene::Adv::AdvEffectObject*>(entry.effect)->IsFollowing() ? 1 : 0;
    state.counters["props_low"] = grounded;
    state.counters["effects_following"] = following;
    // Runs one more frame outside the timing, which moves the scene on; the two counts above are
    // therefore taken first.
    state.counters["draws"] = double(sprite_frame::DrawsOfOneFrame(sprites, [&] {
        stage.Frame();
        controller.Update();
    }));
}
BENCHMARK(BM_StoryPropsAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
