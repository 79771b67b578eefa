#pragma once
// What the script commands need of the running story scene's stage (its background,
// camera, characters, effects, stage objects and story UI). The story scene player installs
// its stage while a scene plays and removes it when it lets the scene go; with none
// installed no story scene runs, and a command that needs the stage does nothing. The
// operations join as the commands that call them are built.
#include <cstdint>

namespace advlib {

// ---- the effect, chapter title and staff roll commands' requests ----
// An effect to start: at `position`, or, when `follow` names a character, following it with
// `position` as the offset; a looping effect repeats and is known by its handle.
struct AdvEffectRequest {
    char name[32] = {};
    char follow[32] = {};
    char handle[32] = {};
    float position[3] = {};
    bool repeat = false;
};
// ---- end of the effect, chapter title and staff roll commands' requests ----

class AdvStage {
public:
    virtual ~AdvStage() = default;

    // ---- the effect, chapter title and staff roll commands ----
    // Each does nothing here; the scene player's stage carries them out.
    virtual void PlayEffect(const AdvEffectRequest& /*request*/) {}
    virtual void StopAllEffects() {}
    virtual void StopEffectByHandle(const char* /*handle*/) {}
    // The chapter title set up with the title text and the team variant (0 to 4), shown
    // for `frames`.
    virtual void ShowChapterTitle(const char* /*title*/, int32_t /*variant*/, int32_t /*frames*/) {}
    virtual void ShowStaffroll() {}
    virtual void PlayStaffroll(const char* /*name*/, int32_t /*value*/) {}
    virtual void EndStaffroll(int32_t /*value*/) {}
    // ---- end of the effect, chapter title and staff roll commands ----
    // ---- the message command ----
    // Lip sync: the character of that handle takes the action as its next one when its
    // action set has it; with no character of the handle, the stage object of that name
    // plays the animation; otherwise nothing. The scene player's stage carries it out.
    virtual void PlayLipSyncAction(const char* /*handle*/, const char* /*action*/) {}
    // ---- end of the message command ----
};

// The running scene's stage, or null.
AdvStage* GetAdvStage();
// nullptr removes it. The caller keeps ownership.
void SetAdvStage(AdvStage* stage);

}  // namespace advlib
