#pragma once
// The queue of achievement numbers the game unlocked since the last flush; the stats facade
// (zel::application::Stats::FlushAchievements) turns it into stat changes.
#include <cstdint>

class AchievementManager {
public:
    static constexpr int32_t kCapacity = 64;

    static AchievementManager& GetInstance();

    // Appends while fewer than 64 are queued; a further number is dropped.
    void Push(int32_t number);
    void GetQueue(const int32_t*& numbers, int32_t& count) const;
    void Clear() { count_ = 0; }

private:
    int32_t queue_[kCapacity] = {};
    int32_t count_ = 0;
};
