#pragma once
// Plays one story scene for the story play scene: makes the story stage's nine managers
// and publishes them in AdvSceneReference (and the engine's stage over them), queues what
// every story scene needs with the script, text and voice packages of the scene the
// play-scene queue names, starts the story engine at "EntryMain", and then, once a frame,
// loads what the script asks for, runs and draws the engine and the managers, and decides
// what follows when the script ends: a pended scene, the queue's next scene, or the retry
// and back-to-menu questions after a lost story match.
//
// States: 0 idle, 1 queue the engine's loads, 2 loading, 3 fading in, 4 running, 5 the
// questions (sub-steps 0 to 7).
#include <cstdint>
#include <memory>

namespace Scene::Adv {

class AdvScenePlayer {
public:
    enum State : int32_t { kIdle = 0, kQueueLoads = 1, kLoading = 2, kFadingIn = 3, kRunning = 4, kPopups = 5 };
    enum PopupStep : int32_t {
        kNewPopup = 0, kOpenRetry = 1, kRetry = 2, kOpenBackToMenu = 3, kBackToMenu = 4, kFadeOut = 5,
        kWaitFade = 6, kPopupsDone = 7
    };
    static constexpr int32_t kFadeFrames = 30;

    AdvScenePlayer();
    virtual ~AdvScenePlayer();
    AdvScenePlayer(const AdvScenePlayer&) = delete;
    AdvScenePlayer& operator=(const AdvScenePlayer&) = delete;

    // The story engine (when there is none yet) and the managers. Always 1.
    int32_t Prepare();
    // The files every story scene needs and the queued scene's packages. Always 1.
    int32_t LoadResources();
    // One poll of the loads; true once nothing is queued.
    bool IsLoaded();
    // The settings to the managers, the scripts to the engine. Always 1.
    int32_t Start();
    // One frame; 1 once the scene has ended and the play scene may leave.
    int32_t Update();
    int32_t IsFadedIn() const;
    // The managers and the engine let go, the scene reference cleared first. Always 1.
    int32_t Release();

    int32_t GetState() const;
    int32_t GetSubState() const;
    bool IsReturnRequested() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Scene::Adv
