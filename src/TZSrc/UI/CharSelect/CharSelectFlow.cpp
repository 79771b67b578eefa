/*
 * Runs the character-select screen as a state machine stepped once per frame, and implements the
 * default host through which it reaches game state, network, fades and sound. Create must come
 * before the first useful Update: it builds the parts and chooses the tutorial or the replay
 * preparation as the first state. Update advances the menu frame, then calls the current state's
 * handler, which sets the next state itself. The handlers share frame counters that run up to a
 * length and then act, and talkStep, which tracks the guide character's lines. Picks stored when a
 * match starts drive the replay before the next game.
 */
#include "TZSrc/UI/CharSelect/CharSelectFlow.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/MatchSetup/JoinSlotSync.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace Scene::Common::UI {

namespace {

constexpr const char* kObjectNames[] = {"Header", "GuideCharacter", "BG", "Canvas", "Tutorial"};

// Guards the game state's tables: players 0 to 3 and member slots 0 to 4 pass. Callers that need
// only the player leave the slot at 0.
bool InTable(int32_t player, int32_t slot = 0)
{
    return player >= 0 && player < CharSelectFlow::kPanels && slot >= 0 && slot < CharSelectFlow::kMembers;
}

CharSelectFlowHost* g_host = nullptr;

} // namespace

// ---- The game's own host -------------------------------------------------------------------

bool CharSelectFlowHost::IsStory() { return false; }
int32_t CharSelectFlowHost::GetGameIndex() { return GetGameState()->currentEvent; }
int32_t CharSelectFlowHost::GetGameType()
{
    const int32_t game = GetGameState()->currentEvent;
    // An event index outside the table gives type 0, which the flow treats as a game without a
    // tutorial topic or a status line.
    return game >= 0 && game < GameState::kEventCount ? GetGameState()->eventRules[0].gameTypes[game] : 0;
}
int32_t CharSelectFlowHost::GetSeriesMode() { return GetLocalMatchMenuWork().style; }
bool CharSelectFlowHost::IsMemberFlagged(int32_t player)
{
    // A player without a first member record counts as flagged too, so Prepare leaves that
    // player's ages and panel alone.
    const GameCharaEntry* leader = InTable(player) ? GetGameState()->GetTeamMember(player, 0) : nullptr;
    return leader == nullptr || leader->undecided();
}
int32_t CharSelectFlowHost::GetMemberCharacter(int32_t player, int32_t slot)
{
    const GameCharaEntry* member = InTable(player, slot) ? GetGameState()->GetTeamMember(player, slot) : nullptr;
    return member ? member->chara : -1;
}
// A member's age is its fatigue level (0..4), kept with the team member in the game state.
int32_t CharSelectFlowHost::GetMemberAge(int32_t player, int32_t slot)
{
    const GameCharaEntry* member = InTable(player, slot) ? GetGameState()->GetTeamMember(player, slot) : nullptr;
    return member ? member->optionByte() : 0;
}
void CharSelectFlowHost::SetMemberAge(int32_t player, int32_t slot, int32_t age)
{
    // The level is clamped before it is narrowed to a byte, so a negative age is stored as 0 and
    // not as a large value.
    if (GameCharaEntry* member = InTable(player, slot) ? GetGameState()->GetTeamMember(player, slot) : nullptr)
        member->SetOptionByte(uint8_t(std::clamp(age, 0, 4)));
}
int32_t CharSelectFlowHost::GetLastPick(int32_t player)
{
    const int32_t* last = InTable(player) ? GetGameState()->GetPlayerLastChara(player) : nullptr;
    return last ? *last : -1;
}
void CharSelectFlowHost::SetLastPick(int32_t player, int32_t character)
{
    if (int32_t* last = InTable(player) ? GetGameState()->GetPlayerLastChara(player) : nullptr)
        *last = character;
}
int32_t CharSelectFlowHost::GetCurrentPick(int32_t player) { return GetGameState()->GetPlayerCharaId(player); }
int32_t CharSelectFlowHost::GetTeamMemberId(int32_t player)
{
    return InTable(player) ? GetGameState()->GetTeamMemberId(player) : -1;
}
void CharSelectFlowHost::ResetResultWork() { GetGameState()->ResetResultWork(); }
int32_t CharSelectFlowHost::GetMainPlayerPad() { return GetGameState()->GetMainPlayerPad(); }
uint8_t CharSelectFlowHost::GetPadFlagByte(int32_t) { return 0; }

