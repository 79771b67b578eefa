// 3D objects and their resources: named resources and their ids, model packs read by name
// (a missing sub-pack is left out, never taken as entry 0), binding a model with its events,
// motions and draw parameters, the capture and mirror textures, and motions by "_000" name.
#include "Object3DTestSupport.h"

#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotionFile.h"
#include "TZSrc/Scene/Debug/ReportSandbox.h"
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "formats3d/Samples.h"

#include <cstdlib>

using namespace formats3d_tools;
using namespace object3d_test;

namespace {

// An object pack: "<model>.mua" (the sample model, its node group playing "<model>.evt"),
// the motions listed and the event, whose texture names are `textures`.
struct PackSource {
    // One name serves the model file, the event file and the lookup. With "chair" the pack holds
    // "chair.mua" and "chair.evt", and a test then asks the resource for "chair" and "chair.evt".
    std::string model = "chair";
    std::vector<std::string> motions = {"walk_000.mot"};
    std::vector<std::string> textures = {"body.dds"};
    std::vector<std::string> leaveOut;   // sub-packs not written

    // Nests packages two deep: the outer pack holds mdl.pac, mot.pac and scr.pac, and these are
    // packages themselves with the model, motion and event files inside.
    std::vector<uint8_t> Build() const
    {
        MuaModel m = SampleModel();
        // This string ties the model to its event. It has to equal the entry name written into
        // scr.pac below, or binding the model would find no event to start.
        m.extras = {model + ".evt"};
        m.skeletons[0].word18 = 0x10000000;   // the expression group
        Evt0File e = SampleEvent();
        // The caller's list replaces the sample's first name list and the second is emptied, so
        // the texture names in the event are exactly those the test chose.
        e.names[0] = textures;
        e.names[1] = {};
        std::vector<content_tools::PackageEntry> motionFiles;
        for (const std::string& name : motions)
            motionFiles.push_back({name, WriteMmot(SampleMotion())});
        std::vector<content_tools::PackageEntry> entries;
        // A sub-pack in leaveOut gets no entry at all, which is different from an empty package
        // under its name. The later entries move up: without mdl.pac, entry 0 is mot.pac.
        auto add = [&](const char* entry, std::vector<uint8_t> bytes) {
            for (const std::string& skip : leaveOut)
                if (skip == entry)
                    return;
            entries.push_back({entry, std::move(bytes)});
        };
        add("mdl.pac", Package({{model + ".mua", WriteMua(m)}}));
        add("mot.pac", Package(motionFiles));
        add("scr.pac", Package({{model + ".evt", WriteEvt0(e)}}));
        return Package(entries);
    }
};

// Member order matters here. Destruction runs from the bottom up, so the manager goes first, then
// the packs and images it was given pointers to, and after those the resource tables.
class Object3DTest : public ::testing::Test {
protected:
    // Adds a pack under the resource name; the pack's bytes live as long as the test.
    void Add(const char* name, const PackSource& source)
    {
        // The manager is handed the address of the package inside, so each OpenPackage sits in its
        // own heap block. Storing them by value in the vector would move them when it grows.
        packs.push_back(std::make_unique<OpenPackage>(source.Build()));
        manager.AddResource(name, &packs.back()->package, &images.package, 1);
    }
    int32_t IdOf(const char* name)
    {
        // FindResourceID hands back the address it was given even when the name is unknown, so
        // success is read from the value. Starting from 0 shows that the -1 for an unknown name
        // was written by the call.
        int32_t id = 0;
        EXPECT_EQ(manager.FindResourceID(&id, name), &id);
        return id;
    }
    QX_CModelInstance* InstanceOf(game_3DObject& object)
    {
        // The manager stores a general item type. The cast gives null if the handle leads to
        // something else, so a caller should assert the result before using it.
        return dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(*object.GetInstanceHandle()));
    }

    report_test::ReportSandbox reports;
    ResourceTables tables;
    // Holds the single image "body.dds", the default texture name of PackSource. Every pack a test
    // adds shares it as its image package.
    OpenPackage images{Package({{"body.dds", WhiteDds()}})};
    std::vector<std::unique_ptr<OpenPackage>> packs;
    game_3DObjectResourceManager manager;
};

