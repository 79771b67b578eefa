/*
 * Parses each JSON text into a vector of heap-allocated rows and answers look-ups by scanning
 * those vectors from the front. Load sends each table through ReadTable, the Find functions go
 * through FirstRow, and ComputeStatus combines the rank and technique look-ups with the caller's
 * base values. The rows belong to the tables, so a pointer from a look-up dies when its table is
 * read again or released. Before the first Load the look-ups find nothing and answer null.
 */
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Survival/SurvivalJson.h"

namespace {

using survival_json::Integer;
using survival_json::As;
using survival_json::Row;

// Where the system data keeps the survival rank (a 32-bit word).
constexpr size_t kSavedRankOffset = 0x337A8;

// The two rarity fields refuse booleans.
uint8_t Rarity(const Row& row) { return static_cast<uint8_t>(Integer(row, "rarity", true)); }

// Gives the part's position in kParts, so "ARMS" becomes 2; the order of the names fixes the
// numbers that part_type holds. The index serves just to name the row in the error.
uint8_t PartOf(const Row& row, size_t index)
{
    static constexpr const char* kParts[5] = {"HEAD", "BODY", "ARMS", "BACK", "FEET"};
    const std::string part = survival_json::Text(row, "part_type");
    for (uint8_t i = 0; i < 5; ++i) {
        if (part == kParts[i])
            return i;
    }
    // A part outside the five would index the five-slot loadouts out of bounds later.
    throw std::runtime_error("row " + std::to_string(index) + ": key \"part_type\": \"" + part +
                             "\" is none of HEAD, BODY, ARMS, BACK, FEET");
}

// Replaces the table with the rows `read` makes (null: a row not kept), when the text is
// there and is an array.
template <typename T, typename Read> void ReadTable(const char* text, std::vector<std::unique_ptr<T>>& table, Read read)
{
    // A null or non-array text keeps the old rows, while an empty array gets past this test and
    // empties the table.
    if (text == nullptr || !survival_json::IsArray(text))
        return;
    // The old rows go before the new ones are read, so a row that throws leaves the table with the
    // rows made up to then.
    table.clear();
    size_t index = 0;
    survival_json::ForEachRow(text, [&](const Row& row) {
        // The index advances for a dropped row too, so it stays the row's position in the text,
        // counted from 0.
        if (std::unique_ptr<T> made = read(row, index++))
            table.push_back(std::move(made));
    });
}

// The first row in file order that `match` accepts, or null.
template <typename T, typename Match> const T* FirstRow(const std::vector<std::unique_ptr<T>>& table, Match match)
{
    // No null test is needed on the entries, because ReadTable stores none. With duplicate keys
    // the earlier row wins.
    for (const auto& row : table) {
        if (match(*row))
            return row.get();
    }
    return nullptr;
}

// Position i holds the key of level i + 1; the technique and assignment tables share these keys.
constexpr const char* kLevelKeys[6] = {"lv1", "lv2", "lv3", "lv4", "lv5", "lv6"};

}  // namespace

game_EquipmentData::game_EquipmentData()
{
    // These are starting capacities, not limits: a longer table still loads, at the cost of
    // regrowing the vector.
    params.reserve(128);
    techniques.reserve(64);
    assigns.reserve(2560);
    enhances.reserve(45);
    ranks.reserve(50);
}

