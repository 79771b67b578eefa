/*
 * Builds the pause menu's items for the running kind of battle and carries out the one the player
 * picks. BuildItems marks the items of the class given by BattlePauseClassOf and sizes the window
 * to their number. OnDecide then opens another window, ends the menu through End, or asks a yes/no
 * question and keeps its ticket. IsInputSuspended reads the answer to that ticket and passes the
 * choice on as a return reason or a network request; it also does the delayed closing that End
 * only asks for.
 */
#include "TZSrc/Scene/Consumer/BattlePauseMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QXLib/Online/OnlineMatchingStatus.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/LegacyOptionWindows.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/BattleSoundOptions.h"
#include "TZSrc/Scene/Consumer/CommandList.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"

namespace {

// The position in this table is the item's number: the class lists below, the header's enum and
// the cases in OnDecide and IsInputSuspended all use it, so an entry can't be moved alone. Items
// 28 and 29 share one text but stay separate numbers.
constexpr const char* kItemNames[CBattlePauseMenu::kItems] = {
    "BTPM_ChallengeNext",          "BTPM_PositionReset",          "BTPM_TutorialHint",
    "BTPM_TutorialSamplePlay",     "BTPM_TutorialCommandDisplay", "BTPM_TutorialRetry",
    "BTPM_TutorialChangeMission",  "BTPM_MissionChangeMission",   "BTPM_ChallengeDemoPlay",
    "BTPM_ChallengeCommandDisplay", "BTPM_ChallengeChangeMission", "BTPM_AbyssSkillInfo",
    "BTPM_AbyssGetList",           "BTPM_CommandList",            "BTPM_KeyConfig",
    "BTPM_VrKeyInfoEx",            "TRI_VrKeyInfo",               "TRI_VrKeyType",
    "TRI_InputInfo",               "BTPM_SoundOption",            "BTPM_CharacterSelect",
    "BTPM_HideMenu",               "BTPM_ExitRankedMatch",        "BTPM_ExitPlayerMatch",
    "BTPM_Restart",                "BTPM_ReturnToReplayTheater",  "BTPM_ReturnToStorySelect",
    "BTPM_TutorialRestart",        "BTPM_ReturnToTutorialSelect", "BTPM_ReturnToTutorialSelect",
    "BTPM_ReturnToLegion",         "BTPM_ReturnToAbyss",          "BTPM_ReturnToMainMenu",
    "NTWK_GoBackToNetworkMenu",    "BTPM_RankMatchMenu",          "BTPM_Exit",
};

// An online battle lists item 35 alone; BuildItems still adds the sound option to it.
constexpr int32_t kOnline[] = {35};
constexpr int32_t kClass0[] = {13, 14, 21, 32, 35};
constexpr int32_t kClass3[] = {13, 14, 21, 26, 32, 35};
constexpr int32_t kClass1[] = {13, 14, 20, 21, 32, 35};
constexpr int32_t kClass7[] = {1, 9, 10, 13, 14, 15, 21, 29, 32, 35};
constexpr int32_t kClass2[] = {16, 18, 21, 25, 32, 35};
constexpr int32_t kClass8[] = {13, 14, 30, 32, 35};
constexpr int32_t kClass9[] = {11, 12, 13, 14, 31, 32, 35};
constexpr int32_t kClass10[] = {13, 14, 20, 21, 32, 35};

// Class 6 differs from the other empty class, 11, in one way: BuildItems never adds the rank match
// item to it.
constexpr int32_t kClassNoItems = 6;
constexpr int32_t kModeNetworkGame = 11;

// The buttons of the menu's pad that hold a decided menu open.
constexpr int32_t kButtonDecide = 3;
constexpr int32_t kButtonCancel = 4;

} // namespace

bool IsRankMatchOffered()
{
    const int32_t status = int32_t(OnlineMatchingStatus::GetInstance().mode);
    return status == 1 || status == 5;
}

BattlePauseClass BattlePauseClassOf(int32_t modeWord, bool online)
{
    // Tested before the mode, so an online battle never reaches the switch.
    if (online)
        return {4, kOnline};
    // Mode words and class numbers are separate scales: mode 4 gives class 3, mode 5 class 1. A
    // mode not listed gives class 11 with no items of its own.
    switch (modeWord) {
    case 1: return {0, kClass0};
    case 4: return {3, kClass3};
    case 5: return {1, kClass1};
    case 7: return {6, {}};
    case 8: return {7, kClass7};
    case 11: return {2, kClass2};
    case 14: return {8, kClass8};
    case 16: return {9, kClass9};
    case 17: return {10, kClass10};
    default: return {11, {}};
    }
}

