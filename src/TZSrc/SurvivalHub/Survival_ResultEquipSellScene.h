#pragma once
// The sell and power-up screen (sub-scene 3): the held equipment one part at a time (the
// owned items and, after a run whose kept items did not fit, the handed-over ones, which are
// not owned yet), sale marks (never on a worn, favourite or my-set item), the sale
// confirmation paying points and miles, and the power-up window spending miles. Leaving
// stores the handed-over items into the owned list and is refused while they do not fit.
#include <cstdint>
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
class SortWindowHost;
class SurvivalEquipDetailWindow;
class SurvivalFooterGuide;
class SurvivalPopupHost;
class SurvivalSellConfirmWindow;
class Survival_KeyManager;
class Survival_Resources;
class game_EquipmentData;

class Survival_ResultEquipSellScene : public Survival_ISceneBase {
public:
    enum State : int32_t { kList = 0, kButtonRow = 1, kSortPopup = 2, kDetail = 3 };
    static constexpr int32_t kSellKey = 5, kSortKey = 11, kDetailKey = 14, kPreviousPartKey = 15, kNextPartKey = 16,
                             kFavouriteKey = 17, kPowerUpKey = 18;
    static constexpr int32_t kHeaderWord = 409, kListWord = 403, kButtonRowWord = 412, kButtonTextWord = 414,
                             kButtonGlyphWord = 415, kPowerUpWord = 416;

    struct Shared {
        SurvivalPopupHost& popups;
        SurvivalEquipDetailWindow& powerUp;
        game_EquipmentData& tables;
        OwnedEquipmentList& owned;
        SurvivalFooterGuide& footer;
        Survival_KeyManager& keys;
        SortWindowHost& sortWindow;
        Survival_Resources& resources;
        SurvivalSellConfirmWindow& sellConfirm;
    };

    Survival_ResultEquipSellScene(SurvivalSceneManager& manager, const Shared& shared);
    ~Survival_ResultEquipSellScene() override;

    bool IsResident() const override { return false; }
    void SetActive(bool active) override { m_active = active; }
    void Build() override;
    void Release() override;
    void Update() override;
    void Draw(GAME_CETCObjParam* object) override;
    void OnEnter() override;

    // The kept items the obtained-equipment screen could not store, before Build.
    void SetHandedOver(EquipDataList handedOver) { m_handedOver = std::move(handedOver); }
    const EquipDataList& GetHandedOver() const { return m_handedOver; }
    const EquipDataList& GetOwnedCopy() const { return m_ownedCopy; }
    int32_t GetState() const { return m_state; }
    int32_t GetTab() const { return m_tab; }
    bool IsChanged() const { return m_changed != 0; }
    bool IsAnyMarked() const { return m_anyMarked != 0; }
    const SellPartTabBar& GetTabBar() const { return m_tabBar; }
    const SurvivalStatusPanel& GetStatusPanel() const { return m_panel; }
    ResultEquipListView& GetListView() { return *m_list; }

    // The list's actions (serial of the row under the cursor).
    void ShowCursorItem(uint32_t serial);
    void ToggleSellMark(uint32_t serial);
    void ToggleFavourite(uint32_t serial);
    void OpenDetail(uint32_t serial);
    void AskSell();
    void SellCommit();
    void PowerUp(uint32_t serial);
    void ApplyPowerUp(uint32_t serial, int32_t levels, int32_t cost);
    void Finish();
    bool SwitchTab();

private:
    EquipDataList::Entry* Find(uint32_t serial);
    EquipDataList SellTabList(int32_t part) const;
    void BuildTab(int32_t part);
    void SetList(const EquipDataList& list, SurvivalScrollView::Position position);
    void ShowEquippedOfTab();
    void CountPerPart();
    void RecomputeAnyMarked();
    void ApplySortAndFilter();
    void UpdateButtonRow();
    void LeaveTo(bool store);
    void Notice(const char* textId);
    void CreateObject(const char* name);

    SurvivalSceneManager& m_manager;
    std::vector<std::pair<const char*, int32_t>> m_created;
    Shared m_shared;
    SurvivalEquipLoadout m_loadout;
    std::unique_ptr<ResultEquipListView> m_list;
    SurvivalStatusPanel m_panel;
    ResultEquipDetailView m_detail;
    SellPartTabBar m_tabBar;
    EquipDataList m_ownedCopy;
    bool m_active = false;
    int32_t m_state = kList;
    int32_t m_anyMarked = 0;
    int32_t m_tab = 0;
    EquipDataList m_handedOver;
    int32_t m_filterApplied = 0;
    int32_t m_powerMax = 0;
    int32_t m_listNotEmpty = 0;
    int32_t m_changed = 0;
    bool m_leaving = false;  // the store before leaving runs: no more input
};
