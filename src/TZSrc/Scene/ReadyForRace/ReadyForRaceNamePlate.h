#pragma once
// A player's name plate of the ready-for-race developer scene: a cursor over the player's
// five member slots (states 0 and 1), a sub-list (2), decided (3, one frame, then done, 5)
// and back from the sub-list (4). Only the main pad's plate runs; it reads fresh presses of
// the menu keys and can open the key configuration menu.
#include <cstdint>

// What the plate reads and opens; the default reaches the game's pads and menus.
class ReadyForRacePlateInput {
public:
    virtual ~ReadyForRacePlateInput() = default;
    virtual bool IsTrigger(int32_t pad, int32_t key);
    virtual void OpenKeyConfig(int32_t pad);
};

class ReadyForRaceNamePlate {
public:
    enum State : int32_t { kBrowse = 0, kBrowseOther = 1, kSubList = 2, kDecided = 3, kBackFromSubList = 4, kDone = 5 };
    // Menu keys.
    static constexpr int32_t kKeyDecide = 1;
    static constexpr int32_t kKeyUp = 7;
    static constexpr int32_t kKeyDown = 8;
    static constexpr int32_t kKeyLeft = 9;
    static constexpr int32_t kKeyRight = 10;
    static constexpr int32_t kKeyKeyConfig = 11;
    static constexpr int32_t kKeySubList = 14;

    explicit ReadyForRaceNamePlate(int32_t playerNumber, int32_t started = 0);

    // One frame on the pad: the one-frame states move on (false: nothing to draw this
    // frame), any other reads the keys and the decide key (true: the plate is drawn).
    bool Update(int32_t pad, ReadyForRacePlateInput& input);
    // The plate image at (32, 64), priority 142; nothing without an image.
    void Draw() const;

    int32_t state = kBrowse;
    int32_t previousState = kBrowse;
    int32_t player = 0;
    int32_t cursor = 0;
    int32_t memberCount = 0;
    int32_t subCount = 0;
    int32_t startDone = 0;
    int32_t image = 0;

private:
    void ReadKeys(int32_t pad, ReadyForRacePlateInput& input);
};