TEST_F(Object3DTest, ResourcesByNameAndId)
{
    Add("MainGameRes", PackSource{});
    PackSource table;
    table.model = "table";
    // This pack differs from the first just in its model name, so finding both "chair" and "table"
    // afterwards shows that the two packs' contents were merged and not replaced.
    Add("MainGameRes", table);
    EXPECT_EQ(manager.GetCount(), 1) << "a second pack under a known name joins its resource";
    const int32_t id = IdOf("MainGameRes");
    game_3DObjectResource* resource = manager.FindResource(&id);
    ASSERT_NE(resource, nullptr);
    EXPECT_NE(resource->FindModel("chair"), nullptr);
    EXPECT_NE(resource->FindModel("table"), nullptr);
    EXPECT_EQ(resource->FindModel("chair.mua"), nullptr) << "names are kept without extension";
    EXPECT_EQ(resource->FindModel("Chair"), nullptr) << "and compared case-sensitively";
    EXPECT_NE(resource->FindEvent("chair.evt"), nullptr);

    Add("adv_bg", PackSource{});
    // The counter moves by two for one resource, so the second resource gets id + 2 and the third,
    // added below, id + 4.
    EXPECT_EQ(IdOf("adv_bg"), id + 2) << "each resource advances the id counter twice";
    EXPECT_EQ(IdOf("no such resource"), -1);
    const int32_t unknown = 12345;
    EXPECT_EQ(manager.FindResource(&unknown), nullptr);
    EXPECT_EQ(manager.FindResource(nullptr), nullptr);

    // Exactly 32 characters, the length at which the name is no longer stored. The resource is
    // still created, which is why the count goes to 3 although its name finds nothing.
    const std::string longName(32, 'x');
    Add(longName.c_str(), PackSource{});
    EXPECT_EQ(manager.GetCount(), 3);
    EXPECT_EQ(IdOf(longName.c_str()), -1) << "a name of 32 characters is not kept";
    EXPECT_EQ(IdOf(""), id + 4) << "its entry's name is empty";

    manager.ReleaseAll();
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_EQ(manager.FindResource(&id), nullptr);
    Add("MainGameRes", PackSource{});
    // Releasing empties the table but leaves the counter alone. Three resources used up id, id + 2
    // and id + 4, so the same name added again gets id + 6 and an id kept from before the release
    // stays unknown.
    EXPECT_EQ(IdOf("MainGameRes"), id + 6) << "ids are never handed out twice";
}

// The exit code of a process whose first two resources get 65538 and 65540: 0.
int FirstIdsOfARun()
{
    // Both package pointers are null because the ids are all that matters here; a resource gets
    // its entry and id even with nothing to load.
    game_3DObjectResourceManager m;
    m.AddResource("first", nullptr, nullptr, 1);
    m.AddResource("second", nullptr, nullptr, 1);
    int32_t a = 0, b = 0;
    m.FindResourceID(&a, "first");
    m.FindResourceID(&b, "second");
    return a == 65538 && b == 65540 ? 0 : 1;
}

