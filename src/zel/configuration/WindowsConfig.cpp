/*
 * Keeps the settings in an ini file by way of a parsed copy in memory. Getters call Refresh to
 * load the copy, then read it and bring bad numbers into range; setters go through Write, which
 * refreshes, changes the copy and calls Flush. An open batch makes Refresh keep one copy and puts
 * the Flush off until the outermost EndBatch. Refresh has to run before Flush, which trusts the
 * copy and the file state it finds.
 */
#include "zel/configuration/WindowsConfig.h"

#include "platform/Ini.h"
#include "platform/Paths.h"
#include "platform/PathsIO.h"

#include <cctype>
#include <cstdio>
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

// The position in this table is the index callers pass, so the order has to stay in step with
// GAME_ActionKeyPositions: entry 4, sBlocking, goes with key-set position 6.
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


// Writes cut short by the end of the process leave their temporary behind: the fixed
// "configs.ini.tmp", or, from earlier versions of the game, "configs.ini." with six random
// letters and digits. No write is running when the service is made, so all of them go.
void RemoveStaleTemporaries(const std::string& folder)
{
    std::error_code ec;
    const std::string prefix = std::string(kFileName) + ".";
    // The error_code forms do not throw on a folder that is missing or cannot be read; the loop
    // just ends.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The prefix has 12 characters, so a name needs 18 or must be the fixed one. "configs.ini"
        // itself has 11 and is never removed.
        if (name.size() != prefix.size() + 6 && name != prefix + "tmp")
            continue;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool alnum = true;
        for (size_t i = prefix.size(); i < name.size(); ++i)
            alnum = alnum && std::isalnum(static_cast<unsigned char>(name[i]));
        std::error_code typeError;
        // A directory with a matching name stays, and a failed removal is ignored.
        if (alnum && it->is_regular_file(typeError))
            std::filesystem::remove(it->path(), typeError);
    }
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
    RemoveStaleTemporaries(folder);
}

bool Config::Exists()
{
    std::error_code ec;
    const auto status = std::filesystem::status(path_, ec);
    // A missing file is an ordinary false, while other failures to query the path throw to the
    // caller.
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw std::filesystem::filesystem_error("exists", path_, ec);
    return std::filesystem::exists(status);
}

void Config::Refresh()
{
    if (loaded_ && batch_ > 0)
        return;
    // Stays false outside a batch, so the next call reads the file again.
    loaded_ = batch_ > 0;
    ++loads_;
    std::string why;
    const plat::Ini::FileState state =
        path_.empty() ? plat::Ini::FileState::Missing : plat::Ini::Load(path_, doc_, &why);
    if (path_.empty())
        doc_ = plat::Ini();
    // Missing counts as usable, or the first write could never create the file.
    usable_ = state == plat::Ini::FileState::Read || state == plat::Ini::FileState::Missing;
    fileExists_ = state != plat::Ini::FileState::Missing;
    // This is the text of the parsed copy, not the raw bytes, so Flush compares like with like.
    fileText_ = state == plat::Ini::FileState::Read ? doc_.Text() : std::string();
    if (usable_) {
        // A file that becomes usable again resets the flag, so a later failure is reported anew.
        told_ = false;
    } else if (!told_) {
        told_ = true;
        std::fprintf(stderr, "ferrolune: \"%s\" %s; the settings take their defaults and the file is left as it is\n",
                     path_.c_str(), why.c_str());
    }
}

// Without a path this is true, since the state is Missing, although writes fail.
bool Config::IsUsable()
{
    Refresh();
    return usable_;
}

bool Config::Flush()
{
    if (path_.empty() || !usable_)
        return false;
    const std::string text = doc_.Text();
    // Equal text needs no write. A missing file has an empty fileText_, so an empty copy creates
    // no file, while a first value does.
    if (text == fileText_ && (fileExists_ || text.empty()))
        return true;
    if (!plat::Ini::Save(path_, doc_))
        return false;   // the file keeps what it held
    fileText_ = text;
    fileExists_ = true;
    return true;
}

