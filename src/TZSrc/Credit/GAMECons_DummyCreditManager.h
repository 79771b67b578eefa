#pragma once
// The credit manager: a second system manager whose only working start-up step,
// InitCredit, adds the credit task to the main system manager's task list.
#include "TZSrc/System/QX_SystemManager.h"

class GAME_CCreditTask;

class GAMECons_DummyCreditManager : public QX_SystemManager {
public:
    // Adds the credit task (QX_TASKPRI_CREDIT) and keeps it. 0 without a main system
    // manager with a task list.
    int32_t InitCredit() override;
    int32_t InitApplication() override { return 1; }
    int32_t InitRenderer(int32_t) override { return 1; }
    int32_t InitFileReader() override { return 1; }
    int32_t InitInput() override { return 1; }
    int32_t InitSystemKey() override { return 1; }
    int32_t InitBattleKey() override { return 1; }
    int32_t InitInputTask() override { return 1; }
    int32_t InitSound() override { return 1; }
    int32_t InitParticle() override { return 1; }
    int32_t InitFade() override { return 1; }
    int32_t InitSystemFont() override { return 1; }

    GAME_CCreditTask* GetCreditTask() const { return m_task; }

private:
    GAME_CCreditTask* m_task = nullptr;
};

// The process-wide credit manager (set by the engine main).
GAMECons_DummyCreditManager* GetCreditManager();
void SetCreditManager(GAMECons_DummyCreditManager* manager);
