#pragma once
// The settings facade between the save record and configs.ini: it owns the table of key
// names, turns key indices into names and back, writes the record's settings into the
// file and reads them back with the file's value mapping.
//
// Key names: "a"-"z" (0-25), "1"-"9" and "0" (26-35), "minus" 51, "caret" 52, "slash" 53,
// "lsfhit" 59 (the left Shift key, spelled so), "lctrl" 60, "lalt" 61, "ralt" 62, "space" 66,
// "backspace" 67, "backslash" 68, "rshift" 69, "rctrl" 70, "home" 75, "end" 76,
// "page up" 77, "page down" 78, "up" 95, "right" 96, "down" 97, "left" 98, "colon" 106.
// Every other key index has no name and is written as an empty text.
//
// One instance (zel::design_patterns::Singleton). It reaches the configuration service
// (registry index 9) through the provider installed with SetServiceProvider; the language
// names are those of zel/application/Language.h.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "zel/design_patterns/Singleton.h"

namespace zel::domain::service {
class Config;
}

namespace zel::application {

// The save record's values that configs.ini mirrors (record words as the record holds them).
struct ConfigSettings {
    int32_t language = 0;        // game language id 0-8
    int32_t displayMode = 0;
    int32_t resolution = 0;      // resolution choice
    int32_t vsync = 0;
    int32_t antiAlias = 0;
    uint8_t actionKeys[32] = {}; // action key set (key indices, 255 unassigned)
    uint8_t menuKeys[32] = {};   // menu key set
};

class Config : public design_patterns::Singleton<Config> {
public:

    // Writes the key's name (empty when the index has no name) as action entry 0-10.
    virtual bool SetActionKey(int32_t entry, int32_t keyIndex);
    // The key index of action entry's text; -1 when the text is no key name.
    virtual int32_t GetActionKey(int32_t entry);
    virtual bool SetMenuKey(int32_t entry, int32_t keyIndex);
    virtual int32_t GetMenuKey(int32_t entry);

    // Fills both name maps once (nothing when already filled). The constructor calls it.
    void BuildKeyNames();
    // "" for a key index without a name.
    const std::string& GetKeyName(int32_t keyIndex) const;
    // -1 for a text that is no key name (names match exactly).
    int32_t GetKeyIndex(std::string_view name) const;

    // When one of the 11 validated positions (those of the action entries) of the 32-byte
    // set is 255 or two are equal, copies positions 0-23 of the default set (action or
    // menu) over it and returns 1; else 0.
    static int32_t ValidateKeySet(uint8_t keySet[32], bool useActionDefaults);

    // Writes language, display values and all 26 key entries, in that order, with the
    // file's value mapping. True when every write succeeded.
    bool WriteSettingsToConfig(const ConfigSettings& record);
    // Reads the same values back into the record: the display values with the file's
    // mapping, the language when its name is one of the nine (else `platformLanguage`),
    // and every key entry (a name not in the table stores 255). Returns whether any value
    // of the record changed. The key sets are not validated here.
    bool ReadSettingsFromConfig(ConfigSettings& record, int32_t platformLanguage);
    // The renderer's window mode from "iDisplayMode": 1 -> 2, 2 -> 3, anything else 1.
    int32_t GetWindowModeFromConfig();

    using ServiceProvider = zel::domain::service::Config* (*)();
    // Installs how the facade finds the configuration service (nullptr: none, so reads
    // answer empty and writes fail).
    static void SetServiceProvider(ServiceProvider provider);

protected:
    friend class design_patterns::Singleton<Config>;
    Config();

private:
    static zel::domain::service::Config* Service();

    std::map<int32_t, std::string> nameOfIndex_;
    std::map<std::string, int32_t, std::less<>> indexOfName_;
};

} // namespace zel::application