int32_t CharSelectFlowHost::CreateObject(const char* name)
{
    const GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
    return object ? object->id : -1;
}
void CharSelectFlowHost::DeleteObject(int32_t id)
{
    if (id >= 0)
        GAME_CETCManager::GetInstance().DeleteObjectByID(id);
}
bool CharSelectFlowHost::IsQuickMatch() { return TeamSelectWork::OnlineSelection() != 0; }

bool CharSelectFlowHost::IsOnlineBattle() { return ::IsOnlineBattle(); }
bool CharSelectFlowHost::IsOnlineMatch() { return NetworkFlow::GetOnlineMatchWord() != 0; }
NetSession* CharSelectFlowHost::GetSession() { return GetNetSession(); }
void CharSelectFlowHost::SyncJoinedSlots() { MatchSetup::SyncJoinedSlots(); }
void CharSelectFlowHost::SendDecision(int32_t slot, int32_t character, int32_t teamMember, uint8_t flag)
{
    GAME_CNetworkCtrl::GetInstance().SendDecision(slot, character, teamMember, 0, 0, 0, 0, flag);
}

void CharSelectFlowHost::FadeOutInstant() { ::FadeOutInstant(); }
void CharSelectFlowHost::FadeIn(int32_t frames) { ::FadeIn(frames); }
void CharSelectFlowHost::FadeOut(int32_t frames) { ::FadeOut(frames); }
void CharSelectFlowHost::ShowLoadingFade() { ::ShowLoadingFade(); }
bool CharSelectFlowHost::IsFadeFinished() { return ::IsFadeFinished(); }
void CharSelectFlowHost::PlayBgm(int32_t cue, int32_t volume)
{
    int32_t bank = 0, slot = 0;
    PlayBgmById(cue, &bank, &slot, 4, volume);
}
void CharSelectFlowHost::FadeBgmVolume(int32_t percent, int32_t frames) { ::FadeBgmVolume(percent, frames); }
void CharSelectFlowHost::PlaySe(const char* file) { PlaySeByName(MakeName32(file)); }

CharSelectFlowHost& GetCharSelectFlowHost()
{
    // The default host is built on first use and serves whenever no replacement is installed.
    static CharSelectFlowHost own;
    return g_host ? *g_host : own;
}

// Only the pointer is kept. An installed host must outlive its use by the flow, including the
// flow's destructor, which asks for the host again to delete the scene objects.
void SetCharSelectFlowHost(CharSelectFlowHost* host) { g_host = host; }

// ---- The flow ------------------------------------------------------------------------------

CharSelectFlow::CharSelectFlow() = default;

CharSelectFlow::~CharSelectFlow() { Release(); }

CharSelectPanel* CharSelectFlow::GetPanel(int32_t i) const { return i >= 0 && i < kPanels ? panels[i].get() : nullptr; }

