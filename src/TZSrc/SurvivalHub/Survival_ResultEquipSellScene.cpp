/*
 * Runs a sale and power-up screen over two item lists: m_ownedCopy, filled from the owned list in
 * Build, and m_handedOver, set before Build with items not owned yet. Update sends input by
 * m_state to the list, button row, detail view or sort window, and the list's callbacks lead to
 * the action methods. Actions find an entry by serial, change it, and repeat favourites, levels
 * and sales in the owned list, which is what gets saved. BuildTab refilters and redisplays after
 * changes to tab, sorting, levels or stock. Finish merges the handed-over items and stores before
 * the scene changes.
 */
#include "TZSrc/SurvivalHub/Survival_ResultEquipSellScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/SurvivalPopups.h"
#include "TZSrc/SurvivalHub/SurvivalPowerUpWindow.h"
#include "TZSrc/SurvivalHub/SurvivalSellConfirmWindow.h"
#include "TZSrc/SurvivalHub/SurvivalSortWindow.h"
#include "TZSrc/SurvivalHub/Survival_ResultEquipGetScene.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

constexpr char kSellObject[] = "VANTO_EquipSell";
const SurvivalGuideSet kSellSceneListGuides = {
    {7, "GB_Favorite"}, {2, "GB_Rearrange"}, {1, "GB_Completion"}, {0, "GB_Select"}};
const SurvivalGuideSet kSellSceneButtonGuides = {{2, "GB_Rearrange"}, {1, "GB_Completion"}, {0, "GB_Select"}};
const SurvivalGuideSet kSellSceneDetailGuides = {{1, "GB_Return"}, {0, "GB_ConfirmDetail"}};
constexpr uint32_t kSellSceneWhite = 0xFFFFFFFFu, kSellSceneFilter = 0xFFFF911Cu;
constexpr int32_t kMaxLevel = 9;

// Fills the whole status block with one value, used with kNothing to blank the panel when no item
// is under the cursor.
void SetAll(SurvivalUI::Status& status, int32_t value)
{
    for (int32_t& v : status.values)
        v = value;
}

} // namespace

Survival_ResultEquipSellScene::Survival_ResultEquipSellScene(SurvivalSceneManager& manager, const Shared& shared)
    : m_manager(manager), m_shared(shared)
{
    m_panel.Clear();
}

Survival_ResultEquipSellScene::~Survival_ResultEquipSellScene() = default;

// Records the id so Release can delete the object; a failed creation is simply not recorded. The
// name pointer itself is kept, so it must outlive the scene, as the constant kSellObject does.
void Survival_ResultEquipSellScene::CreateObject(const char* name)
{
    if (GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0))
        m_created.emplace_back(name, object->id);
}

// Expects SetHandedOver to have run already, because both the first tab and the part counts
// include those items.
void Survival_ResultEquipSellScene::Build()
{
    m_ownedCopy.Clear();
    for (Survival_Equipment& item : m_shared.owned)
        m_ownedCopy.Add(Survival::Result::EquipData(item));
    const std::vector<Survival_Equipment*> worn = m_shared.owned.GetEquipped();
    SurvivalEquipLoadout::Slots slots{};
    // Copies no more worn items than the loadout has slots; slots without an item stay null from
    // the value initialisation.
    std::copy_n(worn.begin(), std::min<size_t>(worn.size(), slots.size()), slots.begin());
    m_loadout = SurvivalEquipLoadout(slots, nullptr, &m_shared.tables);
    m_panel.mode = SurvivalStatusPanel::kCompare;
    m_panel.SetStatus(ResultItemValues(m_shared.tables, m_loadout.GetEquip(uint8_t(m_tab))));
    m_panel.visible = true;
    // BuildTab starts by popping the footer, so this first push gives it an entry to replace.
    // Without it the pop would hit a set that belongs to someone else.
    m_shared.footer.Push(kSellSceneListGuides);
    // Must exist before BuildTab, which ends in m_list->Setup.
    m_list = std::make_unique<ResultEquipListView>(m_shared.tables, 87.33337f, 196.00009f, 540.00024f, 353.3335f, 5);
    // The filter is reset before the first tab is built because SellTabList reads its settings
    // straight from the sort window.
    m_shared.sortWindow.ResetFilter();
    BuildTab(m_tab);
    CountPerPart();
    m_tabBar.shownPart = uint8_t(m_tab);
    m_detail.keys = &m_shared.keys;
    m_filterApplied = 0;
    m_anyMarked = 0;
    m_state = kList;
    CreateObject(kSellObject);
}

