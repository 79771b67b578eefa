#pragma once
// The battle key record as the scene-object draw sees it: one word that, set during an
// online match, holds back the objects marked to hide in special modes. The battle key
// record itself (its keys, replays and network state) comes with the legacy menus; until
// then the word stays 0.
#include <cstdint>

class BattleInputRecord {
public:
    static BattleInputRecord& GetInstance();

    int32_t GetDrawHoldWord() const { return m_drawHold; }
    void SetDrawHoldWord(int32_t value) { m_drawHold = value; }
    // True when the game state's mode word is 11 (an online match).
    static bool IsNetworkGameMode();

private:
    int32_t m_drawHold = 0;
};
