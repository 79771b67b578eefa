#pragma once
// The online flow's own popups, which work on whatever screen the player is on: channel A
// (yes/no, select, notice with or without its button), channel B (yes/no or notice; the
// invitation code uses it) and the status popup, a wait popup with a title, a message and
// a number that stays up only while some code asks for it every frame. A flow names a
// message by its message code, an index into a fixed table of 66 text ids.
//
// A request on a channel is serviced in the same frame's popup step (UpdatePopups, the end
// of NetworkFlow::Update): the channel's current popup goes first, so each channel shows at
// most one. Its answer stays in the channel's answer word until the channel's next popup is
// updated. A popup that got no window from the pool closes at once in the input step and
// answers as a closed popup does (a notice 1, a yes/no its "no" value).
#include <cstdint>

namespace NetworkFlow {

enum MessageCode : int32_t {
    kMessageClose = 1,
    kMessageCommonError = 5,
    kMessageRatingAge = 7,
    kMessageVerifyError = 8,
    kMessagePlayerNameVerifyError = 9,
    kMessageTeamNameVerifyError = 10,
    kMessageRankSettingLocked = 18,
    kMessageJoinConnectError = 22,
    kMessageJoinMemberFull = 23,
    kMessageJoinVersionError = 29,
    kMessageJoinBattleVersionError = 30,
    kMessageSignout = 34,
    kMessageSelectCreateNew = 35,
    kMessageAskCreate = 36,
    kMessageAskRetry = 37,
    kMessageAskRecreate = 38,
    kMessageAskGotoInvite = 46,
    kMessageInviteError = 48,
    kMessageInitializing = 52,
    kMessageDownloading = 53,
    kMessageUploading = 54,
    kMessageSearchingEnemy = 58,
    kMessageConnecting = 59,
    kMessageChecking = 61,
    kMessageCount = 66,
};
// The text id of a message code ("" for 0, 1 and codes outside the table).
const char* GetMessageText(int32_t code);

enum PopupLayout : int32_t { kLayoutYesNo = 1, kLayoutSelect = 2, kLayoutNotice = 3, kLayoutNoticeNoButton = 4 };

// Channel A's select popup: the message, two items and their answers, and a third item
// "MSGW_NG" that cancels (answer 2).
void ShowSelect(int32_t code, const char* messageId, const char* item1, const char* item2, int32_t value1,
                int32_t value2);
// Channel A's notice without a button (the flow's other popups close first).
void ShowNoticeNoButton(int32_t code, const char* textId);
// Channel B's yes/no (answers 1 yes, 2 no) and notice.
void ShowYesNoB(int32_t code);
void ShowNoticeB(int32_t code);
// Asks for the status popup for this frame (title, message and extra text ids; null for
// none). Code 58 shows the session's member count and ticks while it waits.
void UpdateStatusPopup(int32_t code, const char* title, const char* message, const char* extra);
void CloseStatusPopup();
// The wait tick of code 58 sounds on these frames of the status popup's wait: 240, 360,
// 480 and so on (from 180 on, every multiple of 120).
bool IsWaitTickFrame(int32_t frames);
// Takes every popup of the flow down and clears both channels.
void CloseAllPopups();
// The code is shown or requested on channel A or B.
bool IsPopupCodeActive(int32_t code);
// The status popup's window is opening or open.
bool IsStatusPopupOpen();
// The per-frame popup step.
void UpdatePopups();
// Gives the status popup's window back (the preparation does before it asks a question).
void ReleaseStatusPopupWindow();
// The popup controllers back to new ones (tests).
void ResetPopupsForTests();

} // namespace NetworkFlow
