/*
 * Sends a score to the online flow or, when the flow is offline or refuses it, keeps it in the
 * save record. ScoreUploadRequest fills the flow's score pair before pushing, so the pair is ready
 * once the request is in the ring. IsScoreUploadDone then reads the flow's done word and can push
 * again without the score, since the pair is still there.
 */
#include "TZSrc/Online/ScoreUploadRequest.h"

#include <algorithm>
#include <ctime>
#include <iterator>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

// The fan branch raises a flag and drops `value`; the survival branch keeps the score itself.
void KeepPending(int32_t kind, int32_t value)
{
    SystemData* record = GetSystemData();
    if (kind == kScoreKindFans) {
        record->pendingFanScore = 1;
    } else if (kind == kScoreKindSurvival || kind == kScoreKindSurvivalSecond) {
        const uint32_t score = static_cast<uint32_t>(value);
        // A tie also passes and refreshes the time: with 500 stored, 500 rewrites the time and 499
        // changes nothing.
        if (score >= record->pendingSurvivalScore) {
            record->pendingSurvivalFlag = 1;
            record->pendingSurvivalScore = score;
            record->pendingSurvivalTime = static_cast<int64_t>(std::time(nullptr));
        }
    }
}

} // namespace

bool ScoreUploadRequest(int32_t kind, int32_t value)
{
    if (NetworkFlow::IsOnline()) {
        NetworkFlow::State& flow = NetworkFlow::GetInstance();
        flow.scoreKind = kind;
        flow.scoreValue = value;
        if (NetworkFlow::PushRequest(NetworkFlow::kRequestScoreUpload) != 0) {
            // Cleared only once the push is accepted, so a refused request leaves the word as it
            // was.
            flow.scoreUploadDone = 0;
            return true;
        }
    }
    KeepPending(kind, value);
    return false;
}

bool IsScoreUploadDone()
{
    if (!NetworkFlow::IsOnline())
        return true;
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    if (flow.scoreUploadDone != 0)
        return true;
    // Every step change of the flow empties its ring: a request posted in the frame its
    // previous upload ended is gone, so the idle menu gets it again.
    if (NetworkFlow::IsMenuIdle() && flow.stepChanged == 0 &&
        std::find(std::begin(flow.requests), std::end(flow.requests), NetworkFlow::kRequestScoreUpload) ==
            std::end(flow.requests))
        NetworkFlow::PushRequest(NetworkFlow::kRequestScoreUpload);
    return false;
}
