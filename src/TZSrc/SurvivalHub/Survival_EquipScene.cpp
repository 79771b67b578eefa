/*
 * Runs the equipment screen as a state machine: Update hands each frame to the handler or window
 * that m_state names, and the windows answer through callbacks that change the loadout, the state
 * and the footer guides. Loadout changes come back through OnLoadoutChanged, which refreshes
 * header and panel and sets the flag that makes Leave store the owned list. Build creates the
 * windows that Update and Draw use without null checks, and Release drops them again. The footer
 * guides form a stack, so a step that pushes a set relies on a later step to pop it.
 */
#include "TZSrc/SurvivalHub/Survival_EquipScene.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalEquipPreview.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalPopups.h"
#include "TZSrc/SurvivalHub/SurvivalSortWindow.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/TechniqueListView.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "TZSrc/UI/ListCursor.h"

namespace {

constexpr char kTopObject[] = "VANTO_EquipmentTop";
constexpr char kHeaderObject[] = "VANTO_SurvivalHeader";
constexpr char kListObject[] = "VANTO_EquipList";
constexpr char kItemObject[] = "VANTO_PopUpItem";
constexpr char kBlackObject[] = "VANTO_PopUpBlack";

const SurvivalGuideSet kPartSelectGuides = {
    {6, "GB_Leave"}, {4, "GB_Sale"}, {5, "GB_MySet"}, {1, "GB_Return"}, {0, "GB_Change"}};
// Shown only until a row is reported: OnRowSelected pops this set and pushes one whose decide
// entry depends on whether the item is worn.
const SurvivalGuideSet kListOpeningGuides = {
    {7, "GB_Favorite"}, {4, "GB_Technique_Detail"}, {2, "GB_Rearrange"}, {1, "GB_Return"}, {0, "GB_Equipment"}};
const SurvivalGuideSet kTechniqueGuides = {{1, "GB_Return"}, {0, "GB_Detail"}};
const SurvivalGuideSet kAbilityCursorGuides = {{1, "GB_Return"}, {0, "GB_ConfirmDetail"}};

// The decimal text of a set's number as the confirmations show it (from 1).
std::u16string SetNumberText(int32_t set)
{
    std::u16string text;
    FormatNumber(text, set + 1, false);
    return text;
}

constexpr uint32_t kWhite = 0xFFFFFFFFu, kGreyGlyph = 0xFF7F7F7Fu;

// The state's screen title.
const char* TitleOf(int32_t state)
{
    if (state == Survival_EquipScene::kMySetList)
        return "DUNEX_Myset_lis_001";
    if (state == Survival_EquipScene::kMySetTechniques)
        return "DUNEX_Myset_dif_001";
    return "DUNEX_Equip_Title";
}

void DrawScreenText(const GAME_CETCObjParam& o, const char* id, float x, float y, float size, int32_t number,
                    int32_t horizontal)
{
    DrawEquipText(o, id, x, y, size, kWhite, number, 1, horizontal);
}

} // namespace

// The collaborators are kept as references and must outlive the screen. The windows and scene
// objects come later, in Build.
Survival_EquipScene::Survival_EquipScene(SurvivalSceneManager& manager, SurvivalPopupHost& popups,
                                         SurvivalRankPopupHost& rankPopups, SortWindowHost& sortWindow,
                                         game_EquipmentData& tables, OwnedEquipmentList& owned,
                                         SurvivalFooterGuide& footer, SurvivalMySetList& mySets,
                                         Survival_KeyManager& keys, Survival_Resources& resources)
    : m_manager(manager),
      m_popups(popups),
      m_rankPopups(rankPopups),
      m_sortWindow(sortWindow),
      m_tables(tables),
      m_owned(owned),
      m_footer(footer),
      m_mySets(mySets),
      m_keys(keys),
      m_resources(resources)
{
    m_panel.Clear();
    m_header = SurvivalEquipPartHeader{};
}

// The subscribed observer captures this screen, so the subscription has to end here even if
// Release did not run.
Survival_EquipScene::~Survival_EquipScene()
{
    m_mySets.Unsubscribe(kMySetSubscription);
    m_mySetObserver.reset();
}

// Gives 0 while there is no cursor, that is before Build and after Release.
uint8_t Survival_EquipScene::GetPart() const { return m_partCursor ? m_partCursor->CurrentItem() : 0; }

