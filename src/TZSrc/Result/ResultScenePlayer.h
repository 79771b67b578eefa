#pragma once
// Runs the final result scene from its first read to its closing fade: the result stage
// (the out-game stage 29 with its spotlights, coloured lights and big monitor), the twenty
// result characters, the result effects, the commentator and the name board; the awards and
// the final ranking; the live show and the report view (ResultShowFlow); the competition
// reward and the result menu; the fade-out.
//
// States: 0 set-up once the files are read, 1 waiting for the reward sequence, 2 fade-in,
// 3 live show, 4 report, 5 reward and result menu, 6 fade-out (a story-started series goes
// from 0 straight to 2 and leaves 5 at once).
#include <cstdint>
#include <memory>

#include "TZSrc/Result/ResultShowFlow.h"

class ResultScenePlayer {
public:
    enum State : int32_t { kSetUp = 0, kRewardWait = 1, kFadeIn = 2, kShow = 3, kReport = 4, kMenu = 5, kFadeOut = 6 };

    ResultScenePlayer();
    virtual ~ResultScenePlayer();
    ResultScenePlayer(const ResultScenePlayer&) = delete;
    ResultScenePlayer& operator=(const ResultScenePlayer&) = delete;

    // The managers; the stage number 29; the result menu.
    void Start();
    // Every file of the scene queued under its slot.
    void QueueLoads();
    // The reads stepped; true once nothing is loading.
    bool IsLoaded();
    // Images, the scene objects' script and layouts, the sound banks, the header objects.
    void BuildResources();
    // One frame; 1 once the closing fade has finished.
    int32_t Update();
    void Draw();
    // The managers let go (the reference cleared first), the report view released.
    void Release();

    int32_t GetState() const;
    const ResultRanking& GetRanking() const;
    // The reward's placing (-1: none requested).
    int32_t GetRewardPlacing() const;
    const ResultShowFlow& GetFlow() const;

private:
    struct Private;
    std::unique_ptr<Private> m;
};
