#pragma once
// configs.ini in the save folder: the display settings, the language and the keyboard
// bindings, one value per key, read and written through the profile functions (plat::Ini).
//
//   [SystemOption]        sLanguage           language name            default ""
//                         sPersonaName        local player's name      default ""
//   [GraphicsOption]      iDisplayMode        0-2 (3 or more reads 2)  default 0
//                         iDisplayResolution  0-2 (3 or more reads 2)  default 0
//                         iVSyncMode          0-1 (2 or more reads 0)  default 0
//                         iAntiAlias          0-1 (2 or more reads 0)  default 0
//   [KeyboardActionKeys]  11 key names        default ""
//   [KeyboardMenuKeys]    15 key names        default ""
//
// Numbers are unsigned: a negative number in the file is a large value and reads as the
// out-of-range answer. A missing file, section or key reads as the default.
//
// Each operation reads (or writes) the file itself, except between BeginBatch and
// EndBatch: there the file is read and parsed once, at the start, reads answer from that
// copy and writes change it, and EndBatch writes it once, only when its text changed. A
// file that cannot be used (larger than plat::Ini::kMostFileBytes, a folder, a FIFO,
// unreadable) is named once on stderr, reads as the defaults and is never written over.
#include "platform/Ini.h"
#include "zel/domain/service/Config.h"

#include <string>

namespace zel::infrastructure::windows {

class Config : public zel::domain::service::Config {
public:
    // The file in the save folder: plat::Paths::DataHome() + "/Kiv Gala Sprint/Save". The
    // folder is created (with its parents) when missing; the file by the first write.
    // Without a data home there is no file (reads give the defaults, writes fail).
    Config();
    // The file "configs.ini" in the given folder (tests, tools).
    explicit Config(std::string folder);

    bool Exists() override;
    bool IsUsable() override;
    void BeginBatch() override;
    bool EndBatch() override;
    bool SetDisplayMode(uint32_t value) override;
    int32_t GetDisplayMode() override;
    bool SetDisplayResolution(uint32_t value) override;
    int32_t GetDisplayResolution() override;
    bool SetVSyncMode(uint32_t value) override;
    int32_t GetVSyncMode() override;
    bool SetAntiAlias(uint32_t value) override;
    int32_t GetAntiAlias() override;
    bool SetLanguage(const std::string& name) override;
    std::string GetLanguage() override;
    bool SetActionKey(int32_t index, const std::string& keyName) override;
    std::string GetActionKey(int32_t index) override;
    bool SetMenuKey(int32_t index, const std::string& keyName) override;
    std::string GetMenuKey(int32_t index) override;
    std::string GetPersonaName() override;

    const std::string& GetPath() const { return path_; }

    static constexpr int32_t kActionKeyCount = 11;
    static constexpr int32_t kMenuKeyCount = 15;
    // The key of an entry, null for an index out of range.
    static const char* ActionKeyName(int32_t index);
    static const char* MenuKeyName(int32_t index);

    // How many times the file was read and parsed so far.
    int32_t GetLoadCount() const { return loads_; }

private:
    // Reads the file into the copy, unless a batch has read it already.
    void Refresh();
    bool Write(const char* section, const char* key, const std::string& value);
    bool WriteNumber(const char* section, const char* key, uint32_t value);
    // Writes the copy to the file when its text differs from what the file holds.
    bool Flush();

    std::string path_;
    plat::Ini doc_;
    std::string fileText_;      // the copy's text as last read or written
    bool fileExists_ = false;
    bool loaded_ = false;       // the copy is this batch's
    bool usable_ = true;
    bool told_ = false;         // the unusable file was named on stderr
    int32_t batch_ = 0;         // BeginBatch nesting
    bool batchOk_ = true;
    int32_t loads_ = 0;
};

} // namespace zel::infrastructure::windows
