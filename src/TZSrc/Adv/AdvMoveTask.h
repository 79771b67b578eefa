#pragma once
// The tasks that move story characters and stage objects: a straight move through up to
// four waypoints at a constant speed, and a parabolic throw onto a point in a given number
// of frames. A task never moves its object itself: each frame it sets the velocity in the
// object's placement record and the object's own step moves it, so a character's step runs
// the task before it applies the velocity. The move commands build a task on the stack and
// hand it to the object's task slot, which keeps its own copy.
#include <cstdint>

#include "TZSrc/Scene/StageObject/ObjectTask.h"
#include "TZSrc/Scene/StageObject/StageObjectTransform.h"

namespace Scene::Adv {

class AdvCharacter;

class MoveTask : public Common::Object::ObjectTask {
public:
    static constexpr int32_t kMaxWaypoints = 4;

    explicit MoveTask(Common::Object::StageObjectTransform* target) : m_target(target) {}

    void Update() override;
    void Start() override;
    void End() override;
    bool IsFinished() const override { return m_index >= m_count; }

    // False, storing nothing, once four waypoints are held: the task has room for no more.
    bool AddWaypoint(const float point[3]);
    int32_t GetWaypointCount() const { return m_count; }
    int32_t GetCurrentIndex() const { return m_index; }

protected:
    virtual void HeadTo(const float point[3]);
    virtual void Arrive(const float point[3]);
    // Velocity = `unit` x GetSpeed.
    virtual void SetDirection(const float unit[3]);
    virtual float GetSpeed() const = 0;

    Common::Object::StageObjectTransform* Target() const { return m_target; }

private:
    Common::Object::StageObjectTransform* m_target;
    float m_waypoints[kMaxWaypoints][3] = {};
    int32_t m_index = 0;
    int32_t m_count = 0;
};

class CharacterStraightMoveTask final : public MoveTask {
public:
    explicit CharacterStraightMoveTask(AdvCharacter* character);

    void Start() override;
    ObjectTask* CloneInto(void* buffer, size_t size) const override
    {
        return Common::Object::CloneTaskInto(*this, buffer, size);
    }

    // At most 15 characters; null leaves it unchanged.
    void SetArrivalAction(const char* name);
    void SetSpeed(float speed)
    {
        m_speed = speed;
        m_speedSet = 1;
    }
    void UseOwnSpeed() { m_speedSet = 0; }

protected:
    void HeadTo(const float point[3]) override;
    void Arrive(const float point[3]) override;
    // The override speed when set, else the character's maximum speed.
    float GetSpeed() const override;

private:
    // Faces the way the velocity goes along x, unless the character keeps its direction.
    void Face();

    AdvCharacter* m_character;
    char m_arrivalAction[16] = {};
    uint8_t m_speedSet = 0;
    float m_speed = 1.0f;
};

class ObjectStraightMoveTask final : public MoveTask {
public:
    explicit ObjectStraightMoveTask(Common::Object::StageObjectTransform* target) : MoveTask(target) {}

    // Gravity is off while the object moves; End gives the object its own back.
    void Start() override;
    void End() override;
    ObjectTask* CloneInto(void* buffer, size_t size) const override
    {
        return Common::Object::CloneTaskInto(*this, buffer, size);
    }

    float speed = 1.0f;

protected:
    float GetSpeed() const override { return speed; }

private:
    float m_savedGravityScale = 0.0f;
};

class ProjectileMoveTask final : public Common::Object::ObjectTask {
public:
    // The absolute value of the characters' free-fall gravity: a throw falls as they do.
    static constexpr float kGravity = 0.16366667f;

    explicit ProjectileMoveTask(Common::Object::StageObjectTransform* target) : m_target(target) {}

    void Update() override;
    void Start() override;
    void End() override;
    bool IsFinished() const override { return m_finished != 0; }
    ObjectTask* CloneInto(void* buffer, size_t size) const override
    {
        return Common::Object::CloneTaskInto(*this, buffer, size);
    }

    void SetTarget(const float point[3], int32_t frames);
    virtual void Finish() { m_finished = 1; }

    float GetStepGravity() const { return m_gravity; }
    float GetInitialSpeed() const { return m_initialSpeed; }

private:
    Common::Object::StageObjectTransform* m_target;
    uint8_t m_finished = 0;
    float m_point[3] = {};
    int32_t m_frames = 0;
    int32_t m_counter = 0;
    float m_startHeight = 0.0f;
    float m_initialSpeed = 0.0f;
    float m_gravity = 0.0f;
    float m_savedGravityScale = 0.0f;
};

} // namespace Scene::Adv
