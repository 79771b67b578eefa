// The story props: the object settings and placement files as read (and what bad ones
// leave), the packs a scene needs, the objects a stage setting builds from the content
// tools' crate, shadow and lantern packs (layers, flags, shadows, names), their order and
// their fall onto the test room's floor.
#include "AdvStageTestSupport.h"

#include <memory>

#include "../Scene/Debug/ReportSandbox.h"
#include "../Scene/Object3D/Object3DTestSupport.h"
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvStageCast.h"
#include "TZSrc/Adv/AdvStageObjectManager.h"
#include "TZSrc/Scene/Draw/SpriteObjectDrawer.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "content/StoryPropContent.h"

using namespace adv_stage_test;
using Scene::Adv::AdvStageObject2D;
using Scene::Adv::AdvStageObjectManager;
using Scene::Adv::AdvStageObjectParams;
using Scene::Adv::AdvStageObjectSetting;

namespace {

// Default text for Read(). It varies the optional keys on purpose: "RenderFlags" as a single
// string, as a list and absent, and "BaseScale" as a pair, as one number and absent. The order
// matters, because tests index the lists by position and expect the needed packs in this order. A
// setting added here also needs a row in kPropPackOf, or LoadNeeded cannot find its pack.
constexpr const char* kPropSettings = R"({
 "3DObject": [
  {"Name": "Shadow", "modelName": "tube", "pacFile": "adv/stageobject/adv_shadow.pac",
   "datFile": "adv_shadow_dat.pac", "imgFile": "adv_shadow_img.pac"},
  {"Name": "crate", "modelName": "adv_crate", "pacFile": "adv/stageobject/adv_crate.pac",
   "datFile": "adv_crate_dat.pac", "imgFile": "unused", "RenderFlags": "RenderFront", "GravityScale": 0.25},
  {"Name": "crate_back", "modelName": "adv_crate", "pacFile": "adv/stageobject/adv_crate.pac",
   "datFile": "adv_crate_dat.pac", "imgFile": "unused", "RenderFlags": ["RenderBack"]}
 ],
 "2DObject": [
  {"Name": "lantern", "pacFile": "adv/stageobject/adv_lantern.pac", "imgFile": "obj_lantern_img.pac",
   "palFile": "obj_lantern_pal.pac", "jsonFile": "obj_lantern_anim.json",
   "Shadow": {"BaseScale": [0.5, 0.3]}, "RenderFlags": ["PersCancel"]},
  {"Name": "lantern_back", "pacFile": "adv/stageobject/adv_lantern.pac", "imgFile": "obj_lantern_img.pac",
   "palFile": "obj_lantern_pal.pac", "jsonFile": "obj_lantern_anim.json",
   "Shadow": {"BaseScale": 0.4}, "RenderFlags": ["RenderBack", "NoZTest"]},
  {"Name": "lantern_plain", "pacFile": "adv/stageobject/adv_lantern.pac", "imgFile": "obj_lantern_img.pac",
   "palFile": "obj_lantern_pal.pac", "jsonFile": "obj_lantern_anim.json", "GravityScale": 0.5,
   "Shadow": {}, "RenderFlags": ["NoZWrite", "Glow", "RenderFront"]}
 ]})";

// The pack of each setting, by setting name.
constexpr std::pair<const char*, const char*> kPropPackOf[] = {
    {"Shadow", "adv_shadow.pac"},      {"crate", "adv_crate.pac"},        {"crate_back", "adv_crate.pac"},
    {"lantern", "adv_lantern.pac"},    {"lantern_back", "adv_lantern.pac"}, {"lantern_plain", "adv_lantern.pac"}};

// Joins name and path as "crate@adv/stageobject/adv_crate.pac", so that one vector comparison
// checks the names, the pack paths, the order and the absence of duplicates together.
std::vector<std::string> SettingNames(const std::vector<AdvStageObjectSetting>& settings)
{
    std::vector<std::string> names;
    for (const AdvStageObjectSetting& s : settings)
        names.push_back(std::string(s.name) + "@" + s.path);
    return names;
}

// Gives an empty text when no animation plays, so a string comparison fails with a readable
// message instead of reading through a null pointer.
const char* SpritePlaying(AdvStageObject2D& sprite)
{
    const Scene::Common::Animation::SpriteAnimationData* playing = sprite.GetPlayer().GetCurrent();
    return playing != nullptr ? playing->name : "";
}

