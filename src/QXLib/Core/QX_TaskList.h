#pragma once
// The task list: everything that runs every frame is a task, kept in ascending order of
// an unsigned 32-bit priority. One Run of the list is one frame. Tasks are made only by
// factories and deleted only by the list.

#include <cstdint>

#include "QXLib/Core/QX_LooseList.h"

// Fixed task priorities, in frame order (the list runs them in ascending order).
constexpr uint32_t QX_TASKPRI_INPUT = 0x1001000;             // input task
constexpr uint32_t QX_TASKPRI_SYSTEM_KEY = 0x1002000;        // + i (i = 0, 1): system key controllers
constexpr uint32_t QX_TASKPRI_CREDIT = 0x1002010;            // credit task
constexpr uint32_t QX_TASKPRI_BATTLE_KEY = 0x1003000;        // + pad (0..3): battle key controllers
constexpr uint32_t QX_TASKPRI_OPTION_KEY = 0x1003800;        // + pad (0..3): option key controllers
constexpr uint32_t QX_TASKPRI_FILE_CONTROLLER = 0x1004000;   // file controller
constexpr uint32_t QX_TASKPRI_SAVE = 0x1005000;              // save task
constexpr uint32_t QX_TASKPRI_PLATFORM = 0x1006000;          // platform task
constexpr uint32_t QX_TASKPRI_SCENE_CONTROLLER = 0x1006001;  // scene controller
constexpr uint32_t QX_TASKPRI_INPUT_MONITOR = 0x1008000;     // input monitor task
constexpr uint32_t QX_TASKPRI_NETWORK_RECEIVER = 0x1010000;  // network receiver
constexpr uint32_t QX_TASKPRI_NETWORK = 0x1020000;           // network task
constexpr uint32_t QX_TASKPRI_FADE = 0x1200000;              // fade controller
constexpr uint32_t QX_TASKPRI_DEBUG_MENU = 0x2000001;        // debug menu tasks
constexpr uint32_t QX_TASKPRI_SCENE = 0x8000001;             // scene tasks and the preload task
constexpr uint32_t QX_TASKPRI_SCENE_MASK = 0x8000000;        // kills every scene task (PriorityMask)
constexpr uint32_t QX_TASKPRI_EVENT_CONTROL = 0x10000001;    // event control task
constexpr uint32_t QX_TASKPRI_NETWORK_SENDER = 0x30000000;   // network sender
constexpr uint32_t QX_TASKPRI_SOUND_CONTROLLER = 0x40000002; // sound controller
constexpr uint32_t QX_TASKPRI_CAMERA_CONTROLLER = 0x40000003;// camera controller
constexpr uint32_t QX_TASKPRI_PARTICLE = 0x40000004;         // particle task
constexpr uint32_t QX_TASKPRI_RENDER_CONTROLLER = 0x40000005;// render controller (draws and paces)

class QX_Task {
public:
    virtual int32_t Run() = 0;
    virtual ~QX_Task() = default;
};

class QX_TaskNode : public QX_ListNode {
public:
    // State words: 0 runs every frame; 2 is removed at the end of the frame; any other
    // value keeps the task in the list without running it.
    static constexpr int32_t STATE_RUN = 0;
    static constexpr int32_t STATE_KILL = 2;

    // The per-frame body; the list ignores its result.
    virtual int32_t Update() = 0;

    int32_t serial = 0;
    uint32_t priority = 0;
    int32_t state = STATE_RUN;
};

// A small object made on the stack by the caller; it may carry data the task receives.
class QX_TaskNodeFactory {
public:
    virtual ~QX_TaskNodeFactory() = default;
    // A new, constructed task.
    virtual QX_TaskNode* Create() = 0;
};

// Selects tasks for SearchTask, KillTask and DeleteTask.
class QX_TaskSerchEngine {
public:
    virtual ~QX_TaskSerchEngine() = default;
    virtual int IsMatch(const QX_TaskNode* task) const = 0;
};

// Priority equals the key.
class QX_TaskSerchEngine_PriorityEqual : public QX_TaskSerchEngine {
public:
    explicit QX_TaskSerchEngine_PriorityEqual(uint32_t k) : key(k) {}
    int IsMatch(const QX_TaskNode* task) const override;
    uint32_t key;
};

// Priority AND key is not 0.
class QX_TaskSerchEngine_PriorityMask : public QX_TaskSerchEngine {
public:
    explicit QX_TaskSerchEngine_PriorityMask(uint32_t k) : key(k) {}
    int IsMatch(const QX_TaskNode* task) const override;
    uint32_t key;
};

class QX_TaskList : public QX_Task {
public:
    QX_TaskList() = default;
    QX_TaskList(const QX_TaskList&) = delete;
    QX_TaskList& operator=(const QX_TaskList&) = delete;
    // Unlinks and deletes every task, in list order.
    ~QX_TaskList() override;

    // Runs every task in state 0 (the successor is taken before each Update), then
    // removes and deletes every task in state 2. Returns the number of tasks updated.
    int32_t Run() override;

    // Creates the task through the factory and inserts it behind every task of lower or
    // equal priority (unsigned order). Null when the factory is null or made nothing.
    QX_TaskNode* AddTask(QX_TaskNodeFactory* factory, uint32_t priority);
    // Marks every matching task with state 2; returns how many.
    int32_t KillTask(const QX_TaskSerchEngine* engine);
    // Unlinks and deletes every matching task at once; returns how many. Not to be used
    // from inside an Update (use KillTask there).
    int32_t DeleteTask(const QX_TaskSerchEngine* engine);
    // The first matching task in list order, or null.
    QX_TaskNode* SearchTask(const QX_TaskSerchEngine* engine) const;

    // The tasks, in ascending priority.
    QX_LooseList list;
};
