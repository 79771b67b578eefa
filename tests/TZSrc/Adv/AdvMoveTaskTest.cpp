// The story move tasks on a bare placement record, stepped as an object steps: the task
// slot's step (the task's update, and its end once finished), then the velocity applied.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TZSrc/Adv/AdvMoveTask.h"
#include "TZSrc/Scene/StageObject/ObjectTask.h"

namespace {

using Scene::Adv::MoveTask;
using Scene::Adv::ObjectStraightMoveTask;
using Scene::Adv::ProjectileMoveTask;
using Scene::Common::Object::ObjectTaskSlot;
using Scene::Common::Object::StageObjectTransform;

// The velocity is applied after the task has run, so a task that ends and zeroes it adds no
// movement in that same call.
void Step(ObjectTaskSlot& slot, StageObjectTransform& t)
{
    slot.Step();
    for (int i = 0; i < 3; ++i)
        t.position[i] += t.velocity[i];
}

float Speed(const StageObjectTransform& t)
{
    return std::sqrt(t.velocity[0] * t.velocity[0] + t.velocity[1] * t.velocity[1] + t.velocity[2] * t.velocity[2]);
}

TEST(AdvMoveTask, EveryTaskFitsTheSlotsBuffer)
{
    EXPECT_LE(sizeof(ObjectStraightMoveTask), ObjectTaskSlot::kBufferSize);
    EXPECT_LE(sizeof(ProjectileMoveTask), ObjectTaskSlot::kBufferSize);
    EXPECT_LE(sizeof(Scene::Adv::CharacterStraightMoveTask), ObjectTaskSlot::kBufferSize);
}

TEST(AdvMoveTask, AStraightTaskWithoutWaypointsEndsAtOnceWithoutVelocity)
{
    StageObjectTransform t;
    t.velocity[0] = 3.0f;
    ObjectTaskSlot slot;
    ObjectStraightMoveTask task(&t);
    slot.Set(task);
    ASSERT_NE(slot.Get(), nullptr);
    slot.Step();
    EXPECT_EQ(slot.Get(), nullptr) << "ended at its first run";
    EXPECT_EQ(Speed(t), 0.0f);
}

// A speed of 0 isn't an arrival: the waypoint stays 5 away and the slot stays occupied, so nothing
// should wait for such a task to end.
TEST(AdvMoveTask, AtSpeedZeroAStraightTaskNeverMoves)
{
    StageObjectTransform t;
    ObjectTaskSlot slot;
    ObjectStraightMoveTask task(&t);
    task.speed = 0.0f;
    const float point[3] = {5, 0, 0};
    task.AddWaypoint(point);
    slot.Set(task);
    for (int i = 0; i < 50; ++i)
        Step(slot, t);
    EXPECT_NE(slot.Get(), nullptr) << "still running";
    EXPECT_EQ(t.position[0], 0.0f);
}

TEST(AdvMoveTask, AStraightTaskRunsThroughItsWaypointsAndStopsOnTheLast)
{
    StageObjectTransform t;
    t.gravityScale = 0.75f;
    ObjectTaskSlot slot;
    ObjectStraightMoveTask task(&t);
    task.speed = 0.5f;
    const float a[3] = {2, 0, 0}, b[3] = {2, 0, 2};
    task.AddWaypoint(a);
    task.AddWaypoint(b);
    slot.Set(task);
    EXPECT_EQ(t.gravityScale, 0.0f) << "no gravity while it moves";
    int frames = 0;
    // Two legs of 2 units at 0.5 a step take about eight steps, well below the 20 checked
    // afterwards. The cap of 100 keeps a task that never ends from hanging the test.
    while (slot.Get() != nullptr && frames < 100) {
        Step(slot, t);
        ++frames;
    }
    EXPECT_LT(frames, 20);
    EXPECT_FLOAT_EQ(t.position[0], 2.0f);
    EXPECT_FLOAT_EQ(t.position[2], 2.0f);
    EXPECT_EQ(Speed(t), 0.0f);
    EXPECT_EQ(t.gravityScale, 0.75f) << "given back at the end";
}

TEST(AdvMoveTask, AWaypointNearerThanAStepIsPassedWithoutASnap)
{
    StageObjectTransform t;
    ObjectTaskSlot slot;
    ObjectStraightMoveTask task(&t);
    task.speed = 0.5f;
    const float near[3] = {0.05f, 0, 0}, far[3] = {0, 0, 4};
    task.AddWaypoint(near);
    task.AddWaypoint(far);
    slot.Set(task);
    EXPECT_FLOAT_EQ(t.velocity[0], 0.5f) << "set out towards the first";
    // slot.Step() alone leaves the velocity unapplied, so a changed position here would mean a
    // snap. The waypoint 0.05 away is within one step of 0.5 and is passed; the new direction is
    // taken from the origin, (0, 0, 4), which gives (0, 0, 0.5). Snapped to 0.05, the velocity
    // would lean back in x by about -0.006.
    slot.Step();
    EXPECT_EQ(t.position[0], 0.0f) << "not put on the first waypoint";
    EXPECT_FLOAT_EQ(t.velocity[0], 0.0f);
    EXPECT_FLOAT_EQ(t.velocity[2], 0.5f) << "turned towards the second from where it is";
}

TEST(AdvMoveTask, ATaskHoldsFourWaypoints)
{
    StageObjectTransform t;
    ObjectStraightMoveTask task(&t);
    const float p[3] = {1, 2, 3};
    for (int i = 0; i < MoveTask::kMaxWaypoints; ++i)
        EXPECT_TRUE(task.AddWaypoint(p)) << i;
    EXPECT_FALSE(task.AddWaypoint(p));
    EXPECT_EQ(task.GetWaypointCount(), MoveTask::kMaxWaypoints);
}

TEST(AdvMoveTask, AThirtyFrameThrowSixAlongAndThreeUpLandsOnItsTarget)
{
    StageObjectTransform t;
    t.gravityScale = 1.0f;
    t.lastFallStep = -0.3f;
    ObjectTaskSlot slot;
    ProjectileMoveTask task(&t);
    const float target[3] = {6, 3, 0};
    // Along x the throw covers 6 / 30 = 0.2 a frame. Upwards, 30 * 0.1818333 - 0.00545556 * 30 *
    // 30 / 2 = 5.455 - 2.455 = 3, the height of the target.
    task.SetTarget(target, 30);
    slot.Set(task);
    const auto* running = static_cast<const ProjectileMoveTask*>(slot.Get());
    EXPECT_FLOAT_EQ(t.velocity[0], 0.2f);
    EXPECT_FLOAT_EQ(running->GetStepGravity(), 0.0054555557f);
    EXPECT_FLOAT_EQ(running->GetInitialSpeed(), 0.18183333f);
    EXPECT_EQ(t.lastFallStep, 0.0f);
    EXPECT_EQ(t.gravityScale, 0.0f);
    float highest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Step(slot, t);
        // The straight line to the target rises 0.5 for each unit along x. Halfway, at frame 15,
        // the height above it is (0.1818333 - 0.1) * 15 - 0.00545556 * 15 * 15 / 2 = 0.6137, the
        // value checked below.
        highest = std::max(highest, t.position[1] - 0.5f * t.position[0]);
    }
    EXPECT_NEAR(t.position[0], 6.0f, 1e-4f);
    EXPECT_NEAR(t.position[1], 3.0f, 1e-4f);
    EXPECT_NEAR(highest, 0.0204583f * 30.0f, 0.01f) << "the apex above the straight line";
    Step(slot, t);
    EXPECT_EQ(slot.Get(), nullptr) << "finished on the next run";
    EXPECT_EQ(Speed(t), 0.0f);
    EXPECT_EQ(t.gravityScale, 1.0f);
    EXPECT_EQ(t.lastFallStep, 0.0f) << "the fall speed stays 0";
}

