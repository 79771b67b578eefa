#pragma once
// The start-up reconciliation of the settings kept twice: in the save record (which the
// game uses) and in configs.ini (which a player may edit between runs). When both exist,
// configs.ini wins for the display values, the language and the keyboard bindings, and
// save.dat is corrected on disk before the game loads it. It also decides the display mode
// the renderer starts in.
//
// When configs.ini is missing it is written from the save record just read, so that the
// player's own display, language and key settings survive; a missing or unusable save.dat
// leaves everything as it is and the game starts windowed.
#include <cstdint>
#include <string>
#include <vector>

struct GAME_StartupSettingsResult {
    // The engine main's display mode: 1 windowed, 2 borderless, 3 full screen.
    int32_t displayMode = 1;
    // Whether save.dat was rewritten with corrected values.
    bool saveRewritten = false;
    // What the player should know (one line each): an unusable save file, a recreated
    // configuration file.
    std::vector<std::string> notices;
};

// Reconciles the save file at `savePath` with the configuration service; `platformLanguage`
// is used for a language name configs.ini does not know. A record that passes its checks
// stays in the save-data manager's second copy, corrected, for GAME_LoadReconciledRecord.
GAME_StartupSettingsResult GAME_ReconcileStartupSettings(const std::string& savePath, int32_t platformLanguage);

// The running game starts with the settings the reconciliation settled: the preload's
// completion calls this before it applies the live record's keys and display. When the
// last reconciliation kept a valid record, it is copied over the live record (with its
// volumes) and the answer is true; false (the live record untouched) otherwise. Once per
// reconciliation: a second call answers false.
bool GAME_LoadReconciledRecord();
// Forgets a kept record without loading it (tests).
void GAME_ForgetReconciledRecord();
