// Stage objects: the fall, direction words, the movement task slot, the 2D object's
// animations and sprite command, the 3D object's model command.
#include "TZSrc/Scene/Draw/DrawTestSupport.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/Debug/ReportSandbox.h"
#include "TZSrc/Scene/Draw/SpriteObjectDrawer.h"
#include "TZSrc/Scene/Object3D/Object3DTestSupport.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/StageObject/StageObject.h"
#include "formats3d/Samples.h"

namespace {

using Scene::Common::Animation::SpriteAnimationList;
using Scene::Common::Object::ObjectTask;
using Scene::Common::Object::StageObject;
using Scene::Common::Object::StageObjectTransform;
using drawtest::TakeCommands;

using Object2D = StageObject::StageObject2D;
using Object3D = StageObject::StageObject3D;

// What the tasks of a test did, in order.
struct TaskLog {
    std::vector<std::string> calls;
};

// Writes each call into a log that it points to but does not own. The slot keeps a clone of the
// task, so the log must live outside it for the test to see what the clone did. The task is
// finished once it has been updated as many times as the given steps.
class RecordingTask : public ObjectTask {
public:
    RecordingTask(TaskLog* log, std::string name, int32_t steps) : m_log(log), m_name(std::move(name)), m_steps(steps) {}
    void Update() override
    {
        m_log->calls.push_back(m_name + ".Update");
        --m_steps;
    }
    void Start() override { m_log->calls.push_back(m_name + ".Start"); }
    void End() override { m_log->calls.push_back(m_name + ".End"); }
    bool IsFinished() const override { return m_steps <= 0; }
    ObjectTask* CloneInto(void* buffer, size_t size) const override
    {
        return Scene::Common::Object::CloneTaskInto(*this, buffer, size);
    }

private:
    TaskLog* m_log;
    std::string m_name;
    int32_t m_steps;
};

// A task that never fits the object's buffer.
class HugeTask : public RecordingTask {
public:
    using RecordingTask::RecordingTask;
    // Repeated although the body is the same: here *this is a HugeTask, while the inherited
    // version would pass on a RecordingTask with its smaller size and so lose the payload.
    ObjectTask* CloneInto(void* buffer, size_t size) const override
    {
        return Scene::Common::Object::CloneTaskInto(*this, buffer, size);
    }

private:
    // The 200 bytes are there only for their size, which takes the task past the slot's buffer.
    char m_payload[200] = {};
};

class StageObjectTest : public drawtest::DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // The two lists have cells of different size, 40 x 20 and 16 x 16, on 64 x 64 textures.
        // The drawing test works out its expected width and u from the second one.
        images_[0] = drawtest::AddList(64, 64, {{40, 20}});
        images_[1] = drawtest::AddList(64, 64, {{16, 16}});
        drawtest::Register(registry_, "door_a.hip", images_[0]);
        drawtest::Register(registry_, "door_b.hip", images_[1]);
        registry_.Finalize();
        // The images are named without the .hip ending they are registered with. "open" runs once
        // through two images, and "shut" loops on one.
        const char* doc = R"({"ObjList": [
            {"Name": "open", "Loop": "FALSE", "AnimData": [{"Image": "door_a", "Frame": 2}, {"Image": "door_b", "Frame": 1}]},
            {"Name": "shut", "Loop": "TRUE", "AnimData": [{"Image": "door_b", "Frame": 3}]}]})";
        ASSERT_TRUE(animations_.Load(doc, std::strlen(doc), "ObjList", "door.json"));
    }

    report_test::ReportSandbox reports_;
    int32_t images_[2] = {};
    TextureHandleList registry_;
    SpriteAnimationList animations_;
};

