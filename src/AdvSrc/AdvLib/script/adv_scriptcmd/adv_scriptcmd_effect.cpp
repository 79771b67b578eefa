// The effect commands: effects started at a place or on a character, looping ones by
// handle, and their ends.
#include <cstring>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd.h"
#include "QXLib/Core/QX_Util.h"

namespace advlib {

namespace {

// The request of "effect" and "loopeffect": the name, the position (or the offset from the
// character named by target when that is not "dummy").
AdvEffectRequest EffectRequest(CAdvScript& script, int32_t nameArg, int32_t firstPositionArg)
{
    AdvEffectRequest request;
    CopyString32(request.name, script.GetArg(nameArg).string);
    for (int32_t i = 0; i < 3; ++i)
        request.position[i] = script.GetArg(firstPositionArg + i).real;
    const char* target = script.GetArg(firstPositionArg + 3).string;
    if (target != nullptr && std::strcmp(target, "dummy") != 0)
        CopyString32(request.follow, target);
    return request;
}

void EffectCommand(CAdvScript& script, AdvScriptContext&)
{
    if (AdvStage* stage = GetAdvStage())
        stage->PlayEffect(EffectRequest(script, 0, 1));
}

void LoopEffectCommand(CAdvScript& script, AdvScriptContext&)
{
    // A looping effect without a handle can only end with every other effect (the
    // development build names it in its debug report; the shipped one says nothing).
    AdvEffectRequest request = EffectRequest(script, 0, 2);
    request.repeat = true;
    CopyString32(request.handle, script.GetArg(1).string);
    if (AdvStage* stage = GetAdvStage())
        stage->PlayEffect(request);
}

void ClearEffectCommand(CAdvScript&, AdvScriptContext&)
{
    if (AdvStage* stage = GetAdvStage())
        stage->StopAllEffects();
}

void DeleteEffectCommand(CAdvScript& script, AdvScriptContext&)
{
    if (AdvStage* stage = GetAdvStage())
        stage->StopEffectByHandle(script.GetArg(0).string);
}

}  // namespace

void BindEffectCommands(AdvCommandTable& table)
{
    table.Bind("effect", EffectCommand);
    table.Bind("loopeffect", LoopEffectCommand);
    table.Bind("clear_effect", ClearEffectCommand);
    table.Bind("delete_effect", DeleteEffectCommand);
}

}  // namespace advlib
