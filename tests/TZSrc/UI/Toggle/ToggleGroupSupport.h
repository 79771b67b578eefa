#pragma once
// A toggle group descriptor for tests of the scroll view and the option popups.
#include <cstdio>
#include <initializer_list>

#include "TZSrc/UI/Toggle/game_ToggleButtonGroup.h"

namespace toggletest {

// `count` buttons labelled "Label<i>", `perLine` to a line, the buttons in `on` on at
// first and by default.
inline Scene::Common::UI::ToggleGroupDesc MakeGroup(int32_t kind, int32_t count, int32_t perLine,
                                                    std::initializer_list<int> on = {})
{
    Scene::Common::UI::ToggleGroupDesc d;
    std::snprintf(d.title, sizeof d.title, "Title");
    d.kind = kind;
    d.m_LineButtonNum = perLine;
    d.buttons.resize(size_t(count));
    for (size_t i = 0; i < d.buttons.size(); ++i)
        std::snprintf(d.buttons[i].label, sizeof d.buttons[i].label, "Label%zu", i);
    for (int i : on)
        d.buttons[size_t(i)].initialOn = d.buttons[size_t(i)].defaultOn = true;
    return d;
}

} // namespace toggletest
