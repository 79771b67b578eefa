#pragma once
// Screen fades: one task object per fade kind (0-11), held in the process-wide fade task
// table and stepped and drawn by the fade controller task once per frame. A fade task is
// not a task-list node; the table owns it for the whole run.
#include <cstdint>

class GAME_CFadeTask {
public:
    static constexpr int32_t kKindCount = 12;

    GAME_CFadeTask() = default;
    GAME_CFadeTask(const GAME_CFadeTask&) = delete;
    GAME_CFadeTask& operator=(const GAME_CFadeTask&) = delete;
    virtual ~GAME_CFadeTask() = default;

    // Inactive, counter 0.
    virtual int32_t Reset();
    // Direction 0: counter + 1, and at the duration counter = duration and finished (the
    // fade stays active and keeps drawing its covered picture). Other directions: counter
    // - 1, and below 1 counter = 0, inactive and finished. Returns 1.
    virtual int32_t Step();
    virtual int32_t Draw() { return 1; }
    // The set-up of the two kinds that have one (the break and the background change);
    // the others ignore it and answer 0.
    virtual int32_t Setup(int32_t mode, int32_t parameter);

    // duration / counter as a ratio; a fade of no length (0 or fewer frames) counts as
    // complete, so nothing divides by zero.
    float Ratio() const;

    int32_t duration = 0;    // frames
    int32_t counter = 0;     // frames
    int32_t finished = 0;
    int32_t active = 0;
    int32_t direction = 0;   // 0 towards the covered state (counting up), else back
};

// Makes one fade task; the table deletes what it makes.
class GAME_CFadeTaskFactory {
public:
    virtual ~GAME_CFadeTaskFactory() = default;
    // A new task, or null when the factory makes nothing.
    virtual GAME_CFadeTask* Create() = 0;
};

class FadeTaskTable {
public:
    static FadeTaskTable* GetInstance();

    FadeTaskTable() = default;
    FadeTaskTable(const FadeTaskTable&) = delete;
    FadeTaskTable& operator=(const FadeTaskTable&) = delete;
    ~FadeTaskTable();

    // 0 for a kind outside 0-11 (nothing is made). Otherwise creates the task through the
    // factory, deletes the task that was in that slot and stores the new one (null when the
    // factory made nothing); 1 when a task was stored.
    int32_t SetFadeTask(GAME_CFadeTaskFactory* factory, int32_t kind);
    // The task of that kind; null for a kind outside 0-11 or one not created.
    GAME_CFadeTask* GetFadeTask(int32_t kind) const;
    // Deletes every task; the flags return to their start values (shutdown and tests).
    void Clear();

    int32_t enable = 1;        // 0: the controller neither steps nor draws
    int32_t darkCover = 0;     // 1: one dark rectangle over the next frame

private:
    GAME_CFadeTask* m_tasks[GAME_CFadeTask::kKindCount] = {};
};

// 1 when the fade of that kind is inactive or has finished (also for a kind with no task
// or outside 0-11: nothing is running there), 0 while it runs.
int32_t IsFadeEnd(int32_t kind);
