#pragma once
// The parts of the consumer layer's per-frame update and reset that other pieces of the
// layer build: guide lines, slide message, save sequence, the older menus, command lists,
// key configuration, the training record and the battle key record, and the online flow's
// invitation state. Each installs its steps when it is built; a step left unset is skipped
// (that piece is not built yet, so nothing of it is open or running).
#include <cstdint>

struct ConsLayerFrameSteps {
    // Per frame, in the update's order.
    void (*updateGuideLines)() = nullptr;       // guide line A, then B, while their hold timers run
    void (*updateAllMenus)() = nullptr;         // every open older menu: update and draw
    void (*updateCommandLists)() = nullptr;     // update and draw, while the manager is active
    void (*updateKeyConfig)() = nullptr;
    void (*updateSaveSequence)() = nullptr;
    void (*updateSlideMessage)() = nullptr;     // timing step, then drawing
    // At the reset, in its order.
    void (*resetGuideLines)() = nullptr;
    void (*deactivateAllMenus)() = nullptr;
    void (*resetCommandLists)() = nullptr;      // while the manager is active
    void (*clearTrainingRecord)() = nullptr;
    void (*clearBattleKeyRecord)() = nullptr;
    // Non-zero while the online flow keeps an invitation pending.
    bool (*isInvitationPending)() = nullptr;
};

// Installs the steps (all unset restores "nothing built").
void SetConsLayerFrameSteps(const ConsLayerFrameSteps& steps);
const ConsLayerFrameSteps& GetConsLayerFrameSteps();

// While the window-hide mode is on, the update blinks the text "MenuHideCancel" at
// (100, 200) on this render layer, its alpha following the blink counter: frames counted in
// that mode over the whole run (never reset), mod 90: 0 at 0, 1 at 30, 0 from 60.
inline constexpr int32_t kMenuHideCancelLayer = 214;
int32_t GetMenuHideBlinkCounter();
