/*
 * Runs the screen where newly obtained items are compared, marked, and then sold or added to the
 * owned list. Build prepares the worn items, the list view and the key guide; Update then sends
 * input to one place, chosen by m_state and m_buttonRowFocused. The view reports actions by
 * serial, and the handlers look the item up in m_obtained, which holds the marks and favourites
 * that count, and copy changes back to the view. AskConfirm leads to Commit, which pays, stores
 * and leaves. Draw handles one layout object per call and picks the part to draw from the object's
 * hook word.
 */
#include "TZSrc/SurvivalHub/Survival_ResultEquipGetScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/SurvivalPopups.h"
#include "TZSrc/SurvivalHub/SurvivalSortWindow.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

constexpr char kGetObject[] = "VANTO_EquipGet";
const SurvivalGuideSet kGetListGuides = {{7, "GB_Favorite"}, {5, "GB_KeepAll"}, {2, "GB_Rearrange"}, {0, "GB_Keep"}};
const SurvivalGuideSet kGetButtonGuides = {{2, "GB_Rearrange"}, {0, "GB_Decide"}};
const SurvivalGuideSet kGetDetailGuides = {{1, "GB_Return"}, {0, "GB_ConfirmDetail"}};
constexpr uint32_t kGetWhite = 0xFFFFFFFFu, kGetFilterColour = 0xFFFF911Cu;

// The localized text of the id with its number in place.
std::u16string NumberText(const char* id, int32_t number)
{
    HudTextParam p;
    p.textId = id;
    p.number = number;
    ResolveHudText(p);
    return p.cachedText;
}

} // namespace

// A null item gives the default Status, which is how a part with nothing worn enters the
// comparison. A missing power-up row counts as a bonus of 0.
SurvivalUI::Status ResultItemValues(const game_EquipmentData& tables, const Survival_Equipment* item)
{
    SurvivalUI::Status status;
    if (item == nullptr)
        return status;
    const EnhanceParam* step = item->enhanceLevel != 0 ? tables.FindEnhance(uint8_t(item->enhanceLevel), item->rarity)
                                                       : nullptr;
    const EquipmentStatus values = tables.GetEnhancedStats(*item, step != nullptr ? step->enhance_status : 0);
    for (int32_t k = 0; k < 5; ++k)
        status.values[k] = int32_t(values.values[k]);
    return status;
}

// Fills the slots in order and stops at the first empty or unknown technique: ids 12, 0, 7 give a
// count of 1, and the third is left out. count may be null when the caller needs just the block.
ResultTechniqueBlock ResultTechniquesOf(const game_EquipmentData& tables, const Survival_Equipment& item,
                                        uint8_t* count)
{
    ResultTechniqueBlock block;
    uint8_t n = 0;
    for (int32_t slot = 0; slot < 3; ++slot) {
        const TechniqueParam* row = tables.FindTechnique(item.techniques[slot]);
        if (item.techniques[slot] == 0 || row == nullptr)
            break;
        std::snprintf(block.names[slot], sizeof block.names[slot], "%s", row->name_text_id);
        SurvivalLevelPips& bar = block.bars[slot];
        bar.filled = item.techniqueLevels[slot];
        bar.total = row->max_lv;
        bar.spacing = 33.0f;
        bar.shown = true;
        ++n;
    }
    if (count != nullptr)
        *count = n;
    return block;
}

// The screen keeps references to the objects passed in, so they must outlive it; toSell alone is
// owned. It may be empty, and Commit then has no screen to hand the kept items to.
Survival_ResultEquipGetScene::Survival_ResultEquipGetScene(SurvivalSceneManager& manager, SurvivalPopupHost& popups,
                                                           game_EquipmentData& tables, OwnedEquipmentList& owned,
                                                           SurvivalFooterGuide& footer, Survival_KeyManager& keys,
                                                           SortWindowHost& sortWindow, Survival_Resources& resources,
                                                           HandOver toSell)
    : m_manager(manager),
      m_popups(popups),
      m_tables(tables),
      m_owned(owned),
      m_footer(footer),
      m_keys(keys),
      m_resources(resources),
      m_toSell(std::move(toSell)),
      m_sortWindow(sortWindow)
{
    m_panel.Clear();
}