// Gravity is added to the velocity first and the new velocity then moves the object. From rest the
// velocity is -0.16367 and then -0.32733, which puts y at -0.16367 and then -0.49100. With twice
// the gravity and a start of 1, the steps are 0.67267 and 0.34533.
TEST_F(StageObjectTest, ObjectsFallByTheirGravityScaleAndMoveByTheirVelocity)
{
    struct Case {
        float gravityScale, velocity[3];
        float y1, vy1, y2;   // after one and after two updates
        const char* what;
    } cases[] = {
        {1.0f, {0, 0, 0}, -0.16366667f, -0.16366667f, -0.4910000f, "from rest"},
        {0.0f, {0.5f, 0.25f, -1}, 0.25f, 0.25f, 0.5f, "no gravity: a straight line"},
        {2.0f, {0, 1, 0}, 1 - 0.32733334f, 1 - 0.32733334f, 1 - 0.32733334f + 1 - 0.65466668f, "twice the gravity"},
    };
    for (const Case& c : cases) {
        Object2D flat;
        Object3D model;
        // The 2D and the 3D object go through the same checks as the base type, so the fall must
        // come out alike for both.
        for (StageObject* o : {static_cast<StageObject*>(&flat), static_cast<StageObject*>(&model)}) {
            StageObjectTransform& t = o->GetPosition();
            t.gravityScale = c.gravityScale;
            std::copy(c.velocity, c.velocity + 3, t.velocity);
            o->Update();
            EXPECT_NEAR(t.position[1], c.y1, 1e-6f) << c.what;
            EXPECT_NEAR(t.velocity[1], c.vy1, 1e-6f) << c.what;
            EXPECT_NEAR(t.lastFallStep, c.gravityScale * StageObject::kGravity, 1e-7f) << c.what;
            EXPECT_FLOAT_EQ(t.previous[1], 0.0f) << c.what;
            o->Update();
            EXPECT_NEAR(t.position[1], c.y2, 1e-6f) << c.what;
            EXPECT_NEAR(t.previous[1], c.y1, 1e-6f) << c.what << ": the position before the update";
            EXPECT_FLOAT_EQ(t.position[0], 2 * c.velocity[0]) << c.what;
            EXPECT_FLOAT_EQ(t.position[2], 2 * c.velocity[2]) << c.what;
        }
    }
}

TEST_F(StageObjectTest, DirectionWordsInAnyCaseTurnTheObjectAndOthersAreReported)
{
    // 180 degrees in radians, about 3.1416: the turn of a model that faces right. Facing left is
    // 0.
    const float half = 180.0f * 6.2831855f / 360.0f;
    struct Case {
        const char* word;
        int32_t facing;   // -1: unknown, nothing changes
    } cases[] = {{"right", 1}, {"RIGHT", 1}, {"Right", 1}, {"r", 1}, {"R", 1}, {"left", 0}, {"LEFT", 0},
                 {"l", 0},     {"up", -1},   {"right ", -1}, {"", -1}, {"rightward", -1}};
    for (const Case& c : cases) {
        Object2D flat;
        Object3D model;
        // Both start facing right, so an unknown word that changed anything would show up as a 0.
        flat.SetDirection("right");
        model.SetDirection("right");
        const size_t boxes = reports_.boxes.size();
        flat.SetDirection(c.word);
        model.SetDirection(c.word);
        const int32_t want = c.facing == -1 ? 1 : c.facing;
        EXPECT_EQ(flat.GetFacing(), want) << c.word;
        EXPECT_FLOAT_EQ(model.GetRotation()[1], want == 1 ? half : 0.0f) << c.word;
        // An unknown word gives one report from each object, hence two. Only the case of the
        // letters is forgiven: "right " with its trailing space is unknown.
        EXPECT_EQ(reports_.boxes.size() - boxes, c.facing == -1 ? 2u : 0u) << c.word;
    }
    ASSERT_FALSE(reports_.boxes.empty());
    // Looks at the last report, so "rightward" must stay the last row of the table.
    EXPECT_EQ(reports_.boxes.back().title, "Continue");
    EXPECT_NE(reports_.boxes.back().text.find("「rightward」は対応していません"), std::string::npos)
        << reports_.boxes.back().text;
    EXPECT_NE(reports_.Log().find("StageObject3D::SetDirection : 向き設定文字列として「up」"), std::string::npos);
}

