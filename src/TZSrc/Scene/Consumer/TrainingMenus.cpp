/*
 * Runs the training pause menu and the plain closing behaviour of the quick-change window. Opening
 * the menu settles which pad reads it, and deciding then either acts at once or asks a yes/no
 * question through the message window. The question's ticket is kept, and PreUpdate polls it and
 * turns an OK into a return reason in the game state or a settings reset. Entries 0 to 5 only
 * raise a request flag and close the menu.
 */
#include "TZSrc/Scene/Consumer/TrainingMenus.h"

#include <cstring>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/LegacyOptionWindows.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/BattlePauseMenu.h"
#include "TZSrc/Scene/Consumer/BattleSoundOptions.h"
#include "TZSrc/Scene/Consumer/CommandList.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace {

// The position of a name is its entry number, which is also the cursor value OnDecide switches on,
// so the order must match the enum. A name too few would leave a null pointer at the end.
constexpr const char* kTrainingEntryNames[CTrainingGeneral::kEntries] = {
    "TG_EVENT",   "TG_BASIC",   "TG_DUMMY",         "TG_INFO",          "TG_REC",
    "TG_CHAR",    "TG_COMMANDLIST", "TG_BUTTONSETTING", "TG_SOUND",     "TG_MENUHIDE",
    "TG_DEFAULT", "TG_CHARSELECT", "TG_TOPEXIT",    "BTPM_RankMatchMenu", "TG_CLOSE",
};

// What the training settings' reset does: nothing in this game keeps training settings.
void ResetTrainingSettings() {}

} // namespace

CTrainingGeneral::CTrainingGeneral() { Build(); }

void CTrainingGeneral::Build()
{
    Setup("Pause Menu", entries, kEntries, &GetResidentImageSet(), &ownLayout);
    ownLayout.posY = 340;
    ownLayout.posX = 270;
    ownLayout.width = 740;
    ownLayout.rowsPerPage = 15;
    // 14 and 16 are kEntries - 1 and kEntries + 1, so entry 0 goes up to 14 and entry 14 goes down
    // to 30 % 15 = 0. They must be changed together with the number of entries.
    for (int32_t i = 0; i < kEntries; ++i)
        entries[i].Setup(kTrainingEntryNames[i], 0, 0, 0, i, kMenuLinkNone, kMenuLinkNone, (i + 14) % kEntries,
                         (i + 16) % kEntries, 0, 0, 0, 0, &GetResidentImageSet(), MenuItem::kValueInitial, 0, 0, 0, 0,
                         -1);
    // The flag is cleared first and set again only if the conditions hold. A null game state
    // counts as no online battle. The result is fixed until the next Build.
    entries[kEntryRankMatch].ClearFlags(kItemSelectable);
    GameState* game = GetGameState();
    if (!(game && game->IsOnlineBattle()) && IsRankMatchOffered())
        entries[kEntryRankMatch].SetFlags(kItemSelectable);
    closeDelay = 8;
    drawPriority = 402;
}

int32_t CTrainingGeneral::OnOpen()
{
    // The pad that asked to pause reads the menu; opened without such a press it is the
    // main pad's, so that the menu is never deaf.
    const int32_t requester = FindPauseRequestPad();
    pad = requester >= 0 ? requester : -100;
    return 0;
}

// Gives up the pad, so that the next opening does not inherit the last reader.
int32_t CTrainingGeneral::OnClose()
{
    pad = -100;
    return 0;
}

// One ticket serves all of the menu's questions: asking again replaces it, and an answer to the
// earlier question no longer counts.
void CTrainingGeneral::Ask(const char* textId)
{
    MessageWindowParam param;
    param.imageSet = &GetResidentImageSet();
    param.SetTextId(textId);
    param.flags |= MessageWindowParam::kFlagDim;
    param.SetOkNgButtons();
    const int32_t mainPad = GetGameState()->GetMainPlayerPad();
    // The main pad is used as an array index, so only 0 to 3 may be marked. With any other value
    // no answering pad is marked here.
    if (mainPad >= 0 && mainPad < 4)
        param.answeringPads[mainPad] = 1;
    questionTicket = MessageWindow::GetInstance(0)->Open(param);
}

