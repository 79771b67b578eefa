// The lobby's modes other than walking: the lobby menu window, the member list, the player
// card, the player list with its good and bad marks, the emote grid, the preset phrases and
// the chat log. The windows themselves are the legacy menus' (ILobbyWindows); a window that
// is not built yet ends its mode at once and is named once on stderr.
#include <cstdio>
#include <cstring>

#include "QXLib/Online/CNetworkLobbyData.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Lobby/LobbyServices.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"

namespace {

constexpr const char* kGoodQuestion = "NM_PlayerListGoodPlayer";
constexpr const char* kBadQuestion = "NM_PlayerListBadPlayer";

// Inputs of the modes count while the flow lets the lobby take input and no other screen
// holds the pads.
bool InputAllowed()
{
    return !GetLobbyServices().HasExclusiveName() && NetworkFlow::GetInstance().lobbyInput != 0;
}

bool Trigger(int32_t key) { return InputAllowed() && GetLobbyServices().IsKeyTrigger(key); }
// Callers test Trigger inside a Repeat branch to tell a fresh press from a held key, so they count
// on Repeat being true on the first frame of a press too.
bool Repeat(int32_t key) { return InputAllowed() && GetLobbyServices().IsKeyRepeat(key); }

} // namespace

// A number outside the five windows is ignored, which also guards the index into m_missingSaid.
void LobbyWork::SayMissing(int32_t window)
{
    if (window < 0 || window >= 5 || m_missingSaid[window])
        return;
    m_missingSaid[window] = true;
    std::fprintf(stderr, "lobby: %s is not built yet; back to the room\n", ILobbyWindows::WindowName(window));
}

// Tells a mode whether its window is up and may take input. The first call with another popup
// showing only closes it and sets the delay; a later call opens the window. The lobby menu can
// take keys in the frame it opens, while the other two set a delay and so return false once. Modes
// call this only when inputDelay is 0.
bool LobbyWork::WindowRule(int32_t window)
{
    if (windowOpened)
        return true;
    ILobbyServices& s = GetLobbyServices();
    if (s.IsAnyPopupWindowShowing()) {
        s.CloseLobbyWindows();
        inputDelay = kWindowDelay;
        return false;
    }
    ILobbyWindows& w = GetLobbyWindows();
    switch (window) {
    case ILobbyWindows::kLobbyMenu: w.OpenLobbyMenu(OwnSeated()); break;
    case ILobbyWindows::kPlayerList:
        // The cursor is reset and the lists are sorted before the window opens on them.
        s.ResetPlayerListCursor();
        s.SortPlayerLists();
        w.OpenPlayerList();
        inputDelay = kWindowDelay;
        break;
    case ILobbyWindows::kDCode:
        w.OpenDCodeWindow();
        inputDelay = kWindowDelay;
        break;
    // The emote grid passes -1: nothing is opened, but other popups are still closed first and
    // windowOpened is still set.
    default: break;
    }
    windowOpened = 1;
    return inputDelay == 0;
}

// True means a card is up and the calling list must leave the keys alone this frame, even if the
// card did nothing with them. Clearing windowOpened makes the mode underneath go through
// WindowRule again and reopen its window.
bool LobbyWork::RunShownPlayerCard()
{
    ILobbyWindows& w = GetLobbyWindows();
    if (!w.IsPlayerCardShown())
        return false;
    // Cards of kinds 1 and 3 run handlers of their own; the card proper takes the inputs.
    const int32_t kind = w.GetPlayerCardKind();
    if (kind == 1) {
        if (w.RunPlayerCardKind1() == 1)
            windowOpened = 0;
    } else if (kind == 3) {
        w.RunPlayerCardKind3();
        windowOpened = 0;
    } else {
        UpdatePlayerCard();
    }
    return true;
}

// Without an own record nobody counts as the local user.
bool LobbyWork::IsLocalUser(const QX_UserID& user) const
{
    const LobbyMemberRecord* own = OwnRecord();
    return own && own->user.IsEqual(user);
}

