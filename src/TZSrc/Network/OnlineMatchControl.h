#pragma once
// The online match control as the network server and the matching step reach it
// (INetworkControl): the session record of one online battle controller, and the
// controller's join and leave of member slots. The program installs one over its
// controller at the network start-up (InstallOnlineMatchControl); tests make one per
// simulated user.
#include <cstdint>

#include "QXLib/Online/OnlineNeighbours.h"

class GAME_CNetworkCtrl;

class OnlineMatchControl final : public INetworkControl {
public:
    explicit OnlineMatchControl(GAME_CNetworkCtrl& controller) : m_Controller(controller) {}

    // The controller's session record while it holds a session (created, joined or
    // leaving), else null: a record without a session is nobody's online match.
    NetSession* GetSession() override;
    int32_t SetData_JoinSlot(uint64_t user, bool privateMember, const uint8_t address[16]) override;
    int32_t SetData_LeaveSlot(int32_t slot) override;
    // The battle work's version word is 0 on this platform.
    uint8_t GetOnlineVersion() override { return 1; }
    uint32_t GetRequestFlags() override { return 0; }
    void SetErrorWord(int32_t value) override { m_ErrorWord = value; }
    int32_t GetErrorWord() const { return m_ErrorWord; }
    void LeaveSession() override;
    bool IsLeavingSession() override;
    // The matching step's notices, written into the state word the quick match's flow reads:
    // a search that ended while one was held (not withdrawn) becomes 3, so the flow offers
    // the entry again; members not ready in time make it 4 (synchronising), which the
    // matching takes as a fresh request while the flow shows its synchronising popup.
    void TellMatching(int32_t event) override;
    // The matching step's popups are the online flow's: its status popup by the message
    // code of the text (a text without a code shows nothing) and the sliding notice.
    void UpdateStatusPopup(int32_t popup, const char* title, const char* body, const char* button) override;
    void RequestSlideMessage(const char* textId) override;
    // A member not ready in time leaves the lobby through the controller's server.
    void DropMember(int32_t slot) override;
    // The competition the quick match searches (the match setting popup's choice) and the
    // online environment's wait before computer players are offered.
    int32_t GetOnlineGameType() override;
    int32_t GetCpuTimeAddition() override;

private:
    GAME_CNetworkCtrl& m_Controller;
    int32_t m_ErrorWord = 0;
};

// The program's controller with its own session record, installed as the battle
// controller (SetNetworkCtrl) and as the online match control (SetNetworkControl); the
// network task runs it once a frame. The record lives to the end of the program; the
// uninstall puts the inert control and controller back.
void InstallOnlineMatchControl();
void UninstallOnlineMatchControl();
