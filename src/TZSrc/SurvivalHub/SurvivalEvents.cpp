/*
 * Passes values from a Subject through Where and Take to observers, and routes the hub's auto-save
 * requests. Subscribing to a derived Observable subscribes to the one above it, down to the
 * Subject's list. Ending a subscription only queues its entry; the Subject erases it around its
 * next walk. RunWhenReady joins these parts on the shared tick subject.
 */
#include "TZSrc/SurvivalHub/SurvivalEvents.h"

#include "TZSrc/Legacy/SceneSaveSeam.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"

#include <cstdio>

// The object must already be owned by a shared_ptr. The trigger holds it weakly and disposes it in
// its destructor.
std::shared_ptr<Disposable> Disposable::AddTo(ObservableDestroyTrigger& trigger)
{
    std::shared_ptr<Disposable> self = shared_from_this();
    trigger.Register(self);
    return self;
}

void Observer::OnNext(Unit u)
{
    if (!stopped && onNext)
        onNext(u);
}

void Observer::OnCompleted()
{
    if (stopped)
        return;
    if (onCompleted)
        onCompleted();
    stopped = true;
}

void TakeObserver::OnNext(Unit u)
{
    if (stopped)
        return;
    if (onNext)
        onNext(u);
    // Counted after delivery, so the last value still arrives. With a limit of 1 the first value
    // completes the stream and disposes the root.
    if (++count >= limit) {
        if (onCompleted)
            onCompleted();
        stopped = true;
        if (root)
            root->Dispose();
    }
}

std::shared_ptr<Disposable> Observable::Subscribe(std::shared_ptr<Observer> observer)
{
    if (!observer || !observer->onNext) {
        std::fprintf(stderr, "survival: a subscription without an on-next function is refused\n");
        // An already disposed object is returned and not null, so a chained AddTo still works.
        auto refused = std::make_shared<Disposable>();
        refused->Dispose();
        return refused;
    }
    return subscribe(std::move(observer));
}

std::shared_ptr<Disposable> Observable::Subscribe(std::function<void(Unit)> onNext, std::function<void()> onCompleted)
{
    return Subscribe(std::make_shared<Observer>(std::move(onNext), std::move(onCompleted)));
}

// Subscribes to nothing yet. The root is handed on so that a later Take can end the source.
std::shared_ptr<Observable> Observable::Where(std::function<bool(Unit)> predicate)
{
    std::shared_ptr<Observable> up = shared_from_this();
    auto fn = [up, predicate = std::move(predicate)](std::shared_ptr<Observer> o) {
        return up->Subscribe(std::make_shared<Observer>(
            [o, predicate](Unit u) {
                if (predicate(u))
                    o->OnNext(u);
            },
            [o] { o->OnCompleted(); }));
    };
    return std::make_shared<Observable>(std::move(fn), root, up);
}

std::shared_ptr<Observable> Observable::Take(int32_t count)
{
    std::shared_ptr<Observable> up = shared_from_this();
    auto fn = [up, count](std::shared_ptr<Observer> o) {
        // Each subscription gets its own TakeObserver and so its own count.
        return up->Subscribe(std::make_shared<TakeObserver>(
            count, up->root, [o](Unit u) { o->OnNext(u); }, [o] { o->OnCompleted(); }));
    };
    return std::make_shared<Observable>(std::move(fn), root, up);
}

// Queues the entries and erases nothing, because it may run while OnNext walks the list. The flag
// stops an entry being queued, and so erased, twice.
void Subject::Disposer::Dispose()
{
    if (disposed)
        return;
    if (std::shared_ptr<Lists> lists = m_lists.lock())
        for (auto it = lists->observers.begin(); it != lists->observers.end(); ++it)
            if (it->disposer.get() == this)
                lists->removals.push_back(it);
    disposed = true;
}

void Subject::RemovePending()
{
    // The lists stay alive while entries are dropped (an observer's release may end the
    // last other owner).
    std::shared_ptr<Lists> lists = m_lists;
    // Swapped out first, so removals queued during the erasing wait for the next call.
    std::vector<std::list<Entry>::iterator> removals;
    removals.swap(lists->removals);
    for (auto it : removals)
        lists->observers.erase(it);
}

void Subject::OnNext(Unit u)
{
    RemovePending();
    std::shared_ptr<Lists> lists = m_lists;
    for (Entry& e : lists->observers) {
        // The copy keeps the observer alive for its own call.
        std::shared_ptr<Observer> observer = e.observer;
        observer->OnNext(u);
    }
    RemovePending();
}

std::shared_ptr<Observable> Subject::AsObservable()
{
    // One disposer per AsObservable call: it ends all subscriptions made through that result and
    // no others.
    auto disposer = std::make_shared<Disposer>(m_lists);
    std::weak_ptr<Lists> weak = m_lists;
    auto fn = [weak, disposer](std::shared_ptr<Observer> o) -> std::shared_ptr<Disposable> {
        if (std::shared_ptr<Lists> lists = weak.lock())
            lists->observers.push_back(Entry{std::move(o), disposer});
        return disposer;
    };
    return std::make_shared<Observable>(std::move(fn), disposer, nullptr);
}

ObservableDestroyTrigger::~ObservableDestroyTrigger()
{
    for (const std::weak_ptr<Disposable>& w : m_registered)
        if (std::shared_ptr<Disposable> d = w.lock())
            d->Dispose();
}

Subject& GetSurvivalTickSubject()
{
    static Subject subject;
    return subject;
}

// Tests ready on each tick and never at once. If it is false, false, true, the third tick runs the
// continuation, once. Destroying the owner earlier cancels the wait.
void RunWhenReady(ObservableDestroyTrigger& owner, std::function<bool()> ready, std::function<void()> continuation)
{
    GetSurvivalTickSubject()
        .AsObservable()
        ->Where([ready = std::move(ready)](Unit) { return ready(); })
        ->Take(1)
        ->Subscribe([continuation = std::move(continuation)](Unit) { continuation(); })
        ->AddTo(owner);
}

namespace {
void (*g_autoSaveObserver)() = nullptr;
} // namespace

void RequestSurvivalAutoSave()
{
    // An observer replaces the normal request; setting it to null restores it.
    if (g_autoSaveObserver != nullptr)
        g_autoSaveObserver();
    else
        SaveSequenceState::GetInstance().RequestAutoSave();
}

void SetSurvivalAutoSaveObserver(void (*observer)()) { g_autoSaveObserver = observer; }

bool IsSurvivalSaveBusy() { return SceneSaveSeam::IsBusy(); }
