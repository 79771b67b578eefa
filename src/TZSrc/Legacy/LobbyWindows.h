#pragma once
// The older lobby's windows as the lobby scene opens and drives them: the lobby menu
// ("LobbyMatchPauseMenu"), the player list ("NetworkPlayerListWindow"), the data-code window
// ("DCodeWindow"), the player card and the chat log. The legacy menus build them and install
// their implementation with SetLobbyWindows; until they do, the inert one answers: no
// window is installed (IsInstalled false), nothing opens, the card is never shown and the
// chat log stays closed, so the lobby can leave a mode at once and say which is missing.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

class ILobbyWindows {
public:
    enum Window : int32_t {
        kLobbyMenu = 0,    // "LobbyMatchPauseMenu"
        kPlayerList = 1,   // "NetworkPlayerListWindow"
        kDCode = 2,        // "DCodeWindow"
        kPlayerCard = 3,
        kChatLog = 4,
    };
    static const char* WindowName(int32_t window);

    virtual ~ILobbyWindows() = default;
    virtual bool IsInstalled(int32_t /*window*/) { return false; }
    // Every window of the popup pool that is not free is told to close (the pool's own part
    // is done by the caller; this closes what the installed windows hold beside it).
    virtual void CloseAll() {}

    // ---- The lobby menu window ("LobbyMatchPauseMenu") ---------------------------------------
    // Opens it with the seated variant's items when `seated`.
    virtual void OpenLobbyMenu(bool /*seated*/) {}
    virtual void MoveLobbyMenuCursor(int32_t /*step*/) {}
    virtual void StepLobbyMenuValue(int32_t /*step*/) {}
    // The id of the item under the cursor (-1 none) and item 0's choice (0 "NM_DO").
    virtual int32_t GetLobbyMenuItemId() { return -1; }
    virtual int32_t GetLobbyMenuItem0Choice() { return 0; }

    // ---- The player list window and the data-code window ------------------------------------
    virtual void OpenPlayerList() {}
    virtual void OpenDCodeWindow() {}

    // ---- The player card (five pages; lists of 127 and 128 entries on pages 3 and 4) -------
    virtual void OpenPlayerCard(const QX_UserID& /*user*/) {}
    virtual bool IsPlayerCardShown() { return false; }
    // The card's kind: 1 and 3 run handlers of their own, any other is the card proper.
    virtual int32_t GetPlayerCardKind() { return 0; }
    // The page kind shown (0..4).
    virtual int32_t GetPlayerCardPageKind() { return 0; }
    // The kind-1 handler (1 when it has finished) and the kind-3 handler.
    virtual int32_t RunPlayerCardKind1() { return 0; }
    virtual void RunPlayerCardKind3() {}
    virtual QX_UserID GetPlayerCardUser() { return QX_UserID{}; }
    virtual void ScrollPlayerCard(int32_t /*step*/) {}
    virtual void TurnPlayerCardPage(int32_t /*step*/) {}
    virtual void HidePlayerCard() {}
    // The next (+1) or previous (-1) filled entry of the list of page 3 or 4.
    virtual void StepPlayerCardEntry(int32_t /*step*/) {}
    // The card's yes / no message: ask with a text id, the asked id (null when none is shown)
    // and the answer (0 none yet, 1 yes, 2 no); CloseQuestion takes the message down.
    virtual void AskPlayerCardQuestion(const char* /*textId*/) {}
    virtual const char* GetPlayerCardQuestion() { return nullptr; }
    virtual int32_t GetPlayerCardAnswer() { return 0; }
    virtual void ClosePlayerCardQuestion() {}

    // ---- The chat log -----------------------------------------------------------------------
    // Back to its first state (closed); Advance moves it on (opens it).
    virtual void ResetChatLog() {}
    virtual void AdvanceChatLog() {}
    virtual bool IsChatLogOpen() { return false; }
    virtual void ScrollChatLog(int32_t /*step*/) {}
    virtual void ClearChatLog() {}
};

ILobbyWindows& GetLobbyWindows();
// nullptr restores the inert windows. The caller keeps ownership.
void SetLobbyWindows(ILobbyWindows* windows);
