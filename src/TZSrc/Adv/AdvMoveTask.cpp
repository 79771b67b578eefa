/*
 * Steers objects by writing velocities, either through a list of waypoints or along a thrown arc.
 * MoveTask holds the waypoint logic and leaves speed, turning and arrival to hooks that the
 * character and object tasks override. Start sets the first velocity, Update has to run once a
 * frame before the object applies its velocity, and End clears the velocity and, where gravity was
 * switched off, restores it. The tasks hold plain pointers to their target, which has to outlive
 * them.
 */
#include "TZSrc/Adv/AdvMoveTask.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Adv/AdvCharacter.h"

namespace Scene::Adv {

namespace {

float Length(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// `v` / |v|, or zero for a zero vector (an object already on its waypoint goes nowhere).
void Normalise(const float v[3], float out[3])
{
    const float length = Length(v);
    for (int i = 0; i < 3; ++i)
        out[i] = length > 0.0f ? v[i] / length : 0.0f;
}

void Towards(const float point[3], const float from[3], float out[3])
{
    const float d[3] = {point[0] - from[0], point[1] - from[1], point[2] - from[2]};
    Normalise(d, out);
}

} // namespace

// ---- Straight moves ----

bool MoveTask::AddWaypoint(const float point[3])
{
    if (m_count >= kMaxWaypoints)
        return false;
    std::memcpy(m_waypoints[m_count], point, sizeof m_waypoints[m_count]);
    ++m_count;
    return true;
}

void MoveTask::Start()
{
    // Without waypoints the task already counts as finished, index 0 having reached count 0.
    if (m_count == 0)
        return;
    m_index = 0;
    float unit[3];
    Towards(m_waypoints[0], m_target->position, unit);
    SetDirection(unit);
}

void MoveTask::Update()
{
    if (IsFinished())
        return;
    const float* goal = m_waypoints[m_index];
    const float d[3] = {goal[0] - m_target->position[0], goal[1] - m_target->position[1],
                        goal[2] - m_target->position[2]};
    // The velocity's length is the distance covered in one frame. With speed 2 and 5 to go, the
    // distance shrinks to 3 and then to 1; now 2 > 1 and the waypoint counts as reached. An exact
    // fit, 2 with 2 to go, still takes its step and is noticed on the next update.
    const float step = Length(m_target->velocity);
    if (step > Length(d)) {
        ++m_index;
        // A waypoint on the way is not stepped onto: the object turns to the next one from where
        // it stands. Only the last one sets the position exactly.
        if (m_index < m_count)
            HeadTo(m_waypoints[m_index]);
        else
            Arrive(goal);
        return;
    }
    float unit[3];
    Normalise(d, unit);
    // Aims again each frame from the present position, so a shift from outside is corrected. It
    // doesn't go through HeadTo, so a character turns only at the start and at a new waypoint.
    SetDirection(unit);
}

void MoveTask::HeadTo(const float point[3])
{
    float unit[3];
    Towards(point, m_target->position, unit);
    SetDirection(unit);
}

void MoveTask::Arrive(const float point[3]) { std::memcpy(m_target->position, point, sizeof m_target->position); }

void MoveTask::SetDirection(const float unit[3])
{
    // Asked for on every call, so a changed speed takes effect with the next update.
    const float speed = GetSpeed();
    for (int i = 0; i < 3; ++i)
        m_target->velocity[i] = unit[i] * speed;
}

void MoveTask::End()
{
    // Forgets the waypoints too: they have to be added again before another Start.
    m_index = 0;
    m_count = 0;
    std::memset(m_target->velocity, 0, sizeof m_target->velocity);
}

CharacterStraightMoveTask::CharacterStraightMoveTask(AdvCharacter* character)
    : MoveTask(&character->PositionBlock()), m_character(character)
{
}

void CharacterStraightMoveTask::SetArrivalAction(const char* name)
{
    // 15 characters and the terminating zero fill the buffer of 16. An empty name removes the
    // action.
    if (name != nullptr)
        std::snprintf(m_arrivalAction, sizeof m_arrivalAction, "%.15s", name);
}

void CharacterStraightMoveTask::Face()
{
    if (m_character->HasFlag(AdvCharacter::kFlagFixDirection))
        return;
    // Only movement towards positive x sets the flip: a velocity of (0, 0, 2) gives 0, just as one
    // towards negative x does.
    m_character->SetDrawFlip(Target()->velocity[0] > 0.0f ? 1 : 0);
}

void CharacterStraightMoveTask::Start()
{
    // The base goes first because Face reads the velocity it sets.
    MoveTask::Start();
    Face();
}

void CharacterStraightMoveTask::HeadTo(const float point[3])
{
    MoveTask::HeadTo(point);
    Face();
}

void CharacterStraightMoveTask::Arrive(const float point[3])
{
    MoveTask::Arrive(point);
    // Arrive is called for the last waypoint only, so a move that is ended early plays no arrival
    // action.
    if (m_arrivalAction[0] != '\0')
        m_character->PlayAction(m_arrivalAction);
}

float CharacterStraightMoveTask::GetSpeed() const { return m_speedSet ? m_speed : Target()->maxSpeed; }

void ObjectStraightMoveTask::Start()
{
    // Saved before it is zeroed below. Start and End have to pair up: a second Start without End
    // would save the zero.
    m_savedGravityScale = Target()->gravityScale;
    MoveTask::Start();
    Target()->lastFallStep = 0.0f;
    Target()->gravityScale = 0.0f;
}

void ObjectStraightMoveTask::End()
{
    MoveTask::End();
    Target()->gravityScale = m_savedGravityScale;
}

// ---- Throws ----

void ProjectileMoveTask::SetTarget(const float point[3], int32_t frames)
{
    std::memcpy(m_point, point, sizeof m_point);
    m_frames = frames;
}

void ProjectileMoveTask::Start()
{
    // Nothing resets the finished mark, so a throw that has ended can't be started again.
    if (m_finished)
        return;
    m_savedGravityScale = m_target->gravityScale;
    m_target->lastFallStep = 0.0f;
    m_target->gravityScale = 0.0f;
    m_counter = 0;
    if (m_frames < 1) {
        // No flight time to divide by: the throw lands at once.
        std::memcpy(m_target->position, m_point, sizeof m_target->position);
        std::memset(m_target->velocity, 0, sizeof m_target->velocity);
        m_finished = 1;
        return;
    }
    const float dx = m_point[0] - m_target->position[0];
    const float dy = m_point[1] - m_target->position[1];
    const float dz = m_point[2] - m_target->position[2];
    // The height is left out here, so the horizontal speed is constant: dx 30 and dz 40 in 10
    // frames are 50 units at 5 a frame, a velocity of (3, 0, 4).
    const float flat[3] = {dx, 0.0f, dz};
    float unit[3];
    Normalise(flat, unit);
    const float frames = float(m_frames);
    const float step = std::sqrt(dx * dx + dz * dz) / frames;
    m_target->velocity[0] = unit[0] * step;
    m_target->velocity[1] = 0.0f;
    m_target->velocity[2] = unit[2] * step;
    // Dividing by the frames makes the pull per frame weaker the longer the throw lasts.
    m_gravity = kGravity / frames;
    // Solves speed * f - gravity * f * f / 2 = dy for f = frames. For 10 frames and dy 0, gravity
    // is about 0.01637 and the speed about 0.0818, so the arc peaks about 0.205 above the start at
    // frame 5 and is back at the start height at frame 10.
    m_initialSpeed = (dy + m_gravity * frames * frames / 2.0f) / frames;
    m_startHeight = m_target->position[1];
}

void ProjectileMoveTask::Update()
{
    if (m_finished)
        return;
    // The finish comes one call after the last step: a throw of 10 frames sets ten velocities and
    // ends on the eleventh update.
    if (m_counter >= m_frames) {
        Finish();
        return;
    }
    ++m_counter;
    const float f = float(m_counter);
    // The velocity is the arc's height at this frame minus the present height, so rounding errors
    // don't add up. The x and z parts stay as Start set them.
    m_target->velocity[1] =
        (m_startHeight + m_initialSpeed * f - (m_gravity / 2.0f) * f * f) - m_target->position[1];
}

// Leaves the position alone: a throw ended early stops where it is, with its own gravity scale
// back.
void ProjectileMoveTask::End()
{
    std::memset(m_target->velocity, 0, sizeof m_target->velocity);
    m_target->gravityScale = m_savedGravityScale;
}

} // namespace Scene::Adv
