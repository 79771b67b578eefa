/*
 * Runs the choosing of teams on four panels, with one cursor per panel over a shared set of team
 * buttons. MatchControllerData holds the panels, the buttons, the button group and the input
 * waits, along with the steps the local and room controllers share; ChoosingRules carries what
 * differs between them. A frame lets open panels join, steps the choosing ones, takes decisions
 * back and counts the waits down last. A wait started in one step therefore keeps the same key
 * press from acting again in a later one. Setup creates the group, and Update does nothing without
 * it.
 */
#include "TZSrc/Scene/TeamSelect/game_MatchController.h"

#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButtonGroup.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectInput.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"

namespace Scene::TeamSelect::UI {

namespace {

constexpr int32_t kKeyDecide = 3, kKeyCancel = 4;
// The local controller's keys go with no window's name.
constexpr const char* kNoName = "";
// Panels 0 and 1 form the left column and 2 and 3 the right one, the lower number on top.
constexpr float kPanelX[kTeamPanels] = {28.000013f, 28.000013f, 732.00037f, 732.00037f};
constexpr float kPanelY[kTeamPanels] = {59.33336f, 328.6668f, 59.33336f, 328.6668f};

// A panel without an owner has pad -1, which reads here as no key pressed and never reaches the
// key query.
bool Pressed(int32_t pad, int32_t key, const char* name) { return pad >= 0 && IsKeyTrigger(pad, key, name); }
bool Trigger(int32_t pad, int32_t key) { return Pressed(pad, key, kNoName); }

} // namespace

bool IsTeamSelectPadConnected(int32_t pad)
{
    // The range is checked before the pad indexes the controller table; a pad with no controller
    // entry counts as unplugged.
    if (pad < 0 || pad >= kTeamPanels)
        return false;
    GAME_KeyControler* controller = GAME_KeyControlerTable::option[pad];
    return controller && controller->IsConnected();
}

// ---- MatchControllerData -------------------------------------------------------------------

MatchControllerData::MatchControllerData() = default;
MatchControllerData::~MatchControllerData() = default;

void MatchControllerData::CommonSetup(game_TeamPanel* const panelList[kTeamPanels],
                                      game_TeamButton* const buttonList[kTeamButtons])
{
    for (int32_t i = 0; i < kTeamPanels; ++i)
        panels[i] = panelList[i];
    for (int32_t i = 0; i < kTeamButtons; ++i)
        buttons[i] = buttonList[i];
    // The group is set up from the member array, so the buttons must be copied before this. Panel
    // entries may be null and are skipped when placing.
    group = std::make_unique<game_TeamButtonGroup>();
    group->Setup(buttons);
    for (int32_t i = 0; i < kTeamPanels; ++i)
        if (panels[i])
            panels[i]->SetPosition(kPanelX[i], kPanelY[i]);
}

void MatchControllerData::ApplyTeam(int32_t i, int32_t code)
{
    game_TeamPanel* panel = i >= 0 && i < kTeamPanels ? panels[i] : nullptr;
    if (!panel)
        return;
    // Set before the lookup, so a code without a record still changes the random flag while the
    // name, members and user mark stay as they were.
    panel->SetRandom(code == kRandomTeam);
    const TeamNameTable* table = TeamNameTable::GetInstance();
    const TeamNameRecord* team = table->GetTeam(code);
    if (!team)
        return;
    panel->SetTeamName(team->name.c_str());
    for (int32_t m = 0; m < game_TeamPanel::kMembers; ++m)
        panel->SetMember(m, team->members[m]);
    // Built-in teams take the codes below kBuiltinCount; from that number on a code is a user's
    // team.
    panel->SetUserTeam(code >= TeamNameTable::kBuiltinCount);
}

// kOwnTeam stands for the built-in team with the panel's own number, so panel 2 shows built-in
// team 2. Any other code goes through ApplyTeam.
void MatchControllerData::ApplyTeamOrOwn(int32_t i, int32_t code)
{
    if (code != kOwnTeam) {
        ApplyTeam(i, code);
        return;
    }
    game_TeamPanel* panel = i >= 0 && i < kTeamPanels ? panels[i] : nullptr;
    const TeamNameRecord* team = TeamNameTable::GetInstance()->GetBuiltinTeam(i);
    if (!panel || !team)
        return;
    panel->SetRandom(false);
    panel->SetTeamName(team->name.c_str());
    for (int32_t m = 0; m < game_TeamPanel::kMembers; ++m)
        panel->SetMember(m, team->members[m]);
    panel->SetUserTeam(false);
}

game_TeamButton* MatchControllerData::CursorButton(int32_t b) const
{
    if (!group)
        return nullptr;
    // The group's cursor is checked against the button range, so callers get null instead of an
    // entry past the array.
    const int32_t c = group->GetCursorButton(b);
    return c >= 0 && c < kTeamButtons ? buttons[c] : nullptr;
}

void MatchControllerData::ShowCursorUnchosen(int32_t b) const
{
    if (game_TeamButton* button = CursorButton(b)) {
        button->SetCursor(b, true);
        button->SetChosen(b, false);
    }
}

// Clears the mark on the old button before setting the new one, so a cursor already on the default
// button ends up shown. The old button is found through the group, which is why the group's cursor
// moves after that. DefaultButton must give a valid button index, as it is used unchecked, and the
// same number serves as the team code.
void MatchControllerData::MoveToDefaultButton(int32_t i)
{
    const int32_t d = DefaultButton(i);
    if (game_TeamButton* current = CursorButton(i))
        current->SetCursor(i, false);
    if (buttons[d])
        buttons[d]->SetCursor(i, true);
    if (group)
        group->SetCursor(i, d);
    ApplyTeam(i, d);
}

bool MatchControllerData::AreAllPanelsDecided() const
{
    // A missing, open or closed panel counts as undecided, so all four must be present and
    // decided.
    for (const game_TeamPanel* panel : panels)
        if (!panel || panel->GetState() != game_TeamPanel::kStateDecided)
            return false;
    return true;
}

// Waits belong to pads, not panels. As this runs at the end of the frame, a wait of 3 set during a
// frame is already 2 when it ends, blocks the next two frames and lets the third through.
void MatchControllerData::CountDown()
{
    for (int32_t& wait : inputWait)
        if (wait > 0)
            --wait;
}

// ---- game_LocalMatchController -------------------------------------------------------------

game_LocalMatchController::game_LocalMatchController() : m_data(std::make_unique<MatchControllerData>()) {}
game_LocalMatchController::~game_LocalMatchController() = default;

void game_LocalMatchController::Setup(game_TeamPanel* const panels[kTeamPanels],
                                      game_TeamButton* const buttons[kTeamButtons])
{
    m_data->CommonSetup(panels, buttons);
    // Starts from the present connections, so StepPads reacts to later changes and not to pads
    // that were already plugged in.
    for (int32_t i = 0; i < kTeamPanels; ++i)
        m_lastConnected[i] = IsTeamSelectPadConnected(i) ? 1 : 0;
}

void game_LocalMatchController::Release() { m_data->group.reset(); }

bool game_LocalMatchController::IsAllDecided() { return m_data->AreAllPanelsDecided(); }

bool game_LocalMatchController::CanReturn()
{
    // Once panel 0 has been joined, its cancel key serves to leave or undo the choice, so
    // returning is refused.
    return m_data->panels[0] && m_data->panels[0]->GetState() == game_TeamPanel::kStateOpen;
}

void game_LocalMatchController::Update()
{
    if (!m_data->group)
        return;
    // Plugging changes are settled before joining, and joining before choosing. The wait StepJoin
    // starts keeps the decide press that joined a panel from also deciding its team in this frame.
    StepPads();
    StepJoin();
    const MatchControllerData::ChoosingRules local;
    for (int32_t b = 0; b < kTeamPanels; ++b)
        if (m_data->panels[b] && m_data->panels[b]->GetState() == game_TeamPanel::kStateChoosing)
            m_data->StepChoosing(b, local, *this);
    m_data->StepUndecide(kNoName);
    m_data->StepPadZero();
    m_data->CountDown();
}

void game_LocalMatchController::StepPads()
{
    MatchControllerData& d = *m_data;
    for (int32_t i = 0; i < kTeamPanels; ++i) {
        const int32_t connected = IsTeamSelectPadConnected(i) ? 1 : 0;
        game_TeamPanel* panel = d.panels[i];
        // The state is recorded even when there is no panel, so a change is handled once at most.
        if (connected == m_lastConnected[i] || !panel) {
            m_lastConnected[i] = connected;
            continue;
        }
        if (connected) {
            panel->SetHumanOwner(i);
            // The state is read again after Undecide, so a panel that it returns to choosing also
            // goes through the second branch and is joined afresh by its own pad.
            if (panel->GetState() == game_TeamPanel::kStateDecided) {
                panel->Undecide();
                d.ShowCursorUnchosen(i);
            }
            if (panel->GetState() == game_TeamPanel::kStateChoosing) {
                panel->Leave();
                panel->Join(i, false);
                panel->SetInputWait(&d.inputWait[i]);
                d.ShowCursorUnchosen(i);
            }
        } else {
            panel->SetCpuOwner();
            if (panel->GetState() == game_TeamPanel::kStateDecided) {
                panel->Undecide();
                d.ShowCursorUnchosen(i);
            }
            if (panel->GetState() == game_TeamPanel::kStateChoosing) {
                panel->Leave();
                panel->SetInputWait(nullptr);
                // The marks are cleared before the group's cursor goes back to 0; afterwards the
                // old button could no longer be found and would keep them.
                if (game_TeamButton* button = d.CursorButton(i)) {
                    button->SetCursor(i, false);
                    button->SetChosen(i, false);
                }
                d.group->SetCursor(i, 0);
            }
        }
        m_lastConnected[i] = connected;
    }
}

// Lets a pad enter its own open panel, or take that panel over from the computer whether it is
// still choosing or already decided. A panel run by a person is left alone.
void game_LocalMatchController::StepJoin()
{
    MatchControllerData& d = *m_data;
    for (int32_t i = 0; i < kTeamPanels; ++i) {
        game_TeamPanel* panel = d.panels[i];
        if (!panel || d.inputWait[i] > 0)
            continue;
        const int32_t state = panel->GetState();
        const bool open = state == game_TeamPanel::kStateOpen;
        if (!open && !panel->IsCpu())
            continue;
        // A panel its own pad already runs stays as it is; an open one (even one whose pad
        // was plugged in before it joined) always takes its pad.
        if (!open && panel->GetOwnerPad() == i)
            continue;
        if (!Trigger(i, kKeyDecide))
            continue;
        if (open) {
            panel->Join(i, false);
            panel->SetInputWait(&d.inputWait[i]);
        } else if (state == game_TeamPanel::kStateChoosing) {
            panel->Leave();
            panel->Join(i, false);
            panel->SetInputWait(&d.inputWait[i]);
        } else if (state == game_TeamPanel::kStateDecided) {
            // A decided panel is not left and joined again; its decision is undone, and the owner,
            // the wait and the computer mark are changed by hand.
            panel->Undecide();
            panel->SetOwnerPad(i);
            panel->SetInputWait(&d.inputWait[i]);
            panel->SetCpu(false);
        } else {
            continue;
        }
        // MoveToDefaultButton clears just the cursor mark and then moves the group's cursor, so
        // the chosen mark must come off the old button first.
        if (!open)
            if (game_TeamButton* button = d.CursorButton(i))
                button->SetChosen(i, false);
        d.MoveToDefaultButton(i);
        d.inputWait[i] = MatchControllerData::kWaitFrames;
        PlaySeCancel();
    }
}

// ---- The steps the controllers share ---------------------------------------------------------

void MatchControllerData::JoinAsComputer(int32_t j)
{
    // Pad 0 plays the computer's panels, so panel j shares pad 0's wait. The caller must have
    // checked that the panel exists.
    panels[j]->Join(0, true);
    panels[j]->SetInputWait(&inputWait[0]);
    MoveToDefaultButton(j);
}

// Steps panel b, which must exist and be choosing: cursor display and movement first, then decide
// and cancel once the pad's wait has passed. The result tells the caller whether the panel was
// decided, was left or goes on choosing.
MatchControllerData::ChoosingResult MatchControllerData::StepChoosing(int32_t b, const ChoosingRules& rules, IMatchController& controller)
{
    MatchControllerData& d = *this;
    game_TeamPanel& panel = *d.panels[b];
    // Panel and pad are separate numbers: when pad 0 plays panel 2, the keys and the wait are pad
    // 0's while the cursor and marks are those of player 2.
    const int32_t p = panel.GetOwnerPad();
    if (p < 0 || p >= kTeamPanels)
        return kChoosingGoesOn;
    panel.SetDecideBlocked(false);
    int32_t c = d.group->GetCursorButton(b);
    const int32_t sub = panel.GetSubState();
    // On a page the team cursor is hidden and the pad's keys are not read here. Whether the grade
    // menu counts as such a page depends on the rules.
    const bool page = sub != game_TeamPanel::kSubOverview &&
                      (sub != game_TeamPanel::kSubGradeMenu || rules.gradeMenuIsPage);
    if (page) {
        if (d.buttons[c] && !d.buttons[c]->IsCursorHidden(b))
            d.buttons[c]->HideCursor(b);
        return kChoosingGoesOn;
    }
    if (d.buttons[c] && d.buttons[c]->IsCursorHidden(b))
        d.buttons[c]->SetCursor(b, true);
    const bool decide = Pressed(p, kKeyDecide, rules.decideName);
    const bool cancel = Pressed(p, kKeyCancel, rules.cancelName);
    // The cursor holds still on a frame with decide or cancel, so the press acts on the button
    // already shown. The wait is tested further down and does not hold back movement here.
    if (sub == game_TeamPanel::kSubOverview && !cancel && !decide)
        d.group->UpdateInput(b, p);
    const int32_t moved = d.group->GetCursorButton(b);
    if (moved != c) {
        if (d.buttons[c])
            d.buttons[c]->SetCursor(b, false);
        if (d.buttons[moved])
            d.buttons[moved]->SetCursor(b, true);
        d.ApplyTeam(b, d.group->GetSelectedTeam(b));
        c = moved;
    }
    game_TeamButton* button = d.buttons[c];
    if (!button)
        return kChoosingGoesOn;
    // Decide in the grade menu leaves the chosen mark set while the panel is still choosing. Back
    // at the overview the mark becomes a plain cursor again, and a grade menu standing on an
    // unavailable button this player has not chosen is closed.
    if (rules.restoreChosen) {
        if (sub == game_TeamPanel::kSubOverview && button->IsChosen(b)) {
            button->SetCursor(b, true);
            button->SetChosen(b, false);
        } else if (sub == game_TeamPanel::kSubGradeMenu && !button->IsAvailable() && !button->IsChosen(b)) {
            panel.CloseGradeMenu();
        }
    }
    // A built-in team another player took cannot be decided.
    if (rules.availableOnly)
        panel.SetDecideBlocked(!button->IsAvailable());
    if (d.inputWait[p] > 0)
        return kChoosingGoesOn;
    if (decide && (!rules.availableOnly || button->IsAvailable())) {
        // Random is resolved on the press. If the picked team is found on button 5, that button
        // gets the chosen mark and the group's cursor moves to 5, so a later undo returns to the
        // team and not to the random button. A team without a button leaves the group's cursor
        // where it was.
        if (d.group->GetSelectedTeam(b) == MatchControllerData::kRandomTeam) {
            const int32_t team = d.group->PickRandomTeam();
            d.ApplyTeam(b, team);
            const int32_t picked = d.group->FindButton(team);
            button->SetCursor(b, false);
            if (picked >= 0 && d.buttons[picked]) {
                d.buttons[picked]->SetChosen(b, true);
                d.group->SetCursor(b, picked);
            }
        } else {
            button->SetCursor(b, false);
            button->SetChosen(b, true);
        }
        // In the grade menu the press marks the button but does not decide the panel.
        if (panel.GetSubState() == game_TeamPanel::kSubGradeMenu)
            return kChoosingGoesOn;
        panel.Decide();
        // The decision that completes the set starts no wait, so a cancel after it is not held
        // back.
        if (!controller.IsAllDecided())
            d.inputWait[p] = MatchControllerData::kWaitFrames;
        // Pad 0 goes on to the first open panel, one per decision: with panel 1 taken and 2 and 3
        // open, deciding panel 0 opens 2, and deciding 2 opens 3. The caller's loop may reach the
        // new panel in this same frame, and the wait started above stops the same press from
        // deciding it.
        if (p == 0 && rules.padZeroRunsComputers)
            for (int32_t j = 1; j < kTeamPanels; ++j)
                if (d.panels[j] && d.panels[j]->GetState() == game_TeamPanel::kStateOpen) {
                    d.JoinAsComputer(j);
                    break;
                }
        if (!rules.releaseOnDecide)
            return kChoosingDecided;
        // Releasing the pad matters to StepPadZero, which looks for a panel owned by pad 0 before
        // handing it another one.
        panel.SetOwnerPad(-1);
        panel.SetInputWait(nullptr);
        PlaySeCancel();
        return kChoosingDecided;
    }
    if (cancel) {
        // Leaving a computer's panel takes pad 0 back to an earlier choice, searching from the
        // last panel down. Cancelling panel 3 reopens panel 2 if that is a computer's, and
        // otherwise goes on down, ending at panel 0.
        if (panel.IsCpu() && p == 0 && rules.padZeroRunsComputers) {
            for (int32_t j = kTeamPanels - 1; j >= 0; --j) {
                if (j == b || !d.panels[j] || !(d.panels[j]->IsCpu() || j == 0))
                    continue;
                d.panels[j]->Undecide();
                d.panels[j]->SetOwnerPad(0);
                d.panels[j]->SetInputWait(&d.inputWait[0]);
                d.ShowCursorUnchosen(j);
                PlaySeDecide();
                break;
            }
        }
        // The group's cursor is reset first, but `button` still points to the old button, so its
        // mark can be cleared below. The wait keeps StepUndecide from using this same press on a
        // decided panel.
        d.group->SetCursor(b, 0);
        panel.Leave();
        panel.SetInputWait(nullptr);
        d.inputWait[p] = MatchControllerData::kWaitFrames;
        button->SetCursor(b, false);
        PlaySeDecide();
        return kChoosingLeft;
    }
    return kChoosingGoesOn;
}

void MatchControllerData::StepUndecide(const char* cancelName)
{
    MatchControllerData& d = *this;
    // Finds the panel pad 0 is working on, the last one if there are several.
    int32_t editing = -1;
    for (int32_t i = 0; i < kTeamPanels; ++i)
        if (d.panels[i] && d.panels[i]->GetOwnerPad() == 0)
            editing = i;
    // Runs from the last panel down, and the wait starts at the first undo, so one press takes
    // back one panel per pad: with computers decided on 2 and 3, the first press reopens 3.
    for (int32_t b = kTeamPanels - 1; b >= 0; --b) {
        game_TeamPanel* panel = d.panels[b];
        if (!panel || panel->GetState() != game_TeamPanel::kStateDecided)
            continue;
        // The owner may have been released on deciding, so the pad is worked out again: pad 0 for
        // a computer's panel, the panel's own number for a person's.
        const int32_t p = panel->IsCpu() ? 0 : b;
        // While pad 0's panel is away from the overview, cancel belongs to that page and must not
        // undo another panel.
        if (p == 0 && editing != -1 && d.panels[editing]->GetSubState() != game_TeamPanel::kSubOverview)
            continue;
        if (d.inputWait[p] > 0 || !Pressed(p, kKeyCancel, cancelName))
            continue;
        panel->Undecide();
        panel->SetOwnerPad(p);
        panel->SetInputWait(&d.inputWait[p]);
        d.ShowCursorUnchosen(b);
        d.inputWait[p] = MatchControllerData::kWaitFrames;
        PlaySeDecide();
    }
}

// Gives pad 0 something to do when it runs no panel and panel 0 is decided, for instance after
// another player's panel has opened again: it joins the first open panel as the computer.
void MatchControllerData::StepPadZero()
{
    MatchControllerData& d = *this;
    for (const game_TeamPanel* panel : d.panels)
        if (panel && panel->GetOwnerPad() == 0)
            return;
    if (!d.panels[0] || d.panels[0]->GetState() != game_TeamPanel::kStateDecided)
        return;
    for (int32_t j = 1; j < kTeamPanels; ++j)
        if (d.panels[j] && d.panels[j]->GetState() == game_TeamPanel::kStateOpen) {
            d.panels[j]->Join(0, true);
            d.panels[j]->SetInputWait(&d.inputWait[0]);
            d.inputWait[0] = MatchControllerData::kWaitFrames;
            d.MoveToDefaultButton(j);
            return;
        }
}

// ---- game_RoomMatchController --------------------------------------------------------------

namespace {

bool FlowReady() { return NetworkFlow::GetInstance().ready != 0; }

} // namespace

game_RoomMatchController::game_RoomMatchController() : m_data(std::make_unique<MatchControllerData>()) {}
game_RoomMatchController::~game_RoomMatchController() = default;

bool game_RoomMatchController::IsHost() { return GAME_CNetworkCtrl::GetInstance().IsHost(); }

void game_RoomMatchController::Setup(game_TeamPanel* const panels[kTeamPanels],
                                     game_TeamButton* const buttons[kTeamButtons])
{
    m_data->CommonSetup(panels, buttons);
    // A guest chooses one team, on panel 0. The other panels are closed, so the steps that look
    // for open, choosing or decided panels pass over them.
    if (IsHost())
        return;
    for (int32_t i = 1; i < kTeamPanels; ++i)
        if (m_data->panels[i])
            m_data->panels[i]->SetState(game_TeamPanel::kStateClosed);
}

void game_RoomMatchController::Release() { m_data->group.reset(); }

bool game_RoomMatchController::IsAllDecided()
{
    // The host answers for all four panels, a guest for panel 0 alone.
    if (IsHost())
        return m_data->AreAllPanelsDecided();
    return m_data->panels[0] && m_data->panels[0]->GetState() == game_TeamPanel::kStateDecided;
}

bool game_RoomMatchController::CanReturn()
{
    return FlowReady() && m_data->panels[0] && m_data->panels[0]->GetState() == game_TeamPanel::kStateOpen;
}

void game_RoomMatchController::Update()
{
    if (!m_data->group)
        return;
    StepJoin();
    StepChoosing();
    StepUndecide();
    m_data->CountDown();
}

// Host and guest alike enter through panel 0 with pad 0, once the flow is ready. The host's
// further panels come later, through StepPadZero when panel 0 is decided.
void game_RoomMatchController::StepJoin()
{
    MatchControllerData& d = *m_data;
    game_TeamPanel* panel = d.panels[0];
    if (!FlowReady() || !panel || panel->GetState() != game_TeamPanel::kStateOpen ||
        !Pressed(0, kKeyDecide, TeamSelectFocusName()))
        return;
    panel->Join(0, false);
    panel->SetInputWait(&d.inputWait[0]);
    d.MoveToDefaultButton(0);
    d.inputWait[0] = MatchControllerData::kWaitFrames;
    PlaySeCancel();
}

void game_RoomMatchController::StepChoosing()
{
    MatchControllerData& d = *m_data;
    MatchControllerData::ChoosingRules rules;
    // In an online match every team button stays available.
    rules.availableOnly = false;
    if (IsHost()) {
        for (int32_t b = 0; b < kTeamPanels; ++b)
            if (d.panels[b] && d.panels[b]->GetState() == game_TeamPanel::kStateChoosing)
                d.StepChoosing(b, rules, *this);
        return;
    }
    // A guest has no computer panels to run, and the grade menu hides the team cursor for it. Its
    // decide key is asked for under the focus name instead of the default one.
    rules.restoreChosen = false;
    rules.gradeMenuIsPage = true;
    rules.padZeroRunsComputers = false;
    rules.decideName = TeamSelectFocusName();
    if (d.panels[0] && d.panels[0]->GetState() == game_TeamPanel::kStateChoosing)
        d.StepChoosing(0, rules, *this);
}

void game_RoomMatchController::StepUndecide()
{
    MatchControllerData& d = *m_data;
    // The host undoes decisions as in a local match, while a guest can take back just panel 0.
    if (IsHost()) {
        d.StepUndecide(kNoName);
        d.StepPadZero();
        return;
    }
    game_TeamPanel* panel = d.panels[0];
    if (!panel || panel->GetState() != game_TeamPanel::kStateDecided || d.inputWait[0] > 0 ||
        !Pressed(0, kKeyCancel, TeamSelectFocusName()))
        return;
    panel->Undecide();
    // Deciding may have released the pad, and without an owner StepChoosing would not step the
    // reopened panel.
    panel->SetOwnerPad(0);
    panel->SetInputWait(&d.inputWait[0]);
    d.ShowCursorUnchosen(0);
    d.inputWait[0] = MatchControllerData::kWaitFrames;
    PlaySeDecide();
}

} // namespace Scene::TeamSelect::UI
