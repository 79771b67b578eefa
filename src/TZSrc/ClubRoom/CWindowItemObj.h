#pragma once
// The older window items: a frame image, a message, a bar and a column of up to 32 text
// cells with a sliding cursor. The club room's edit mode draws the one drawn variant,
// CMyRoomEditWindow; CPlayerBattleInformation and CPlayerRoomMember are single instances
// kept only for the data they carry for the room lobby (their update and draw do nothing).
// Positions are screen pixels.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

class CWindowItemObj {
public:
    static constexpr int32_t kItems = 32;
    struct Item {
        int32_t used = 0;
        char text[32] = {};
    };

    virtual ~CWindowItemObj() = default;
    virtual void Update() = 0;
    virtual void Draw() = 0;

    int32_t active = 0;
    // 1 selects "cmn_window04.hip", anything else "cmn_window03.hip".
    int32_t style = 0;
    char message[32] = {};
    Item items[kItems];
    int32_t reserved = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 32;
    int32_t height = 32;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t priority = 0;
    int32_t cursor = 0;
    // The cursor cell's offset in pixels, moved towards 0 by slideStep a frame.
    int32_t slide = 0;
    int32_t slideStep = 0;
    int32_t reservedTail = 10;
};

// Active 0 and the reserved word 0.
void ClearWindowItem(CWindowItemObj& window);

class CMyRoomEditWindow : public CWindowItemObj {
public:
    // The slide moves towards 0 by slideStep without passing it.
    void Update() override;
    // The frame, the message (in the colour, then white at 0.8), the bar, a cell per used
    // item, the cursor cell on the cursor's item when it is used (once more added when
    // highlighted) and the used items' texts.
    void Draw() override;

    int32_t highlight = 0;
};

class CPlayerBattleInformation : public CWindowItemObj {
public:
    static constexpr int32_t kBattleWords = 8;
    // The word ResetBattleInformation sets to 480.
    static constexpr int32_t kTimerWord = 0;
    static CPlayerBattleInformation& GetInstance();
    void Update() override {}
    void Draw() override {}
    int32_t GetBattleWord(int32_t index) const
    {
        return index >= 0 && index < kBattleWords ? battleWords[index] : 0;
    }

    uint8_t zeroBlock[64] = {};
    QX_UserID users[2];
    char name[32] = {};
    char secondName[32] = {};
    int32_t battleWords[kBattleWords] = {};
};

// Both names emptied, active 0, the battle words cleared and the timer word 480.
void ResetBattleInformation(CPlayerBattleInformation& information);

class CPlayerRoomMember : public CWindowItemObj {
public:
    static CPlayerRoomMember& GetInstance();
    void Update() override {}
    void Draw() override {}

    QX_UserID users[4];
    int32_t counters[2] = {};
};

// A record of the online notice flow: its head words, three {text id, word} entries and a
// trailing 32-byte block.
struct LegacyMessageRecord {
    struct Entry {
        char text[32] = {};
        int32_t word = 0;
    };
    int32_t state = 0;
    int32_t counter = 0;
    Entry entries[3];
    char tail[32] = {};
};
void ResetMessageRecord(LegacyMessageRecord& record);
