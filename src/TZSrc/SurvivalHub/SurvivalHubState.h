#pragma once
// The objects of one hub visit, owned by the survival context between LoadTables and
// Teardown (the overlays of the later hub screens join them when they are built).
#include <cstdint>
#include <memory>

#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalMySets.h"
#include "TZSrc/SurvivalHub/SurvivalPopups.h"
#include "TZSrc/SurvivalHub/SurvivalPowerUpWindow.h"
#include "TZSrc/SurvivalHub/SurvivalSceneManager.h"
#include "TZSrc/SurvivalHub/SurvivalSellConfirmWindow.h"
#include "TZSrc/SurvivalHub/SurvivalSortWindow.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"

class SurvivalHubState : public ObservableDestroyTrigger {
public:
    // Input focus: 0 the current sub-scene, 1 the popup host (while a popup is shown), 2 the
    // power-up window, 3 the sale confirmation, 4 the player-rank popup's host.
    static constexpr int32_t kFocusScene = 0, kFocusPopups = 1, kFocusPowerUp = 2, kFocusSellConfirm = 3,
                             kFocusRankPopup = 4;
    int32_t focus = 0;
    int32_t previousFocus = 0;
    std::unique_ptr<game_EquipmentData> equipment;
    std::unique_ptr<OwnedEquipmentList> owned;
    // Before the sub-scenes, which use them until they are deleted.
    std::unique_ptr<SortWindowHost> sortWindow;
    std::unique_ptr<SurvivalMySetList> mySets;
    std::unique_ptr<SurvivalEquipDetailWindow> powerUp;
    std::unique_ptr<SurvivalSellConfirmWindow> sellConfirm;
    std::unique_ptr<SurvivalSceneManager> scenes;
    std::unique_ptr<UIAnimationPlayer> animations;
    std::unique_ptr<SurvivalFooterGuide> footer;
    std::unique_ptr<Survival_KeyManager> keys;
    std::unique_ptr<SurvivalExecutorList> executors;
    std::unique_ptr<Survival_Resources> resources;
    std::unique_ptr<SurvivalPopupHost> popups;
    std::unique_ptr<SurvivalRankPopupHost> rankPopups;
};