// Fixture with real managers wired to one resource manager. A test that builds objects keeps the
// order Read, Place, LoadNeeded, SetStage: the needed lists come from settings and placements
// together, and a stage can build props just from resources that are already registered.
class AdvStageObjectManagerTest : public ::testing::Test {
protected:
    // Publishes both managers through the shared scene reference before any test body runs; the
    // AdvStageCast of the last test is handed no manager and finds the props without one. The
    // ASSERT lines are fatal, so if the content tools cannot build the packs, GoogleTest skips the
    // test body and still calls TearDown.
    void SetUp() override
    {
        ref->stageObjectManager = &objects;
        ref->bgManager = &bg;
        objects.SetResourceManager(&resources);
        bg.SetResourceManager(&resources);
        std::string error;
        std::vector<content_tools::PackageEntry> images;
        ASSERT_TRUE(content_tools::BuildStoryPropPacks(&packs, &error)) << error;
        ASSERT_TRUE(content_tools::BuildStoryPropSharedImages(&images, &error)) << error;
        // Wraps the loose shared images into one package, the form in which LoadNeeded passes them
        // to ReadSharedImages.
        shared = object3d_test::Package(images);
    }
    // The managers that were given the resource manager let go first, and the resource manager
    // drops what is left after them.
    void TearDown() override
    {
        objects.Release();
        bg.Release();
        resources.ReleaseAll();
    }
    void Read(const std::string& settings = kPropSettings) { objects.ReadSettings(settings.data(), settings.size()); }
    // Adds a placement straight from text, with no file slot involved. The name is what SetStage
    // later looks for, and it also forms the file name in reports.
    void Place(const char* name, const std::string& text) { objects.AddPlacementText(name, text.data(), text.size()); }
    // Returns a reference into the fixture's own pack list. An unknown file name marks the test as
    // failed but still returns the first pack, so that the caller can run on; this needs a list
    // that is not empty.
    const std::vector<uint8_t>& Pack(const std::string& file) const
    {
        for (const content_tools::PackageEntry& p : packs)
            if (p.name == file)
                return p.data;
        ADD_FAILURE() << file;
        return packs.front().data;
    }
    // Each needed pack read into a slot of its own and handed over as its loader does, then
    // the models put into "adv_obj".
    void LoadNeeded()
    {
        objects.ReadSharedImages(shared.data(), shared.size());
        // Both lists are taken before anything is registered. Registering a setting removes it
        // from the needed lists, so asking in between would give a result that depends on the
        // progress of the loop.
        std::vector<AdvStageObjectSetting> models, sprites;
        objects.GetNeededModels(&models);
        objects.GetNeededSprites(&sprites);
        for (const auto* list : {&models, &sprites})
            for (const AdvStageObjectSetting& s : *list) {
                // The pack is looked up by setting name, not by the path in the setting, so a test
                // with its own settings text must reuse the names in kPropPackOf. A name without a
                // row there ends in the failure reported by Pack.
                std::string file;
                for (const auto& [name, pack] : kPropPackOf)
                    if (std::string(s.name) == name)
                        file = pack;
                // The number is taken before the slot is stored, so the first pack gets offset 20,
                // the second 21 and so on. With three models and three sprites that ends at 25,
                // clear of the offsets 5, 6, 7 and 10 used elsewhere in these tests.
                const uint32_t slot = kFirstTestSlot + 20 + uint32_t(slots.size());
                slots.push_back(std::make_unique<SlotFile>(slot, Pack(file)));
                // The address of the list tells models from sprites, as the two share one element
                // type.
                if (list == &models)
                    objects.RegisterModel(s.name, int32_t(slot));
                else
                    objects.RegisterSprite(s.name, int32_t(slot));
            }
        objects.RegisterResources();
    }
    Scene::Adv::AdvStageObjectEntry& Object(const char* name)
    {
        Scene::Adv::AdvStageObjectEntry* found = objects.FindObject(name);
        EXPECT_NE(found, nullptr) << name;
        static Scene::Adv::AdvStageObjectEntry* none = nullptr;
        return found != nullptr ? *found : *none;
    }
    // The test room as the current background.
    void UseRoom() { room = std::make_unique<CurrentRoom>(bg, kFirstTestSlot + 10); }

    // Members are destroyed in reverse order of declaration: the room and the slots go before the
    // managers, and the managers before the resource manager they point to. Keep that order when
    // adding a member.
    report_test::ReportSandbox reports;
    object3d_test::ResourceTables tables;
    SceneReferenceGuard ref;
    game_3DObjectResourceManager resources;
    Scene::Adv::AdvBGManager bg;
    AdvStageObjectManager objects;
    std::vector<content_tools::PackageEntry> packs;
    std::vector<uint8_t> shared;
    // Held by pointer so that a slot stays where it is when the vector grows, and kept until the
    // fixture ends so that the pack data outlives the objects built from it.
    std::vector<std::unique_ptr<SlotFile>> slots;
    // Null until UseRoom is called, so a test that does not call it runs without a background and
    // therefore without a floor.
    std::unique_ptr<CurrentRoom> room;
};

