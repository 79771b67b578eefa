// The 3D background base: the made-up background of the test content set loaded, stepped
// and drawn (its event's draw parameters, the motion the event chooses, the looping frame,
// the race side view's tilt), a background without a model, and its collision mesh.
#include "BG3DTestSupport.h"

#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotionFile.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Debug/ReportSandbox.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/Object3DDrawParam.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Object3D/game_BG3D.h"
#include "TZSrc/Scene/SceneIds.h"
#include "formats3d/BackgroundWriter.h"
#include "formats3d/Evt0Writer.h"

#include <cmath>
#include <cstring>

using namespace object3d_test;

namespace {

// Counts its hooks.
class CountingBG : public game_BG3D {
public:
    // Release has to run here, while the object is still a CountingBG; from the base destructor
    // the call to OnRelease would no longer reach this override.
    ~CountingBG() override { Release(); }
    int loads = 0, updates = 0, draws = 0, releases = 0;

protected:
    void OnLoad() override { ++loads; }
    void OnUpdate() override { ++updates; }
    void OnDraw() override { ++draws; }
    void OnRelease() override { ++releases; }
};

// Loads the shared test background through a resource manager and reads back what it draws as
// render commands, with no device involved. The command buffer, the scene number and the side view
// flag are global, so TearDown puts them back for the next test.
class BG3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x20000);
        savedScene = GetGameState()->sceneId;
        // The resource must be added under its name before the lookup can turn that name into the
        // id that LoadModel takes.
        manager.AddResource("bg", &fixture.models->package, &fixture.images->package, 1);
        manager.FindResourceID(&id, "bg");
    }
    void TearDown() override
    {
        RenderCommandBuffer::GetInstance()->Init(0);
        GetGameState()->sceneId = savedScene;
        game_MainGameCommon::GetInstance()->SetRunSideView(false);
    }
    // The model commands pushed since the last call.
    std::vector<RC_ModelHead> Commands()
    {
        std::vector<RC_ModelHead> out;
        RenderCommandBuffer* b = RenderCommandBuffer::GetInstance();
        while (b->HasMore()) {
            uint32_t offset = 0;
            b->Next(&offset);
            const uint8_t* c = b->GetCommand(offset);
            uint32_t kind = 0;
            std::memcpy(&kind, c, 4);
            // Other kinds of command may share the buffer; only model commands are collected.
            if (kind != 4099)
                continue;
            RC_ModelHead h;
            // The head starts 8 bytes into the command. It is copied out because the buffer holds
            // raw bytes and is reset below.
            std::memcpy(&h, c + 8, sizeof h);
            out.push_back(h);
        }
        // Emptying the buffer is what makes each call return only the commands pushed after the
        // one before.
        b->Reset();
        return out;
    }

    report_test::ReportSandbox reports;
    ResourceTables tables;
    FixtureBackground fixture;
    game_3DObjectResourceManager manager;
    int32_t id = -1;
    int32_t savedScene = 0;
    // Held by pointer so that a package already handed to the manager keeps its address when the
    // vector grows.
    std::vector<std::unique_ptr<OpenPackage>> packs;
};

TEST_F(BG3DTest, TheContentBackgroundTakesItsEventsDrawParametersAndTheMotionTheEventChooses)
{
    CountingBG bg;
    bg.LoadModel(&id, &manager, "bgtest");
    EXPECT_EQ(bg.loads, 1);
    EXPECT_EQ(bg.GetResourceManager(), &manager);
    game_3DObject* object = bg.GetModelObject();
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->IsCreated(), 1);
    const Object3DDrawParam* p = object->GetDrawParam();
    EXPECT_EQ(p->colour, kFixtureColour);
    EXPECT_EQ(p->flags, 0x50u) << "flag bits 4 and 6 from the event, the rest of the default 0x30 cleared";
    EXPECT_EQ(p->wordA, 96);

    int32_t frames = 0;
    // PlayMotion also reports the motion's length, which the background needs as its loop length.
    ASSERT_EQ(object->PlayMotion("bgtest", &frames), 1);
    EXPECT_EQ(frames, kFixtureLoop);
    bg.SetLoopLength(frames);

    auto* instance = dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(*object->GetInstanceHandle()));
    ASSERT_NE(instance, nullptr);
    QX_CNodeInst* group = instance->GetNode(0);
    // Clears what PlayMotion has bound, so a motion found on the node below can only come from the
    // background's own update.
    group->motion = group->secondMotion = -1;
    const int32_t* motionFile = object->FindMotion("bgtest");
    ASSERT_NE(motionFile, nullptr);
    auto* file = dynamic_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(*motionFile));
    ASSERT_NE(file, nullptr);
    for (int frame = 1; frame <= 3; ++frame) {
        bg.Update();
        EXPECT_EQ(bg.GetFrameCounter(), frame);
        EXPECT_EQ(group->motion, file->GetMotionHandle(0)) << "the event's chosen motion, every update";
        // The node's frame lags the background's counter by one: the first update leaves the
        // counter at 1 and shows frame 0.
        EXPECT_EQ(group->frame, frame - 1) << "the event's own counter, restarted when it chose the motion";
    }
    EXPECT_EQ(bg.updates, 3);
    EXPECT_EQ(BoneMatrixPool::GetInstance()->GetUsed(), 0) << "the motion step gives its matrices back";
}