Survival_ResultEquipGetScene::~Survival_ResultEquipGetScene() = default;

void Survival_ResultEquipGetScene::CreateObject(const char* name)
{
    // The id is kept so that Release can delete the object; a failed creation leaves nothing to
    // delete.
    if (GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0))
        m_created.emplace_back(name, object->id);
}

void Survival_ResultEquipGetScene::Build()
{
    CreateObject(kGetObject);
    const std::vector<Survival_Equipment*> worn = m_owned.GetEquipped();
    SurvivalEquipLoadout::Slots slots{};
    // Copies no more items than the loadout has slots; with fewer worn, the remaining slots stay
    // null.
    std::copy_n(worn.begin(), std::min<size_t>(worn.size(), slots.size()), slots.begin());
    m_loadout = SurvivalEquipLoadout(slots, nullptr, &m_tables);
    m_panel.mode = SurvivalStatusPanel::kCompare;
    m_panel.SetStatus(ResultItemValues(m_tables, m_loadout.GetEquip(0)));
    m_panel.visible = true;
    m_list = std::make_unique<ResultEquipListView>(m_tables, 87.33337f, 140.66673f, 540.00024f, 350.00015f, 5);
    // The narrowing starts cleared; the sort key and order stay.
    m_sortWindow.ResetFilter();
    // Needs both steps above: SetList works on the view in m_list, and Shown reads the sort
    // window's filter.
    RefreshList();
    m_footer.Push(kGetListGuides);
    m_detail.keys = &m_keys;
    m_filterApplied = 0;
    m_state = kList;
}

void Survival_ResultEquipGetScene::Release()
{
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    m_created.clear();
    m_panel.visible = false;
    if (m_list)
        m_list->Close();
    m_list.reset();
    // The next Build needs a new SetObtained call before it, or the list starts empty.
    m_obtained.Clear();
    m_sortWindow.ResetFilter();
}

void Survival_ResultEquipGetScene::OnEnter()
{
    FadeBgmVolume(0, 0);
    PlaySubBgmById(0, nullptr, nullptr, 0, 100);
    FadeSubBgmVolume(100, 0);
    m_resources.ShowPointsOnly();
    // The panel does not read the saved points by itself, so they are passed in here.
    m_resources.SetPoints(SurvivalSave::GetPoints());
}

EquipDataList Survival_ResultEquipGetScene::Shown(const EquipDataList& from) const
{
    // Works on a copy, so m_obtained keeps all its items in their own order. The player's sort
    // runs last and so overrides the order by part.
    EquipDataList list = from;
    EquipDataList::SortBy(list, EquipDataList::PartAscending);
    list = EquipDataList::Filter(list, m_sortWindow.GetRarities(), m_sortWindow.GetAbilities());
    EquipDataList::Sort(list, m_sortWindow.GetSortType(), m_sortWindow.GetSortOrder());
    return list;
}

void Survival_ResultEquipGetScene::RefreshList() { SetList(Shown(m_obtained), {0, 0}); }

void Survival_ResultEquipGetScene::SetList(const EquipDataList& list, SurvivalScrollView::Position position)
{
    // Judged on the narrowed list: a filter that matches nothing gives 0 even while m_obtained
    // holds items.
    m_listNotEmpty = list.Empty() ? 0 : 1;
    ResultListCallbacks c;
    c.onCursor = [this](uint32_t serial) { ShowCursorItem(serial); };
    c.onDecide = [this](uint32_t serial) { ToggleKeep(serial); };
    c.onSort = [this] { OpenSortPopup(); };
    c.onDetail = [this](uint32_t serial) { OpenDetail(serial); };
    c.onBack = [] {};  // the screen is left only by confirming
    c.onKey5 = [this] { AskConfirm(); };
    c.onKey17 = [this](uint32_t serial) { ToggleFavourite(serial); };
    c.onKey16 = [this] { ToggleKeepAll(); };
    c.onKey18 = [](uint32_t) {};
    m_list->Setup(list, std::move(c), position, &m_keys, 0);
}

