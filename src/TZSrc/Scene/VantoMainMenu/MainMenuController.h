#pragma once
// The main menu's flow (scene 7): one controller for the whole run, held with the scene
// bodies, owning the cursor memory so that the menu reopens where it was left. Each visit
// Setup builds the view and the scene objects, Update runs one frame of the state machine
// below and Release takes the visit down again.
//
//   0 entering (fades)  -> 1 visit checks -> 2 input | 6 tutorial | 7 reward | 8 register
//                                                     | 12 waiting online for registration
//   2 -> 3 decided (button animations) -> 9 leaving | 11 waiting online | 15 profile sync
//   2 -> 5 popup -> 2 | 9;   2 -> 4 news -> 2;   11 -> 2 | 9 | 15;   15 -> 9
//
// Everything outside the flow (scene objects, fades, keys, sounds, the save record, the
// view and its widgets, the popups, the tutorial, the reward presentation, the profile
// store) goes through MainMenuHost; the game's own is the default, tests install theirs.
// The online flow is read through NetworkFlow.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TZSrc/Scene/VantoMainMenu/MainMenuCursor.h"

struct GAME_CETCObjParam;

namespace Scene::Profile {
class Store;
}

namespace Scene::VantoMainMenu {

class MainMenuView;

class MainMenuHost {
public:
    virtual ~MainMenuHost();

    // ---- Scene objects (group 0) ------------------------------------------------------------
    // The id of a new object of that script entry on that render layer (0: none).
    virtual int32_t CreateSceneObject(const char* name, int32_t layer);
    virtual void DeleteSceneObject(int32_t id);

    // ---- Fades, keys, sounds, scenes ----------------------------------------------------------
    virtual bool IsFadeFinished();
    virtual void FadeInAll(int32_t frames);
    virtual void FadeOut(int32_t frames);
    virtual void FadeOutSub(int32_t frames);
    virtual void ShowLoadingFade();
    // The menu pad (-100), no exclusive name.
    virtual bool IsKeyTrigger(int32_t key);
    virtual bool IsKeyRepeat(int32_t key);
    virtual void PlaySe(const char* wave);
    // The menu music (cue 0 of sound slot 5) at volume 100.
    virtual void PlayMenuMusic();
    virtual void SetNextScene(int32_t scene);
    // Some subsystem registered the scene (its task can be made).
    virtual bool IsSceneBuilt(int32_t scene);
    // A line on stderr ("mainmenu: <text>") for whoever follows the run.
    virtual void Note(const char* text);
    // The loading screen's style, unless the loading screen shows.
    virtual void SetLoadingStyle(int32_t style);
    // The title starts at its title screen next time.
    virtual void PresetTitleScreen();
    // The base layer of the popup windows (each draws at base + its window index).
    virtual void SetPopupBaseLayer(int32_t layer);
    // The local match menu's style word, the character menu's page and position, the
    // online match menu's mode word.
    virtual void ResetLocalMatchStyle();
    virtual void ResetCharaMenuPlace();
    virtual void ResetOnlineMatchMenuMode();

    // ---- Save record ------------------------------------------------------------------------
    virtual int64_t GetRegistrationTime();
    virtual uint64_t GetFanCount();
    virtual uint8_t GetProgressByte(int32_t n);
    virtual void SetProgressBit(int32_t n, int32_t bit);
    virtual bool IsSaveFlagSet(int32_t mask);
    virtual bool IsAutoSaveOn();
    virtual void RequestAutoSave();
    virtual void SetMainMenuReached();
    // Registers the player offline with the default name.
    virtual void CreateDefaultProfile();
    virtual bool IsEntryAvailable(int32_t entry);

    // ---- The view -----------------------------------------------------------------------------
    // Builds the visit's view: animations, reward character (when rewards wait), footer,
    // resource bar, buttons, tab bar, news button, image display, tutorial.
    virtual void BuildView(bool rewardsPending);
    virtual void ReleaseView();
    virtual MainMenuView* GetView();
    virtual void SelectTab(int32_t tab);
    virtual void LayoutButtons(const std::vector<int32_t>& list, int32_t entry);
    virtual void PlayButtonAnim(int32_t entry, int32_t kind);
    virtual bool IsButtonAnimating();
    virtual void ShowImage(int32_t entry);
    // The guide character stops its voice and speaks the text.
    virtual void SpeakGuide(const char* textId);
    virtual void UpdateFooter();
    virtual void DrawView();

