#pragma once
// The fake save service the save-sequence tests share: requests finish after `busyFrames`
// polls with the status queued for their kind, and a number of requests can be refused
// first, as the service does while another request runs.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "TZSrc/Scene/Consumer/SaveSequenceState.h"

namespace savetest {

// A save service whose requests finish after `busyFrames` polls with the status queued
// for their kind.
class FakeService final : public ISaveSequenceService {
public:
    bool IsSaving() override
    {
        if (busy > 0) {
            --busy;
            return true;
        }
        return false;
    }
    int32_t GetResult() override { return result; }
    int32_t RequestExists(int32_t target, int32_t slot) override { return Take("exists", target, slot, exists); }
    int32_t RequestSave(int32_t target, int32_t slot) override { return Take("save", target, slot, save); }
    int32_t RequestLoad(int32_t target, int32_t slot) override { return Take("load", target, slot, load); }
    bool IsRecordValid() override { return valid; }
    void ApplyLoadedData() override { ++applied; }
    bool IsAutoSaveOn() override { return autoSave; }
    void DeclineSaving() override
    {
        declined = true;
        autoSave = false;
    }
    bool IsSavingDeclined() override { return declined; }
    int32_t GetStorySlotValue(int32_t slot) override { return slot == usedSlot ? 1 : INT32_MAX; }
    void StoreStorySlotHeader(int32_t slot) override { storedHeaders.push_back(slot); }
    int32_t GetMainPad() override { return 2; }

    std::deque<int32_t> exists, save, load;   // statuses of the next requests
    std::vector<std::string> requests;        // accepted requests, "kind target slot"
    int32_t refusals = 0;                     // requests to refuse before accepting
    int32_t busyFrames = 0;
    bool valid = true;
    bool autoSave = true;
    bool declined = false;
    int32_t applied = 0;
    int32_t usedSlot = -1;
    std::vector<int32_t> storedHeaders;

private:
    int32_t Take(const char* kind, int32_t target, int32_t slot, std::deque<int32_t>& statuses)
    {
        if (refusals > 0) {
            --refusals;
            return 0;
        }
        requests.push_back(std::string(kind) + " " + std::to_string(target) + " " + std::to_string(slot));
        result = statuses.empty() ? 0 : statuses.front();
        if (!statuses.empty())
            statuses.pop_front();
        busy = busyFrames;
        return 1;
    }
    int32_t result = -1;
    int32_t busy = 0;
};

} // namespace savetest