TEST_F(AdvStageObjectManagerTest, SettingsKeepTheirTextsParametersAndFlagNames)
{
    Read();
    // The settings contain the unknown flag "Glow", so the empty log also shows that an unknown
    // flag name is dropped without a report, unlike a flag of the wrong type, which the next test
    // expects to be reported.
    EXPECT_TRUE(reports.Log().empty()) << reports.Log();
    ASSERT_EQ(objects.Get3DSettings().size(), 3u);
    ASSERT_EQ(objects.Get2DSettings().size(), 3u);
    const auto& crate = objects.Get3DSettings()[1];
    EXPECT_STREQ(crate.name, "crate");
    EXPECT_STREQ(crate.modelName, "adv_crate");
    EXPECT_STREQ(crate.pacFile.c_str(), "adv/stageobject/adv_crate.pac");
    EXPECT_STREQ(crate.datFile, "adv_crate_dat.pac");
    // Reading the settings assigns no file slot; -1 stands for none.
    EXPECT_EQ(crate.slot, -1);

    struct Case {
        const AdvStageObjectParams* params;
        uint32_t flags;
        float gravity;
        uint8_t shadow;
        float scaleX, scaleZ;
    };
    const auto& s2 = objects.Get2DSettings();
    const Case cases[] = {
        // A single string is a one-element list; a 3D object's shadow key is read but unused.
        {&objects.Get3DSettings()[0].params, 0, 1.0f, 0, 1.0f, 1.0f},
        {&crate.params, AdvStageObjectParams::kRenderFront, 0.25f, 0, 1.0f, 1.0f},
        {&objects.Get3DSettings()[2].params, AdvStageObjectParams::kRenderBack, 1.0f, 0, 1.0f, 1.0f},
        {&s2[0].params, AdvStageObjectParams::kPersCancel, 1.0f, 1, 0.5f, 0.3f},
        {&s2[1].params, AdvStageObjectParams::kRenderBack | AdvStageObjectParams::kNoZTest, 1.0f, 1, 0.4f, 0.4f},
        // "Glow" names nothing; a shadow without "BaseScale" keeps the scale 1.
        {&s2[2].params, AdvStageObjectParams::kNoZWrite | AdvStageObjectParams::kRenderFront, 0.5f, 1, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(c.params->renderFlags, c.flags);
        EXPECT_FLOAT_EQ(c.params->gravityScale, c.gravity);
        EXPECT_EQ(c.params->shadow, c.shadow);
        // The file gives the two ground axes and the middle one stays 1: [0.5, 0.3] becomes (0.5,
        // 1, 0.3), and the single number 0.4 becomes (0.4, 1, 0.4).
        EXPECT_FLOAT_EQ(c.params->shadowScale[0], c.scaleX);
        EXPECT_FLOAT_EQ(c.params->shadowScale[1], 1.0f);
        EXPECT_FLOAT_EQ(c.params->shadowScale[2], c.scaleZ);
    }
}

TEST_F(AdvStageObjectManagerTest, ABadSettingElementIsReportedOnceAndSkippedTheOthersKept)
{
    // One valid element per list. They must survive next to the bad one, which shows that an error
    // ends the reading of its element and not of the list.
    const std::string good3D = R"({"Name": "ok3", "modelName": "m", "pacFile": "p", "datFile": "d", "imgFile": "i"})";
    const std::string good2D = R"({"Name": "ok2", "pacFile": "p", "imgFile": "i", "palFile": "q", "jsonFile": "j"})";
    struct Case {
        const char* list;
        std::string element;
        const char* said;   // the key and the reason
    };
    const Case cases[] = {
        {"3DObject", R"({"Name": "x", "pacFile": "p", "datFile": "d", "imgFile": "i"})", "\"modelName\" is missing"},
        {"2DObject", R"({"Name": "x", "pacFile": "p", "imgFile": "i", "palFile": "q"})", "\"jsonFile\" is missing"},
        {"3DObject", R"({"Name": 5, "modelName": "m", "pacFile": "p", "datFile": "d", "imgFile": "i"})",
         "\"Name\" type must be string, but is number"},
        {"2DObject", "[1]", "cannot use operator[] with a string argument with array"},
        {"2DObject", "\"lamp\"", "cannot use operator[] with a string argument with string"},
        {"3DObject", R"({"Name": "x", "modelName": "m", "pacFile": "p", "datFile": "d", "imgFile": "i", "GravityScale": "1"})",
         "\"GravityScale\" type must be number, but is string"},
        {"2DObject", R"({"Name": "x", "pacFile": "p", "imgFile": "i", "palFile": "q", "jsonFile": "j", "Shadow": {"BaseScale": true}})",
         "\"BaseScale\" type must be number, but is boolean"},
        {"2DObject", R"({"Name": "x", "pacFile": "p", "imgFile": "i", "palFile": "q", "jsonFile": "j", "Shadow": {"BaseScale": [1, "2"]}})",
         "\"BaseScale\" type must be number, but is string"},
        {"2DObject", R"({"Name": "x", "pacFile": "p", "imgFile": "i", "palFile": "q", "jsonFile": "j", "RenderFlags": [1]})",
         "\"RenderFlags\" type must be string, but is number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // A new manager and an emptied log for each case, so that the sizes and the report count
        // below belong to this element alone.
        AdvStageObjectManager fresh;
        QX_ResetReportLogForTests();
        const bool in3D = std::string(c.list) == "3DObject";
        // The bad element goes after the good one in the 3D list and before it in the 2D list, so
        // both positions are covered. Reports count from 1, which is why the expected number is 2
        // for "3DObject" and 1 for "2DObject".
        const std::string text = "{\"3DObject\": [" + good3D + (in3D ? ", " + c.element : "") + "], \"2DObject\": [" +
                                 (in3D ? "" : c.element + ", ") + good2D + "]}";
        fresh.ReadSettings(text.data(), text.size());
        ASSERT_EQ(fresh.Get3DSettings().size(), 1u);
        ASSERT_EQ(fresh.Get2DSettings().size(), 1u);
        EXPECT_STREQ(fresh.Get3DSettings()[0].name, "ok3");
        EXPECT_STREQ(fresh.Get2DSettings()[0].name, "ok2");
        const std::string log = reports.Log();
        const std::string element = std::string("\"") + c.list + "\" element " + (in3D ? "2" : "1");
        EXPECT_NE(log.find(AdvStageObjectManager::kSettingFile), std::string::npos) << log;
        EXPECT_NE(log.find(element), std::string::npos) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        // The first and the last match being at the same place means that the text occurs exactly
        // once.
        EXPECT_EQ(log.find(element), log.rfind(element)) << "once\n" << log;
    }

    // A file lacking a list, or no JSON at all, keeps what it can and reports the rest.
    for (const std::string& text : {std::string(R"({"3DObject": [)" + good3D + "]}"), std::string("{\"3DObject\": ["),
                                    std::string("\0\xff", 2)}) {
        AdvStageObjectManager fresh;
        QX_ResetReportLogForTests();
        // The size is passed along because the third text begins with a zero byte; its two-byte
        // constructor and this length keep the text from being cut to nothing there.
        fresh.ReadSettings(text.data(), text.size());
        EXPECT_TRUE(fresh.Get2DSettings().empty());
        EXPECT_NE(reports.Log().find("has no list \"2DObject\""), std::string::npos) << reports.Log();
    }
}

TEST_F(AdvStageObjectManagerTest, PlacementEntriesTakeTheirDefaultsAndVisibleIsOnlyExactlyTrue)
{
    Place("room", R"({"StageObject": [
        {"Name": "a", "Resource": "crate", "Position": [1, 2, 3], "Visible": "true"},
        {"Name": "b", "Resource": "crate", "Position": [0, 0, 0], "Visible": "True"},
        {"Name": "c", "Resource": "crate", "Position": [0, 0, 0], "Visible": "yes"},
        {"Name": "d", "Resource": "crate", "Position": [0, 0, 0], "Rotate": [0.5, 1, 2], "Scale": [2, 3, 4],
         "Direction": "left"}]})");
    ASSERT_EQ(objects.GetPlacements().size(), 1u);
    const auto& entries = objects.GetPlacements()[0].entries;
    ASSERT_EQ(entries.size(), 4u);
    // "true" gives 1, while "True" and "yes" give 0 without a report. The last entry has no
    // "Visible" key and still gets 1, so a missing key means visible and an unrecognised text
    // means hidden.
    const uint8_t visible[] = {1, 0, 0, 1};
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].visible, visible[i]) << entries[i].name;
    EXPECT_FLOAT_EQ(entries[0].position[2], 3.0f);
    // The first entry has no "Rotate", "Scale" or "Direction" and shows the defaults: no rotation,
    // scale 1 and an empty direction. The last entry sets the three of them.
    EXPECT_FLOAT_EQ(entries[0].rotate[0], 0.0f);
    EXPECT_FLOAT_EQ(entries[0].scale[1], 1.0f);
    EXPECT_STREQ(entries[0].direction, "");
    EXPECT_FLOAT_EQ(entries[3].rotate[2], 2.0f);
    EXPECT_FLOAT_EQ(entries[3].scale[2], 4.0f);
    EXPECT_STREQ(entries[3].direction, "left");
    EXPECT_TRUE(reports.Log().empty()) << reports.Log();

    // Ten entries of one resource give one resource name; the names are in byte order.
    std::string ten = R"({"StageObject": [)";
    // Each generated entry ends in a comma, and the "Zeta" entry added after the loop closes the
    // list, which makes eleven entries in total.
    for (int i = 0; i < 10; ++i)
        ten += R"({"Name": "n)" + std::to_string(i) + R"(", "Resource": "lantern", "Position": [0, 0, 0]},)";
    ten += R"({"Name": "z", "Resource": "Zeta", "Position": [0, 0, 0]}]})";
    Place("ten", ten);
    EXPECT_EQ(objects.GetPlacements()[1].entries.size(), 11u);
    // Byte order puts capitals before small letters, so "Zeta" precedes "lantern" although it
    // comes last in the file.
    EXPECT_EQ(objects.GetPlacements()[1].resources, (std::vector<std::string>{"Zeta", "lantern"}));

    EXPECT_TRUE(objects.IsPlacementLoaded("ten"));
    EXPECT_FALSE(objects.IsPlacementLoaded("te"));
    const std::string longName(40, 'p');
    Place(longName.c_str(), R"({"StageObject": []})");
    // The stored name was given as 40 letters, and the one asked for has 31 of them followed by
    // "q". Both are cut to the same 31 letters and match. Placement names that differ only after
    // that point cannot be told apart.
    EXPECT_TRUE(objects.IsPlacementLoaded((std::string(31, 'p') + "q").c_str())) << "the first 31 characters";

    // An empty slot adds nothing.
    SlotFile empty(kFirstTestSlot + 5, std::string());
    // An empty file read from a slot registers no placement. Empty text given directly to
    // AddPlacementText does register one, as the next test shows, so the two ways in differ here.
    objects.AddPlacement("empty", empty.Slot());
    EXPECT_FALSE(objects.IsPlacementLoaded("empty"));
}

