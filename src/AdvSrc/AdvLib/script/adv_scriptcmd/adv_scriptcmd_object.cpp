// The picture-object commands: the full-screen picture "cg", 2D sprites, deleting, and the
// parameters, blend, mirror, flags and layer of a named object. A command on an object the
// list does not find does nothing.
#include <algorithm>
#include <climits>
#include <cstring>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd.h"
#include "QXLib/Core/QX_Util.h"

namespace advlib {

namespace {

// A null text matches no word, so a missing argument falls through to the caller's default.
bool IsObjectWord(const char* text, const char* word) { return text != nullptr && std::strcmp(text, word) == 0; }

// Null when there is no engine, so callers test the result before using the list.
CAdvObjectList* Objects()
{
    CAdvEngine* engine = GetAdvEngine();
    return engine != nullptr ? engine->GetObjectList() : nullptr;
}

// The object named by argument 0, or null.
AdvObject* NamedObject(CAdvScript& script)
{
    // A missing list and an unknown name both come back as null, so the commands built on this
    // need a single test.
    CAdvObjectList* objects = Objects();
    return objects != nullptr ? objects->FindObject(script.GetArg(0).string) : nullptr;
}

void CgCommand(CAdvScript& script, AdvScriptContext&)
{
    CAdvObjectList* objects = Objects();
    if (objects == nullptr)
        return;
    const char* image = script.GetArg(0).string;
    const int32_t frames = script.GetArg(1).integer;
    // Comes after the list check, so a cg command that cannot show anything does not mark the
    // picture either.
    MarkCgSeen(image);
    // Zero and negative counts become a fade of one frame, so the stored fade length is at least
    // 1.
    const int32_t n = std::max(frames, 1);
    AdvObject& cg = objects->GetFixed(CAdvObjectList::kFixedCg);
    if (cg.alive != 0) {
        // The picture shown so far fades out under the new one.
        cg.slotB = cg.slotA;
        // Runs before slotA takes the new image, or the old picture would be lost. With 30 frames
        // the old picture holds 30 of 30 while the new one below starts at 0 of 30.
        cg.slotB.shown = cg.slotB.fadeLength = n;
    } else {
        // Only a picture that was not alive gets the start position and alpha 0, so that it fades
        // in from nothing. One already alive keeps its position and its current alpha.
        cg.SetParam("posx", 640, 0, 0);
        cg.SetParam("posy", 360, 0, 0);
        cg.SetParam("colora", 0, 0, 0);
    }
    cg.alive = 1;
    CopyString32(cg.slotA.image, image);
    // Without a frame count the picture is complete at once, 1 of 1. With 30 frames it starts at 0
    // of 30.
    cg.slotA.shown = frames <= 0 ? 1 : 0;
    cg.slotA.fadeLength = n;
    cg.SetParam("colora", 255, n, 0);
    cg.blendMode = 1;
    cg.kind = kObjectCg;
}

void Sprite2dCommand(CAdvScript& script, AdvScriptContext&)
{
    CAdvObjectList* objects = Objects();
    if (objects == nullptr)
        return;
    const char* image = script.GetArg(0).string;
    const char* name = script.GetArg(1).string;
    // A sprite without a name of its own goes by its image name, so repeating the command with the
    // same image finds the same object again.
    if (IsObjectWord(name, "dummy"))
        name = image;
    AdvObject* object = objects->FindObject(name);
    // An object that already has this name is reused: its kind and parameters stay, and only the
    // picture in slotA changes.
    if (object == nullptr) {
        object = objects->CreateObject(name);
        if (object == nullptr)
            return;
        object->kind = kObjectSprite2D;
    }
    CopyString32(object->slotA.image, image);
    // 1 of 1 is a finished fade, the same state cg uses for a picture without a frame count.
    object->slotA.shown = 1;
    object->slotA.fadeLength = 1;
}

void DeleteCommand(CAdvScript& script, AdvScriptContext&)
{
    CAdvObjectList* objects = Objects();
    if (objects == nullptr)
        return;
    const int32_t frames = script.GetArg(1).integer;
    // Without a frame count the object goes at once, and no fade is started.
    if (frames <= 0) {
        objects->DeleteObject(script.GetArg(0).string);
        return;
    }
    if (AdvObject* object = objects->FindObject(script.GetArg(0).string)) {
        // Lifetime and fade get the same count: with 30 frames the alpha heads for 0 over the 30
        // frames the object has left.
        object->lifetime = frames;
        object->SetParam("colora", 0, frames, 0);
    }
}

void ParamCommand(CAdvScript& script, AdvScriptContext&)
{
    if (AdvObject* object = NamedObject(script))
        object->SetParam(script.GetArg(1).string, script.GetArg(2).integer, script.GetArg(3).integer, 0);
}

void ParamWaitCommand(CAdvScript& script, AdvScriptContext& ctx)
{
    AdvObject* object = NamedObject(script);
    if (object == nullptr)
        return;
    // The wait is set first and taken back below when nothing is running, so a call on a finished
    // parameter lets the script go on.
    ctx.wait = 1;
    const char* parameter = script.GetArg(1).string;
    // With "dummy" as the parameter, a change still running on any parameter of the object keeps
    // the script waiting; otherwise only the named one counts.
    const int32_t running =
        IsObjectWord(parameter, "dummy") ? object->IsAnyParamUpdate() : object->IsParamUpdate(parameter);
    if (running == 0)
        ctx.wait = 0;
}

void SetBlendModeCommand(CAdvScript& script, AdvScriptContext&)
{
    AdvObject* object = NamedObject(script);
    if (object == nullptr)
        return;
    // The position in this list is the stored mode, so the order must not change: "normal" is 1,
    // the value cg sets, and "add" is 2. An unlisted word leaves the mode as it was.
    static constexpr const char* kModes[] = {"off", "normal", "add", "halfadd", "sub", "mul"};
    for (int32_t mode = 0; mode < int32_t(std::size(kModes)); ++mode)
        if (IsObjectWord(script.GetArg(1).string, kModes[mode]))
            object->blendMode = mode;
}

void ReverseCommand(CAdvScript& script, AdvScriptContext&)
{
    if (AdvObject* object = NamedObject(script))
        object->SetReverse(script.GetArg(1).integer);
}

// Picks the channel type for the offset command. The option "no_reset" matters only for "sin" and
// "cos", where it selects the hold types.
int32_t ShapeCode(const char* shape, const char* option)
{
    const bool keep = IsObjectWord(option, "no_reset");
    if (IsObjectWord(shape, "sin"))
        return keep ? AdvParamChannel::kTypeSineHold : AdvParamChannel::kTypeEaseOut;
    if (IsObjectWord(shape, "cos"))
        return keep ? AdvParamChannel::kTypeCosineHold : AdvParamChannel::kTypeLinear;
    if (IsObjectWord(shape, "square"))
        return AdvParamChannel::kTypeEaseIn;
    // Any other shape word, or none, acts like "sin" without "no_reset".
    return AdvParamChannel::kTypeEaseOut;
}

void OffsetCommand(CAdvScript& script, AdvScriptContext&)
{
    AdvObject* object = NamedObject(script);
    if (object == nullptr)
        return;
    const int32_t frames = script.GetArg(4).integer;
    // A negative count runs the effect for as long as the int range lasts: endlessly.
    object->SetParamEffect(script.GetArg(1).string, script.GetArg(2).string, script.GetArg(3).integer,
                           frames < 0 ? INT32_MAX : frames, script.GetArg(5).integer, script.GetArg(6).integer,
                           ShapeCode(script.GetArg(7).string, script.GetArg(8).string));
}

void ObjFlagCommand(CAdvScript& script, AdvScriptContext&)
{
    AdvObject* object = NamedObject(script);
    if (object == nullptr)
        return;
    static constexpr struct {
        const char* name;
        uint32_t bit;
    } kFlags[] = {{"force2d", kObjectForce2D},         {"force3d", kObjectForce3D},
                  {"nonlinear", kObjectNonLinear},     {"wrap", kObjectWrap},
                  {"eyeoff", kObjectEyeOff},           {"render_front", kObjectRenderFront},
                  {"render_back", kObjectRenderBack}};
    // Stays 0 for an unknown flag name, and then both branches below leave the flags unchanged.
    uint32_t bit = 0;
    for (const auto& flag : kFlags)
        if (IsObjectWord(script.GetArg(1).string, flag.name))
            bit = flag.bit;
    // Any word but "true" clears the flag, a missing one included.
    if (IsObjectWord(script.GetArg(2).string, "true"))
        object->flags |= bit;
    else
        object->flags &= ~bit;
}

void LayerCommand(CAdvScript& script, AdvScriptContext&)
{
    // Numbers above 2 are cut to 2; lower ones are stored as given.
    if (AdvObject* object = NamedObject(script))
        object->layerNumber = std::min(script.GetArg(1).integer, 2);
}

}  // namespace

// The bodies are local to this file, so the rest of the program reaches them only through the
// pointers bound here.
void BindObjectCommands(AdvCommandTable& table)
{
    table.Bind("cg", CgCommand);
    table.Bind("sprite2d", Sprite2dCommand);
    table.Bind("delete", DeleteCommand);
    table.Bind("param", ParamCommand);
    table.Bind("param_wait", ParamWaitCommand);
    table.Bind("set_blend_mode", SetBlendModeCommand);
    table.Bind("reverse", ReverseCommand);
    table.Bind("offset", OffsetCommand);
    table.Bind("objflag", ObjFlagCommand);
    table.Bind("layer", LayerCommand);
}

}  // namespace advlib
