#include "AdvSrc/AdvLib/CPlaySceneQueue.h"

#include "QXLib/Core/QX_Util.h"
#include "QXLib/System/QX_Report.h"

CPlaySceneQueue& CPlaySceneQueue::GetInstance()
{
    static CPlaySceneQueue queue;
    return queue;
}

CPlaySceneQueue::CPlaySceneQueue() { Reset(); }

void CPlaySceneQueue::Reset()
{
    transition = kTransitionNextScene;
    nextSceneId = kNoNextScene;
    sceneName[0] = '\0';
    subSceneName[0] = '\0';
    pendingCount = 0;
    freeCount = kNodeCount;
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

bool CPlaySceneQueue::TakeLossLimit()
{
    lossPending = 0;
    return lossCount == kLossLimit;
}

bool CPlaySceneQueue::IsSkipOfferSuppressed() const { return lossPending == 0 || storyRecord.alreadyCleared != 0; }
