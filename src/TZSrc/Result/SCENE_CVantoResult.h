#pragma once
// The final result scene (id 23), after the fourth event of a four-event series: a thin task
// around the result scene player, which does all the work. On its way out it clears the
// per-event result entries and chooses the next scene (unless the online flow aborted it).
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/SCENE_CBase.h"

class ResultScenePlayer;

class SCENE_CVantoResult : public SCENE_CBase {
public:
    SCENE_CVantoResult();
    ~SCENE_CVantoResult() override;

    ResultScenePlayer* GetPlayer() const { return m_player.get(); }

protected:
    void PrepareLoad() override;
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    std::unique_ptr<ResultScenePlayer> m_player;
    bool m_ready = false;
    // The online flow's leave flag as last seen in Main.
    int32_t m_abort = 0;
};

class SCENE_CVantoResultFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 23 with its task and body (the game's start-up; tests); false forgets it.
void InstallVantoResultScene(bool on = true);
