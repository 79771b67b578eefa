#pragma once
// The game's older menus: one record built once, its members in a fixed order, so that
// each menu registers in that order whatever order the files are linked in (the first
// frame's sort by draw priority keeps it among equal priorities). The order: the battle
// pause menu, the battle sound options, the challenge command list, the four
// key-configuration screens, the story main, load and tips menus, the second tips menu,
// the story save window, the character option, colour, help and story option windows,
// the training quick-change window and the training menu. Each joins the record, in its
// place, with the work that builds it.
//
// The record is built on first use of any of its menus (the pause words are read from the
// first frame of a match on) or by BuildLegacyMenus at start-up.

class CBattlePauseMenu;
class CBattleSoundOptionManager;
class CKeyConfigMenu;
class CAdvSaveWindowManager;
class CCharacterOptionManager;
class CColorWindowManager;
class CStoryHelpManager;
class CStoryOptionManager;
class CChallengeCommandListManager;
class CStoryMenuBase;
class CStoryMainMenu;
class CStoryLoadMenu;
class CStoryTipsMenu;
class CTZWX_TipsMenu;
class CTrainingQuickChangeWindow;
class CTrainingGeneral;

// Builds the record (once; again does nothing). The menus live for the whole run.
void BuildLegacyMenus();

CBattlePauseMenu& GetBattlePauseMenu();
CBattleSoundOptionManager& GetBattleSoundOptionManager();
CAdvSaveWindowManager& GetAdvSaveWindowManager();
CCharacterOptionManager& GetCharacterOptionManager();
CColorWindowManager& GetColorWindowManager();
CStoryHelpManager& GetStoryHelpManager();
CStoryOptionManager& GetStoryOptionManager();
CChallengeCommandListManager& GetChallengeCommandListManager();
CStoryMainMenu& GetStoryMainMenu();
CStoryLoadMenu& GetStoryLoadMenu();
CStoryTipsMenu& GetStoryTipsMenu();
CTZWX_TipsMenu& GetTZWXTipsMenu();
CTrainingQuickChangeWindow& GetTrainingQuickChangeWindow();
CTrainingGeneral& GetTrainingGeneral();
