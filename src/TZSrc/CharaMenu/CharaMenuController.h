#pragma once
// The character menu's flow (scene 28): one controller for the whole run. Each visit
// BuildScreen builds the widgets, the scene objects and the name-check worker, UpdateFrame
// runs one frame of the state machine below and ReleaseScreen takes the visit down again.
//
//   0 top menu -> 2 team select | 13 scout | 22 leaving (next scene 7);   1 tutorial -> 0
//   2 -> 3 member editing | 4 club-room question | 5 back question | 6 short-team question
//     | 0 | 22;   3 -> 2 | 7 skill view | 9 character select;   4 -> 22 | 2
//   5 -> 6 | 22 | 0 | 2;   6 -> 22 | 0 | 2
//   7 <-> 8 skill detail, 7 -> 3;   9 -> 3 | 10 sort | 11 skill view;   11 <-> 12, 11 -> 9
//   13 scout list -> 0 | 14 sort | 15 no-ticket notice | 16 skill view | 18 cost question
//   16 <-> 17, 16 -> 13;   18 -> 19 scout result | 13;   19 -> 13
//
// Opened from the club room (OpenAtTeam (1, team)) the visit starts in member editing of
// that team and every way out of team editing leaves for the club room (scene 27). The
// menu edits a working copy of the saved team block; a save writes back the members, the
// names and the name-upload word only. Team names typed on the keyboard (or, online,
// received from the online flow) pass the banned-word check on the worker thread; the
// check's state word hands the name over.
//
// Everything outside the flow (scene objects, fades, keys, sounds, the save record, the
// background, header, footer, user resource and tutorial, the popups, the keyboard, the
// online flow, the save sequence) goes through CharaMenuHost; the game's own is the
// default, tests install theirs. The widgets of team editing are the controller's own.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/CharaMenu/CharaMenuBlock.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaCompare.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaDetail.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaList.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuScoutResultPopup.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillDetailPopup.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuConfirmButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamCustom.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTopButton.h"

class TeamCharacterSet;
class game_ThreadObject;

namespace Scene::Common::UI {
struct ToggleTabDesc;
}

namespace Scene::CharaMenu {

// A footer guide: its text id and glyph (0 "OK", 2 "NG", 12 "North", 18 "West").
struct FooterGuide {
    const char* textId;
    int32_t glyph;
};

class CharaMenuHost {
public:
    virtual ~CharaMenuHost();

    // ---- Scene objects, fades, keys, sounds -------------------------------------------------
    // The id of a new group-0 object of that script entry (0: none).
    virtual int32_t CreateSceneObject(const char* name);
    virtual void DeleteSceneObject(int32_t id);
    virtual bool IsFadeFinished();
    // The menu pad.
    virtual bool IsKeyTrigger(int32_t key);
    virtual bool IsKeyRepeat(int32_t key);
    virtual void PlaySe(const char* wave);
    // A line on stderr ("charamenu: <text>") for whoever follows the run.
    virtual void Note(const char* text);

    // ---- Save record and save sequence ------------------------------------------------------
    virtual SystemData* Record();
    virtual bool IsSaveFlagSet(uint32_t mask);
    virtual void StartSave();
    virtual bool IsSaveRunning();
    // The club room's entry-mode word.
    virtual void SetClubRoomEntryMode(int32_t mode);
    // The scene has a screen (a task the scene controller can start).
    virtual bool IsSceneBuilt(int32_t scene);

    // ---- The frame around the menu ----------------------------------------------------------
    // Background, header (its image by where the menu was opened from), footer with its
    // guide character, user resource and tutorial; made for one visit.
    virtual void BuildFrame(bool fromClubRoom);
    virtual void ReleaseFrame();
    // Background, header, footer and user resource, once a frame.
    virtual void UpdateFrame();
    virtual void SetFooterGuides(const FooterGuide* guides, int32_t count);
    virtual void SetGuideCharacterVisible(bool visible);
    virtual void SpeakGuide(const char* textId);
    virtual void PushHeaderImage(const char* name);
    virtual void PopHeaderImage();
    virtual void ShowResourceUnit(int32_t unit, bool shown);
    virtual void StartTutorial();
    virtual void UpdateTutorial();
    virtual bool IsTutorialActive();
    // The menu's figures (null when the screen has none).
    virtual TeamCharacterSet* BuildCharacters();
    virtual void ReleaseCharacters();
    virtual void UpdateCharacters();

