/*
 * Runs a body on a std::thread and reports its end through an atomic flag. The thread keeps a raw
 * pointer to Impl, so Impl has to outlive it.
 */
#include "platform/Thread.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace plat {

struct Thread::Impl {
    std::thread thread;
    std::atomic<bool> finished{false};
};

Thread::Thread() : m_impl(std::make_unique<Impl>()) {}

Thread::~Thread() { Join(); }

bool Thread::Start(std::function<void()> body)
{
    if (!body || m_impl->thread.joinable())
        return false;
    // Reset before the thread exists; afterwards it could overwrite the true of a body that ended
    // quickly.
    m_impl->finished.store(false, std::memory_order_relaxed);
    try {
        m_impl->thread = std::thread([impl = m_impl.get(), body = std::move(body)] {
            body();
            // Pairs with the acquire load in IsFinished: whoever reads true also sees what the
            // body wrote.
            impl->finished.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Thread::Join()
{
    if (!m_impl->thread.joinable() || m_impl->thread.get_id() == std::this_thread::get_id())
        return;
    m_impl->thread.join();
}

bool Thread::IsStarted() const { return m_impl->thread.joinable(); }

bool Thread::IsFinished() const { return m_impl->finished.load(std::memory_order_acquire); }

} // namespace plat
