#pragma once
// WriteSettingsToConfig: stores the language, the display values and the key settings of
// a save record in configs.ini. A save of the record calls it with the live record. The
// configuration side installs the implementation; until then nothing is written.
struct SystemData;

class IConfigSettingsWriter {
public:
    virtual ~IConfigSettingsWriter() = default;
    virtual void WriteSettingsToConfig(const SystemData& record) = 0;
};

IConfigSettingsWriter& GetConfigSettingsWriter();
// nullptr restores the inert writer. The caller keeps ownership.
void SetConfigSettingsWriter(IConfigSettingsWriter* writer);