// Drops whatever is still in m_handedOver. After a successful Finish that list is already empty,
// since its items went into the owned list.
void Survival_ResultEquipSellScene::Release()
{
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    m_created.clear();
    m_panel.visible = false;
    // The guard allows a Release without a Build, when there is no list to close.
    if (m_list)
        m_list->Close();
    m_list.reset();
    m_handedOver.Clear();
    m_ownedCopy.Clear();
    m_shared.sortWindow.ResetFilter();
}

void Survival_ResultEquipSellScene::OnEnter()
{
    m_shared.resources.ShowPointsAndMiles();
    // The displayed totals are the pending amounts plus the saved ones: 200 pending and 1000 saved
    // show 1200.
    m_shared.resources.SetPoints(m_shared.owned.pendingPoints + SurvivalSave::GetPoints());
    m_shared.resources.SetMiles(uint64_t(m_shared.owned.pendingMiles) + SurvivalSave::GetMiles());
}

// Searches the handed-over items first, then the owned copies. The pointer refers into one of
// those lists, so callbacks that run later keep the serial and look it up again instead of holding
// the entry.
EquipDataList::Entry* Survival_ResultEquipSellScene::Find(uint32_t serial)
{
    if (EquipDataList::Entry* entry = m_handedOver.FindBySerial(serial))
        return entry;
    return m_ownedCopy.FindBySerial(serial);
}

// Builds the rows of one part from both lists, as copies. Changes to marks or favourites therefore
// have to be made on the entry that Find returns and passed to m_list separately.
EquipDataList Survival_ResultEquipSellScene::SellTabList(int32_t part) const
{
    EquipDataList list;
    for (const EquipDataList* from : {&m_handedOver, &m_ownedCopy})
        for (const EquipDataList::Entry& e : *from)
            if (e.equipment.part == part)
                list.Add(e);
    const SortWindowHost& sort = m_shared.sortWindow;
    list = EquipDataList::Filter(list, sort.GetRarities(), sort.GetAbilities());
    EquipDataList::Sort(list, sort.GetSortType(), sort.GetSortOrder());
    // Favourites are moved up only under default settings, so a sorting picked by the player is
    // not overridden by them.
    if (sort.IsDefault())
        EquipDataList::SortBy(list, EquipDataList::FavouritesFirst);
    // Runs last so that worn items take precedence over the sorting and the favourites above.
    EquipDataList::SortBy(list, EquipDataList::EquippedFirst);
    return list;
}

// The rows come from part, but the worn item's values come from m_tab, so m_tab must be updated
// before the call. It also returns m_state to kList, which is how switching tabs leaves the button
// row and applying a sort leaves the popup.
void Survival_ResultEquipSellScene::BuildTab(int32_t part)
{
    const EquipDataList list = SellTabList(part);
    if (!list.Empty()) {
        ShowEquippedOfTab();
    } else {
        // An empty tab has no cursor item, so the comparison, the technique detail and the current
        // values are blanked; otherwise the previous tab's figures would remain.
        m_panel.mode = SurvivalStatusPanel::kCurrent;
        m_panel.ClearCompare();
        m_detail.Clear();
        SetAll(m_panel.current, SurvivalStatusPanel::kNothing);
    }
    m_state = kList;
    // Replaces the top guide set instead of stacking another, so the footer depth stays the same
    // however many times a tab is rebuilt.
    m_shared.footer.Pop();
    m_shared.footer.Push(kSellSceneListGuides);
    SetList(list, {0, 0});
}

