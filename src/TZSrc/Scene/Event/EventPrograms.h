#pragma once
// Where the scenes' event programs come from: a scene reads its program ("EVP0",
// docs/scenes.md) into a file buffer slot with its other files and hands the bytes here,
// which load them into the script and start the program's first event. The match reads
// "data/event/maingame_event.evp" into the match events' script and starts "MatchStart";
// the out-game background reads "data/event/outgame_bg_event.evp" into the background
// events' script and starts "BGStart".
#include <cstddef>
#include <cstdint>

class GAME_CEventScriptBase;

inline constexpr const char* kMatchEventProgramPath = "data/event/maingame_event.evp";
inline constexpr const char* kMatchStartEvent = "MatchStart";
inline constexpr const char* kBackgroundEventProgramPath = "data/event/outgame_bg_event.evp";
inline constexpr const char* kBackgroundStartEvent = "BGStart";

// Loads `bytes` (null or empty: the file is missing) into `script` and starts `startEvent`
// (GAME_CEventScriptBase::StartNotedEvent). A missing program is named on stderr ("event:
// data/event/x.evp is missing: no match events"), as is one that fails its checks, and the
// scene goes on without events. True when the event started.
bool RunEventProgram(GAME_CEventScriptBase& script, const char* what, const char* path, const uint8_t* bytes,
                     size_t size, const char* startEvent);
