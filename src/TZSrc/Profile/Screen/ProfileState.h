#pragma once
// The pages of the profile screen. Each page is a State chosen by the page id on top of the
// controller service's page stack (ProfileStateManager). The base gives every page its
// default behaviour: Enter empties the button table and puts the back key on OnBack; Update
// runs the table; decide pushes `nextPage`; back pops the page.
//
// WaitState is the one shared state that holds the screen: for a number of frames or while a
// predicate holds, and then leaves it one of three ways (stay, push a page, pop the page),
// calling a completion callback. While its wait is armed no page and no popup runs. The armed
// wait and exit stay set after use; the next page that uses it sets them again.
#include <cstdint>
#include <functional>

namespace Scene::Profile {

class ControllerService;
class ProfileButtonHandlers;
struct ProfileScreenModel;

class State {
public:
    explicit State(ControllerService& controller);
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual void Enter();
    // Called with 0 on the page being left, before the next page's Enter.
    virtual void Leave(int32_t) {}
    // The values the script objects read: the page's cursor, a list page's mode (the title
    // list's tab, the history's filter, the favourite list's order).
    virtual int32_t GetCursor() const { return 0; }
    virtual int32_t GetListMode() const { return 0; }
    virtual void Update();
    // Asked while the screen unwinds to its top page: true when the page agrees to be left.
    virtual bool Interrupt(int32_t) { return true; }
    virtual void OnFirstEnter() {}
    virtual void OnDecide();
    virtual void OnBack();

    // The page decide pushes (0: decide stays).
    int32_t nextPage = 0;
    int32_t pageWord = 2;
    // Set: the next Enter skips OnFirstEnter once (coming back to a page keeps its cursor).
    uint8_t resume = 0;
    // A page's own flag; every Enter clears it.
    uint8_t enterFlag = 0;

protected:
    ControllerService& m_controller;
    ProfileButtonHandlers& m_handlers;
    ProfileScreenModel& m_model;
};

// The plain wait, over at once: what the wait state holds while no wait is armed.
class WaitUpdate {
public:
    virtual ~WaitUpdate() = default;
    // True when the wait is over.
    virtual bool Step() { return true; }
    virtual bool IsWaiting() const { return false; }
};

class CounterWaitUpdate final : public WaitUpdate {
public:
    bool Step() override { return --framesLeft <= 0; }
    bool IsWaiting() const override { return framesLeft > 0; }
    int32_t framesLeft = 0;
};

class FuncWaitUpdate final : public WaitUpdate {
public:
    // Over once the predicate answers false (a wait without a predicate is over at once).
    bool Step() override
    {
        lastResult = predicate && predicate() ? 1 : 0;
        return lastResult == 0;
    }
    bool IsWaiting() const override { return lastResult != 0; }
    std::function<bool()> predicate;
    uint8_t lastResult = 0;
};

class WaitExit {
public:
    virtual ~WaitExit() = default;
    virtual void Run() {}
};

class PopStateWaitExit final : public WaitExit {
public:
    explicit PopStateWaitExit(ControllerService& controller) : m_controller(controller) {}
    void Run() override;

private:
    ControllerService& m_controller;
};

class NextStateWaitExit final : public WaitExit {
public:
    explicit NextStateWaitExit(ControllerService& controller) : m_controller(controller) {}
    void Run() override;
    int32_t pageId = 0;

private:
    ControllerService& m_controller;
};

class WaitState final : public State {
public:
    using Callback = std::function<void()>;
    explicit WaitState(ControllerService& controller);

    void Enter() override {}
    // One frame of the armed wait: when it is over the exit runs, then the callback.
    void Update() override;
    bool IsWaiting() const { return m_wait->IsWaiting(); }

    void WaitFrames(int32_t frames);
    void WaitWhile(std::function<bool()> predicate);
    void ExitStay(Callback callback);
    void ExitToPage(int32_t pageId, Callback callback);
    void ExitPop(Callback callback);

private:
    WaitUpdate m_plainWait;
    CounterWaitUpdate m_counterWait;
    FuncWaitUpdate m_funcWait;
    WaitExit m_stayExit;
    PopStateWaitExit m_popExit;
    NextStateWaitExit m_nextExit;
    WaitUpdate* m_wait = &m_plainWait;
    WaitExit* m_exit = &m_stayExit;
    Callback m_callback;
};

} // namespace Scene::Profile
