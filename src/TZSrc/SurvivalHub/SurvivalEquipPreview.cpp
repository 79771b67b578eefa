/*
 * Builds the before-and-after technique rows, picks the best owned items and computes the
 * experience missing for a rank. The row builders share one path: they get merged technique lists
 * from the loadout, let StartRow fill in name and maximum or drop an unknown technique, and then
 * set the two levels. They leave the loadout unchanged. AutoEquip does change it, going through
 * SetEquip, so the loadout's callback runs once for each position that gets another item.
 */
#include "TZSrc/SurvivalHub/SurvivalEquipPreview.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace SurvivalEquipPreview {

namespace {

// An absent technique reads as level 0; Holds is there for telling absence from a listed level of
// 0.
int32_t LevelIn(const std::vector<AbilityData>& list, uint8_t technique)
{
    for (const AbilityData& a : list)
        if (a.ability == technique)
            return a.level;
    return 0;
}

bool Holds(const std::vector<AbilityData>& list, uint8_t technique)
{
    return std::any_of(list.begin(), list.end(), [&](const AbilityData& a) { return a.ability == technique; });
}

// A row of the technique's name and highest level; false for a technique the tables lack.
bool StartRow(const game_EquipmentData* tables, uint8_t technique, TechniqueListRow* row)
{
    const TechniqueParam* param = tables != nullptr ? tables->FindTechnique(technique) : nullptr;
    // On failure *row is left untouched, and the callers skip the technique.
    if (param == nullptr)
        return false;
    *row = TechniqueListRow{};
    // Copies as many bytes as the row's name holds, so the source field must be at least that
    // long; the last byte is then forced to a terminator in case the text fills it.
    std::memcpy(row->name, param->name_text_id, sizeof row->name);
    row->name[sizeof row->name - 1] = '\0';
    row->techniqueId = technique;
    // Limited before narrowing: a maximum of 300 becomes 255, where a plain cast would give 44.
    row->maxLevel = uint8_t(std::min<uint32_t>(param->max_lv, 0xFF));
    return true;
}

int32_t Cap(int32_t level, int32_t max) { return std::min(level, max); }

} // namespace

