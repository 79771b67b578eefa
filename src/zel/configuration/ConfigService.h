#pragma once
// The configuration service: single values of configs.ini, by section and key. Display
// values are small unsigned numbers, the language and the key bindings are texts (the
// key-binding texts are key names, see zel::application::Config).
//
// When merged with the service registry this interface derives from
// zel::domain::service::Service and is installed at index 9.
#include <cstdint>
#include <string>

namespace zel::domain::service {

class Config {
public:
    virtual ~Config() = default;
    // Whether configs.ini exists. A file-system failure other than absence is raised as
    // std::filesystem::filesystem_error with the operation name "exists".
    virtual bool Exists() = 0;
    virtual bool SetDisplayMode(uint32_t value) = 0;
    virtual int32_t GetDisplayMode() = 0;
    virtual bool SetDisplayResolution(uint32_t value) = 0;
    virtual int32_t GetDisplayResolution() = 0;
    virtual bool SetVSyncMode(uint32_t value) = 0;
    virtual int32_t GetVSyncMode() = 0;
    virtual bool SetAntiAlias(uint32_t value) = 0;
    virtual int32_t GetAntiAlias() = 0;
    virtual bool SetLanguage(const std::string& name) = 0;
    virtual std::string GetLanguage() = 0;
    // Action key entries 0-10, menu key entries 0-14 (see the key tables of the Windows
    // implementation); other indices read as empty and are not written.
    virtual bool SetActionKey(int32_t index, const std::string& keyName) = 0;
    virtual std::string GetActionKey(int32_t index) = 0;
    virtual bool SetMenuKey(int32_t index, const std::string& keyName) = 0;
    virtual std::string GetMenuKey(int32_t index) = 0;
};

} // namespace zel::domain::service
