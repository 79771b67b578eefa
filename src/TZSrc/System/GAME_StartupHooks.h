#pragma once
// Start-up steps whose work belongs to subsystems built apart from the system manager:
// each subsystem installs its step here and the system manager runs it in its place of the
// start-up order. The game binary sets every hook before the engine starts
// (GAME_InstallStartupHooks); GAME_MissingStartupHooks names the ones still unset.
// (The four system font resources are made by the renderer's own start-up step.)
//
// An unset hook is skipped (the step answers success) unless hooks are required
// (GAME_SetStartupHooksRequired): then the step fails and is reported by its name.
#include <cstdint>
#include <string>

class QX_TaskList;

struct GAME_StartupHooks {
    // "InitParticle": the particle pools and data table, the particle task, the particle
    // data from file-buffer slots 12 and 15 (slot 15's buffer freed). Non-zero on success.
    int32_t (*initParticle)(QX_TaskList& tasks) = nullptr;
    // "InitFade": one fade task per fade kind and the fade controller.
    int32_t (*initFade)(QX_TaskList& tasks) = nullptr;
    // "InitSystemFont": the glyph table and font images of file-buffer slot 2.
    int32_t (*initSystemFont)() = nullptr;
    // Part of "InitRenderer": the game's shader factories in shader slots 15 to 68, sized to
    // the renderer's screen.
    int32_t (*registerGameShaders)() = nullptr;
    // Part of "InitGameSystem": level mark 0 of the font table.
    void (*markFontLevel)() = nullptr;
    // Part of "InitApplication": the IME edit box gets the application window (its message
    // hook is installed with the hooks).
    void (*setImeWindow)(uint32_t window) = nullptr;
    // The system manager's end: the IME edit box shuts down.
    void (*shutDownIme)() = nullptr;
    // FadeOutSub (frames): the fade of kind 1 (its colour was given when the fades were
    // made); the preload starts it over one frame once all start-up steps have run.
    void (*fadeOutSub)(int32_t frames) = nullptr;
};

GAME_StartupHooks& GAME_GetStartupHooks();

// Whether an unset hook makes its step fail (false at start).
void GAME_SetStartupHooksRequired(bool required);
bool GAME_AreStartupHooksRequired();

// The names of the unset hooks, separated by ", " (empty when all are set).
std::string GAME_MissingStartupHooks();
