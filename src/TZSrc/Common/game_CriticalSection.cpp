/*
 * Forwards Enter and Leave to a platform lock held by pointer, where null means retired. Init
 * creates a lock when there is none, so calling it twice keeps the live one and whoever holds it.
 */
#include "TZSrc/Common/game_CriticalSection.h"

#include "platform/Lock.h"

struct gameWIN_CriticalSection::Impl {
    std::unique_ptr<plat::Lock> lock;
};

gameWIN_CriticalSection::gameWIN_CriticalSection() : impl(std::make_unique<Impl>())
{
    Init();
}

gameWIN_CriticalSection::~gameWIN_CriticalSection() = default;

void gameWIN_CriticalSection::Enter()
{
    if (impl->lock)
        impl->lock->Enter();
}

void gameWIN_CriticalSection::Leave()
{
    if (impl->lock)
        impl->lock->Leave();
}

void gameWIN_CriticalSection::Init()
{
    if (!impl->lock)
        impl->lock = std::make_unique<plat::Lock>();
}

void gameWIN_CriticalSection::Delete() { impl->lock.reset(); }

game_CriticalSection* CreateCriticalSection() { return new gameWIN_CriticalSection(); }
