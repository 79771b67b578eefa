#pragma once
// What the final result's show switches on its stage: the fourteen stage objects it drives
// (placing and award spotlights, the big spotlight, the four coloured floor lights, the big
// monitor), taken from the stage file by their order, and the back objects it shows, hides or
// moves by name (the three stage sets with the rainbow monitor, the two floor sets, the
// audience). A stage without some of them plays the show all the same: a missing stage
// object leaves its entry empty and every use skips it, a missing back object changes nothing.
#include <cstdint>

class gameOutGameBGManager;
class game_OutGameBackObject;
class game_StageObject;
class game_StageObjectResultMonitor;

class ResultStageControl {
public:
    static constexpr int32_t kEntries = 14;
    static constexpr int32_t kEntryBigSpot = 8;
    static constexpr int32_t kEntryLights = 9;
    static constexpr int32_t kEntryMonitor = 13;
    static constexpr int32_t kStageSets = 3;
    static constexpr int32_t kStageSetSize = 8;
    static constexpr int32_t kFloorSetSize = 3;
    static constexpr const char* kAudience = "Audience01";
    static constexpr const char* kRainbowOn = "monitor_rainbow_on";
    static constexpr const char* kRainbowOff = "monitor_rainbow_off";
    // The names of each stage set (null past its end) and floor set (0: A, 1: B).
    static const char* const kStageSetNames[kStageSets][kStageSetSize];
    static const char* const kFloorSetNames[2][kFloorSetSize];
    static const uint32_t kSideColours[4];

    // The table from the background's stage objects: every object but the monitor hidden, the
    // coloured lights given their kinds 0..3. Answers how many entries stay empty; the first
    // time some do, one line on stderr says so.
    int32_t Take(gameOutGameBGManager* background);
    // Everything forgotten (the background is going); the report of a short stage stays said.
    void Clear();

    game_StageObject* Entry(int32_t entry) const;
    game_StageObjectResultMonitor* Monitor() const;
    // The first live back object of that exact name, or null.
    game_OutGameBackObject* FindBack(const char* name) const;

    // Stage set n shown and the other two hidden; the rainbow monitor on only for set 2.
    void SelectStageSet(int32_t set);
    // 1: floor set B shown and A hidden; 0 the reverse.
    void SelectFloorSet(int32_t set);
    // The audience's motion (a 2D audience's animation of that name).
    void SetAudience(const char* motion);

    // Placing, award and big spotlights off.
    void HideSpotlights();
    // The big spotlight, or the side's placing spotlight, onto the side's place and on.
    void PlaceSpotlight(int32_t side, bool big);
    // The side's award spotlight onto the member's place and on.
    void PlaceAwardSpotlight(int32_t side, int32_t member);
    void SetColouredLight(int32_t light, bool on);
    // On: the four in the side colours; then all four on or off.
    void SetColouredLights(bool on);
    void WidenColouredLights();

private:
    void Switch(int32_t entry, bool on);
    void MoveTo(int32_t entry, float x, float z);
    void ShowBack(const char* name, bool shown);

    gameOutGameBGManager* background_ = nullptr;
    game_StageObject* stage_[kEntries] = {};
    bool missingReported_ = false;
};