std::vector<TechniqueListRow> PartRows(const SurvivalEquipLoadout& loadout, uint8_t position)
{
    const std::vector<AbilityData> without = loadout.GetAbilitiesWith(nullptr, position);
    const std::vector<AbilityData> worn = SurvivalEquipLoadout::GetAbilitiesOfItem(loadout.GetEquip(position));
    std::vector<TechniqueListRow> rows;
    for (const AbilityData& a : loadout.GetAbilities()) {
        TechniqueListRow row;
        if (!StartRow(loadout.GetTables(), a.ability, &row))
            continue;
        const int32_t max = row.maxLevel;
        // Below the maximum the row runs from the other items' level to the total: 2 from the
        // others and 2 from the worn item show 2 to 4. At or above it, the worn item's share is
        // counted back from the maximum: with maximum 5, others 4 and worn 3, the row shows 2 to
        // 5, so the item's full 3 levels stay visible instead of just 1.
        if (a.level < max) {
            row.levelBefore = uint8_t(LevelIn(without, a.ability));
            row.levelAfter = int8_t(a.level);
        } else {
            row.levelAfter = int8_t(max);
            row.levelBefore = uint8_t(max - Cap(LevelIn(worn, a.ability), max));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<TechniqueListRow> ItemRows(const SurvivalEquipLoadout& loadout, Survival_Equipment& item, bool worn)
{
    const std::vector<AbilityData> now = loadout.GetAbilities();
    // Removing is previewed as an empty position, wearing as the item placed at its own part.
    // item.part indexes the slots, so it must be below 5.
    const std::vector<AbilityData> preview = loadout.GetAbilitiesWith(worn ? nullptr : &item, item.part);
    // When worn, the techniques come from the slot's own item, since the one passed in may be a
    // different copy.
    const std::vector<AbilityData> own =
        SurvivalEquipLoadout::GetAbilitiesOfItem(worn ? loadout.GetEquip(item.part) : &item);
    std::vector<TechniqueListRow> rows;
    for (const AbilityData& a : preview) {
        TechniqueListRow row;
        if (!StartRow(loadout.GetTables(), a.ability, &row))
            continue;
        const int32_t max = row.maxLevel;
        row.levelBefore = uint8_t(Cap(LevelIn(now, a.ability), max));
        row.levelAfter = int8_t(Cap(a.level, max));
        // With both levels at the cap the row would look unchanged, so the mode carries the
        // direction. With maximum 5, a total of 9 that drops to 7 by removing the item shows 5 and
        // 5, marked as lowered. Techniques the item does not have get no mark.
        if (row.levelBefore >= max && row.levelAfter >= max && Holds(own, a.ability))
            row.displayMode = worn ? TechniqueListRow::kLowered : TechniqueListRow::kRaised;
        rows.push_back(row);
    }
    std::vector<AbilityData> lost;
    for (const AbilityData& a : now)
        if (!Holds(preview, a.ability))
            lost.push_back(a);
    // The current list is ordered by level, so the lost techniques are put in id order before they
    // follow the preview's rows.
    std::sort(lost.begin(), lost.end(), [](const AbilityData& a, const AbilityData& b) { return a.ability < b.ability; });
    for (const AbilityData& a : lost) {
        TechniqueListRow row;
        if (!StartRow(loadout.GetTables(), a.ability, &row))
            continue;
        row.levelBefore = a.level;
        row.levelAfter = 0;
        rows.push_back(row);
    }
    return rows;
}

std::vector<TechniqueListRow> LoadoutRows(const SurvivalEquipLoadout& loadout)
{
    return RowsOf(loadout, loadout.OrderByPart());
}

std::vector<TechniqueListRow> RowsOf(const SurvivalEquipLoadout& loadout, const SurvivalEquipLoadout::Slots& items)
{
    std::vector<TechniqueListRow> rows;
    for (const AbilityData& a : loadout.GetAbilitiesOf(items)) {
        TechniqueListRow row;
        if (!StartRow(loadout.GetTables(), a.ability, &row))
            continue;
        row.levelBefore = uint8_t(Cap(a.level, row.maxLevel));
        row.levelAfter = int8_t(row.levelBefore);
        rows.push_back(row);
    }
    return rows;
}

// Goes through the owned items once and keeps a leader and its score for each part. The results
// point into the owned list, so they last only as long as its items stay in place.
std::array<Survival_Equipment*, 5> PickBest(OwnedEquipmentList& owned, const game_EquipmentData* tables)
{
    struct Score {
        uint16_t stats = 0;
        int32_t slots = 0;
        int32_t levels = 0;
    };
    std::array<Survival_Equipment*, 5> best{};
    std::array<Score, 5> kept{};
    for (Survival_Equipment& item : owned) {
        // part indexes both arrays below, so an item outside the five positions must be skipped
        // first.
        if (item.part >= 5)
            continue;
        Score s;
        for (int32_t k = 0; k < 4; ++k)
            s.stats = uint16_t(s.stats + SurvivalEquipLoadout::EnhancedStat(item, tables, k));
        for (int32_t slot = 0; slot < 3; ++slot)
            if (item.techniques[slot] != 0) {
                ++s.slots;
                s.levels += item.techniqueLevels[slot];
            }
        const Score& k = kept[item.part];
        // Each later criterion counts only when the earlier ones are equal: at 120 stats each, two
        // techniques beat one, whatever their levels. The null test lets an item with an all-zero
        // score take an empty place, and the strict comparisons keep the earlier item on a full
        // tie.
        const bool better = best[item.part] == nullptr || s.stats > k.stats ||
                            (s.stats == k.stats && (s.slots > k.slots || (s.slots == k.slots && s.levels > k.levels)));
        if (better) {
            best[item.part] = &item;
            kept[item.part] = s;
        }
    }
    return best;
}

void AutoEquip(SurvivalEquipLoadout& loadout, OwnedEquipmentList& owned)
{
    const std::array<Survival_Equipment*, 5> best = PickBest(owned, loadout.GetTables());
    for (uint8_t position = 0; position < 5; ++position) {
        Survival_Equipment* item = best[position];
        // A position with no candidate keeps what it wears. The serial check leaves a worn copy of
        // the best item in place, which avoids a needless change and callback.
        if (item == nullptr || owned.FindBySerial(item->serial) == nullptr || loadout.IsEquippedAt(item, position))
            continue;
        loadout.SetEquip(item, position);
    }
}

RankRequest MakeRankRequest(uint32_t rank, uint64_t experience, const game_EquipmentData& tables)
{
    RankRequest request{rank, experience, 0};
    // Widening to 64 bits keeps the largest 32-bit rank from wrapping to 0 when 1 is added. Rank
    // 1000 and anything above it look up row 1000, which also fits the 16-bit argument below.
    const uint32_t next = std::clamp<uint64_t>(uint64_t(rank) + 1, 1, kTopRank);
    if (const PlayerRankParam* row = tables.FindPlayerRank(int16_t(next))) {
        // At the top rank, or once the experience covers the row, nothing more is needed (an
        // unsigned difference would wrap to the cap).
        const uint64_t required = row->req_exp;
        // With 5000 required, an experience of 4200 needs 800 and one of 6000 needs 0; a gap of
        // 3,000,000 is reported as 1,000,000. Without a row, need keeps its initial 0.
        request.need = experience >= required ? 0 : std::min(required - experience, kNeedCap);
    }
    return request;
}

} // namespace SurvivalEquipPreview
