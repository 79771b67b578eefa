/*
 * Builds upload blocks that hold one score entry, and keeps a cache of leaderboard rows that grows
 * page by page. RequestRanking asks the reader for a board and notes its key, Poll collects the
 * answer, and Merge folds the rows into the cache in rank order. Two keys steer this: requestedKey
 * is the board asked for, boardKey the one the held rows belong to, and most lookups answer only
 * when the caller's key matches boardKey. The cache is created on first need; the lookups treat a
 * missing one as empty.
 */
#include "TZSrc/Online/GAMESTEAM_CRanking.h"

#include "QXLib/Online/QXSTEAM_CRankingReader.h"
#include "QXLib/Online/QXSTEAM_CRankingWriter.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Shared results for failed lookups, so the Find methods can return a reference in every case.
const RankingCacheRow kEmptyRow;
const RankingSecondRow kEmptySecondRow;

// Squeezes a 64-bit score into the range 0 to INT32_MAX: -5 becomes 0 and 3000000000 becomes
// 2147483647, where a plain cast could wrap.
int32_t ClampScore(int64_t score) { return static_cast<int32_t>(std::clamp<int64_t>(score, 0, INT32_MAX)); }

} // namespace

std::unique_ptr<GAMESTEAM_CRanking> GAMESTEAM_CRanking::Create()
{
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<GAMESTEAM_CRanking>(new GAMESTEAM_CRanking);
}

GAMESTEAM_CRanking::~GAMESTEAM_CRanking() = default;

QX_CRankingReader* GAMESTEAM_CRanking::GetReader() { return QXSTEAM_CRankingReader::GetInstance(); }
QX_CRankingWriter* GAMESTEAM_CRanking::GetWriter() { return QXSTEAM_CRankingWriter::GetInstance(); }

// ---- Upload blocks and dates -------------------------------------------------------------

int32_t GAMESTEAM_CRanking::ClearBlock(void* block, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                       int32_t, int32_t, int32_t, int32_t)
{
    // Clears RANKING_BLOCK_SIZE bytes whatever the other arguments say, so the block must be at
    // least that large.
    if (block)
        std::memset(block, 0, RANKING_BLOCK_SIZE);
    return 0;
}

void* GAMESTEAM_CRanking::ClearBlockAndReturn(void* block, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    if (block)
        std::memset(block, 0, RANKING_BLOCK_SIZE);
    return block;
}

void* GAMESTEAM_CRanking::BuildNamedScore(void* block, int32_t, int64_t score, int32_t value, const char16_t* name,
                                          int32_t type)
{
    if (block == nullptr)
        return nullptr;
    // Done before the type is checked, so a rejected type such as 2 returns null yet still wipes
    // the block.
    std::memset(block, 0, RANKING_BLOCK_SIZE);
    int32_t board = 0;
    switch (type) {
    case 0:
        board = 1;
        break;
    case 1:
        board = 2;
        break;
    case 3:
        board = 3;
        break;
    default:
        return nullptr;
    }
    RankingUploadEntry entry;
    entry.board = board;
    entry.score = ClampScore(score);
    // One detail for the value plus 32 for the name, one UTF-16 unit each.
    entry.detailCount = 33;
    entry.detailValues[0] = value;
    // Reads all 32 units without stopping at a terminator, so a shorter name still needs a full
    // 32-unit buffer. A null name gives zeros.
    for (int i = 0; i < 32; ++i)
        entry.detailValues[1 + i] = name ? int32_t(uint16_t(name[i])) : 0;
    auto* bytes = static_cast<uint8_t*>(block);
    WriteRankingEntry(bytes, 0, entry);
    SetRankingBlockCount(bytes, 1);
    return block;
}

// Has no type to reject, so a null block is the one case that returns null.
void* GAMESTEAM_CRanking::BuildPairScore(void* block, int32_t, int64_t score, int32_t first, int32_t second)
{
    if (block == nullptr)
        return nullptr;
    std::memset(block, 0, RANKING_BLOCK_SIZE);
    RankingUploadEntry entry;
    entry.board = 4;
    entry.score = ClampScore(score);
    entry.detailCount = 2;
    entry.detailValues[0] = first;
    entry.detailValues[1] = second;
    auto* bytes = static_cast<uint8_t*>(block);
    WriteRankingEntry(bytes, 0, entry);
    SetRankingBlockCount(bytes, 1);
    return block;
}

