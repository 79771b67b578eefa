#pragma once
// Calls put off by a number of frames: the story script stops the music this way when a
// fade-out has run its course. A fixed pool of slots; nothing is allocated while running.
#include <cstdint>
#include <functional>
#include <vector>

namespace advlib {

class CAdvDelayExecutor {
public:
    struct Slot {
        char name[32] = {};
        int32_t frames = 0;
        std::function<void()> callback;
    };

    explicit CAdvDelayExecutor(int32_t capacity);
    virtual ~CAdvDelayExecutor() = default;
    CAdvDelayExecutor(const CAdvDelayExecutor&) = delete;
    CAdvDelayExecutor& operator=(const CAdvDelayExecutor&) = delete;

    // No callback: nothing. Zero frames: called before Add returns. Otherwise the call waits
    // in the first free slot and runs in the `frames`-th Update from now, the Update of this
    // frame counted. With every slot taken the call is refused with a report-log line.
    void Add(const char* name, int32_t frames, std::function<void()> callback);
    // Counts the waiting calls down and makes those that are due, in the order they came.
    void Update();
    // Drops every waiting call without making it.
    void ClearAll();

    int32_t ActiveCount() const { return int32_t(active_.size()); }

private:
    static void Empty(Slot& slot);

    std::vector<Slot> slots_;
    std::vector<Slot*> active_;
    std::vector<Slot*> free_;
};

}  // namespace advlib