// ---- Update ------------------------------------------------------------------------------------

void Survival_ResultEquipGetScene::Update()
{
    // Input waits while a save is busy, so a second confirm cannot start during it.
    if (!m_active || IsSurvivalSaveBusy())
        return;
    if (m_state == kDetail) {
        m_detail.Update();
        return;
    }
    if (m_state == kSortPopup) {
        m_sortWindow.Update();
        return;
    }
    if (m_buttonRowFocused) {
        UpdateButtonRow();
        return;
    }
    // Tested before the list's own Update, so that a press at either edge moves the focus to the
    // button row before the list can act on it.
    if ((m_list->IsAtTop() && m_keys.IsTrigger(SurvivalKey::kUp, SurvivalKey::kLockFrames)) ||
        (m_list->IsAtEnd() && m_keys.IsRepeat(SurvivalKey::kDown))) {
        m_list->SetCurrentSelected(false);
        m_buttonRowFocused = true;
        PlaySurvivalSe("se401.wav");
        m_panel.ClearCompare();
        m_detail.Clear();
        // Pop and Push swap the top guide set and keep the stack at the same depth, so the single
        // Pop in Commit fits whichever part has the focus.
        m_footer.Pop();
        m_footer.Push(kGetButtonGuides);
        return;
    }
    m_list->Update();
}

void Survival_ResultEquipGetScene::LeaveButtonRow()
{
    m_buttonRowFocused = false;
    m_footer.Pop();
    m_footer.Push(kGetListGuides);
}

void Survival_ResultEquipGetScene::UpdateButtonRow()
{
    auto pressed = [this](int32_t key) { return m_keys.IsTrigger(key, SurvivalKey::kLockFrames); };
    if (pressed(SurvivalKey::kDecide) || pressed(kConfirmKey)) {
        AskConfirm();
    } else if (m_keys.IsRepeat(SurvivalKey::kUp)) {
        // From the top of a longer list, Up goes round to the last row. When the cursor is at both
        // ends at once, as with a single row, that row is just selected again.
        if (m_list->IsAtTop() && !m_list->IsAtEnd())
            m_list->MoveToLast();
        else
            m_list->SetCurrentSelected(true);
        PlaySurvivalSe("se401.wav");
        LeaveButtonRow();
    } else if (pressed(SurvivalKey::kDown)) {
        if (m_list->IsAtEnd() && !m_list->IsAtTop()) {
            // From the last row, the list's own Update gets to handle this same Down press.
            m_list->Update();
        } else {
            m_list->SetCurrentSelected(true);
            PlaySurvivalSe("se401.wav");
        }
        LeaveButtonRow();
    } else if (pressed(kSortKey)) {
        m_state = kSortPopup;
        // The handler ignores its arguments and ApplySortAndFilter reads the sort window's
        // getters, so those must already hold the new choice when it is called.
        m_sortWindow.Open([this](SortType, SortOrder, std::vector<EQ_RARITY>, std::vector<EQ_ABILITY>) {
            ApplySortAndFilter(true);
        });
    }
}

// ---- The list's actions ------------------------------------------------------------------------

