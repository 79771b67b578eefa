#pragma once
// The roll that turns a dropped equipment id into a concrete item: the number of technique
// slots, the technique and level of each slot, a factor for each of the four stats and a
// fresh serial. Weighted choices use Walker's alias method over the weights of the equipment
// tables, each drawn with one 32-bit number of random stream 0 (shared between peers), in a
// fixed order: the slot count, one per slot, the four factors, then the serial draws.
#include <cstdint>
#include <optional>
#include <vector>

class OwnedEquipmentList;
class game_EquipmentData;
struct Survival_Equipment;

// Walker's alias table over m weights: n = 2^b columns with 2^b > m (extra columns weigh 0).
// The low b bits of a 32-bit number choose the column, the rest decide between the column and
// its alias. A column of weight 0 is never answered. Weights that are all 0 (or none) make
// no distribution: such a table answers column 0 for every number.
class AliasTable {
public:
    void Build(const std::vector<double>& weights);
    int32_t Draw(uint32_t random) const;

    int32_t GetWeightCount() const { return m_weights; }
    int32_t GetColumnCount() const { return int32_t(prob.size()); }
    int32_t GetBits() const { return m_bits; }
    // False when every weight was 0: Draw then answers 0.
    bool HasWeight() const { return m_hasWeight; }

    std::vector<double> prob;
    std::vector<int32_t> alias;
    std::vector<uint32_t> threshold;

private:
    int32_t m_weights = 0;
    int32_t m_bits = 1;
    bool m_hasWeight = false;
};

// Where the roll draws its numbers; the default is stream 0 of the engine's generator.
// Tests install their own (null puts stream 0 back).
struct EquipmentRollRandom {
    uint32_t (*draw32)() = nullptr;
    int32_t (*range)(int32_t min, int32_t max) = nullptr;
};
void SetEquipmentRollRandom(const EquipmentRollRandom* random);

class EquipmentRoller {
public:
    static constexpr float kStatFactors[4] = {1.0f, 0.96f, 0.92f, 0.88f};

    EquipmentRoller(OwnedEquipmentList& owned, const game_EquipmentData& tables);

    // A new item of that id (the owned list is not changed). Its serial is neither 0, nor
    // an owned item's, nor one of `reserved` (the other items of the same hand-over, the
    // items a screen holds outside the owned list). No item for an id the tables lack (said
    // on stderr). All three slot weights 0 give one slot; a slot with no candidate left
    // stays empty and the slots after it are not drawn.
    std::optional<Survival_Equipment> Roll(uint16_t equipmentId, const std::vector<uint32_t>& reserved = {}) const;

private:
    OwnedEquipmentList& m_owned;
    const game_EquipmentData& m_tables;
};