// Wires the list to this scene. The callbacks capture this, which is sound because the scene owns
// m_list. The numbered keys match the header constants: 5 sells, 17 toggles the favourite, 18
// powers up.
void Survival_ResultEquipSellScene::SetList(const EquipDataList& list, SurvivalScrollView::Position position)
{
    m_listNotEmpty = list.Empty() ? 0 : 1;
    ResultListCallbacks c;
    c.onCursor = [this](uint32_t serial) { ShowCursorItem(serial); };
    c.onDecide = [this](uint32_t serial) { ToggleSellMark(serial); };
    c.onSort = [this] {
        m_state = kSortPopup;
        // The chosen values are ignored here because SellTabList reads them again from the sort
        // window while the tab is rebuilt.
        m_shared.sortWindow.Open(
            [this](SortType, SortOrder, std::vector<EQ_RARITY>, std::vector<EQ_ABILITY>) { ApplySortAndFilter(); });
    };
    c.onDetail = [this](uint32_t serial) { OpenDetail(serial); };
    c.onBack = [this] { Finish(); };
    c.onKey5 = [this] { AskSell(); };
    c.onKey17 = [this](uint32_t serial) { ToggleFavourite(serial); };
    c.onKey16 = [] {};  // the tab keys are read first
    c.onKey18 = [this](uint32_t serial) { PowerUp(serial); };
    m_list->Setup(list, std::move(c), position, &m_shared.keys, 1);
}

void Survival_ResultEquipSellScene::ShowEquippedOfTab()
{
    m_panel.SetCurrent(ResultItemValues(m_shared.tables, m_loadout.GetEquip(uint8_t(m_tab))));
}

// Counts ignore the filter, so a tab can show a number larger than its visible rows. With 12 owned
// and 3 handed-over items of a part, the count is 15. It reads the real owned list, so it must run
// after sales have been removed there.
void Survival_ResultEquipSellScene::CountPerPart()
{
    for (int32_t part = 0; part < 5; ++part) {
        int32_t n = int32_t(m_shared.owned.GetByPart(part).size());
        for (const EquipDataList::Entry& e : m_handedOver)
            n += e.equipment.part == part ? 1 : 0;
        m_tabBar.counts[part] = n;
    }
}

// Looks through both lists in full, including parts and filtered rows not on display, because a
// mark survives a change of tab.
void Survival_ResultEquipSellScene::RecomputeAnyMarked()
{
    m_anyMarked = 0;
    for (const EquipDataList* from : {&m_handedOver, &m_ownedCopy})
        for (const EquipDataList::Entry& e : *from)
            if (e.marked != 0)
                m_anyMarked = 1;
}

// Steps through parts 0 to 4 and wraps at both ends: previous from 0 gives 4, next from 4 gives 0.
// A true result tells the caller to stop for this frame, as the list has just been rebuilt.
bool Survival_ResultEquipSellScene::SwitchTab()
{
    if (m_shared.keys.IsTrigger(kPreviousPartKey, SurvivalKey::kLockFrames))
        m_tab = m_tab == 0 ? 4 : m_tab - 1;
    else if (m_shared.keys.IsTrigger(kNextPartKey, SurvivalKey::kLockFrames))
        m_tab = m_tab == 4 ? 0 : m_tab + 1;
    else
        return false;
    PlaySurvivalSe("se400.wav");
    m_list->Close();
    BuildTab(m_tab);
    m_tabBar.shownPart = uint8_t(m_tab);
    return true;
}

void Survival_ResultEquipSellScene::ApplySortAndFilter()
{
    m_list->Close();
    BuildTab(m_tab);
    // Reflects rarity and ability filters only; a change of sorting alone leaves the normal header
    // in place.
    m_filterApplied = m_shared.sortWindow.GetRarities().empty() && m_shared.sortWindow.GetAbilities().empty() ? 0 : 1;
}

// ---- Update ------------------------------------------------------------------------------------

