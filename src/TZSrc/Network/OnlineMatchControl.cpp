/*
 * Adapts the battle controller to the interface the network server and the matching step use. Slot
 * and session calls pass straight to the controller, while matching notices and popups are turned
 * into the online flow's state word and message codes. The install builds its objects once and
 * registers them; the uninstall only clears the registrations, so a later install puts the same
 * objects back.
 */
#include "TZSrc/Network/OnlineMatchControl.h"

#include <cstring>

#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Online/OnlineMatchingWords.h"
#include "TZSrc/Network/ProfileCardServices.h"
#include "TZSrc/Scene/WordFilter/CheckBannedWords.h"

NetSession* OnlineMatchControl::GetSession()
{
    NetSession* session = m_Controller.Session();
    return session != nullptr && session->memberBlock.IsExistSession() ? session : nullptr;
}

int32_t OnlineMatchControl::SetData_JoinSlot(uint64_t user, bool privateMember, const uint8_t address[16])
{
    return m_Controller.SetData_JoinSlot(user, privateMember, address);
}

int32_t OnlineMatchControl::SetData_LeaveSlot(int32_t slot) { return m_Controller.SetData_LeaveSlot(slot); }

void OnlineMatchControl::LeaveSession() { m_Controller.LeaveSession(); }

// Without a member block the answer is false, the same as for a session that is not leaving.
bool OnlineMatchControl::IsLeavingSession()
{
    const NetMemberBlock* block = m_Controller.Members();
    return block != nullptr && block->state == NetMemberBlock::kLeaving;
}

void OnlineMatchControl::TellMatching(int32_t event)
{
    OnlineMatchingWords& words = OnlineMatchingWords::GetInstance();
    // Synchronising counts as running too, so a word at 4 can still become 3 when the ended notice
    // comes.
    const bool running = words.IsSearchHeld() || words.state == OnlineMatchingWords::kStateSynchronising;
    if (!running)
        return; // nothing held, or the player withdrew: the flow keeps what it wrote
    if (event == OnlineMatchingStatus::kNoticeEnded)
        words.SetState(OnlineMatchingWords::kStateEnded);
    else if (event == OnlineMatchingStatus::kNoticeNotReady)
        words.SetState(OnlineMatchingWords::kStateSynchronising);
}

void OnlineMatchControl::UpdateStatusPopup(int32_t popup, const char* title, const char* body, const char* button)
{
    (void)popup;
    if (body == nullptr)
        return;
    // The first code from 2 up whose text equals the body wins. strcmp needs a real string, so
    // GetMessageText must give one for every code in this range.
    for (int32_t code = 2; code < NetworkFlow::kMessageCount; ++code)
        if (std::strcmp(NetworkFlow::GetMessageText(code), body) == 0) {
            // An empty title or button is handed on as null, the same as a missing one.
            NetworkFlow::UpdateStatusPopup(code, title != nullptr && title[0] != 0 ? title : nullptr, body,
                                           button != nullptr && button[0] != 0 ? button : nullptr);
            return;
        }
}

void OnlineMatchControl::RequestSlideMessage(const char* textId)
{
    // The leading :: picks the free function; without it the member would call itself without end.
    if (textId != nullptr)
        ::RequestSlideMessage(textId);
}

void OnlineMatchControl::DropMember(int32_t slot)
{
    if (GAME_CNetworkServer* server = m_Controller.Server())
        server->DropMember(slot);
}

int32_t OnlineMatchControl::GetOnlineGameType() { return NetworkFlow::GetInstance().selectedCompetition; }

int32_t OnlineMatchControl::GetCpuTimeAddition() { return OnlineEnvFile::GetInstance().GetAddCPUTime(); }

void InstallOnlineMatchControl()
{
    // The one session block of the program, built on first use and kept to the end.
    static NetSession session;
    // Statics are destroyed in reverse order, so the control goes before the controller it refers
    // to, and the controller before its session.
    static GAME_CNetworkCtrl controller;
    static OnlineMatchControl control(controller);
    // The initialiser runs on the first install only: a repeated install neither creates the
    // receive log again nor binds again.
    static const bool built = [] {
        session.receiveLog.CreateReceiveLog(64);
        // The program's message buffer and network server (the class generator's).
        controller.Bind(&session, nullptr, nullptr);
        return true;
    }();
    (void)built;
    SetNetworkCtrl(&controller);
    SetNetworkControl(&control);
    InstallProfileCardServices();
    // The server's text check runs the game's banned-word check before the text filter.
    GAME_CNetworkServer::SetBannedWordCheck([](char16_t* text, size_t units) {
        return CheckBannedWords(text, units);
    });
}

void UninstallOnlineMatchControl()
{
    SetNetworkCtrl(nullptr);
    SetNetworkControl(nullptr);
    SetProfileCardServices(nullptr);
    GAME_CNetworkServer::SetBannedWordCheck(nullptr);
}