// While the delay runs no key is read, but the name display is still updated at the end. The
// branches form one chain, so a frame carries out at most one action, and up wins over down when
// both are held.
void LobbyWork::UpdateLobbyMenu()
{
    ILobbyServices& s = GetLobbyServices();
    ILobbyWindows& w = GetLobbyWindows();
    if (inputDelay > 0) {
        --inputDelay;
    } else if (!w.IsInstalled(ILobbyWindows::kLobbyMenu)) {
        SayMissing(ILobbyWindows::kLobbyMenu);
        // Ending the mode here keeps the player from being held in a menu that cannot be shown.
        lobbyMenuMode = 0;
        inputDelay = kWindowDelay;
        return;
    } else if (WindowRule(ILobbyWindows::kLobbyMenu)) {
        if (Repeat(kKeyUp) || Repeat(kKeyDown)) {
            w.MoveLobbyMenuCursor(Repeat(kKeyUp) ? -1 : 1);
            inputDelay = kMoveDelay;
            s.PlaySe("se002.wav");
        } else if (Repeat(kKeyLeft) || Repeat(kKeyRight)) {
            w.StepLobbyMenuValue(Repeat(kKeyLeft) ? -1 : 1);
            inputDelay = kValueDelay;
            s.PlaySe("se002.wav");
        } else if (Trigger(kKeyDecide) || Trigger(kKeyMenu)) {
            switch (w.GetLobbyMenuItemId()) {
            case kItemPlayerList:
                // lobbyMenuMode stays set. Clearing windowOpened lets the player list's own
                // WindowRule close this menu and open its window.
                playerListMode = 1;
                windowOpened = 0;
                s.PlaySe("se000.wav");
                break;
            case kItemNine:
                lobbyMenuMode = 0;
                s.CloseLobbyWindows();
                RequestFlow(NetworkFlow::kRequestLobbyMenu9);
                inputDelay = kWindowDelay;
                s.PlaySe("se000.wav");
                break;
            case kItemLeave:
                // This only files the request; the menu's mode and window are left as they are.
                RequestFlow(NetworkFlow::kRequestLeaveLobby);
                s.PlaySe("se000.wav");
                break;
            case kItemEleven:
                RequestFlow(NetworkFlow::kRequestLobbyMenu11);
                s.PlaySe("se000.wav");
                break;
            case kItemClose:
                lobbyMenuMode = 0;
                s.CloseLobbyWindows();
                inputDelay = kWindowDelay;
                s.PlaySe("se001.wav");
                break;
            case kItemSix: s.PlaySe("se000.wav"); break;
            default: break;   // the name display, character, stage, music and rank items
            }
        } else if (Trigger(kKeyCancel)) {
            lobbyMenuMode = 0;
            s.CloseLobbyWindows();
            s.PlaySe("se001.wav");
        }
    }
    // Read every frame while a window is up, so a changed choice takes effect without confirming.
    // Choice 0 turns the names on.
    if (windowOpened && s.IsAnyPopupWindowShowing())
        nameDisplay = w.GetLobbyMenuItem0Choice() == 0 ? 1 : 0;
}

// Takes a snapshot of the members in the order of distances. Later moves in the room do not
// reorder the rows; the list has to be opened again for that.
void LobbyWork::OpenMemberList()
{
    CDummyNetworkLobbyData* data = CDummyNetworkLobbyData::GetInstance();
    // The opponent at the own cabinet goes to row 1.
    int32_t opponent = -1;
    if (const LobbyMemberRecord* own = OwnRecord(); own && (own->flags & LobbyMemberRecord::kFlagSeated)) {
        const LobbyCabinetRecord* c = data->GetCabinet(own->cabinet);
        // The sides are 0 and 1, so 1 - side is the seat across. Any other side leaves -1, meaning
        // no opponent.
        const int32_t other = c && (own->side == 0 || own->side == 1) ? c->seat[1 - own->side] : -1;
        const LobbyMemberRecord* r = data->GetMember(other);
        if (r && r->present && avatars[other].active)
            opponent = other;
    }
    memberListMode = 1;
    int32_t next = 0;
    for (int32_t row = 0; row < kAvatars; ++row) {
        int32_t index = -1;
        if (row == 1 && opponent >= 0) {
            index = opponent;
        } else {
            // The opponent is skipped here so that it is not listed twice. With distances 5, 9, 2,
            // 7 and opponent 2 the rows become 5, 2, 9, 7.
            while (next < kAvatars && opponent >= 0 && distances[next].index == opponent)
                ++next;
            if (next < kAvatars)
                index = distances[next++].index;
        }
        LobbyMemberRow& r = memberRows[row];
        r = LobbyMemberRow{};
        r.index = index;
        // UpdateMemberList takes the number of valid rows as the end of the list, so entries of -1
        // have to come last in distances.
        r.valid = index != -1 ? 1 : 0;
        if (index >= 0) {
            // The user is kept beside the slot number because a slot can pass to another member
            // while the list is open.
            r.userLow = avatars[index].user.low;
            r.userHigh = avatars[index].user.high;
        }
    }
    memberCursor = memberCursorRow = 0;
    memberScroll = 0;
    firstWatchedRow = 0;
    lastWatchedRow = 7;
    inputDelay = kWindowDelay;
    GetLobbyServices().PlaySe("se004.wav");
}

