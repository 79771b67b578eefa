#pragma once
// The battle debug menu: pads 0 and 1 each choose two players' characters, then the
// background and the music, and the menu starts a four-player match. The choices outlive
// the menu, and once it has started a match every later opening of the debug menus comes
// straight back here (the game state's battle-debug return flag).
#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CBattle : public GAME_CDebugBase {
public:
    static constexpr int32_t kLastCharacter = 125;
    static constexpr int32_t kMusicCount = 9;
    static constexpr int32_t kBackgroundList[] = {1};
    static constexpr int32_t kMusicList[kMusicCount] = {0, 1, 3, 7, 27, 28, 40, 41, 51};
    // Button bits: decide is any of the four face buttons.
    static constexpr uint32_t kMaskDecideButtons = 0xF000;
    enum Phase : int32_t { kPhaseCharacters = 0, kPhaseStage = 1, kPhaseStart = 2 };

    // What outlives the menu (the constructor copies it in).
    struct Kept {
        int32_t character[4] = {};
        int32_t memberKind[4] = {0, 2, 1, 3};
        int32_t memberValue[4] = {};
        int32_t background = 0;
        int32_t bgm = 0;
    };
    static Kept& GetKept();
    // The background and music ids of the last choice.
    static int32_t BackgroundId() { return kBackgroundList[GetKept().background]; }
    static int32_t MusicId() { return kMusicList[GetKept().bgm]; }

    DEBUG_CBattle();
    void Run() override;

    int32_t phase = kPhaseCharacters;
    int32_t character[4] = {};
    int32_t memberKind[4] = {};
    int32_t memberValue[4] = {};
    int32_t background = 0;
    int32_t step[2] = {};
    int32_t done[2] = {};
    int32_t start = 0;
    int32_t bgm = 0;

private:
    void ChooseCharacters();
    void ChooseStage();
    void StartMatch();
    void Keep();
};

class DEBUG_CBattleFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CBattle; }
};
