#pragma once
// The pause menu over a match as the match object drives it: created and initialised at the
// match's preparation, stepped once per frame before the managers update, drawn after
// everything else (also after a special draw) and shut down at teardown.
//
// During play (sequence sub-phase 5, never in the survival run) the first player who asks
// to pause owns the menu: the game-wide paused flag follows it and further requests are
// ignored until it closes. The list offers the return to the main menu (after a yes/no
// question), key configuration, the rule's help, in the story a skip to a win, and resume.
// Holding key 16 on the owner's pad hides the list; releasing it builds the list again with
// the cursor where it was.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

class KeyConfigPage;
namespace Scene::Common::UI {
class game_SliceSprite;
class game_Sprite;
class game_CommonIcon;
}

class MainGamePauseMenu {
public:
    enum Kind : int32_t { kKindFree = 0, kKindStory = 1, kKindOnline = 2 };
    static constexpr int32_t kHideKey = 16;

    MainGamePauseMenu();
    virtual ~MainGamePauseMenu();
    MainGamePauseMenu(const MainGamePauseMenu&) = delete;
    MainGamePauseMenu& operator=(const MainGamePauseMenu&) = delete;

    virtual void Init();
    virtual void Update();
    virtual void Draw();
    virtual void Shutdown();

    bool IsOpen() const { return open != 0; }
    bool IsHidden() const { return hidden != 0; }
    int32_t GetKind() const { return kind; }
    bool IsHelpRunning() const { return helpRunning != 0; }
    Scene::Common::UI::PausePopupController& MenuPopup() { return menu; }
    Scene::Common::UI::PauseRetirePopupController& ConfirmPopup() { return confirmPopup; }
    Scene::Common::UI::CmnPopupController* GetCurrentPopup() const { return current; }
    KeyConfigPage* GetPage() const { return page.get(); }
    Scene::Common::UI::game_SliceSprite* GetFooterBase() const { return footerBase.get(); }
    Scene::Common::UI::game_Sprite* GetFooterIcon() const { return footerIcon.get(); }
    Scene::Common::UI::game_CommonIcon* GetFooterButton() const { return footerButton.get(); }

protected:
    // What the menu asks of the match; the match's own answers unless a test overrides them.
    // The player (pad) that asked to pause this frame, -1 when none.
    virtual int32_t GetPauseRequester() const;
    // Whether a pause may open now: play sub-phase, not the survival run, and in the race
    // not once its last lap is done.
    virtual bool IsPauseAllowed() const;
    virtual bool IsHideKeyHeld(int32_t pad) const;
    virtual bool IsOnline() const;
    // The sequence's side: told the paused flag, shows, updates and reports the help.
    virtual void NotifyPaused(int32_t paused);
    virtual void ShowHelp(int32_t pad);
    virtual bool IsHelpShown() const;
    virtual void UpdateHelp();

private:
    void Build();
    void BuildFooter();
    // The chosen item's action for this frame.
    void RunChoice();
    void RunConfirm(const char* textId, const char* noteId, int32_t scene, bool skipToWin);
    void RunKeyConfig();
    void RunHelp();
    void Resume();

    int32_t open = 0;
    int32_t lastOpen = 0;
    int32_t helpRunning = 0;
    int32_t rebuild = 0;
    int32_t hidden = 0;
    int32_t savedCursor = -1;
    int32_t choicePending = 0;
    int32_t firstStep = 0;
    int32_t choice = 0;
    Scene::Common::UI::PauseRetirePopupController confirmPopup;
    Scene::Common::UI::PausePopupController menu;
    std::unique_ptr<KeyConfigPage> page;
    Scene::Common::UI::CmnPopupController* current = nullptr;
    int32_t kind = kKindFree;
    std::unique_ptr<Scene::Common::UI::game_SliceSprite> footerBase;
    std::unique_ptr<Scene::Common::UI::game_Sprite> footerIcon;
    std::unique_ptr<Scene::Common::UI::game_CommonIcon> footerButton;
    // The key page's option word handed to Start.
    static int32_t s_pageFlag;
};

// The maker the match uses unless another is installed.
MainGamePauseMenu* MakeMainGamePauseMenu();