CBattlePauseMenu::CBattlePauseMenu()
{
    Setup("Pause Menu", menuItems, kItems, &GetResidentImageSet(), &layout);
    layout.SetStyleFlags(kListFrozen);
    // The pause words are 0 at program start, the pad word with them.
    pad = 0;
}

int32_t CBattlePauseMenu::BuildItems()
{
    GameState* game = GetGameState();
    const bool online = game->IsOnlineBattle();
    const BattlePauseClass shown = BattlePauseClassOf(game->matchMode, online);
    bool isShown[kItems] = {};
    for (int32_t item : shown.items)
        isShown[item] = true;
    isShown[kItemSoundOption] = true;
    if (!online && shown.battleClass != kClassNoItems && IsRankMatchOffered())
        isShown[kItemRankMatchMenu] = true;
    // Counted after the sound option and the rank match item are added, because the list position
    // and the frame below are derived from it.
    const int32_t n = int32_t(std::count(std::begin(isShown), std::end(isShown), true));

    // Each 40 pixel row moves the top up by 20, which keeps the list centred. Class 0 without the
    // rank match item shows 5 + 1 = 6 items: y is 120 - 120 + 240 = 240.
    const int32_t y = int32_t(std::trunc(120.0 - n * 40 * 0.5 + 240.0));
    for (int32_t i = 0; i < kItems; ++i) {
        MenuItem& item = menuItems[i];
        // Item 4 is the one on/off line, so it alone gets a range up to 1 and starts at 1.
        const int32_t initial = i == 4 ? 1 : 0;
        const int32_t maximum = i == 4 ? 1 : 0;
        // The two links are the previous and the next item modulo 36, so item 0 links to 35 and 1.
        // Hidden items stay in this ring and differ only by the selectable flag cleared below.
        item.Setup(kItemNames[i], initial, maximum, 0, i, kMenuLinkNone, kMenuLinkNone, (i + 35) % kItems,
                   (i + 37) % kItems, 432, y, 416, 30, &GetResidentImageSet(), MenuItem::kValueInitial, 0, 0, 0, 0,
                   -1);
        if (i == 4)
            item.SetFlags(kItemOnOff | kItemValueLine);
        if (!isShown[i])
            item.ClearFlags(kItemSelectable);
    }

    // With six items the frame is 6 * 40 - 66 = 174 high and starts at 320 - 87 = 233, so it grows
    // evenly around y 320.
    frameH = float(n * 40 - 66);
    frameW = 350.0f;
    frameX = 465.0f;
    frameY = 320.0f - frameH / 2.0f;
    cursorPadW = -61.0f;
    cursorPadH = -34.0f;
    backImage.Assign("pose_1.hip");
    backY = int32_t(std::trunc(310.0 - n * 20.0));
    SetFlags(kMenuCancelStaysOpen);
    closeDelay = 8;
    transition = 11;
    drawPriority = 1000;
    return n;
}

int32_t CBattlePauseMenu::OnOpen()
{
    // Rebuilt at each opening, since the mode, the online state and the matching status decide
    // what is shown.
    BuildItems();
    // Must be cleared here: a value left from the last closing would make IsInputSuspended close
    // the new menu as soon as the buttons are up.
    decided = 0;
    SelectFirstItemKeepScroll();
    ConsLayerState::GetInstance().ClearPadLost();
    PlaySeWindowOpen();
    return 0;
}

int32_t CBattlePauseMenu::PreUpdate()
{
    layout.posY = 270;
    return 0;
}

void CBattlePauseMenu::End()
{
    // Only marks the menu as ended; IsInputSuspended does the closing. The max keeps a longer
    // holdoff that is already running.
    decided = 1;
    focusHoldoff = std::max(focusHoldoff, 20);
}

void CBattlePauseMenu::AskConfirm(const char* textId)
{
    MessageWindowParam param;
    param.SetTextId(textId);
    param.SetOkNgButtons();
    // The pad is used as an array index, so a value outside 0 to 3 marks no answering pad.
    if (pad >= 0 && pad < 4)
        param.answeringPads[pad] = 1;
    confirmTicket = MessageWindow::GetInstance(0)->Open(param);
}

