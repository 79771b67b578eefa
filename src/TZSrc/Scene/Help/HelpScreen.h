#pragma once
// The help screen's controller: over the menu background, a header with the title image,
// the tab header with its icons and the current tab's title, a scrolling list of buttons on
// the left and, on the right, the selected button's current page. Menu keys on the main
// pad: 7 and 8 move through the list, 9 and 10 turn the selected button's pages, 15 and 16
// switch tabs (wrapping round), 4 leaves through the loading fade. No key is read while a
// screen fade runs.
//
// One controller for the whole run (GetHelpScreen); the help scene initialises it when it
// starts and releases it when it ends. Its parts are made by Initialize and gone after
// Release.
#include <cstdint>
#include <memory>

namespace Scene::Common::UI {
class game_ElementList;
class game_MenuBackground;
class game_MenuFooter;
class game_MenuHeader;
} // namespace Scene::Common::UI

namespace Scene::Help {

class HelpDataStore;
class HelpPagePainter;
class game_HelpButtonElement;

// The main player's pad.
constexpr int32_t kHelpPad = -100;

// What the screen reads and starts outside itself; tests install fakes. A null field of an
// installed set takes the engine's.
struct HelpScreenServices {
    bool (*keyTrigger)(int32_t pad, int32_t key) = nullptr;
    void (*playSe)(const char* wave) = nullptr;
    // A screen fade (black, white or the loading lines) is still running.
    bool (*isFadeRunning)() = nullptr;
    void (*showLoadingFade)() = nullptr;
    void (*fadeOutInstant)() = nullptr;
    void (*fadeIn)(int32_t frames) = nullptr;
    void (*playBgm)(int32_t cue, int32_t volume) = nullptr;
    void (*fadeBgmVolume)(int32_t percent, int32_t frames) = nullptr;
};
const HelpScreenServices& GetHelpScreenServices();
// Null restores the engine's; answers the set installed before.
HelpScreenServices SetHelpScreenServices(const HelpScreenServices* services);

class HelpScreen {
public:
    // The list area in layout units (1920 x 1080): centre, width and height.
    static constexpr float kListCentreX = 319.0f;
    static constexpr float kListCentreY = 645.0f;
    static constexpr float kListWidth = 629.0f;
    static constexpr float kListHeight = 640.0f;
    enum Key : int32_t { kKeyBack = 4, kKeyPreviousTab = 15, kKeyNextTab = 16 };
    static constexpr int32_t kGlyphSwitchPage = 39;
    static constexpr int32_t kGlyphBack = 2;
    static constexpr int32_t kHeaderDatabaseSlot = 2421;

    HelpScreen();
    ~HelpScreen();
    HelpScreen(const HelpScreen&) = delete;
    HelpScreen& operator=(const HelpScreen&) = delete;

    // Makes the parts, reads the help data (file buffer 2926) and the header's image list
    // (2421), shows tab 0 and starts the fade-in and the music.
    void Initialize();
    void Update();
    void Draw();
    bool IsFinished() const { return finished != 0; }
    void Release();

    // What the screen shows now (tests and the pictures).
    int32_t GetCurrentTab() const { return currentTab; }
    int32_t GetTabCount() const { return tabCount; }
    int32_t GetSelectedButton() const { return selectedButton; }
    int32_t GetShownPage() const { return shownPage; }
    bool IsLeaving() const { return leaving != 0; }
    bool IsBuilt() const { return list != nullptr; }
    const HelpDataStore* GetData() const { return data.get(); }
    HelpPagePainter* GetPainter() const { return painter.get(); }
    Common::UI::game_ElementList* GetList() const { return list.get(); }
    Common::UI::game_MenuFooter* GetFooter() const { return footer.get(); }
    // The selected button, null when the tab has none.
    game_HelpButtonElement* GetSelectedElement() const;

private:
    void BuildButtonList();
    void OnSelectionChanged();
    void ShowPage(bool forced);
    void ChangeTab(int32_t step);

    std::unique_ptr<HelpDataStore> data;
    std::unique_ptr<Common::UI::game_MenuBackground> background;
    std::unique_ptr<Common::UI::game_MenuHeader> header;
    std::unique_ptr<Common::UI::game_MenuFooter> footer;
    std::unique_ptr<Common::UI::game_ElementList> list;
    std::unique_ptr<HelpPagePainter> painter;
    int32_t currentTab = 0;
    int32_t tabCount = 0;
    int32_t previousTab = 0;
    int32_t selectedButton = 0;
    int32_t previousSelectedButton = 0;
    int32_t shownPage = 0;
    int32_t finished = 0;
    int32_t leaving = 0;
    int32_t reserved = 0;
};

// The one help screen of the run.
HelpScreen& GetHelpScreen();

} // namespace Scene::Help
