#pragma once
// The value the battle-format menu opens on: the match result menu sets it before it leaves
// for that menu (0 after a local match, the series kind when an online player picks the
// match select). The format menu reads it when it starts; 0 at program start.
#include <cstdint>

int32_t GetFormatMenuValue();
void SetFormatMenuValue(int32_t value);
