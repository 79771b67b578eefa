/*
 * Gives callers a usable writer at all times, falling back to one that does nothing. The set
 * pointer is borrowed, so unset it before destroying its object.
 */
#include "QXLib/Input/ConfigSettingsWriter.h"

namespace {

class NoWriter final : public IConfigSettingsWriter {
public:
    void WriteSettingsToConfig(const SystemData&) override {}
};

NoWriter g_none;
IConfigSettingsWriter* g_writer = nullptr;

} // namespace

IConfigSettingsWriter& GetConfigSettingsWriter() { return g_writer != nullptr ? *g_writer : g_none; }
void SetConfigSettingsWriter(IConfigSettingsWriter* writer) { g_writer = writer; }
