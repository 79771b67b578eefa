#pragma once
// What the camera, character and stage command bodies share: the handle lookups that
// report a miss, and the point lists of the move commands.
#include <cstdint>
#include <vector>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/script/adv_script.h"

namespace advlib::scriptcmd {

// The character of the handle, or null after "Not found character. handleName[...]".
AdvStageCharacter* FindCharacterOrReport(AdvStage& stage, const char* handle);
// The stage object of the handle, or null after "Not found stageobject. handleName[...]".
AdvStageProp* FindPropOrReport(AdvStage& stage, const char* handle);

// A move's path: the points of the text a task can hold (the first four; the rest are
// reported, naming the command and the handle) and its length from `from` through them.
struct MovePath {
    float points[4][3] = {};
    int32_t count = 0;
    float length = 0.0f;
    const float* Last() const { return points[count - 1]; }
};
MovePath ReadMovePath(const char* command, const char* handle, const char* text, const float from[3]);

using Args = AdvScriptArg[kScriptArgCount];

// Each false when the id is none of its commands.
bool RunCameraCommand(AdvStage& stage, int32_t id, const Args& args);
bool RunCharacterCommand(AdvStage& stage, int32_t id, const Args& args);

// The argument, or null when the script left it out ("dummy").
const char* GivenOrNull(const char* text);

}  // namespace advlib::scriptcmd
