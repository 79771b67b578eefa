#include "TZSrc/System/GAME_StartupSettings.h"

#include <cerrno>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Input/ConfigSettingsRecord.h"
#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_CFrameLimiter.h"
#include "QXLib/System/QX_Timer.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "platform/PathsIO.h"
#include "zel/ServiceRegistry.h"
#include "zel/configuration/ApplicationConfig.h"
#include "zel/domain/service/Config.h"

namespace {

// Set when the second copy holds the record the last reconciliation validated.
bool g_recordKept = false;

} // namespace

bool GAME_LoadReconciledRecord()
{
    if (!g_recordKept)
        return false;
    g_recordKept = false;
    CSaveDataManager::GetInstance()->RestoreSecondCopy();
    return true;
}

void GAME_ForgetReconciledRecord() { g_recordKept = false; }

GAME_StartupSettingsResult GAME_ReconcileStartupSettings(const std::string& savePath, int32_t platformLanguage)
{
    g_recordKept = false;
    GAME_StartupSettingsResult result;
    zel::application::Config& config = zel::application::Config::GetInstance();
    config.BuildKeyNames();

    CSaveDataManager* save = CSaveDataManager::GetInstance();
    SystemData& record = *save->GetSecondCopy();
    if (savePath.empty())
        return result; // no save folder on this system
    constexpr const char* kDefaults = "; starting with the default settings (the file is kept)";
    // The save job's rule: a save file is exactly one record long.
    std::string bytes;
    plat::FileProblem problem = plat::FileProblem::None;
    int error = 0;
    bool tooLarge = false;
    if (!plat::ReadWholeFile(savePath, bytes, SystemData::kSize, &problem, &error, &tooLarge)) {
        if (tooLarge)
            result.notices.push_back("save.dat is larger than a save file (" + std::to_string(SystemData::kSize) +
                                     " bytes)" + kDefaults);
        else if (problem != plat::FileProblem::Missing) // no save file: nothing to reconcile
            result.notices.push_back("save.dat " + plat::DescribeFileProblem(problem, error) + kDefaults);
        return result;
    }
    if (bytes.size() != size_t(SystemData::kSize)) {
        result.notices.push_back("save.dat is shorter than a save file (" + std::to_string(bytes.size()) + " of " +
                                 std::to_string(SystemData::kSize) + " bytes)" + kDefaults);
        return result;
    }
    std::memcpy(static_cast<void*>(&record), bytes.data(), SystemData::kSize);
    if (!save->IsSecondCopyValid()) {
        result.notices.push_back(std::string("save.dat is damaged (it fails its checks)") + kDefaults);
        return result;
    }

    zel::domain::service::Config* service = zel::GetServices().Config();
    // One reading of configs.ini for the whole reconciliation (and one write, when it was
    // missing).
    struct Batch {
        zel::domain::service::Config* service;
        explicit Batch(zel::domain::service::Config* s) : service(s)
        {
            if (service)
                service->BeginBatch();
        }
        ~Batch()
        {
            if (service)
                service->EndBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    } batch(service);
    if (service && !service->Exists()) {
        // Written from the record just read: the player's settings stay as they were.
        QX_ConfigSettingsWriter().WriteSettingsToConfig(record);
        result.notices.push_back("configs.ini was missing; it was written again from save.dat");
    } else if (service && !service->IsUsable()) {
        // Its defaults are no choice of the player's: they must not overwrite save.dat's.
        // (The service has already said what is wrong with the file.)
        result.notices.push_back("configs.ini is not used; the settings of save.dat stand");
        const int32_t mode = GetRecordWord(record, SaveOption::kDisplayMode);
        result.displayMode = mode == 1 ? 2 : mode == 2 ? 3 : 1;
        g_recordKept = true;
        return result;
    }

    bool keysChanged = false;
    bool changed = ReadConfigSettings(record, platformLanguage, &keysChanged);
    // Key sets are validated only in a run that did not change a key byte.
    if (!keysChanged) {
        if (zel::application::Config::ValidateKeySet(record.actionKeySet, true) ||
            zel::application::Config::ValidateKeySet(record.menuKeySet, false))
            changed = true;
    }

    if (changed) {
        QX_CRandom* random = QX_CRandom::GetInstance();
        random->Init(4);
        QX_Timer* timer = QX_CFrameLimiter::GetInstance()->GetTimer();
        SeedRandom(random->GetGenerator(0), timer->GetTime());
        SeedRandom(random->GetGenerator(1), timer->GetTime());
        SetCheckSum16(&record, SystemData::kSize);
        // Through a temporary file, so that a failed write leaves save.dat as it was; the
        // corrected values stand in the second copy for this run either way.
        const std::string temporary = savePath + ".tmp";
        result.saveRewritten =
            plat::WriteFileDurably(temporary, &record, SystemData::kSize) && plat::ReplaceFile(temporary, savePath);
        if (!result.saveRewritten) {
            const int why = errno;
            result.notices.push_back(std::string("save.dat could not be corrected (") + std::strerror(why) +
                                     "); configs.ini's settings hold for this run, the file keeps its old ones");
        }
    }
    result.displayMode = config.GetWindowModeFromConfig();
    g_recordKept = true;
    return result;
}