    // ---- Popups -----------------------------------------------------------------------------
    enum Popup : int32_t {
        kPopupNone = -1, kPopupNotice = 0, kPopupYesNo = 1, kPopupSelect = 2, kPopupCost = 3, kPopupSort = 4
    };
    virtual void OpenNotice(const char* messageId, const char* itemId);
    virtual void OpenYesNo(const char* messageId, const char* yesId, const char* noId);
    virtual void OpenSelect(const char* messageId, const char* item0, const char* item1, const char* cancelId);
    virtual void UpdatePopup(int32_t popup);
    // Its window is opening or open.
    virtual bool IsPopupShowing(int32_t popup);
    // Yes/no and cost: 0 yes; select: the item, -1 the cancel item.
    virtual int32_t GetPopupAnswer(int32_t popup);
    // The cost question: the text with its argument text id (the character's name), the
    // tickets before and after.
    virtual void OpenCost(const char* textId, const char* argumentId, int32_t before, int32_t after);
    // The toggle-button popup with one tab of groups.
    virtual void OpenToggle(const char* titleId, const char* messageId, const std::vector<Common::UI::ToggleTabDesc>& tabs,
                            int32_t viewOption, uint32_t viewFlag);
    // After the toggle popup closed: true with OK, and which item of each group is on.
    virtual bool GetToggleAnswer(std::vector<int32_t>* chosen);
    // The resource bar reads its amounts again.
    virtual void UpdateResourceAmounts();

    // ---- Character voices -------------------------------------------------------------------
    // The file's size in bytes, -1 when it is missing.
    virtual int64_t GetFileSize(const char* path);
    virtual void* GetFileBuffer(int32_t slot);
    // Queues the read of `size` bytes of the file into the buffer; false when no request
    // could be made.
    virtual bool RequestRead(void* buffer, const char* path, uint32_t size, int32_t* request);
    virtual bool IsReadDone(int32_t request);
    virtual bool IsReadFailed(int32_t request);
    // Frees a finished request.
    virtual void ReleaseRead(int32_t request);
    // Takes a request back whatever its state: an issued read is waited for, so nothing
    // writes into its buffer afterwards.
    virtual void CancelRead(int32_t request);
    // Sound slot 23 built from the pack in the buffer; false when the pack is no sound pack.
    virtual bool SetupVoiceSlot(const void* pack, uint32_t size);
    // Sound slot 23 emptied (no pack).
    virtual void ClearVoiceSlot();
    virtual void PlayVoice(const char* cue);
    virtual void StopVoice();

