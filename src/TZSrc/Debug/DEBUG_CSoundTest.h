#pragma once
// The sound test debug menu: one character's voice and sound-effect archives and one music
// archive are loaded into fixed file buffers and set up as the banks of sound slots 7, 11
// and 5; then single cues play and the volumes of five sound slots change, each said on
// stderr. Nothing leaves it: it runs until the program ends, and its end frees what it
// loaded.
#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CSoundTest : public GAME_CDebugBase {
public:
    static constexpr int32_t kRows = 9;
    static constexpr int32_t kPercentBound = 101;
    static constexpr uint32_t kMaskStart = 0x1000000;
    enum Phase : int32_t { kPhaseChoice = 0, kPhaseLoading = 1, kPhasePlaying = 2 };
    // The three archives: file buffer and sound slot.
    static constexpr uint32_t kVoiceBuffer = 26, kSeBuffer = 32, kMusicBuffer = 262;
    static constexpr int32_t kVoiceSlot = 7, kSeSlot = 11, kMusicSlot = 5;

    DEBUG_CSoundTest() : GAME_CDebugBase("sound test") {}
    ~DEBUG_CSoundTest() override;
    void Run() override;

    int32_t phase = kPhaseChoice;
    int32_t row = 0;
    int32_t character = 0;
    int32_t music = 0;
    int32_t value[kRows] = {};
    int32_t bound[kRows] = {};
    int32_t requests[3] = {};

private:
    void Choose();
    void StartLoads();
    void FinishLoads();
    void Play();
};

class DEBUG_CSoundTestFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CSoundTest; }
};
