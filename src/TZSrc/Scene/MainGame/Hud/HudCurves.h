#pragma once
// Frame-driven curves of the HUD: blinking and pulsing colours, a pop-in scale, a
// slide-and-fade and a shake. The caller counts the frame; none of them keeps state.
// Colours are mixed per channel (A, R, G, B in 0..1) and packed back truncated.
#include <cstdint>

namespace hud_curves {

// Two flashes in 40 frames: the flash colour at frames 10 and 30, the base colour at 0, 20
// and from 40 on.
uint32_t BlinkColour40(int32_t frame, uint32_t base, uint32_t flash);
// An endless pulse of period 60: the flash colour at 30, the base colour at 0, 60, 120 ...
uint32_t PulseColour60(int32_t frame, uint32_t base, uint32_t flash);
// Offset 0 and scale 1 up to frame 30, then to offset 5 and scale 0.5 at frame 35; true once
// the curve has ended.
bool PopScaleCurve(int32_t frame, float* offset, float* scale);
// Slides 252 -> 152 while fading in (frames 0..10), drifts to 122 (to 50), then to 112 while
// fading out (to 60); after 60 the alpha is 0, the position is left as it was and the
// answer is true.
bool SlideFadeCurve(int32_t frame, float* position, int32_t* alpha);
// A shake of period 40: size 5 and offset 0 at rest, 7 and 5 or 8 and 12 while it shakes.
void ShakeCurve(int32_t frame, float* size, float* offset);

} // namespace hud_curves
