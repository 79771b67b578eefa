#pragma once
// The obtained-equipment screen (sub-scene 2), first after a run that dropped equipment. The
// context has rolled one item per dropped id and handed them over; none is owned yet. The
// player compares each with the item worn in its part, marks the ones to keep (a favourite is
// always kept), keeps or drops all visible ones at once, reads an item's techniques and
// confirms: the items not kept are paid as points, the kept ones join the owned list, the save
// is stored and the tips follow. When the kept items do not fit (a part would pass 100), the
// player is told so and goes to the sell screen with them.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/EquipDataList.h"
#include "TZSrc/SurvivalHub/ResultEquipListView.h"
#include "TZSrc/SurvivalHub/ResultScreenPanels.h"
#include "TZSrc/SurvivalHub/SurvivalEquipLoadout.h"
#include "TZSrc/SurvivalHub/SurvivalEquipWindows.h"
#include "TZSrc/SurvivalHub/SurvivalSceneManager.h"

class OwnedEquipmentList;
class SurvivalFooterGuide;
class SurvivalPopupHost;
class Survival_KeyManager;
class SortWindowHost;
class Survival_Resources;
class game_EquipmentData;

// The values of an item as the result screens show them: its stats with the bonus of its
// power-up row (none at level 0 or without a row), the fifth value 0.
SurvivalUI::Status ResultItemValues(const game_EquipmentData& tables, const Survival_Equipment* item);
// The technique panel's content for an item: its techniques up to the first the tables lack.
ResultTechniqueBlock ResultTechniquesOf(const game_EquipmentData& tables, const Survival_Equipment& item,
                                        uint8_t* count);

class Survival_ResultEquipGetScene : public Survival_ISceneBase {
public:
    enum State : int32_t { kList = 0, kSortPopup = 1, kDetail = 2 };
    static constexpr int32_t kConfirmKey = 5, kKeepAllKey = 16, kFavouriteKey = 17, kSortKey = 11;
    static constexpr int32_t kHeaderWord = 409, kListWord = 403, kButtonRowWord = 412, kButtonTextWord = 420,
                             kButtonGlyphWord = 421;
    // Where the owned list's sale rule and the run's hand-over lead on (the sell screen).
    using HandOver = std::function<void(EquipDataList kept)>;

    Survival_ResultEquipGetScene(SurvivalSceneManager& manager, SurvivalPopupHost& popups, game_EquipmentData& tables,
                                 OwnedEquipmentList& owned, SurvivalFooterGuide& footer, Survival_KeyManager& keys,
                                 SortWindowHost& sortWindow, Survival_Resources& resources, HandOver toSell);
    ~Survival_ResultEquipGetScene() override;

    bool IsResident() const override { return false; }
    void SetActive(bool active) override { m_active = active; }
    void Build() override;
    void Release() override;
    void Update() override;
    void Draw(GAME_CETCObjParam* object) override;
    void OnEnter() override;

    // The rolled items, before Build.
    void SetObtained(EquipDataList obtained) { m_obtained = std::move(obtained); }
    const EquipDataList& GetObtained() const { return m_obtained; }
    int32_t GetState() const { return m_state; }
    bool IsButtonRowFocused() const { return m_buttonRowFocused; }
    const SurvivalStatusPanel& GetStatusPanel() const { return m_panel; }
    const ResultEquipDetailView& GetDetailView() const { return m_detail; }
    ResultEquipListView& GetListView() { return *m_list; }

    // The list's actions (the list view calls them with the serial under the cursor).
    void ShowCursorItem(uint32_t serial);
    void ToggleKeep(uint32_t serial);
    void ToggleFavourite(uint32_t serial);
    void ToggleKeepAll();
    void OpenDetail(uint32_t serial);
    void OpenSortPopup();
    // The sort window's answer: the list rebuilt with its order and narrowing.
    void ApplySortAndFilter(bool fromButtonRow);
    void AskConfirm();
    void Commit();

private:
    void RefreshList();
    void SetList(const EquipDataList& list, SurvivalScrollView::Position position);
    EquipDataList Shown(const EquipDataList& from) const;
    void UpdateButtonRow();
    void LeaveButtonRow();
    void CreateObject(const char* name);

    SurvivalSceneManager& m_manager;
    std::vector<std::pair<const char*, int32_t>> m_created;
    SurvivalPopupHost& m_popups;
    game_EquipmentData& m_tables;
    OwnedEquipmentList& m_owned;
    SurvivalFooterGuide& m_footer;
    Survival_KeyManager& m_keys;
    Survival_Resources& m_resources;
    HandOver m_toSell;
    SurvivalEquipLoadout m_loadout;
    std::unique_ptr<ResultEquipListView> m_list;
    SurvivalStatusPanel m_panel;
    ResultEquipDetailView m_detail;
    SortWindowHost& m_sortWindow;
    int32_t m_state = kList;
    bool m_active = false;
    EquipDataList m_obtained;
    bool m_buttonRowFocused = false;
    int32_t m_filterApplied = 0;
    int32_t m_listNotEmpty = 0;
};
