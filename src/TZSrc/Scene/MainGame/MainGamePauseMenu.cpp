/*
 * Runs the in-match pause menu as a small state machine that Update steps once per frame. Update
 * first settles whether the menu is open and passes that on to the game-wide flag and the
 * sequence. It then builds the list, waits for it to close with an answer, and hands that answer
 * to RunChoice, which is called again each frame until the chosen action clears choicePending or
 * closes the menu. One pointer, current, names the popup being stepped, either the list or the
 * yes/no question. Init has to come before Update, since it creates the footer sprites and the key
 * page.
 */
#include "TZSrc/Scene/MainGame/MainGamePauseMenu.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Profile/KeyConfigPage.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/MainGameMenuSteps.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/UI/game_Sprite.h"

using namespace Scene::Common::UI;

namespace {

// Looked up afresh on each call and may be null, so callers test it before use.
MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

// The footer's place in the popup's 2/3-scale space.
constexpr float kFooterScale = 0.666667f;

} // namespace

int32_t MainGamePauseMenu::s_pageFlag = 0;

// The caller receives a raw new object and has to delete it.
MainGamePauseMenu* MakeMainGamePauseMenu() { return new MainGamePauseMenu; }

MainGamePauseMenu::MainGamePauseMenu() = default;
MainGamePauseMenu::~MainGamePauseMenu() = default;

void MainGamePauseMenu::Init()
{
    open = 0;
    SetPausePad(-1);
    // Equal to open, so the first Update reports no pause change unless a request opens the menu
    // in that same step.
    lastOpen = 0;
    SetRetireRequest(0);
    SetStoryBranchFlag(0);
    // A second Init without Shutdown keeps the existing page and only resets it. Creation may
    // yield null, which is why each use of page is guarded.
    if (!page)
        page.reset(CreateKeyConfigPage());
    if (page)
        page->Reset();
    hidden = 0;
    savedCursor = -1;
    footerBase = std::make_unique<game_SliceSprite>();
    footerIcon = std::make_unique<game_Sprite>();
    footerButton = std::make_unique<game_CommonIcon>();
    footerBase->SetName("Base", 0);
    footerIcon->SetName("Icon", 0);
    footerButton->SetName("Button", 0);
    footerButton->SetIcon(109);
}

void MainGamePauseMenu::Shutdown()
{
    if (page)
        page->Shutdown();
    page.reset();
    footerBase.reset();
    footerIcon.reset();
    footerButton.reset();
}

void MainGamePauseMenu::Draw()
{
    if (page)
        page->Draw(66.6667f, 32.666683f, 0.3f, 142);
}

void MainGamePauseMenu::Update()
{
    if (IsPauseAllowed()) {
        // Requests are read only while the game is unpaused, so a second player cannot take the
        // menu over. Pad 0 is a valid requester; only negative values mean none.
        if (IsGamePaused() == 0) {
            const int32_t requester = GetPauseRequester();
            if (requester >= 0) {
                if (open == 0) {
                    rebuild = 1;
                    NoteMenuObjects("pause menu open");
                }
                open = 1;
                SetPausePad(requester);
            }
        }
        SetGamePaused(open);
    }
    // A menu closed by a confirmed return also clears the flag once the sequence has left
    // play, so the match is not left frozen; otherwise the flag is left to its other owners
    // (the survival run's own pause, the match's holds).
    if (open != lastOpen) {
        // open can also drop to 0 further down in this function. That change is picked up here on
        // the next frame, when open is 0 and lastOpen still 1, and the sequence is told exactly
        // once.
        SetGamePaused(open);
        NotifyPaused(open);
        lastOpen = open;
    }

    const bool stepOpen = open != 0;
    if (stepOpen) {
        const int32_t pad = GetPausePad();
        if (IsHideKeyHeld(pad)) {
            // Only the list can be hidden; while the yes/no question is current the key does
            // nothing.
            if (hidden == 0 && current == &menu && menu.IsActive()) {
                hidden = 1;
                NoteMenuObjects("pause menu hidden");
                savedCursor = menu.GetCursorIndex();
                menu.BeginClose();
            }
        } else if (hidden != 0) {
            hidden = 0;
            if (current != nullptr)
                current->ReleaseWindow();
            rebuild = 1;
        }
        const GameState* state = GetGameState();
        // Online takes precedence over story. The kind is settled before Build and RunChoice
        // because both the items and their numbering depend on it.
        kind = IsOnline() ? kKindOnline : state->match.storyFlag != 0 ? kKindStory : kKindFree;
        if (rebuild != 0) {
            choicePending = 0;
            firstStep = 0;
            Build();
        }
        // While hidden, the list is closed without an answer, so the test for a finished list must
        // not run or it would be taken as a choice.
        if (hidden == 0) {
            // A choice recorded in frame N is first run in frame N+1 with firstStep at 1. From N+2
            // on firstStep is 0, so the action starts once and then only continues.
            if (choicePending != 0) {
                RunChoice();
                firstStep = 0;
                // The action ended without closing the menu, for instance a No or a finished key
                // page, so the list comes back.
                if (choicePending == 0 && open != 0)
                    Build();
            } else if (current == &menu && !menu.IsShowing()) {
                choice = menu.GetAnswer();
                char what[32];
                std::snprintf(what, sizeof what, "pause menu choice %d", choice);
                NoteMenuObjects(what);
                choicePending = 1;
                firstStep = 1;
            }
        }
    }
    // stepOpen was taken before RunChoice, so a popup whose action closes the menu is still
    // updated this frame and released on the next.
    StepMenuPopup(stepOpen, current);

    rebuild = 0;
    if (helpRunning != 0)
        UpdateHelp();
}

