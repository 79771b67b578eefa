#pragma once
// A small publish-and-subscribe library over the empty payload Unit: a subject publishes,
// observable chains filter (Where) and end after a number of events (Take), a disposable
// ends a subscription and a destroy trigger ends the subscriptions of its owner when the
// owner goes. The hub's screens use it to run a continuation once, on the first frame at
// which a condition holds: the survival tick subject fires once per hub frame.
//
// Ending a subscription is always deferred to the subject's next RemovePending, so no entry
// disappears while a publish walks the list. Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

struct Unit {};

class ObservableDestroyTrigger;

class Disposable : public std::enable_shared_from_this<Disposable> {
public:
    virtual ~Disposable() = default;
    // The base marks the disposable as disposed; a second call does nothing.
    virtual void Dispose() { disposed = true; }
    bool IsDisposed() const { return disposed; }
    // Registers the disposable with the trigger (a weak reference: its life is not
    // extended) and hands back shared ownership of it.
    std::shared_ptr<Disposable> AddTo(ObservableDestroyTrigger& trigger);

protected:
    bool disposed = false;
};

class Observer {
public:
    Observer(std::function<void(Unit)> next, std::function<void()> completed)
        : onNext(std::move(next)), onCompleted(std::move(completed))
    {
    }
    virtual ~Observer() = default;
    virtual void OnNext(Unit u);
    virtual void OnCompleted();

    std::function<void(Unit)> onNext;
    std::function<void()> onCompleted;
    bool stopped = false;
};

// Passes the first `limit` events on, then completes and disposes the chain's root.
class TakeObserver : public Observer {
public:
    TakeObserver(int32_t max, std::shared_ptr<Disposable> chainRoot, std::function<void(Unit)> next,
                 std::function<void()> completed)
        : Observer(std::move(next), std::move(completed)), limit(max), root(std::move(chainRoot))
    {
    }
    void OnNext(Unit u) override;

    int32_t count = 0;
    int32_t limit = 0;
    std::shared_ptr<Disposable> root;
};

class Observable : public std::enable_shared_from_this<Observable> {
public:
    using SubscribeFunction = std::function<std::shared_ptr<Disposable>(std::shared_ptr<Observer>)>;

    Observable(SubscribeFunction fn, std::shared_ptr<Disposable> chainRoot, std::shared_ptr<Observable> up)
        : subscribe(std::move(fn)), root(std::move(chainRoot)), source(std::move(up))
    {
    }

    // The disposable of the subscription: the chain's root. An empty on-next function is a
    // programming error: the subscription is refused (said on stderr) and an already
    // disposed root comes back.
    std::shared_ptr<Disposable> Subscribe(std::shared_ptr<Observer> observer);
    std::shared_ptr<Disposable> Subscribe(std::function<void(Unit)> onNext, std::function<void()> onCompleted = {});
    std::shared_ptr<Observable> Where(std::function<bool(Unit)> predicate);
    std::shared_ptr<Observable> Take(int32_t count);

    SubscribeFunction subscribe;
    std::shared_ptr<Disposable> root;
    std::shared_ptr<Observable> source;
};

class Subject {
public:
    class Disposer;
    struct Entry {
        std::shared_ptr<Observer> observer;
        std::shared_ptr<Disposer> disposer;
    };
    // What a disposer reaches of its subject; it outlives the subject when a subscription
    // is kept longer (disposing then does nothing).
    struct Lists {
        std::list<Entry> observers;
        std::vector<std::list<Entry>::iterator> removals;
    };

    class Disposer : public Disposable {
    public:
        explicit Disposer(std::weak_ptr<Lists> lists) : m_lists(std::move(lists)) {}
        void Dispose() override;

    private:
        std::weak_ptr<Lists> m_lists;
    };

    Subject() : m_lists(std::make_shared<Lists>()) {}

    void OnNext(Unit u);
    // A new chain start whose subscriptions all share one disposer.
    std::shared_ptr<Observable> AsObservable();
    void RemovePending();
    size_t GetObserverCount() const { return m_lists->observers.size(); }

private:
    std::shared_ptr<Lists> m_lists;
};

class ObservableDestroyTrigger {
public:
    ObservableDestroyTrigger() = default;
    ObservableDestroyTrigger(const ObservableDestroyTrigger&) = delete;
    ObservableDestroyTrigger& operator=(const ObservableDestroyTrigger&) = delete;
    // Disposes every registered disposable that is still alive.
    virtual ~ObservableDestroyTrigger();
    void Register(const std::shared_ptr<Disposable>& disposable) { m_registered.push_back(disposable); }

private:
    std::vector<std::weak_ptr<Disposable>> m_registered;
};

// The subject the survival context fires once per hub frame; it lives for the program.
Subject& GetSurvivalTickSubject();

// Save-and-continue: the continuation runs once, on the first tick at which `ready`
// answers true; the owner's destruction ends the wait first.
void RunWhenReady(ObservableDestroyTrigger& owner, std::function<bool()> ready, std::function<void()> continuation);

// Asks for an automatic save of the save record (the save sequence runs one when the option
// is on and saving is possible); an observer installed by tests takes the requests instead.
void RequestSurvivalAutoSave();
void SetSurvivalAutoSaveObserver(void (*observer)());
// Whether a save runs or is pending.
bool IsSurvivalSaveBusy();
