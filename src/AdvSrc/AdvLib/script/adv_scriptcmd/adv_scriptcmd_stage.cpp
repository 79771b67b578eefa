// The stage commands: the background model, the stage placement and the stage objects; and
// the one entry of the camera, character and stage command bodies.
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd_stage.h"

#include <cstring>
#include <utility>

#include "AdvSrc/AdvLib/script/adv_scriptcmd/AdvCommandReport.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd_shared.h"

namespace advlib {

namespace {

// These values are also positions in kAdvCommandNames and are repeated in BindStageCommands, so
// they must change together.
enum StageCommand : int32_t {
    kCmdBgModel = 26, kCmdBgMotion = 27, kCmdStageObject = 28, kCmdMoveStageObject = 29, kCmdAnimStageObject = 30,
    kCmdFaceStageObject = 31, kCmdSetStageObjectShadowVisible = 32
};

void MoveStageObject(AdvStageProp& prop, const scriptcmd::Args& args)
{
    const char* handle = args[0].string;
    const int32_t frames = args[1].integer;
    const char* mode = args[2].string;
    const scriptcmd::MovePath path =
        scriptcmd::ReadMovePath("move_stageobject", handle, args[3].string, prop.GetPropPosition());
    // Has to come before PlaceAt: with a count of 0, Last would read the row before the first.
    if (path.count == 0) {
        ReportScriptCommand("%s(%s, %d, %s, %s); vectorText is invalid format.", "move_stageobject", handle,
                            int(frames), mode, args[3].string);
        return;
    }
    // Also keeps the division below away from zero. The object jumps to the last point, whatever
    // the mode. A straight move gets a speed instead: a length of 7 over 14 frames is 0.5 per
    // frame. A projectile uses the first point only.
    if (frames <= 0)
        prop.PlaceAt(path.Last());
    else if (std::strcmp(mode, "straight") == 0)
        prop.StartStraightMove(path.points, path.count, path.length / float(frames));
    else if (std::strcmp(mode, "projectile") == 0)
        prop.StartThrow(path.points[0], frames);
}

// The result tells whether the id belongs here, not whether the command worked: a missing stage
// object still gives true.
bool RunStageObjectCommand(AdvStage& stage, int32_t id, const scriptcmd::Args& args)
{
    if (id < kCmdBgModel || id > kCmdSetStageObjectShadowVisible)
        return false;
    // These commands come before the handle lookup because their argument 0 is not the handle of a
    // stage object; looking it up would report a false miss.
    switch (id) {
    case kCmdBgModel: stage.ChangeBackground(args[0].string); return true;
    case kCmdBgMotion: return true;
    case kCmdStageObject:
        // A carried prop of the old placement would be held after it is gone.
        for (int32_t i = 0; i < stage.GetCharacterCount(); ++i)
            if (AdvStageCharacter* character = stage.GetCharacter(i))
                character->DetachProp();
        stage.SetStagePlacement(args[0].string);
        return true;
    default: break;
    }
    AdvStageProp* prop = scriptcmd::FindPropOrReport(stage, args[0].string);
    if (prop == nullptr)
        return true;
    switch (id) {
    case kCmdMoveStageObject: MoveStageObject(*prop, args); break;
    case kCmdAnimStageObject: prop->PlayPropAnimation(args[1].string); break;
    case kCmdFaceStageObject: prop->SetPropDirection(args[1].string); break;
    // Any word but "true" turns the shadow off.
    case kCmdSetStageObjectShadowVisible: prop->SetShadowEnabled(std::strcmp(args[1].string, "true") == 0); break;
    default: break;
    }
    return true;
}

// The table's body of command `Id`: the decoded arguments to RunStageCommand.
template <int32_t Id>
void StageBody(CAdvScript& script, AdvScriptContext&)
{
    // A bound body is not told which command called it, so each id has its own instance of this
    // template, which passes the id on with a copy of the arguments.
    AdvScriptArg args[kScriptArgCount];
    for (int32_t k = 0; k < kScriptArgCount; ++k)
        args[k] = script.GetArg(k);
    RunStageCommand(Id, args);
}

// Expands to one Bind call per id, each taking its name from kAdvCommandNames at that index.
template <int32_t... Ids>
void BindIds(AdvCommandTable& table, std::integer_sequence<int32_t, Ids...>)
{
    (table.Bind(kAdvCommandNames[Ids], &StageBody<Ids>), ...);
}

}  // namespace

bool RunStageCommand(int32_t id, const AdvScriptArg (&args)[kScriptArgCount])
{
    AdvStage* stage = GetAdvStage();
    // Decided before the stage is looked at, so the answer for an id is the same with or without a
    // stage: 33 gives false, 39 gives true.
    const bool known = (id >= kCmdBgModel && id <= kCmdSetStageObjectShadowVisible) || (id >= 39 && id <= 50) ||
                       (id >= 55 && id <= 58);
    if (!known)
        return false;
    if (stage == nullptr)
        return true;
    // The runners are tried in turn, and the first that knows the id ends the search.
    return scriptcmd::RunCameraCommand(*stage, id, args) || scriptcmd::RunCharacterCommand(*stage, id, args) ||
           RunStageObjectCommand(*stage, id, args);
}

void BindStageCommands(AdvCommandTable& table)
{
    // The same ids as in the test of RunStageCommand. One added only here would be bound but
    // refused there without effect.
    BindIds(table, std::integer_sequence<int32_t, 26, 27, 28, 29, 30, 31, 32, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                         48, 49, 50, 55, 56, 57, 58>{});
}

}  // namespace advlib