// The order of the items fixes the numbers RunChoice switches on: 0 return, 1 keys, 2 help, then
// in the story 3 skip and 4 resume, otherwise 3 resume. Change both together.
void MainGamePauseMenu::Build()
{
    menu.ClearItems();
    const int32_t player = GetPausePad();
    menu.SetTitle(kind == kKindOnline ? "PAUSE_Title_Online" : "PAUSE_Title", player + 1);
    const char* returnInfo = kind == kKindStory    ? "PAUSE_ReturnMainMenu_Info_Story"
                             : kind == kKindOnline ? "PAUSE_ReturnMainMenu_Info_Close"
                                                   : "PAUSE_ReturnMainMenu_Info";
    menu.AddItem("PAUSE_ReturnMainMenu", returnInfo);
    menu.AddItem("PAUSE_KeyConfig", "PAUSE_KeyConfig_Info");
    menu.AddItem("PAUSE_Help", "PAUSE_Help_Info");
    if (kind == kKindStory)
        menu.AddItem("Story_Skip_Win", "Story_Skip_WinText");
    menu.AddCancelItem("PAUSE_ReturnGame", "PAUSE_ReturnGame_Info");
    menu.SetPad(player);
    // The saved cursor is used for one build only, then reset, so later lists start at item 0.
    menu.SetInitialCursor(savedCursor >= 0 ? savedCursor : 0);
    savedCursor = -1;
    menu.Open();
    BuildFooter();
    current = &menu;
}

void MainGamePauseMenu::BuildFooter()
{
    if (!footerBase)
        return;
    // The footer follows the list's width within limits: a width of 780 gives 700 and an x of
    // about 466.7, while 500 gives 420, which is raised to 600 and an x of 400.
    const float edge = std::clamp(menu.GetRequestedWidth() - 80.0f, 600.0f, 800.0f);
    footerBase->SetImage("Common_Footer.hip");
    footerBase->SetStretchRegion(30.0f, 0.0f, 4.0f, 64.0f);
    footerBase->SetSize(64.00003f, 42.66669f);
    footerBase->SetPosition(edge * kFooterScale, -221.33344f);
    footerBase->SetColour(0xB2FFFFFFu);
    footerIcon->SetImage("Maingame_GuideIcon_00.hip");
    footerIcon->FitToImage(true);
    footerIcon->SetPosition((edge - 10.0f) * kFooterScale, -222.0001f);
    footerButton->SetIcon(23);
    footerButton->SetPosition((edge + 36.0f) * kFooterScale, -207.33344f);
}

void MainGamePauseMenu::RunChoice()
{
    // The story list has the skip item before resume; the others end with resume.
    const int32_t resumeIndex = kind == kKindStory ? 4 : 3;
    switch (choice) {
    case 0:
        RunConfirm(kind == kKindStory    ? "PAUSE_ReturnMainMenuCheck_Story"
                   : kind == kKindOnline ? "PAUSE_ReturnMainMenuCheck_Close"
                                         : "PAUSE_ReturnMainMenuCheck",
                   nullptr, kind == kKindStory ? kSceneAdvBifurcate : kSceneVantoMainMenu, false);
        return;
    case 1: RunKeyConfig(); return;
    case 2: RunHelp(); return;
    default: break;
    }
    if (kind == kKindStory && choice == 3) {
        RunConfirm("Story_Skip_WinConfirm", "Story_Skip_NoReward", kSceneAdvBifurcate, true);
        return;
    }
    if (choice == resumeIndex)
        Resume();
    else
        choicePending = 0;   // nothing chosen (no answer): back to the list
}

