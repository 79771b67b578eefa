// 3D-object packs: loading models, motions, scripts and textures into the resource tables,
// linking their names, the motions built for playback, the model-object instance pool, and
// the one fatal failure (a motion group whose name no mesh carries).
#include <gtest/gtest.h>

#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Event/ParticleNameLookup.h"
#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Event/TZ_CEventInstance.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Image/QX_CPalette_HIP.h"
#include "QXLib/Image/QX_CTexture_CmpHIP.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Model/AssetFactories.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CModel_MUA.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Model/QX_CMotionFile_MMOT.h"
#include "QXLib/Render/QX_CTexture.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats3d/Samples.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace formats3d_tools;
using image_test::ReportLog;

namespace {

// Returns the package as plain bytes, so the result can itself be the content of an entry in
// another package; that is how the nested packs below are made. A build error fails the running
// test but does not stop it, and whatever is in the buffer is still returned.
std::vector<uint8_t> Package(const std::vector<content_tools::PackageEntry>& entries)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error)) << error;
    return bytes;
}

// Makes an image of one solid colour. The tests tell textures apart by size and name, not by
// pixels. The cast widens the product before the multiplication, so it is not computed in 32 bits.
std::vector<uint8_t> Dds(uint32_t w, uint32_t h)
{
    std::vector<uint32_t> pixels(size_t(w) * h, 0xFF336699u);
    return formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(w, h, pixels, false));
}

// Stands in for the particle table: the exact, case-sensitive name "spark" gives 12, and any other
// name gives -1. The 12 reappears in the script's resolved names.
int32_t FakeParticles(const char* name) { return std::strcmp(name, "spark") == 0 ? 12 : -1; }

// Lives for the whole process, so a test that counts calls has to zero it before loading.
int g_geometryCalls = 0;
int CountGeometry(int32_t) { return ++g_geometryCalls; }

// The sample content as one object pack: "chair.mua" (meshes Body and Cap, script
// "chair.evt", textures body.dds and glow.dds), "walk.mot" (group Body over vector set 0) and
// "chair.evt" (textures, motion and particle names).
struct PackContent {
    MuaModel model = SampleModel();
    MmotMotion motion = SampleMotion();
    // Kept as editable structures rather than bytes: a test changes a field first and Build() then
    // serialises the result.
    Evt0File event = SampleEvent();
    // Appended after the three standard packages, so a test can add a competing one.
    std::vector<content_tools::PackageEntry> extraEntries;
    std::string scriptPackage = "scr.pac";

    // Adjusts the samples so that the links between the files can be checked.
    PackContent()
    {
        // Replaces the whole list, which puts the script at index 0 of the model's script handles.
        model.extras = {"chair.evt"};
        model.meshes[0].subMeshes[0].word = 5;   // the material the Body mesh draws with
        // Upper case on purpose: the file is packed as "walk.mot", so the name resolves only if
        // the search ignores case.
        event.names[1] = {"WALK.MOT"};
    }
    // Wraps each file in a package of its own and then packs those packages together. It is const
    // and builds afresh on each call, so edits made before the call are what gets written.
    std::vector<uint8_t> Build() const
    {
        std::vector<content_tools::PackageEntry> entries = {
            {"mdl.pac", Package({{"chair.mua", WriteMua(model)}})},
            {"mot.pac", Package({{"walk.mot", WriteMmot(motion)}})},
            {scriptPackage, Package({{"chair.evt", WriteEvt0(event)}})},
        };
        entries.insert(entries.end(), extraEntries.begin(), extraEntries.end());
        return Package(entries);
    }
};

