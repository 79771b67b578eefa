#pragma once
// The consumer layer's own state record and the small game-wide helpers that live in the
// layer: the message windows' pulse, the pause request of a seat, a rate test of the online
// flow and console output.
#include <cstdint>

struct ConsLayerState {
    static constexpr int32_t kPads = 4;

    int32_t padConnected[kPads];   // last known connection state of pads 0..3
    int32_t padLost[kPads];        // 1 once a pad went from connected to not connected
    int32_t activePad[kPads];      // the pad belongs to one of the game's active seats
    // While non-zero every pad query answers that nothing is pressed. The layer reset sets
    // it to 0; nothing in the game sets it.
    int32_t inputLock;

    // The record, all words 0 until something writes them.
    static ConsLayerState& GetInstance();
    void ClearPadLost();

    // The layer's per-frame update, called first in every frame by the event-control task:
    // pad watch, window-hide mode or (when it is off) guide lines, older menus and the three
    // message windows, then command lists, key configuration, save sequence and slide
    // message (ConsLayerFrame.h names the steps built elsewhere).
    static void Update();
    // Puts the layer back to rest at a scene change: message windows closed (the invitation
    // window stays while an invitation is pending), guide lines, window-hide mode, menus,
    // exclusive names, command lists, the training word, the battle key record, input lock.
    static void Reset();
};

// The stepped pulse of the message windows: the target rises by 20 every 30 frames of a
// 300-frame cycle (0 up to 180), the level eases towards it (level * 0.3 + target * 0.7),
// and the counter advances by one.
void UpdatePulseLevel(int32_t* counter, float* level);

// The pad of the first seat (0..3) whose pad asks to pause (key-controller bit 0x1000000
// newly pressed) while the seat's character entry has its flag word set; -1 when none does,
// and always -1 online while the session's match state is 0 or 1 (no running match).
int32_t FindPauseRequestPad();

// 1 when (part + 10) * 100 / (total + 10) <= 85 (integer division), else 0. A total of -10
// (nothing to divide by) answers 0.
int32_t IsRateAtMost85Percent(int32_t total, int32_t part);

