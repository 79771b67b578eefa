#pragma once
#include <cstdint>
#include <vector>

#include "zel/domain/entity/Leaderboard.h"
#include "zel/domain/service/Service.h"

namespace zel::domain::service {

class Leaderboards : public Service {
public:
    static constexpr int kDetailCount = 64;

    virtual bool Reset() = 0;
    // Two operations that answer true and do nothing else.
    virtual bool ReturnOne() = 0;
    virtual bool ReturnOneSecond() = 0;
    // details: kDetailCount values.
    virtual bool UploadScore(int32_t board, const entity::LeaderboardValue& score,
                             const entity::LeaderboardValue* details, bool force) = 0;
    // Rows [first, first + span] of the board (type 0 global ranks, 1 offsets around the
    // user's rank, 2 the user's friends).
    virtual bool DownloadEntries(int32_t board, int32_t type, int32_t first, int32_t span) = 0;
    virtual bool IsBusy() = 0;
    virtual int32_t GetEntryCount() = 0;
    virtual void GetEntry(entity::LeaderboardEntry& out, int32_t index) = 0;
    virtual void GetEntries(std::vector<entity::LeaderboardEntry>& out) = 0;
    virtual int32_t GetLastResult() = 0;
};

} // namespace zel::domain::service
