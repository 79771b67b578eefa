#pragma once
// One scripted movement of a stage object (a straight move, a projectile arc: the story
// scenes supply the kinds). A stage object holds at most one task at a time, built by
// copying a template into the object's own 128-byte buffer, so a scene can hand the same
// template to many objects and no task outlives its object.
#include <cstddef>
#include <cstdint>
#include <new>

namespace Scene::Common::Object {

class ObjectTask {
public:
    virtual ~ObjectTask() = default;
    // One step of the movement.
    virtual void Update() {}
    virtual void Start() {}
    // Finishes the task where it is (the object's buffer is kept).
    virtual void End() {}
    virtual bool IsFinished() const { return false; }
    // A copy of this task built in `buffer` (`size` bytes, suitably aligned); null when the
    // task does not fit.
    virtual ObjectTask* CloneInto(void* buffer, size_t size) const = 0;
};

// The usual CloneInto body: a copy of `task` in the buffer when it fits.
template <class Task>
ObjectTask* CloneTaskInto(const Task& task, void* buffer, size_t size)
{
    static_assert(alignof(Task) <= alignof(std::max_align_t), "the task buffer is aligned for ordinary types");
    return sizeof(Task) <= size ? new (buffer) Task(task) : nullptr;
}

// The task slot every stage object embeds.
class ObjectTaskSlot {
public:
    static constexpr size_t kBufferSize = 128;

    ObjectTaskSlot();
    ~ObjectTaskSlot();
    ObjectTaskSlot(const ObjectTaskSlot&) = delete;
    ObjectTaskSlot& operator=(const ObjectTaskSlot&) = delete;

    // Ends the present task, then copies the template into the buffer and starts the copy.
    // A template that does not fit leaves the slot empty.
    void Set(const ObjectTask& task);
    // Ends the present task and empties the slot.
    void Clear();
    // Steps the task while the slot is enabled; a task that reports itself finished after
    // its step is ended and the slot emptied in the same call.
    void Step();

    void SetEnabled(bool on) { m_enabled = on ? 1 : 0; }
    bool IsEnabled() const { return m_enabled != 0; }
    ObjectTask* Get() const { return m_task; }

private:
    void Drop();

    int32_t m_enabled = 1;
    void* m_buffer;
    ObjectTask* m_task = nullptr;
};

} // namespace Scene::Common::Object
