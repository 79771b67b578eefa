#pragma once
// Fakes for the older lobby's tests: the lobby's services (keys set per frame, sounds and
// requests recorded, a popup pool of one flag, player lists of two sets) and its windows
// (each installed or not, a player card with a question), plus a fixture that installs
// both, clears the lobby data and the flow record, sets the flow kind and input word the
// lobby waits for, and puts everything back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "QXLib/Online/CNetworkLobbyData.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowStatus.h"
#include "TZSrc/Scene/Lobby/LobbyServices.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"

namespace lobby_test {

inline QX_UserID User(uint64_t id) { return QX_UserID::FromU64(id); }

class FakeLobbyServices : public ILobbyServices {
public:
    // ---- Keys of the next frame ---------------------------------------------------------
    void Clear()
    {
        press.clear();
        trigger.clear();
        repeat.clear();
        // Reset with the keys because it also stands for one frame's input; `exclusive` and the
        // other fields keep their values between frames.
        special = false;
    }
    // Held: pressed and repeating (not newly pressed).
    void Hold(int32_t key)
    {
        press.insert(key);
        repeat.insert(key);
    }
    // Newly pressed: pressed, triggered and repeating.
    void Tap(int32_t key)
    {
        Hold(key);
        trigger.insert(key);
    }

    bool IsKeyPress(int32_t key) override { return press.count(key) != 0; }
    bool IsKeyTrigger(int32_t key) override { return trigger.count(key) != 0; }
    bool IsKeyRepeat(int32_t key) override { return repeat.count(key) != 0; }
    bool IsSpecialTrigger() override { return special; }
    bool HasExclusiveName() override { return exclusive; }
    // Deterministic: the test picks the result through randomValue, reduced into the range. With
    // randomValue 7 a range of 3 gives 1; a range of zero or less gives 0 and avoids dividing by
    // zero.
    int32_t Random(int32_t range) override { return range > 0 ? randomValue % range : 0; }
    void PlaySe(const char* wave) override { sounds.push_back(wave); }

    // With realObjects the scene-object manager makes and keeps the main object.
    int32_t CreateMainObject() override
    {
        // With real objects the id comes from the manager, and -1 records that it made none.
        // Otherwise the preset mainObject is handed out and no object exists behind it.
        if (realObjects) {
            const GAME_CETCObjParam* o = GAME_CETCManager::GetInstance().CreateObjectByName("MainObject", 0, 0);
            mainObject = o ? o->id : -1;
        }
        return mainObject;
    }
    bool IsObjectAlive(int32_t id) override
    {
        if (realObjects)
            return id > 0 && GAME_CETCManager::GetInstance().IsObjectAlive(id);
        // Without real objects only the one main object can be alive, for as long as the test
        // leaves mainAlive set.
        return id > 0 && id == mainObject && mainAlive;
    }
    void DeleteObject(int32_t id) override
    {
        // Each request is recorded, even for ids of zero or below, which are not passed on to the
        // manager. In the mode without real objects a deletion leaves mainAlive alone, so the test
        // decides when the object is gone.
        deleted.push_back(id);
        if (realObjects && id > 0)
            GAME_CETCManager::GetInstance().DeleteObjectByID(id);
    }
    void FadeOutInstant() override { ++fadeOutInstants; }
    void FadeInAll(int32_t frames) override { fadeIn = frames; }
    void FadeOut(int32_t frames) override { fadeOut = frames; }
    bool IsFading() override { return fading; }

    bool IsAnyPopupWindowShowing() override { return popupShowing; }
    void CloseLobbyWindows() override
    {
        // A test that runs a real popup pool compares this count before and after a frame to learn
        // that the lobby asked for a close, then closes the pool's windows itself.
        ++closeAll;
        popupShowing = false;
    }

