/*
 * Couples a reward list with a resource panel and lays the two out as one column. SetData fills
 * the list and keeps four amount pairs, Setup then sizes both children and measures the column,
 * and ShowAmounts copies the kept pairs to the panel from either call. A decide press is read
 * through a replaceable key query and passed on as a skip of the list's reveal.
 */
#include "TZSrc/UI/Reward/game_RewardResourceGetDisplay.h"

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace Scene::Common::UI {

namespace {

constexpr int32_t kDecideButton = 1;

bool EngineTrigger(int32_t pad, int32_t button) { return IsKeyTrigger(pad, button, ""); }

// One pointer for the whole program, so an installed query answers for every display until it is
// replaced.
bool (*g_trigger)(int32_t, int32_t) = EngineTrigger;

} // namespace

void SetRewardDisplayKeyQuery(bool (*trigger)(int32_t pad, int32_t button))
{
    g_trigger = trigger ? trigger : EngineTrigger;
}

game_RewardResourceGetDisplay::game_RewardResourceGetDisplay() { game_RewardResourceGetDisplay::Initialize(true); }

void game_RewardResourceGetDisplay::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_scrollView.Initialize(true);
    m_scrollView.SetName("scrollview", 0);
    m_userResource.Initialize(true);
    m_userResource.SetName("userresource", 0);
    for (RewardAmountPair& pair : m_amounts)
        pair = RewardAmountPair{};
    AddChild(&m_scrollView);
    AddChild(&m_userResource);
}

void game_RewardResourceGetDisplay::SetData(const RewardDisplayList& list)
{
    for (const RewardDisplayLine& line : list.lines) {
        if (line.kind == RewardDisplayLine::kHeader)
            m_scrollView.AddHeader(line.textId);
        else if (line.kind == RewardDisplayLine::kItem)
            m_scrollView.AddItem(line.textId, line.image, line.amount, true);
    }
    // The order is fixed: ShowAmounts reads these slots by index.
    m_amounts[0] = list.money;
    m_amounts[1] = list.fans;
    m_amounts[2] = list.scoutTickets;
    m_amounts[3] = list.roomTickets;
    ShowAmounts();
}

void game_RewardResourceGetDisplay::ShowAmounts()
{
    m_userResource.SetMoney(m_amounts[0].before, m_amounts[0].gained);
    m_userResource.SetFans(m_amounts[1].before, m_amounts[1].gained);
    m_userResource.SetScoutTickets(m_amounts[2].before, m_amounts[2].gained);
    m_userResource.SetRoomTickets(m_amounts[3].before, m_amounts[3].gained);
}

void game_RewardResourceGetDisplay::Setup()
{
    m_scrollView.Setup({kListWidth, kListHeight}, kListMask);
    m_userResource.Setup();
    ShowAmounts();
    const UIObjectList column = {&m_scrollView, &m_userResource};
    LayoutUIObjectsInColumn(column, 4.67f, {0.5f, 0.5f}, 0.5f, false);
    // Measured with the same 4.67 gap as the layout, after both children have been sized, so that
    // this node's size matches the column.
    const UIPoint size = MeasureUIObjectsColumn(column, 4.67f, false);
    SetSize(size.x, size.y);
    m_scrollView.SaveState(false);
    m_userResource.SaveState(false);
    SaveState(false);
}

void game_RewardResourceGetDisplay::UpdateInput(int32_t pad)
{
    // The state is tested first, so a press outside a reveal neither queries the key nor plays the
    // sound.
    if (m_scrollView.IsRevealing() && g_trigger(pad, kDecideButton)) {
        m_scrollView.SkipReveal();
        PlaySeConfirm();
    }
}

} // namespace Scene::Common::UI
