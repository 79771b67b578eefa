#pragma once
// Starting the online client, for the program entry's start-up step.
#include <string>

namespace zel {

// The back end to start: $FERROLUNE_ONLINE when set and not empty, else "local".
std::string ConfiguredOnlineBackend();

// Starts the configured online back end. The local back end takes its persona name and
// language from the configuration service when one is installed (and the login name and
// the locale otherwise); it always starts. On success the engine's server clock reads the
// online service's time. False when the back end cannot start: the entry then shows
// "Steam must be running to play this game." and ends with exit code 1.
bool StartOnline();

} // namespace zel
