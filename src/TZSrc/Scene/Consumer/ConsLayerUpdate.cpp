// The consumer layer's per-frame update and its reset at scene changes.
#include "TZSrc/Scene/Consumer/ConsLayerFrame.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

namespace {

ConsLayerFrameSteps g_steps;

void Run(void (*step)())
{
    if (step)
        step();
}

// A pad belongs to an active seat when a playing player uses it.
bool IsPadActive(GameState& game, int32_t pad)
{
    for (int32_t player = 0; player < ConsLayerState::kPads; ++player)
        if (game.GetPlayerPad(player) == pad && game.IsPlayerPlaying(player))
            return true;
    return false;
}

// The window-hide pad's decide, cancel and the two other close buttons end the mode.
constexpr int32_t kWindowHideEndButtons[] = {3, 6, 4, 5};

// Counts every frame of the window-hide mode for the whole run; never reset.
int32_t g_menuHideBlink = 0;

// While the windows are hidden, "MenuHideCancel" fades in and out over 90 frames.
void BlinkMenuHideCancel()
{
    const float alpha =
        InterpolateThreePhase(g_menuHideBlink % 90, 0.0f, 30, 1.0f, 60, 0.0f, 90, 0.0f, -1, 0.0f);
    const char id[64] = "MenuHideCancel";
    cons_LocalizeText::DrawTextFields(nullptr, 100.0f, 200.0f, 0.0f, kMenuHideCancelLayer, id,
                                      FloatToColor(alpha, 1.0f, 1.0f, 1.0f), 0, -1, -1, 0, 0, 0, 0, 0);
    ++g_menuHideBlink;
}

void UpdateWindowHide()
{
    BlinkMenuHideCancel();
    const int32_t pad = GetWindowHidePad();
    for (int32_t button : kWindowHideEndButtons)
        if (IsKeyTrigger(pad, button, "WindowHide")) {
            if (IsWindowHideOn())
                SetWindowHide(false, pad);
            return;
        }
}

} // namespace

int32_t GetMenuHideBlinkCounter() { return g_menuHideBlink; }

void SetConsLayerFrameSteps(const ConsLayerFrameSteps& steps) { g_steps = steps; }

const ConsLayerFrameSteps& GetConsLayerFrameSteps() { return g_steps; }

void ConsLayerState::Update()
{
    ConsLayerState& state = GetInstance();
    GameState* game = GetGameState();
    for (int32_t pad = 0; pad < kPads; ++pad) {
        const int32_t connected = game && game->IsPadConnected(pad) ? 1 : 0;
        if (state.padConnected[pad] && !connected)
            state.padLost[pad] = 1;
        state.padConnected[pad] = connected;
        // The network controller's notice of a change of these words does nothing.
        state.activePad[pad] = game && IsPadActive(*game, pad) ? 1 : 0;
    }

    if (IsWindowHideOn()) {
        UpdateWindowHide();
    } else {
        Run(g_steps.updateGuideLines);
        Run(g_steps.updateAllMenus);
        for (int32_t kind = 0; kind < 3; ++kind)
            MessageWindow::GetInstance(kind)->Update();
    }
    Run(g_steps.updateCommandLists);
    Run(g_steps.updateKeyConfig);
    Run(g_steps.updateSaveSequence);
    Run(g_steps.updateSlideMessage);
}

void ConsLayerState::Reset()
{
    const bool invitationPending = g_steps.isInvitationPending && g_steps.isInvitationPending();
    for (int32_t kind = 0; kind < 3; ++kind)
        if (kind != 1 || !invitationPending)
            MessageWindow::GetInstance(kind)->ResetState();
    Run(g_steps.resetGuideLines);
    Run(g_steps.deactivateAllMenus);
    ResetUIExclusiveStack();
    Run(g_steps.resetCommandLists);
    Run(g_steps.clearTrainingRecord);
    Run(g_steps.clearBattleKeyRecord);
    GetInstance().inputLock = 0;
}
