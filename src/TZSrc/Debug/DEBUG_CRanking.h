#pragma once
// The ranking debug menu: it owns a ranking object, copies up to ten entries of its
// reader's result every frame and can ask for the first entries of one of three boards.
// The rating debug menu is a task of its own holding a table of test players; it takes no
// input and runs until the program ends.
#include <memory>

#include "QXLib/Core/QX_UserID.h"
#include "TZSrc/Debug/GAME_CDebugBase.h"

class GAMESTEAM_CRanking;

class DEBUG_CRanking : public GAME_CDebugBase {
public:
    static constexpr int32_t kEntryCount = 100;
    static constexpr int32_t kCopiedEntries = 10;
    static constexpr int32_t kShownEntries = 20;
    static constexpr int32_t kRequestedEntries = 20;
    static constexpr int32_t kNoResult = -65535;
    static constexpr int32_t kPending = -100;
    static constexpr int32_t kNameUnits = 32;
    enum Page : int32_t { kPageTop = 0, kPageRead = 1, kPageWrite = 2, kPageWin = 3, kPageLose = 4 };
    static const DebugMenuItem kTopItems[];
    struct Board {
        int32_t id;
        const char* name;
    };
    static const Board kBoards[3];

    // One copied entry, field by field from the reader's row.
    struct Entry {
        QX_UserID user;
        int32_t rank = 0;
        int32_t values[4] = {};
        int32_t details[256] = {};
        char16_t name[kNameUnits] = {};
        uint8_t extra[32] = {};
    };

    DEBUG_CRanking();
    ~DEBUG_CRanking() override;
    void Run() override;

    int32_t page = kPageTop;
    int32_t readResult = kNoResult;
    int32_t writeResult = kNoResult;
    int32_t board = 0;
    int32_t score = 0;
    int32_t character = 0;
    std::unique_ptr<GAMESTEAM_CRanking> ranking;
    std::unique_ptr<Entry[]> entries;

private:
    void ReadResults();
    void PrintState();
};

class DEBUG_CRankingFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CRanking; }
};

class DEBUG_CDebugRating : public QX_TaskNode {
public:
    static constexpr int32_t kPlayers = 40;
    static constexpr int32_t kPlayerWords = 18;
    static constexpr int32_t kStateWords = 35;

    int32_t Update() override;
    void Print(int32_t line, const char* text);

    int32_t players[kPlayers][kPlayerWords] = {};
    int32_t state[kStateWords] = {};
    int32_t mode = 0;
};

class DEBUG_CRatingFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CDebugRating; }
};