// Keeps memberCursor as the row in the whole list and memberCursorRow as its place in the view;
// their difference is the scroll. Stale rows are looked for before the delay is checked, so the
// search goes on while input waits.
void LobbyWork::UpdateMemberList()
{
    ILobbyServices& s = GetLobbyServices();
    ILobbyWindows& w = GetLobbyWindows();
    // 1. The card over the list.
    if (RunShownPlayerCard())
        return;
    // 2. Rows whose slot now holds another member can open no card.
    int32_t n = 0;
    for (const LobbyMemberRow& r : memberRows)
        n += r.valid ? 1 : 0;
    // Both ends of the watched range are included. A stale mark is not taken back here; it lasts
    // until OpenMemberList fills the rows anew.
    for (int32_t i = firstWatchedRow; i <= lastWatchedRow && i < kAvatars; ++i) {
        LobbyMemberRow& r = memberRows[i];
        if (r.valid && r.index >= 0 && (avatars[r.index].user.low != r.userLow || avatars[r.index].user.high != r.userHigh))
            r.stale = 1;
    }
    // 3.
    if (inputDelay > 0) {
        --inputDelay;
        return;
    }
    if (!windowOpened && s.IsAnyPopupWindowShowing()) {
        s.CloseLobbyWindows();
        inputDelay = kWindowDelay;
        return;
    }
    // 4. The cursor: a held key stops at the ends, a fresh press wraps.
    bool moved = false;
    if (n >= 1 && Repeat(kKeyUp)) {
        if (memberCursor != 0 || Trigger(kKeyUp)) {
            if (--memberCursor < 0) {
                memberCursor = n - 1;
                // A list shorter than the view puts the cursor on its own last row, so the scroll
                // is 0. If the view has 8 rows, 20 members give cursor 19 in view row 7 and a
                // scroll of 12 rows.
                memberCursorRow = n - 1 < kListViewRows - 1 ? n - 1 : kListViewRows - 1;
            } else if (memberCursorRow > 0) {
                // The cursor first climbs inside the view; once it is in the top view row, each
                // further step scrolls the list instead.
                --memberCursorRow;
            }
            moved = true;
        }
    } else if (n >= 1 && Repeat(kKeyDown)) {
        if (memberCursor != n - 1 || Trigger(kKeyDown)) {
            if (++memberCursor >= n) {
                memberCursor = 0;
                memberCursorRow = 0;
            } else if (memberCursorRow < kListViewRows - 1) {
                // The same going down: the view row grows to the last one, then the list scrolls.
                ++memberCursorRow;
            }
            moved = true;
        }
    } else if (Trigger(kKeyDecide)) {
        const LobbyMemberRow& r = memberRows[memberCursor];
        // An empty list leaves the cursor on row 0, which is not valid, so no card opens.
        if (r.valid && !r.stale) {
            QX_UserID user;
            user.low = r.userLow;
            user.high = r.userHigh;
            w.OpenPlayerCard(user);
        }
    } else if (Trigger(kKeyCancel)) {
        // UpdateListPanel sees the mode change and slides the panel out.
        memberListMode = 0;
        inputDelay = kWindowDelay;
        s.PlaySe("se001.wav");
    }
    if (moved) {
        // UpdateListPanel notices the new value and eases towards it.
        memberScroll = (memberCursor - memberCursorRow) * kListRowPixels;
        inputDelay = kMoveDelay;
        s.PlaySe("se002.wav");
    }
}