void CharSelectFlow::Create()
{
    CharSelectFlowHost& host = GetCharSelectFlowHost();
    ICharSelectParts& parts = GetCharSelectParts();
    // Each id keeps the index of its name. A name without an object leaves -1 here, which the
    // default DeleteObject ignores on release.
    objectIds.assign(std::size(kObjectNames), 0);
    for (size_t i = 0; i < objectIds.size(); ++i)
        objectIds[i] = host.CreateObject(kObjectNames[i]);

    footer = std::make_unique<game_MenuFooter>();
    footer->Initialize(0, nullptr, nullptr);
    footer->ClearGuides();
    if (host.IsStory())
        footer->AddGuide("Story_Guide_1", 12);
    // During an online match the return guide is left out of the footer.
    if (!host.IsOnlineMatch())
        footer->AddGuide("GB_Return", 2);
    footer->AddGuide("GB_Decide", 0);
    footer->LayoutGuides();

    header = std::make_unique<game_MenuHeader>();
    header->Setup("Race_PreparationRace_Text.hip", nullptr, 0, nullptr);
    background = std::make_unique<game_MenuBackground>();
    background->Load(128);
    background->SetMode(0);

    // The order matters from here on: the character set is built from raw pointers to the image
    // set and the status table, and the panels then receive raw pointers to the character set and
    // the player choice. Each must exist before the part that borrows it.
    imageSet = std::make_unique<CharaImageSet>();
    imageSet->Create();
    imageSet->Load(1);
    statusTable = std::make_unique<CharaStatusTable>();
    statusTable->Create();
    statusTable->Load();
    teamCharacters = std::make_unique<TeamCharacterSet>();
    teamCharacters->Create();
    teamCharacters->Build(imageSet.get(), statusTable.get());
    playerChoice = std::make_unique<CharSelectChoice>();
    for (int32_t i = 0; i < kPanels; ++i) {
        panels[i] = parts.CreatePanel();
        panels[i]->Initialize(i, teamCharacters.get(), playerChoice.get());
    }
    optionWindow = parts.CreateOptionWindow();
    optionWindow->Initialize();
    const bool onlineBattle = host.IsOnlineBattle();
    if (onlineBattle)
        optionWindow->SetOnlineMode();

    // The game type's topic. Any other type has no pages and no image archive: it is made
    // (the scene draws it) but never opened.
    const int32_t type = host.GetGameType();
    switch (type) {
    case 1: tutorial = std::make_unique<game_TutorialRun>(); break;
    case 2: tutorial = std::make_unique<game_TutorialDodge>(); break;
    case 3: tutorial = std::make_unique<game_TutorialBasket>(); break;
    case 4: tutorial = std::make_unique<game_TutorialDidaz>(); break;
    default: tutorial = std::make_unique<game_TutorialBase>(); break;
    }
    tutorial->Setup();
    const bool known = type >= 1 && type <= 4;
    // The tutorial opens by itself only for a type with a topic, while that topic's flag is unset
    // and outside an online battle, where one player reading would hold up the others. Otherwise
    // the flow goes straight to Prepare.
    if (known && !GetTutorialServices().isFlagSet(tutorial->topicFlag) && !onlineBattle) {
        tutorial->Open();
        state = kTutorial;
    } else {
        state = kPrepare;
    }

    talkStep = 0;
    activePopup = nullptr;
    yesNoPopup = std::make_unique<YesNoPopupController>();
    storySkipped = 0;
    replayMarked = 0;
    // Release does not touch these counters, so they are set again here for a flow that is created
    // a second time.
    startWait = 0, startWaitLength = 160;
    exitWait = 0, exitWaitLength = 60;
    competitionWait = 0, competitionWaitLength = 45;
    replayStep = 0, replayStepLength = 45;
    replayCount = 0, replayCountLength = 60;
    talkWait = 0, talkWaitLength = 280;

    host.FadeOutInstant();
    host.FadeIn(30);
    host.PlayBgm(0, 100);
    // The music is first dropped to half volume at once and then raised to full over the same 30
    // frames as the screen's fade-in. Swapping the two calls would leave it at half.
    host.FadeBgmVolume(50, 0);
    host.FadeBgmVolume(100, 30);
}

