#pragma once
// Play records: play counts, play times, local best-score lists and the history of play
// dates. Built on first use and kept for the whole run. Main thread only.
#include <cstdint>

#include "QXLib/Core/QX_LooseList.h"

// A log line node: a text of 256 characters and five words, all zero when made.
class GAME_CLogFile : public QX_ListNode {
public:
    char text[256] = {};
    int32_t words[5] = {};
};

struct BestScoreEntry {
    int64_t score;
    int32_t value;
    char initials[4];  // three characters and NUL
};
static_assert(sizeof(BestScoreEntry) == 16);

struct PlayDate {
    int32_t year;
    int32_t month;
    int32_t day;
};

class PlayRecordData {
public:
    static constexpr int32_t kCharaCount = 128;
    static constexpr int32_t kTopCount = 10;
    static constexpr int32_t kCharaTopCount = 3;
    static constexpr int32_t kDateCount = 14;
    static constexpr int32_t kOptionWords = 36;
    static constexpr int32_t kRecordBlockSize = 64984;
    static constexpr int32_t kLogLists = 3;
    static constexpr int32_t kLogNodes = 10;

    // Ranking results: a list mark and the place (0 = first) in the low bits.
    static constexpr int32_t kMarkType2Top = 0x10000000;
    static constexpr int32_t kMarkType2Chara = 0x20000000;
    static constexpr int32_t kMarkType3Top = 0x30000000;
    static constexpr int32_t kMarkType3Chara = 0x40000000;
    static constexpr int32_t kMarkSecondTop = 0x50000000;
    static constexpr int32_t kMarkSecondChara = 0x60000000;

    PlayRecordData(const PlayRecordData&) = delete;
    PlayRecordData& operator=(const PlayRecordData&) = delete;
    ~PlayRecordData();

    // Back to the defaults (the log node pools are kept).
    void Init();

    void CountCharaPlay(int32_t character);
    void CountPlay();
    // Whether the score would enter the type's top-10 list or the character's top-3 list
    // (types 2 and 3; false for anything else).
    bool WouldEnterRanking(int32_t type, int32_t character, int64_t score, int32_t value) const;
    // Enters the score into the type's top-10 and the character's top-3 lists and the
    // second score into the shared second pair. Answers the first list that took a score
    // (in mark order) with its place, or 0 when none did or the type or character is
    // unknown.
    int32_t EnterRanking(int32_t type, int32_t character, int64_t score, int64_t secondScore, int32_t value,
                         const char* initials);
    // Records the date when it differs from the newest one (the oldest drops out).
    void AddPlayDate(const PlayDate& date);
    void CopyRecordBlock();
    // The snapshot each scene takes on entry: the working block copied into the backup
    // block. Always completes at once (1).
    int32_t TakeSnapshot()
    {
        CopyRecordBlock();
        return 1;
    }
    int32_t IsSnapshotDone() const { return 1; }

    QX_LooseList logLists[kLogLists];
    int32_t options[kOptionWords];
    int64_t totalPlayTime;
    int64_t matchPlayTime;
    int64_t totalRunningTime; // the program's running time, counted at every scene entry
    int32_t charaPlayCounts[kCharaCount];
    int32_t totalCount;
    BestScoreEntry top[2][kTopCount];
    BestScoreEntry charaTop[2][kCharaCount][kCharaTopCount];
    BestScoreEntry secondTop[kTopCount];
    BestScoreEntry secondCharaTop[kCharaCount][kCharaTopCount];
    PlayDate dates[kDateCount];
    uint8_t recordBlock[kRecordBlockSize];
    uint8_t recordBlockCopy[kRecordBlockSize];

    // The initials a best-score list starts with (from the game tables; empty until then).
    static void SetDefaultInitials(const char initials[4]);
    static const char* GetDefaultInitials();
    // Gives every best-score entry that has no initials the default initials.
    void ApplyDefaultInitials();

private:
    friend PlayRecordData* GetPlayRecordData();
    PlayRecordData();
};

PlayRecordData* GetPlayRecordData();
