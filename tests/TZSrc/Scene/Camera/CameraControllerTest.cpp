// Scene camera controllers writing real engine cameras: orbit placements, the reference
// camera, missing cameras and the manager's hand-over calls.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QXLib/Render/DX/QXDX_CCamera.h"
#include "QXLib/Save/SaveTestDirs.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Camera/CameraController.h"

namespace {

using namespace Scene::Common::Camera;

// Records each hook call by name, so that a test can compare the order of calls as a list. The
// focus is a plain member returned by pointer, so a test can write it before stepping the
// controller.
class Orbiting : public Base3DCameraController {
public:
    using Base3DCameraController::Base3DCameraController;
    void ControllerOp1() override { calls.push_back("op1"); }
    void ControllerOp2() override { calls.push_back("op2"); }
    void PrepareUpdate() override { calls.push_back("prepare"); }
    const float* GetFocus() override { return focus; }
    float focus[3] = {0, 0, 0};
    std::vector<std::string> calls;
};

// Puts two real cameras into the shared manager for each test, handles_[0] for the main and
// handles_[1] for the reference camera. The manager and the report log are global, so both are
// reset before and after each test to keep one test's state out of the next.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() : cwd_(dir_.Path()) {}
    void SetUp() override
    {
        QX_ResetReportLogForTests();
        CameraManager::GetInstance()->Init(2);
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(CameraManager::GetInstance()->AddItem(&factory_, &handles_[i]), 1);
    }
    void TearDown() override
    {
        CameraManager::GetInstance()->Init(2);
        QX_ResetReportLogForTests();
    }
    QX_CCamera* Camera(int i) { return CameraManager::GetInstance()->GetCamera(handles_[i]); }

    // Must stay declared before cwd_: members are built in this order and cwd_ takes its path from
    // here. They are destroyed in reverse, so the directory outlives the scope that works in it.
    save_test::TempDir dir_; // the assertion log goes here
    save_test::ScopedCwd cwd_;
    QXDX_CCameraFactory factory_;
    int32_t handles_[2] = {-1, -1};
};

void ExpectNear3(const float* actual, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(actual[0], x, 1e-5f) << what;
    EXPECT_NEAR(actual[1], y, 1e-5f) << what;
    EXPECT_NEAR(actual[2], z, 1e-5f) << what;
}

// The expected eye is an orbit of radius 10 at pitch 18 behind the origin: 10 * sin 18 = 3.09 up
// and 10 * cos 18 = 9.51 back along z. The camera stores its lens in radians, so 45 degrees is
// compared as about 0.785.
TEST_F(CameraControllerTest, TheDefaultOrbitLooksAtAPointAboveAndAheadOfTheFocus)
{
    Orbiting controller(handles_[0], handles_[1]);
    StepController(&controller);
    const QX_CCamera* main = Camera(0);
    ExpectNear3(main->eye, 0.0f, 3.0901699f, -9.5105652f, "eye");
    ExpectNear3(main->target, 0.0f, 1.0f, 5.0f, "look-at point");
    ExpectNear3(main->up, 0.0f, 1.0f, 0.0f, "up");
    EXPECT_NEAR(main->fovY, 45.0f * 6.2831855f / 360.0f, 1e-6f);
    EXPECT_FLOAT_EQ(main->aspect, 1.7777778f);
    // Stepping a controller directly calls neither op1 nor op2; those come from the manager's
    // hand-over.
    EXPECT_EQ(controller.calls, std::vector<std::string>{"prepare"});

    // The reference camera orbits the origin with its own wide lens.
    const QX_CCamera* reference = Camera(1);
    ExpectNear3(reference->eye, 0.0f, 3.0901699f, -9.5105652f, "reference eye");
    ExpectNear3(reference->target, 0.0f, 1.0f, 0.0f, "reference look-at point");
    EXPECT_NEAR(reference->fovY, 120.0f * 6.2831855f / 360.0f, 1e-6f);
}

