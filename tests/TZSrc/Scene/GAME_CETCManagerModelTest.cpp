// Scene objects and 3D-object models: binding a loaded model and motion to an instance of
// the pool, the refusals that leave the object and the pool as they were, and the release.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotionFile.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "content/PackageWriter.h"
#include "formats3d/Samples.h"

namespace {

using namespace formats3d_tools;

// Builds an archive in memory and returns its bytes. A failed build is recorded with EXPECT_TRUE,
// which does not stop the caller, so the test goes on with whatever bytes there are and its report
// carries the builder's error text.
std::vector<uint8_t> Package(const std::vector<content_tools::PackageEntry>& entries)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error)) << error;
    return bytes;
}

// Two is built into the tests: slots 0 and 1 are read by number, and a third load has to find the
// pool full.
constexpr int32_t kSlots = 2;

// One object pack with the sample model "chair.mua" and the sample motion "walk.mot",
// loaded into a pool of two instances.
class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resource tables are sized before the file table and the loader run, because the
        // pool's slots and the loaded files are reached through handles into these tables.
        for (ResourceTable* t : Tables())
            t->Init(64);
        Model3DFileTable::GetInstance()->Init(kSlots);
        // Packages are nested: the outer one holds "mdl.pac" and "mot.pac", and each of those is
        // itself a package around one sample file.
        pack = Package({{"mdl.pac", Package({{"chair.mua", WriteMua(SampleModel())}})},
                        {"mot.pac", Package({{"walk.mot", WriteMmot(SampleMotion())}})}});
        ASSERT_TRUE(package.Open(pack.data(), pack.size(), "pack", nullptr));
        ASSERT_EQ(LoadModelObjectPack(&package, nullptr, 1, 0), 1);
        model = dynamic_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(Files()->FindModel("chair")));
        motion = dynamic_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(Files()->FindMotion("walk")));
        // A handle of another type gives null through dynamic_cast, so both pointers are checked
        // before the lines below use them.
        ASSERT_NE(model, nullptr);
        ASSERT_NE(motion, nullptr);
        ASSERT_GT(model->GetSkeletonCount(), 0);
        ASSERT_GT(model->GetMaterialCount(), 0);
        // The sample keys its bones and its first material, so each source is told apart.
        ASSERT_GE(model->GetHandle(QX_CModel::kBoneMotionHandles, 0), 0);
        ASSERT_GE(model->GetHandle(QX_CModel::kMaterialMotionHandles, 0), 0);
    }
    // The tables are shared singletons that outlive the fixture. Names and slots go first, then
    // the tables they refer to, so the next test starts from nothing.
    void TearDown() override
    {
        Files()->ClearNames();
        Files()->Init(0);
        for (ResourceTable* t : Tables())
            t->Init(0);
    }
    static std::vector<ResourceTable*> Tables()
    {
        return {ModelInstanceManager::GetInstance(), ModelManager::GetInstance(), MotionManager::GetInstance(),
                MotionFileManager::GetInstance(), EventDataManager::GetInstance()};
    }
    static Model3DFileTable* Files() { return Model3DFileTable::GetInstance(); }
    static QX_CModelInstance* InstanceOf(int32_t slot)
    {
        return dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(Files()->GetSlotHandle(slot)));
    }
    GAME_CETCManager& Manager() { return GAME_CETCManager::GetInstance(); }

    // Declared before the package opened on it, so these bytes are destroyed after the package.
    std::vector<uint8_t> pack;
    QX_CPackage package;
    QX_CModel* model = nullptr;
    QX_CMotionFile* motion = nullptr;
};

TEST_F(ObjectModelTest, TheNamedMotionDrivesEveryNodeGroupAndItsLinkedMaterial)
{
    // The motion's first material set drives material 0 (as a linked script would say).
    ASSERT_GT(motion->GetMaterialMotionCount(), 0);
    ASSERT_GE(motion->GetMaterialMotion(0), 0);
    motion->SetMaterialIndex(0, 0);

    GAME_CETCObjParam object;
    // The names carry their extensions here, yet the handle found must be that of plain "chair";
    // the other tests pass names without extensions.
    ASSERT_EQ(Manager().LoadObjectModel(&object, "chair.mua", "walk.mot"), 1);
    EXPECT_NE(object.flags & GAME_CETCObjParam::kFlagModel, 0u);
    EXPECT_EQ(object.modelHandle, Files()->FindModel("chair"));
    // modelFile is the number of the pool slot, and the first load into a fresh pool takes slot 0.
    EXPECT_EQ(object.modelFile, 0);
    EXPECT_EQ(object.modelInstance, Files()->GetSlotHandle(0));
    EXPECT_EQ(Files()->IsSlotUsed(0), 1);

    QX_CModelInstance* instance = InstanceOf(0);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->model, model);
    for (int32_t m = 0; m < model->GetMeshCount(); ++m)
        EXPECT_EQ(instance->GetMesh(m)->word & 0x1u, 0x1u) << "mesh " << m;
    // Every node group gets the file's motion 0, whatever the group's own index.
    for (int32_t s = 0; s < model->GetSkeletonCount(); ++s)
        EXPECT_EQ(instance->GetNode(s)->motion, motion->GetMotionHandle(0)) << "node group " << s;
    EXPECT_EQ(instance->GetMaterial(0)->words[0], motion->GetMaterialMotion(0));
    // Starts at 1 because only material 0 was linked to the motion; the others must keep the
    // model's own handles.
    for (int32_t m = 1; m < model->GetMaterialCount(); ++m)
        EXPECT_EQ(instance->GetMaterial(m)->words[0], model->GetHandle(QX_CModel::kMaterialMotionHandles, m));
}