    void SortPlayerLists() override { ++sorts; }
    void ResetPlayerListCursor() override { ++cursorResets; }
    bool IsMarkedGood(const QX_UserID& user) override { return good.count(user.ToU64()) != 0; }
    bool IsMarkedBad(const QX_UserID& user) override { return bad.count(user.ToU64()) != 0; }
    // Good and bad are independent sets keyed by the 64-bit id: marking a user one way does not
    // remove the other mark, and marking twice changes nothing.
    void MarkGood(const QX_UserID& user) override { good.insert(user.ToU64()); }
    void MarkBad(const QX_UserID& user) override { bad.insert(user.ToU64()); }
    void MarkCurrentGood() override { good.insert(listUser.ToU64()); }
    void MarkCurrentBad() override { bad.insert(listUser.ToU64()); }
    // The good set doubles as the player list, so a user marked only as bad is not on it.
    bool IsOnPlayerList(const QX_UserID& user) override { return IsMarkedGood(user); }
    void MovePlayerListCursor(int32_t step) override { listCursorSteps += step; }
    void StepPlayerListTab(int32_t step) override { listTabSteps += step; }
    int32_t GetPlayerListCount() override { return listCount; }
    QX_UserID GetPlayerListUser() override { return listUser; }
    void RunPlayerListEntryAction() override { ++entryActions; }
    bool CanDeletePlayerListEntry() override { return canDelete; }
    void AskPlayerListDelete() override { ++deleteQuestions; }
    bool IsPlayerListBusy() override { return listBusy; }
    int32_t GetPlayerListMode() override { return listMode; }
    void SetPlayerListMode(int32_t mode) override { listMode = mode; }

    bool IsPresetPhraseOpen() override { return phrasesOpen; }
    void OpenPresetPhrase() override { phrasesOpen = true; }
    void MovePresetPhraseCursor(bool down, bool newlyPressed) override
    {
        // Sign is the direction, size tells a new press from a repeat: down newly pressed records
        // 2, down repeating 1, up repeating -1, up newly pressed -2.
        phraseMoves.push_back((down ? 1 : -1) * (newlyPressed ? 2 : 1));
    }
    void StepPresetPhraseTab(int32_t step) override { phraseTabSteps += step; }
    void SendPresetPhrase() override { ++phraseSends; phrasesOpen = false; }
    // Closing records a sound while hiding and sending do not, so a test can tell from `sounds`
    // which way the phrase window went away.
    void ClosePresetPhrase() override { phrasesOpen = false; sounds.push_back("se001.wav"); }
    void HidePresetPhrase() override { phrasesOpen = false; }

    bool RequestPeerConnection(const QX_UserID&) override { return peerGiven; }
    bool IsFirstPeerConnected() override { return firstPeerConnected; }
    uint8_t GetLobbyByte() override { return lobbyByte; }

    bool Played(const std::string& wave) const
    {
        return std::find(sounds.begin(), sounds.end(), wave) != sounds.end();
    }

    std::set<int32_t> press, trigger, repeat;
    bool special = false, exclusive = false;
    int32_t randomValue = 0;
    std::vector<std::string> sounds;
    bool realObjects = false;
    // Has to be positive to count as alive, since IsObjectAlive rejects ids of zero and below.
    int32_t mainObject = 7;
    bool mainAlive = true;
    std::vector<int32_t> deleted;
    // The two fades hold the frame count last asked for; -1 means none was requested, which keeps
    // a fade of 0 frames distinguishable.
    int32_t fadeOutInstants = 0, fadeIn = -1, fadeOut = -1;
    bool fading = false;
    bool popupShowing = false;
    int32_t closeAll = 0;
    int32_t sorts = 0, cursorResets = 0;
    std::set<uint64_t> good, bad;
    QX_UserID listUser;
    int32_t listCursorSteps = 0, listTabSteps = 0, listCount = 0, entryActions = 0, deleteQuestions = 0;
    bool canDelete = false, listBusy = false;
    int32_t listMode = 0;
    bool phrasesOpen = false;
    std::vector<int32_t> phraseMoves;
    int32_t phraseTabSteps = 0, phraseSends = 0;
    bool peerGiven = true, firstPeerConnected = false;
    uint8_t lobbyByte = 0;
};

class FakeLobbyWindows : public ILobbyWindows {
public:
    // A window number outside 0 to 4 reads as not installed instead of indexing past the array.
    bool IsInstalled(int32_t window) override { return window >= 0 && window < 5 && installed[window]; }
    void CloseAll() override { ++closeAll; }