    // ---- Popups ------------------------------------------------------------------------------
    enum Popup : int32_t { kPopupReturnTitle = 0, kPopupSurvivalUnlock = 1 };
    virtual void OpenPopup(int32_t popup);
    virtual void UpdatePopup(int32_t popup);
    // Its window is opening or open.
    virtual bool IsPopupShowing(int32_t popup);
    virtual int32_t GetPopupAnswer(int32_t popup);

    // ---- Tutorial, reward, news ---------------------------------------------------------------
    virtual void StartTutorial();
    virtual void UpdateTutorial();
    virtual bool IsTutorialActive();
    // Its images could not be loaded: the visit goes on without it.
    virtual bool IsTutorialSkipped();
    virtual void StartReward(int32_t character);
    virtual void UpdateReward();
    virtual bool IsRewardBusy();
    // Creates the view's news controller when it has none and starts a showing.
    virtual void StartNews();
    virtual bool HasNews();
    virtual bool IsNewsActive();
    virtual void UpdateNews();

    // ---- Profile store ------------------------------------------------------------------------
    virtual std::unique_ptr<Scene::Profile::Store> CreateProfileStore();
};

class MainMenuController {
public:
    enum State : int32_t {
        kStateEnter = 0,
        kStateVisitChecks = 1,
        kStateInput = 2,
        kStateDecided = 3,
        kStateNews = 4,
        kStatePopup = 5,
        kStateTutorial = 6,
        kStateReward = 7,
        kStateRegister = 8,
        kStateLeave = 9,
        kStateWaitOnlineEntry = 11,
        kStateWaitOnlineRegister = 12,
        kStateProfileSync = 15,
    };
    // Menu keys of the key controllers.
    enum Key : int32_t { kKeyDecide = 3, kKeyCancel = 4, kKeyUp = 7, kKeyDown = 8, kKeyNews = 14, kKeyPrevTab = 15,
                         kKeyNextTab = 16 };
    // Fades of GoToScene.
    enum Fade : int32_t { kFadeOut = 0, kFadeSub = 1, kFadeLoading = 11 };
    static constexpr int32_t kRegistrationCode = 6;
    static constexpr int32_t kTutorialMask = 2048;
    static constexpr uint64_t kFanRewardThreshold = 50000;
    static constexpr int32_t kFanRewardCharacter = 125;
    static constexpr int32_t kMenuLayer = 138;
    static constexpr int32_t kResourceLayer = 142;
    static constexpr int32_t kPopupBaseLayer = 150;
    static constexpr int32_t kOnlineWait = 10;

    MainMenuController();
    ~MainMenuController();
    MainMenuController(const MainMenuController&) = delete;
    MainMenuController& operator=(const MainMenuController&) = delete;

    void Setup();
    // One frame; true when the scene may end (state 9 once the fade has finished).
    bool Update();
    void Draw();
    void Release();
    // The cursor back on the first entry (the title's reset).
    void ResetCursor();
    MainMenuView* GetView();
    void ForwardRegistrationObject(GAME_CETCObjParam* object);

    MainMenuCursor& GetCursor();
    int32_t GetState() const;
    const std::vector<int32_t>& GetRewardCharacters() const;
    Scene::Profile::Store* GetProfileStore() const;
    int32_t GetMenuObjectId() const;
    int32_t GetResourceObjectId() const;
    int32_t GetWaitLimit() const;

    // The host (null: the game's own). The caller keeps ownership.
    void SetHost(MainMenuHost* host);

    // The steps the states run, named as the flow names them.
    int32_t CheckVisitSteps();
    void HandleInput();
    void SetCursorGuide(int32_t oldEntry, bool speak);
    void RefreshTab();
    void GoToScene(int32_t scene, int32_t fade);
    void RequestOnlineScene(int32_t scene, int32_t wait);
    int32_t ProceedWhenOnline(int32_t code);
    void StartProfileSync(std::function<void()> callback);
    void StartProfileSyncWithWait(std::function<void()> callback, int32_t wait);
    void GoToSceneLater(int32_t scene);
    // Opens one of the two popups (MainMenuHost::Popup); state 5 runs it until it closes
    // and then takes its answer handler's state.
    void OpenPopup(int32_t popup);
    int32_t OnReturnTitleAnswer();
    int32_t OnSurvivalUnlockAnswer();

private:
    // A scene no subsystem has built yet is not left for: the menu says so and takes
    // input again. True when it stays.
    bool StayIfUnbuilt(int32_t scene);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The one controller of the run.
MainMenuController& GetMainMenuController();

} // namespace Scene::VantoMainMenu