TEST(AdvMoveTask, ANewTaskEndsTheOldOneWhichGivesItsGravityBackFirst)
{
    StageObjectTransform t;
    t.gravityScale = 0.7f;
    ObjectTaskSlot slot;
    ProjectileMoveTask throwing(&t);
    const float target[3] = {3, 1, 0};
    throwing.SetTarget(target, 20);
    slot.Set(throwing);
    Step(slot, t);
    ASSERT_EQ(t.gravityScale, 0.0f);
    ObjectStraightMoveTask walking(&t);
    walking.AddWaypoint(target);
    // Set has to end the throw before the walk starts: the throw gives back 0.7, the walk saves
    // that and sets 0. The other way round the walk would save 0, and Clear would leave the object
    // without gravity.
    slot.Set(walking);
    EXPECT_EQ(t.gravityScale, 0.0f);
    slot.Clear();
    EXPECT_EQ(t.gravityScale, 0.7f) << "the walk saved the scale the throw gave back";
}

TEST(AdvMoveTask, AThrowWithoutFramesLandsAtOnce)
{
    StageObjectTransform t;
    ObjectTaskSlot slot;
    ProjectileMoveTask task(&t);
    const float target[3] = {1, 2, 3};
    task.SetTarget(target, 0);
    slot.Set(task);
    // With 0 frames there is nothing to divide the way by, so Set puts the object straight on the
    // target, before any step.
    EXPECT_FLOAT_EQ(t.position[1], 2.0f);
    EXPECT_TRUE(std::isfinite(t.velocity[0]));
    slot.Step();
    EXPECT_EQ(slot.Get(), nullptr);
}

} // namespace
