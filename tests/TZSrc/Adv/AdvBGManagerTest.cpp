// The story background: the setting file with its faults, the loaded list, changing the
// background (a fresh one every time, the model of each loaded background picked by its
// name out of the one "adv_bg" resource), and no background at all.
#include "AdvStageTestSupport.h"

#include <memory>

#include "../Scene/Debug/ReportSandbox.h"
#include "../Scene/Object3D/Object3DTestSupport.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvCharacter.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Object3D/game_BG3D.h"

using namespace adv_stage_test;
using Scene::Adv::AdvBGManager;

namespace {

// Every element names the same files; the tests tell backgrounds apart by name and model, and Load
// supplies the packs itself.
constexpr const char* kRoomSetting = R"({"Name": "%s", "modelName": "%s", "datFile": "adv/bgmodel/a.pac",
    "imgFile": "adv/bgmodel/a_img.pac", "colFile": "adv/bgmodel/a_col.bin"})";

std::string Setting(const std::string& name, const std::string& model)
{
    char text[1024];
    std::snprintf(text, sizeof text, kRoomSetting, name.c_str(), model.c_str());
    return text;
}

// Commas go before every element but the first; an empty list gives a valid empty array.
std::string List(const std::vector<std::string>& elements)
{
    std::string out = R"({"BGList": [)";
    for (size_t i = 0; i < elements.size(); ++i)
        out += (i ? "," : "") + elements[i];
    return out + "]}";
}

// The model commands pushed since the last call.
int32_t ModelCommands()
{
    // Reading empties the shared buffer, so a test calls this once and drops the result before the
    // draw it wants to count.
    int32_t count = 0;
    RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
    while (b->HasMore()) {
        uint32_t offset = 0;
        b->Next(&offset);
        uint32_t kind = 0;
        // Each command starts with its 4-byte kind, copied out so that no alignment is assumed.
        std::memcpy(&kind, b->GetCommand(offset), 4);
        count += kind == 4099 ? 1 : 0;
    }
    b->Reset();
    return count;
}

class AdvBGManagerTest : public ::testing::Test {
protected:
    // The command buffer gets its memory before anything can draw. The scene reference is pointed
    // at bg because AdvGroundTest is not passed a manager.
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x20000);
        bg.SetResourceManager(&resources);
        ref->bgManager = &bg;
    }
    // The background goes first, since it shows models out of the resources released next.
    void TearDown() override
    {
        bg.Release();
        resources.ReleaseAll();
        RenderCommandBuffer::GetInstance()->Init(0);
    }
    // A loaded background of the test room under `name`, its model named `model`.
    void Load(const std::string& name, const std::string& model, uint32_t colour)
    {
        rooms.push_back(Room(model, colour));
        // Each call adds three files, so the first background gets slots 0, 1 and 2 past
        // kFirstTestSlot and the second gets 3, 4 and 5.
        const uint32_t slot = kFirstTestSlot + uint32_t(files.size());
        files.push_back(std::make_unique<SlotFile>(slot, rooms.back().modelPack));
        files.push_back(std::make_unique<SlotFile>(slot + 1, rooms.back().imagePack));
        files.push_back(std::make_unique<SlotFile>(slot + 2, rooms.back().collision));
        bg.AddLoadedBG(name.c_str(), int32_t(slot), int32_t(slot + 1), int32_t(slot + 2));
    }

    // Members are destroyed from the bottom up: the slot files go first, bg goes before the
    // resources it was given, and the report sandbox goes last.
    report_test::ReportSandbox reports;
    object3d_test::ResourceTables tables;
    SceneReferenceGuard ref;
    game_3DObjectResourceManager resources;
    AdvBGManager bg;
    std::vector<content_tools::StoryRoomPack> rooms;
    std::vector<std::unique_ptr<SlotFile>> files;
};

