#include "TZSrc/System/GAME_StartupSettings.h"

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

GAME_StartupSettingsResult GAME_ReconcileStartupSettings(const std::string& savePath, int32_t platformLanguage)
{
    GAME_StartupSettingsResult result;
    zel::application::Config& config = zel::application::Config::GetInstance();
    config.BuildKeyNames();

    CSaveDataManager* save = CSaveDataManager::GetInstance();
    SystemData& record = *save->GetSecondCopy();
    if (savePath.empty() || !plat::FileExists(savePath))
        return result; // no save file: nothing to reconcile, nothing created here
    const int64_t size = plat::FileSize(savePath);
    if (size < SystemData::kSize || !plat::ReadFileBytes(savePath, &record, SystemData::kSize)) {
        result.notices.push_back("save.dat is too short to be a save file; starting with the default settings");
        return result;
    }
    if (!save->IsSecondCopyValid()) {
        result.notices.push_back("save.dat is damaged (it fails its checks); starting with the default settings");
        return result;
    }

    zel::domain::service::Config* service = zel::GetServices().Config();
    if (service && !service->Exists()) {
        // Written from the record just read: the player's settings stay as they were.
        QX_ConfigSettingsWriter().WriteSettingsToConfig(record);
        result.notices.push_back("configs.ini was missing; it was written again from save.dat");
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
    }
    result.displayMode = config.GetWindowModeFromConfig();
    return result;
}
