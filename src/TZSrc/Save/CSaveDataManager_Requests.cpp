// The save requests and the save step: a request stores its words, the save task turns
// them into one job of the save worker and reports the job's status.
#include <cstring>
#include <utility>

#include "QXLib/Input/ConfigSettingsWriter.h"
#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SaveStatus.h"
#include "QXLib/Save/SaveUtil.h"
#include "QXLib/System/QX_Timer.h"
#include "TZSrc/Legacy/BattleInputRecordAccess.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

// Both offsets count from the replay's header. PrepareJob copies that header over a list entry, so
// values written here show up in the list too.
constexpr size_t kReplayUsedOffset = IBattleInputRecordAccess::kHeaderOffset + 8;
constexpr size_t kReplaySaveTimeOffset = IBattleInputRecordAccess::kHeaderOffset + 80;

} // namespace

// Holds one request at a time. It answers 0 while another is waiting, running or in its failed
// step, and the caller must then ask again.
int CSaveDataManager::StoreRequest(int32_t operation, int32_t kind, int32_t number)
{
    if (m_state != kStateIdle)
        return 0;
    m_operation = operation;
    m_kind = kind;
    m_number = number;
    m_state = kStateRequested;
    return 1;
}

int CSaveDataManager::BeginSave(int32_t kind, int32_t number)
{
    // Tested before the copy as well as in StoreRequest, because a running job may still be using
    // the second copy.
    if (m_state != kStateIdle)
        return 0;
    // The job writes this copy, so the game can go on changing the live record without spoiling
    // the checksum. The configuration below is written for every kind of save, not only this one.
    if (kind == SaveKind::kRecord)
        std::memcpy(&m_second, &m_live, sizeof m_second);
    GetConfigSettingsWriter().WriteSettingsToConfig(m_live);
    return StoreRequest(kOpSave, kind, number);
}

int CSaveDataManager::RequestLoad(int32_t kind, int32_t number) { return StoreRequest(kOpLoad, kind, number); }
// Writes the buffers as they stand: unlike BeginSave, it does not take over the live record, and a
// replay keeps the save time it already has.
int CSaveDataManager::RequestWrite(int32_t kind, int32_t number) { return StoreRequest(kOpWrite, kind, number); }
int CSaveDataManager::RequestDelete(int32_t kind, int32_t number) { return StoreRequest(kOpDelete, kind, number); }
int CSaveDataManager::RequestExists(int32_t kind, int32_t number) { return StoreRequest(kOpExists, kind, number); }
int CSaveDataManager::RequestOperation5(int32_t kind) { return StoreRequest(5, kind, -1); }
int CSaveDataManager::RequestOperation6() { return StoreRequest(6, m_kind, -1); }
int CSaveDataManager::RequestOperation8() { return StoreRequest(8, m_kind, -1); }

// Moves the request on by at most one state per call. A failure stays visible for one state before
// the task is idle again, while the result word keeps its status until the next request starts.
void CSaveDataManager::UpdateSaveTask()
{
    switch (m_state) {
    case kStateRequested:
        m_result = 0;
        m_state = kStateRunning;
        break;
    case kStateRunning:
        if (RunSaveStep())
            break;
        m_state = m_result != 0 ? kStateFailed : kStateIdle;
        break;
    case kStateFailed:
        m_state = kStateIdle;
        break;
    default:
        break;
    }
}

// Answers true while there is more to wait for. The first call finds no job and prepares one;
// later calls poll it until FinishJob can take the result.
bool CSaveDataManager::RunSaveStep()
{
    SaveUtil& util = SaveUtil::GetInstance();
    if (util.HasJob()) {
        if (!util.IsFinished())
            return true;
        FinishJob();
        return false;
    }
    return PrepareJob();
}