// The end comes in the same update as the last step: with 2 steps, the second Update logs both
// a.Update and a.End and leaves the slot empty. A replaced task gets its End before the new one
// gets its Start.
TEST_F(StageObjectTest, ATaskFinishedByItsStepEndsInTheSameUpdateAndANewTaskEndsTheOld)
{
    TaskLog log;
    Object2D o;
    o.SetTask(RecordingTask(&log, "a", 2));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a.Start"}));
    o.Update();
    o.Update();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a.Start", "a.Update", "a.Update", "a.End"}));
    EXPECT_EQ(o.Task().Get(), nullptr);
    o.Update();
    EXPECT_EQ(log.calls.size(), 4u) << "an empty slot steps nothing";

    log.calls.clear();
    o.SetTask(RecordingTask(&log, "b", 5));
    o.SetTask(RecordingTask(&log, "c", 5));
    // Disabling holds back only the stepping. No c.Update appears in the log, but ClearTask still
    // ends the task.
    o.Task().SetEnabled(false);
    o.Update();
    o.ClearTask();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b.Start", "b.End", "c.Start", "c.End"}))
        << "a disabled slot does not step its task";

    log.calls.clear();
    // The slot was empty before this, so the empty log shows that the oversized task got neither
    // Start nor End.
    o.SetTask(HugeTask(&log, "big", 1));
    EXPECT_EQ(o.Task().Get(), nullptr) << "a task larger than the buffer is not built";
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(StageObjectTest, A2DObjectShowsItsAnimationFramesFromTheRegistry)
{
    Object2D o;
    o.Setup(&animations_, &registry_);
    o.SetCameras(camera_[0], camera_[0]);
    ASSERT_NE(o.GetDrawer(), nullptr);
    EXPECT_STREQ(o.GetPlayer().GetCurrent()->name, "open") << "the first animation plays";
    o.Update();
    EXPECT_EQ(o.GetDrawer()->GetTextureList(), images_[0]);
    o.Update();
    o.Update();
    EXPECT_EQ(o.GetDrawer()->GetTextureList(), images_[1]) << "frame 1 shows in the update frame 0 ends";

    // Drawn standing on its position, scaled by the transform, mirrored when facing right.
    o.GetPosition().scale[0] = 2.0f;
    // The 16 pixel image at scale 2 is 32 wide and centred on x = 30, so it reaches from 14 to 46.
    o.GetPosition().position[0] = 30.0f;
    o.SetDirection("r");
    o.SetDrawParam(12);
    o.Draw();
    auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    const RC_Sprite3D s = cmds[0].As<RC_Sprite3D>();
    EXPECT_EQ(s.head.texture, uint32_t(images_[1]));
    EXPECT_EQ(s.head.layer, 12u);
    float left[3], right[3];
    Screen(30 - 16, 0, 0, left);
    Screen(30 + 16, 0, 0, right);
    // Corners are three floats each, so 6 and 9 are the x of the third and fourth corner, the left
    // and right ends of one edge.
    EXPECT_NEAR(s.corners[6], left[0], 1e-3f) << "16 pixels wide at scale 2";
    EXPECT_NEAR(s.corners[9], right[0], 1e-3f);
    // The left side of the sprite gets the u of the image's right edge, 16 / 64 = 0.25, which
    // mirrors it.
    EXPECT_FLOAT_EQ(s.uv[0], 16.0f / 64) << "facing right swaps u";

    o.SetDrawFlags(0x20000);
    EXPECT_EQ(o.GetDrawFlags(), 0x20000);
    o.SetDrawAnchor(1);

    // Unknown names stop the animation or clear the queue; PlayNext says whether it knew.
    o.SetAnimation("shut");
    EXPECT_STREQ(o.GetPlayer().GetQueued()->name, "shut");
    o.SetAnimation("ajar");
    EXPECT_EQ(o.GetPlayer().GetQueued(), nullptr);
    EXPECT_TRUE(o.PlayNext("shut"));
    EXPECT_STREQ(o.GetPlayer().GetCurrent()->name, "shut");
    EXPECT_FALSE(o.PlayNext("ajar"));
    EXPECT_EQ(o.GetPlayer().GetCurrent(), nullptr);

    // Released: no list, no drawer, nothing drawn; set up again it plays once more.
    o.Release();
    EXPECT_EQ(o.GetDrawer(), nullptr);
    // Update and Draw must still be callable after Release, when there is no drawer.
    o.Update();
    o.Draw();
    EXPECT_TRUE(TakeCommands().empty());
    o.Setup(&animations_, &registry_);
    EXPECT_STREQ(o.GetPlayer().GetCurrent()->name, "open");
}

TEST_F(StageObjectTest, SetupWithAnEmptyListMakesTheDrawerAndPlaysNothing)
{
    SpriteAnimationList empty;
    Object2D o;
    o.Setup(&empty, &registry_);
    EXPECT_NE(o.GetDrawer(), nullptr);
    EXPECT_EQ(o.GetPlayer().GetCurrent(), nullptr);
    o.PlayAnimation("open");
    EXPECT_EQ(o.GetPlayer().GetCurrent(), nullptr);
    o.SetCameras(camera_[0], camera_[0]);
    o.Update();
    o.Draw();
    EXPECT_TRUE(TakeCommands().empty()) << "no frame shown, nothing drawn";
}

TEST_F(StageObjectTest, A3DObjectDrawsItsModelTurnedScaledAndOnItsMotionFrame)
{
    object3d_test::ResourceTables tables;
    using namespace formats3d_tools;
    MuaModel m = SampleModel();
    m.extras = {"lamp.evt"};
    Evt0File e = SampleEvent();
    e.names[0] = {"body.dds"};
    e.names[1] = {};
    // The outer package holds one inner package each for models, motions and scripts. The model
    // names lamp.evt among its extras, and the texture body.dds comes from the separate image
    // package.
    object3d_test::OpenPackage pack(object3d_test::Package(
        {{"mdl.pac", object3d_test::Package({{"lamp.mua", WriteMua(m)}})},
         {"mot.pac", object3d_test::Package({{"sway_000.mot", WriteMmot(SampleMotion())}})},
         {"scr.pac", object3d_test::Package({{"lamp.evt", WriteEvt0(e)}})}}));
    object3d_test::OpenPackage images(object3d_test::Package({{"body.dds", object3d_test::WhiteDds()}}));
    game_3DObjectResourceManager manager;
    manager.AddResource("adv_obj", &pack.package, &images.package, 1);

    // Declared after the tables, packages and manager, so it is destroyed before the things its
    // model comes from.
    Object3D o;
    o.Draw();
    EXPECT_TRUE(TakeCommands().empty()) << "nothing before a model is loaded";
    o.LoadModel(&manager, "adv_obj", "lamp");
    const int32_t model = o.GetDrawer().GetModelHandle();
    ASSERT_NE(model, -1);
    // The name "other" is in no package, but it makes no difference because a model is already
    // loaded.
    o.LoadModel(&manager, "adv_obj", "other");
    EXPECT_EQ(o.GetDrawer().GetModelHandle(), model) << "a loaded model stays";

    o.PlayAnimation("sway");
    // Has no effect on a 3D object: the sway motion goes on and reaches frame 3 below.
    o.SetAnimation("ignored");
    o.SetDirection("right");
    o.SetDrawParam(21);
    StageObjectTransform& t = o.GetPosition();
    t.gravityScale = 0.0f;
    t.position[0] = 4.0f;
    t.scale[2] = 3.0f;
    // Each update moves the motion on by one frame, so three of them give the frame 3 expected in
    // the command.
    for (int i = 0; i < 3; ++i)
        o.Update();
    o.Draw();
    auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    RC_ModelHead h = cmds[0].As<RC_ModelHead>();
    EXPECT_EQ(h.model, uint32_t(model));
    EXPECT_FLOAT_EQ(h.position[0], 4.0f);
    EXPECT_FLOAT_EQ(h.scale[2], 3.0f);
    EXPECT_FLOAT_EQ(h.rotation[1], 180.0f * 6.2831855f / 360.0f);
    EXPECT_EQ(h.layer, 21u);
    EXPECT_EQ(h.frame, 3u);
    // Drawn without an update in between, so the 0 comes from PlayAnimation itself, even though
    // the same motion was already playing.
    o.PlayAnimation("sway");
    o.Draw();
    cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].As<RC_ModelHead>().frame, 0u) << "playing restarts the frame counter";
}

} // namespace
