#pragma once
// The leaderboard facade: forwards to the leaderboards service of the registry. While the
// service is not installed every operation answers false, 0 or an empty list.
#include <cstdint>
#include <vector>

#include "zel/design_patterns/Singleton.h"
#include "zel/domain/entity/Leaderboard.h"

namespace zel::application {

class Leaderboards : public design_patterns::Singleton<Leaderboards> {
public:
    bool DownloadEntries(int32_t board, int32_t type, int32_t first, int32_t span);
    // The service's second constant answer (true).
    bool ReturnOne();
    std::vector<domain::entity::LeaderboardEntry> GetEntries();
    bool Reset();
    bool IsBusy();
    // details: 64 values.
    bool UploadScore(int32_t board, const domain::entity::LeaderboardValue& score,
                     const domain::entity::LeaderboardValue* details, bool force);
    int32_t GetLastResult();

protected:
    friend class design_patterns::Singleton<Leaderboards>;
    Leaderboards() = default;
};

} // namespace zel::application
