/*
 * Runs the online client's callbacks on each Update, passes overlay changes on to the application,
 * and on destruction shuts the client down and withdraws the server clock that depended on it.
 */
#include "zel/infrastructure/steam/Platform.h"

#include "zel/application/Overlay.h"
#include "zel/application/ServerTime.h"

namespace zel::infrastructure::steam {

Platform::Platform() { overlay_.Register(this, &Platform::OnOverlayActivated); }

Platform::~Platform()
{
    plat::online::Shutdown();
    // The server clock went with the client.
    SetServerTimeProvider(nullptr);
    overlay_.Unregister();
}

void Platform::Update() { plat::online::RunCallbacks(); }

void Platform::OnOverlayActivated(const plat::online::OverlayActivated& event)
{
    application::SetOverlayActive(event.active == 1);
}

} // namespace zel::infrastructure::steam
