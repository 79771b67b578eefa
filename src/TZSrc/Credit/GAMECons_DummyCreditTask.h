#pragma once
// The credit task of this system: no coins and no continue presses; a simple entry state
// per player (0 none, 1 entry requested, 2 accepted, 3 continue requested).
#include "TZSrc/Credit/GAME_CCreditTask.h"
#include "TZSrc/GameState/GameState.h"

class GAMECons_DummyCreditTask : public GAME_CCreditTask {
public:
    int32_t IsActive() override { return 1; }
    // Unless accepted: state 1 and 1; else 0.
    int32_t RequestEntry(int32_t player) override;
    // From state 1: state 2 and 2; else 0.
    int32_t AcceptEntry(int32_t player) override;
    // Unless accepted: state 3 and 1; else 0.
    int32_t RequestContinue(int32_t player) override;
    // From state 3: state 2 and 2; else 0.
    int32_t AcceptContinue(int32_t player) override;
    // State 0 and 1.
    int32_t ClearPlayer(int32_t player) override;
    int32_t IsContinuePressed(int32_t) override { return 0; }
    int32_t IsCoinInserted() override { return 0; }
    void OnCoin() override {}

    int32_t GetEntryState(int32_t player) const;

private:
    int32_t m_states[GameState::kPlayerCount] = {};
};

class GAMECons_DummyCreditTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new GAMECons_DummyCreditTask; }
};
