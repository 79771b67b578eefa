/*
 * Keeps one program-wide queue of numbers in arrival order; GetQueue lends the internal array
 * instead of copying it.
 */
#include "QXLib/Online/AchievementManager.h"

AchievementManager& AchievementManager::GetInstance()
{
    static AchievementManager manager;
    return manager;
}

void AchievementManager::Push(int32_t number)
{
    if (count_ < kCapacity)
        queue_[count_++] = number;
}

void AchievementManager::GetQueue(const int32_t*& numbers, int32_t& count) const
{
    numbers = queue_;
    count = count_;
}