// The managers and the file table are process-wide singletons, so the fixture sets them up before
// each test and empties them afterwards. Without that, handles and names from one pack would still
// be there for the next test.
class ModelPack : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModelManager::GetInstance()->Init(64);
        MotionManager::GetInstance()->Init(64);
        MotionFileManager::GetInstance()->Init(64);
        EventDataManager::GetInstance()->Init(64);
        ModelInstanceManager::GetInstance()->Init(64);
        TextureListManager::GetInstance()->Init(64);
        // Hands out the address of a fixture member, so TearDown has to withdraw it before the
        // fixture is destroyed.
        SetTextureListFactory(kTextureListStatic, &lists);
        // Three slots, the number of pooled instances the linking test expects to find.
        Model3DFileTable::GetInstance()->Init(3);
        previousLookup = SetParticleNameLookup(&FakeParticles);
        textureBytes = Package({{"body.dds", Dds(4, 4)}, {"glow.dds", Dds(8, 4)}});
        // A failed ASSERT here makes the framework skip the test body, while TearDown still runs
        // and restores the shared state.
        ASSERT_TRUE(textures.Open(textureBytes.data(), textureBytes.size(), "textures", nullptr));
    }
    // Undoes SetUp. The lookup and the factory are process-wide hooks, so leaving them set would
    // affect later tests, and the factory would point to a destroyed object.
    void TearDown() override
    {
        SetParticleNameLookup(previousLookup);
        SetTextureListFactory(kTextureListStatic, nullptr);
        Model3DFileTable::GetInstance()->ClearNames();
        Model3DFileTable::GetInstance()->Init(0);
        for (ResourceTable* t :
             std::initializer_list<ResourceTable*>{ModelInstanceManager::GetInstance(), ModelManager::GetInstance(),
                                                   MotionManager::GetInstance(), MotionFileManager::GetInstance(),
                                                   EventDataManager::GetInstance(), TextureListManager::GetInstance()})
            t->Init(0);
    }
    // Copies the bytes into a member because callers pass temporaries, and the buffer must still
    // exist after this call while the pack is open. EXPECT is used since ASSERT needs a function
    // returning void. Returns the loader's own result: 1 on success, 0 after the fatal link
    // failure.
    int LoadPack(const std::vector<uint8_t>& bytes)
    {
        packBytes = bytes;
        EXPECT_TRUE(pack.Open(packBytes.data(), packBytes.size(), "pack", nullptr));
        return LoadModelObjectPack(&pack, &textures, 1, 0);
    }
    // The dynamic_cast gives null both for a null item and for one of another class, so one null
    // check in the test covers presence and type.
    static QX_CModel_MUA* Model(int32_t h)
    {
        return dynamic_cast<QX_CModel_MUA*>(ModelManager::GetInstance()->GetItem(h));
    }
    static QX_CMotionFile_MMOT* Motion(int32_t h)
    {
        return dynamic_cast<QX_CMotionFile_MMOT*>(MotionFileManager::GetInstance()->GetItem(h));
    }

    image_test::RecordingListFactory lists{kTextureListStatic};
    // Declared before the packages on purpose: members are destroyed in reverse order, so the
    // packages go first and their source bytes outlive them.
    std::vector<uint8_t> textureBytes, packBytes;
    QX_CPackage textures, pack;
    ParticleNameLookup previousLookup = nullptr;
};

