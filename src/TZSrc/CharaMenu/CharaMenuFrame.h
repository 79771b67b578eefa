#pragma once
// The frame around the character menu for one visit: background, header, footer with its
// guide character, user resource, the menu's tutorial, the five popups and the figures
// with their images and status table. The game's CharaMenuHost builds it with the screen
// and deletes it with it; the scene body draws its widgets.
#include <memory>

#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_UserResource.h"

namespace Scene::CharaMenu {

struct CharaMenuFrame {
    Common::UI::game_MenuBackground background;
    Common::UI::game_MenuHeader header;
    Common::UI::game_MenuFooter footer;
    Common::UI::game_UserResource userResource;
    Common::UI::game_TutorialFerrolune tutorial;
    Common::UI::NoticePopupController noticePopup;
    Common::UI::YesNoPopupController yesNoPopup;
    Common::UI::SelectPopupController selectPopup;
    Common::UI::CostPopupController costPopup;
    Common::UI::ToggleButtonPopupController sortPopup;
    std::unique_ptr<CharaImageSet> imageSet;
    std::unique_ptr<CharaStatusTable> statusTable;
    std::unique_ptr<TeamCharacterSet> characters;
};

// The visit's frame, null outside a visit (or with a host of a test's own).
CharaMenuFrame* GetCharaMenuFrame();

} // namespace Scene::CharaMenu
