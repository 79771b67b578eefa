#pragma once
// The local match menu's record that outlives the scene ("Local match menu"): the style
// word picks the page the menu opens on (0 its first page; a finished series writes its
// own style so that the page of the last series reopens). The main menu resets it when it
// opens the menu afresh.
#include <cstdint>

struct LocalMatchMenuWork {
    int32_t style = 0;
};

LocalMatchMenuWork& GetLocalMatchMenuWork();