// Loads the full sample pack once and follows each link from one resource to the next. Most
// expectations compare handles, which shows that a reference points to the very item that was
// loaded and not to a second copy.
TEST_F(ModelPack, LoadsAndLinksModelsMotionsScriptsAndTextures)
{
    // Created before the load so that it captures what the loader reports; the last check of the
    // test requires it to be empty.
    ReportLog log;
    const ModelGeometryBuilder previous = SetModelGeometryBuilder(&CountGeometry);
    g_geometryCalls = 0;
    ASSERT_EQ(LoadPack(PackContent().Build()), 1);
    SetModelGeometryBuilder(previous);
    // The pack has one model with two meshes, so a count of 1 shows that the builder runs per
    // model and not per mesh.
    EXPECT_EQ(g_geometryCalls, 1);
    Model3DFileTable* table = Model3DFileTable::GetInstance();
    // The model is stored as "chair.mua" but found without its extension, while the motion is
    // looked up with it; other tests swap the two forms.
    const int32_t modelHandle = table->FindModel("chair");
    const int32_t motionHandle = table->FindMotion("walk.mot");
    QX_CModel_MUA* model = Model(modelHandle);
    QX_CMotionFile_MMOT* motion = Motion(motionHandle);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(table->FindModel("Chair"), -1) << "the model names compare case-sensitively";

    // Textures: one static list per file, found by the model's references.
    const int32_t body = model->GetHandle(QX_CModel::kTextureHandles, 0);
    const int32_t glow = model->GetHandle(QX_CModel::kTextureHandles, 1);
    ASSERT_GE(body, 0);
    ASSERT_GE(glow, 0);
    EXPECT_NE(body, glow);
    auto* list = static_cast<image_test::RecordingList*>(TextureListManager::GetInstance()->GetTextureList(glow));
    // Width 8 identifies glow.dds, made as 8 by 4 in SetUp; body.dds is 4 by 4.
    EXPECT_EQ(list->width, 8);
    EXPECT_EQ(list->uploads.size(), 1u);
    EXPECT_STREQ(list->GetTexture(0)->m_name, "glow.dds");

    // The script: found by the model's extra name, its names resolved.
    const int32_t scriptHandle = model->GetHandle(QX_CModel::kScriptHandles, 0);
    auto* event = dynamic_cast<TZ_CEvent*>(EventDataManager::GetInstance()->GetItem(scriptHandle));
    ASSERT_NE(event, nullptr);
    // The script and the model both name body.dds and must end up with the same handle, so the
    // texture is shared.
    EXPECT_EQ(event->GetTable(0)[0], body);
    EXPECT_EQ(event->GetTable(1)[0], motionHandle) << "motion names are found ignoring case";
    EXPECT_EQ(event->GetTable(2)[0], 12) << "particle numbers";

    // The motion's vector set 0 drives the material of the mesh named like its group.
    EXPECT_EQ(motion->GetMaterialIndex(0), 5);
    EXPECT_EQ(motion->GetMaterialMotion(1), -1) << "a set without keys has no material motion";
    auto* colours = dynamic_cast<QX_CMaterialMotion*>(MotionManager::GetInstance()->GetItem(motion->GetMaterialMotion(0)));
    ASSERT_NE(colours, nullptr);
    ASSERT_EQ(colours->GetKeyCount(), 2);
    // 0.5 times 255 is 127.5 and gives 127, so the fraction is dropped, while values outside 0 to
    // 1 are clamped first.
    EXPECT_EQ(colours->GetKey(0)->colour, 0xFF007FFFu) << "1.5 -> 255, -0.2 -> 0, 0.5 -> 127, 1.0 -> 255";

    // Bone motions: one node per track of the file, and one per node of the keyed skeleton.
    auto* fileBones = dynamic_cast<QX_CBoneMotion*>(MotionManager::GetInstance()->GetItem(motion->GetMotionHandle(0)));
    ASSERT_NE(fileBones, nullptr);
    ASSERT_EQ(fileBones->GetNodeCount(), 2);
    const QX_CMotionOffsetNode::KeyRecord* r = fileBones->GetNode(1)->GetRecord(0);
    EXPECT_EQ(fileBones->GetNode(1)->GetKind(), QX_CMotionOffsetNode::kFromMotionFile);
    EXPECT_EQ(r->key, 9);
    // A record names the item its keys came from by handle: the motion file here, the model itself
    // for the skeleton's own motion further down.
    EXPECT_EQ(r->source, motionHandle);
    EXPECT_EQ(r->param1, 1);
    auto* modelBones =
        dynamic_cast<QX_CBoneMotion*>(MotionManager::GetInstance()->GetItem(model->GetHandle(QX_CModel::kBoneMotionHandles, 0)));
    ASSERT_NE(modelBones, nullptr);
    EXPECT_EQ(modelBones->GetNode(1)->GetRecord(0)->key, 29);
    EXPECT_EQ(modelBones->GetNode(1)->GetRecord(0)->source, modelHandle);
    auto* materialMotion = dynamic_cast<QX_CMaterialMotion*>(
        MotionManager::GetInstance()->GetItem(model->GetHandle(QX_CModel::kMaterialMotionHandles, 0)));
    ASSERT_NE(materialMotion, nullptr);
    EXPECT_EQ(materialMotion->GetKey(1)->colour, 0x00FF007Fu);

    // The instance pool: one instance per slot, sized for the largest model.
    ASSERT_EQ(table->GetSlotCount(), 3);
    // The pack's only model has two meshes, one node and one material, so all three instances get
    // exactly those counts. The -1 values show that no skeleton or motion is attached yet.
    for (int32_t slot = 0; slot < 3; ++slot) {
        auto* instance =
            dynamic_cast<TZ_CModelObjInstance*>(ModelInstanceManager::GetInstance()->GetItem(table->GetSlotHandle(slot)));
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->mainSkeleton, -1);
        EXPECT_EQ(instance->GetMeshCount(), 2);
        EXPECT_EQ(instance->GetNodeCount(), 1);
        EXPECT_EQ(instance->GetMaterialCount(), 1);
        EXPECT_EQ(instance->GetMesh(1)->word & 0x1, 0x1u);
        EXPECT_NE(dynamic_cast<TZ_CEventInstance*>(instance->GetNode(0)->attachment.get()), nullptr);
        EXPECT_EQ(instance->GetNode(0)->motion, -1);
    }
    EXPECT_EQ(log.Text(), "") << "nothing to report";
}

