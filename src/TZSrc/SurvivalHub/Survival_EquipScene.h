#pragma once
// The equipment screen (sub-scene 1): the player picks a position, opens the list of the
// owned items of that position (favourites first under the default sort), equips, removes or
// swaps in one step, marks favourites, reads an item's techniques and their texts, moves over
// the loadout's technique list and lets the game wear the best item of every position. The
// loadout and the favourites live in the owned items; leaving stores the owned list when
// something changed. It also opens the sort and filter window over the item list and manages
// the ten my-sets: register the worn items, equip a set, view what a set gives, discard one.
// Built on every entry and deleted when left.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalEquipLoadout.h"
#include "TZSrc/SurvivalHub/SurvivalEquipWindows.h"
#include "TZSrc/SurvivalHub/SurvivalMySets.h"
#include "TZSrc/SurvivalHub/SurvivalSceneManager.h"

class SurvivalFooterGuide;
class SurvivalPopupHost;
class SurvivalRankPopupHost;
class SortWindowHost;
class Survival_KeyManager;
class Survival_Resources;
class TechniqueListView;
class game_EquipmentData;
namespace Scene::Common::UI {
template <class Item>
class BasicListCursor;
}

class Survival_EquipScene : public Survival_ISceneBase {
public:
    enum State : int32_t {
        kPartSelect = 0,
        kItemList = 1,
        kItemAbilities = 2,
        kTechniquesFromParts = 3,
        kTechniquesFromList = 4,
        kMySetList = 5,
        kMySetTechniques = 6,
        kTechniqueWindow = 7,
        kSort = 8,
    };
    // The screen's keys (menu key ids of the main pad).
    static constexpr int32_t kCloseTechniquesKey = 4, kAutoEquipKey = 5, kRankOrSortKey = 11, kTechniquesKey = 14,
                             kSellOrAbilitiesKey = 15, kMySetsKey = 16, kFavouriteKey = 17;
    // Draw-hook words of the screen's own objects.
    static constexpr int32_t kTitleWord = 1000, kListWord = 9, kTechniqueHeaderWord = 14, kTechniqueListWord = 16,
                             kRankWord = 20;

    // The key of the screen's subscription to the my-set store.
    static constexpr int32_t kMySetSubscription = 1;
    static constexpr char kMySetObject[] = "VANTO_MySetEquip";

    Survival_EquipScene(SurvivalSceneManager& manager, SurvivalPopupHost& popups, SurvivalRankPopupHost& rankPopups,
                        SortWindowHost& sortWindow, game_EquipmentData& tables, OwnedEquipmentList& owned,
                        SurvivalFooterGuide& footer, SurvivalMySetList& mySets, Survival_KeyManager& keys,
                        Survival_Resources& resources);
    ~Survival_EquipScene() override;

    bool IsResident() const override { return false; }
    void SetActive(bool active) override { m_active = active; }
    void Build() override;
    void Release() override;
    void Update() override;
    void Draw(GAME_CETCObjParam* object) override;
    void OnEnter() override;

    int32_t GetState() const { return m_state; }
    bool IsChanged() const { return m_changed; }
    uint8_t GetPart() const;
    SurvivalEquipLoadout& GetLoadout() { return m_loadout; }
    const SurvivalStatusPanel& GetStatusPanel() const { return m_panel; }
    const SurvivalEquipPartHeader& GetPartHeader() const { return m_header; }
    SurvivalEquipListWindow& GetListWindow() { return *m_list; }
    SurvivalItemAbilityWindow& GetAbilityWindow() { return *m_abilities; }
    TechniqueListView& GetTechniqueList() { return *m_techniques; }
    SurvivalTechniqueWindow& GetTechniqueWindow() { return *m_techniqueWindow; }
    const std::vector<TechniqueListRow>& GetTechniqueRows() const { return m_techniqueRows; }
    SurvivalMySetWindow& GetMySetWindow() { return *m_mySetWindow; }
    // What the my-set window shows of the ten sets: the items' names and rarities.
    SurvivalMySetBlock MySetViewOf(const SurvivalMySetList::Sets& sets);
    // How often entering the screen restarted the music.
    int32_t GetMusicStarts() const { return m_musicStarts; }

private:
    void UpdatePartSelect();
    void UpdateItemList();
    void Leave();
    void OpenItemList();
    void ShowList(const OwnedEquipmentList::Items& candidates, SurvivalScrollView::Position saved, bool sound);
    OwnedEquipmentList::Items Candidates(int32_t part) const;
    void OnEquipToggle(uint32_t serial);
    void OnListBack();
    void OnRowSelected(uint32_t serial);
    void OnFavourite(uint32_t serial);
    void OnItemAbilities(uint32_t serial);
    void OnItemAbilitiesClosed();
    void OnLoadoutChanged(const SurvivalEquipLoadout::Slots& items, const SurvivalUI::Status& sums,
                          const std::vector<AbilityData>& abilities);
    void OnPartChanged(int32_t position);
    void ShowTechniqueText(uint8_t technique, uint8_t level);
    void SetTechniqueRows(std::vector<TechniqueListRow> rows);
    void ShowPartTechniques();
    void OpenItemAbilities(Survival_Equipment& item);
    void PushRowGuides(bool worn, bool abilityWindowOpen);
    void CloseAbilityWindowQuietly();
    void RequestRank();
    void OpenSortWindow();
    void OnSortResult();
    void OpenMySets();
    void PushMySetGuides(int32_t set);
    void OnMySetDecide(int32_t set);
    void OnMySetDiscard(int32_t set);
    void OnMySetConfirm(int32_t set);
    void OnMySetClose();
    void UpdateMySetTechniques();
    SurvivalEquipLoadout::Slots ItemsOf(const game_EquipmentMySet& set);
    void CreateObject(const char* name);
    void DeleteObjects(const char* name);

    SurvivalSceneManager& m_manager;
    SurvivalPopupHost& m_popups;
    SurvivalRankPopupHost& m_rankPopups;
    SortWindowHost& m_sortWindow;
    game_EquipmentData& m_tables;
    OwnedEquipmentList& m_owned;
    SurvivalFooterGuide& m_footer;
    SurvivalMySetList& m_mySets;
    Survival_KeyManager& m_keys;
    Survival_Resources& m_resources;
    std::vector<std::pair<const char*, int32_t>> m_created;
    int32_t m_state = kPartSelect;
    std::unique_ptr<Scene::Common::UI::BasicListCursor<uint8_t>> m_partCursor;
    SurvivalEquipLoadout m_loadout;
    std::unique_ptr<SurvivalItemAbilityWindow> m_abilities;
    std::unique_ptr<SurvivalEquipListWindow> m_list;
    std::unique_ptr<TechniqueListView> m_techniques;
    std::unique_ptr<SurvivalTechniqueWindow> m_techniqueWindow;
    std::unique_ptr<SurvivalMySetWindow> m_mySetWindow;
    std::shared_ptr<SurvivalMySetList::Observer> m_mySetObserver;
    std::vector<TechniqueListRow> m_techniqueRows;
    SurvivalStatusPanel m_panel;
    SurvivalEquipPartHeader m_header;
    bool m_active = false;
    bool m_changed = false;
    uint32_t m_rank = 0;
    int32_t m_musicStarts = 0;
};
