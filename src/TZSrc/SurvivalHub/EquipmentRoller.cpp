/*
 * Rolls a new equipment item: slot count, techniques with levels, four stats and a serial not yet
 * in use. Weighted choices go through AliasTable, which needs Build before it can give a weighted
 * Draw and then spends one random number per draw. All random numbers come from g_random in a
 * fixed order, so adding or moving a draw changes every later result of the same sequence.
 */
#include "TZSrc/SurvivalHub/EquipmentRoller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

constexpr int32_t kSharedStream = 0;

uint32_t DrawStream0() { return GetRandomNum32(kSharedStream); }
int32_t RangeStream0(int32_t min, int32_t max) { return GetRandRange(min, max, kSharedStream); }

const EquipmentRollRandom kStream0 = {DrawStream0, RangeStream0};
const EquipmentRollRandom* g_random = &kStream0;

// One bit per id, lowest bit first: id 19 is bit 3 of byte 2. Ids from 256 up lie outside the set
// and read as not obtained.
bool InObtainedSet(uint16_t id)
{
    if (id >= 256)
        return false;
    const uint8_t* save = reinterpret_cast<const uint8_t*>(GetSystemData());
    return (save[SurvivalSave::kObtainedSetOffset + id / 8] >> (id % 8) & 1u) != 0;
}

} // namespace

// The pointer is kept without a copy, so the functions passed in must outlive their use; null goes
// back to stream 0.
void SetEquipmentRollRandom(const EquipmentRollRandom* random) { g_random = random != nullptr ? random : &kStream0; }

void AliasTable::Build(const std::vector<double>& weights)
{
    m_weights = int32_t(weights.size());
    m_bits = 1;
    // Finds a power of two strictly above the number of weights, so a column can be picked with a
    // mask. Three weights give 4 columns and four give 8; the extra ones have weight 0.
    while ((int64_t(1) << m_bits) <= m_weights)
        ++m_bits;
    const size_t n = size_t(1) << m_bits;
    prob.assign(n, 0.0);
    alias.resize(n);
    threshold.assign(n, 0);
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        prob[i] = i < weights.size() ? weights[i] : 0.0;
        alias[i] = int32_t(i);
        sum += prob[i];
    }
    m_hasWeight = sum > 0.0;
    if (!m_hasWeight) {
        // No distribution to scale: every column falls to column 0 (a mean of 0 would divide
        // every weight by zero).
        std::fill(alias.begin(), alias.end(), 0);
        // The thresholds are still 0 here, so every draw goes to the alias.
        return;
    }
    const double mean = sum / double(n);
    // Scales the weights to a mean of 1: 50, 30, 20 and one padding 0 have the mean 25 and become
    // 2, 1.2, 0.8 and 0.
    for (double& p : prob)
        p /= mean;
    std::vector<int32_t> small, large;
    for (size_t i = 0; i < n; ++i)
        (prob[i] < 1.0 ? small : large).push_back(int32_t(i));
    // Fills each column below 1 from one above 1. With 2, 1.2, 0.8, 0, column 3 takes its whole
    // share from column 1, which drops to 0.2; column 1 then borrows 0.8 from column 0, and column
    // 2 borrows the last 0.2. Columns left over keep themselves as alias, so rounding does no harm
    // there.
    while (!small.empty() && !large.empty()) {
        const int32_t s = small.back();
        small.pop_back();
        const int32_t l = large.back();
        alias[size_t(s)] = l;
        prob[size_t(l)] = (prob[size_t(l)] - 1.0) + prob[size_t(s)];
        if (prob[size_t(l)] < 1.0) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // The low m_bits choose the column, so only 32 - m_bits bits remain for the comparison, and
    // the thresholds are scaled to that range.
    const double scale = double((uint64_t(1) << (32 - m_bits)) - 1);
    for (size_t i = 0; i < n; ++i)
        threshold[i] = uint32_t(uint64_t(int64_t(prob[i] * scale)));
}

