/*
 * Passes leaderboard calls on to the registry's service and keeps no state of its own. The service
 * is looked up again at each use, so installing or clearing it takes effect at the next call.
 */
#include "zel/application/Leaderboards.h"

#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Leaderboards.h"

namespace zel::application {

namespace {
domain::service::Leaderboards* Service() { return GetServices().Leaderboards(); }
} // namespace

bool Leaderboards::DownloadEntries(int32_t board, int32_t type, int32_t first, int32_t span)
{
    return Service() && Service()->DownloadEntries(board, type, first, span);
}

bool Leaderboards::ReturnOne() { return Service() && Service()->ReturnOneSecond(); }

// An empty list can mean that no service is installed or that the service added no entries.
std::vector<domain::entity::LeaderboardEntry> Leaderboards::GetEntries()
{
    std::vector<domain::entity::LeaderboardEntry> out;
    if (Service())
        Service()->GetEntries(out);
    return out;
}

bool Leaderboards::Reset() { return Service() && Service()->Reset(); }
bool Leaderboards::IsBusy() { return Service() && Service()->IsBusy(); }

bool Leaderboards::UploadScore(int32_t board, const domain::entity::LeaderboardValue& score,
                               const domain::entity::LeaderboardValue* details, bool force)
{
    return Service() && Service()->UploadScore(board, score, details, force);
}

// 0 also stands for a missing service, so this value alone can't tell the two cases apart.
int32_t Leaderboards::GetLastResult() { return Service() ? Service()->GetLastResult() : 0; }

} // namespace zel::application
