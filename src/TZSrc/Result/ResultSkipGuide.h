#pragma once
// The skip guide of the result screens' shows: one "GB_Skip" guide laid out right-aligned
// at the top right, drawn over a footer plate sized to the row and pulsing.
#include <cstdint>
#include <memory>

namespace Scene::Common::UI {
class game_GuideButtonManager;
}

std::unique_ptr<Scene::Common::UI::game_GuideButtonManager> MakeResultSkipGuide();
// The plate "Common_Footer.hip" (the row's width + 72 wide, ending at 1260) and the row at
// `alpha`, at depth 0.5 in `layer`.
void DrawResultSkipGuide(Scene::Common::UI::game_GuideButtonManager& guides, float alpha, int32_t layer);
// The guide's pulse at frame t of its 120-frame cycle: 0.7 + 0.5 sin(pi t / 60), at most 1.
float ResultSkipGuideAlpha(int32_t t);
