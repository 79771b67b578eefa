#include "TZSrc/SurvivalHub/Survival_EquipScene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalEquipPreview.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalPopups.h"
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
const SurvivalGuideSet kListOpeningGuides = {
    {7, "GB_Favorite"}, {4, "GB_Technique_Detail"}, {2, "GB_Rearrange"}, {1, "GB_Return"}, {0, "GB_Equipment"}};
const SurvivalGuideSet kTechniqueGuides = {{1, "GB_Return"}, {0, "GB_Detail"}};
const SurvivalGuideSet kAbilityCursorGuides = {{1, "GB_Return"}, {0, "GB_ConfirmDetail"}};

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

Survival_EquipScene::Survival_EquipScene(SurvivalSceneManager& manager, SurvivalPopupHost& popups,
                                         SurvivalRankPopupHost& rankPopups, game_EquipmentData& tables, OwnedEquipmentList& owned,
                                         SurvivalFooterGuide& footer, Survival_KeyManager& keys,
                                         Survival_Resources& resources)
    : m_manager(manager),
      m_popups(popups),
      m_rankPopups(rankPopups),
      m_tables(tables),
      m_owned(owned),
      m_footer(footer),
      m_keys(keys),
      m_resources(resources)
{
    m_panel.Clear();
    m_header = SurvivalEquipPartHeader{};
}

Survival_EquipScene::~Survival_EquipScene() = default;

uint8_t Survival_EquipScene::GetPart() const { return m_partCursor ? m_partCursor->CurrentItem() : 0; }

void Survival_EquipScene::Build()
{
    m_rank = SurvivalSave::GetRank();
    const std::vector<Survival_Equipment*> worn = m_owned.GetEquipped();
    SurvivalEquipLoadout::Slots slots{};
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
    m_partCursor->onChanged = [this](int32_t, int32_t position) { OnPartChanged(position); };
    m_abilities = std::make_unique<SurvivalItemAbilityWindow>();
    m_list = std::make_unique<SurvivalEquipListWindow>(&m_tables, m_abilities.get(), &m_keys);
    m_techniques = std::make_unique<TechniqueListView>(690.0003f, 80.00004f, 533.3336f, 564.0002f, 15,
                                                       TechniqueListView::kMarkX);
    m_techniqueWindow = std::make_unique<SurvivalTechniqueWindow>();
    m_panel.SetStatus(ComputeShownStatus(m_tables, m_loadout.GetTotalStatus(), m_loadout.GetAbilities()));
    m_panel.mode = SurvivalStatusPanel::kCurrent;
    m_panel.visible = true;
    m_sort.rarities.clear(), m_sort.abilities.clear();
    m_techniqueRows = SurvivalEquipPreview::PartRows(m_loadout, GetPart());
    m_techniques->Open(m_techniqueRows, [this](uint8_t technique, uint8_t level) { ShowTechniqueText(technique, level); },
                       nullptr);
    m_techniques->SetCursorVisible(false);
    m_header.SetParts(SurvivalEquipPartHeader::EntriesOf(m_loadout.OrderByPart(), m_tables), GetPart());
    m_header.visible = true;
    m_footer.Push(kPartSelectGuides);
    m_state = kPartSelect;
    CreateObject(kTopObject);
    CreateObject(kHeaderObject);
}

void Survival_EquipScene::Release()
{
    for (const auto& [name, id] : m_created)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    m_created.clear();
    m_partCursor.reset();
    m_panel.visible = false;
    m_header.visible = false;
    m_sort.rarities.clear(), m_sort.abilities.clear();
    m_list.reset();
    if (m_techniques)
        m_techniques->Close();
    m_techniques.reset();
    m_techniqueWindow.reset();
    m_abilities.reset();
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

void Survival_EquipScene::CreateObject(const char* name)
{
    if (GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0))
        m_created.emplace_back(name, object->id);
}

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

// The sort and filter window and the my-set list come with the survival sort and filter
// window and my-sets; the sell screen with the survival after-run screens.
void Survival_EquipScene::NameStandIn(const char* what, const std::string& detail)
{
    PlaySurvivalSe("se416.wav");
    if (std::find(m_namedStandIns.begin(), m_namedStandIns.end(), what) != m_namedStandIns.end())
        return;
    m_namedStandIns.push_back(what);
    std::fprintf(stderr, "survival: %s of the equipment screen is not built yet%s\n", what, detail.c_str());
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
            const bool fromParts = m_state == kTechniquesFromParts;
            m_state = fromParts ? kPartSelect : kItemList;
            if (fromParts)
                m_header.cursorVisible = true;
            m_techniques->SetCursorVisible(false);
            m_footer.Pop();
            PlaySurvivalSe("se400.wav");
        } else {
            m_techniques->Update();
        }
        break;
    default: break;
    }
}