void Survival_ResultEquipGetScene::ShowCursorItem(uint32_t serial)
{
    const EquipDataList::Entry* entry = m_obtained.FindBySerial(serial);
    if (entry == nullptr) {
        m_panel.ClearCompare();
        return;
    }
    const Survival_Equipment& item = entry->equipment;
    m_panel.SetCompare(ResultItemValues(m_tables, &item));
    // A part number outside the loadout's positions is treated as nothing worn.
    const Survival_Equipment* worn = item.part < SurvivalEquipLoadout::kPositions ? m_loadout.GetEquip(item.part) : nullptr;
    m_panel.SetCurrent(ResultItemValues(m_tables, worn));
    m_detail.SetContent(ResultTechniquesOf(m_tables, item, nullptr));
}

void Survival_ResultEquipGetScene::ToggleKeep(uint32_t serial)
{
    EquipDataList::Entry* entry = m_obtained.FindBySerial(serial);
    if (entry == nullptr) {
        PlaySurvivalSe("se416.wav");
        return;
    }
    // A favourite must stay marked, so the player gets a message and the mark is left alone.
    if (entry->equipment.favorite != 0) {
        SurvivalPopupHost& popups = m_popups;
        popups.OpenTextOnly(SurvivalPopupRequest(SurvivalPopupText("DUNEX_Equipment_con_004"), [&popups] { popups.Close(); }));
        return;
    }
    PlaySurvivalSe("se400.wav");
    entry->marked = entry->marked != 0 ? 0 : 1;
    // The mark is set twice because Commit reads m_obtained while the view has its own copy to
    // show.
    m_list->SetMarked(serial, entry->marked);
}

void Survival_ResultEquipGetScene::ToggleFavourite(uint32_t serial)
{
    EquipDataList::Entry* entry = m_obtained.FindBySerial(serial);
    if (entry == nullptr) {
        PlaySurvivalSe("se416.wav");
        return;
    }
    PlaySurvivalSe("se400.wav");
    Survival_Equipment& item = entry->equipment;
    item.favorite = item.favorite != 0 ? 0 : 1;
    m_list->SetFavourite(serial, item.favorite);
    // Making an item a favourite also marks it to be kept. Removing the favourite leaves the mark,
    // so the item is still kept until ToggleKeep or ToggleKeepAll clears it.
    if (item.favorite != 0) {
        entry->marked = 1;
        m_list->SetMarked(serial, 1);
    }
}

void Survival_ResultEquipGetScene::ToggleKeepAll()
{
    PlaySurvivalSe("se400.wav");
    const EquipDataList visible =
        EquipDataList::Filter(m_obtained, m_sortWindow.GetRarities(), m_sortWindow.GetAbilities());
    // One unmarked item is enough to mark them all: marks 1, 0, 1 become 1, 1, 1, and the next
    // call clears them to 0, 0, 0. Favourites neither count nor change, and items hidden by the
    // filter keep their marks.
    bool anyUnmarked = false;
    for (const EquipDataList::Entry& e : visible)
        if (e.equipment.favorite == 0 && e.marked == 0)
            anyUnmarked = true;
    for (const EquipDataList::Entry& e : visible) {
        if (e.equipment.favorite != 0)
            continue;
        // The visible list holds copies, so the change has to go to the entry with the same serial
        // in m_obtained.
        EquipDataList::Entry* entry = m_obtained.FindBySerial(e.equipment.serial);
        entry->marked = anyUnmarked ? 1 : 0;
        m_list->SetMarked(e.equipment.serial, entry->marked);
    }
}

void Survival_ResultEquipGetScene::OpenDetail(uint32_t serial)
{
    const EquipDataList::Entry* entry = m_obtained.FindBySerial(serial);
    if (entry == nullptr)
        return;
    uint8_t count = 0;
    // Called just for the count; an item without techniques does not open the detail view.
    ResultTechniquesOf(m_tables, entry->equipment, &count);
    if (count == 0)
        return;
    m_state = kDetail;
    PlaySurvivalSe("se400.wav");
    m_footer.Push(kGetDetailGuides);
    // Copied so that the technique callback does not depend on the entry staying in m_obtained.
    const Survival_Equipment item = entry->equipment;
    m_detail.Open(
        [this] {
            // Reverses the opening: input goes back to the list, and Pop removes the guides pushed
            // above.
            m_state = kList;
            m_detail.Close();
            m_footer.Pop();
        },
        [this, item](uint8_t slot) { OpenTechniqueTextPopup(m_popups, m_tables, item, slot); },
        count, 1);
}

