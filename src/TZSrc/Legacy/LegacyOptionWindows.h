#pragma once
// The legacy option windows and key-configuration menu as the older screens open and drive
// them. The consumer layer installs the hooks at start-up; without them (a screen run on its
// own) `IsLegacyOptionWindowInstalled` answers false and a caller leaves at once.
#include <cstdint>

// Window kinds, as the older main menu numbers its entries.
constexpr int32_t kLegacySystemOptionWindow = 2;        // "SystemOptionWindow"
constexpr int32_t kLegacySoundLanguageOptionWindow = 3; // "SoundLanguageOptionWindow"
constexpr int32_t kLegacyKeyConfigMenu = 4;             // "KeyConfigMenu"

struct LegacyOptionWindowHooks {
    // Opens the window in a free window of the popup pool (nothing when none is free).
    void (*openSystemOptionWindow)() = nullptr;
    void (*openSoundLanguageOptionWindow)() = nullptr;
    // Opens the key-configuration menu for the pad; it takes the exclusive UI name.
    void (*openKeyConfigMenu)(int32_t pad) = nullptr;
    // The open option window's cursor by one row (step -1 up, +1 down).
    void (*moveCursor)(int32_t step) = nullptr;
    // The value of the item under the cursor one step down (-1) or up (+1).
    void (*stepValue)(int32_t step) = nullptr;
    // The item id and list position under the cursor of the open option window.
    int32_t (*cursorItemId)() = nullptr;
    int32_t (*cursorPosition)() = nullptr;
    // Writes the window's values back to the system data: the system window's settings,
    // or the sound and language window's item at the list position (applied at once).
    void (*writeBack)(int32_t kind, int32_t position) = nullptr;
    // The window's settings back to their defaults.
    void (*setDefaults)(int32_t kind) = nullptr;
};

// Installs the hooks (null: none). The caller keeps ownership.
void SetLegacyOptionWindowHooks(const LegacyOptionWindowHooks* hooks);
// True when the window of that kind can be opened (its opener is installed).
bool IsLegacyOptionWindowInstalled(int32_t kind);
// The window's name ("SystemOptionWindow", "SoundLanguageOptionWindow", "KeyConfigMenu").
const char* GetLegacyOptionWindowName(int32_t kind);

// Each does nothing (answers 0) while its hook is missing.
void OpenSystemOptionWindow();
void OpenSoundLanguageOptionWindow();
void OpenKeyConfigMenu(int32_t pad);
// True while the exclusive UI name is "KeyConfigMenu".
bool IsKeyConfigMenuActive();
void MoveLegacyOptionCursor(int32_t step);
void StepLegacyOptionValue(int32_t step);
int32_t GetLegacyOptionCursorItemId();
int32_t GetLegacyOptionCursorPosition();
void WriteBackLegacyOptions(int32_t kind, int32_t position);
void SetLegacyOptionDefaults(int32_t kind);
