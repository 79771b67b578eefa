/*
 * Starts the online client with options from the environment and the configuration service, then
 * points the engine's server clock at it. The clock provider is installed after a successful
 * start, so a failed start leaves the time source as it was.
 */
#include "zel/application/StartOnline.h"

#include <cstdlib>
#include <ctime>

#include "platform/online/Online.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Language.h"
#include "zel/application/ServerTime.h"
#include "zel/domain/service/Config.h"
#include "zel/domain/service/Online.h"

namespace zel {

namespace {

int64_t OnlineServerTime()
{
    // Tested on each call, so the clock falls back to local time whenever the service or the
    // started client is absent.
    if (auto* online = GetServices().Online(); online && plat::online::IsStarted()) {
        domain::TimeValue t;
        online->GetServerTime(t);
        return t.seconds;
    }
    return static_cast<int64_t>(std::time(nullptr));
}

} // namespace

std::string ConfiguredOnlineBackend()
{
    const char* name = std::getenv("FERROLUNE_ONLINE");
    return name && *name ? name : "local";
}

bool StartOnline()
{
    plat::online::StartOptions options;
    options.backend = ConfiguredOnlineBackend();
    if (auto* config = GetServices().Config()) {
        options.personaName = config->GetPersonaName();
        const std::string language = config->GetLanguage();
        // An unknown language name is not passed on; the option keeps its default.
        if (application::FindLanguageId(language) >= 0)
            options.language = language;
    }
    if (!plat::online::Start(options))
        return false;
    SetServerTimeProvider(&OnlineServerTime);
    return true;
}

} // namespace zel
