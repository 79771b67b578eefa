#pragma once
// The value the battle-format menu (the local match menu) opens on: its record's style word
// (0 the event page, 1 the game page, 3 the custom page). The match result menu sets it
// before it leaves for that menu: 0 after a local match, so that the menu opens afresh on its
// event page, the series kind when an online player picks the match select.
#include <cstdint>

int32_t GetFormatMenuValue();
void SetFormatMenuValue(int32_t value);