void Survival_EquipScene::Build()
{
    m_rank = SurvivalSave::GetRank();
    const std::vector<Survival_Equipment*> worn = m_owned.GetEquipped();
    SurvivalEquipLoadout::Slots slots{};
    // The slots are filled in the order of the list, not by part, which is why later code asks for
    // OrderByPart. A short list leaves the remaining slots null and a long one is cut at the slot
    // count.
    std::copy_n(worn.begin(), std::min<size_t>(worn.size(), slots.size()), slots.begin());
    m_loadout = SurvivalEquipLoadout(
        slots,
        [this](const SurvivalEquipLoadout::Slots& items, const SurvivalUI::Status& sums,
               const std::vector<AbilityData>& abilities) { OnLoadoutChanged(items, sums, abilities); },
        &m_tables);
    m_partCursor = std::make_unique<Scene::Common::UI::ByteListCursor>();
    m_partCursor->items = {0, 1, 2, 3, 4};
    m_partCursor->pageSize = 5;
    m_partCursor->wrap = 1;
    m_partCursor->pageKeys = 0;
    // The handler refreshes m_techniques, which is created further down, so the cursor must not
    // move before Build is done.
    m_partCursor->onChanged = [this](int32_t, int32_t position) { OnPartChanged(position); };
    m_abilities = std::make_unique<SurvivalItemAbilityWindow>();
    m_list = std::make_unique<SurvivalEquipListWindow>(&m_tables, m_abilities.get(), &m_keys);
    m_techniques = std::make_unique<TechniqueListView>(690.0003f, 80.00004f, 533.3336f, 564.0002f, 15,
                                                       TechniqueListView::kMarkX);
    m_techniqueWindow = std::make_unique<SurvivalTechniqueWindow>();
    m_mySetWindow = std::make_unique<SurvivalMySetWindow>();
    m_panel.SetStatus(ComputeShownStatus(m_tables, m_loadout.GetTotalStatus(), m_loadout.GetAbilities()));
    m_panel.mode = SurvivalStatusPanel::kCurrent;
    m_panel.visible = true;
    // The sort window belongs to a host outside this screen, so its filter is cleared on the way
    // in and once more in Release.
    m_sortWindow.ResetFilter();
    m_techniqueRows = SurvivalEquipPreview::PartRows(m_loadout, GetPart());
    m_techniques->Open(m_techniqueRows, [this](uint8_t technique, uint8_t level) { ShowTechniqueText(technique, level); },
                       nullptr);
    // The list starts as a mere display. The technique states show its cursor and pass it the
    // input.
    m_techniques->SetCursorVisible(false);
    m_header.SetParts(SurvivalEquipPartHeader::EntriesOf(m_loadout.OrderByPart(), m_tables), GetPart());
    m_header.visible = true;
    // The bottom set of this screen's guides; Leave pops it.
    m_footer.Push(kPartSelectGuides);
    m_state = kPartSelect;
    CreateObject(kTopObject);
    CreateObject(kHeaderObject);
}

// Ends the objects, windows and subscription but leaves the footer alone, so Leave must have run
// first to take the screen's guides off the stack.
void Survival_EquipScene::Release()
{
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    m_created.clear();
    m_partCursor.reset();
    m_panel.visible = false;
    m_header.visible = false;
    m_sortWindow.ResetFilter();
    // The list was given a plain pointer to the ability window, so it goes before m_abilities.
    m_list.reset();
    // The check covers a Release without a Build, or a second one; the smart pointers' own resets
    // accept null.
    if (m_techniques)
        m_techniques->Close();
    m_techniques.reset();
    m_techniqueWindow.reset();
    m_abilities.reset();
    m_mySets.Unsubscribe(kMySetSubscription);
    m_mySetObserver.reset();
    m_mySetWindow.reset();
}

void Survival_EquipScene::OnEnter()
{
    // Back from the sell screen the music goes on.
    if (m_manager.GetPreviousId() != kSurvivalResultEquipSell) {
        FadeBgmVolume(0, 0);
        PlaySubBgmById(0, nullptr, nullptr, 0, 100);
        FadeSubBgmVolume(100, 0);
        ++m_musicStarts;
    }
    m_resources.ShowPointsOnly();
}

// Keeps the name pointer itself rather than a copy, so the name must live as long as the screen;
// the callers pass constant arrays. An object that could not be created is not recorded.
void Survival_EquipScene::CreateObject(const char* name)
{
    if (GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0))
        m_created.emplace_back(name, object->id);
}

