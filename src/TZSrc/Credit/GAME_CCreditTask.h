#pragma once
// The coin-credit, continue and name-entry task of the arcade kind. It blinks the credit
// display, reacts to coins, counts down a continue offer per player and lets a player
// enter three letters for the best-score lists. Its hooks (coins, continue presses, entry
// states) are the implementation's; the per-player logic runs on the game state's player
// records.
#include <cstdint>

#include "QXLib/Core/QX_TaskList.h"
#include "TZSrc/GameState/GameState.h"

class GAME_CCreditTask : public QX_TaskNode {
public:
    static constexpr int32_t kAlphabetSize = 64;
    // Player record types the task acts on.
    static constexpr int32_t kTypeContinue = 3;
    static constexpr int32_t kTypeNameEntry = 4;
    static constexpr int32_t kTypeFinished = 5;
    static constexpr int32_t kContinueFrames = 1199;
    static constexpr int32_t kFinishedFrames = 180;
    static constexpr uint32_t kButtonMask = 0x100F000;

    GAME_CCreditTask() = default;
    ~GAME_CCreditTask() override = default;

    // One frame: blink, coins, then each player by the type of its record.
    int32_t Update() override;

    virtual int32_t IsActive() = 0;
    virtual int32_t RequestEntry(int32_t player) = 0;
    virtual int32_t AcceptEntry(int32_t player) = 0;
    virtual int32_t RequestContinue(int32_t player) = 0;
    virtual int32_t AcceptContinue(int32_t player) = 0;
    virtual int32_t ClearPlayer(int32_t player) = 0;
    virtual int32_t IsContinuePressed(int32_t player) = 0;
    virtual int32_t IsCoinInserted() = 0;
    virtual void OnCoin() = 0;

    // The name-entry alphabet: 0 blank, 1-26 "A"-"Z", 27-36 "0"-"9", 37-49 the signs
    // "!?&$@+-%/=.()", 50-58 the credit font's glyph codes 16-24, 59-62 codes 26-29. The
    // last entry (63) is a blank as well.
    static char AlphabetCode(int32_t index);
    // Whether the three letters are a banned name.
    static bool IsBannedName(const char name[3]);
    static constexpr const char* kDefaultName = "QRV";

    // ---- State (read by the credit display) ----
    int32_t blinkCounter = 0;
    int32_t blinkFlag = 0;
    int32_t showCounter = 0;
    int32_t shown = 1;
    int32_t coinCooldown = 0;
    struct Entry {
        int32_t countdown = 0;
        int32_t registered = 0;
        int32_t letterPosition = 0;
        int32_t currentLetter = 0;
        int32_t nameBlink = 0;
    } entries[GameState::kPlayerCount];

protected:
    // The player's continue time is over: play time, statistics, then the best-score
    // lists or the end of the player's game.
    void EndContinue(int32_t player);
    void GameOver(int32_t player);
    void NameEntryStep(int32_t player);
    void RegisterName(int32_t player);
    // The game state's end-of-play handling once players 0 and 1 have both left; it
    // belongs to the screens that end a play and does nothing here.
    virtual void OnPlayEnded() {}
    // The best-score list and score a player's result goes to: list type 2, the player's
    // character and the record's second counter total.
    virtual void GetEntryScore(int32_t player, int32_t* type, int32_t* character, int64_t* score);
};