// Tears down in the order of borrowing: the panels go before the characters and the player choice
// they point to, and the characters before the tables they were built from. It may run on a flow
// that was never created or is already released, since each part is tested before its own release
// call and the id list is emptied.
void CharSelectFlow::Release()
{
    CharSelectFlowHost& host = GetCharSelectFlowHost();
    for (int32_t id : objectIds)
        host.DeleteObject(id);
    objectIds.clear();
    for (std::unique_ptr<CharSelectPanel>& panel : panels) {
        if (panel)
            panel->Release();
        panel.reset();
    }
    if (teamCharacters)
        teamCharacters->ReleaseCharacters();
    teamCharacters.reset();
    statusTable.reset();
    if (imageSet)
        imageSet->ReleaseAll();
    imageSet.reset();
    if (header)
        header->Release();
    header.reset();
    if (footer)
        footer->Reset();
    footer.reset();
    background.reset();
    optionWindow.reset();
    if (tutorial)
        tutorial->Release();
    tutorial.reset();
    playerChoice.reset();
    // This pointer refers to the yes/no popup, so it is cleared before its owner destroys the
    // object.
    activePopup = nullptr;
    yesNoPopup.reset();
}

void CharSelectFlow::UpdateParts()
{
    if (teamCharacters)
        teamCharacters->UpdateAll();
}

int32_t CharSelectFlow::Update()
{
    // The footer doubles as the mark of a created flow. The states below use the other parts
    // without testing them, so this check has to stay ahead of them.
    if (!footer)
        return 0;   // not created, or released
    header->Update();
    footer->Update();
    background->Update();
    switch (state) {
    case kPrepare: Prepare(); break;
    case kReplayFirst: Replay(0); break;
    case kReplaySecond: Replay(1); break;
    case kTutorial:
        tutorial->Update();
        UpdateParts();
        if (!tutorial->active)
            state = kPrepare;
        break;
    case kSelect: UpdateSelect(); break;
    case kBackOutPopup:
    case kSkipPopup: UpdatePopup(); break;
    case kOnlineStart: UpdateOnlineStart(); break;
    case kLeave:
        // The wait stops at its length, so after the 60th frame in this state each further call
        // keeps returning 1. The fades started on the way here take 30 frames and fit within it.
        if (exitWait < exitWaitLength)
            ++exitWait;
        return exitWait >= exitWaitLength ? 1 : 0;
    default: break;
    }
    return 0;
}

// Updates the fatigue of every player's team from the previous pick and readies the panels for the
// replay. With a last pick of 7 and members 7, 3 and 5 at ages 0, 3 and 1, the new ages are 4, 2
// and 0, and the second and third slots are marked.
void CharSelectFlow::Prepare()
{
    CharSelectFlowHost& host = GetCharSelectFlowHost();
    // The first game has no earlier pick to replay, and series mode 3 skips the replay as well;
    // both go directly to the selection.
    if (host.GetGameIndex() == 0 || host.GetSeriesMode() == 3) {
        host.ResetResultWork();
        for (auto& panel : panels)
            panel->Refresh();
        state = kSelect;
        return;
    }
    replayMarked = 0;
    for (int32_t i = 0; i < kPanels; ++i) {
        if (host.IsMemberFlagged(i))
            continue;
        const int32_t last = host.GetLastPick(i);
        for (int32_t j = 0; j < kMembers; ++j) {
            const int32_t age = host.GetMemberAge(i, j);
            if (host.GetMemberCharacter(i, j) == last) {
                // The picked member goes to the highest age whatever it had before. The panel gets
                // the old value, read before this write, together with the slot.
                host.SetMemberAge(i, j, 4);
                panels[i]->SetSlotAndPreviousAge(j, age);
                continue;
            }
            // Only members that had fatigue to lose are marked. If no player has one, the second
            // replay part is skipped.
            if (age != 0) {
                replayMarked = 1;
                panels[i]->MarkMemberSlot(j);
            }
            host.SetMemberAge(i, j, age > 1 ? age - 1 : 0);
        }
        panels[i]->Refresh();
    }
    // The panels' real states are parked in previousState while state serves as the replay's part
    // number. Every way out of Replay must put them back, or the selection would start with wrong
    // panel states.
    for (auto& panel : panels) {
        panel->previousState = panel->state;
        panel->state = 0;
        panel->replayValues[0] = 0;
    }
    state = kReplayFirst;
}