    // ---- Keyboard and online flow -----------------------------------------------------------
    virtual bool HasKeyboard();
    virtual bool IsKeyboardShowing();
    // Opens the on-screen keyboard on the buffer (at most 13 characters).
    virtual void OpenKeyboard(char16_t* buffer, int32_t units);
    // The keyboard's answer this frame (3 confirmed).
    virtual int32_t GetKeyboardStatus();
    virtual void DetachKeyboard(const char16_t* buffer);
    virtual bool IsOnline();
    virtual bool IsFlowBusy();
    virtual int32_t GetFlowStep();
    // Online team-name entry: the flow receives into `buffer`.
    virtual void RequestOnlineName(char16_t* buffer);
    // Runs on the worker thread: the banned-word check of a 64-unit name.
    virtual int32_t CheckName(char16_t* text, std::size_t units);
    virtual game_ThreadObject* CreateWorker();
};

class CharaMenuController {
public:
    enum State : uint8_t {
        kStateTopMenu = 0,
        kStateTutorial = 1,
        kStateTeamSelect = 2,
        kStateMemberEdit = 3,
        kStateClubRoomQuestion = 4,
        kStateBackQuestion = 5,
        kStateShortTeamQuestion = 6,
        kStateSkillView = 7,
        kStateSkillDetail = 8,
        kStateCharaSelect = 9,
        kStateSelectSort = 10,
        kStateSelectSkillView = 11,
        kStateSelectSkillDetail = 12,
        kStateScout = 13,
        kStateScoutSort = 14,
        kStateNoTicket = 15,
        kStateScoutSkillView = 16,
        kStateScoutSkillDetail = 17,
        kStateScoutCost = 18,
        kStateScoutResult = 19,
        kStateLeaving = 22,
        kStateNone = 23,
    };
    enum Key : int32_t { kKeyDecide = 3, kKeyBack = 4, kKeyConfirm = 5, kKeyUp = 7, kKeyDown = 8, kKeyLeft = 9,
                         kKeyRight = 10, kKeyRemove = 11, kKeyDetail = 14, kKeyPrevTeam = 15, kKeyNextTeam = 16,
                         kKeyRename = 18, kKeySort = 11, kKeyVoice = 18 };
    enum NameCheck : uint8_t { kCheckIdle = 0, kCheckRequested = 1, kCheckAccepted = 2, kCheckRefused = 3 };
    static constexpr int32_t kNodes = 16;
    static constexpr int32_t kConfirmCursor = 5;
    static constexpr int32_t kPopupDelay = 10;
    static constexpr uint32_t kTutorialMask = 1024;
    static constexpr int32_t kOnlineEntrySteps[2] = {118, 119};
    // The online team-name request of the online flow.
    static constexpr int32_t kRequestTeamName = 66;
    static constexpr int32_t kClubRoomEntryMode = 2;
    static constexpr int32_t kNobody = 127;
    static constexpr int32_t kGameTypes = 4;
    // Skills of each game-type tab (race, basketball, dodgeball, eating race).
    static constexpr int32_t kSkillCounts[kGameTypes] = {1, 1, 3, 2};
    static constexpr int32_t kVoiceSoundSlot = 23;
    static constexpr int32_t kVoiceSoundType = 4;
    static constexpr int32_t kVoiceChannel = 13;
    // The character lists' view rectangle (2D units).
    static constexpr float kListX = 24.000011f, kListY = 220.00011f, kListW = 364.00018f, kListH = 426.66687f;
    // The tabs 1-5: the first four built-in teams and the fixed list.
    static constexpr int32_t kBuiltinTeamTabs = 4;
    static constexpr int32_t kFixedTab[5] = {5, 56, 66, 67, 125};

    CharaMenuController();
    ~CharaMenuController();
    CharaMenuController(const CharaMenuController&) = delete;
    CharaMenuController& operator=(const CharaMenuController&) = delete;

    // Null restores the game's host. The caller keeps ownership.
    void SetHost(CharaMenuHost* host);

    // Builds the visit, opening where the menu's place (CharaMenuPlace: OpenAtTeam) says; a
    // team outside 0..4 from the club room opens the top menu.
    void BuildScreen();
    void ReleaseScreen();
    // One frame; true once the menu has finished (GetNextSceneId tells where to).
    bool UpdateFrame();
    bool IsBuilt() const { return built; }
    int32_t GetNextSceneId() const { return nextSceneId; }
    char16_t* GetReceivedNameBuffer() { return nameReceiveBuffer; }

    bool CanAcceptInput();
    // Team t's members and name are as saved (t = -1: all five).
    bool IsTeamUnchanged(int32_t team) const;
    // Some changed team has an empty slot.
    bool HasShortChangedTeam() const;
    // Empties the slot and closes up the members behind it.
    void RemoveMember(int32_t team, int32_t slot);
    // The worker's body (the argument: the controller); the pause in milliseconds.
    static int32_t NameCheckWorker(void* controller);

