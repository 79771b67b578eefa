#pragma once
// The ranking reader on the online client: a request becomes a download of the
// leaderboards service (global, around the user, or friends); the downloaded entries are
// turned into fixed rows. One request at a time; answers: 0 accepted or done, 100 failure,
// -100 busy, 103 a result asked while no board was requested.
#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Online/RankingRecords.h"

class QXSTEAM_CRankingReader final : public QX_CRankingReader {
public:
    static QXSTEAM_CRankingReader* GetInstance();

    // The service's Reset: 0 when it answered true, else 100.
    int32_t Reset() override;
    int32_t ReservedA() override;
    // Board 0 or no parameters: 0 and nothing happens. Busy: -100. Else the download of the
    // range [rangeStart, rangeStart + rangeEnd] (see the leaderboards service): 0 when the
    // service accepted it, else 100.
    int32_t Request(int32_t board, const RankingRequestParams* params) override;
    bool IsBusy() override;
    // The busy answer; once not busy the requested board is forgotten.
    bool Poll() override;
    // Clears rowCount rows and writes one per downloaded entry, never more than rowCount;
    // then fills the summary (when given). -100 busy, 100 no rows, 103 no board, else 0.
    int32_t GetResult(RankingReaderRow* rows, int32_t rowCount, RankingSummary* summary) override;

    int32_t GetRequestedBoard() const { return m_board; }
    // The last request's range and flags.
    int32_t GetRangeStart() const { return m_rangeStart; }
    int32_t GetRangeEnd() const { return m_rangeEnd; }
    uint32_t GetRequestFlags() const { return m_flags; }

private:
    int32_t m_board = 0;
    int32_t m_rangeStart = 0;
    int32_t m_rangeEnd = 0;
    QX_UserID m_user;
    int32_t m_word = 0;
    int32_t m_parameter = 0;
    uint32_t m_flags = 0;
};