// Plays one part of the replay: a pause of 45 frames, then a count from 0 to 60 that the panels
// receive in replayValues. The first 44 calls return early, the 45th goes on with count 0, and the
// 105th, with count 60, ends the part.
void CharSelectFlow::Replay(int32_t part)
{
    CharSelectFlowHost& host = GetCharSelectFlowHost();
    if (part == 0)
        UpdateParts();
    if (replayStep < replayStepLength) {
        ++replayStep;
        if (replayStep < replayStepLength)
            return;
    }
    for (auto& panel : panels)
        panel->replayValues[part] = replayCount;
    // Count 0 is seen on a single frame, so the sound and the actions start once per part.
    if (replayCount == 0) {
        host.PlaySe(part == 0 ? "se024.wav" : "se023.wav");
        for (auto& panel : panels) {
            if (part == 0) {
                panel->SetCharacterColour(kReplayColour);
                panel->SetCharacterAction("915");
            } else {
                panel->SetTeamAction("910");
            }
        }
    }
    if (replayCount != replayCountLength) {
        ++replayCount;
        return;
    }
    // Both counters go back to zero so that the second part gets its own pause and count.
    replayCountLength = 60;
    replayCount = 0;
    replayStepLength = 45;
    replayStep = 0;
    if (part == 1) {
        for (auto& panel : panels) {
            panel->SetTeamAction("100");
            panel->state = panel->previousState;
        }
        state = kSelect;
        return;
    }
    for (auto& panel : panels) {
        panel->SetCharacterColour(0xFFFFFFFFu);
        panel->SetCharacterAction("100");
    }
    // Without a marked member the swap restores the parked states at once. With one, the panels
    // move on to part 1 and previousState stays untouched until that part ends.
    if (!replayMarked) {
        for (auto& panel : panels)
            std::swap(panel->state, panel->previousState);
        state = kSelect;
    } else {
        for (auto& panel : panels) {
            panel->state = 1;
            panel->replayValues[1] = 0;
        }
        state = kReplaySecond;
    }
}

void CharSelectFlow::SetAllInput(bool enabled)
{
    for (auto& panel : panels)
        panel->SetInputEnabled(enabled);
}

bool CharSelectFlow::AnyDecisionAnimating()
{
    bool animating = false;
    // The call stands left of the operator so that every panel is asked, even after one has
    // answered true.
    for (auto& panel : panels)
        animating = panel->IsDecisionAnimating() || animating;
    return animating;
}

// Stores the current picks as the last picks, which Prepare compares with the team members before
// the next game. It runs only when a match starts; backing out or skipping leaves the old picks in
// place.
void CharSelectFlow::CopyPicks()
{
    CharSelectFlowHost& host = GetCharSelectFlowHost();
    for (int32_t i = 0; i < kPanels; ++i)
        host.SetLastPick(i, host.GetCurrentPick(i));
}

// Sets up the shared yes/no popup for backing out or for skipping the story. nextState must be one
// of the two popup states, as UpdatePopup reads it again to tell which question was answered.
void CharSelectFlow::OpenPopup(int32_t nextState, CharSelectPanel& panel)
{
    CharSelectFlowHost& host = GetCharSelectFlowHost();
    state = nextState;
    if (nextState == kBackOutPopup) {
        const char* message = host.IsStory()        ? "RP_StoryMode_Mainback"
                              : host.IsQuickMatch() ? "RP_QuickMatchMode_Mainback"
                                                    : "RP_LocalMatchMode_Mainback";
        yesNoPopup->SetMessage(message, "GB_Yes", "GB_No", 0);
    } else {
        yesNoPopup->SetMessage("Story_Skip_WinConfirm", "GB_Yes", "GB_No", 0);
        yesNoPopup->AddText("Story_Skip_NoReward", true);
    }
    yesNoPopup->Open();
    // The popup takes the pad of the panel that asked for it, and all panels lose input until it
    // is answered with no.
    yesNoPopup->SetPad(panel.GetPad());
    activePopup = yesNoPopup.get();
    SetAllInput(false);
}