TEST_F(AdvStageObjectManagerTest, ABadPlacementEntryIsSkippedWithOneReportNamingTheFileAndTheKey)
{
    struct Case {
        const char* entry;
        const char* said;
    };
    const Case cases[] = {
        {R"({"Resource": "crate", "Position": [0, 0, 0]})", "\"Name\" is missing"},
        {R"({"Name": "x", "Position": [0, 0, 0]})", "\"Resource\" is missing"},
        {R"({"Name": "x", "Resource": "crate"})", "\"Position\" is missing"},
        {R"({"Name": "x", "Resource": "crate", "Position": [0, 0]})", "\"Position\" must be an array of 3 numbers"},
        {R"({"Name": "x", "Resource": "crate", "Position": [0, "1", 0]})", "\"Position\" type must be number, but is string"},
        {R"({"Name": "x", "Resource": "crate", "Position": [0, 0, 0], "Scale": 2})", "\"Scale\" must be an array of 3"},
        {R"({"Name": "x", "Resource": 7, "Position": [0, 0, 0]})", "\"Resource\" type must be string, but is number"},
        {R"({"Name": "x", "Resource": "crate", "Position": [0, 0, 0], "Visible": false})",
         "\"Visible\" type must be string, but is boolean"},
        {R"(null)", "cannot use operator[] with a string argument with null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        AdvStageObjectManager fresh;
        QX_ResetReportLogForTests();
        // The valid entry comes first, so the bad one is element 2 in the report. The placement
        // name "broken" becomes the path adv/stageobject/broken.json in the same message.
        const std::string text = std::string(R"({"StageObject": [{"Name": "kept", "Resource": "crate", "Position": [0, 0, 0]}, )") +
                                 c.entry + "]}";
        fresh.AddPlacementText("broken", text.data(), text.size());
        ASSERT_EQ(fresh.GetPlacements().size(), 1u);
        ASSERT_EQ(fresh.GetPlacements()[0].entries.size(), 1u);
        EXPECT_STREQ(fresh.GetPlacements()[0].entries[0].name, "kept");
        const std::string log = reports.Log();
        EXPECT_NE(log.find("adv/stageobject/broken.json: \"StageObject\" element 2"), std::string::npos) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
    }
    // A wrong key, an object in place of the list, cut-off JSON and empty text end alike: the
    // placement counts as loaded, has no entries, and a report says that the list is missing.
    for (const char* text : {R"({"Stage": []})", R"({"StageObject": {}})", "[", ""}) {
        AdvStageObjectManager fresh;
        QX_ResetReportLogForTests();
        fresh.AddPlacementText("bare", text, std::strlen(text));
        EXPECT_TRUE(fresh.IsPlacementLoaded("bare")) << text;
        EXPECT_TRUE(fresh.GetPlacements()[0].entries.empty());
        EXPECT_NE(reports.Log().find("adv/stageobject/bare.json has no list \"StageObject\""), std::string::npos)
            << text << "\n" << reports.Log();
    }
}

TEST_F(AdvStageObjectManagerTest, NeededPacksComeInSettingOrderEachOnceWithTheShadowAlways)
{
    Read();
    std::vector<AdvStageObjectSetting> models, sprites;
    // No placement: only the shadow.
    objects.GetNeededModels(&models);
    // The shadow is wanted although nothing is placed yet, because sprites draw their shadows with
    // its model.
    EXPECT_EQ(SettingNames(models), (std::vector<std::string>{"Shadow@adv/stageobject/adv_shadow.pac"}));
    objects.GetNeededSprites(&sprites);
    EXPECT_TRUE(sprites.empty());

    // A stage of sprites alone still loads the shadow.
    Place("sprites", R"({"StageObject": [{"Name": "l", "Resource": "lantern_plain", "Position": [0, 0, 0]}]})");
    // The vector still holds the result of the previous call. Getting one shadow and not two shows
    // that the call replaces the contents instead of appending.
    objects.GetNeededModels(&models);
    EXPECT_EQ(SettingNames(models), (std::vector<std::string>{"Shadow@adv/stageobject/adv_shadow.pac"}));

    Place("mixed", R"({"StageObject": [
        {"Name": "a", "Resource": "crate_back", "Position": [0, 0, 0]},
        {"Name": "b", "Resource": "lantern", "Position": [0, 0, 0]},
        {"Name": "c", "Resource": "crate", "Position": [0, 0, 0]},
        {"Name": "d", "Resource": "crate", "Position": [0, 0, 0]},
        {"Name": "e", "Resource": "ghost", "Position": [0, 0, 0]},
        {"Name": "f", "Resource": "Shadow", "Position": [0, 0, 0]}]})");
    // "crate_back" is placed before "crate", yet the settings' order wins. The second "crate" and
    // the explicitly placed "Shadow" add no duplicates, and "ghost", which has no setting, is left
    // out.
    objects.GetNeededModels(&models);
    EXPECT_EQ(SettingNames(models), (std::vector<std::string>{"Shadow@adv/stageobject/adv_shadow.pac",
                                                       "crate@adv/stageobject/adv_crate.pac",
                                                       "crate_back@adv/stageobject/adv_crate.pac"}));
    objects.GetNeededSprites(&sprites);
    // "lantern_plain" comes from the earlier "sprites" placement, so the needs are gathered over
    // the placements added so far and not just the newest. "lantern_back" has a setting but is
    // placed nowhere, so it is not requested.
    EXPECT_EQ(SettingNames(sprites), (std::vector<std::string>{"lantern@adv/stageobject/adv_lantern.pac",
                                                        "lantern_plain@adv/stageobject/adv_lantern.pac"}));

    // What is loaded is not asked for again.
    SlotFile crate(kFirstTestSlot + 6, Pack("adv_crate.pac"));
    SlotFile lantern(kFirstTestSlot + 7, Pack("adv_lantern.pac"));
    // Registering is enough to take a setting off the needed list; RegisterResources is not called
    // here. It counts by setting name, not by pack file: "crate_back" is still wanted below
    // although it names the same pack as "crate".
    objects.RegisterModel("crate", crate.Slot());
    objects.RegisterSprite("lantern", lantern.Slot());
    objects.GetNeededModels(&models);
    EXPECT_EQ(SettingNames(models), (std::vector<std::string>{"Shadow@adv/stageobject/adv_shadow.pac",
                                                       "crate_back@adv/stageobject/adv_crate.pac"}));
    objects.GetNeededSprites(&sprites);
    EXPECT_EQ(SettingNames(sprites), (std::vector<std::string>{"lantern_plain@adv/stageobject/adv_lantern.pac"}));
}