// Setting 0x10 in word18 marks the skeleton. The load still returns 1, and the model's bone motion
// handle stays at -1 instead of pointing to an empty motion.
TEST_F(ModelPack, ASkeletonMarkedOrWithoutFramesGetsNoBoneMotion)
{
    PackContent content;
    content.model.skeletons[0].word18 = 0x10;
    ASSERT_EQ(LoadPack(content.Build()), 1);
    EXPECT_EQ(Model(Model3DFileTable::GetInstance()->FindModel("chair"))->GetHandle(QX_CModel::kBoneMotionHandles, 0), -1);
}

// Both script packages hold a "chair.evt", and mdlscr.pac is stored after scr.pac. The two scripts
// differ in their first texture name, so reading glow.dds instead of body.dds tells which one was
// used.
TEST_F(ModelPack, ScriptsComeFromMdlscrWhenThePackHasBoth)
{
    PackContent content;
    Evt0File other = SampleEvent();
    other.names[0] = {"glow.dds"};
    content.extraEntries = {{"mdlscr.pac", Package({{"chair.evt", WriteEvt0(other)}})}};
    ASSERT_EQ(LoadPack(content.Build()), 1);
    QX_CModel_MUA* model = Model(Model3DFileTable::GetInstance()->FindModel("chair"));
    auto* event = dynamic_cast<TZ_CEvent*>(
        EventDataManager::GetInstance()->GetItem(model->GetHandle(QX_CModel::kScriptHandles, 0)));
    ASSERT_NE(event, nullptr);
    EXPECT_STREQ(event->GetName0(0), "glow.dds");
    // Index 1 of the model's textures is glow.dds, so the name was also resolved and not merely
    // stored.
    EXPECT_EQ(event->GetTable(0)[0], model->GetHandle(QX_CModel::kTextureHandles, 1));
}

// The names differ only in the case of the first letter. A key that ignored case, as motion and
// texture names do, would merge the two and return one handle for both.
TEST_F(ModelPack, ModelNamesDifferingInCaseGetTwoKeys)
{
    const std::vector<uint8_t> bytes = Package({{"mdl.pac", Package({{"Stool.mua", WriteMua(SampleModel())},
                                                                     {"stool.mua", WriteMua(SampleModel())}})}});
    ASSERT_EQ(LoadPack(bytes), 1);
    const int32_t upper = Model3DFileTable::GetInstance()->FindModel("Stool.mua");
    const int32_t lower = Model3DFileTable::GetInstance()->FindModel("stool");
    EXPECT_GE(upper, 0);
    EXPECT_GE(lower, 0);
    EXPECT_NE(upper, lower);
}

// The renamed group still covers vector set 0, which has keys and therefore needs a mesh to take
// its material from. No mesh is called Wheel, so the load returns 0 and the report ends with the
// name that was not found.
TEST_F(ModelPack, AMotionGroupThatNoMeshCarriesIsFatal)
{
    ReportLog log;
    PackContent content;
    content.motion.groups[0].name = "Wheel";
    EXPECT_EQ(LoadPack(content.Build()), 0);
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_NE(log.Text().find("Not Find Object Model Link Ex Motion Mesh Name Err - Wheel"), std::string::npos)
        << log.Text();
}

// Uses the same unknown name as the fatal case, but the group now covers a set that has nothing to
// play. No mesh is looked for, so the load succeeds.
TEST_F(ModelPack, GroupsOfSetsWithoutKeysNeedNoMesh)
{
    ReportLog log;
    PackContent content;
    content.motion.groups[0].name = "Wheel";
    content.motion.groups[0].entries = {1};   // set 1 has no keys
    EXPECT_EQ(LoadPack(content.Build()), 1);
    EXPECT_FALSE(QX_HadFatalReport());
}

