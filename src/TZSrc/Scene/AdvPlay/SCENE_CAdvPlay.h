#pragma once
// The story play scene (id 25): plays one story scene with a scene player and leaves for
// what the player and the play-scene queue decide (the next scene id, the story menu, the
// eyecatch before a story match again, or the play scene once more for a pended scene);
// with no next scene set, the title. It has no scene body of its own: its script objects
// run on the title's body.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Adv {
class AdvScenePlayer;
}

class SCENE_CAdvPlay : public SCENE_CBase {
public:
    enum Step : int32_t { kStepWaitFiles = 0, kStepFadeIn = 1, kStepReady = 2 };

    SCENE_CAdvPlay();
    ~SCENE_CAdvPlay() override;

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override { NextPhase(); }
    void Main() override;
    void Exit() override;

private:
    struct Record {
        bool started = false;
        std::unique_ptr<Scene::Adv::AdvScenePlayer> player;
        int32_t step = kStepWaitFiles;
    };
    std::unique_ptr<Record> m_record;
};

class SCENE_CAdvPlayFactory {
public:
    static QX_TaskNode* Create();
};

// The story branch scene (id 30), once after a story match: decides whether the chapter's
// win or lose scene plays next, records the outcome in the play-scene queue's story record
// and leaves for the play scene. It loads the four chapter lists while it runs.
class SCENE_CAdvBifurcate : public SCENE_CBase {
public:
    SCENE_CAdvBifurcate();
    ~SCENE_CAdvBifurcate() override;

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

class SCENE_CAdvBifurcateFactory {
public:
    static QX_TaskNode* Create();
};

// The branch after a story match, from the game state's result counters (or the skipped
// match's flag): the story record, the scene to play next, the losses and the transition.
// Both result counter tables are cleared.
void DecideStoryBranch();

// Registers scenes 25 and 30 with their tasks and the title's body (the game's start-up;
// tests); with false forgets them.
void InstallStoryScenes(bool on = true);
