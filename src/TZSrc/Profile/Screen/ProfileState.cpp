/*
 * Gives pages their default input handling and carries out the shared wait. Enter fills the button
 * table, Update dispatches it, and decide and back change the page stack, then call ActivatePage
 * to enter the new top. WaitState pairs one armed wait with one exit and a callback.
 */
#include "TZSrc/Profile/Screen/ProfileState.h"

#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Profile/Screen/ProfileControllerService.h"

namespace Scene::Profile {

State::State(ControllerService& controller)
    : m_controller(controller), m_handlers(controller.GetHandlers()), m_model(controller.GetModel())
{
}

void State::Enter()
{
    // Removes the previous page's handlers, which may hold a pointer to that page.
    m_handlers.ClearAll();
    m_handlers.onBack = [this] { OnBack(); };
    enterFlag = 0;
    if (resume == 0)
        OnFirstEnter();
    else
        resume = 0;
}

void State::Update() { m_handlers.Dispatch(); }

void State::OnDecide()
{
    if (m_controller.PushPage(nextPage))
        m_controller.ActivatePage();
}

void State::OnBack()
{
    m_controller.PopPage();
    m_controller.ActivatePage();
    m_controller.PlaySound(ControllerService::kSoundBack);
}

void PopStateWaitExit::Run()
{
    m_controller.PopPage();
    m_controller.ActivatePage();
}

void NextStateWaitExit::Run()
{
    // A refused push keeps the current page as it is.
    if (m_controller.PushPage(pageId))
        m_controller.ActivatePage();
}

WaitState::WaitState(ControllerService& controller) : State(controller), m_popExit(controller), m_nextExit(controller)
{
}

void WaitState::Update()
{
    if (!m_wait->Step())
        return;
    m_exit->Run();
    // The callback may arm the wait again with a callback of its own: it runs from a copy.
    if (m_callback) {
        const Callback callback = m_callback;
        callback();
    }
}

void WaitState::WaitFrames(int32_t frames)
{
    // Pass at least 1: 13 ends on the 13th step, but 0 reads as not waiting, so the state manager
    // would never run the exit.
    m_counterWait.framesLeft = frames;
    m_wait = &m_counterWait;
}

void WaitState::WaitWhile(std::function<bool()> predicate)
{
    m_funcWait.predicate = std::move(predicate);
    // Makes IsWaiting true before the predicate is first asked; otherwise the state manager would
    // not step this wait.
    m_funcWait.lastResult = 1;
    m_wait = &m_funcWait;
}

void WaitState::ExitStay(Callback callback)
{
    m_exit = &m_stayExit;
    m_callback = std::move(callback);
}

void WaitState::ExitToPage(int32_t pageId, Callback callback)
{
    m_nextExit.pageId = pageId;
    m_exit = &m_nextExit;
    m_callback = std::move(callback);
}

void WaitState::ExitPop(Callback callback)
{
    m_exit = &m_popExit;
    m_callback = std::move(callback);
}

} // namespace Scene::Profile
