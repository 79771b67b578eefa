// The survival run's branch of the HUD: its header, footer and count animation, the common
// popup that hosts the survival popups (level, treasure and the rule's and sequence's
// kinds), the treasure presentation, the point effects and the text animation.

#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalHudServices.h"

namespace {

// Stays null until SetKivtanUiMaker is called, and MakeKivtanUi then leaves the HUD without a
// survival UI.
KivtanUiMaker g_maker = nullptr;

// Values of the popup's register 0 that UpdateKivtan acts on. With any other value the popup is
// left to its script for that frame.
constexpr int32_t kPopupRunning = 1;
constexpr int32_t kPopupClosing = 3;
constexpr int32_t kTreasure = 2;

game_KivtanIngamePopupContent* ContentOf(game_KivtanETCController* ui)
{
    return ui != nullptr ? ui->GetPopupContent() : nullptr;
}

// The run stands still while its pause (the match's) is on.
bool RunPaused()
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return sequence != nullptr && sequence->IsPaused();
}

} // namespace

void SetKivtanUiMaker(KivtanUiMaker maker) { g_maker = maker; }
KivtanUiMaker GetKivtanUiMaker() { return g_maker; }
game_KivtanETCController* GetKivtanUi() { return MainGameHud::GetInstance().kivtanUi; }

// ownedKivtanUi holds the object and kivtanUi is only a plain pointer to it. Calling this again
// replaces the object, so a pointer kept from GetKivtanUi must be fetched anew.
void MainGameHud::MakeKivtanUi()
{
    ownedKivtanUi.reset(g_maker != nullptr ? g_maker() : nullptr);
    kivtanUi = ownedKivtanUi.get();
}

void MainGameHud::OpenKivtanPopup(int32_t kind)
{
    game_KivtanIngamePopupContent* content = ContentOf(kivtanUi);
    // Leaving before the slots go on matters: UpdateKivtan stops updating the header and footer
    // while the common popup is requested, and without content nothing would close it.
    if (content == nullptr)
        return;
    commonPopup.ForceOn("Kivtan_CommonPopup");
    popupContent.ForceOn("Kivtan_CommonPopup_Content");
    content->Open(kind, 0);
}

void MainGameHud::ShowSurvivalResultStep()
{
    // The mark below lets the result open once. It is set even if the popup finds no content, but
    // not while there is no UI.
    if (kivtanUi == nullptr || survivalResultShown != 0)
        return;
    survivalResultShown = 1;
    OpenKivtanPopup(4);
}

void MainGameHud::OpenKivtanTreasure(int32_t value)
{
    // A box of no treasure level (1..3) opens nothing.
    game_KivtanIngamePopupContent* content = ContentOf(kivtanUi);
    if (content == nullptr || value < 1 || value > 3)
        return;
    commonPopup.ForceOn("Kivtan_CommonPopup");
    popupContent.ForceOn("Kivtan_CommonPopup_Content");
    treasureBox.ForceOn("VANTO_KivtanTreasureBox");
    // The box's script plays the presentation of the flag the value clears.
    if (GAME_CETCObjParam* box = treasureBox.Live(); box != nullptr && value >= 1 && value <= 8)
        box->scriptFlags[value - 1] = 0;
    treasureBgColor.ForceOn("VANTO_KivtanTreasureBgColor");
    treasureChara.ForceOn("VANTO_KivtanTreasureChara");
    content->Open(kTreasure, value);
}

// The old animation is turned off first even when another text follows, so a new text starts
// afresh. A zero on only turns it off.
void MainGameHud::ShowKivtanText(int32_t on, int32_t text)
{
    textAnimation.TurnOff();
    if (on == 0)
        return;
    textAnimation.ForceOn("VANTO_KivtanTextAnimation");
    if (GAME_CETCObjParam* o = textAnimation.Live())
        o->paramWords[0] = text;
}

void MainGameHud::RestartPointEffects()
{
    // Both are turned off before either is turned on, so running effects start over.
    pointEffects.TurnOff();
    pointEffectsEx.TurnOff();
    pointEffects.ForceOn("PointEffects");
    pointEffectsEx.ForceOn("PointEffectsEx");
}

void MainGameHud::UpdateKivtan()
{
    entryMain.Sync("VANTO_Kivtan_Header");
    live.Sync("VANTO_Kivtan_Footer");
    entryCountDown.Sync("VANTO_CountAnimation");
    if (textAnimation.request != 0)
        if (GAME_CETCObjParam* o = textAnimation.Live()) {
            const bool paused = RunPaused();
            // The tree is written only when the pause state changes, not every frame.
            if ((o->suspended != 0) != paused)
                SetETCObjTreeParam(o, 9, paused ? 1 : 0);
        }
    if (kivtanUi == nullptr)
        return;
    if (commonPopup.request == 0) {
        // The header and footer go on only while no popup is up.
        if (game_KivtanIngameHeader* header = kivtanUi->GetHeader())
            header->Update();
        if (game_KivtanIngameFooter* footer = kivtanUi->GetFooter())
            footer->Update();
        return;
    }
    game_KivtanIngamePopupContent* content = kivtanUi->GetPopupContent();
    if (content == nullptr)
        return;
    if (content->GetKind() == kTreasure) {
        // The treasure objects follow the drawn alpha of the popup content, so they fade together
        // with it.
        if (const GAME_CETCObjParam* shown = popupContent.Live()) {
            const float alpha = shown->GetDrawAlpha();
            for (HudObjectSlot* s : {&treasureBox, &treasureBgColor, &treasureChara})
                if (GAME_CETCObjParam* o = s->request != 0 ? s->Live() : nullptr)
                    o->alpha = alpha;
        }
        if (content->IsTreasureFinished())
            for (HudObjectSlot* s : {&treasureBox, &treasureChara, &pointEffects, &pointEffectsEx})
                s->TurnOff();
    }
    GAME_CETCObjParam* popup = commonPopup.Live();
    if (popup == nullptr)
        return;
    if (popup->registers[0] == kPopupRunning) {
        content->Update();
        // Finishing only clears the script flags of the popup and its content. The slots stay on
        // until the popup's register reaches the closing value.
        if (content->IsFinished()) {
            popup->scriptFlags[0] = 0;
            if (GAME_CETCObjParam* o = popupContent.Live())
                o->scriptFlags[0] = 0;
        }
    } else if (popup->registers[0] == kPopupClosing) {
        // The content is closed and the controller told before the slots are turned off. The list
        // covers the treasure and point objects for every popup kind.
        content->Close();
        kivtanUi->AfterPopupClosed();
        for (HudObjectSlot* s : {&treasureBox, &treasureBgColor, &treasureChara, &pointEffects, &pointEffectsEx,
                                 &commonPopup, &popupContent})
            s->TurnOff();
    }
}