// Builds the job from the request words and starts it (true), or ends the request at
// once with a status in the result word (false). Everything that draws random numbers or
// changes the replay list happens here, on the main thread.
bool CSaveDataManager::PrepareJob()
{
    SaveJob job;
    switch (m_operation) {
    case kOpSave:
    case kOpWrite:
        job.type = SaveJobType::Write;
        break;
    case kOpLoad:
        job.type = SaveJobType::Read;
        break;
    case kOpDelete:
        job.type = SaveJobType::Delete;
        break;
    case kOpNothing:
        job.type = SaveJobType::Nothing;
        break;
    case kOpExists:
        job.type = SaveJobType::Exists;
        break;
    default:
        // Operations 5, 6 and 8 have no job; answering keeps the save queue moving.
        m_result = SaveStatus::kNotServed;
        return false;
    }
    if (m_kind < 0 || m_kind >= SaveKind::kCount) {
        m_result = SaveStatus::kNotServed;
        return false;
    }
    if (job.type == SaveJobType::Nothing) {
        job.kind = m_kind;
        job.number = m_number;
        SaveUtil::GetInstance().StartJob(std::move(job));
        return true;
    }
    if (SaveUtil::GetGameFolder().empty()) {
        // Without a game folder the request ends here, with a status that depends on the type of
        // job.
        m_result = SaveJobStartingStatus(job.type);
        return false;
    }

    const bool writing = job.type == SaveJobType::Write;
    const bool reading = job.type == SaveJobType::Read;
    int32_t number = m_number;

    switch (m_kind) {
    case SaveKind::kRecord:
        // There is a single record file, so any number in the request is ignored.
        number = -1;
        if (writing) {
            // The checksum must be set last, after all changes to the data. The job gets the
            // buffer's address, so nothing may alter it before the job ends.
            SetCheckSum16(&m_second, sizeof m_second);
            job.data = &m_second;
            job.size = sizeof m_second;
        }
        // FinishJob compares this size with what was read and copies nothing if they differ.
        job.readSize = sizeof m_second;
        job.check = SaveReadCheck::SystemRecord;
        break;
    case SaveKind::kReplayList:
        number = -1;
        if (writing) {
            SetCheckSum16(&m_replayList.record, sizeof m_replayList.record);
            job.data = &m_replayList.record;
            job.size = sizeof m_replayList.record;
        }
        job.readSize = sizeof m_replayList.record;
        job.check = SaveReadCheck::CheckSum;
        break;
    case SaveKind::kStory:
        if (writing) {
            SetCheckSum16(m_story, sizeof m_story);
            job.data = m_story;
            job.size = sizeof m_story;
        }
        job.readSize = sizeof m_story;
        job.check = SaveReadCheck::CheckSum;
        break;
    case SaveKind::kReplay: {
        uint8_t* replay = GetBattleInputRecordAccess().GetReplayData();
        // Only reading and writing need the replay buffer. Delete and exists requests go on
        // without it.
        if ((writing || reading) && replay == nullptr) {
            m_result = SaveStatus::kNotServed;
            return false;
        }
        if (job.type == SaveJobType::Exists)
            break;  // the number is the slot itself
        int32_t entry;
        // A negative number on a write asks for a new place in the list. Otherwise the number is a
        // place as the list shows it and is turned into an entry number.
        if (writing && number < 0) {
            entry = m_replayList.ChooseReplaySlot();
            if (entry < 0) {
                m_result = SaveStatus::kNoReplaySlot;
                return false;
            }
        } else {
            entry = m_replayList.GetEntryNumber(number);
            if (entry < 0) {
                m_result = SaveStatus::kNoSuchEntry;
                return false;
            }
        }
        number = entry;
        ReplayEntry& listEntry = m_replayList.record.entries[entry];
        if (writing) {
            // Only a new save gets a fresh time and the used mark; a plain write keeps the header
            // as it is. The bytes are copied because the offsets in the raw buffer promise no
            // alignment.
            if (m_operation == kOpSave) {
                QXWin_HQTimer timer;
                const int64_t saveTime = static_cast<int64_t>(timer.GetTimeFine());
                const int32_t used = 1;
                std::memcpy(replay + kReplaySaveTimeOffset, &saveTime, sizeof saveTime);
                std::memcpy(replay + kReplayUsedOffset, &used, sizeof used);
            }
            std::memcpy(&job.value, replay + kReplaySaveTimeOffset, sizeof job.value);
            // The list entry takes the new header now; it is put back if the job fails.
            std::memcpy(&m_jobEntryBackup, &listEntry, sizeof listEntry);
            std::memcpy(&listEntry, replay + IBattleInputRecordAccess::kHeaderOffset, sizeof listEntry);
            m_jobRestoresEntry = true;
            m_jobReplayEntry = entry;
            // Must follow the header copy, so that the checksum and the list image both include
            // the new entry. The image is a copy of its own, so later changes to the live list do
            // not reach it.
            SetCheckSum16(&m_replayList.record, sizeof m_replayList.record);
            const auto* list = reinterpret_cast<const uint8_t*>(&m_replayList.record);
            job.listImage.assign(list, list + sizeof m_replayList.record);
            job.data = replay;
            job.size = IBattleInputRecordAccess::kReplaySize;
        } else if (job.type == SaveJobType::Delete) {
            // The list as it will be once the replay is gone; the live list changes only
            // when the file was really removed.
            ReplayListRecord after;
            std::memcpy(&after, &m_replayList.record, sizeof after);
            after.entries[entry].used = 0;
            // Set after the entry is cleared, or the checksum would describe the old list.
            SetCheckSum16(&after, sizeof after);
            const auto* list = reinterpret_cast<const uint8_t*>(&after);
            job.listImage.assign(list, list + sizeof after);
            m_jobReplayEntry = entry;
        }
        job.readSize = IBattleInputRecordAccess::kReplaySize;
        job.check = SaveReadCheck::SizeOnly;
        break;
    }
    default:
        break;
    }

    if (!SaveUtil::FillJobPlace(job, m_kind, number)) {
        // Only a replay write sets this flag. It undoes the change made to the live list above,
        // since no job will run to finish it.
        if (m_jobRestoresEntry)
            std::memcpy(&m_replayList.record.entries[m_jobReplayEntry], &m_jobEntryBackup, sizeof m_jobEntryBackup);
        m_jobRestoresEntry = false;
        m_jobReplayEntry = -1;
        m_result = SaveStatus::kNoSuchEntry;
        return false;
    }
    // The changed list travels in the same job as the replay but has its own file, so its folder
    // and name are looked up separately.
    if (!job.listImage.empty()) {
        SaveJob listPlace;
        SaveUtil::FillJobPlace(listPlace, SaveKind::kReplayList, -1);
        job.listFolder = listPlace.folder;
        job.listFileName = listPlace.fileName;
    }
    SaveUtil::GetInstance().StartJob(std::move(job));
    return true;
}