void CharSelectFlow::UpdateSelect()
{
    CharSelectFlowHost& host = GetCharSelectFlowHost();
    const bool online = host.IsOnlineMatch();
    UpdateParts();
    // The first line waits for the fade-in to finish. Talk then moves talkStep on from 0, so this
    // does not fire again.
    if (talkStep == 0 && host.IsFadeFinished())
        Talk();
    if (online)
        host.SyncJoinedSlots();
    optionWindow->Update();
    // While players are choosing, the guide speaks again after every 280 frames. Step 3 means the
    // start has been announced, and this chatter must not talk over it.
    if (talkStep != 3) {
        if (talkWait < talkWaitLength)
            ++talkWait;
        if (talkWait >= talkWaitLength)
            Talk();
    }
    // Read after the option window's update, so the panels get this frame's answer.
    const bool timeUp = optionWindow->IsTimeUp();
    for (auto& panel : panels) {
        const int32_t answer = panel->Update(timeUp);
        // The first panel that asks for a popup ends the frame: later panels are not updated, so
        // two requests cannot open the popup twice.
        if (answer == CharSelectPanel::kBackOut) {
            OpenPopup(kBackOutPopup, *panel);
            return;
        }
        if (answer == CharSelectPanel::kSkipStory) {
            OpenPopup(kSkipPopup, *panel);
            return;
        }
    }
    if (!IsAllDecided()) {
        // Someone left the decided state: the start wait begins again.
        startWaitLength = 160;
        startWait = 0;
        // The start announcement no longer holds, so Talk returns to the default line and step 1,
        // which also allows a new announcement later.
        if (talkStep == 3)
            Talk();
        return;
    }
    if (!online) {
        // Offline, the start wait does not advance until the decision animations have ended, and
        // the announcement is spoken once just before the count begins.
        if (AnyDecisionAnimating())
            return;
        if (talkStep != 3) {
            Speak("GC_CompetitionStart");
            talkStep = 3;
        }
    }
    if (startWait >= startWaitLength)
        return;
    // Of the 160 counted frames only the last gets past this line, so the code below runs once per
    // completed wait.
    if (++startWait < startWaitLength)
        return;
    if (!online) {
        state = kLeave;
        CopyPicks();
        host.FadeBgmVolume(0, 30);
        host.FadeOut(30);
        host.PlaySe("se3010.wav");
        return;
    }
    // The slot number runs from 1 to 4, while the picks and team members are indexed from 0. Slot
    // 3 therefore sends the pick of player 2.
    if (const int32_t slot = LocalSlot()) {
        NetSession* session = host.GetSession();
        if (!(session->PtrMyselfSlot()->host.flags & kRemoteSlot))
            host.SendDecision(slot, host.GetCurrentPick(slot - 1), host.GetTeamMemberId(slot - 1),
                              host.GetPadFlagByte(host.GetMainPlayerPad()));
    }
    // The start is confirmed once every member slot is ready, whether or not this machine
    // had a decision to send.
    state = kOnlineStart;
}

// Waits until the popup is gone before reading its answer. Answer 1 leaves the screen; any other
// returns to the selection and gives the panels their input back.
void CharSelectFlow::UpdatePopup()
{
    activePopup->Update();
    if (activePopup->IsShowing())
        return;
    CharSelectFlowHost& host = GetCharSelectFlowHost();
    activePopup = nullptr;
    if (yesNoPopup->GetAnswer() == 1) {
        // This has to be tested before state is overwritten with the leave state.
        if (state == kSkipPopup)
            storySkipped = 1;
        state = kLeave;
        host.FadeBgmVolume(0, 30);
        host.ShowLoadingFade();
        return;
    }
    state = kSelect;
    SetAllInput(true);
}

