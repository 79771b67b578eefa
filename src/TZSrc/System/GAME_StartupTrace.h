#pragma once
// Start-up milestones on stderr, for the end-to-end tests and the start-up benchmark:
// printed only when FERROLUNE_TRACE_STARTUP is set (and not "0"), one line each,
// "startup: <what>".
void GAME_StartupTrace(const char* what);