void Survival_ResultEquipSellScene::Update()
{
    // Input is dropped while a save is running or the screen is leaving, so items cannot change
    // under the store.
    if (!m_active || m_leaving || IsSurvivalSaveBusy())
        return;
    switch (m_state) {
    // These states take the whole frame, so tab and list keys do nothing behind the popup or the
    // detail view.
    case kSortPopup: m_shared.sortWindow.Update(); return;
    case kDetail: m_detail.Update(); return;
    case kButtonRow: UpdateButtonRow(); return;
    default: break;
    }
    if (SwitchTab())
        return;
    // Down past the end reacts to a held key, while Up at the top needs a fresh press. Holding Up
    // therefore stops on the first row instead of running on to the button row.
    if ((m_list->IsAtEnd() && m_shared.keys.IsRepeat(SurvivalKey::kDown)) ||
        (m_list->IsAtTop() && m_shared.keys.IsTrigger(SurvivalKey::kUp, SurvivalKey::kLockFrames))) {
        PlaySurvivalSe("se401.wav");
        m_state = kButtonRow;
        m_list->SetCurrentSelected(false);
        // No item is under the cursor on the button row, so the maximum-level look and the panel
        // values of the last row are cleared.
        m_powerMax = 0;
        m_panel.mode = SurvivalStatusPanel::kCurrent;
        m_panel.ClearCompare();
        m_detail.Clear();
        SetAll(m_panel.current, SurvivalStatusPanel::kNothing);
        m_shared.footer.Pop();
        m_shared.footer.Push(kSellSceneButtonGuides);
        return;
    }
    m_list->Update();
}

void Survival_ResultEquipSellScene::UpdateButtonRow()
{
    Survival_KeyManager& keys = m_shared.keys;
    auto toList = [this] {
        m_shared.footer.Pop();
        m_shared.footer.Push(kSellSceneListGuides);
    };
    // BuildTab has already set the state and the list guides by the time this returns true, so
    // toList must not run as well.
    if (SwitchTab())
        return;
    if (keys.IsRepeat(SurvivalKey::kUp)) {
        PlaySurvivalSe("se401.wav");
        m_state = kList;
        ShowEquippedOfTab();
        // The button row acts as a link between the two ends of the list. If the cursor left from
        // the first of 8 rows, Up lands on the last one; if it left from the end, or the list has
        // a single row, the same row is selected again.
        if (m_list->IsAtTop() && !m_list->IsAtEnd())
            m_list->MoveToLast();
        else
            m_list->SetCurrentSelected(true);
        toList();
    } else if (keys.IsTrigger(SurvivalKey::kDown, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se401.wav");
        m_state = kList;
        ShowEquippedOfTab();
        // Leaving from the end of a longer list, the list is updated at once so that it handles
        // this same Down press itself. In the other cases the cursor is still on its row and just
        // gets its selection back.
        if (m_list->IsAtEnd() && !m_list->IsAtTop()) {
            m_list->Update();
        } else {
            m_list->SetCurrentSelected(true);
            PlaySurvivalSe("se401.wav");
        }
        toList();
    } else if (keys.IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames) ||
               keys.IsTrigger(kSellKey, SurvivalKey::kLockFrames)) {
        AskSell();
    } else if (keys.IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        Finish();
    } else if (keys.IsTrigger(kSortKey, SurvivalKey::kLockFrames)) {
        // Opened from the button row too; applying the sort goes through BuildTab, so the player
        // comes back to the list and not to the buttons.
        m_state = kSortPopup;
        m_shared.sortWindow.Open(
            [this](SortType, SortOrder, std::vector<EQ_RARITY>, std::vector<EQ_ABILITY>) { ApplySortAndFilter(); });
    }
}

// ---- The list's actions ------------------------------------------------------------------------

void Survival_ResultEquipSellScene::ShowCursorItem(uint32_t serial)
{
    const EquipDataList::Entry* entry = Find(serial);
    // With no matching item, leave the worn values alone and just end the comparison.
    if (entry == nullptr) {
        m_panel.mode = SurvivalStatusPanel::kCurrent;
        m_panel.ClearCompare();
        return;
    }
    const Survival_Equipment& item = entry->equipment;
    // Parts outside 0 to 4 have no loadout slot, so they are treated as having nothing worn.
    const Survival_Equipment* worn = item.part < 5 ? m_loadout.GetEquip(item.part) : nullptr;
    // The serial tells whether the cursor is on the worn item itself; comparing it with itself
    // would be pointless, so just the current values are shown.
    if (worn != nullptr && worn->serial == item.serial) {
        m_panel.mode = SurvivalStatusPanel::kCurrent;
        m_panel.ClearCompare();
    } else {
        m_panel.mode = SurvivalStatusPanel::kCompare;
        m_panel.SetCompare(ResultItemValues(m_shared.tables, &item));
    }
    m_powerMax = item.enhanceLevel >= kMaxLevel ? 1 : 0;
    m_detail.SetContent(ResultTechniquesOf(m_shared.tables, item, nullptr));
}

