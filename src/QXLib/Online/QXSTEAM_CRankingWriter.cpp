/*
 * Sends the entries of a submitted block one after another through the leaderboards service.
 * Submit copies the block and enters kUploading; Step uploads the entry at m_index and enters
 * kPausing, and after the pause it advances the index and returns to kUploading. The writer goes
 * idle when the entries run out, one cannot be read, or the service is absent or refuses.
 */
#include "QXLib/Online/QXSTEAM_CRankingWriter.h"

#include "QXLib/Online/QX_SmartPointer.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Leaderboards.h"

#include <algorithm>
#include <cstring>

namespace {
zel::domain::service::Leaderboards* Boards() { return zel::GetServices().Leaderboards(); }
} // namespace

QXSTEAM_CRankingWriter* QXSTEAM_CRankingWriter::GetInstance()
{
    static QX_SmartPointer<QXSTEAM_CRankingWriter> pointer(new QXSTEAM_CRankingWriter);
    return pointer.Get();
}

int32_t QXSTEAM_CRankingWriter::Reset()
{
    m_state = kIdle;
    m_index = 0;
    m_pause = 0;
    return QX_ONLINE_OK;
}

int32_t QXSTEAM_CRankingWriter::Submit(const void* block)
{
    if (block == nullptr)
        return QX_ONLINE_OK;
    if (IsBusy())
        return QX_ONLINE_BUSY;
    std::memcpy(m_block, block, RANKING_BLOCK_SIZE);
    m_state = kUploading;
    m_index = 0;
    return QX_ONLINE_OK;
}

// The state counts too, so the writer stays busy in the pauses between entries, when the service
// itself may be idle.
bool QXSTEAM_CRankingWriter::IsBusy() { return (Boards() && Boards()->IsBusy()) || m_state != kIdle; }

void QXSTEAM_CRankingWriter::Step()
{
    zel::domain::service::Leaderboards* boards = Boards();
    if (m_state == kUploading) {
        // A block holds at most seven entries, whatever its count word says.
        const uint32_t count = std::min(RankingBlockCount(m_block), RANKING_MAX_ENTRIES);
        RankingUploadEntry entry;
        if (m_index >= count || boards == nullptr || !ReadRankingEntry(m_block, m_index, entry)) {
            m_state = kIdle;
            return;
        }
        zel::domain::entity::LeaderboardValue score;
        score.value = entry.score;
        score.add = entry.flag != 0;
        zel::domain::entity::LeaderboardValue details[zel::domain::service::Leaderboards::kDetailCount];
        // A negative count becomes 0. Details past the count keep their defaults, as no count is
        // passed to UploadScore.
        const int32_t detailCount = std::clamp(entry.detailCount, 0, 64);
        for (int32_t i = 0; i < detailCount; ++i) {
            details[i].value = entry.detailValues[i];
            details[i].add = entry.detailFlags[i] != 0;
        }
        if (boards->UploadScore(entry.board, score, details, entry.method != 0)) {
            m_pause = 0;
            m_state = kPausing;
        } else {
            m_state = kIdle;
        }
    } else if (m_state == kPausing) {
        ++m_pause;
        // After an upload in Step 100, Steps 101 to 159 return here. Step 160 is the first to ask
        // the service, and Step 161 the earliest to send the next entry.
        if (m_pause < kPauseFrames)
            return;
        if (boards == nullptr || !boards->IsBusy()) {
            ++m_index;
            m_state = kUploading;
        }
    }
}
