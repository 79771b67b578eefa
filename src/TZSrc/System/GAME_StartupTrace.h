#pragma once
// Start-up milestones on stderr, for the end-to-end tests and the start-up benchmark:
// printed only when FERROLUNE_TRACE_STARTUP is set (and not "0"), one line each,
// "startup: <what>".
void GAME_StartupTrace(const char* what);

// With the trace on: the settings in force now, as the platform layer and the key
// controllers hold them, for the end-to-end tests of the saved settings:
//   "startup: in force: window <windowed|borderless|full screen> <w> x <h>"
//   "startup: in force: menu keys <26 codes>" and "... action keys <26 codes>"
//   "startup: in force: volumes master <m> music <p> se <p> voice <p> svoice <p> bgse <p>"
//   (the percents the sound front end's setters were last given; -1 for one never set)
// (the codes of system key controllers 0 and 1 by bit, -1 where none is set). The frame
// budget calls it at its last frame.
void GAME_TraceSettingsInForce();
