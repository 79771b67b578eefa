// A scene object's model posed in its draw: every node group plays its own motion at the
// object's frame counter until the group's event chooses a motion file, the chosen file's
// material sets take over their materials, and the particle commands the event queues
// start their effects where the named node stands.
#include "QXLib/Particle/ParticleTestSupport.h"

#include <cmath>

#include "QXLib/Event/ParticleNameLookup.h"
#include "QXLib/Event/QX_CModelScriptInstance.h"
#include "QXLib/Model/BoneMatrixPool.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotionFile.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "content/PackageWriter.h"
#include "formats3d/Evt0Writer.h"
#include "formats3d/MmotWriter.h"
#include "formats3d/MuaWriter.h"
#include "formats3d/Samples.h"

namespace {

using namespace formats3d_tools;
using Obj = GAME_CETCObjParam;

std::vector<uint8_t> Package(const std::vector<content_tools::PackageEntry>& entries)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, &error)) << error;
    return bytes;
}

// The event of the model's node group: on its frame 3 it chooses its second motion
// ("run"), on its frame 5 it queues the particle "spark" at node 1 (the arm); from frame 0
// it moves its own position by (10, 20, 0) a step. It starts with the model (its frame 0)
// and steps once in every draw, so its frame n comes in the object's draw n - 1.
Evt0File PoseEvent()
{
    Evt0File e;
    e.names[1] = {"walk.mot", "run.mot"};
    e.names[2] = {"spark"};
    e.commands = {
        Cmd(1),                 // end of set-up
        Cmd(3, 0),              // frame 0
        Cmd(16, 10, 20, 0),     // velocity
        Cmd(4),
        Cmd(3, 3),              // frame 3
        Cmd(6, 1),              // set value: motion table entry 1
        Cmd(4),
        Cmd(3, 5),              // frame 5
        Cmd(7, 0, 1),           // queue: particle entry 0 at node 1
        Cmd(4),
        Cmd(3, 1000),
        Cmd(2),                 // halt
    };
    return e;
}

// A motion unlike the sample's: its first track stands at (100, 0, 0) all through; its
// colour set drives the material it is linked to.
MmotMotion RunMotion()
{
    MmotMotion m = SampleMotion();
    m.firstName = "run";
    m.tracks[0].channels[0] = {KeyAt(0, 100, 0, 0, 0), KeyAt(59, 100, 0, 0, 0)};
    return m;
}

class ObjectPoseTest : public particletest::ParticleFixture {
protected:
    void SetUp() override
    {
        ParticleFixture::SetUp();
        MakePools();
        particletest::BankDesc bank;
        bank.records = {particletest::StillRecord("spark")};
        LoadBank(bank, 0);
        previousLookup = SetParticleNameLookup(&FindParticleByName);
        for (ResourceTable* t : Tables())
            t->Init(64);
        BoneMatrixPool::GetInstance()->Init(BoneMatrixPool::kDefaultCapacity);
        Model3DFileTable::GetInstance()->Init(1);
        pack = Package({{"mdl.pac", Package({{"chair.mua", WriteMua(SampleModel())}})},
                        {"mot.pac", Package({{"walk.mot", WriteMmot(SampleMotion())},
                                             {"run.mot", WriteMmot(RunMotion())}})},
                        {"scr.pac", Package({{"body.evt", WriteEvt0(PoseEvent())}})}});
        ASSERT_TRUE(package.Open(pack.data(), pack.size(), "pack", nullptr));
        ASSERT_EQ(LoadModelObjectPack(&package, nullptr, 1, 0), 1);
        GAME_CETCManager::GetInstance().Clear();
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        Model3DFileTable::GetInstance()->ClearNames();
        Model3DFileTable::GetInstance()->Init(0);
        BoneMatrixPool::GetInstance()->Rewind();
        for (ResourceTable* t : Tables())
            t->Init(0);
        SetParticleNameLookup(previousLookup);
        ParticleFixture::TearDown();
    }
    static std::vector<ResourceTable*> Tables()
    {
        return {ModelInstanceManager::GetInstance(), ModelManager::GetInstance(), MotionManager::GetInstance(),
                MotionFileManager::GetInstance(), EventDataManager::GetInstance()};
    }
    static QX_CMotionFile* MotionFile(const char* name)
    {
        return dynamic_cast<QX_CMotionFile*>(
            MotionFileManager::GetInstance()->GetItem(Model3DFileTable::GetInstance()->FindMotion(name)));
    }
    // One frame as the game runs it: the draw, then the renderer's rewind of the pool.
    static void DrawFrame(Obj& o)
    {
        RenderCommandBuffer::GetInstance()->Reset();
        o.Draw(0, 0.0f);
        ++o.frameCounter;
    }

    std::vector<uint8_t> pack;
    QX_CPackage package;
    ParticleNameLookup previousLookup = nullptr;
};

