#pragma once
// Runs frames of a task list holding the save task until the save manager's request is
// over, as the game's frames would, and answers the state seen after each frame.
//
// Only the frames in which the manager itself moves on are limited. While the worker's file
// job runs, the frames go on without a count: its flush to the disk took seconds on a busy
// machine, and a limit counted in frames was a clock that failed sound saves. A job still
// running after two minutes is a fault.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Save/SaveUtil.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace save_test {

inline std::vector<int32_t> RunSaveRequest(QX_TaskList& tasks, const CSaveDataManager& manager)
{
    std::vector<int32_t> states;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (int frame = 0; frame < 20000;) {
        tasks.Run();
        states.push_back(manager.GetSaveState());
        if (manager.GetSaveState() == CSaveDataManager::kStateIdle)
            return states;
        const SaveUtil& worker = SaveUtil::GetInstance();
        if (!worker.HasJob() || worker.IsFinished()) {
            ++frame;
            continue;
        }
        if (std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "the save worker's job ran for two minutes";
            return states;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ADD_FAILURE() << "the save request never finished";
    return states;
}

} // namespace save_test