// The four bytes of mdl.pac do not form a package. That entry is reported and skipped, the motion
// package after it is still loaded, and the result is 1; the absent script package is no error
// either.
TEST_F(ModelPack, BadOrMissingEntriesAreLeftOut)
{
    ReportLog log;
    const std::vector<uint8_t> bytes =
        Package({{"mdl.pac", {1, 2, 3, 4}}, {"mot.pac", Package({{"walk.mot", WriteMmot(SampleMotion())}})}});
    ASSERT_EQ(LoadPack(bytes), 1);
    EXPECT_EQ(ModelManager::GetInstance()->GetCount(), 0);
    EXPECT_GE(Model3DFileTable::GetInstance()->FindMotion("walk"), 0);
    EXPECT_NE(log.Text().find("3D object pack entry refused"), std::string::npos) << log.Text();
}

TEST_F(ModelPack, FurnitureTexturesKeepTheirNamesInTheCache)
{
    // Local tables, so their addresses must be taken out of the loader again before this test
    // ends.
    CHashTable furniture(31), floor(31);
    SetFurnitureTextureNameTables(&furniture, &floor);
    const std::vector<uint8_t> bytes = Package({{"FURNITURE_W_001.dds", Dds(4, 4)}, {"body.dds", Dds(2, 2)}});
    QX_CPackage furnitureTextures;
    ASSERT_TRUE(furnitureTextures.Open(bytes.data(), bytes.size(), "furniture", nullptr));
    const std::vector<uint8_t> models = Package({{"chair.mua", WriteMua(SampleModel())}});
    QX_CPackage modelPackage;
    ASSERT_TRUE(modelPackage.Open(models.data(), models.size(), "models", nullptr));
    QX_LooseList modelList;
    // Calls the file loader directly, without a surrounding pack. The null arguments leave out the
    // motion and script inputs, and the loaded model is reached through the list.
    ASSERT_EQ(LoadModelFiles(&modelPackage, nullptr, nullptr, &furnitureTextures, &modelList, nullptr, nullptr,
                             nullptr, nullptr),
              1);
    SetFurnitureTextureNameTables(nullptr, nullptr);
    // Spelled in upper case although the file is "body.dds", since texture keys ignore case. The
    // file's own name has no FURNITURE prefix, yet it is entered in the furniture table too.
    CHashKeyC8P key("BODY.DDS");
    const auto* node = dynamic_cast<TZFileHashNode*>(furniture.Find(&key));
    ASSERT_NE(node, nullptr) << "the furniture table keeps its nodes";
    const auto* init = static_cast<C3DModelInitListNode*>(modelList.head);
    ASSERT_NE(init, nullptr);
    EXPECT_STREQ(init->name, "chair.mua");
    EXPECT_EQ(Model(init->handle)->GetHandle(QX_CModel::kTextureHandles, 0), node->handle);
    CHashKeyC8P none("glow.dds");
    EXPECT_EQ(furniture.Find(&none), nullptr);
    EXPECT_EQ(Model(init->handle)->GetHandle(QX_CModel::kTextureHandles, 1), -1) << "a name no texture carries";
    // The nodes are freed explicitly once their handles and names have been compared; init and
    // node must not be used after this.
    modelList.DeleteAll();
    furniture.DeleteAll();
}

// The package has three images and the model names two of them. "BODY.dds" must satisfy the
// reference to "body.dds", so matching by exact case would make one list too few.
TEST_F(ModelPack, OnDemandLoadingMakesOnlyTheTexturesNamed)
{
    const std::vector<uint8_t> models = Package({{"chair.mua", WriteMua(SampleModel())}});
    const std::vector<uint8_t> many = Package({{"unused.dds", Dds(2, 2)}, {"BODY.dds", Dds(4, 4)}, {"glow.dds", Dds(8, 8)}});
    QX_CPackage modelPackage, texturePackage;
    ASSERT_TRUE(modelPackage.Open(models.data(), models.size(), "models", nullptr));
    ASSERT_TRUE(texturePackage.Open(many.data(), many.size(), "textures", nullptr));
    QX_LooseList modelList;
    ASSERT_EQ(LoadModelFilesOnDemand(&modelPackage, nullptr, nullptr, &texturePackage, &modelList, nullptr, nullptr,
                                     nullptr, nullptr),
              1);
    // SetUp opens its texture package without loading it, so both lists counted here come from
    // this call.
    EXPECT_EQ(lists.made, 2) << "body and glow, not the unused image";
    QX_CModel_MUA* model = Model(static_cast<C3DModelInitListNode*>(modelList.head)->handle);
    EXPECT_GE(model->GetHandle(QX_CModel::kTextureHandles, 0), 0);
    modelList.DeleteAll();
}

