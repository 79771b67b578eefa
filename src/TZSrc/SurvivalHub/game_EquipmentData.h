#pragma once
// The survival mode's five equipment tables read from JSON (equipment kinds, techniques,
// technique assignments, power-up steps, player ranks), their look-ups by id, and a player's
// status from worn equipment, techniques and player rank. The survival hub loads all five;
// the survival run its own copy of the kinds, techniques and ranks.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct EquipmentParam {
    uint16_t equipment_id = 0;
    char name_text_id[32] = {};
    char icon_image_name[32] = {};
    uint8_t part_type = 0;   // 0 HEAD, 1 BODY, 2 ARMS, 3 BACK, 4 FEET
    uint16_t apt_intel = 0;
    uint16_t apt_stamina = 0;
    uint16_t apt_power = 0;
    uint16_t apt_guts = 0;
    uint16_t apt_speed = 0;
    uint8_t slot1_probability = 0;
    uint8_t slot2_probability = 0;
    uint8_t slot3_probability = 0;
    uint8_t lv_up_main = 0;
    uint8_t lv_up_sub = 0;
    uint8_t rarity = 0;
    int32_t price = 0;
};

struct TechniqueParam {
    uint16_t technique_id = 0;
    char name_text_id[32] = {};
    char desc_text_id[32] = {};
    char icon_image_name[32] = {};
    uint32_t lv[6] = {};
    uint32_t max_lv = 0;
};

struct TechniqueAssign {
    uint8_t equipment_id = 0;
    uint8_t technique_id = 0;
    uint8_t lv[6] = {};
};

struct EnhanceParam {
    uint8_t enhance_count = 0;
    uint8_t rarity = 0;
    uint16_t enhance_status = 0;
    uint32_t requiring_mile = 0;
    uint16_t selling_mile = 0;
    uint16_t selling_tp = 0;
};

struct PlayerRankParam {
    int16_t rank = 0;
    uint32_t req_exp = 0;
    uint16_t speed = 0;
    uint16_t stamina = 0;
    uint16_t power = 0;
    uint16_t guts = 0;
};

class game_EquipmentData;

// One owned equipment item. The saved fields come first, in their saved order (a 26-byte
// entry of the save record), then the fields that live only in memory.
struct Survival_Equipment {
    static constexpr int32_t kSavedSize = 26;
    static constexpr int32_t kMySets = 10;

    uint8_t part = 0;  // 0 HEAD, 1 BODY, 2 ARMS, 3 BACK, 4 FEET
    uint8_t techniques[3] = {};       // 0 = an empty slot
    uint8_t techniqueLevels[3] = {};  // 1-6
    uint16_t speed = 0;
    uint16_t stamina = 0;
    uint16_t power = 0;
    uint16_t guts = 0;
    uint16_t enhanceLevel = 0;
    uint16_t equipmentId = 0;
    uint8_t rarity = 0;
    uint8_t favorite = 0;
    uint8_t equipped = 0;
    uint32_t serial = 0;
    uint16_t mySetBits = 0;
    uint8_t isNew = 0;
    uint8_t firstObtained = 0;
    const game_EquipmentData* tables = nullptr;

    Survival_Equipment() = default;
    // From a saved entry: the not-saved fields 0.
    Survival_Equipment(const uint8_t entry[kSavedSize], const game_EquipmentData* equipmentTables);
    void WriteEntry(uint8_t entry[kSavedSize]) const;

    // The enhanced stat k (speed, stamina, power, guts): raised by the power-up row of the
    // item's level and rarity unless it is 0; the base stats without a row.
    uint16_t GetStatus(int32_t k) const;
    uint16_t GetTotalStatus() const;
    bool IsInAnyMySet() const { return (mySetBits & 0x3FF) != 0; }
    // An index of 10 or more is a fatal error and changes no bit.
    void SetMySet(uint8_t index, bool on);
    void SetFavorite(uint8_t value) { favorite = value; }
    void MarkEquipped() { equipped = 1; }
    void ClearEquipped() { equipped = 0; }
};

// Speed, stamina, power, guts and a fifth value no rule raises.
struct EquipmentStatus {
    uint32_t values[5] = {};
};

class game_EquipmentData {
public:
    game_EquipmentData();
    virtual ~game_EquipmentData() = default;
    game_EquipmentData(const game_EquipmentData&) = delete;
    game_EquipmentData& operator=(const game_EquipmentData&) = delete;

    // Each non-null text replaces its table (a root that is not an array changes nothing);
    // read in the argument order. Faults throw (SurvivalJson.h).
    void Load(const char* param, const char* technique, const char* assign, const char* enhance, const char* rank);
    void Release();

    const EquipmentParam* FindEquipment(uint16_t id) const;
    const TechniqueParam* FindTechnique(uint8_t id) const;
    const EnhanceParam* FindEnhance(uint8_t count, uint8_t rarity) const;
    const PlayerRankParam* FindPlayerRank(int16_t rank) const;
    const std::vector<std::unique_ptr<PlayerRankParam>>& GetPlayerRankTable() const { return ranks; }
    // The technique table's row at position technique - 1 (the tables list techniques 1..42
    // in order); null outside the table.
    const TechniqueParam* GetTechniqueRow(int32_t technique) const
    {
        return technique >= 1 && static_cast<size_t>(technique) <= techniques.size()
                   ? techniques[static_cast<size_t>(technique - 1)].get()
                   : nullptr;
    }
    const std::vector<std::unique_ptr<TechniqueAssign>>& GetTechniqueAssignTable() const { return assigns; }
    const std::vector<std::unique_ptr<EquipmentParam>>& GetEquipmentTable() const { return params; }
    // The rarity of FindEquipment (-1 for an unknown id).
    int32_t GetEquipmentRarity(int32_t id) const;

    // base + 100, the saved rank's bonus, then the percentage techniques in order.
    EquipmentStatus ComputeStatus(const uint32_t base[5], const std::vector<std::pair<uint8_t, uint8_t>>& techniques,
                                  uint32_t savedRank) const;
    // ComputeStatus with the rank saved in the system data.
    EquipmentStatus ComputeStatus(const uint32_t base[5], const std::vector<std::pair<uint8_t, uint8_t>>& techniques) const;
    EquipmentStatus GetEnhancedStats(const Survival_Equipment& item, uint16_t bonus) const;

private:
    std::vector<std::unique_ptr<EquipmentParam>> params;
    std::vector<std::unique_ptr<TechniqueParam>> techniques;
    std::vector<std::unique_ptr<TechniqueAssign>> assigns;
    std::vector<std::unique_ptr<EnhanceParam>> enhances;
    std::vector<std::unique_ptr<PlayerRankParam>> ranks;
};

// The player's saved survival rank (the system data's word for it); 0 without a save.
uint32_t GetSavedSurvivalRank();
