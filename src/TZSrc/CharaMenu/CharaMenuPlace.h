#pragma once
// The character menu's remembered page and position (two words of its controller data):
// the menu reopens there. The main menu puts both to 0 when it opens the menu afresh.
#include <cstdint>

struct CharaMenuPlace {
    int32_t page = 0;
    int32_t position = 0;
};

CharaMenuPlace& GetCharaMenuPlace();