TEST_F(BG3DTest, DrawsTheLoopingFrameAtItsPlaceWithTheEventsColour)
{
    // Beyond a loop length of 10 the frame is 10 + counter mod (loop - 10): for 75 and 40, 75 mod
    // 30 = 15 gives 25. A loop of 11 leaves a single frame, 10. At 10 or below nothing would be
    // left to loop, so the counter is used as it is.
    struct Frame {
        int32_t counter, loop, frame;
    } frames[] = {{0, 40, 10},  {29, 40, 39}, {30, 40, 10}, {31, 40, 11}, {75, 40, 25},
                  {25, 10, 25}, {7, 0, 7},    {11, 11, 10}, {12, 11, 10}};
    for (const Frame& f : frames)
        EXPECT_EQ(game_BG3D::LoopFrame(f.counter, f.loop), f.frame) << f.counter << " of " << f.loop;

    CountingBG bg;
    bg.LoadModel(&id, &manager, "bgtest");
    bg.SetLoopLength(kFixtureLoop);
    *bg.GetPosition() = {1, 2, 3};
    *bg.GetScale() = {2, 2, 2};
    *bg.GetRotation() = {90, 0, -45};
    // Throws away whatever has been pushed so far, so the first pass of the loop sees just its own
    // command.
    Commands();
    bool seen[40] = {};
    // Counters 1 to 75 go round the 30 looping frames more than twice. The first draw shows frame
    // 11; frame 10 first turns up at counter 30.
    for (int i = 0; i < 75; ++i) {
        bg.Update();
        bg.Draw();
        const std::vector<RC_ModelHead> c = Commands();
        ASSERT_EQ(c.size(), 1u) << i;
        // These two checks also keep the index into seen within its 40 entries.
        ASSERT_GE(c[0].frame, 10u);
        ASSERT_LT(c[0].frame, 40u);
        seen[c[0].frame] = true;
    }
    for (int f = 0; f < 40; ++f)
        EXPECT_EQ(seen[f], f >= 10) << "frame " << f;
    // Drawing without an update leaves the counter at 75, so the same frame is drawn again.
    bg.Draw();
    const RC_ModelHead h = Commands().at(0);
    EXPECT_EQ(h.frame, 25u) << "counter 75";
    EXPECT_EQ(int32_t(h.model), *bg.GetModelObject()->GetModelHandle());
    EXPECT_EQ(int32_t(h.instance), *bg.GetModelObject()->GetInstanceHandle());
    EXPECT_FLOAT_EQ(h.position[2], 3.0f);
    EXPECT_FLOAT_EQ(h.scale[1], 2.0f);
    // Rotations are stored in degrees but go into the command as radians: 90 becomes pi/2 and -45
    // becomes -pi/4.
    EXPECT_NEAR(h.rotation[0], 1.5707963f, 1e-6f);
    EXPECT_NEAR(h.rotation[2], -0.7853982f, 1e-6f);
    EXPECT_EQ(h.drawFlags, 0x8000000u);
    EXPECT_EQ(h.layer, game_BG3D::kDrawLayer);
    ASSERT_EQ(h.extraColourCount, 1u);
    EXPECT_EQ(h.extraColours[0], kFixtureColour);
    // The 75 draws of the loop and the single one after it.
    EXPECT_EQ(bg.draws, 76);
}

