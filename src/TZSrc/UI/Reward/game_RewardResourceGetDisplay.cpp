#include "TZSrc/UI/Reward/game_RewardResourceGetDisplay.h"

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace Scene::Common::UI {

namespace {

constexpr int32_t kDecideButton = 1;

bool EngineTrigger(int32_t pad, int32_t button) { return IsKeyTrigger(pad, button, ""); }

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
    m_userResource.SetMoney(list.money.before, list.money.gained);
    m_userResource.SetFans(list.fans.before, list.fans.gained);
    m_userResource.SetScoutTickets(list.scoutTickets.before, list.scoutTickets.gained);
    m_userResource.SetRoomTickets(list.roomTickets.before, list.roomTickets.gained);
}

void game_RewardResourceGetDisplay::Setup()
{
    m_scrollView.Setup({kListWidth, kListHeight}, kListMask);
    m_userResource.Setup();
    const UIObjectList column = {&m_scrollView, &m_userResource};
    LayoutUIObjectsInColumn(column, 4.67f, {0.5f, 0.5f}, 0.5f, false);
    const UIPoint size = MeasureUIObjectsColumn(column, 4.67f, false);
    SetSize(size.x, size.y);
    m_scrollView.SaveState(false);
    m_userResource.SaveState(false);
    SaveState(false);
}

void game_RewardResourceGetDisplay::UpdateInput(int32_t pad)
{
    if (m_scrollView.IsRevealing() && g_trigger(pad, kDecideButton)) {
        m_scrollView.SkipReveal();
        PlaySeConfirm();
    }
}

} // namespace Scene::Common::UI
