/*
 * Draws the ranking menu and, in a separate task, a table of test ratings. Each frame the menu
 * prints the state it holds, refreshes that state from the reader and writer, and then acts on the
 * current page. The top page turns a chosen row into a page number, and the following frame
 * carries that page out. The rating task shares only the text grid with the menu.
 */
#include "TZSrc/Debug/DEBUG_CRanking.h"

#include <cstdio>

#include "QXLib/Online/RankingRecords.h"
#include "TZSrc/Debug/DEBUG_CTopMenu.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Online/GAMESTEAM_CRanking.h"
#include "zel/application/Online.h"

namespace {

constexpr int32_t kRankingTitleLine = 1;
constexpr int32_t kEntryLine = 15;
constexpr int32_t kRatingTitleLine = 2;
constexpr int32_t kRatingShown = 28;

enum RankingResult : int32_t {
    kReturnTop = 0x1000,
    kRead = 0x1002,
    kWriteScore = 0x1003,
    kVersusWin = 0x1004,
    kVersusLose = 0x1005,
    kCharacterChange = 0x1006,
    kAvatarAward = 0x1007,
};

const char* ResultText(int32_t code) { return code == DEBUG_CRanking::kPending ? "Pending" : ""; }

// The first units of a name as ASCII for the text grid (anything else as '?').
void NarrowName(const char16_t* name, char* out, size_t size)
{
    // Copying stops at a zero unit, after 32 units, or when one byte is left for the terminator.
    // Each UTF-16 unit gives one character, so a surrogate pair comes out as two question marks.
    size_t i = 0;
    for (; i + 1 < size && i < size_t(DEBUG_CRanking::kNameUnits) && name[i] != 0; ++i)
        out[i] = name[i] < 0x80 ? char(name[i]) : '?';
    out[i] = 0;
}

} // namespace

const DebugMenuItem DEBUG_CRanking::kTopItems[] = {
    {kDebugItemSelect, "Read", kRead},
    {kDebugItemSelect, "WriteScore", kWriteScore},
    {kDebugItemSelect, "VursusWin", kVersusWin},
    {kDebugItemSelect, "VursusLose", kVersusLose},
    {kDebugItemSelect, "Character Change", kCharacterChange},
    {kDebugItemSelect, "AvatarAward", kAvatarAward},
    {kDebugItemSelect, "Return Top", kReturnTop},
    {kDebugItemEnd, nullptr, 0},
};

const DEBUG_CRanking::Board DEBUG_CRanking::kBoards[3] = {
    {1, "RANKINGBOARD_FAN_TOTAL"},
    {2, "RANKINGBOARD_SURVIVAL_MONTH"},
    {5, "RANKINGBOARD_RANK_ALL"},
};

// Create may give null, which the other methods test for. The member initialisers of Entry zero
// every rank and name, so PrintState can draw the table before any read has succeeded.
DEBUG_CRanking::DEBUG_CRanking()
    : GAME_CDebugBase("ranking"), ranking(GAMESTEAM_CRanking::Create()), entries(new Entry[kEntryCount])
{
}

// Defined here rather than in the header because the unique_ptr needs the complete
// GAMESTEAM_CRanking type to delete it, and the header only declares that class.
DEBUG_CRanking::~DEBUG_CRanking() = default;

void DEBUG_CRanking::Run()
{
    // Printing comes before reading, so the screen shows the results fetched in the previous
    // frame; the first frame shows kNoResult for both.
    PrintState();
    ReadResults();
    switch (page) {
    case kPageTop:
        switch (SelectItem(kTopItems, 1, nullptr)) {
        case kReturnTop: {
            DEBUG_CTopMenuFactory top;
            ChangeTo(&top);
            break;
        }
        case kRead:
            // The request is not sent here: the page case sends it on the next Run and goes
            // straight back to the top page, so one choice makes one request.
            page = kPageRead;
            cursor = 0;
            break;
        case kWriteScore:
            page = kPageWrite;
            cursor = 0;
            break;
        case kVersusWin:
            page = kPageWin;
            cursor = 0;
            break;
        case kVersusLose:
            page = kPageLose;
            cursor = 0;
            break;
        default:
            // Character Change and AvatarAward have no action.
            break;
        }
        break;
    case kPageRead: {
        if (QX_CRankingReader* reader = ranking ? ranking->GetReader() : nullptr) {
            RankingRequestParams request;
            request.rangeStart = 1;
            request.rangeEnd = kRequestedEntries;
            const int32_t code = reader->Request(ranking->GetBoardHandle(kBoards[board].id), &request);
            std::fprintf(stderr, "debug menu: ranking: read %s: %d\n", kBoards[board].name, int(code));
        }
        page = kPageTop;
        break;
    }
    case kPageWin:
    case kPageLose:
        page = kPageTop;
        break;
    default:
        // The write page has no action: the menu stays on it and takes no more input.
        break;
    }
}

