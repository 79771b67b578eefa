#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>


namespace advlib {

void AdvCommandTable::Bind(const char* name, AdvCommandBody body)
{
    for (int32_t id = 0; id < kCommandCount; ++id)
        if (std::strcmp(kAdvCommandNames[id], name) == 0) {
            bodies_[id] = body;
            return;
        }
    std::fprintf(stderr, "story: a command body is bound to the unknown command \"%s\"\n", name);
    std::abort();
}

AdvCommandBody AdvCommandTable::Find(int32_t id) const
{
    return id >= 0 && id < kCommandCount ? bodies_[id] : nullptr;
}

AdvCommandBody FindCommandBody(int32_t id)
{
    static const AdvCommandTable table = [] {
        AdvCommandTable t;
        // ---- screen, sound, effect and picture commands ----
        BindScreenAndSoundCommands(t);
        BindEffectCommands(t);
        BindObjectCommands(t);
        // ---- end of the screen, sound, effect and picture commands ----
        // ---- message commands ----
        BindMessageCommands(t);
        // ---- end of the message commands ----
        // ---- the camera, character and stage commands ----
        BindStageCommands(t);
        // ---- end of the camera, character and stage commands ----
        return t;
    }();
    return table.Find(id);
}

void StepWait(AdvScriptContext& ctx, int32_t frames)
{
    if (!ctx.wait) {
        ctx.waitCounter = frames;
        ctx.wait = 1;
    } else if (ctx.waitCounter <= 1) {
        // Also a count of 0 or less: done without counting past the int range.
        ctx.wait = 0;
    } else {
        --ctx.waitCounter;
    }
}

}  // namespace advlib
