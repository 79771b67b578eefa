/*
 * Lets threads block until a flag is set, using a mutex and a condition variable. A manual-reset
 * event stays set, releasing every waiter, until Reset; otherwise the wait that succeeds clears
 * the flag. Sets are not counted, so two before any wait let one thread through.
 */
#include "platform/Event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace plat {

struct Event::Impl {
    mutable std::mutex lock;
    std::condition_variable cv;
    bool manual = false;
    bool set = false;
};

Event::Event(bool manualReset, bool initiallySet) : m_impl(std::make_unique<Impl>())
{
    m_impl->manual = manualReset;
    m_impl->set = initiallySet;
}

Event::~Event() = default;

void Event::Set()
{
    {
        std::lock_guard<std::mutex> g(m_impl->lock);
        m_impl->set = true;
    }
    if (m_impl->manual)
        m_impl->cv.notify_all();
    else
        m_impl->cv.notify_one();
}

void Event::Reset()
{
    std::lock_guard<std::mutex> g(m_impl->lock);
    m_impl->set = false;
}

void Event::Wait()
{
    std::unique_lock<std::mutex> g(m_impl->lock);
    m_impl->cv.wait(g, [this] { return m_impl->set; });
    if (!m_impl->manual)
        m_impl->set = false;
}

bool Event::WaitFor(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> g(m_impl->lock);
    // The flag is tested before blocking, so a timeout of 0 simply polls, and spurious wake-ups
    // don't end the wait.
    if (!m_impl->cv.wait_for(g, std::chrono::milliseconds(timeoutMs), [this] { return m_impl->set; }))
        return false;
    if (!m_impl->manual)
        m_impl->set = false;
    return true;
}

bool Event::IsSet() const
{
    std::lock_guard<std::mutex> g(m_impl->lock);
    return m_impl->set;
}

} // namespace plat