TEST_F(AdvStageObjectManagerTest, SettingAStageBuildsEachEntryOnItsLayerWithItsFlagsAndShadow)
{
    Read();
    Place("room", R"({"StageObject": [
        {"Name": "front", "Resource": "crate", "Position": [1, 0, 2], "Rotate": [0, 0.5, 0], "Scale": [2, 2, 2]},
        {"Name": "box", "Resource": "crate_back", "Position": [0, 0, 0]},
        {"Name": "pers", "Resource": "lantern", "Position": [0, 0, 1], "Direction": "left"},
        {"Name": "back", "Resource": "lantern_back", "Position": [0, 0, 3]},
        {"Name": "plain", "Resource": "lantern_plain", "Position": [0, 0, 4]},
        {"Name": "front", "Resource": "lantern", "Position": [9, 9, 9]},
        {"Name": "ghost", "Resource": "nothing", "Position": [0, 0, 0]}]})");
    // Must follow Place, since the needed lists depend on the placements. The three models counted
    // below are the shadow and the two crates; the three sprites are the lanterns.
    LoadNeeded();
    EXPECT_EQ(objects.GetLoadedModelCount(), 3);
    EXPECT_EQ(objects.GetLoadedSpriteCount(), 3);
    objects.SetStage("room");
    // Seven entries are placed. The repeated name and the entry whose resource has no setting fall
    // away, which leaves five.
    EXPECT_EQ(objects.GetObjects().size(), 5u) << "the second \"front\" and the unknown resource dropped";
    EXPECT_EQ(objects.FindObject("ghost"), nullptr);
    EXPECT_EQ(objects.FindObject("fron"), nullptr);

    // The first "front" stays: the 3D crate on the front layer, with its place and scale.
    auto& front = Object("front");
    ASSERT_NE(front.Object3D(), nullptr);
    EXPECT_EQ(front.Object3D()->GetDrawer().GetLayer(), uint32_t(AdvStageObjectManager::kLayer3DFront));
    EXPECT_NE(front.Object3D()->GetDrawer().GetModelHandle(), -1) << "the crate of \"adv_obj\"";
    EXPECT_FLOAT_EQ(front.GetPropPosition()[0], 1.0f);
    EXPECT_FLOAT_EQ(front.Object3D()->GetRotation()[1], 0.5f);
    EXPECT_FLOAT_EQ(front.Object().GetPosition().scale[2], 2.0f);
    // The gravity scale comes from the setting, while position, rotation and scale come from the
    // placement entry.
    EXPECT_FLOAT_EQ(front.Object().GetPosition().gravityScale, 0.25f);
    // "RenderBack" is a 2D object's flag.
    ASSERT_NE(Object("box").Object3D(), nullptr);
    EXPECT_EQ(Object("box").Object3D()->GetDrawer().GetLayer(), uint32_t(AdvStageObjectManager::kLayer3D));

    // What a sprite's flags turn into. "NoZTest" clears a draw flag that is otherwise set, while
    // "NoZWrite" sets one, so the two expectations run in opposite directions. "PersCancel"
    // changes the anchor mode and "RenderBack" moves the sprite from layer 84 to 81.
    struct Case {
        const char* name;
        uint32_t layer;
        int32_t anchor;
        bool zTest, noZWrite;
        float shadowX, shadowZ;
        float gravity;
    };
    const Case cases[] = {
        {"pers", 84, Scene::Common::ObjectDraw::SpriteObjectDrawer::kAnchorVerticalEdges, true, false, 0.5f, 0.3f, 1.0f},
        {"back", 81, 0, false, false, 0.4f, 0.4f, 1.0f},
        // "RenderFront" is a 3D object's flag.
        {"plain", 84, 0, true, true, 1.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvStageObject2D* sprite = Object(c.name).Object2D();
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->GetDrawer(), nullptr);
        EXPECT_EQ(sprite->GetDrawer()->GetLayer(), c.layer);
        EXPECT_EQ(sprite->GetDrawer()->GetAnchorMode(), c.anchor);
        EXPECT_EQ(sprite->GetDrawer()->GetCamera(), 0);
        EXPECT_EQ(sprite->GetDrawer()->GetScaleCamera(), 1);
        const uint32_t flags = uint32_t(sprite->GetDrawFlags());
        EXPECT_EQ((flags & AdvStageObjectManager::kDrawZTest) != 0, c.zTest);
        EXPECT_EQ((flags & AdvStageObjectManager::kDrawNoZWrite) != 0, c.noZWrite);
        EXPECT_FLOAT_EQ(sprite->GetPosition().gravityScale, c.gravity);
        ASSERT_TRUE(sprite->HasShadow());
        EXPECT_TRUE(sprite->IsShadowEnabled());
        EXPECT_EQ(sprite->GetShadow()->GetLayer(), uint32_t(AdvStageObject2D::kShadowLayer));
        EXPECT_NE(sprite->GetShadow()->GetModelHandle(), -1) << "the \"tube\" of \"adv_obj\"";
        EXPECT_FLOAT_EQ(sprite->GetShadow()->GetScaleA()[0], c.shadowX);
        // The height of the drawn shadow is 2 for the three sprites and does not come from
        // "BaseScale", whose values go to the two ground axes.
        EXPECT_FLOAT_EQ(sprite->GetShadow()->GetScaleA()[1], 2.0f);
        EXPECT_FLOAT_EQ(sprite->GetShadow()->GetScaleA()[2], c.shadowZ);
        EXPECT_STREQ(SpritePlaying(*sprite), "normal") << "the first animation";
    }
    EXPECT_EQ(Object("pers").Object2D()->GetFacing(), 0) << "\"Direction\": \"left\"";

    // The shadow command reaches only an object with a shadow; the commands drive the prop.
    Object("pers").SetShadowEnabled(false);
    EXPECT_FALSE(Object("pers").Object2D()->IsShadowEnabled());
    // The crate is a 3D object without a shadow. There is nothing to compare afterwards; the call
    // just has to return.
    Object("front").SetShadowEnabled(false);
    Object("pers").PlayPropAnimation("hit");
    EXPECT_STREQ(SpritePlaying(*Object("pers").Object2D()), "hit");

    // An unknown stage changes nothing; a stage set again builds its objects anew.
    objects.SetStage("elsewhere");
    EXPECT_EQ(objects.GetObjects().size(), 5u);
    objects.SetStage("room");
    // The shadow was switched off above, so finding it on again shows that setting the same stage
    // makes new objects and does not reuse the old ones. References taken from Object before a
    // SetStage must not be used after it.
    EXPECT_TRUE(Object("pers").Object2D()->IsShadowEnabled());
    objects.ClearObjects();
    EXPECT_TRUE(objects.GetObjects().empty());
}

