/*
 * Checks the list of tasks that a program runs once per frame, sorted by ascending priority.
 * AddTask has a factory create the task and files it by priority; Run walks the list, updates the
 * tasks in the run state, deletes the killed ones and returns how many it updated. The tasks write
 * their runs and deaths to a Journal, so the tests can compare the order of both. Search objects
 * select the tasks to find, kill or delete.
 */
#include "QXLib/Core/QX_TaskList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Must outlive the list, whose destructor deletes tasks that still write here. The tests therefore
// declare it before the list.
struct Journal {
    std::vector<std::string> runs;
    std::vector<std::string> deaths;
};

class RecTask : public QX_TaskNode {
public:
    RecTask(std::string n, Journal* j) : name(std::move(n)), journal(j) {}
    ~RecTask() override { journal->deaths.push_back(name); }
    int32_t Update() override
    {
        // Logged before the hook is called, so a task that kills itself in the hook still shows up
        // as run.
        journal->runs.push_back(name);
        if (onUpdate)
            onUpdate(this);
        return 0;
    }

    std::string name;
    Journal* journal;
    // Optional hook that lets a test change the task or the list in the middle of a Run.
    std::function<void(RecTask*)> onUpdate;
};

class RecFactory : public QX_TaskNodeFactory {
public:
    RecFactory(std::string n, Journal* j) : name(std::move(n)), journal(j) {}
    QX_TaskNode* Create() override { return new RecTask(name, journal); }
    std::string name;
    Journal* journal;
};

class NullFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return nullptr; }
};

// The list owns the returned task; the pointer is valid until the task is killed and removed or
// deleted.
RecTask* Add(QX_TaskList& list, const char* name, uint32_t priority, Journal& journal)
{
    RecFactory factory(name, &journal);
    return static_cast<RecTask*>(list.AddTask(&factory, priority));
}

using S = std::vector<std::string>;

TEST(QX_TaskList, RunsInAscendingPriorityAndEqualPrioritiesInAddedOrder)
{
    Journal j;
    QX_TaskList list;
    Add(list, "a", 100, j);
    Add(list, "b", 100, j);
    Add(list, "c", 100, j);
    Add(list, "low", 50, j);
    EXPECT_EQ(list.Run(), 4);
    EXPECT_EQ(j.runs, (S{"low", "a", "b", "c"}));
}

TEST(QX_TaskList, PrioritiesCompareUnsigned)
{
    Journal j;
    QX_TaskList list;
    Add(list, "top", 0xFFFFFFFFu, j);
    // Taken as signed, 0x80000000 and 0xFFFFFFFF would be negative and would run before the input
    // task.
    Add(list, "high", 0x80000000u, j);
    Add(list, "render", QX_TASKPRI_RENDER_CONTROLLER, j);
    Add(list, "input", QX_TASKPRI_INPUT, j);
    list.Run();
    EXPECT_EQ(j.runs, (S{"input", "render", "high", "top"}));
}

TEST(QX_TaskList, AddTaskSetsPrioritySerialAndState)
{
    Journal j;
    QX_TaskList list;
    RecTask* first = Add(list, "a", 7, j);
    RecTask* second = Add(list, "b", 3, j);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->priority, 7u);
    EXPECT_EQ(second->priority, 3u);
    EXPECT_EQ(first->state, QX_TaskNode::STATE_RUN);
    // Serials follow the order of adding, not the place in the list: b has the lower priority
    // value and runs first, yet its serial is one higher.
    EXPECT_EQ(second->serial, first->serial + 1);
}

TEST(QX_TaskList, FactoryFailuresAddNothing)
{
    QX_TaskList list;
    NullFactory nothing;
    EXPECT_EQ(list.AddTask(nullptr, 1), nullptr);
    EXPECT_EQ(list.AddTask(&nothing, 1), nullptr);
    EXPECT_EQ(list.list.GetCount(), 0);
    EXPECT_EQ(list.Run(), 0);
}

TEST(QX_TaskList, TaskKillingItselfRunsThisFrameAndIsGoneAfter)
{
    Journal j;
    QX_TaskList list;
    Add(list, "a", 1, j);
    RecTask* self = Add(list, "self", 2, j);
    Add(list, "c", 3, j);
    // Sets nothing but the state; the task must stay alive until its Update has returned, and Run
    // deletes it afterwards.
    self->onUpdate = [](RecTask* t) { t->state = QX_TaskNode::STATE_KILL; };
    // The dying task counts for this frame, so the answer is 3 and drops to 2 in the next.
    EXPECT_EQ(list.Run(), 3);
    EXPECT_EQ(j.deaths, (S{"self"}));
    EXPECT_EQ(list.list.GetCount(), 2);
    j.runs.clear();
    EXPECT_EQ(list.Run(), 2);
    EXPECT_EQ(j.runs, (S{"a", "c"}));
}

