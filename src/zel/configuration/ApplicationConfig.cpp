/*
 * Translates settings between the save record and the configuration service. Display values go
 * through small mappings that differ between record and file, and keys travel as names through two
 * maps that mirror each other. The service is looked up through the installed provider on each
 * use, so the provider must be set before settings can be read or written. Both bulk transfers run
 * inside one batch of the service, and the write mapping and the read mapping have to be changed
 * together.
 */
#include "zel/configuration/ApplicationConfig.h"

#include "zel/configuration/GAME_KeyDefaults.h"
#include "zel/application/Language.h"
#include "zel/domain/service/Config.h"

#include <cstring>

namespace zel::application {

namespace {

Config::ServiceProvider g_provider = nullptr;

// GetKeyName returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoName;

} // namespace

Config::Config() { BuildKeyNames(); }

void Config::SetServiceProvider(ServiceProvider provider) { g_provider = provider; }

zel::domain::service::Config* Config::Service() { return g_provider ? g_provider() : nullptr; }

void Config::BuildKeyNames()
{
    if (!nameOfIndex_.empty())
        return;
    static const struct {
        int32_t index;
        const char* name;
    } kNamed[] = {
        {51, "minus"}, {52, "caret"},     {68, "backslash"}, {67, "backspace"}, {75, "home"},
        {76, "end"},   {77, "page up"},   {78, "page down"}, {53, "slash"},     {106, "colon"},
        {59, "lsfhit"}, {69, "rshift"},   {60, "lctrl"},     {70, "rctrl"},     {61, "lalt"},
        {62, "ralt"},  {66, "space"},
    };
    for (const auto& k : kNamed)
        nameOfIndex_.emplace(k.index, k.name);
    // The digits follow the keyboard row: "1" is 25 + 1 = 26, "9" is 34, and "0" comes after them
    // at 35.
    for (int32_t d = 1; d <= 9; ++d)
        nameOfIndex_.emplace(25 + d, std::string(1, char('0' + d)));
    nameOfIndex_.emplace(35, "0");
    for (int32_t c = 0; c < 26; ++c)
        nameOfIndex_.emplace(c, std::string(1, char('a' + c)));
    nameOfIndex_.emplace(95, "up");
    nameOfIndex_.emplace(96, "right");
    nameOfIndex_.emplace(97, "down");
    nameOfIndex_.emplace(98, "left");
    // The reverse map is derived from the finished first one. Names must stay unique, because
    // emplace would keep only the lowest index of a repeated name.
    for (const auto& [index, name] : nameOfIndex_)
        indexOfName_.emplace(name, index);
}

const std::string& Config::GetKeyName(int32_t keyIndex) const
{
    auto it = nameOfIndex_.find(keyIndex);
    return it == nameOfIndex_.end() ? kNoName : it->second;
}

int32_t Config::GetKeyIndex(std::string_view name) const
{
    auto it = indexOfName_.find(name);
    return it == indexOfName_.end() ? -1 : it->second;
}

bool Config::SetActionKey(int32_t entry, int32_t keyIndex)
{
    auto* s = Service();
    // An index without a name, such as 255 for unassigned, is written as empty text. GetKeyIndex
    // turns empty text into -1, which ReadSettingsFromConfig stores as 255 again.
    return s && s->SetActionKey(entry, GetKeyName(keyIndex));
}

int32_t Config::GetActionKey(int32_t entry)
{
    auto* s = Service();
    // -1 stands both for a missing service and for a text that is no key name.
    return s ? GetKeyIndex(s->GetActionKey(entry)) : -1;
}

bool Config::SetMenuKey(int32_t entry, int32_t keyIndex)
{
    auto* s = Service();
    return s && s->SetMenuKey(entry, GetKeyName(keyIndex));
}

int32_t Config::GetMenuKey(int32_t entry)
{
    auto* s = Service();
    return s ? GetKeyIndex(s->GetMenuKey(entry)) : -1;
}

int32_t Config::ValidateKeySet(uint8_t keySet[32], bool useActionDefaults)
{
    bool bad = false;
    // Compares each key with those before it, so every pair is checked once. If entry 3 repeats
    // the key of entry 1, the match is found at i = 3, j = 1 and both loops stop.
    for (int32_t i = 0; i < 11 && !bad; ++i) {
        const uint8_t k = keySet[GAME_ActionKeyPositions[i]];
        bad = k == GAME_KEY_UNASSIGNED;
        for (int32_t j = 0; j < i && !bad; ++j)
            bad = keySet[GAME_ActionKeyPositions[j]] == k;
    }
    if (!bad)
        return 0;
    // Replaces the whole front of the set, not just the offending key; bytes 24-31 keep their
    // values.
    std::memcpy(keySet, useActionDefaults ? GAME_DefaultActionKeySet : GAME_DefaultMenuKeySet, 24);
    return 1;
}

bool Config::WriteSettingsToConfig(const ConfigSettings& r)
{
    auto* s = Service();
    if (!s)
        return false;
    // One write of the file for all 31 values, and none when they are what it holds.
    s->BeginBatch();
    // A language id outside the nine is written as an empty name.
    const char* language = GetLanguageName(r.language);
    // Each setter stands before "&& ok", so one failed write does not keep the later ones from
    // running.
    bool ok = s->SetLanguage(language ? language : "");
    ok = s->SetDisplayMode(r.displayMode == 1 ? 1u : r.displayMode == 2 ? 2u : 0u) && ok;
    // The file numbers resolutions differently: record 0, 1, 2 become 2, 1, 0.
    // ReadSettingsFromConfig applies the inverse, and an unknown value reads as record 0.
    ok = s->SetDisplayResolution(r.resolution == 1 ? 1u : r.resolution == 2 ? 0u : 2u) && ok;
    ok = s->SetVSyncMode(r.vsync == 1 ? 1u : 0u) && ok;
    ok = s->SetAntiAlias(r.antiAlias == 1 ? 1u : 0u) && ok;
    for (int32_t i = 0; i < 11; ++i)
        ok = SetActionKey(i, r.actionKeys[GAME_ActionKeyPositions[i]]) && ok;
    for (int32_t i = 0; i < 15; ++i)
        ok = SetMenuKey(i, r.menuKeys[GAME_MenuKeyPositions[i]]) && ok;
    // EndBatch comes first in the expression, so the batch is closed even after a failed setter.
    return s->EndBatch() && ok;
}

bool Config::ReadSettingsFromConfig(ConfigSettings& r, int32_t platformLanguage)
{
    auto* s = Service();
    if (!s)
        return false;
    // One reading of the file for all 31 values.
    s->BeginBatch();
    bool changed = false;
    // Collects changes over all fields; a later equal value does not reset the flag.
    const auto store = [&changed](int32_t& field, int32_t value) {
        changed = changed || field != value;
        field = value;
    };
    const int32_t mode = s->GetDisplayMode();
    store(r.displayMode, mode == 1 ? 1 : mode == 2 ? 2 : 0);
    const int32_t res = s->GetDisplayResolution();
    store(r.resolution, res == 0 ? 2 : res == 1 ? 1 : 0);
    store(r.vsync, s->GetVSyncMode() == 1 ? 1 : 0);
    store(r.antiAlias, s->GetAntiAlias() == 1 ? 1 : 0);
    const int32_t lang = FindLanguageId(s->GetLanguage());
    store(r.language, lang >= 0 ? lang : platformLanguage);
    // Named indices end at 106 and the only other answer is -1, so each fits a signed byte and the
    // narrowing loses nothing.
    const auto key = [&changed](uint8_t& byte, int32_t index) {
        // Compared as signed values, so -1 equals the stored 255.
        if (int8_t(byte) != int8_t(index)) {
            byte = uint8_t(index);
            changed = true;
        }
    };
    for (int32_t i = 0; i < 11; ++i)
        key(r.actionKeys[GAME_ActionKeyPositions[i]], GetActionKey(i));
    for (int32_t i = 0; i < 15; ++i)
        key(r.menuKeys[GAME_MenuKeyPositions[i]], GetMenuKey(i));
    s->EndBatch();
    return changed;
}

int32_t Config::GetWindowModeFromConfig()
{
    auto* s = Service();
    const int32_t mode = s ? s->GetDisplayMode() : 0;
    // Without a service the mode counts as 0, which gives window mode 1.
    return mode == 1 ? 2 : mode == 2 ? 3 : 1;
}

} // namespace zel::application
