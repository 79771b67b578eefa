#pragma once
// The outline rings of the sprite draws: twelve copies of a quad shifted around a circle of
// radius r (virtual pixels), at angles (i + 0.5) x 30 degrees, dx = sin x r, dy = -cos x r.
// A copy within 0.8 pixels (on both axes) of the previous drawn one is skipped, so a ring of
// radius near 0 draws one copy only. The draw callable gets the copy's number and offset and
// is used only during the call.
#include <cmath>
#include <cstdint>

#include "TZSrc/Scene/MainGame/SequencePhases.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"

constexpr int32_t kSpriteRingCopies = 12;

template <class DrawCopy>
void ForEachSpriteRingCopy(float r, DrawCopy&& draw)
{
    float previousX = -100.0f, previousY = -100.0f;
    for (int32_t i = 0; i < kSpriteRingCopies; ++i) {
        const float theta = SpriteRadians((static_cast<float>(i) + 0.5f) * 30.0f);
        const float dx = std::sin(theta) * r, dy = -std::cos(theta) * r;
        if (std::fabs(dx - previousX) < 0.8f && std::fabs(dy - previousY) < 0.8f)
            continue;
        previousX = dx, previousY = dy;
        draw(i, dx, dy);
    }
}

// Corners moved by (dx, dy); the third values (depths) kept.
inline void ShiftSpriteCorners(const float in[4][3], float dx, float dy, float out[4][3])
{
    for (int32_t i = 0; i < 4; ++i) {
        out[i][0] = in[i][0] + dx;
        out[i][1] = in[i][1] + dy;
        out[i][2] = in[i][2];
    }
}

// True while one of the match sequence's sub-phases first..last is current (false without a
// sequence manager).
bool IsSequenceSubPhaseIn(SequenceSubPhase first, SequenceSubPhase last);