// The close callback captures the popup host and not the scene, so it does not depend on this
// screen.
void Survival_ResultEquipSellScene::Notice(const char* textId)
{
    SurvivalPopupHost& popups = m_shared.popups;
    popups.OpenTextOnly(SurvivalPopupRequest(SurvivalPopupText(textId), [&popups] { popups.Close(); }));
}

void Survival_ResultEquipSellScene::ToggleSellMark(uint32_t serial)
{
    EquipDataList::Entry* entry = Find(serial);
    if (entry == nullptr) {
        PlaySurvivalSe("se416.wav");
        return;
    }
    const Survival_Equipment& item = entry->equipment;
    // The checks run in this order and report one reason: an item that is both a favourite and
    // worn shows the favourite message.
    if (item.IsInAnyMySet()) {
        Notice("DUNEX_Equipment_con_005");
    } else if (item.favorite != 0) {
        Notice("DUNEX_Equipment_con_004");
    } else if (item.equipped != 0) {
        Notice("DUNEX_Equipment_con_003");
    } else {
        PlaySurvivalSe("se400.wav");
        entry->marked = entry->marked != 0 ? 0 : 1;
        m_list->SetMarked(serial, entry->marked);
        // A full recount is needed because clearing this mark may leave others set.
        RecomputeAnyMarked();
    }
}

void Survival_ResultEquipSellScene::ToggleFavourite(uint32_t serial)
{
    PlaySurvivalSe("se400.wav");
    if (EquipDataList::Entry* entry = m_handedOver.FindBySerial(serial)) {
        Survival_Equipment& item = entry->equipment;
        item.favorite = item.favorite != 0 ? 0 : 1;
        m_list->SetFavourite(serial, item.favorite);
        // Becoming a favourite removes the sale mark. ToggleSellMark tests for favourites just
        // when marking, so without this a favourite could still be sold.
        if (item.favorite != 0 && entry->marked != 0) {
            entry->marked = 0;
            m_list->SetMarked(serial, 0);
        }
    } else if (EquipDataList::Entry* copy = m_ownedCopy.FindBySerial(serial)) {
        copy->equipment.favorite = copy->equipment.favorite != 0 ? 0 : 1;
        // The copy and the owned item hold separate flags; StoreToSave works on the owned list, so
        // the new value has to reach it. A handed-over item has no owned record yet and carries
        // its flag along through AddItems.
        Survival_Equipment* owned = m_shared.owned.FindBySerial(serial);
        if (owned != nullptr)
            owned->favorite = copy->equipment.favorite;
        m_list->SetFavourite(serial, copy->equipment.favorite);
        if (copy->equipment.favorite != 0 && copy->marked != 0) {
            copy->marked = 0;
            m_list->SetMarked(serial, 0);
        }
    }
    RecomputeAnyMarked();
}

void Survival_ResultEquipSellScene::OpenDetail(uint32_t serial)
{
    const EquipDataList::Entry* entry = Find(serial);
    if (entry == nullptr)
        return;
    uint8_t count = 0;
    // Called for the count alone; an item without techniques has nothing to open, so the request
    // is ignored without a sound.
    ResultTechniquesOf(m_shared.tables, entry->equipment, &count);
    if (count == 0)
        return;
    m_state = kDetail;
    PlaySurvivalSe("se400.wav");
    // Pushed on top of the list guides, so closing the detail needs a single pop to bring them
    // back.
    m_shared.footer.Push(kSellSceneDetailGuides);
    // A copy is captured for the technique popup, so it does not rely on the entry pointer staying
    // valid.
    const Survival_Equipment item = entry->equipment;
    m_detail.Open(
        [this] {
            m_state = kList;
            m_detail.Close();
            m_shared.footer.Pop();
        },
        [this, item](uint8_t slot) { OpenTechniqueTextPopup(m_shared.popups, m_shared.tables, item, slot); },
        count, 0);
}

