#pragma once
// The platform service on the online client: the callback pump and the overlay event.
#include "platform/online/Online.h"
#include "zel/domain/service/Platform.h"

namespace zel::infrastructure::steam {

class Platform final : public domain::service::Platform {
public:
    // Registers the overlay callback.
    Platform();
    // Shuts the online client down, then unregisters the overlay callback.
    ~Platform() override;

    void Update() override;

private:
    // Active byte 1 sets the overlay-active flag; any other value clears it.
    void OnOverlayActivated(const plat::online::OverlayActivated& event);

    plat::online::Callback<Platform, plat::online::OverlayActivated> overlay_;
};

} // namespace zel::infrastructure::steam