TEST_F(BG3DTest, TheRaceSideViewTiltsTheBackgroundOnlyInTheMatchScene)
{
    CountingBG bg;
    bg.LoadModel(&id, &manager, "bgtest");
    bg.GetRotation()->x = 20;
    // Only the main game scene with the side view on adds the tilt: 20 - 11 = 9 degrees. Either
    // condition alone leaves 20.
    struct Case {
        int32_t scene;
        bool sideView;
        float degrees;
    } cases[] = {{kSceneMainGame, true, 20 + GetSpriteTiltDegrees()},
                 {kSceneMainGame, false, 20},
                 {kSceneUITest, true, 20}};
    // The table above takes its tilt from the same function as the expectation, so the value
    // itself is pinned here.
    EXPECT_FLOAT_EQ(GetSpriteTiltDegrees(), -11.0f);
    for (const Case& c : cases) {
        GetGameState()->sceneId = c.scene;
        game_MainGameCommon::GetInstance()->SetRunSideView(c.sideView);
        bg.Draw();
        EXPECT_NEAR(Commands().at(0).rotation[0], c.degrees * 3.14159265f / 180.0f, 1e-6f)
            << c.scene << " " << c.sideView;
    }
    // The tilt is added to the drawn copy only; if it were written back, each further draw would
    // add another 11 degrees.
    EXPECT_FLOAT_EQ(bg.GetRotation()->x, 20.0f) << "the stored rotation is not changed";
}

// A background whose event stores one block of the given kind and bit number, after setting
// bit 3 of its flag word or not; the block's body chooses motion 0.
std::vector<uint8_t> BlockPack(int32_t kind, int32_t bit, bool setBit3)
{
    using formats3d_tools::Cmd;
    formats3d_tools::BackgroundSource source;
    source.name = "blk";
    // The model, texture and motion files come from the ordinary writer; only the event is
    // replaced by the one built below.
    const formats3d_tools::BackgroundFiles files = formats3d_tools::WriteBackground(source);
    formats3d_tools::Evt0File event;
    event.names[0] = {files.textureFile};
    event.names[1] = {files.motionFile};
    event.commands = {Cmd(26), Cmd(27), Cmd(1), Cmd(3, 0)};
    // The bit is set ahead of the stored block, so it already has its value when the block's
    // condition is tested.
    if (setBit3)
        event.commands.push_back(Cmd(23, 3));
    // Command 13 carries the block's kind and bit number, and Cmd(6, 0), the choice of motion 0,
    // is its body.
    for (const formats3d_tools::Evt0Command& c : {Cmd(13, kind, bit), Cmd(6, 0), Cmd(14), Cmd(4), Cmd(-1)})
        event.commands.push_back(c);
    // The outer package nests one package each for models, motions and scripts.
    return Package({{"mdl.pac", Package({{files.modelFile, files.model}})},
                    {"mot.pac", Package({{files.motionFile, files.motion}})},
                    {"scr.pac", Package({{files.eventFile, formats3d_tools::WriteEvt0(event)}})}});
}

TEST_F(BG3DTest, StoredBlocksOfKind8RunWhileTheirBitIsSetAndOfKind9WhileItIsClear)
{
    // The case with bit 4 shows that a block looks at its own bit alone: bit 3 is set, bit 4 is
    // clear, so the kind 9 block runs.
    struct Case {
        int32_t kind, bit;
        bool setBit3, runs;
        const char* what;
    } cases[] = {
        {8, 3, true, true, "kind 8, bit set"},
        {8, 3, false, false, "kind 8, bit clear"},
        {9, 3, false, true, "kind 9, bit clear"},
        {9, 3, true, false, "kind 9, bit set"},
        {9, 4, true, true, "kind 9, another bit"},
        {7, 3, true, false, "another kind never runs"},
    };
    int n = 0;
    for (const Case& c : cases) {
        packs.push_back(std::make_unique<OpenPackage>(BlockPack(c.kind, c.bit, c.setBit3)));
        // Every case needs a name of its own, or the lookup could find the resource of an earlier
        // case.
        const std::string name = "blocks" + std::to_string(n++);
        manager.AddResource(name.c_str(), &packs.back()->package, &fixture.images->package, 1);
        int32_t blockId = -1;
        manager.FindResourceID(&blockId, name.c_str());
        CountingBG bg;
        bg.LoadModel(&blockId, &manager, "blk");
        game_3DObject* object = bg.GetModelObject();
        ASSERT_EQ(object->IsCreated(), 1) << c.what;
        auto* instance =
            dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(*object->GetInstanceHandle()));
        auto* file = dynamic_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(*object->FindMotion("blk")));
        ASSERT_NE(file, nullptr) << c.what;
        bg.Update();   // the block runs (or not) after this update's motion binding
        // Holds even for the blocks that do run, since their choice comes too late for this
        // update's binding.
        EXPECT_EQ(instance->GetNode(0)->motion, -1) << c.what;
        // The second update binds the motion chosen during the first, so the cases differ only
        // from here on.
        bg.Update();
        EXPECT_EQ(instance->GetNode(0)->motion, c.runs ? file->GetMotionHandle(0) : -1) << c.what;
    }
}

