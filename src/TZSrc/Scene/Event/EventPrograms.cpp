/*
 * Loads an event program into a script and starts its first event, reporting load failures on
 * stderr and returning false so the caller can go on.
 */
#include "TZSrc/Scene/Event/EventPrograms.h"

#include <cstdio>
#include <string>

#include "TZSrc/Scene/Event/GAME_CEventScriptBase.h"

bool RunEventProgram(GAME_CEventScriptBase& script, const char* what, const char* path, const uint8_t* bytes,
                     size_t size, const char* startEvent)
{
    if (bytes == nullptr || size == 0) {
        std::fprintf(stderr, "event: %s is missing: no %s events\n", path, what);
        return false;
    }
    std::string why;
    if (script.LoadProgram(bytes, size, &why) != 1) {
        std::fprintf(stderr, "event: %s: %s: no %s events\n", path, why.empty() ? "the program does not build" : why.c_str(),
                     what);
        return false;
    }
    // A negative result means the event did not start; 0 already counts as success.
    return script.StartNotedEvent(what, startEvent) >= 0;
}
