/*
 * Keeps one process-wide set of play counters, options, play dates and best-score lists. The
 * constructor makes the log nodes and then calls Init, which can run again later to reset the
 * rest. Scores enter through EnterRanking, which relies on every list being sorted from high to
 * low; WouldEnterRanking asks the same question without changing anything. Default initials are
 * shared by all lists and may arrive after the lists were filled, in which case
 * ApplyDefaultInitials fills the gaps.
 */
#include "TZSrc/GameState/PlayRecordData.h"

#include <cstring>

namespace {

char g_defaultInitials[4] = {};

// Inserts before the first entry with a lower score; answers the place or -1.
int32_t InsertScore(BestScoreEntry* list, int32_t size, int64_t score, int32_t value, const char* initials)
{
    int32_t place = 0;
    // Equal scores are passed over, so the earlier holder stays ahead. With 100000, 10000, 1000 in
    // the list, a new 10000 gets place 2 and the 1000 drops out.
    while (place < size && list[place].score >= score)
        ++place;
    if (place >= size)
        return -1;
    // Moves from the end towards the place, so each entry is copied before it is overwritten; the
    // last one is lost.
    for (int32_t i = size - 1; i > place; --i)
        list[i] = list[i - 1];
    BestScoreEntry& entry = list[place];
    entry.score = score;
    entry.value = value;
    // Clearing all four bytes first keeps the final NUL, since at most three characters are
    // copied.
    std::memset(entry.initials, 0, sizeof entry.initials);
    if (initials != nullptr)
        std::strncpy(entry.initials, initials, 3);
    return place;
}

bool WouldInsert(const BestScoreEntry* list, int32_t size, int64_t score)
{
    // Checking the last entry is enough in a descending list. An equal score does not enter, in
    // line with InsertScore.
    return list[size - 1].score < score;
}

// Null scores give an all-zero list; otherwise the array needs `size` values in descending order,
// or later inserts land in the wrong place.
void FillList(BestScoreEntry* list, int32_t size, const int64_t* scores)
{
    for (int32_t i = 0; i < size; ++i) {
        list[i].score = scores != nullptr ? scores[i] : 0;
        list[i].value = 0;
        std::memcpy(list[i].initials, g_defaultInitials, sizeof list[i].initials);
        list[i].initials[3] = '\0';
    }
}

} // namespace

PlayRecordData::PlayRecordData()
{
    for (QX_LooseList& list : logLists) {
        // The nodes are made here and not in Init, so a reset neither adds to nor empties the
        // lists.
        for (int32_t i = 0; i < kLogNodes; ++i)
            list.AddTail(new GAME_CLogFile());
    }
    Init();
}

PlayRecordData::~PlayRecordData()
{
    for (QX_LooseList& list : logLists)
        list.DeleteAll();
}

PlayRecordData* GetPlayRecordData()
{
    static PlayRecordData data;
    return &data;
}

void PlayRecordData::SetDefaultInitials(const char initials[4])
{
    std::memcpy(g_defaultInitials, initials, 4);
    g_defaultInitials[3] = '\0';
}

const char* PlayRecordData::GetDefaultInitials()
{
    return g_defaultInitials;
}

void PlayRecordData::ApplyDefaultInitials()
{
    auto apply = [](BestScoreEntry* list, int32_t size) {
        for (int32_t i = 0; i < size; ++i) {
            // Only blank entries change, so initials already entered by a player survive a late
            // load of the defaults.
            if (list[i].initials[0] == '\0')
                std::memcpy(list[i].initials, g_defaultInitials, sizeof list[i].initials);
        }
    };
    for (int t = 0; t < 2; ++t) {
        apply(top[t], kTopCount);
        for (auto& list : charaTop[t])
            apply(list, kCharaTopCount);
    }
    apply(secondTop, kTopCount);
    for (auto& list : secondCharaTop)
        apply(list, kCharaTopCount);
}

void PlayRecordData::Init()
{
    std::memset(options, 0, sizeof options);
    // These 13 values fill the first of the 36 option words; the others keep the zero from the
    // memset, which therefore has to come first.
    const int32_t defaults[] = {144, 2, 1, 1, 1, 50, 50, 100, 0, 50, 75, 80, 10000};
    std::memcpy(options, defaults, sizeof defaults);
    totalPlayTime = 0;
    matchPlayTime = 0;
    totalRunningTime = 0;
    std::memset(charaPlayCounts, 0, sizeof charaPlayCounts);
    totalCount = 0;
    const int64_t charaScores[kCharaTopCount] = {100000, 10000, 1000};
    for (int t = 0; t < 2; ++t) {
        FillList(top[t], kTopCount, nullptr);
        for (auto& list : charaTop[t])
            FillList(list, kCharaTopCount, charaScores);
    }
    FillList(secondTop, kTopCount, nullptr);
    for (auto& list : secondCharaTop)
        FillList(list, kCharaTopCount, charaScores);
    std::memset(dates, 0, sizeof dates);
    std::memset(recordBlock, 0, sizeof recordBlock);
    std::memset(recordBlockCopy, 0, sizeof recordBlockCopy);
}

void PlayRecordData::CountCharaPlay(int32_t character)
{
    if (character >= 0 && character < kCharaCount)
        ++charaPlayCounts[character];
}

void PlayRecordData::CountPlay()
{
    ++totalCount;
}

bool PlayRecordData::WouldEnterRanking(int32_t type, int32_t character, int64_t score, int32_t /*value*/) const
{
    if ((type != 2 && type != 3) || character < 0 || character >= kCharaCount)
        return false;
    // Types 2 and 3 become list indices 0 and 1.
    const int t = type - 2;
    // Only the main score's lists are asked. EnterRanking can still place a second score when this
    // answers false.
    return WouldInsert(top[t], kTopCount, score) || WouldInsert(charaTop[t][character], kCharaTopCount, score);
}

int32_t PlayRecordData::EnterRanking(int32_t type, int32_t character, int64_t score, int64_t secondScore,
                                     int32_t value, const char* initials)
{
    if ((type != 2 && type != 3) || character < 0 || character >= kCharaCount)
        return 0;
    const int t = type - 2;
    // All four inserts run whatever the others answer, so one call can change several lists
    // although only one place is reported.
    const int32_t places[4] = {
        InsertScore(top[t], kTopCount, score, value, initials),
        InsertScore(charaTop[t][character], kCharaTopCount, score, value, initials),
        InsertScore(secondTop, kTopCount, secondScore, value, initials),
        InsertScore(secondCharaTop[character], kCharaTopCount, secondScore, value, initials),
    };
    const int32_t marks[4] = {
        t == 0 ? kMarkType2Top : kMarkType3Top,
        t == 0 ? kMarkType2Chara : kMarkType3Chara,
        kMarkSecondTop,
        kMarkSecondChara,
    };
    // Places stay below 10 and never touch the mark bits: second place in the type 3 top list
    // answers 0x30000001. Every mark is nonzero, so 0 can only mean no place.
    for (int i = 0; i < 4; ++i) {
        if (places[i] >= 0)
            return marks[i] | places[i];
    }
    return 0;
}

void PlayRecordData::AddPlayDate(const PlayDate& date)
{
    // Only the newest date is compared, so an older date seen again is stored a second time.
    const PlayDate& newest = dates[0];
    if (newest.year == date.year && newest.month == date.month && newest.day == date.day)
        return;
    for (int32_t i = kDateCount - 1; i > 0; --i)
        dates[i] = dates[i - 1];
    dates[0] = date;
}

void PlayRecordData::CopyRecordBlock()
{
    std::memcpy(recordBlockCopy, recordBlock, sizeof recordBlock);
}