    // The scout list and the select list (of team `t`) with their tabs. A re-sort with the
    // flags stored does nothing at all.
    void BuildScoutList(bool resort, int32_t ascending, int32_t byDefault);
    void BuildSelectList(int32_t t, bool resort, int32_t ascending, int32_t byDefault);
    // The sort popup's one tab: two rows of two items, the current flags' items on.
    static std::vector<Common::UI::ToggleTabDesc> MakeSortTabs(int32_t byDefault, int32_t ascending);
    // The voice buffer's file-buffer slot and size (the scene allocates them).
    void SetVoiceBuffer(int32_t bufferSlot, int32_t size);
    // One step of the voice player (before the state's handler runs).
    void UpdateVoice();
    // The pack and cue of a character's voice ("" for an id without a record).
    static std::string MakeVoicePackPath(int32_t character);
    static std::string MakeVoiceCue(int32_t character);

    // Widgets (the scene body draws them).
    game_FerroluneMenuTopButton* GetTopButton(int32_t i);
    game_FerroluneMenuTeamButton* GetTeamButton(int32_t i);
    game_FerroluneMenuTeamPanel& GetTeamPanel() { return teamPanel; }
    game_FerroluneMenuConfirmButton& GetConfirmButton() { return confirmButton; }
    game_FerroluneMenuTeamCustom& GetTeamView() { return teamView; }
    game_FerroluneMenuCharaList& GetSelectList() { return selectList; }
    game_FerroluneMenuCharaCompare& GetComparePanel() { return comparePanel; }
    game_FerroluneMenuCharaList& GetScoutList() { return scoutList; }
    game_FerroluneMenuCharaDetail& GetDetailPanel() { return detailPanel; }
    game_FerroluneMenuSkillDetailPopup& GetSkillDetailPopup() { return skillDetailPopup; }
    game_FerroluneMenuScoutResultPopup& GetScoutResultPopup() { return scoutResultPopup; }
    int32_t GetNode(int32_t index) const;

    // ---- The visit's record (read by tests) ----------------------------------------------
    CharaMenuBlock work{};
    std::vector<int32_t> nodes;
    game_FerroluneMenuTopButton topButtons[2];
    game_FerroluneMenuTeamPanel teamPanel;
    game_FerroluneMenuTeamButton teamButtons[kBlockTeams];
    game_FerroluneMenuConfirmButton confirmButton;
    game_FerroluneMenuTeamCustom teamView;
    game_FerroluneMenuCharaList selectList;
    game_FerroluneMenuCharaCompare comparePanel;
    game_FerroluneMenuCharaList scoutList;
    game_FerroluneMenuCharaDetail detailPanel;
    game_FerroluneMenuSkillDetailPopup skillDetailPopup;
    game_FerroluneMenuScoutResultPopup scoutResultPopup;
    int32_t currentPopup = CharaMenuHost::kPopupNone;
    uint8_t state = kStateNone;
    uint8_t requestedState = kStateNone;
    int32_t greeted = 0;
    int32_t busy = 0;
    uint8_t topCursor = 0;
    uint8_t team = 0;
    uint8_t slot = 0;
    uint8_t editGameType = 0, editSkill = 0;
    uint8_t selectGameType = 0, selectSkill = 0;
    uint8_t scoutGameType = 0, scoutSkill = 0;
    int32_t sortAscending = 1;
    int32_t sortDefault = 1;
    int32_t saveRequested = 0;
    int32_t scoutableNow[kNobody] = {};
    int32_t replacedMember = kNobody;
    // The voice player: the character asked for, the one whose pack is being read and the
    // one whose pack is in the buffer and slot 23 (127 none); the pending read (-1 none).
    int32_t voiceWanted = kNobody;
    int32_t voiceLoading = kNobody;
    int32_t voiceLoaded = kNobody;
    int32_t voiceRequest = -1;
    int32_t voiceBufferSlot = -1;
    int32_t voiceBufferSize = 0;
    uint32_t voiceLoadingSize = 0;
    // The list plays its decide and takes no keys until it ends.
    int32_t listInputLocked = 0;
    int32_t popupDelay = 0;
    // Owned by the worker while nameCheckState is 1.
    char16_t nameCheckBuffer[kTeamNameUnits] = {};
    char16_t nameEntryBuffer[kTeamNameUnits] = {};
    char16_t nameReceiveBuffer[kTeamNameUnits] = {};
    std::atomic<uint8_t> nameCheckState{kCheckIdle};
    int32_t nextSceneId = 7;
    int32_t fromClubRoom = 0;
    int32_t clubRoomTeam = 0;

private:
    CharaMenuHost& H() const;
    void EnterState(uint8_t n);
    void Request(uint8_t n) { requestedState = n; }
    void AttachNode(int32_t index, const char* name);
    void RemoveNode(int32_t index);
    void ReloadWork();
    void SaveWork();
    void ShowGuides(const FooterGuide* guides, int32_t count, bool guideCharacter);
    void SpeakTopCursor();
    void BackToTopMenu();
    // Moves a cursor over 0..last by the up/down (or left/right) keys with the edge rule; true
    // when it moved.
    bool MoveCursor(uint8_t* cursor, int32_t last, int32_t keyMinus, int32_t keyPlus);
    void OpenPopup(int32_t popup);
    bool PopupAnswered();
    bool InputHidden();
    void TakeNameResults();
    void StartRename();
    void LeaveTeamEditing(bool save);
    // True (with the buzzer and, once, a line naming it) when the scene has no screen.
    bool StayIfSceneUnbuilt(int32_t scene);

