/*
 * Turns queued achievement numbers into change marks on the stats service. FlushAchievements takes
 * each number through StatIdOf and KindOf, which share one constant table's range, and empties the
 * queue at the end.
 */
#include "zel/application/Stats.h"

#include "QXLib/Online/AchievementManager.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Stats.h"

namespace zel::application {

namespace {

struct Achievement {
    int32_t kind;
    int32_t target;
};

// Indexed by achievement number: entry 1 is {0, 30000}, so KindOf(1) is 0 and TargetOf(1) is
// 30000. Entry 0 has kind 3, outside the kinds that are flushed.
constexpr Achievement kTable[Stats::kAchievementCount] = {
    {3, 0},      {0, 30000}, {0, 70000}, {0, 120000}, {0, 20000}, {0, 1},   {0, 1},   {0, 1},   {0, 1},   {2, 15},
    {0, 1},      {0, 1},     {0, 1},     {0, 1},      {0, 1},     {0, 1},   {0, 1},   {0, 1},   {0, 1},   {0, 1},
    {1, 300},    {1, 500},   {1, 200},   {1, 300},    {1, 200},   {1, 300}, {1, 30},  {1, 50},  {0, 1},   {0, 50},
    {0, 1},      {1, 1300},  {0, 1},     {0, 1},      {0, 10},    {0, 20},  {0, 40},
};

} // namespace

int32_t Stats::StatIdOf(int32_t number)
{
    // Number 1 gives stat 2 and number 36 gives stat 37, so a result of 0 can only mean "no stat".
    if (number <= 0 || number >= kAchievementCount)
        return 0;
    return number + 1;
}

int32_t Stats::KindOf(int32_t number)
{
    return number >= 0 && number < kAchievementCount ? kTable[number].kind : -1;
}

int32_t Stats::TargetOf(int32_t number)
{
    // Entry 0 has target 0 as well, so only KindOf tells it (3) from a number outside the table
    // (-1).
    return number >= 0 && number < kAchievementCount ? kTable[number].target : 0;
}

void Stats::FlushAchievements()
{
    AchievementManager& manager = AchievementManager::GetInstance();
    const int32_t* numbers = nullptr;
    int32_t count = 0;
    manager.GetQueue(numbers, count);
    if (count == 0)
        return;
    auto* service = GetServices().Stats();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = StatIdOf(numbers[i]);
        if (id == 0)
            continue;
        const int32_t kind = KindOf(numbers[i]);
        if (service != nullptr && kind >= 0 && kind <= 2)
            service->MarkStatChanged(id);
    }
    manager.Clear();
}

uint8_t Stats::RequestStats()
{
    auto* service = GetServices().Stats();
    return service != nullptr && service->RequestStats() ? 1 : 0;
}

} // namespace zel::application
