#pragma once
// The game layer's lock: an abstract critical section with one implementation.

#include <memory>

class game_CriticalSection {
public:
    virtual ~game_CriticalSection() = default;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void Init() = 0;
    virtual void Delete() = 0;
};

// A recursive lock, like the critical section it stands for: the owning thread may
// enter again. Ready for use when constructed.
class gameWIN_CriticalSection : public game_CriticalSection {
public:
    gameWIN_CriticalSection();
    ~gameWIN_CriticalSection() override;
    gameWIN_CriticalSection(const gameWIN_CriticalSection&) = delete;
    gameWIN_CriticalSection& operator=(const gameWIN_CriticalSection&) = delete;

    void Enter() override;
    void Leave() override;
    // Makes the lock usable again after Delete (no effect on a live lock).
    void Init() override;
    // Retires the lock; Enter and Leave do nothing until Init.
    void Delete() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// A new gameWIN_CriticalSection; the caller owns it.
game_CriticalSection* CreateCriticalSection();
