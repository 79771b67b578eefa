#pragma once
// Process-wide platform choices made once at start-up.

namespace plat {

// True when the platform runs without a display, sound card or network: no window is
// opened, message boxes go to stderr. Libraries and tests default to headless; the
// game's entry turns it off unless FERROLUNE_HEADLESS is set to a non-empty value
// other than "0".
bool IsHeadless();
void SetHeadless(bool headless);
// Reads FERROLUNE_HEADLESS and applies it (the game's entry calls this once).
void ApplyHeadlessFromEnvironment();

} // namespace plat