TEST_F(ObjectPoseTest, TheGroupPlaysItsMotionUntilItsEventChoosesAnotherAndQueuedParticlesStart)
{
    Obj o;
    ASSERT_EQ(GAME_CETCManager::GetInstance().LoadObjectModel(&o, "chair", "walk"), 1);
    o.flags |= Obj::kFlagVisible;
    o.scale[0] = 2.0f;
    o.scale[1] = 3.0f;
    o.position3D[0] = 1000.0f;
    o.position3D[1] = 2000.0f;
    o.position3D[2] = 3000.0f;
    o.renderLayer = 40;
    auto* instance =
        dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(o.modelInstance));
    ASSERT_NE(instance, nullptr);
    QX_CNodeInst* group = instance->GetNode(0);
    ASSERT_NE(group->attachment, nullptr);
    ASSERT_NE(group->attachment->GetEvent(), nullptr) << "the group's event comes with the model";
    QX_CMotionFile* run = MotionFile("run");
    ASSERT_NE(run, nullptr);
    ASSERT_GT(run->GetMaterialMotionCount(), 0);
    run->SetMaterialIndex(0, 0);   // its colour set drives material 0
    const int32_t ownMaterialMotion = instance->GetMaterial(0)->words[0];

    float walkRoot[16] = {}, runRoot[16] = {};
    for (int32_t frame = 0; frame < 7; ++frame) {
        BoneMatrixPool::GetInstance()->Rewind();
        DrawFrame(o);
        EXPECT_EQ(group->frame, frame) << "posed at the object's frame counter";
        const float* root = GetNodeMatrix(group, 0);
        ASSERT_NE(root, nullptr) << "frame " << frame;
        if (frame == 1)
            std::copy(root, root + 16, walkRoot);
        if (frame == 2)
            std::copy(root, root + 16, runRoot);
        if (frame == 4) {
            // The queued particle starts at the event's position placed by the arm, then
            // scaled and moved as the model is drawn.
            ASSERT_EQ(ActiveCount(), 1u);
            const QX_CParticleWork* work =
                static_cast<const QX_CParticleWork*>(ParticleManager::GetInstance()->GetActiveWorks().head);
            const float* arm = GetNodeMatrix(group, 1);
            ASSERT_NE(arm, nullptr);
            const float ox = group->attachment->GetFloat(8), oy = group->attachment->GetFloat(9);
            EXPECT_GT(ox, 0.0f) << "the event has moved";
            const float s[3] = {2.0f, 3.0f, 1.0f}, at[3] = {1000.0f, 2000.0f, 3000.0f};
            for (int32_t a = 0; a < 3; ++a)
                EXPECT_NEAR(work->position[a], (ox * arm[a] + oy * arm[4 + a] + arm[12 + a]) * s[a] + at[a], 1e-3f)
                    << "axis " << a;
            EXPECT_EQ(work->frontLayer, 40);
        } else if (frame < 4) {
            EXPECT_EQ(ActiveCount(), 0u) << "frame " << frame;
        }
    }
    EXPECT_EQ(ActiveCount(), 1u) << "a queued particle starts once";
    // Until the event's frame 3 the group's own motion ("walk": its first track moves from
    // x 0 to 30 over 30 frames); from then on the chosen "run", whose track stays at x 100.
    EXPECT_NEAR(walkRoot[12], 1.0f, 1e-4f);
    EXPECT_NEAR(runRoot[12], 100.0f, 1e-3f);
    EXPECT_EQ(instance->GetMaterial(0)->words[0], run->GetMaterialMotion(0));
    EXPECT_NE(run->GetMaterialMotion(0), ownMaterialMotion);
    EXPECT_EQ(group->motion, MotionFile("walk")->GetMotionHandle(0)) << "the group's own motion stays bound";
    GAME_CETCManager::GetInstance().ReleaseObjectModel(&o);
}

TEST_F(ObjectPoseTest, AModelWithoutAnEventPlaysItsOwnMotionAndStartsNothing)
{
    Obj o;
    ASSERT_EQ(GAME_CETCManager::GetInstance().LoadObjectModel(&o, "chair", "walk"), 1);
    o.flags |= Obj::kFlagVisible;
    auto* instance =
        dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(o.modelInstance));
    instance->GetNode(0)->attachment->SetEvent(nullptr);
    o.frameCounter = 4;
    DrawFrame(o);
    const float* root = GetNodeMatrix(instance->GetNode(0), 0);
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(root[12], 4.0f, 1e-4f) << "walk's first track at frame 4";
    EXPECT_EQ(instance->GetNode(0)->frame, 4);
    EXPECT_EQ(ActiveCount(), 0u);
    GAME_CETCManager::GetInstance().ReleaseObjectModel(&o);
}

} // namespace