    void OpenLobbyMenu(bool seatedMenu) override
    {
        ++menuOpens;
        seated = seatedMenu;
        // The lobby asks the services, not the windows, whether a popup is showing, so the menu
        // has to raise the flag there. LobbyRig::Install sets the link; used without it, the fake
        // only counts the opening.
        if (services)
            services->popupShowing = true;
    }
    void MoveLobbyMenuCursor(int32_t step) override { menuCursorSteps += step; }
    void StepLobbyMenuValue(int32_t step) override { menuValueSteps += step; }
    int32_t GetLobbyMenuItemId() override { return menuItem; }
    int32_t GetLobbyMenuItem0Choice() override { return item0Choice; }
    void OpenPlayerList() override { ++playerListOpens; }
    void OpenDCodeWindow() override { ++dcodeOpens; }

    void OpenPlayerCard(const QX_UserID& user) override
    {
        cardShown = true;
        cardUser = user;
    }
    bool IsPlayerCardShown() override { return cardShown; }
    int32_t GetPlayerCardKind() override { return cardKind; }
    int32_t GetPlayerCardPageKind() override { return pageKind; }
    int32_t RunPlayerCardKind1() override { return kind1Answer; }
    void RunPlayerCardKind3() override { ++kind3Runs; }
    QX_UserID GetPlayerCardUser() override { return cardUser; }
    void ScrollPlayerCard(int32_t step) override { cardScroll += step; }
    void TurnPlayerCardPage(int32_t step) override { cardPages += step; }
    // Only the shown flag drops; the card's user and any question stay readable afterwards.
    void HidePlayerCard() override { cardShown = false; }
    void StepPlayerCardEntry(int32_t step) override { cardEntrySteps += step; }
    void AskPlayerCardQuestion(const char* textId) override { question = textId; }
    // No question is reported as null, not as an empty string. The pointer is into `question` and
    // holds only until that string is changed or cleared.
    const char* GetPlayerCardQuestion() override { return question.empty() ? nullptr : question.c_str(); }
    int32_t GetPlayerCardAnswer() override { return answer; }
    void ClosePlayerCardQuestion() override
    {
        question.clear();
        // Cleared with the question so that an old answer cannot be taken as the reply to the next
        // one.
        answer = 0;
    }

    void ResetChatLog() override { chatOpen = false; }
    void AdvanceChatLog() override { chatOpen = true; }
    bool IsChatLogOpen() override { return chatOpen; }
    void ScrollChatLog(int32_t step) override { chatScroll += step; }
    void ClearChatLog() override { ++chatClears; }

    FakeLobbyServices* services = nullptr;
    bool installed[5] = {true, true, true, true, true};
    int32_t closeAll = 0;
    int32_t menuOpens = 0, menuCursorSteps = 0, menuValueSteps = 0, menuItem = -1, item0Choice = 0;
    bool seated = false;
    int32_t playerListOpens = 0, dcodeOpens = 0;
    bool cardShown = false;
    QX_UserID cardUser;
    int32_t cardKind = 0, pageKind = 0, kind1Answer = 0, kind3Runs = 0;
    int32_t cardScroll = 0, cardPages = 0, cardEntrySteps = 0;
    std::string question;
    int32_t answer = 0;
    bool chatOpen = false;
    int32_t chatScroll = 0, chatClears = 0;
};

class FakeFlowStatus : public INetworkFlowStatus {
public:
    bool IsInProgress() override { return inProgress; }
    bool inProgress = false;
};

// Installs the fakes; the lobby data and the flow record start empty, the flow in its
// lobby kind with input allowed. The lobby work and its return state are put back.
class LobbyRig {
public:
    void Install()
    {
        // Points at this rig's own member, so a copied rig would still refer to the services of
        // the one it was copied from.
        windows.services = &services;
        SetLobbyServices(&services);
        SetLobbyWindows(&windows);
        SetNetworkFlowStatus(&flowStatus);
        NetworkFlow::ResetForTests();
        // Set after the reset, because the flow record is emptied there and the lobby needs both
        // of these words filled in.
        NetworkFlow::GetInstance().flowKind = NetworkFlow::kFlowKindLobby;
        NetworkFlow::GetInstance().lobbyInput = 1;
        Data().ClearMembers();
        // Saved before being blanked on the next line. A second Install without an Uninstall
        // between would save the blank state and lose the real one.
        m_savedReturn = GetLobbyReturnState();
        GetLobbyReturnState() = LobbyReturnState{};
        GetLobbyWork() = LobbyWork{};
    }
    void Uninstall()
    {
        // The work and data are emptied while the fakes are still installed; the pointers go last,
        // before the rig that owns the fakes is destroyed.
        GetLobbyWork() = LobbyWork{};
        GetLobbyReturnState() = m_savedReturn;
        Data().ClearMembers();
        NetworkFlow::ResetForTests();
        SetNetworkFlowStatus(nullptr);
        SetLobbyWindows(nullptr);
        SetLobbyServices(nullptr);
    }