TEST(QX_TaskList, KillTaskFromAnUpdateRemovesInTheSameFrame)
{
    Journal j;
    QX_TaskList list;
    RecTask* killer = Add(list, "killer", 1, j);
    Add(list, "scene1", QX_TASKPRI_SCENE, j);
    Add(list, "scene2", QX_TASKPRI_SCENE, j);
    Add(list, "render", QX_TASKPRI_RENDER_CONTROLLER, j);
    killer->onUpdate = [&list](RecTask*) {
        QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
        // KillTask answers with the number of tasks it matched, here both scenes.
        EXPECT_EQ(list.KillTask(&scenes), 2);
    };
    // The killed tasks are behind the killer: they do not run and are removed.
    EXPECT_EQ(list.Run(), 2);
    EXPECT_EQ(j.runs, (S{"killer", "render"}));
    EXPECT_EQ(j.deaths, (S{"scene1", "scene2"}));
    QX_TaskSerchEngine_PriorityEqual scene(QX_TASKPRI_SCENE);
    EXPECT_EQ(list.SearchTask(&scene), nullptr);
}

TEST(QX_TaskList, TaskAddedDirectlyBehindTheRunningOneWaitsAFrame)
{
    Journal j;
    QX_TaskList list;
    RecTask* spawner = Add(list, "spawner", 10, j);
    Add(list, "b", 20, j);
    spawner->onUpdate = [&](RecTask* t) {
        Add(list, "behind", 10, j);  // equal priority: directly behind the spawner
        Add(list, "later", 30, j);   // behind b, the already taken successor
        // Without this the second Run would spawn two more tasks and its count would be wrong.
        t->onUpdate = nullptr;
    };
    // Run picks the successor before it updates a task. With b already picked, "behind" is passed
    // over, while "later" stands after b and is still reached: three updates, then four in the
    // next frame.
    EXPECT_EQ(list.Run(), 3);
    EXPECT_EQ(j.runs, (S{"spawner", "b", "later"}));
    j.runs.clear();
    EXPECT_EQ(list.Run(), 4);
    EXPECT_EQ(j.runs, (S{"spawner", "behind", "b", "later"}));
}

TEST(QX_TaskList, TasksInOtherStatesStayButDoNotRun)
{
    Journal j;
    QX_TaskList list;
    RecTask* a = Add(list, "a", 1, j);
    RecTask* b = Add(list, "b", 2, j);
    // A state that means neither run nor kill suspends the task: it keeps its place in the list
    // and is not counted.
    a->state = 1;
    EXPECT_EQ(list.Run(), 1);
    EXPECT_EQ(j.runs, (S{"b"}));
    b->state = 5;
    // Nothing runs: the count is 0, which ends the program.
    EXPECT_EQ(list.Run(), 0);
    EXPECT_EQ(list.list.GetCount(), 2);
    EXPECT_TRUE(j.deaths.empty());
}

TEST(QX_TaskList, SearchKillAndDeleteWithoutMatch)
{
    Journal j;
    QX_TaskList list;
    Add(list, "a", QX_TASKPRI_PLATFORM, j);
    QX_TaskSerchEngine_PriorityEqual none(QX_TASKPRI_SCENE);
    QX_TaskSerchEngine_PriorityMask noneMask(QX_TASKPRI_SCENE_MASK);
    EXPECT_EQ(list.SearchTask(&none), nullptr);
    EXPECT_EQ(list.KillTask(&none), 0);
    EXPECT_EQ(list.DeleteTask(&none), 0);
    EXPECT_EQ(list.KillTask(&noneMask), 0);
    // A null search object matches nothing, as does one that finds no task.
    EXPECT_EQ(list.SearchTask(nullptr), nullptr);
    EXPECT_EQ(list.KillTask(nullptr), 0);
    EXPECT_EQ(list.DeleteTask(nullptr), 0);
    EXPECT_EQ(list.Run(), 1);
}

TEST(QX_TaskList, SearchFindsTheFirstMatchInListOrder)
{
    Journal j;
    QX_TaskList list;
    Add(list, "x", 5, j);
    RecTask* first = Add(list, "s1", QX_TASKPRI_SCENE, j);
    Add(list, "s2", QX_TASKPRI_SCENE, j);
    QX_TaskSerchEngine_PriorityEqual scene(QX_TASKPRI_SCENE);
    // The two scenes have equal priority, so the one added first comes first.
    EXPECT_EQ(list.SearchTask(&scene), first);
}

TEST(QX_TaskList, DeleteTaskDeletesAtOnce)
{
    Journal j;
    QX_TaskList list;
    Add(list, "a", 1, j);
    Add(list, "s1", QX_TASKPRI_SCENE, j);
    Add(list, "b", 2, j);
    Add(list, "s2", QX_TASKPRI_SCENE, j);
    QX_TaskSerchEngine_PriorityEqual scene(QX_TASKPRI_SCENE);
    EXPECT_EQ(list.DeleteTask(&scene), 2);
    // Read before any Run: unlike a kill from an update, the deletion does not wait for the walk
    // to reach the tasks.
    EXPECT_EQ(j.deaths, (S{"s1", "s2"}));
    EXPECT_EQ(list.Run(), 2);
    EXPECT_EQ(j.runs, (S{"a", "b"}));
}

TEST(QX_TaskList, DestructorDeletesEveryTaskInListOrder)
{
    Journal j;
    {
        QX_TaskList list;
        Add(list, "b", 2, j);
        Add(list, "a", 1, j);
        Add(list, "c", 3, j);
    }
    // The order is that of the priorities 1, 2, 3, not the order of adding, which was b, a, c.
    EXPECT_EQ(j.deaths, (S{"a", "b", "c"}));
}

} // namespace
