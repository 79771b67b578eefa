#pragma once
// Owns every page state of the profile screen, maps the page id on top of the controller
// service's page stack to its state and runs one frame of the right state: the shared wait
// state while a wait is armed, else an open confirm popup, else the current page. It also
// unwinds the screen to the top menu when the online connection drops, page by page, each
// page asked to agree (Interrupt) and leaving through its own closing sequence.
//
// Every page 1-19 but 3 has a state. The pick-one popup pages (7-13) are built afresh from
// the working copy each time one is activated; the notice page (19) takes the model's notice
// texts and callback when it is activated.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SaveProfileSection;

namespace Scene::Profile {

class ConfirmPopupState;
class ControllerService;
class MenuState;
class FerroluneListState;
class MatchHistoryState;
class NoticePopupState;
class TitleListState;
class PlayStyleWindowState;
class PlayerNameEditState;
class PopupItemState;
class PlayerInfoState;
class State;
class SubMenuState;
class TutorialPlayerInfoState;
class WaitState;

// What a pick-one popup page shows and where it writes the chosen value.
struct PopupItemRecord {
    int32_t firstValue = 0;
    // The working-copy byte the chosen value goes to.
    uint8_t* target = nullptr;
    char headerTextId[64] = {};
    char groupNameFormat[32] = {};
    uint8_t groupCount = 1;
    char itemTextFormat[32] = {};
    std::vector<uint8_t> itemCounts;
    // List position -> value (-1: no entry, shown as unknown and not selectable).
    std::function<int32_t(int32_t)> mapping;
    int32_t cursorItem = 0;
    int32_t markFirst = 0;
};

// The day-of-week list's order: position -> day value.
int32_t DayOfPosition(int32_t position);
// The tag lists' order: position -> tag id, -1 while the tag's character can not be scouted.
int32_t TagOfPosition(int32_t position);
// The record of pick-one page 7-13 over the section; false (record untouched) for another.
bool MakePopupItemRecord(int32_t pageId, SaveProfileSection& section, PopupItemRecord& record);

class ProfileStateManager {
public:
    explicit ProfileStateManager(ControllerService& controller);
    ~ProfileStateManager();
    ProfileStateManager(const ProfileStateManager&) = delete;
    ProfileStateManager& operator=(const ProfileStateManager&) = delete;

    void Build();
    void ActivatePage();
    void Update();
    void RequestReturnToTop();
    void ReleaseStates();

    // The state a page id runs (null: the page selects nothing).
    State* GetState(int32_t pageId) const;
    bool HasState(int32_t pageId) const;
    State* GetCurrent() const { return m_current; }
    WaitState& GetWait() const { return *m_wait; }
    ConfirmPopupState& GetConfirm() const { return *m_confirm; }
    MenuState& GetMenu() const { return *m_menu; }
    SubMenuState& GetSubMenu() const { return *m_subMenu; }
    PlayerInfoState& GetPlayerInfo() const { return *m_playerInfo; }
    TutorialPlayerInfoState& GetTutorial() const { return *m_tutorial; }
    PlayStyleWindowState& GetTimeWindow() const { return *m_timeWindow; }
    PlayStyleWindowState& GetTagWindow() const { return *m_tagWindow; }
    NoticePopupState& GetNotice() const { return *m_notice; }
    TitleListState& GetTitleList() const { return *m_titleList; }
    FerroluneListState& GetFavouriteList() const { return *m_favouriteList; }
    MatchHistoryState& GetHistory() const { return *m_history; }
    // The pick-one page last built (null before the first).
    PopupItemState* GetPopupItem() const { return m_popupItem.get(); }

    uint8_t returningToTop = 0;
    uint8_t stuck = 0;
    int32_t returnTarget = 0;

private:
    // Builds what a page needs just before it is entered (the pick-one page, the notice's texts).
    void PrepareState(int32_t pageId);

    ControllerService& m_controller;
    State* m_current = nullptr;
    std::unique_ptr<WaitState> m_wait;
    std::unique_ptr<ConfirmPopupState> m_confirm;
    std::unique_ptr<MenuState> m_menu;
    std::unique_ptr<SubMenuState> m_subMenu;
    std::unique_ptr<PlayerInfoState> m_playerInfo;
    std::unique_ptr<TutorialPlayerInfoState> m_tutorial;
    std::unique_ptr<PlayerNameEditState> m_nameEdit;
    std::unique_ptr<PlayStyleWindowState> m_timeWindow;
    std::unique_ptr<PlayStyleWindowState> m_tagWindow;
    std::unique_ptr<PopupItemState> m_popupItem;
    int32_t m_popupItemPage = 0;
    std::unique_ptr<NoticePopupState> m_notice;
    std::unique_ptr<TitleListState> m_titleList;
    std::unique_ptr<FerroluneListState> m_favouriteList;
    std::unique_ptr<MatchHistoryState> m_history;
};

} // namespace Scene::Profile