// Collects marks from both lists whatever the current tab or filter, so the confirmation covers
// marked items that are not on screen. Without marks no window opens.
void Survival_ResultEquipSellScene::AskSell()
{
    EquipDataList marked;
    for (const EquipDataList* from : {&m_handedOver, &m_ownedCopy})
        for (const EquipDataList::Entry& e : *from)
            if (e.marked != 0)
                marked.Add(e);
    if (marked.Empty())
        return;
    SurvivalSellConfirmWindow& window = m_shared.sellConfirm;
    window.Open(marked, [this] { SellCommit(); }, [&window] { window.Close(); });
}

// Handed-over items are not in the owned list, so their price is credited here, while the owned
// ones are removed there by serial. The order matters: both removals come first, then the counts,
// the rows and the mark flag are rebuilt from what is left.
void Survival_ResultEquipSellScene::SellCommit()
{
    OwnedEquipmentList& owned = m_shared.owned;
    const game_EquipmentData& tables = m_shared.tables;
    m_handedOver.RemoveIf([](const EquipDataList::Entry& e) { return e.marked != 0; },
                          [&](const EquipDataList::Entry& e) {
                              const Survival_Equipment& item = e.equipment;
                              const EquipmentParam* row = tables.FindEquipment(item.equipmentId);
                              const EnhanceParam* step = tables.FindEnhance(uint8_t(item.enhanceLevel), item.rarity);
                              // Points gather in the pending amount, not in the save. A price of
                              // 100 with a selling_tp of 50 adds 150; a missing table row counts
                              // as 0.
                              owned.pendingPoints +=
                                  (row != nullptr ? row->price : 0) + (step != nullptr ? step->selling_tp : 0);
                              if (owned.onPointsChanged)
                                  owned.onPointsChanged();
                              // Miles go to the save at once, item by item, so the next sold item
                              // adds to the total just written. The sum is held at kAmountCap.
                              const uint64_t miles = std::min<uint64_t>(
                                  SurvivalSave::GetMiles() + (step != nullptr ? step->selling_mile : 0),
                                  SurvivalSave::kAmountCap);
                              SurvivalSave::SetMiles(miles);
                              m_shared.resources.SetMiles(uint64_t(owned.pendingMiles) + miles);
                          });
    m_ownedCopy.RemoveIf([](const EquipDataList::Entry& e) { return e.marked != 0; },
                         [&](const EquipDataList::Entry& e) { owned.RemoveBySerial(e.equipment.serial); });
    CountPerPart();
    m_list->Close();
    BuildTab(m_tab);
    RecomputeAnyMarked();
    // Makes Finish store even when no handed-over item remains.
    m_changed = 1;
    PlaySurvivalSe("se407.wav");
    m_shared.sellConfirm.Close();
}

void Survival_ResultEquipSellScene::PowerUp(uint32_t serial)
{
    EquipDataList::Entry* entry = Find(serial);
    if (entry == nullptr || entry->equipment.enhanceLevel >= kMaxLevel)
        return;
    const Survival_Equipment& item = entry->equipment;
    const EnhanceParam* step = m_shared.tables.FindEnhance(uint8_t(item.enhanceLevel), item.rarity);
    // Level 0 may lack an enhancement row and then uses a status bonus of 0; at higher levels a
    // missing row stops the power-up.
    if (item.enhanceLevel != 0 && step == nullptr)
        return;
    PowerUpItemBlock block;
    block.serial = serial;
    if (const EquipmentParam* kind = m_shared.tables.FindEquipment(item.equipmentId)) {
        // Bounded by the size of the block's buffer: a longer id is cut and still terminated.
        std::snprintf(block.name, sizeof block.name, "%s", kind->name_text_id);
        std::snprintf(block.icon, sizeof block.icon, "%s", kind->icon_image_name);
        block.rarity = kind->rarity;
    }
    block.equipped = item.equipped;
    block.level = uint8_t(item.enhanceLevel);
    const EquipmentStatus now = m_shared.tables.GetEnhancedStats(item, step != nullptr ? step->enhance_status : 0);
    for (int32_t k = 0; k < 5; ++k)
        block.current.values[k] = int32_t(now.values[k]);
    SurvivalEquipDetailWindow& window = m_shared.powerUp;
    // Captures the serial instead of the entry, so ApplyPowerUp finds the item afresh when the
    // player confirms.
    window.Open(
        item, block, [this, serial](int32_t levels, int32_t cost) { ApplyPowerUp(serial, levels, cost); },
        [&window] { window.Close(); });
}

