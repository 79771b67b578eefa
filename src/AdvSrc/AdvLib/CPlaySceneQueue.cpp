#include "AdvSrc/AdvLib/CPlaySceneQueue.h"

CPlaySceneQueue& CPlaySceneQueue::GetInstance()
{
    static CPlaySceneQueue queue;
    return queue;
}

void CPlaySceneQueue::Clear() { *this = CPlaySceneQueue{}; }
