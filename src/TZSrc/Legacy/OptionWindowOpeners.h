#pragma once
// The openers of the older screens' option windows in the popup pool, and the hooks that
// drive them for the main menu's option entries: each opener takes the first free window
// (0 to 3; none free: nothing happens), opens it by its layout name, fills its rows from
// the option words' ranges (GetDefaultMaxMin) and sets each setting row to the saved value,
// confirmed. The window is drawn by the list-window painters its static-script entry makes.
#include <cstdint>

struct LegacyOptionWindowHooks;
class ILobbyWindows;

namespace Scene::Common::UI {
class CmnPopupWindow;
}

namespace legacy_windows {

// "SystemOptionWindow": vibration, camera x and y, and while saving is on auto-save and
// save; then default and exit. Null when no window was free.
Scene::Common::UI::CmnPopupWindow* OpenSystemOptionWindow();
// "SoundLanguageOptionWindow": six volume gauges, three language choices, default, exit.
Scene::Common::UI::CmnPopupWindow* OpenSoundLanguageOptionWindow();

// "LobbyMatchPauseMenu": the name display; for a member not seated (flag 0) character
// select, quick stage and music choices; for a seated member the rank entry while the
// online flow offers it; then player list, leave and close.
Scene::Common::UI::CmnPopupWindow* OpenLobbyMatchPauseMenu(int32_t memberFlag);
// "NetworkPlayerListWindow": no rows (the player-list painters read the lists), eight
// visible, placed yOffset below the screen's centre.
Scene::Common::UI::CmnPopupWindow* OpenNetworkPlayerListWindow(int32_t yOffset);
// "DCodeWindow": no title, no rows.
Scene::Common::UI::CmnPopupWindow* OpenLobbyCodeWindow();

// The lobby's windows on the popup pool (the menu, the player list, the data-code window),
// as the consumer layer installs them with SetLobbyWindows.
ILobbyWindows& PoolLobbyWindowsInstance();

// The open window of that layout name (in use), else null.
Scene::Common::UI::CmnPopupWindow* FindOpenWindow(const char* name);

// The hooks of the main menu's option entries (system and sound windows; the key
// configuration keeps its own opener, given here).
const LegacyOptionWindowHooks& OptionWindowHooks(void (*openKeyConfigMenu)(int32_t pad));

} // namespace legacy_windows