// An open question takes precedence over the card's keys, and its answer is handled even while
// inputDelay is running.
void LobbyWork::UpdatePlayerCard()
{
    ILobbyServices& s = GetLobbyServices();
    ILobbyWindows& w = GetLobbyWindows();
    const QX_UserID user = w.GetPlayerCardUser();
    // 1. The card waits for its peer connection.
    if (!s.RequestPeerConnection(user) || s.IsFirstPeerConnected())
        return;
    // 2. The card's yes / no message.
    if (const char* question = w.GetPlayerCardQuestion()) {
        const int32_t answer = w.GetPlayerCardAnswer();
        // 0 means no answer yet. 1 is yes; any other answer just closes the question.
        if (answer == 0)
            return;
        if (answer == 1) {
            // The question is recognised by its text id, so these must be the same ids that were
            // passed to AskPlayerCardQuestion.
            const bool good = std::strcmp(question, kGoodQuestion) == 0;
            const bool bad = std::strcmp(question, kBadQuestion) == 0;
            // From the player list the mark goes to the entry under its cursor, otherwise to the
            // card's user.
            if (good)
                playerListMode ? s.MarkCurrentGood() : s.MarkGood(user);
            else if (bad)
                playerListMode ? s.MarkCurrentBad() : s.MarkBad(user);
        }
        w.ClosePlayerCardQuestion();
        return;
    }
    // 3.
    if (inputDelay > 0) {
        --inputDelay;
        return;
    }
    // windowOpened is shared with the mode below. If that mode has already set it, this passes at
    // once and opens nothing.
    if (!WindowRule(ILobbyWindows::kDCode))
        return;
    if (Repeat(kKeyUp) || Repeat(kKeyDown)) {
        w.ScrollPlayerCard(Repeat(kKeyUp) ? -1 : 1);
        inputDelay = kMoveDelay;
    } else if (Repeat(kKeyLeft) || Repeat(kKeyRight)) {
        w.TurnPlayerCardPage(Repeat(kKeyLeft) ? -1 : 1);
        inputDelay = kValueDelay;
    } else if (Trigger(kKeyDecide)) {
    } else if (Trigger(kKeyCancel)) {
        w.HidePlayerCard();
        // Lets the list below open its window again.
        windowOpened = 0;
        inputDelay = kWindowDelay;
        s.PlaySe("se001.wav");
    } else if (Trigger(kKeyEleven)) {
        w.StepPlayerCardEntry(1);
    } else if (Trigger(kKeyMemberList)) {
        w.StepPlayerCardEntry(-1);
    } else if (Trigger(kKeyChat) || Trigger(kKeyPhrases)) {
        // No mark for the local player, and none twice.
        const bool good = Trigger(kKeyChat);
        // Only the mark being asked for is checked, so a user marked bad can still be asked about
        // as good.
        const bool marked = good ? s.IsMarkedGood(user) : s.IsMarkedBad(user);
        if (IsLocalUser(user) || marked)
            s.PlaySe("se008.wav");
        else
            w.AskPlayerCardQuestion(good ? kGoodQuestion : kBadQuestion);
    }
}

// The checks run from the most to the least pressing: an open card, a deletion waiting for its
// answer, the delay, then the window. Keys are read only when all of them let the frame through.
void LobbyWork::UpdatePlayerList()
{
    ILobbyServices& s = GetLobbyServices();
    ILobbyWindows& w = GetLobbyWindows();
    if (RunShownPlayerCard())
        return;
    if (s.IsPlayerListBusy())
        return;
    if (inputDelay > 0) {
        --inputDelay;
        return;
    }
    if (!w.IsInstalled(ILobbyWindows::kPlayerList)) {
        SayMissing(ILobbyWindows::kPlayerList);
        playerListMode = 0;
        // Cleared so that the mode underneath does not take its own window as already open.
        windowOpened = 0;
        inputDelay = kWindowDelay;
        return;
    }
    if (!WindowRule(ILobbyWindows::kPlayerList))
        return;
    if (Repeat(kKeyUp) || Repeat(kKeyDown)) {
        s.MovePlayerListCursor(Repeat(kKeyUp) ? -1 : 1);
        inputDelay = kMoveDelay;
    } else if (Repeat(kKeyLeft) || Repeat(kKeyRight)) {
        s.StepPlayerListTab(Repeat(kKeyLeft) ? -1 : 1);
        inputDelay = kValueDelay;
    } else if (Trigger(kKeyDecide)) {
        // An empty list has no current user, so the count is checked before one is fetched.
        if (s.GetPlayerListCount() >= 1)
            w.OpenPlayerCard(s.GetPlayerListUser());
    } else if (Trigger(kKeyCancel)) {
        s.CloseLobbyWindows();
        // Back to the first tab, so the next opening starts there.
        s.SetPlayerListMode(0);
        inputDelay = kWindowDelay;
        windowOpened = 0;
        playerListMode = 0;
        s.PlaySe("se001.wav");
    } else if (Trigger(kKeyMemberList)) {
        s.RunPlayerListEntryAction();
    } else if (Trigger(kKeyEleven)) {
        if (s.CanDeletePlayerListEntry())
            s.AskPlayerListDelete();
    }
}