void Survival_ResultEquipSellScene::ApplyPowerUp(uint32_t serial, int32_t levels, int32_t cost)
{
    // Ruling out a negative cost first keeps the unsigned cast from turning it into a huge number.
    // Pending miles do not count as money here, only saved ones: 500 saved and a cost of 120 leave
    // 380.
    if (cost < 0 || SurvivalSave::GetMiles() < uint64_t(cost))
        return;
    EquipDataList::Entry* entry = Find(serial);
    if (entry == nullptr)
        return;
    const uint64_t miles = SurvivalSave::GetMiles() - uint64_t(cost);
    SurvivalSave::SetMiles(miles);
    m_shared.resources.SetMiles(uint64_t(m_shared.owned.pendingMiles) + miles);
    // Raising level 7 by 4 gives 11, which is cut to 9.
    const uint16_t level = uint16_t(std::min<int32_t>(uint8_t(entry->equipment.enhanceLevel + levels), kMaxLevel));
    entry->equipment.enhanceLevel = level;
    // Finds nothing for a handed-over item; its new level then lives in the entry until Finish
    // adds it.
    if (Survival_Equipment* owned = m_shared.owned.FindBySerial(serial))
        owned->enhanceLevel = level;
    ShowEquippedOfTab();
    ShowCursorItem(serial);
    m_list->Close();
    BuildTab(m_tab);
    // A new level can change the sorting, so the item may sit on another row. The same list is
    // built again to find the row and keep the cursor on it.
    m_list->MoveCursorToSerial(SellTabList(m_tab), serial);
    m_changed = 1;
    m_shared.powerUp.Close();
}

// Returns to the equipment scene if the player came from there, otherwise to the tips scene. With
// store set, the scene change waits in a callback given to StoreToSave.
void Survival_ResultEquipSellScene::LeaveTo(bool store)
{
    SurvivalSceneManager& manager = m_manager;
    SurvivalFooterGuide& footer = m_shared.footer;
    const int32_t next = manager.GetPreviousId() == kSurvivalEquip ? kSurvivalEquip : kSurvivalTips;
    // Captures the manager and footer instead of this, because changing the scene deletes the
    // screen.
    auto leave = [&manager, &footer, next] {
        footer.Pop();
        manager.ChangeScene(next);
    };
    if (store)
        m_shared.owned.StoreToSave(leave);
    else
        leave();
}

void Survival_ResultEquipSellScene::Finish()
{
    for (const EquipDataList* from : {&m_handedOver, &m_ownedCopy})
        for (const EquipDataList::Entry& e : *from)
            if (e.equipment.favorite != e.favouriteAtStart)
                m_changed = 1;
    if (m_handedOver.Empty() && m_changed == 0) {
        PlaySurvivalSe("se400.wav");
        LeaveTo(false);  // deletes this screen
        return;
    }
    // If the items do not fit, the screen stays open with m_handedOver intact, so the player can
    // sell something and try again.
    if (!m_shared.owned.AddItems(m_handedOver.Items())) {
        Notice("DUNEX_EQUIPOBT_007");
        return;
    }
    PlaySurvivalSe("se400.wav");
    m_handedOver.Clear();
    // Set before the store begins, since the callback that ends it may delete this object.
    m_leaving = true;
    LeaveTo(true);
}

