#pragma once
// The input name the team-select widgets give the key checks: the empty name, except while
// an invitation message window of the online flow holds the input (its invitation state
// 9), when it is that window's owner name, so the panels still see their pads.
namespace Scene::TeamSelect::UI {

const char* TeamSelectFocusName();

} // namespace Scene::TeamSelect::UI