void Survival_EquipScene::UpdatePartSelect()
{
    if (m_keys.lockCounter <= 0) {
        const int32_t move = SurvivalVerticalStep(m_partCursor->current, m_partCursor->Count() - 1,
                                                  [this](int32_t key) { return m_keys.IsRepeat(key); });
        if (move != 0)
            m_partCursor->MoveBy(move);
    }
    auto pressed = [this](int32_t key) { return m_keys.IsTrigger(key, SurvivalKey::kLockFrames); };
    if (pressed(SurvivalKey::kBack)) {
        PlaySurvivalSe("se400.wav");
        Leave();
        m_manager.ChangeScene(kSurvivalTitle);  // deletes this screen
    } else if (pressed(SurvivalKey::kDecide)) {
        OpenItemList();
    } else if (pressed(kMySetsKey)) {
        NameStandIn("the my-set list");
    } else if (pressed(kAutoEquipKey)) {
        PlaySurvivalSe("se400.wav");
        SurvivalEquipPreview::AutoEquip(m_loadout, m_owned);
        ShowPartTechniques();
    } else if (pressed(kSellOrAbilitiesKey)) {
        PlaySurvivalSe("se402.wav");
        m_sort.rarities.clear(), m_sort.abilities.clear();
        Leave();
        // The sell screen offers owned items only when entered from here.
        m_manager.ChangeScene(kSurvivalResultEquipSell);  // deletes this screen
    } else if (pressed(kTechniquesKey)) {
        m_state = kTechniquesFromParts;
        m_header.cursorVisible = false;
        m_techniques->SetCursorVisible(true);
        m_footer.Push(kTechniqueGuides);
        PlaySurvivalSe("se400.wav");
    } else if (pressed(kRankOrSortKey)) {
        RequestRank();
    }
}

void Survival_EquipScene::Leave()
{
    if (m_changed)
        m_owned.StoreToSave(nullptr);
    m_footer.Pop();
}

void Survival_EquipScene::RequestRank()
{
    const SurvivalEquipPreview::RankRequest r =
        SurvivalEquipPreview::MakeRankRequest(m_rank, SurvivalSave::GetExperience(), m_tables);
    SurvivalRankPopupHost& host = m_rankPopups;
    host.OpenRankPopup({int32_t(r.rank), r.experience, r.need, [&host] { host.CloseRankPopup(); }});
    PlaySurvivalSe("se402.wav");
}

void Survival_EquipScene::UpdateItemList()
{
    if (m_keys.IsTrigger(kTechniquesKey, SurvivalKey::kLockFrames)) {
        if (m_abilities->open) {
            m_state = kItemAbilities;
            m_abilities->cursor = 0;
            m_abilities->cursorShown = 1;
            m_footer.Push(kAbilityCursorGuides);
        } else {
            m_state = kTechniquesFromList;
            m_techniques->SetCursorVisible(true);
            m_footer.Push(kTechniqueGuides);
        }
        PlaySurvivalSe("se400.wav");
        return;
    }
    m_list->Update();
}

// ---- The item list -----------------------------------------------------------------------

OwnedEquipmentList::Items Survival_EquipScene::Candidates(int32_t part) const
{
    OwnedEquipmentList::Items candidates =
        m_owned.GetSortedFiltered(part, m_sort.type, m_sort.order, m_sort.rarities, m_sort.abilities);
    if (m_sort.IsDefault())
        OwnedEquipmentList::Sort(candidates, kSortFavouritesFirst, kSortAscending);
    return candidates;
}

void Survival_EquipScene::OpenItemList()
{
    const OwnedEquipmentList::Items candidates = Candidates(GetPart());
    m_header.filterApplied = m_sort.IsUnfiltered() ? 0 : 1;
    ShowList(candidates, {0, 0}, true);
}