void MainGamePauseMenu::Resume()
{
    open = 0;
    SetPausePad(-1);
}

// Opens the question on the first call and polls it on later ones. Only a Yes sets one of the two
// request flags, closes the menu and stores the scene.
void MainGamePauseMenu::RunConfirm(const char* textId, const char* noteId, int32_t scene, bool skipToWin)
{
    if (firstStep != 0 || current != &confirmPopup) {
        confirmPopup.SetMessage(textId, "GB_Yes", "GB_No");
        if (noteId != nullptr)
            confirmPopup.AddText(noteId, true);
        confirmPopup.SetPad(GetPausePad());
        confirmPopup.Open();
        current = &confirmPopup;
        return;
    }
    if (confirmPopup.GetState() != CmnPopupController::kStateIdle || confirmPopup.IsShowing())
        return;
    // Cleared before the answer is read, so that anything but Yes makes Update rebuild the list.
    choicePending = 0;
    if (confirmPopup.GetAnswer() != 1)
        return;
    if (skipToWin)
        SetStoryBranchFlag(1);
    else
        SetRetireRequest(1);
    open = 0;
    GetGameState()->match.callerScene = scene;
}

void MainGamePauseMenu::RunKeyConfig()
{
    if (!page) {   // no maker installed (the game installs one at start-up)
        choicePending = 0;
        return;
    }
    if (firstStep != 0) {
        page->Start(GetPausePad(), s_pageFlag);
        return;
    }
    // A true result means the page is still in use. The save starts once, on the frame it
    // finishes.
    if (page->Update())
        return;
    choicePending = 0;
    CSaveDataManager::GetInstance()->BeginSave(0, -1);
}

void MainGamePauseMenu::RunHelp()
{
    if (firstStep != 0) {
        helpRunning = 1;
        ShowHelp(GetPausePad());
    }
    // Also tested on the first step, so if there is no sequence to show the help, the list returns
    // at once.
    if (!IsHelpShown()) {
        helpRunning = 0;
        choicePending = 0;
    }
}

// ---- What the menu asks of the match --------------------------------------------------------

int32_t MainGamePauseMenu::GetPauseRequester() const { return FindPauseRequestPad(); }

bool MainGamePauseMenu::IsPauseAllowed() const
{
    const MainGameSequenceManager* sequence = Sequence();
    if (sequence == nullptr || sequence->GetSubPhase() != kSubPlay)
        return false;
    const int32_t type = GetGameType();
    if (type == kGameTypeKivtan)
        return false;
    return type != kGameTypeRun || !sequence->IsRunLastLapDone();
}

bool MainGamePauseMenu::IsHideKeyHeld(int32_t pad) const { return IsKeyPress(pad, kHideKey, ""); }

bool MainGamePauseMenu::IsOnline() const { return BattleInputRecord::IsOnlineBattle(); }

void MainGamePauseMenu::NotifyPaused(int32_t paused)
{
    if (MainGameSequenceManager* sequence = Sequence())
        sequence->OnPauseChanged(paused);
}

void MainGamePauseMenu::ShowHelp(int32_t pad)
{
    if (MainGameSequenceManager* sequence = Sequence(); sequence != nullptr && sequence->GetState() != nullptr)
        sequence->ShowRuleTutorial(pad);
}

bool MainGamePauseMenu::IsHelpShown() const
{
    const MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr && sequence->IsRuleTutorialActive() != 0;
}

void MainGamePauseMenu::UpdateHelp() { UpdateSequenceHelp(); }

// ---- What the pause and result menus share ------------------------------------------------

void NoteMenuObjects(const char* what)
{
    const GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    std::fprintf(stderr, "match: %s (scene objects free %d, static %d)\n", what, objects.GetFreeCount(),
                 objects.GetLiveList(1).GetCount());
}

// Takes the pointer by reference to clear it after the release, so further closed frames do
// nothing. The popup itself is not deleted.
void StepMenuPopup(bool open, Scene::Common::UI::CmnPopupController*& current)
{
    if (current == nullptr)
        return;
    if (open) {
        current->Update();
        return;
    }
    current->ReleaseWindow();
    current = nullptr;
}

void UpdateSequenceHelp()
{
    MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    if (sequence != nullptr && sequence->GetState() != nullptr)
        sequence->UpdateRuleTutorial();
}
