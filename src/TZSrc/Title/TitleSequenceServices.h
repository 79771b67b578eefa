#pragma once
// What the title's state machine asks of the rest of the game, in one seam: its script
// objects, the fades, the pads, the sounds, the exit popup, the random draws and the
// application's quit. The game installs the engine's services (InstallTitleEngineServices);
// the title's frame-stepped tests install fakes of their own.
#include <cstdint>

class ITitleSequenceServices {
public:
    virtual ~ITitleSequenceServices() = default;

    // ---- Script objects (group 0 of the scene-object manager) ------------------------------
    // The id of a new object of that script entry, or 0 when none could be made.
    virtual int32_t CreateObject(const char* name) = 0;
    // An id of 0 is never alive.
    virtual bool IsObjectAlive(int32_t id) = 0;
    virtual void DeleteObject(int32_t id) = 0;
    virtual void SetObjectRenderLayer(int32_t id, int32_t layer) = 0;
    // When the object's UI mark word is 1 and its second UI id word is `tag`, it starts
    // script entry `script`; then the same for its children, recursively. Id 0: nothing.
    virtual void StartTaggedScript(int32_t id, int32_t tag, int32_t script) = 0;

    // ---- Fades ------------------------------------------------------------------------------
    virtual void FadeIn(int32_t frames) = 0;
    virtual void FadeOut(int32_t frames) = 0;
    virtual void FadeInAll(int32_t frames) = 0;
    virtual void FadeInSub(int32_t frames) = 0;
    virtual void FadeOutSub(int32_t frames) = 0;
    // The fade of that kind is active and not finished.
    virtual bool IsFadeRunning(int32_t kind) = 0;

    // ---- Pads -------------------------------------------------------------------------------
    // The pad assigned to player 0..3 (-1 when none).
    virtual int32_t GetPlayerPad(int32_t player) = 0;
    virtual bool IsPadConnected(int32_t pad) = 0;
    // The key of that index was newly pressed on the pad.
    virtual bool IsKeyTrigger(int32_t pad, int32_t key) = 0;

    // ---- Sounds -----------------------------------------------------------------------------
    // Sets sound slot 21 up from the voice pack (file buffer 270) and plays the cue of that
    // name: false when it does not play. When it plays and its sound bank is found,
    // *length is the cue's length in frames; otherwise *length is left as it was.
    virtual bool PlayVoice(const char* cue, int32_t* length) = 0;
    // Sets sound slot 5 up from the title music pack (file buffer 268) and plays its cue 4 at
    // volume 100; the bank and cue handles.
    virtual void PlayTitleMusic(int32_t* bank, int32_t* cue) = 0;
    virtual void FadeSoundSlotVolume(int32_t slot, int32_t percent, int32_t frames) = 0;
    virtual void StopAllSound() = 0;
    // A menu sound by wave name ("se000.wav").
    virtual void PlaySe(const char* wave) = 0;

    // ---- The exit popup ---------------------------------------------------------------------
    virtual void CreateExitPopup() = 0;
    virtual void DeleteExitPopup() = 0;
    virtual bool HasExitPopup() = 0;
    virtual void UpdateExitPopup() = 0;
    // Its window is opening or open.
    virtual bool IsExitPopupShowing() = 0;
    // Sets the message ("TS_End", "GB_Yes", "GB_No") and opens it.
    virtual void OpenExitPopup() = 0;
    // Non-zero when the player chose yes.
    virtual int32_t GetExitPopupAnswer() = 0;

    // ---- The rest ---------------------------------------------------------------------------
    // The character menu counts the character as available (IsCharacterAvailable).
    virtual bool IsCharacterAvailable(int32_t id) = 0;
    // min..max on the title's random stream.
    virtual int32_t GetRandRange(int32_t min, int32_t max) = 0;
    // The application's quit: every sound stopped, the window destroyed.
    virtual void Quit() = 0;
};

// The installed services (the engine's once installed; a do-nothing set until then).
ITitleSequenceServices& GetTitleSequenceServices();
// nullptr restores the do-nothing set. The caller keeps ownership.
void SetTitleSequenceServices(ITitleSequenceServices* services);
// Installs (or, with false, removes) the engine's services.
void InstallTitleEngineServices(bool on);
