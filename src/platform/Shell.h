#pragma once
// Opening a web page in the desktop's browser. The real back end starts "xdg-open" with the
// address as its one argument (found on PATH, no shell in between) and reaps the child on a
// detached thread, so no zombie is left; a headless run starts nothing and only records the
// address (tests read it back).
#include <string>
#include <vector>

namespace plat {

// True when the opener was started (headless: always, after recording the address). An
// empty or null address opens nothing and answers false.
bool OpenUrl(const char* url);

// The program and arguments OpenUrl starts for `url` (argv, without the terminating null).
std::vector<std::string> OpenUrlCommand(const char* url);

// The addresses a headless run was asked to open, oldest first; Clear forgets them.
std::vector<std::string> GetOpenedUrls();
void ClearOpenedUrls();

} // namespace plat