TEST_F(CameraControllerTest, OrbitPlacementsFollowYawPitchAndFocus)
{
    struct Case {
        float yaw, pitch, focus[3], eye[3];
    };
    // The eye is the focus plus 10 * (-sin yaw * cos pitch, sin pitch, -cos yaw * cos pitch). Yaw
    // -90 from focus x 5 gives 5 + 10 = 15, and pitch 90 puts the eye straight above the focus, 2
    // + 10 = 12.
    const Case cases[] = {
        {90.0f, 0.0f, {0, 0, 0}, {-10.0f, 0.0f, 0.0f}},
        {180.0f, 0.0f, {0, 0, 0}, {0.0f, 0.0f, 10.0f}},
        {0.0f, 90.0f, {1, 2, 3}, {1.0f, 12.0f, 3.0f}},
        {-90.0f, 0.0f, {5, 0, 0}, {15.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Orbiting controller(handles_[0], handles_[1]);
        controller.MainOrbit().yaw = c.yaw;
        controller.MainOrbit().pitch = c.pitch;
        std::copy(c.focus, c.focus + 3, controller.focus);
        StepController(&controller);
        const std::string what = "yaw " + std::to_string(c.yaw) + " pitch " + std::to_string(c.pitch);
        ExpectNear3(Camera(0)->eye, c.eye[0], c.eye[1], c.eye[2], what.c_str());
    }
}

TEST_F(CameraControllerTest, ReadingACameraBackGivesTheStateThatWasWritten)
{
    Orbiting writer(handles_[0], handles_[1]);
    writer.MainOrbit().yaw = 33.0f;
    StepController(&writer);
    Orbiting reader(handles_[0], handles_[1]);
    // The reader is never stepped, so its state can come from nothing but the cameras the writer
    // filled. Yaw 33 moves the eye off both axes, which would show up swapped or negated
    // components.
    reader.ReadFromCamera();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(reader.State().eye[i], writer.State().eye[i], 1e-5f);
        EXPECT_NEAR(reader.State().look[i], writer.State().look[i], 1e-5f);
    }
    EXPECT_NEAR(reader.State().fovDegrees, 45.0f, 1e-4f);
    EXPECT_NEAR(reader.ReferenceState().fovDegrees, 120.0f, 1e-4f);
}

TEST_F(CameraControllerTest, AMissingCameraIsLoggedWithTheMainHandleAndChangesNothing)
{
    Orbiting controller(handles_[0], 7);
    // Copied by value, because Camera(1) points at the live camera and would otherwise be compared
    // with itself.
    const float before[3] = {Camera(1)->eye[0], Camera(1)->eye[1], Camera(1)->eye[2]};
    StepController(&controller);
    ExpectNear3(Camera(1)->eye, before[0], before[1], before[2], "untouched");
    Orbiting missing(9, handles_[1]);
    StepController(&missing);
    missing.ReadFromCamera();
    std::ifstream in("assert.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    char first[64], second[64];
    std::snprintf(first, sizeof first, "Not found QX_CCamera. handle[0x%8x]", uint32_t(handles_[0]));
    // The %8x pads with spaces, not zeros, so handle 9 is logged as seven spaces and a 9 after the
    // 0x.
    std::snprintf(second, sizeof second, "Not found QX_CCamera. handle[0x%8x]", 9u);
    EXPECT_NE(log.find(first), std::string::npos) << "a missing reference camera names the main handle\n" << log;
    EXPECT_NE(log.find(second), std::string::npos) << log;
}

TEST_F(CameraControllerTest, TheManagerHandsOverAndRunsItsCurrentController)
{
    Orbiting a(handles_[0], handles_[1]), b(handles_[0], handles_[1]);
    CameraControllerManager manager;
    EXPECT_EQ(manager.Update(), 1) << "idle without a controller";
    manager.SetController(&a);
    // Setting the same controller again is a full hand-over: a gets op2 and then op1 once more.
    // Setting b then ends a with a second op2, and the null controller ends b, after which Update
    // calls nothing.
    manager.SetController(&a);
    manager.SetController(&b);
    manager.Update();
    manager.SetController(nullptr);
    manager.Update();
    EXPECT_EQ(a.calls, (std::vector<std::string>{"op1", "op2", "op1", "op2"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"op1", "prepare", "op2"}));
    EXPECT_EQ(manager.GetController(), nullptr);
}

} // namespace
