#pragma once
// The local match menu's record (scene 8), one for the whole run, held with the scene
// bodies. Only the style word carries from one visit to the next: the page that opened
// last (2 All, 1 One, 3 Custom; 0 when the main menu opens the menu afresh), so that the
// match's end can reopen the page of the last series. Everything else is built by Setup at
// the scene's initialisation and taken down by Release when the scene goes.
//
// The menu's state machine, once per frame (UpdateMatchSelect), after the pages have asked
// for something; every transition that is not immediate waits waitLimit frames and nothing
// acts while a screen fade runs or the tutorial shows:
//
//   1 open the entry page -> 0 input -> 3 switch (page objects) -> 2 open -> 0
//                               0 -> 4 leave for team select | -> 3
//                               0 -> 5 (swap mode entered) -> 0;  0 -> 6 (swap mode closed) -> 0
//   3 with next page 3 leaves for the main menu.
#include <cstdint>
#include <memory>

namespace Scene::Common::UI {
class game_MenuBackground;
class game_MenuHeader;
class game_MenuFooter;
class game_TutorialLocalMatch;
class game_MovieBackground;
} // namespace Scene::Common::UI

namespace Scene::LocalMatchMenu {
class EventSelectPage;
class GameSelectPage;
class CustomSelectPage;
} // namespace Scene::LocalMatchMenu

class LocalMatchMenuWork {
public:
    enum Style : int32_t { kStyleNone = 0, kStyleOne = 1, kStyleAll = 2, kStyleCustom = 3 };
    enum Page : int32_t { kPageEvent = 0, kPageGame = 1, kPageCustom = 2, kPageMainMenu = 3, kPageTeamSelect = 4 };
    enum PageState : int32_t {
        kStateInput = 0,
        kStateOpen = 1,
        kStateOpenAfterSwitch = 2,
        kStateSwitch = 3,
        kStateLeaveOrSwitch = 4,
        kStateSwapEntered = 5,
        kStateSwapClosed = 6,
    };
    // The waits of the transitions, in frames.
    static constexpr int32_t kWaitEntry = 20;
    static constexpr int32_t kWaitNextPage = 13;
    static constexpr int32_t kWaitLeave = 30;
    static constexpr int32_t kWaitBeforeSwitch = 8;
    static constexpr int32_t kWaitAfterSwitch = 14;
    // The overlay of the menu background, and while a custom slot is edited.
    static constexpr uint8_t kOverlayAlpha = 128;
    static constexpr uint8_t kOverlayAlphaEditing = 192;

    LocalMatchMenuWork();
    ~LocalMatchMenuWork();
    LocalMatchMenuWork(const LocalMatchMenuWork&) = delete;
    LocalMatchMenuWork& operator=(const LocalMatchMenuWork&) = delete;

    // The scene's initialisation: script objects, menu frame, tutorial, pages, fade-in and
    // music. Release takes all of it down again (the style word stays).
    void Setup();
    void Release();
    // One frame; 1 when the scene is to end (page is then 3 or 4).
    int32_t UpdateMatchSelect();
    // The chosen series into the game state's match settings.
    void WriteMatchSettings(int32_t fromPage);
    void SwitchPageObjects(int32_t from, int32_t to);
    // Creates the entry's object into the word unless the word holds one already.
    void CreateMenuObjectOnce(int32_t& word, const char* entryName);

    // ---- Readers of the scene body --------------------------------------------------------
    int32_t GetPage() const { return page; }
    int32_t GetPageState() const { return pageState; }
    int32_t GetPreviousPageState() const { return previousPageState; }
    int32_t GetEventItem() const;
    int32_t GetGamePosition() const;
    Scene::Common::UI::game_MenuBackground* GetMenuBackground() const { return menuBackground.get(); }
    Scene::Common::UI::game_MenuHeader* GetMenuHeader() const { return menuHeader.get(); }
    Scene::Common::UI::game_MenuFooter* GetMenuFooter() const { return menuFooter.get(); }
    Scene::Common::UI::game_TutorialLocalMatch* GetTutorial() const { return tutorial.get(); }
    Scene::Common::UI::game_MovieBackground* GetMovieBackground() const;
    Scene::LocalMatchMenu::EventSelectPage* GetEventPage() const { return eventPage.get(); }
    Scene::LocalMatchMenu::GameSelectPage* GetGamePage() const { return gamePage.get(); }
    Scene::LocalMatchMenu::CustomSelectPage* GetCustomPage() const { return customPage.get(); }
    bool IsTutorialActive() const;
    bool IsSetUp() const { return eventPage != nullptr; }

    // ---- The record -----------------------------------------------------------------------
    int32_t style = kStyleNone;
    int32_t headerObject = 0;
    int32_t footerObject = 0;
    int32_t selectObject = 0;
    int32_t detailObject = 0;
    int32_t tutorialObject = 0;
    int32_t backgroundObject = 0;
    std::unique_ptr<Scene::Common::UI::game_MenuBackground> menuBackground;
    std::unique_ptr<Scene::Common::UI::game_MenuHeader> menuHeader;
    std::unique_ptr<Scene::Common::UI::game_MenuFooter> menuFooter;
    std::unique_ptr<Scene::Common::UI::game_TutorialLocalMatch> tutorial;
    int32_t page = kPageEvent;
    int32_t nextPage = kPageEvent;
    int32_t pageState = kStateOpen;
    int32_t previousPageState = kStateOpen;
    std::unique_ptr<Scene::LocalMatchMenu::EventSelectPage> eventPage;
    std::unique_ptr<Scene::LocalMatchMenu::GameSelectPage> gamePage;
    std::unique_ptr<Scene::LocalMatchMenu::CustomSelectPage> customPage;
    int32_t waitCounter = 0;
    int32_t waitLimit = 0;

private:
    void DeleteObject(int32_t& word);
    void OpenCurrentPage();
};

LocalMatchMenuWork& GetLocalMatchMenuWork();
