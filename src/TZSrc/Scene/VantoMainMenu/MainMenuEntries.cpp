/*
 * Holds the menu's constant tables and the few lookups over them. An entry id indexes the entry,
 * style and icon tables alike, and the tab layouts list those ids, so the position of a row is its
 * identity and reordering one table means reordering the others and the layouts. Only the
 * availability check looks outside the tables, at the save record; the scene lookup goes from a
 * scene id to an entry and then to its place on a tab.
 */
#include "TZSrc/Scene/VantoMainMenu/MainMenuEntries.h"

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/SceneIds.h"

namespace Scene::VantoMainMenu {

namespace {

// Entries 2, 7 and 8 are of the online kind. The locked text differs from the normal one only for
// entry 3, the one entry that can be locked. Rows with display kind 0 have a null movie name, so
// test the kind or the pointer before using it.
constexpr MainMenuEntry kEntries[kEntryCount] = {
    {0, kSceneAdvMenu, 0, "MenuButton_Story", "GC_MainMenu_Story", "GC_MainMenu_Story", 1, "Thumbnail_Story.dds",
     "mainmenu_story"},
    {0, kSceneLocalMatchMenu, 0, "MenuButton_LocalMatch", "GC_MainMenu_LocalMatch", "GC_MainMenu_LocalMatch", 1,
     "Thumbnail_LocalMatch.dds", "mainmenu_localmatch"},
    {1, kSceneOnlineMatch, 0, "MenuButton_OnlineMatch", "GC_MainMenu_OnlineMatch", "GC_MainMenu_OnlineMatch", 1,
     "Thumbnail_OnlineMatch.dds", "mainmenu_onlinematch"},
    {0, kSceneSurvival, 0, "MenuButton_Survival", "GC_MainMenu_Survival", "GC_DUNEXunlock", 1,
     "Thumbnail_Survival.dds", "mainmenu_survival"},
    {0, kSceneTestMyRoom, 0, "MenuButton_ClubRoom", "GC_MainMenu_ClubRoom", "GC_MainMenu_ClubRoom", 1,
     "Thumbnail_ClubRoom.dds", "mainmenu_clubroom"},
    {0, kSceneFerroluneMenu, 0, "MenuButton_Ferrolune", "GC_MainMenu_Ferrolune", "GC_MainMenu_Ferrolune", 1,
     "Thumbnail_Ferrolune.dds", "mainmenu_ferrolune"},
    {0, kSceneShop, 0, "MenuButton_Shop", "GC_MainMenu_Shop", "GC_MainMenu_Shop", 1, "Thumbnail_Shop.dds",
     "mainmenu_shop"},
    {1, kSceneRanking, 0, "MenuButton_Ranking", "GC_MainMenu_Ranking", "GC_MainMenu_Ranking", 0,
     "Thumbnail_Other.dds", nullptr},
    {1, kSceneProfile, 0, "MenuButton_Profile", "GC_MainMenu_Profile", "GC_MainMenu_Profile", 0,
     "Thumbnail_Profile.dds", nullptr},
    {0, kSceneOption, 0, "MenuButton_Option", "GC_MainMenu_Option", "GC_MainMenu_Option", 0, "Thumbnail_Other.dds",
     nullptr},
    {0, kSceneHelp, 0, "MenuButton_Help", "GC_MainMenu_Help", "GC_MainMenu_Help", 0, "Thumbnail_Other.dds", nullptr},
};

// Built once at start-up, freed at exit.
const std::vector<int32_t> kTabLayouts[kTabCount] = {{0, 1, 2, 3}, {4, 5, 6, 8}, {7, 9, 10}};

} // namespace

// The number picks the pair in MainMenuButtonImages and equals the tab the entry sits on: entry 8
// has style 1 because it is on tab 1, between neighbours of style 2 in this table. An entry moved
// to another tab in kTabLayouts keeps its old look until its style is changed here too.
const MainMenuButtonStyle MainMenuButtonStyles[kEntryCount] = {
    {"MM_BUTTON_Story", 0},     {"MM_BUTTON_LocalMatch", 0}, {"MM_BUTTON_OnlineMatch", 0}, {"MM_BUTTON_Survival", 0},
    {"MM_BUTTON_ClubRoom", 1},  {"MM_BUTTON_Ferrolune", 1},  {"MM_BUTTON_Shop", 1},        {"MM_BUTTON_Ranking", 2},
    {"MM_BUTTON_Profile", 1},   {"MM_BUTTON_Option", 2},     {"MM_BUTTON_Help", 2},
};

const MainMenuButtonImagePair MainMenuButtonImages[3] = {
    {"Menu_Button_00.hip", "Menu_Button_07.hip"},
    {"Menu_Button_01.hip", "Menu_Button_08.hip"},
    {"Menu_Button_03.hip", "Menu_Button_09.hip"},
};

// Entries 7 and 8 take the 09 and 08 images: the ranking's icon is 09, the profile's 08.
const MainMenuButtonIconImagePair MainMenuButtonIconImages[kEntryCount] = {
    {"Menu_Select01.hip", "Menu_Default01.hip"}, {"Menu_Select02.hip", "Menu_Default02.hip"},
    {"Menu_Select03.hip", "Menu_Default03.hip"}, {"Menu_Select04.hip", "Menu_Default04.hip"},
    {"Menu_Select05.hip", "Menu_Default05.hip"}, {"Menu_Select06.hip", "Menu_Default06.hip"},
    {"Menu_Select07.hip", "Menu_Default07.hip"}, {"Menu_Select09.hip", "Menu_Default09.hip"},
    {"Menu_Select08.hip", "Menu_Default08.hip"}, {"Menu_Select10.hip", "Menu_Default10.hip"},
    {"Menu_Select11.hip", "Menu_Default11.hip"},
};

const float MainMenuButtonIconSize[2] = {85.33f, 85.33f};

// Every tab has six icon slots. The first and third tabs have three different icons and repeat the
// last one to fill the row, so no slot is left without an image name.
const MainMenuTabRecord MainMenuTabTable[kTabCount] = {
    {"game",
     "Menu_TabButton_00.hip",
     "Menu_TabButton_03.hip",
     "Menu_TabText_00_00.hip",
     "Menu_TabText_00_01.hip",
     {"Menu_TabIcon00_00.hip", "Menu_TabIcon00_01.hip", "Menu_TabIcon00_02.hip", "Menu_TabIcon00_02.hip",
      "Menu_TabIcon00_02.hip", "Menu_TabIcon00_02.hip"},
     {44, 0, 10, 128}},
    {"custom",
     "Menu_TabButton_01.hip",
     "Menu_TabButton_04.hip",
     "Menu_TabText_01_00.hip",
     "Menu_TabText_01_01.hip",
     {"Menu_TabIcon01_00.hip", "Menu_TabIcon01_01.hip", "Menu_TabIcon01_02.hip", "Menu_TabIcon01_03.hip",
      "Menu_TabIcon01_04.hip", "Menu_TabIcon01_05.hip"},
     {0, 0, 4, 128}},
    {"others",
     "Menu_TabButton_02.hip",
     "Menu_TabButton_05.hip",
     "Menu_TabText_02_00.hip",
     "Menu_TabText_02_01.hip",
     {"Menu_TabIcon02_00.hip", "Menu_TabIcon02_01.hip", "Menu_TabIcon02_02.hip", "Menu_TabIcon02_02.hip",
      "Menu_TabIcon02_02.hip", "Menu_TabIcon02_02.hip"},
     {10, 0, 10, 128}},
};

// Indexed by MainMenuButtonAnim, so the order must follow that enum: kAnimWrong is 5 and gives
// "wrong".
const char* const MainMenuButtonAnimNames[8] = {"",           "in",     "out",    "disabledin",
                                                "disabledout", "wrong", "select", "pick_none_cursor"};

const MainMenuEntry& GetMainMenuEntry(int32_t entry)
{
    return kEntries[entry >= 0 && entry < kEntryCount ? entry : 0];
}

const std::vector<int32_t>& GetMainMenuTabLayout(int32_t tab)
{
    // The layouts are vectors filled during start-up, so another file's static initialiser must
    // not call this. The reference stays valid for the rest of the run.
    return kTabLayouts[tab >= 0 && tab < kTabCount ? tab : 0];
}

bool IsMainMenuEntryAvailable(int32_t entry)
{
    // The save record is asked for entry 3 alone; for other ids, even ones outside the table, the
    // test ends at the first half.
    return entry != kEntrySurvival || CSaveDataManager::GetInstance()->IsSurvivalUnlocked();
}

int32_t IsMainMenuEntryHidden(int32_t entry) { return IsMainMenuEntryAvailable(entry) ? 0 : 1; }

// Two steps: the scene picks the entry, then the layouts give its place. A match on entry 8
// returns tab 1, position 3, as that tab lists 4, 5, 6, 8.
MainMenuPlace FindMainMenuEntryByScene(int32_t sceneId)
{
    for (int32_t entry = 0; entry < kEntryCount; ++entry) {
        const MainMenuEntry& e = kEntries[entry];
        if ((e.kind != MainMenuEntry::kOffline && e.kind != MainMenuEntry::kOnline) || e.sceneId != sceneId)
            continue;
        for (int32_t tab = 0; tab < kTabCount; ++tab) {
            const std::vector<int32_t>& list = kTabLayouts[tab];
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] == entry)
                    return {true, tab, int32_t(i)};
        }
        // An entry that matches but sits on no tab ends the search as not found; later entries
        // with the same scene are not tried.
        return {};
    }
    return {};
}

} // namespace Scene::VantoMainMenu