TEST_F(AdvStageObjectManagerTest, TheFirstPlacementOfANameIsTheStageAndObjectsGoInByteOrder)
{
    Read();
    Place("twice", R"({"StageObject": [{"Name": "box2", "Resource": "lantern_plain", "Position": [0, 0, 0]},
                                       {"Name": "box10", "Resource": "lantern_plain", "Position": [1, 0, 0]},
                                       {"Name": "Box3", "Resource": "lantern_plain", "Position": [2, 0, 0]}]})");
    Place("twice", R"({"StageObject": [{"Name": "other", "Resource": "lantern_plain", "Position": [0, 0, 0]}]})");
    LoadNeeded();
    // Two placements carry this name. "other" from the second does not turn up below, so the later
    // one neither replaces nor extends the first.
    objects.SetStage("twice");
    std::vector<std::string> order;
    for (const auto& [name, entry] : objects.GetObjects())
        order.push_back(name);
    // Names are compared byte by byte and not as numbers: the capital "B" comes before "b", and
    // "box10" before "box2" because "1" is less than "2".
    EXPECT_EQ(order, (std::vector<std::string>{"Box3", "box10", "box2"}));
}

TEST_F(AdvStageObjectManagerTest, AFallingPropStopsOnTheFloorAndWithoutOneFallsOn)
{
    Read();
    Place("drop", R"({"StageObject": [{"Name": "lamp", "Resource": "lantern", "Position": [0, 2, 0]},
                                      {"Name": "crate", "Resource": "crate", "Position": [1, 1, 0]}]})");
    LoadNeeded();
    objects.SetStage("drop");
    // No background: nothing is hit.
    for (int i = 0; i < 20; ++i)
        objects.Update();
    // The lamp starts at height 2, so it has dropped by more than 7 in 20 updates and has passed
    // the height at which the room's floor will stop it below.
    EXPECT_LT(Object("lamp").GetPropPosition()[1], -5.0f);

    UseRoom();
    // Setting the stage again rebuilds the props at their placed heights, which undoes the fall
    // from the first part.
    objects.SetStage("drop");
    objects.Update();
    EXPECT_LT(Object("lamp").GetPropPosition()[1], 2.0f);
    EXPECT_GT(Object("lamp").GetPropPosition()[1], 0.5f) << "falling";
    // Long enough for both to land: the lamp falls from 2 with gravity scale 1, the crate from 1
    // with just 0.25.
    for (int i = 0; i < 60; ++i)
        objects.Update();
    for (const char* name : {"lamp", "crate"}) {
        SCOPED_TRACE(name);
        const auto& t = Object(name).Object().GetPosition();
        EXPECT_NEAR(t.position[1], 0.0f, 0.02f);
        EXPECT_FLOAT_EQ(t.velocity[1], 0.0f) << "the floor hit ends the fall";
    }
    // Resting, it stays.
    for (int i = 0; i < 30; ++i)
        objects.Update();
    // Gravity still applies to a resting prop, so this catches one that sinks through the floor a
    // little with each update after landing.
    EXPECT_NEAR(Object("lamp").GetPropPosition()[1], 0.0f, 0.02f);
}