    void UpdateTopMenu();
    void UpdateTutorial();
    void UpdateTeamSelect();
    void UpdateMemberEdit();
    void UpdateClubRoomQuestion();
    void UpdateBackQuestion();
    void UpdateShortTeamQuestion();
    void UpdateTeamWidgets(bool memberEditing);

    void UpdateSkillView();
    void UpdateCharaSelect();
    void UpdateSortAnswer(bool scout);
    void UpdateSelectSkillView();
    void UpdateSkillDetail(uint8_t back);
    void UpdateScout();
    void UpdateNoTicket();
    void UpdateScoutSkillView();
    void UpdateScoutCost();
    void UpdateScoutResult();
    void OpenSortPopup();
    // The skill detail popup takes the skill and the window-open sound plays.
    void PrepareSkillDetail(const CharaSkillRef& skill);
    // A skill view's press: `busy` follows it while the popup's state waits; when it has
    // ended the popup takes the skill.
    void TakePanelPress(bool deciding, bool decided, const CharaSkillRef& skill, uint8_t detail);
    void AssignChosen(int32_t chosen);
    // Closes up the team's members towards slot 0.
    void CompactTeam(int32_t t);
    // The compare panel's candidate: the select list's current character (none: the empty look).
    void RefreshCompareRight();
    // Entering character select for `slot`: the member kept, the list built afresh.
    void OpenCharaSelect();
    // The list's current button (null when the tab is empty).
    static game_FerroluneMenuCharaButton* CurrentButton(game_FerroluneMenuCharaList& list);
    // A cursor key of the lists' tabs: previous/next with the edge rule on the first/last tab.
    bool MoveListTab(game_FerroluneMenuCharaList& list);
    // The teams the buttons read: the working copy.
    class WorkTeams : public ICharaMenuTeams {
    public:
        explicit WorkTeams(const CharaMenuBlock& b) : block(b) {}
        int32_t GetMember(int32_t t, int32_t s) const override;
        const CharaMenuBlock& block;
    };
    WorkTeams workTeams{work};
    bool voiceRefusedNamed[kNobody + 1] = {};

    CharaMenuHost* host = nullptr;
    TeamCharacterSet* characters = nullptr;
    game_ThreadObject* nameWorker = nullptr;
    bool built = false;
    bool clubRoomUnbuiltNamed = false;
    // The member-editing guides shown ("text;text;"), so they are laid out only on a change.
    std::string shownGuides;
};

CharaMenuController& GetCharaMenuController();

} // namespace Scene::CharaMenu
