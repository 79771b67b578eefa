/*
 * Runs the menu that follows a match's results, from opening to the scene change. SetOpen marks a
 * closed menu for rebuilding; on the next Update the list type is taken from the match's series
 * kind and Decide builds the popup, then waits on later steps for its answer. Apply turns the
 * answer into a scene override and a fade-out through Leave. The type settles both which entries
 * Build adds and how Apply reads their indices, so the two have to be changed together. A small
 * wrapper at the end gives the result presentations the same menu through their own interface.
 */
#include "TZSrc/Scene/MainGame/MainGameResultMenu.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/MatchSetup/FormatMenuWord.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/MainGame/MainGameMenuSteps.h"
#include "TZSrc/Scene/MainGame/SCENE_CMainGame.h"
#include "TZSrc/Scene/MainGame/game_GameResultBase.h"
#include "TZSrc/Scene/SceneIds.h"

using namespace Scene::Common::UI;

void MainGameResultMenu::SetOpen(int32_t value, int32_t player)
{
    // Only the change from 0 to 1 asks for a rebuild, so calling this again with 1 leaves a
    // running list and its decision alone.
    if (open == 0 && value == 1)
        rebuild = 1;
    open = value;
    SetPausePad(player);
}

// The decision, the choice and the current popup keep their values here; the next opening clears
// the decision in Decide and sets the popup in Build.
void MainGameResultMenu::Reset()
{
    open = 0;
    SetPausePad(-1);
    reserved = 0;
    SetRetireRequest(0);
    SetStoryBranchFlag(0);
}

void MainGameResultMenu::Update()
{
    decidedThisFrame = 0;
    if (open != 0) {
        const int32_t series = GetGameState()->match.seriesKind;
        if (IsOnline()) {
            // The online types run against the series kinds: 1 gives type 4 and 2 gives type 3.
            // Any other kind leaves the type as it was.
            if (series == 1)
                type = 4;
            else if (series == 2)
                type = 3;
        } else if (series >= 1 && series <= 3) {
            type = series - 1;
        }
        Decide();
        // Tested after Decide, so an answer given on the same step wins over the countdown. Apply
        // is not run here, and the choice becomes autoChoice, 10, which is no entry's index.
        if (current == &popup && type >= kOnlineFirstType && popup.GetRemainingFrames() <= 0 && decided == 0) {
            // The countdown ran out before anybody chose: back to the main menu.
            GameMatchWords& match = GetGameState()->match;
            match.pendingOverride = 1;
            match.overrideScene = kSceneVantoMainMenu;
            StartFadeOut(kFadeFrames);
            choice = autoChoice;
            decided = 1;
            decidedThisFrame = 1;
        }
    }
    StepMenuPopup(open != 0, current);
    // A request lasts one step: a menu opened and closed again before this point is not built
    // later.
    rebuild = 0;
    if (helpRunning != 0)
        UpdateHelp();
}

void MainGameResultMenu::Decide()
{
    // Returns right after building, so the answer is first looked for on the following step.
    if (rebuild != 0) {
        decided = 0;
        Build();
        return;
    }
    if (decided != 0 || current != &popup)
        return;
    if (popup.GetState() != CmnPopupController::kStateIdle || popup.IsShowing())
        return;
    choice = popup.GetAnswer();
    decided = 1;
    decidedThisFrame = 1;
    // For whoever follows a run on stderr, as the other scenes note theirs.
    std::fprintf(stderr, "match: result menu choice %d\n", choice);
    Apply();
}

void MainGameResultMenu::Build()
{
    popup.ClearItems();
    popup.SetTitle("ResultMenu_Label");
    if (type >= kOnlineFirstType) {
        popup.SetTimer(kCountdownFrames);
        popup.AddItem("ResultMenu_Button_TeamSelectMode", "ResultMenu_Desc_TeamSelectMode");
        popup.AddItem("ResultMenu_Button_MatchSelect", "ResultMenu_Desc_MatchSelect");
        popup.AddItem("ResultMenu_Button_MainMenu", "ResultMenu_Desc_MainMenu");
    } else {
        popup.ClearTimer();
        popup.AddItem("ResultMenu_Button_OneMorePlay", "ResultMenu_Desc_OneMorePlay");
        popup.AddItem("ResultMenu_Button_TeamSelectMode", "ResultMenu_Desc_TeamSelectMode");
        popup.AddItem("ResultMenu_Button_BattleFormat", "ResultMenu_Desc_BattleFormat");
        popup.AddItem("ResultMenu_Button_MainMenu", "ResultMenu_Desc_MainMenu");
    }
    popup.SetPad(GetPausePad());
    popup.Open();
    NoteMenuObjects("result menu open");
    current = &popup;
}

void MainGameResultMenu::Apply()
{
    GameState* state = GetGameState();
    // Type 3 clears the series' result blocks and goes back to event 0 whichever entry was chosen.
    if (type == 3) {
        std::memset(state->match.resultBlocks, 0, sizeof state->match.resultBlocks);
        state->currentEvent = 0;
    }
    // The same index means different entries by type: 1 is match select online but team select in
    // the local list.
    if (type >= kOnlineFirstType) {
        switch (choice) {
        case 0:
            SCENE_CMainGame::ClearMatchResults();
            Leave(kSceneTeamSelect);
            return;
        case 1:
            SetFormatMenuValue(state->match.seriesKind);
            Leave(kSceneLocalMatchMenu);
            return;
        case 2: Leave(kSceneVantoMainMenu); return;
        default: return;
        }
    }
    switch (choice) {
    case 0:
        SCENE_CMainGame::ClearMatchResults();
        Leave(kSceneEyecatch);
        return;
    case 1:
        SCENE_CMainGame::ClearMatchResults();
        Leave(kSceneTeamSelect);
        return;
    case 2:
        SetFormatMenuValue(0);
        Leave(kSceneLocalMatchMenu);
        return;
    case 3: Leave(kSceneVantoMainMenu); return;
    default: return;
    }
}

void MainGameResultMenu::Leave(int32_t scene)
{
    GameMatchWords& match = GetGameState()->match;
    match.pendingOverride = 1;
    match.overrideScene = scene;
    std::fprintf(stderr, "match: scene %d requested\n", scene);
    StartFadeOut(kFadeFrames);
}

bool MainGameResultMenu::IsOnline() const { return BattleInputRecord::IsOnlineBattle(); }

void MainGameResultMenu::UpdateHelp() { UpdateSequenceHelp(); }

void MainGameResultMenu::StartFadeOut(int32_t frames) { FadeOut(frames); }

namespace {

// The result menu as a result presentation asks for it.
class MatchResultMenu : public game_ResultMenu {
public:
    void Init() override { menu.Reset(); }
    void SetMode(int32_t mode) override
    {
        const int32_t pausing = GetPausePad();
        // SetOpen stores this pad as the pausing pad, which Build then gives to the popup.
        menu.SetOpen(mode, pausing >= 0 ? pausing : GetGameState()->GetMainPlayerPad());
    }
    void Update() override { menu.Update(); }
    // The choice can still hold an older value, so it is hidden behind -1 until this opening has
    // been decided.
    int32_t GetAnswer() const override { return menu.IsDecided() ? menu.GetChoice() : -1; }

private:
    MainGameResultMenu menu;
};

}  // namespace

void InstallMatchResultMenu()
{
    SetResultMenuMaker([]() -> std::unique_ptr<game_ResultMenu> { return std::make_unique<MatchResultMenu>(); });
}
