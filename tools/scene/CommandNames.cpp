#include "scene/ScriptCompiler.h"

#include "TZSrc/Scene/GAME_CETCCommonCommands.h"

namespace scene_tools {

namespace {

// The common commands of every scene body, by name, in opcode order.
const CommandName kCommonCommands[] = {
#define FL_COMMAND_NAME(opcode, name) {#name, opcode},
    GAME_CETC_COMMON_COMMANDS(FL_COMMAND_NAME)
#undef FL_COMMAND_NAME
};

} // namespace

const CommandName* FindCommandName(const std::string& name)
{
    for (const CommandName& c : kCommonCommands)
        if (name == c.name)
            return &c;
    return nullptr;
}

const CommandName* FindCommandByOpcode(int32_t opcode)
{
    for (const CommandName& c : kCommonCommands)
        if (c.opcode == opcode)
            return &c;
    return nullptr;
}

} // namespace scene_tools
