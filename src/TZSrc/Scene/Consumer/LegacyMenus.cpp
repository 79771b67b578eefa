/*
 * Holds the older menus as members of one function-local static and hands out references to them.
 * Each getter goes through Menus(), so whichever is called first constructs the whole set, in
 * declaration order, and later calls return the same objects.
 */
#include "TZSrc/Scene/Consumer/LegacyMenus.h"

#include "TZSrc/Scene/Consumer/BattlePauseMenu.h"
#include "TZSrc/Scene/Consumer/BattleSoundOptions.h"
#include "TZSrc/Scene/Consumer/ChallengeCommandList.h"
#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"
#include "TZSrc/Scene/Consumer/StoryMenus.h"
#include "TZSrc/Scene/Consumer/StoryWindows.h"
#include "TZSrc/Scene/Consumer/TrainingMenus.h"

namespace {

// Members in the order of LegacyMenus.h; they register as they are constructed.
struct LegacyMenus {
    CBattlePauseMenu pause;
    CBattleSoundOptionManager soundOptions;
    CChallengeCommandListManager challenge;
    // The array index equals the screen index given to the constructor; the key configuration
    // relies on this when it pairs a screen with its entry in g_words.
    CKeyConfigMenu keyConfig[4] = {CKeyConfigMenu(0), CKeyConfigMenu(1), CKeyConfigMenu(2), CKeyConfigMenu(3)};
    CStoryMainMenu storyMain;
    CStoryLoadMenu storyLoad;
    CStoryTipsMenu storyTips;
    CTZWX_TipsMenu tips;
    CAdvSaveWindowManager storySave;
    CCharacterOptionManager characterOption;
    CColorWindowManager colour;
    CStoryHelpManager help;
    CStoryOptionManager storyOptions;
    CTrainingQuickChangeWindow quickChange;
    CTrainingGeneral training;
};

LegacyMenus& Menus()
{
    // A menu's base constructor calls MenuRegistry::Get, so the registry is complete before this
    // record is and is destroyed after it; menus can still take themselves out of it at program
    // exit.
    static LegacyMenus menus;
    return menus;
}

} // namespace

void BuildLegacyMenus() { (void)Menus(); }

CBattlePauseMenu& GetBattlePauseMenu() { return Menus().pause; }
CBattleSoundOptionManager& GetBattleSoundOptionManager() { return Menus().soundOptions; }

// Numbers out of range are clamped: -1 gives screen 0 and 7 gives screen 3.
CKeyConfigMenu& GetKeyConfigScreen(int32_t screen) { return Menus().keyConfig[screen < 0 ? 0 : screen > 3 ? 3 : screen]; }
CAdvSaveWindowManager& GetAdvSaveWindowManager() { return Menus().storySave; }
CCharacterOptionManager& GetCharacterOptionManager() { return Menus().characterOption; }
CColorWindowManager& GetColorWindowManager() { return Menus().colour; }
CStoryHelpManager& GetStoryHelpManager() { return Menus().help; }
CStoryOptionManager& GetStoryOptionManager() { return Menus().storyOptions; }
CChallengeCommandListManager& GetChallengeCommandListManager() { return Menus().challenge; }
CStoryMainMenu& GetStoryMainMenu() { return Menus().storyMain; }
CStoryLoadMenu& GetStoryLoadMenu() { return Menus().storyLoad; }
CStoryTipsMenu& GetStoryTipsMenu() { return Menus().storyTips; }
CTZWX_TipsMenu& GetTZWXTipsMenu() { return Menus().tips; }
CTrainingQuickChangeWindow& GetTrainingQuickChangeWindow() { return Menus().quickChange; }
CTrainingGeneral& GetTrainingGeneral() { return Menus().training; }
