/*
 * Copies settings between a save record and the configuration facade's ConfigSettings. Reading
 * goes record to settings, through the facade, and back into the record only if something changed;
 * writing passes a fresh copy to the facade. The two copy functions must cover the same fields, or
 * a value would be lost on one of the ways.
 */
#include "QXLib/Input/ConfigSettingsRecord.h"

#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "zel/configuration/ApplicationConfig.h"

zel::application::ConfigSettings GetConfigSettings(const SystemData& record)
{
    zel::application::ConfigSettings s;
    s.language = GetRecordWord(record, SaveOption::kLanguage);
    s.displayMode = GetRecordWord(record, SaveOption::kDisplayMode);
    s.resolution = GetRecordWord(record, SaveOption::kResolution);
    s.vsync = GetRecordWord(record, SaveOption::kVerticalSync);
    s.antiAlias = GetRecordWord(record, SaveOption::kAntiAlias);
    // Guards the raw copies here and those in StoreConfigSettings, which use the same arrays in
    // the other direction.
    static_assert(sizeof s.actionKeys == sizeof record.actionKeySet && sizeof s.menuKeys == sizeof record.menuKeySet);
    std::memcpy(s.actionKeys, record.actionKeySet, sizeof s.actionKeys);
    std::memcpy(s.menuKeys, record.menuKeySet, sizeof s.menuKeys);
    return s;
}

void StoreConfigSettings(const zel::application::ConfigSettings& s, SystemData& record)
{
    SetRecordWord(record, SaveOption::kLanguage, s.language);
    SetRecordWord(record, SaveOption::kDisplayMode, s.displayMode);
    SetRecordWord(record, SaveOption::kResolution, s.resolution);
    SetRecordWord(record, SaveOption::kVerticalSync, s.vsync);
    SetRecordWord(record, SaveOption::kAntiAlias, s.antiAlias);
    std::memcpy(record.actionKeySet, s.actionKeys, sizeof record.actionKeySet);
    std::memcpy(record.menuKeySet, s.menuKeys, sizeof record.menuKeySet);
}

bool ReadConfigSettings(SystemData& record, int32_t platformLanguage, bool* keysChanged)
{
    // Starts from the record's own values, so a setting that the facade leaves alone keeps its
    // present value.
    zel::application::ConfigSettings s = GetConfigSettings(record);
    const bool changed = zel::application::Config::GetInstance().ReadSettingsFromConfig(s, platformLanguage);
    // Must come before the store below: afterwards the record would hold the new keys and the
    // comparison would find no difference.
    if (keysChanged)
        *keysChanged = std::memcmp(s.actionKeys, record.actionKeySet, sizeof s.actionKeys) != 0 ||
                       std::memcmp(s.menuKeys, record.menuKeySet, sizeof s.menuKeys) != 0;
    if (changed)
        StoreConfigSettings(s, record);
    return changed;
}

void QX_ConfigSettingsWriter::WriteSettingsToConfig(const SystemData& record)
{
    // A failed write leaves configs.ini as it was; the save itself goes on.
    zel::application::Config::GetInstance().WriteSettingsToConfig(GetConfigSettings(record));
}