void game_EquipmentData::Load(const char* param, const char* technique, const char* assign, const char* enhance,
                              const char* rank)
{
    ReadTable(param, params, [](const Row& row, size_t index) {
        auto p = std::make_unique<EquipmentParam>();
        p->equipment_id = As<uint16_t>(row, "equipment_id");
        survival_json::Text32(row, "name_text_id", p->name_text_id);
        survival_json::Text32(row, "icon_image_name", p->icon_image_name);
        p->part_type = PartOf(row, index);
        p->apt_intel = As<uint16_t>(row, "apt_intel");
        p->apt_stamina = As<uint16_t>(row, "apt_stamina");
        p->apt_power = As<uint16_t>(row, "apt_power");
        p->apt_guts = As<uint16_t>(row, "apt_guts");
        p->apt_speed = As<uint16_t>(row, "apt_speed");
        p->slot1_probability = As<uint8_t>(row, "slot1_probability");
        p->slot2_probability = As<uint8_t>(row, "slot2_probability");
        p->slot3_probability = As<uint8_t>(row, "slot3_probability");
        p->lv_up_main = As<uint8_t>(row, "lv_up_main");
        p->lv_up_sub = As<uint8_t>(row, "lv_up_sub");
        p->rarity = Rarity(row);
        p->price = As<int32_t>(row, "price");
        return p;
    });
    ReadTable(technique, techniques, [](const Row& row, size_t) {
        auto t = std::make_unique<TechniqueParam>();
        t->technique_id = As<uint16_t>(row, "technique_id");
        survival_json::Text32(row, "name_text_id", t->name_text_id);
        survival_json::Text32(row, "desc_text_id", t->desc_text_id);
        survival_json::Text32(row, "icon_image_name", t->icon_image_name);
        // lv[0] takes "lv1" and lv[5] takes "lv6", so a reader must subtract 1 from a level, as
        // ComputeStatus does.
        for (int32_t i = 0; i < 6; ++i)
            t->lv[i] = As<uint32_t>(row, kLevelKeys[i]);
        t->max_lv = As<uint32_t>(row, "max_lv");
        return t;
    });
    ReadTable(assign, assigns, [](const Row& row, size_t) -> std::unique_ptr<TechniqueAssign> {
        auto a = std::make_unique<TechniqueAssign>();
        // A row whose six levels are all 0 is dropped, so positions in this table need not match
        // positions in the text.
        bool any = false;
        for (int32_t i = 0; i < 6; ++i) {
            a->lv[i] = As<uint8_t>(row, kLevelKeys[i]);
            any = any || a->lv[i] != 0;
        }
        if (!any)
            return nullptr;
        a->equipment_id = As<uint8_t>(row, "equipment_id");
        a->technique_id = As<uint8_t>(row, "technique_id");
        return a;
    });
    ReadTable(enhance, enhances, [](const Row& row, size_t) {
        auto e = std::make_unique<EnhanceParam>();
        e->enhance_count = As<uint8_t>(row, "enhance_count");
        e->rarity = Rarity(row);
        e->enhance_status = As<uint16_t>(row, "enhance_status");
        e->requiring_mile = As<uint32_t>(row, "requiring_mile");
        e->selling_mile = As<uint16_t>(row, "selling_mile");
        e->selling_tp = As<uint16_t>(row, "selling_tp");
        return e;
    });
    ReadTable(rank, ranks, [](const Row& row, size_t) {
        auto r = std::make_unique<PlayerRankParam>();
        r->rank = As<int16_t>(row, "rank");
        r->req_exp = As<uint32_t>(row, "req_exp");
        r->speed = As<uint16_t>(row, "speed");
        r->stamina = As<uint16_t>(row, "stamina");
        r->power = As<uint16_t>(row, "power");
        r->guts = As<uint16_t>(row, "guts");
        return r;
    });
}

// Destroys the rows but leaves the object usable: look-ups answer null until the next Load.
void game_EquipmentData::Release()
{
    params.clear();
    techniques.clear();
    assigns.clear();
    enhances.clear();
    ranks.clear();
}

const EquipmentParam* game_EquipmentData::FindEquipment(uint16_t id) const
{
    return FirstRow(params, [id](const EquipmentParam& p) { return p.equipment_id == id; });
}

const TechniqueParam* game_EquipmentData::FindTechnique(uint8_t id) const
{
    return FirstRow(techniques, [id](const TechniqueParam& t) { return t.technique_id == id; });
}

// Both keys must match: a row for count 3 and rarity 1 does not answer a request for count 3 and
// rarity 2.
const EnhanceParam* game_EquipmentData::FindEnhance(uint8_t count, uint8_t rarity) const
{
    return FirstRow(enhances,
                    [count, rarity](const EnhanceParam& e) { return e.enhance_count == count && e.rarity == rarity; });
}

const PlayerRankParam* game_EquipmentData::FindPlayerRank(int16_t rank) const
{
    return FirstRow(ranks, [rank](const PlayerRankParam& r) { return r.rank == rank; });
}

