#pragma once
// The bodies of the story script commands beyond the interpreter's own flow commands. Each
// is a plain function the interpreter calls with itself (for the decoded arguments,
// GetArg) and the running context; a body that waits sets ctx.wait and is called again
// every frame until it clears it. Each group of bodies binds its commands by name in its
// own Bind function; the table gathers the groups.
#include <cstdint>

#include "AdvSrc/AdvLib/script/adv_script.h"

namespace advlib {

using AdvCommandBody = void (*)(CAdvScript& script, AdvScriptContext& ctx);

class AdvCommandTable {
public:
    // The body of a registered command name; a name that is not registered is a fault of
    // the group and ends the program.
    void Bind(const char* name, AdvCommandBody body);
    AdvCommandBody Find(int32_t id) const;

private:
    AdvCommandBody bodies_[kCommandCount] = {};
};

// The body of a command id; null for the interpreter's own commands and the ones without
// a body.
AdvCommandBody FindCommandBody(int32_t id);

// The groups.
void BindScreenAndSoundCommands(AdvCommandTable& table);
void BindEffectCommands(AdvCommandTable& table);
void BindObjectCommands(AdvCommandTable& table);
// ---- message commands ----
void BindMessageCommands(AdvCommandTable& table);
// ---- end of the message commands ----
// ---- the camera, character and stage commands ----
void BindStageCommands(AdvCommandTable& table);
// ---- end of the camera, character and stage commands ----

// The wait shared by the commands that last a number of frames: the first call starts it,
// each later one counts one frame; the context goes on `frames` frames after the first (at
// least one).
void StepWait(AdvScriptContext& ctx, int32_t frames);

}  // namespace advlib
