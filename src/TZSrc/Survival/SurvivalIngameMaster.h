#pragma once
// The survival run's global tuning values, read once per match from
// "sv_ingame_master.json" and then only read, by word index.
#include <cstdint>

// The word indices, in the order of the file's keys.
enum IngameMasterWord : int32_t {
    kMasterInitialTime = 0,
    kMasterRunAccelFrame = 1,
    kMasterRunDecelFrame = 2,
    kMasterRunSpeedMinRate = 3,
    kMasterBreakFrame = 4,
    kMasterLaneMoveFrame = 5,
    kMasterLaneMoveActionFrame = 6,
    kMasterCriticalRate = 7,
    kMasterEquipmentDropOdds = 17,
    kMasterClockDropOdds = 18,
    kMasterCarrotHeal = 19,
    kMasterExpS = 20,
    kMasterClockS = 24,
    kMasterTpS = 27,
    kMasterTpM = 28,
    kMasterTpL = 29,
    kMasterTreasureLv1TpMin = 31,  // then lv1 max, lv2 min, lv2 max, lv3 min, lv3 max
    kMasterTreasureOddsCarrot = 37,
    kMasterTreasureOddsClockLv1 = 38,
    kMasterTreasureOddsTpLv1 = 39,
    kMasterTreasureOddsTpLv2 = 40,
    kMasterTreasureCoolDuration = 42,
    kMasterOnGoalAdditionFrame = 43,
    kMasterAutoHealStartFrame = 44,
    kMasterAutoHealFleqFrame = 45,
    kMasterDropkickKbLv = 47,
    kMasterDropkickInvincibleFrame = 48,
    kMasterProximityFuzeRange = 49,
    kMasterWordCount = 50,
};

class SurvivalIngameMaster {
public:
    // Every element of the array overwrites all fifty words (the last one wins); a root
    // that is not an array changes nothing. Faults throw (SurvivalJson.h).
    void Load(const char* text);
    // The word at that index; 0 outside 0..49.
    int32_t GetWordAt(int32_t index) const;
    // The file's key of a word (null outside 0..49).
    static const char* KeyOf(int32_t index);

private:
    int32_t words[kMasterWordCount] = {};
};
