#pragma once
// The character-select screen's running state: the menu frame, the four player panels and
// the characters on screen, the back-out popup, the game type's tutorial and the small
// state machine that runs the tutorial the first time, replays the picks of the previous
// game of a series, waits for every player to decide while the guide character comments,
// and starts the match or goes back. The character-select scene creates it, calls Update
// once a frame, draws its tutorial and reads storySkipped and IsAllDecided when it leaves.
//
//   3 tutorial -> 0 prepare -> 1 replay (first part) -> 2 replay (second part) -> 4 select
//   4 -> 5 back-out popup | 6 skip popup -> 8 (yes) or 4 (no)
//   4 -> 7 online start -> 8 leave;  4 -> 8 leave (offline)
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/MatchSetup/CharSelectServices.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"

struct NetSession;

namespace Scene::Common::UI {

class game_MenuHeader;
class game_MenuFooter;
class game_MenuBackground;
class game_TutorialBase;
class CmnPopupController;
class YesNoPopupController;

// What the flow reads and starts outside the UI: the game state's series, members and
// picks, the scene objects, the online state, the screen fade, the music and the sounds.
// The default reaches the game's own; tests install their own with SetCharSelectFlowHost.
class CharSelectFlowHost {
public:
    virtual ~CharSelectFlowHost() = default;

    // Game state.
    virtual bool IsStory();
    virtual int32_t GetGameIndex();   // the current game of the series
    virtual int32_t GetGameType();    // the game type of the current game (1-4 name one)
    virtual int32_t GetSeriesMode();
    // The player's first member record excludes the player from the replay.
    virtual bool IsMemberFlagged(int32_t player);
    virtual int32_t GetMemberCharacter(int32_t player, int32_t slot);
    virtual int32_t GetMemberAge(int32_t player, int32_t slot);
    virtual void SetMemberAge(int32_t player, int32_t slot, int32_t age);
    virtual int32_t GetLastPick(int32_t player);
    virtual void SetLastPick(int32_t player, int32_t character);
    virtual int32_t GetCurrentPick(int32_t player);
    virtual int32_t GetTeamMemberId(int32_t player);
    virtual void ResetResultWork();
    virtual int32_t GetMainPlayerPad();
    // The system data's flag byte of a pad.
    virtual uint8_t GetPadFlagByte(int32_t pad);

    // Scene objects: the id of the object made from the script entry of that name, -1 when
    // there is none.
    virtual int32_t CreateObject(const char* name);
    virtual void DeleteObject(int32_t id);
    // The ETC manager's match-kind word (a quick match).
    virtual bool IsQuickMatch();

    // Online: an online battle or room in progress; an online match running (the online
    // flow's online-match word); the session record (null when none); the join-slot sync;
    // the decision sender.
    virtual bool IsOnlineBattle();
    virtual bool IsOnlineMatch();
    virtual NetSession* GetSession();
    virtual void SyncJoinedSlots();
    virtual void SendDecision(int32_t slot, int32_t character, int32_t teamMember, uint8_t flag);

    // Screen, music, sounds.
    virtual void FadeOutInstant();
    virtual void FadeIn(int32_t frames);
    virtual void FadeOut(int32_t frames);
    virtual void ShowLoadingFade();
    virtual bool IsFadeFinished();
    virtual void PlayBgm(int32_t cue, int32_t volume);
    virtual void FadeBgmVolume(int32_t percent, int32_t frames);
    // "se023.wav", "se024.wav", "se3010.wav".
    virtual void PlaySe(const char* file);
};

CharSelectFlowHost& GetCharSelectFlowHost();
// nullptr restores the game's own. The caller keeps ownership.
void SetCharSelectFlowHost(CharSelectFlowHost* host);

class CharSelectFlow {
public:
    enum State : int32_t {
        kPrepare = 0,
        kReplayFirst = 1,
        kReplaySecond = 2,
        kTutorial = 3,
        kSelect = 4,
        kBackOutPopup = 5,
        kSkipPopup = 6,
        kOnlineStart = 7,
        kLeave = 8,
    };
    static constexpr int32_t kPanels = 4;
    static constexpr int32_t kMembers = 5;
    static constexpr uint32_t kReplayColour = 0xFFAFFFFFu;
    // A member slot flag of a slot played from elsewhere.
    static constexpr uint32_t kRemoteSlot = 0x80000u;

    CharSelectFlow();
    ~CharSelectFlow();
    CharSelectFlow(const CharSelectFlow&) = delete;
    CharSelectFlow& operator=(const CharSelectFlow&) = delete;

    void Create();
    // One frame; 1 once the leave wait is over, else 0.
    int32_t Update();
    void Release();

    CharSelectPanel* GetPanel(int32_t i) const;
    game_TutorialBase* GetTutorial() const { return tutorial.get(); }
    bool IsStorySkipped() const { return storySkipped != 0; }
    bool IsAllDecided();

    std::vector<int32_t> objectIds;
    std::unique_ptr<game_MenuHeader> header;
    std::unique_ptr<game_MenuFooter> footer;
    std::unique_ptr<game_MenuBackground> background;
    std::unique_ptr<CharSelectPanel> panels[kPanels];
    std::unique_ptr<CharSelectOptionWindow> optionWindow;
    std::unique_ptr<CharaImageSet> imageSet;
    std::unique_ptr<CharaStatusTable> statusTable;
    std::unique_ptr<TeamCharacterSet> teamCharacters;
    std::unique_ptr<CharSelectChoice> playerChoice;
    int32_t startWait = 0, startWaitLength = 160;
    int32_t exitWait = 0, exitWaitLength = 60;
    int32_t competitionWait = 0, competitionWaitLength = 45;
    int32_t replayStep = 0, replayStepLength = 45;
    int32_t replayCount = 0, replayCountLength = 60;
    int32_t talkWait = 0, talkWaitLength = 280;
    std::unique_ptr<game_TutorialBase> tutorial;
    CmnPopupController* activePopup = nullptr;
    std::unique_ptr<YesNoPopupController> yesNoPopup;
    int32_t state = kPrepare;
    int32_t talkStep = 0;
    int32_t replayMarked = 0;
    int32_t storySkipped = 0;

private:
    void Prepare();
    void Replay(int32_t part);
    void UpdateSelect();
    void UpdatePopup();
    void UpdateOnlineStart();
    void Talk();
    void Speak(const char* textId);
    void OpenPopup(int32_t nextState, CharSelectPanel& panel);
    void SetAllInput(bool enabled);
    bool AnyDecisionAnimating();
    void CopyPicks();
    // The local member slot number (1-4), 0 when the online match has none.
    int32_t LocalSlot();
    void UpdateParts();
};

} // namespace Scene::Common::UI