TEST_F(AdvStageObjectManagerTest, APackLackingANamedEntryLeavesItsPropOutAndTheRestBuilt)
{
    // Two settings name something their pack does not contain: "no_dat.pac" for the crate and
    // "missing.json" for "lantern_back". "lantern" reads the same pack as "lantern_back" with
    // valid names and must not suffer from it. It also leaves out the optional "Shadow" and
    // "RenderFlags".
    const std::string settings = R"({
     "3DObject": [
      {"Name": "Shadow", "modelName": "tube", "pacFile": "adv/stageobject/adv_shadow.pac",
       "datFile": "adv_shadow_dat.pac", "imgFile": "x"},
      {"Name": "crate", "modelName": "adv_crate", "pacFile": "adv/stageobject/adv_crate.pac",
       "datFile": "no_dat.pac", "imgFile": "x"}],
     "2DObject": [
      {"Name": "lantern", "pacFile": "adv/stageobject/adv_lantern.pac", "imgFile": "obj_lantern_img.pac",
       "palFile": "obj_lantern_pal.pac", "jsonFile": "obj_lantern_anim.json"},
      {"Name": "lantern_back", "pacFile": "adv/stageobject/adv_lantern.pac", "imgFile": "obj_lantern_img.pac",
       "palFile": "obj_lantern_pal.pac", "jsonFile": "missing.json"}]})";
    Read(settings);
    Place("room", R"({"StageObject": [{"Name": "c", "Resource": "crate", "Position": [0, 0, 0]},
                                      {"Name": "l", "Resource": "lantern", "Position": [0, 0, 0]},
                                      {"Name": "b", "Resource": "lantern_back", "Position": [0, 0, 0]}]})");
    LoadNeeded();
    const std::string log = reports.Log();
    EXPECT_NE(log.find("the stage object pack adv/stageobject/adv_lantern.pac has no entry missing.json"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("adv/stageobject/adv_crate.pac has no model data no_dat.pac"), std::string::npos) << log;
    EXPECT_EQ(objects.GetLoadedSpriteCount(), 1);
    EXPECT_EQ(objects.GetLoadedModelCount(), 1) << "the shadow alone";
    std::vector<AdvStageObjectSetting> models, sprites;
    objects.GetNeededSprites(&sprites);
    // A refused setting counts as dealt with although it is not loaded. A caller that loads until
    // both lists are empty can therefore finish in spite of a bad pack.
    EXPECT_TRUE(sprites.empty()) << "a refused pack is not asked for again";
    objects.GetNeededModels(&models);
    EXPECT_TRUE(models.empty()) << "nor a refused model";
    objects.SetStage("room");
    EXPECT_NE(objects.FindObject("l"), nullptr);
    // A placed entry whose resource was refused is skipped when the stage is built, just like one
    // with an unknown resource.
    EXPECT_EQ(objects.FindObject("b"), nullptr);
    EXPECT_EQ(objects.FindObject("c"), nullptr);
}

