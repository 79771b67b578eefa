#pragma once
// The main-game scene (id 1), under which every match runs: its load phase creates and
// prepares the match object, its wait-load phase polls the loader, its initialise phase
// starts the match (an online match first synchronises its peers), its main phase runs one
// match frame per frame until the match is over, and its exit chooses the next scene and
// tears the match down.
#include <cstdint>
#include <memory>

#include "QXLib/Core/QX_TaskList.h"
#include "TZSrc/Scene/SCENE_CBase.h"

class MainGame;

class SCENE_CMainGame : public SCENE_CBase {
public:
    SCENE_CMainGame();
    ~SCENE_CMainGame() override;

    // After a match that ended normally and whose caller is none of the menus that take
    // the match back themselves: the next scene by series, story and override words.
    static void DecideNextScene();
    // The play counters of the save record for the match just played.
    static void RecordPlayStatistics();
    // Forgets the results of the matches played: both result blocks, the match index back
    // to 0, and the member flags of every player whose first team member has no character.
    static void ClearMatchResults();

    MainGame* GetGame() const { return holder ? holder->game.get() : nullptr; }
    int32_t GetAbortCode() const { return abortCode; }

    // How the scene makes its match object; tests replace it (null restores plain new). A
    // maker that answers null stands for a failed allocation.
    static void SetGameMaker(MainGame* (*maker)());

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;
    void Finished() override;

private:
    struct Holder {
        uint8_t created = 0;
        std::unique_ptr<MainGame> game;
    };
    void TearDownGame();

    int32_t abortCode = 0;
    std::unique_ptr<Holder> holder;
};

class SCENE_CMainGameFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new SCENE_CMainGame; }
};

// Registers scene 1 with the scene controller.
void RegisterMainGameScene();

// Save record play counters (SystemData::playCounters, 16-bit, saturating at 0xffff): the
// random-play counter, which every online match raises, per game type 1..4, per character
// id below 127.
uint16_t GetPlayCounter(int32_t counter);
enum PlayCounter : int32_t {
    kPlayCounterOnline = 0,     // random play
    kPlayCounterGameType = 1,   // + game type - 1 (Run, Redorore, Basket, Didaz)
    kPlayCounterCharacter = 5,  // + character id (0..126)
    kPlayCounterCount = 5 + 127,
};