int32_t AliasTable::Draw(uint32_t random) const
{
    if (prob.empty())
        return 0;
    // With 2 bits, a random value of 14 picks column 2 and compares 3 with its threshold.
    const uint32_t column = random & uint32_t(prob.size() - 1);
    if ((random >> m_bits) < threshold[column])
        return int32_t(column);
    return alias[column];
}

EquipmentRoller::EquipmentRoller(OwnedEquipmentList& owned, const game_EquipmentData& tables)
    : m_owned(owned), m_tables(tables)
{
}

// The item is only returned, not added to the owned list. Serials of items rolled but not yet
// added must therefore be passed in `reserved`, or two of them could share one.
std::optional<Survival_Equipment> EquipmentRoller::Roll(uint16_t equipmentId, const std::vector<uint32_t>& reserved) const
{
    const EquipmentParam* row = m_tables.FindEquipment(equipmentId);
    if (row == nullptr) {
        std::fprintf(stderr, "survival: equipment id %d has no eq_param row; no item is rolled for it\n",
                     int(equipmentId));
        return std::nullopt;
    }
    AliasTable slotTable;
    slotTable.Build({double(row->slot1_probability), double(row->slot2_probability), double(row->slot3_probability)});
    // The draw gives 0 to 2, hence 1 to 3 slots; if all three weights are 0, it is one slot.
    const int32_t slots = slotTable.Draw(g_random->draw32()) + 1;

    Survival_Equipment item;
    item.part = row->part_type;
    struct Candidate {
        uint8_t technique, level;
    };
    // The candidates are rebuilt for each slot, so a technique drawn once is out for the later
    // slots at every level.
    for (int32_t k = 0; k < slots; ++k) {
        std::vector<Candidate> candidates;
        std::vector<double> weights;
        for (const auto& assign : m_tables.GetTechniqueAssignTable()) {
            // The table holds ids as bytes; without the second test, id 257 would match the rows
            // of id 1.
            if (assign->equipment_id != uint8_t(equipmentId & 0xFF) || equipmentId > 255)
                continue;
            if (std::find(std::begin(item.techniques), std::end(item.techniques), assign->technique_id) !=
                std::end(item.techniques))
                continue;
            for (int32_t level = 1; level <= 6; ++level)
                if (assign->lv[level - 1] != 0) {
                    candidates.push_back({assign->technique_id, uint8_t(level)});
                    weights.push_back(double(assign->lv[level - 1]));
                }
        }
        // Fewer techniques than slots is no fault: the remaining slots keep their defaults.
        if (candidates.empty())
            break;
        AliasTable table;
        table.Build(weights);
        const Candidate& drawn = candidates[size_t(table.Draw(g_random->draw32()))];
        item.techniques[k] = drawn.technique;
        item.techniqueLevels[k] = drawn.level;
    }

    uint16_t* const stats[4] = {&item.speed, &item.stamina, &item.power, &item.guts};
    const uint16_t aptitudes[4] = {row->apt_speed, row->apt_stamina, row->apt_power, row->apt_guts};
    for (int32_t k = 0; k < 4; ++k) {
        // The clamp keeps the index within the four factors even if a replaced random source
        // strays out of range.
        const int32_t index = std::clamp(g_random->range(0, 3), 0, 3);
        const float product = float(aptitudes[k]) * kStatFactors[index];
        *stats[k] = uint16_t(std::floor(product));
    }
    item.enhanceLevel = 0;
    item.equipmentId = equipmentId;
    item.rarity = row->rarity;

    // Serial 0 is never given out; it is redrawn like one already in use.
    auto taken = [&](uint32_t serial) {
        return serial == 0 || m_owned.FindBySerial(serial) != nullptr ||
               std::find(reserved.begin(), reserved.end(), serial) != reserved.end();
    };
    uint32_t serial = g_random->draw32();
    while (taken(serial))
        serial = g_random->draw32();
    item.serial = serial;
    item.tables = &m_tables;
    item.mySetBits = 0;
    item.isNew = 1;
    // The set is only read here, so two rolls of a new id both count as first until the save is
    // marked.
    item.firstObtained = InObtainedSet(equipmentId) ? 0 : 1;
    return item;
}