// The search begins at a moving start index, which each successful acquire sets to the slot after
// the one it returned, wrapping to 0 at the end. Acquiring reserves nothing: the caller has to
// mark the slot as used.
TEST(Model3DFileTable, AcquiresSlotsFromTheSearchStartAndWraps)
{
    Model3DFileTable table;
    EXPECT_EQ(table.Init(0), 0);
    EXPECT_EQ(table.AcquireSlot(), -1);
    EXPECT_EQ(table.GetSlotHandle(0), -1);
    // Initialising again clears the used marks and the search start, which is why the second round
    // gets slot 0 again.
    for (const int32_t count : {3, 4}) {
        ASSERT_EQ(table.Init(count), 1);
        ASSERT_EQ(table.AcquireSlot(), 0);   // moves the search start to 1
        table.MarkSlotUsed(0);
        table.MarkSlotUsed(1);
        // The search starts at 1, finds it used and takes 2. The next start is then 3, which wraps
        // to 0 in a table of three and stays 3 in a table of four.
        EXPECT_EQ(table.AcquireSlot(), 2) << count;
        EXPECT_EQ(table.GetSearchStart(), count == 3 ? 0 : 3) << count;
    }
    EXPECT_EQ(table.AcquireSlot(), 3) << "acquiring does not mark: slot 2 is still free, 3 comes first";
    EXPECT_EQ(table.AcquireSlot(), 2) << "wrapping past the last slot";
    table.MarkSlotUsed(2);
    table.MarkSlotUsed(3);
    // With all four slots marked, a full round finds nothing and gives -1.
    EXPECT_EQ(table.AcquireSlot(), -1);
    // The valid indices are 0 to 3, so 4 and -1 are both refused with 0.
    EXPECT_EQ(table.MarkSlotUsed(4), 0);
    EXPECT_EQ(table.ReleaseSlot(-1), 0);
    table.SetSlotHandle(0, 17);
    EXPECT_EQ(table.GetSlotHandle(9), 17) << "outside the table: slot 0's handle";
}

// The table holds only a handle, so releasing must find the instance through the instance manager
// and reset it there. This test has no fixture and sets up and empties that manager itself.
TEST(Model3DFileTable, ReleasingASlotResetsItsInstance)
{
    ModelInstanceManager::GetInstance()->Init(4);
    TZ_CModelObjInstanceFactory factory;
    int32_t handle = -1;
    ASSERT_EQ(ModelInstanceManager::GetInstance()->AddItem(&factory, &handle), 1);
    auto* instance = static_cast<TZ_CModelObjInstance*>(ModelInstanceManager::GetInstance()->GetItem(handle));
    instance->AllocNodes(1);
    instance->AllocMaterials(1);
    // Values other than -1, so that the reset is visible afterwards.
    instance->GetNode(0)->motion = 4;
    instance->GetMaterial(0)->words[1] = 9;
    Model3DFileTable table;
    table.Init(2);
    table.SetSlotHandle(1, handle);
    table.MarkSlotUsed(1);
    EXPECT_EQ(table.ReleaseSlot(1), 1);
    EXPECT_EQ(table.IsSlotUsed(1), 0);
    EXPECT_EQ(instance->GetNode(0)->motion, -1);
    EXPECT_EQ(instance->GetMaterial(0)->words[1], -1);
    ModelInstanceManager::GetInstance()->Init(0);
}

