/*
 * Keeps the owned survival equipment in memory and moves it to and from a fixed area of the save
 * data. LoadFromSave rebuilds the list from packed entries, the add, remove and my-set calls
 * change only the memory copy, and StoreToSave writes the entries back and requests the save.
 * Items are identified by serial, which AddItems keeps unique. The queries hand out pointers to
 * the list's own items, so changes made through them reach the next store, and a pointer must not
 * be used after its item is removed or the list reloaded.
 */
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"

#include <algorithm>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/SurvivalHub/SurvivalEquipLoadout.h"

namespace {

// Says that an invalid my-set number was given; shared by the two functions that take such an
// index.
constexpr char kBadMySetText[] = "無効なマイセット番号が指定されました。";

uint8_t* OwnedSaveBytes() { return reinterpret_cast<uint8_t*>(GetSystemData()); }

// Copies bytes because the save fields lie at odd offsets, such as e + 7, where access through a
// uint16_t pointer would be misaligned.
template <class T>
void PutOwnedField(uint8_t* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}
template <class T>
T GetOwnedField(const uint8_t* at)
{
    T value{};
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The part comes from a saved byte and may hold any value up to 255, so it is checked before it
// indexes an array of kParts elements.
bool IsInPart(const Survival_Equipment& item) { return item.part < OwnedEquipmentList::kParts; }

} // namespace

// The entry is packed without padding: single bytes at 0 to 6, six 16-bit values from 7 to 18,
// three bytes from 19 to 21 and the 32-bit serial at 22 to 25. The offsets must match WriteEntry
// exactly, or stored items come back with shifted values. The my-set bits and the isNew and
// firstObtained marks are not part of the entry.
Survival_Equipment::Survival_Equipment(const uint8_t e[kSavedSize], const game_EquipmentData* equipmentTables)
    : tables(equipmentTables)
{
    part = e[0];
    std::memcpy(techniques, e + 1, 3);
    std::memcpy(techniqueLevels, e + 4, 3);
    speed = GetOwnedField<uint16_t>(e + 7);
    stamina = GetOwnedField<uint16_t>(e + 9);
    power = GetOwnedField<uint16_t>(e + 11);
    guts = GetOwnedField<uint16_t>(e + 13);
    enhanceLevel = GetOwnedField<uint16_t>(e + 15);
    equipmentId = GetOwnedField<uint16_t>(e + 17);
    rarity = e[19];
    favorite = e[20];
    equipped = e[21];
    serial = GetOwnedField<uint32_t>(e + 22);
}

void Survival_Equipment::WriteEntry(uint8_t e[kSavedSize]) const
{
    e[0] = part;
    std::memcpy(e + 1, techniques, 3);
    std::memcpy(e + 4, techniqueLevels, 3);
    PutOwnedField(e + 7, speed);
    PutOwnedField(e + 9, stamina);
    PutOwnedField(e + 11, power);
    PutOwnedField(e + 13, guts);
    PutOwnedField(e + 15, enhanceLevel);
    PutOwnedField(e + 17, equipmentId);
    e[19] = rarity;
    e[20] = favorite;
    e[21] = equipped;
    PutOwnedField(e + 22, serial);
}

// k counts speed, stamina, power, guts from 0 to 3. The result is the value with enhancement, not
// the stored field.
uint16_t Survival_Equipment::GetStatus(int32_t k) const { return SurvivalEquipLoadout::EnhancedStat(*this, tables, k); }

uint16_t Survival_Equipment::GetTotalStatus() const
{
    uint16_t total = 0;
    // The sum is kept in 16 bits and would wrap above 65535.
    for (int32_t k = 0; k < 4; ++k)
        total = uint16_t(total + GetStatus(k));
    return total;
}

void Survival_Equipment::SetMySet(uint8_t index, bool on)
{
    if (index >= kMySets) {
        ReportFatalError("%s", kBadMySetText);
        return;
    }
    // Changes the one bit and leaves the other sets alone: index 2 sets or clears 0x0004.
    mySetBits = on ? uint16_t(mySetBits | (1u << index)) : uint16_t(mySetBits & ~(1u << index));
}

OwnedEquipmentList::OwnedEquipmentList(RemovedFn onRemoved, std::function<void()> pointsChanged,
                                       std::function<void()> milesChanged, const game_EquipmentData* tables)
    : onPointsChanged(std::move(pointsChanged)),
      onMilesChanged(std::move(milesChanged)),
      m_onRemoved(std::move(onRemoved)),
      m_tables(tables)
{
}

OwnedEquipmentList::~OwnedEquipmentList() = default;

void OwnedEquipmentList::LoadFromSave()
{
    m_items.clear();
    const uint8_t* save = OwnedSaveBytes();
    // The saved count is limited to the capacity, so a larger value can't make the loop read past
    // the entry area.
    const int32_t count = std::min<int32_t>(GetOwnedField<uint16_t>(save + SurvivalSave::kEquipmentCountOffset), kCapacity);
    for (int32_t i = 0; i < count; ++i)
        m_items.emplace_back(save + SurvivalSave::kEquipmentOffset + size_t(i) * Survival_Equipment::kSavedSize,
                             m_tables);
}

void OwnedEquipmentList::StoreToSave(std::function<void()> onSaved)
{
    uint8_t* save = OwnedSaveBytes();
    uint8_t* entries = save + SurvivalSave::kEquipmentOffset;
    // Wipes the whole area first, so entries of items removed since the last store don't remain
    // behind the new end.
    std::memset(entries, 0, size_t(kCapacity) * Survival_Equipment::kSavedSize);
    // The area holds 500 entries; what follows it (the my-sets, the ranking) is not ours.
    const int32_t stored = std::min<int32_t>(int32_t(m_items.size()), kCapacity);
    PutOwnedField(save + SurvivalSave::kEquipmentCountOffset, uint16_t(stored));
    int32_t i = 0;
    for (const Survival_Equipment& item : m_items) {
        if (i == stored)
            break;
        item.WriteEntry(entries + size_t(i++) * Survival_Equipment::kSavedSize);
        // Marks the id as obtained, one bit per id: id 19 is bit 3 of byte 2. Bits are only ever
        // set here, so an id stays marked after its item is gone. Ids from 256 on have no bit.
        if (item.equipmentId < 256)
            save[SurvivalSave::kObtainedSetOffset + item.equipmentId / 8] |= uint8_t(1u << (item.equipmentId % 8));
    }
    // Zeroed straight after being credited, so the next store doesn't add the same points again.
    PointRecord::AddPoint(pendingPoints);
    pendingPoints = 0;
    RequestSurvivalAutoSave();
    // The callback moves into the closure because it runs only once the save is no longer busy; it
    // may be empty.
    RunWhenReady(
        *this, [] { return !IsSurvivalSaveBusy(); },
        [onSaved = std::move(onSaved)] {
            if (onSaved)
                onSaved();
        });
}

// All or nothing: every check runs before the first item is added, so a refusal leaves the list
// unchanged.
bool OwnedEquipmentList::AddItems(const std::vector<Survival_Equipment>& items)
{
    // Counts owned and new items together, so a batch can't pass a part's limit as a whole.
    // Reaching kPerPart exactly is allowed. Items with a part out of range count only towards the
    // total.
    int32_t counts[kParts] = {};
    for (const Survival_Equipment& item : m_items)
        if (IsInPart(item))
            ++counts[item.part];
    for (const Survival_Equipment& item : items)
        if (IsInPart(item))
            ++counts[item.part];
    for (int32_t c : counts)
        if (c > kPerPart)
            return false;
    if (m_items.size() + items.size() > size_t(kCapacity))
        return false;
    // A serial names one item: FindBySerial, RemoveBySerial and the screens' marks would act
    // on the wrong one if two shared it.
    for (size_t i = 0; i < items.size(); ++i) {
        // The new serial is compared with the owned items and then with the earlier ones of the
        // same batch, which are not in the list yet.
        if (FindBySerial(items[i].serial) != nullptr)
            return false;
        for (size_t j = 0; j < i; ++j)
            if (items[j].serial == items[i].serial)
                return false;
    }
    // Works on copies, so the caller's items keep their isNew and firstObtained marks.
    for (Survival_Equipment item : items) {
        item.isNew = 0;
        item.firstObtained = 0;
        m_items.push_back(item);
    }
    return true;
}

void OwnedEquipmentList::RemoveBySerial(uint32_t serial)
{
    auto it = std::find_if(m_items.begin(), m_items.end(), [serial](const auto& i) { return i.serial == serial; });
    if (it == m_items.end())
        return;
    // Read before the erase, which destroys the item. The callback then sees the list without it;
    // for an unknown serial it isn't called.
    const uint16_t id = it->equipmentId, level = it->enhanceLevel;
    const uint8_t rarity = it->rarity;
    m_items.erase(it);
    if (m_onRemoved)
        m_onRemoved(id, level, rarity);
}

Survival_Equipment* OwnedEquipmentList::FindBySerial(uint32_t serial)
{
    for (Survival_Equipment& item : m_items)
        if (item.serial == serial)
            return &item;
    return nullptr;
}

std::vector<Survival_Equipment*> OwnedEquipmentList::GetEquipped()
{
    // Has one entry per part, null where nothing is worn. If two items of a part are marked, the
    // later one in the list is returned.
    std::vector<Survival_Equipment*> worn(kParts, nullptr);
    for (Survival_Equipment& item : m_items)
        if (item.equipped && IsInPart(item))
            worn[item.part] = &item;
    return worn;
}

// Keeps the list order, which Sort takes as the order of acquisition.
std::vector<Survival_Equipment*> OwnedEquipmentList::GetByPart(int32_t part)
{
    std::vector<Survival_Equipment*> list;
    for (Survival_Equipment& item : m_items)
        if (item.part == part && IsInPart(item))
            list.push_back(&item);
    return list;
}

bool OwnedEquipmentList::SetMySetBySerial(uint32_t serial, uint8_t index, bool on)
{
    // Serial 0 stands for no item and is not looked up. The index is checked before the item, so a
    // bad index is reported even when the serial is unknown.
    Survival_Equipment* item = serial != 0 ? FindBySerial(serial) : nullptr;
    if (index >= Survival_Equipment::kMySets) {
        ReportFatalError("%s", kBadMySetText);
        return false;
    }
    if (item == nullptr)
        return false;
    item->SetMySet(index, on);
    return true;
}

OwnedEquipmentList::Items OwnedEquipmentList::GetSortedFiltered(int32_t part, SortType type, SortOrder order,
                                                                const std::vector<EQ_RARITY>& rarities,
                                                                const std::vector<EQ_ABILITY>& abilities)
{
    Items items = Filter(GetByPart(part), rarities, abilities);
    return Sort(items, type, order);
}

bool OwnedEquipmentList::PassesNarrowing(const Survival_Equipment& item, const std::vector<EQ_RARITY>& rarities,
                                         const std::vector<EQ_ABILITY>& abilities)
{
    // The filter values start one above the stored rarity: a stored 2 matches a filter value of 3.
    const uint8_t rarityValue = uint8_t(item.rarity + 1);
    if (!rarities.empty() && std::find(rarities.begin(), rarities.end(), rarityValue) == rarities.end())
        return false;
    // An empty list means no restriction. Otherwise one matching technique in any slot is enough,
    // but the rarity must have passed too.
    return abilities.empty() ||
           std::any_of(std::begin(item.techniques), std::end(item.techniques), [&](uint8_t technique) {
               return std::find(abilities.begin(), abilities.end(), technique) != abilities.end();
           });
}

// The status indices follow GetStatus, so power is 2 and stamina is 1 although the cases stand the
// other way round.
uint32_t OwnedEquipmentList::SortKeyOf(const Survival_Equipment& item, int32_t type)
{
    switch (type) {
    case kSortRarity: return uint32_t(item.rarity);
    case kSortTotal: return item.GetTotalStatus();
    case kSortSpeed: return item.GetStatus(0);
    case kSortPower: return item.GetStatus(2);
    case kSortStamina: return item.GetStatus(1);
    case kSortGuts: return item.GetStatus(3);
    case kSortFavouritesFirst: return uint32_t(item.favorite);
    default: return 0;
    }
}

OwnedEquipmentList::Items OwnedEquipmentList::Filter(const Items& items, const std::vector<EQ_RARITY>& rarities,
                                                     const std::vector<EQ_ABILITY>& abilities)
{
    Items passed;
    for (Survival_Equipment* item : items)
        if (PassesNarrowing(*item, rarities, abilities))
            passed.push_back(item);
    return passed;
}

OwnedEquipmentList::Items& OwnedEquipmentList::Sort(Items& items, SortType type, SortOrder order)
{
    switch (type) {
    // Nothing is compared here: the input must still be in list order, as GetByPart and Filter
    // leave it. Items already sorted by another key can't be brought back this way.
    case kSortAcquired:
        if (order == kSortDescending)
            std::reverse(items.begin(), items.end());
        break;
    // std::sort is not stable, so items with equal keys may come out in any order among
    // themselves.
    case kSortRarity:
    case kSortTotal:
    case kSortSpeed:
    case kSortPower:
    case kSortStamina:
    case kSortGuts:
        if (order == kSortAscending)
            std::sort(items.begin(), items.end(),
                      [type](const auto* a, const auto* b) { return SortKeyOf(*a, type) < SortKeyOf(*b, type); });
        else
            std::sort(items.begin(), items.end(),
                      [type](const auto* a, const auto* b) { return SortKeyOf(*a, type) > SortKeyOf(*b, type); });
        break;
    // Ignores the requested order: favourites come first in both directions.
    case kSortFavouritesFirst:
        std::sort(items.begin(), items.end(), [](const auto* a, const auto* b) { return a->favorite && !b->favorite; });
        break;
    default: break;
    }
    return items;
}
