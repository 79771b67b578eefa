#pragma once
// The game's ranking service: hands out the ranking reader and writer, builds the upload
// blocks the writer sends, formats leaderboard dates and keeps the cache of the rows of
// the board last requested.
#include <cstdint>
#include <memory>

#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Online/RankingRecords.h"
#include "TZSrc/Online/RankingCache.h"

class GAME_CRanking {
public:
    GAME_CRanking() = default;
    GAME_CRanking(const GAME_CRanking&) = delete;
    GAME_CRanking& operator=(const GAME_CRanking&) = delete;

    virtual QX_CRankingReader* GetReader() = 0;
    virtual QX_CRankingWriter* GetWriter() = 0;
    virtual int32_t GetBoardHandle(int32_t board) = 0;
    // block: 4096 bytes. name: 32 UTF-16 units.
    virtual void* BuildNamedScore(void* block, int32_t unused, int64_t score, int32_t value, const char16_t* name,
                                  int32_t type) = 0;
    virtual void* BuildPairScore(void* block, int32_t unused, int64_t score, int32_t first, int32_t second) = 0;
    virtual int32_t ClearBlock(void* block, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                               int32_t, int32_t, int32_t) = 0;
    virtual int32_t ReservedA(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t, int32_t, int32_t) = 0;
    virtual int32_t ReservedB(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) = 0;
    virtual void* ClearBlockAndReturn(void* block, int32_t, int32_t, int32_t, int32_t, int32_t) = 0;
    // "%d/%02d/%02d" (year, month, day) of a time in UTC; the formatter's result.
    virtual int32_t FormatDate(int64_t time, char* text, int32_t size) = 0;
    virtual ~GAME_CRanking() = default;
};

class GAMESTEAM_CRanking final : public GAME_CRanking {
public:
    static constexpr int32_t kPageRows = 101;
    static constexpr int32_t kSpecialBoard = 71;

    static std::unique_ptr<GAMESTEAM_CRanking> Create();
    ~GAMESTEAM_CRanking() override;

    QX_CRankingReader* GetReader() override;
    QX_CRankingWriter* GetWriter() override;
    int32_t GetBoardHandle(int32_t board) override { return board; }
    // type 0 -> board 1, 1 -> board 2, 3 -> board 3; any other type: null, block left empty.
    void* BuildNamedScore(void* block, int32_t unused, int64_t score, int32_t value, const char16_t* name,
                          int32_t type) override;
    // One entry on board 4 with two details.
    void* BuildPairScore(void* block, int32_t unused, int64_t score, int32_t first, int32_t second) override;
    int32_t ClearBlock(void* block, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                       int32_t, int32_t) override;
    int32_t ReservedA(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                      int32_t, int32_t) override
    {
        return 0;
    }
    int32_t ReservedB(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { return 0; }
    void* ClearBlockAndReturn(void* block, int32_t, int32_t, int32_t, int32_t, int32_t) override;
    int32_t FormatDate(int64_t time, char* text, int32_t size) override;

    // ---- The row cache ----
    // Asks the reader for the key's board: -1 without a reader, -100 when the reader did
    // not accept (the cache stays as it was), else 0 and the key (its friends bit from the
    // request's flags) becomes the requested key.
    int32_t RequestRanking(uint32_t key, const RankingRequestParams* params);
    void SetRequestedKey(uint32_t key);
    // Merges what the reader delivered; a failed download marks the error.
    void Poll();
    void Merge(const RankingReaderRow* rows, int32_t count, const RankingSummary& summary);
    // Keeps the rows whose index lies within span of the position.
    void Trim(int32_t position, uint32_t key, int32_t span);
    int32_t FindOwnIndex(uint32_t key, const QX_UserID& user);
    void ClearRows();
    void ResetCounts();
    uint32_t GetRequestedKey() const;
    int32_t GetOwnRank(uint32_t key) const;
    // -1 unless the cache holds the key's board.
    int32_t GetEntryTotal(uint32_t key) const;
    // The row at that index of the key's board; the shared empty row otherwise.
    const RankingCacheRow& FindRowByIndex(int32_t index, uint32_t key) const;
    const RankingSecondRow& FindSecondRow(uint32_t value) const;
    bool HasError() const;
    static bool IsSpecialBoard(int32_t board) { return board == kSpecialBoard; }

    const RankingCache* GetCache() const { return m_cache.get(); }

private:
    GAMESTEAM_CRanking() = default;
    RankingCache& Cache();

    std::unique_ptr<RankingCache> m_cache;
    std::unique_ptr<RankingReaderRow[]> m_page; // the rows a Poll hands to the reader
};