// Holds the online start until all four members are ready, then announces it, waits 45 frames and
// leaves. Slot sync and panel updates keep running meanwhile, as they bring in the other members'
// decisions.
void CharSelectFlow::UpdateOnlineStart()
{
    CharSelectFlowHost& host = GetCharSelectFlowHost();
    const bool online = host.IsOnlineMatch();
    UpdateParts();
    for (auto& panel : panels)
        if (panel)
            panel->UpdateOnline();
    optionWindow->Update();
    if (online)
        host.SyncJoinedSlots();
    int32_t ready = 0;
    // A slot played from elsewhere is ready when its panel shows a decision, any other when its
    // ready word in the session is set. Without a session the count stays 0 and the flow keeps
    // waiting.
    if (NetSession* session = online ? host.GetSession() : nullptr) {
        for (int32_t s = 0; s < kPanels; ++s) {
            if (session->GetMemberFlags(s) & kRemoteSlot)
                ready += panels[s]->state == CharSelectPanel::kStateDecided;
            else
                ready += session->readyWords[s] != 0;
        }
    }
    if (ready < kPanels)
        return;
    // Running animations delay only the announcement. Once it has been spoken, a panel that still
    // animates no longer stops the count below.
    if (AnyDecisionAnimating()) {
        if (talkStep != 3)
            return;
    } else if (talkStep != 3) {
        Speak("GC_CompetitionStart");
        talkStep = 3;
    }
    if (competitionWait >= competitionWaitLength)
        return;
    if (++competitionWait < competitionWaitLength)
        return;
    host.PlaySe("se3010.wav");
    CopyPicks();
    host.FadeBgmVolume(0, 30);
    host.FadeOut(30);
    state = kLeave;
}

// Turns the local member's side into a slot number. A missing session, a missing member or a side
// outside 1 to 4 gives 0, so callers must test for 0 before subtracting 1 to index a panel.
int32_t CharSelectFlow::LocalSlot()
{
    NetSession* session = GetCharSelectFlowHost().GetSession();
    const MemberSlot* own = session ? session->PtrMyselfSlot() : nullptr;
    const int32_t slot = own ? own->host.Side() : 0;
    return slot >= 1 && slot <= kPanels ? slot : 0;
}

// Online, only the local panel counts, and a machine without a slot counts as decided; the other
// members are waited for in UpdateOnlineStart. Offline, all four panels must exist and be decided.
bool CharSelectFlow::IsAllDecided()
{
    if (GetCharSelectFlowHost().IsOnlineMatch()) {
        const int32_t slot = LocalSlot();
        return slot == 0 || panels[slot - 1]->state == CharSelectPanel::kStateDecided;
    }
    for (auto& panel : panels)
        if (!panel || panel->state != CharSelectPanel::kStateDecided)
            return false;
    return true;
}

void CharSelectFlow::Speak(const char* textId)
{
    footer->GetGuideCharacter().Speak(textId, 0);
    // Every line restarts the chatter wait, including the start announcement, so the next one
    // comes a full 280 frames later.
    talkWaitLength = 280;
    talkWait = 0;
}

// Chooses the guide's next line and advances talkStep. Steps 1 and 2 alternate between the game
// type's status line and the default line, while 0 and 3 lead into the default line. Step 3 itself
// is set by the callers that announce the start.
void CharSelectFlow::Talk()
{
    static constexpr const char* kStatusTexts[] = {"GC_Status_Run", "GC_Status_Dodge", "GC_Status_Basket",
                                                   "GC_Status_Didaz"};
    const char* text = "";
    switch (talkStep) {
    case 0:
    case 2:
    case 3:
        text = "GC_CharSelect_Default";
        talkStep = 1;
        break;
    case 1: {
        const int32_t type = GetCharSelectFlowHost().GetGameType();
        // Types count from 1, so type 2 takes entry 1, the dodge line. A type without an entry
        // speaks an empty text, yet the step still advances.
        text = type >= 1 && type <= 4 ? kStatusTexts[type - 1] : "";
        talkStep = 2;
        break;
    }
    default: break;
    }
    Speak(text);
}

} // namespace Scene::Common::UI
