#pragma once
// The online match menu's controller words that outlive its scene. Word 1 is its match kind
// (OnlineMatchMenu.h), which the team select reads as its menu selection and the main menu
// sets to 0 on every visit so that the menu opens on its first page.
#include <cstdint>

struct OnlineMatchMenuWords {
    int32_t words[4] = {};
    int32_t& Mode() { return words[1]; }
};

OnlineMatchMenuWords& GetOnlineMatchMenuWords();