    static CNetworkLobbyData& Data() { return *CDummyNetworkLobbyData::GetInstance(); }
    static LobbyWork& Work() { return GetLobbyWork(); }

    // A present member record.
    LobbyMemberRecord& AddMember(int32_t k, int32_t x, int32_t y, uint64_t user = 0)
    {
        LobbyMemberRecord& m = *Data().GetMember(k);
        // Starts from a blank record, so adding the same index again drops its earlier flags, look
        // and seat fields.
        m = LobbyMemberRecord{};
        m.present = 1;
        m.memberKey = 100 + k;
        // A user of 0 means "pick one": index 3 gets id 0x1003 and key 103, which keeps default
        // members distinct from each other.
        m.user = User(user ? user : 0x1000 + uint64_t(k));
        m.x = x;
        m.y = y;
        return m;
    }
    LobbyMemberRecord& AddOwn(int32_t k, int32_t x, int32_t y)
    {
        LobbyMemberRecord& m = AddMember(k, x, y);
        m.own = 1;
        return m;
    }
    void Seat(int32_t k, int32_t cabinet, int32_t side)
    {
        LobbyMemberRecord& m = *Data().GetMember(k);
        // Call this after AddMember, whose blank record would wipe the flag again.
        m.flags |= LobbyMemberRecord::kFlagSeated;
        m.cabinet = cabinet;
        m.side = side;
        // The link is kept on both ends: the member names its cabinet and side, and the cabinet's
        // seat names the member index. Seat(1, 2, 0) stores 1 in seat 0 of cabinet 2. An unknown
        // cabinet or a side other than 0 or 1 changes only the member.
        if (LobbyCabinetRecord* c = Data().GetCabinet(cabinet); c && side >= 0 && side <= 1)
            c->seat[side] = k;
    }

    // The flow requests pushed so far, in order.
    static std::vector<int32_t> Requests()
    {
        std::vector<int32_t> out;
        // Popping empties the queue, so a second call returns just what was pushed since the
        // first. A code of 0 marks the end.
        while (const int32_t code = NetworkFlow::PopRequest())
            out.push_back(code);
        return out;
    }

    FakeLobbyServices services;
    FakeLobbyWindows windows;
    FakeFlowStatus flowStatus;

private:
    LobbyReturnState m_savedReturn;
};

// The rig is a separate base so that fixtures built on another test class can use it too. A
// derived SetUp should call this one first and then swap in its own windows, since Install sets
// the fake ones.
class LobbyFixture : public ::testing::Test, public LobbyRig {
protected:
    void SetUp() override { Install(); }
    void TearDown() override { Uninstall(); }

    // Runs n frames of the lobby work with the keys of `keys` (cleared after each frame).
    template <class Keys>
    void Frames(int32_t n, Keys keys)
    {
        for (int32_t i = 0; i < n; ++i) {
            services.Clear();
            // Runs once per frame on emptied keys, so a callback that taps gives a new trigger in
            // every frame: three frames make three presses. For one press followed by idle frames,
            // run one frame with the tap and the rest without keys.
            keys(services);
            Work().Update();
        }
        services.Clear();
    }
    void Frames(int32_t n) { Frames(n, [](FakeLobbyServices&) {}); }
};

} // namespace lobby_test
