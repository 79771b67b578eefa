#pragma once
// The staff roll's small record (one for the whole run): the roll's main script object, the
// end request of the script, the four text tables of the roll's lines, and how fast the roll
// runs: one script step per frame, twenty while a playing player holds any button, for the
// rest of the roll once the start key was pressed, never faster once the script forbade it.
#include <cstdint>

// What the roll asks of the pads and the script objects; the scene installs the engine's
// (the default), tests their fakes.
class IStaffRollServices {
public:
    virtual ~IStaffRollServices() = default;
    // A new press of the start key (key bit 0x1000000) on the pad of player 0..3.
    virtual bool IsSkipPressed(int32_t player) = 0;
    // The player plays (its record's type is 1) and holds a button of the global mask.
    virtual bool IsPlayerHolding(int32_t player) = 0;
    // A new press of menu input 2 (cancel) on the main pad.
    virtual bool IsCancelPressed() = 0;
    // The id of a new group-0 object of that entry, -1 when the script has none.
    virtual int32_t CreateObject(const char* entry) = 0;
    virtual bool IsObjectAlive(int32_t id) = 0;
    virtual void DeleteObject(int32_t id) = 0;
};

IStaffRollServices& GetStaffRollServices();
// nullptr restores the engine's services. The caller keeps ownership.
void SetStaffRollServices(IStaffRollServices* services);

class StaffRollWork {
public:
    static constexpr int32_t kFastSpeed = 20;
    static constexpr int32_t kModeStory = 4;
    static constexpr int32_t kModeGallery = 9;
    static constexpr const char* kMainObject = "StaffRollMainObject";

    // The text tables by their names in the roll's data.
    enum Table : int32_t { kStaffRoll1 = 0, kStaffRoll0 = 1, kStaffRoll2 = 2, kStaffRoll3 = 3 };

    // The roll begins: its main object made, the requests and the speed back to normal.
    void Start();
    // One frame: the speed for this frame; the end flag. `mode` is the game state's mode word.
    int32_t Update(int32_t mode);

    int32_t mainObject = -1;
    int32_t spare[2] = {};
    int32_t endRequested = 0;
    int32_t tables[4] = {-1, -1, -1, -1};   // text-table handles; -1: none built
    int32_t speed = 1;
    int32_t speedUpDisabled = 0;
    int32_t skipLatched = 0;
    // Set by the gallery: 0 the first roll, 1 the second.
    int32_t variant = 0;
};

// The one record.
StaffRollWork& GetStaffRollWork();
