#pragma once
// Everything the main menu shows for one visit: the footer with its guide character, the
// resource bar, the two popups, the tab bar, the news button, the four entry buttons, the
// image display, the news controller (while one is held), the UI animations, the tutorial
// and the reward presentation. Built by the menu's Setup, deleted by its Release.
#include <cstdint>
#include <memory>
#include <vector>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuWidgets.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_UserResource.h"

class CharaImageSet;

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}

namespace Scene::Common::UI {
class RewardAcquireSequence;
class game_TutorialMainMenu;
} // namespace Scene::Common::UI

namespace Scene::VantoMainMenu {

class NewsController;

class MainMenuView {
public:
    // File-buffer slot of the UI animation package.
    static constexpr int32_t kAnimationSlot = kSlotMainMenuAnimation;
    static constexpr int32_t kCharacterActionSlot = kSlotOutGameActions;
    // The news package's buffer: 4 MiB held by the view for the news controller.
    static constexpr uint32_t kNewsBufferSize = 4u << 20;

    MainMenuView();
    ~MainMenuView();
    MainMenuView(const MainMenuView&) = delete;
    MainMenuView& operator=(const MainMenuView&) = delete;

    // The animation files of the UI package in file buffer 2422 (none when missing).
    void LoadAnimations();
    // With rewards waiting: the character images and the reward character.
    void PrepareRewardCharacter(bool pending);
    // The widgets in the order the menu sets them up.
    void SetupWidgets();
    // The news controller (made on the view's buffer when none is held) starts a showing.
    void StartNews();

    Common::UI::game_MenuFooter footer;
    Common::UI::game_UserResource resourceBar;
    Common::UI::YesNoPopupController returnPopup;
    Common::UI::SelectPopupController unlockPopup;
    UI::game_VantoMainMenuTab tabBar;
    UI::game_VantoMainMenuNewsButton newsButton;
    UI::game_VantoMainMenuMenuButtonManager buttons;
    UI::game_VantoMainMenuImageDisplay imageDisplay;
    std::unique_ptr<NewsController> news;
    std::vector<uint8_t> newsBuffer;
    Common::UI::UIObjectAnimationManager animations;
    std::unique_ptr<Common::Object::Character::UICharacterCosplayable> rewardCharacter;
    std::unique_ptr<CharaImageSet> characterImages;
    gameCharacterActionManager characterActions;
    std::unique_ptr<Common::UI::RewardAcquireSequence> rewardSequence;
    std::unique_ptr<Common::UI::game_TutorialMainMenu> tutorial;
};

} // namespace Scene::VantoMainMenu
