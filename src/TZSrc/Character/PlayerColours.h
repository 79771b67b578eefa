#pragma once
// The players' colours (ARGB, by player 0..3) that effects are tinted with, and the
// per-channel raise the guard effects use.
#include <cstdint>
#include <iterator>

constexpr uint32_t kPlayerBaseColours[4] = {0xff7fea00u, 0xff0097ffu, 0xffffd000u, 0xffff3d52u};
constexpr uint32_t kPlayerLightColours[4] = {0xffc7ff9cu, 0xff82bbffu, 0xfffaff8au, 0xffffa0b8u};
constexpr uint32_t kPlayerThirdColours[4] = {0xffb0ec0cu, 0xff2fa9ffu, 0xfffff11au, 0xffff726fu};

// The colour with red, green and blue raised (or lowered) by the amounts, each held to
// 0..255; alpha kept.
constexpr uint32_t RaiseColour(uint32_t colour, int32_t red, int32_t green, int32_t blue)
{
    const int32_t add[3] = {blue, green, red};
    uint32_t out = colour & 0xff000000u;
    for (int i = 0; i < std::ssize(add); ++i) {
        int32_t c = static_cast<int32_t>((colour >> (8 * i)) & 0xffu) + add[i];
        c = c < 0 ? 0 : (c > 255 ? 255 : c);
        out |= static_cast<uint32_t>(c) << (8 * i);
    }
    return out;
}

constexpr uint32_t PlayerBaseColour(uint32_t player) { return kPlayerBaseColours[player & 3u]; }
