#include "zel/configuration/WindowsConfig.h"

#include "platform/Ini.h"
#include "platform/Paths.h"
#include "platform/PathsIO.h"

#include <filesystem>
#include <system_error>

namespace zel::infrastructure::windows {

namespace {

constexpr const char* kFileName = "configs.ini";
constexpr const char* kSaveFolder = "/Kiv Gala Sprint/Save";

constexpr const char* kSystem = "SystemOption";
constexpr const char* kGraphics = "GraphicsOption";
constexpr const char* kActionSection = "KeyboardActionKeys";
constexpr const char* kMenuSection = "KeyboardMenuKeys";

constexpr const char* kActionKeys[Config::kActionKeyCount] = {
    "sUp", "sDown", "sLeft", "sRight", "sBlocking", "sJumping", "sItems", "sDashing", "sSkills", "sMuncherSkills",
    "sPause",
};
constexpr const char* kMenuKeys[Config::kMenuKeyCount] = {
    "sUp", "sDown", "sLeft", "sRight", "sA", "sB", "sY", "sX", "sLB", "sRB", "sLT", "sRT", "sRS_Up", "sRS_Down",
    "sStart",
};

} // namespace

const char* Config::ActionKeyName(int32_t i) { return (i >= 0 && i < kActionKeyCount) ? kActionKeys[i] : nullptr; }
const char* Config::MenuKeyName(int32_t i) { return (i >= 0 && i < kMenuKeyCount) ? kMenuKeys[i] : nullptr; }

namespace {
// The save folder under the data home; empty when the system names no data home.
std::string SaveFolder()
{
    const std::string home = plat::Paths::DataHome();
    return home.empty() ? std::string() : home + kSaveFolder;
}
} // namespace

Config::Config() : Config(SaveFolder()) {}

Config::Config(std::string folder)
{
    // Without a folder there is no file: reads give the defaults and writes fail. A
    // folder that cannot be made shows up as failed writes later.
    if (folder.empty())
        return;
    plat::CreateDirectories(folder);
    path_ = folder + "/" + kFileName;
}

bool Config::Exists()
{
    std::error_code ec;
    const auto status = std::filesystem::status(path_, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw std::filesystem::filesystem_error("exists", path_, ec);
    return std::filesystem::exists(status);
}

bool Config::WriteNumber(const char* section, const char* key, uint32_t value)
{
    return plat::Ini::WriteString(path_, section, key, std::to_string(value));
}

bool Config::SetDisplayMode(uint32_t v) { return WriteNumber(kGraphics, "iDisplayMode", v); }
bool Config::SetDisplayResolution(uint32_t v) { return WriteNumber(kGraphics, "iDisplayResolution", v); }
bool Config::SetVSyncMode(uint32_t v) { return WriteNumber(kGraphics, "iVSyncMode", v); }
bool Config::SetAntiAlias(uint32_t v) { return WriteNumber(kGraphics, "iAntiAlias", v); }

int32_t Config::GetDisplayMode()
{
    const uint32_t v = plat::Ini::GetUInt(path_, kGraphics, "iDisplayMode", 0);
    return v >= 3 ? 2 : int32_t(v);
}

int32_t Config::GetDisplayResolution()
{
    const uint32_t v = plat::Ini::GetUInt(path_, kGraphics, "iDisplayResolution", 0);
    return v >= 3 ? 2 : int32_t(v);
}

int32_t Config::GetVSyncMode()
{
    const uint32_t v = plat::Ini::GetUInt(path_, kGraphics, "iVSyncMode", 0);
    return v >= 2 ? 0 : int32_t(v);
}

int32_t Config::GetAntiAlias()
{
    const uint32_t v = plat::Ini::GetUInt(path_, kGraphics, "iAntiAlias", 0);
    return v >= 2 ? 0 : int32_t(v);
}

bool Config::SetLanguage(const std::string& name) { return plat::Ini::WriteString(path_, kSystem, "sLanguage", name); }

std::string Config::GetLanguage() { return plat::Ini::GetString(path_, kSystem, "sLanguage", ""); }

std::string Config::GetPersonaName() { return plat::Ini::GetString(path_, kSystem, "sPersonaName", ""); }

bool Config::SetActionKey(int32_t index, const std::string& keyName)
{
    const char* key = ActionKeyName(index);
    return key && plat::Ini::WriteString(path_, kActionSection, key, keyName);
}

std::string Config::GetActionKey(int32_t index)
{
    const char* key = ActionKeyName(index);
    return key ? plat::Ini::GetString(path_, kActionSection, key, "") : std::string();
}

bool Config::SetMenuKey(int32_t index, const std::string& keyName)
{
    const char* key = MenuKeyName(index);
    return key && plat::Ini::WriteString(path_, kMenuSection, key, keyName);
}

std::string Config::GetMenuKey(int32_t index)
{
    const char* key = MenuKeyName(index);
    return key ? plat::Ini::GetString(path_, kMenuSection, key, "") : std::string();
}

} // namespace zel::infrastructure::windows
