/*
 * Keeps tasks in one list sorted by priority, and runs, marks, finds and deletes them by walking
 * from the head. AddTask alone sets the order, at insertion. KillTask writes a state and frees
 * nothing; the second pass of Run does the unlinking and deleting, so a kill during an Update
 * leaves the first pass's pointers valid. DeleteTask frees at once.
 */
#include "QXLib/Core/QX_TaskList.h"

namespace {
// Process-wide task serial counter; every added task takes the next value.
int32_t g_taskSerial = 0;

QX_TaskNode* NextTask(const QX_ListNode* node)
{
    return static_cast<QX_TaskNode*>(node->GetNext());
}
} // namespace

int QX_TaskSerchEngine_PriorityEqual::IsMatch(const QX_TaskNode* task) const
{
    return task && task->priority == key ? 1 : 0;
}

int QX_TaskSerchEngine_PriorityMask::IsMatch(const QX_TaskNode* task) const
{
    // With the key 0x8000000, priority 0x8000001 matches and 0x10000001 does not; a key of 0
    // matches nothing.
    return task && (task->priority & key) != 0 ? 1 : 0;
}

QX_TaskList::~QX_TaskList() { list.DeleteAll(); }

QX_TaskNode* QX_TaskList::AddTask(QX_TaskNodeFactory* factory, uint32_t priority)
{
    if (!factory)
        return nullptr;
    // Behind every task of equal priority, so equal priorities run in the order added.
    auto* position = static_cast<QX_TaskNode*>(list.head);
    // Adding 20 to 10, 20, 30 stops at 30.
    while (position && position->priority <= priority)
        position = NextTask(position);

    QX_TaskNode* task = factory->Create();
    if (!task)
        return nullptr;
    task->priority = priority;
    task->serial = g_taskSerial;
    // Adding as unsigned makes the counter wrap to negative after 2147483647, where signed
    // overflow would be undefined.
    g_taskSerial = static_cast<int32_t>(static_cast<uint32_t>(g_taskSerial) + 1u);
    task->state = QX_TaskNode::STATE_RUN;

    if (position)
        list.InsertBefore(position, task);
    else
        list.AddTail(task);
    return task;
}

int32_t QX_TaskList::Run()
{
    int32_t updated = 0;
    // The successor is taken before Update, so a task an Update adds directly behind the
    // running one waits for the next frame.
    for (auto* task = static_cast<QX_TaskNode*>(list.head); task;) {
        QX_TaskNode* following = NextTask(task);
        // State is read at the task's turn: a task killed earlier in the pass is skipped, one
        // killed after its turn has already run this frame.
        if (task->state == QX_TaskNode::STATE_RUN) {
            task->Update();
            ++updated;
        }
        task = following;
    }
    for (auto* task = static_cast<QX_TaskNode*>(list.head); task;) {
        // Read before the delete, which destroys the node's links.
        QX_TaskNode* following = NextTask(task);
        if (task->state == QX_TaskNode::STATE_KILL) {
            list.Remove(task);
            delete task;
        }
        task = following;
    }
    return updated;
}

int32_t QX_TaskList::KillTask(const QX_TaskSerchEngine* engine)
{
    if (!engine)
        return 0;
    int32_t marked = 0;
    for (auto* task = static_cast<QX_TaskNode*>(list.head); task; task = NextTask(task)) {
        if (engine->IsMatch(task)) {
            task->state = QX_TaskNode::STATE_KILL;
            // A task already in state 2 is counted again.
            ++marked;
        }
    }
    return marked;
}

int32_t QX_TaskList::DeleteTask(const QX_TaskSerchEngine* engine)
{
    if (!engine)
        return 0;
    int32_t deleted = 0;
    for (auto* task = static_cast<QX_TaskNode*>(list.head); task;) {
        QX_TaskNode* following = NextTask(task);
        if (engine->IsMatch(task)) {
            list.Remove(task);
            delete task;
            ++deleted;
        }
        task = following;
    }
    return deleted;
}

QX_TaskNode* QX_TaskList::SearchTask(const QX_TaskSerchEngine* engine) const
{
    if (!engine)
        return nullptr;
    for (auto* task = static_cast<QX_TaskNode*>(list.head); task; task = NextTask(task))
        if (engine->IsMatch(task))
            return task;
    return nullptr;
}
