#pragma once
// The title screen's music-synchronised background: when the title call ends the out-game
// back objects switch to their "title" motions, and the musical score makes them change
// animation and effects appear on the beat. Not a task of the task list: the title scene
// ticks it once per frame, the title sequence controller starts it with the music.
//
// The score loops every 246.171 seconds of real time (the music's length) on the engine's
// millisecond timer, whatever the frame rate; key frames are counted in frames.
#include <cstdint>
#include <memory>

#include "TZSrc/Title/MusicalScore.h"

class QX_Timer;
class TitleEffectManager;

// What the visual task needs of the out-game stage behind the title: whether its background
// object is loaded, and the sending of an event to every back object (a 3D back object plays
// the motion "<definition name>_<event>" when its model has one, a 2D back object selects the
// animation of that name). The background viewer gives the task the stage it runs.
class TitleBackgroundEvents {
public:
    virtual ~TitleBackgroundEvents() = default;
    virtual bool IsBackgroundLoaded() const = 0;
    virtual void SendEvent(const char* event) = 0;
};

class TitleVisualTask {
public:
    static constexpr uint32_t kLoopMilliseconds = 246171;
    static constexpr const char* kEventStart = "title_start";
    static constexpr const char* kEventStop = "title_stop";

    // A zeroed task with an empty score and a millisecond timer.
    static TitleVisualTask* Create(TitleBackgroundEvents* background);
    // Deletes the timer, the score and the task (null: nothing).
    static void Destroy(TitleVisualTask* task);

    void SetEffectManager(TitleEffectManager* effects) { m_effects = effects; }
    void SetBackground(TitleBackgroundEvents* background) { m_background = background; }
    // Reads the score again, then sends "title_stop" (the title screen is entered).
    void Stop();
    // Once per visit: sends "title_start".
    void StartTitle();
    // The music started: the timer restarts, the score from its first key frame.
    void StartScore(int32_t bank, int32_t cue);
    // One frame, below.
    void Tick();

    bool HasStartedTitle() const { return m_started != 0; }
    bool IsRunning() const { return m_running != 0; }
    int32_t GetScoreFrame() const { return m_scoreFrame; }
    int32_t GetKeyIndex() const { return m_keyIndex; }
    MusicalScore& GetScore() { return *m_score; }

private:
    TitleVisualTask();
    ~TitleVisualTask();
    void SendEvent(const char* event);

    int32_t m_started = 0;
    int32_t m_running = 0;
    int32_t m_scoreFrame = 0;
    int32_t m_keyIndex = 0;
    int32_t m_musicBank = 0;
    int32_t m_musicCue = 0;
    std::unique_ptr<QX_Timer> m_timer;
    std::unique_ptr<MusicalScore> m_score;
    TitleBackgroundEvents* m_background = nullptr;
    TitleEffectManager* m_effects = nullptr;
};
