#pragma once
// What the equipment screen shows before the player commits a choice: the technique rows
// beside the part select and beside every row of the item list (levels before and after the
// change, capped at each technique's highest level), the automatic equipment that wears the
// best owned item of every position, and the numbers of the player-rank popup.
#include <array>
#include <cstdint>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalEquipLoadout.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"

class OwnedEquipmentList;

namespace SurvivalEquipPreview {

// The loadout's techniques with what the position's worn item adds to each (a technique
// the tables lack is left out).
std::vector<TechniqueListRow> PartRows(const SurvivalEquipLoadout& loadout, uint8_t position);
// The loadout's techniques as they would be with the item worn (`worn`: the item is the one
// worn, so the row previews removing it), then the techniques the change would lose.
std::vector<TechniqueListRow> ItemRows(const SurvivalEquipLoadout& loadout, Survival_Equipment& item, bool worn);
// The loadout's techniques unchanged: before and after both the level capped.
std::vector<TechniqueListRow> LoadoutRows(const SurvivalEquipLoadout& loadout);
// The techniques five items (null: an empty position) would give, unchanged as above.
std::vector<TechniqueListRow> RowsOf(const SurvivalEquipLoadout& loadout, const SurvivalEquipLoadout::Slots& items);

// The best owned item of every position (null: the position has none): the highest enhanced
// stat sum, then more technique slots, then the higher level sum; on a full tie the earlier.
std::array<Survival_Equipment*, 5> PickBest(OwnedEquipmentList& owned, const game_EquipmentData* tables);
// Wears every best item that is still owned and not worn already.
void AutoEquip(SurvivalEquipLoadout& loadout, OwnedEquipmentList& owned);

struct RankRequest {
    uint32_t rank = 0;
    uint64_t experience = 0;
    uint64_t need = 0;
};
constexpr uint32_t kTopRank = 1000;
constexpr uint64_t kNeedCap = 1000000;
// The experience still needed for the next rank (clamped to 1..1000): none without its row or
// once the experience covers it, at most 1,000,000.
RankRequest MakeRankRequest(uint32_t rank, uint64_t experience, const game_EquipmentData& tables);

} // namespace SurvivalEquipPreview