TEST_F(AdvStageObjectManagerTest, TheScenePlayersStageReachesThePropsByName)
{
    Read();
    Place("room", R"({"StageObject": [{"Name": "lamp", "Resource": "lantern", "Position": [0, 0, 0]}]})");
    Place("other", R"({"StageObject": [{"Name": "box", "Resource": "crate", "Position": [0, 0, 0]}]})");
    // Covers the resources of both placements at once, so the change to "other" further down needs
    // no further loading.
    LoadNeeded();
    Scene::Adv::AdvStageCast stage;
    stage.SetStagePlacement("room");
    // The same pointer from both sides means that the stage cast passes on the manager's own entry
    // and keeps no copy.
    ASSERT_EQ(stage.FindStageObject("lamp"), objects.FindObject("lamp"));
    ASSERT_NE(stage.FindStageObject("lamp"), nullptr);
    EXPECT_EQ(stage.FindStageObject("lam"), nullptr) << "exact names";
    // With no character of the handle, the prop of that name plays the lip-sync animation.
    stage.PlayLipSyncAction("lamp", "hit");
    EXPECT_STREQ(SpritePlaying(*objects.FindObject("lamp")->Object2D()), "hit");
    // Neither a character nor a prop has this name. The call has to return without effect, so no
    // expectation follows.
    stage.PlayLipSyncAction("nobody", "hit");
    stage.SetStagePlacement("other");
    // Changing the placement through the stage cast replaces the props: the lamp of the former
    // stage is gone and the box of the new one is found.
    EXPECT_EQ(stage.FindStageObject("lamp"), nullptr);
    EXPECT_NE(stage.FindStageObject("box"), nullptr);
}

} // namespace