void Config::BeginBatch()
{
    // The count rises before Refresh runs; with it at 0, Refresh would not mark the copy as loaded
    // and the next read would load the file again.
    if (batch_++ == 0) {
        loaded_ = false;
        batchOk_ = true;
        Refresh();
    }
}

bool Config::EndBatch()
{
    // An EndBatch without a BeginBatch writes nothing and keeps the count from going negative.
    if (batch_ == 0)
        return true;
    if (--batch_ > 0)
        return batchOk_;
    // Flush stands first so that it runs even after a failed set, and the sets that worked are
    // still saved.
    const bool ok = Flush() && batchOk_;
    // Drops the batch's copy, so after a failed write the next read shows what the file holds.
    loaded_ = false;
    batchOk_ = true;
    return ok;
}

bool Config::Write(const char* section, const char* key, const std::string& value)
{
    Refresh();
    if (path_.empty() || !usable_) {
        batchOk_ = false;
        return false;
    }
    if (!doc_.Set(section, key, value)) {
        batchOk_ = false;
        return false;
    }
    // Inside a batch, true means only that the copy changed; a failed save shows up in EndBatch.
    return batch_ > 0 || Flush();
}

bool Config::WriteNumber(const char* section, const char* key, uint32_t value)
{
    return Write(section, key, std::to_string(value));
}

// The setters store any number as given, and the range is applied on reading: 7 is written as 7
// and GetDisplayMode answers 2.
bool Config::SetDisplayMode(uint32_t v) { return WriteNumber(kGraphics, "iDisplayMode", v); }
bool Config::SetDisplayResolution(uint32_t v) { return WriteNumber(kGraphics, "iDisplayResolution", v); }
bool Config::SetVSyncMode(uint32_t v) { return WriteNumber(kGraphics, "iVSyncMode", v); }
bool Config::SetAntiAlias(uint32_t v) { return WriteNumber(kGraphics, "iAntiAlias", v); }

int32_t Config::GetDisplayMode()
{
    Refresh();
    const uint32_t v = doc_.ReadUInt(kGraphics, "iDisplayMode", 0);
    return v >= 3 ? 2 : int32_t(v);
}

int32_t Config::GetDisplayResolution()
{
    Refresh();
    const uint32_t v = doc_.ReadUInt(kGraphics, "iDisplayResolution", 0);
    return v >= 3 ? 2 : int32_t(v);
}

int32_t Config::GetVSyncMode()
{
    Refresh();
    const uint32_t v = doc_.ReadUInt(kGraphics, "iVSyncMode", 0);
    // Unlike the display values, which stop at their highest choice, a value out of range falls
    // back to 0 here: 5 reads as 0.
    return v >= 2 ? 0 : int32_t(v);
}

int32_t Config::GetAntiAlias()
{
    Refresh();
    const uint32_t v = doc_.ReadUInt(kGraphics, "iAntiAlias", 0);
    return v >= 2 ? 0 : int32_t(v);
}

bool Config::SetLanguage(const std::string& name) { return Write(kSystem, "sLanguage", name); }

std::string Config::GetLanguage()
{
    Refresh();
    return doc_.ReadString(kSystem, "sLanguage", "");
}

std::string Config::GetPersonaName()
{
    Refresh();
    return doc_.ReadString(kSystem, "sPersonaName", "");
}

bool Config::SetActionKey(int32_t index, const std::string& keyName)
{
    const char* key = ActionKeyName(index);
    // An index outside 0-10 has no key name and fails before the file is touched.
    return key && Write(kActionSection, key, keyName);
}

std::string Config::GetActionKey(int32_t index)
{
    const char* key = ActionKeyName(index);
    // A bad index and an unset key both answer "", so callers cannot tell them apart.
    if (!key)
        return std::string();
    Refresh();
    return doc_.ReadString(kActionSection, key, "");
}

bool Config::SetMenuKey(int32_t index, const std::string& keyName)
{
    const char* key = MenuKeyName(index);
    return key && Write(kMenuSection, key, keyName);
}

std::string Config::GetMenuKey(int32_t index)
{
    const char* key = MenuKeyName(index);
    if (!key)
        return std::string();
    Refresh();
    return doc_.ReadString(kMenuSection, key, "");
}

} // namespace zel::infrastructure::windows
