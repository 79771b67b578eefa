#pragma once
// The dodgeball special shots' shared numbers: the marker event item kinds and counts and the
// characters' own special-shot sounds. Included only by the special-shot .cpp files and the
// character commands that create the markers.
#include <cstdint>

namespace sp_kit {

// Event item kinds of the court markers (guides 25 + g, target marker circles 29 + 2m and
// edges 30 + 2m, line markers 35 + 5k .. 39 + 5k with the scroll arrow 38 + 5k, the pocket
// court's floor pieces 55..58).
constexpr int32_t kGuideItem = 25;
constexpr int32_t kTargetItem = 29;
constexpr int32_t kLineItem = 35;
constexpr int32_t kScrollItem = 38;
constexpr int32_t kFloorItem = 55;
// How many of each: four guides, three target markers (a circle and an edge each), four
// lines of five pieces (the rotate shot aims three), the pocket court's four floor pieces.
constexpr int32_t kGuides = 4;
constexpr int32_t kTargetMarkers = 3;
constexpr int32_t kLines = 4, kLinePieces = 5, kRotateLines = 3;
constexpr int32_t kFloorPieces = 4;

// The special-shot sound of a character id, played while a reflected ball flies; 0 none.
constexpr int32_t SpecialShotSound(int32_t chara)
{
    switch (chara) {
    case 2: return 140;
    case 6:
    case 13: return 141;
    case 7: return 142;
    case 125: return 147;
    default: return 0;
    }
}

}  // namespace sp_kit
