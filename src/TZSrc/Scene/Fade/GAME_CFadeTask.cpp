/*
 * Keeps the frame counters of the fades and the table that owns the fade objects by kind. A task
 * counts between 0 and its duration in the sense its direction gives, and IsFadeEnd reads its two
 * flags to tell a waiting caller that it may go on.
 */
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"

int32_t GAME_CFadeTask::Reset()
{
    active = 0;
    counter = 0;
    return 1;
}

int32_t GAME_CFadeTask::Step()
{
    if (direction == 0) {
        ++counter;
        // With a duration of 30 the 30th step from 0 sets finished; later steps are held at 30, so
        // Ratio stays at 1.
        if (counter >= duration) {
            counter = duration;
            finished = 1;
        }
    } else {
        --counter;
        if (counter < 1) {
            counter = 0;
            active = 0;
            finished = 1;
        }
    }
    return 1;
}

int32_t GAME_CFadeTask::Setup(int32_t, int32_t) { return 0; }

float GAME_CFadeTask::Ratio() const
{
    if (duration <= 0)
        return 1.0f;
    return float(counter) / float(duration);
}

FadeTaskTable* FadeTaskTable::GetInstance()
{
    static FadeTaskTable table;
    return &table;
}

FadeTaskTable::~FadeTaskTable() { Clear(); }

int32_t FadeTaskTable::SetFadeTask(GAME_CFadeTaskFactory* factory, int32_t kind)
{
    if (kind < 0 || kind >= GAME_CFadeTask::kKindCount || !factory)
        return 0;
    GAME_CFadeTask* task = factory->Create();
    delete m_tasks[kind];
    m_tasks[kind] = task;
    return task ? 1 : 0;
}

GAME_CFadeTask* FadeTaskTable::GetFadeTask(int32_t kind) const
{
    if (kind < 0 || kind >= GAME_CFadeTask::kKindCount)
        return nullptr;
    return m_tasks[kind];
}

void FadeTaskTable::Clear()
{
    for (GAME_CFadeTask*& t : m_tasks) {
        delete t;
        t = nullptr;
    }
    enable = 1;
    darkCover = 0;
}

int32_t IsFadeEnd(int32_t kind)
{
    const GAME_CFadeTask* t = FadeTaskTable::GetInstance()->GetFadeTask(kind);
    if (!t)
        return 1;
    // A forward fade that has finished is still active, so testing active alone would make it look
    // as if it ran for ever.
    return (!t->active || t->finished) ? 1 : 0;
}