void Survival_ResultEquipGetScene::OpenSortPopup()
{
    m_state = kSortPopup;
    m_sortWindow.Open(
        [this](SortType, SortOrder, std::vector<EQ_RARITY>, std::vector<EQ_ABILITY>) { ApplySortAndFilter(false); });
}

void Survival_ResultEquipGetScene::ApplySortAndFilter(bool fromButtonRow)
{
    const EquipDataList shown = Shown(m_obtained);
    m_list->Close();
    SetList(shown, {0, 0});
    m_state = kList;
    // Either choice is enough: one rarity and no ability gives 1, which changes the header text
    // and colour in Draw.
    m_filterApplied = m_sortWindow.GetRarities().empty() && m_sortWindow.GetAbilities().empty() ? 0 : 1;
    if (fromButtonRow) {
        m_buttonRowFocused = false;
        m_footer.Pop();
        m_footer.Push(kGetListGuides);
    }
}

void Survival_ResultEquipGetScene::AskConfirm()
{
    const int32_t n = int32_t(m_obtained.Count());
    int32_t dropped = 0, price = 0;
    // Goes through m_obtained and not the narrowed list, so unmarked items hidden by the filter
    // are counted too, as Commit will sell them. An item without a table row adds to dropped but
    // not to price.
    for (const EquipDataList::Entry& e : m_obtained)
        if (e.marked == 0) {
            ++dropped;
            if (const EquipmentParam* row = m_tables.FindEquipment(e.equipment.equipmentId))
                price += row->price;
        }
    SurvivalPopupHost& popups = m_popups;
    // Yes does not close the popup here; Commit closes it or opens the next message.
    auto yes = [this] { Commit(); };
    // Capturing the local reference binds to the popup host itself, so the callback stays valid
    // after this method returns.
    auto no = [&popups] { popups.Close(); };
    // Must be tested before the next case: with no items at all, dropped and n are both 0 and
    // would also satisfy dropped >= n. With 5 items and 2 unmarked, the last case reports 3 kept
    // and 2 sold.
    if (dropped <= 0) {
        const std::u16string text = NumberText("DUNEX_EQUIPOBT_016", n) + u"\n\n" + NumberText("DUNEX_EQUIPOBT_017", n);
        popups.OpenYesNo00(SurvivalPopupRequest(SurvivalPopupText("Common_String_Value", 0, text), yes, no));
    } else if (dropped >= n) {
        popups.OpenYesNo01(SurvivalPopupRequest(SurvivalPopupText("DUNEX_EQUIPOBT_006", dropped),
                                                SurvivalPopupText("DUNEX_EQUIPOBT_011", price), yes, no));
    } else {
        const std::u16string text =
            NumberText("DUNEX_EQUIPOBT_016", n - dropped) + u"\n" + NumberText("DUNEX_EQUIPOBT_006", dropped);
        popups.OpenYesNo01(SurvivalPopupRequest(SurvivalPopupText("Common_String_Value", 0, text),
                                                SurvivalPopupText("DUNEX_EQUIPOBT_011", price), yes, no));
    }
}

