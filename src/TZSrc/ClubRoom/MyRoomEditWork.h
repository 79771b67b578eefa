#pragma once
// The older room lobby's work block: leading words, six menu pages, the room-edit window
// and the eight member plates of the room lobby. One block, made on first use; the room
// lobby resets it whenever it starts (Reset).
#include <cstdint>

#include "TZSrc/ClubRoom/CWindowItemObj.h"

// The legacy lobby's mark that its member plates have been made (set by every plate's
// construction).
int32_t& GetMemberPlatesMade();

struct MyRoomMemberPlate {
    static constexpr int32_t kHomeX = 900;
    static constexpr int32_t kHomeY = 133;

    explicit MyRoomMemberPlate(int32_t slot = 0);
    // The plate of a member slot nobody holds: colour 255, its first words and texts
    // cleared, back home.
    void Clear();
    // Position and home (900, 133).
    void ResetPosition();
    // The state back to its start; a plate whose home was moved goes there.
    void Reset();

    int32_t stateWords[2] = {};
    int32_t colour = 255;
    int32_t moreStateWords[3] = {};
    int32_t positionX = kHomeX;
    int32_t positionY = kHomeY;
    int32_t homeX = kHomeX;
    int32_t homeY = kHomeY;
    uint8_t flags[17] = {};
    int32_t counter = 0;
    int32_t selection = -1;
    uint8_t texts[68] = {};
    int32_t words[2] = {};
    int32_t ownerIndex = 0;
    uint8_t tail[40] = {};
};

class MyRoomEditWork {
public:
    static constexpr int32_t kPlates = 8;
    static constexpr int32_t kPages = 6;
    static constexpr int32_t kPageItems = 7;
    static constexpr int32_t kSystemEventReset = 29;

    struct PageItem {
        int32_t words[13] = {0xFFFF, -1};
    };
    struct Page {
        int32_t head[2] = {0xFFFF, -1};
        PageItem items[kPageItems];
    };

    static MyRoomEditWork& GetInstance();

    // Tells the system (event 29); while the online flow is busy nothing more. Else the
    // leading words 1, 2, 3 and 5 and the window's active and reserved words are cleared;
    // every plate whose session member slot is not in use is cleared, every plate reset
    // with its owner index; with allHome every plate goes home as well.
    void Reset(bool allHome);

    int32_t leading[9] = {0, 0, 0, -1, 0, 0, 0, 0, 0};
    Page pages[kPages];
    int32_t middle[28] = {};
    int32_t tailWords[13] = {0xFFFF, 0xFFFF, 6, 16, -1, 0xFFFF, -1};
    CMyRoomEditWindow window;
    MyRoomMemberPlate plates[kPlates] = {MyRoomMemberPlate(0), MyRoomMemberPlate(1), MyRoomMemberPlate(2),
                                         MyRoomMemberPlate(3), MyRoomMemberPlate(4), MyRoomMemberPlate(5),
                                         MyRoomMemberPlate(6), MyRoomMemberPlate(7)};

    MyRoomEditWork(const MyRoomEditWork&) = delete;
    MyRoomEditWork& operator=(const MyRoomEditWork&) = delete;

private:
    MyRoomEditWork() = default;
};
