#pragma once
// The stats facade: the achievements the game queued become stat changes of the stats
// service, and the stats request.
#include <cstdint>

#include "zel/design_patterns/Singleton.h"

namespace zel::application {

class Stats : public design_patterns::Singleton<Stats> {
public:
    static constexpr int32_t kAchievementCount = 37;

    // For each queued achievement number n: stat id = StatIdOf(n); ids of 0 and achievements
    // whose kind is not 0, 1 or 2 are skipped, the others are marked changed with the stats
    // service. The queue is then cleared. Nothing when the queue is empty.
    void FlushAchievements();
    // The stats service's request (false without the service).
    uint8_t RequestStats();

    // The stat behind an achievement: 0 for number 0 or outside the table, n + 1 otherwise.
    static int32_t StatIdOf(int32_t number);
    // The achievement's kind and target as the table keeps them; kind -1 outside the table.
    static int32_t KindOf(int32_t number);
    static int32_t TargetOf(int32_t number);

protected:
    friend class design_patterns::Singleton<Stats>;
    Stats() = default;
};

} // namespace zel::application