void LobbyWork::UpdateEmoteGrid()
{
    ILobbyServices& s = GetLobbyServices();
    if (inputDelay > 0) {
        --inputDelay;
        return;
    }
    if (!WindowRule(-1))
        return;
    if (Repeat(kKeyUp) || Repeat(kKeyDown)) {
        // Adding 2 modulo 3 steps back one row without going negative: up from row 0 gives 2.
        emoteRow = (emoteRow + (Repeat(kKeyUp) ? 2 : 1)) % 3;
        inputDelay = kMoveDelay;
        s.PlaySe("se002.wav");
    } else if (Repeat(kKeyLeft) || Repeat(kKeyRight)) {
        // Likewise 5 modulo 6 steps one column left, from 0 to 5.
        emoteColumn = (emoteColumn + (Repeat(kKeyLeft) ? 5 : 1)) % 6;
        inputDelay = kValueDelay;
        s.PlaySe("se002.wav");
    } else if (Trigger(kKeyDecide)) {
        // Bit 7 changes with every press, so peers see each press as a new emote.
        emoteCode = int16_t(emoteRow * 6 + emoteColumn + (emotePresses % 2 == 0 ? 0x80 : 0));
        // Counted after the code is built. Row 2, column 3 is 15: the first press sends 0x8F, the
        // second 0x0F.
        ++emotePresses;
        emoteMode = 0;
        s.PlaySe("se000.wav");
    } else if (Trigger(kKeyCancel) || Trigger(kKeyEleven)) {
        emoteMode = 0;
        s.PlaySe("se001.wav");
    }
}

void LobbyWork::UpdatePresetPhrase()
{
    ILobbyServices& s = GetLobbyServices();
    if (inputDelay > 0) {
        --inputDelay;
        return;
    }
    // Set again on each frame that gets past the delay. The delay started by sending or closing
    // keeps the walking guide from being overwritten meanwhile.
    guideMode = kGuidePhrases;
    if (Repeat(kKeyUp)) {
        // The phrase window is told whether the press is fresh, so it can treat a held key
        // differently.
        s.MovePresetPhraseCursor(false, Trigger(kKeyUp));
        inputDelay = kMoveDelay;
    } else if (Repeat(kKeyDown)) {
        s.MovePresetPhraseCursor(true, Trigger(kKeyDown));
        inputDelay = kMoveDelay;
    } else if (Trigger(kKeyDecide)) {
        s.SendPresetPhrase();
        inputDelay = kWindowDelay;
        guideMode = kGuideWalking;
    } else if (Trigger(kKeyCancel)) {
        s.ClosePresetPhrase();
        inputDelay = kWindowDelay;
        guideMode = kGuideWalking;
    } else if (Trigger(kKeyChat) || Trigger(kKeyPhrases)) {
        // Chat steps one tab back, phrases one tab forward.
        s.StepPresetPhraseTab(Trigger(kKeyChat) ? -1 : 1);
        inputDelay = kWindowDelay;
        s.PlaySe("se002.wav");
    }
}

void LobbyWork::ToggleChat()
{
    ILobbyWindows& w = GetLobbyWindows();
    // A missing window is only reported; the calls below are made all the same.
    if (!w.IsInstalled(ILobbyWindows::kChatLog))
        SayMissing(ILobbyWindows::kChatLog);
    if (w.IsChatLogOpen())
        w.ResetChatLog();
    else
        w.AdvanceChatLog();
}