// Takes the finished job's status into the result word and brings the manager's copies
// up to date, on the main thread.
void CSaveDataManager::FinishJob()
{
    SaveUtil& util = SaveUtil::GetInstance();
    SaveJob& job = util.GetJob();
    const int32_t status = util.GetStatus();
    m_result = status;

    if (job.type == SaveJobType::Read && status == SaveStatus::kDone && job.readData.size() == job.readSize) {
        switch (job.kind) {
        case SaveKind::kRecord:
            // The loaded record goes to the second copy. The live record is not touched here.
            std::memcpy(&m_second, job.readData.data(), sizeof m_second);
            break;
        case SaveKind::kReplayList:
            std::memcpy(&m_replayList.record, job.readData.data(), sizeof m_replayList.record);
            break;
        case SaveKind::kStory:
            std::memcpy(m_story, job.readData.data(), sizeof m_story);
            break;
        case SaveKind::kReplay:
            // The buffer is asked for again, since it may be gone by the time the job ends; the
            // read data is then dropped.
            if (uint8_t* replay = GetBattleInputRecordAccess().GetReplayData())
                std::memcpy(replay, job.readData.data(), IBattleInputRecordAccess::kReplaySize);
            break;
        default:
            break;
        }
    }
    if (job.kind == SaveKind::kReplay && job.type == SaveJobType::Write && status != SaveStatus::kDone &&
        m_jobRestoresEntry) {
        std::memcpy(&m_replayList.record.entries[m_jobReplayEntry], &m_jobEntryBackup, sizeof m_jobEntryBackup);
    }
    // Goes by whether the file was removed and not by the job's status, so the entry also goes
    // when the job reports a failure after the removal.
    if (job.kind == SaveKind::kReplay && job.type == SaveJobType::Delete && job.deleted)
        m_replayList.RemoveEntry(m_jobReplayEntry);
    // A finished replay job other than a read, or any finished list job, may leave the shown list
    // out of date, so it is filtered again with the mode already in use.
    const bool replayChanged = job.kind == SaveKind::kReplay && job.type != SaveJobType::Read;
    if (status == SaveStatus::kDone && (replayChanged || job.kind == SaveKind::kReplayList))
        m_replayList.FilterProtectedReplays(m_replayList.GetFilter().protectedMode);

    m_jobRestoresEntry = false;
    m_jobReplayEntry = -1;
    // Comes last, because the job used above belongs to the save worker.
    util.Reset();
}
