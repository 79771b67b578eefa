#pragma once
// The engine's start-up and shutdown: creates the system managers, runs the start-up
// steps in their fixed order, adds the platform, input-monitor and preload tasks and runs
// the message loop. A failed step is reported by the fatal reporter with exactly its name
// and ends the run.
#include <cstdint>

class QX_TaskList;

// `beforeLoop`, when given, may add tasks of its own just before the loop starts (the
// frame budget of test runs). Returns the loop's result, or 0 after a failed step (the
// fatal report then decides the exit code).
int32_t EngineMain(int32_t displayMode, void (*beforeLoop)(QX_TaskList& tasks) = nullptr);