int32_t GAMESTEAM_CRanking::FormatDate(int64_t time, char* text, int32_t size)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm {};
    if (!::gmtime_r(&t, &tm))
        return -1;
    // Without a buffer this only measures: time 0 gives "1970/01/01", so 10, and the caller needs
    // 11 bytes with the terminator. With a buffer, a result of `size` or more means the text was
    // cut.
    if (text == nullptr || size <= 0)
        return std::snprintf(nullptr, 0, "%d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return std::snprintf(text, size_t(size), "%d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// ---- The row cache -------------------------------------------------------------------------

RankingCache& GAMESTEAM_CRanking::Cache()
{
    if (!m_cache)
        m_cache = std::make_unique<RankingCache>();
    return *m_cache;
}

void GAMESTEAM_CRanking::SetRequestedKey(uint32_t key)
{
    if (!m_cache) {
        Cache().boardKey = key & RANKING_KEY_CALLER_MASK;
    }
    RankingCache& c = Cache();
    // Asking for the same board again leaves boardKey alone, so its rows stay readable during the
    // refresh. For another board the old rows stay stored until Merge drops them.
    if (!IsSameRankingBoard(c.requestedKey, key)) {
        c.requestedKey = key;
        // No board matches until its rows arrive.
        c.boardKey = key & RANKING_KEY_CALLER_MASK;
    }
}

int32_t GAMESTEAM_CRanking::RequestRanking(uint32_t key, const RankingRequestParams* params)
{
    QX_CRankingReader* reader = GetReader();
    if (reader == nullptr)
        return -1;
    // The reader is asked first, so a refusal changes nothing in the cache. Every refusal is
    // reported as busy, whatever its cause.
    if (reader->Request(GetBoardHandle(int32_t(key & RANKING_KEY_BOARD_MASK)), params) != QX_ONLINE_OK)
        return QX_ONLINE_BUSY;
    const bool friends = params != nullptr && (params->flags & RANKING_FLAG_FRIENDS) != 0;
    // The friends bit in the caller's key is discarded; the request's flags alone decide it, and
    // null params mean no friends.
    SetRequestedKey((key & ~uint32_t(RANKING_KEY_FRIENDS)) | (friends ? RANKING_KEY_FRIENDS : 0));
    // Until the next Merge, GetOwnRank answers 0 and GetEntryTotal -1.
    Cache().flags &= ~uint32_t(RankingCache::kValid | RankingCache::kRequested);
    return QX_ONLINE_OK;
}

void GAMESTEAM_CRanking::Poll()
{
    QX_CRankingReader* reader = GetReader();
    if (reader == nullptr)
        return;
    if (!m_page)
        m_page = std::make_unique<RankingReaderRow[]>(size_t(kPageRows));
    RankingSummary summary;
    const int32_t result = reader->GetResult(m_page.get(), kPageRows, &summary);
    if (result == QX_ONLINE_OK) {
        // The whole page is passed, not a delivered count; Merge skips rows whose rank is 0.
        // Results other than OK and failed leave the cache untouched.
        Merge(m_page.get(), kPageRows, summary);
    } else if (result == QX_ONLINE_FAILED) {
        RankingCache& c = Cache();
        if (!(c.flags & RankingCache::kRequested))
            c.flags |= RankingCache::kError;
    }
}

void GAMESTEAM_CRanking::Merge(const RankingReaderRow* rows, int32_t count, const RankingSummary& summary)
{
    RankingCache& c = Cache();
    // Built from the reader's summary, not from requestedKey, so rows are filed under the board
    // they came from.
    const uint32_t key = (uint32_t(summary.board) & RANKING_KEY_BOARD_MASK) | (summary.friends ? RANKING_KEY_FRIENDS : 0);
    if (summary.abort != 0)
        return;
    if (!IsSameRankingBoard(c.boardKey, key)) {
        // Another board: its rows start afresh, and an error of the old board is gone.
        c.entryTotal = 0;
        c.ownRank = 0;
        c.flags &= ~uint32_t(RankingCache::kValid | RankingCache::kError | RankingCache::kRequested |
                             RankingCache::kSummaryFlag);
        c.rows.clear();
        c.secondRows.clear();
    }
    if (summary.flag)
        c.flags |= RankingCache::kSummaryFlag;
    else
        c.flags &= ~uint32_t(RankingCache::kSummaryFlag);
    // Must come after the comparison above, or a change of board would go unnoticed and rows of
    // two boards would mix.
    c.boardKey = key;
    c.flags |= RankingCache::kValid;
    c.entryTotal = summary.entryTotal;
    // A page that reports no own rank keeps the rank already known.
    if (summary.ownRank != 0)
        c.ownRank = summary.ownRank;

    for (int32_t i = 0; rows != nullptr && i < count; ++i) {
        const RankingReaderRow& r = rows[i];
        if (r.rank == 0)
            continue;
        // Rank identifies a row, and the one already held wins. With ranks 1 to 101 held, a page
        // of 51 to 151 adds only 102 to 151.
        const bool held =
            std::any_of(c.rows.begin(), c.rows.end(), [&](const RankingCacheRow& row) { return row.rank == r.rank; });
        if (held)
            continue;
        RankingCacheRow row;
        row.user = r.user;
        row.rank = r.rank;
        row.index = r.rank - 1;
        row.value = static_cast<int32_t>(r.details[0].value);
        row.score = r.score.value;
        std::memcpy(row.name, r.name, sizeof row.name);
        c.rows.push_back(row);
    }
    // Pages can arrive in any order, and the friends numbering below depends on sorted rows.
    std::stable_sort(c.rows.begin(), c.rows.end(),
                     [](const RankingCacheRow& a, const RankingCacheRow& b) { return a.rank < b.rank; });
    // Friends' ranks may have gaps, so indexes are renumbered by position: ranks 12, 340 and 9001
    // get 0, 1 and 2, and the total becomes 3.
    if (key & RANKING_KEY_FRIENDS) {
        for (size_t i = 0; i < c.rows.size(); ++i)
            c.rows[i].index = static_cast<int32_t>(i);
        c.entryTotal = static_cast<int32_t>(c.rows.size());
    }
}

void GAMESTEAM_CRanking::Trim(int32_t position, uint32_t key, int32_t span)
{
    if (!m_cache || (key & RANKING_KEY_FRIENDS))
        return;
    RankingCache& c = *m_cache;
    // Trims only when the held rows, the requested board and the caller's key all agree.
    if (!IsSameRankingBoard(key, c.boardKey) || !IsSameRankingBoard(key, c.requestedKey))
        return;
    // Worked out in 64 bits so the sum cannot overflow. Both ends are kept: position 30 with span
    // 50 keeps indexes 0 to 80.
    const int64_t low = std::max<int64_t>(int64_t(position) - span, 0);
    const int64_t high = int64_t(position) + span;
    c.rows.erase(std::remove_if(c.rows.begin(), c.rows.end(),
                                [&](const RankingCacheRow& row) { return row.index < low || row.index > high; }),
                 c.rows.end());
}

// The return value is always 0; the answer goes into ownRank for GetOwnRank to read. It is the
// one-based position among the held rows, so the fourth row gives 4, and 0 if the user is not
// held.
int32_t GAMESTEAM_CRanking::FindOwnIndex(uint32_t, const QX_UserID& user)
{
    if (!m_cache)
        return 0;
    RankingCache& c = *m_cache;
    c.ownRank = 0;
    for (size_t i = 0; i < c.rows.size(); ++i) {
        if (c.rows[i].user.IsEqual(user)) {
            c.ownRank = static_cast<int32_t>(i) + 1;
            break;
        }
    }
    return 0;
}

// Keys, counts and flags stay, so the totals still answer while row lookups find nothing.
void GAMESTEAM_CRanking::ClearRows()
{
    if (!m_cache)
        return;
    m_cache->rows.clear();
    m_cache->secondRows.clear();
}

// The counterpart of ClearRows: rows stay, but rank and total count as unknown until the next
// Merge.
void GAMESTEAM_CRanking::ResetCounts()
{
    if (!m_cache)
        return;
    m_cache->entryTotal = 0;
    m_cache->ownRank = 0;
    m_cache->flags &= ~uint32_t(RankingCache::kValid);
}

uint32_t GAMESTEAM_CRanking::GetRequestedKey() const { return m_cache ? m_cache->requestedKey : 0; }

int32_t GAMESTEAM_CRanking::GetOwnRank(uint32_t key) const
{
    if (!m_cache || !IsSameRankingBoard(key, m_cache->boardKey) || !(m_cache->flags & RankingCache::kValid))
        return 0;
    return m_cache->ownRank;
}

// -1 means unknown, which keeps it apart from a board known to have 0 entries.
int32_t GAMESTEAM_CRanking::GetEntryTotal(uint32_t key) const
{
    if (!m_cache || !IsSameRankingBoard(key, m_cache->boardKey) || !(m_cache->flags & RankingCache::kValid))
        return -1;
    return m_cache->entryTotal;
}

// Does not ask for kValid, so rows stay readable while their board is requested again. The
// reference should not be held across Merge, Trim or ClearRows, which can move or remove the row.
const RankingCacheRow& GAMESTEAM_CRanking::FindRowByIndex(int32_t index, uint32_t key) const
{
    if (!m_cache || !IsSameRankingBoard(key, m_cache->boardKey))
        return kEmptyRow;
    for (const RankingCacheRow& row : m_cache->rows)
        if (row.index == index)
            return row;
    return kEmptyRow;
}

// Takes the first row whose fourth word equals the value, whichever board the cache holds.
const RankingSecondRow& GAMESTEAM_CRanking::FindSecondRow(uint32_t value) const
{
    if (m_cache) {
        for (const RankingSecondRow& row : m_cache->secondRows)
            if (row.words[3] == value)
                return row;
    }
    return kEmptySecondRow;
}

bool GAMESTEAM_CRanking::HasError() const { return m_cache && (m_cache->flags & RankingCache::kError) != 0; }
