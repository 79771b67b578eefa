#pragma once
// What the match characters use of the survival hub: the equipment record that player 0's
// character takes at set-up in the survival run. The hub installs it; until then the
// record is all zero.
#include <cstdint>

struct SurvivalEquipmentRecord {
    static constexpr int32_t kWords = 19;
    int32_t words[kWords];
};

class SurvivalHubServices {
public:
    virtual ~SurvivalHubServices() = default;
    virtual void GetEquipmentRecord(SurvivalEquipmentRecord* out) const = 0;
};

SurvivalHubServices* GetSurvivalHubServices();
void SetSurvivalHubServices(SurvivalHubServices* services);
