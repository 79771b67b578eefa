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

// ---- the camera, character and stage commands' parts of the stage ----

// The story camera: its look-at point moves or follows, its field of view zooms, and a
// shake is added to the look-at point.
class AdvStageCamera {
public:
    virtual void MoveTo(int32_t frames, const float point[3]) = 0;
    // Follows the point (read every frame; it must outlive the follow or the next move).
    virtual void Follow(int32_t frames, const float* point) = 0;
    // Kind 0 linear, 1 sigmoid with the gain.
    virtual void SetEasing(int32_t kind, float gain) = 0;
    virtual void ZoomTo(int32_t frames, float fov) = 0;
    virtual void StartRandomShake(int32_t frames, const float amplitude[3]) = 0;
    virtual void StartSineShake(int32_t frames, const float amplitude[3], float speed) = 0;

protected:
    ~AdvStageCamera() = default;
};

// A stage object (a prop a character may carry).
class AdvStageProp {
public:
    // Its position (x, y, z), valid while it stays on the stage.
    virtual const float* GetPropPosition() = 0;
    // Puts it at the point and ends its running move.
    virtual void PlaceAt(const float point[3]) = 0;
    virtual void StartStraightMove(const float (*points)[3], int32_t count, float speed) = 0;
    virtual void StartThrow(const float target[3], int32_t frames) = 0;
    virtual void PlayPropAnimation(const char* name) = 0;
    virtual void SetPropDirection(const char* direction) = 0;
    virtual void SetShadowEnabled(bool on) = 0;

protected:
    ~AdvStageProp() = default;
};

// A story character on the stage. Action slots: 0 "newtral", 1 "falling", 2 "landing",
// 3 "default_move", 4 "default_jump".
class AdvStageCharacter {
public:
    enum ActionSlot : int32_t { kSlotNeutral = 0, kSlotFalling = 1, kSlotLanding = 2, kSlotMove = 3, kSlotJump = 4 };
    static constexpr int32_t kSlotCount = 5;

    // Its position (x, y, z), valid while the character lives.
    virtual const float* GetCharacterPosition() = 0;
    virtual void Warp(const float point[3]) = 0;
    virtual void PlayAction(const char* name) = 0;
    // The slot's action, or null when the slot is empty.
    virtual const char* GetActionName(int32_t slot) const = 0;
    // Null empties the slot.
    virtual void SetActionName(int32_t slot, const char* name) = 0;
    virtual void ResetActionName(int32_t slot) = 0;
    // Moves do not turn a character that keeps its direction.
    virtual void SetFixDirection(bool on) = 0;
    // 1 faces right (towards +x), 0 left.
    virtual void SetFacing(uint8_t facing) = 0;
    virtual void SetShadowVisible(bool on) = 0;
    virtual void AttachProp(AdvStageProp* prop) = 0;
    virtual void DetachProp() = 0;
    // A walk through the points: at `speed` when `ownSpeed` is false, else at the
    // character's own; the arrival action (empty: none) plays on the last point.
    virtual void StartStraightMove(const float (*points)[3], int32_t count, bool ownSpeed, float speed,
                                   const char* arrivalAction) = 0;
    // Leaves the ground and flies onto the target in `frames` frames.
    virtual void StartThrow(const float target[3], int32_t frames) = 0;
    // Puts it at the point and ends its running move.
    virtual void PlaceAt(const float point[3]) = 0;

protected:
    ~AdvStageCharacter() = default;
};
// ---- end of the camera, character and stage commands' parts ----

class AdvStage {
public:
    virtual ~AdvStage() = default;

    // ---- the effect, chapter title and staff roll commands ----
    // Each does nothing here (a stage that holds none of these parts); the scene player's
    // stage (Scene::Adv::AdvStageEffectsAndUI) carries them out.
    // Handed to the scene's effect manager.
    virtual void PlayEffect(const AdvEffectRequest& /*request*/) {}
    virtual void StopAllEffects() {}
    virtual void StopEffectByHandle(const char* /*handle*/) {}
    // The chapter title set up with the title text and the team variant (0 to 4), shown
    // for `frames`.
    virtual void ShowChapterTitle(const char* /*title*/, int32_t /*variant*/, int32_t /*frames*/) {}
    // Handed to the story UI manager's staff roll screen: show it, scroll the block of that
    // name for `value` frames, end the roll with the last line coming up in `value` frames.
    virtual void ShowStaffroll() {}
    virtual void PlayStaffroll(const char* /*name*/, int32_t /*value*/) {}
    virtual void EndStaffroll(int32_t /*value*/) {}
    // ---- end of the effect, chapter title and staff roll commands ----
    // ---- the message command ----
    // Lip sync: the character of that handle takes the action as its next one when its
    // action set has it; with no character of the handle, the stage object of that name
    // plays the animation; otherwise nothing. The scene player's stage
    // (Scene::Adv::AdvStageCast) carries it out.
    virtual void PlayLipSyncAction(const char* /*handle*/, const char* /*action*/) {}
    // The message window's own chapter title over the backlog: set up hidden with the title
    // text, the variant (0 to 4) and a vertical offset; shown (at rest when the scene's own
    // title is showing, which goes at once; else sliding in); slid out; stepped and drawn.
    // The scene player's stage (Scene::Adv::AdvStageEffectsAndUI) carries them out.
    virtual void SetUpWindowTitle(const char* /*title*/, int32_t /*variant*/, float /*yOffset*/) {}
    virtual void ShowWindowTitle() {}
    virtual void HideWindowTitle() {}
    virtual void DrawWindowTitle() {}
    // ---- end of the message command ----

    // ---- the camera, character and stage commands ----
    // Each finds and changes nothing here; the scene player's stage carries them out.
    virtual AdvStageCamera* GetCamera() { return nullptr; }
    virtual AdvStageCharacter* FindCharacter(const char* /*handle*/) { return nullptr; }
    // The character of the character table whose four-letter code is `code` under the
    // handle; false when there is no such character or it cannot be created.
    virtual bool CreateCharacter(const char* /*code*/, const char* /*handle*/) { return false; }
    // Every character in handle order.
    virtual int32_t GetCharacterCount() { return 0; }
    virtual AdvStageCharacter* GetCharacter(int32_t /*index*/) { return nullptr; }
    virtual AdvStageProp* FindStageObject(const char* /*handle*/) { return nullptr; }
    // The stage's objects replaced by those of the placement.
    virtual void SetStagePlacement(const char* /*placement*/) {}
    virtual void ChangeBackground(const char* /*name*/) {}
    // ---- end of the camera, character and stage commands ----
};

// The running scene's stage, or null.
AdvStage* GetAdvStage();
// nullptr removes it. The caller keeps ownership.
void SetAdvStage(AdvStage* stage);

}  // namespace advlib
