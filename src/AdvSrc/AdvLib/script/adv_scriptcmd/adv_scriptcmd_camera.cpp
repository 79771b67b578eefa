// The camera commands: moving and following the look-at point, zooming, shaking.
#include <cstring>

#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd_shared.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd_stage.h"

namespace advlib {

namespace {

// Each id must be the command's index in kAdvCommandNames, and the four must stay consecutive
// because RunCameraCommand tests only the first and last.
constexpr int32_t kCmdLookatPosition = 55;
constexpr int32_t kCmdLookatCharacter = 56;
constexpr int32_t kCmdZoom = 57;
constexpr int32_t kCmdShake = 58;
constexpr float kSigmoidGain = 4.0f;

}  // namespace

// Null and every word but "sigmoid" take the default easing, without a report.
AdvCameraEasing ParseCameraEasing(const char* curve)
{
    // The comparison is exact: "Sigmoid" is linear.
    if (curve != nullptr && std::strcmp(curve, "sigmoid") == 0)
        return {1, kSigmoidGain};
    return {};
}

namespace scriptcmd {

bool RunCameraCommand(AdvStage& stage, int32_t id, const Args& args)
{
    // False means the id belongs to another group; true means it is a camera command, even when a
    // missing camera or character left nothing to do.
    if (id < kCmdLookatPosition || id > kCmdShake)
        return false;
    AdvStageCamera* camera = stage.GetCamera();
    if (camera == nullptr)
        return true;
    switch (id) {
    case kCmdLookatPosition: {
        const float point[3] = {args[1].real, args[2].real, args[3].real};
        camera->MoveTo(args[0].integer, point);
        const AdvCameraEasing easing = ParseCameraEasing(args[4].string);
        camera->SetEasing(easing.kind, easing.gain);
        break;
    }
    case kCmdLookatCharacter: {
        // An unknown handle leaves the camera's movement and easing as they were.
        AdvStageCharacter* character = FindCharacterOrReport(stage, args[1].string);
        if (character == nullptr)
            break;
        camera->Follow(args[0].integer, character->GetCharacterPosition());
        const AdvCameraEasing easing = ParseCameraEasing(args[2].string);
        camera->SetEasing(easing.kind, easing.gain);
        break;
    }
    case kCmdZoom: camera->ZoomTo(args[0].integer, args[1].real); break;
    case kCmdShake: {
        // The shake has no depth part: arguments 2 and 3 fill the first two axes and the third
        // stays 0.
        const float amplitude[3] = {args[2].real, args[3].real, 0.0f};
        // Any word but "sin", including an unbound slot's "dummy", gives the random shake, which
        // ignores argument 4.
        if (std::strcmp(args[0].string, "sin") == 0)
            camera->StartSineShake(args[1].integer, amplitude, float(args[4].integer));
        else
            camera->StartRandomShake(args[1].integer, amplitude);
        break;
    }
    default: break;
    }
    return true;
}

}  // namespace scriptcmd

}  // namespace advlib
