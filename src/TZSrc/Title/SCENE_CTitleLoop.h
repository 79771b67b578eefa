#pragma once
// The title scene (ids 3, 4 and 5 all make it; it does not look at its id): it loads the
// title's archives, builds the visit's objects (the title sequence controller's members,
// the background viewer in its own task list, the visual task, the policy sequence), runs
// them once per frame and, when the controller has finished, asks for the main menu.
// Where the title begins (logo or title screen) is what the requester preset on the
// controller. Leaving the game from the exit popup does not end the scene: the
// application quits.
#include <cstdint>
#include <vector>

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"

class TitleVisualTask;

class SCENE_CTitleLoop : public SCENE_CBase {
public:
    static constexpr uint32_t kImageSlot = kSlotTitleImages;
    static constexpr uint32_t kLanguageImageSlot = kSlotTitleLanguageImages;
    static constexpr uint32_t kObjectSlot = kSlotTitleObjects;
    static constexpr uint32_t kPolicyAnimationSlot = kSlotPolicyAnimation;
    static constexpr uint32_t kPolicyDocumentSlot = kSlotPolicyDocument;
    // The game state's mode word while the title runs.
    static constexpr int32_t kModeTitle = 12;
    // Bit 1 of the game state's scene flags: set while the title's Main runs.
    static constexpr int32_t kFlagTitleRunning = 2;
    enum LoadStep : int32_t { kStepReloadResident = 0, kStepWaitResident = 1, kStepQueue = 2, kStepWait = 3, kStepDone = 4 };

    SCENE_CTitleLoop();
    ~SCENE_CTitleLoop() override;

    int32_t GetLoadStep() const { return m_loadStep; }
    bool IsExitPending() const { return m_exitPending != 0; }

protected:
    void PrepareLoad() override;
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    void QueueReads();
    void DoExit();

    std::vector<int32_t> m_loadList;
    int32_t m_loading = 0;
    int32_t m_loadStep = 0;
    int32_t m_exitPending = 0;
    TitleVisualTask* m_visual = nullptr;
};

// The title scene's factory as the start-up's hand-over and the scene controller's return
// to the title use it: it makes the scene registered for id 3.
class SCENE_CTitleLoopFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override;
};

// Registers ids 3, 4 and 5 with the title scene and its body (and the engine's title
// services) / forgets them.
void RegisterTitleScenes(bool on);
