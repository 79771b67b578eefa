/*
 * Holds the view state in one static record, zeroed until Init runs, and changes it one step per
 * call.
 */
#include "TZSrc/Scene/Consumer/RoomMatchState.h"

#include "QXLib/Online/PlayerListManager.h"

RoomMatchState& RoomMatchState::GetInstance()
{
    static RoomMatchState state{};
    return state;
}

void RoomMatchState::Init(int32_t showList)
{
    active = 1;
    listShown = showList != 0 ? 1 : 0;
    topRow = 0;
    stageA = 0;
    stageB = 0;
}

void RoomMatchState::RestartCycle()
{
    listShown = 0;
    topRow = 0;
    stageA = 1;
    stageB = 1;
}

void RoomMatchState::StepCycle()
{
    if (stageA) {
        stageA = 0;
        stageB = 1;
    } else if (stageB) {
        stageB = 0;
    } else {
        // Further steps stay on the list until RestartCycle is called.
        listShown = 1;
        topRow = 0;
    }
}

void RoomMatchState::ScrollUp()
{
    if (topRow > 0)
        --topRow;
}

void RoomMatchState::ScrollDown() { ScrollDown(PlayerListManager::GetInstance().CountEntries()); }

void RoomMatchState::ScrollDown(int32_t entryCount)
{
    // The last page stays full: with 16 entries topRow stops at 2, where 16 - 3 = 13 is below 14.
    if (entryCount > kVisibleRows && entryCount - (topRow + 1) >= kVisibleRows)
        ++topRow;
}

void ZeroTwoWords(int32_t* record)
{
    if (!record)
        return;
    record[0] = 0;
    record[1] = 0;
}