int32_t game_EquipmentData::GetEquipmentRarity(int32_t id) const
{
    // The range is checked before the cast, which would otherwise wrap: 65537 would become 1 and
    // give the rarity of equipment 1.
    if (id < 0 || id > 0xffff)
        return -1;
    const EquipmentParam* p = FindEquipment(static_cast<uint16_t>(id));
    return p != nullptr ? p->rarity : -1;
}

// The flat additions come before the percentages, so techniques also raise the 100 and the rank
// bonus. The fifth value gets the 100 and nothing more.
EquipmentStatus game_EquipmentData::ComputeStatus(const uint32_t base[5],
                                                  const std::vector<std::pair<uint8_t, uint8_t>>& list,
                                                  uint32_t savedRank) const
{
    EquipmentStatus status;
    for (int32_t i = 0; i < 5; ++i)
        status.values[i] = base[i] + 100u;
    if (savedRank != 0) {
        // Just the low 16 bits select the row, so a saved word of 0x10005 looks up rank 5. A rank
        // without a row adds nothing.
        if (const PlayerRankParam* r = FindPlayerRank(static_cast<int16_t>(savedRank & 0xffffu))) {
            status.values[0] += r->speed;
            status.values[1] += r->stamina;
            status.values[2] += r->power;
            status.values[3] += r->guts;
        }
    }
    // Each entry works on the value the previous one left, so two entries for the same stat
    // compound. An unknown id is skipped.
    for (const auto& [id, level] : list) {
        const TechniqueParam* t = FindTechnique(id);
        if (t == nullptr)
            continue;
        int32_t which = -1;
        // Maps the technique id to the index of the value it raises: 0 speed, 1 stamina, 2 power,
        // 3 guts. Other techniques have no effect on this status.
        switch (t->technique_id) {
        case 21: which = 0; break;
        case 10: which = 1; break;
        case 11: which = 2; break;
        case 6: which = 3; break;
        default: break;
        }
        if (which < 0)
            continue;
        // The clamp keeps the index within 0 to 5: level 0 reads lv1 and level 9 reads lv6.
        const uint32_t percent = t->lv[std::clamp<int32_t>(level, 1, 6) - 1];
        uint32_t& v = status.values[which];
        // The gain is rounded down before it is added. With a base of 200, a rank bonus of 50 and
        // 15 percent, v is 350, the gain is 52.5 cut to 52, and the result is 402; a second such
        // entry adds 60 and gives 462.
        const float raised = std::floor(static_cast<float>(v * percent) * 0.01f) + static_cast<float>(v);
        v = static_cast<uint32_t>(static_cast<int64_t>(raised));
    }
    return status;
}

// Reads the saved rank again on each call, so a changed rank counts at once.
EquipmentStatus game_EquipmentData::ComputeStatus(const uint32_t base[5],
                                                  const std::vector<std::pair<uint8_t, uint8_t>>& list) const
{
    return ComputeStatus(base, list, GetSavedSurvivalRank());
}

EquipmentStatus game_EquipmentData::GetEnhancedStats(const Survival_Equipment& item, uint16_t bonus) const
{
    EquipmentStatus status;
    const uint16_t stats[4] = {item.speed, item.stamina, item.power, item.guts};
    // The bonus goes to stats the item has: with a bonus of 15, a speed of 40 becomes 55 and a
    // guts of 0 stays 0. The sum is 32 bits wide, so 65535 + 15 does not wrap. The fifth value
    // stays 0.
    for (int32_t i = 0; i < 4; ++i)
        status.values[i] = stats[i] != 0 ? static_cast<uint32_t>(stats[i]) + bonus : 0u;
    return status;
}

uint32_t GetSavedSurvivalRank()
{
    const SystemData* save = GetSystemData();
    if (save == nullptr)
        return 0;
    uint32_t rank = 0;
    // The word is reached by byte offset, and memcpy reads it without relying on alignment or on a
    // typed field there.
    std::memcpy(&rank, reinterpret_cast<const uint8_t*>(save) + kSavedRankOffset, sizeof rank);
    return rank;
}