// The counter is program-wide: only a fresh process (the thread-safe style runs the test
// again in a new one) shows the first ids of a run.
TEST(Object3DResourceIdDeathTest, TheFirstResourcesOfARunAre65538And65540)
{
    // The style is a global gtest flag. It is saved and put back so that other death tests in the
    // same program keep the style they were started with.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The resources are added inside the child process, so the parent's counter does not move. The
    // child's exit code carries the verdict: 0 when both ids match, 1 otherwise.
    EXPECT_EXIT(std::exit(FirstIdsOfARun()), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(Object3DTest, AMissingSubPackIsReportedAndLeftOutNeverTakenAsTheFirstEntry)
{
    // `what` is the word the report uses for the contents of the missing sub-pack, as the log
    // check at the end of the loop expects it.
    struct Case {
        const char* missing;
        const char* what;
    } cases[] = {{"scr.pac", "events"}, {"mot.pac", "motions"}, {"mdl.pac", "models"}};
    for (const Case& c : cases) {
        PackSource source;
        source.model = std::string("without_") + c.what;
        source.leaveOut = {c.missing};
        // The managers are program-wide and keep what earlier cases loaded, so the counts are
        // taken before each Add and compared as differences.
        const int32_t events = EventDataManager::GetInstance()->GetCount();
        const int32_t motions = MotionFileManager::GetInstance()->GetCount();
        const int32_t models = ModelManager::GetInstance()->GetCount();
        // The sub-pack's own file name doubles as the resource name, which gives each case a
        // separate resource.
        Add(c.missing, source);
        const int32_t id = IdOf(c.missing);
        game_3DObjectResource* resource = manager.FindResource(&id);
        ASSERT_NE(resource, nullptr) << c.missing;
        const bool noEvents = std::string(c.missing) == "scr.pac", noMotions = std::string(c.missing) == "mot.pac",
                   noModels = std::string(c.missing) == "mdl.pac";
        // Without scr.pac, for example, the differences must be 0 events, 1 motion and 1 model.
        // Reading entry 0 in its place would open mdl.pac as an event pack.
        EXPECT_EQ(EventDataManager::GetInstance()->GetCount() - events, noEvents ? 0 : 1) << c.missing;
        EXPECT_EQ(MotionFileManager::GetInstance()->GetCount() - motions, noMotions ? 0 : 1) << c.missing;
        EXPECT_EQ(ModelManager::GetInstance()->GetCount() - models, noModels ? 0 : 1) << c.missing;
        // Compares two truth values: the model must be absent exactly when mdl.pac was the one
        // left out. A missing motion or event pack must not cost the resource its model.
        EXPECT_EQ(resource->FindModel(source.model.c_str()) == nullptr, noModels) << c.missing;
        EXPECT_NE(reports.Log().find(std::string("3D model pack without ") + c.missing + ": its " + c.what +
                                     " are left out"),
                  std::string::npos)
            << reports.Log();
    }
}

TEST_F(Object3DTest, BindingAModelStartsItsEventWithTheDrawParametersAndSetsItsMotions)
{
    Add("MainGameRes", PackSource{});
    const int32_t id = IdOf("MainGameRes");
    game_3DObject object;
    // Init stores which resource to use and loads nothing, so both handles are still -1 until
    // CreateModel.
    object.Init(&id);
    EXPECT_EQ(*object.GetModelHandle(), -1);
    EXPECT_EQ(*object.GetInstanceHandle(), -1);
    object.CreateModel(&manager, "chair");
    ASSERT_EQ(object.IsCreated(), 1);
    EXPECT_GE(*object.GetModelHandle(), 0);
    QX_CModelInstance* instance = InstanceOf(object);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->model, nullptr);
    EXPECT_EQ(instance->GetNodeCount(), instance->model->GetSkeletonCount());
    EXPECT_EQ(instance->GetMaterialCount(), instance->model->GetMaterialCount());

    // The sample event's set-up writes colour 0x10 0x20 0x30, position factors 1, -2, 0.5
    // and angles 90, 0, 180 degrees.
    const Object3DDrawParam* p = object.GetDrawParam();
    // The event's three bytes 0x10, 0x20, 0x30 fill the lower part of the colour under a top byte
    // of 0xFF. The angle of 90 degrees is stored in radians, pi / 2 = 1.5707963, hence the
    // tolerance below.
    EXPECT_EQ(p->colour, 0xFF102030u);
    EXPECT_FLOAT_EQ(p->position[1], -2.0f);
    EXPECT_NEAR(p->rotation[0], 1.5707963f, 1e-6f);
    EXPECT_EQ(p->flags, Object3DDrawParam::kDefaultFlags) << "fields the event leaves keep their defaults";
    EXPECT_EQ(p->wordA, 127);
    // Node 0 is the one whose skeleton Build marked as the expression group, and the event is
    // attached to this node, not to the model as a whole.
    QX_CNodeInst* group = instance->GetNode(0);
    ASSERT_NE(group->attachment, nullptr);
    EXPECT_NE(group->attachment->GetEvent(), nullptr);
    // The group's own keys give it the model's bone motion; the material's vectors its
    // material motion.
    EXPECT_EQ(group->motion, instance->model->GetHandle(QX_CModel::kBoneMotionHandles, 0));
    EXPECT_EQ(group->secondMotion, group->motion);
    EXPECT_GE(group->motion, 0);
    EXPECT_EQ(instance->GetMaterial(0)->words[0], instance->model->GetHandle(QX_CModel::kMaterialMotionHandles, 0));
    EXPECT_GE(instance->GetMaterial(0)->words[0], 0);

    // A second binding keeps the instance; Init returns the parameters to their defaults
    // and keeps the model.
    const int32_t instances = ModelInstanceManager::GetInstance()->GetCount();
    // Count and handle are both compared: an equal count alone would also hold if the old instance
    // had been released and a new one made.
    const int32_t handle = *object.GetInstanceHandle();
    object.CreateModel(&manager, "chair");
    EXPECT_EQ(ModelInstanceManager::GetInstance()->GetCount(), instances);
    EXPECT_EQ(*object.GetInstanceHandle(), handle);
    // The colour goes from the event's 0xFF102030 back to white while the model stays bound, so
    // Init on a bound object does not start the event's set-up again.
    object.Init(&id);
    EXPECT_EQ(object.GetDrawParam()->colour, 0xFFFFFFFFu);
    EXPECT_EQ(object.IsCreated(), 1);
}

TEST_F(Object3DTest, AnUnknownModelOrResourceLeavesTheObjectWithoutAModel)
{
    Add("MainGameRes", PackSource{});
    const int32_t id = IdOf("MainGameRes");
    // The same value FindResourceID writes for an unknown name, so this is what an object sees
    // when its resource was not found.
    const int32_t none = -1;
    struct Case {
        const int32_t* id;
        const char* model;
        const char* what;
    } cases[] = {{&id, "sofa", "no such model"},
                 {&id, "chair.mua", "the file name with its extension"},
                 {&none, "chair", "no resource"}};
    for (const Case& c : cases) {
        game_3DObject object;
        object.Init(c.id);
        object.CreateModel(&manager, c.model);
        EXPECT_EQ(object.IsCreated(), 0) << c.what;
        EXPECT_EQ(*object.GetModelHandle(), -1) << c.what;
        EXPECT_EQ(*object.GetInstanceHandle(), -1) << c.what;
        // An arbitrary start value that no call should touch: a motion that cannot be played
        // returns 0 and leaves the frame count as it was.
        int32_t frames = 77;
        EXPECT_EQ(object.PlayMotion("walk", &frames), 0) << c.what;
        EXPECT_EQ(frames, 77) << c.what;
    }
    // Release differs from a failed binding. After a failure the accessors still point at handles
    // of -1; after Release they return null themselves, and CreateModel does not bring the object
    // back.
    game_3DObject released;
    released.Init(&id);
    released.Release();
    released.CreateModel(&manager, "chair");
    EXPECT_EQ(released.GetModelHandle(), nullptr);
    EXPECT_EQ(released.GetDrawParam(), nullptr);
}

TEST_F(Object3DTest, EventsNamingTheCaptureOrMirrorTexture)
{
    // The names are matched with case, so "Capture" and "mirror_Studio" count for nothing. A match
    // in the second place counts as well, and both flags can be set together.
    struct Case {
        std::vector<std::string> textures;
        int32_t capture, mirror;
    } cases[] = {
        {{"capture"}, 1, 0},
        {{"Capture"}, 0, 0},
        {{"body.dds", "mirror_studio"}, 0, 1},
        {{"capture", "mirror_studio"}, 1, 1},
        {{"mirror_Studio"}, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        PackSource source;
        source.model = "m" + std::to_string(n);
        source.textures = c.textures;
        // The counter advances here, after the model name has used it, so case 0 is model "m0" in
        // resource "r0".
        const std::string name = "r" + std::to_string(n++);
        Add(name.c_str(), source);
        const int32_t id = IdOf(name.c_str());
        game_3DObject object;
        object.Init(&id);
        object.CreateModel(&manager, source.model.c_str());
        ASSERT_EQ(object.IsCreated(), 1) << c.textures[0];
        EXPECT_EQ(object.UsesCaptureTexture(), c.capture) << c.textures[0];
        EXPECT_EQ(object.UsesMirrorTexture(), c.mirror) << c.textures.back();
    }
}

TEST_F(Object3DTest, MotionsArePlayedByNameWithTheSuffix000)
{
    PackSource source;
    source.motions = {"walk_000.mot", "run.mot"};
    Add("MainGameRes", source);
    const int32_t id = IdOf("MainGameRes");
    game_3DObject object;
    object.Init(&id);
    object.CreateModel(&manager, "chair");
    ASSERT_EQ(object.IsCreated(), 1);
    // The lookup adds "_000" to the name it is given. "walk" reaches walk_000.mot, while
    // "walk_000" would need a file named walk_000_000.
    ASSERT_NE(object.FindMotion("walk"), nullptr);
    EXPECT_EQ(object.FindMotion("run"), nullptr) << "a file named without _000 is never found";
    EXPECT_EQ(object.FindMotion("walk_000"), nullptr);

    int32_t frames = -1;
    EXPECT_EQ(object.PlayMotion("run", &frames), 0);
    EXPECT_EQ(frames, -1);
    ASSERT_EQ(object.PlayMotion("walk", &frames), 1);
    EXPECT_EQ(frames, 60) << "the first track's frame count";
    auto* file = dynamic_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(*object.FindMotion("walk")));
    ASSERT_NE(file, nullptr);
    // Node 0 again, the marked expression group. Playing a file's motion replaces both motion
    // handles that binding the model had set on it.
    QX_CNodeInst* expression = InstanceOf(object)->GetNode(0);
    EXPECT_EQ(expression->motion, file->GetMotionHandle(0));
    EXPECT_EQ(expression->secondMotion, file->GetMotionHandle(0));

    // A frame other than 0 is needed here, or the reset below could not be told from a frame that
    // was left alone.
    expression->frame = 12;
    // Checked on the node here: the call clears both motion handles to -1 and rewinds the frame
    // from 12 to 0.
    object.StopMaterialMotion();
    EXPECT_EQ(expression->motion, -1);
    EXPECT_EQ(expression->secondMotion, -1);
    EXPECT_EQ(expression->frame, 0);
}

TEST(Object3DDrawParamTest, DefaultsAndOwnedEntryArrays)
{
    Object3DDrawParam p;
    EXPECT_EQ(p.flags, 0x30u);
    // Gathers separate fields so that they can be compared by position with `want`. A field added
    // to one list needs its value at the same place in the other.
    const float factors[] = {p.position[0], p.position[1], p.position[2], p.u, p.v, p.scalarA, p.scalarB, p.scalarC};
    const float want[] = {0.5f, 3.0f, 1.0f, 0.0f, 0.0f, 0.7f, 0.5f, 1.0f};
    for (size_t i = 0; i < std::size(want); ++i)
        EXPECT_FLOAT_EQ(factors[i], want[i]) << i;
    EXPECT_EQ(p.colour, 0xFFFFFFFFu);
    EXPECT_EQ(p.wordA, 127);
    EXPECT_EQ(p.secondColour, 0u);
    EXPECT_EQ(p.wordB, 1);
    EXPECT_EQ(p.wordC, 0);
    EXPECT_EQ(p.particles[0].values[0], 2000);
    // Eight entries exist, and entry 0 alone starts with a first value, 2000. The other seven
    // start at zero, and no entry owns an array yet.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(p.particles[i].array, nullptr) << i;
        EXPECT_EQ(p.particles[i].values[1], 0) << i;
        if (i > 0) {
            EXPECT_EQ(p.particles[i].values[0], 0) << i;
        }
    }
    // The arguments are the entry index and the capacity. Index 8 is one past the last entry and a
    // capacity of 0 has nothing to allocate, so both of those are refused.
    EXPECT_TRUE(p.AllocEntryArray(3, 4));
    EXPECT_EQ(p.particles[3].arrayCapacity, 4);
    EXPECT_FALSE(p.AllocEntryArray(8, 4));
    EXPECT_FALSE(p.AllocEntryArray(0, 0));
    p.colour = 0;
    p.SetDefaults();   // frees the array (asan checks it is not leaked)
    EXPECT_EQ(p.particles[3].array, nullptr);
    EXPECT_EQ(p.colour, 0xFFFFFFFFu);
}

} // namespace
