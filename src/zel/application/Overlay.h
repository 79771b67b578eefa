#pragma once
// The application's overlay-active flag: set while the online client's overlay covers the
// game. The platform service writes it from the overlay event; keyboard, pads and the
// online code read it.

namespace zel::application {

bool IsOverlayActive();
void SetOverlayActive(bool active);

} // namespace zel::application
