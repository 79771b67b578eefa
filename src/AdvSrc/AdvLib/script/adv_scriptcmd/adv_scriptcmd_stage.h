#pragma once
// The bodies of the camera, character and stage commands (bound in the command table by
// BindStageCommands). Each looks its handle up on the running scene's stage (GetAdvStage)
// and changes it at once; none makes the script wait. With no stage installed they do
// nothing. Missing handles, unknown words and empty point
// lists go to the command report (AdvCommandReport.h) and change nothing else.
#include <cstdint>

#include "AdvSrc/AdvLib/script/adv_script.h"

namespace advlib {

// Runs the command when it is one of the camera, character or stage commands (ids 26 to
// 32, 39 to 50 and 55 to 58); false for any other id.
bool RunStageCommand(int32_t id, const AdvScriptArg (&args)[kScriptArgCount]);

// Easing of a camera move: "sigmoid" (exactly) is {1, 4.0}, anything else {0, 0}.
struct AdvCameraEasing {
    int32_t kind = 0;
    float gain = 0.0f;
};
AdvCameraEasing ParseCameraEasing(const char* curve);

// The index of an action slot name ("newtral", "falling", "landing", "default_move",
// "default_jump"), or 6 when it is none of them.
constexpr int32_t kNoActionSlot = 6;
int32_t AdvActionSlotIndex(const char* name);

// A facing word: cut to 15 characters, A-Z lower-cased; "right"/"r" 1, "left"/"l" 0, else -1.
int32_t ParseFacing(const char* direction);

}  // namespace advlib