void Survival_EquipScene::ShowList(const OwnedEquipmentList::Items& candidates, SurvivalScrollView::Position saved,
                                   bool sound)
{
    m_state = kItemList;
    CreateObject(kListObject);
    m_footer.Push(kListOpeningGuides);
    m_list->Open(
        candidates, [this](uint32_t serial) { OnEquipToggle(serial); }, [this] { OnListBack(); },
        [this](uint32_t serial) { OnRowSelected(serial); }, [this](uint32_t serial) { OnFavourite(serial); },
        [this](uint32_t serial) { OnItemAbilities(serial); },
        [this](uint32_t, SurvivalScrollView::Position) { NameStandIn("the sort and filter window"); }, saved, sound,
        &m_keys);
}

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
    if (item == nullptr || item->part >= SurvivalEquipLoadout::kPositions)
        return;
    const Survival_Equipment* worn = m_loadout.GetEquip(item->part);
    // One item per position: the worn one comes off, any other replaces it.
    m_loadout.SetEquip(worn != nullptr && worn->serial == serial ? nullptr : item, item->part);
}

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
    ShowPartTechniques();
    DeleteObjects(kListObject);
}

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
    m_footer.Pop();
    PushRowGuides(worn, m_abilities->open);
    Survival_Equipment* candidate = worn ? nullptr : item;
    const std::vector<AbilityData> abilities = m_loadout.GetAbilitiesWith(candidate, item->part);
    m_panel.SetCompare(ComputeShownStatus(m_tables, m_loadout.GetTotalStatusWith(candidate, item->part), abilities));
    m_panel.mode = worn ? SurvivalStatusPanel::kCurrent : SurvivalStatusPanel::kCompare;
    SetTechniqueRows(SurvivalEquipPreview::ItemRows(m_loadout, *item, worn));
    if (m_abilities->open) {
        uint8_t rows = 0;
        m_abilities->block = SurvivalItemAbilityWindow::BlockOf(*item, m_tables, &rows);
        m_abilities->rowCount = rows;
        m_abilities->cursor = std::min<uint8_t>(m_abilities->cursor, rows > 0 ? uint8_t(rows - 1) : uint8_t(0));
        m_abilities->onDecide = [this, serial](uint8_t row) {
            const Survival_Equipment* shown = m_owned.FindBySerial(serial);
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
    item->SetFavorite(item->favorite != 0 ? 0 : 1);
    m_list->SetFavourite(serial, item->favorite);
    m_changed = true;
}

void Survival_EquipScene::OnItemAbilities(uint32_t serial)
{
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
    if (m_state == kItemAbilities)
        m_footer.Pop();
    m_state = kItemList;
    DeleteObjects(kItemObject);
    DeleteObjects(kBlackObject);
}

void Survival_EquipScene::ShowTechniqueText(uint8_t technique, uint8_t level)
{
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
    m_header.SetParts(SurvivalEquipPartHeader::EntriesOf(items, m_tables), m_header.selectedPart);
    m_panel.SetCurrent(ComputeShownStatus(m_tables, sums, abilities));
    m_changed = true;
}

void Survival_EquipScene::OnPartChanged(int32_t position)
{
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
    m_techniques->SetList(m_techniqueRows);
}

// ---- Draw --------------------------------------------------------------------------------

void Survival_EquipScene::Draw(GAME_CETCObjParam* object)
{
    if (!m_active || object == nullptr)
        return;
    const GAME_CETCObjParam& o = *object;
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const float depth = o.GetDepth();
    if (word == kTitleWord)
        DrawScreenText(o, TitleOf(m_state), o.world[12], o.world[13], 50.0f, HudTextParam{}.number, 0);
    m_header.DrawTexts(o);
    m_panel.DrawTexts(o);
    if (word == kListWord) {
        m_list->Draw(depth, o.renderLayer);
    } else if (word == kTechniqueListWord) {
        m_techniques->Draw(depth, o.renderLayer, 1.0f);
    } else if (word == kTechniqueHeaderWord) {
        GetSurvivalListPainter().BoxedText(o, "DUNEX_Skill_Header", kWhite);
        m_resources.Draw(depth, o.renderLayer, uint8_t(int32_t(o.GetDrawAlpha())));
        const bool grey = m_state == kTechniquesFromParts || m_state == kTechniquesFromList ||
                          m_state == kMySetTechniques;
        GetSurvivalListPainter().GlyphBeforeBoxed(o, "West", "DUNEX_Skill_Header", 8.0f, 4.0f,
                                                  grey ? 0x7F7F7Fu : 0xFFFFFFu);
    } else if (word == kRankWord) {
        if (o.paramWords[kSurvivalUserValueWord] == 0) {
            DrawScreenText(o, "DUNEX_Rank", 84.00004f, 254.6668f, 40.0f, HudTextParam{}.number, 0);
            GetSurvivalListPainter().Glyph("North", 41.33335f, 241.3335f, depth, o.renderLayer,
                                           m_state == kPartSelect ? kWhite : kGreyGlyph);
        } else {
            DrawScreenText(o, "Common_Numeric_Value", 216.0001f, 254.6668f, 40.0f, int32_t(m_rank), 2);
        }
    }
    m_abilities->DrawTexts(o);
    m_techniqueWindow->DrawTexts(o);
}
