#pragma once
// The hand-over between the story menu, the story scene player, the branch scene after a
// story match and the story engine: which script package and scene to play, the scenes that
// follow a won or lost match, up to two scenes pended to play next, the running chapter's
// result record, how an ended scene is left, and the count of lost matches that unlocks the
// offer to skip to the win script. One record for the whole run; nothing is allocated after
// it is made.
#include <cstdint>
#include <string>

// The CG table's index of a picture the story showed (-1 when the table does not hold it),
// and the save record's viewed event posted for a picture it holds. The name matches as
// it is or without its last character.
int32_t MarkCgSeen(const char* name);

// The chosen chapter and its outcome. Copies are made and written back whole.
struct StoryResultRecord {
    int32_t scenario = 0;
    int32_t chapterKind = 0;
    int32_t chapterIndex = 0;
    std::string chapterId;
    int32_t cleared = 0;
    int32_t returned = 0;
    int32_t skipped = 0;
    int32_t alreadyCleared = 0;
};

class CPlaySceneQueue {
public:
    enum Transition : int32_t { kTransitionNextScene = 0, kTransitionRetry = 1 };
    static constexpr int32_t kNoNextScene = 0xffff;
    static constexpr int32_t kSceneMatch = 21;
    static constexpr int32_t kLossLimit = 3;
    static constexpr int32_t kNodeCount = 2;

    struct CPlaySceneNode {
        char name[32] = {};
    };

    static CPlaySceneQueue& GetInstance();
    CPlaySceneQueue();
    // The pending and free lists point into the record's own nodes.
    CPlaySceneQueue(const CPlaySceneQueue&) = delete;
    CPlaySceneQueue& operator=(const CPlaySceneQueue&) = delete;

    // Transition 0, no next scene, both scene names empty, nothing pended, flags 0.
    void Reset();
    void SetSceneName(const char* name);
    void SetSubSceneName(const char* name);
    void SetWinSceneName(const char* name);
    void SetLoseSceneName(const char* name);
    void SetStaffrollName(const char* name);
    void ClearBranchNames();
    void ChooseLoseScene();
    // pend: the win scene joins the pending scenes; else it is the scene to play.
    void ChooseWinScene(bool pend);
    void PushStaffrollScene();
    // The first pended scene becomes the scene to play; false when none is pended.
    bool PopPendingScene();
    void SetNextScene(int32_t id);
    void SetRetryTransition();
    void SetNextToMatch();
    void CountLoss();
    void ClearLossCount();
    // Takes the loss question: true when the limit of lost matches is reached.
    bool TakeLossLimit();
    bool IsSkipOfferSuppressed() const;
    void SetStoryRecord(const StoryResultRecord& record) { storyRecord = record; }
    StoryResultRecord GetStoryRecord() const { return storyRecord; }
    int32_t PendingCount() const { return pendingCount; }

    // Fills the save record's story suspend block from the story engine (AdvSuspendRecord.h);
    // without a story engine there is no story to keep and nothing is written.
    void SaveStorySuspend();

    char sceneName[32] = {};
    char subSceneName[32] = {};
    char winSceneName[32] = {};
    char loseSceneName[32] = {};
    char staffrollName[32] = {};
    StoryResultRecord storyRecord;
    int32_t transition = kTransitionNextScene;
    int32_t nextSceneId = kNoNextScene;
    int32_t readScenario = 0;
    int32_t saveSlotValue = 0;
    uint32_t flags = 0;
    uint8_t lossCount = 0;
    int32_t lossPending = 0;

private:
    // Pends a scene; with both nodes taken the scene is dropped with a report-log line.
    void Pend(const char* name);

    CPlaySceneNode nodes[kNodeCount];
    CPlaySceneNode* pending[kNodeCount] = {};
    int32_t pendingCount = 0;
    CPlaySceneNode* freeNodes[kNodeCount] = {};
    int32_t freeCount = 0;
};
