#pragma once
// The configuration file ("configs.ini"): display values, language and key bindings.
#include <cstdint>
#include <string>

#include "zel/domain/service/Service.h"

namespace zel::domain::service {

class Config : public Service {
public:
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
    virtual bool SetActionKey(int32_t index, const std::string& keyName) = 0;
    virtual std::string GetActionKey(int32_t index) = 0;
    virtual bool SetMenuKey(int32_t index, const std::string& keyName) = 0;
    virtual std::string GetMenuKey(int32_t index) = 0;
    // The persona name the local online back end uses ("sPersonaName" in "SystemOption",
    // UTF-8; "" when unset). Read once when the online client starts.
    virtual std::string GetPersonaName() = 0;

    // False when the file exists but is not used (too large, not a regular file,
    // unreadable): its keys read as their defaults and it is never written over.
    virtual bool IsUsable() { return true; }
    // Between these two the file is read once: reads answer from that copy, sets change
    // it, and EndBatch writes it once (none when its text did not change), answering
    // whether every set and that write succeeded. Outside, each operation reads or writes
    // the file itself. Pairs may nest; the outermost EndBatch writes.
    virtual void BeginBatch() {}
    virtual bool EndBatch() { return true; }
};

} // namespace zel::domain::service