void Survival_ResultEquipGetScene::Commit()
{
    // Selling comes first, so AddItems receives just the kept items. The payment is not taken back
    // if AddItems fails, but the sold items have left m_obtained and cannot be paid for again.
    m_obtained.RemoveIf([](const EquipDataList::Entry& e) { return e.marked == 0; },
                        [this](const EquipDataList::Entry& e) {
                            if (const EquipmentParam* row = m_tables.FindEquipment(e.equipment.equipmentId))
                                m_owned.pendingPoints += row->price;
                            if (m_owned.onPointsChanged)
                                m_owned.onPointsChanged();
                        });
    if (m_owned.pendingPoints > 0)
        PlaySurvivalSe("se407.wav");
    SurvivalPopupHost& popups = m_popups;
    if (m_owned.AddItems(m_obtained.Items())) {
        m_obtained.Clear();
        SurvivalSceneManager& manager = m_manager;
        // The callback captures the manager and not this, so it uses none of the screen's members
        // whenever it runs.
        m_owned.StoreToSave([&manager] { manager.ChangeScene(kSurvivalTips); });
        m_footer.Pop();
        popups.Close();
        return;
    }
    popups.OpenTextOnly(SurvivalPopupRequest(SurvivalPopupText("DUNEX_EQUIPOBT_007"), [this, &popups] {
        popups.Close();
        if (!m_toSell)
            return;  // no screen to make room on: the kept items stay here
        m_footer.Pop();
        // A separate list built from the equipment alone, so m_obtained can be cleared before the
        // hand-over.
        EquipDataList kept;
        for (const EquipDataList::Entry& e : m_obtained)
            kept.Add(Survival::Result::EquipData(e.equipment));
        m_obtained.Clear();
        m_toSell(std::move(kept));  // leaves this screen
    }));
}

// ---- Draw --------------------------------------------------------------------------------------

void Survival_ResultEquipGetScene::Draw(GAME_CETCObjParam* object)
{
    if (!m_active || object == nullptr)
        return;
    GAME_CETCObjParam& o = *object;
    // Comes before the word tests because the header branch returns early.
    if (m_state == kSortPopup)
        m_sortWindow.Draw(object);
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    if (word == kHeaderWord) {
        if (m_filterApplied == 0)
            DrawBoxedTextAtObject(o, "DUNEX_Equip_Header", 0.0f, 0.0f, 0, u"", kGetWhite);
        else
            DrawBoxedTextAtObject(o, "DUNEX_Filter_Applied", 0.0f, 0.0f, 0, u"", kGetFilterColour);
        return;
    }
    StatusPanelDrawPart(m_panel, o);
    // The flag is true when no row has the cursor: the button row has the focus or the narrowed
    // list is empty.
    m_detail.DrawPart(o, m_buttonRowFocused || m_listNotEmpty == 0);
    const float depth = o.GetDepth();
    if (word == kListWord) {
        m_list->Draw(depth, o.renderLayer);
        // A draw alpha of 1.0 becomes byte 1, which ColourAlphaOf turns into 255; 0.4 rounds to 0
        // and leaves the panel fully transparent.
        m_resources.Draw(depth, o.renderLayer, uint8_t(std::lround(o.GetDrawAlpha())));
    } else if (word == kButtonRowWord) {
        // Set again on each draw of this object, so its visibility follows the button row's focus.
        if (m_buttonRowFocused)
            o.flags |= GAME_CETCObjParam::kFlagVisible;
        else
            o.flags &= ~GAME_CETCObjParam::kFlagVisible;
    } else if (word == kButtonTextWord) {
        HudTextParam p;
        p.textId = "DUNEX_EQUIPOBT_018";
        SetObjectTextFromHudText(&o, p, 0);
    } else if (word == kButtonGlyphWord) {
        // At draw alpha 1.0 the product is 2 in kDetail, which draws the glyph at about half
        // alpha; kList gives 0 and kSortPopup gives 1, so both keep it opaque.
        const uint32_t colour = o.GetDrawAlpha() * float(m_state) == 2.0f ? 0x7FFFFFFFu : 0xFFFFFFFFu;
        GetSurvivalListPainter().Glyph("Start", o.world[12], o.world[13] + 12.000006f, depth, o.renderLayer, colour);
    }
}