// The command list and key settings go to the main player's pad, while the sound options and the
// hiding of the window go to the pad that reads this menu.
int32_t CTrainingGeneral::OnDecide()
{
    GameState* game = GetGameState();
    switch (cursor) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case kEntryCharacter:
        // Nothing in this class sets the flag back to 0, so its reader has to do that.
        requestFlag = 1;
        SetActive(0);
        break;
    case kEntryCommandList:
        // The character ids go in the order 0, 2, 1, 3, not by rising player number.
        GetCommandListManager().Open(game->GetMainPlayerPad(), game->GetPlayerCharaId(0), game->GetPlayerCharaId(2),
                                     game->GetPlayerCharaId(1), game->GetPlayerCharaId(3));
        PlaySeWindowOpen();
        break;
    case kEntryButtonSetting:
        OpenKeyConfigMenu(game->GetMainPlayerPad());
        PlaySeWindowOpen();
        break;
    case kEntrySound: OpenBattleSoundOptions(pad); break;
    case kEntryMenuHide: SetWindowHide(true, pad); break;
    case kEntryDefault: Ask("TrainingEtc_SetToDefaultWindow"); break;
    case kEntryCharacterSelect: Ask("BTPM_CharacterSelectYesNo"); break;
    case kEntryTopExit: Ask("BTPM_ReturnToMainMenuYesNo"); break;
    case kEntryRankMatch:
        // Asked again here because the offer may have changed since Build set the entry's flag.
        if (IsRankMatchOffered())
            NetworkFlow::GetInstance().lobbyWindow = 0;
        else
            PlaySeBuzzer();
        break;
    case kEntryClose: SetActive(0); break;
    default: break;
    }
    return 0;
}

int32_t CTrainingGeneral::OnButton5()
{
    SetActive(0);
    return 0;
}

int32_t CTrainingGeneral::OnButton6()
{
    SetWindowHide(true, pad);
    return 0;
}

int32_t CTrainingGeneral::PreUpdate()
{
    // Only the answer to the menu's own question counts (another screen's window with the
    // same text must not send the training mode anywhere), and only once.
    MessageWindow* window = MessageWindow::GetInstance(0);
    // A negative ticket means no question is open, and it is tested before the window is asked.
    // Any result but OK leaves the ticket as it is.
    if (questionTicket < 0 || window->GetResultForTicket(questionTicket) != MessageWindowParam::kResultOk)
        return 0;
    const char* asked = window->GetParam().textId;
    questionTicket = -1;
    // The ticket does not tell which question was answered, so the text id does. These strings
    // must match the ones OnDecide passes to Ask.
    if (std::strcmp(asked, "BTPM_CharacterSelectYesNo") == 0)
        GetGameState()->returnReason = 3;
    else if (std::strcmp(asked, "BTPM_ReturnToMainMenuYesNo") == 0)
        GetGameState()->returnReason = GameState::kReturnMainMenu;
    else if (std::strcmp(asked, "TrainingEtc_SetToDefaultWindow") == 0)
        ResetTrainingSettings();
    return 0;
}

void TrainingWindowSetup(CMenuItemManager& window)
{
    window.closeDelay = 8;
    window.drawPriority = 402;
    window.SetFlags(kMenuNoGuide);
}

CTrainingQuickChangeWindow::CTrainingQuickChangeWindow() { TrainingWindowSetup(*this); }

int32_t CTrainingQuickChangeWindow::OnDecide()
{
    SetActive(0);
    return 0;
}

int32_t CTrainingQuickChangeWindow::OnButton5()
{
    SetActive(0);
    return 0;
}

// The window is built on the first call, and every later call returns the same object.
CTrainingMemorySaveWindow& GetTrainingMemorySaveWindow()
{
    static CTrainingMemorySaveWindow window;
    return window;
}