void DEBUG_CRanking::PrintState()
{
    Print(kRankingTitleLine, kColourItem, "-------- Ranking Debug --------");
    Print(kRankingTitleLine + 1, kColourItem, "===== Network State =====");
    // One sign-in state serves all four pad lines; only the connected text differs from pad to
    // pad.
    const bool signedIn = zel::application::Online::GetInstance().GetSignInError() == 0;
    for (int32_t pad = 0; pad < 4; ++pad) {
        GAME_KeyControler* keys = GetGameState()->GetKeyControler(pad);
        Printf(kRankingTitleLine + 2 + pad, kColourItem, "%dP %s %s %s", int(pad + 1), keys && keys->IsConnected() ? "Pad On" : "",
               signedIn ? "Account Signin" : "", signedIn ? "Network Singin" : "");
    }
    Printf(kRankingTitleLine + 7, kColourItem, " Read  :%5d %s", int(readResult), ResultText(readResult));
    Printf(kRankingTitleLine + 8, kColourItem, " Write :%5d %s", int(writeResult), ResultText(writeResult));
    for (int32_t i = 0; i < kShownEntries; ++i) {
        const Entry& e = entries[i];
        char name[kNameUnits + 1];
        NarrowName(e.name, name, sizeof name);
        Printf(kEntryLine + i / 2, kColourItem, "%*s%3d %-16s %d", (i % 2) * 40, "", int(e.rank), name,
               int(e.values[0]));
    }
}

void DEBUG_CRanking::ReadResults()
{
    if (!ranking)
        return;
    if (QX_CRankingReader* reader = ranking->GetReader()) {
        RankingReaderRow rows[kCopiedEntries];
        RankingSummary summary;
        readResult = reader->GetResult(rows, kCopiedEntries, &summary);
        // Rows are taken over only on result 0; while a read is pending or has failed, the entries
        // copied earlier stay on screen.
        if (readResult == 0)
            for (int32_t i = 0; i < kCopiedEntries; ++i) {
                const RankingReaderRow& row = rows[i];
                // Rank 0 marks a row without an entry. It is skipped, not cleared, so the table
                // keeps what that place held before.
                if (row.rank == 0)
                    continue;
                // Peers' data: copied field by field, the name cut to its units.
                Entry& e = entries[i];
                e.user = row.user;
                e.rank = row.rank;
                e.values[0] = int32_t(row.score.value);
                for (int32_t d = 0; d < RankingReaderRow::kDetailCount; ++d)
                    e.details[d] = int32_t(row.details[d].value);
                for (int32_t u = 0; u < kNameUnits; ++u)
                    e.name[u] = row.name[u];
                // The last unit is overwritten with zero, so at most 31 units of a name survive
                // and the array is terminated even when the row's name fills all 32.
                e.name[kNameUnits - 1] = 0;
            }
    }
    if (QX_CRankingWriter* writer = ranking->GetWriter())
        writeResult = writer->GetResult();
}

int32_t DEBUG_CDebugRating::Update()
{
    if (mode != 0)
        return 0;
    char text[160];
    std::snprintf(text, sizeof text, "-------- Rating Debug --------");
    Print(kRatingTitleLine, text);
    for (int32_t i = 0; i < kPlayers && i < kRatingShown; ++i) {
        const int32_t* p = players[i];
        std::snprintf(text, sizeof text, "%2d: %6d %6d %6d %6d", int(i), int(p[0]), int(p[1]), int(p[2]), int(p[3]));
        Print(kRatingTitleLine + 1 + i, text);
    }
    return 0;
}

void DEBUG_CDebugRating::Print(int32_t line, const char* text)
{
    DebugTextOut(GAME_CDebugBase::kItemColumn, line, GAME_CDebugBase::kColourItem, text);
}
