#include "TZSrc/Online/ScoreUploadRequest.h"

#include <ctime>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

void KeepPending(int32_t kind, int32_t value)
{
    SystemData* record = GetSystemData();
    if (kind == kScoreKindFans) {
        record->pendingFanScore = 1;
    } else if (kind == kScoreKindSurvival || kind == kScoreKindSurvivalSecond) {
        const uint32_t score = static_cast<uint32_t>(value);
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
            flow.scoreUploadDone = 0;
            return true;
        }
    }
    KeepPending(kind, value);
    return false;
}

bool IsScoreUploadDone()
{
    return !NetworkFlow::IsOnline() || NetworkFlow::GetInstance().scoreUploadDone != 0;
}