// An unsound element is dropped on its own and its neighbours keep their order. Reports count
// elements from 1, so the second of three is "element 2". An element that is no object is reported
// by the first field it lacks, its name.
TEST_F(AdvBGManagerTest, SettingFilesKeepTheirSoundElementsAndNameEachFault)
{
    const std::string forty(40, 'n');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> kept;   // the names kept, in order
        const char* reported;            // in the report log; null: nothing
    } cases[] = {
        {"two sound elements", List({Setting("a", "ma"), Setting("b", "mb")}), {"a", "b"}, nullptr},
        {"no list", R"({"Backgrounds": []})", {}, "has no list \"BGList\""},
        {"not JSON", "{BGList", {}, "has no list \"BGList\""},
        {"a list that is no array", R"({"BGList": {}})", {}, "has no list \"BGList\""},
        {"an element lacking its model name",
         List({Setting("a", "ma"), R"({"Name": "b", "datFile": "x", "imgFile": "y", "colFile": "z"})",
               Setting("c", "mc")}),
         {"a", "c"},
         "element 2 has no string \"modelName\""},
        {"a number for a file", List({R"({"Name": "a", "modelName": "m", "datFile": 3, "imgFile": "y", "colFile": "z"})",
                                      Setting("b", "mb")}),
         {"b"},
         "element 1 has no string \"datFile\""},
        {"an element that is no object", List({"\"a\"", Setting("b", "mb")}), {"b"}, "element 1 has no string \"Name\""},
        {"a 40-character name", List({Setting(forty, "m")}), {forty.substr(0, 31)}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh sandbox and manager per case, so neither reports nor settings of an earlier case
        // can satisfy this one.
        report_test::ReportSandbox sandbox;
        AdvBGManager manager;
        manager.ReadSettings(c.text.data(), c.text.size());
        // Fatal, because the loop below indexes the settings by the expected count.
        ASSERT_EQ(manager.GetSettings().size(), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(manager.GetSettings()[i].name, c.kept[i]);
        if (c.reported != nullptr) {
            EXPECT_NE(sandbox.Log().find(c.reported), std::string::npos) << sandbox.Log();
            EXPECT_NE(sandbox.Log().find(AdvBGManager::kSettingFile), std::string::npos) << sandbox.Log();
        } else {
            // A name that is cut to 31 characters is kept without a report.
            EXPECT_EQ(sandbox.Log(), "");
        }
    }
}

TEST_F(AdvBGManagerTest, ReadsTheSettingTextByItsSizeAndCutsLongNames)
{
    const std::string text = List({Setting(std::string(40, 'r'), std::string(40, 'm'))}) + "garbage past the size";
    // The size passed ends at the closing brace although more characters follow in memory, so a
    // reader that ran on to the terminator would meet the garbage.
    bg.ReadSettings(text.data(), text.size() - std::strlen("garbage past the size"));
    ASSERT_EQ(bg.GetSettings().size(), 1u);
    const Scene::Adv::AdvBGSetting& s = bg.GetSettings()[0];
    EXPECT_EQ(std::string(s.modelName), std::string(31, 'm'));
    // Only the two names are cut; the file paths keep their full length.
    EXPECT_STREQ(s.datFile.c_str(), "adv/bgmodel/a.pac");
    // The key is cut to 31 characters in the same way as the stored name, so the name as written
    // in the setting still finds its element. The 30-character key shows that the whole cut name
    // must match, not just its start.
    EXPECT_EQ(bg.FindSetting(std::string(40, 'r').c_str()), &s) << "looked up by its cut name";
    EXPECT_EQ(bg.FindSetting(std::string(31, 'r').c_str()), &s);
    EXPECT_EQ(bg.FindSetting(std::string(30, 'r').c_str()), nullptr);
    bg.AddLoadedBG(std::string(40, 'r').c_str(), 1, 2, 3);
    EXPECT_TRUE(bg.IsLoaded(std::string(31, 'r').c_str()));
    EXPECT_STREQ(bg.GetLoaded()[0].name, std::string(31, 'r').c_str());
}

TEST_F(AdvBGManagerTest, WithoutABackgroundNothingUpdatesOrDrawsAndNoGroundIsFound)
{
    // Drops commands left in the buffer, so that the count below covers Update and Draw alone.
    ModelCommands();
    bg.Update();
    bg.Draw();
    EXPECT_EQ(ModelCommands(), 0);
    EXPECT_EQ(bg.GetCollision(), nullptr);
    const float from[3] = {0, 5, 0}, to[3] = {0, -5, 0};
    float hit[3] = {9, 9, 9};
    uint32_t flags = 0;
    // The segment runs from 5 above to 5 below the origin and would cross a floor there, so the
    // miss comes from having no background.
    EXPECT_FALSE(Scene::Adv::AdvGroundTest(from, to, 0.0f, hit, &flags, false));
    EXPECT_EQ(flags, 0u);
}

// The order of calls shared by these tests: read the settings, add the loaded backgrounds,
// register their resources, then change the background by name.
TEST_F(AdvBGManagerTest, ANameThatIsNotLoadedIsReportedAndTheBackgroundStays)
{
    const std::string text = List({Setting("room", "adv_room")});
    bg.ReadSettings(text.data(), text.size());
    Load("room", "adv_room", 0xC8B48Cu);
    ASSERT_TRUE(bg.RegisterResources());
    bg.ChangeBG("room");
    game_BG3D* current = bg.GetCurrent();
    ASSERT_NE(current, nullptr);
    bg.ChangeBG("cellar");
    // The same pointer shows that a refused change neither drops nor rebuilds the background on
    // show.
    EXPECT_EQ(bg.GetCurrent(), current);
    EXPECT_NE(reports.Log().find("BgName[cellar] is not loaded."), std::string::npos) << reports.Log();
}

TEST_F(AdvBGManagerTest, TwoLoadedBackgroundsShareOneResourceAndEachShowsItsOwnModel)
{
    // The third setting names a model that its pack does not hold: the pack loaded for it below
    // contains adv_room_day.
    const std::string text = List({Setting("day", "adv_room_day"), Setting("night", "adv_room_night"),
                                   Setting("empty", "no_such_model")});
    bg.ReadSettings(text.data(), text.size());
    Load("day", "adv_room_day", 0xC8B48Cu);
    Load("night", "adv_room_night", 0x303050u);
    Load("empty", "adv_room_day", 0xC8B48Cu);
    // Called once, after all three backgrounds are added, and everything is then found under the
    // single resource name.
    EXPECT_TRUE(bg.RegisterResources());
    // -1 means not found, for the resource ID here and for the model handles below.
    int32_t id = -1;
    resources.FindResourceID(&id, AdvBGManager::kResourceName);
    ASSERT_NE(id, -1);

    int32_t models[2] = {};
    for (int i = 0; i < 2; ++i) {
        bg.ChangeBG(i == 0 ? "day" : "night");
        ASSERT_NE(bg.GetCurrent(), nullptr);
        ASSERT_NE(bg.GetCurrent()->GetModelObject(), nullptr);
        models[i] = *bg.GetCurrent()->GetModelObject()->GetModelHandle();
        EXPECT_NE(models[i], -1);
        // Empties the buffer, so the draw that follows has to account for exactly one model
        // command.
        ModelCommands();
        bg.Draw();
        EXPECT_EQ(ModelCommands(), 1);
        EXPECT_NE(bg.GetCollision(), nullptr);
    }
    EXPECT_NE(models[0], models[1]) << "each background's own model out of the one resource";
    bg.ChangeBG("empty");
    ModelCommands();
    bg.Draw();
    EXPECT_EQ(ModelCommands(), 0) << "a model name the resource does not hold: no model";
}

TEST_F(AdvBGManagerTest, ChangingToTheCurrentBackgroundBuildsItAfresh)
{
    const std::string text = List({Setting("room", "adv_room")});
    bg.ReadSettings(text.data(), text.size());
    Load("room", "adv_room", 0xC8B48Cu);
    bg.RegisterResources();
    bg.ChangeBG("room");
    for (int i = 0; i < 5; ++i)
        bg.Update();
    // One frame for each Update. After the second change the count goes from 5 back to 0, which it
    // would not do if the current background were simply kept.
    EXPECT_EQ(bg.GetCurrent()->GetFrameCounter(), 5);
    bg.ChangeBG("room");
    EXPECT_EQ(bg.GetCurrent()->GetFrameCounter(), 0) << "its motion starts again";
    bg.Update();
    EXPECT_EQ(bg.GetCurrent()->GetFrameCounter(), 1);
}

// Each probe is a segment, and the flags tell what it hit: 0x1 for a surface to stand on, 0x2 for
// an upright one. The side of the step is probed at height 0.2, below its top, so the segment has
// to pass through the side.
TEST_F(AdvBGManagerTest, TheRoomsGroundHasFloorsAndWallsAndABrokenMeshLeavesNoGround)
{
    const std::string text = List({Setting("room", "adv_room"), Setting("broken", "adv_room")});
    bg.ReadSettings(text.data(), text.size());
    Load("room", "adv_room", 0xC8B48Cu);
    bg.RegisterResources();
    bg.ChangeBG("room");
    using G = content_tools::StoryRoomGeometry;
    struct Probe {
        const char* what;
        float from[3], to[3];
        bool hit;
        uint32_t flags;
        float y;
    } probes[] = {
        {"the floor", {0, 1, 0}, {0, -1, 0}, true, 0x1, 0.0f},
        {"the step's top", {4.0f, 2, 0.5f}, {4.0f, 0.2f, 0.5f}, true, 0x1, G::kStepHeight},
        {"beside the step", {4.5f, 1, 3}, {4.5f, -1, 3}, true, 0x1, 0.0f},
        {"the step's side", {2.5f, 0.2f, 0}, {3.5f, 0.2f, 0}, true, 0x2, 0.0f},
        {"the back wall", {0, 1, 5.5f}, {0, 1, 6.5f}, true, 0x2, 0.0f},
        {"in the air", {0, 3, 0}, {0, 2, 0}, false, 0, 0.0f},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        float hit[3] = {};
        uint32_t flags = 0;
        ASSERT_EQ(Scene::Adv::AdvGroundTest(p.from, p.to, 0.0f, hit, &flags, false), p.hit);
        EXPECT_EQ(flags, p.flags);
        // Only floor hits have a height to compare; the 0 given for the wall probes is a filler.
        // The tolerance of 0.005 is about 20 steps of the mesh's 1/4096 unit.
        if (p.hit && (p.flags & 1)) {
            // The mesh keeps 1/4096 units.
            EXPECT_NEAR(hit[1], p.y, 0.005f) << "a floor point is on the surface";
        }
    }

    // A copy cut to half its length; the sound mesh in rooms[0] stays as it was.
    std::vector<uint8_t> broken = rooms[0].collision;
    broken.resize(broken.size() / 2);
    // Slot 40 is well clear of the three that Load used for the room.
    SlotFile cut(kFirstTestSlot + 40, broken);
    // Slots 1 and 2 stand for the model and image files, which do not matter here: only the
    // collision file is looked at.
    bg.AddLoadedBG("broken", 1, 2, int32_t(kFirstTestSlot + 40));
    bg.ChangeBG("broken");
    const float from[3] = {0, 1, 0}, to[3] = {0, -1, 0};
    float hit[3];
    uint32_t flags = 0;
    // The same segment hit the floor of the room above, so the miss also shows that the earlier
    // background's ground is no longer used.
    EXPECT_FALSE(Scene::Adv::AdvGroundTest(from, to, 0.0f, hit, &flags, false));
    EXPECT_NE(reports.Log().find("broken"), std::string::npos) << reports.Log();
}

} // namespace
