#pragma once
// The parts of the consumer layer's per-frame update and reset that other pieces of the
// layer build: guide lines, slide message, save sequence, the older menus, command lists,
// key configuration, the training record and the battle key record, and the online flow's
// invitation state. Each installs its steps when it is built; a step left unset is skipped
// (that piece is not built yet, so nothing of it is open or running).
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
