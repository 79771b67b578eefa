/*
 * Keeps at most one task copy alive in a buffer allocated once per slot; Set and Clear end the old
 * copy before destroying it.
 */
#include "TZSrc/Scene/StageObject/ObjectTask.h"

#include <new>

namespace Scene::Common::Object {

ObjectTaskSlot::ObjectTaskSlot() : m_buffer(::operator new(kBufferSize, std::align_val_t(alignof(std::max_align_t)))) {}

ObjectTaskSlot::~ObjectTaskSlot()
{
    Drop();
    ::operator delete(m_buffer, std::align_val_t(alignof(std::max_align_t)));
}

void ObjectTaskSlot::Drop()
{
    // The buffer stays; only the copy built in it goes.
    if (m_task)
        m_task->~ObjectTask();
    m_task = nullptr;
}

void ObjectTaskSlot::Set(const ObjectTask& task)
{
    if (m_task)
        m_task->End();
    // `task` must not be this slot's own copy, because Drop destroys that before CloneInto reads
    // it.
    Drop();
    m_task = task.CloneInto(m_buffer, kBufferSize);
    if (m_task)
        m_task->Start();
}

void ObjectTaskSlot::Clear()
{
    if (m_task)
        m_task->End();
    Drop();
}

void ObjectTaskSlot::Step()
{
    if (!m_enabled || !m_task)
        return;
    m_task->Update();
    if (m_task->IsFinished())
        Clear();
}

} // namespace Scene::Common::Object
