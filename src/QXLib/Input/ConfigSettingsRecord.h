#pragma once
// The save record's side of configs.ini: the values the file mirrors (language at 84, the
// display mode, resolution, vertical sync and anti-alias words at 211,808 to 211,820, the
// action key set at 211,824 and the menu key set at 211,856) taken out of a record and put
// back, and the configuration writer that saves use.
#include <cstdint>

#include "QXLib/Input/ConfigSettingsWriter.h"

struct SystemData;

namespace zel::application {
struct ConfigSettings;
}

// The record's values as the settings facade takes them.
zel::application::ConfigSettings GetConfigSettings(const SystemData& record);
// Stores the values into the record's words and key sets (nothing else of it changes).
void StoreConfigSettings(const zel::application::ConfigSettings& settings, SystemData& record);

// Reads configs.ini into the record (the facade's read conversions; a language name that
// is not one of the nine gives `platformLanguage`). Returns whether any value changed;
// `keysChanged`, when given, tells whether a byte of either key set did. The key sets are
// not validated here. Without a configuration service nothing changes.
bool ReadConfigSettings(SystemData& record, int32_t platformLanguage, bool* keysChanged = nullptr);

// WriteSettingsToConfig through the settings facade (zel::application::Config) and the
// configuration service it reaches.
class QX_ConfigSettingsWriter final : public IConfigSettingsWriter {
public:
    void WriteSettingsToConfig(const SystemData& record) override;
};
