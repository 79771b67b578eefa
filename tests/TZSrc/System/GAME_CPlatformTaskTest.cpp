/*
 * Runs the platform task from a task list and counts the Update() calls that reach the installed
 * platform service, then runs it again with no service installed.
 */
#include "TZSrc/System/GAME_CPlatformTask.h"

#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Platform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CountingPlatform : public zel::domain::service::Platform {
public:
    explicit CountingPlatform(int* updates) : updates_(updates) {}
    void Update() override { ++*updates_; }

private:
    int* updates_;
};

TEST(GAME_CPlatformTask, PumpsThePlatformServiceOnceAFrame)
{
    int updates = 0;
    // The registry takes ownership of the platform, so the count is kept outside it, in the test.
    zel::GetServices().Install(zel::ServiceRegistry::kPlatform, std::make_unique<CountingPlatform>(&updates));
    {
        QX_TaskList tasks;
        GAME_CPlatformTaskFactory factory;
        ASSERT_NE(tasks.AddTask(&factory, QX_TASKPRI_PLATFORM), nullptr);
        tasks.Run();
        tasks.Run();
        // Two runs of the list give two updates.
        EXPECT_EQ(updates, 2);
    }
    zel::GetServices().Clear();

    // Without a platform service the task simply waits.
    QX_TaskList tasks;
    GAME_CPlatformTaskFactory factory;
    tasks.AddTask(&factory, QX_TASKPRI_PLATFORM);
    EXPECT_EQ(tasks.Run(), 1);
}

} // namespace