// Compares names by content and removes every match, so two objects created under one name both
// go. A name with no entry changes nothing.
void Survival_EquipScene::DeleteObjects(const char* name)
{
    for (auto it = m_created.begin(); it != m_created.end();) {
        if (std::strcmp(it->first, name) == 0) {
            GAME_CETCManager::GetInstance().DeleteObjectByID(it->second);
            it = m_created.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- Update ------------------------------------------------------------------------------

void Survival_EquipScene::Update()
{
    if (!m_active)
        return;
    switch (m_state) {
    case kPartSelect: UpdatePartSelect(); break;
    case kItemList: UpdateItemList(); break;
    case kItemAbilities: m_abilities->Update(); break;
    case kTechniqueWindow: m_techniqueWindow->Update(); break;
    case kTechniquesFromParts:
    case kTechniquesFromList:
        if (m_keys.IsTrigger(kCloseTechniquesKey, SurvivalKey::kLockFrames)) {
            // The origin is read before m_state is overwritten, as the state is the only record of
            // where the technique list was entered.
            const bool fromParts = m_state == kTechniquesFromParts;
            m_state = fromParts ? kPartSelect : kItemList;
            // Only the way in from part selection hid the header's cursor, so only that way back
            // shows it again.
            if (fromParts)
                m_header.cursorVisible = true;
            m_techniques->SetCursorVisible(false);
            m_footer.Pop();
            PlaySurvivalSe("se400.wav");
        } else {
            m_techniques->Update();
        }
        break;
    case kMySetList: m_mySetWindow->Update(); break;
    case kMySetTechniques: UpdateMySetTechniques(); break;
    case kSort: m_sortWindow.Update(); break;
    default: break;
    }
}

void Survival_EquipScene::UpdatePartSelect()
{
    // Cursor steps wait until the key lock has run out; the presses below go through IsTrigger
    // instead.
    if (m_keys.lockCounter <= 0) {
        const int32_t move = SurvivalVerticalStep(m_partCursor->current, m_partCursor->Count() - 1,
                                                  [this](int32_t key) { return m_keys.IsRepeat(key); });
        if (move != 0)
            m_partCursor->MoveBy(move);
    }
    // The chain handles one action a frame, and the earlier test wins: back and decide triggered
    // together count as back.
    auto pressed = [this](int32_t key) { return m_keys.IsTrigger(key, SurvivalKey::kLockFrames); };
    if (pressed(SurvivalKey::kBack)) {
        PlaySurvivalSe("se400.wav");
        // Leave comes before ChangeScene because it uses members that are gone afterwards. For the
        // same reason nothing may touch the screen after either ChangeScene call.
        Leave();
        m_manager.ChangeScene(kSurvivalTitle);  // deletes this screen
    } else if (pressed(SurvivalKey::kDecide)) {
        OpenItemList();
    } else if (pressed(kMySetsKey)) {
        OpenMySets();
    } else if (pressed(kAutoEquipKey)) {
        PlaySurvivalSe("se400.wav");
        SurvivalEquipPreview::AutoEquip(m_loadout, m_owned);
        // OnLoadoutChanged renews the header and the panel but not the technique rows, so they are
        // rebuilt here.
        ShowPartTechniques();
    } else if (pressed(kSellOrAbilitiesKey)) {
        PlaySurvivalSe("se402.wav");
        m_sortWindow.ResetFilter();
        Leave();
        // The sell screen offers owned items only when entered from here.
        m_manager.ChangeScene(kSurvivalResultEquipSell);  // deletes this screen
    } else if (pressed(kTechniquesKey)) {
        m_state = kTechniquesFromParts;
        // One cursor is visible at a time: the header's is hidden while the technique list takes
        // the input, and Update shows it again on closing.
        m_header.cursorVisible = false;
        m_techniques->SetCursorVisible(true);
        m_footer.Push(kTechniqueGuides);
        PlaySurvivalSe("se400.wav");
    } else if (pressed(kRankOrSortKey)) {
        RequestRank();
    }
}

// Must run once for each Build, since it pops the guides that Build pushed. m_changed is set by
// OnLoadoutChanged and OnFavourite, so a visit that only browses writes nothing.
void Survival_EquipScene::Leave()
{
    if (m_changed)
        m_owned.StoreToSave(nullptr);
    m_footer.Pop();
}

void Survival_EquipScene::RequestRank()
{
    // The rank is the one read in Build, while the experience is read from the save at each
    // request.
    const SurvivalEquipPreview::RankRequest r =
        SurvivalEquipPreview::MakeRankRequest(m_rank, SurvivalSave::GetExperience(), m_tables);
    // The close callback captures the host instead of this, so it does not depend on the screen
    // still existing.
    SurvivalRankPopupHost& host = m_rankPopups;
    host.OpenRankPopup({int32_t(r.rank), r.experience, r.need, [&host] { host.CloseRankPopup(); }});
    PlaySurvivalSe("se402.wav");
}

void Survival_EquipScene::UpdateItemList()
{
    if (m_keys.IsTrigger(kTechniquesKey, SurvivalKey::kLockFrames)) {
        // The same key leads to two places: into the ability window when it is open, otherwise to
        // the technique list.
        if (m_abilities->open) {
            m_state = kItemAbilities;
            m_abilities->cursor = 0;
            m_abilities->cursorShown = 1;
            // This set lies on top of the one OpenItemAbilities pushed, so closing the window from
            // this state takes two pops.
            m_footer.Push(kAbilityCursorGuides);
        } else {
            m_state = kTechniquesFromList;
            m_techniques->SetCursorVisible(true);
            m_footer.Push(kTechniqueGuides);
        }
        PlaySurvivalSe("se400.wav");
        // Returning here keeps the list from acting on input in the frame that moved the focus
        // away.
        return;
    }
    m_list->Update();
}

// ---- The item list -----------------------------------------------------------------------

OwnedEquipmentList::Items Survival_EquipScene::Candidates(int32_t part) const
{
    const SortWindowHost& w = m_sortWindow;
    OwnedEquipmentList::Items candidates =
        m_owned.GetSortedFiltered(part, w.GetSortType(), w.GetSortOrder(), w.GetRarities(), w.GetAbilities());
    // With the window at its default the candidates are sorted a second time, to bring favourites
    // to the front; a sort the player chose is left as it is.
    if (w.IsDefault())
        OwnedEquipmentList::Sort(candidates, kSortFavouritesFirst, kSortAscending);
    return candidates;
}

void Survival_EquipScene::OpenItemList()
{
    const OwnedEquipmentList::Items candidates = Candidates(GetPart());
    // Either kind of filter sets the mark: no rarities and two abilities give 1. A changed sort
    // order alone leaves it at 0.
    m_header.filterApplied = m_sortWindow.GetRarities().empty() && m_sortWindow.GetAbilities().empty() ? 0 : 1;
    ShowList(candidates, {0, 0}, true);
}

// The callback ignores its arguments, because Candidates reads the choice from the sort window
// itself.
void Survival_EquipScene::OpenSortWindow()
{
    m_state = kSort;
    // After OK and Cancel alike: Cancel answers with the previous choice.
    m_sortWindow.Open([this](SortType, SortOrder, std::vector<EQ_RARITY>, std::vector<EQ_ABILITY>) { OnSortResult(); });
}

void Survival_EquipScene::OnSortResult()
{
    m_state = kItemList;
    if (m_abilities->open)
        m_footer.Pop();
    const OwnedEquipmentList::Items candidates = Candidates(GetPart());
    m_header.filterApplied = m_sortWindow.GetRarities().empty() && m_sortWindow.GetAbilities().empty() ? 0 : 1;
    m_list->Close();
    // ShowList creates this object anew, so the old one has to go first or two would exist under
    // the name.
    DeleteObjects(kListObject);
    ShowList(candidates, {0, 0}, false);
}

void Survival_EquipScene::ShowList(const OwnedEquipmentList::Items& candidates, SurvivalScrollView::Position saved,
                                   bool sound)
{
    m_state = kItemList;
    CreateObject(kListObject);
    // The push comes before Open because OnRowSelected replaces the top set; a row reported while
    // the list opens would otherwise pop the part selection's guides.
    m_footer.Push(kListOpeningGuides);
    // Rows report serials, not pointers, and the handlers look the item up again, so a serial
    // without an owned item reaches them as null and is handled there.
    m_list->Open(
        candidates, [this](uint32_t serial) { OnEquipToggle(serial); }, [this] { OnListBack(); },
        [this](uint32_t serial) { OnRowSelected(serial); }, [this](uint32_t serial) { OnFavourite(serial); },
        [this](uint32_t serial) { OnItemAbilities(serial); },
        [this](uint32_t, SurvivalScrollView::Position) { OpenSortWindow(); }, saved, sound,
        &m_keys);
}

// Does nothing when the window is closed, so OnEquipToggle can call it without a check.
void Survival_EquipScene::CloseAbilityWindowQuietly()
{
    if (!m_abilities->open)
        return;
    m_abilities->CloseQuietly();
    m_abilities->cursorShown = 0;
}

void Survival_EquipScene::OnEquipToggle(uint32_t serial)
{
    CloseAbilityWindowQuietly();
    PlaySurvivalSe("se400.wav");
    Survival_Equipment* item = m_owned.FindBySerial(serial);
    // The part is used as a position in the loadout, so a value past the last position is rejected
    // along with a missing item.
    if (item == nullptr || item->part >= SurvivalEquipLoadout::kPositions)
        return;
    const Survival_Equipment* worn = m_loadout.GetEquip(item->part);
    // One item per position: the worn one comes off, any other replaces it.
    m_loadout.SetEquip(worn != nullptr && worn->serial == serial ? nullptr : item, item->part);
}

// Back works in two steps: the first press closes an open ability window and stays in the list,
// the next one returns to part selection.
void Survival_EquipScene::OnListBack()
{
    if (m_abilities->open) {
        CloseAbilityWindowQuietly();
        return;
    }
    m_footer.Pop();
    m_state = kPartSelect;
    m_panel.ClearCompare();
    m_panel.mode = SurvivalStatusPanel::kCurrent;
    // The rows still describe the item last selected in the list, so those of the current part are
    // put back.
    ShowPartTechniques();
    DeleteObjects(kListObject);
}

// Only pushes, so the caller must have popped the previous row's set. With the ability window open
// the technique detail entry is left out, since that window is already showing.
void Survival_EquipScene::PushRowGuides(bool worn, bool abilityWindowOpen)
{
    const char* decide = worn ? "GB_Remove" : "GB_Equipment";
    if (abilityWindowOpen)
        m_footer.Push({{7, "GB_Favorite"}, {2, "GB_Rearrange"}, {1, "GB_Return"}, {0, decide}});
    else
        m_footer.Push({{7, "GB_Favorite"}, {4, "GB_Technique_Detail"}, {2, "GB_Rearrange"}, {1, "GB_Return"}, {0, decide}});
}

void Survival_EquipScene::OnRowSelected(uint32_t serial)
{
    Survival_Equipment* item = m_owned.FindBySerial(serial);
    if (item == nullptr || item->part >= SurvivalEquipLoadout::kPositions) {
        // The empty list's row: the loadout's own techniques.
        SetTechniqueRows(SurvivalEquipPreview::LoadoutRows(m_loadout));
        return;
    }
    const bool worn = m_loadout.IsEquippedAt(item, item->part);
    // The set on top is either the list's own or, with the ability window open, the one
    // OpenItemAbilities pushed; in both cases one pop and one push keep the depth unchanged.
    m_footer.Pop();
    PushRowGuides(worn, m_abilities->open);
    // A worn item is not compared with itself: it passes a null candidate and leaves the panel in
    // its current mode. Any other item is passed on, and the panel switches to comparing.
    Survival_Equipment* candidate = worn ? nullptr : item;
    const std::vector<AbilityData> abilities = m_loadout.GetAbilitiesWith(candidate, item->part);
    m_panel.SetCompare(ComputeShownStatus(m_tables, m_loadout.GetTotalStatusWith(candidate, item->part), abilities));
    m_panel.mode = worn ? SurvivalStatusPanel::kCurrent : SurvivalStatusPanel::kCompare;
    SetTechniqueRows(SurvivalEquipPreview::ItemRows(m_loadout, *item, worn));
    if (m_abilities->open) {
        uint8_t rows = 0;
        m_abilities->block = SurvivalItemAbilityWindow::BlockOf(*item, m_tables, &rows);
        m_abilities->rowCount = rows;
        // The new item may have fewer rows than the last one. With 2 rows a cursor at 2 moves to
        // 1, and with no rows it goes to 0, which avoids the wrap of 0 - 1.
        m_abilities->cursor = std::min<uint8_t>(m_abilities->cursor, rows > 0 ? uint8_t(rows - 1) : uint8_t(0));
        // The callback carries the serial of one item, so it is replaced with each selection; the
        // old one would go on showing the previous item's techniques.
        m_abilities->onDecide = [this, serial](uint8_t row) {
            const Survival_Equipment* shown = m_owned.FindBySerial(serial);
            // The item is looked up anew at the time of the press, and the row is checked before
            // it indexes the technique arrays.
            if (shown != nullptr && row < 3)
                ShowTechniqueText(shown->techniques[row], shown->techniqueLevels[row]);
        };
    }
}

void Survival_EquipScene::OnFavourite(uint32_t serial)
{
    PlaySurvivalSe("se400.wav");
    Survival_Equipment* item = m_owned.FindBySerial(serial);
    if (item == nullptr)
        return;
    // Any value other than 0 counts as marked and turns to 0; 0 turns to 1. The list row is then
    // given the stored result, so both agree.
    item->SetFavorite(item->favorite != 0 ? 0 : 1);
    m_list->SetFavourite(serial, item->favorite);
    m_changed = true;
}

void Survival_EquipScene::OnItemAbilities(uint32_t serial)
{
    // A second request while the window is open would push guides and create its objects twice, so
    // it is dropped.
    if (m_abilities->open)
        return;
    Survival_Equipment* item = m_owned.FindBySerial(serial);
    if (item == nullptr) {
        PlaySurvivalSe("se416.wav");
        return;
    }
    OpenItemAbilities(*item);
}

void Survival_EquipScene::OpenItemAbilities(Survival_Equipment& item)
{
    uint8_t rows = 0;
    const SurvivalItemAbilityWindow::Block block = SurvivalItemAbilityWindow::BlockOf(item, m_tables, &rows);
    const bool worn = m_loadout.IsEquippedAt(&item, item.part);
    m_footer.Push({{7, "GB_Favorite"}, {2, "GB_Rearrange"}, {1, "GB_Return"}, {0, worn ? "GB_Remove" : "GB_Equipment"}});
    CreateObject(kItemObject);
    CreateObject(kBlackObject);
    // The callback keeps the serial rather than the reference, so it never holds on to an item
    // between presses.
    const uint32_t serial = item.serial;
    m_abilities->Open(
        block, [this] { OnItemAbilitiesClosed(); }, &m_keys,
        [this, serial](uint8_t row) {
            const Survival_Equipment* shown = m_owned.FindBySerial(serial);
            if (shown != nullptr && row < 3)
                ShowTechniqueText(shown->techniques[row], shown->techniqueLevels[row]);
        },
        rows);
}

void Survival_EquipScene::OnItemAbilitiesClosed()
{
    m_footer.Pop();
    // Opening pushed one set, and moving the cursor into the window pushed a second. The state
    // tells which case applies, so it has to be tested before it is set back to kItemList.
    if (m_state == kItemAbilities)
        m_footer.Pop();
    m_state = kItemList;
    DeleteObjects(kItemObject);
    DeleteObjects(kBlackObject);
}

void Survival_EquipScene::ShowTechniqueText(uint8_t technique, uint8_t level)
{
    // A technique without a table row opens no popup.
    const TechniqueParam* row = m_tables.FindTechnique(technique);
    if (row == nullptr)
        return;
    std::u16string text;
    BuildTechniqueText(text, *row, level);
    SurvivalPopupHost& popups = m_popups;
    popups.OpenTextOnly(SurvivalPopupRequest(SurvivalPopupText("Common_String_Value", 0, text), [&popups] { popups.Close(); }));
}

// ---- The loadout and the part cursor -----------------------------------------------------

void Survival_EquipScene::OnLoadoutChanged(const SurvivalEquipLoadout::Slots& items, const SurvivalUI::Status& sums,
                                           const std::vector<AbilityData>& abilities)
{
    // The header gets its own selected part back, so a change of items does not move the
    // selection.
    m_header.SetParts(SurvivalEquipPartHeader::EntriesOf(items, m_tables), m_header.selectedPart);
    m_panel.SetCurrent(ComputeShownStatus(m_tables, sums, abilities));
    m_changed = true;
}

void Survival_EquipScene::OnPartChanged(int32_t position)
{
    // The items array turns a position into a part. Build fills it with 0 to 4, so position 3 is
    // part 3. ShowPartTechniques then asks the cursor itself, which must already have moved when
    // this runs.
    m_header.selectedPart = uint8_t(m_partCursor->items[size_t(position)]);
    ShowPartTechniques();
    PlaySurvivalSe("se401.wav");
}

void Survival_EquipScene::ShowPartTechniques()
{
    SetTechniqueRows(SurvivalEquipPreview::PartRows(m_loadout, GetPart()));
}

void Survival_EquipScene::SetTechniqueRows(std::vector<TechniqueListRow> rows)
{
    m_techniqueRows = std::move(rows);
    // The list is given the member, because the parameter has been moved from by now.
    m_techniques->SetList(m_techniqueRows);
}

// ---- Draw --------------------------------------------------------------------------------

void Survival_EquipScene::Draw(GAME_CETCObjParam* object)
{
    if (!m_active || object == nullptr)
        return;
    const GAME_CETCObjParam& o = *object;
    // Draw runs once per object, and this word of the object selects which piece of the screen
    // belongs to it.
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const float depth = o.GetDepth();
    if (word == kTitleWord)
        DrawScreenText(o, TitleOf(m_state), o.world[12], o.world[13], 50.0f, HudTextParam{}.number, 0);
    // Header and panel are offered each object, whatever its word, as are the windows at the end
    // of the method.
    m_header.DrawTexts(o);
    m_panel.DrawTexts(o);
    if (word == kListWord) {
        m_list->Draw(depth, o.renderLayer);
    } else if (word == kTechniqueListWord) {
        m_techniques->Draw(depth, o.renderLayer, 1.0f);
    } else if (word == kTechniqueHeaderWord) {
        GetSurvivalListPainter().BoxedText(o, "DUNEX_Skill_Header", kWhite);
        m_resources.Draw(depth, o.renderLayer, uint8_t(int32_t(o.GetDrawAlpha())));
        // The glyph is greyed in the states where the technique list already has the cursor.
        const bool grey = m_state == kTechniquesFromParts || m_state == kTechniquesFromList ||
                          m_state == kMySetTechniques;
        GetSurvivalListPainter().GlyphBeforeBoxed(o, "West", "DUNEX_Skill_Header", 8.0f, 4.0f,
                                                  grey ? 0x7F7F7Fu : 0xFFFFFFu);
    } else if (word == kRankWord) {
        // Two kinds of object share the rank word: a user value of 0 draws the label with its key
        // glyph, any other value draws the rank number.
        if (o.paramWords[kSurvivalUserValueWord] == 0) {
            DrawScreenText(o, "DUNEX_Rank", 84.00004f, 254.6668f, 40.0f, HudTextParam{}.number, 0);
            // Bright only in part selection, the one state in which the key asks for the rank
            // popup.
            GetSurvivalListPainter().Glyph("North", 41.33335f, 241.3335f, depth, o.renderLayer,
                                           m_state == kPartSelect ? kWhite : kGreyGlyph);
        } else {
            DrawScreenText(o, "Common_Numeric_Value", 216.0001f, 254.6668f, 40.0f, int32_t(m_rank), 2);
        }
    }
    m_abilities->DrawTexts(o);
    m_techniqueWindow->DrawTexts(o);
    m_mySetWindow->DrawTexts(o);
    m_sortWindow.Draw(object);
}

// ---- My-sets -----------------------------------------------------------------------------

SurvivalMySetBlock Survival_EquipScene::MySetViewOf(const SurvivalMySetList::Sets& sets)
{
    // The block starts out zeroed, so unregistered sets and skipped positions stay empty.
    SurvivalMySetBlock block{};
    for (size_t s = 0; s < sets.size(); ++s) {
        block[s].registered = sets[s].registered;
        if (sets[s].registered == 0)
            continue;
        for (size_t p = 0; p < block[s].items.size(); ++p) {
            // Serial 0 marks an empty position. A serial whose item is no longer owned also ends
            // as null, and the position is shown empty.
            const Survival_Equipment* item = sets[s].serial[p] != 0 ? m_owned.FindBySerial(sets[s].serial[p]) : nullptr;
            if (item == nullptr)
                continue;
            // Copies at most one byte less than the name field holds; the zeroed block supplies
            // the terminator, so a longer id is cut but still ends properly.
            if (const EquipmentParam* param = m_tables.FindEquipment(item->equipmentId))
                std::memcpy(block[s].items[p].name, param->name_text_id,
                            strnlen(param->name_text_id, sizeof block[s].items[p].name - 1));
            block[s].items[p].rarity = item->rarity;
        }
    }
    return block;
}

// The result keeps the set's order of positions, with null where the serial is 0 or its item is
// gone. Callers must accept such gaps.
SurvivalEquipLoadout::Slots Survival_EquipScene::ItemsOf(const game_EquipmentMySet& set)
{
    SurvivalEquipLoadout::Slots items{};
    for (size_t p = 0; p < items.size(); ++p)
        items[p] = set.serial[p] != 0 ? m_owned.FindBySerial(set.serial[p]) : nullptr;
    return items;
}

void Survival_EquipScene::PushMySetGuides(int32_t set)
{
    // The range is tested before the index is used; an index outside it gets the guides of an
    // unregistered set.
    const bool registered = set >= 0 && set < SurvivalMySetList::kSets && m_mySets.GetSets()[size_t(set)].registered != 0;
    m_footer.Push({{3, "GB_Discard_MySet"}, {2, "GB_Confirm_MySet"}, {1, "GB_Return"},
                   {0, registered ? "GB_Equip_MySet" : "GB_Register_MySet"}});
}

void Survival_EquipScene::OpenMySets()
{
    PushMySetGuides(0);
    m_state = kMySetList;
    // The observer redraws the window's contents from the store's sets. It is held in a member
    // until OnMySetClose or Release ends the subscription.
    m_mySetObserver = std::make_shared<SurvivalMySetList::Observer>(
        [this](const SurvivalMySetList::Sets& sets) { m_mySetWindow->SetBlock(MySetViewOf(sets)); });
    m_mySets.Subscribe(kMySetSubscription, m_mySetObserver);
    CreateObject(kMySetObject);
    // Moving between sets swaps the top guides, because decide equips a registered set but
    // registers an empty one.
    m_mySetWindow->Open(
        MySetViewOf(m_mySets.GetSets()), [this] { OnMySetClose(); }, [this](int32_t set) { OnMySetDecide(set); },
        [this](int32_t set) { OnMySetDiscard(set); }, [this](int32_t set) { OnMySetConfirm(set); },
        [this](int32_t set) {
            m_footer.Pop();
            PushMySetGuides(set);
        },
        &m_keys);
    m_mySetWindow->open = true;
}

void Survival_EquipScene::OnMySetDecide(int32_t set)
{
    if (set < 0 || set >= SurvivalMySetList::kSets)
        return;
    SurvivalPopupHost& popups = m_popups;
    const auto no = [&popups] { popups.Close(); };
    // A registered set is offered for equipping, an unregistered one for storing what is worn now.
    // Nothing changes before the player confirms.
    if (m_mySets.GetSets()[size_t(set)].registered != 0) {
        popups.OpenYesNo00(SurvivalPopupRequest(
            SurvivalPopupText("DUNEX_Myset_lis_003", set + 1, SetNumberText(set)),
            [this, set] {
                // Positions the set leaves empty, or whose item was sold, become empty.
                const SurvivalEquipLoadout::Slots items = ItemsOf(m_mySets.GetSets()[size_t(set)]);
                // Every position is written, nulls included, so no item of the former loadout
                // stays mixed in with the set.
                for (uint8_t p = 0; p < SurvivalEquipLoadout::kPositions; ++p)
                    m_loadout.SetEquip(items[p], p);
                m_popups.Close();
                m_mySetWindow->Close();
            },
            no));
        return;
    }
    popups.OpenYesNo00(SurvivalPopupRequest(
        SurvivalPopupText("DUNEX_Equipment_con_001", set + 1),
        [this, set] {
            // The guides are renewed only after Register succeeded, since PushMySetGuides reads
            // the store to choose between register and equip. On failure they stay, and a message
            // is shown.
            if (m_mySets.Register(set, m_loadout.OrderByPart())) {
                m_mySetWindow->SetBlock(MySetViewOf(m_mySets.GetSets()));
                m_popups.Close();
                m_footer.Pop();
                PushMySetGuides(set);
            } else {
                SurvivalPopupHost& host = m_popups;
                host.OpenTextOnly(SurvivalPopupRequest(SurvivalPopupText("DUNEX_Equipment_con_002"), [&host] { host.Close(); }));
            }
        },
        no));
}

void Survival_EquipScene::OnMySetDiscard(int32_t set)
{
    // The range test comes first, so the index is valid when the set is read. An empty set has
    // nothing to discard and gets only the sound.
    if (set < 0 || set >= SurvivalMySetList::kSets || m_mySets.GetSets()[size_t(set)].registered == 0) {
        PlaySurvivalSe("se416.wav");
        return;
    }
    SurvivalPopupHost& popups = m_popups;
    popups.OpenYesNo00(SurvivalPopupRequest(
        SurvivalPopupText("DUNEX_Myset_lis_002", set + 1, SetNumberText(set)),
        [this, set] {
            // Delete precedes the new guides, which read the set's registered flag. Nothing here
            // passes a new block to the window, so its refresh rests on the observer from
            // OpenMySets.
            m_mySets.Delete(set);
            m_popups.Close();
            m_footer.Pop();
            PushMySetGuides(set);
        },
        [&popups] { popups.Close(); }));
}

void Survival_EquipScene::OnMySetConfirm(int32_t set)
{
    if (set < 0 || set >= SurvivalMySetList::kSets)
        return;
    PlaySurvivalSe("se402.wav");
    m_footer.Push(kTechniqueGuides);
    m_state = kMySetTechniques;
    const SurvivalEquipLoadout::Slots items = ItemsOf(m_mySets.GetSets()[size_t(set)]);
    // Panel, rows and header show the set as if it were worn, while m_loadout itself stays
    // untouched; that is what allows the view to be undone.
    m_panel.SetCurrent(ComputeShownStatus(m_tables, m_loadout.GetTotalStatusOf(items), m_loadout.GetAbilitiesOf(items)));
    SetTechniqueRows(SurvivalEquipPreview::RowsOf(m_loadout, items));
    m_techniques->SetCursorVisible(true);
    m_header.cursorVisible = false;
    m_header.SetParts(SurvivalEquipPartHeader::EntriesOf(items, m_tables), m_header.selectedPart);
    // The my-set object goes away during the view, and UpdateMySetTechniques creates it again on
    // the way back.
    DeleteObjects(kMySetObject);
}

void Survival_EquipScene::UpdateMySetTechniques()
{
    // Without a back press the technique list gets the frame; everything below undoes
    // OnMySetConfirm.
    if (!m_keys.IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        m_techniques->Update();
        return;
    }
    m_mySetWindow->Reshow();
    m_state = kMySetList;
    CreateObject(kMySetObject);
    // The totals are computed from the real loadout again, replacing those of the viewed set.
    m_panel.SetCurrent(ComputeShownStatus(m_tables, m_loadout.GetTotalStatus(), m_loadout.GetAbilities()));
    m_panel.ClearCompare();
    SetTechniqueRows(SurvivalEquipPreview::LoadoutRows(m_loadout));
    m_techniques->SetCursorVisible(false);
    m_header.cursorVisible = true;
    m_footer.Pop();
}

void Survival_EquipScene::OnMySetClose()
{
    m_state = kPartSelect;
    DeleteObjects(kMySetObject);
    m_panel.ClearCompare();
    ShowPartTechniques();
    // The store lets go of the observer before the screen drops its own hold on it.
    m_mySets.Unsubscribe(kMySetSubscription);
    m_mySetObserver.reset();
    // Viewing a set left its items in the header, so the worn ones are put back here.
    m_header.SetParts(SurvivalEquipPartHeader::EntriesOf(m_loadout.OrderByPart(), m_tables), m_header.selectedPart);
    m_footer.Pop();
}
