#pragma once
// The main menu's fixed content: eleven entries, each leading to one scene, on three tabs
// of at most four entries (the menu has four buttons), and the images and texts of the
// entries' buttons and of the tabs. The entry id is the index in the table everywhere in
// the menu.
#include <cstdint>
#include <vector>

namespace Scene::VantoMainMenu {

constexpr int32_t kEntryCount = 11;
constexpr int32_t kTabCount = 3;
constexpr int32_t kButtonCount = 4;
// The survival entry: locked until the club room unlocks the mode.
constexpr int32_t kEntrySurvival = 3;
constexpr int32_t kEntryOnlineMatch = 2;

struct MainMenuEntry {
    enum Kind : int32_t { kOffline = 0, kOnline = 1 };
    int32_t kind;
    int32_t sceneId;
    // Handed to the loading screen when the entry is left; 1 also takes the sub fade.
    int32_t loadingStyle;
    const char* buttonName;
    const char* guideText;
    const char* lockedGuideText;
    // 1: the thumbnail, then the movie; 0: the thumbnail only.
    int32_t displayKind;
    const char* thumbnail;
    const char* movieName;  // null when none
};

struct MainMenuButtonStyle {
    char textId[32];
    int32_t style;
};

// Per button style: the highlighted image, then the plain (and locked) one.
struct MainMenuButtonImagePair {
    char highlighted[32];
    char plain[32];
};

// Per entry: the icon's select image ("iconOn") and default image ("iconOff").
struct MainMenuButtonIconImagePair {
    char select[32];
    char normal[32];
};

struct MainMenuTabRecord {
    char name[32];
    char offImage[32];
    char onImage[32];
    char offText[32];
    char onText[32];
    char icons[6][32];
    float insets[4];  // nine-slice insets of the off image
};

// Button animation kinds (MainMenuButtonAnimNames).
enum MainMenuButtonAnim : int32_t {
    kAnimNone = 0,
    kAnimIn = 1,
    kAnimOut = 2,
    kAnimDisabledIn = 3,
    kAnimDisabledOut = 4,
    kAnimWrong = 5,
    kAnimSelect = 6,
    kAnimPickNoneCursor = 7,
};

extern const MainMenuButtonStyle MainMenuButtonStyles[kEntryCount];
extern const MainMenuButtonImagePair MainMenuButtonImages[3];
extern const MainMenuButtonIconImagePair MainMenuButtonIconImages[kEntryCount];
extern const float MainMenuButtonIconSize[2];
extern const MainMenuTabRecord MainMenuTabTable[kTabCount];
extern const char* const MainMenuButtonAnimNames[8];

// The entry record; entry ids outside 0..10 answer entry 0's.
const MainMenuEntry& GetMainMenuEntry(int32_t entry);
// The tab's entry ids in order (tab ids outside 0..2 answer tab 0's).
const std::vector<int32_t>& GetMainMenuTabLayout(int32_t tab);
// False only for the survival entry while the save record has not unlocked it.
bool IsMainMenuEntryAvailable(int32_t entry);
// 1 for the locked survival entry, 0 otherwise; it never hides an entry.
int32_t IsMainMenuEntryHidden(int32_t entry);
struct MainMenuPlace {
    bool found = false;
    int32_t tab = 0;
    int32_t position = 0;
};
// The first entry (table order) leading to the scene, at its first place in the tabs.
MainMenuPlace FindMainMenuEntryByScene(int32_t sceneId);

} // namespace Scene::VantoMainMenu
