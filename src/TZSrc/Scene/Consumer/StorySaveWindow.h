#pragma once
// The story save window of the story menus: it lists the story save slots and starts the
// story save of the slot the player chose. Built with the story menus.
#include <cstdint>

void OpenStorySaveWindow();
bool IsStorySaveWindowOpen();
int32_t GetChosenStorySaveSlot();
