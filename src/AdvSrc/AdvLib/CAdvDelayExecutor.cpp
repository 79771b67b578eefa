/*
 * Holds callbacks back and makes them from a later Update. The slots stay in place in a vector
 * that keeps its size, while pointers to them move between a free list and an active list kept in
 * order of arrival. Add fills a slot, Update counts down and calls, ClearAll empties the slots
 * without calling.
 */
#include "AdvSrc/AdvLib/CAdvDelayExecutor.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/System/QX_Report.h"

namespace advlib {

// A negative capacity gives no slots; only calls with zero frames are then made.
CAdvDelayExecutor::CAdvDelayExecutor(int32_t capacity) : slots_(std::size_t(capacity > 0 ? capacity : 0))
{
    // Both lists can hold every slot, so moving a slot between them never allocates.
    active_.reserve(slots_.size());
    free_.reserve(slots_.size());
    for (Slot& slot : slots_)
        free_.push_back(&slot);
}

void CAdvDelayExecutor::Empty(Slot& slot)
{
    slot.name[0] = '\0';
    slot.frames = 0;
    slot.callback = nullptr;
}

void CAdvDelayExecutor::Add(const char* name, int32_t frames, std::function<void()> callback)
{
    if (!callback)
        return;
    if (frames == 0) {
        callback();
        return;
    }
    if (free_.empty()) {
        WriteAssertLog("CAdvDelayExecutor: all %d slots wait; the call %s is dropped", int(slots_.size()),
                       name != nullptr ? name : "");
        return;
    }
    Slot* slot = free_.front();
    free_.erase(free_.begin());
    Empty(*slot);
    CopyString32(slot->name, name);
    slot->frames = frames;
    slot->callback = std::move(callback);
    active_.push_back(slot);
}

void CAdvDelayExecutor::Update()
{
    for (std::size_t i = 0; i < active_.size();) {
        Slot* slot = active_[i];
        if (slot->frames > 0) {
            --slot->frames;
            ++i;
            continue;
        }
        // Out of the list before the call, so a call that adds another finds a free slot.
        active_.erase(active_.begin() + std::ptrdiff_t(i));
        // Moved out and the slot emptied first, so the callback may add into this very slot. The
        // index is not advanced, because the next waiting call has moved into it; a call added by
        // the callback goes to the end and is reached in this same pass.
        std::function<void()> callback = std::move(slot->callback);
        Empty(*slot);
        free_.push_back(slot);
        callback();
    }
}

void CAdvDelayExecutor::ClearAll()
{
    for (Slot* slot : active_) {
        Empty(*slot);
        free_.push_back(slot);
    }
    active_.clear();
}

}  // namespace advlib