// ---- Draw --------------------------------------------------------------------------------------

void Survival_ResultEquipSellScene::Draw(GAME_CETCObjParam* object)
{
    if (!m_active || object == nullptr)
        return;
    GAME_CETCObjParam& o = *object;
    // The hook word tells which part of the layout is being drawn; Draw runs once per object and
    // picks its work by it.
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const float depth = o.GetDepth();
    if (m_state == kSortPopup) {
        m_shared.sortWindow.Draw(object);
        // While the sort window is open the points and miles are drawn here, and the list branch
        // below skips them.
        if (word == 5110)
            m_shared.resources.Draw(depth + 0.01f, o.renderLayer, uint8_t(std::lround(o.GetDrawAlpha())));
    }
    if (word == kHeaderWord) {
        if (m_filterApplied == 0)
            DrawBoxedTextAtObject(o, "DUNEX_Equip_Header", 0.0f, 0.0f, 0, u"", kSellSceneWhite);
        else
            DrawBoxedTextAtObject(o, "DUNEX_Filter_Applied", 0.0f, 0.0f, 0, u"", kSellSceneFilter);
        return;
    }
    StatusPanelDrawPart(m_panel, o);
    m_detail.DrawPart(o, m_state == kButtonRow || m_state == kSortPopup || m_listNotEmpty == 0);
    m_tabBar.DrawPart(o, m_state == kDetail);
    if (word == kPowerUpWord) {
        const bool active = m_state == kList && m_listNotEmpty != 0;
        // Two kinds of object share this word: the one without text draws the plate, the one with
        // text draws the label and the R2 glyph. Both follow the same cases: maximum level,
        // usable, or inactive because the list is empty or not in control.
        if (o.textCount == 0) {
            const uint32_t plate = m_powerMax != 0 ? 0xFF000000u : active ? 0xFFFFB600u : 0xFF5E5D5Eu;
            DrawWhiteRect(932.0004f, 403.33353f, depth, o.renderLayer, plate, true, 11.7f, 0.782f);
        } else {
            const char* id = m_powerMax != 0 ? "DUNEX_Power_Max" : "DUNEX_Power_Up";
            HudTextParam p;
            p.x = o.world[12], p.y = o.world[13] - 3.333335f;
            p.depth = depth;
            p.layer = o.renderLayer;
            p.textId = id;
            p.size = 38.0f;
            p.colour = m_powerMax != 0 ? 0xFFFFB600u : 0xFF000000u;
            p.verticalAlign = 1;
            p.horizontalAlign = 1;
            GetSurvivalListPainter().Text(p);
            DrawGlyphBeforeText(o, "R2", id, 0.0f, 8.0f,
                                m_powerMax != 0 ? 0u : active ? 0xFFFFFFu : 0x7F7F7Fu);
        }
    } else if (word == kListWord) {
        m_list->Draw(depth, o.renderLayer);
        if (m_state != kSortPopup)
            m_shared.resources.Draw(-100.0f, o.renderLayer, uint8_t(std::lround(o.GetDrawAlpha())));
    } else if (word == kButtonRowWord) {
        // The button highlight is switched through the object's own alpha, so it shows just while
        // the button row has the cursor.
        o.alpha = m_state == kButtonRow ? 1.0f : 0.0f;
    } else if (word == kButtonTextWord) {
        HudTextParam p;
        p.textId = "DUNEX_GuideButton_006";
        SetObjectTextFromHudText(&o, p, 0);
    } else if (word == kButtonGlyphWord) {
        // With no mark set, or with the detail open, f is 1 and a visible object gets the
        // 0x7FFFFFFF glyph; with a mark set elsewhere f is 0, which gives 0xFFFFFFFF.
        const float f = m_state == kDetail || m_anyMarked == 0 ? 1.0f : 0.0f;
        GetSurvivalListPainter().Glyph("Start", o.world[12], o.world[13] + 12.000006f, depth, o.renderLayer,
                                       o.GetDrawAlpha() * f != 0.0f ? 0x7FFFFFFFu : 0xFFFFFFFFu);
    }
}
