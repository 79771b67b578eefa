/*
 * Turns a ranking request into a download by the leaderboards service and copies the delivered
 * entries into the caller's rows. Request stores the parameters and starts the download, IsBusy
 * tells when it has ended, and GetResult then reads the entries. m_board links these calls: 0
 * means no board is requested, and Poll sets it to 0 once the service is idle, so GetResult has to
 * come before Poll answers false.
 */
#include "QXLib/Online/QXSTEAM_CRankingReader.h"

#include "QXLib/Online/QX_SmartPointer.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Online.h"
#include "zel/domain/service/Leaderboards.h"

#include <vector>

namespace {
// Null when the registry has no such service, so each use is guarded.
zel::domain::service::Leaderboards* Boards() { return zel::GetServices().Leaderboards(); }
} // namespace

QXSTEAM_CRankingReader* QXSTEAM_CRankingReader::GetInstance()
{
    static QX_SmartPointer<QXSTEAM_CRankingReader> pointer(new QXSTEAM_CRankingReader);
    return pointer.Get();
}

int32_t QXSTEAM_CRankingReader::Reset() { return Boards() && Boards()->Reset() ? QX_ONLINE_OK : QX_ONLINE_FAILED; }

int32_t QXSTEAM_CRankingReader::ReservedA()
{
    if (Boards())
        Boards()->ReturnOneSecond();
    return QX_ONLINE_OK;
}

int32_t QXSTEAM_CRankingReader::Request(int32_t board, const RankingRequestParams* params)
{
    if (board == 0 || params == nullptr)
        return QX_ONLINE_OK;
    if (IsBusy())
        return QX_ONLINE_BUSY;
    // The checks come before the stores, so a call turned away here leaves the board and flags
    // that GetResult reports unchanged.
    if (Boards() == nullptr)
        return QX_ONLINE_FAILED;
    m_board = board;
    m_rangeStart = params->rangeStart;
    m_rangeEnd = params->rangeEnd;
    m_user = params->user;
    m_word = params->word;
    m_parameter = params->parameter;
    m_flags = params->flags & 0xF;
    // The friends flag wins when both are set. Otherwise the type is the around-user bit itself,
    // or 0, so it depends on that flag's numeric value.
    const int32_t type = (m_flags & RANKING_FLAG_FRIENDS) ? 2 : int32_t(m_flags & RANKING_FLAG_AROUND_USER);
    return Boards()->DownloadEntries(board, type, m_rangeStart, m_rangeEnd) ? QX_ONLINE_OK : QX_ONLINE_FAILED;
}

bool QXSTEAM_CRankingReader::IsBusy() { return Boards() && Boards()->IsBusy(); }

bool QXSTEAM_CRankingReader::Poll()
{
    const bool busy = IsBusy();
    if (!busy)
        m_board = 0;
    return busy;
}

int32_t QXSTEAM_CRankingReader::GetResult(RankingReaderRow* rows, int32_t rowCount, RankingSummary* summary)
{
    if (IsBusy())
        return QX_ONLINE_BUSY;
    if (rows == nullptr)
        return QX_ONLINE_FAILED;
    if (m_board == 0)
        return QX_ONLINE_NO_BOARD;
    // With 10 rows and 3 entries, rows 3 to 9 keep these defaults.
    for (int32_t i = 0; i < rowCount; ++i)
        rows[i] = RankingReaderRow();

    std::vector<zel::domain::entity::LeaderboardEntry> entries;
    if (Boards())
        Boards()->GetEntries(entries);
    const uint64_t own = zel::application::Online::GetInstance().GetOwnId();
    int32_t ownRank = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // The own rank counts every delivered entry, also those beyond the caller's rows.
        if (own != 0 && e.userId == own)
            ownRank = e.globalRank;
        // The caller's array ends at rowCount; entries beyond it are not written.
        if (int64_t(i) >= int64_t(rowCount))
            continue;
        RankingReaderRow& row = rows[i];
        row.user = QX_UserID::FromU64(e.userId);
        row.rank = e.globalRank;
        row.score.type = RankingCell::kInt64;
        row.score.value = e.score;
        for (size_t d = 0; d < e.details.size() && d < size_t(RankingReaderRow::kDetailCount); ++d) {
            row.details[d].type = RankingCell::kInt32;
            row.details[d].value = e.details[d];
        }
        // Name unit u is the low 16 bits of detail u + 1; detail 0 is no part of the name. Details
        // {7, 0x41, 0x42} give "AB" and then zeros.
        for (int u = 0; u < RankingReaderRow::kNameUnits; ++u) {
            const size_t d = size_t(u) + 1;
            row.name[u] = d < e.details.size() ? static_cast<char16_t>(e.details[d] & 0xFFFF) : u'\0';
        }
    }
    if (summary) {
        summary->board = m_board;
        // This is the service's last result, not the number of entries fetched above.
        summary->entryTotal = Boards() ? Boards()->GetLastResult() : 0;
        summary->friends = (m_flags & RANKING_FLAG_FRIENDS) ? 1 : 0;
        summary->ownRank = ownRank;
    }
    return QX_ONLINE_OK;
}