TEST_F(ObjectModelTest, WithoutAMotionNameTheModelPlaysItsOwnKeys)
{
    for (const char* none : {static_cast<const char*>(nullptr), ""}) {
        GAME_CETCObjParam object;
        ASSERT_EQ(Manager().LoadObjectModel(&object, "chair", none), 1);
        QX_CModelInstance* instance = InstanceOf(object.modelFile);
        for (int32_t s = 0; s < model->GetSkeletonCount(); ++s)
            EXPECT_EQ(instance->GetNode(s)->motion, model->GetHandle(QX_CModel::kBoneMotionHandles, s));
        for (int32_t m = 0; m < model->GetMaterialCount(); ++m)
            EXPECT_EQ(instance->GetMaterial(m)->words[0], model->GetHandle(QX_CModel::kMaterialMotionHandles, m));
        // Frees the slot before the object leaves scope, so each pass begins with both slots
        // unused.
        Manager().ReleaseObjectModel(&object);
    }
}

TEST_F(ObjectModelTest, ARefusedModelLeavesTheObjectAndThePoolAsTheyWere)
{
    struct Case {
        const char* what;
        const char* model;
        const char* motion;
        std::function<void(GAME_CETCObjParam&)> arrange;
    };
    // Each row spoils one condition of a request that would otherwise load.
    const Case cases[] = {
        {"unknown model", "table", "walk", nullptr},
        {"no model name", nullptr, "walk", nullptr},
        {"unknown motion", "chair", "run", nullptr},
        {"object already holds a model", "chair", "walk",
         [](GAME_CETCObjParam& o) {
             // Only the flag and the slot number are set. The handle and instance stay at -1, so
             // the common checks below hold for this row too.
             o.flags |= GAME_CETCObjParam::kFlagModel;
             o.modelFile = 1;
         }},
        {"every slot taken", "chair", "walk",
         [](GAME_CETCObjParam&) {
             for (int32_t slot = 0; slot < kSlots; ++slot)
                 Files()->MarkSlotUsed(slot);
         }},
        {"instances smaller than the model", "chair", "walk",
         [](GAME_CETCObjParam&) {
             // Puts newly made instances, never sized for the model, into both slots. A failed
             // ASSERT_TRUE leaves only this lambda, not the test.
             TZ_CModelObjInstanceFactory factory;
             for (int32_t slot = 0; slot < kSlots; ++slot) {
                 int32_t handle = -1;
                 ASSERT_TRUE(ModelInstanceManager::GetInstance()->AddItem(&factory, &handle));
                 Files()->SetSlotHandle(slot, handle);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the marks of the "every slot taken" row; otherwise the row after it would be
        // refused for lack of a slot and not for its own reason.
        for (int32_t slot = 0; slot < kSlots; ++slot)
            Files()->ReleaseSlot(slot);
        GAME_CETCObjParam object;
        if (c.arrange)
            c.arrange(object);
        // Taken after the arrangement, so the state a row sets up is what must survive: {1, 1}
        // when every slot is taken, {0, 0} in the other rows.
        const std::vector<int32_t> used = {Files()->IsSlotUsed(0), Files()->IsSlotUsed(1)};
        const uint32_t flags = object.flags;
        EXPECT_EQ(Manager().LoadObjectModel(&object, c.model, c.motion), 0);
        EXPECT_EQ(object.flags, flags);
        EXPECT_EQ(object.modelHandle, -1);
        EXPECT_EQ(object.modelInstance, -1);
        EXPECT_EQ(std::vector<int32_t>({Files()->IsSlotUsed(0), Files()->IsSlotUsed(1)}), used);
        // Nothing loads successfully in this test, so a model bound in either slot could only come
        // from a refused load.
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            if (QX_CModelInstance* instance = InstanceOf(slot)) {
                EXPECT_EQ(instance->model, nullptr) << "slot " << slot;
            }
        }
    }
}

TEST_F(ObjectModelTest, AReleasedObjectGivesItsInstanceBackForTheNextObject)
{
    GAME_CETCObjParam first, second, third;
    ASSERT_EQ(Manager().LoadObjectModel(&first, "chair", "walk"), 1);
    ASSERT_EQ(Manager().LoadObjectModel(&second, "chair", "walk"), 1);
    EXPECT_NE(first.modelFile, second.modelFile);
    // Both slots are held, so the third load is refused and leaves the object fit for the retry
    // below.
    EXPECT_EQ(Manager().LoadObjectModel(&third, "chair", "walk"), 0);

    // Slot and id are saved first because the release changes the object's id.
    const int32_t slot = first.modelFile;
    const int32_t id = first.id;
    Manager().ReleaseObject(&first);
    EXPECT_EQ(first.flags & GAME_CETCObjParam::kFlagModel, 0u);
    EXPECT_EQ(first.id, id + GAME_CETCManager::kIdStep);
    EXPECT_EQ(Files()->IsSlotUsed(slot), 0);
    // The instance stays in its slot and only its model binding is cleared, which lets the slot
    // serve another object.
    EXPECT_EQ(InstanceOf(slot)->model, nullptr);

    ASSERT_EQ(Manager().LoadObjectModel(&third, "chair", "walk"), 1);
    // The second object still holds the other slot, so the freed one is the only possible answer.
    EXPECT_EQ(third.modelFile, slot);
    Manager().ReleaseObject(&second);
    Manager().ReleaseObject(&third);
    EXPECT_EQ(Files()->IsSlotUsed(0) + Files()->IsSlotUsed(1), 0);
}

} // namespace
