/*
 * Keeps what the next story scene change needs: fixed 32-byte names, a result record, a loss
 * counter and a first-in, first-out list of pended scenes. Pending a win or staffroll scene copies
 * its name into a node, and PopPendingScene later copies the oldest one into subSceneName, which
 * the story engine reads when it is constructed. Nodes move between a free and a pending list, so
 * pendingCount + freeCount stays kNodeCount. Set the branch names before a Choose or Push call,
 * because the name is copied at that moment.
 */
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"

#include <cstring>
#include <string>

#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "AdvSrc/AdvLib/AdvSuspendRecord.h"
#include "AdvSrc/AdvLib/adv_engine.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/System/QX_Report.h"

CPlaySceneQueue& CPlaySceneQueue::GetInstance()
{
    static CPlaySceneQueue queue;
    return queue;
}

CPlaySceneQueue::CPlaySceneQueue() { Reset(); }

// The branch names, story record and loss count survive a reset; ClearBranchNames and
// ClearLossCount handle two of those separately.
void CPlaySceneQueue::Reset()
{
    transition = kTransitionNextScene;
    nextSceneId = kNoNextScene;
    sceneName[0] = '\0';
    subSceneName[0] = '\0';
    pendingCount = 0;
    freeCount = kNodeCount;
    // Pointers left in the pending list do no harm, since a pendingCount of 0 hides them.
    for (int32_t i = 0; i < kNodeCount; ++i) {
        nodes[i] = CPlaySceneNode{};
        freeNodes[i] = &nodes[i];
    }
    flags = 0;
}

void CPlaySceneQueue::SetSceneName(const char* name) { CopyString32(sceneName, name); }
void CPlaySceneQueue::SetSubSceneName(const char* name) { CopyString32(subSceneName, name); }
void CPlaySceneQueue::SetWinSceneName(const char* name) { CopyString32(winSceneName, name); }
void CPlaySceneQueue::SetLoseSceneName(const char* name) { CopyString32(loseSceneName, name); }
void CPlaySceneQueue::SetStaffrollName(const char* name) { CopyString32(staffrollName, name); }

void CPlaySceneQueue::ClearBranchNames()
{
    winSceneName[0] = '\0';
    loseSceneName[0] = '\0';
    staffrollName[0] = '\0';
}

void CPlaySceneQueue::ChooseLoseScene() { CopyString32(subSceneName, loseSceneName); }

void CPlaySceneQueue::ChooseWinScene(bool pend)
{
    if (pend)
        Pend(winSceneName);
    else
        CopyString32(subSceneName, winSceneName);
}

void CPlaySceneQueue::PushStaffrollScene() { Pend(staffrollName); }

void CPlaySceneQueue::Pend(const char* name)
{
    if (freeCount == 0) {
        WriteAssertLog("CPlaySceneQueue: two scenes are pended already; %s is dropped", name);
        return;
    }
    CPlaySceneNode* node = freeNodes[0];
    for (int32_t i = 1; i < freeCount; ++i)
        freeNodes[i - 1] = freeNodes[i];
    --freeCount;
    CopyString32(node->name, name);
    // No bounds check is needed here: a free node was found, so at most one scene was pending.
    // With A and B pended, freeCount is 0 and a third name is dropped above.
    pending[pendingCount++] = node;
}

bool CPlaySceneQueue::PopPendingScene()
{
    if (pendingCount == 0)
        return false;
    CPlaySceneNode* node = pending[0];
    for (int32_t i = 1; i < pendingCount; ++i)
        pending[i - 1] = pending[i];
    --pendingCount;
    // The name is copied before the node returns to the free list, where the next Pend may
    // overwrite it.
    CopyString32(subSceneName, node->name);
    freeNodes[freeCount++] = node;
    return true;
}

void CPlaySceneQueue::SetNextScene(int32_t id)
{
    transition = kTransitionNextScene;
    nextSceneId = id;
}

void CPlaySceneQueue::SetRetryTransition() { transition = kTransitionRetry; }

void CPlaySceneQueue::SetNextToMatch() { SetNextScene(kSceneMatch); }

void CPlaySceneQueue::CountLoss()
{
    lossPending = 1;
    if (lossCount < kLossLimit)
        ++lossCount;
}

void CPlaySceneQueue::ClearLossCount()
{
    lossCount = 0;
    lossPending = 0;
}

// Only the pending mark is taken. The count stays, so after three losses this keeps answering true
// until ClearLossCount; CountLoss stops at 3, which is why testing for equality also holds after a
// fourth loss.
bool CPlaySceneQueue::TakeLossLimit()
{
    lossPending = 0;
    return lossCount == kLossLimit;
}

// The offer needs a loss that TakeLossLimit has not yet taken, in a chapter that was not cleared
// before.
bool CPlaySceneQueue::IsSkipOfferSuppressed() const { return lossPending == 0 || storyRecord.alreadyCleared != 0; }

void CPlaySceneQueue::SaveStorySuspend()
{
    const advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    if (engine == nullptr)
        return;
    std::size_t size = 0;
    uint8_t* block = advlib::GetAdvGameServices().GetStorySuspendBlock(&size);
    if (!advlib::WriteStorySuspend(*engine, saveSlotValue, block, size))
        WriteAssertLog("Story suspend not written: the save record's story block of %zu bytes is too small", size);
}

namespace {

struct CgEntry {
    const char* name;
    int32_t index;
};

// No picture of the story has a name of its own yet: every entry holds the placeholder.
constexpr CgEntry kCgTable[] = {
    {"ABCD", 0}, {"ABCD", 1}, {"ABCD", 2},  {"ABCD", 3},  {"ABCD", 4},  {"ABCD", 5},
    {"ABCD", 6}, {"ABCD", 7}, {"ABCD", 8},  {"ABCD", 9},  {"ABCD", 10}, {"ABCD", 11},
    {"ABCD", 12}, {"ABCD", 13}, {"ABCD", 14}, {"ABCD", 15}, {"ABCD", 16},
};

int32_t FindCg(const char* name)
{
    for (const CgEntry& entry : kCgTable) {
        if (std::strcmp(entry.name, name) == 0)
            return entry.index;
    }
    return -1;
}

}  // namespace

int32_t MarkCgSeen(const char* name)
{
    if (name == nullptr)
        return -1;
    int32_t index = FindCg(name);
    // An empty name must not get here, as its length minus one would wrap to a huge size.
    if (index < 0 && name[0] != '\0') {
        const std::string shorter(name, std::strlen(name) - 1);
        index = FindCg(shorter.c_str());
    }
    if (index >= 0)
        advlib::GetAdvGameServices().PostViewEvent();
    return index;
}