// Works in two passes over the same item: the first switch acts, the second picks the sound. Cases
// that return from the first switch skip both the flash and the second sound.
int32_t CBattlePauseMenu::OnDecide()
{
    const int32_t item = cursor;
    switch (item) {
    case 0:
        End();
        FadeOut(30);
        break;
    case 1:
    case 3:
    case 8:
    case 27:
    case 35:
        // Nothing in the match acts on these choices: they only end the menu.
        End();
        break;
    case 5: SetActive(0); break;
    case 9: OpenChallengeCommandList(); break;
    case 11: {
        UIExclusiveName skillInfo;
        std::snprintf(skillInfo.name, sizeof skillInfo.name, "%s", "AbyssSKillInfo");
        PushUIExclusiveName(skillInfo);
        break;
    }
    case 13: {
        GameState* game = GetGameState();
        // The players are passed in the order 0, 2, 1, 3 because the command list takes its first
        // two ids as one side and its last two as the other.
        GetCommandListManager().Open(pad, game->GetPlayerCharaId(0), game->GetPlayerCharaId(2),
                                     game->GetPlayerCharaId(1), game->GetPlayerCharaId(3));
        break;
    }
    case 14: OpenKeyConfigMenu(pad); break;
    case kItemSoundOption:
        PlaySeWindowOpen();
        OpenBattleSoundOptions(pad);
        return 0;
    case 21:
        SetWindowHide(true, pad);
        PlaySeConfirm();
        return 0;
    case 20: AskConfirm("BTPM_CharacterSelectYesNo"); break;
    case 23: AskConfirm("BTPM_ExitPlayerMatchYesNoForClient"); break;
    case 24: AskConfirm("BTPM_RestartYesNo"); break;
    case 25: AskConfirm("BTPM_ReturnToReplayTheaterYesNo"); break;
    case 26: AskConfirm("BTPM_ReturnToStorySelectYesNo"); break;
    case 28:
    case 29: AskConfirm("BTPM_ReturnToTutorialSelectYesNo"); break;
    case 30: AskConfirm("BTPM_ReturnToLegionYesNo"); break;
    case 31: AskConfirm("BTPM_ReturnToAbyssYesNo"); break;
    case kItemReturnToMainMenu:
        AskConfirm(GetGameState()->matchMode == kModeNetworkGame ? "BTPM_ReturnToMainMenuYesNo"
                                                                 : "BTPM_ReturnToMainMenuYesNoEx");
        break;
    case 33: AskConfirm("NTWK_DoYouGoBackToNetworkMenu"); break;
    case kItemRankMatchMenu:
        // The status is asked again, as it can have changed since the items were built; if the
        // offer is gone the choice only buzzes.
        if (IsRankMatchOffered())
            NetworkFlow::GetInstance().lobbyWindow = 0;
        else
            PlaySeBuzzer();
        return 0;
    default: break;
    }
    RestartFlash();
    switch (item) {
    case 13:
    case 14: PlaySeWindowOpen(); break;
    // These items get no sound here, while the other confirm questions fall to the default and
    // play the confirm sound.
    case 20:
    case 28:
    case 29:
    case 31:
    case kItemReturnToMainMenu: break;
    default: PlaySeConfirm(); break;
    }
    return 0;
}

int32_t CBattlePauseMenu::IsInputSuspended()
{
    const int32_t r = MessageWindow::GetInstance(0)->GetResultForTicket(confirmTicket);
    if (decided) {
        // Renewed on each call while the menu is ending, so the holdoff can't run out as long as a
        // button is held.
        focusHoldoff = std::max(focusHoldoff, 10);
        const Name32 who = FocusName();
        // The closing test keeps SetActive(0) from being repeated once the closing has begun.
        if (!IsKeyPress(pad, kButtonDecide, who.text) && !IsKeyPress(pad, kButtonCancel, who.text) && !closing) {
            SetActive(0);
            return 1;
        }
    }
    if (r == 0)
        return 0;
    if (r == MessageWindowParam::kResultOk) {
        GameState* game = GetGameState();
        // The answer is matched by the cursor, not by a stored item, so the cursor must still be
        // on the item that asked. Any result other than OK changes nothing and just returns 1.
        switch (cursor) {
        case 20: game->returnReason = 3; break;
        case 24:
        case 25: game->returnReason = 7; break;
        case 26: game->returnReason = 4; break;
        case 28:
        case 29: game->returnReason = 8; break;
        case kItemReturnToMainMenu: game->returnReason = GameState::kReturnMainMenu; break;
        // Leaving a player match goes through the network control instead of a return reason.
        case 23: GAME_CNetworkCtrl::GetInstance().SetRequestWord(22); break;
        default: break;
        }
    }
    return 1;
}

int32_t CBattlePauseMenu::OnCancel()
{
    // Takes the same delayed path as an ending item, so the menu stays up until the cancel button
    // is released.
    End();
    PlaySeDecide();
    return 0;
}

int32_t CBattlePauseMenu::OnButton6()
{
    // An online battle keeps the window visible; the sound plays in both cases.
    if (!GetGameState()->IsOnlineBattle())
        SetWindowHide(true, pad);
    PlaySeConfirm();
    return 0;
}

int32_t CBattlePauseMenu::OnButton5()
{
    // Closes directly, without End's wait for the buttons and without its focus holdoff.
    SetActive(0);
    PlaySeConfirm();
    return 1;
}