TEST_F(BG3DTest, ABackgroundWithoutAModelDrawsNothingAndFailsNowhere)
{
    const int32_t none = -1;
    CountingBG bg;
    // An id of -1 and a null id pointer both mean that there is no model, and the load goes
    // through without an object.
    bg.LoadModel(&none, &manager, "bgtest");
    bg.LoadModel(nullptr, &manager, "bgtest");
    EXPECT_EQ(bg.loads, 2) << "the load hook runs either way";
    EXPECT_EQ(bg.GetModelObject(), nullptr);
    for (int i = 0; i < 3; ++i) {
        bg.Update();
        bg.Draw();
    }
    EXPECT_TRUE(Commands().empty());
    // The counter and the draw hook carry on without a model, so a derived background can still
    // animate and draw things of its own.
    EXPECT_EQ(bg.GetFrameCounter(), 3);
    EXPECT_EQ(bg.draws, 3);

    CountingBG unknown;
    unknown.LoadModel(&id, &manager, "no_such_model");
    // Unlike the case above, the id is valid here, so an object exists; it just has no model to
    // draw.
    ASSERT_NE(unknown.GetModelObject(), nullptr);
    unknown.Update();
    unknown.Draw();
    EXPECT_TRUE(Commands().empty()) << "a model name the resource lacks leaves nothing to draw";

    bg.Release();
    // A second Release must not call the hook again, which also matters because the destructor
    // releases once more.
    bg.Release();
    EXPECT_EQ(bg.releases, 1);
    // Both calls must be tolerated after Release, when there is no object left.
    bg.Update();
    bg.Draw();
    EXPECT_EQ(bg.GetCollisionMesh(), nullptr);
}

TEST_F(BG3DTest, TheCollisionMeshOfTheContentBackgroundAndARefusedOne)
{
    CountingBG bg;
    bg.LoadModel(&id, &manager, "bgtest");
    std::string why;
    ASSERT_TRUE(bg.SetCollisionMesh(fixture.pack.collision.data(), fixture.pack.collision.size(), &why)) << why;
    // Points at the background's own mesh, so the later calls to SetCollisionMesh can be followed
    // through it.
    const CollisionMesh* mesh = bg.GetCollisionMesh();
    EXPECT_EQ(mesh->triangleCount, 2);
    EXPECT_EQ(mesh->attributes, (std::vector<uint8_t>{1, 1}));
    EXPECT_FLOAT_EQ(mesh->boundsMax.x, kFixtureHalfSize);
    EXPECT_EQ(mesh->gridWidth, 4) << "64 units of 16-unit cells";
    // The mesh records the caller's own pointer, so the collision bytes must stay where they are
    // for as long as source is used.
    EXPECT_EQ(mesh->source, fixture.pack.collision.data());

    EXPECT_FALSE(bg.SetCollisionMesh(nullptr, 0, &why));
    EXPECT_EQ(mesh->triangleCount, 2) << "null data changes nothing";
    // Four bytes short, so the data is present but incomplete.
    const std::vector<uint8_t> cut(fixture.pack.collision.begin(), fixture.pack.collision.end() - 4);
    EXPECT_FALSE(bg.SetCollisionMesh(cut.data(), cut.size(), &why));
    // Broken data is refused and also empties the mesh loaded before it, whereas null data left
    // the two triangles in place.
    EXPECT_EQ(mesh->triangleCount, 0);
    EXPECT_FALSE(why.empty()) << "the reason, for the caller that names the file";
}

} // namespace
