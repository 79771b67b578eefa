#pragma once
// The menu after a match's results: one more play, team select, battle format or match
// select, and main menu. The result sequence that owns it opens it for the player who
// controls it and steps it once per frame; the choice becomes the pending scene override
// the main-game scene honours when it leaves, and a 20-frame fade-out starts. Online the
// list has a countdown of 5400 frames that decides "main menu" by itself.
#include <cstdint>

#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

class MainGameResultMenu {
public:
    // The list types: 0..2 local (series kinds 1..3), 3 and 4 online (series kinds 2 and 1).
    static constexpr int32_t kOnlineFirstType = 3;
    static constexpr int32_t kCountdownFrames = 5400;
    static constexpr int32_t kFadeFrames = 20;

    MainGameResultMenu() = default;
    virtual ~MainGameResultMenu() = default;
    MainGameResultMenu(const MainGameResultMenu&) = delete;
    MainGameResultMenu& operator=(const MainGameResultMenu&) = delete;

    // Opening a closed menu builds its list on the next step; `player` controls it.
    void SetOpen(int32_t open, int32_t player);
    void Update();
    void Reset();

    bool IsOpen() const { return open != 0; }
    bool IsDecided() const { return decided != 0; }
    // 1 on the step that decided.
    bool IsDecidedThisFrame() const { return decidedThisFrame != 0; }
    int32_t GetChoice() const { return choice; }
    int32_t GetType() const { return type; }
    // While set by the owner, the rule's help is updated every step.
    void SetHelpRunning(int32_t running) { helpRunning = running; }
    Scene::Common::UI::ResultPopupController& Popup() { return popup; }
    Scene::Common::UI::CmnPopupController* GetCurrentPopup() const { return current; }

protected:
    // What the menu asks of the match; tests override them.
    virtual bool IsOnline() const;
    virtual void UpdateHelp();
    virtual void StartFadeOut(int32_t frames);

private:
    void Decide();
    void Build();
    void Apply();
    void Leave(int32_t scene);

    int32_t open = 0;
    int32_t reserved = 0;
    int32_t helpRunning = 0;
    int32_t rebuild = 0;
    int32_t decided = 0;
    int32_t decidedThisFrame = 0;
    int32_t choice = -1;
    Scene::Common::UI::PauseRetirePopupController confirmPopup;
    Scene::Common::UI::ResultPopupController popup;
    Scene::Common::UI::CmnPopupController* current = nullptr;
    int32_t type = 0;
    int32_t autoChoice = 10;
};

// Installs the maker through which the result presentations make their result menu
// (`SetResultMenuMaker`): the menu above, opened for the pausing pad when a give-up set one,
// else for the main player's pad; its answer is the decided choice.
void InstallMatchResultMenu();
