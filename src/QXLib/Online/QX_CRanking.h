#pragma once
// Reading and writing online rankings. Result codes: 0 accepted or done, 100 failure,
// -100 busy (ask again next frame), 103 a result asked while no board was requested.
#include <cstdint>

struct RankingRequestParams;
struct RankingReaderRow;
struct RankingSummary;

enum : int32_t {
    QX_ONLINE_OK = 0,
    QX_ONLINE_FAILED = 100,
    // A read found nothing of that user's to read (a failure all the same).
    QX_ONLINE_NOT_FOUND = 101,
    QX_ONLINE_BUSY = -100,
    QX_ONLINE_NO_BOARD = 103,
};

class QX_CRankingReader {
public:
    QX_CRankingReader() = default;
    virtual ~QX_CRankingReader() = default;
    QX_CRankingReader(const QX_CRankingReader&) = delete;
    QX_CRankingReader& operator=(const QX_CRankingReader&) = delete;

    virtual int32_t Reset() = 0;
    virtual int32_t ReservedA() = 0;
    virtual int32_t Request(int32_t board, const RankingRequestParams* params) = 0;
    virtual bool IsBusy() = 0;
    virtual bool Poll() = 0;
    virtual int32_t GetResult(RankingReaderRow* rows, int32_t rowCount, RankingSummary* summary) = 0;
};

class QX_CRankingWriter {
public:
    QX_CRankingWriter() = default;
    virtual ~QX_CRankingWriter() = default;
    QX_CRankingWriter(const QX_CRankingWriter&) = delete;
    QX_CRankingWriter& operator=(const QX_CRankingWriter&) = delete;

    virtual int32_t Reset() = 0;
    virtual int32_t ReservedA() = 0;
    // block: the 4096-byte upload block.
    virtual int32_t Submit(const void* block) = 0;
    virtual bool IsBusy() = 0;
    virtual int32_t GetResult() = 0;
};