TEST(ModelPackHelpers, NameKeysCopiesAndColours)
{
    CHashKeyC8P a("Body.dds"), b("BODY.DDS"), c("body.dd");
    EXPECT_EQ(a.IsEqual(&b), 1);
    EXPECT_EQ(a.IsEqual(&c), 0);
    EXPECT_EQ(a.GetHash(), b.GetHash());
    // The hash adds the upper-cased characters at positions 0, 4 and 7 of this eight-letter name:
    // 66 + 46 + 83 = 195. Different names can share a sum, so a lookup still needs IsEqual.
    EXPECT_EQ(a.GetHash(), 'B' + '.' + 'S');
    EXPECT_EQ(CHashKeyC8P("").GetHash(), 0);
    CHashKeyC32BYTE other("Body.dds");
    EXPECT_EQ(a.IsEqual(&other), 0) << "keys of another kind are never equal";

    char buffer[128];
    // Filled with a non-zero byte so that a missing terminator or an uncleared tail would show.
    std::memset(buffer, 'x', sizeof buffer);
    // 200 characters are cut to 127, which leaves the last byte for the terminator.
    CopyString128(buffer, std::string(200, 'a').c_str());
    EXPECT_EQ(std::strlen(buffer), 127u);
    CopyString128(buffer, "hi");
    EXPECT_STREQ(buffer, "hi");
    // Position 100 held an 'a' from the long copy; zero here shows that a short copy also clears
    // the rest of the buffer.
    EXPECT_EQ(buffer[100], 0);
    // A null source leaves the buffer as it was.
    CopyString128(buffer, nullptr);
    EXPECT_STREQ(buffer, "hi");
    // Sixteen bytes longer than the cleared area, so a write past byte 63 would be noticed.
    uint8_t block[80];
    std::memset(block, 0xAB, sizeof block);
    EXPECT_EQ(ClearBuffer64(block), block);
    EXPECT_EQ(block[63], 0);
    EXPECT_EQ(block[64], 0xAB);

    EXPECT_EQ(PackMotionColour(1.5f, -0.2f, 0.5f, 1.0f), 0xFF007FFFu);
    // NaN fails every comparison, so an ordinary clamp could let it through to the integer
    // conversion; it has to come out as 0.
    EXPECT_EQ(PackMotionColour(std::nanf(""), 0, 0, 0), 0u);
}

} // namespace

namespace {

// Checks the mapping from kind number to concrete class through dynamic_cast, since the factories
// return base pointers. Numbers without a product give a null factory, so callers must test it
// before calling Create.
TEST(AssetFactories, HandOutTheProductsByKind)
{
    struct TextureKind {
        int32_t type;
        std::function<bool(QX_CTexture*)> is;
    };
    const TextureKind kinds[] = {
        {0, [](QX_CTexture* t) { return dynamic_cast<QX_CTexture_HIP*>(t) != nullptr; }},
        {1, [](QX_CTexture* t) { return dynamic_cast<QX_CPalette_HIP*>(t) != nullptr; }},
        {2, [](QX_CTexture* t) { return dynamic_cast<QX_CTexture_DDS*>(t) != nullptr; }},
        {3, [](QX_CTexture* t) { return dynamic_cast<QX_CTexture_CmpHIP*>(t) != nullptr; }},
    };
    for (const TextureKind& k : kinds) {
        ASSERT_NE(GetAssetTextureFactory(k.type), nullptr) << k.type;
        // The caller owns what Create returns, hence the unique_ptr here and for the products
        // below.
        std::unique_ptr<QX_CTexture> t(GetAssetTextureFactory(k.type)->Create());
        EXPECT_TRUE(k.is(t.get())) << k.type;
    }
    EXPECT_EQ(GetAssetTextureFactory(4), nullptr);
    std::unique_ptr<QX_CResourceItem> model(GetAssetModelFactory(1)->Create());
    EXPECT_NE(dynamic_cast<QX_CModel_MUA*>(model.get()), nullptr);
    EXPECT_EQ(GetAssetModelFactory(0), nullptr);
    std::unique_ptr<QX_CResourceItem> event(GetAssetEventFactory(0)->Create());
    EXPECT_NE(dynamic_cast<TZ_CEvent*>(event.get()), nullptr);
    std::unique_ptr<TZ_CEventInstance> instance(GetAssetEventInstanceFactory(0)->Create());
    // No reset is called in between, so a new instance must already read -1.
    EXPECT_EQ(instance->GetValue(5), -1) << "reset at once";
}

} // namespace
