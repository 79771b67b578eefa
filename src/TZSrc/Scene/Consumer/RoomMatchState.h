#pragma once
// What the room-match screen and the main menu's player list share: whether the online
// player list is shown, its top row (14 rows are visible) and a four-view cycle that the
// main menu's view button steps through: list -> (A and B) -> (B) -> (neither) -> list.
#include <cstdint>

struct RoomMatchState {
    static constexpr int32_t kVisibleRows = 14;

    int32_t active;
    int32_t listShown;
    int32_t topRow;
    int32_t stageA;
    int32_t stageB;

    static RoomMatchState& GetInstance();
    void Init(int32_t showList);
    void RestartCycle();
    void StepCycle();
    void ScrollUp();
    // Moves down a row while 14 entries remain from the next row on; the count is the
    // online player list's.
    void ScrollDown();
    void ScrollDown(int32_t entryCount);
};

// Clears the first two words of a record that begins with two int32 words (on this record:
// active and listShown).
void ZeroTwoWords(int32_t* record);
inline void ZeroTwoWords(RoomMatchState& state) { ZeroTwoWords(&state.active); }
