#pragma once
// The ranking writer on the online client: a submitted upload block is sent entry by entry
// through the leaderboards service, at least 60 frames apart. Step runs once a frame (the
// networker's Update calls it). A refused upload drops the rest of the block.
#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Online/RankingRecords.h"

class QXSTEAM_CRankingWriter final : public QX_CRankingWriter {
public:
    enum State : int32_t { kIdle = 0, kUploading = 1, kPausing = 2 };
    static constexpr int32_t kPauseFrames = 60;

    static QXSTEAM_CRankingWriter* GetInstance();

    int32_t Reset() override;
    int32_t ReservedA() override { return QX_ONLINE_OK; }
    // Null: 0 and nothing. Busy: -100. Else the 4096 bytes are copied and the upload starts.
    int32_t Submit(const void* block) override;
    // The service is busy or the block is still being sent.
    bool IsBusy() override;
    int32_t GetResult() override { return IsBusy() ? QX_ONLINE_BUSY : QX_ONLINE_OK; }

    void Step();

    int32_t GetState() const { return m_state; }
    uint32_t GetEntryIndex() const { return m_index; }

private:
    uint8_t m_block[RANKING_BLOCK_SIZE] = {};
    int32_t m_state = kIdle;
    uint32_t m_index = 0;
    int32_t m_pause = 0;
};
